#pragma once

// The backup made when the program ends with the backup enabled: copies the database, as one
// consistent snapshot (CopiaDatabase), to the backup destination (a relative destination lies in
// the program's folder), replacing an earlier backup without a question. Returns true when the
// copy was made, or not attempted for want of a destination (after a warning); false, after an
// error message, when it failed, and also when the database file, or the copy written, is not the
// program's database in good order, the copy is incomplete (a full disk), or another program
// holds the database or the earlier backup longer than a statement waits, or keeps the earlier
// backup in write-ahead-log mode, or something that is no file (a named pipe) lies where SQLite
// keeps the journal or log of either: then the earlier backup stays as it was, and the message
// says more where there is more to say (that pipe; an earlier backup whole only with the journal
// beside it, which could not be taken back). A copy written whose fresh reading failed (another
// program holding it) is a backup made: true, after a warning that says so. A destination that
// would replace one of the program's own files (DestinazioneBackupProtetta) is refused, with the
// reason, and counts as failed.
bool EseguiBackup();

// At the start, whether the exit backup is on or off: the temporary files beside the backup that
// exit backups cut short left (the snapshot, written beside the backup before it goes further), of
// processes that no longer run, are removed (RimuoviTemporaneiAbbandonati), where the backup's
// place can be reached. An exit backup cut short while it wrote into the earlier backup (the
// program killed, a power cut) leaves the earlier backup whole only with the journal of that write
// beside it. When the backup's file can be reached, the journal is taken back (RiprendiGiornale),
// as SQLite does when it opens the file for writing, so that the file is whole on its own; when
// that cannot be done, the user is told to keep the two files together. A journal of another
// program saving into the backup right now (ScritturaInCorso) is that save's own: it is left to it,
// and the user is told that another program is saving into the backup. Only the backup's own files
// are touched, and nothing is opened while something that is no file lies beside it.
void RiprendiBackupInterrotto();
