/*
 * Qt Test cases for the invoice window's edit, cancel, delete and update commands, each run
 * against a fresh test environment built in init and dropped in cleanup. A test first stores rows
 * in Fatture through store or storeComplete and opens the window. It then drives the window with
 * toolbar clicks, mouse clicks or keys, and checks the captions, the widget states, the messages
 * recorded by MsgBoxSeam and the stored rows. MsgBoxSeam replays answers queued with pushAnswer,
 * and modal runs queued handlers on modal windows, so the queueing must come before the click that
 * opens them. The connection cnDatabase and the recordset rsFatture are used directly, for example
 * to delete a row behind the window or to check the recordset was closed.
 */
#include "support/EnglishDesktop.h"
#include "support/MessagesTakeTheFocus.h"
#include "support/ModalDriver.h"
#include "support/TestEnv.h"

#include "clients/ClientRows.h"

#include "invoices/InvoiceRows.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"
#include "support/InvoiceWindow.h"
#include "support/X11Keys.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

// Editing, cancelling and deleting the invoice shown in the invoice window.
class TestInvoiceEdit : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Points into env, so it is valid only between init and cleanup. Handlers pushed onto it
    // answer the next modal window that opens, and must be queued before the action that opens
    // that window.
    ModalDriver* modal = nullptr;

    // Inserts a minimal invoice row and returns its ID. Anno is the last four characters of the
    // date, so "10/03/2006" gives "2006", and the window shows number "4" as "4 - 2006". The
    // client defaults to an empty QString. The row lacks the fields storeComplete adds, so tests
    // that press "Aggiorna Dati" use storeComplete instead.
    static qint64 store(const QString& number, const QString& date, const QString& client = QString())
    {
        return insertInvoiceRow({{"Numero_Fattura", number},
                                 {"Data_Fattura", date},
                                 {"Anno", date.right(4)},
                                 {"Cognome_Ragione_Sociale", client},
                                 {"Prestazione1", "Consulenza"},
                                 {"Importo1", "€ 100,00"}});
    }

    // An invoice with everything the check before saving asks for.
    static qint64 storeComplete(const QString& number, const QString& date)
    {
        // The amounts agree with each other: a taxable 100,00 at rate 20 gives 20,00 tax and a
        // 120,00 total. This lets an unchanged invoice pass the saving check.
        return insertInvoiceRow({{"Numero_Fattura", number},
                                 {"Data_Fattura", date},
                                 {"Anno", date.right(4)},
                                 {"Numero_Cliente", "1"},
                                 {"Cognome_Ragione_Sociale", "Rossi"},
                                 {"Codice_Fiscale", "RSSMRA80A01H501U"},
                                 {"Indirizzo", "Via Roma, 1"},
                                 {"CAP", "00100"},
                                 {"Provincia", "RM"},
                                 {"Città", "Roma"},
                                 {"Prestazione1", "Consulenza"},
                                 {"Importo1", "€ 100,00"},
                                 {"Imponibile", "€ 100,00"},
                                 {"Aliquota_IVA", "20"},
                                 {"Imposta_IVA", "€ 20,00"},
                                 {"Totale_Fattura", "€ 120,00"},
                                 {"Importo_Netto", "€ 120,00"}});
    }

    // The box gets the focus first so the key clicks reach it. selectAll makes the typed text
    // replace the old amount instead of adding to it. Tab leaves the box, after which the tests
    // read "200" back as "€ 200,00".
    static void typeAmount(frmBrevalto& f, const char* amount)
    {
        f.txtImportoPrestazioni[0]->setFocus();
        f.txtImportoPrestazioni[0]->selectAll();
        QTest::keyClicks(f.txtImportoPrestazioni[0], QString::fromUtf8(amount));
        QTest::keyClick(f.txtImportoPrestazioni[0], Qt::Key_Tab);
    }

    // Used after a refused "Aggiorna Dati" to prove the window never left edit mode. The toolbar's
    // second button must read "Aggiorna Dati", the first must be hidden, every navigation button
    // must be disabled, and the fields must be writable.
    static void expectEditMode(const frmBrevalto& f)
    {
        QCOMPARE(modeCaptions(f), QString("Nuova Fattura / Aggiorna Dati"));
        QCOMPARE(f.ToolbarButton(2)->text(), QString("Aggiorna Dati"));
        QCOMPARE(f.ToolbarImage(2), 9);
        QVERIFY(!f.ToolbarButton(1)->isVisible());
        for (QPushButton* b : f.cmdNavigazione)
            QVERIFY(!b->isEnabled());
        QVERIFY(!f.PrestazioneSingola[0]->isReadOnly());
        QVERIFY(!f.txtAnagrafica[Anagrafica::Cognome]->isReadOnly());
        QVERIFY(f.FrameData->isEnabled());
    }

    // Ordered by ID, so lists compare in insertion order rather than numerically.
    static QStringList storedNumbers()
    {
        return TestEnv::column(QStringLiteral("SELECT Numero_Fattura FROM Fatture ORDER BY ID"));
    }


private slots:
    // Each test gets a new environment and a new modal driver. The default VAT box is set to 20,
    // the same rate storeComplete stores, so the tax values checked below work out at 20%.
    void init()
    {
        env = invoiceTestEnv();
        modal = &env->modal();
        Holders().txt_IVA_default->setText(QStringLiteral("20"));
    }

    // Resetting env also invalidates modal until the next init assigns it again.
    void cleanup() { env.reset(); }

    // MostraRicerca runs before the click, yet the click still puts the window in edit mode. Only
    // the invoice number stays read-only.
    void editUnlocksTheInvoice()
    {
        store(QStringLiteral("4"), QStringLiteral("10/03/2006"), QStringLiteral("Rossi"));
        frmBrevalto& f = shownInvoiceWindow();
        f.MostraRicerca();

        clickToolbar(f, "Modifica Dati");

        QCOMPARE(modeCaptions(f), QString("Nuova Fattura / Aggiorna Dati"));
        QCOMPARE(f.ToolbarButton(2)->text(), QString("Aggiorna Dati"));
        QCOMPARE(f.ToolbarImage(2), 9);
        QVERIFY(!f.PrestazioneSingola[0]->isReadOnly());
        QVERIFY(f.FrameBloccaFattura->isEnabled());
        QVERIFY(!f.txtAnagrafica[Anagrafica::Cognome]->isReadOnly());
        QVERIFY(!f.txtNome->isReadOnly());
        QVERIFY(f.cmdCalcolaCF->isEnabled());
        QVERIFY(f.FrameData->isEnabled());
        QVERIFY(f.DTPicker1->isEnabled());
        // The number stays: an edited invoice keeps it.
        QVERIFY(f.txtNumeroFattura->isReadOnly());
        for (QPushButton* b : f.cmdNavigazione)
            QVERIFY(!b->isEnabled());
        QVERIFY(!f.cmdEliminaFattura->isEnabled());
        QVERIFY(!f.Combo1->isEnabled());
        QVERIFY(HasHeightTwips(f.FrameRicerca, 540));
        QVERIFY(!f.ToolbarButton(1)->isVisible());
        QVERIFY(f.ToolbarButton(6)->isVisible());
    }

    // With no invoice shown, the command shows only an informational message. The caption still
    // reads "Modifica Dati" and the service box stays read-only, so the mode did not change.
    void editNeedsAnInvoiceOnScreen()
    {
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Modifica Dati");
        QCOMPARE(MsgBoxSeam::lastText(), QString("Nessuna fattura da modificare."));
        QCOMPARE(MsgBoxSeam::shown().first().style, int(vbInformation));
        QCOMPARE(modeCaptions(f), QString("Nuova Fattura / Modifica Dati"));
        QVERIFY(f.PrestazioneSingola[0]->isReadOnly());
    }

    // Three edits (surname, amount and date) are all discarded, because the window shows the
    // stored row again. rsFatture must be closed afterwards so no recordset stays open in browse
    // mode.
    void cancelledEditShowsTheStoredInvoice()
    {
        const qint64 id = store(QStringLiteral("4"), QStringLiteral("10/03/2006"), QStringLiteral("Rossi"));
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Modifica Dati");
        f.txtAnagrafica[Anagrafica::Cognome]->setText(QStringLiteral("Bianchi"));
        f.txtImportoPrestazioni[0]->setText(QStringLiteral("€ 999,00"));
        f.DTPicker1->setDate(QDate(2006, 4, 1));

        clickToolbar(f, "Annulla");

        QCOMPARE(f.txtCurrent_ID->text(), QString::number(id));
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString("Rossi"));
        QCOMPARE(f.txtImportoPrestazioni[0]->text(), QString("€ 100,00"));
        QCOMPARE(f.DTPicker1->date(), QDate(2006, 3, 10));
        QCOMPARE(f.txtNumeroFattura->text(), QString("4 - 2006"));
        expectBrowseMode(f);
        QCOMPARE(storedNumbers(), QStringList("4"));
        QVERIFY(!rsFatture.isOpen());
    }

    // The window is put into the new-client state (SbloccaAnagrafica, the "NEW" marker, the
    // disabled client combo) before cancelling. Annulla must still return to the invoice shown
    // before, and the count of 1 proves nothing was inserted.
    void cancelledNewInvoiceShowsTheInvoiceBefore()
    {
        const qint64 id = store(QStringLiteral("4"), QStringLiteral("10/03/2006"), QStringLiteral("Rossi"));
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Nuova Fattura");
        f.SbloccaAnagrafica();
        f.txtNuovoInserimento->setText(QStringLiteral("NEW"));
        SetBackColor(f.ComboNumeroCliente, f.palette().color(QPalette::Button));
        f.ComboNumeroCliente->setEnabled(false);
        f.txtAnagrafica[Anagrafica::Cognome]->setText(QStringLiteral("Verdi"));

        clickToolbar(f, "Annulla");

        QCOMPARE(f.txtCurrent_ID->text(), QString::number(id));
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString("Rossi"));
        QCOMPARE(f.txtNumeroFattura->text(), QString("4 - 2006"));
        expectBrowseMode(f);
        QCOMPARE(invoiceCount(), 1);
    }

    // On an empty table the proposed number is "1". Cancelling must leave every field empty rather
    // than keep the typed service.
    void cancelledFirstInvoiceLeavesAnEmptyWindow()
    {
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Nuova Fattura");
        QCOMPARE(f.txtNumeroFattura->text(), QString("1"));
        f.PrestazioneSingola[0]->setText(QStringLiteral("Visita"));

        clickToolbar(f, "Annulla");

        QCOMPARE(f.txtCurrent_ID->text(), QString());
        QCOMPARE(f.txtNumeroFattura->text(), QString());
        QCOMPARE(f.PrestazioneSingola[0]->text(), QString());
        expectBrowseMode(f);
    }

    // "Annulla" throws away what was typed without checking it: an amount refused once is not
    // refused again half way through the cancel, and the window is back in browse mode.
    void cancelChecksNoBoxItDiscards_data()
    {
        // The test below runs once for each command, so both a new and an edited invoice are
        // cancelled.
        QTest::addColumn<QString>("command");
        QTest::newRow("new invoice") << "Nuova Fattura";
        QTest::newRow("edited invoice") << "Modifica Dati";
    }

    // Trace: "1000.50" is refused once, so one message is recorded. If Annulla checked the box
    // again, a second message would appear, so the count staying at 1 is the check.
    void cancelChecksNoBoxItDiscards()
    {
        QFETCH(QString, command);
        const qint64 id = store(QStringLiteral("4"), QStringLiteral("10/03/2006"), QStringLiteral("Rossi"));
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, qPrintable(command));
        // Ticking the expense advances asks for the exemption article.
        modal->push([](QWidget* chooser) { ClickButton(chooser, "OKButton"); });
        f.CheckSpese->setChecked(true);
        f.activateWindow();
        // Keyboard focus and key events need the window to be active. QTRY_COMPARE then waits
        // until the focus has actually arrived in the box.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.txtImportoSpeseAnticipate->setFocus();
        QTRY_COMPARE(focusedName(), QString("txtImportoSpeseAnticipate"));
        QTest::keyClicks(f.txtImportoSpeseAnticipate, QStringLiteral("1000.50"));
        QTest::keyClick(f.txtImportoSpeseAnticipate, Qt::Key_Tab);
        // The same count is checked again after Annulla to show that cancelling added no message.
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), QString("L'importo inserito non è valido"));
        QCOMPARE(focusedName(), QString("txtImportoSpeseAnticipate"));

        clickToolbar(f, "Annulla");

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        expectBrowseMode(f);
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(id));
        QCOMPARE(f.txtNumeroFattura->text(), QString("4 - 2006"));
        QCOMPARE(f.CheckSpese->checkState(), Qt::Unchecked);
        QCOMPARE(f.txtImportoSpeseAnticipate->text(), QString());
        QCOMPARE(invoiceCount(), 1);
    }

    // Nor is a date being typed checked: an impossible one is thrown away with the rest.
    void cancelDropsTheDateBeingTyped()
    {
        // "31/04/2026" is no real date, since April has 30 days. After Annulla no message may
        // appear, and both the box and the row keep the stored date.
        const qint64 id = store(QStringLiteral("4"), QStringLiteral("10/03/2006"), QStringLiteral("Rossi"));
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Modifica Dati");
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.DTPicker1->setFocus();
        QTRY_COMPARE(focusedName(), QString("DTPicker1"));
        controlX11(f.DTPicker1, 'A');
        typeX11(f.DTPicker1, QStringLiteral("31/04/2026"));

        clickToolbar(f, "Annulla");

        QVERIFY2(MsgBoxSeam::shown().isEmpty(), qPrintable(MsgBoxSeam::lastText()));
        expectBrowseMode(f);
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(id));
        QCOMPARE(f.DTPicker1->text(), QString("10/03/2006"));
        QCOMPARE(invoiceRow(id).value("Data_Fattura").toString(), QString("10/03/2006"));
    }

    // The row is deleted behind the window while it is being edited. Annulla then finds nothing to
    // reload and empties the window without any message.
    void cancelWhoseInvoiceIsGone()
    {
        const qint64 id = store(QStringLiteral("4"), QStringLiteral("10/03/2006"), QStringLiteral("Rossi"));
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Modifica Dati");
        cnDatabase.execute(QStringLiteral("DELETE FROM Fatture WHERE ID=?"), {id});

        clickToolbar(f, "Annulla");

        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString());
        QCOMPARE(f.txtNumeroFattura->text(), QString());
        expectBrowseMode(f);
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    // ChiudiDatabase makes the reload fail. The one critical message begins with the fixed text
    // and a CRLF, and the window is emptied but still returns to browse mode.
    void failingCancelEmptiesTheWindowInBrowseMode()
    {
        store(QStringLiteral("4"), QStringLiteral("10/03/2006"), QStringLiteral("Rossi"));
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Modifica Dati");
        f.txtAnagrafica[Anagrafica::Cognome]->setText(QStringLiteral("Bianchi"));
        ChiudiDatabase();

        clickToolbar(f, "Annulla");

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QVERIFY(MsgBoxSeam::lastText().startsWith("Impossibile ricaricare la fattura.\r\n"));
        QCOMPARE(MsgBoxSeam::shown().first().style, int(vbCritical));
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString());
        expectBrowseMode(f);
    }

    // The queued No answers the delete question. The style requires a Yes/No question whose
    // default is the second button, so Enter alone means No.
    void deleteAnsweredNoChangesNothing()
    {
        const qint64 id = store(QStringLiteral("4"), QStringLiteral("10/03/2006"), QStringLiteral("Rossi"));
        frmBrevalto& f = shownInvoiceWindow();
        MsgBoxSeam::pushAnswer(vbNo);

        QTest::mouseClick(f.cmdEliminaFattura, Qt::LeftButton);

        QCOMPARE(MsgBoxSeam::lastText(), QString("\r\nEliminare la fattura?"));
        QCOMPARE(MsgBoxSeam::shown().first().style, int(vbYesNo | vbQuestion | vbDefaultButton2));
        QCOMPARE(invoiceCount(), 1);
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(id));
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString("Rossi"));
        QVERIFY(!rsFatture.isOpen());
    }

    // Enter pressed three times on "Elimina Fattura", with the first of three invoices shown: one
    // question, whose default is No, and at most one invoice deleted. After Yes the newest
    // invoice is shown and the focus has gone to the navigation; after No the invoice stays on
    // screen and the later Enters change nothing shown, so the user cannot take it for deleted.
    void strayEnterAsksOnce_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Yes") << int(vbYes) << 2 << "3 - 2006" << "cmdNavigazione_3";
        QTest::newRow("No") << int(vbNo) << 3 << "1 - 2006" << "frmBrevalto";
    }

    // Only one answer is queued, so a second question would find none. The size check of 1 proves
    // the later Enters did not ask again.
    void strayEnterAsksOnce()
    {
        QFETCH(int, answer);
        QFETCH(int, left);
        QFETCH(QString, shown);
        QFETCH(QString, focus);
        const qint64 first = store(QStringLiteral("1"), QStringLiteral("10/03/2006"));
        for (int n = 2; n <= 3; ++n)
            store(QString::number(n), QStringLiteral("10/03/2006"));
        frmBrevalto& f = shownInvoiceWindow();
        showStoredInvoice(first);
        f.cmdEliminaFattura->setFocus();
        QTRY_COMPARE(focusedName(), QString("cmdEliminaFattura"));
        MsgBoxSeam::pushAnswer(answer);

        // The focus widget is looked up again for each press because after Yes the focus moves to
        // the navigation. The later presses then go there instead of to the delete button.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QVERIFY(MsgBoxSeam::shown()[0].style & vbDefaultButton2);
        QCOMPARE(invoiceCount(), left);
        QCOMPARE(f.txtNumeroFattura->text(), shown);
        QCOMPARE(focusedName(), focus);
    }

    // The rows are positions 1 to 5 in ID order. Row 1 is dated in an earlier year, which shows
    // that numbering follows the newest invoice and not a per-year count.
    void deleteShowsTheNewestAndRenumbersNothing_data()
    {
        QTest::addColumn<int>("deleted");   // position 1 to 5 by ID
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("proposal");
        QTest::newRow("in the middle") << 3 << QStringList{"1", "2", "4", "5"} << "5 - 2006" << "6";
        QTest::newRow("the newest") << 5 << QStringList{"1", "2", "3", "4"} << "4 - 2006" << "5";
        QTest::newRow("of an earlier year") << 1 << QStringList{"2", "3", "4", "5"} << "5 - 2006" << "6";
    }

    void deleteShowsTheNewestAndRenumbersNothing()
    {
        QFETCH(int, deleted);
        QFETCH(QStringList, left);
        QFETCH(QString, shown);
        QFETCH(QString, proposal);
        QList<qint64> ids;
        // Invoice 1 is dated in 2005. Invoices 2 to 5 get days 02 to 05 of March 2006, because arg
        // pads n to two digits with '0'.
        ids << store("1", "20/12/2005");
        for (int n = 2; n <= 5; ++n)
            ids << store(QString::number(n), QStringLiteral("%1/03/2006").arg(n, 2, 10, QChar('0')));
        frmBrevalto& f = shownInvoiceWindow();
        showStoredInvoice(ids[deleted - 1]);
        MsgBoxSeam::pushAnswer(vbYes);

        QTest::mouseClick(f.cmdEliminaFattura, Qt::LeftButton);

        QCOMPARE(storedNumbers(), left);
        QCOMPARE(f.txtNumeroFattura->text(), shown);
        // The newest invoice left is the one shown. If position 5 was deleted, that is ids[3]
        // (number 4); otherwise it is ids[4] (number 5).
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(ids[deleted == 5 ? 3 : 4]));
        QCOMPARE(modeCaptions(f), QString("Nuova Fattura / Modifica Dati"));

        // The next proposal follows the newest invoice left.
        clickToolbar(f, "Nuova Fattura");
        // Deleting position 3 leaves 5 as the newest, so the proposal is "6". Deleting position 5
        // leaves 4, so the proposal is "5".
        QCOMPARE(f.txtNumeroFattura->text(), proposal);
    }

    // After the last invoice is gone, every field must be empty. A new invoice then warns that the
    // number must be typed by hand, proposes "1" and leaves the number box writable.
    void deletingTheOnlyInvoiceLeavesAnEmptyWindow()
    {
        store(QStringLiteral("1"), QStringLiteral("10/03/2006"), QStringLiteral("Rossi"));
        frmBrevalto& f = shownInvoiceWindow();
        MsgBoxSeam::pushAnswer(vbYes);

        QTest::mouseClick(f.cmdEliminaFattura, Qt::LeftButton);

        QCOMPARE(invoiceCount(), 0);
        QCOMPARE(f.txtCurrent_ID->text(), QString());
        QCOMPARE(f.txtNumeroFattura->text(), QString());
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString());
        QCOMPARE(f.PrestazioneSingola[0]->text(), QString());

        // The next invoice is numbered by hand again.
        MsgBoxSeam::clear();
        clickToolbar(f, "Nuova Fattura");
        QVERIFY(MsgBoxSeam::lastText().startsWith("Attenzione: inserire manualmente"));
        QCOMPARE(f.txtNumeroFattura->text(), QString("1"));
        QVERIFY(!f.txtNumeroFattura->isReadOnly());
    }

    // With no invoice shown, the delete button asks nothing and leaves the ID empty.
    void deleteOnAnEmptyTableAsksNothing()
    {
        frmBrevalto& f = shownInvoiceWindow();
        QTest::mouseClick(f.cmdEliminaFattura, Qt::LeftButton);
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QCOMPARE(f.txtCurrent_ID->text(), QString());
    }

    // The refused DELETE produces two messages, the question and then the critical error. The
    // error is the fixed text, a CRLF and the refusal's own text. The row and the window are
    // unchanged, and the recordset is closed.
    void failingDeleteTellsTheUser()
    {
        store(QStringLiteral("1"), QStringLiteral("10/03/2006"), QStringLiteral("Rossi"));
        frmBrevalto& f = shownInvoiceWindow();
        TestEnv::refuseWrites("DELETE", "Fatture");
        MsgBoxSeam::pushAnswer(vbYes);

        QTest::mouseClick(f.cmdEliminaFattura, Qt::LeftButton);

        QCOMPARE(MsgBoxSeam::shown().size(), 2);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Errore nell'eliminazione della fattura.\r\ndisco pieno"));
        QCOMPARE(MsgBoxSeam::shown().last().style, int(vbCritical));
        QCOMPARE(invoiceCount(), 1);
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString("Rossi"));
        QVERIFY(!rsFatture.isOpen());
    }

    // The middle invoice is moved to a date between its neighbours and its amount changes to 200.
    // Worked numbers: a taxable 200,00 at 20% gives 40,00 tax and a 240,00 total. The whole row of
    // the following invoice must compare equal to its copy taken before, so only the edited row
    // was rewritten.
    void updateRewritesTheRowAndReturnsToBrowseMode()
    {
        storeComplete(QStringLiteral("1"), QStringLiteral("10/03/2006"));
        const qint64 id = storeComplete(QStringLiteral("2"), QStringLiteral("15/03/2006"));
        const qint64 other = storeComplete(QStringLiteral("3"), QStringLiteral("20/03/2006"));
        const QMap<QString, QVariant> otherBefore = invoiceRow(other);
        frmBrevalto& f = shownInvoiceWindow();
        showStoredInvoice(id);
        clickToolbar(f, "Modifica Dati");
        typeAmount(f, "200");
        f.DTPicker1->setDate(QDate(2006, 3, 18));

        // The same toolbar action is clicked a second time; in edit mode it is captioned "Aggiorna
        // Dati" and saves.
        clickToolbar(f, "Modifica Dati");   // captioned "Aggiorna Dati"

        QVERIFY(MsgBoxSeam::shown().isEmpty());
        const QMap<QString, QVariant> row = invoiceRow(id);
        QCOMPARE(row.value("Numero_Fattura").toString(), QString("2"));
        QCOMPARE(row.value("Data_Fattura").toString(), QString("18/03/2006"));
        QCOMPARE(row.value("Importo1").toString(), QString("€ 200,00"));
        QCOMPARE(row.value("Imponibile").toString(), QString("€ 200,00"));
        QCOMPARE(row.value("Imposta_IVA").toString(), QString("€ 40,00"));
        QCOMPARE(row.value("Totale_Fattura").toString(), QString("€ 240,00"));
        QCOMPARE(invoiceRow(other), otherBefore);
        QCOMPARE(invoiceCount(), 3);
        expectBrowseMode(f);
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(id));
    }

    // The date 21/03 falls after the next invoice's 20/03, so the save is refused and the message
    // names both neighbouring dates. The typed amount stays on screen while the row still holds
    // 100,00. Saving then succeeds with 20/03, so a date equal to the next invoice's is accepted.
    void updateRefusedByTheDateThenCorrected()
    {
        storeComplete(QStringLiteral("1"), QStringLiteral("10/03/2006"));
        const qint64 id = storeComplete(QStringLiteral("2"), QStringLiteral("15/03/2006"));
        storeComplete(QStringLiteral("3"), QStringLiteral("20/03/2006"));
        frmBrevalto& f = shownInvoiceWindow();
        showStoredInvoice(id);
        clickToolbar(f, "Modifica Dati");
        typeAmount(f, "200");
        f.DTPicker1->setDate(QDate(2006, 3, 21));

        clickToolbar(f, "Modifica Dati");   // captioned "Aggiorna Dati"

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QVERIFY(MsgBoxSeam::lastText().contains("Data fattura precedente: 10/03/2006\r\n"
                                                "Data fattura successiva: 20/03/2006\r\n"));
        expectEditMode(f);
        QCOMPARE(f.txtImportoPrestazioni[0]->text(), QString("€ 200,00"));
        QCOMPARE(invoiceRow(id).value("Importo1").toString(), QString("€ 100,00"));

        f.DTPicker1->setDate(QDate(2006, 3, 20));
        clickToolbar(f, "Modifica Dati");   // captioned "Aggiorna Dati"
        QCOMPARE(invoiceRow(id).value("Data_Fattura").toString(), QString("20/03/2006"));
        QCOMPARE(invoiceRow(id).value("Importo1").toString(), QString("€ 200,00"));
        expectBrowseMode(f);
    }

    // A text longer than a one-line box's default length (32,767 characters) comes back whole
    // after the invoice has been shown and stored again.
    void longStoredTextsSurviveAnUpdate_data()
    {
        QTest::addColumn<QString>("column");
        for (const char* column : {"Cognome_Ragione_Sociale", "Nome", "Codice_Fiscale", "Partita_IVA", "Indirizzo",
                                   "CAP", "Provincia", "Città", "Prestazione1"})
            QTest::newRow(column) << QString::fromUtf8(column);
    }

    // The loop stops at 1 + 10 × 10000 = 100001 characters. The sizes are compared first so that a
    // cut text fails with its length rather than a huge string. Both clicks (edit, then save with
    // nothing changed) must store the text back whole.
    void longStoredTextsSurviveAnUpdate()
    {
        QFETCH(QString, column);
        const qint64 id = storeComplete(QStringLiteral("2"), QStringLiteral("15/03/2006"));
        // Digits after a capital: the same in upper case and in proper case.
        QString longText = QStringLiteral("A");
        while (longText.size() < 100000)
            longText += QStringLiteral("1234567890");
        cnDatabase.execute(QStringLiteral("UPDATE Fatture SET \"%1\"=? WHERE ID=?").arg(column), {longText, id});
        frmBrevalto& f = shownInvoiceWindow();

        clickToolbar(f, "Modifica Dati");
        clickToolbar(f, "Modifica Dati");   // captioned "Aggiorna Dati"

        QVERIFY(MsgBoxSeam::shown().isEmpty());
        expectBrowseMode(f);
        QCOMPARE(invoiceRow(id).value(column).toString().size(), longText.size());
        QCOMPARE(invoiceRow(id).value(column).toString(), longText);
    }

    // An invoice stored on an Italian desktop reads and stores the same on an English one.
    void invoiceReadsTheSameOnAnEnglishDesktop()
    {
        // If the current run is not on an English desktop, the test hands itself to
        // RunOnEnglishDesktop by name and returns. The rest runs only under the English desktop.
        if (!OnEnglishDesktop()) {
            RunOnEnglishDesktop("invoiceReadsTheSameOnAnEnglishDesktop");
            return;
        }
        RequireEnglishDesktop();
        const qint64 id = storeComplete(QStringLiteral("2"), QStringLiteral("15/03/2006"));
        frmBrevalto& f = shownInvoiceWindow();
        QVERIFY(f.DTPicker1->hasDate());
        QCOMPARE(f.DTPicker1->date(), QDate(2006, 3, 15));
        QCOMPARE(f.DTPicker1->text(), QString("15/03/2006"));
        QCOMPARE(f.txtImportoPrestazioni[0]->text(), QString("€ 100,00"));
        QCOMPARE(f.txtTotaleFattura->text(), QString("€ 120,00"));

        clickToolbar(f, "Modifica Dati");
        // The comma is taken as the decimal separator even under English settings: "1250,5"
        // becomes € 1.250,50. At 20% that gives 250,10 tax and a 1.500,60 total, both checked in
        // the stored row.
        typeAmount(f, "1250,5");
        QCOMPARE(f.txtImportoPrestazioni[0]->text(), QString("€ 1.250,50"));
        clickToolbar(f, "Modifica Dati");   // captioned "Aggiorna Dati"

        QVERIFY2(MsgBoxSeam::shown().isEmpty(), qPrintable(MsgBoxSeam::lastText()));
        const QMap<QString, QVariant> row = invoiceRow(id);
        QCOMPARE(row.value("Data_Fattura").toString(), QString("15/03/2006"));
        QCOMPARE(row.value("Importo1").toString(), QString("€ 1.250,50"));
        QCOMPARE(row.value("Imposta_IVA").toString(), QString("€ 250,10"));
        QCOMPARE(row.value("Totale_Fattura").toString(), QString("€ 1.500,60"));
        expectBrowseMode(f);
    }

    void failedUpdateStaysInEditMode_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("message");   // the start of the last message
        QTest::newRow("validation") << "validation" << "Inserire la città.";
        QTest::newRow("amounts not computed") << "calculation" << "Errore nel calcolo dell'imponibile.";
        QTest::newRow("row not rewritten") << "store" << "Impossibile salvare la fattura.";
        QTest::newRow("row gone") << "gone" << "Impossibile salvare la fattura.";
    }

    // Each row stops the save at a different point: the check, the calculation, the refused
    // UPDATE, or a row deleted behind the window. In every case the window must stay in edit mode
    // with the typed surname and amount still shown.
    void failedUpdateStaysInEditMode()
    {
        QFETCH(QString, stop);
        QFETCH(QString, message);
        const qint64 id = storeComplete(QStringLiteral("2"), QStringLiteral("15/03/2006"));
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Modifica Dati");
        typeAmount(f, "200");
        f.txtAnagrafica[Anagrafica::Cognome]->setText(QStringLiteral("Rossi & Figli"));
        if (stop == "validation")
            f.txtAnagrafica[Anagrafica::Citta]->clear();
        if (stop == "calculation")
            f.txtImportoPrestazioni[0]->setText(QStringLiteral("duecento"));
        if (stop == "store")
            TestEnv::refuseWrites("UPDATE", "Fatture");
        // The row is copied before the "gone" case deletes it, so that case skips the comparison
        // below.
        const QMap<QString, QVariant> before = invoiceRow(id);
        if (stop == "gone")
            cnDatabase.execute(QStringLiteral("DELETE FROM Fatture WHERE ID=?"), {id});
        // The amount is read after typeAmount has formatted it, so the check compares against what
        // the box showed before the click.
        const QString amount = f.txtImportoPrestazioni[0]->text();

        clickToolbar(f, "Modifica Dati");   // captioned "Aggiorna Dati"

        QVERIFY2(MsgBoxSeam::lastText().startsWith(message), qPrintable(MsgBoxSeam::lastText()));
        expectEditMode(f);
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString("Rossi & Figli"));
        QCOMPARE(f.txtImportoPrestazioni[0]->text(), amount);
        if (stop != "gone")
            QCOMPARE(invoiceRow(id), before);
        QVERIFY(!rsFatture.isOpen());
    }

    void failedUpdateLeavesNoNewClient()
    {
        insertClientRow({{"Cognome_Ragione_Sociale", "Rossi"}, {"Codice_Fiscale", "RSSMRA80A01H501U"}});
        const qint64 id = storeComplete(QStringLiteral("2"), QStringLiteral("15/03/2006"));
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Modifica Dati");
        // The handler presses "new client" in the window that opens from the client search, so the
        // window fills in a new client instead of picking the stored one.
        modal->push([](QWidget* w) { ClickButton(w, "cmdNuovoCliente"); });
        QTest::mouseClick(f.cmdCercaCliente, Qt::LeftButton);
        // The new client's data must be complete enough to pass the saving check, so that only the
        // refused UPDATE stops the save.
        for (auto [box, text] : {std::pair{f.txtAnagrafica[Anagrafica::Cognome], "Verdi"},
                                 {f.txtAnagrafica[Anagrafica::CodiceFiscale], "VRDLGU70A01F205X"},
                                 {f.txtAnagrafica[Anagrafica::Indirizzo], "Via Dante, 2"},
                                 {f.txtAnagrafica[Anagrafica::CAP], "20100"},
                                 {f.txtAnagrafica[Anagrafica::Provincia], "MI"},
                                 {f.txtAnagrafica[Anagrafica::Citta], "Milano"}})
            box->setText(QString::fromUtf8(text));
        TestEnv::refuseWrites("UPDATE", "Fatture");

        clickToolbar(f, "Modifica Dati");   // captioned "Aggiorna Dati"

        // After the refused save, no client was added, and the window still holds the new-client
        // state ("NEW", the combo disabled and showing "1"), ready for another try.
        QCOMPARE(clientRows().size(), 1);
        QCOMPARE(f.txtNuovoInserimento->text(), QString("NEW"));
        QVERIFY(!f.ComboNumeroCliente->isEnabled());
        QCOMPARE(f.ComboNumeroCliente->text(), QString("1"));
        expectEditMode(f);

        // Once the row can be written, the client is registered with it.
        TestEnv::acceptWrites();
        clickToolbar(f, "Modifica Dati");   // captioned "Aggiorna Dati"
        QCOMPARE(clientRows().size(), 2);
        // clientRows is keyed so that lastKey is the client just added. The invoice must now refer
        // to it and carry its surname.
        QCOMPARE(invoiceRow(id).value("Numero_Cliente"), QVariant(clientRows().lastKey()));
        QCOMPARE(invoiceRow(id).value("Cognome_Ragione_Sociale").toString(), QString("Verdi"));
        expectBrowseMode(f);
    }
    // The date box of the invoice being changed: a date typed into it is the date stored, however
    // the box is left: Tab to the next field, Enter (which stays in the box) or "Aggiorna Dati"
    // straight from it. A text that is no date is refused once, even as the message takes the
    // keyboard from the window; nothing is stored until it is corrected.
    void typedDateIsStored_data()
    {
        // The three ways of leaving the box are each paired with a valid date and with 31 April.
        // An empty "stored" marks the refused case.
        QTest::addColumn<QString>("leave");   // "Tab", "Enter" or "Aggiorna Dati"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // empty: refused
        for (const char* leave : {"Tab", "Enter", "Aggiorna Dati"}) {
            QTest::addRow("%s, a date", leave) << leave << "02/04/2026" << "02/04/2026";
            QTest::addRow("%s, 31 April", leave) << leave << "31/04/2026" << "";
        }
    }

    void typedDateIsStored()
    {
        QFETCH(QString, leave);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const qint64 id = storeComplete(QStringLiteral("2"), QStringLiteral("15/03/2006"));
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Modifica Dati");
        f.DTPicker1->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(focusedName(), QString("DTPicker1"));
        // The date editor's inner line edit is looked up to check its selection after a refusal
        // and must exist.
        auto* edit = f.DTPicker1->findChild<QLineEdit*>();
        QVERIFY(edit);
        // Kept alive for the whole test, so the message boxes really take the keyboard while the
        // refused date is handled.
        const MessagesTakeTheFocus realMessages;
        // This is a lambda so the same way of leaving the box can be repeated after the date is
        // corrected.
        const auto leaveTheDate = [&] {
            if (leave == "Tab")
                QTest::sendKeyEvent(QTest::Click, f.DTPicker1, Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier);
            else if (leave == "Enter")
                QTest::sendKeyEvent(QTest::Click, f.DTPicker1, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
            else
                clickToolbar(f, "Modifica Dati");   // captioned "Aggiorna Dati"
        };
        controlX11(f.DTPicker1, 'A');
        typeX11(f.DTPicker1, typed);

        leaveTheDate();

        // Refused case: one warning, the focus back in the box, the date still 15/03/2006 and the
        // row unchanged. The typed text is left selected, so typing "15/03/2026" replaces it
        // without first clearing it.
        if (stored.isEmpty()) {
            QCOMPARE(MsgBoxSeam::shown().size(), 1);
            QCOMPARE(MsgBoxSeam::lastText(), QString("Data non valida."));
            QCOMPARE(MsgBoxSeam::shown().first().icon(), int(vbExclamation));
            QTRY_COMPARE(focusedName(), QString("DTPicker1"));
            QCOMPARE(f.DTPicker1->date(), QDate(2006, 3, 15));
            QCOMPARE(edit->selectedText(), typed);
            QCOMPARE(invoiceRow(id).value("Data_Fattura").toString(), QString("15/03/2006"));
            expectEditMode(f);
            // Corrected over the selection, it is taken.
            MsgBoxSeam::clear();
            stored = QStringLiteral("15/03/2026");
            typeX11(f.DTPicker1, stored);
            leaveTheDate();
        }
        QVERIFY2(MsgBoxSeam::shown().isEmpty(), qPrintable(MsgBoxSeam::lastText()));
        // Tab moves the focus on to txtAnagrafica_5, while Enter keeps it in the date box.
        if (leave == "Tab")
            QCOMPARE(focusedName(), QString("txtAnagrafica_5"));
        if (leave == "Enter")
            QCOMPARE(focusedName(), QString("DTPicker1"));
        // For Tab and Enter nothing has been stored yet, so the box must already show the date and
        // a further "Aggiorna Dati" saves it. The "Aggiorna Dati" case has already saved.
        if (leave != "Aggiorna Dati") {
            QCOMPARE(f.DTPicker1->text(), stored);
            clickToolbar(f, "Modifica Dati");   // captioned "Aggiorna Dati"
        }
        QVERIFY2(MsgBoxSeam::shown().isEmpty(), qPrintable(MsgBoxSeam::lastText()));
        QCOMPARE(invoiceRow(id).value("Data_Fattura").toString(), stored);
        expectBrowseMode(f);
    }

    // A date stored, then the invoice changed again: Ctrl+Z in its date box gives nothing back of
    // the typing that stored it, and the date stored again is the one the box shows.
    void undoInTheDateOfAChangedInvoice()
    {
        // The first save stores 15/12/2026. The second edit then clicks into the line edit and
        // sends controlX11 with 'Z'. The box must still read 15/12/2026, and saving again must
        // store that same date.
        const qint64 id = storeComplete(QStringLiteral("2"), QStringLiteral("15/03/2006"));
        frmBrevalto& f = shownInvoiceWindow();
        clickToolbar(f, "Modifica Dati");
        f.DTPicker1->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(focusedName(), QString("DTPicker1"));
        controlX11(f.DTPicker1, 'A');
        typeX11(f.DTPicker1, QStringLiteral("15/12/2026"));
        clickToolbar(f, "Modifica Dati");   // captioned "Aggiorna Dati"
        QCOMPARE(invoiceRow(id).value("Data_Fattura").toString(), QString("15/12/2026"));

        clickToolbar(f, "Modifica Dati");
        auto* edit = f.DTPicker1->findChild<QLineEdit*>();
        QVERIFY(edit);
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, edit->height() / 2));
        QTRY_COMPARE(focusedName(), QString("DTPicker1"));
        controlX11(f.DTPicker1, 'Z');
        QCOMPARE(edit->text(), QString("15/12/2026"));
        clickToolbar(f, "Modifica Dati");   // captioned "Aggiorna Dati"

        QVERIFY2(MsgBoxSeam::shown().isEmpty(), qPrintable(MsgBoxSeam::lastText()));
        QCOMPARE(invoiceRow(id).value("Data_Fattura").toString(), QString("15/12/2026"));
        expectBrowseMode(f);
    }
};

// The class is declared in this .cpp file, so its meta-object code comes from the .moc include
// that follows. Without it, moc would not generate the slots Qt Test runs as test functions.
BREVALTO_TEST_MAIN(TestInvoiceEdit)
#include "tst_invoiceedit.moc"
