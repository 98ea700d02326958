#include "support/ModalDriver.h"
#include "support/TestEnv.h"

#include "base/platform/AppInfo.h"
#include "base/platform/Regional.h"
#include "base/platform/Settings.h"
#include "clients/ClientRows.h"
#include "invoices/InvoiceRows.h"
#include "platform/Dialogs.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"
#include "shell/Application.h"
#include "shell/MDIForm1.h"
#include "shell/Oggi.h"
#include "shell/frmGestioneDatabase.h"
#include "support/InvoiceWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QDir>
#include <QFile>

#include <functional>

// The invoice window when another database takes the place of the open one: "Apri" of the menu
// or of the database tools, an import over the open file, a restore.
class TestInvoiceSwitch : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    ModalDriver* modal = nullptr;

    QString path(const QString& name) const { return env->folder() + '/' + name; }
    QString altro() const { return path("altro.mdb"); }

    static MDIForm1& main() { return MDIForm1::instance(); }

    // An invoice with everything the check before saving asks for.
    static qint64 storeComplete(const QString& number, const QString& year, const QString& surname,
                                const QString& client = QString())
    {
        return insertInvoiceRow({{"Numero_Fattura", number},
                                 {"Data_Fattura", "10/03/" + year},
                                 {"Anno", year},
                                 {"Numero_Cliente", client},
                                 {"Cognome_Ragione_Sociale", surname},
                                 {"Codice_Fiscale", "RSSMRA80A01H501U"},
                                 {"Indirizzo", "Via Roma, 1"},
                                 {"CAP", "00100"},
                                 {"Provincia", "RM"},
                                 {"Città", "Roma"},
                                 {"Prestazione1", "Consulenza"},
                                 {"Importo1", "€ 100,00"},
                                 {"Aliquota_IVA", "20"}});
    }

    // Runs `fill` on the database at `file`, then opens the test's own database again.
    void onDatabase(const QString& file, const std::function<void()>& fill)
    {
        ChiudiDatabase();
        QVERIFY(ApriDatabase(file));
        fill();
        ChiudiDatabase();
        QVERIFY(ApriDatabase(env->dbPath()));
    }

    // The invoice window opened from the main window's menu, active.
    static frmBrevalto& openInvoices()
    {
        main().mnuFatture->trigger();
        frmBrevalto& f = frmBrevalto::instance();
        f.activateWindow();
        if (!QTest::qWaitForWindowActive(&f))
            QTest::qFail("the invoice window does not become active", __FILE__, __LINE__);
        return f;
    }

    static frmGestioneDatabase& tools()
    {
        frmGestioneDatabase& w = frmGestioneDatabase::instance();
        w.show();
        return w;
    }

    // Puts the database `file` in place of the open one with `command`.
    void switchTo(const QString& command, const QString& file)
    {
        if (command == "Apri") {
            DialogSeam::pushFileName(file);
            main().mnuApri->trigger();
        } else if (command == "Strumenti, Apri") {
            frmGestioneDatabase& w = tools();
            w.Option1[1]->click();
            w.Text1->setText(file);
            w.cmdApriDB->click();
        } else if (command == "Importa") {
            frmGestioneDatabase& w = tools();
            w.CheckBoxImportaEsporta->click();
            w.txtOrigine->setText(file);
            w.txtDest->setText(env->dbPath());
            MsgBoxSeam::pushAnswer(vbYes); // replace the database in use
            w.cmdImpExp->click();
        } else if (command == "Esporta") {
            frmGestioneDatabase& w = tools();
            w.CheckBoxImportaEsporta->click();
            w.txtOrigine->setText(env->dbPath());
            w.txtDest->setText(path("copia.mdb"));
            w.cmdImpExp->click();
        } else if (command.startsWith("Ripristina")) {
            QVERIFY(QDir(env->folder()).mkpath("copie"));
            QVERIFY(QFile::copy(file, path("copie/copia.bak")));
            const QString name = command.endsWith("sopra") ? QString("brevalto.mdb") : QString("ripristinato");
            frmGestioneDatabase& w = tools();
            w.CheckBoxRipristinaBackup->click();
            w.txtSelectedFile->setText(path("copie/copia.bak"));
            modal->push([name](QWidget* prompt) {
                QTest::keyClicks(prompt->findChild<QLineEdit*>("Text1"), name);
                ClickButton(prompt, "Command1");
            });
            MsgBoxSeam::pushAnswer(vbYes); // confirm
            if (name == "brevalto.mdb")
                MsgBoxSeam::pushAnswer(vbYes); // replace the database in use
            w.Command5->click();
        }
        frmGestioneDatabase::discard();
        QCOMPARE(MsgBoxSeam::pendingAnswers(), 0);
    }

private slots:
    void initTestCase() { ImpostaFineProgramma([] {}); }

    void init()
    {
        env = std::make_unique<TestEnv>();
        modal = &env->modal();
        SaveSetting(AppName, "txtDataUltimoAggiornamento", "text", FormatDate(Oggi()));
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        Holders().txtProfessione->setText(QStringLiteral("Rivalsa"));
        // The test's database: two invoices of 2006. The other: two of 2024.
        env->openDatabase();
        storeComplete("1", "2006", "Rossi");
        storeComplete("2", "2006", "Bianchi");
        TestEnv::copyEmptyDatabase(altro());
        onDatabase(altro(), [] {
            storeComplete("7", "2024", "Verdi");
            storeComplete("8", "2024", "Neri");
        });
        ChiudiDatabase();
        QVERIFY(main().isVisible());
        QVERIFY(DatabaseFlag::isOn());
        Holders().txt_IVA_default->setText(QStringLiteral("20"));
    }

    void cleanup()
    {
        ChiudiFinestreRimaste();
        env.reset();
    }

    // Browsing, the window follows the open database: its newest invoice, or nothing. Closing and
    // opening the same file, or copying the open one elsewhere, changes nothing.
    void browsingShowsTheOpenDatabase_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("empty"); // the other database holds no invoice
        QTest::addColumn<QString>("id"); // then shown
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("surname");
        QTest::newRow("Apri") << "Apri" << false << "2" << "8 - 2024" << "Neri";
        QTest::newRow("Apri, no invoice") << "Apri" << true << "" << "" << "";
        QTest::newRow("tools' Apri") << "Strumenti, Apri" << false << "2" << "8 - 2024" << "Neri";
        QTest::newRow("import over the open file") << "Importa" << false << "2" << "8 - 2024" << "Neri";
        QTest::newRow("restore over the open file") << "Ripristina sopra" << false << "2" << "8 - 2024" << "Neri";
        QTest::newRow("restore as another file") << "Ripristina" << false << "2" << "8 - 2024" << "Neri";
        QTest::newRow("Apri of the same file") << "Apri, stesso" << false << "1" << "1 - 2006" << "Rossi";
        QTest::newRow("export elsewhere") << "Esporta" << false << "1" << "1 - 2006" << "Rossi";
    }

    void browsingShowsTheOpenDatabase()
    {
        QFETCH(QString, command);
        QFETCH(bool, empty);
        QFETCH(QString, id);
        QFETCH(QString, number);
        QFETCH(QString, surname);
        if (empty)
            TestEnv::copyEmptyDatabase(altro());
        frmBrevalto& f = openInvoices();
        // An older invoice is being looked at.
        showStoredInvoice(1);
        QCOMPARE(f.txtNumeroFattura->text(), QString("1 - 2006"));

        if (command == "Apri, stesso")
            switchTo("Apri", env->dbPath());
        else
            switchTo(command, altro());

        QCOMPARE(f.txtNumeroFattura->text(), number);
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), surname);
        QCOMPARE(f.PrestazioneSingola[0]->text(), empty ? QString() : QString("Consulenza"));
        QCOMPARE(f.txtCurrent_ID->text(), id);
        QCOMPARE(modeCaptions(f), QString("Nuova Fattura / Modifica Dati"));
    }

    // A new invoice keeps what was typed and goes into the open database, numbered there; a
    // client of the former register is registered in the open one.
    void newInvoiceIsStoredInTheOpenDatabase()
    {
        qint64 rossi = 0;
        onDatabase(env->dbPath(), [&] { rossi = insertClientRow({{"Cognome_Ragione_Sociale", "Rossi"}}); });
        onDatabase(altro(), [] { insertClientRow({{"Cognome_Ragione_Sociale", "Verdi"}}); });
        frmBrevalto& f = openInvoices();
        clickToolbar(f, "Nuova Fattura");
        QCOMPARE(f.txtNumeroFattura->text(), QString("3"));
        // The client as the picker writes it, and a service line.
        f.ComboNumeroCliente->setText(QString::number(rossi));
        f.SbloccaAnagrafica();
        f.txtAnagrafica[Anagrafica::Cognome]->setText("Rossi");
        f.txtAnagrafica[Anagrafica::CodiceFiscale]->setText("RSSMRA80A01H501U");
        f.txtAnagrafica[Anagrafica::Indirizzo]->setText("Via Roma, 1");
        f.txtAnagrafica[Anagrafica::CAP]->setText("00100");
        f.txtAnagrafica[Anagrafica::Provincia]->setText("RM");
        f.txtAnagrafica[Anagrafica::Citta]->setText("Roma");
        f.PrestazioneSingola[0]->setText("Perizia");
        f.txtImportoPrestazioni[0]->setText("€ 300,00");
        f.DTPicker1->setDate(QDate(2024, 5, 2));

        switchTo("Apri", altro());

        QCOMPARE(modeCaptions(f), QString("Salva Fattura / Modifica Dati"));
        QCOMPARE(f.PrestazioneSingola[0]->text(), QString("Perizia"));
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString("Rossi"));
        QCOMPARE(f.txtNumeroFattura->text(), QString("9"));
        // The register of the open database holds another client under that number.
        QCOMPARE(f.ComboNumeroCliente->text(), QString());
        QCOMPARE(f.txtNuovoInserimento->text(), QString("NEW"));

        MsgBoxSeam::pushAnswer(vbYes);
        clickToolbar(f, "Nuova Fattura");

        QCOMPARE(modeCaptions(f), QString("Nuova Fattura / Modifica Dati"));
        QCOMPARE(TestEnv::column("SELECT Numero_Fattura || ' ' || Prestazione1 || ' ' || IFNULL(Numero_Cliente, '') "
                                 "FROM Fatture ORDER BY ID"),
                 (QStringList{"7 Consulenza ", "8 Consulenza ", "9 Perizia 2"}));
        QCOMPARE(TestEnv::column("SELECT Cognome_Ragione_Sociale FROM Clienti ORDER BY Numero_Cliente"),
                 (QStringList{"Verdi", "Rossi"}));
    }

    // A proposed number is proposed again by the open database, or typed by hand when that one has
    // no invoice; "Annulla" then shows the open database's newest invoice.
    void newInvoiceNumberedByTheOpenDatabase_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("proposal"); // empty: typed by hand
        QTest::addColumn<QString>("shown");    // after "Annulla"
        QTest::newRow("invoices there") << false << "9" << "8 - 2024";
        QTest::newRow("no invoice there") << true << "" << "";
    }

    void newInvoiceNumberedByTheOpenDatabase()
    {
        QFETCH(bool, empty);
        QFETCH(QString, proposal);
        QFETCH(QString, shown);
        if (empty)
            TestEnv::copyEmptyDatabase(altro());
        frmBrevalto& f = openInvoices();
        clickToolbar(f, "Nuova Fattura");

        switchTo("Apri", altro());

        QCOMPARE(f.txtNumeroFattura->text(), proposal);
        QCOMPARE(f.txtNumeroFattura->isReadOnly(), !empty);
        clickToolbar(f, "Annulla");
        QCOMPARE(f.txtNumeroFattura->text(), shown);
        QCOMPARE(modeCaptions(f), QString("Nuova Fattura / Modifica Dati"));
    }

    // An edited invoice keeps what was typed; it is stored over its row only when the open
    // database holds the same invoice there, never over another invoice that has its ID.
    void editedInvoiceIsStoredOnlyOverItself_data()
    {
        QTest::addColumn<bool>("sameInvoice");
        QTest::addColumn<QString>("blank"); // after the client's stored name and code
        QTest::newRow("a copy of the same database") << true << "";
        QTest::newRow("another database") << false << "";
        // An older version stored a client's texts as typed, the invoice's without the blanks at
        // their ends: the client is still the invoice's.
        QTest::newRow("a copy of the same database, a blank after the client's name and code") << true << " ";
    }

    void editedInvoiceIsStoredOnlyOverItself()
    {
        QFETCH(bool, sameInvoice);
        QFETCH(QString, blank);
        // The invoice's client is in the register.
        onDatabase(env->dbPath(), [blank] {
            const qint64 rossi = insertClientRow({{"Cognome_Ragione_Sociale", "Rossi" + blank},
                                                  {"Codice_Fiscale", "RSSMRA80A01H501U" + blank}});
            cnDatabase.execute("UPDATE Fatture SET Numero_Cliente=? WHERE ID=1", {rossi});
        });
        if (sameInvoice)
            QVERIFY(QFile::remove(altro()) && QFile::copy(env->dbPath(), altro()));
        frmBrevalto& f = openInvoices();
        showStoredInvoice(1);
        clickToolbar(f, "Modifica Dati");
        f.PrestazioneSingola[0]->setText("Consulenza rivista");

        switchTo("Apri", altro());

        QCOMPARE(modeCaptions(f), QString("Nuova Fattura / Aggiorna Dati"));
        QCOMPARE(f.PrestazioneSingola[0]->text(), QString("Consulenza rivista"));
        MsgBoxSeam::clear();
        clickToolbar(f, "Modifica Dati");

        const QStringList stored = TestEnv::column("SELECT Prestazione1 FROM Fatture ORDER BY ID");
        if (sameInvoice) {
            QCOMPARE(stored, (QStringList{"Consulenza rivista", "Consulenza"}));
            QCOMPARE(modeCaptions(f), QString("Nuova Fattura / Modifica Dati"));
            // The same client under the same number: nothing registered again.
            QCOMPARE(TestEnv::column("SELECT Numero_Cliente FROM Fatture WHERE ID=1"), QStringList("1"));
            QCOMPARE(TestEnv::column("SELECT COUNT(*) FROM Clienti"), QStringList("1"));
            return;
        }
        QCOMPARE(stored, (QStringList{"Consulenza", "Consulenza"}));
        QCOMPARE(MsgBoxSeam::lastText(), QString("Impossibile salvare la fattura.\r\n"
                                                 "La fattura non è più presente nell'archivio."));
        QCOMPARE(modeCaptions(f), QString("Nuova Fattura / Aggiorna Dati"));
        QCOMPARE(f.PrestazioneSingola[0]->text(), QString("Consulenza rivista"));
    }
};

BREVALTO_TEST_MAIN(TestInvoiceSwitch)
#include "tst_invoiceswitch.moc"
