#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"

#include "base/platform/AppInfo.h"
#include "base/platform/Database.h"
#include "platform/FileCopy.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"
#include "shell/ExitBackup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

class TestExitBackup : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    QString backup() const { return env->folder() + "/brevalto.bak"; }

    void writeOldBackup() const { TestEnv::writeFile(backup(), "backup precedente"); }

    static void expectFailureMessage()
    {
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].text,
                 QString("Si è verificato un errore durante il backup. \r\n"
                         "Se l'errore dovesse ripetersi controllare le impostazioni di backup."));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        Holders().txtDatabaseRoute->setText(env->dbPath());
        Holders().txtDestinazioneBackup->setText(env->folder() + "/brevalto.bak");
    }
    void cleanup() { env.reset(); }

    void copiesAndReplacesWithoutQuestion()
    {
        QFile old(env->folder() + "/brevalto.bak");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("backup precedente");
        old.close();
        QVERIFY(EseguiBackup());
        QCOMPARE(TestEnv::readFile(env->folder() + "/brevalto.bak"), TestEnv::readFile(env->dbPath()));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void emptyDestinationWarnsAndSucceeds()
    {
        Holders().txtDestinazioneBackup->clear();
        QVERIFY(EseguiBackup());
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        const ShownMessage m = MsgBoxSeam::shown()[0];
        QCOMPARE(m.text, QString("Impossibile eseguire il backup. Nessuna destinazione impostata.\r\n"
                                 " Le impostazioni di backup saranno riconfigurate automaticamente al prossimo avvio."));
        QCOMPARE(m.icon(), int(vbExclamation));
        QCOMPARE(m.buttons(), int(vbOKOnly));
        QCOMPARE(m.title, QString("Brevalto 4"));
        QVERIFY(!QFile::exists(env->folder() + "/brevalto.bak"));
    }

    void failedCopyShowsTheErrorAndFails_data()
    {
        QTest::addColumn<bool>("missingDatabase");
        QTest::newRow("missing database file") << true;
        QTest::newRow("copy breaks off") << false;
    }

    void failedCopyShowsTheErrorAndFails()
    {
        QFETCH(bool, missingDatabase);
        QFile old(env->folder() + "/brevalto.bak");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("backup precedente");
        old.close();
        if (missingDatabase)
            Holders().txtDatabaseRoute->setText(env->folder() + "/manca.mdb");
        else
            SetCopyFaultHook([](qint64) { return false; });
        QVERIFY(!EseguiBackup());
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].text,
                 QString("Si è verificato un errore durante il backup. \r\n"
                         "Se l'errore dovesse ripetersi controllare le impostazioni di backup."));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        QCOMPARE(TestEnv::readFile(env->folder() + "/brevalto.bak"), QByteArray("backup precedente"));
    }

    // Only the program's database in good order replaces the last good backup.
    void fileThatIsNotAGoodDatabaseLeavesTheLastBackup_data()
    {
        QTest::addColumn<QString>("fixture");   // in the test data
        QTest::newRow("0-byte file") << "vuoto.mdb";
        QTest::newRow("text file") << "testo.mdb";
        QTest::newRow("truncated database") << "troncato.mdb";
        QTest::newRow("damaged database that still opens") << "danneggiato.mdb";
    }

    void fileThatIsNotAGoodDatabaseLeavesTheLastBackup()
    {
        QFETCH(QString, fixture);
        TestEnv::copyTestData(fixture, env->dbPath());
        writeOldBackup();

        QVERIFY(!EseguiBackup());

        expectFailureMessage();
        QCOMPARE(TestEnv::readFile(backup()), QByteArray("backup precedente"));
    }

    // A database of 1 MB and 4 KB copied to a disk with room for 1 MB: the copy lacks its last
    // part, which was still in the write buffer when the disk refused it. The last good backup
    // stays, and the backup counts as failed.
    void fullDiskKeepsTheLastBackup()
    {
        env->openDatabase();
        const auto grow = [](int bytes) {
            cnDatabase.execute("INSERT INTO Clienti (Appunti) VALUES (?)", {QString(bytes, 'a')});
        };
        grow(int((1 << 20) - QFileInfo(env->dbPath()).size()) - 8192);
        while (QFileInfo(env->dbPath()).size() <= (1 << 20))
            grow(1000);
        ChiudiDatabase();
        const qint64 size = QFileInfo(env->dbPath()).size();
        QVERIFY2(size > (1 << 20) && size < (1 << 20) + 16384, qPrintable(QString::number(size)));
        writeOldBackup();

        bool done = true;
        {
            FileSizeLimit disk(1 << 20);
            done = EseguiBackup();
        }
        QVERIFY(!done);
        expectFailureMessage();
        QCOMPARE(TestEnv::readFile(backup()), QByteArray("backup precedente"));
        QCOMPARE(QDir(env->folder()).entryList({"brevalto.*"}, QDir::Files | QDir::Hidden),
                 (QStringList{"brevalto.bak", "brevalto.mdb"}));
    }

    void destinationOfBlanksIsAFailedBackup()
    {
        Holders().txtDestinazioneBackup->setText("   ");
        const QStringList before = QDir(env->folder()).entryList(QDir::Files);
        QVERIFY(!EseguiBackup());
        expectFailureMessage();
        QCOMPARE(QDir(env->folder()).entryList(QDir::Files), before);
    }

    // A relative destination lies in the program's folder, wherever the program was started from.
    void relativeDestinationIsInTheProgramsFolder()
    {
        QTemporaryDir elsewhere;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        Holders().txtDestinazioneBackup->setText("copie/brevalto.bak");
        const bool done = EseguiBackup();
        QDir::setCurrent(previous);
        QVERIFY(done);
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QCOMPARE(TestEnv::readFile(ProgramPath("copie/brevalto.bak")), TestEnv::readFile(env->dbPath()));
        QVERIFY(QDir(elsewhere.path()).isEmpty());
    }
};

BREVALTO_TEST_MAIN(TestExitBackup)
#include "tst_exitbackup.moc"
