#pragma once

#include <QString>

#include <functional>

// The copy of a database file through SQLite, and what SQLite keeps beside a database file.
//
// A database's name is not the whole database: SQLite reads the rollback journal ("-journal"), the
// write-ahead log ("-wal") and its shared memory ("-shm") beside the file as the database's own. A
// copy is therefore read and written through SQLite, never byte by byte: IstantaneaDatabase reads
// one consistent snapshot of a database that another program may be saving into, ScriviNelDatabase
// writes a database into a former copy as one save, and RiprendiGiornale takes back what a write cut
// short left beside a file. CopiaDatabase (platform/FileCopy.h) puts them together for the program's
// copies of its database: the exit backup, a restore, an import, an export.

// What lies beside the database at `percorso`, where SQLite looks: SQLite follows every link that
// names a database (FileRaggiunto, IdentitaFile.h) and keeps its journal, log and shared memory
// beside the file they lead to, not beside a link. There, under one of the names SQLite opens as that database's own (its rollback journal "-journal", its
// write-ahead log "-wal", the log's shared memory "-shm") and is no regular file: a named pipe, a
// device, a folder, a socket, a link that leads to one or nowhere. SQLite opens whatever lies
// there, and on a named pipe it waits for ever: the program's one door to SQLite
// (ApriConnessioneSQLite, Database.h) opens no database with such a neighbour. The first such
// path; empty when there is none.
QString NonFileAccanto(const QString& percorso);
// For the user: the database beside `nonFile` (what NonFileAccanto found) was not opened, and why.
QString AvvisoNonFileAccanto(const QString& nonFile);
// For the user: the database beside `nonFile` was not copied (a backup, a restore, an import, an
// export), and why.
QString AvvisoNonFileAccantoCopia(const QString& nonFile);

// A file beside which another program left the rollback journal of a save it did not finish,
// or its write-ahead log, reads as no database in a read-only connection: SQLite must write to
// bring it back to its last save. A connection that may write brings it back (the journal rolled
// back, the log taken into the file), as the next program to open the file would do anyway; a
// file that may not be written stays as it is.
void RiportaAllUltimoSalvataggio(const QString& file);
// Writes into `copia`, an existing empty file, one consistent snapshot of the database at
// `origine`, read under SQLite's own locking with SQLite's online backup: another program's save
// is in the copy whole or not at all, and what a database in write-ahead-log mode holds in its log
// is in the copy too. The copy is a plain database file with a rollback journal, never in
// write-ahead-log mode, and nothing is left beside it. `origine` is only read (but for what
// another program left beside it, taken back first as DatabaseDelProgramma does); while another
// program holds it, the snapshot waits as long as a statement does (DatabaseSeam) and then fails.
// `avanzamento`, when given, learns after each part how many bytes of how many are copied; its
// false stops the copy. False when the snapshot could not be read or written whole.
bool IstantaneaDatabase(const QString& origine, const QString& copia,
                        const std::function<bool(qint64 copiati, qint64 totale)>& avanzamento = {});
// What writing a database into a file through SQLite (ScriviNelDatabase) came to.
enum class ScritturaDatabase {
    Scritta,     // the file holds the database written
    NonDatabase, // the file is no database SQLite can write into (another kind of file, or one too
                 // damaged to read): nothing was written into it
    Fallita,     // nothing of the database was written: the file holds what it held
    FallitaConGiornale, // nothing of the database was written, but the file holds what it held
                        // only together with the rollback journal beside it, which could not be
                        // taken back: the file alone reads damaged (SQLite takes the journal back
                        // when it next opens the file for writing)
};
// Writes the database at `origine`, a file no other program has open (a copy just made and
// checked), into the existing database file at `destinazione` through SQLite, as one transaction
// under the file's own journal. SQLite first brings the file back to its last save from what
// another program left beside it (the rollback journal of a save cut short, a write-ahead log);
// another program that has the file open sees the whole change at once. A write that fails (a full
// disk, a stop asked for by `avanzamento`) is undone at once: where SQLite, failing to write, left
// the journal of the write beside the file, it is taken back (RiprendiGiornale), so that the file
// holds what it held on its own. A write cut short (the process killed, a power cut) leaves the
// journal, which SQLite takes back at the next opening for writing. The file ends a
// plain database file with a rollback journal and nothing beside it: one that another program
// keeps open in write-ahead-log mode cannot be made one, and is not written. While another program
// holds the file, the write waits as long as a statement does (DatabaseSeam) and then fails.
// `avanzamento` as for IstantaneaDatabase, but once SQLite's last step has committed the write,
// the file holds the database written: `avanzamento` learns it, but can no longer stop it. The
// commit is on the disk when the write is reported: the journal's removal too, its folder synced.
ScritturaDatabase ScriviNelDatabase(const QString& origine, const QString& destinazione,
                                    const std::function<bool(qint64 copiati, qint64 totale)>& avanzamento = {});
// True when beside `percorso` lies what SQLite would read into a database under that name: the
// rollback journal ("-journal") or the write-ahead log ("-wal") of a save, or a file of either
// name that cannot be read.
bool GiornaleSQLiteAccanto(const QString& percorso);
// Brings the database file at `percorso` back, on its own, to its last save, as SQLite does when
// it opens a file for writing: the rollback journal of a write cut short or failed beside it (a
// "hot" journal: one that no program is writing) is played back into the file and removed. True
// when no such journal is left beside the file afterwards (nor was there one); false when it is
// still there: the file cannot be written, another program holds it past the time a statement
// waits, what lies under the name is no database, or something that is no file lies beside it
// (NonFileAccanto), which is never opened.
bool RiprendiGiornale(const QString& percorso);
// True while another program is saving into the database at `percorso`: it holds SQLite's write
// lock on the file, from its first change to its commit, and the journal beside the file is that
// save's own, which no one is to take back. Nothing is waited for.
bool ScritturaInCorso(const QString& percorso);
// True for a file name SQLite takes for the leftover journal of the database beside it (a name
// ending in "-journal", "-wal" or "-shm"): SQLite deletes such a file when it opens that database.
bool NomeDiGiornaleSQLite(const QString& fileName);
