#include "support/TestEnv.h"

#include "documents/frmRegister.h"
#include "platform/AppInfo.h"
#include "platform/Convert.h"
#include "platform/MsgBox.h"
#include "platform/ControlSettings.h"
#include "platform/Settings.h"

#include <QApplication>

// The issuer-name dialog: every change stores the name; the buttons only close the dialog.
class TestRegister : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    QStringList confirmed;

    static QString storedName() { return GetSetting(AppName, "Text1", "text"); }

    frmRegister& dialog()
    {
        frmRegister& d = frmRegister::instance();
        d.show();
        return d;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        NomeIntestatario.clear();
        confirmed.clear();
        frmRegister::NomeConfermato = [this](const QString& name) { confirmed << name; };
    }

    void cleanup()
    {
        frmRegister::NomeConfermato = nullptr;
        frmRegister::discard();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
    }

    void typingStoresAtOnce()
    {
        frmRegister& d = dialog();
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
        GetTextSetting(AppName, d.Text1);
        QCOMPARE(NomeIntestatario, QString("Anna Bianchi"));
    }

    void okWithAnEmptyNameWarns()
    {
        frmRegister& d = dialog();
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
        QTest::newRow("blanks only") << "   " << int(vbYes);
    }

    void okAsksBeforeClosing()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        frmRegister& d = dialog();
        QTest::keyClicks(d.Text1, name);
        MsgBoxSeam::pushAnswer(answer);
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Se i dati inseriti sono corretti premere 'Si'.\r\n"
                                                 "Attenzione! I dati verranno visualizzati nell'intestazione\r\n"
                                                 "delle fatture da stampare.\r\n"
                                                 "Continuare?"));
        QCOMPARE(MsgBoxSeam::shown().last().style, int(vbYesNo | vbQuestion));
        QCOMPARE(frmRegister::isLoaded(), answer == vbNo);
        QCOMPARE(confirmed, answer == vbYes ? QStringList{name} : QStringList());
        // The name was stored while it was typed, whatever the answer.
        QCOMPARE(storedName(), name);
    }

    void cancelAsksAndKeepsTheName_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(vbYes);
        QTest::newRow("no") << int(vbNo);
    }

    void cancelAsksAndKeepsTheName()
    {
        QFETCH(int, answer);
        frmRegister& d = dialog();
        QTest::keyClicks(d.Text1, "Mario");
        MsgBoxSeam::pushAnswer(answer);
        QTest::mouseClick(d.Command2, Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Annullare inserimento dati?"));
        QCOMPARE(frmRegister::isLoaded(), answer == vbNo);
        QCOMPARE(storedName(), QString("Mario"));
        QCOMPARE(NomeIntestatario, QString("Mario"));
        QVERIFY(confirmed.isEmpty());
    }

    void enterMovesOnAndEscDoesNotClose()
    {
        frmRegister& d = dialog();
        QApplication::setActiveWindow(&d);
        d.Text1->setFocus();
        QTest::keyClicks(d.Text1, "Mario");
        QTest::keyClick(d.Text1, Qt::Key_Return);
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QVERIFY(d.Command2->hasFocus());
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void aSecondShowingStartsEmpty()
    {
        frmRegister& d = dialog();
        QTest::keyClicks(d.Text1, "Mario");
        MsgBoxSeam::pushAnswer(vbYes);
        QTest::mouseClick(d.Command2, Qt::LeftButton);
        QVERIFY(!frmRegister::isLoaded());
        QCOMPARE(dialog().Text1->text(), QString());
        QCOMPARE(NomeIntestatario, QString("Mario"));
        QCOMPARE(storedName(), QString("Mario"));
    }
};

BREVALTO_TEST_MAIN(TestRegister)
#include "tst_register.moc"
