#pragma once

#include <QString>

// Opens the database as ApriDatabase does (the flag follows, a failure shows nothing, but for
// something that is no file where SQLite keeps the database's journal or log, which is told) and,
// when it opens read-only because it is damaged or may not be written, tells the user so once.
bool ApriDatabaseConAvviso(const QString& path);

// False, after the message (AvvisoNonFileAccanto), when something that is no file (a named pipe,
// say) lies where SQLite keeps the journal or log of the database `file`: SQLite would wait on it
// for ever, and nothing opens that database.
bool NienteNonFileAccanto(const QString& file);
