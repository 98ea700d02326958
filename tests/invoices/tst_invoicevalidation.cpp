/*
 * Runs the invoice check ControllaDatiFattura once per data row, against a window that
 * validInvoice fills so that every check passes. Each row names one entry of the changes map, and
 * that entry breaks or alters a single part of the invoice. The test applies the change, unlocks
 * the window, parks the focus on cmdCalcola and then calls the check. MsgBoxSeam's record of shown
 * messages must then be empty for a passing row. For a failing row it must hold exactly one
 * message with the expected text, icon, OK-only buttons and title, and the focus must be where the
 * row expects. init and cleanup give each row its own TestEnv with an open database.
 */
#include "support/InvoiceWindow.h"
#include "support/TestEnv.h"

#include "invoices/frmBrevalto.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

#include <QApplication>

#include <functional>

// The check of an invoice before it is stored: fifteen presence checks in a fixed order, the
// first that fails reported with its message, icon and focus.
class TestInvoiceValidation : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // The window shown and active, holding an invoice that passes every check, open for input.
    static frmBrevalto& validInvoice()
    {
        // setText works on read-only line edits, so the boxes can be filled before the window is
        // unlocked; the caller applies its change first and then calls openForInput.
        frmBrevalto& f = shownInvoiceWindow();
        f.txtNumeroFattura->setText(QStringLiteral("7 - 2024"));
        f.txtAnagrafica[Anagrafica::Cognome]->setText(QStringLiteral("Rossi"));
        f.txtNome->setText(QStringLiteral("Mario"));
        // Both the fiscal code and the VAT number are filled, so clearing only one of them still
        // satisfies the either-or check, as the "fiscal code alone" and "VAT number alone" cases
        // show.
        f.txtAnagrafica[Anagrafica::CodiceFiscale]->setText(QStringLiteral("RSSMRA80A01H501U"));
        f.txtAnagrafica[Anagrafica::PartitaIVA]->setText(QStringLiteral("01234567890"));
        f.txtAnagrafica[Anagrafica::Indirizzo]->setText(QStringLiteral("Via Roma, 1"));
        f.txtAnagrafica[Anagrafica::CAP]->setText(QStringLiteral("00100"));
        f.txtAnagrafica[Anagrafica::Provincia]->setText(QStringLiteral("RM"));
        f.txtAnagrafica[Anagrafica::Citta]->setText(QStringLiteral("Roma"));
        f.PrestazioneSingola[0]->setText(QStringLiteral("Consulenza"));
        f.txtImportoPrestazioni[0]->setText(QStringLiteral("€ 100,00"));
        // The rate is set as edit text. An empty text fails, but a single space passes ("VAT rate
        // of a space"), unlike the text boxes, where spaces count as missing.
        f.ComboIVAApplicata->setEditText(QStringLiteral("20"));
        return f;
    }

    // Opens the body for input after the options are set, so that ticking the expense advances
    // asks for no article.
    static void openForInput(frmBrevalto& f)
    {
        f.SbloccaAnagrafica();
        f.SbloccaFattura();
    }

    using Change = std::function<void(frmBrevalto&)>;

    // Looked up by the change column of the data rows. It is built once, on first use, and shared
    // by all rows, so each lambda edits only the window it is given.
    static const QMap<QString, Change>& changes()
    {
        static const QMap<QString, Change> all = {
            {"number of spaces", [](frmBrevalto& f) { f.txtNumeroFattura->setText("   "); }},
            {"no surname", [](frmBrevalto& f) { f.txtAnagrafica[Anagrafica::Cognome]->setText(" "); }},
            {"no fiscal code nor VAT number",
             [](frmBrevalto& f) {
                 // An empty fiscal code and a VAT number of only spaces both count as absent, so
                 // the either-or check fails.
                 f.txtAnagrafica[Anagrafica::CodiceFiscale]->setText("");
                 f.txtAnagrafica[Anagrafica::PartitaIVA]->setText("  ");
             }},
            {"no address", [](frmBrevalto& f) { f.txtAnagrafica[Anagrafica::Indirizzo]->setText(""); }},
            {"no postcode", [](frmBrevalto& f) { f.txtAnagrafica[Anagrafica::CAP]->setText(" "); }},
            {"no province", [](frmBrevalto& f) { f.txtAnagrafica[Anagrafica::Provincia]->setText(""); }},
            {"no town", [](frmBrevalto& f) { f.txtAnagrafica[Anagrafica::Citta]->setText(""); }},
            {"first description of spaces", [](frmBrevalto& f) { f.PrestazioneSingola[0]->setText("   "); }},
            {"line 3 without amount", [](frmBrevalto& f) { f.PrestazioneSingola[2]->setText("Parere"); }},
            {"line 4 without description", [](frmBrevalto& f) { f.txtImportoPrestazioni[3]->setText("€ 5,00"); }},
            {"no VAT rate", [](frmBrevalto& f) { f.ComboIVAApplicata->setEditText(""); }},
            {"rivalsa without rate",
             [](frmBrevalto& f) {
                 // No focus is expected for this case: the check leaves the focus on cmdCalcola.
                 f.CheckRivalsa->setChecked(true);
                 f.ComboPercentualeRivalsa->setEditText("");
             }},
            {"advances without their VAT rate",
             [](frmBrevalto& f) {
                 // The amount is filled, so this case stops at the advances' VAT rate, which is
                 // checked before their amount.
                 f.CheckSpese->setChecked(true);
                 f.txtImportoSpeseAnticipate->setText("€ 30,00");
                 f.ComboIVASpeseAnticipate->setEditText("");
             }},
            {"advances without amount",
             [](frmBrevalto& f) {
                 // ComboIVASpeseAnticipate keeps its opening text "0", so the advances' VAT-rate
                 // check passes and the missing amount is what fails.
                 f.CheckSpese->setChecked(true);
                 f.txtImportoSpeseAnticipate->setText("");
             }},
            {"withholding without rate",
             [](frmBrevalto& f) {
                 // The expected focus, ComboRitenuta, is matched through focusOn, because the
                 // combo is editable.
                 f.CheckRitenuta->setChecked(true);
                 f.ComboRitenuta->setEditText("");
             }},
            // Cases that pass.
            {"fiscal code alone", [](frmBrevalto& f) { f.txtAnagrafica[Anagrafica::PartitaIVA]->setText(""); }},
            {"VAT number alone", [](frmBrevalto& f) { f.txtAnagrafica[Anagrafica::CodiceFiscale]->setText(""); }},
            {"VAT rate of a space", [](frmBrevalto& f) { f.ComboIVAApplicata->setEditText(" "); }},
            {"withholding without share",
             [](frmBrevalto& f) {
                 // Only the withholding rate is checked; an empty share in ComboRitenutaSu still
                 // passes.
                 f.CheckRitenuta->setChecked(true);
                 f.ComboRitenuta->setEditText("20");
                 f.ComboRitenutaSu->setEditText("");
             }},
            {"amount that is not a number", [](frmBrevalto& f) { f.txtImportoPrestazioni[0]->setText("abc"); }},
            {"every option complete",
             [](frmBrevalto& f) {
                 // All three options are ticked and filled. The advances' VAT rate keeps its
                 // opening "0", and ComboRitenutaSu keeps the text it opened with.
                 f.CheckRivalsa->setChecked(true);
                 f.ComboPercentualeRivalsa->setEditText("4");
                 f.CheckSpese->setChecked(true);
                 f.txtImportoSpeseAnticipate->setText("€ 30,00");
                 f.CheckRitenuta->setChecked(true);
                 f.ComboRitenuta->setEditText("20");
             }},
            // Across lines: every line is checked for its amount before any for its description.
            {"amount missing on a later line than a description",
             [](frmBrevalto& f) {
                 f.txtImportoPrestazioni[1]->setText("€ 5,00");
                 f.PrestazioneSingola[3]->setText("Parere");
             }},
            {"two lines without amount",
             [](frmBrevalto& f) {
                 f.PrestazioneSingola[3]->setText("Parere");
                 f.PrestazioneSingola[1]->setText("Sopralluogo");
             }},
            {"later description of spaces needs an amount", [](frmBrevalto& f) { f.PrestazioneSingola[4]->setText(" "); }},
        };
        return all;
    }

    // The focus is on `name`, or inside it (the text of an editable list).
    static bool focusOn(const QString& name)
    {
        // focusWidget is null when nothing has focus, so both branches test w first.
        const QWidget* w = QApplication::focusWidget();
        if (w && w->objectName() == name)
            return true;
        // An editable combo keeps its typing box as a child, and the focus can sit on that child;
        // the parent combo's name then counts as the match.
        return w && qobject_cast<QComboBox*>(w->parentWidget()) && w->parentWidget()->objectName() == name;
    }

private slots:
    void init()
    {
        // Qt Test runs init before every data row and cleanup after it, so each row starts from a
        // new environment whose database is opened here.
        env = std::make_unique<TestEnv>();
        env->openDatabase();
    }

    void cleanup() { env.reset(); }

    void checksInTheirOrder_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");   // empty: the invoice passes
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");     // empty: the focus stays where it was

        // The icon column is declared as int, and QTest asserts that each value has its column's
        // exact type, so the constant is converted here; the "11" row converts vbInformation the
        // same way.
        const int excl = vbExclamation;
        // The focus names are object names with an index suffix: the surname box is
        // txtAnagrafica_5 and the fiscal code box is txtAnagrafica_0.
        QTest::newRow("1") << "number of spaces" << "Inserire il Numero della Fattura." << excl << "txtNumeroFattura";
        QTest::newRow("2") << "no surname" << "Inserire il Cognome o Ragione Sociale del Cliente." << excl
                           << "txtAnagrafica_5";
        QTest::newRow("3") << "no fiscal code nor VAT number" << "Inserire il Codice Fiscale o la Partita IVA." << excl
                           << "txtAnagrafica_0";
        QTest::newRow("4") << "no address" << "Inserire l'indirizzo." << excl << "txtAnagrafica_1";
        QTest::newRow("5") << "no postcode" << "Inserire il CAP." << excl << "txtAnagrafica_2";
        QTest::newRow("6") << "no province" << "Inserire la provincia." << excl << "txtAnagrafica_3";
        QTest::newRow("7") << "no town" << "Inserire la città." << excl << "txtAnagrafica_4";
        QTest::newRow("8") << "first description of spaces"
                           << "Per completare la fattura è necessario inserire almeno una prestazione professionale."
                           << excl << "PrestazioneSingola_0";
        QTest::newRow("9") << "line 3 without amount" << "Inserire l'importo della prestazione." << excl
                           << "txtImportoPrestazioni_2";
        QTest::newRow("10") << "line 4 without description" << "Inserire la descrizione." << excl
                            << "PrestazioneSingola_3";
        // The only check that uses vbInformation rather than vbExclamation.
        QTest::newRow("11") << "no VAT rate" << "Selezionare l'aliquota IVA." << int(vbInformation)
                            << "ComboIVAApplicata";
        // With an empty focus, the test expects cmdCalcola, where the focus was parked, to keep
        // it.
        QTest::newRow("12") << "rivalsa without rate" << "Impostare l'aliquota relativa alla rivalsa." << excl << "";
        QTest::newRow("13") << "advances without their VAT rate" << "Impostare l'IVA relativa alle spese anticipate."
                            << excl << "";
        QTest::newRow("14") << "advances without amount" << "Digitare l'importo relativo alle spese anticipate."
                            << excl << "txtImportoSpeseAnticipate";
        QTest::newRow("15") << "withholding without rate" << "Selezionare L'aliquota di Ritenuta." << excl
                            << "ComboRitenuta";

        QTest::newRow("9 before 10 across lines")
            << "amount missing on a later line than a description" << "Inserire l'importo della prestazione." << excl
            << "txtImportoPrestazioni_3";
        QTest::newRow("9 reports the lowest line") << "two lines without amount"
                                                   << "Inserire l'importo della prestazione." << excl
                                                   << "txtImportoPrestazioni_1";
        QTest::newRow("spaces describe a later line") << "later description of spaces needs an amount"
                                                      << "Inserire l'importo della prestazione." << excl
                                                      << "txtImportoPrestazioni_4";

        // Passing rows carry an empty message, icon 0 and no focus. "amount that is not a number"
        // passes because only the presence of text in the amount is checked.
        for (const char* passing : {"fiscal code alone", "VAT number alone", "VAT rate of a space",
                                    "withholding without share", "amount that is not a number", "every option complete"})
            QTest::newRow(passing) << passing << "" << 0 << "";
    }

    void checksInTheirOrder()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, focus);
        // A name missing from the map fails here, before the map is indexed with an absent key.
        QVERIFY(changes().contains(change));
        frmBrevalto& f = validInvoice();
        changes()[change](f);
        openForInput(f);
        // The focus is parked on a control that no check points at; QTRY waits because the focus
        // arrives through events.
        f.cmdCalcola->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.cmdCalcola));

        const bool passed = f.ControllaDatiFattura();

        if (message.isEmpty()) {
            QVERIFY(passed);
            QVERIFY(MsgBoxSeam::shown().isEmpty());
            return;
        }
        QVERIFY(!passed);
        // Exactly one message is expected: the check stops at its first failure.
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        const ShownMessage shown = MsgBoxSeam::shown().first();
        QCOMPARE(shown.text, message);
        QCOMPARE(shown.icon(), icon);
        QCOMPARE(shown.buttons(), int(vbOKOnly));
        QCOMPARE(shown.title, QString("Brevalto 4"));
        if (focus.isEmpty())
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.cmdCalcola));
        else
            QVERIFY2(focusOn(focus), qPrintable(QApplication::focusWidget()->objectName()));
    }

    // The town, the VAT rate and the surname are broken, in that edit order. Only the surname, the
    // earliest of the three in the check order, is reported, so the order of the edits does not
    // matter.
    void onlyTheFirstFailureIsReported()
    {
        frmBrevalto& f = validInvoice();
        f.txtAnagrafica[Anagrafica::Citta]->setText(QString());
        f.ComboIVAApplicata->setEditText(QString());
        f.txtAnagrafica[Anagrafica::Cognome]->setText(QString());
        openForInput(f);
        QVERIFY(!f.ControllaDatiFattura());
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Inserire il Cognome o Ragione Sociale del Cliente."));
    }
};

// The Q_OBJECT class is declared in this .cpp, so its moc output is included after it.
BREVALTO_TEST_MAIN(TestInvoiceValidation)
#include "tst_invoicevalidation.moc"
