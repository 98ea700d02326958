#include "support/ModalDriver.h"
#include "support/TestEnv.h"

#include "documents/frmRegister.h"
#include "invoices/frmBrevalto.h"
#include "platform/AppInfo.h"
#include "platform/Database.h"
#include "platform/FileCopy.h"
#include "platform/MsgBox.h"
#include "platform/Regional.h"
#include "platform/Settings.h"
#include "shell/Application.h"
#include "shell/Artwork.h"
#include "shell/DialogAggiornamento.h"
#include "shell/MDIForm1.h"
#include "shell/Oggi.h"
#include "shell/SettingsHolders.h"
#include "shell/frmSplash.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>

// The program's life: the single instance, the splash, the load sequence of the main window with
// its dialogs, and the exit sequence.
class TestStartup : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    int endings = 0;

    static QString stored(const char* section, const char* key = "text")
    {
        return GetSetting(AppName, QLatin1String(section), QLatin1String(key));
    }

    // No reminder at this start: the update page was visited today.
    static void visitedToday() { SaveSetting(AppName, "txtDataUltimoAggiornamento", "text", FormatDate(Oggi())); }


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
        ImpostaFineProgramma([this] { ++endings; });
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
        SetSettingSavedHook(nullptr);
        ImpostaOggi(QDate());
        ChiudiFinestreRimaste();
        env.reset();
    }

    void firstStartShowsReminderThenNameDialogThenMainWindow()
    {
        // An empty store; the default database is the test's own, in the program's folder.
        QVERIFY(!QFile::exists(SettingsFilePath()));
        ModalDriver driver;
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
        QTRY_VERIFY_WITH_TIMEOUT(MDIForm1::isLoaded() && MDIForm1::instance().isVisible(), 20000);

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
        QTRY_VERIFY_WITH_TIMEOUT(MDIForm1::isLoaded() && MDIForm1::instance().isVisible(), 20000);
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
        ModalDriver driver;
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
        visitedToday();
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        SaveSetting(AppName, "CheckBoxBackup", "value", "1");
        const QString backup = env->folder() + "/copia.bak";
        SaveSetting(AppName, "txtDestinazioneBackup", "text", backup);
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
