#include "Processi.h"

#include <cerrno>
#include <csignal>
#include <sys/types.h>

bool ProcessoVivo(qint64 pid)
{
    // Not a number kill() takes for one process: 0 and -1 name groups of processes.
    if (pid <= 0 || pid != qint64(pid_t(pid)))
        return false;
    // A process of another user cannot be signalled, but it runs.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}
