#include "support/TestEnv.h"

#include "platform/FileCopy.h"
#include "platform/MsgBox.h"
#include "shell/ExitBackup.h"
#include "shell/SettingsHolders.h"

#include <QApplication>
#include <QFile>

class TestExitBackup : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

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
};

BREVALTO_TEST_MAIN(TestExitBackup)
#include "tst_exitbackup.moc"
