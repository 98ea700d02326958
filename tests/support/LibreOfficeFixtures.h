#pragma once

#include "support/BaseTestEnv.h"

#include "base/documents/LibreOffice.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>

#include <unistd.h>
#include <QTemporaryDir>

// What the tests of the conversions through LibreOffice share.

// CI installs LibreOffice (scripts/deps.sh --tests): there its absence is a failure.
#define RICHIEDI_LIBREOFFICE()                                                                                         \
    do {                                                                                                               \
        if (ProgrammaLibreOffice().isEmpty()) {                                                                        \
            if (qEnvironmentVariableIsSet("CI"))                                                                       \
                QFAIL("LibreOffice is not installed");                                                                 \
            QSKIP("LibreOffice is not installed");                                                                     \
        }                                                                                                              \
    } while (false)

// A stand-in for LibreOffice, for what happens around a conversion without LibreOffice itself: a
// shell script "soffice" in `folder` with this body.
inline QString SostitutoLibreOffice(const QString& folder, const QByteArray& body)
{
    const QString path = folder + QStringLiteral("/soffice");
    BaseTestEnv::writeFile(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A stand-in that waits for a child of its own that sleeps `seconds`: it writes its process number
// and then its child's to `pidFile`, a line each, so that a test can tell whether both were
// stopped. Before that, as LibreOffice does, it makes a temporary folder of its own in $TMPDIR,
// "lu<its process number>.tmp", with a file in it.
inline QString SostitutoCheDorme(const QString& folder, const QString& pidFile, int seconds)
{
    const QByteArray file = "'" + QFile::encodeName(pidFile) + "'";
    return SostitutoLibreOffice(folder, "if [ -n \"$TMPDIR\" ]; then\n"
                                        "  mkdir \"$TMPDIR/lu$$.tmp\" && echo documento > \"$TMPDIR/lu$$.tmp/lu$$.tmp\"\n"
                                        "fi\n"
                                        "echo $$ >> " + file + "\nsleep " + QByteArray::number(seconds)
                                            + " &\necho $! >> " + file + "\nwait\n");
}

// The process numbers SostitutoCheDorme wrote to `pidFile`, the stand-in's and its child's; empty
// until both are there.
inline QList<qint64> ProcessiSostituto(const QString& pidFile)
{
    QList<qint64> pids;
    const QByteArray text = BaseTestEnv::readFile(pidFile);
    if (text.count('\n') >= 2) {
        for (const QByteArray& line : text.trimmed().split('\n'))
            pids << line.toLongLong();
    }
    return pids;
}

// The paths of the Unix sockets the processes numbered `pids` hold open (bound or connected), as
// /proc/net/unix names them; abstract and unnamed sockets left out.
inline QStringList UnixSocketsOf(const QStringList& pids)
{
    QSet<QByteArray> inodes;
    for (const QString& pid : pids) {
        const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
        for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            char target[64] = {};
            const ssize_t size = ::readlink(QFile::encodeName(fds + QLatin1Char('/') + fd).constData(), target,
                                            sizeof target - 1);
            const QByteArray link(target, size > 0 ? int(size) : 0);
            if (link.startsWith("socket:[") && link.endsWith(']'))
                inodes.insert(link.mid(8).chopped(1));
        }
    }
    // "Num RefCount Protocol Flags Type St Inode Path"
    QStringList paths;
    QFile table(QStringLiteral("/proc/net/unix"));
    if (!table.open(QIODevice::ReadOnly))
        return paths;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 8 && inodes.contains(fields.at(6)) && fields.at(7).startsWith('/'))
            paths << QFile::decodeName(fields.at(7));
    }
    paths.removeDuplicates();
    return paths;
}

// Whether the process runs and has not ended: one that has ended but was not yet reaped by its
// parent (a zombie) does not run here, unlike for the program's ProcessoVivo.
inline bool ProcessRunsAndIsNotZombie(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end > 0 && line.size() > end + 2 && line.at(end + 2) != 'Z';
}

// A damaged Word 97 file: its signature followed by 300 KB of random data, the same each time.
inline QByteArray Word97Danneggiato()
{
    QByteArray bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    QRandomGenerator random(20240315);
    for (int i = 0; i < 300'000 / 4; ++i) {
        const quint32 value = random.generate();
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    return bytes;
}

// The system's temporary folder (TMPDIR) for as long as it lives: a folder of its own, so that a
// test sees everything a conversion leaves there.
class OwnSystemTemporaryFolder {
public:
    OwnSystemTemporaryFolder()
        : m_before(qgetenv("TMPDIR")), m_wasSet(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
    }
    ~OwnSystemTemporaryFolder()
    {
        if (m_wasSet)
            qputenv("TMPDIR", m_before);
        else
            qunsetenv("TMPDIR");
    }
    OwnSystemTemporaryFolder(const OwnSystemTemporaryFolder&) = delete;
    OwnSystemTemporaryFolder& operator=(const OwnSystemTemporaryFolder&) = delete;

    QString path() const { return m_dir.path(); }
    // What the folder holds, hidden names too.
    QStringList contents() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_before;
    bool m_wasSet;
};
