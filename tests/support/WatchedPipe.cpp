#include "WatchedPipe.h"

#include <QFile>
#include <QTest>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

WatchedPipe::WatchedPipe(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkfifo(name.constData(), 0600) != 0) {
        QTest::qFail(qPrintable(QStringLiteral("cannot make the named pipe ") + path), __FILE__, __LINE__);
        return;
    }
    m_watcher = std::thread([this, name] {
        while (!m_stopping) {
            // Without waiting: this open succeeds only while a reader has the pipe open, or waits
            // in its own open for a writer, which it then lets go on.
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                m_opened = true;
                // A reader that opened the pipe for writing too (SQLite opens some files so) never
                // reads an end: it gets some bytes instead.
                static const char zeros[4096] = {};
                [[maybe_unused]] const ssize_t written = ::write(fd, zeros, sizeof zeros);
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

WatchedPipe::~WatchedPipe()
{
    stop();
}

bool WatchedPipe::opened()
{
    stop();
    return m_opened;
}

void WatchedPipe::stop()
{
    m_stopping = true;
    if (m_watcher.joinable())
        m_watcher.join();
}
