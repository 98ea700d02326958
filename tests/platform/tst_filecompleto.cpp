#include "support/BaseTestEnv.h"
#include "support/UnprivilegedUser.h"
#include "support/WatchedSyncs.h"

#include "base/platform/FileCompleto.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// A file written whole and renamed over the one it replaces: what the replaced file had, which a
// rename loses (its permission bits, its group), and the new name on the disk once the write is
// reported.
class TestFileCompleto : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseTestEnv> env;

    QString path(const QString& name) const { return env->folder() + '/' + name; }

    static struct stat statOf(const QString& file)
    {
        struct stat info {};
        if (::stat(QFile::encodeName(file).constData(), &info) != 0)
            QTest::qFail(qPrintable("cannot read " + file), __FILE__, __LINE__);
        return info;
    }

    static void give(const QString& file, uid_t owner, gid_t group, mode_t mode)
    {
        const QByteArray name = QFile::encodeName(file);
        if (::chown(name.constData(), owner, group) != 0 || ::chmod(name.constData(), mode) != 0)
            QTest::qFail(qPrintable("cannot set the owner, group and mode of " + file), __FILE__, __LINE__);
    }

    static QString octal(mode_t mode) { return QString::number(mode & 07777, 8); }

private slots:
    void init() { env = std::make_unique<BaseTestEnv>(); }
    void cleanup() { env.reset(); }

    // A file replaced keeps its permission bits and its group, whatever a new file would get (the
    // umask, the user's own group) or the writer asks for a new one (a copy asks for its source's):
    // a backup kept private stays private, one kept for a group stays that group's.
    void replacedFileKeepsItsModeAndGroup_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("anotherGroup");
        QTest::addColumn<bool>("newFileAsks0644");
        QTest::newRow("private, the writer asking 0644 for a new file") << 0600 << false << true;
        QTest::newRow("readable by another group of the user") << 0640 << true << false;
        QTest::newRow("written by another group of the user, the writer asking 0644") << 0660 << true << true;
    }

    void replacedFileKeepsItsModeAndGroup()
    {
        QFETCH(int, mode);
        QFETCH(bool, anotherGroup);
        QFETCH(bool, newFileAsks0644);
        BaseTestEnv::writeFile(path("dati.bak"), "precedente");
        const gid_t group = anotherGroup ? AnotherGroupOfTheUser() : ::getegid();
        give(path("dati.bak"), uid_t(-1), group, mode_t(mode));

        FileCompleto file(path("dati.bak"));
        QVERIFY(newFileAsks0644 ? file.Apri(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)
                                : file.Apri());
        QVERIFY(file.Scrivi("nuovo"));
        QVERIFY(file.Concludi());

        QCOMPARE(BaseTestEnv::readFile(path("dati.bak")), QByteArray("nuovo"));
        const struct stat replaced = statOf(path("dati.bak"));
        QCOMPARE(octal(replaced.st_mode), octal(mode_t(mode)));
        QCOMPARE(replaced.st_gid, group);
    }

    // Where the user may not give the new file the former's group, it keeps its own group, and the
    // rights the former gave its group would go to other people: the new file's group and every
    // other user get only what the former gave both, never more.
    void groupThatCannotBeKeptGivesNoOneMore_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("expected");
        QTest::newRow("readable by its group only") << 0640 << 0600;
        QTest::newRow("written by its group, read by all") << 0664 << 0644;
        QTest::newRow("readable by all") << 0644 << 0644;
        QTest::newRow("readable by all but its group") << 0604 << 0600;
    }

    void groupThatCannotBeKeptGivesNoOneMore()
    {
        QFETCH(int, mode);
        QFETCH(int, expected);
        BaseTestEnv::writeFile(path("dati.bak"), "precedente");
        const auto write = [this] {
            FileCompleto file(path("dati.bak"));
            return file.Apri() && file.Scrivi("nuovo") && file.Concludi();
        };
        gid_t ownGroup = 0;
        bool written = false;
        if (::geteuid() == 0) {
            // The former file is the user nobody's, in root's group, which nobody is not in; the
            // write runs as nobody.
            const passwd* nobody = ::getpwnam("nobody");
            give(path("dati.bak"), nobody ? nobody->pw_uid : 65534, 0, mode_t(mode));
            UnprivilegedUser user(env->folder());
            QVERIFY(user.ok());
            ownGroup = ::getegid();
            QVERIFY(ownGroup != 0);
            written = write();
        } else {
            // The former file is in another group of the user's, which the write, run where only
            // the user's own group is mapped, cannot give.
            const gid_t otherGroup = AnotherGroupOfTheUser();
            if (otherGroup == ::getegid())
                QSKIP("the user is in no group but its own, and no file can be in another group of its");
            give(path("dati.bak"), uid_t(-1), otherGroup, mode_t(mode));
            ownGroup = ::getegid();
            const std::optional<bool> result = InOwnGroupOnly(write);
            if (!result)
                QSKIP("the system makes no user namespace for this process");
            written = *result;
        }

        QVERIFY(written);
        QCOMPARE(BaseTestEnv::readFile(path("dati.bak")), QByteArray("nuovo"));
        const struct stat replaced = statOf(path("dati.bak"));
        QCOMPARE(replaced.st_gid, ownGroup);
        QCOMPARE(octal(replaced.st_mode), octal(mode_t(expected)));
    }

    // The write is reported once the name leads to the new file on the disk: the folder is synced
    // after the rename, or a power cut could bring back the former file (or none) under the name.
    void folderIsSyncedOnceTheNameLeadsToTheNewFile_data()
    {
        QTest::addColumn<bool>("former");
        QTest::newRow("replacing a file") << true;
        QTest::newRow("a new file") << false;
    }

    void folderIsSyncedOnceTheNameLeadsToTheNewFile()
    {
        QFETCH(bool, former);
        if (former)
            BaseTestEnv::writeFile(path("dati.bak"), "precedente");
        const quint64 formerFile = WatchedSyncs::inodeOf(path("dati.bak"));
        QList<WatchedSyncs::Sync> syncs;
        {
            WatchedSyncs watched(path("dati.bak"));
            QVERIFY(ScriviFileCompleto(path("dati.bak"), "nuovo"));
            syncs = watched.syncs();
        }

        const quint64 newFile = WatchedSyncs::inodeOf(path("dati.bak"));
        QVERIFY(newFile != 0 && newFile != formerFile);
        const QString folder = QFileInfo(env->folder()).canonicalFilePath();
        QStringList seen;
        bool folderSyncedAfterTheRename = false;
        for (const WatchedSyncs::Sync& sync : std::as_const(syncs)) {
            seen << sync.path + " -> " + QString::number(sync.watchedInode);
            folderSyncedAfterTheRename = folderSyncedAfterTheRename
                                         || (sync.path == folder && sync.watchedInode == newFile);
        }
        QVERIFY2(folderSyncedAfterTheRename, qPrintable(seen.join(", ")));
    }

    // A file named through links is replaced where they lead, every link of a chain followed: the
    // links stay links, each leading to the new file, and nothing else is written.
    void linksLeadToTheFileReplaced_data()
    {
        QTest::addColumn<bool>("former");
        QTest::newRow("a chain of links to a file") << true;
        QTest::newRow("a chain of links to no file yet") << false;
    }

    void linksLeadToTheFileReplaced()
    {
        QFETCH(bool, former);
        QVERIFY(QDir(env->folder()).mkdir("dati"));
        if (former)
            BaseTestEnv::writeFile(path("dati/dati.bak"), "precedente");
        // "primo" leads to "secondo", a relative link in a folder reached through a link.
        QVERIFY(QFile::link(path("dati"), path("cartella")));
        QVERIFY(QFile::link("dati.bak", path("dati/secondo")));
        QVERIFY(QFile::link(path("cartella/secondo"), path("primo")));

        QString errore;
        QVERIFY2(ScriviFileCompleto(path("primo"), "nuovo", &errore), qPrintable(errore));

        QCOMPARE(BaseTestEnv::readFile(path("dati/dati.bak")), QByteArray("nuovo"));
        QVERIFY(QFileInfo(path("primo")).isSymLink());
        QVERIFY(QFileInfo(path("dati/secondo")).isSymLink());
        QCOMPARE(BaseTestEnv::readFile(path("primo")), QByteArray("nuovo"));
        const auto names = [](const QString& folder) {
            return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                          QDir::Name);
        };
        QCOMPARE(names(path("dati")), QStringList({"dati.bak", "secondo"}));
        QVERIFY(names(env->folder()).contains("primo"));
        QVERIFY(!names(env->folder()).contains("dati.bak"));
    }
};

BREVALTO_BASE_TEST_MAIN(TestFileCompleto)
#include "tst_filecompleto.moc"
