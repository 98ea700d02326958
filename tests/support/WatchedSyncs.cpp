#include "WatchedSyncs.h"

#include <QFile>

#include <mutex>

#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::mutex g_lock;
bool g_watching = false;
QByteArray g_watched;
QList<WatchedSyncs::Sync> g_syncs;

quint64 inode(const char* path)
{
    struct stat info {};
    return ::stat(path, &info) == 0 ? quint64(info.st_ino) : 0;
}

void record(int fd)
{
    const std::lock_guard<std::mutex> guard(g_lock);
    if (!g_watching)
        return;
    char path[PATH_MAX] = {};
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t size = ::readlink(link.constData(), path, sizeof path - 1);
    g_syncs.append(
        {size > 0 ? QFile::decodeName(QByteArray(path, int(size))) : QString(), inode(g_watched.constData())});
}
} // namespace

// The system's syncs, seen on their way: a definition in the test program stands before the C
// library's for every call of the program's code linked into it, and of the libraries it loads
// (SQLite syncs with fdatasync).
extern "C" int fsync(int fd)
{
    using Sync = int (*)(int);
    static const auto real = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, "fsync"));
    record(fd);
    return real(fd);
}

extern "C" int fdatasync(int fd)
{
    using Sync = int (*)(int);
    static const auto real = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, "fdatasync"));
    record(fd);
    return real(fd);
}

WatchedSyncs::WatchedSyncs(const QString& watched)
{
    const std::lock_guard<std::mutex> guard(g_lock);
    g_watched = QFile::encodeName(watched);
    g_syncs.clear();
    g_watching = true;
}

WatchedSyncs::~WatchedSyncs()
{
    const std::lock_guard<std::mutex> guard(g_lock);
    g_watching = false;
}

QList<WatchedSyncs::Sync> WatchedSyncs::syncs() const
{
    const std::lock_guard<std::mutex> guard(g_lock);
    return g_syncs;
}

quint64 WatchedSyncs::inodeOf(const QString& path)
{
    return inode(QFile::encodeName(path).constData());
}
