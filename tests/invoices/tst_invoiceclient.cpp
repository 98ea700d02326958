/*
 * Checks how the invoice window registers its client. RegistraNuovoCliente inserts a client marked
 * as new, trimmed of end blanks, unless its fiscal code or VAT number matches a stored client
 * without regard to case or end blanks. It then turns the number box back into a normal, enabled
 * one. The tests also cover AnnullaRegistrazioneCliente after a rolled-back transaction, failing
 * inserts, and the toolbar's e-mail action through the launcher seam. Clients are put in with
 * insertClientRow and read back with clientRows, keyed by number, and messages come from the
 * message-box seam.
 */
#include "support/CodeBlanks.h"
#include "support/InvoiceWindow.h"
#include "support/TestEnv.h"

#include "base/clients/ArchivioClienti.h"
#include "clients/ClientRows.h"
#include "invoices/frmBrevalto.h"
#include "platform/Launcher.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

#include <QAction>
#include <QApplication>

// The client of an invoice: a client typed into the invoice is registered in Clienti when the
// invoice is saved, once, unless its fiscal code or VAT number is already there; and the e-mail
// to the invoice's client.
class TestInvoiceClient : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // The window as "Nuovo Cliente" leaves it, with a new client typed in.
    static frmBrevalto& newClientTyped(const QString& fiscalCode, const QString& vatNumber)
    {
        // Starts from a window composing an invoice with a client, then sets what the new-client
        // flow leaves: a proposed number in a disabled, button-coloured box and the NEW mark in
        // txtNuovoInserimento.
        frmBrevalto& f = composingInvoiceWithClient();
        f.ComboNumeroCliente->setText(QStringLiteral("4"));
        SetBackColor(f.ComboNumeroCliente, QApplication::palette().color(QPalette::Button));
        f.ComboNumeroCliente->setEnabled(false);
        f.txtNuovoInserimento->setText(QStringLiteral("NEW"));
        f.txtAnagrafica[Anagrafica::Cognome]->setText(QStringLiteral("D'Amico"));
        // The trailing blank in the first name checks that registration trims it.
        f.txtNome->setText(QStringLiteral("Anna Maria "));
        f.txtAnagrafica[Anagrafica::CodiceFiscale]->setText(fiscalCode);
        f.txtAnagrafica[Anagrafica::PartitaIVA]->setText(vatNumber);
        f.txtAnagrafica[Anagrafica::Indirizzo]->setText(QStringLiteral("Via dell'Orso, 3"));
        f.txtAnagrafica[Anagrafica::CAP]->setText(QStringLiteral("00186"));
        f.txtAnagrafica[Anagrafica::Provincia]->setText(QStringLiteral("RM"));
        f.txtAnagrafica[Anagrafica::Citta]->setText(QStringLiteral("Roma"));
        // Focus is moved off the fields, so later focus checks see where a refusal put it.
        f.cmdCalcola->setFocus();
        return f;
    }

    static QString attention(const char* sentence)
    {
        // A heading, a blank line and then the sentence, joined with CR LF as the message box
        // receives them.
        return QStringLiteral("ATTENZIONE\r\n\r\n") + QString::fromUtf8(sentence);
    }

    // The refusals of a new client whose fiscal code, or VAT number, another client holds.
    static QString fiscalCodeTaken()
    {
        return attention("Il Codice Fiscale utilizzato risulta già inserito nell'anagrafica. Controllare il codice "
                         "fiscale o selezionare un cliente con l'apposito pulsante.");
    }

    static QString vatNumberTaken()
    {
        return attention("La partita IVA utilizzata risulta già inserita nell'anagrafica. Controllare la partita IVA o "
                         "selezionare un cliente con l'apposito pulsante.");
    }

    // The number box as it was before a registration, and the mark.
    static void verifyStillNew(const frmBrevalto& f)
    {
        // A refused or undone registration leaves the NEW mark, the proposed number, the disabled
        // box and its button colour as they were.
        QCOMPARE(f.txtNuovoInserimento->text(), QString("NEW"));
        QCOMPARE(f.ComboNumeroCliente->text(), QString("4"));
        QVERIFY(!OwnEnabled(f.ComboNumeroCliente));
        QCOMPARE(BackColor(f.ComboNumeroCliente), QApplication::palette().color(QPalette::Button));
    }

private slots:
    void init()
    {
        // The environment the invoice window needs, database included.
        env = invoiceTestEnv();
    }

    void cleanup() { env.reset(); }

    void clientFromTheRegisterIsNotRegisteredAgain()
    {
        // A client chosen by number, with no NEW mark, is neither refused for matching its own
        // stored fiscal code nor inserted again, and its number and the messages stay untouched.
        const qint64 rossi = insertClientRow({{"Cognome_Ragione_Sociale", "Rossi"}, {"Codice_Fiscale", "RSSMRA80A01H501U"}});
        frmBrevalto& f = shownInvoiceWindow();
        f.ComboNumeroCliente->setText(QString::number(rossi));
        f.txtAnagrafica[Anagrafica::CodiceFiscale]->setText(QStringLiteral("RSSMRA80A01H501U"));
        QVERIFY(f.RegistraNuovoCliente());
        QCOMPARE(clientRows().size(), 1);
        QCOMPARE(f.ComboNumeroCliente->text(), QString::number(rossi));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void newClientIsRegisteredOnce()
    {
        insertClientRow({{"Cognome_Ragione_Sociale", "Rossi"}, {"Codice_Fiscale", "RSSMRA80A01H501U"}});
        frmBrevalto& f = newClientTyped(QStringLiteral("DMCNMR80A41H501X"), QString());
        QVERIFY(f.RegistraNuovoCliente());

        const QMap<qint64, QStringList> rows = clientRows();
        QCOMPARE(rows.size(), 2);
        // The test takes the new client to be the higher of the two numbers, since clientRows is
        // ordered by number.
        const qint64 number = rows.lastKey();
        // The boxes as they stand, without the blanks at their ends as the invoice keeps them;
        // telephone, fax, e-mail and notes empty.
        QCOMPARE(rows.last(), (QStringList{"D'Amico", "Anna Maria", "DMCNMR80A41H501X", "", "Via dell'Orso, 3", "00186",
                                           "RM", "Roma", "", "", "", ""}));
        // Once registered, the box shows the assigned number, white and enabled again, the NEW
        // mark is cleared and the client recordset is closed.
        QCOMPARE(f.ComboNumeroCliente->text(), QString::number(number));
        QCOMPARE(BackColor(f.ComboNumeroCliente), ColoreBianco);
        QVERIFY(OwnEnabled(f.ComboNumeroCliente));
        QCOMPARE(f.txtNuovoInserimento->text(), QString());
        QVERIFY(!rsClienti.isOpen());
        QVERIFY(MsgBoxSeam::shown().isEmpty());

        // Saved again (an edit and update), the client is not inserted a second time.
        QVERIFY(f.RegistraNuovoCliente());
        // With the mark cleared, the second call succeeds without adding a row and keeps the
        // number.
        QCOMPARE(clientRows().size(), 2);
        QCOMPARE(f.ComboNumeroCliente->text(), QString::number(number));
    }

    // A new client's texts are stored without the blanks of any kind at their ends, as its invoice
    // keeps them, and the invoice then counts it as the client registered.
    void newClientIsStoredWithoutBlanksOfEveryKind_data()
    {
        QTest::addColumn<QChar>("blank");
        // One row per kind of blank that codeBlanks lists, named after it.
        for (const auto& [name, blank] : codeBlanks())
            QTest::newRow(name) << blank;
    }

    void newClientIsStoredWithoutBlanksOfEveryKind()
    {
        QFETCH(QChar, blank);
        // Blanks on both ends of the fiscal code, after the VAT number and, below, after the
        // surname.
        frmBrevalto& f = newClientTyped(blank + QStringLiteral("DMCNMR80A41H501X") + blank,
                                        QStringLiteral("09876543210") + blank);
        f.txtAnagrafica[Anagrafica::Cognome]->setText(QStringLiteral("D'Amico") + blank);
        QVERIFY(f.RegistraNuovoCliente());
        const QMap<qint64, QStringList> rows = clientRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.last().mid(0, 4), (QStringList{"D'Amico", "Anna Maria", "DMCNMR80A41H501X", "09876543210"}));
        // The invoice holds the trimmed code, and Registrato matches the stored row against the
        // client shown, so the invoice counts it as that registered client.
        QCOMPARE(f.FatturaMostrata().valore("Codice_Fiscale"), QString("DMCNMR80A41H501X"));
        QVERIFY(ArchivioClienti::Registrato(double(rows.lastKey()), f.ClienteMostrato()));
    }

    void clientAlreadyInTheRegisterIsRefused_data()
    {
        QTest::addColumn<QString>("fiscalCode");
        QTest::addColumn<QString>("vatNumber");
        // Besides the codes typed, each row gives the refusal expected (empty when the client is
        // registered) and the field that must take focus: txtAnagrafica_0 for the fiscal code,
        // txtAnagrafica_6 for the VAT number.
        QTest::addColumn<QString>("message");   // empty: registered
        QTest::addColumn<QString>("focus");

        const QString cfTaken = fiscalCodeTaken();
        const QString vatTaken = vatNumberTaken();
        QTest::newRow("fiscal code taken") << "RSSMRA80A01H501U" << "" << cfTaken << "txtAnagrafica_0";
        QTest::newRow("fiscal code taken, in lower case") << "rssmra80a01h501u" << "" << cfTaken << "txtAnagrafica_0";
        // With both codes taken, only the fiscal-code refusal is shown.
        QTest::newRow("fiscal code checked first") << "RSSMRA80A01H501U" << "01234567890" << cfTaken
                                                   << "txtAnagrafica_0";
        QTest::newRow("VAT number taken, new fiscal code") << "DMCNMR80A41H501X" << "01234567890" << vatTaken
                                                           << "txtAnagrafica_6";
        QTest::newRow("VAT number taken, no fiscal code") << "" << "01234567890" << vatTaken << "txtAnagrafica_6";
        // Clients stored without a fiscal code or a VAT number never block one that has none.
        QTest::newRow("neither taken") << "DMCNMR80A41H501X" << "09876543210" << "" << "";
        QTest::newRow("only a new VAT number") << "" << "09876543210" << "" << "";
        // A fiscal code made only of blanks counts as none, so it does not match a stored client
        // that has none.
        QTest::newRow("a fiscal code of blanks, a new VAT number") << "  " << "09876543210" << "" << "";
        // Blanks at the ends of a code, typed or stored, make no other code.
        QTest::newRow("fiscal code taken, typed with a blank after it")
            << "RSSMRA80A01H501U " << "" << cfTaken << "txtAnagrafica_0";
        // Typed in lower case, it matches a code stored in upper case with a blank after it.
        QTest::newRow("fiscal code stored with a blank after it")
            << "vrdlcu80a01f205z" << "" << cfTaken << "txtAnagrafica_0";
        QTest::newRow("VAT number stored with a blank after it")
            << "DMCNMR80A41H501X" << "11111111111" << vatTaken << "txtAnagrafica_6";
    }

    void clientAlreadyInTheRegisterIsRefused()
    {
        QFETCH(QString, fiscalCode);
        QFETCH(QString, vatNumber);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // Three clients: one with only a fiscal code, one with only a VAT number, and one with
        // both codes stored with a trailing blank.
        insertClientRow({{"Cognome_Ragione_Sociale", "Rossi"}, {"Codice_Fiscale", "RSSMRA80A01H501U"},
                         {"Partita_IVA", ""}});
        insertClientRow({{"Cognome_Ragione_Sociale", "Bianchi S.p.A."}, {"Codice_Fiscale", ""},
                         {"Partita_IVA", "01234567890"}});
        // Stored by an older version with the blank a pasted line break left.
        insertClientRow({{"Cognome_Ragione_Sociale", "Verdi"}, {"Codice_Fiscale", "VRDLCU80A01F205Z "},
                         {"Partita_IVA", "11111111111 "}});
        frmBrevalto& f = newClientTyped(fiscalCode, vatNumber);
        const bool registered = f.RegistraNuovoCliente();
        // A registered row adds a fourth client and shows nothing. A refused row keeps three
        // clients.
        if (message.isEmpty()) {
            QVERIFY(registered);
            QCOMPARE(clientRows().size(), 4);
            QVERIFY(MsgBoxSeam::shown().isEmpty());
            return;
        }
        QVERIFY(!registered);
        QCOMPARE(clientRows().size(), 3);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].text, message);
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbInformation));
        QCOMPARE(MsgBoxSeam::shown()[0].title, QString("Brevalto 4"));
        // Focus goes to the field that holds the taken code.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        verifyStillNew(f);
        QVERIFY(!rsClienti.isOpen());
    }

    // A blank of any kind at the end of a code, stored by an older version or typed (pasted from a
    // web page), makes no other code: the new client is refused as registered.
    void codesWithBlanksOfEveryKindAreRefused_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString cfTaken = fiscalCodeTaken();
        const QString vatTaken = vatNumberTaken();
        const QString cf = QStringLiteral("RSSMRA80A01H501U");
        const QString vat = QStringLiteral("01234567890");
        // Four rows per kind of blank, with the blank after the stored or the typed code, for each
        // code. Stored fiscal codes are in upper case and typed ones in lower case, so a single
        // match has to ignore both case and blank.
        for (const auto& [name, blank] : codeBlanks()) {
            QTest::addRow("fiscal code stored with %s after it", name)
                << "Codice_Fiscale" << cf + blank << cf.toLower() << cfTaken << "txtAnagrafica_0";
            QTest::addRow("fiscal code typed with %s after it", name)
                << "Codice_Fiscale" << cf << cf.toLower() + blank << cfTaken << "txtAnagrafica_0";
            QTest::addRow("VAT number stored with %s after it", name)
                << "Partita_IVA" << vat + blank << vat << vatTaken << "txtAnagrafica_6";
            QTest::addRow("VAT number typed with %s after it", name)
                << "Partita_IVA" << vat << vat + blank << vatTaken << "txtAnagrafica_6";
        }
    }

    void codesWithBlanksOfEveryKindAreRefused()
    {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        insertClientRow({{"Cognome_Ragione_Sociale", "Rossi"}, {column, stored}});
        const bool cf = column == QLatin1String("Codice_Fiscale");
        // In the VAT rows the fiscal code typed is not stored, so only the VAT number can match.
        frmBrevalto& f = newClientTyped(cf ? typed : QStringLiteral("DMCNMR80A41H501X"), cf ? QString() : typed);
        QVERIFY(!f.RegistraNuovoCliente());
        QCOMPARE(clientRows().size(), 1);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].text, message);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        verifyStillNew(f);
    }

    void failingStatementWritesNothingAndKeepsTheWindow_data()
    {
        QTest::addColumn<bool>("databaseOpen");
        // The insert fails in two ways: the environment refuses the INSERT into Clienti, or the
        // database is closed.
        QTest::newRow("insert refused") << true;
        QTest::newRow("no database") << false;
    }

    void failingStatementWritesNothingAndKeepsTheWindow()
    {
        QFETCH(bool, databaseOpen);
        TestEnv::refuseWrites("INSERT", "Clienti");
        frmBrevalto& f = newClientTyped(QStringLiteral("DMCNMR80A41H501X"), QString());
        if (!databaseOpen)
            ChiudiDatabase();
        QVERIFY(!f.RegistraNuovoCliente());
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        // Only the refused insert is reported as a full disk. The closed database still gives a
        // non-empty critical message.
        if (databaseOpen)
            QVERIFY(MsgBoxSeam::shown()[0].text.contains("disco pieno"));
        QVERIFY(!MsgBoxSeam::shown()[0].text.isEmpty());
        verifyStillNew(f);
        QVERIFY(!rsClienti.isOpen());
        // Reopened so that the count below can read the table.
        if (!databaseOpen)
            env->openDatabase();
        // No row was written in either case.
        QCOMPARE(clientRows().size(), 0);
    }

    void rolledBackRegistrationPutsTheWindowBack()
    {
        frmBrevalto& f = newClientTyped(QStringLiteral("DMCNMR80A41H501X"), QStringLiteral("09876543210"));
        // Nothing to put back before a registration.
        f.AnnullaRegistrazioneCliente();
        verifyStillNew(f);

        // The save flow's transaction: the client goes with its invoice or not at all.
        cnDatabase.beginTransaction();
        // Inside the transaction the row is visible until the rollback.
        QVERIFY(f.RegistraNuovoCliente());
        QCOMPARE(clientRows().size(), 1);
        cnDatabase.rollback();
        // After the rollback, the undo puts the number box and the NEW mark back as they were
        // before registering.
        f.AnnullaRegistrazioneCliente();
        QCOMPARE(clientRows().size(), 0);
        verifyStillNew(f);
        // Only once.
        f.ComboNumeroCliente->setText(QStringLiteral("8"));
        // With no registration since the last undo, it leaves the number just set untouched.
        f.AnnullaRegistrazioneCliente();
        QCOMPARE(f.ComboNumeroCliente->text(), QString("8"));

        // Saved again, the client is registered, and kept when the transaction commits.
        f.ComboNumeroCliente->setText(QStringLiteral("4"));
        cnDatabase.beginTransaction();
        QVERIFY(f.RegistraNuovoCliente());
        cnDatabase.commit();
        QCOMPARE(clientRows().size(), 1);
        QCOMPARE(f.ComboNumeroCliente->text(), QString::number(clientRows().firstKey()));
        QCOMPARE(f.txtNuovoInserimento->text(), QString());
    }

    void emailGoesToTheInvoicesClient_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("mail program") << true;
        QTest::newRow("no mail program") << false;
    }

    void emailGoesToTheInvoicesClient()
    {
        QFETCH(bool, opens);
        // refuse(true) makes the launch fail. Either way, one mailto URL with the client's address
        // is requested.
        LauncherSeam::refuse(!opens);
        const qint64 rossi = insertClientRow({{"Cognome_Ragione_Sociale", "Rossi"}, {"email", "rossi@example.org"}});
        frmBrevalto& f = shownInvoiceWindow();
        f.ComboNumeroCliente->setText(QString::number(rossi));
        QCOMPARE(f.LeggiEmailCliente(), QString("rossi@example.org"));
        // Toolbar button 5 launches a mailto for the address of the client whose number is in the
        // box.
        f.ToolbarButton(5)->trigger();
        QCOMPARE(LauncherSeam::launched(), QList<QUrl>{QUrl("mailto:rossi@example.org")});
        if (opens) {
            QVERIFY(MsgBoxSeam::shown().isEmpty());
        } else {
            QCOMPARE(MsgBoxSeam::shown().size(), 1);
            QCOMPARE(MsgBoxSeam::shown()[0].text,
                     QString("Nessun programma ha aperto l'indirizzo e-mail \"rossi@example.org\"."));
            QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
            QCOMPARE(MsgBoxSeam::shown()[0].title, QString("Brevalto 4"));
        }
        // The client recordset is closed again whether or not the launch worked.
        QVERIFY(!rsClienti.isOpen());
    }

    void emailWithoutAnAddressSaysSo_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("databaseOpen");
        // No address is found for an empty number, a client without e-mail, a number not in the
        // register or a closed database. Each case shows the same message and launches nothing.
        QTest::newRow("no client number") << "" << true;
        QTest::newRow("client without address") << "2" << true;
        QTest::newRow("client not in the register") << "77" << true;
        QTest::newRow("no database") << "1" << false;
    }

    void emailWithoutAnAddressSaysSo()
    {
        QFETCH(QString, number);
        QFETCH(bool, databaseOpen);
        insertClientRow({{"Cognome_Ragione_Sociale", "Rossi"}, {"email", "rossi@example.org"}});
        insertClientRow({{"Cognome_Ragione_Sociale", "Bianchi"}});
        frmBrevalto& f = shownInvoiceWindow();
        f.ComboNumeroCliente->setText(number);
        if (!databaseOpen)
            ChiudiDatabase();
        f.ToolbarButton(5)->trigger();
        QVERIFY(LauncherSeam::launched().isEmpty());
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].text, QString("Indirizzo e-mail assente."));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbInformation));
    }
};

// The test runner's main for this class, followed by its moc code.
BREVALTO_TEST_MAIN(TestInvoiceClient)
#include "tst_invoiceclient.moc"
