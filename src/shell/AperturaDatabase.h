#pragma once

#include <QString>

// Opens the database as ApriDatabase does (the flag follows, a failure shows nothing, but for
// something that is no file where SQLite keeps the database's journal or log, which is told) and,
// when it opens read-only because it is damaged or may not be written, tells the user so once.
bool ApriDatabaseConAvviso(const QString& path);
