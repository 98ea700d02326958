#pragma once

#include <QList>
#include <QString>

// What this process syncs to disk (fsync, fdatasync) while the object lives, in order, seen at the
// system call itself: whatever a test calls, nothing in the program is asked to tell. For each sync: the
// path of what was synced (a file or a folder), and the file (its inode) that `watched` named at
// that moment, so that a test can tell whether a folder was synced after a name in it took a new
// file. The syncs go to the disk as always. One object at a time.
class WatchedSyncs {
public:
    struct Sync {
        QString path;
        quint64 watchedInode = 0; // 0: `watched` named nothing
    };

    explicit WatchedSyncs(const QString& watched);
    ~WatchedSyncs();
    WatchedSyncs(const WatchedSyncs&) = delete;
    WatchedSyncs& operator=(const WatchedSyncs&) = delete;

    QList<Sync> syncs() const;

    // The inode of the file at `path`; 0 when there is none.
    static quint64 inodeOf(const QString& path);
};
