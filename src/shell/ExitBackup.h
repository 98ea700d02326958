#pragma once

// The backup made when the program ends with the backup enabled: copies the database file to the
// backup destination, replacing an earlier backup without a question. Returns true when the copy
// was made, or not attempted for want of a destination (after a warning); false, after an error
// message, when it failed.
bool EseguiBackup();
