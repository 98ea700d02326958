#include "support/FileSizeLimit.h"
#include "support/InterruptedWrite.h"
#include "support/OtherProgram.h"
#include "support/TestEnv.h"

#include "base/platform/Database.h"
#include "platform/FileCopy.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

class TestFileCopy : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    QString path(const QString& name) const { return env->folder() + '/' + name; }

    QStringList filesIn(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden);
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
