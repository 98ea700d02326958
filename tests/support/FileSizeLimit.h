#pragma once

#include <QtGlobal>

#include <signal.h>
#include <sys/resource.h>

// A full disk, without root and without a real disk: while the object lives, no file of the
// process can grow past `bytes`. A write that crosses the limit writes what fits, and the next
// one fails with EFBIG, as writes on a full disk fail with ENOSPC. SIGXFSZ, which would end the
// process, is ignored meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    struct sigaction m_signal{};
};
