/*
 * Drives the invoice window through Qt Test as a user would, to check how a new or edited invoice
 * is saved. It covers the proposed number, picking or typing the client, dates and billing years,
 * how amounts and rates are read, the confirmation question, and the ways the save stops. Each
 * test gets a fresh environment from init(), holding one client (Rossi) and a default VAT rate of
 * 20, and most seed an invoice 57 so that the window proposes 58. Modal dialogs are answered by
 * handlers queued on the ModalDriver, and message boxes by answers queued on MsgBoxSeam, both
 * before the click that opens them. The tests then read back the stored rows and the window's
 * mode.
 */
#include "support/ModalDriver.h"
#include "support/TestEnv.h"

#include "clients/ClientRows.h"
#include "invoices/InvoiceRows.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"
#include "support/InvoiceWindow.h"
#include "support/OtherProgram.h"
#include "support/X11Keys.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

// A new invoice from "Nuova Fattura" to the stored row, through the window as the user goes:
// the client picked or typed in, a service line typed, "Salva Fattura", the question, the row.
class TestInvoiceSave : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Points into the environment created by init(), so it is valid only until cleanup() resets
    // `env`; it is taken again for each test.
    ModalDriver* modal = nullptr;
    // Client number of the Rossi row that init() inserts, used to pick that client and to compare
    // the stored Numero_Cliente.
    qint64 rossi = 0;

    // "Seleziona Cliente" and the client numbered `number` taken with "OK".
    void pickClient(frmBrevalto& f, qint64 number)
    {
        // The handler is queued before the click, since that click opens the picker and the
        // handler must be waiting for it.
        modal->push([number](QWidget* w) {
            // The picker's list is searched on column 0 for the exact number text. Exactly one
            // match is required, so a missing or duplicated client number fails here rather than
            // selecting the wrong row.
            auto* list = w->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
            QVERIFY(list);
            const QList<QTreeWidgetItem*> found = list->findItems(QString::number(number), Qt::MatchExactly, 0);
            QCOMPARE(found.size(), 1);
            list->setCurrentItem(found.first());
            ClickButton(w, "cmdSelect");
        });
        // Opens the picker; the queued handler selects the row and presses "cmdSelect", which
        // closes it.
        QTest::mouseClick(f.cmdCercaCliente, Qt::LeftButton);
        reactivate(f);
    }

    // The invoice window active again once the picker has closed, as on the desktop.
    static void reactivate(frmBrevalto& f)
    {
        // After a modal dialog closes, the invoice window may not be the active window. Later key
        // clicks and focusedName() checks depend on it being active again, so this waits until the
        // window manager reports it.
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
    }

    // "Seleziona Cliente", "Nuovo Cliente", and the client typed into its boxes.
    void typeNewClient(frmBrevalto& f)
    {
        // Only "Nuovo Cliente" is pressed in the picker; the client's fields are then typed into
        // the invoice window itself.
        modal->push([](QWidget* w) { ClickButton(w, "cmdNuovoCliente"); });
        QTest::mouseClick(f.cmdCercaCliente, Qt::LeftButton);
        reactivate(f);
        // The texts are typed in lower case so that the tests can check the case the save gives
        // them: "anna" is stored as "Anna", "to" as "TO", and the fiscal code in upper case.
        type(f.txtAnagrafica[Anagrafica::Cognome], "Bianchi");
        type(f.txtNome, "anna");
        type(f.txtAnagrafica[Anagrafica::CodiceFiscale], "bncnna80a41h501x");
        type(f.txtAnagrafica[Anagrafica::Indirizzo], "via po, 3");
        type(f.txtAnagrafica[Anagrafica::CAP], "10100");
        type(f.txtAnagrafica[Anagrafica::Provincia], "to");
        type(f.txtAnagrafica[Anagrafica::Citta], "torino");
    }

    static void type(QWidget* box, const char* text)
    {
        // Focus is given first, so that the next type() or Tab takes it away again, as a user
        // moving on to the next box would.
        box->setFocus();
        QTest::keyClicks(box, QString::fromUtf8(text));
    }

    // One service line: its description and its amount, left with Tab so that it is rewritten
    // as a money amount.
    static void typeServiceLine(frmBrevalto& f, const char* description, const char* amount)
    {
        // Only the first service line, index 0, is used by these tests.
        type(f.PrestazioneSingola[0], description);
        type(f.txtImportoPrestazioni[0], amount);
        // The Tab moves the focus out of the amount box. The test of clientPickedAndStored shows
        // "1000" becoming "€ 1.000,00" at this point.
        QTest::keyClick(f.txtImportoPrestazioni[0], Qt::Key_Tab);
    }

    // Snapshot of the client number, the name and every registry box, in the order of
    // `txtAnagrafica`. It is compared before and after a stopped save to prove that nothing typed
    // was changed.
    static QStringList clientBoxes(const frmBrevalto& f)
    {
        QStringList s{f.ComboNumeroCliente->text(), f.txtNome->text()};
        for (const QLineEdit* box : f.txtAnagrafica)
            s << box->text();
        return s;
    }

    // Checks the state of new mode: the captions, button 1 reading "Salva Fattura" with image 9,
    // button 2 hidden, every navigation button disabled, the first service line editable and the
    // lock frame enabled.
    static void expectNewMode(const frmBrevalto& f)
    {
        QCOMPARE(modeCaptions(f), QString("Salva Fattura / Modifica Dati"));
        QCOMPARE(f.ToolbarButton(1)->text(), QString("Salva Fattura"));
        QCOMPARE(f.ToolbarImage(1), 9);
        QVERIFY(!f.ToolbarButton(2)->isVisible());
        for (QPushButton* b : f.cmdNavigazione)
            QVERIFY(!b->isEnabled());
        QVERIFY(!f.PrestazioneSingola[0]->isReadOnly());
        QVERIFY(f.FrameBloccaFattura->isEnabled());
    }


    // Message texts separate their lines with "\r\n", so they are split on that pair to be
    // compared line by line.
    static QStringList lines(const QString& text) { return text.split(QStringLiteral("\r\n")); }

    // Ticks the expense advances; the exemption chooser that opens is confirmed as it is.
    void tickExpenses(frmBrevalto& f)
    {
        // Queued before the click, because ticking the box opens the chooser modally.
        modal->push([](QWidget* chooser) { ClickButton(chooser, "OKButton"); });
        // The click lands 6 pixels from the left edge, at half the box's height, where the check
        // indicator is drawn, rather than in the middle of the label.
        QTest::mouseClick(f.CheckSpese, Qt::LeftButton, {}, QPoint(6, f.CheckSpese->height() / 2));
        reactivate(f);
    }

    // A new invoice after invoice 57 of 10/12/2005: Rossi's, dated 20/12/2005, one service line of
    // € 100,00 left with Tab.
    frmBrevalto& composeForRossi()
    {
        // With invoice 57 as the newest one, the window proposes 58 for the new invoice.
        insertInvoiceRow({{"Numero_Fattura", "57"}, {"Data_Fattura", "10/12/2005"}, {"Anno", "2005"}});
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Nuova Fattura");
        pickClient(f, rossi);
        f.DTPicker1->setDate(QDate(2005, 12, 20));
        // Worked case for later totals: one line of 100 at the 20 rate set in init() gives a VAT
        // of 20,00 and a total of 120,00 before any change a test makes.
        typeServiceLine(f, "Consulenza", "100");
        return f;
    }

    // Types into a box over what it holds and stays in it.
    static void typeOver(QWidget* box, const QString& text)
    {
        box->setFocus();
        // For a combo box the text is selected in its line edit. Any other widget is assumed to be
        // a QLineEdit, so passing another kind of widget is not supported.
        if (auto* combo = qobject_cast<QComboBox*>(box))
            combo->lineEdit()->selectAll();
        else
            static_cast<QLineEdit*>(box)->selectAll();
        // The key clicks replace the selection, and the focus stays in the box, so a later toolbar
        // click finds the box still being typed in.
        QTest::keyClicks(box, text);
    }

private slots:
    // Another program holding the database keeps the window waiting only briefly.
    void initTestCase() { DatabaseSeam::setBusyTimeout(50); }

    void init()
    {
        // A new environment for each test, so the databases and queued answers of one test never
        // reach the next.
        env = invoiceTestEnv();
        modal = &env->modal();
        // The default VAT rate drives the computed tax: 20 on 1.000,00 gives the 200,00 checked in
        // clientPickedAndStored.
        Holders().txt_IVA_default->setText(QStringLiteral("20"));
        // The returned id is kept in `rossi`. The tests rely on this row being the only client at
        // the start, since several of them compare clientRows().size() with 1 or 2.
        rossi = insertClientRow({{"Cognome_Ragione_Sociale", "Rossi"},
                                 {"Nome", "Mario"},
                                 {"Codice_Fiscale", "RSSMRA80A01H501U"},
                                 {"Partita_IVA", ""},
                                 {"Indirizzo", "Via Roma, 1"},
                                 {"CAP", "00100"},
                                 {"Provincia", "RM"},
                                 {"Città", "Roma"}});
    }

    // Destroys the environment and, with it, the modal driver that `modal` points into.
    void cleanup() { env.reset(); }

    void clientPickedAndStored()
    {
        // The id of the seeded row is kept so that the saved invoice can be shown to be a later
        // row.
        const qint64 before = insertInvoiceRow({{"Numero_Fattura", "57"}, {"Data_Fattura", "10/12/2005"}, {"Anno", "2005"}});
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Nuova Fattura");
        // The proposal is one past the newest stored number: 57 + 1.
        QCOMPARE(f.txtNumeroFattura->text(), QString("58"));
        pickClient(f, rossi);
        // Picking a client moves the focus to the date.
        QCOMPARE(focusedName(), QString("DTPicker1"));
        f.DTPicker1->setDate(QDate(2005, 12, 20));
        typeServiceLine(f, "Consulenza", "1000");
        QCOMPARE(f.txtImportoPrestazioni[0]->text(), QString("€ 1.000,00"));
        // Answers the "Salvare la fattura?" question that the next click asks.
        MsgBoxSeam::pushAnswer(vbYes);

        // In new mode this button carries the caption "Salva Fattura" (see expectNewMode), so this
        // click saves.
        clickToolbar(f, "Nuova Fattura");

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), QString("\r\nSalvare la fattura?"));
        // The question is a Yes/No box with the question icon, and exactly one box is shown for
        // the whole save.
        QCOMPARE(MsgBoxSeam::shown().first().style, int(vbYesNo | vbQuestion));
        // Two rows: the seeded 57 and the new one.
        QCOMPARE(invoiceCount(), 2);
        // After the save, the window shows the stored row's id in txtCurrent_ID, which is how the
        // tests find the row.
        const qint64 id = f.txtCurrent_ID->text().toLongLong();
        QVERIFY(id > before);
        const QMap<QString, QVariant> row = invoiceRow(id);
        QCOMPARE(row.value("Numero_Fattura").toString(), QString("58"));
        QCOMPARE(row.value("Data_Fattura").toString(), QString("20/12/2005"));
        QCOMPARE(row.value("Anno"), QVariant(qlonglong(2005)));
        QCOMPARE(row.value("Numero_Cliente"), QVariant(qlonglong(rossi)));
        QCOMPARE(row.value("Cognome_Ragione_Sociale").toString(), QString("Rossi"));
        QCOMPARE(row.value("Codice_Fiscale").toString(), QString("RSSMRA80A01H501U"));
        QCOMPARE(row.value("Prestazione1").toString(), QString("Consulenza"));
        QCOMPARE(row.value("Importo1").toString(), QString("€ 1.000,00"));
        // Computed again by the save.
        QCOMPARE(row.value("Imponibile").toString(), QString("€ 1.000,00"));
        // Worked case: a taxable amount of 1.000,00 at a rate of 20 gives 200,00 of tax and a
        // total of 1.200,00. The net amount equals the total, since nothing is deducted here.
        QCOMPARE(row.value("Aliquota_IVA").toString(), QString("20"));
        QCOMPARE(row.value("Imposta_IVA").toString(), QString("€ 200,00"));
        QCOMPARE(row.value("Totale_Fattura").toString(), QString("€ 1.200,00"));
        QCOMPARE(row.value("Importo_Netto").toString(), QString("€ 1.200,00"));
        // Picking an existing client registers no new client row.
        QCOMPARE(clientRows().size(), 1);
        expectBrowseMode(f);
        QCOMPARE(f.txtNumeroFattura->text(), QString("58"));

        // The next proposal follows it.
        clickToolbar(f, "Nuova Fattura");
        // 58 is now the newest number, so the next proposal is 59.
        QCOMPARE(f.txtNumeroFattura->text(), QString("59"));
    }

    void newClientTypedAndStoredWithTheInvoice()
    {
        // The seeded invoice belongs to Rossi. That keeps Rossi as the single existing client, so
        // the new one must be added as a second row.
        insertInvoiceRow({{"Numero_Fattura", "57"}, {"Data_Fattura", "10/12/2005"}, {"Anno", "2005"},
                          {"Numero_Cliente", QString::number(rossi)}});
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Nuova Fattura");
        typeNewClient(f);
        // The fiscal code is saved in upper case even when its box was never left.
        f.txtAnagrafica[Anagrafica::CodiceFiscale]->setText(QStringLiteral("bncnna80a41h501x"));
        typeServiceLine(f, "Visita", "80");
        // Only one answer is queued: for this new client the save asks just the one question.
        MsgBoxSeam::pushAnswer(vbYes);

        clickToolbar(f, "Nuova Fattura");

        const QMap<qint64, QStringList> clients = clientRows();
        QCOMPARE(clients.size(), 2);
        // QMap keys ascend, so the last key is the client number added by the save.
        const qint64 bianchi = clients.lastKey();
        // The typed lower-case texts are stored capitalised per word, the province and fiscal code
        // in upper case. The boxes not typed into are stored as empty texts.
        QCOMPARE(clients.value(bianchi), (QStringList{"Bianchi", "Anna", "BNCNNA80A41H501X", "", "Via Po, 3", "10100",
                                                       "TO", "Torino", "", "", "", ""}));
        const QMap<QString, QVariant> row = invoiceRow(f.txtCurrent_ID->text().toLongLong());
        QCOMPARE(row.value("Numero_Cliente"), QVariant(qlonglong(bianchi)));
        QCOMPARE(row.value("Cognome_Ragione_Sociale").toString(), QString("Bianchi"));
        QCOMPARE(row.value("Codice_Fiscale").toString(), QString("BNCNNA80A41H501X"));
        QCOMPARE(row.value("Numero_Fattura").toString(), QString("58"));
        // After the save, the number box shows the new client's number and is enabled with a white
        // background. Compare everyStopLeavesTheWindowAsTyped, where a stopped save leaves it
        // disabled.
        QCOMPARE(f.ComboNumeroCliente->text(), QString::number(bianchi));
        QVERIFY(f.ComboNumeroCliente->isEnabled());
        QCOMPARE(BackColor(f.ComboNumeroCliente), ColoreBianco);
        // The new-client mark, "NEW" while the client is unsaved, is cleared once the client is
        // stored.
        QCOMPARE(f.txtNuovoInserimento->text(), QString());
        expectBrowseMode(f);
    }

    // A client's fiscal code and town pasted as copied from elsewhere, each with the line break
    // its line ended with: the client and its invoice store the same texts, without a blank
    // after them, and a second new client given that fiscal code is refused as registered.
    void pastedClientIsStoredAsItsInvoiceAndNotRegisteredTwice()
    {
        insertInvoiceRow({{"Numero_Fattura", "57"}, {"Data_Fattura", "10/12/2005"}, {"Anno", "2005"},
                          {"Numero_Cliente", QString::number(rossi)}});
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Nuova Fattura");
        typeNewClient(f);
        for (const auto& [box, copied] : {std::pair{Anagrafica::CodiceFiscale, "vrdlcu80a01f205z\n"},
                                          std::pair{Anagrafica::Citta, "milano\r\n"}}) {
            // Each box is emptied and focused first, so that Ctrl+V pastes the clipboard text
            // alone into the focused box.
            f.txtAnagrafica[box]->clear();
            f.txtAnagrafica[box]->setFocus();
            // The clipboard holds the text with the line break it was copied with: "\n" for the
            // fiscal code, "\r\n" for the town.
            QGuiApplication::clipboard()->setText(QString::fromUtf8(copied));
            QTest::keyClick(f.txtAnagrafica[box], Qt::Key_V, Qt::ControlModifier);
        }
        typeServiceLine(f, "Visita", "80");
        MsgBoxSeam::pushAnswer(vbYes);
        clickToolbar(f, "Nuova Fattura");

        const QMap<qint64, QStringList> clients = clientRows();
        QCOMPARE(clients.size(), 2);
        // The stored client has neither the line breaks nor lower case: the fiscal code is upper
        // case and the town is "Milano".
        QCOMPARE(clients.last(), (QStringList{"Bianchi", "Anna", "VRDLCU80A01F205Z", "", "Via Po, 3", "10100", "TO",
                                              "Milano", "", "", "", ""}));
        const QMap<QString, QVariant> row = invoiceRow(f.txtCurrent_ID->text().toLongLong());
        QCOMPARE(row.value("Numero_Cliente"), QVariant(clients.lastKey()));
        QCOMPARE(row.value("Codice_Fiscale").toString(), QString("VRDLCU80A01F205Z"));
        QCOMPARE(row.value("Città").toString(), QString("Milano"));
        expectBrowseMode(f);

        clickToolbar(f, "Nuova Fattura");
        typeNewClient(f);
        // Everything typed by typeNewClient is selected, so the key clicks replace it with the
        // fiscal code already stored by the first save.
        f.txtAnagrafica[Anagrafica::CodiceFiscale]->selectAll();
        QTest::keyClicks(f.txtAnagrafica[Anagrafica::CodiceFiscale], QStringLiteral("VRDLCU80A01F205Z"));
        typeServiceLine(f, "Visita", "80");
        MsgBoxSeam::pushAnswer(vbYes);
        clickToolbar(f, "Nuova Fattura");

        // The duplicate fiscal code stops the save with a warning that names the registry and the
        // picker button.
        QCOMPARE(MsgBoxSeam::lastText(), QString("ATTENZIONE\r\n\r\nIl Codice Fiscale utilizzato risulta già inserito "
                                                 "nell'anagrafica. Controllare il codice fiscale o selezionare un "
                                                 "cliente con l'apposito pulsante."));
        // The clients are unchanged and only the first save's invoice was added, so the second new
        // invoice and its client were both refused.
        QCOMPARE(clientRows(), clients);
        QCOMPARE(invoiceCount(), 2);
        expectNewMode(f);
    }

    void firstInvoiceEverNumberedByHand()
    {
        // No invoice is seeded: this is the first invoice in the database.
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Nuova Fattura");
        // With no invoice stored, the proposal is 1 and the box accepts typing, so the number can
        // be replaced.
        QCOMPARE(f.txtNumeroFattura->text(), QString("1"));
        f.txtNumeroFattura->selectAll();
        QTest::keyClicks(f.txtNumeroFattura, QStringLiteral("101"));
        pickClient(f, rossi);
        typeServiceLine(f, "Consulenza", "500");
        MsgBoxSeam::pushAnswer(vbYes);

        clickToolbar(f, "Nuova Fattura");

        // Only the number typed by hand is stored, not the proposal.
        QCOMPARE(TestEnv::column(QStringLiteral("SELECT Numero_Fattura FROM Fatture")), QStringList("101"));
        expectBrowseMode(f);
        // Once an invoice exists, the number box is read-only, in browse mode and in the next new
        // invoice alike; only the very first invoice is numbered by hand.
        QVERIFY(f.txtNumeroFattura->isReadOnly());
        clickToolbar(f, "Nuova Fattura");
        // The numbering continues from the typed 101.
        QCOMPARE(f.txtNumeroFattura->text(), QString("102"));
        QVERIFY(f.txtNumeroFattura->isReadOnly());
    }

    // A typed number is read digit by digit: one beyond the program's whole numbers is refused,
    // never rounded and stored.
    void typedNumberMustFitAWholeNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        // 2147483647 is the largest signed 32-bit whole number; "one beyond" and the twenty nines
        // both exceed it.
        QTest::newRow("twenty digits") << "99999999999999999999" << "";
        QTest::newRow("one beyond") << "2147483648" << "";
        QTest::newRow("largest") << "2147483647" << "2147483647";
    }

    void typedNumberMustFitAWholeNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // As in firstInvoiceEverNumberedByHand, no invoice is stored, so the number box accepts
        // typing.
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Nuova Fattura");
        f.txtNumeroFattura->selectAll();
        // The box's text is selected before typing, so only the typed digits remain.
        QTest::keyClicks(f.txtNumeroFattura, typed);
        pickClient(f, rossi);
        typeServiceLine(f, "Consulenza", "500");
        MsgBoxSeam::clear(); // the notice of the first invoice numbered by hand
        // A Yes is queued only when the save is expected to reach the question. A refused number
        // stops it before the question is asked.
        if (!stored.isEmpty())
            MsgBoxSeam::pushAnswer(vbYes);

        clickToolbar(f, "Nuova Fattura");

        if (!stored.isEmpty()) {
            QCOMPARE(TestEnv::column(QStringLiteral("SELECT Numero_Fattura FROM Fatture")), QStringList(stored));
            expectBrowseMode(f);
            return;
        }
        // The clear() above means the invalid-number warning is the only message counted.
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].text, QString("Numero fattura non valido."));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
        QCOMPARE(invoiceCount(), 0);
        expectNewMode(f);
        // The refused text is left in the box and the focus is put back into it, so the user can
        // correct it.
        QCOMPARE(f.txtNumeroFattura->text(), typed);
        QCOMPARE(focusedName(), QString("txtNumeroFattura"));
    }

    void newBillingYearStoredWithItsOwnNumber()
    {
        insertInvoiceRow({{"Numero_Fattura", "57"}, {"Data_Fattura", "10/12/2005"}, {"Anno", "2005"}});
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Nuova Fattura");
        pickClient(f, rossi);
        // This Yes answers the new-billing-year question that leaving the date with Tab asks.
        MsgBoxSeam::pushAnswer(vbYes);
        // 9 January 2006 lies in a later year than the newest invoice, 10/12/2005.
        f.DTPicker1->setDate(QDate(2006, 1, 9));
        QTest::keyClick(f.DTPicker1, Qt::Key_Tab);
        // QTRY_COMPARE waits, because the focus moves to the number box only after the question
        // has been answered and the events have been processed.
        QTRY_COMPARE(focusedName(), QString("txtNumeroFattura"));
        // No selection is made before typing: after the new-year question the number box is left
        // empty, as newBillingYearAskedWhenSavedFromTheDate checks.
        QTest::keyClicks(f.txtNumeroFattura, QStringLiteral("1"));
        typeServiceLine(f, "Consulenza", "500");
        // A second Yes, this one for the save question.
        MsgBoxSeam::pushAnswer(vbYes);

        clickToolbar(f, "Nuova Fattura");

        // The new year's invoice is stored as number 1 with Anno 2006, beside 57 of 2005.
        QCOMPARE(TestEnv::column(QStringLiteral("SELECT Numero_Fattura || ' ' || Anno FROM Fatture ORDER BY ID")),
                 (QStringList{"57 2005", "1 2006"}));
        expectBrowseMode(f);
    }

    // A date typed over the year of a new invoice's date, in a later year than the newest invoice:
    // the new-billing-year question is about the typed date, and the invoice is stored with it.
    void dateTypedInANewBillingYearIsStored()
    {
        // Seeded in 2025, so that a 2026 date starts a new billing year.
        insertInvoiceRow({{"Numero_Fattura", "57"}, {"Data_Fattura", "10/12/2025"}, {"Anno", "2025"}});
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Nuova Fattura");
        pickClient(f, rossi);
        QCOMPARE(focusedName(), QString("DTPicker1"));
        f.DTPicker1->setDate(QDate(2026, 3, 5));
        auto* edit = f.DTPicker1->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->setCursorPosition(6);   // "05/03/|2026"
        typeX11(f.DTPicker1, QStringLiteral("02/04/2026"));
        // Answers the new-year question, which is asked when the Tab below leaves the date.
        MsgBoxSeam::pushAnswer(vbYes);
        QTest::sendKeyEvent(QTest::Click, f.DTPicker1, Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier);

        QTRY_COMPARE(focusedName(), QString("txtNumeroFattura"));
        QCOMPARE(MsgBoxSeam::shown().size(), 2);
        QCOMPARE(lines(MsgBoxSeam::shown().first().text).first(),
                 QString("Si è selezionato un nuovo anno di fatturazione."));
        // The date typed is kept rather than reset by the question.
        QCOMPARE(f.DTPicker1->text(), QString("02/04/2026"));
        QTest::keyClicks(f.txtNumeroFattura, QStringLiteral("1"));
        typeServiceLine(f, "Consulenza", "500");
        MsgBoxSeam::pushAnswer(vbYes);

        clickToolbar(f, "Nuova Fattura");

        // Both the typed date and its year are stored with the number typed by hand.
        QCOMPARE(TestEnv::column(QStringLiteral("SELECT Numero_Fattura || ' ' || Data_Fattura || ' ' || Anno "
                                                "FROM Fatture ORDER BY ID")),
                 (QStringList{"57 10/12/2025 2025", "1 02/04/2026 2026"}));
        expectBrowseMode(f);
    }

    void dateRefusedThenCorrected()
    {
        insertInvoiceRow({{"Numero_Fattura", "57"}, {"Data_Fattura", "10/12/2005"}, {"Anno", "2005"}});
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Nuova Fattura");
        pickClient(f, rossi);
        // 9 December 2005 is one day before the newest invoice, 10/12/2005.
        f.DTPicker1->setDate(QDate(2005, 12, 9));
        typeServiceLine(f, "Consulenza", "500");

        // No answer is queued: the date check stops the save before the save question is asked.
        clickToolbar(f, "Nuova Fattura");

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        // The error names both dates, in dd/MM/yyyy form, and has an empty line before the request
        // to change the date.
        QCOMPARE(lines(MsgBoxSeam::lastText()),
                 QStringList({"ERRORE INSERIMENTO DATA.",
                              "La data indicata è precedente a quella dell'ultima fattura emessa.",
                              "Data ultima fattura emessa: 10/12/2005", "Data inserita: 09/12/2005", "",
                              "Modificare la data."}));
        QCOMPARE(invoiceCount(), 1);
        expectNewMode(f);

        // The same day as the newest invoice passes.
        f.DTPicker1->setDate(QDate(2005, 12, 10));
        // Now the save reaches its question, which this Yes answers.
        MsgBoxSeam::pushAnswer(vbYes);
        clickToolbar(f, "Nuova Fattura");
        QCOMPARE(invoiceCount(), 2);
        expectBrowseMode(f);
    }

    // A toolbar button takes no focus: the box still being typed in when "Salva Fattura" or
    // "Aggiorna Dati" is clicked is left by the command itself, with its money form, before the
    // invoice is computed and stored.
    void storedFromTheToolbarWhileTyping_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("total");
        // Object names of the first service amount box and of the expense-advance box, looked up
        // with findChild.
        const QString line = "txtImportoPrestazioni_0";
        const QString advances = "txtImportoSpeseAnticipate";
        // Worked totals: 12,50 of service at a rate of 20 gives 12,50 + 2,50 = 15,00. The 7,50 of
        // advances is added to the 100,00 line taxed at 20 (120,00) without tax of its own, giving
        // 127,50.
        QTest::newRow("new, service amount") << false << line << "12,5" << "Importo1" << "€ 12,50" << "€ 15,00";
        QTest::newRow("new, advances") << false << advances << "7,5" << "Importo_Spese" << "€ 7,50" << "€ 127,50";
        QTest::newRow("edited, service amount") << true << line << "12,5" << "Importo1" << "€ 12,50" << "€ 15,00";
        QTest::newRow("edited, advances") << true << advances << "7,5" << "Importo_Spese" << "€ 7,50" << "€ 127,50";
    }

    void storedFromTheToolbarWhileTyping()
    {
        QFETCH(bool, edit);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, total);
        frmBrevalto& f = composeForRossi();
        // In the edited rows the invoice is first saved, then reopened with "Modifica Dati", so
        // the command under test is the update of a stored invoice.
        if (edit) {
            MsgBoxSeam::pushAnswer(vbYes);
            clickToolbar(f, "Nuova Fattura");
            QCOMPARE(invoiceCount(), 2);
            // The toolbar lays its buttons out again once the events are processed.
            QTRY_VERIFY(f.Toolbar1->findChild<QToolButton*>(QStringLiteral("Modifica Dati"))->isVisible());
            clickToolbar(f, "Modifica Dati");
        }
        auto* typedBox = f.findChild<QLineEdit*>(box);
        QVERIFY(typedBox);
        // The advance box is used only after expenses are ticked, which opens and confirms the
        // exemption chooser.
        if (typedBox == f.txtImportoSpeseAnticipate)
            tickExpenses(f);
        typeOver(typedBox, typed);
        // Shows that the box still has the focus just before the toolbar click.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(typedBox));
        // A Yes is queued only for the new-invoice save; the update is clicked without one.
        if (!edit)
            MsgBoxSeam::pushAnswer(vbYes);

        // In edit mode the same "Modifica Dati" button saves the changes.
        clickToolbar(f, edit ? "Modifica Dati" : "Nuova Fattura");

        // The box was rewritten in its money form by the command itself, and that form is the one
        // stored.
        QCOMPARE(typedBox->text(), stored);
        // Two rows in both cases: the update changes the stored invoice instead of adding one.
        QCOMPARE(invoiceCount(), 2);
        const QMap<QString, QVariant> row = invoiceRow(f.txtCurrent_ID->text().toLongLong());
        QCOMPARE(row.value(column).toString(), stored);
        QCOMPARE(row.value("Totale_Fattura").toString(), total);
        expectBrowseMode(f);
    }

    // The box being typed in refuses its text as leaving it would: the invoice is not stored.
    void amountRefusedWhileTypingStopsTheSave_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("left");   // what the box holds afterwards
        const QString line = "txtImportoPrestazioni_0";
        const QString advances = "txtImportoSpeseAnticipate";
        QTest::newRow("service amount, a point for a comma")
            << line << "12.5" << "L'importo inserito non è valido!" << "";
        QTest::newRow("service amount, a zero before a point")
            << line << "0.125" << "L'importo inserito non è valido!" << "";
        QTest::newRow("advances, a zero before a point")
            << advances << "0.125" << "L'importo inserito non è valido" << "0.125";
    }

    void amountRefusedWhileTypingStopsTheSave()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, left);
        frmBrevalto& f = composeForRossi();
        auto* typedBox = f.findChild<QLineEdit*>(box);
        QVERIFY(typedBox);
        if (typedBox == f.txtImportoSpeseAnticipate)
            tickExpenses(f);
        typeOver(typedBox, typed);

        // No answer is queued: the refusal stops the save before the question is asked.
        clickToolbar(f, "Nuova Fattura");

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), message);
        QCOMPARE(typedBox->text(), left);
        // The focus stays in the refused box, so the user can retype there.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(typedBox));
        QCOMPARE(invoiceCount(), 1);
        expectNewMode(f);
    }

    // A date of a later year, saved while the date box still has the focus, asks whether a new
    // billing year begins, as leaving the box does; the save stops either way, for the number
    // typed by hand or for the date moved back into the billing year.
    void newBillingYearAskedWhenSavedFromTheDate_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes: the number typed by hand") << int(vbYes);
        QTest::newRow("No: the date back in the billing year") << int(vbNo);
    }

    void newBillingYearAskedWhenSavedFromTheDate()
    {
        QFETCH(int, answer);
        frmBrevalto& f = composeForRossi();
        // The date gets the focus as a mouse click gives it, and the test waits until it has the
        // focus.
        f.DTPicker1->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(focusedName(), QString("DTPicker1"));
        // A date in January 2006, a later year than the newest invoice of 2005, set while the
        // focus is still on the date.
        f.DTPicker1->setDate(QDate(2006, 1, 15));
        MsgBoxSeam::pushAnswer(answer);

        clickToolbar(f, "Nuova Fattura");

        QCOMPARE(MsgBoxSeam::shown().first().text, QString("Si è selezionato un nuovo anno di fatturazione.\r\n"
                                                           "Si desidera iniziare un nuovo anno di fatturazione?"));
        // With either answer nothing is stored and the window stays in new mode.
        QCOMPARE(invoiceCount(), 1);
        expectNewMode(f);
        if (answer == vbNo) {
            QCOMPARE(MsgBoxSeam::shown().size(), 1);
            // Answering No moves the date back into the billing year 2005, keeping the day and
            // month, and leaves the focus on the date.
            QCOMPARE(f.DTPicker1->date(), QDate(2005, 1, 15));
            QCOMPARE(focusedName(), QString("DTPicker1"));
            return;
        }
        QCOMPARE(MsgBoxSeam::shown().size(), 2);   // how the new year is numbered
        // Answering Yes empties the number box and moves the focus there, for the number typed by
        // hand.
        QCOMPARE(f.txtNumeroFattura->text(), QString());
        QCOMPARE(focusedName(), QString("txtNumeroFattura"));
        QTest::keyClicks(f.txtNumeroFattura, QStringLiteral("1"));
        MsgBoxSeam::pushAnswer(vbYes);
        clickToolbar(f, "Nuova Fattura");
        // The second click goes through to the save question.
        QCOMPARE(MsgBoxSeam::lastText(), QString("\r\nSalvare la fattura?"));
        QCOMPARE(TestEnv::column(QStringLiteral("SELECT Numero_Fattura || ' ' || Anno FROM Fatture ORDER BY ID")),
                 (QStringList{"57 2005", "1 2006"}));
        expectBrowseMode(f);
    }

    // A date still being typed when "Salva Fattura" is pressed on the toolbar is taken as leaving
    // the box takes it: a date of a later year asks its question, a text that is no date is refused
    // and nothing is stored.
    void dateBeingTypedIsTakenBySave()
    {
        frmBrevalto& f = composeForRossi();
        f.DTPicker1->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(focusedName(), QString("DTPicker1"));
        // Ctrl+A selects the date's whole text, so the typed text replaces it.
        controlX11(f.DTPicker1, 'A');
        // 31 April does not exist, so this text is no date.
        typeX11(f.DTPicker1, QStringLiteral("31/04/2006"));

        clickToolbar(f, "Nuova Fattura");

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        // Only the "Data non valida." message is shown, since no question was reached; the focus
        // stays on the date.
        QCOMPARE(MsgBoxSeam::lastText(), QString("Data non valida."));
        QCOMPARE(focusedName(), QString("DTPicker1"));
        QCOMPARE(invoiceCount(), 1);
        expectNewMode(f);

        // Earlier messages are cleared, so the counts below cover only the second click.
        MsgBoxSeam::clear();
        typeX11(f.DTPicker1, QStringLiteral("15/01/2006"));
        // No is the answer to the new-year question, which the typed 2006 date raises at the save.
        MsgBoxSeam::pushAnswer(vbNo);
        clickToolbar(f, "Nuova Fattura");

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Si è selezionato un nuovo anno di fatturazione.\r\n"
                                                 "Si desidera iniziare un nuovo anno di fatturazione?"));
        // The No moves the date back to the billing year 2005 and stops the save.
        QCOMPARE(f.DTPicker1->date(), QDate(2005, 1, 15));
        QCOMPARE(invoiceCount(), 1);
        expectNewMode(f);
    }

    // A rate is read as an Italian user types it, with a decimal comma, and stored as typed: the
    // stored rate and the amounts computed from it agree. A rate that is no number stops the save.
    void ratesTypedWithADecimalComma_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("stored");   // "column=value"; empty when refused
        QTest::addColumn<QString>("message");      // the message that refuses it
        // Worked amounts: a rivalsa of 4,5 on 100,00 is 4,50, so the taxable amount is 104,50. The
        // tax at 20 is 20,90 and the total is 125,40.
        QTest::newRow("rivalsa 4,5")
            << "ComboPercentualeRivalsa" << "4,5"
            << QStringList{"Percentuale_Rivalsa=4,5", "Importo_Rivalsa=€ 4,50", "Imponibile=€ 104,50",
                           "Imposta_IVA=€ 20,90", "Totale_Fattura=€ 125,40"}
            << "";
        // 22,5 on 100,00 is 22,50, for a total of 122,50.
        QTest::newRow("VAT 22,5")
            << "ComboIVAApplicata" << "22,5"
            << QStringList{"Aliquota_IVA=22,5", "Imposta_IVA=€ 22,50", "Totale_Fattura=€ 122,50"} << "";
        QTest::newRow("rivalsa in words") << "ComboPercentualeRivalsa" << "quattro" << QStringList()
                                          << "Errore nell'inserimento dell'aliquota Rivalsa. Controllare l'aliquota "
                                             "Rivalsa";
        QTest::newRow("VAT after a word") << "ComboIVAApplicata" << "IVA 22" << QStringList()
                                          << "Errore nell'inserimento dell'aliquota IVA. COntrollare l'aliquota IVA.";
    }

    void ratesTypedWithADecimalComma()
    {
        QFETCH(QString, combo);
        QFETCH(QString, typed);
        QFETCH(QStringList, stored);
        QFETCH(QString, message);
        frmBrevalto& f = composeForRossi();
        if (combo == "ComboPercentualeRivalsa")
            QTest::mouseClick(f.CheckRivalsa, Qt::LeftButton, {}, QPoint(6, f.CheckRivalsa->height() / 2));
        auto* box = f.findChild<QComboBox*>(combo);
        QVERIFY(box && box->isEnabled());
        typeOver(box, typed);
        // The combo keeps the typed text as its current text, so the save reads exactly what was
        // typed.
        QCOMPARE(box->currentText(), typed);
        // Answers the save question, which comes before the rate is checked.
        MsgBoxSeam::pushAnswer(vbYes);

        clickToolbar(f, "Nuova Fattura");

        if (stored.isEmpty()) {
            // After the question, the rate's own message comes first.
            QVERIFY(MsgBoxSeam::shown().size() >= 2);
            QCOMPARE(MsgBoxSeam::shown()[1].text, message);
            QCOMPARE(invoiceCount(), 1);
            expectNewMode(f);
            return;
        }
        QCOMPARE(invoiceCount(), 2);
        const QMap<QString, QVariant> row = invoiceRow(f.txtCurrent_ID->text().toLongLong());
        // Each expected entry is compared as "column=value", so a failure names the column that
        // differs.
        for (const QString& pair : std::as_const(stored)) {
            const QString column = pair.section('=', 0, 0);
            QCOMPARE(column + '=' + row.value(column).toString(), pair);
        }
        expectBrowseMode(f);
    }

    // Every way the save stops: nothing is stored, no client is registered, and the window stays
    // in new mode with everything as typed, the new client's mark and number box included.
    void everyStopLeavesTheWindowAsTyped_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("message");   // the start of the last message
        // Each row's message is the start of the last message shown. In the "no" row it is empty,
        // and the last message is the save question itself.
        QTest::newRow("validation") << "validation" << "Inserire il CAP.";
        QTest::newRow("date") << "date" << "ERRORE INSERIMENTO DATA.";
        QTest::newRow("answered No") << "no" << "";
        QTest::newRow("client already registered") << "client" << "ATTENZIONE";
        QTest::newRow("amounts not computed") << "calculation" << "Errore nel calcolo dell'imponibile.";
        QTest::newRow("invoice not stored") << "store" << "Impossibile salvare la fattura.";
        QTest::newRow("client not stored") << "client refused" << "Impossibile registrare il cliente.\r\ndisco pieno";
        QTest::newRow("database locked by another program")
            << "locked" << "Impossibile registrare il cliente.\r\nIl database è in uso da un altro programma. "
                           "Riprovare più tardi.";
        QTest::newRow("database read by another program")
            << "read" << "Impossibile salvare la fattura.\r\nIl database è in uso da un altro programma. "
                         "Riprovare più tardi.";
    }

    void everyStopLeavesTheWindowAsTyped()
    {
        QFETCH(QString, stop);
        QFETCH(QString, message);
        // The seeded invoice belongs to Rossi, so Rossi stays the only client and any added client
        // row would show in the count.
        const qint64 previous = insertInvoiceRow({{"Numero_Fattura", "57"}, {"Data_Fattura", "10/12/2005"},
                                                  {"Anno", "2005"}, {"Numero_Cliente", QString::number(rossi)}});
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Nuova Fattura");
        typeNewClient(f);
        f.DTPicker1->setDate(QDate(2005, 12, 20));
        typeServiceLine(f, "Visita", "80");

        // An empty CAP fails the validation before the question.
        if (stop == "validation")
            f.txtAnagrafica[Anagrafica::CAP]->clear();
        // 1 December 2005 is before the newest invoice of 10/12/2005.
        if (stop == "date")
            f.DTPicker1->setDate(QDate(2005, 12, 1));
        // Validation and date stops come before the question, so they get no answer; every other
        // stop answers Yes and fails later.
        if (stop == "no")
            MsgBoxSeam::pushAnswer(vbNo);
        else if (stop != "validation" && stop != "date")
            MsgBoxSeam::pushAnswer(vbYes);
        // Rossi's fiscal code, already registered, for the new client.
        if (stop == "client")
            f.txtAnagrafica[Anagrafica::CodiceFiscale]->setText(QStringLiteral("RSSMRA80A01H501U"));
        // A text that is no amount makes the computation of the taxable amount fail.
        if (stop == "calculation")
            f.txtImportoPrestazioni[0]->setText(QStringLiteral("ottanta"));
        // Insertions into Fatture or Clienti are refused, to make the storing of the invoice or of
        // the client fail.
        if (stop == "store")
            TestEnv::refuseWrites("INSERT", "Fatture");
        if (stop == "client refused")
            TestEnv::refuseWrites("INSERT", "Clienti");
        // Snapshots taken after every change, so that the window can be compared with what was
        // typed just before the click.
        const QStringList typed = clientBoxes(f);
        const QString line = f.PrestazioneSingola[0]->text();

        {
            // Another program writing into the database, or reading it, holds it for the whole save.
            OtherProgram other(env->dbPath());
            // Writing and reading holds give the two "in uso da un altro programma" messages of
            // the data rows.
            if (stop == "locked")
                other.hold(OtherProgram::Hold::Writing);
            if (stop == "read")
                other.hold(OtherProgram::Hold::Reading);
            // The block makes `other` go out of scope right after the click, before the checks
            // below read the database.
            clickToolbar(f, "Nuova Fattura");
        }

        if (!message.isEmpty())
            QVERIFY2(MsgBoxSeam::lastText().startsWith(message), qPrintable(MsgBoxSeam::lastText()));
        else
            QCOMPARE(MsgBoxSeam::lastText(), QString("\r\nSalvare la fattura?"));
        // Even when only the invoice insert fails, no client row is left behind: the client and
        // the invoice are stored together or not at all.
        QCOMPARE(invoiceCount(), 1);
        QCOMPARE(clientRows().size(), 1);
        expectNewMode(f);
        QCOMPARE(clientBoxes(f), typed);
        // The window still marks the client as new, with its number box disabled and the button
        // colour as background, unlike after a successful save.
        QCOMPARE(f.txtNuovoInserimento->text(), QString("NEW"));
        QVERIFY(!f.ComboNumeroCliente->isEnabled());
        QCOMPARE(BackColor(f.ComboNumeroCliente), f.palette().color(QPalette::Button));
        QCOMPARE(f.PrestazioneSingola[0]->text(), line);
        // The proposed number and the current id stay those from before the save.
        QCOMPARE(f.txtNumeroFattura->text(), QString("58"));
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(previous));
        // The save leaves both recordsets closed, whichever way it stopped.
        QVERIFY(!rsFatture.isOpen());
        QVERIFY(!rsClienti.isOpen());
    }

    // The invoice refused, or another program reading the database (the commit is refused) or
    // writing it: nothing is stored, for the program and for a third program, which can read at
    // once; the next save stores the invoice and one client, for everyone.
    void storedAfterAFailedAttemptWithOneClientOnly_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::newRow("invoice refused") << "trigger";
        QTest::newRow("another program reading") << "reading";
        QTest::newRow("another program writing") << "writing";
    }

    void storedAfterAFailedAttemptWithOneClientOnly()
    {
        QFETCH(QString, refusal);
        insertInvoiceRow({{"Numero_Fattura", "57"}, {"Data_Fattura", "10/12/2005"}, {"Anno", "2005"}});
        // `other` applies the refusals; `third` only reads, to see what is visible from outside
        // the program.
        OtherProgram other(env->dbPath());
        OtherProgram third(env->dbPath());
        // Lists every client and invoice as text, sorted on that text. An invoice without a client
        // shows "-" instead of a null.
        const QString everything = "SELECT 'Cliente ' || Numero_Cliente || ': ' || Cognome_Ragione_Sociale FROM Clienti "
                                   "UNION ALL SELECT 'Fattura ' || ID || ': ' || Numero_Fattura || ' ' || "
                                   "IFNULL(Numero_Cliente, '-') FROM Fatture ORDER BY 1";
        const QStringList before = third.column(everything);
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Nuova Fattura");
        typeNewClient(f);
        f.DTPicker1->setDate(QDate(2005, 12, 20));
        typeServiceLine(f, "Visita", "80");
        if (refusal == "trigger")
            TestEnv::refuseWrites("INSERT", "Fatture");
        else
            other.hold(refusal == "reading" ? OtherProgram::Hold::Reading : OtherProgram::Hold::Writing);
        MsgBoxSeam::pushAnswer(vbYes);
        clickToolbar(f, "Nuova Fattura");
        // The failed save shows a message beginning "Impossibile ".
        QVERIFY2(MsgBoxSeam::lastText().startsWith("Impossibile "), qPrintable(MsgBoxSeam::lastText()));
        // After the failure the third program sees exactly what it saw before: neither the client
        // nor the invoice.
        QCOMPARE(third.column(everything), before);
        // The other program's hold ends here, so the next save can write.
        other.letGo();
        QCOMPARE(clientRows().size(), 1);

        // The trigger row lifts its refusal of inserts into Fatture.
        if (refusal == "trigger")
            TestEnv::acceptWrites();
        MsgBoxSeam::pushAnswer(vbYes);
        clickToolbar(f, "Nuova Fattura");

        // Exactly two rows more, one client and one invoice, so the failed attempt left no extra
        // client.
        QCOMPARE(third.column(everything).size(), before.size() + 2);
        // The third program sees the same rows as the program itself.
        QCOMPARE(third.column(everything), TestEnv::column(everything));
        QCOMPARE(invoiceCount(), 2);
        QCOMPARE(clientRows().size(), 2);
        // The stored invoice points to the single new client.
        QCOMPARE(invoiceRow(f.txtCurrent_ID->text().toLongLong()).value("Numero_Cliente"),
                 QVariant(clientRows().lastKey()));
        expectBrowseMode(f);
    }
};

BREVALTO_TEST_MAIN(TestInvoiceSave)
#include "tst_invoicesave.moc"
