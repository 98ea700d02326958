#pragma once

// The memory a piece of work takes at its peak, as the machine counts it: how far the process's
// resident memory rose above what it held before, at its highest while the work ran. Every
// allocation counts, whichever allocator made it: Qt's containers allocate outside operator new,
// which AllocationLimit watches. The peak is reset through /proc/self/clear_refs (Linux).

#include <QByteArray>
#include <QFile>
#include <QList>

#include <fcntl.h>
#include <unistd.h>

namespace peakmemory {
// A field of /proc/self/status ("VmHWM", "VmRSS") in bytes; -1 when it cannot be read.
inline qint64 statusField(const QByteArray& name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (!line.startsWith(name + ':'))
            continue;
        const QList<QByteArray> parts = line.mid(name.size() + 1).simplified().split(' ');
        bool ok = false;
        const qint64 kilobytes = parts.value(0).toLongLong(&ok);
        return ok && parts.value(1) == "kB" ? kilobytes * 1024 : -1;
    }
    return -1;
}

inline bool resetPeak()
{
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, "5", 1) == 1;
    return ::close(fd) == 0 && written;
}
} // namespace peakmemory

// How many bytes the process's resident memory rose by at its peak while `work` ran; -1 when the
// peak cannot be reset or read.
template <typename Work>
qint64 PeakMemoryGrowth(Work work)
{
    if (!peakmemory::resetPeak())
        return -1;
    const qint64 before = peakmemory::statusField("VmRSS");
    work();
    const qint64 peak = peakmemory::statusField("VmHWM");
    return before < 0 || peak < 0 ? -1 : peak - before;
}
