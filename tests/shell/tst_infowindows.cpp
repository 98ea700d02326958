/*
 * Tests three small information windows: the about box and the author box, both opened from the
 * main window's menu, and the help note, opened directly. Each test gets a fresh TestEnv with
 * seeded settings. A window that opens modally is handled by a callback pushed on the
 * environment's ModalDriver. That callback runs while the window is up and records what it shows.
 * The test then checks those values, the URLs passed to the launcher seam and the message boxes
 * recorded by the message-box seam.
 */
#include "support/ModalDriver.h"
#include "support/TestEnv.h"

#include "base/platform/AppInfo.h"
#include "base/platform/Regional.h"
#include "base/platform/Settings.h"
#include "platform/Launcher.h"
#include "platform/MsgBox.h"
#include "shell/Application.h"
#include "shell/IndirizziWeb.h"
#include "shell/MDIForm1.h"
#include "shell/Oggi.h"
#include "shell/frmAbout.h"
#include "shell/frmAutore.h"
#include "shell/frmHelp.h"

// The about box, the author box and the help note.
class TestInfoWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    // Sets the end-of-program action once for the whole case to one that does nothing.
    void initTestCase() { ImpostaFineProgramma([] {}); }

    void init()
    {
        // Every test starts from a new environment, so launcher, message and dialog records from
        // earlier tests are not carried over.
        env = std::make_unique<TestEnv>();
        // The about and author boxes read these settings. The site address is what the about box's
        // link opens, and the contact address is what the author box mails to.
        SaveSetting(AppName, "txtDataUltimoAggiornamento", "text", FormatDate(Oggi()));
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        SaveSetting(AppName, SezioneIndirizzi, "SitoProduttore", "https://www.example.org/brevalto/");
        SaveSetting(AppName, SezioneIndirizzi, "EmailContatto", "assistenza@example.org");
    }

    void cleanup()
    {
        // Windows left open by a failing test are closed before the environment they depend on is
        // released.
        ChiudiFinestreRimaste();
        env.reset();
    }

    void aboutBoxFromTheMenu()
    {
        ModalDriver& driver = env->modal();
        QString caption, version, site;
        // Runs while the modal about box is open. It records the texts, then checks that the site
        // label is underlined only while the mouse is over it. A click on the label launches the
        // site but leaves the box open, and only OK closes it.
        driver.push([&](QWidget* w) {
            auto* about = static_cast<frmAbout*>(w);
            caption = about->windowTitle();
            version = about->lblversion->text();
            site = about->Labelsito->text();
            MoveMouseOver(about->Labelsito);
            QVERIFY(about->Labelsito->underline());
            MoveMouseOver(about);
            QVERIFY(!about->Labelsito->underline());
            QTest::mouseClick(about->Labelsito, Qt::LeftButton);
            QVERIFY(about->isVisible());
            QTest::mouseClick(about->cmdOK, Qt::LeftButton);
        });
        // The menu action returns only after the modal box has closed, so by the next line the
        // callback has run and filled the captured strings.
        MDIForm1::instance().AboutProgramma->trigger();
        QCOMPARE(driver.seen(), QStringList{"frmAbout"});
        QCOMPARE(caption, QString("Informazioni su Brevalto 4"));
        QCOMPARE(version, QString("Version 4.1.0"));
        // The label shows only the host of the stored address, while the click opens the full
        // address that is checked on the next line.
        QCOMPARE(site, QString("www.example.org"));
        QCOMPARE(LauncherSeam::launched(), QList<QUrl>{QUrl("https://www.example.org/brevalto/")});
        // Closing with OK unloads the form rather than just hiding it.
        QVERIFY(!frmAbout::isLoaded());
    }

    // Texts changed on a loaded about box do not survive. Once it unloads, the next instance
    // builds its caption and version from scratch.
    void aboutBoxRebuildsItsTextsAtEveryOpening()
    {
        frmAbout& about = frmAbout::instance();
        about.setWindowTitle("altro");
        about.lblversion->setText("x");
        about.show();
        // The title bar's close button closes it as OK does.
        about.close();
        QVERIFY(!frmAbout::isLoaded());
        // instance() here loads a new form, whose load writes the title and version again.
        QCOMPARE(frmAbout::instance().windowTitle(), QString("Informazioni su Brevalto 4"));
        QCOMPARE(frmAbout::instance().lblversion->text(), QString("Version 4.1.0"));
    }

    void authorBoxWritesToTheMaker_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("mail program") << true;
        QTest::newRow("no mail program") << false;
    }

    void authorBoxWritesToTheMaker()
    {
        QFETCH(bool, opens);
        // In the "no mail program" row the launcher seam reports that nothing opened the address.
        LauncherSeam::refuse(!opens);
        ModalDriver& driver = env->modal();
        QString caption, version;
        driver.push([&](QWidget* w) {
            auto* author = static_cast<frmAutore*>(w);
            caption = author->windowTitle();
            version = author->lblversion->text();
            MoveMouseOver(author->Label4);
            QVERIFY(author->Label4->underline());
            QTest::mouseClick(author->Label4, Qt::LeftButton);
            QTest::mouseClick(author->cmdOK, Qt::LeftButton);
        });
        MDIForm1::instance().Autore->trigger();
        QCOMPARE(driver.seen(), QStringList{"frmAutore"});
        QCOMPARE(caption, QString("Autore"));
        QCOMPARE(version, QString("Version 4.1.0"));
        // The mailto URL is attempted in both rows. Only the outcome differs, and that outcome
        // decides whether a warning appears.
        QCOMPARE(LauncherSeam::launched(), QList<QUrl>{MailtoUrl("assistenza@example.org")});
        if (opens) {
            QVERIFY(MsgBoxSeam::shown().isEmpty());
        } else {
            // On failure, exactly one exclamation box names the address that could not be opened.
            QCOMPARE(MsgBoxSeam::shown().size(), 1);
            QCOMPARE(MsgBoxSeam::shown()[0].text,
                     QString("Nessun programma ha aperto l'indirizzo e-mail \"assistenza@example.org\"."));
            QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
        }
    }

    void helpNoteClosesOnCharacterKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << true;
        QTest::newRow("letter") << int(Qt::Key_A) << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("space") << int(Qt::Key_Space) << true;
        QTest::newRow("left arrow") << int(Qt::Key_Left) << false;
        QTest::newRow("down arrow") << int(Qt::Key_Down) << false;
        QTest::newRow("shift") << int(Qt::Key_Shift) << false;
    }

    // Keys that produce a character close the note, including Esc, Enter and Space. Arrows and
    // Shift leave it loaded.
    void helpNoteClosesOnCharacterKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, closes);
        frmHelp& help = frmHelp::instance();
        help.LabelTitolo->setText(" Brevalto - Intestazione Fatture");
        help.LabelTesto->setText("1) Inserire i dati");
        help.show();
        QTest::keyClick(&help, Qt::Key(key));
        // isLoaded() turns false when a key closes the note, so it equals the opposite of
        // "closes".
        QCOMPARE(frmHelp::isLoaded(), !closes);
    }

    void helpNoteShownModallyReturnsWhenClosed()
    {
        ModalDriver& driver = env->modal();
        QString title;
        // Clicking Label2 closes the note. That is what lets exec() below return.
        driver.push([&](QWidget* w) {
            auto* help = static_cast<frmHelp*>(w);
            title = help->LabelTitolo->text();
            QTest::mouseClick(help->Label2, Qt::LeftButton);
        });
        frmHelp::instance().LabelTitolo->setText(" Brevalto - Intestazione Fatture");
        // Blocks until the pushed callback has closed the note.
        frmHelp::instance().exec();
        QCOMPARE(title, QString(" Brevalto - Intestazione Fatture"));
        QVERIFY(!frmHelp::isLoaded());
        // A new note starts with its own title.
        QCOMPARE(frmHelp::instance().LabelTitolo->text(), QString(" Guida"));
    }

    // Hovering Label4 makes it bold without clearing Label2's underline. Moving onto the title
    // clears both. A click on Label4 closes the note.
    void helpNoteLinksHoverAndClose()
    {
        frmHelp& help = frmHelp::instance();
        help.show();
        MoveMouseOver(help.Label2);
        QVERIFY(help.Label2->underline());
        MoveMouseOver(help.Label4);
        QVERIFY(help.Label4->font().bold());
        QVERIFY(help.Label2->underline());
        MoveMouseOver(help.LabelTitolo);
        QVERIFY(!help.Label2->underline());
        QVERIFY(!help.Label4->font().bold());
        QTest::mouseClick(help.Label4, Qt::LeftButton);
        QVERIFY(!frmHelp::isLoaded());
    }
};

BREVALTO_TEST_MAIN(TestInfoWindows)
#include "tst_infowindows.moc"
