#include "BackupDestinations.h"
#include "support/FileSizeLimit.h"
#include "support/FolderInOtherCapitals.h"
#include "support/OtherProgram.h"
#include "support/TestEnv.h"
#include "support/UnprivilegedUser.h"
#include "support/WatchedPipe.h"

#include "base/platform/AppInfo.h"
#include "base/platform/CopiaDatabaseSQLite.h"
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

#include <optional>

class TestExitBackup : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    QString backup() const { return env->folder() + "/brevalto.bak"; }

    void writeOldBackup() const { TestEnv::writeFile(backup(), "backup precedente"); }

    // What the user reads when something that is no file at `beside`, beside a database, kept it
    // from being copied.
    static QString notCopiedForNoFile(const QString& beside)
    {
        return QString("Accanto al database c'è \"%1\", che non è un file ordinario (una pipe, una cartella, un "
                       "dispositivo o un collegamento interrotto): il database non è stato copiato, perché \"%1\" "
                       "verrebbe letto come suo giornale e il programma potrebbe restare bloccato. Spostare o "
                       "eliminare \"%1\" e riprovare.")
            .arg(beside);
    }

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

    // The backup holds what the database holds (SQLite's copy need not be the same bytes).
    void copiesAndReplacesWithoutQuestion()
    {
        TestEnv::makeDatabaseWithClient(env->dbPath(), "ROSSI");
        QFile old(env->folder() + "/brevalto.bak");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("backup precedente");
        old.close();
        QVERIFY(EseguiBackup());
        QCOMPARE(TestEnv::databaseContent(env->folder() + "/brevalto.bak"), TestEnv::databaseContent(env->dbPath()));
        QVERIFY(TestEnv::databaseContent(env->dbPath()).join('\n').contains("ROSSI"));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    // Another program saves while the backup is made: a tool rewriting a whole table between two
    // parts of the copy, with a rollback journal, or in write-ahead-log mode, where its saves stay
    // in the log beside the database. The backup holds the save committed before it began, whole,
    // and is a plain database file with nothing left beside it.
    void backupHoldsOneSaveWhole_data()
    {
        QTest::addColumn<bool>("log");
        QTest::newRow("rollback journal") << false;
        QTest::newRow("write-ahead log") << true;
    }

    void backupHoldsOneSaveWhole()
    {
        QFETCH(bool, log);
        writeOldBackup();
        OtherProgram other(env->dbPath());
        if (log)
            other.keepInLog();
        other.addClients(4000, 'a'); // 4 MB: several parts of a copy
        QChar saving = 'b';
        SetCopyFaultHook([&](qint64) {
            other.rewriteClients(saving); // refused or not: the other program goes on
            saving = QChar(saving.unicode() + 1);
            return true;
        });

        QVERIFY(EseguiBackup());

        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QCOMPARE(OtherProgram::noteLetters(backup()), QStringList{"a"});
        QCOMPARE(OtherProgram(backup()).column("SELECT COUNT(*) FROM Clienti"), QStringList{"4000"});
        QVERIFY(TestEnv::rollbackJournalDatabase(backup()));
        QCOMPARE(QDir(env->folder()).entryList({"brevalto.bak*"}, QDir::Files | QDir::Hidden),
                 QStringList{"brevalto.bak"});
    }

    // Another program was killed while it saved into the last backup (a database browser, say),
    // leaving beside it the rollback journal of its save, or the log of its last save in
    // write-ahead-log mode: the next program to read the new backup, with whatever lies beside it,
    // reads the database, whole, not the last backup's pages. The backup is a plain database file
    // with nothing beside it.
    void backupReadsBackWhateverWasLeftBesideTheLastOne_data()
    {
        QTest::addColumn<bool>("log");
        QTest::newRow("rollback journal of a save cut short") << false;
        QTest::newRow("write-ahead log and its shared memory") << true;
    }

    void backupReadsBackWhateverWasLeftBesideTheLastOne()
    {
        QFETCH(bool, log);
        OtherProgram(env->dbPath()).addClients(300, 'a');
        TestEnv::copyEmptyDatabase(backup());
        OtherProgram(backup()).addClients(300, 'v');
        if (log)
            OtherProgram::leaveLog(backup(), 'w');
        else
            OtherProgram::leaveHalfSave(backup(), 'w');

        QVERIFY(EseguiBackup());

        QVERIFY(MsgBoxSeam::shown().isEmpty());
        {
            OtherProgram next(backup());
            QCOMPARE(next.column("PRAGMA integrity_check"), QStringList{"ok"});
            QCOMPARE(next.column("SELECT DISTINCT substr(Appunti, 1, 1) FROM Clienti"), QStringList{"a"});
        }
        QCOMPARE(TestEnv::databaseContent(backup()), TestEnv::databaseContent(env->dbPath()));
        QVERIFY(TestEnv::rollbackJournalDatabase(backup()));
        QCOMPARE(QDir(env->folder()).entryList({"brevalto.bak*"}, QDir::Files | QDir::Hidden),
                 QStringList{"brevalto.bak"});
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

    // A named pipe where SQLite keeps the journal or log of the database or of the last backup:
    // SQLite would wait on it for ever, and the program would never end. The backup fails at once,
    // with the message saying why; nothing opens the pipe, and the last backup stays. SQLite keeps
    // the journal and log beside the file that a database's links lead to.
    void pipeBesideEitherDatabaseFailsTheBackupAtOnce_data()
    {
        QTest::addColumn<bool>("besideTheBackup");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("links"); // that database named through these, the first first
        for (const char* suffix : {"-journal", "-wal"}) {
            QTest::addRow("beside the database, %s", suffix) << false << suffix << QStringList();
            QTest::addRow("beside the last backup, %s", suffix) << true << suffix << QStringList();
        }
        QTest::newRow("beside the database named through a link")
            << false << "-journal" << QStringList{"collegamento.mdb"};
        QTest::newRow("beside the database named through a chain of links")
            << false << "-journal" << QStringList{"primo.mdb", "secondo.mdb", "terzo.mdb"};
        QTest::newRow("beside the last backup named through a chain of links")
            << true << "-wal" << QStringList{"primo.bak", "secondo.bak"};
    }

    void pipeBesideEitherDatabaseFailsTheBackupAtOnce()
    {
        QFETCH(bool, besideTheBackup);
        QFETCH(QString, suffix);
        QFETCH(QStringList, links);
        TestEnv::makeDatabaseWithClient(env->dbPath(), "ROSSI");
        TestEnv::copyEmptyDatabase(backup());
        const QByteArray last = TestEnv::readFile(backup());
        const QString file = besideTheBackup ? backup() : env->dbPath();
        QString name = file;
        for (auto link = links.crbegin(); link != links.crend(); ++link) {
            QVERIFY(QFile::link(QFileInfo(name).fileName(), env->folder() + '/' + *link));
            name = env->folder() + '/' + *link;
        }
        (besideTheBackup ? Holders().txtDestinazioneBackup : Holders().txtDatabaseRoute)->setText(name);
        const QString beside = file + suffix;
        WatchedPipe pipe(beside);

        QVERIFY(!EseguiBackup());

        QVERIFY(!pipe.opened());
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].text,
                 QString("Si è verificato un errore durante il backup. \r\n"
                         "Se l'errore dovesse ripetersi controllare le impostazioni di backup.\r\n")
                     + notCopiedForNoFile(beside));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        QCOMPARE(TestEnv::readFile(backup()), last);
    }

    // A disk that fills while the backup is written into the last one: the journal SQLite could
    // not take back is taken back at once, and the last backup is whole on its own.
    void fullDiskWhileWritingTheLastBackupLeavesItWholeOnItsOwn()
    {
        OtherProgram(env->dbPath()).addClients(4000, 'a'); // 4 MB: several parts of a copy
        TestEnv::copyEmptyDatabase(backup());
        OtherProgram(backup()).addClients(300, 'v');
        const qint64 snapshot = QFileInfo(env->dbPath()).size();
        const qint64 last = QFileInfo(backup()).size();
        std::optional<FileSizeLimit> disk;
        SetCopyFaultHook([&](qint64 written) {
            if (written > snapshot && !disk)
                disk.emplace(last + (1 << 20));
            return true;
        });

        const bool done = EseguiBackup();
        disk.reset();

        QVERIFY(!done);
        expectFailureMessage();
        QCOMPARE(QDir(env->folder()).entryList({"brevalto.bak*"}, QDir::Files | QDir::Hidden),
                 QStringList{"brevalto.bak"});
        QCOMPARE(OtherProgram::noteLetters(backup()), QStringList{"v"});
    }

    // The backup written into the last one, whose fresh reading then fails (another program
    // holding the file past the time a statement waits): the backup is made, and the message says
    // it could not be checked.
    void backupMadeButNotCheckedIsMade()
    {
        OtherProgram(env->dbPath()).addClients(300, 'a');
        TestEnv::copyEmptyDatabase(backup());
        const qint64 snapshot = QFileInfo(env->dbPath()).size();
        OtherProgram other(backup());
        SetCopyFaultHook([&](qint64 written) {
            if (written >= 2 * snapshot)
                other.hold(OtherProgram::Hold::Whole);
            return true;
        });
        DatabaseSeam::setBusyTimeout(50);

        const bool done = EseguiBackup();

        DatabaseSeam::setBusyTimeout(5000);
        other.letGo();
        QVERIFY(done);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QVERIFY2(MsgBoxSeam::shown()[0].text.startsWith("Il backup è stato eseguito.\r\nLa copia è stata scritta in"),
                 qPrintable(MsgBoxSeam::shown()[0].text));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
        QCOMPARE(TestEnv::databaseContent(backup()), TestEnv::databaseContent(env->dbPath()));
    }

    // An exit backup cut short while it wrote into the last one (the program killed) leaves the
    // journal of the write beside it: the next start takes it back, so that the last backup is
    // whole on its own. Where the file may not be written, the user is told to keep the two files
    // together. A backup whose place cannot be reached, or that has no journal, is left alone. The
    // journal of another program saving into the last backup right now is that save's: it is left
    // to it, and so is the file. Where the save went past the other program's cache, its journal is
    // one the file needs (SQLite has synced it): the message says that another program is saving,
    // not that a backup was cut short. A save within its cache has no such journal yet: nothing is
    // said.
    void nextStartTakesBackWhatACutBackupLeft_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("journal beside, file writable") << "writable";
        QTest::newRow("journal beside, file read-only") << "read-only";
        QTest::newRow("no journal") << "whole";
        QTest::newRow("place not reachable") << "missing";
        QTest::newRow("another program saving into it, within its cache") << "saving";
        QTest::newRow("another program saving into it past its cache") << "saving past its cache";
    }

    void nextStartTakesBackWhatACutBackupLeft()
    {
        QFETCH(QString, state);
        Holders().txtDestinazioneBackup->setText(state == "missing" ? env->folder() + "/chiavetta/brevalto.bak" : backup());
        TestEnv::copyEmptyDatabase(backup());
        OtherProgram(backup()).addClients(300, 'v');
        const bool saving = state.startsWith("saving");
        std::optional<OtherProgram> other;
        if (saving) {
            other.emplace(backup());
            if (state == "saving past its cache")
                QVERIFY(other->execute("PRAGMA cache_size=10"));
            QVERIFY(other->execute("BEGIN"));
            if (state == "saving past its cache")
                QVERIFY(other->rewriteClients('w'));
            else
                QVERIFY(other->execute("UPDATE Clienti SET Appunti = 'w' WHERE rowid = 1"));
        } else if (state != "whole") {
            OtherProgram::leaveHalfSave(backup(), 'w');
        }
        const QByteArray before = TestEnv::readFile(backup());
        std::optional<UnprivilegedUser> user;
        if (state == "read-only") {
            QFile::setPermissions(backup(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            user.emplace(env->folder());
            QVERIFY(user->ok());
        }

        RiprendiBackupInterrotto();

        user.reset();
        const QStringList beside = QDir(env->folder()).entryList({"brevalto.bak*"}, QDir::Files | QDir::Hidden);
        if (state == "writable") {
            QVERIFY(MsgBoxSeam::shown().isEmpty());
            QCOMPARE(beside, QStringList{"brevalto.bak"});
            QCOMPARE(OtherProgram::noteLetters(backup()), QStringList{"v"});
        } else if (state == "read-only") {
            QCOMPARE(MsgBoxSeam::shown().size(), 1);
            QVERIFY(MsgBoxSeam::shown()[0].text.contains(QDir::toNativeSeparators(backup()) + "-journal"));
            QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
            QCOMPARE(beside, (QStringList{"brevalto.bak", "brevalto.bak-journal"}));
            QCOMPARE(TestEnv::readFile(backup()), before);
        } else if (saving) {
            QCOMPARE(MsgBoxSeam::shown().size(), state == "saving" ? 0 : 1);
            if (state != "saving") {
                QCOMPARE(MsgBoxSeam::shown()[0].text,
                         QString("Un altro programma sta salvando delle modifiche nell'ultimo backup \"%1\": il "
                                 "file \"%1-journal\" che gli sta accanto è il giornale di quel salvataggio. Non "
                                 "eliminare né separare i due file finché l'altro programma non ha finito.")
                             .arg(QDir::toNativeSeparators(backup())));
                QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
            }
            QCOMPARE(beside, (QStringList{"brevalto.bak", "brevalto.bak-journal"}));
            QCOMPARE(TestEnv::readFile(backup()), before);
            // The other program's save, left to it, goes in whole.
            QVERIFY(other->execute("COMMIT"));
            other.reset();
            QCOMPARE(OtherProgram::noteLetters(backup()),
                     state == "saving" ? (QStringList{"v", "w"}) : QStringList{"w"});
            QCOMPARE(QDir(env->folder()).entryList({"brevalto.bak*"}, QDir::Files | QDir::Hidden),
                     QStringList{"brevalto.bak"});
        } else {
            QVERIFY(MsgBoxSeam::shown().isEmpty());
            QCOMPARE(TestEnv::readFile(backup()), before);
            QCOMPARE(beside.size(), state == "whole" ? 1 : 2);
        }
    }

    void destinationOfBlanksIsAFailedBackup()
    {
        Holders().txtDestinazioneBackup->setText("   ");
        const QStringList before = QDir(env->folder()).entryList(QDir::Files);
        QVERIFY(!EseguiBackup());
        expectFailureMessage();
        QCOMPARE(QDir(env->folder()).entryList(QDir::Files), before);
    }

    // A backup never replaces the database it copies, the files SQLite keeps beside it, the towns
    // database or the template in use, however the destination names them, and never takes a
    // name SQLite would delete as a leftover journal: the backup fails, the user is told why, and
    // every file stays as it was.
    void backupNeverReplacesTheProgramsFiles_data() { backupdestinations::addRows(); }

    void backupNeverReplacesTheProgramsFiles()
    {
        QFETCH(QString, destination);
        TestEnv::makeDatabaseWithClient(env->dbPath(), "ROSSI");
        backupdestinations::layOutTheProgramsFiles();
        Holders().txtDestinazioneBackup->setText(backupdestinations::prepare(destination));
        const QMap<QString, QByteArray> before = backupdestinations::files();

        QVERIFY(!EseguiBackup());

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].text,
                 "Si è verificato un errore durante il backup. \r\n" + backupdestinations::refusal());
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        QCOMPARE(backupdestinations::files(), before);
    }

    // On a FAT drive read through a driver that gives each spelling of a name its own file number,
    // "PROG" is the program's folder "prog": a backup named there like one of the program's own
    // files, or made in "PROG" under the database's name, is refused as in "prog", whether the
    // folder was made or not; a real office's other destinations are written.
    void backupThroughTheProgramsFolderInOtherCapitals_data() { othercapitals::addRows(true); }

    void backupThroughTheProgramsFolderInOtherCapitals()
    {
        QFETCH(QString, destination);
        QFETCH(bool, refused);
        TestEnv::makeDatabaseWithClient(env->dbPath(), "ROSSI");
        othercapitals::layOut(*env);
        // As at the exit, the database is closed first.
        ChiudiDatabase();
        const QString chosen = othercapitals::prepare(*env, destination);
        Holders().txtDestinazioneBackup->setText(chosen);
        QMap<QString, QByteArray> before = othercapitals::files(*env);

        QCOMPARE(EseguiBackup(), !refused);

        if (refused) {
            QCOMPARE(MsgBoxSeam::shown().size(), 1);
            QCOMPARE(MsgBoxSeam::shown()[0].text,
                     "Si è verificato un errore durante il backup. \r\n" + backupdestinations::refusal());
        } else {
            QVERIFY(MsgBoxSeam::shown().isEmpty());
            QCOMPARE(TestEnv::databaseContent(chosen), TestEnv::databaseContent(Holders().txtDatabaseRoute->text()));
            before.insert(QDir(env->folder()).relativeFilePath(chosen), TestEnv::readFile(chosen));
        }
        QCOMPARE(othercapitals::files(*env), before);
    }

    // The database open, and named in the settings through a link in another folder: the file the
    // link leads to is protected, by its name in its folder too, for a destination named relative
    // to the program's folder as well.
    void backupNeverReplacesTheOpenDatabase_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::newRow("the open database") << "brevalto.mdb";
        QTest::newRow("the open database in capitals, a separate file") << "<separate>Brevalto.MDB";
        QTest::newRow("the towns database named relative to the program's folder") << "Comuni.mdb";
    }

    void backupNeverReplacesTheOpenDatabase()
    {
        QFETCH(QString, destination);
        backupdestinations::layOutTheProgramsFiles();
        env->openDatabase();
        const QString linked = env->folder() + "/cartella/collegamento.mdb";
        QVERIFY(QFile::link(env->dbPath(), linked));
        Holders().txtDatabaseRoute->setText(linked);
        const QString path = backupdestinations::prepare(destination);
        Holders().txtDestinazioneBackup->setText(QDir(env->folder()).relativeFilePath(path));
        const QMap<QString, QByteArray> before = backupdestinations::files();

        QVERIFY(!EseguiBackup());

        QCOMPARE(MsgBoxSeam::lastText(),
                 "Si è verificato un errore durante il backup. \r\n" + backupdestinations::refusal());
        ChiudiDatabase();
        QCOMPARE(backupdestinations::files(), before);
    }

    // A relative destination lies in the program's folder, wherever the program was started from.
    void relativeDestinationIsInTheProgramsFolder()
    {
        TestEnv::makeDatabaseWithClient(env->dbPath(), "ROSSI");
        QTemporaryDir elsewhere;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        Holders().txtDestinazioneBackup->setText("copie/brevalto.bak");
        const bool done = EseguiBackup();
        QDir::setCurrent(previous);
        QVERIFY(done);
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QCOMPARE(TestEnv::databaseContent(ProgramPath("copie/brevalto.bak")), TestEnv::databaseContent(env->dbPath()));
        QVERIFY(QDir(elsewhere.path()).isEmpty());
    }
};

BREVALTO_TEST_MAIN(TestExitBackup)
#include "tst_exitbackup.moc"
