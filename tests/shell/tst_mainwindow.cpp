#include "support/LongText.h"
#include "support/ModalDriver.h"
#include "support/TestEnv.h"
#include "support/WindowLayout.h"

#include "base/platform/AppInfo.h"
#include "base/platform/Database.h"
#include "base/platform/Regional.h"
#include "base/platform/Settings.h"
#include "clients/frmClienti.h"
#include "documents/frmRegister.h"
#include "invoices/frmBrevalto.h"
#include "platform/Dialogs.h"
#include "platform/Launcher.h"
#include "platform/MsgBox.h"
#include "platform/RegistroFinestre.h"
#include "platform/SettingsHolders.h"
#include "shell/Application.h"
#include "shell/IndirizziWeb.h"
#include "shell/MDIForm1.h"
#include "shell/Oggi.h"
#include "shell/frmGestioneDatabase.h"
#include "shell/frmRipristinaBackup.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QWindow>

namespace {
// Windows of other parts of the program, as the main window hosts them.
class FinestraClienti : public QWidget, public SingleInstance<FinestraClienti> {
public:
    void Form_Load() { setWindowTitle("Clienti"); }
};

class FinestraFatture : public QWidget, public SingleInstance<FinestraFatture> {
public:
    void Form_Load() { setWindowTitle("Fatture"); }
};

class FinestraModaleProva : public QDialog, public SingleInstance<FinestraModaleProva> {
public:
    FinestraModaleProva() { setObjectName("FinestraModaleProva"); }
    void Form_Load() {}
};


// Reads the text colour from the active palette's WindowText role, which the panel's hover
// highlight changes.
QColor textColour(QWidget* label)
{
    return label->palette().color(QPalette::Active, QPalette::WindowText);
}
} // namespace

// The main window: menus, side panel, the database's "Apri" and "Chiudi", child windows.
class TestMainWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Counts calls of the end-of-program hook. Reset in init and checked after exit paths.
    int endings = 0;
    int modalShown = 0;

    // Every test works on this same instance of the main window.
    MDIForm1& main() { return MDIForm1::instance(); }

    // Hooks stand-in windows into every entry that opens a window of another part.
    void hookWindows()
    {
        // Copies the current registry, replaces the window entries and registers the copy. Entries
        // not overwritten, such as the unload list, stay as they were.
        Finestre f = RegistroFinestre::finestre();
        f.clienti = [this] { main().MostraFinestraFiglia(&FinestraClienti::instance()); };
        f.fatture = [this] { main().MostraFinestraFiglia(&FinestraFatture::instance()); };
        // The counter rises only once exec() has returned. A ModalDriver callback still sees 0,
        // and the test sees 1 afterwards.
        f.intestazione = [this] {
            FinestraModaleProva::instance().exec();
            ++modalShown;
        };
        f.impostazioni = f.intestazione;
        f.gestioneDatabase = f.intestazione;
        RegistroFinestre::registra(f);
    }

    QList<QWidget*> dataCommands()
    {
        // The panel's first three commands, clients, invoices and letterhead, which need an open
        // database.
        return {main().Label2[0], main().Label2[1], main().Label2[2]};
    }

    // True only when all three panel labels and the three matching menu actions agree with the
    // requested state.
    bool dataCommandsEnabled(bool enabled)
    {
        for (QWidget* w : dataCommands()) {
            if (w->isEnabled() != enabled)
                return false;
        }
        return main().mnuAnagrafica_Clienti->isEnabled() == enabled && main().mnuFatture->isEnabled() == enabled
               && main().IntestaFatture->isEnabled() == enabled;
    }

private slots:
    // Installed once for the whole case. Every end of the program increments endings instead of
    // quitting the test run.
    void initTestCase() { ImpostaFineProgramma([this] { ++endings; }); }

    void init()
    {
        env = std::make_unique<TestEnv>();
        endings = 0;
        modalShown = 0;
        SaveSetting(AppName, "txtDataUltimoAggiornamento", "text", FormatDate(Oggi()));
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        // Each test relies on the main window already shown and the database flag on from
        // start-up.
        QVERIFY(main().isVisible());
        QVERIFY(DatabaseFlag::isOn());
    }

    void cleanup()
    {
        ChiudiFinestreRimaste();
        env.reset();
    }

    void menusHoldTheirEntries()
    {
        struct Entry {
            QAction* action;
            const char* name;
            QString text;
        };
        // The Apri entry's text carries 20 trailing spaces, compared literally.
        const QList<Entry> entries = {
            {main().mnuApri, "mnuApri", "&Apri" + QString(20, ' ')},
            {main().mnuChiudiDatabase, "mnuChiudiDatabase", "Chiudi"},
            {main().CercaFile, "CercaFile", "&Cerca File"},
            {main().mnuFileExit, "mnuFileExit", "&Esci"},
            {main().mnuAnagrafica_Clienti, "mnuAnagrafica_Clienti", "&Clienti"},
            {main().mnuFatture, "mnuFatture", "&Fatture"},
            {main().IntestaFatture, "IntestaFatture", "I&ntestazione"},
            {main().Impostazioni, "Impostazioni", "&Impostazioni"},
            {main().mnuGestioneDatabase, "mnuGestioneDatabase", "&Strumenti"},
            {main().mnuScaricaAggiornamenti, "mnuScaricaAggiornamenti", "A&ggiornamenti"},
            {main().Autore, "Autore", "&Autore"},
            {main().AboutProgramma, "AboutProgramma", "&Programma"},
        };
        for (const Entry& e : entries) {
            QCOMPARE(e.action->objectName(), QString(e.name));
            QCOMPARE(e.action->text(), e.text);
            // No entry has a keyboard shortcut.
            QVERIFY(e.action->shortcut().isEmpty());
        }
        QCOMPARE(main().mnuFile->title(), QString("&File"));
        QCOMPARE(main().Visualizza->title(), QString("&Menù"));
        QCOMPARE(main().Help->title(), QString("?"));
        QStringList separators;
        for (QMenu* menu : {main().mnuFile, main().Visualizza}) {
            for (QAction* a : menu->actions()) {
                if (a->isSeparator())
                    separators << a->objectName();
            }
        }
        // The separators' object names are compared exactly as they are spelled.
        QCOMPARE(separators, QStringList({"separetor0", "separetor1", "separetor2", "separetor5"}));

        const QStringList captions = {"Clienti", "Fatture", "Intestazione", "Strumenti", "Esci", "Impostazioni",
                                      "Aggiornamenti"};
        // Seven panel labels, named Label2_0 to Label2_6, in the order of the captions list.
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(main().Label2[i]->objectName(), QString("Label2_%1").arg(i));
            QCOMPARE(main().Label2[i]->text(), captions[i]);
        }
        QCOMPARE(main().Label2[5]->toolTip(), QString("Visualiza le impostazioni delle aliquote per la fatturazione"));
    }

    void entriesWithoutTheirWindowStayDisabled()
    {
        // An entry whose window is not registered cannot pretend to work, whatever the database's
        // state.
        Finestre f = RegistroFinestre::finestre();
        // Only the clients entry is removed. The other entries keep their windows.
        f.clienti = nullptr;
        RegistroFinestre::registra(f);
        auto missingWindowsDisabled = [this] {
            return !main().Label2[0]->isEnabled() && !main().mnuAnagrafica_Clienti->isEnabled();
        };
        QVERIFY(missingWindowsDisabled());
        // Hovering the MDI viewport re-evaluates which commands are enabled. The clients entry
        // must stay disabled even then.
        MoveMouseOver(main().mdiArea->viewport());
        QVERIFY(missingWindowsDisabled());
        // A click on the disabled label must not open a child window.
        QTest::mouseClick(main().Label2[0], Qt::LeftButton);
        QVERIFY(main().mdiArea->subWindowList().isEmpty());
        // The entries whose window exists work.
        for (QWidget* label : {main().Label2[1], main().Label2[2], main().Label2[3], main().Label2[4],
                               main().Label2[5], main().Label2[6]})
            QVERIFY(label->isEnabled());
        QVERIFY(main().mnuFatture->isEnabled());
        QVERIFY(main().IntestaFatture->isEnabled());
        QVERIFY(main().Impostazioni->isEnabled());
        QVERIFY(main().mnuGestioneDatabase->isEnabled());
        QVERIFY(main().mnuScaricaAggiornamenti->isEnabled());
        // Registered again, its entries work.
        RegistraFinestre();
        QVERIFY(main().Label2[0]->isEnabled());
        QVERIFY(main().mnuAnagrafica_Clienti->isEnabled());
    }

    void menuAndPanelOpenTheSameSettingsWindows_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("label");
        QTest::addColumn<QString>("window");
        QTest::newRow("Impostazioni") << "Impostazioni" << 5 << "frmImpostazioni";
        QTest::newRow("Strumenti") << "mnuGestioneDatabase" << 3 << "frmGestioneDatabase";
        QTest::newRow("Intestazione") << "IntestaFatture" << 2 << "frmIntestazioneFatture";
    }

    void menuAndPanelOpenTheSameSettingsWindows()
    {
        QFETCH(QString, entry);
        QFETCH(int, label);
        QFETCH(QString, window);
        // The program's folder as the build lays it out: the letterhead window lists its templates.
        QVERIFY(QDir(env->folder()).mkpath("modelli"));
        ModalDriver& driver = env->modal();
        // Two callbacks, one for the window opened from the menu and one for the window opened
        // from the panel, each closing its window at once.
        driver.push([](QWidget* w) { w->close(); });
        driver.push([](QWidget* w) { w->close(); });
        main().findChild<QAction*>(entry)->trigger();
        QTest::mouseClick(main().Label2[label], Qt::LeftButton);
        // The menu entry and the panel label must open the same window class, one after the other.
        QCOMPARE(driver.seen(), QStringList({window, window}));
    }

    void modalWindowsStackOverTheMainWindowWithoutBelongingToIt_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("Impostazioni") << "Impostazioni";
        QTest::newRow("Strumenti") << "mnuGestioneDatabase";
    }

    void modalWindowsStackOverTheMainWindowWithoutBelongingToIt()
    {
        QFETCH(QString, entry);
        // The main window needs a native window before its handle can be compared below.
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
        ModalDriver& driver = env->modal();
        QWindow* over = nullptr;
        // Starts non-null so that the final check proves the callback really found no parent
        // widget.
        QWidget* owner = &main();
        driver.push([&over, &owner](QWidget* w) {
            // The dialog's native window is placed over the main window's. parentWidget() tells
            // whether Qt also made it a child widget.
            over = w->windowHandle()->transientParent();
            owner = w->parentWidget();
            w->close();
        });
        main().findChild<QAction*>(entry)->trigger();
        QCOMPARE(driver.seen().size(), 1);
        QCOMPARE(over, main().windowHandle());
        QCOMPARE(owner, nullptr);
    }

    void openAnotherDatabase_data()
    {
        QTest::addColumn<bool>("valid");
        QTest::newRow("a database") << true;
        QTest::newRow("a text file") << false;
    }

    void openAnotherDatabase()
    {
        QFETCH(bool, valid);
        hookWindows();
        QVERIFY(dataCommandsEnabled(true));
        // Both rows use an .mdb name. The invalid row writes plain text into it, so only the
        // file's content decides the outcome.
        const QString other = env->folder() + (valid ? "/altro.mdb" : "/appunti.mdb");
        if (valid) {
            TestEnv::copyEmptyDatabase(other);
        } else {
            QFile f(other);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("non sono un database\n");
        }
        DialogSeam::pushFileName(other);
        main().mnuApri->trigger();

        // One file dialog is asked, with its filter in the pipe-separated description|pattern
        // form.
        QCOMPARE(DialogSeam::askedFiles().size(), 1);
        QCOMPARE(DialogSeam::askedFiles()[0].title, QString("Apri Database"));
        QCOMPARE(DialogSeam::askedFiles()[0].filter, QString("Microsoft Access files (*.mdb)|*.mdb"));
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        const ShownMessage m = MsgBoxSeam::shown()[0];
        QCOMPARE(m.text, valid ? QString("Database caricato correttamente.") : QString("Errore nel caricamento del database."));
        // Success gives an information icon and failure a critical one, both under the program's
        // title.
        QCOMPARE(m.icon(), valid ? int(vbInformation) : int(vbCritical));
        QCOMPARE(m.title, QString("Brevalto 4"));
        // The title and the route holder take the chosen path even when loading fails.
        QCOMPARE(main().windowTitle(), "Brevalto 4 - [" + other + "]");
        QCOMPARE(Holders().txtDatabaseRoute->text(), other);
        QCOMPARE(DatabaseFlag::isOn(), valid);
        QCOMPARE(cnDatabase.isOpen(), valid);
        // A failed open leaves no connection, so its path is empty.
        QCOMPARE(cnDatabase.path(), valid ? other : QString());
        QCOMPARE(main().mnuChiudiDatabase->isEnabled(), valid);
        // The data commands follow at once, and crossing the frame changes nothing.
        QVERIFY(dataCommandsEnabled(valid));

        MoveMouseOver(main().mdiArea->viewport());
        QVERIFY(dataCommandsEnabled(valid));
        QVERIFY(main().Impostazioni->isEnabled());
        QVERIFY(main().Label2[3]->isEnabled());

        // The path is kept for the next start.
        main().close();
        QCOMPARE(GetSetting(AppName, "txtDatabaseRoute", "text"), other);
    }

    void cancellingTheOpenDialogChangesNothing()
    {
        const QString title = main().windowTitle();
        // An empty file name is how the seam answers a cancelled dialog.
        DialogSeam::pushFileName(QString());
        main().mnuApri->trigger();
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QCOMPARE(main().windowTitle(), title);
        QVERIFY(DatabaseFlag::isOn());
        QVERIFY(cnDatabase.isOpen());
    }

    void closeTheDatabase()
    {
        hookWindows();
        // Answering No to the question keeps the database open.
        MsgBoxSeam::pushAnswer(vbNo);
        main().mnuChiudiDatabase->trigger();
        // The question names the current database path, as a Yes/No question.
        QCOMPARE(MsgBoxSeam::lastText(), "Chiudere: " + env->dbPath() + "?");
        QCOMPARE(MsgBoxSeam::shown()[0].style, int(vbYesNo | vbQuestion));
        QVERIFY(DatabaseFlag::isOn());
        QVERIFY(cnDatabase.isOpen());

        MsgBoxSeam::pushAnswer(vbYes);
        main().mnuChiudiDatabase->trigger();
        QVERIFY(!cnDatabase.isOpen());
        QVERIFY(!DatabaseFlag::isOn());
        QVERIFY(!main().mnuChiudiDatabase->isEnabled());
        // The title's text, including its spelling, is compared exactly.
        QCOMPARE(main().windowTitle(), QString("Brevalto - [Nessun Databsase Caricato]"));
        // The route holder keeps the closed database's path.
        QCOMPARE(Holders().txtDatabaseRoute->text(), env->dbPath());

        // The data commands grey at once, before the mouse crosses the frame's background.
        QVERIFY(dataCommandsEnabled(false));
        MoveMouseOver(main().mdiArea->viewport());
        QVERIFY(dataCommandsEnabled(false));
        // Settings and tools do not need an open database, so they stay enabled.
        QVERIFY(main().Impostazioni->isEnabled());
        QVERIFY(main().mnuGestioneDatabase->isEnabled());
        QVERIFY(main().Label2[5]->isEnabled());
        QVERIFY(main().Label2[3]->isEnabled());
        // The greyed invoices label must not load the invoice window.
        QTest::mouseClick(main().Label2[1], Qt::LeftButton);
        QVERIFY(!FinestraFatture::isLoaded());
    }

    // After "Chiudi" the title says that no database is loaded; the same file opened again, from
    // "File" or from the tools' "Connessione", puts its path back in the title, as a change of
    // path does. A file that does not open leaves the title as "Chiudi" left it.
    void theTitleFollowsTheSameDatabaseOpenedAgain_data()
    {
        QTest::addColumn<bool>("fromTheTools");
        QTest::addColumn<bool>("valid");
        QTest::newRow("File > Apri") << false << true;
        QTest::newRow("Strumenti > Connessione > Apri") << true << true;
        QTest::newRow("File > Apri, the file no longer a database") << false << false;
        QTest::newRow("Strumenti > Connessione > Apri, the file no longer a database") << true << false;
    }

    void theTitleFollowsTheSameDatabaseOpenedAgain()
    {
        QFETCH(bool, fromTheTools);
        QFETCH(bool, valid);
        // Both runs start by closing the current database through its Yes/No question, which is
        // the first recorded message.
        const QString closed = QStringLiteral("Brevalto - [Nessun Databsase Caricato]");
        QCOMPARE(main().windowTitle(), "Brevalto 4 - [" + env->dbPath() + "]");
        MsgBoxSeam::pushAnswer(vbYes);
        main().mnuChiudiDatabase->trigger();
        QCOMPARE(main().windowTitle(), closed);
        // Overwrites the same file with text so that reopening that path fails.
        if (!valid)
            TestEnv::writeFile(env->dbPath(), "non sono più un database\n");

        if (fromTheTools) {
            // Drives the tools window: it selects the connection option, pre-answers the file
            // dialog with the stored route, then presses the browse and open buttons before
            // closing.
            env->modal().push([](QWidget* tools) {
                auto click = [tools](const char* name) {
                    auto* b = tools->findChild<QAbstractButton*>(QLatin1String(name));
                    QVERIFY2(b && b->isEnabled(), name);
                    b->click();
                };
                click("Option1_1");
                DialogSeam::pushFileName(Holders().txtDatabaseRoute->text());
                click("Command1");
                click("cmdApriDB");
                tools->close();
            });
            main().mnuGestioneDatabase->trigger();
            QCOMPARE(env->modal().seen(), QStringList{"frmGestioneDatabase"});
            // The close question plus the success message makes 2. A failed open from the tools
            // adds no message, leaving only the question.
            QCOMPARE(MsgBoxSeam::shown().size(), valid ? 2 : 1);
            if (valid)
                QCOMPARE(MsgBoxSeam::lastText(), QString("Nuovo database caricato."));
        } else {
            DialogSeam::pushFileName(env->dbPath());
            main().mnuApri->trigger();
            QCOMPARE(MsgBoxSeam::lastText(), valid ? QString("Database caricato correttamente.")
                                                   : QString("Errore nel caricamento del database."));
        }
        QCOMPARE(Holders().txtDatabaseRoute->text(), env->dbPath());
        QCOMPARE(cnDatabase.isOpen(), valid);
        QCOMPARE(DatabaseFlag::isOn(), valid);
        // A failed reopen leaves the "no database" title set by Chiudi.
        QCOMPARE(main().windowTitle(), valid ? "Brevalto 4 - [" + env->dbPath() + "]" : closed);
    }

    // The client and invoice windows open at the top left of the frame's area, whatever is open
    // already.
    void childWindowsOpenAtTheTopLeft_data()
    {
        QTest::addColumn<bool>("clientsFirst");
        QTest::newRow("invoices, then clients") << false;
        QTest::newRow("clients, then invoices") << true;
    }

    void childWindowsOpenAtTheTopLeft()
    {
        QFETCH(bool, clientsFirst);
        // Uses the real client and invoice windows. Swapping the list changes which one opens
        // last.
        QList<QAction*> commands = {main().mnuFatture, main().mnuAnagrafica_Clienti};
        if (clientsFirst)
            std::swap(commands[0], commands[1]);
        for (QAction* command : commands) {
            command->trigger();
            QMdiSubWindow* frame = main().mdiArea->activeSubWindow();
            QVERIFY(frame);
            QCOMPARE(frame->pos(), QPoint(0, 0));
        }
        // Lets pending events settle before both frames are counted and checked again.
        QCoreApplication::processEvents();
        QCOMPARE(main().mdiArea->subWindowList().size(), 2);
        // The window opened last is active. Clients first means invoices last, so frmBrevalto is
        // active.
        QCOMPARE(main().mdiArea->activeSubWindow()->widget(),
                 clientsFirst ? static_cast<QWidget*>(&frmBrevalto::instance()) : &frmClienti::instance());
        for (QMdiSubWindow* frame : main().mdiArea->subWindowList())
            QCOMPARE(frame->pos(), QPoint(0, 0));
    }

    void childWindowsOpenOnceInsideTheFrame()
    {
        hookWindows();
        main().mnuFatture->trigger();
        QVERIFY(FinestraFatture::isLoaded());
        QWidget* first = &FinestraFatture::instance();
        // A second opening, from the panel or the menu, reuses the same window and frame.
        QTest::mouseClick(main().Label2[1], Qt::LeftButton);
        main().mnuFatture->trigger();
        QCOMPARE(main().mdiArea->subWindowList().size(), 1);
        QCOMPARE(&FinestraFatture::instance(), first);
        QVERIFY(first->isVisible());

        QTest::mouseClick(main().Label2[0], Qt::LeftButton);
        QCOMPARE(main().mdiArea->subWindowList().size(), 2);
        // Opening another window adds a second frame and makes it active. Invoices then comes back
        // to the front without a new frame.
        QCOMPARE(main().mdiArea->activeSubWindow()->widget(), &FinestraClienti::instance());
        main().mnuFatture->trigger();
        QCOMPARE(main().mdiArea->activeSubWindow()->widget(), first);
        QCOMPARE(main().mdiArea->subWindowList().size(), 2);

        // Closing a child window unloads it; the next opening loads a new one.
        main().mdiArea->activeSubWindow()->close();
        // The frame's closing unloads the window through deferred deletion, which must be flushed
        // before isLoaded() changes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FinestraFatture::isLoaded());
        QCOMPARE(main().mdiArea->subWindowList().size(), 1);
        main().mnuFatture->trigger();
        QVERIFY(FinestraFatture::isLoaded());
        QCOMPARE(main().mdiArea->subWindowList().size(), 2);

        // A child window that unloads itself takes its frame with it.
        FinestraClienti::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deferred deletions are flushed twice before the frame count is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(main().mdiArea->subWindowList().size(), 1);
    }

    void invoiceEntriesOpenTheInvoiceWindowInsideTheFrame()
    {
        // One invoice row, so the window loads with it and shows number and year joined as "9 -
        // 2024".
        cnDatabase.execute("INSERT INTO Fatture (Numero_Fattura, Data_Fattura, Anno) VALUES ('9', '04/11/2024', 2024)");
        main().mnuFatture->trigger();
        QVERIFY(frmBrevalto::isLoaded());
        frmBrevalto* invoices = &frmBrevalto::instance();
        QCOMPARE(invoices->txtNumeroFattura->text(), QString("9 - 2024"));
        QCOMPARE(main().mdiArea->subWindowList().size(), 1);
        QMdiSubWindow* frame = main().mdiArea->subWindowList().first();
        QCOMPARE(frame->widget(), invoices);
        QCOMPARE(frame->pos(), QPoint(0, 0));
        QVERIFY(invoices->isVisible());

        // The panel's command brings the same window forward.
        QTest::mouseClick(main().Label2[1], Qt::LeftButton);
        QCOMPARE(main().mdiArea->subWindowList().size(), 1);
        QCOMPARE(&frmBrevalto::instance(), invoices);

        // Its own "Chiudi" takes the frame away; the exit unloads a window left open.
        invoices->ToolbarButton(8)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmBrevalto::isLoaded());
        QVERIFY(main().mdiArea->subWindowList().isEmpty());
        QTest::mouseClick(main().Label2[1], Qt::LeftButton);
        QVERIFY(frmBrevalto::isLoaded());
        // Exiting the main window unloads a child window that is still open.
        main().close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmBrevalto::isLoaded());
    }

    void clientEntriesOpenTheClientWindowInsideTheFrame()
    {
        // One client row, which the window shows on load.
        cnDatabase.execute("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES ('Rossi')");
        main().mnuAnagrafica_Clienti->trigger();
        QVERIFY(frmClienti::isLoaded());
        frmClienti* clients = &frmClienti::instance();
        QCOMPARE(clients->txtfields[CampoCliente::Cognome]->property("text").toString(), QString("Rossi"));
        QMdiSubWindow* frame = main().mdiArea->subWindowList().value(0);
        QVERIFY(frame);
        QCOMPARE(frame->widget(), clients);
        QCOMPARE(frame->pos(), QPoint(0, 0));
        QCOMPARE(frame->windowTitle(), QString("Clienti"));
        // The client frame has no maximize button.
        QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
        // A click on the toolbar leaves the focus in the box being typed in.
        QCOMPARE(frame->focusPolicy(), Qt::TabFocus);

        // The panel's command brings the same window forward.
        QTest::mouseClick(main().Label2[0], Qt::LeftButton);
        QCOMPARE(main().mdiArea->subWindowList().size(), 1);
        QCOMPARE(&frmClienti::instance(), clients);

        // Its "Chiudi" takes the frame away; the next opening starts afresh, in browse mode.
        clients->cmd_Click(6);
        QCOMPARE(clients->cmd[ComandoCliente::NuovoCliente]->text(), QString("Salva"));
        // The close toolbar button is made visible before being triggered.
        clients->ToolbarButton(6)->setVisible(true);
        clients->ToolbarButton(6)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmClienti::isLoaded());
        QVERIFY(main().mdiArea->subWindowList().isEmpty());
        QTest::mouseClick(main().Label2[0], Qt::LeftButton);
        QVERIFY(frmClienti::isLoaded());
        QCOMPARE(frmClienti::instance().cmd[ComandoCliente::NuovoCliente]->text(), QString("Nuovo Cliente"));

        // Greyed with the other data commands while no database is open.
        DatabaseFlag::set(false);
        MoveMouseOver(main().mdiArea->viewport());
        QVERIFY(!main().Label2[0]->isEnabled());
        QVERIFY(!main().mnuAnagrafica_Clienti->isEnabled());
        DatabaseFlag::set(true);
        MoveMouseOver(main().mdiArea->viewport());
        QVERIFY(main().mnuAnagrafica_Clienti->isEnabled());

        // The exit unloads a window left open.
        main().close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmClienti::isLoaded());
    }

    void modalEntriesReturnWhenTheirWindowCloses_data()
    {
        QTest::addColumn<int>("label");
        QTest::newRow("Intestazione") << 2;
        QTest::newRow("Impostazioni") << 5;
        QTest::newRow("Strumenti") << 3;
    }

    void modalEntriesReturnWhenTheirWindowCloses()
    {
        QFETCH(int, label);
        hookWindows();
        ModalDriver& driver = env->modal();
        // Inside the modal window the counter is still 0, because exec() has not returned yet.
        // Hiding the dialog ends exec().
        driver.push([this](QWidget* w) {
            QCOMPARE(modalShown, 0);
            w->hide();
        });
        QTest::mouseClick(main().Label2[label], Qt::LeftButton);
        QCOMPARE(driver.seen(), QStringList({"FinestraModaleProva"}));
        QCOMPARE(modalShown, 1);
    }

    void exitUnloadsTheRegisteredWindowsInTheirOrder()
    {
        QStringList unloaded;
        Finestre f = RegistroFinestre::finestre();
        // The four unload callbacks cover acceptance, refusal, an exception and acceptance again.
        f.daScaricare = {[&unloaded] { unloaded << "prima"; return true; },
                         [&unloaded] { unloaded << "rifiuta"; return false; },
                         [&unloaded]() -> bool { unloaded << "fallisce"; throw DbError("errore"); },
                         [&unloaded] { unloaded << "ultima"; return true; }};
        RegistroFinestre::registra(f);
        main().close();
        // A window that refuses or fails does not keep the others loaded, nor the program running.
        QCOMPARE(unloaded, QStringList({"prima", "rifiuta", "fallisce", "ultima"}));
        // The program still ends exactly once.
        QCOMPARE(endings, 1);
    }

    void panelHighlightAndCollapse()
    {
        hookWindows();
        LinkLabel* fatture = main().Label2[1];
        // Hovering a label underlines it and lightens its colour. Only the hovered label changes.
        MoveMouseOver(fatture);
        QVERIFY(fatture->font().underline());
        QCOMPARE(textColour(fatture), QColor(0x80, 0x80, 0xFF));
        QVERIFY(!main().Label2[0]->font().underline());
        MoveMouseOver(main().mdiArea->viewport());
        QVERIFY(!fatture->font().underline());
        QCOMPARE(textColour(fatture), QColor(0, 0, 0x80));
        MoveMouseOver(fatture);
        // Moving onto the panel body also clears the highlight.
        MoveMouseOver(main().Picture11);
        QVERIFY(!fatture->font().underline());

        // The header: hover shows the highlighted bar, a click collapses, another expands.
        QVERIFY(main().imgApn2->isVisible());
        // Hovering the header swaps the normal expanded bar (imgApn2) for the highlighted one
        // (imgApS2) and lightens the header name.
        MoveMouseOver(main().imgApn2);
        QVERIFY(main().imgApS2->isVisible());
        QVERIFY(!main().imgApn2->isVisible());
        QCOMPARE(textColour(main().lblNome2), QColor(0x80, 0x80, 0xFF));
        // A click collapses the panel, hiding its body and outline and showing the highlighted
        // collapsed bar.
        QTest::mouseClick(main().imgApS2, Qt::LeftButton);
        QVERIFY(!main().Picture11->isVisible());
        QVERIFY(!main().Shape4->isVisible());
        QVERIFY(main().imgChS2->isVisible());
        MoveMouseOver(main().Picture10);
        QVERIFY(main().imgChN2->isVisible());
        QVERIFY(!main().imgChS2->isVisible());
        QCOMPARE(textColour(main().lblNome2), QColor(0, 0, 0x80));
        MoveMouseOver(main().imgChN2);
        // Shrinks the outline so that the check after expanding proves its height is set back to
        // 2715 twips.
        main().Shape4->resize(main().Shape4->width(), 10);
        QTest::mouseClick(main().imgChS2, Qt::LeftButton);
        QVERIFY(main().Picture11->isVisible());
        QVERIFY(main().imgApS2->isVisible());
        QCOMPARE(main().Shape4->height(), Twips(2715));
        // Exactly one of the four header bars is visible at any time.
        int visibleBars = 0;
        for (QWidget* bar : {main().imgApn2, main().imgApS2, main().imgChN2, main().imgChS2})
            visibleBars += bar->isVisible() ? 1 : 0;
        QCOMPARE(visibleBars, 1);
    }

    // Every control inside its parent and clear of the others, but where the side panel's design
    // lays them so: the header picture starts left of the panel so that only its round button
    // shows, under the empty label that takes the clicks on the header's left part, the panel's
    // outline and the title; the label's and the picture's lower edges lie under the panel body.
    void controlsInsideAndApart()
    {
        QCOMPARE(ControlsOutsideTheirParent(&main()), QStringList{"imgApn2"});
        QCOMPARE(OverlappingControls(&main()),
                 QStringList({"imgApn2 / Shape3", "imgApn2 / Label11", "imgApn2 / lblNome2", "imgApn2 / Shape4",
                              "imgApn2 / Picture11", "Label11 / lblNome2", "Label11 / Shape4", "Label11 / Picture11"}));
    }

    // Every control drawn in one of the program's fonts, whatever else the machine has installed.
    void controlsInTheProgramsFonts() { QCOMPARE(ControlsInOtherFonts(&main()), QStringList()); }

    void windowKeepsItsMinimumHeightAndBanner()
    {
        main().resize(main().width(), 100);
        // The window cannot shrink below 9000 twips of outer height, which is why the frame
        // thickness is subtracted from the client height.
        QVERIFY(main().height() >= Twips(9000) - SpessoreCornice(&main()).height());
        main().resize(main().width(), Twips(12000));
        // The banner image is kept 2000 twips above the window's outer bottom edge after a resize.
        QCOMPARE(main().Image1->y(), Twips(AltezzaEsterna(&main()) - 2000));
    }

    void panelExitEndsLikeTheMenu()
    {
        // Label2[4] is Esci. It ends the program once and raises the access counter from " 5" to "
        // 6", keeping its leading space.
        QTest::mouseClick(main().Label2[4], Qt::LeftButton);
        QCOMPARE(endings, 1);
        QCOMPARE(GetSetting(AppName, "txtContatoreAccessi", "text"), QString(" 6"));
    }

    void launchesFileManagerAndResourcesPage()
    {
        // Cerca File opens the filesystem root as a local-file URL. A click on the banner opens
        // the online resources page.
        main().CercaFile->trigger();
        QTest::mouseClick(main().Image1, Qt::LeftButton);
        QCOMPARE(LauncherSeam::launched().size(), 2);
        QCOMPARE(LauncherSeam::launched()[0], QUrl::fromLocalFile("/"));
        QCOMPARE(LauncherSeam::launched()[1], QUrl(IndirizzoRisorseOnline()));
        QCOMPARE(main().Image1->toolTip(), QString("Donazioni con carta di credito o altri mezzi di pagamento."));
    }

    void updateQuestionCancelledShowsNoWindow()
    {
        ModalDriver& driver = env->modal(); // fails on any window
        // Cancel on the connection question stops before any window opens. ModalDriver has no
        // callback pushed, so any modal window would fail the test.
        MsgBoxSeam::pushAnswer(vbCancel);
        QTest::mouseClick(main().Label2[6], Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(),
                 QString("Per verificare la disponibilità di aggiornamenti è necessario essere collegati a internet. \r\n"
                         "Se si è collegati a internet premere 'OK' altrimenti premere 'Annulla'"));
        // An OK/Cancel question whose text uses a CR-LF line break.
        QCOMPARE(MsgBoxSeam::shown()[0].style, int(vbOKCancel | vbQuestion));
        QVERIFY(driver.seen().isEmpty());
    }

    void statusBarShowsVersionDateAndTime()
    {
        QCOMPARE(main().Panels[0]->text(), QString("Brevalto 4.1.0"));
        QCOMPARE(main().Panels[1]->text(), FormatDate(Oggi()));
        // The third panel shows the time as hours and minutes in 24-hour form.
        QVERIFY(QTime::fromString(main().Panels[2]->text(), "HH:mm").isValid());
    }

    // No one-line box of the main window and its dialogs, nor a setting's holder, cuts a long text
    // (Qt's default length is 32,767).
    void noOneLineBoxCutsALongText()
    {
        // Checks the main window, the settings holders and three dialogs reachable from the main
        // window.
        QCOMPARE(OneLineBoxesThatCut(&MDIForm1::instance()), QStringList());
        QCOMPARE(OneLineBoxesThatCut(&Holders()), QStringList());
        QCOMPARE(OneLineBoxesThatCut(&frmGestioneDatabase::instance()), QStringList());
        QCOMPARE(OneLineBoxesThatCut(&frmRipristinaBackup::instance()), QStringList());
        QCOMPARE(OneLineBoxesThatCut(&frmRegister::instance()), QStringList());
    }
};

BREVALTO_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
