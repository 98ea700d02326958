#pragma once

#include <QtGlobal>

// True while the process numbered `pid` runs on this machine, whoever's it is. What a run of the
// program leaves with its process number in the name (a temporary file or folder) is abandoned
// once this is false.
bool ProcessoVivo(qint64 pid);
