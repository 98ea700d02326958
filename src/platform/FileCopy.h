#pragma once

#include <QString>

#include <functional>

// Copies one file, byte by byte (a database, which another program may be writing, is copied with
// CopiaDatabase, through SQLite: its snapshot, its write into a former copy and the files SQLite
// keeps beside a database are in base/platform/CopiaDatabaseSQLite.h). The copy is written to a
// temporary file beside the target and renamed over it only when complete, so a failed or cancelled
// copy leaves an existing target (the last good backup, say) as it was.
//
// A target naming an existing folder receives the file under its own name. With `mostraConferme`
// the user is asked before an existing file is replaced and before a missing folder is created;
// without it both happen without a question. With `mostraAvanzamento` a progress window is shown,
// from which the copy can be cancelled. The result is true only when the file was copied: a
// declined question, a cancel or any failure give false. No message of its own is shown: a caller
// that reports failures learns through `annullataDallUtente` whether a false result was the user's
// own choice (a declined question or a cancelled progress window) rather than a failure.
//
// Every write is checked, and the copy must hold as many bytes as the source before it replaces
// anything. `verifica`, when given, judges the complete copy (at its temporary path) before it
// takes the target's name: a false answer fails the copy and leaves the target as it was.
bool CopiaFile(const QString& origine, const QString& destinazione, bool mostraConferme, bool mostraAvanzamento,
               bool* annullataDallUtente = nullptr,
               const std::function<bool(const QString& copia)>& verifica = {});

// How a copy of a database (CopiaDatabase) ended, for the caller's message.
enum class EsitoCopia {
    Copiata,           // the target holds the copy, and a fresh reading found it in good order
    CopiataNonVerificata, // the target holds the copy, but a fresh reading could not find it in
                          // good order (another program holding it past the time a statement waits)
    NonCopiata,        // the target holds what it held before, or is still missing
    NonCopiataGiornale, // the target holds what it held before, but only together with SQLite's
                        // journal beside it, which could not be taken back: the file alone reads
                        // damaged until a program opens it for writing
};

// Copies a database of the program as CopiaFile copies a file, with the same questions, progress
// window and results, but as one consistent snapshot (IstantaneaDatabase, CopiaDatabaseSQLite.h):
// another program may have the database open and be saving into it, or keep it in write-ahead-log
// mode. The snapshot is written beside the target and must hold the program's tables and pass
// SQLite's quick integrity check before it goes further. A target that is a database is then
// written into through SQLite (ScriviNelDatabase), so that what another program left beside it, or
// holds open, cannot spoil the copy; a write that fails leaves the target whole on its own, its
// journal taken back at once. Any other target (another kind of file, none), and a database with
// more than one name (a hard link: its other names keep what they hold), takes the snapshot's name,
// but not while SQLite's journal or log of a save lies beside it, which would be read into the
// copy. While another program holds the database, or the target, longer than a statement waits, or
// keeps the target in write-ahead-log mode, the copy fails and the target stays as it was. Nothing
// is opened while something that is no file (a named pipe, say) lies where SQLite keeps the journal
// or log of the database or of the target (NonFileAccanto): the copy fails at once.
//
// True when the target holds the copy: SQLite's last step committed it, or it took the target's
// name. The copy is then reported even when what follows fails: a fresh reading of the target
// (`esito` tells CopiataNonVerificata) or the progress window's last step, whose cancel comes too
// late. `esito`, when given, tells how the copy ended.
bool CopiaDatabase(const QString& origine, const QString& destinazione, bool mostraConferme, bool mostraAvanzamento,
                   bool* annullataDallUtente = nullptr, EsitoCopia* esito = nullptr);

// For the user, after the message that a copy of `origine` to `destinazione` was or was not made:
// what more `esito` means (a copy that could not be checked, a former copy that stays whole only
// with its journal beside it, something that is no file beside either database). Empty when there
// is nothing more to say.
QString SpiegazioneCopia(EsitoCopia esito, const QString& origine, const QString& destinazione);

// The file a copy to `destinazione` writes: `destinazione` itself, or the source's name inside
// it when it names an existing folder.
QString FileDestinazione(const QString& origine, const QString& destinazione);

// Test seam: a hook called after each part of a copy written (a block of a file, the pages of a
// database) with the bytes written so far; returning false makes the copy fail at that point, as
// a full disk would. After the last part written into a database target, which commits the copy,
// the hook is still called but its answer no longer counts.
void SetCopyFaultHook(std::function<bool(qint64 written)> hook);
