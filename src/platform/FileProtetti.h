#pragma once

#include <QString>

// The program's own files, which a file written under a name the user chose must never replace,
// even when the user agreed to replace a file of that name: the template in use (print.conf's),
// the open database and the towns database, together with the files SQLite keeps beside each
// database (which it would delete, or take as the database's own journal). Files are compared as
// files, not as paths: a link to one of them, a second name of it (a hard link) or another
// spelling of its path is the file itself. In the folder of each, a name that differs from its
// name only in letter case is refused too, whether either file exists or not: on a drive that
// ignores case (FAT, exFAT) "DB.MDB" names "db.mdb", and a driver may give each spelling its own
// inode (the FUSE FAT driver does), folders included, which the identity alone does not tell. So
// the folder is the folder itself however its path is spelt, and, on the same drive, any folder
// whose full path differs from its own only in letter case ("PROG" beside "prog"): the canonical
// path where the folder exists, else that of the last folder of its path that exists followed by
// the rest as written. A name that does not exist yet (a journal, a first backup) is kept free as
// well.

// True when a document or a PDF file written as `file` would replace one of them, or the backup.
bool FileProtetto(const QString& file);

// What the user is told when the file chosen is one of them.
QString AvvisoFileProtetto();

// True when a backup of `database` written as `file` would replace one of them, the database it
// copies among them (open or not), or would lie under a name SQLite takes for the leftover journal
// of a database beside it (NomeDiGiornaleSQLite), which SQLite deletes.
bool DestinazioneBackupProtetta(const QString& file, const QString& database);

// What the user is told when the backup's destination is one of them.
QString AvvisoDestinazioneBackupProtetta();
