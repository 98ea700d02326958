/*
 * Checks the invoice window's four option check boxes and the chooser that opens when the
 * expense-advance box is ticked. For each tick or untick the tests check the enabled state, the
 * colours, the default rates and the texts left in the fields. Each test gets a fresh environment
 * from invoiceTestEnv in init, which also sets the rivalsa and withholding defaults the tests
 * later expect (4, 20 and 100); cleanup drops it. A dialog that a click opens is answered by a
 * script queued on the environment's ModalDriver before that click, and seen() then lists the
 * dialogs that ran. When a test needs bank data, it fills the letterhead table directly through
 * cnDatabase.
 */
#include "support/InvoiceWindow.h"
#include "support/ModalDriver.h"
#include "support/TestEnv.h"

#include "base/platform/Convert.h"
#include "base/platform/Database.h"
#include "invoices/frmArticoloEsenzione.h"
#include "invoices/frmBrevalto.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>

// The option boxes of the invoice window (rivalsa, expense advances, withholding tax, payment
// note) and the VAT-exemption chooser of the expense advances.
class TestInvoiceOptions : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Points into the current env and is set again in each init, so it must not be used after
    // cleanup resets env.
    ModalDriver* modal = nullptr;

    // Clicks near the left edge at half the height, so the press lands inside the box whatever its
    // label width.
    static void click(QAbstractButton* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

    // Queues what the user does in the exemption chooser: clicks the option (0 for none), types
    // the reason when given, then presses the button.
    void inChooser(int option, const char* button, const QString& reason = QString())
    {
        // The script runs only when a dialog shows, so it must be queued before the click that
        // opens the chooser. A failing QCOMPARE or QVERIFY returns from this lambda only and
        // records the failure.
        modal->push([option, button, reason](QWidget* w) {
            QCOMPARE(w->objectName(), QString("frmArticoloEsenzione"));
            // Option 0 clicks no radio button, so the chooser is confirmed or cancelled with
            // nothing selected.
            if (option > 0) {
                auto* o = w->findChild<QRadioButton*>(QStringLiteral("Option%1").arg(option));
                QVERIFY(o);
                QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
            }
            // An empty reason types nothing; the text box takes input only once the fourth option
            // enables it, as chooserAsItOpens checks.
            if (!reason.isEmpty())
                QTest::keyClicks(w->findChild<QLineEdit*>("txtEsenzioneIVA"), reason);
            // The button is found by object name; these tests pass "OKButton" or "CancelButton".
            ClickButton(w, button);
        });
    }

    // Always writes the fixed company name first; bank must hold four values, bound in order to
    // Banca, ABI, CAB and CC.
    static void setLetterhead(const QVariantList& bank)
    {
        // One row per call, so a test that calls this once has a single letterhead for the payment
        // box to read.
        cnDatabase.execute(QStringLiteral("INSERT INTO DatiIntestazione (Nome_Azienda,Banca,ABI,CAB,CC) VALUES (?,?,?,?,?)"),
                           QVariantList{QStringLiteral("Studio Verdi")} + bank);
    }

private slots:
    // Runs before every test function and every data row, so each starts with a new window and
    // database. The three defaults written here are the values the tests expect a tick to show.
    void init()
    {
        env = invoiceTestEnv();
        Holders().txt_RIVALSA_default->setText(QStringLiteral("4"));
        Holders().txt_Ritenuta_default->setText(QStringLiteral("20"));
        Holders().txt_RitenutaSu_default->setText(QStringLiteral("100"));
        modal = &env->modal();
    }

    // Releases the environment that modal points into; modal is set again in the next init.
    void cleanup() { env.reset(); }

    // Ticking fills the rate from the rivalsa default and enables both fields but leaves the
    // amount untouched. Unticking empties both fields and greys them.
    void rivalsaTakesItsDefaultAndClearsWhenUnticked()
    {
        frmBrevalto& f = composingInvoiceWithClient();
        // A stale amount typed before the tick shows that ticking does not recalculate or clear
        // it.
        f.txtImportoRivalsa->setText(QStringLiteral("€ 9,00"));
        click(f.CheckRivalsa);
        QCOMPARE(f.CheckRivalsa->checkState(), Qt::Checked);
        QVERIFY(OwnEnabled(f.ComboPercentualeRivalsa));
        QCOMPARE(BackColor(f.ComboPercentualeRivalsa), ColoreBianco);
        QCOMPARE(f.ComboPercentualeRivalsa->currentText(), QString("4"));
        QVERIFY(OwnEnabled(f.txtImportoRivalsa));
        // The amount waits for the next calculation.
        QCOMPARE(f.txtImportoRivalsa->text(), QString("€ 9,00"));

        click(f.CheckRivalsa);
        QCOMPARE(f.CheckRivalsa->checkState(), Qt::Unchecked);
        QCOMPARE(f.ComboPercentualeRivalsa->currentText(), QString());
        QVERIFY(!OwnEnabled(f.ComboPercentualeRivalsa));
        QCOMPARE(BackColor(f.ComboPercentualeRivalsa), ColoreGrigio);
        QVERIFY(!OwnEnabled(f.txtImportoRivalsa));
        QCOMPARE(f.txtImportoRivalsa->text(), QString());
    }

    // With an empty default, a tick still enables the rate box and simply leaves it blank.
    void rivalsaWithoutDefaultLeavesTheRateEmpty()
    {
        Holders().txt_RIVALSA_default->setText(QString());
        frmBrevalto& f = composingInvoiceWithClient();
        // setChecked instead of a click: the programmatic change is expected to run the same
        // handling as a user tick.
        f.CheckRivalsa->setChecked(true);
        QCOMPARE(f.ComboPercentualeRivalsa->currentText(), QString());
        QVERIFY(OwnEnabled(f.ComboPercentualeRivalsa));
    }

    // Unlike rivalsa, unticking the withholding clears only the amount and the base and keeps the
    // typed rates, greyed. Ticking again puts the defaults back.
    void withholdingTakesItsDefaultsAndKeepsThemGreyedWhenUnticked()
    {
        frmBrevalto& f = composingInvoiceWithClient();
        click(f.CheckRitenuta);
        for (QComboBox* c : {f.ComboRitenuta, f.ComboRitenutaSu}) {
            QVERIFY(OwnEnabled(c));
            QCOMPARE(BackColor(c), ColoreBianco);
        }
        QCOMPARE(f.ComboRitenuta->currentText(), QString("20"));
        QCOMPARE(f.ComboRitenutaSu->currentText(), QString("100"));

        // Rates other than the defaults, so the untick and the re-tick can be told apart from a
        // reset.
        f.ComboRitenuta->setEditText(QStringLiteral("10"));
        f.ComboRitenutaSu->setEditText(QStringLiteral("50"));
        f.txtRitenutaAcconto->setText(QStringLiteral("€ 20,00"));
        f.LabelRitenuta->setText(QStringLiteral("€ 200,00"));
        click(f.CheckRitenuta);
        QCOMPARE(f.txtRitenutaAcconto->text(), QString());
        QCOMPARE(f.LabelRitenuta->text(), QString());
        for (QComboBox* c : {f.ComboRitenuta, f.ComboRitenutaSu}) {
            QVERIFY(!OwnEnabled(c));
            QCOMPARE(BackColor(c), ColoreGrigio);
        }
        QCOMPARE(f.ComboRitenuta->currentText(), QString("10"));
        QCOMPARE(f.ComboRitenutaSu->currentText(), QString("50"));

        // Ticked again, the defaults come back.
        click(f.CheckRitenuta);
        QCOMPARE(f.ComboRitenuta->currentText(), QString("20"));
        QCOMPARE(f.ComboRitenutaSu->currentText(), QString("100"));
    }

    // Of "2a%,0 " only the digits 2 and 0 reach the combo's text; the letter, the per cent sign,
    // the comma and the blank are all dropped, while Backspace still edits.
    void onlyDigitsAreTypedAsTheWithholdingRate()
    {
        frmBrevalto& f = composingInvoiceWithClient();
        f.CheckRitenuta->setChecked(true);
        // Cleared first so the typed keys make up the whole text.
        f.ComboRitenuta->setEditText(QString());
        f.ComboRitenuta->setFocus();
        // Key events go to the focused widget, so the test waits for focus before typing.
        QTRY_VERIFY(f.ComboRitenuta->hasFocus());
        QTest::keyClicks(f.ComboRitenuta, QStringLiteral("2a%,0 "));
        QCOMPARE(f.ComboRitenuta->currentText(), QString("20"));
        QTest::keyClick(f.ComboRitenuta, Qt::Key_Backspace);
        QCOMPARE(f.ComboRitenuta->currentText(), QString("2"));
    }

    // One row per option box, given by object name for findChild.
    void enterTogglesAnOptionBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("rivalsa") << "CheckRivalsa";
        QTest::newRow("expense advances") << "CheckSpese";
        QTest::newRow("withholding") << "CheckRitenuta";
        QTest::newRow("payment") << "CheckPagamento";
    }

    void enterTogglesAnOptionBox()
    {
        QFETCH(QString, box);
        frmBrevalto& f = composingInvoiceWithClient();
        auto* option = f.findChild<QCheckBox*>(box);
        QVERIFY(option);
        // Only the expense-advance box opens the chooser on a tick, so only for it is a script
        // queued that picks the first option and confirms.
        if (option == f.CheckSpese)
            inChooser(1, "OKButton");
        // Counts toggles, so the two key presses must toggle exactly once each.
        QSignalSpy clicks(option, &QCheckBox::toggled);
        option->setFocus();
        QTRY_VERIFY(option->hasFocus());
        // Return ticks and keypad Enter unticks, so both keys are covered.
        QTest::keyClick(option, Qt::Key_Return);
        QCOMPARE(option->checkState(), Qt::Checked);
        QTest::keyClick(option, Qt::Key_Enter);
        QCOMPARE(option->checkState(), Qt::Unchecked);
        QCOMPARE(clicks.count(), 2);
        // Enter stayed on the box: it does not move to the next field.
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(option));
    }

    // Ticking the payment box appends the letterhead's bank name and its ABI, CAB and C/C lines,
    // separated by CR LF, directly after whatever was typed, including the typed trailing blank.
    void paymentAppendsTheBankDataOfTheLetterhead()
    {
        setLetterhead({QStringLiteral("Banca dell'Adriatico"), QStringLiteral("01005"), QStringLiteral("03200"),
                       QStringLiteral("000012345")});
        frmBrevalto& f = composingInvoiceWithClient();
        QTest::keyClicks(f.txtPagamento, QStringLiteral("Bonifico a 30 giorni "));
        click(f.CheckPagamento);
        QCOMPARE(BackColor(f.txtPagamento), ColoreBianco);
        QCOMPARE(f.txtPagamento->text(), QString("Bonifico a 30 giorni Banca dell'Adriatico\r\nABI: 01005\r\n"
                                                 "CAB: 03200\r\nC/C: 000012345"));
        // The letterhead recordset is closed again once the bank data has been read.
        QVERIFY(!rsIntestazione.isOpen());

        // Unticked the note is emptied, so ticking again gives the bank data once.
        click(f.CheckPagamento);
        QCOMPARE(BackColor(f.txtPagamento), ColoreGrigio);
        QCOMPARE(f.txtPagamento->text(), QString());
        click(f.CheckPagamento);
        QCOMPARE(f.txtPagamento->text(), QString("Banca dell'Adriatico\r\nABI: 01005\r\nCAB: 03200\r\nC/C: 000012345"));
        // Neither tick raised a message box.
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    // Null and empty bank fields both keep their prefix with nothing after it; with no note typed,
    // the text starts at the bank name.
    void paymentKeepsThePrefixesOfMissingBankData()
    {
        setLetterhead({QStringLiteral("Banca Etica"), QVariant(), QString(), QVariant()});
        frmBrevalto& f = composingInvoiceWithClient();
        f.CheckPagamento->setChecked(true);
        QCOMPARE(f.txtPagamento->text(), QString("Banca Etica\r\nABI: \r\nCAB: \r\nC/C: "));
    }

    // With an empty letterhead table the note turns ColoreBianco and keeps its text without a
    // message. With the database closed the same happens, but one critical message reports it.
    void paymentWithoutLetterheadOrDatabaseOnlyTurnsWhite_data()
    {
        QTest::addColumn<bool>("database");
        QTest::newRow("empty letterhead") << true;
        QTest::newRow("no database") << false;
    }

    void paymentWithoutLetterheadOrDatabaseOnlyTurnsWhite()
    {
        QFETCH(bool, database);
        frmBrevalto& f = composingInvoiceWithClient();
        // The database is closed after the window is composed, so only the letterhead read meets
        // it closed.
        if (!database)
            ChiudiDatabase();
        f.txtPagamento->setText(QStringLiteral("Contanti"));
        f.CheckPagamento->setChecked(true);
        QCOMPARE(BackColor(f.txtPagamento), ColoreBianco);
        QCOMPARE(f.txtPagamento->text(), QString("Contanti"));
        QVERIFY(!rsIntestazione.isOpen());
        if (database) {
            QVERIFY(MsgBoxSeam::shown().isEmpty());
            return;
        }
        // A letterhead that cannot be read is reported.
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].text,
                 QString("Impossibile leggere i dati bancari dell'intestazione.\r\nNessun database aperto."));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
    }

    // Checks the chooser's texts, size and starting state from inside its own script, then answers
    // with Return on the third option. The window then shows that article in parentheses.
    void chooserAsItOpens()
    {
        frmBrevalto& f = composingInvoiceWithClient();
        modal->push([](QWidget* w) {
            auto* chooser = qobject_cast<frmArticoloEsenzione*>(w);
            QVERIFY(chooser);
            QCOMPARE(chooser->windowTitle(), QString("Articolo Esenzione IVA"));
            QCOMPARE(chooser->size(), QSize(Twips(5190), Twips(3960)));
            QCOMPARE(chooser->Label1->text(), QString("Specificare uno degli articoli di esenzione"));
            QCOMPARE(chooser->Option1->text(), QString("Art. 10 D.p.r. 633/72"));
            QCOMPARE(chooser->Option2->text(), QString("Art. 15 D.p.r. 633/72"));
            QCOMPARE(chooser->Option3->text(), QString("Art. 74 D.p.r. 633/72"));
            QCOMPARE(chooser->Option4->text(), QString("Altro (specificare nel riquadro sottostante)"));
            QCOMPARE(chooser->CancelButton->text(), QString("&Annulla"));
            QCOMPARE(chooser->OKButton->text(), QString("&OK"));
            QCOMPARE(chooser->txtEsenzioneIVA->toolTip(), QString("Specificare la causale per l'esenzione IVA"));
            for (QRadioButton* o : {chooser->Option1, chooser->Option2, chooser->Option3, chooser->Option4})
                QVERIFY(!o->isChecked());
            QVERIFY(!chooser->txtEsenzioneIVA->isEnabled());
            QCOMPARE(chooser->txtEsenzioneIVA->text(), QString());
            // QTRY_COMPARE, because focus reaches the first option through the event loop after
            // the dialog shows.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(chooser->Option1));
            // Esc does not close it.
            QTest::keyClick(chooser, Qt::Key_Escape);
            QVERIFY(chooser->isVisible());
            // The free text is usable only under the fourth option.
            QTest::mouseClick(chooser->Option4, Qt::LeftButton, {}, QPoint(6, chooser->Option4->height() / 2));
            QVERIFY(chooser->txtEsenzioneIVA->isEnabled());
            QCOMPARE(BackColor(chooser->txtEsenzioneIVA), ColoreBianco);
            // Moving from the fourth option to the third disables and greys the free text again.
            QTest::mouseClick(chooser->Option3, Qt::LeftButton, {}, QPoint(6, chooser->Option3->height() / 2));
            QVERIFY(!chooser->txtEsenzioneIVA->isEnabled());
            QCOMPARE(BackColor(chooser->txtEsenzioneIVA), ColoreGrigio);
            // Enter on an option confirms it.
            QTest::keyClick(chooser->Option3, Qt::Key_Return);
        });
        click(f.CheckSpese);
        QCOMPARE(modal->seen(), QStringList{"frmArticoloEsenzione"});
        QCOMPARE(f.CheckSpese->checkState(), Qt::Checked);
        QCOMPARE(f.txtArticoloEsenzione->text(), QString("(Art. 74 D.p.r. 633/72)"));
        // Once the click has returned, the chooser is no longer loaded.
        QVERIFY(!frmArticoloEsenzione::isLoaded());
    }

    // Options 1 to 3 give fixed articles in parentheses; option 4 gives the typed reason as typed,
    // or an empty text when nothing was typed. No option leaves the earlier "(prima)" in place.
    void chosenArticleGoesIntoTheInvoice_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("article");
        QTest::newRow("article 10") << 1 << "" << "(Art. 10 D.p.r. 633/72)";
        QTest::newRow("article 15") << 2 << "" << "(Art. 15 D.p.r. 633/72)";
        QTest::newRow("article 74") << 3 << "" << "(Art. 74 D.p.r. 633/72)";
        QTest::newRow("other, typed") << 4 << "Art. 8 l'esportazione" << "Art. 8 l'esportazione";
        QTest::newRow("other, nothing typed") << 4 << "" << "";
        QTest::newRow("no option: unchanged") << 0 << "" << "(prima)";
    }

    void chosenArticleGoesIntoTheInvoice()
    {
        QFETCH(int, option);
        QFETCH(QString, reason);
        QFETCH(QString, article);
        frmBrevalto& f = composingInvoiceWithClient();
        // A known earlier text, so the no-option row can show it was left alone.
        f.txtArticoloEsenzione->setText(QStringLiteral("(prima)"));
        inChooser(option, "OKButton", reason);
        click(f.CheckSpese);
        QCOMPARE(f.CheckSpese->checkState(), Qt::Checked);
        QCOMPARE(f.txtArticoloEsenzione->text(), article);
        // Whatever was chosen, OK leaves the amount field enabled and visible inside a
        // ColoreBianco frame.
        QVERIFY(OwnEnabled(f.txtImportoSpeseAnticipate));
        QVERIFY(f.txtImportoSpeseAnticipate->isVisibleTo(&f));
        QVERIFY(f.ShapeImportoSpeseAnticipate->isVisibleTo(&f));
        QCOMPARE(f.ShapeImportoSpeseAnticipate->fillColor(), ColoreBianco);
    }

    // Annulla unticks the box again and empties both the article and the amount, even though an
    // option was clicked first.
    void cancelInTheChooserUnticksTheAdvances()
    {
        frmBrevalto& f = composingInvoiceWithClient();
        f.txtImportoSpeseAnticipate->setText(QStringLiteral("€ 30,00"));
        inChooser(2, "CancelButton");
        click(f.CheckSpese);
        QCOMPARE(f.CheckSpese->checkState(), Qt::Unchecked);
        QCOMPARE(f.txtArticoloEsenzione->text(), QString());
        QCOMPARE(f.txtImportoSpeseAnticipate->text(), QString());
        QVERIFY(!OwnEnabled(f.txtImportoSpeseAnticipate));
        QCOMPARE(f.ShapeImportoSpeseAnticipate->fillColor(), ColoreGrigio);
        // Shown again once the chooser has closed.
        QVERIFY(f.txtImportoSpeseAnticipate->isVisibleTo(&f));
    }

    // Closing the chooser with close() keeps the box ticked and the earlier article, and drops the
    // option and text entered.
    void closingTheChooserChangesNothing()
    {
        frmBrevalto& f = composingInvoiceWithClient();
        f.txtArticoloEsenzione->setText(QStringLiteral("(prima)"));
        modal->push([](QWidget* w) {
            // Clicks at (6, 6) rather than mid-height, which is enough to select the option.
            QTest::mouseClick(w->findChild<QRadioButton*>("Option4"), Qt::LeftButton, {}, QPoint(6, 6));
            QTest::keyClicks(w->findChild<QLineEdit*>("txtEsenzioneIVA"), QStringLiteral("scritto"));
            w->close();
        });
        click(f.CheckSpese);
        QCOMPARE(f.CheckSpese->checkState(), Qt::Checked);
        QCOMPARE(f.txtArticoloEsenzione->text(), QString("(prima)"));
        QVERIFY(!frmArticoloEsenzione::isLoaded());

        // The next opening starts afresh.
        modal->push([](QWidget* w) {
            auto* chooser = qobject_cast<frmArticoloEsenzione*>(w);
            QVERIFY(chooser);
            QVERIFY(!chooser->Option4->isChecked());
            QCOMPARE(chooser->txtEsenzioneIVA->text(), QString());
            QVERIFY(!chooser->txtEsenzioneIVA->isEnabled());
            ClickButton(chooser, "CancelButton");
        });
        click(f.CheckSpese);   // unticked: no chooser
        click(f.CheckSpese);
        // Two dialogs in all, the closed one and this cancelled one; the untick between them
        // opened none.
        QCOMPARE(modal->seen().size(), 2);
    }

    // Once the advances are ticked, picking rate 0 on their VAT combo opens the chooser again.
    // Cancelling it unticks the box, hides the amount field and empties both texts.
    void choosingNoVatForTheAdvancesAsksForTheArticle()
    {
        frmBrevalto& f = composingInvoiceWithClient();
        inChooser(1, "OKButton");
        click(f.CheckSpese);
        f.txtImportoSpeseAnticipate->setText(QStringLiteral("€ 30,00"));

        // Choosing "0" asks again; "Annulla" then drops the advances.
        inChooser(0, "CancelButton");
        // Index -1 first, so that moving to entry 0 is a change of selection.
        SelectEntry(f.ComboIVASpeseAnticipate, -1);
        SelectEntry(f.ComboIVASpeseAnticipate, 0);
        QCOMPARE(f.CheckSpese->checkState(), Qt::Unchecked);
        // Unlike cancelling at the tick, this path leaves the amount field hidden.
        QVERIFY(!f.txtImportoSpeseAnticipate->isVisibleTo(&f));
        QCOMPARE(f.txtImportoSpeseAnticipate->text(), QString());
        QCOMPARE(f.txtArticoloEsenzione->text(), QString());
    }

    // Without composingInvoiceWithClient the window keeps the state instance() gives it. In that
    // state, ticking, picking rate 0 and unticking open no chooser and leave the article and the
    // enabled amount field as they were.
    void browsingNeverAsksForAnArticle()
    {
        frmBrevalto& f = frmBrevalto::instance();
        f.txtArticoloEsenzione->setText(QStringLiteral("(Art. 10 D.p.r. 633/72)"));
        f.CheckSpese->setChecked(true);
        SelectEntry(f.ComboIVASpeseAnticipate, -1);
        SelectEntry(f.ComboIVASpeseAnticipate, 0);
        f.CheckSpese->setChecked(false);
        QVERIFY(modal->seen().isEmpty());
        QCOMPARE(f.txtArticoloEsenzione->text(), QString("(Art. 10 D.p.r. 633/72)"));
        QVERIFY(OwnEnabled(f.txtImportoSpeseAnticipate));
    }
};

BREVALTO_TEST_MAIN(TestInvoiceOptions)
#include "tst_invoiceoptions.moc"
