#pragma once

// The backup made when the program ends with the backup enabled: copies the database, as one
// consistent snapshot (CopiaDatabase), to the backup destination (a relative destination lies in
// the program's folder), replacing an earlier backup without a question. Returns true when the
// copy was made, or not attempted for want of a destination (after a warning); false, after an
// error message, when it failed, and also when the database file, or the copy written, is not the
// program's database in good order, the copy is incomplete (a full disk), or another program
// holds the database or the earlier backup longer than a statement waits, or keeps the earlier
// backup in write-ahead-log mode: then the earlier backup stays as it was. A destination that would
// replace one of the program's own files (DestinazioneBackupProtetta) is refused, with the reason,
// and counts as failed.
bool EseguiBackup();
