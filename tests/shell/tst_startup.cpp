#include "support/EnglishDesktop.h"
#include "support/FileSizeLimit.h"
#include "support/InterruptedWrite.h"
#include "support/LibreOfficeFixtures.h"
#include "support/ModalDriver.h"
#include "support/OtherProgram.h"
#include "support/TestEnv.h"
#include "support/WatchedPipe.h"

#include "base/documents/LibreOffice.h"
#include "base/platform/AppInfo.h"
#include "base/platform/CopiaDatabaseSQLite.h"
#include "base/platform/Database.h"
#include "base/platform/Regional.h"
#include "base/platform/Settings.h"
#include "documents/frmRegister.h"
#include "invoices/frmBrevalto.h"
#include "platform/Artwork.h"
#include "platform/FileCopy.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"
#include "shell/Application.h"
#include "shell/DialogAggiornamento.h"
#include "shell/MDIForm1.h"
#include "shell/Oggi.h"
#include "shell/frmGestioneDatabase.h"
#include "shell/frmSplash.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLockFile>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>
#include <QTimer>

#include <csignal>

// The program's life: the single instance, the splash, the load sequence of the main window with
// its dialogs, and the exit sequence.
class TestStartup : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    int endings = 0;
    // Stands for the program's main loop where a test needs one: the program's end quits it.
    QEventLoop* mainLoop = nullptr;
    std::function<void()> restoreAfterTest;

    static QString stored(const char* section, const char* key = "text")
    {
        return GetSetting(AppName, QLatin1String(section), QLatin1String(key));
    }

    // No reminder at this start: the update page was visited today.
    static void visitedToday() { SaveSetting(AppName, "txtDataUltimoAggiornamento", "text", FormatDate(Oggi())); }

    // A later start, without dialogs, with the exit backup on; returns the backup's path.
    QString laterStartWithBackup() const
    {
        visitedToday();
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        SaveSetting(AppName, "CheckBoxBackup", "value", "1");
        const QString backup = env->folder() + "/copia.bak";
        SaveSetting(AppName, "txtDestinazioneBackup", "text", backup);
        return backup;
    }

    // A folder of its own as the system's temporary folder, for the working folders of the
    // conversions; afterwards no stand-in left running by a test that failed.
    QString ownTemporaryFolder()
    {
        const QString tmp = env->folder() + "/tmp";
        QDir().mkpath(tmp);
        const QByteArray before = qgetenv("TMPDIR");
        const bool wasSet = qEnvironmentVariableIsSet("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmp));
        restoreAfterTest = [this, before, wasSet] {
            for (const qint64 pid : processesOfTheConverter()) {
                if (ProcessRunsAndIsNotZombie(pid))
                    ::kill(pid_t(pid), SIGKILL);
            }
            if (wasSet)
                qputenv("TMPDIR", before);
            else
                qunsetenv("TMPDIR");
        };
        return tmp;
    }

    // LibreOffice's stand-in, whose child sleeps until it is stopped.
    QString convertitoreCheDorme() const
    {
        return SostitutoCheDorme(env->folder(), processiConvertitore(), 600);
    }

    QString processiConvertitore() const { return env->folder() + "/convertitore"; }

    // The processes of the stand-in, once both are there.
    QList<qint64> processesOfTheConverter() const { return ProcessiSostituto(processiConvertitore()); }

    // The working folders of the program's conversions in `path`.
    static QStringList conversionFolders(const QString& path)
    {
        return QDir(path).entryList({"*-conversione-*"}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // The temporary folders LibreOffice (and its stand-in) makes for itself in `path`.
    static QStringList libreOfficeFolders(const QString& path)
    {
        return QDir(path).entryList({"lu*.tmp"}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    static bool anyWindowVisible()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows) {
            if (w->isVisible())
                return true;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        ImpostaFineProgramma([this] {
            ++endings;
            if (mainLoop)
                mainLoop->quit();
        });
    }

    void init()
    {
        env = std::make_unique<TestEnv>();
        endings = 0;
        ImpostaOggi(QDate(2024, 3, 15));
        QDir().mkpath(env->folder() + "/run");
        QFile::setPermissions(env->folder() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(env->folder() + "/run"));
    }

    void cleanup()
    {
        if (restoreAfterTest)
            std::exchange(restoreAfterTest, nullptr)();
        SetSettingSavedHook(nullptr);
        ImpostaOggi(QDate());
        ChiudiFinestreRimaste();
        env.reset();
    }

    void firstStartShowsReminderThenNameDialogThenMainWindow()
    {
        // An empty store; the default database is the test's own, in the program's folder.
        QVERIFY(!QFile::exists(SettingsFilePath()));
        ModalDriver& driver = env->modal();
        bool mainVisibleAtReminder = true;
        bool mainVisibleAtName = true;
        driver.push([&](QWidget* w) {
            mainVisibleAtReminder = MDIForm1::isLoaded() && MDIForm1::instance().isVisible();
            ClickButton(w, "CancelButton");
        });
        driver.push([&](QWidget* w) {
            mainVisibleAtName = MDIForm1::instance().isVisible();
            QTest::keyClicks(w->findChild<QLineEdit*>("Text1"), "Studio Rossi");
            MsgBoxSeam::pushAnswer(vbYes);
            ClickButton(w, "Command1");
        });

        IstanzaUnica istanza;
        QVERIFY(AvviaProgramma(istanza));
        QVERIFY(frmSplash::isLoaded());
        QVERIFY(frmSplash::instance().isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(MDIForm1::isLoaded() && MDIForm1::instance().isVisible(),
                                 BaseTestEnv::longestWaitMs());

        QCOMPARE(driver.seen(), QStringList({"DialogAggiornamento", "frmRegister"}));
        QCOMPARE(driver.pending(), 0);
        QVERIFY(!mainVisibleAtReminder);
        QVERIFY(!mainVisibleAtName);
        QVERIFY(!frmSplash::isLoaded());
        QCOMPARE(NomeIntestatario, QString("Studio Rossi"));
        QCOMPARE(stored("Text1"), QString("Studio Rossi"));
        // The reminder's pair is saved at once, the default date kept.
        QCOMPARE(stored("txtDataUltimoAggiornamento"), QString("01/01/2005"));
        QCOMPARE(stored("txtGiorniTraCuiAvvisare"), QString("0"));

        MDIForm1& main = MDIForm1::instance();
        QCOMPARE(main.windowTitle(), "Brevalto 4 - [" + env->dbPath() + "]");
        QCOMPARE(main.Panels[0]->text(), QString("Brevalto 4.1.0"));
        QVERIFY(DatabaseFlag::isOn());
        QVERIFY(main.mnuChiudiDatabase->isEnabled());

        main.close();
        QCOMPARE(endings, 1);
        QCOMPARE(stored("txtContatoreAccessi"), QString(" 2"));
    }

    // The program's own icon in every title bar, the child windows' in the main window included,
    // never Qt's logo.
    void everyWindowCarriesTheProgramIcon()
    {
        visitedToday();
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        IstanzaUnica istanza;
        QVERIFY(AvviaProgramma(istanza));
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.pixmap(32).toImage(), IconaProgramma().pixmap(32).toImage());
        QCOMPARE(frmSplash::instance().windowIcon().cacheKey(), icon.cacheKey());
        QTRY_VERIFY_WITH_TIMEOUT(MDIForm1::isLoaded() && MDIForm1::instance().isVisible(),
                                 BaseTestEnv::longestWaitMs());
        MDIForm1& main = MDIForm1::instance();
        QCOMPARE(main.windowIcon().cacheKey(), icon.cacheKey());

        main.mnuFatture->trigger();
        auto* child = qobject_cast<QMdiSubWindow*>(frmBrevalto::instance().parentWidget());
        QVERIFY(child);
        QCOMPARE(child->windowIcon().cacheKey(), icon.cacheKey());
        main.close();
    }

    void startCounter_data()
    {
        QTest::addColumn<QString>("storedCounter"); // empty: nothing stored
        QTest::addColumn<bool>("nameDialog");
        QTest::addColumn<QString>("storedAtExit");
        QTest::newRow("empty store") << QString() << true << " 2";
        QTest::newRow("second start") << " 2" << false << " 3";
        QTest::newRow("largest") << " 32767" << false << " 32767";
        QTest::newRow("letters") << "abc" << false << " 1";
        QTest::newRow("beyond 16 bits") << "40000" << false << " 1";
        QTest::newRow("negative") << "-5" << false << "-4";
        QTest::newRow("rounds to 1") << "0.6" << true << " 2";
    }

    void startCounter()
    {
        QFETCH(QString, storedCounter);
        QFETCH(bool, nameDialog);
        QFETCH(QString, storedAtExit);
        visitedToday();
        if (!storedCounter.isNull())
            SaveSetting(AppName, "txtContatoreAccessi", "text", storedCounter);
        ModalDriver& driver = env->modal();
        if (nameDialog) {
            driver.push([](QWidget* w) {
                MsgBoxSeam::pushAnswer(vbYes);
                ClickButton(w, "Command2");
            });
        }

        MDIForm1& main = MDIForm1::instance();
        QVERIFY(main.isVisible());
        QCOMPARE(driver.seen(), nameDialog ? QStringList{"frmRegister"} : QStringList());
        main.close();
        QCOMPARE(stored("txtContatoreAccessi"), storedAtExit);
    }

    void nameIsLoadedAtEveryStart()
    {
        visitedToday();
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        SaveSetting(AppName, "Text1", "text", "Anna Bianchi");
        MDIForm1::instance();
        QCOMPARE(NomeIntestatario, QString("Anna Bianchi"));
        QVERIFY(frmRegister::isLoaded());
        QVERIFY(!frmRegister::instance().isVisible());
    }

    void databaseThatDoesNotOpenGreysTheDataCommandsSilently()
    {
        visitedToday();
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        SaveSetting(AppName, "txtDatabaseRoute", "text", env->folder() + "/manca.mdb");
        MDIForm1& main = MDIForm1::instance();
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QVERIFY(!DatabaseFlag::isOn());
        QVERIFY(!main.mnuChiudiDatabase->isEnabled());
        QCOMPARE(main.windowTitle(), "Brevalto 4 - [" + env->folder() + "/manca.mdb]");
        QVERIFY(!main.mnuFatture->isEnabled());
        QVERIFY(!main.Label2[0]->isEnabled());
    }

    // A named pipe where SQLite keeps the database's journal: SQLite would wait on it for ever, and
    // the program would never show its window. The database stays closed, and the message says why.
    // SQLite keeps the journal beside the file that the database's links lead to.
    void pipeBesideTheDatabaseKeepsItClosedAndSaysWhy_data()
    {
        QTest::addColumn<QStringList>("links"); // the database named through these, the first first
        QTest::newRow("the database named as it is") << QStringList();
        QTest::newRow("through a link") << QStringList{"collegamento.mdb"};
        QTest::newRow("through a chain of links") << QStringList{"primo.mdb", "secondo.mdb", "terzo.mdb"};
    }

    void pipeBesideTheDatabaseKeepsItClosedAndSaysWhy()
    {
        QFETCH(QStringList, links);
        visitedToday();
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        QString name = env->dbPath();
        for (auto link = links.crbegin(); link != links.crend(); ++link) {
            QVERIFY(QFile::link(QFileInfo(name).fileName(), env->folder() + '/' + *link));
            name = env->folder() + '/' + *link;
        }
        SaveSetting(AppName, "txtDatabaseRoute", "text", name);
        WatchedPipe pipe(env->dbPath() + "-journal");

        MDIForm1& main = MDIForm1::instance();

        QVERIFY(!pipe.opened());
        QVERIFY(!DatabaseFlag::isOn());
        QVERIFY(!main.mnuFatture->isEnabled());
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), AvvisoNonFileAccanto(env->dbPath() + "-journal"));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        QVERIFY(QFile::remove(env->dbPath() + "-journal"));
    }

    void exitSavesInOrderAndClosesTheDatabaseFirst()
    {
        visitedToday();
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        MDIForm1& main = MDIForm1::instance();
        QVERIFY(cnDatabase.isOpen());
        Holders().txtProfessione->setText("Contributo integrativo");
        Holders().CheckEscludiRivalsaImponibile->setChecked(true);

        QStringList order;
        bool databaseOpenAtExclusion = true;
        SetSettingSavedHook([&](const QString& section, const QString&, const QString&) {
            order << section;
            if (section == QLatin1String("CheckEscludiRivalsaImponibile"))
                databaseOpenAtExclusion = cnDatabase.isOpen();
        });
        main.mnuFileExit->trigger();

        QCOMPARE(order, QStringList({"txtDatabaseRoute", "txtProfessione", "txt_IVA_default", "txt_Ritenuta_default",
                                     "txt_RitenutaSu_default", "txt_RIVALSA_default", "txtPercorsoLogo",
                                     "txtContatoreAccessi", "CheckEscludiRivalsaImponibile"}));
        QVERIFY(!databaseOpenAtExclusion);
        QCOMPARE(stored("txtProfessione"), QString("Contributo integrativo"));
        QCOMPARE(stored("CheckEscludiRivalsaImponibile", "value"), QString("1"));
        QCOMPARE(endings, 1);
        QVERIFY(!frmRegister::isLoaded());
    }

    // Settings the exit could not save, its folder on a full disk, are told once at the end; the
    // settings file stays as it was.
    void exitTellsTheSettingsItCouldNotSave()
    {
        visitedToday();
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        MDIForm1& main = MDIForm1::instance();
        Holders().txtProfessione->setText("Contributo integrativo");
        const QByteArray before = TestEnv::readFile(SettingsFilePath());
        {
            FileSizeLimit disk(before.size() / 2);
            main.mnuFileExit->trigger();
        }
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), AvvisoImpostazioniNonSalvate());
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        QCOMPARE(TestEnv::readFile(SettingsFilePath()), before);
        QCOMPARE(endings, 1);
    }

    void exitBackup_data()
    {
        QTest::addColumn<bool>("copyFails");
        QTest::addColumn<bool>("emptyDestination");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("pathReset");
        QTest::newRow("copy made") << false << false << QString() << false;
        QTest::newRow("copy fails") << true << false
                                    << "Si è verificato un errore durante il backup. \r\n"
                                       "Se l'errore dovesse ripetersi controllare le impostazioni di backup."
                                    << true;
        QTest::newRow("no destination")
            << false << true
            << "Impossibile eseguire il backup. Nessuna destinazione impostata.\r\n"
               " Le impostazioni di backup saranno riconfigurate automaticamente al prossimo avvio."
            << false;
    }

    void exitBackup()
    {
        QFETCH(bool, copyFails);
        QFETCH(bool, emptyDestination);
        QFETCH(QString, message);
        QFETCH(bool, pathReset);
        const QString backup = laterStartWithBackup();
        MDIForm1& main = MDIForm1::instance();
        QVERIFY(Holders().CheckBoxBackup->isChecked());
        if (emptyDestination)
            Holders().txtDestinazioneBackup->clear();
        if (copyFails)
            SetCopyFaultHook([](qint64) { return false; });

        main.close();

        QCOMPARE(MsgBoxSeam::shown().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(MsgBoxSeam::lastText(), message);
        QCOMPARE(QFile::exists(backup), !copyFails && !emptyDestination);
        QCOMPARE(stored("txtDatabaseRoute"), pathReset ? ProgramPath("brevalto.mdb") : env->dbPath());
        QCOMPARE(Holders().txtDatabaseRoute->text(), pathReset ? ProgramPath("brevalto.mdb") : env->dbPath());
        QCOMPARE(endings, 1);
    }

    // A backup written into the last one whose fresh reading fails (another program holding it
    // past the time a statement waits) is a backup made: the next start opens the same database,
    // and the message says the backup could not be checked.
    void exitBackupMadeButNotCheckedKeepsTheDatabase()
    {
        const QString backup = laterStartWithBackup();
        TestEnv::copyEmptyDatabase(backup);
        MDIForm1& main = MDIForm1::instance();
        const qint64 snapshot = QFileInfo(env->dbPath()).size();
        OtherProgram other(backup);
        SetCopyFaultHook([&](qint64 written) {
            if (written >= 2 * snapshot)
                other.hold(OtherProgram::Hold::Whole);
            return true;
        });
        DatabaseSeam::setBusyTimeout(50);
        restoreAfterTest = [] { DatabaseSeam::setBusyTimeout(5000); };

        main.close();

        other.letGo();
        QCOMPARE(stored("txtDatabaseRoute"), env->dbPath());
        QCOMPARE(Holders().txtDatabaseRoute->text(), env->dbPath());
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QVERIFY(MsgBoxSeam::lastText().startsWith("Il backup è stato eseguito."));
        QCOMPARE(TestEnv::databaseContent(backup), TestEnv::databaseContent(env->dbPath()));
        QCOMPARE(endings, 1);
    }

    // A run killed while its exit backup wrote into the last backup leaves the journal of the
    // write beside it, the file alone damaged: the next start takes the journal back, so that the
    // last backup is whole on its own, without a word.
    void startTakesBackTheJournalACutBackupLeft()
    {
        const QString backup = laterStartWithBackup();
        TestEnv::copyEmptyDatabase(backup);
        OtherProgram(backup).addClients(300, 'v');
        OtherProgram::leaveHalfSave(backup, 'w');
        QVERIFY(QFile::exists(backup + "-journal"));

        MDIForm1::instance();

        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QVERIFY(!QFile::exists(backup + "-journal"));
        QCOMPARE(OtherProgram::noteLetters(backup), QStringList{"v"});
    }

    // A run killed while its exit backup wrote the snapshot beside the backup leaves it there, as
    // large as the database, with what SQLite left beside it: the next start removes them, whether
    // the backup is on or off (off, no later backup would). A write still running, every file the
    // program did not make and the backup itself stay, without a word.
    void startRemovesWhatAKilledBackupLeft_data()
    {
        QTest::addColumn<bool>("backupOn");
        QTest::newRow("backup switched off") << false;
        QTest::newRow("backup switched on") << true;
    }

    void startRemovesWhatAKilledBackupLeft()
    {
        QFETCH(bool, backupOn);
        const QString backup = laterStartWithBackup();
        SaveSetting(AppName, "CheckBoxBackup", "value", backupOn ? "1" : "0");
        TestEnv::copyEmptyDatabase(backup);
        const QByteArray last = TestEnv::readFile(backup);
        InterruptedWrite running(backup);
        InterruptedWrite killed(backup);
        killed.kill();
        TestEnv::writeFile(killed.temporaryFile() + "-journal", "di SQLite");
        TestEnv::writeFile(backup + ".giugno", "dell'utente");
        QStringList kept{"copia.bak", "copia.bak.giugno", QFileInfo(running.temporaryFile()).fileName()};
        kept.sort();

        MDIForm1::instance();

        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QStringList left = QDir(env->folder()).entryList({"copia.bak*"}, QDir::Files | QDir::Hidden);
        left.sort();
        QCOMPARE(left, kept);
        QCOMPARE(TestEnv::readFile(backup), last);
        QCOMPARE(TestEnv::readFile(backup + ".giugno"), QByteArray("dell'utente"));
    }

    void secondInstanceEndsWithoutShowingAnything()
    {
        QLockFile running(IstanzaUnica::percorsoBlocco());
        QVERIFY(running.tryLock(0));
        IstanzaUnica second;
        QVERIFY(!AvviaProgramma(second));
        QVERIFY(!frmSplash::isLoaded());
        QVERIFY(!MDIForm1::isLoaded());
        QVERIFY(!anyWindowVisible());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void lockIsReleasedAtTheEnd()
    {
        {
            IstanzaUnica first;
            QVERIFY(first.acquisisci());
            QVERIFY(QFile::exists(IstanzaUnica::percorsoBlocco()));
            IstanzaUnica second;
            QVERIFY(!second.acquisisci());
        }
        QVERIFY(!QFile::exists(IstanzaUnica::percorsoBlocco()));
        IstanzaUnica next;
        QVERIFY(next.acquisisci());
    }

    // A crash between creating the lock file and writing it leaves it empty: a lock file that no
    // running program holds does not block the start, whatever it holds.
    void unreadableLockOfNoRunningProgramDoesNotBlock_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("empty lock file") << "blocco-vuoto.lock";
        QTest::newRow("garbled lock file") << "blocco-illeggibile.lock";
    }

    void unreadableLockOfNoRunningProgramDoesNotBlock()
    {
        QFETCH(QString, fixture);
        TestEnv::copyTestData(fixture, IstanzaUnica::percorsoBlocco());
        IstanzaUnica istanza;
        QVERIFY(AvviaProgramma(istanza));
        QVERIFY(frmSplash::isLoaded());
        frmSplash::instance().Timer1->stop();
        // The lock is this program's now.
        IstanzaUnica second;
        QVERIFY(!second.acquisisci());
    }

    void unreadableLockOfARunningProgramBlocks()
    {
        const QString lock = IstanzaUnica::percorsoBlocco();
        TestEnv::copyTestData("blocco-illeggibile.lock", lock);
        const QByteArray content = TestEnv::readFile(lock);
        // A running program holds its lock file locked, as the program itself does.
        QProcess holder;
        holder.start("flock", {"--exclusive", lock, "--command", "echo held; sleep 60"});
        QVERIFY(holder.waitForStarted());
        QVERIFY(holder.waitForReadyRead(BaseTestEnv::longestWaitMs()));

        IstanzaUnica second;
        const bool started = AvviaProgramma(second);
        holder.kill();
        holder.waitForFinished();

        QVERIFY(!started);
        QVERIFY(!frmSplash::isLoaded());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QCOMPARE(TestEnv::readFile(lock), content);
    }

    void lockOfACrashedProgramDoesNotBlock()
    {
        // A program that ended without releasing its lock: the file names a process that is gone.
        QProcess gone;
        gone.start("true", QStringList());
        QVERIFY(gone.waitForStarted());
        const qint64 pid = gone.processId();
        QVERIFY(gone.waitForFinished());
        QFile lock(IstanzaUnica::percorsoBlocco());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(pid) + "\nbrevalto\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();

        IstanzaUnica istanza;
        QVERIFY(AvviaProgramma(istanza));
        QVERIFY(frmSplash::isLoaded());
        frmSplash::instance().Timer1->stop();
    }

    // A damaged database that still opens says so once, is not written into, and the exit backup
    // keeps the last good copy.
    void damagedDatabaseSaysSoAndKeepsTheLastGoodBackup()
    {
        const QString backup = laterStartWithBackup();
        const QString database = env->folder() + "/danneggiato.mdb";
        TestEnv::copyTestData("danneggiato.mdb", database);
        const QByteArray damaged = TestEnv::readFile(database);
        SaveSetting(AppName, "txtDatabaseRoute", "text", database);
        TestEnv::writeFile(backup, "ultima copia buona");

        MDIForm1& main = MDIForm1::instance();

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QVERIFY2(MsgBoxSeam::lastText().startsWith("Il database è danneggiato: "), qPrintable(MsgBoxSeam::lastText()));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
        QVERIFY(DatabaseFlag::isOn());
        QVERIFY_THROWS_EXCEPTION(DbError, cnDatabase.execute("INSERT INTO Clienti (Nome) VALUES ('A')"));

        main.close();

        QCOMPARE(MsgBoxSeam::shown().size(), 2);
        QVERIFY(MsgBoxSeam::lastText().startsWith("Si è verificato un errore durante il backup."));
        QCOMPARE(TestEnv::readFile(backup), QByteArray("ultima copia buona"));
        QCOMPARE(TestEnv::readFile(database), damaged);
        QCOMPARE(stored("txtDatabaseRoute"), ProgramPath("brevalto.mdb"));
        QCOMPARE(endings, 1);
    }

    // A termination signal while a modal window is up: the window is closed and its handler
    // returns first, then the exit sequence runs once from the main loop.
    void terminationSignalClosesTheModalWindowsFirst()
    {
        TestEnv::makeDatabaseWithClient(env->dbPath(), "ROSSI");
        const QString backup = laterStartWithBackup();
        MDIForm1& main = MDIForm1::instance();
        FineDallEsterno fine;

        QEventLoop loop;
        mainLoop = &loop;
        QString modalAtSignal;
        bool databaseOpenWhenTheWindowReturned = false;
        int endingsWhenTheWindowReturned = -1;
        QTimer::singleShot(0, &loop, [&] {
            QTimer::singleShot(100, [&] {
                if (QWidget* modal = QApplication::activeModalWidget())
                    modalAtSignal = modal->objectName();
                std::raise(SIGTERM);
            });
            main.mnuGestioneDatabase->trigger(); // shows the window modally until it is closed
            databaseOpenWhenTheWindowReturned = cnDatabase.isOpen();
            endingsWhenTheWindowReturned = endings;
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        mainLoop = nullptr;

        QCOMPARE(modalAtSignal, QString("frmGestioneDatabase"));
        QVERIFY(databaseOpenWhenTheWindowReturned);
        QCOMPARE(endingsWhenTheWindowReturned, 0);
        QCOMPARE(endings, 1);
        QVERIFY(!frmGestioneDatabase::isLoaded());
        QCOMPARE(stored("txtContatoreAccessi"), QString(" 6"));
        QCOMPARE(TestEnv::databaseContent(backup), TestEnv::databaseContent(env->dbPath()));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    // The session ending the program's event loop: the exit sequence runs before it ends.
    void sessionEndRunsTheExitSequence()
    {
        visitedToday();
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        MDIForm1::instance();
        FineDallEsterno fine;
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
        QCOMPARE(endings, 1);
        QCOMPARE(stored("txtContatoreAccessi"), QString(" 6"));
        QVERIFY(!cnDatabase.isOpen());
    }

    // The program itself, ended by a signal as logout, shutdown or a terminal does: the exit
    // sequence runs, with its messages on the standard error since no one may see them.
    void signalEndsTheProgramThroughTheExitSequence_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("backupFails");
        QTest::newRow("SIGTERM") << int(SIGTERM) << false;
        QTest::newRow("SIGHUP") << int(SIGHUP) << false;
        QTest::newRow("SIGINT") << int(SIGINT) << false;
        QTest::newRow("SIGTERM, backup failing") << int(SIGTERM) << true;
    }

    void signalEndsTheProgramThroughTheExitSequence()
    {
        QFETCH(int, signal);
        QFETCH(bool, backupFails);
        // The test profile: its own settings, runtime folder and database.
        TestEnv::makeDatabaseWithClient(env->dbPath(), "ROSSI");
        SaveSetting(AppName, "txtDataUltimoAggiornamento", "text", FormatDate(QDate::currentDate()));
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        SaveSetting(AppName, "txtDatabaseRoute", "text", env->dbPath());
        SaveSetting(AppName, "CheckBoxBackup", "value", "1");
        TestEnv::writeFile(env->folder() + "/file", "un file, non una cartella");
        const QString backup = env->folder() + (backupFails ? "/file/copia.bak" : "/copia.bak");
        SaveSetting(AppName, "txtDestinazioneBackup", "text", backup);

        QProcess program;
        QVERIFY(env->startProgram(program));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
        QVERIFY(program.waitForFinished(BaseTestEnv::longestWaitMs()));

        const QByteArray errors = program.readAllStandardError();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(stored("txtContatoreAccessi"), QString(" 6"));
        if (backupFails) {
            QVERIFY2(errors.contains("Brevalto 4: Si è verificato un errore durante il backup."), errors.constData());
            QCOMPARE(stored("txtDatabaseRoute"), QFileInfo(TestEnv::programPath()).absolutePath() + "/brevalto.mdb");
        } else {
            QCOMPARE(TestEnv::databaseContent(backup), TestEnv::databaseContent(env->dbPath()));
            QCOMPARE(stored("txtDatabaseRoute"), env->dbPath());
        }
        QVERIFY(!QFile::exists(env->folder() + "/run/Brevalto 4.lock"));
    }

    // The program ended by a signal with its settings' folder on a full disk (the program inherits
    // the limit): what its exit could not save is told on the standard error.
    void aSignalEndTellsUnsavedSettingsOnTheStandardError()
    {
        SaveSetting(AppName, "txtDataUltimoAggiornamento", "text", FormatDate(QDate::currentDate()));
        SaveSetting(AppName, "txtGiorniTraCuiAvvisare", "text", "0");
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        SaveSetting(AppName, "txtDatabaseRoute", "text", env->dbPath());
        const qint64 before = QFileInfo(SettingsFilePath()).size();

        QProcess program;
        {
            // Room for the issuer's name that the start stores ("[Text1]"), not for the settings
            // the exit adds.
            FileSizeLimit disk(before + 24);
            QVERIFY(env->startProgram(program));
        }
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
        QVERIFY(program.waitForFinished(60000));

        const QString errors = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(errors.contains(QStringLiteral("Brevalto 4: ") + AvvisoImpostazioniNonSalvate()), qPrintable(errors));
        QCOMPARE(stored("txtProfessione"), QString("False"));
    }

    // A termination signal while LibreOffice converts a template: the conversion is stopped at
    // once, with every process it started, its folder goes, and then the exit sequence runs.
    void terminationSignalStopsARunningConversion()
    {
        visitedToday();
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        MDIForm1::instance();
        FineDallEsterno fine;
        const QString tmp = ownTemporaryFolder();
        SetLibreOfficeProgram(convertitoreCheDorme());
        SetLibreOfficeTimeout(600'000);

        QEventLoop loop;
        mainLoop = &loop;
        QStringList foldersAtSignal;
        QTimer signalWhenConverting;
        connect(&signalWhenConverting, &QTimer::timeout, this, [&] {
            if (processesOfTheConverter().isEmpty())
                return;
            signalWhenConverting.stop();
            foldersAtSignal = conversionFolders(tmp);
            std::raise(SIGTERM);
        });
        ErroreDocumento result = ErroreDocumento::Nessuno;
        int endingsWhenItReturned = -1;
        QTimer::singleShot(0, &loop, [&] {
            signalWhenConverting.start(20);
            QByteArray rtf;
            result = ConvertiConLibreOffice(Word97Danneggiato(), QStringLiteral("doc"), QStringLiteral("rtf"), &rtf);
            endingsWhenItReturned = endings;
        });
        loop.exec();
        mainLoop = nullptr;

        QCOMPARE(foldersAtSignal.size(), 1);
        QCOMPARE(result, ErroreDocumento::ConversioneNonRiuscita);
        QCOMPARE(endingsWhenItReturned, 0);
        QCOMPARE(endings, 1);
        QCOMPARE(stored("txtContatoreAccessi"), QString(" 6"));
        const QList<qint64> converter = processesOfTheConverter();
        QCOMPARE(converter.size(), 2);
        for (const qint64 pid : converter)
            QTRY_VERIFY2(!ProcessRunsAndIsNotZombie(pid), qPrintable(QString::number(pid)));
        QCOMPARE(conversionFolders(tmp), QStringList());
        // LibreOffice's own temporary folder went with the conversion's.
        QCOMPARE(libreOfficeFolders(tmp), QStringList());
    }

    // A program killed while LibreOffice converted a template leaves LibreOffice at work in the
    // conversion's folder: the program's next start stops it and removes the folder, and leaves
    // the folder of a program still running alone.
    void nextStartClearsWhatAKilledConversionLeft()
    {
        if (qEnvironmentVariableIsSet("BREVALTO_TEST_CONVERSIONE_UCCISA")) {
            // The child: the program's name as the program has it, a conversion that lasts until
            // the child is killed.
            QCoreApplication::setApplicationName(AppName);
            SetLibreOfficeProgram(qEnvironmentVariable("BREVALTO_SOSTITUTO"));
            SetLibreOfficeTimeout(600'000);
            QByteArray rtf;
            ConvertiConLibreOffice(Word97Danneggiato(), QStringLiteral("doc"), QStringLiteral("rtf"), &rtf);
            QFAIL("the conversion ended before the child was killed");
        }
        visitedToday();
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        SaveSetting(AppName, "txtDatabaseRoute", "text", env->dbPath());
        const QString tmp = ownTemporaryFolder();
        const QString standIn = convertitoreCheDorme();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("BREVALTO_TEST_CONVERSIONE_UCCISA", "1");
        environment.insert("BREVALTO_SOSTITUTO", standIn);
        QProcess killed;
        killed.setProcessEnvironment(environment);
        killed.start(QCoreApplication::applicationFilePath(), {"nextStartClearsWhatAKilledConversionLeft"});
        QVERIFY(killed.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!processesOfTheConverter().isEmpty(), BaseTestEnv::longestWaitMs());
        QCOMPARE(::kill(pid_t(killed.processId()), SIGKILL), 0);
        QVERIFY(killed.waitForFinished());
        const QList<qint64> converter = processesOfTheConverter();
        QCOMPARE(conversionFolders(tmp).size(), 1);
        for (const qint64 pid : converter)
            QVERIFY(ProcessRunsAndIsNotZombie(pid));
        // A conversion of a program that runs: this test.
        const QString running =
            QStringLiteral("%1-conversione-%2-abc123").arg(AppName).arg(QCoreApplication::applicationPid());
        QVERIFY(QDir(tmp).mkdir(running));

        QProcess program;
        QVERIFY(env->startProgram(program, TestEnv::programPath(), tmp));
        const QStringList left = conversionFolders(tmp);
        QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
        QVERIFY(program.waitForFinished(BaseTestEnv::longestWaitMs()));

        QCOMPARE(left, QStringList{running});
        for (const qint64 pid : converter)
            QTRY_VERIFY2(!ProcessRunsAndIsNotZombie(pid), qPrintable(QString::number(pid)));
        // LibreOffice's own temporary folder went with the conversion's.
        QCOMPARE(libreOfficeFolders(tmp), QStringList());
    }

    // Qt's own texts and the widgets' locale are Italian on a desktop in another language.
    void qtSpeaksItalianOnAnEnglishDesktop()
    {
        if (!OnEnglishDesktop()) {
            RunOnEnglishDesktop("qtSpeaksItalianOnAnEnglishDesktop");
            return;
        }
        RequireEnglishDesktop();
        ImpostaItaliano();
        QCOMPARE(QLocale().language(), QLocale::Italian);
        QDateEdit date;
        QCOMPARE(date.locale().language(), QLocale::Italian);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Annulla"));
    }

    void splashCountsToTheMainWindow()
    {
        visitedToday();
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        frmSplash& splash = frmSplash::instance();
        splash.Timer1->stop();
        QCOMPARE(splash.lblversion->text(), QString("Version 4.1.0"));
        QCOMPARE(splash.LabelAttesa->text(), QString("Caricamento Sessione..."));
        for (int tick = 1; tick <= 40; ++tick)
            splash.Timer1_Timer();
        QCOMPARE(splash.LabelAttesa->text(), QString("Caricamento Sessione..."));
        splash.Timer1_Timer();
        QCOMPARE(splash.LabelAttesa->text(), QString("Ripristino connessione database...attendere!"));
        for (int tick = 42; tick <= 50; ++tick)
            splash.Timer1_Timer();
        QVERIFY(!MDIForm1::isLoaded());
        splash.Timer1_Timer();
        QVERIFY(MDIForm1::isLoaded());
        QVERIFY(MDIForm1::instance().isVisible());
        QVERIFY(!frmSplash::isLoaded());
    }
};

BREVALTO_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
