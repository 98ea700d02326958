#include "support/FileSizeLimit.h"
#include "support/InterruptedWrite.h"
#include "support/OtherProgram.h"
#include "support/TestEnv.h"
#include "support/UnprivilegedUser.h"
#include "support/WatchedPipe.h"
#include "support/WatchedSyncs.h"

#include "base/platform/CopiaDatabaseSQLite.h"
#include "base/platform/Database.h"
#include "platform/FileCopy.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

class TestFileCopy : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    QString path(const QString& name) const { return env->folder() + '/' + name; }

    QStringList filesIn(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden);
    }

    // A database of `rows` clients whose notes are all `letter`: a former copy, or a source.
    void makeClients(const QString& name, int rows, QChar letter) const
    {
        TestEnv::copyEmptyDatabase(path(name));
        OtherProgram(path(name)).addClients(rows, letter);
    }

    // The database at `name` read as the next program reads it, with whatever lies beside it:
    // SQLite's integrity check and the letters of the clients' notes.
    static QStringList readBack(const QString& file)
    {
        OtherProgram next(file);
        return next.column("PRAGMA integrity_check") + next.column("SELECT DISTINCT substr(Appunti, 1, 1) FROM Clienti");
    }

private slots:
    void initTestCase() { DatabaseSeam::setBusyTimeout(50); }

    void init()
    {
        env = std::make_unique<TestEnv>();
        TestEnv::writeFile(path("dati.mdb"), QByteArray(3 << 20, 'n')); // larger than one copy block
    }
    void cleanup() { env.reset(); }

    void folderTargetKeepsTheName()
    {
        QDir(env->folder()).mkdir("copie");
        QVERIFY(CopiaFile(path("dati.mdb"), path("copie"), false, false));
        QCOMPARE(TestEnv::readFile(path("copie/dati.mdb")), TestEnv::readFile(path("dati.mdb")));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void existingTargetIsReplacedWithoutQuestion()
    {
        TestEnv::writeFile(path("dati.bak"), "vecchia copia");
        QVERIFY(CopiaFile(path("dati.mdb"), path("dati.bak"), false, false));
        QCOMPARE(TestEnv::readFile(path("dati.bak")), TestEnv::readFile(path("dati.mdb")));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void failingCopyLeavesTheOldTarget()
    {
        TestEnv::writeFile(path("dati.bak"), "ultima copia buona");
        SetCopyFaultHook([](qint64 written) { return written < (2 << 20); });
        bool annullata = true;
        QVERIFY(!CopiaFile(path("dati.mdb"), path("dati.bak"), false, false, &annullata));
        QVERIFY(!annullata); // a failure, not the user's choice
        QCOMPARE(TestEnv::readFile(path("dati.bak")), QByteArray("ultima copia buona"));
        QCOMPARE(filesIn(env->folder()), (QStringList{"brevalto.mdb", "dati.bak", "dati.mdb"})); // no leftovers
    }

    // On a full disk the copy is cut short: the last part of the file, still in the write buffer
    // when the disk refuses it, never reaches the disk. The old target stays.
    void fullDiskLeavesTheOldTarget()
    {
        TestEnv::writeFile(path("grande.mdb"), QByteArray((1 << 20) + 4096, 'g'));
        TestEnv::writeFile(path("dati.bak"), "ultima copia buona");
        bool copiato = true;
        bool annullata = true;
        {
            FileSizeLimit disk(1 << 20);
            copiato = CopiaFile(path("grande.mdb"), path("dati.bak"), false, false, &annullata);
        }
        QVERIFY(!copiato);
        QVERIFY(!annullata);
        QCOMPARE(TestEnv::readFile(path("dati.bak")), QByteArray("ultima copia buona"));
        QCOMPARE(filesIn(env->folder()), (QStringList{"brevalto.mdb", "dati.bak", "dati.mdb", "grande.mdb"}));
    }

    // The caller's check judges the complete copy, beside the target, before it takes the
    // target's name.
    void checkOfTheCopy_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void checkOfTheCopy()
    {
        QFETCH(bool, accepted);
        TestEnv::writeFile(path("dati.bak"), "ultima copia buona");
        QStringList checked;
        QByteArray seen;
        const bool copiato = CopiaFile(path("dati.mdb"), path("dati.bak"), false, false, nullptr,
                                       [&](const QString& copia) {
                                           checked << copia;
                                           seen = TestEnv::readFile(copia);
                                           return accepted;
                                       });
        QCOMPARE(copiato, accepted);
        QCOMPARE(checked.size(), 1);
        QVERIFY(checked[0] != path("dati.bak"));
        QCOMPARE(QFileInfo(checked[0]).absolutePath(), env->folder());
        QCOMPARE(seen, TestEnv::readFile(path("dati.mdb")));
        QCOMPARE(TestEnv::readFile(path("dati.bak")),
                 accepted ? TestEnv::readFile(path("dati.mdb")) : QByteArray("ultima copia buona"));
        QCOMPARE(filesIn(env->folder()), (QStringList{"brevalto.mdb", "dati.bak", "dati.mdb"}));
    }

    void replaceQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("result");
        QTest::newRow("yes replaces") << int(vbYes) << true;
        QTest::newRow("no keeps") << int(vbNo) << false;
    }

    void replaceQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, result);
        TestEnv::writeFile(path("dati.bak"), "vecchia copia");
        MsgBoxSeam::pushAnswer(answer);
        bool annullata = true;
        QCOMPARE(CopiaFile(path("dati.mdb"), path("dati.bak"), true, false, &annullata), result);
        QCOMPARE(annullata, !result); // a No is the user's choice, not a failure
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].buttons(), int(vbYesNo));
        QVERIFY(MsgBoxSeam::shown()[0].text.contains("dati.bak"));
        QCOMPARE(TestEnv::readFile(path("dati.bak")), result ? TestEnv::readFile(path("dati.mdb")) : QByteArray("vecchia copia"));
    }

    void missingFolder()
    {
        // Without questions the folder is made; with them the user decides.
        QVERIFY(CopiaFile(path("dati.mdb"), path("nuova/dati.bak"), false, false));
        QCOMPARE(TestEnv::readFile(path("nuova/dati.bak")), TestEnv::readFile(path("dati.mdb")));
        MsgBoxSeam::pushAnswer(vbNo);
        bool annullata = false;
        QVERIFY(!CopiaFile(path("dati.mdb"), path("altra/dati.bak"), true, false, &annullata));
        QVERIFY(annullata);
        QVERIFY(!QDir(path("altra")).exists());
    }

    void progressWindowCopies()
    {
        QVERIFY(CopiaFile(path("dati.mdb"), path("con-avanzamento.bak"), false, true));
        QCOMPARE(TestEnv::readFile(path("con-avanzamento.bak")), TestEnv::readFile(path("dati.mdb")));
    }

    // Another program saves into the database while copies of it are taken: a tool rewriting a
    // whole table between two parts of each copy, with a rollback journal or in write-ahead-log
    // mode (where what it commits stays in the log). Each copy holds the save committed before it
    // began, whole, and is a plain database file with nothing left beside it.
    void databaseCopyIsOneSave_data()
    {
        QTest::addColumn<bool>("log");
        QTest::newRow("rollback journal") << false;
        QTest::newRow("write-ahead log") << true;
    }

    void databaseCopyIsOneSave()
    {
        QFETCH(bool, log);
        TestEnv::copyEmptyDatabase(path("dati.mdb"));
        OtherProgram other(path("dati.mdb"));
        if (log)
            other.keepInLog();
        other.addClients(4000, 'a'); // 4 MB: several parts of a copy
        QChar saving = 'k';
        SetCopyFaultHook([&](qint64) {
            other.rewriteClients(saving); // refused or not: the other program goes on
            saving = QChar(saving.unicode() + 1);
            return true;
        });
        for (const QChar saved : {'a', 'b', 'c'}) {
            if (saved != 'a')
                QVERIFY(other.rewriteClients(saved));
            QVERIFY(CopiaDatabase(path("dati.mdb"), path("dati.bak"), false, false));
            QCOMPARE(OtherProgram::noteLetters(path("dati.bak")), QStringList{QString(saved)});
            QCOMPARE(OtherProgram(path("dati.bak")).column("SELECT COUNT(*) FROM Clienti"), QStringList{"4000"});
            QVERIFY(TestEnv::rollbackJournalDatabase(path("dati.bak")));
            QCOMPARE(filesIn(env->folder()).filter("dati.bak"), QStringList{"dati.bak"});
        }
    }

    // What another program left beside a former copy (the rollback journal of a save it was
    // killed in, the log of a save it made in write-ahead-log mode) or the other program itself,
    // still having the former copy open: the copy is written into the file through SQLite, which
    // first brings it back to its last save, so the next program reads the copy, whole, and a
    // program that has it open sees it too. The copy is a plain database file with nothing beside.
    void databaseCopyReadsBackWhateverWasBesideTheTarget_data()
    {
        QTest::addColumn<QString>("beside");
        QTest::newRow("rollback journal of a save cut short") << "journal";
        QTest::newRow("write-ahead log and its shared memory") << "log";
        QTest::newRow("another program with the file open") << "open";
    }

    void databaseCopyReadsBackWhateverWasBesideTheTarget()
    {
        QFETCH(QString, beside);
        makeClients("dati.mdb", 300, 'a');
        makeClients("dati.bak", 300, 'v');
        std::unique_ptr<OtherProgram> open;
        if (beside == "journal")
            OtherProgram::leaveHalfSave(path("dati.bak"), 'w');
        else if (beside == "log")
            OtherProgram::leaveLog(path("dati.bak"), 'w');
        else
            open = std::make_unique<OtherProgram>(path("dati.bak"));

        bool annullata = true;
        QVERIFY(CopiaDatabase(path("dati.mdb"), path("dati.bak"), false, false, &annullata));

        if (open)
            QCOMPARE(open->column("SELECT DISTINCT substr(Appunti, 1, 1) FROM Clienti"), QStringList{"a"});
        QCOMPARE(readBack(path("dati.bak")), (QStringList{"ok", "a"}));
        QCOMPARE(TestEnv::databaseContent(path("dati.bak")), TestEnv::databaseContent(path("dati.mdb")));
        QVERIFY(TestEnv::rollbackJournalDatabase(path("dati.bak")));
        QCOMPARE(filesIn(env->folder()).filter("dati.bak"), QStringList{"dati.bak"});
    }

    // A former copy that is no database in good order is replaced whole: written into through
    // SQLite where SQLite can still write into it, replaced as a file where it cannot.
    void targetThatIsNoGoodDatabaseIsReplaced_data()
    {
        QTest::addColumn<QString>("fixture"); // in the test data
        QTest::newRow("0-byte file") << "vuoto.mdb";
        QTest::newRow("text file") << "testo.mdb";
        QTest::newRow("truncated database") << "troncato.mdb";
        QTest::newRow("damaged database that still opens") << "danneggiato.mdb";
    }

    void targetThatIsNoGoodDatabaseIsReplaced()
    {
        QFETCH(QString, fixture);
        makeClients("dati.mdb", 300, 'a');
        TestEnv::copyTestData(fixture, path("dati.bak"));

        QVERIFY(CopiaDatabase(path("dati.mdb"), path("dati.bak"), false, false));

        QCOMPARE(readBack(path("dati.bak")), (QStringList{"ok", "a"}));
        QCOMPARE(TestEnv::databaseContent(path("dati.bak")), TestEnv::databaseContent(path("dati.mdb")));
        QVERIFY(TestEnv::rollbackJournalDatabase(path("dati.bak")));
        QCOMPARE(filesIn(env->folder()).filter("dati.bak"), QStringList{"dati.bak"});
    }

    // A file that is no database (or no file at all) is replaced as a file, but not while
    // SQLite's journal or log of a save lies beside it: SQLite would read it into the copy. The
    // copy fails; the file and what lies beside it stay as they were.
    void noCopyBesideTheJournalOfAnotherDatabase_data()
    {
        QTest::addColumn<QString>("target"); // the former content; empty: no file
        QTest::addColumn<QString>("beside");
        QTest::newRow("no file, a rollback journal") << "" << "journal";
        QTest::newRow("a text, a rollback journal") << "ultima copia buona" << "journal";
        QTest::newRow("no file, a write-ahead log") << "" << "log";
        QTest::newRow("a text, a write-ahead log") << "ultima copia buona" << "log";
    }

    void noCopyBesideTheJournalOfAnotherDatabase()
    {
        QFETCH(QString, target);
        QFETCH(QString, beside);
        makeClients("dati.mdb", 300, 'a');
        // The journal or log of a database that was once under the target's name.
        makeClients("prima.bak", 300, 'v');
        QStringList left;
        if (beside == "journal") {
            OtherProgram::leaveHalfSave(path("prima.bak"), 'w');
            left << "-journal";
        } else {
            OtherProgram::leaveLog(path("prima.bak"), 'w');
            left << "-wal" << "-shm";
        }
        QStringList expected{"dati.bak"};
        QMap<QString, QByteArray> before;
        for (const QString& suffix : left) {
            QVERIFY(QFile::rename(path("prima.bak" + suffix), path("dati.bak" + suffix)));
            before[suffix] = TestEnv::readFile(path("dati.bak" + suffix));
            expected << "dati.bak" + suffix;
        }
        if (target.isEmpty())
            expected.removeFirst();
        else
            TestEnv::writeFile(path("dati.bak"), target.toUtf8());

        bool annullata = true;
        QVERIFY(!CopiaDatabase(path("dati.mdb"), path("dati.bak"), false, false, &annullata));

        QVERIFY(!annullata);
        QCOMPARE(TestEnv::readFile(path("dati.bak")), target.isEmpty() ? QByteArray("<missing>") : target.toUtf8());
        for (const QString& suffix : left)
            QCOMPARE(TestEnv::readFile(path("dati.bak" + suffix)), before[suffix]);
        expected.sort();
        QCOMPARE(filesIn(env->folder()).filter("dati.bak"), expected);
    }

    // Another program holding the former copy past the time a statement waits for it, or keeping
    // it in write-ahead-log mode (a plain database file cannot be made of it while it has it
    // open): no copy is made, and the former copy stays as that program sees it.
    void targetHeldByAnotherProgramIsKept_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("reading") << "reading";
        QTest::newRow("writing") << "writing";
        QTest::newRow("whole") << "whole";
        QTest::newRow("in write-ahead-log mode") << "log";
    }

    void targetHeldByAnotherProgramIsKept()
    {
        QFETCH(QString, how);
        makeClients("dati.mdb", 300, 'a');
        makeClients("dati.bak", 300, 'v');
        OtherProgram other(path("dati.bak"));
        if (how == "log") {
            other.keepInLog();
            QVERIFY(other.rewriteClients('w')); // in its log, not yet in the file
        } else {
            other.hold(how == "reading" ? OtherProgram::Hold::Reading
                       : how == "writing" ? OtherProgram::Hold::Writing
                                          : OtherProgram::Hold::Whole);
        }
        const QString former = how == "log" ? "w" : "v";

        bool annullata = true;
        QVERIFY(!CopiaDatabase(path("dati.mdb"), path("dati.bak"), false, false, &annullata));

        QVERIFY(!annullata);
        other.letGo();
        QCOMPARE(other.column("SELECT DISTINCT substr(Appunti, 1, 1) FROM Clienti"), QStringList{former});
        QCOMPARE(readBack(path("dati.bak")), (QStringList{"ok", former}));
        QStringList beside = filesIn(env->folder()).filter("dati.bak");
        beside.removeAll("dati.bak-wal"); // the other program's, while it has the file open
        beside.removeAll("dati.bak-shm");
        QCOMPARE(beside, QStringList{"dati.bak"});
    }

    // A copy stopped while it is written into the former copy (as a full disk stops it) leaves
    // the former copy whole; so does a copy killed there: SQLite rolls back what it wrote at the
    // next opening.
    void copyStoppedWhileWritingTheTargetLeavesItWhole()
    {
        makeClients("dati.mdb", 4000, 'a'); // 4 MB: several parts of a copy
        makeClients("dati.bak", 300, 'v');
        QVERIFY(QDir(env->folder()).mkdir("ucciso"));
        const qint64 snapshot = QFileInfo(path("dati.mdb")).size();
        QByteArray journal;
        SetCopyFaultHook([&](qint64 written) {
            // Past the snapshot: three megabytes written into the target, more than SQLite keeps in
            // memory, so that the file itself holds part of the copy. What is on the disk then is
            // what a kill leaves.
            if (written < snapshot + (3 << 20))
                return true;
            if (journal.isEmpty()) {
                journal = TestEnv::readFile(path("dati.bak-journal"));
                TestEnv::writeFile(path("ucciso/dati.bak"), TestEnv::readFile(path("dati.bak")));
                TestEnv::writeFile(path("ucciso/dati.bak-journal"), journal);
            }
            return false;
        });

        bool annullata = true;
        QVERIFY(!CopiaDatabase(path("dati.mdb"), path("dati.bak"), false, false, &annullata));

        QVERIFY(!annullata);
        QCOMPARE(readBack(path("dati.bak")), (QStringList{"ok", "v"}));
        QCOMPARE(filesIn(env->folder()).filter("dati.bak"), QStringList{"dati.bak"});
        QVERIFY(!journal.isEmpty() && journal != "<missing>");
        QVERIFY(TestEnv::readFile(path("ucciso/dati.bak")) != TestEnv::readFile(path("dati.bak")));
        QCOMPARE(readBack(path("ucciso/dati.bak")), (QStringList{"ok", "v"}));
    }

    // A full disk while the copy is written into the former copy: SQLite, failing to write, can
    // no longer roll back what it wrote, and leaves the journal of the write beside the file. It
    // is taken back at once: the former copy is whole on its own, as a user finds it who copies
    // the file alone to another disk or deletes an odd "-journal" file to free space. Where even
    // that cannot be done (the file may no longer be written), the result says so, and the
    // former copy is whole with its journal.
    void fullDiskWhileWritingTheTargetLeavesItWholeOnItsOwn_data()
    {
        QTest::addColumn<qint64>("room"); // what the disk takes beyond the former copy's size
        QTest::addColumn<bool>("writable"); // the file may still be written after the failure
        QTest::newRow("full in the middle of the write") << qint64(1 << 20) << true;
        QTest::newRow("full at the first page written") << qint64(4096) << true;
        QTest::newRow("the journal cannot be taken back") << qint64(1 << 20) << false;
    }

    void fullDiskWhileWritingTheTargetLeavesItWholeOnItsOwn()
    {
        QFETCH(qint64, room);
        QFETCH(bool, writable);
        makeClients("dati.mdb", 4000, 'a'); // 4 MB: several parts of a copy
        makeClients("dati.bak", 300, 'v');
        const qint64 snapshot = QFileInfo(path("dati.mdb")).size();
        const qint64 former = QFileInfo(path("dati.bak")).size();
        // The disk fills once the snapshot is whole, while the former copy grows; the file, open
        // for the write already, may no longer be written by anyone else.
        std::optional<FileSizeLimit> disk;
        std::optional<UnprivilegedUser> user;
        SetCopyFaultHook([&](qint64 written) {
            if (written > snapshot && !disk) {
                disk.emplace(former + room);
                if (!writable) {
                    QFile::setPermissions(path("dati.bak"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
                    user.emplace(env->folder());
                }
            }
            return true;
        });

        bool annullata = true;
        EsitoCopia esito = EsitoCopia::Copiata;
        const bool copiato = CopiaDatabase(path("dati.mdb"), path("dati.bak"), false, false, &annullata, &esito);
        user.reset();
        disk.reset();

        QVERIFY(!copiato);
        QVERIFY(!annullata);
        QCOMPARE(esito, writable ? EsitoCopia::NonCopiata : EsitoCopia::NonCopiataGiornale);
        // The file alone, before anything opens it beside what may lie there.
        QVERIFY(QDir(env->folder()).mkdir("solo"));
        TestEnv::writeFile(path("solo/dati.bak"), TestEnv::readFile(path("dati.bak")));
        if (writable) {
            QCOMPARE(filesIn(env->folder()).filter("dati.bak"), QStringList{"dati.bak"});
            QCOMPARE(readBack(path("solo/dati.bak")), (QStringList{"ok", "v"}));
            QCOMPARE(TestEnv::databaseContent(path("solo/dati.bak")), TestEnv::databaseContent(path("dati.bak")));
        } else {
            QCOMPARE(filesIn(env->folder()).filter("dati.bak"), (QStringList{"dati.bak", "dati.bak-journal"}));
            QVERIFY(SpiegazioneCopia(esito, path("dati.mdb"), path("dati.bak")).contains("dati.bak-journal"));
            QFile::setPermissions(path("dati.bak"), QFile::ReadOwner | QFile::WriteOwner);
        }
        // With whatever lies beside it, the next program reads the former copy.
        QCOMPARE(readBack(path("dati.bak")), (QStringList{"ok", "v"}));
    }

    // SQLite's last step commits the copy into the former copy: what follows cannot make it a
    // failure. The progress window's step after it (cancelled, or failing as a full disk would)
    // and a fresh reading of the copy while another program holds the file past the time a
    // statement waits: the target holds the copy, and the copy counts as made.
    void copyCommittedIntoTheTargetIsMade_data()
    {
        QTest::addColumn<bool>("held"); // another program holds the target after the commit
        QTest::newRow("the step after the last part stops") << false;
        QTest::newRow("another program holds the target after the commit") << true;
    }

    void copyCommittedIntoTheTargetIsMade()
    {
        QFETCH(bool, held);
        makeClients("dati.mdb", 300, 'a');
        makeClients("dati.bak", 300, 'v');
        const qint64 snapshot = QFileInfo(path("dati.mdb")).size();
        OtherProgram other(path("dati.bak"));
        bool reached = false;
        SetCopyFaultHook([&](qint64 written) {
            if (written < 2 * snapshot)
                return true;
            reached = true; // the snapshot and the target both whole
            if (held)
                other.hold(OtherProgram::Hold::Whole);
            return held;
        });

        bool annullata = true;
        EsitoCopia esito = EsitoCopia::NonCopiata;
        const bool copiato = CopiaDatabase(path("dati.mdb"), path("dati.bak"), false, false, &annullata, &esito);

        QVERIFY(reached);
        other.letGo();
        QVERIFY(copiato);
        QVERIFY(!annullata);
        QCOMPARE(esito, held ? EsitoCopia::CopiataNonVerificata : EsitoCopia::Copiata);
        QCOMPARE(SpiegazioneCopia(esito, path("dati.mdb"), path("dati.bak")).isEmpty(), !held);
        QCOMPARE(readBack(path("dati.bak")), (QStringList{"ok", "a"}));
        QCOMPARE(filesIn(env->folder()).filter("dati.bak"), QStringList{"dati.bak"});
    }

    // A copy written into the former copy is committed when SQLite removes the journal of the
    // write: the folder is synced after that, or a power cut could bring the journal back, and with
    // it the former copy, though the copy was reported made.
    void copyWrittenIntoTheTargetIsOnTheDiskWhenReported()
    {
        makeClients("dati.mdb", 300, 'a');
        makeClients("dati.bak", 300, 'v');
        QList<WatchedSyncs::Sync> syncs;
        {
            WatchedSyncs watched(path("dati.bak-journal"));
            QVERIFY(CopiaDatabase(path("dati.mdb"), path("dati.bak"), false, false));
            syncs = watched.syncs();
        }

        QCOMPARE(readBack(path("dati.bak")), (QStringList{"ok", "a"}));
        // The journal of the write, synced while it was there; then the folder, once it was gone.
        const QString folder = QFileInfo(env->folder()).canonicalFilePath();
        QStringList seen;
        int journalSynced = -1;
        int folderSyncedAfterIt = -1;
        for (int i = 0; i < syncs.size(); ++i) {
            seen << syncs[i].path + " -> " + QString::number(syncs[i].watchedInode);
            if (journalSynced < 0 && syncs[i].watchedInode != 0)
                journalSynced = i;
            if (journalSynced >= 0 && syncs[i].path == folder && syncs[i].watchedInode == 0)
                folderSyncedAfterIt = i;
        }
        QVERIFY2(journalSynced >= 0 && folderSyncedAfterIt > journalSynced, qPrintable(seen.join(", ")));
    }

    // A former copy with other names (a folder of backups kept as hard-linked snapshots, as
    // "cp -al" makes them): the copy takes its name as a new file, and its other names keep the
    // former copy. Not while the journal of a save lies beside it, which belongs to every name.
    void targetWithOtherNamesIsReplacedUnderItsNameOnly_data()
    {
        QTest::addColumn<bool>("journal");
        QTest::newRow("nothing beside") << false;
        QTest::newRow("the journal of a save cut short beside") << true;
    }

    void targetWithOtherNamesIsReplacedUnderItsNameOnly()
    {
        QFETCH(bool, journal);
        makeClients("dati.mdb", 300, 'a');
        makeClients("dati.bak", 300, 'v');
        if (journal)
            OtherProgram::leaveHalfSave(path("dati.bak"), 'w');
        QVERIFY(QDir(env->folder()).mkdir("ieri"));
        TestEnv::hardLink(path("dati.bak"), path("ieri/dati.bak"));
        const QByteArray former = TestEnv::readFile(path("dati.bak"));
        const QByteArray formerJournal = TestEnv::readFile(path("dati.bak-journal"));

        QCOMPARE(CopiaDatabase(path("dati.mdb"), path("dati.bak"), false, false), !journal);

        QCOMPARE(TestEnv::readFile(path("ieri/dati.bak")), former);
        QCOMPARE(filesIn(path("ieri")), QStringList{"dati.bak"});
        if (journal) {
            QCOMPARE(TestEnv::readFile(path("dati.bak")), former);
            QCOMPARE(TestEnv::readFile(path("dati.bak-journal")), formerJournal);
        } else {
            QCOMPARE(readBack(path("dati.bak")), (QStringList{"ok", "a"}));
            QCOMPARE(TestEnv::databaseContent(path("dati.bak")), TestEnv::databaseContent(path("dati.mdb")));
            QVERIFY(TestEnv::rollbackJournalDatabase(path("dati.bak")));
            QCOMPARE(filesIn(env->folder()).filter("dati.bak"), QStringList{"dati.bak"});
            QCOMPARE(readBack(path("ieri/dati.bak")), (QStringList{"ok", "v"}));
        }
    }

    // The former copy with other names takes the copy's name as a new file, and keeps what it had:
    // its permission bits, whatever the database's (a backup kept private stays private), and its
    // group. Its other names keep the former copy, as it was.
    void targetWithOtherNamesKeepsItsModeAndGroup_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("anotherGroup");
        QTest::newRow("private") << 0600 << false;
        QTest::newRow("readable by another group of the user") << 0640 << true;
    }

    void targetWithOtherNamesKeepsItsModeAndGroup()
    {
        QFETCH(int, mode);
        QFETCH(bool, anotherGroup);
        makeClients("dati.mdb", 300, 'a');
        QVERIFY(QFile::setPermissions(path("dati.mdb"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                            | QFile::ReadOther));
        makeClients("dati.bak", 300, 'v');
        const gid_t group = anotherGroup ? AnotherGroupOfTheUser() : ::getegid();
        QCOMPARE(::chown(QFile::encodeName(path("dati.bak")).constData(), uid_t(-1), group), 0);
        QCOMPARE(::chmod(QFile::encodeName(path("dati.bak")).constData(), mode_t(mode)), 0);
        QVERIFY(QDir(env->folder()).mkdir("ieri"));
        TestEnv::hardLink(path("dati.bak"), path("ieri/dati.bak"));

        QVERIFY(CopiaDatabase(path("dati.mdb"), path("dati.bak"), false, false));

        QCOMPARE(readBack(path("dati.bak")), (QStringList{"ok", "a"}));
        QCOMPARE(readBack(path("ieri/dati.bak")), (QStringList{"ok", "v"}));
        for (const char* name : {"dati.bak", "ieri/dati.bak"}) {
            struct stat info {};
            QCOMPARE(::stat(QFile::encodeName(path(name)).constData(), &info), 0);
            QCOMPARE(QString::number(info.st_mode & 07777, 8), QString::number(mode, 8));
            QCOMPARE(info.st_gid, group);
        }
    }

    // A named pipe where SQLite keeps the journal or log of the database or of the former copy:
    // SQLite would wait on it for ever. The copy fails at once, before any question, and says why;
    // nothing is opened, and the former copy stays.
    void pipeBesideEitherDatabaseFailsTheCopyAtOnce_data()
    {
        QTest::addColumn<QString>("beside");
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            QTest::addRow("beside the database, %s", suffix) << QString("dati.mdb") + suffix;
            QTest::addRow("beside the former copy, %s", suffix) << QString("dati.bak") + suffix;
        }
    }

    void pipeBesideEitherDatabaseFailsTheCopyAtOnce()
    {
        QFETCH(QString, beside);
        makeClients("dati.mdb", 300, 'a');
        makeClients("dati.bak", 300, 'v');
        const QByteArray former = TestEnv::readFile(path("dati.bak"));
        WatchedPipe pipe(path(beside));

        bool annullata = true;
        EsitoCopia esito = EsitoCopia::Copiata;
        QVERIFY(!CopiaDatabase(path("dati.mdb"), path("dati.bak"), true, true, &annullata, &esito));

        QVERIFY(!pipe.opened());
        QVERIFY(!annullata);
        QCOMPARE(esito, EsitoCopia::NonCopiata);
        QCOMPARE(SpiegazioneCopia(esito, path("dati.mdb"), path("dati.bak")), AvvisoNonFileAccantoCopia(path(beside)));
        QCOMPARE(TestEnv::readFile(path("dati.bak")), former);
        QVERIFY(QFileInfo(path(beside)).exists());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    // While another program holds the database past the time a statement waits for it, no copy
    // is made: the old target stays as it was.
    void databaseHeldByAnotherProgramIsNotCopied()
    {
        TestEnv::copyEmptyDatabase(path("dati.mdb"));
        TestEnv::writeFile(path("dati.bak"), "ultima copia buona");
        OtherProgram other(path("dati.mdb"));
        other.hold(OtherProgram::Hold::Whole);
        bool annullata = true;
        QVERIFY(!CopiaDatabase(path("dati.mdb"), path("dati.bak"), false, false, &annullata));
        QVERIFY(!annullata);
        QCOMPARE(TestEnv::readFile(path("dati.bak")), QByteArray("ultima copia buona"));
        QCOMPARE(filesIn(env->folder()).filter("dati.bak"), QStringList{"dati.bak"});
    }

    // A copy cut short (a power cut, kill -9) leaves its temporary file, and SQLite's files beside
    // it: the next copy to the same target removes them. A write still running, the leftovers of
    // another target and every file the program did not make stay, however alike their names.
    void leftoversOfACopyCutShortGoAtTheNextCopy_data()
    {
        QTest::addColumn<bool>("database");
        QTest::newRow("file copy") << false;
        QTest::newRow("database copy") << true;
    }

    void leftoversOfACopyCutShortGoAtTheNextCopy()
    {
        QFETCH(bool, database);
        TestEnv::copyEmptyDatabase(path("dati.mdb"));
        TestEnv::writeFile(path("dati.bak"), "ultima copia buona");
        InterruptedWrite running(path("dati.bak"));
        InterruptedWrite cutShort(path("dati.bak"));
        cutShort.kill();
        const QString leftover = QFileInfo(cutShort.temporaryFile()).fileName();
        QStringList removed{leftover};
        for (const char* sqlite : {"-journal", "-wal", "-shm"}) {
            TestEnv::writeFile(path(leftover + sqlite), "di SQLite");
            removed << leftover + sqlite;
        }
        InterruptedWrite otherTarget(path("altro.bak"));
        otherTarget.kill();
        // "dati.bak.~brevalto.<machine>.<process>.<random>": the same on another machine.
        const QString machine = leftover.mid(QString("dati.bak.~brevalto.").size()).section('.', 0, 0);
        QVERIFY(!machine.isEmpty());
        QStringList kept{QFileInfo(running.temporaryFile()).fileName(),
                         QFileInfo(otherTarget.temporaryFile()).fileName(),
                         QString(leftover).replace(".~brevalto." + machine + '.', ".~brevalto.altro-pc."),
                         leftover + ".txt", leftover + "-old", "dati.bak.Ab12Cd", "dati.bak.giugno", "dati.bak-wal"};
        for (const QString& name : kept.mid(2))
            TestEnv::writeFile(path(name), "dell'utente");
        kept << "brevalto.mdb" << "dati.bak" << "dati.mdb";
        kept.sort();
        for (const QString& name : removed)
            QVERIFY2(QFile::exists(path(name)), qPrintable(name));

        QVERIFY(database ? CopiaDatabase(path("dati.mdb"), path("dati.bak"), false, false)
                         : CopiaFile(path("dati.mdb"), path("dati.bak"), false, false));

        QCOMPARE(filesIn(env->folder()), kept);
        QCOMPARE(TestEnv::readFile(path("dati.bak.giugno")), QByteArray("dell'utente"));
        QVERIFY(TestEnv::readFile(path("dati.bak")) != QByteArray("ultima copia buona"));
    }

    void impossibleCopiesFail_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("missing source") << "manca.mdb" << "x.bak";
        QTest::newRow("empty source") << "" << "x.bak";
        QTest::newRow("empty target") << "dati.mdb" << "";
        QTest::newRow("source is a folder") << "." << "x.bak";
        QTest::newRow("onto itself") << "dati.mdb" << "dati.mdb";
        QTest::newRow("onto a second name of itself") << "dati.mdb" << "<hard link>";
    }

    void impossibleCopiesFail()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        if (to == QLatin1String("<hard link>")) {
            to = QStringLiteral("copia.mdb");
            TestEnv::hardLink(path("dati.mdb"), path(to));
        }
        const QByteArray before = TestEnv::readFile(path("dati.mdb"));
        bool annullata = true;
        QVERIFY(!CopiaFile(from.isEmpty() ? from : path(from), to.isEmpty() ? to : path(to), false, false, &annullata));
        QVERIFY(!annullata);
        QCOMPARE(TestEnv::readFile(path("dati.mdb")), before);
        QVERIFY(!QFile::exists(path("x.bak")));
    }
};

BREVALTO_TEST_MAIN(TestFileCopy)
#include "tst_filecopy.moc"
