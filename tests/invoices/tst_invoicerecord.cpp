/*
 * Stores invoices through the window's SalvaFattura and loads them back through CaricaFattura on
 * an open rsFatture. The tests check the column forms, the option flags, the invoice number taken
 * from its box, how failures are handled, and how stored rates, shares and dates come back into
 * the window. Rows are planted with insertInvoiceRow and read with invoiceRow and invoiceCount.
 * windowTexts takes a snapshot of every stored text in the window, so a round trip or a failed
 * store can be compared as a whole. CaricaFattura needs rsFatture already open on the wanted row,
 * and the recordset is closed afterwards; load does both.
 */
#include "support/InvoiceWindow.h"
#include "support/TestEnv.h"

#include "invoices/InvoiceRows.h"
#include "invoices/frmBrevalto.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

#include <QApplication>

// An invoice stored from the invoice window as a row of Fatture and loaded back into it.
class TestInvoiceRecord : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // Returns the current instance; after unloadInvoiceWindow the next call gives a fresh window.
    static frmBrevalto& window() { return frmBrevalto::instance(); }

    // Loads the row with this ID into the window, as the window's callers do.
    static void load(qint64 id)
    {
        // The ID is bound as a parameter. A failed QVERIFY returns from load only, so a missing
        // row skips CaricaFattura.
        rsFatture.Open(QStringLiteral("SELECT * FROM Fatture WHERE ID=?"), {id});
        QVERIFY(!rsFatture.EOF_());
        CaricaFattura();
        // Closed straight away, since the failure tests expect rsFatture closed outside a load.
        rsFatture.Close();
    }

    // Every text of the window that an invoice stores.
    static QStringList windowTexts(const frmBrevalto& f)
    {
        // The order is arbitrary but fixed, which is enough for comparing two snapshots taken by
        // this function.
        QStringList t;
        t << f.txtNumeroFattura->text() << f.DTPicker1->date().toString(Qt::ISODate) << f.ComboNumeroCliente->text();
        for (const QLineEdit* box : f.txtAnagrafica)
            t << box->text();
        t << f.txtNome->text();
        // Five service rows, matching the window's arrays at indexes 0 to 4.
        for (size_t i = 0; i < 5; ++i)
            t << f.PrestazioneSingola[i]->text() << f.txtImportoPrestazioni[i]->text();
        // Check states are added as numbers, so a partially checked box differs from an unticked
        // one.
        t << QString::number(f.CheckRivalsa->checkState()) << f.CheckRivalsa->text()
          << f.ComboPercentualeRivalsa->currentText() << f.txtImportoRivalsa->text() << f.txtImponibile->text()
          << f.LabelImponibile->text() << f.ComboIVAApplicata->currentText() << f.txtIVA->text()
          << QString::number(f.CheckSpese->checkState()) << f.ComboIVASpeseAnticipate->currentText()
          << f.txtImportoSpeseAnticipate->text() << f.txtArticoloEsenzione->text() << f.txtTotaleFattura->text()
          << QString::number(f.CheckRitenuta->checkState()) << f.txtRitenutaAcconto->text()
          << f.ComboRitenuta->currentText() << f.ComboRitenutaSu->currentText() << f.LabelRitenuta->text()
          << f.txtImportoNetto->text() << QString::number(f.CheckPagamento->checkState()) << f.txtPagamento->text();
        return t;
    }

    // A complete invoice typed into the window, with a quote in every text and every option on.
    static void fillWithQuotes(frmBrevalto& f)
    {
        // Number and year in one text; columnsHoldTheTextForms shows that only the number before
        // the dash is stored.
        f.txtNumeroFattura->setText(QStringLiteral("12 - 2024"));
        f.DTPicker1->setDate(QDate(2024, 3, 15));
        f.ComboNumeroCliente->setText(QStringLiteral("3"));
        // Apostrophes and double quotes in these texts must come back unchanged after a store and
        // a load.
        f.txtAnagrafica[Anagrafica::CodiceFiscale]->setText(QStringLiteral("DMC'LRA80A01H501U"));
        f.txtAnagrafica[Anagrafica::Indirizzo]->setText(QStringLiteral("Via dell'Orso, 3"));
        f.txtAnagrafica[Anagrafica::CAP]->setText(QStringLiteral("00'86"));
        f.txtAnagrafica[Anagrafica::Provincia]->setText(QStringLiteral("R'"));
        f.txtAnagrafica[Anagrafica::Citta]->setText(QStringLiteral("Sant'Angelo"));
        f.txtAnagrafica[Anagrafica::Cognome]->setText(QStringLiteral("D'Amico \"Studio\""));
        f.txtAnagrafica[Anagrafica::PartitaIVA]->setText(QStringLiteral("0123'456789"));
        f.txtNome->setText(QStringLiteral("Maria Grazia'"));
        for (size_t i = 0; i < 5; ++i) {
            f.PrestazioneSingola[i]->setText(QStringLiteral("Parere sull'atto n. %1").arg(i + 1));
            // Row i+1 gets i+1 thousand and fifty cents, € 1.000,50 up to € 5.000,50. The five add
            // up to € 15.002,50, the base set below.
            f.txtImportoPrestazioni[i]->setText(QStringLiteral("€ %1.000,50").arg(i + 1));
        }
        // Ticked before the rates and amounts are written, so any defaults the tick fills are
        // overwritten by the texts that follow.
        f.CheckRivalsa->setChecked(true);
        f.CheckRivalsa->setText(QStringLiteral("Contributo d'integrazione"));
        f.ComboPercentualeRivalsa->setEditText(QStringLiteral("4"));
        f.txtImportoRivalsa->setText(QStringLiteral("€ 208,02"));
        f.txtImponibile->setText(QStringLiteral("€ 5.408,52"));
        f.LabelImponibile->setText(QStringLiteral("€ 5.408,52"));
        f.ComboIVAApplicata->setEditText(QStringLiteral("20"));
        f.txtIVA->setText(QStringLiteral("€ 1.081,70"));
        f.CheckSpese->setChecked(true);
        // Rate 0 on the advances, with an exemption article beside it, as the chooser would leave
        // it.
        f.ComboIVASpeseAnticipate->setEditText(QStringLiteral("0"));
        f.txtImportoSpeseAnticipate->setText(QStringLiteral("€ 30,00"));
        f.txtArticoloEsenzione->setText(QStringLiteral("(Art. 15 D.p.r. 633/72) l'anticipo"));
        f.txtTotaleFattura->setText(QStringLiteral("€ 6.520,22"));
        f.CheckRitenuta->setChecked(true);
        f.txtRitenutaAcconto->setText(QStringLiteral("€ 200,00"));
        f.ComboRitenuta->setEditText(QStringLiteral("20"));
        f.ComboRitenutaSu->setEditText(QStringLiteral("100"));
        // The base the five services give.
        f.LabelRitenuta->setText(QStringLiteral("€ 15.002,50"));
        f.txtImportoNetto->setText(QStringLiteral("€ 6.320,22"));
        f.CheckPagamento->setChecked(true);
        f.txtPagamento->setText(QStringLiteral("Banca dell'Adriatico\r\nABI: 01'02\r\nCAB: 03\r\nC/C: 4'5"));
    }

private slots:
    void init()
    {
        // The argument is the rivalsa wording that invoiceWithoutWordingTakesTheCurrentOne expects
        // a loaded invoice without its own wording to take.
        env = invoiceTestEnv(QStringLiteral("Rivalsa INPS"));
    }

    void cleanup() { env.reset(); }

    // Full round trip: fill the window, store it as new, reopen the window and compare every text,
    // then store it unchanged and compare the row.
    void storedInvoiceLoadsBackWithTheSameTexts()
    {
        // An older row first, so the new ID must be larger and the reopened window must show the
        // newest invoice.
        const qint64 older = insertInvoiceRow({{"Numero_Fattura", "11"}, {"Data_Fattura", "01/03/2024"}});
        frmBrevalto& f = window();
        fillWithQuotes(f);
        const QStringList typed = windowTexts(f);

        QVERIFY(f.SalvaFattura(ModoFattura::SalvaFattura));
        // After a store as new, txtCurrent_ID holds the new row's ID.
        const qint64 id = f.txtCurrent_ID->text().toLongLong();
        QVERIFY(id > older);
        QCOMPARE(invoiceCount(), 2);
        QVERIFY(MsgBoxSeam::shown().isEmpty());

        // A fresh window opens on it, the newest invoice.
        unloadInvoiceWindow();
        frmBrevalto& again = window();
        QCOMPARE(again.txtCurrent_ID->text(), QString::number(id));
        QCOMPARE(windowTexts(again), typed);

        // Stored again unchanged, it gives the same row.
        const QMap<QString, QVariant> before = invoiceRow(id);
        QVERIFY(again.SalvaFattura(ModoFattura::AggiornaDati));
        QCOMPARE(invoiceRow(id), before);
    }

    // Shows which texts go in as shown and which are changed: the number part, the formatted date,
    // integer year and client number, and trimmed client and service texts.
    void columnsHoldTheTextForms()
    {
        frmBrevalto& f = window();
        fillWithQuotes(f);
        // Blanks around the client and the descriptions go; elsewhere they stay.
        f.txtAnagrafica[Anagrafica::Cognome]->setText(QStringLiteral("  Rossi  "));
        f.PrestazioneSingola[0]->setText(QStringLiteral(" Visita "));
        f.txtPagamento->setText(QStringLiteral(" a vista "));
        f.CheckRivalsa->setText(QStringLiteral(" Rivalsa "));
        f.ComboIVAApplicata->setEditText(QStringLiteral(" 20 "));
        QVERIFY(f.SalvaFattura(ModoFattura::SalvaFattura));

        const QMap<QString, QVariant> row = invoiceRow(f.txtCurrent_ID->text().toLongLong());
        QCOMPARE(row.value("Numero_Fattura").toString(), QString("12"));
        // The date is stored as dd/MM/yyyy text, while the year and the client number are stored
        // as integers.
        QCOMPARE(row.value("Data_Fattura").toString(), QString("15/03/2024"));
        QCOMPARE(row.value("Anno"), QVariant(qlonglong(2024)));
        QCOMPARE(row.value("Numero_Cliente"), QVariant(qlonglong(3)));
        QCOMPARE(row.value("Cognome_Ragione_Sociale").toString(), QString("Rossi"));
        QCOMPARE(row.value("Codice_Fiscale").toString(), QString("DMC'LRA80A01H501U"));
        QCOMPARE(row.value("Città").toString(), QString("Sant'Angelo"));
        QCOMPARE(row.value("Prestazione1").toString(), QString("Visita"));
        QCOMPARE(row.value("Importo1").toString(), QString("€ 1.000,50"));
        QCOMPARE(row.value("Pagamento").toString(), QString(" a vista "));
        QCOMPARE(row.value("Dicitura_Rivalsa").toString(), QString(" Rivalsa "));
        QCOMPARE(row.value("Aliquota_IVA").toString(), QString(" 20 "));
        QCOMPARE(row.value("IVA_Spese").toString(), QString("0"));
        // A ticked flag is stored as the text Sì.
        for (const char* flag : {"Rivalsa", "Spese", "Ritenuta", "Check_Pagamento"})
            QCOMPARE(row.value(flag).toString(), QString("Sì"));
    }

    // Only a fully checked box stores Sì; unchecked and partially checked both store the empty
    // text.
    void flags_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("stored");
        QTest::newRow("ticked") << int(Qt::Checked) << "Sì";
        QTest::newRow("unticked") << int(Qt::Unchecked) << "";
        QTest::newRow("grey") << int(Qt::PartiallyChecked) << "";
    }

    void flags()
    {
        QFETCH(int, state);
        QFETCH(QString, stored);
        frmBrevalto& f = window();
        for (QCheckBox* option : {f.CheckRivalsa, f.CheckSpese, f.CheckRitenuta, f.CheckPagamento}) {
            // Tristate is turned on only here, so that PartiallyChecked can be set.
            option->setTristate(true);
            option->setCheckState(Qt::CheckState(state));
        }
        QVERIFY(f.SalvaFattura(ModoFattura::SalvaFattura));
        const QMap<QString, QVariant> row = invoiceRow(f.txtCurrent_ID->text().toLongLong());
        for (const char* flag : {"Rivalsa", "Spese", "Ritenuta", "Check_Pagamento"}) {
            // The empty text, never a missing value.
            QVERIFY(!row.value(flag).isNull());
            QCOMPARE(row.value(flag).toString(), stored);
        }
    }

    // The number is taken before the dash with inner blanks dropped, so " 1 2 - 2024" gives 12. A
    // text with no number, or an empty one, gives 0, and the largest 32-bit int still comes
    // through whole.
    void invoiceNumberFromTheNumberBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("stored");
        QTest::newRow("number and year") << "12 - 2006" << "12";
        QTest::newRow("number alone") << "7" << "7";
        QTest::newRow("blanks inside") << " 1 2 - 2024" << "12";
        QTest::newRow("not a number") << "abc" << "0";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("largest") << "2147483647 - 2024" << "2147483647";
    }

    void invoiceNumberFromTheNumberBox()
    {
        QFETCH(QString, box);
        QFETCH(QString, stored);
        frmBrevalto& f = window();
        f.txtNumeroFattura->setText(box);
        QVERIFY(f.SalvaFattura(ModoFattura::SalvaFattura));
        QCOMPARE(invoiceRow(f.txtCurrent_ID->text().toLongLong()).value("Numero_Fattura").toString(), stored);
    }

    // Unticking does not stop an option's columns being written: the flags go in empty, and the
    // rates, amounts and note hold whatever their boxes show.
    void optionColumnsAreWrittenWhileUnticked()
    {
        frmBrevalto& f = window();
        fillWithQuotes(f);
        for (QCheckBox* option : {f.CheckRivalsa, f.CheckSpese, f.CheckRitenuta, f.CheckPagamento})
            option->setChecked(false);
        // Unticking clears some of them; whatever the boxes then show is stored.
        f.ComboPercentualeRivalsa->setEditText(QStringLiteral("4"));
        f.txtImportoRivalsa->setText(QStringLiteral("€ 208,02"));
        f.txtImportoSpeseAnticipate->setText(QStringLiteral("€ 30,00"));
        f.txtRitenutaAcconto->setText(QStringLiteral("€ 200,00"));
        f.txtPagamento->setText(QStringLiteral("Banca dell'Adriatico\r\nABI: 01'02\r\nCAB: 03\r\nC/C: 4'5"));
        QVERIFY(f.SalvaFattura(ModoFattura::SalvaFattura));
        const QMap<QString, QVariant> row = invoiceRow(f.txtCurrent_ID->text().toLongLong());
        for (const char* flag : {"Rivalsa", "Spese", "Ritenuta", "Check_Pagamento"})
            QCOMPARE(row.value(flag).toString(), QString());
        QCOMPARE(row.value("Percentuale_Rivalsa").toString(), QString("4"));
        QCOMPARE(row.value("Importo_Rivalsa").toString(), QString("€ 208,02"));
        // IVA_Spese keeps the "0" from fillWithQuotes. The withholding rates keep 20 and 100
        // because unticking that box does not clear its rates.
        QCOMPARE(row.value("IVA_Spese").toString(), QString("0"));
        QCOMPARE(row.value("Importo_Spese").toString(), QString("€ 30,00"));
        QCOMPARE(row.value("Percentuale_Ritenuta").toString(), QString("20"));
        QCOMPARE(row.value("Ritenuta_Su").toString(), QString("100"));
        QCOMPARE(row.value("Importo_Ritenuta").toString(), QString("€ 200,00"));
        QCOMPARE(row.value("Pagamento").toString(), QString("Banca dell'Adriatico\r\nABI: 01'02\r\nCAB: 03\r\nC/C: 4'5"));
    }

    // AggiornaDati rewrites the loaded row by its ID: the new name and date land there and the
    // number stays. The other row and the row count do not change.
    void updateRewritesOnlyItsOwnRow()
    {
        const qint64 first = insertInvoiceRow({{"Numero_Fattura", "1"}, {"Data_Fattura", "10/01/2024"},
                                               {"Anno", "2024"}, {"Nome", "Primo"}});
        const qint64 second = insertInvoiceRow({{"Numero_Fattura", "2"}, {"Data_Fattura", "11/01/2024"},
                                                {"Anno", "2024"}, {"Nome", "Secondo"}});
        const QMap<QString, QVariant> secondBefore = invoiceRow(second);
        frmBrevalto& f = window();
        load(first);
        f.txtNome->setText(QStringLiteral("Cambiato"));
        // A date earlier than the stored one, so a rewrite that kept the old date would show.
        f.DTPicker1->setDate(QDate(2024, 1, 9));
        QVERIFY(f.SalvaFattura(ModoFattura::AggiornaDati));

        QCOMPARE(f.txtCurrent_ID->text(), QString::number(first));
        const QMap<QString, QVariant> row = invoiceRow(first);
        QCOMPARE(row.value("ID").toLongLong(), first);
        QCOMPARE(row.value("Nome").toString(), QString("Cambiato"));
        QCOMPARE(row.value("Data_Fattura").toString(), QString("09/01/2024"));
        QCOMPARE(row.value("Numero_Fattura").toString(), QString("1"));
        QCOMPARE(invoiceRow(second), secondBefore);
        QCOMPARE(invoiceCount(), 2);
    }

    // Every mode that is neither SalvaFattura nor AggiornaDati.
    void anotherModeStoresNothing_data()
    {
        QTest::addColumn<ModoFattura>("mode");
        QTest::newRow("browse") << ModoFattura::NuovaFattura;
        QTest::newRow("edit") << ModoFattura::ModificaDati;
        QTest::newRow("search") << ModoFattura::CercaFattura;
        QTest::newRow("search found") << ModoFattura::OK;
        QTest::newRow("cancel") << ModoFattura::Annulla;
    }

    // Even with a full invoice typed, these modes make SalvaFattura return false, write no row and
    // show no message.
    void anotherModeStoresNothing()
    {
        QFETCH(ModoFattura, mode);
        frmBrevalto& f = window();
        fillWithQuotes(f);
        QVERIFY(!f.SalvaFattura(mode));
        QCOMPARE(invoiceCount(), 0);
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    // Four ways a store can fail: the INSERT or the UPDATE refused, the database closed, or the
    // row to update deleted.
    void failingStoreTellsTheUserAndWritesNothing_data()
    {
        QTest::addColumn<ModoFattura>("mode");
        QTest::addColumn<QString>("reason");
        QTest::newRow("new invoice refused") << ModoFattura::SalvaFattura << "INSERT";
        QTest::newRow("update refused") << ModoFattura::AggiornaDati << "UPDATE";
        QTest::newRow("new invoice, database closed") << ModoFattura::SalvaFattura << "closed";
        QTest::newRow("update, row deleted") << ModoFattura::AggiornaDati << "deleted";
    }

    void failingStoreTellsTheUserAndWritesNothing()
    {
        QFETCH(ModoFattura, mode);
        QFETCH(QString, reason);
        const qint64 id = insertInvoiceRow({{"Numero_Fattura", "5"}, {"Data_Fattura", "10/01/2024"}, {"Anno", "2024"}});
        frmBrevalto& f = window();
        const bool newInvoice = mode == ModoFattura::SalvaFattura;
        // Sets up the button state of the mode being stored, with that mode's button showing its
        // confirm caption, so the test can check that a failure leaves this state alone.
        if (newInvoice) {
            f.ImpostaPulsanti(ModoFattura::SalvaFattura);
            f.cmdNuovaFattura->setText(QStringLiteral("Salva Fattura"));
        } else {
            f.ImpostaPulsanti(ModoFattura::ModificaDati);
            f.cmdModificaDati->setText(QStringLiteral("Aggiorna Dati"));
        }
        fillWithQuotes(f);
        const QMap<QString, QVariant> before = invoiceRow(id);
        const QStringList texts = windowTexts(f);

        if (reason == QLatin1String("closed")) {
            ChiudiDatabase();
        } else if (reason == QLatin1String("deleted")) {
            // Deletes every invoice, so the UPDATE finds no row; the test expects that to count as
            // a failure.
            cnDatabase.execute(QStringLiteral("DELETE FROM Fatture"));
        } else {
            // The reason names the kind of write on Fatture that is refused.
            TestEnv::refuseWrites(reason, "Fatture");
        }
        QVERIFY(!f.SalvaFattura(mode));

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        const ShownMessage m = MsgBoxSeam::shown().first();
        // Only the first line of the message is fixed; the text after it differs from case to
        // case.
        QVERIFY(m.text.startsWith(QStringLiteral("Impossibile salvare la fattura.\r\n")));
        QCOMPARE(m.icon(), int(vbCritical));
        QCOMPARE(m.title, QString("Brevalto 4"));
        // The window as it was, mode included.
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(id));
        QCOMPARE(windowTexts(f), texts);
        QCOMPARE(f.cmdNuovaFattura->text(), QString(newInvoice ? "Salva Fattura" : "Nuova Fattura"));
        QCOMPARE(f.cmdModificaDati->text(), QString(newInvoice ? "Modifica Dati" : "Aggiorna Dati"));
        // The delete button stays disabled in both store modes after the failure.
        QVERIFY(!f.cmdEliminaFattura->isEnabled());
        QVERIFY(!rsFatture.isOpen());
        // The database is reopened only to read the rows back. In the deleted case the table is
        // empty, so only the count is compared.
        if (reason == QLatin1String("closed"))
            env->openDatabase();
        if (reason != QLatin1String("deleted")) {
            QCOMPARE(invoiceCount(), 1);
            QCOMPARE(invoiceRow(id), before);
        } else {
            QCOMPARE(invoiceCount(), 0);
        }
    }

    // SalvaFattura writes inside a transaction the caller has already begun and does not commit
    // it, so the caller's rollback removes both the invoice and the client row.
    void newInvoiceJoinsTheCallersTransaction()
    {
        frmBrevalto& f = window();
        fillWithQuotes(f);
        cnDatabase.beginTransaction();
        cnDatabase.execute(QStringLiteral("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES ('Nuovo')"));
        QVERIFY(f.SalvaFattura(ModoFattura::SalvaFattura));
        cnDatabase.rollback();
        QCOMPARE(invoiceCount(), 0);
        QCOMPARE(TestEnv::column(QStringLiteral("SELECT COUNT(*) FROM Clienti")), QStringList("0"));

        // A refused invoice leaves the caller's own writes to the caller.
        TestEnv::refuseWrites("INSERT", "Fatture");
        cnDatabase.beginTransaction();
        cnDatabase.execute(QStringLiteral("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES ('Nuovo')"));
        QVERIFY(!f.SalvaFattura(ModoFattura::SalvaFattura));
        // The caller commits after the refused store and its client insert survives, so the
        // failure did not roll back the caller's transaction.
        cnDatabase.commit();
        QCOMPARE(invoiceCount(), 0);
        QCOMPARE(TestEnv::column(QStringLiteral("SELECT COUNT(*) FROM Clienti")), QStringList("1"));
    }

    // A row stored with rivalsa off loads unticked, and both the rate and the amount are emptied
    // even though the row holds values for them.
    void rivalsaNotAppliedEmptiesItsRateAndAmount()
    {
        const qint64 id = insertInvoiceRow({{"Rivalsa", ""}, {"Percentuale_Rivalsa", "4"},
                                            {"Importo_Rivalsa", "€ 50,02"}, {"Dicitura_Rivalsa", "Rivalsa"}});
        frmBrevalto& f = window();
        // Ticked and given an amount first, so the load must clear values that are already there.
        f.CheckRivalsa->setChecked(true);
        f.txtImportoRivalsa->setText(QStringLiteral("€ 9,99"));
        load(id);
        QCOMPARE(f.CheckRivalsa->checkState(), Qt::Unchecked);
        QCOMPARE(f.ComboPercentualeRivalsa->currentText(), QString());
        QCOMPARE(f.txtImportoRivalsa->text(), QString());
    }

    // A row without Dicitura_Rivalsa loads with the wording passed to invoiceTestEnv, and storing
    // it again writes that wording into the row.
    void invoiceWithoutWordingTakesTheCurrentOne()
    {
        const qint64 id = insertInvoiceRow({{"Numero_Fattura", "3"}, {"Data_Fattura", "05/05/2024"}});
        frmBrevalto& f = window();
        load(id);
        QCOMPARE(f.CheckRivalsa->text(), QString("Rivalsa INPS"));
        QVERIFY(f.SalvaFattura(ModoFattura::AggiornaDati));
        QCOMPARE(invoiceRow(id).value("Dicitura_Rivalsa").toString(), QString("Rivalsa INPS"));
    }

    // The base beside the withholding is the one the calculation gives from the stored amounts.
    void withholdingRateAndBase_data()
    {
        QTest::addColumn<QString>("services");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("storedShare");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("base");
        // Base = services × share / 100: for example 1.000,00 × 100 / 100 gives 1.000,00. A stored
        // "20%" shows as rate 20.
        QTest::newRow("20%") << "€ 1.000,00" << "20%" << "100" << "€ 200,00" << "20" << "100" << "€ 1.000,00";
        // 1.000,00 × 75 / 100 gives a base of 750,00, whatever the amount.
        QTest::newRow("20") << "€ 1.000,00" << "20" << "75" << "€ 150,00" << "20" << "75" << "€ 750,00";
        QTest::newRow("10%") << "€ 250,00" << "10%" << "100" << "€ 25,00" << "10" << "100" << "€ 250,00";
        QTest::newRow("10") << "€ 500,00" << "10" << "50" << "€ 25,00" << "10" << "50" << "€ 250,00";
        // The older single text gives rate 20 and share 75 when Ritenuta_Su is empty. In the next
        // row the stored share of 50 wins over the text, giving 1.500,00 × 50 / 100 = 750,00.
        QTest::newRow("older form") << "€ 1.000,00" << "20% (su 75% imp.)" << "" << "€ 150,00" << "20" << "75"
                                    << "€ 750,00";
        QTest::newRow("older form with share") << "€ 1.500,00" << "20% (su 75% imp.)" << "50" << "€ 150,00" << "20"
                                               << "50" << "€ 750,00";
        // Rate 4 keeps a stored per cent sign, while the "20%" and "10%" rows above lose it.
        QTest::newRow("own rate") << "€ 1.000,00" << "4" << "100" << "€ 40,00" << "4" << "100" << "€ 1.000,00";
        QTest::newRow("own rate with sign") << "€ 1.000,00" << "4%" << "100" << "€ 40,00" << "4%" << "100"
                                            << "€ 1.000,00";
        // With no share the base is € 0,00; with no rate the base still follows the share, giving
        // 1.000,00.
        QTest::newRow("no share") << "€ 1.000,00" << "20" << "" << "€ 0,00" << "20" << "" << "€ 0,00";
        QTest::newRow("no rate") << "€ 1.000,00" << "" << "100" << "€ 0,00" << "" << "100" << "€ 1.000,00";
        // Worked back from the rounded amount, 1.734,57 × 100 / 20, it read 8.672,85.
        QTest::newRow("a base the amount rounds away from")
            << "€ 8.672,84" << "20" << "100" << "€ 1.734,57" << "20" << "100" << "€ 8.672,84";
        // Services that cannot be read as an amount leave the base empty; the rate and share still
        // show.
        QTest::newRow("services not readable") << "abc" << "20" << "100" << "€ 200,00" << "20" << "100" << "";
    }

    void withholdingRateAndBase()
    {
        QFETCH(QString, services);
        QFETCH(QString, stored);
        QFETCH(QString, storedShare);
        QFETCH(QString, amount);
        QFETCH(QString, rate);
        QFETCH(QString, share);
        QFETCH(QString, base);
        // The services go in Importo1 alone, so that one amount is the whole services total the
        // base is taken from.
        const qint64 id = insertInvoiceRow({{"Importo1", services}, {"Ritenuta", "Sì"}, {"Percentuale_Ritenuta", stored},
                                            {"Ritenuta_Su", storedShare}, {"Importo_Ritenuta", amount}});
        frmBrevalto& f = window();
        // Whatever the previous invoice showed does not stay.
        f.ComboRitenuta->setEditText(QStringLiteral("99"));
        f.LabelRitenuta->setText(QStringLiteral("€ 9,99"));
        load(id);
        QCOMPARE(f.CheckRitenuta->checkState(), Qt::Checked);
        QCOMPARE(f.txtRitenutaAcconto->text(), amount);
        QCOMPARE(f.ComboRitenuta->currentText(), rate);
        QCOMPARE(f.ComboRitenutaSu->currentText(), share);
        QCOMPARE(f.LabelRitenuta->text(), base);

        // Stored again, the rate keeps its form (a per cent sign is never added), and nothing
        // stored changes with the base shown.
        const QMap<QString, QVariant> before = invoiceRow(id);
        QVERIFY(f.SalvaFattura(ModoFattura::AggiornaDati));
        // The rate is written back as shown, so a row stored in the older form now holds just
        // "20".
        QCOMPARE(invoiceRow(id).value("Percentuale_Ritenuta").toString(), rate);
        QCOMPARE(invoiceRow(id).value("Importo_Ritenuta"), before.value("Importo_Ritenuta"));
    }

    // Loading a row with the withholding off clears the amount and the base. The window's own
    // rates stay as they were, rather than taking the row's 10 and 50.
    void withholdingNotAppliedKeepsTheRates()
    {
        const qint64 id = insertInvoiceRow({{"Ritenuta", ""}, {"Percentuale_Ritenuta", "10"},
                                            {"Ritenuta_Su", "50"}, {"Importo_Ritenuta", "€ 5,00"}});
        frmBrevalto& f = window();
        f.ComboRitenuta->setEditText(QStringLiteral("20"));
        f.ComboRitenutaSu->setEditText(QStringLiteral("100"));
        f.txtRitenutaAcconto->setText(QStringLiteral("€ 1,00"));
        f.LabelRitenuta->setText(QStringLiteral("€ 5,00"));
        load(id);
        QCOMPARE(f.CheckRitenuta->checkState(), Qt::Unchecked);
        QCOMPARE(f.txtRitenutaAcconto->text(), QString());
        QCOMPARE(f.LabelRitenuta->text(), QString());
        QCOMPARE(f.ComboRitenuta->currentText(), QString("20"));
        QCOMPARE(f.ComboRitenutaSu->currentText(), QString("100"));
    }

    // Stored rates of 0, empty and unreadable all show 0. Rate 22 on a ticked row leaves the
    // combo's earlier 5. A row that is not applied shows 0, empties the amount and the article and
    // greys the frame.
    void expenseAdvances_data()
    {
        QTest::addColumn<QString>("spese");
        QTest::addColumn<QString>("storedRate");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("article");
        QTest::addColumn<QColor>("frame");
        QTest::newRow("rate 0") << "Sì" << "0" << "0" << "€ 30,00" << "(Art. 15 D.p.r. 633/72)" << ColoreBianco;
        QTest::newRow("no rate") << "Sì" << "" << "0" << "€ 30,00" << "(Art. 15 D.p.r. 633/72)" << ColoreBianco;
        QTest::newRow("rate not a number") << "Sì" << "x" << "0" << "€ 30,00" << "(Art. 15 D.p.r. 633/72)"
                                           << ColoreBianco;
        QTest::newRow("another rate") << "Sì" << "22" << "5" << "€ 30,00" << "(Art. 15 D.p.r. 633/72)" << ColoreBianco;
        QTest::newRow("not applied") << "" << "22" << "0" << "" << "" << ColoreGrigio;
    }

    void expenseAdvances()
    {
        QFETCH(QString, spese);
        QFETCH(QString, storedRate);
        QFETCH(QString, rate);
        QFETCH(QString, amount);
        QFETCH(QString, article);
        QFETCH(QColor, frame);
        const qint64 id = insertInvoiceRow({{"Spese", spese}, {"IVA_Spese", storedRate}, {"Importo_Spese", "€ 30,00"},
                                            {"Articolo_Esenzione", "(Art. 15 D.p.r. 633/72)"}});
        frmBrevalto& f = window();
        // An earlier rate that only the "another rate" row keeps after the load.
        f.ComboIVASpeseAnticipate->setEditText(QStringLiteral("5"));
        load(id);
        QCOMPARE(f.CheckSpese->checkState(), spese.isEmpty() ? Qt::Unchecked : Qt::Checked);
        QCOMPARE(f.ComboIVASpeseAnticipate->currentText(), rate);
        QCOMPARE(f.txtImportoSpeseAnticipate->text(), amount);
        QCOMPARE(f.txtArticoloEsenzione->text(), article);
        QCOMPARE(f.ShapeImportoSpeseAnticipate->fillColor(), frame);
    }

    void eachCheckBoxIsWrittenBeforeItsBoxes()
    {
        // Ticking a box may fill its boxes with defaults: the stored texts must win.
        const qint64 id = insertInvoiceRow({{"Rivalsa", "Sì"}, {"Percentuale_Rivalsa", "2"},
                                            {"Importo_Rivalsa", "€ 20,00"}, {"Spese", "Sì"}, {"IVA_Spese", "0"},
                                            {"Importo_Spese", "€ 30,00"}, {"Articolo_Esenzione", "(Art. 10)"},
                                            {"Ritenuta", "Sì"}, {"Percentuale_Ritenuta", "10"},
                                            {"Ritenuta_Su", "50"}, {"Importo_Ritenuta", "€ 5,00"},
                                            {"Check_Pagamento", "Sì"}, {"Pagamento", "Contanti"}});
        frmBrevalto& f = window();
        // These handlers stand in for defaults a tick might fill. They run on each toggle during
        // the load, so a box written before its check box would lose the stored text.
        connect(f.CheckRivalsa, &QCheckBox::toggled, &f, [&f] {
            f.ComboPercentualeRivalsa->setEditText(QStringLiteral("4"));
            f.txtImportoRivalsa->clear();
        });
        connect(f.CheckSpese, &QCheckBox::toggled, &f, [&f] {
            f.txtImportoSpeseAnticipate->clear();
            f.txtArticoloEsenzione->setText(QStringLiteral("predefinito"));
        });
        connect(f.CheckRitenuta, &QCheckBox::toggled, &f, [&f] {
            f.ComboRitenuta->setEditText(QStringLiteral("20"));
            f.ComboRitenutaSu->setEditText(QStringLiteral("100"));
            f.txtRitenutaAcconto->clear();
        });
        connect(f.CheckPagamento, &QCheckBox::toggled, &f, [&f] { f.txtPagamento->setText(QStringLiteral("Banca")); });
        // The row's texts must come through despite the handlers connected above.
        load(id);
        QCOMPARE(f.ComboPercentualeRivalsa->currentText(), QString("2"));
        QCOMPARE(f.txtImportoRivalsa->text(), QString("€ 20,00"));
        QCOMPARE(f.txtImportoSpeseAnticipate->text(), QString("€ 30,00"));
        QCOMPARE(f.txtArticoloEsenzione->text(), QString("(Art. 10)"));
        QCOMPARE(f.ComboRitenuta->currentText(), QString("10"));
        QCOMPARE(f.ComboRitenutaSu->currentText(), QString("50"));
        QCOMPARE(f.txtRitenutaAcconto->text(), QString("€ 5,00"));
        QCOMPARE(f.txtPagamento->text(), QString("Contanti"));
    }

    // An empty date or an invalid one shows no date and the number alone. A valid date outside the
    // picker's range also shows no date, but still gives its year to the number.
    void dateThatCannotBeShown_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("number");
        QTest::newRow("empty") << "" << "8";
        QTest::newRow("not a date") << "31/02/2024" << "8";
        QTest::newRow("before the range") << "15/03/1999" << "8 - 1999";
        QTest::newRow("after the range") << "01/01/2100" << "8 - 2100";
    }

    void dateThatCannotBeShown()
    {
        QFETCH(QString, stored);
        QFETCH(QString, number);
        const qint64 shown = insertInvoiceRow({{"Numero_Fattura", "7"}, {"Data_Fattura", "20/06/2024"}});
        const qint64 odd = insertInvoiceRow({{"Numero_Fattura", "8"}, {"Data_Fattura", stored}});
        frmBrevalto& f = window();
        // A dated row first, so the picker holds a date that the odd row must clear.
        load(shown);
        QCOMPARE(f.txtNumeroFattura->text(), QString("7 - 2024"));
        load(odd);
        QVERIFY(!f.DTPicker1->hasDate());
        QCOMPARE(f.DTPicker1->text().trimmed(), QString());
        QCOMPARE(f.txtNumeroFattura->text(), number);

        // Stored again, it keeps its number and holds no date.
        QVERIFY(f.SalvaFattura(ModoFattura::AggiornaDati));
        const QMap<QString, QVariant> row = invoiceRow(odd);
        QCOMPARE(row.value("Numero_Fattura").toString(), QString("8"));
        // With no date shown, both the date text and the year are stored empty.
        QCOMPARE(row.value("Data_Fattura").toString(), QString());
        QCOMPARE(row.value("Anno").toString(), QString());

        // Choosing a date leaves the blank display.
        f.DTPicker1->setDate(QDate(2024, 7, 1));
        QVERIFY(f.DTPicker1->hasDate());
        // Once set, the picker shows a date again. Its lower bound is 2001-01-01, which puts 1999
        // outside the range.
        QCOMPARE(f.DTPicker1->minimumDate(), QDate(2001, 1, 1));
        load(shown);
        QCOMPARE(f.DTPicker1->date(), QDate(2024, 6, 20));
    }

    // rsFatture is opened on four columns only. Steps for columns that are present run; the rest
    // are skipped without a message, so Nome keeps its earlier text and txtIVA shows nothing.
    void aStepThatFailsIsSkipped()
    {
        const qint64 id = insertInvoiceRow({{"Numero_Fattura", "4"}, {"Data_Fattura", "02/02/2024"},
                                            {"Nome", "Anna"}, {"Imponibile", "€ 1,00"}});
        frmBrevalto& f = window();
        f.txtNome->setText(QStringLiteral("prima"));
        f.txtImponibile->setText(QStringLiteral("€ 7,00"));
        // A result without most columns: their steps are skipped, the others run.
        rsFatture.Open(QStringLiteral("SELECT ID, Numero_Fattura, Data_Fattura, Imponibile FROM Fatture WHERE ID=?"),
                       {id});
        CaricaFattura();
        rsFatture.Close();
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(id));
        QCOMPARE(f.txtNumeroFattura->text(), QString("4 - 2024"));
        QCOMPARE(f.txtNome->text(), QString("prima"));
        QCOMPARE(f.txtImponibile->text(), QString("€ 1,00"));
        QCOMPARE(f.txtIVA->text(), QString());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }
};

BREVALTO_TEST_MAIN(TestInvoiceRecord)
#include "tst_invoicerecord.moc"
