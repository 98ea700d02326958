/*
 * Drives the issuer-name dialog through its one shared instance and watches three places at once:
 * the setting read back by storedName, the global NomeIntestatario, and the names passed to the
 * NomeConfermato hook, which init points at the confirmed list. Every yes/no question takes the
 * next answer queued with MsgBoxSeam::pushAnswer, so a test queues it before the click that asks.
 * MsgBoxSeam also records each message with its text and style, which the tests read back. A full
 * disk is made with a FileSizeLimit held only across the steps that must fail to store.
 */
#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"

#include "base/platform/AppInfo.h"
#include "base/platform/Convert.h"
#include "base/platform/Settings.h"
#include "documents/frmRegister.h"
#include "platform/ControlSettings.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QCloseEvent>

// The issuer-name dialog: every change stores the name; "Ok" keeps it, "Cancella" puts back the
// former one.
class TestRegister : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Each name the dialog reports through NomeConfermato, in order; it stays empty unless Ok's
    // question was answered yes.
    QStringList confirmed;

    // Reads back the Text1/text setting under AppName, which the dialog rewrites on every change
    // of the box; a name stored empty reads back as an empty string.
    static QString storedName() { return GetSetting(AppName, "Text1", "text"); }

    frmRegister& dialog()
    {
        // instance() hands back a dialog again after a close, and aSecondShowingStartsEmpty relies
        // on that to see a new, empty box.
        frmRegister& d = frmRegister::instance();
        d.show();
        return d;
    }

    // The window manager's close button: a close that comes from outside the program, as QTest
    // delivers its key and mouse events.
    static void closeFromTitleBar(QWidget* w)
    {
        // Sent by hand through notify instead of calling close(), since a close() from the program
        // is refused without a question (see enterMovesOnAndEscDoesNotClose), while this close
        // must reach the cancel question.
        QCloseEvent event;
        // The spontaneous mark is the only difference from a program close, so the dialog treats
        // this event as coming from outside.
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(w, &event);
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        // NomeIntestatario is a global that outlives each test; clearing it keeps one test's name
        // out of the next.
        NomeIntestatario.clear();
        confirmed.clear();
        // The lambda captures this, so cleanup must clear it before the test object's data goes.
        frmRegister::NomeConfermato = [this](const QString& name) { confirmed << name; };
    }

    void cleanup()
    {
        // Cleared before the environment is reset, so that nothing left in the dialog can call
        // into this test's confirmed list.
        frmRegister::NomeConfermato = nullptr;
        env.reset();
    }

    void layout()
    {
        frmRegister& d = dialog();
        QCOMPARE(d.windowTitle(), QString("Inserisci Modifica Nome/Ragione Sociale"));
        QCOMPARE(d.Command1->text(), QString("&Ok"));
        QCOMPARE(d.Command2->text(), QString("&Cancella"));
        QCOMPARE(d.Label4->text(), QString("ATTENZIONE!"));
        QCOMPARE(d.Label1->text(), QString("Nome (Persona fisica o giuridica)"));
        QVERIFY(d.Label2->text().startsWith("Per utilizzare Brevalto 4 è necessario inseire"));
        QCOMPARE(d.size(), QSize(Twips(6390), Twips(3945)));
        QVERIFY(d.Text1->text().isEmpty());
        // No close button in the title bar; closeFromTitleBar still reaches the close path by
        // sending the event itself.
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
    }

    void typingStoresAtOnce()
    {
        frmRegister& d = dialog();
        // Every key stores at once: after the twelve characters both the setting and the global
        // hold the whole name, and one backspace takes both back to eleven.
        QTest::keyClicks(d.Text1, "Studio Rossi");
        QCOMPARE(storedName(), QString("Studio Rossi"));
        QCOMPARE(NomeIntestatario, QString("Studio Rossi"));
        QTest::keyClick(d.Text1, Qt::Key_Backspace);
        QCOMPARE(storedName(), QString("Studio Ross"));
        QCOMPARE(NomeIntestatario, QString("Studio Ross"));
    }

    void theWordFalseEmptiesTheName()
    {
        frmRegister& d = dialog();
        // Once the box reads the word False, the dialog empties it and stores the empty name as
        // the issuer's name.
        QTest::keyClicks(d.Text1, "False");
        QVERIFY(d.Text1->text().isEmpty());
        QCOMPARE(storedName(), QString());
        QCOMPARE(NomeIntestatario, QString());
    }

    void loadingTheStoredNameStoresItAgain()
    {
        // Nothing stored reads "False": the name becomes empty and is stored so.
        frmRegister& d = frmRegister::instance();
        GetTextSetting(AppName, d.Text1);
        QVERIFY(d.Text1->text().isEmpty());
        QCOMPARE(storedName(), QString());
        SaveSetting(AppName, "Text1", "text", "Anna Bianchi");
        // Loading the box fires its change handling, which also sets NomeIntestatario, so the
        // global follows the setting without any typing.
        GetTextSetting(AppName, d.Text1);
        QCOMPARE(NomeIntestatario, QString("Anna Bianchi"));
    }

    void okWithAnEmptyNameWarns()
    {
        frmRegister& d = dialog();
        // Ok on an empty box gives one warning and asks no question; the dialog stays loaded and
        // visible and nothing is confirmed.
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(),
                 QString("Inserire il nome della persona fisica o\r\ngiuridica che emetterà le fatture!"));
        QCOMPARE(MsgBoxSeam::shown()[0].style, int(vbExclamation));
        QVERIFY(frmRegister::isLoaded());
        QVERIFY(d.isVisible());
        QVERIFY(confirmed.isEmpty());
    }

    void okAsksBeforeClosing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << "Studio Rossi" << int(vbYes);
        QTest::newRow("no") << "Studio Rossi" << int(vbNo);
        // Blanks count as a name: Ok asks its question rather than warning.
        QTest::newRow("blanks only") << "   " << int(vbYes);
    }

    void okAsksBeforeClosing()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        frmRegister& d = dialog();
        QTest::keyClicks(d.Text1, name);
        // Queued before the click, because the question is asked inside it.
        MsgBoxSeam::pushAnswer(answer);
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Se i dati inseriti sono corretti premere 'Si'.\r\n"
                                                 "Attenzione! I dati verranno visualizzati nell'intestazione\r\n"
                                                 "delle fatture da stampare.\r\n"
                                                 "Continuare?"));
        QCOMPARE(MsgBoxSeam::shown().last().style, int(vbYesNo | vbQuestion));
        // Yes unloads the dialog and confirms the name; No leaves it loaded with nothing
        // confirmed.
        QCOMPARE(frmRegister::isLoaded(), answer == vbNo);
        QCOMPARE(confirmed, answer == vbYes ? QStringList{name} : QStringList());
        // The name was stored while it was typed, whatever the answer.
        QCOMPARE(storedName(), name);
    }

    // With the settings' folder on a full disk the name confirmed cannot be stored: the user is
    // told after the question, and the name heads this run's invoices.
    void aNameNotStoredIsTold()
    {
        SaveSetting(AppName, "Text1", "text", "");
        const QByteArray before = TestEnv::readFile(SettingsFilePath());
        frmRegister& d = dialog();
        MsgBoxSeam::pushAnswer(vbYes);
        {
            // Half the file's former size, so rewriting the settings must fail; the limit ends
            // with the scope, before the file is read back.
            FileSizeLimit disk(before.size() / 2);
            QTest::keyClicks(d.Text1, "Studio Rossi");
            QTest::mouseClick(d.Command1, Qt::LeftButton);
        }
        QCOMPARE(MsgBoxSeam::shown().size(), 2);
        QCOMPARE(MsgBoxSeam::shown()[1].text, AvvisoImpostazioniNonSalvate());
        QCOMPARE(MsgBoxSeam::shown()[1].icon(), int(vbCritical));
        // The failed save leaves the settings file byte for byte as it was.
        QCOMPARE(TestEnv::readFile(SettingsFilePath()), before);
        QVERIFY(!frmRegister::isLoaded());
        QCOMPARE(confirmed, QStringList{"Studio Rossi"});
        QCOMPARE(NomeIntestatario, QString("Studio Rossi"));
    }

    // "Cancella", or the window manager's close button, drops what was typed: the name stored
    // when the dialog was shown is stored again and is the issuer's name.
    void cancelAsksAndPutsBackTheFormerName_data()
    {
        QTest::addColumn<bool>("titleBar");
        QTest::addColumn<int>("answer");
        QTest::newRow("Cancella, yes") << false << int(vbYes);
        QTest::newRow("Cancella, no") << false << int(vbNo);
        QTest::newRow("title bar, yes") << true << int(vbYes);
        QTest::newRow("title bar, no") << true << int(vbNo);
    }

    void cancelAsksAndPutsBackTheFormerName()
    {
        QFETCH(bool, titleBar);
        QFETCH(int, answer);
        // As at start-up: the stored name is loaded into the box.
        SaveSetting(AppName, "Text1", "text", "Studio Rossi");
        GetTextSetting(AppName, frmRegister::instance().Text1);
        frmRegister& d = dialog();
        // Selecting all makes the typing replace the loaded name instead of adding to it.
        d.Text1->selectAll();
        QTest::keyClicks(d.Text1, "Mario");
        QCOMPARE(storedName(), QString("Mario"));
        MsgBoxSeam::pushAnswer(answer);
        // Both routes must lead to the same single question; the title-bar route needs
        // closeFromTitleBar because the window has no close button.
        if (titleBar)
            closeFromTitleBar(&d);
        else
            QTest::mouseClick(d.Command2, Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Annullare inserimento dati?"));
        QCOMPARE(MsgBoxSeam::shown().last().style, int(vbYesNo | vbQuestion));
        QCOMPARE(frmRegister::isLoaded(), answer == vbNo);
        // Yes puts back Studio Rossi, loaded before the dialog was shown; No keeps Mario, already
        // stored while it was typed.
        const QString name = answer == vbYes ? QString("Studio Rossi") : QString("Mario");
        QCOMPARE(storedName(), name);
        QCOMPARE(NomeIntestatario, name);
        QVERIFY(confirmed.isEmpty());
    }

    void enterMovesOnAndEscDoesNotClose()
    {
        frmRegister& d = dialog();
        // Activating the window and focusing the box lets the Return and Esc keys reach the dialog
        // as they would from the keyboard.
        QApplication::setActiveWindow(&d);
        d.Text1->setFocus();
        QTest::keyClicks(d.Text1, "Mario");
        QTest::keyClick(d.Text1, Qt::Key_Return);
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        // Return moves the focus on to Command2 without pressing Ok, as no message was shown.
        QVERIFY(d.Command2->hasFocus());
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        // Nor does a close from the program (its end): the name stays as typed.
        QVERIFY(!d.close());
        QVERIFY(frmRegister::isLoaded());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QCOMPARE(NomeIntestatario, QString("Mario"));
    }

    // Once closed, the dialog shows an empty box the next time; cancelling it then without
    // typing keeps the name.
    void aSecondShowingStartsEmpty()
    {
        frmRegister& d = dialog();
        QTest::keyClicks(d.Text1, "Mario");
        MsgBoxSeam::pushAnswer(vbYes);
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        QVERIFY(!frmRegister::isLoaded());
        // A new showing after Ok has an empty box, not the Mario typed before.
        frmRegister& again = dialog();
        QCOMPARE(again.Text1->text(), QString());
        MsgBoxSeam::pushAnswer(vbYes);
        // Cancel answered yes on the empty box puts back Mario, the name stored when this showing
        // began, not the empty text.
        QTest::mouseClick(again.Command2, Qt::LeftButton);
        QVERIFY(!frmRegister::isLoaded());
        QCOMPARE(NomeIntestatario, QString("Mario"));
        QCOMPARE(storedName(), QString("Mario"));
    }
};

BREVALTO_TEST_MAIN(TestRegister)
#include "tst_register.moc"
