#pragma once

#include <QString>

// The files that a document or a PDF file saved under a name the user chose must never replace,
// even when the user agreed to replace a file of that name: the template in use (print.conf's),
// the open database, its backup and the towns database, together with the files SQLite keeps
// beside each database (which it would delete, or take as the database's own journal). Files are
// compared as files, not as paths: a link to one of them, a second name of it (a hard link) or
// another spelling of its path (on a drive that ignores case, "DB.MDB" names "db.mdb") is the file
// itself. Where one of them does not exist yet (a journal, a first backup), its name in its folder
// is kept free, in any case.

// True when a file written as `file` would replace one of them.
bool FileProtetto(const QString& file);

// What the user is told when the file chosen is one of them.
QString AvvisoFileProtetto();
