/*
 * Checks how the invoice window starts a new invoice and how it checks the new invoice's date.
 * "Nuova Fattura" on the toolbar proposes the next number from the newest stored invoice, or asks
 * for manual numbering on an empty table. SbloccaAnagrafica then opens the date. Leaving the date
 * picker in a later year asks whether to start a new billing year: No moves the date back into the
 * current year, while Yes clears the number for manual entry and locks the calendar. Message boxes
 * go through MsgBoxSeam, whose queued answers stand in for the user and whose record of shown
 * messages the tests inspect. ControllaDataFattura is checked in mode 1 against the newest invoice
 * and in mode 2 between the neighbours by ID.
 */
#include "support/TestEnv.h"

#include "invoices/InvoiceRows.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"
#include "support/InvoiceWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

// A new invoice in the invoice window: the proposed number, manual numbering, the new-billing-year
// question and the date check.
class TestInvoiceNew : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // The stored year is the date's last four characters, so "10/12/2005" gives Anno "2005" and
    // sets the billing year the tests compare against.
    static qint64 store(const QString& number, const QString& date)
    {
        return insertInvoiceRow({{"Numero_Fattura", number}, {"Data_Fattura", date}, {"Anno", date.right(4)}});
    }

    // Leaves the date picker for the next field, as the user does with Tab, and lets the
    // leaving run.
    static void leaveDate(frmBrevalto& f)
    {
        f.DTPicker1->setFocus();
        // Waits until the picker really holds the focus, because the leaving only runs when the
        // Tab takes focus away from it.
        QTRY_COMPARE(focusedName(), QString("DTPicker1"));
        QTest::keyClick(f.DTPicker1, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // A new invoice started with the date open for input, as after the client picker.
    static frmBrevalto& newInvoiceWithDate()
    {
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Nuova Fattura");
        // Opens the client and the date for input; without this the date frame stays disabled
        // after "Nuova Fattura".
        f.SbloccaAnagrafica();
        return f;
    }

    // Messages put "\r\n" between their lines, so a text such as "A\r\nB" compares as the list
    // {"A", "B"}.
    static QStringList lines(const QString& text) { return text.split(QStringLiteral("\r\n")); }

    // The invoice window as the main window holds it, a child window in the frame of an MDI area,
    // so that a click looks for the widget to focus through that frame as the user's click does;
    // with a new invoice under way and a later year set in its focused date picker.
    static frmBrevalto& laterYearTypedInTheChildWindow(QMdiArea& area)
    {
        // A 2005 invoice makes 2005 the billing year, so the date set below is a later year.
        store(QStringLiteral("57"), QStringLiteral("10/12/2005"));
        area.resize(1200, 900);
        area.show();
        area.activateWindow();
        // Focus and clicks inside the child window only behave as the user's do once the area is
        // the active window, so the test fails here rather than later.
        if (!QTest::qWaitForWindowActive(&area))
            QTest::qFail("the MDI area does not become active", __FILE__, __LINE__);
        frmBrevalto& f = frmBrevalto::instance();
        QMdiSubWindow* frame = area.addSubWindow(&f);
        f.show();
        frame->show();
        area.setActiveSubWindow(frame);
        clickToolbar(f, "Nuova Fattura");
        f.SbloccaAnagrafica();
        f.DTPicker1->setFocus();
        if (!QTest::qWaitFor([] { return focusedName() == QLatin1String("DTPicker1"); }))
            QTest::qFail("the date picker does not take the focus", __FILE__, __LINE__);
        // The year is set while the picker keeps the focus, so its leaving has not run yet when
        // this returns; each caller then decides how the focus moves.
        f.DTPicker1->setDate(QDate(2006, 1, 15));
        return f;
    }

private slots:
    void init()
    {
        // The text given here is the caption the rivalsa check box shows on a new invoice.
        env = invoiceTestEnv(QStringLiteral("Rivalsa INPS"));
        // Sets the default VAT rate that a new invoice shows in its combo box.
        Holders().txt_IVA_default->setText(QStringLiteral("20"));
    }

    void cleanup() { env.reset(); }

    void emptyTableIsNumberedByHand()
    {
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Nuova Fattura");

        // With no stored invoice there is nothing to add one to, so the user is told to type the
        // starting number.
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(),
                 QString("Attenzione: inserire manualmente il numero di fattura da cui iniziare la numerazione.\r\n"));
        QCOMPARE(MsgBoxSeam::shown().first().style, int(vbInformation));
        QCOMPARE(f.txtNumeroFattura->text(), QString("1"));
        QVERIFY(!f.txtNumeroFattura->isReadOnly());
        QCOMPARE(focusedName(), QString("txtNumeroFattura"));
        QVERIFY(!f.cmdNuovoAnnoFatturazione->isEnabled());
        QVERIFY(!f.FrameData->isEnabled());
        // The mode captions switch to saving at once, even without a proposed number.
        QCOMPARE(modeCaptions(f), QString("Salva Fattura / Modifica Dati"));
        QCOMPARE(f.ToolbarButton(1)->text(), QString("Salva Fattura"));
        QCOMPARE(f.ToolbarImage(1), 9);
        // With the number typed by hand any date passes.
        QVERIFY(f.ControllaDataFattura(1));
    }

    void proposalIsTheNewestNumberPlusOne_data()
    {
        QTest::addColumn<QStringList>("numbers");   // stored in this order
        QTest::addColumn<QString>("proposal");
        // Each proposal is the newest number by ID plus one: 57 gives 58.
        QTest::newRow("57 of the previous year") << QStringList{"56", "57"} << "58";
        // 12 is the newest by ID, so 13 is proposed even though 90 is greater.
        QTest::newRow("newest by ID, not the greatest number") << QStringList{"90", "12"} << "13";
        // An empty or non-numeric number counts as 0, so 1 is proposed.
        QTest::newRow("empty number") << QStringList{""} << "1";
        QTest::newRow("not a number") << QStringList{"bis"} << "1";
        // 2.5 rounds half to even, giving 2, so the proposal is 3; 3.5 rounds to 4, giving 5.
        QTest::newRow("half to the even neighbour") << QStringList{"2.5"} << "3";
        QTest::newRow("another half") << QStringList{"3.5"} << "5";
    }

    void proposalIsTheNewestNumberPlusOne()
    {
        QFETCH(QStringList, numbers);
        QFETCH(QString, proposal);
        for (const QString& n : numbers)
            store(n, QStringLiteral("10/12/2005"));
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Nuova Fattura");

        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QCOMPARE(f.txtNumeroFattura->text(), proposal);
        QVERIFY(f.txtNumeroFattura->isReadOnly());
        QVERIFY(f.cmdNuovoAnnoFatturazione->isEnabled());
        // With a number proposed, the focus goes to the client picker instead of the number field.
        QCOMPARE(focusedName(), QString("cmdCercaCliente"));
        QVERIFY(!rsFatture.isOpen());
    }

    void newInvoiceStartsClearedWithTheDefaults()
    {
        const qint64 id = store(QStringLiteral("7"), QStringLiteral("10/12/2005"));
        // Fills fields of the stored invoice so the test can see that "Nuova Fattura" clears them.
        cnDatabase.execute(QStringLiteral("UPDATE Fatture SET Cognome_Ragione_Sociale='Rossi', Prestazione1='Visita', "
                                          "Importo1='€ 100,00', Aliquota_IVA='10', Dicitura_Rivalsa='Cassa' WHERE ID=?"),
                           {id});
        frmBrevalto& f = shownInvoiceWindow();
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString("Rossi"));

        clickToolbar(f, "Nuova Fattura");

        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString());
        QCOMPARE(f.PrestazioneSingola[0]->text(), QString());
        QCOMPARE(f.txtImportoPrestazioni[0]->text(), QString());
        // The VAT rate is reset to the default set in init, not kept at the shown invoice's 10.
        QCOMPARE(f.ComboIVAApplicata->currentText(), QString("20"));
        QCOMPARE(f.CheckRivalsa->text(), QString("Rivalsa INPS"));
        QVERIFY(!f.PrestazioneSingola[0]->isReadOnly());
        QVERIFY(f.FrameBloccaFattura->isEnabled());
        QVERIFY(f.cmdCalcola->isEnabled());
        QVERIFY(f.cmdCercaCliente->isEnabled());
        // The client and the date stay locked until the client picker opens them.
        QVERIFY(f.txtAnagrafica[Anagrafica::Cognome]->isReadOnly());
        QVERIFY(!f.FrameData->isEnabled());
        // The date keeps the date of the invoice that was on screen.
        QCOMPARE(f.DTPicker1->date(), QDate(2005, 12, 10));
        // The invoice that was on screen stays named until the new one is stored.
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(id));
        // Navigating and deleting are disabled while a new invoice is being entered.
        for (QPushButton* b : f.cmdNavigazione)
            QVERIFY(!b->isEnabled());
        QVERIFY(!f.cmdEliminaFattura->isEnabled());
        QCOMPARE(f.ToolbarImage(1), 9);
    }

    void failingStartLeavesTheWindowInBrowseMode()
    {
        store(QStringLiteral("7"), QStringLiteral("10/12/2005"));
        frmBrevalto& f = shownInvoiceWindow();
        // Closes the connection but leaves the flag set, so the start fails inside its statements.
        ChiudiDatabase();

        clickToolbar(f, "Nuova Fattura");

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(lines(MsgBoxSeam::lastText()).first(), QString("Impossibile iniziare una nuova fattura."));
        QCOMPARE(MsgBoxSeam::shown().first().style, int(vbCritical));
        // The captions and the first toolbar image return to browse mode and the shown invoice
        // stays on screen.
        QCOMPARE(modeCaptions(f), QString("Nuova Fattura / Modifica Dati"));
        QCOMPARE(f.ToolbarImage(1), 1);
        QCOMPARE(f.txtNumeroFattura->text(), QString("7 - 2005"));
        QVERIFY(f.PrestazioneSingola[0]->isReadOnly());
        QVERIFY(!f.cmdNuovoAnnoFatturazione->isEnabled());
        for (QPushButton* b : f.cmdNavigazione)
            QVERIFY(b->isEnabled());
        for (int i = 1; i <= 8; ++i)
            QVERIFY(f.ToolbarButton(i)->isVisible());
    }

    void newBillingYearAnsweredNo()
    {
        store(QStringLiteral("57"), QStringLiteral("10/12/2005"));
        frmBrevalto& f = newInvoiceWithDate();
        QCOMPARE(f.txtNumeroFattura->text(), QString("58"));

        // Queues No as the answer to the billing-year question asked when the date is left.
        MsgBoxSeam::pushAnswer(vbNo);
        f.DTPicker1->setDate(QDate(2006, 1, 15));
        leaveDate(f);

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Si è selezionato un nuovo anno di fatturazione.\r\n"
                                                 "Si desidera iniziare un nuovo anno di fatturazione?"));
        QCOMPARE(MsgBoxSeam::shown().first().style, int(vbYesNo | vbQuestion));
        // No keeps the day and month but moves the date back to the billing year: 15/01/2006
        // becomes 15/01/2005.
        QCOMPARE(f.DTPicker1->date(), QDate(2005, 1, 15));
        QTRY_COMPARE(focusedName(), QString("DTPicker1"));
        QCOMPARE(f.txtNumeroFattura->text(), QString("58"));
        QVERIFY(f.txtNumeroFattura->isReadOnly());
        QVERIFY(f.cmdNuovoAnnoFatturazione->isEnabled());
        // The billing year remains that of the newest invoice.
        QCOMPARE(AnnoCorrenteFatture, qint16(2005));

        // Asked again each time the date is left in a later year.
        MsgBoxSeam::pushAnswer(vbNo);
        // A second later year, 2007, is asked about again and moved back to 1 March 2005.
        f.DTPicker1->setDate(QDate(2007, 3, 1));
        leaveDate(f);
        QCOMPARE(MsgBoxSeam::shown().size(), 2);
        QCOMPARE(f.DTPicker1->date(), QDate(2005, 3, 1));
    }

    void newBillingYearAnsweredYes()
    {
        store(QStringLiteral("57"), QStringLiteral("10/12/2005"));
        frmBrevalto& f = newInvoiceWithDate();

        MsgBoxSeam::pushAnswer(vbYes);
        f.DTPicker1->setDate(QDate(2006, 1, 15));
        leaveDate(f);

        // The first message is the question and the second the notice on manual numbering.
        QCOMPARE(MsgBoxSeam::shown().size(), 2);
        const ShownMessage notice = MsgBoxSeam::shown().at(1);
        QCOMPARE(notice.style, int(vbInformation));
        QCOMPARE(lines(notice.text),
                 QStringList({"Inserire manualmente il numero di fattura da cui si desidera iniziare la numerazione "
                              "delle fatture (normalmente n°1).",
                              "Il calendiario verrà ora bloccato. Se si è indicata una data errata sarà necessario "
                              "premere il comando 'Annulla' e quindi ripetere la procedura di fatturazione per il "
                              "nuovo anno."}));
        // Yes clears the proposed number and hands the number field to the user.
        QCOMPARE(f.txtNumeroFattura->text(), QString());
        QVERIFY(!f.txtNumeroFattura->isReadOnly());
        QTRY_COMPARE(focusedName(), QString("txtNumeroFattura"));
        // Yes also locks the calendar on the new year's date and disables the new-billing-year
        // button.
        QVERIFY(!f.FrameData->isEnabled());
        QVERIFY(!f.cmdNuovoAnnoFatturazione->isEnabled());
        QCOMPARE(f.DTPicker1->date(), QDate(2006, 1, 15));
    }

    // A toolbar command takes no focus, in the child window as on its own: "Annulla" abandons the
    // date without its leaving running first, so nothing is asked about a date being dropped.
    void cancellingFromTheToolbarLeavesTheDateAlone()
    {
        QMdiArea area;
        frmBrevalto& f = laterYearTypedInTheChildWindow(area);

        // The toolbar click leaves the focus in the picker, so the 2006 date is dropped without
        // the question.
        clickToolbar(f, "Annulla");

        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QCOMPARE(modeCaptions(f), QString("Nuova Fattura / Modifica Dati"));
        QCOMPARE(f.txtNumeroFattura->text(), QString("57 - 2005"));
        // Cancelling restores the invoice that was on screen, 57 of 10/12/2005.
        QCOMPARE(f.DTPicker1->date(), QDate(2005, 12, 10));
        QVERIFY(!f.FrameData->isEnabled());
        unloadInvoiceWindow();
    }

    // A click on another field of the window still leaves the date, which asks about its later
    // year.
    void aClickOnAnotherFieldStillLeavesTheDate()
    {
        QMdiArea area;
        frmBrevalto& f = laterYearTypedInTheChildWindow(area);

        MsgBoxSeam::pushAnswer(vbNo);
        // A click on a field takes the focus from the picker, so its leaving runs and asks the
        // question.
        QTest::mouseClick(f.PrestazioneSingola[0], Qt::LeftButton);

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Si è selezionato un nuovo anno di fatturazione.\r\n"
                                                 "Si desidera iniziare un nuovo anno di fatturazione?"));
        QCOMPARE(f.DTPicker1->date(), QDate(2005, 1, 15));
        unloadInvoiceWindow();
    }

    void noQuestion_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("browse");
        QTest::newRow("same year") << QDate(2005, 12, 31) << false;
        QTest::newRow("earlier year") << QDate(2004, 6, 1) << false;
        QTest::newRow("later year while browsing") << QDate(2006, 6, 1) << true;
    }

    void noQuestion()
    {
        QFETCH(QDate, date);
        QFETCH(bool, browse);
        store(QStringLiteral("57"), QStringLiteral("10/12/2005"));
        frmBrevalto& f = browse ? shownInvoiceWindow() : newInvoiceWithDate();
        if (browse)
            f.SbloccaAnagrafica();
        // Zeroed so that the check below shows the leaving recomputes the billing year even when
        // it asks nothing.
        AnnoCorrenteFatture = 0;

        f.DTPicker1->setDate(date);
        leaveDate(f);

        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QCOMPARE(f.DTPicker1->date(), date);
        // The billing year follows the newest invoice all the same.
        QCOMPARE(AnnoCorrenteFatture, qint16(2005));
        // The current-year picker takes the newest invoice's date, 10/12/2005.
        QCOMPARE(f.DTPicker_CURRENT_YEAR->date(), QDate(2005, 12, 10));
    }

    void noQuestionForTheFirstInvoiceEver()
    {
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Nuova Fattura");
        // Drops the manual-numbering notice that the empty table raises, so only messages from
        // leaving the date are counted.
        MsgBoxSeam::clear();
        f.SbloccaAnagrafica();
        // Whatever date the new invoice starts with, one year later; with no stored invoice there
        // is no billing year to compare it with.
        f.DTPicker1->setDate(f.DTPicker1->date().addYears(1));
        leaveDate(f);
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void leapDayAnsweredNoBecomesTheLastDayOfFebruary()
    {
        store(QStringLiteral("57"), QStringLiteral("10/12/2005"));
        frmBrevalto& f = newInvoiceWithDate();
        MsgBoxSeam::pushAnswer(vbNo);
        f.DTPicker1->setDate(QDate(2008, 2, 29));
        leaveDate(f);
        // 2005 has no 29 February, so moving back to 2005 gives the 28th.
        QCOMPARE(f.DTPicker1->date(), QDate(2005, 2, 28));
    }

    void failingYearCheckTellsTheUser()
    {
        store(QStringLiteral("57"), QStringLiteral("10/12/2005"));
        frmBrevalto& f = newInvoiceWithDate();
        // Closes the connection after the number was proposed, so only the year check at leaving
        // fails.
        ChiudiDatabase();
        f.DTPicker1->setDate(QDate(2006, 1, 15));
        leaveDate(f);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(lines(MsgBoxSeam::lastText()).first(), QString("Impossibile controllare l'anno di fatturazione."));
        // After the failure the window stays in new-invoice mode with the proposed number kept.
        QCOMPARE(modeCaptions(f), QString("Salva Fattura / Modifica Dati"));
        QCOMPARE(f.txtNumeroFattura->text(), QString("58"));
    }

    void newInvoiceDateCheck_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("passes");
        QTest::newRow("the same day") << QDate(2006, 3, 15) << true;
        QTest::newRow("a day later") << QDate(2006, 3, 16) << true;
        QTest::newRow("a day earlier") << QDate(2006, 3, 14) << false;
        QTest::newRow("an earlier year") << QDate(2005, 12, 31) << false;
    }

    void newInvoiceDateCheck()
    {
        QFETCH(QDate, date);
        QFETCH(bool, passes);
        // This invoice has the later date but the smaller ID, so it is not the one compared
        // against.
        store(QStringLiteral("1"), QStringLiteral("20/03/2006"));
        store(QStringLiteral("2"), QStringLiteral("15/03/2006"));   // the newest by ID
        frmBrevalto& f = newInvoiceWithDate();
        f.DTPicker1->setDate(date);

        // Mode 1 passes from the newest invoice's date onward, the same day included.
        QCOMPARE(f.ControllaDataFattura(1), passes);
        if (passes) {
            QVERIFY(MsgBoxSeam::shown().isEmpty());
            return;
        }
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown().first().style, int(vbExclamation));
        QCOMPARE(lines(MsgBoxSeam::lastText()),
                 QStringList({"ERRORE INSERIMENTO DATA.",
                              "La data indicata è precedente a quella dell'ultima fattura emessa.",
                              "Data ultima fattura emessa: 15/03/2006", "Data inserita: " + date.toString("dd/MM/yyyy"),
                              "", "Modificare la data."}));
    }

    void manualNumberingTakesAnyDate()
    {
        store(QStringLiteral("57"), QStringLiteral("10/12/2005"));
        frmBrevalto& f = newInvoiceWithDate();
        f.cmdNuovoAnnoFatturazione_Click();
        f.DTPicker1->setDate(QDate(2001, 1, 1));
        // Under manual numbering mode 1 does no comparison, so even 2001 passes.
        QVERIFY(f.ControllaDataFattura(1));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void editedInvoiceDateCheck_data()
    {
        QTest::addColumn<int>("position");   // 1 to 3, by ID
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("previous");   // empty when it passes
        QTest::addColumn<QString>("next");
        // Mode 2 bounds the date by the invoices before and after by ID, both bounds included.
        QTest::newRow("on the previous date") << 2 << QDate(2006, 3, 10) << "" << "";
        QTest::newRow("on the next date") << 2 << QDate(2006, 3, 20) << "" << "";
        QTest::newRow("before the previous") << 2 << QDate(2006, 3, 9) << "10/03/2006" << "20/03/2006";
        QTest::newRow("after the next") << 2 << QDate(2006, 3, 21) << "10/03/2006" << "20/03/2006";
        // The first invoice has no previous, so its own stored date is the lower bound, as the
        // message then shows.
        QTest::newRow("first: its own date") << 1 << QDate(2006, 3, 10) << "" << "";
        QTest::newRow("first: before its own date") << 1 << QDate(2006, 3, 9) << "10/03/2006" << "15/03/2006";
        QTest::newRow("first: after the next") << 1 << QDate(2006, 3, 16) << "10/03/2006" << "15/03/2006";
        // The newest invoice has no next one, and any date passes for it.
        QTest::newRow("newest: not checked") << 3 << QDate(2001, 1, 1) << "" << "";
    }

    void editedInvoiceDateCheck()
    {
        QFETCH(int, position);
        QFETCH(QDate, date);
        QFETCH(QString, previous);
        QFETCH(QString, next);
        const QList<qint64> ids = {store("1", "10/03/2006"), store("2", "15/03/2006"), store("3", "20/03/2006")};
        frmBrevalto& f = shownInvoiceWindow();
        showStoredInvoice(ids[position - 1]);
        clickToolbar(f, "Modifica Dati");
        f.DTPicker1->setDate(date);

        QCOMPARE(f.ControllaDataFattura(2), previous.isEmpty());
        if (previous.isEmpty()) {
            QVERIFY(MsgBoxSeam::shown().isEmpty());
            return;
        }
        QCOMPARE(MsgBoxSeam::shown().first().style, int(vbExclamation));
        QCOMPARE(lines(MsgBoxSeam::lastText()),
                 QStringList({"ERRORE INSERIMENTO DATA.",
                              "La data indicata deve essere compresa tra la precedente e la successiva.",
                              "Data fattura precedente: " + previous, "Data fattura successiva: " + next,
                              "Data inserita: " + date.toString("dd/MM/yyyy"), "", "Modificare la data."}));
        // The check must close the shared recordset even when it refuses.
        QVERIFY(!rsFatture.isOpen());
    }

    void failingDateCheckRefuses()
    {
        store(QStringLiteral("57"), QStringLiteral("10/12/2005"));
        frmBrevalto& f = newInvoiceWithDate();
        ChiudiDatabase();
        // With the connection closed the check refuses and reports the failure instead of the
        // comparison.
        QVERIFY(!f.ControllaDataFattura(1));
        QCOMPARE(lines(MsgBoxSeam::lastText()).first(), QString("Impossibile controllare la data della fattura."));
        QCOMPARE(MsgBoxSeam::shown().first().style, int(vbCritical));
    }

    void invoiceWithoutDateIsRefused()
    {
        insertInvoiceRow({{"Numero_Fattura", "3"}, {"Data_Fattura", "non è una data"}, {"Anno", "2006"}});
        frmBrevalto& f = newInvoiceWithDate();
        // The new invoice keeps the shown invoice's unreadable date, so the picker holds no date
        // and the check refuses.
        QVERIFY(!f.DTPicker1->hasDate());
        QVERIFY(!f.ControllaDataFattura(1));
        QCOMPARE(lines(MsgBoxSeam::lastText()),
                 QStringList({"ERRORE INSERIMENTO DATA.", "La data non è indicata.", "", "Modificare la data."}));
    }
};

BREVALTO_TEST_MAIN(TestInvoiceNew)
#include "tst_invoicenew.moc"
