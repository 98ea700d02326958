#pragma once

#include <QString>

#include <atomic>
#include <thread>

// A named pipe made at `path` where a program expects a file, which tells whether anything opened
// it. Opening a pipe for reading waits for a writer, for ever when none comes: while the object
// lives, a watcher of its own keeps trying to open the pipe for writing without waiting, which
// succeeds only once something else has it open for reading, writes some zeros into it and closes
// it again, so that the reader goes on (reading zeros, then nothing) and the test fails on what it
// checks instead of hanging.
// The test fails when the pipe cannot be made.
class WatchedPipe {
public:
    explicit WatchedPipe(const QString& path);
    ~WatchedPipe();
    WatchedPipe(const WatchedPipe&) = delete;
    WatchedPipe& operator=(const WatchedPipe&) = delete;

    // Stops watching; true when anything opened the pipe for reading meanwhile.
    bool opened();

private:
    void stop();

    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_opened{false};
    std::thread m_watcher;
};
