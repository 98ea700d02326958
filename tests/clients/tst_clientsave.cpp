/*
 * Qt Test cases for the client window's save and delete commands, run against a test database and
 * a message box that records what it shows and replays queued answers. Each test gets a fresh
 * TestEnv from init, with Rossi (two invoices) and then Verdi (one invoice) stored. The test
 * drives the window through the shared helpers, then compares stored rows, shown messages, the
 * focused box and the toolbar captions. The toolbar button that enters new or change mode is
 * clicked again to save. Any answer must be queued with MsgBoxSeam::pushAnswer before the click
 * that asks the question.
 */
#include "support/TestEnv.h"

#include "base/platform/Database.h"
#include "clients/ClientWindow.h"
#include "platform/MsgBox.h"
#include "support/CodeBlanks.h"
#include "support/InvoiceWindow.h"
#include "support/OtherProgram.h"

// The client window's checks before saving, a new client, a changed client with and without its
// invoices, and the deletion of a client.
class TestClientSave : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Numbers of the clients and invoices init stores; each test sees new values, because init
    // runs again before every test function and every data row.
    qint64 rossi = 0;
    qint64 verdi = 0;
    qint64 fatturaRossi1 = 0;
    qint64 fatturaRossi2 = 0;
    qint64 fatturaVerdi = 0;

    // Text of the yes/no question asked when a change is saved; changeAndItsInvoices expects it as
    // the first message shown.
    static const QString Question;

    // Stores an invoice with the given client number, surname and invoice number, and returns its
    // ID. Every other client column is Rossi's, so Verdi's invoice differs from Rossi's two only
    // in its client number and surname.
    static qint64 insertInvoice(qint64 client, const QString& surname, const QString& number)
    {
        return TestEnv::insertRow("Fatture", "ID",
                                  {{"Numero_Fattura", number}, {"Data_Fattura", "10/03/2024"}, {"Anno", "2024"},
                                   {"Numero_Cliente", QString::number(client)}, {"Cognome_Ragione_Sociale", surname},
                                   {"Nome", "Mario"}, {"Codice_Fiscale", "RSSMRA80A01H501U"}, {"Indirizzo", "Via Roma 1"},
                                   {"CAP", "00100"}, {"Provincia", "RM"}, {"Città", "Roma"},
                                   {"Totale_Fattura", "€ 100,00"}});
    }

    // The eight client columns of an invoice and its total, which nothing here may touch.
    static QStringList invoiceClient(qint64 id)
    {
        // One query per column, in this order: surname at 0, address at 4, total at 8.
        // changeAndItsInvoices relies on those indices. If no row matches, value(0) of the empty
        // result gives an empty string.
        QStringList values;
        for (const char* c : {"Cognome_Ragione_Sociale", "Nome", "Codice_Fiscale", "Partita_IVA", "Indirizzo", "CAP",
                              "Provincia", "Città", "Totale_Fattura"})
            values << TestEnv::column(QStringLiteral("SELECT \"%1\" FROM Fatture WHERE ID=?").arg(c), {id}).value(0);
        return values;
    }

    // The client shown, changed: a new surname with an apostrophe, a new address in capitals, a
    // new telephone.
    static void changeRossi(frmClienti& f)
    {
        // The window must already show Rossi in browse mode; this click puts it into change mode
        // before the boxes are retyped.
        clickToolbar(f, "Modifica Dati");
        retype(f, CampoCliente::Cognome, "Rossi D'Amico");
        retype(f, CampoCliente::Indirizzo, "VIALE MAZZINI 7");
        retype(f, CampoCliente::Telefono, "06 999");
    }

    // Rossi's twelve column values, in the order insertClient takes and clientRows returns. A
    // function-local static gives one shared list, returned by reference.
    static const QStringList& rossiStored()
    {
        static const QStringList row = {"Rossi", "Mario", "RSSMRA80A01H501U", "", "Via Roma 1", "00100", "RM", "Roma",
                                        "06 1", "", "rossi@example.org", ""};
        return row;
    }

    // rossiChanged gives the row expected once changeRossi's text is saved. The address typed in
    // capitals is stored as "Viale Mazzini 7", while the surname keeps its apostrophe.
    static QStringList rossiChanged()
    {
        QStringList row = rossiStored();
        row[0] = "Rossi D'Amico";
        row[4] = "Viale Mazzini 7";
        row[8] = "06 999";
        return row;
    }

    // The window showing Rossi, in change mode; or a new client being typed there, all but its
    // VAT number: ready for one code to be put in and the client saved.
    static frmClienti& editingRossiOrANewClient(bool nuovo)
    {
        // Browsing to the first client shows Rossi, whichever client the window opened on.
        frmClienti& f = shownClientWindow();
        QTest::mouseClick(f.cmd[ComandoCliente::Primo], Qt::LeftButton);   // Rossi
        if (nuovo) {
            clickToolbar(f, "Nuovo Cliente");
            QMap<int, QString> client = typedClient();
            // With the VAT number left out, the test's one box decides the codes. For example, "no
            // codes" clears the fiscal code and leaves the new client with none at all.
            client.remove(CampoCliente::PartitaIVA);
            typeClient(f, client);
        } else {
            clickToolbar(f, "Modifica Dati");
        }
        return f;
    }

private slots:
    // Another program holding the database keeps the window waiting only briefly.
    void initTestCase() { DatabaseSeam::setBusyTimeout(50); }

    // Rossi is stored before Verdi, so Rossi has the lower number. Unless a test adds a client,
    // Verdi is the newest one and the window opens on it.
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->openDatabase();
        rossi = insertClient(rossiStored());
        fatturaRossi1 = insertInvoice(rossi, "Rossi", "1");
        fatturaRossi2 = insertInvoice(rossi, "Rossi", "2");
        verdi = insertClient({"Verdi", "Giuseppe", "VRDGPP13R10B293X", "", "Via Busseto 2", "43011", "PR", "Busseto",
                              "", "", "", ""});
        fatturaVerdi = insertInvoice(verdi, "Verdi", "3");
    }

    // Destroying the TestEnv closes this test's environment, so the next init starts from nothing.
    void cleanup() { env.reset(); }

    // Columns: the mode, the box overwritten, its new text, the warning expected (empty when the
    // save goes through) and the object name of the box that should hold focus afterwards.
    void checksBeforeSaving_data()
    {
        using namespace CampoCliente;
        QTest::addColumn<bool>("nuovo");
        QTest::addColumn<Indice>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");

        // Every row is added twice, once for a new client and once for a change of Rossi, named
        // with the "new:" or "edit:" prefix.
        for (bool nuovo : {true, false}) {
            const char* m = nuovo ? "new" : "edit";
            // Returning the QTestData reference lets each row's values be chained with <<.
            auto row = [&](const char* name) -> QTestData& { return QTest::addRow("%s: %s", m, name); };
            // Rossi has no VAT number, so clearing the fiscal code leaves no code in the edit rows
            // too.
            row("no codes") << nuovo << CodiceFiscale << "" << "Inserire Codice Fiscale o Partita IVA del Cliente."
                            << "txtfields_0";
            // Two blanks count as no surname, so the check looks at the trimmed text.
            row("no surname") << nuovo << Cognome << "  " << "Inserire il Cognome o Ragione Sociale del Cliente."
                              << "txtfields_11";
            row("no address") << nuovo << Indirizzo << "" << "Inserire l'Indirizzo." << "txtfields_2";
            row("no postal code") << nuovo << CAP << "" << "Inserire il CAP." << "txtfields_3";
            // Four digits are refused as a CAP, with a message different from the one for an empty
            // box.
            row("short postal code") << nuovo << CAP << "2010" << "Il CAP inserito non è valido. Controllare il CAP"
                                     << "txtfields_3";
            row("no province") << nuovo << Provincia << "" << "Inserire la Provincia." << "txtfields_4";
            // A one-letter province gets the same message as an empty one.
            row("short province") << nuovo << Provincia << "m" << "Inserire la Provincia." << "txtfields_4";
            row("no town") << nuovo << Citta << " " << "Inserire la Città." << "txtfields_5";
            // Neither a new client nor a change may take another client's codes.
            row("fiscal code registered, typed in lower case")
                << nuovo << CodiceFiscale << "vrdgpp13r10b293x"
                << "Il Codice Fiscale che si sta cercando di inserire è già presente nel database." << "txtfields_0";
            // 11111111111 is Gialli's VAT number, stored by the test function itself rather than
            // by init.
            row("VAT number registered")
                << nuovo << PartitaIVA << "11111111111"
                << "La Partita IVA che si sta cercando di inserire è già presente nel database." << "txtfields_12";
            // Blanks at the ends of a code, typed or stored, make no other code.
            row("fiscal code registered, typed with a blank after it")
                << nuovo << CodiceFiscale << "VRDGPP13R10B293X "
                << "Il Codice Fiscale che si sta cercando di inserire è già presente nel database." << "txtfields_0";
            // Typed in lower case and without the blank, this still matches Bianchi's stored
            // "BNCNNA80A41H501X ".
            row("fiscal code registered with a blank after it")
                << nuovo << CodiceFiscale << "bncnna80a41h501x"
                << "Il Codice Fiscale che si sta cercando di inserire è già presente nel database." << "txtfields_0";
            // Bianchi's VAT number is stored with a blank after it.
            row("VAT number registered with a blank after it")
                << nuovo << PartitaIVA << "22222222222"
                << "La Partita IVA che si sta cercando di inserire è già presente nel database." << "txtfields_12";
        }
        // A change may keep the client's own codes, even where an older register holds them twice.
        QTest::newRow("edit: own fiscal code, held by another client too")
            << false << CodiceFiscale << "rssmra80a01h501u" << "" << "";
    }

    // Gialli, Neri and Bianchi are stored after init, so they are newer than Verdi.
    void checksBeforeSaving()
    {
        QFETCH(bool, nuovo);
        QFETCH(CampoCliente::Indice, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        insertClient({"Gialli", "", "", "11111111111", "Via Po 1", "10100", "TO", "Torino", "", "", "", ""});
        // Neri holds Rossi's fiscal code, so the last data row checks that saving Rossi's own code
        // is accepted even though another client also has it.
        insertClient({"Neri", "", "RSSMRA80A01H501U", "", "Via Po 2", "10100", "TO", "Torino", "", "", "", ""});
        // Stored by an older version with the blanks a pasted line break left.
        insertClient({"Bianchi ", "", "BNCNNA80A41H501X ", "22222222222 ", "Via Po 3", "10100", "TO", "Torino", "", "",
                      "", ""});
        // Snapshot of every client row, so a refused save can be shown to have written nothing.
        const QMap<qint64, QStringList> before = clientRows();

        frmClienti& f = editingRossiOrANewClient(nuovo);
        // setText replaces the box's content directly, without typing it key by key.
        qobject_cast<QLineEdit*>(f.txtfields[box])->setText(text);
        // Only the successful edit row reaches the invoice question. Answering No saves the client
        // alone.
        if (message.isEmpty())
            MsgBoxSeam::pushAnswer(vbNo);   // the invoice question
        // Taken before the click, so the failure path can check that the boxes still show what was
        // typed.
        const QStringList typed = boxTexts(f);
        clickToolbar(f, nuovo ? "Nuovo Cliente" : "Modifica Dati");

        // On success the only message is the invoice question. The fiscal code is stored in
        // capitals ("rssmra80a01h501u" becomes "RSSMRA80A01H501U"), and the window goes back to
        // browse captions.
        if (message.isEmpty()) {
            QCOMPARE(MsgBoxSeam::shown().size(), 1);
            QCOMPARE(clientRows().value(rossi).value(2), text.toUpper());
            QCOMPARE(modeCaptions(f), QString("Modifica Dati / Nuovo Cliente / Cerca Cliente"));
            return;
        }
        // On failure, exactly one warning is shown: an exclamation icon with an OK button alone.
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        const ShownMessage& shown = MsgBoxSeam::shown().first();
        QCOMPARE(shown.text, message);
        QCOMPARE(shown.icon(), int(vbExclamation));
        QCOMPARE(shown.buttons(), int(vbOKOnly));
        QCOMPARE(shown.title, QString("Clienti"));
        QCOMPARE(focusedClientBox(), focus);
        // Nothing is written and the window stays in its mode with what was typed (in its form).
        QCOMPARE(clientRows(), before);
        // In new mode the middle button reads "Salva"; in change mode the first one reads
        // "Aggiorna Dati".
        QCOMPARE(modeCaptions(f), nuovo ? QString("Modifica Dati / Salva / Cerca Cliente")
                                        : QString("Aggiorna Dati / Nuovo Cliente / Cerca Cliente"));
        QCOMPARE(boxTexts(f)[CampoCliente::Cognome], typed[CampoCliente::Cognome]);
        QCOMPARE(boxTexts(f)[1], typed[1]);
    }

    // A blank of any kind at the end of a code, stored by an older version or typed (pasted from a
    // web page), makes no other code: neither a new client nor a change may take it.
    void codesWithBlanksOfEveryKindAreRefused_data()
    {
        using namespace CampoCliente;
        QTest::addColumn<bool>("nuovo");
        QTest::addColumn<Indice>("box");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString cfTaken = QStringLiteral("Il Codice Fiscale che si sta cercando di inserire è già presente nel "
                                               "database.");
        const QString vatTaken = QStringLiteral("La Partita IVA che si sta cercando di inserire è già presente nel "
                                                "database.");
        // codeBlanks supplies name and character pairs. For each pair and each mode there are four
        // rows: a fiscal code or a VAT number, with the blank on the stored copy or on the typed
        // copy.
        for (const auto& [name, blank] : codeBlanks()) {
            for (bool nuovo : {true, false}) {
                const char* m = nuovo ? "new" : "edit";
                // Neither code belongs to Rossi or Verdi, so only the Gialli row this test stores
                // can hold it.
                const QString cf = QStringLiteral("GLLPLA70A01L219K");
                const QString vat = QStringLiteral("33333333333");
                QTest::addRow("%s: fiscal code stored with %s after it", m, name)
                    << nuovo << CodiceFiscale << cf + blank << cf.toLower() << cfTaken << "txtfields_0";
                QTest::addRow("%s: fiscal code typed with %s after it", m, name)
                    << nuovo << CodiceFiscale << cf << cf.toLower() + blank << cfTaken << "txtfields_0";
                QTest::addRow("%s: VAT number stored with %s after it", m, name)
                    << nuovo << PartitaIVA << vat + blank << vat << vatTaken << "txtfields_12";
                QTest::addRow("%s: VAT number typed with %s after it", m, name)
                    << nuovo << PartitaIVA << vat << vat + blank << vatTaken << "txtfields_12";
            }
        }
    }

    void codesWithBlanksOfEveryKindAreRefused()
    {
        QFETCH(bool, nuovo);
        QFETCH(CampoCliente::Indice, box);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // Gialli gets the stored value in the fiscal code column or in the VAT column, depending
        // on which box the row tests; the other code stays empty.
        const bool cf = box == CampoCliente::CodiceFiscale;
        insertClient({"Gialli", "", cf ? stored : "", cf ? "" : stored, "Via Po 1", "10100", "TO", "Torino", "", "",
                      "", ""});
        const QMap<qint64, QStringList> before = clientRows();

        frmClienti& f = editingRossiOrANewClient(nuovo);
        qobject_cast<QLineEdit*>(f.txtfields[box])->setText(typed);
        clickToolbar(f, nuovo ? "Nuovo Cliente" : "Modifica Dati");

        // One message and unchanged rows: the refusal comes before the invoice question, and
        // nothing is written.
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown().first().text, message);
        QCOMPARE(focusedClientBox(), focus);
        QCOMPARE(clientRows(), before);
    }

    void newClientStored()
    {
        frmClienti& f = shownClientWindow();
        clickToolbar(f, "Nuovo Cliente");
        // typedClient gives a full new client, VAT number included.
        typeClient(f, typedClient());
        clickToolbar(f, "Nuovo Cliente");   // captioned "Salva"
        QVERIFY(MsgBoxSeam::shown().isEmpty());

        const QMap<qint64, QStringList> rows = clientRows();
        // Three rows: Rossi, Verdi and the new client. QMap keeps its keys sorted, so lastKey is
        // the highest number.
        QCOMPARE(rows.size(), 3);
        const qint64 number = rows.lastKey();
        QVERIFY(number > verdi);
        QCOMPARE(rows.value(number), (QStringList{"Bianchi", "Anna", "BNCNNA80A41F205X", "01234567890", "Via Verdi 3",
                                                  "20100", "MI", "Milano", "02 555", "02 556", "anna@example.org",
                                                  "Cliente Nuova"}));
        // The window shows the client stored, with its number, in browse mode.
        QCOMPARE(f.Testo(CampoCliente::NumeroCliente), QString::number(number));
        // The heading shows the first name before the surname.
        QCOMPARE(f.txtCurrentClient->text(), QString("Anna Bianchi"));
        QCOMPARE(f.Testo(CampoCliente::Indirizzo), QString("Via Verdi 3"));
        QCOMPARE(modeCaptions(f), QString("Modifica Dati / Nuovo Cliente / Cerca Cliente"));
        // All thirteen boxes are locked once the window is back in browse mode.
        for (int i = 0; i < 13; ++i)
            QVERIFY(f.Bloccato(i));
        QCOMPARE(f.ToolbarImage(1), 1);
        // The Show button becomes visible once there is a stored client to show.
        QVERIFY(toolbarButton(f, "Show")->isVisible());
    }

    void newClientNotStoredStaysTyped()
    {
        // Every INSERT into Clienti fails from here on. As the expected message shows, the
        // database's reason ("disco pieno") follows the window's own line.
        TestEnv::refuseWrites("INSERT", "Clienti");
        const QMap<qint64, QStringList> before = clientRows();
        frmClienti& f = shownClientWindow();
        clickToolbar(f, "Nuovo Cliente");
        typeClient(f, typedClient());
        clickToolbar(f, "Nuovo Cliente");

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Impossibile salvare il cliente.\r\ndisco pieno"));
        QCOMPARE(MsgBoxSeam::shown().first().icon(), int(vbCritical));
        QCOMPARE(MsgBoxSeam::shown().first().title, QString("Clienti"));
        QCOMPARE(clientRows(), before);
        QCOMPARE(modeCaptions(f), QString("Modifica Dati / Salva / Cerca Cliente"));
        // The typed surname stays, the number box stays empty and the boxes stay unlocked, so the
        // user can try again without retyping.
        QCOMPARE(f.Testo(CampoCliente::Cognome), QString("Bianchi"));
        QCOMPARE(f.Testo(CampoCliente::NumeroCliente), QString());
        QVERIFY(!f.Bloccato(CampoCliente::Cognome));

        // Once the database takes it, the same typed client is stored.
        TestEnv::acceptWrites();
        // Clearing the record means the checks below see only messages shown by the retry.
        MsgBoxSeam::clear();
        clickToolbar(f, "Nuovo Cliente");
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QCOMPARE(clientRows().size(), 3);
        QCOMPARE(modeCaptions(f), QString("Modifica Dati / Nuovo Cliente / Cerca Cliente"));
    }

    // Another program holding the database: reading it (the commit is refused), writing it (the
    // writes are refused) or holding it whole (even the checks cannot read). The window says so in
    // Italian and keeps what was typed; nothing is stored and nothing stays held, and once the
    // other program lets go the same command stores it for everyone to read.
    void anotherProgramHoldingTheDatabase_data()
    {
        // Columns: the command, the way the other program holds the database, the start of the
        // failure message, the surname the command works on, and how many rows carry that surname
        // once the command succeeds.
        QTest::addColumn<QString>("command");
        QTest::addColumn<OtherProgram::Hold>("hold");
        QTest::addColumn<QString>("failure");   // what the message says did not happen
        QTest::addColumn<QString>("surname");   // the surname shown, which the command stores or removes
        QTest::addColumn<int>("rowsAfter");     // clients and invoices with it once stored

        const QList<QPair<const char*, OtherProgram::Hold>> holds = {{"reading", OtherProgram::Hold::Reading},
                                                                   {"writing", OtherProgram::Hold::Writing},
                                                                   {"holding it whole", OtherProgram::Hold::Whole}};
        for (const auto& [name, hold] : holds) {
            // Rows after success: Bianchi as one new client; Rossi D'Amico on the client and both
            // of its invoices, which makes three; and no Gialli at all once it is deleted.
            QTest::addRow("new client, another program %s", name)
                << "new" << hold << "Impossibile salvare il cliente.\r\n" << "Bianchi" << 1;
            QTest::addRow("client and invoices, another program %s", name)
                << "change" << hold << "Impossibile aggiornare il cliente.\r\n" << "Rossi D'Amico" << 3;
            // The deletion message starts with a capital E and has two line breaks, unlike the
            // other two messages.
            QTest::addRow("deletion, another program %s", name)
                << "delete" << hold << "Impossibile Eliminare il cliente\r\n\r\n" << "Gialli" << 0;
        }
    }

    void anotherProgramHoldingTheDatabase()
    {
        QFETCH(QString, command);
        QFETCH(OtherProgram::Hold, hold);
        QFETCH(QString, failure);
        QFETCH(QString, surname);
        QFETCH(int, rowsAfter);
        // Gialli has no invoices, so it can be deleted, and it is the client the window opens on.
        insertClient({"Gialli", "", "", "11111111111", "Via Po 1", "10100", "TO", "Torino", "", "", "", ""});
        // other holds the database; third is a separate reader used to see whether anything was
        // stored or is still held.
        OtherProgram other(env->dbPath());
        OtherProgram third(env->dbPath());
        // Lists every client and invoice with its surname, sorted, so a single comparison covers
        // the whole content of both tables.
        const QString everything = "SELECT 'Cliente ' || Numero_Cliente || ': ' || Cognome_Ragione_Sociale FROM Clienti "
                                   "UNION ALL SELECT 'Fattura ' || ID || ': ' || Cognome_Ragione_Sociale FROM Fatture "
                                   "ORDER BY 1";
        // The surname is bound twice, once for each count.
        const QString withSurname = "SELECT (SELECT COUNT(*) FROM Clienti WHERE Cognome_Ragione_Sociale=?) + "
                                    "(SELECT COUNT(*) FROM Fatture WHERE Cognome_Ragione_Sociale=?)";
        const QStringList before = third.column(everything);

        frmClienti& f = shownClientWindow();   // the newest client, Gialli
        if (command == "new") {
            clickToolbar(f, "Nuovo Cliente");
            typeClient(f, typedClient());
        } else if (command == "change") {
            QTest::mouseClick(f.cmd[ComandoCliente::Primo], Qt::LeftButton);
            changeRossi(f);
        }
        // A new client asks nothing. A change asks about the invoices and a deletion asks for
        // confirmation, and both get Yes.
        const auto run = [&](bool asks) {
            if (asks && command != "new")
                MsgBoxSeam::pushAnswer(vbYes);   // the invoice question, the deletion question
            if (command == "delete")
                QTest::mouseClick(f.cmd[ComandoCliente::EliminaCliente], Qt::LeftButton);
            else
                clickToolbar(f, command == "new" ? "Nuovo Cliente" : "Modifica Dati");
        };
        // The hold starts only after the window is set up, so the clicks and typing above read
        // freely.
        other.hold(hold);
        // Holding it whole, the checks before the question cannot read.
        const bool whole = hold == OtherProgram::Hold::Whole;
        // The captions are taken now so the test can check that a refused command leaves the
        // window in the same mode.
        const QString mode = modeCaptions(f);
        // When the whole database is held, no question is reached, so no answer is queued.
        run(!whole);

        // The last message is the command's failure line followed by the busy text. The short busy
        // timeout set in initTestCase keeps the wait brief.
        QCOMPARE(MsgBoxSeam::lastText(),
                 failure + "Il database è in uso da un altro programma. Riprovare più tardi.");
        QCOMPARE(MsgBoxSeam::shown().last().icon(), int(vbCritical));
        QCOMPARE(MsgBoxSeam::shown().last().title, QString("Clienti"));
        QCOMPARE(modeCaptions(f), mode);
        QCOMPARE(f.Testo(CampoCliente::Cognome), surname);
        // Nothing is stored and nothing is held: the third program reads at once.
        if (!whole)
            QCOMPARE(third.column(everything), before);
        other.letGo();
        QCOMPARE(third.column(everything), before);

        MsgBoxSeam::clear();
        // The same command runs again, now free. None of the messages it shows may be critical.
        run(true);
        for (const ShownMessage& m : MsgBoxSeam::shown())
            QVERIFY2(m.icon() != int(vbCritical), qPrintable(m.text));
        QCOMPARE(third.column(withSurname, {surname, surname}), QStringList{QString::number(rowsAfter)});
        // The data third reads matches what the test connection reads, so the stored result is
        // visible to another program.
        QCOMPARE(third.column(everything), TestEnv::column(everything));
    }

    void changeAndItsInvoices_data()
    {
        // Columns: the answer to the invoice question, the table whose UPDATE fails, whether the
        // client row and the invoices change, and the message after the question.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("refused");      // "table" whose update fails, empty for none
        QTest::addColumn<bool>("clientChanged");
        QTest::addColumn<bool>("invoicesChanged");
        QTest::addColumn<QString>("report");       // the message after the question, empty for none
        QTest::newRow("only the client") << int(vbNo) << "" << true << false << "";
        QTest::newRow("client and invoices") << int(vbYes) << "" << true << true << "Aggiornamento riuscito.";
        // Yes with the invoice update refused leaves the client row unchanged as well: the two
        // updates succeed or fail together.
        QTest::newRow("invoices refused") << int(vbYes) << "Fatture" << false << false
                                          << "Impossibile aggiornare il cliente.\r\ndisco pieno";
        QTest::newRow("client refused, with invoices") << int(vbYes) << "Clienti" << false << false
                                                       << "Impossibile aggiornare il cliente.\r\ndisco pieno";
        QTest::newRow("client refused alone") << int(vbNo) << "Clienti" << false << false
                                              << "Impossibile aggiornare il cliente.\r\ndisco pieno";
    }

    void changeAndItsInvoices()
    {
        QFETCH(int, answer);
        QFETCH(QString, refused);
        QFETCH(bool, clientChanged);
        QFETCH(bool, invoicesChanged);
        QFETCH(QString, report);
        if (!refused.isEmpty())
            TestEnv::refuseWrites("UPDATE", refused);
        // Snapshots taken before the change, for Rossi's first invoice and for Verdi's row and
        // invoice.
        const QStringList invoiceBefore = invoiceClient(fatturaRossi1);
        const QStringList verdiInvoice = invoiceClient(fatturaVerdi);
        const QStringList verdiRow = clientRows().value(verdi);

        frmClienti& f = shownClientWindow();
        QTest::mouseClick(f.cmd[ComandoCliente::Primo], Qt::LeftButton);
        changeRossi(f);
        // Queued before the click, because the click that saves asks the question.
        MsgBoxSeam::pushAnswer(answer);
        clickToolbar(f, "Modifica Dati");   // captioned "Aggiorna Dati"

        const QList<ShownMessage>& shown = MsgBoxSeam::shown();
        QCOMPARE(shown.value(0).text, Question);
        QCOMPARE(shown.value(0).buttons(), int(vbYesNo));
        QCOMPARE(shown.value(0).icon(), int(vbQuestion));
        QCOMPARE(shown.value(0).title, QString("Clienti"));
        // The question is always first, even when a write fails afterwards; a second message
        // appears only when the row expects a report.
        QCOMPARE(shown.size(), report.isEmpty() ? 1 : 2);
        if (!report.isEmpty()) {
            QCOMPARE(shown[1].text, report);
            // An information icon reports success, a critical icon reports failure.
            QCOMPARE(shown[1].icon(), int(clientChanged ? vbInformation : vbCritical));
            QCOMPARE(shown[1].title, QString("Clienti"));
        }

        QCOMPARE(clientRows().value(rossi), clientChanged ? rossiChanged() : rossiStored());
        // Only the surname and the address are invoice columns among those changed; the new
        // telephone does not reach the invoices.
        QStringList invoiceAfter = invoiceBefore;
        if (invoicesChanged) {
            invoiceAfter[0] = "Rossi D'Amico";
            invoiceAfter[4] = "Viale Mazzini 7";
        }
        QCOMPARE(invoiceClient(fatturaRossi1), invoiceAfter);
        // The total is copied from the second invoice itself, so that comparison covers its eight
        // client columns.
        invoiceAfter[8] = invoiceClient(fatturaRossi2)[8];
        QCOMPARE(invoiceClient(fatturaRossi2), invoiceAfter);
        // Another client and its invoices are never touched.
        QCOMPARE(clientRows().value(verdi), verdiRow);
        QCOMPARE(invoiceClient(fatturaVerdi), verdiInvoice);

        if (clientChanged) {
            // Back in browse mode with the texts saved; the name above them follows at the next load.
            QCOMPARE(modeCaptions(f), QString("Modifica Dati / Nuovo Cliente / Cerca Cliente"));
            QCOMPARE(f.Testo(CampoCliente::Cognome), QString("Rossi D'Amico"));
            QCOMPARE(f.txtCurrentClient->text(), QString("Mario Rossi"));
            QVERIFY(f.Bloccato(CampoCliente::Cognome));
            QCOMPARE(f.ToolbarImage(2), 2);
        } else {
            // The edit stays, with what was typed.
            QCOMPARE(modeCaptions(f), QString("Aggiorna Dati / Nuovo Cliente / Cerca Cliente"));
            QCOMPARE(f.Testo(CampoCliente::Cognome), QString("Rossi D'Amico"));
            QVERIFY(!f.Bloccato(CampoCliente::Cognome));
            // Once the refusal is lifted, the same click asks the question again, so the answer is
            // queued again, and the change is stored.
            TestEnv::acceptWrites();
            MsgBoxSeam::clear();
            MsgBoxSeam::pushAnswer(answer);
            clickToolbar(f, "Modifica Dati");
            QCOMPARE(clientRows().value(rossi), rossiChanged());
        }
    }

    void nothingToUpdate_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("with the invoices") << int(vbYes);
        QTest::newRow("client alone") << int(vbNo);
    }

    void nothingToUpdate()
    {
        QFETCH(int, answer);
        // With both tables empty, the window has no client to show when the change is saved.
        cnDatabase.execute("DELETE FROM Fatture");
        cnDatabase.execute("DELETE FROM Clienti");
        frmClienti& f = shownClientWindow();
        clickToolbar(f, "Modifica Dati");
        typeClient(f, typedClient());
        MsgBoxSeam::pushAnswer(answer);
        clickToolbar(f, "Modifica Dati");
        // Two messages: the invoice question, then "Nessun cliente da aggiornare.". The window
        // stays in change mode and no row is inserted, whichever answer was given.
        QCOMPARE(MsgBoxSeam::shown().size(), 2);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Nessun cliente da aggiornare."));
        QCOMPARE(MsgBoxSeam::shown().last().title, QString("Clienti"));
        QCOMPARE(modeCaptions(f), QString("Aggiorna Dati / Nuovo Cliente / Cerca Cliente"));
        QVERIFY(clientRows().isEmpty());
    }

    void invoiceWindowShowsTheChangedClient()
    {
        // The invoice window browses Rossi's first invoice; its client's change reaches it.
        frmBrevalto& invoices = shownInvoiceWindow();
        // The invoice window browses Rossi's first invoice before the change is made.
        showStoredInvoice(fatturaRossi1);
        QCOMPARE(invoices.txtAnagrafica[Anagrafica::Cognome]->text(), QString("Rossi"));

        frmClienti& f = shownClientWindow();
        QTest::mouseClick(f.cmd[ComandoCliente::Primo], Qt::LeftButton);
        changeRossi(f);
        MsgBoxSeam::pushAnswer(vbYes);
        clickToolbar(f, "Modifica Dati");
        QCOMPARE(MsgBoxSeam::lastText(), QString("Aggiornamento riuscito."));
        QCOMPARE(invoices.txtAnagrafica[Anagrafica::Cognome]->text(), QString("Rossi D'Amico"));
        QCOMPARE(invoices.txtAnagrafica[Anagrafica::Indirizzo]->text(), QString("Viale Mazzini 7"));
        // The invoice window stays on the same invoice while its client boxes are refreshed.
        QCOMPARE(invoices.txtCurrent_ID->text(), QString::number(fatturaRossi1));

        // An invoice of another client stays as it is shown.
        showStoredInvoice(fatturaVerdi);
        // Verdi's invoice is shown with a hand-typed address. Changing Rossi again must leave that
        // address as typed, because the shown invoice belongs to another client.
        invoices.txtAnagrafica[Anagrafica::Indirizzo]->setText("scritto a mano");
        QTest::mouseClick(f.cmd[ComandoCliente::Primo], Qt::LeftButton);
        clickToolbar(f, "Modifica Dati");
        retype(f, CampoCliente::Cognome, "Rossi");
        MsgBoxSeam::pushAnswer(vbYes);
        clickToolbar(f, "Modifica Dati");
        QCOMPARE(invoices.txtAnagrafica[Anagrafica::Indirizzo]->text(), QString("scritto a mano"));
    }

    void deletion_data()
    {
        // Columns: whether Rossi keeps its invoices, the answer to the confirmation (0 when no
        // question is expected), whether the DELETE fails, and whether Rossi is gone afterwards.
        QTest::addColumn<bool>("withInvoices");
        QTest::addColumn<int>("answer");          // 0: no question
        QTest::addColumn<bool>("deleteRefused");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("with invoices") << true << 0 << false << false;
        QTest::newRow("answered No") << false << int(vbNo) << false << false;
        QTest::newRow("answered Yes") << false << int(vbYes) << false << true;
        QTest::newRow("delete refused") << false << int(vbYes) << true << false;
    }

    void deletion()
    {
        QFETCH(bool, withInvoices);
        QFETCH(int, answer);
        QFETCH(bool, deleteRefused);
        QFETCH(bool, deleted);
        // Removing Rossi's invoices is what lets the deletion reach its question.
        if (!withInvoices)
            cnDatabase.execute("DELETE FROM Fatture WHERE Numero_Cliente=?", {rossi});
        if (deleteRefused)
            TestEnv::refuseWrites("DELETE", "Clienti");
        // Gialli is stored last, so it is the newest client, the one shown after Rossi is deleted.
        const qint64 gialli = insertClient({"Gialli", "", "", "11111111111", "Via Po 1", "10100", "TO", "Torino", "",
                                            "", "", ""});

        frmClienti& f = shownClientWindow();
        QTest::mouseClick(f.cmd[ComandoCliente::Primo], Qt::LeftButton);   // Rossi, the first of three
        // An answer is queued only when the confirmation question is expected.
        if (answer)
            MsgBoxSeam::pushAnswer(answer);
        QTest::mouseClick(f.cmd[ComandoCliente::EliminaCliente], Qt::LeftButton);

        const QList<ShownMessage>& shown = MsgBoxSeam::shown();
        // A client with invoices is refused at once, with an information message and no question.
        if (withInvoices) {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].text, QString("Impossibile Eliminare il cliente\r\n\r\n"
                                            "Sono presenti fatture in archivio a nome del cliente selezionato."));
            QCOMPARE(shown[0].icon(), int(vbInformation));
        } else {
            // The question lists the name, the fiscal code and the address, CAP, province and
            // town, joined as shown.
            QCOMPARE(shown[0].text, QString("Dati Cliente:\r\nMario - RSSMRA80A01H501U\r\nVia Roma 1 - 00100 - RM - Roma"
                                            "\r\n\r\nSei sicuro di voler cancellare questo Cliente?"));
            QCOMPARE(shown[0].buttons(), int(vbYesNo));
            QCOMPARE(shown[0].icon(), int(vbQuestion));
            // A question whose Yes destroys data defaults to No.
            QVERIFY(shown[0].style & vbDefaultButton2);
        }
        for (const ShownMessage& m : shown)
            QCOMPARE(m.title, QString("Clienti"));
        // A refused DELETE adds a critical message after the Yes, and Rossi stays stored and
        // shown.
        if (deleteRefused) {
            QCOMPARE(shown.size(), 2);
            QCOMPARE(shown[1].text, QString("Impossibile Eliminare il cliente\r\n\r\ndisco pieno"));
            QCOMPARE(shown[1].icon(), int(vbCritical));
        }

        QCOMPARE(clientRows().contains(rossi), !deleted);
        // Deleted, the newest client is shown; otherwise the client stays on screen.
        QCOMPARE(f.Testo(CampoCliente::NumeroCliente), QString::number(deleted ? gialli : rossi));
        QCOMPARE(modeCaptions(f), QString("Modifica Dati / Nuovo Cliente / Cerca Cliente"));
    }

    // With Verdi and all invoices gone, only Rossi is left, and it is the client the window opens
    // on.
    void deletingTheLastClientEmptiesTheWindow()
    {
        cnDatabase.execute("DELETE FROM Fatture");
        cnDatabase.execute("DELETE FROM Clienti WHERE Numero_Cliente=?", {verdi});
        frmClienti& f = shownClientWindow();
        QCOMPARE(f.Testo(CampoCliente::NumeroCliente), QString::number(rossi));
        MsgBoxSeam::pushAnswer(vbYes);
        QTest::mouseClick(f.cmd[ComandoCliente::EliminaCliente], Qt::LeftButton);
        QVERIFY(clientRows().isEmpty());
        // Once the last client is deleted, all thirteen boxes are empty and the heading is a
        // single blank.
        QCOMPARE(boxTexts(f), QStringList(13, QString()));
        QCOMPARE(f.txtCurrentClient->text(), QString(" "));
    }

    // The window opens on Verdi first; dropping Fatture afterwards makes the check for invoices
    // fail.
    void invoiceCheckThatCannotRun()
    {
        frmClienti& f = shownClientWindow();
        cnDatabase.execute("DROP TABLE Fatture");
        QTest::mouseClick(f.cmd[ComandoCliente::EliminaCliente], Qt::LeftButton);
        // The failed check produces a single critical message that names Fatture. No question
        // follows, and Verdi stays stored and shown.
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QVERIFY(MsgBoxSeam::lastText().startsWith("Impossibile Eliminare il cliente\r\n\r\n"));
        QVERIFY(MsgBoxSeam::lastText().contains("Fatture"));
        QCOMPARE(MsgBoxSeam::shown().first().icon(), int(vbCritical));
        QVERIFY(clientRows().contains(verdi));
        QCOMPARE(f.Testo(CampoCliente::NumeroCliente), QString::number(verdi));
    }
};

const QString TestClientSave::Question =
    QStringLiteral("Apportare le modifiche anche a tutte le fatture emesse a nome del cliente?");

BREVALTO_TEST_MAIN(TestClientSave)
#include "tst_clientsave.moc"
