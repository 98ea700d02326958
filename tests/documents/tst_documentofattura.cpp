// The Word document of the invoice on screen, made from the invoice window: the values it takes
// from the invoice, the letterhead, the date picker and the settings, the wait window, and every
// way it can stop.

#include "InvoiceOnScreen.h"

#include "support/AllocationLimit.h"
#include "support/FileSizeLimit.h"
#include "support/FolderInOtherCapitals.h"
#include "support/LibreOfficeFixtures.h"
#include "support/ModalDriver.h"

#include "base/documents/LettoreRtf.h"
#include "base/documents/LibreOffice.h"
#include "base/documents/PrintConf.h"
#include "base/documents/SegnapostiFattura.h"
#include "base/platform/AppInfo.h"
#include "platform/Dialogs.h"
#include "platform/RegistroFinestre.h"
#include "platform/SettingsHolders.h"
#include "platform/frmAttesa.h"
#include "shell/frmWebService.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTimer>

using Valori = QMap<QString, QString>;
Q_DECLARE_METATYPE(Valori)

namespace {

const QString Fallimento = QStringLiteral("Impossibile creare il file Word.");

QString successo(const QString& file)
{
    return QStringLiteral("File di Microsoft Word correttamente compilato.\r\n\r\nLa fattura è stata salvata in: \r\n")
           + file;
}

QString domandaSostituzione(const QString& file)
{
    return QStringLiteral("Il file \"%1\" esiste già.\r\nSostituirlo?").arg(file);
}

} // namespace

class TestDocumentoFattura : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    static QString modelli() { return ProgramPath(QStringLiteral("modelli")); }
    QString file(const QString& name) const { return env->folder() + QLatin1Char('/') + name; }

    // A test template from tests/data/documents copied into the template folder and chosen.
    static QString chooseTemplate(const QString& name = QStringLiteral("segnaposti.rtf"))
    {
        const QString target = modelli() + QLatin1Char('/') + name;
        if (!QFile::copy(TestEnv::testDataDir() + QStringLiteral("/documents/") + name, target))
            QTest::qFail("cannot copy the test template", __FILE__, __LINE__);
        QString error;
        if (!ScriviPrintConf(target, &error))
            QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        return target;
    }

    // The invoice shown is dated 5 March 2006.
    static frmBrevalto& showInvoice(const QStringList& changes = {})
    {
        return ::showInvoice(QStringList{"Data_Fattura=05/03/2006"} + changes);
    }

    // The values of a document made from the test template: one per placeholder, in their order.
    static QStringList values(const QString& document)
    {
        QStringList parts = TestoVisibile(LeggiRtf(TestEnv::readFile(document))).split(QStringLiteral("\n#\n"));
        for (QString& p : parts)
            p = p.trimmed();
        return parts;
    }

    static QString valueOf(const QStringList& values, const QString& placeholder)
    {
        const qsizetype i = SegnapostiFattura().indexOf(placeholder);
        return i >= 0 && i < values.size() ? values.at(i) : QStringLiteral("<missing %1>").arg(placeholder);
    }

    // What a failed command leaves: no document, no wait window, the shared recordsets closed.
    void expectNothingMade(const QString& target)
    {
        QVERIFY(!QFile::exists(target));
        QVERIFY(!frmAttesa::isLoaded() || !frmAttesa::instance().isVisible());
        QVERIFY(!rsFatture.isOpen());
        QVERIFY(!rsIntestazione.isOpen());
        const QStringList beside = QDir(QFileInfo(target).absolutePath()).entryList({QStringLiteral("*.rtf*")});
        QVERIFY2(beside.isEmpty(), qPrintable(beside.join(',')));
    }

private slots:
    void init()
    {
        env = invoiceTestEnv();
        QVERIFY(QDir().mkpath(modelli()));
    }

    void cleanup()
    {
        // The waiting window is not among the registered windows.
        frmAttesa::discard();
        env.reset();
    }

    void placeholderRules_data()
    {
        QTest::addColumn<QStringList>("invoiceChanges");
        QTest::addColumn<QStringList>("letterheadChanges");
        QTest::addColumn<Valori>("expected");

        QTest::newRow("every part") << QStringList() << QStringList()
                                    << Valori{{"%Data%", "5/3/2006"},
                                              {"%NomeDitta%", "Studio Bianchi"},
                                              {"%DescrizioneAttività%", "Ingegneria civile"},
                                              {"%TelefonoDitta%", "Tel. 011 123456"},
                                              {"%FaxDitta%", "Fax. 011 654321"},
                                              {"%e-mail%", "e-mail: studio@example.com"},
                                              {"%CodiceFiscaleDitta%", "C.F. BNCLGU60B02L219Y"},
                                              {"%PIDitta%", "P.I. 09876543210"},
                                              {"%CogRagSoc%", "Rossi"},
                                              {"%CittàClt%", "Milano"},
                                              {"%CodiceFiscaleCliente%", "C.F. RSSMRA70A01F205X"},
                                              {"%PICliente%", "P.I. 01234567890"},
                                              {"%NumeroFattura%", "7"},
                                              {"%Anno%", "2006"},
                                              {"%Descrizione5%", "Sopralluogo"},
                                              {"%Importo5%", "€ 250,50"},
                                              {"%IVA%", "20%"},
                                              {"%ArtEs%", "esenti IVA Art. 15 DPR 633/72"},
                                              {"%Rivalsa%", "Rivalsa"},
                                              {"%AliquotaRivalsa%", "4%"},
                                              {"%SpeseAnticipate%", "Spese Anticipate"},
                                              {"%ImportoSpeseAnticipate%", "€ 30,00"},
                                              {"%ImportoRitenutaAcconto%", "€ 260,10"},
                                              {"%RitenutaAcconto%", "Dedotta R.A."},
                                              {"%PerRitenuta%", "20% su 100% Imponibile"},
                                              {"%TotaleDovuto%", "€ 1.330,52"},
                                              {"%Pagamento1%", "Banca d'appoggio:"},
                                              {"%Pagamento2%", "Banca Uno\nABI: 01234\nCAB: 56789\nC/C: 000111"}};
        QTest::newRow("exempt VAT") << QStringList{"Aliquota_IVA=Esente"} << QStringList()
                                    << Valori{{"%IVA%", "Esente%"}};
        QTest::newRow("no withholding")
            << QStringList{"Ritenuta="} << QStringList()
            << Valori{{"%RitenutaAcconto%", "Dedotta R.A."}, {"%ImportoRitenutaAcconto%", ""}, {"%PerRitenuta%", ""}};
        QTest::newRow("rate stored with its own percent sign")
            << QStringList{"Percentuale_Ritenuta=20%"} << QStringList()
            << Valori{{"%PerRitenuta%", "20%% su 100% Imponibile"}};
        QTest::newRow("no expense advances") << QStringList{"Spese=", "Articolo_Esenzione="} << QStringList()
                                             << Valori{{"%SpeseAnticipate%", ""},
                                                       {"%ImportoSpeseAnticipate%", ""},
                                                       {"%ArtEs%", ""}};
        QTest::newRow("empty letterhead and client fields")
            << QStringList{"Codice_Fiscale=", "Partita_IVA"}
            << QStringList{"Telefono=", "Fax", "email=", "Codice_Fiscale=", "Partita_IVA"}
            << Valori{{"%TelefonoDitta%", ""},        {"%FaxDitta%", ""},   {"%e-mail%", ""},
                      {"%CodiceFiscaleDitta%", ""},   {"%PIDitta%", ""},    {"%CodiceFiscaleCliente%", ""},
                      {"%PICliente%", ""},            {"%NomeDitta%", "Studio Bianchi"}};
        QTest::newRow("no payment text") << QStringList{"Pagamento="} << QStringList()
                                         << Valori{{"%Pagamento1%", ""}, {"%Pagamento2%", ""}};
        // A NULL column is the empty text, not a failed document.
        QTest::newRow("columns holding no value")
            << QStringList{"Prestazione1", "Importo1", "Pagamento", "Ritenuta", "Spese", "Imponibile"}
            << QStringList{"Descrizione_Attività", "Nome_Azienda"}
            << Valori{{"%Descrizione1%", ""}, {"%Importo1%", ""}, {"%Pagamento2%", ""}, {"%PerRitenuta%", ""},
                      {"%SpeseAnticipate%", ""}, {"%Imponibile%", ""}, {"%NomeDitta%", ""},
                      {"%DescrizioneAttività%", ""}, {"%Descrizione5%", "Sopralluogo"}};
        QTest::newRow("values that are not plain text")
            << QStringList{"Cognome_Ragione_Sociale=Società {A} \\ B & C € %Anno%"} << QStringList()
            << Valori{{"%CogRagSoc%", "Società {A} \\ B & C € %Anno%"}, {"%Anno%", "2006"}};
    }
    void placeholderRules()
    {
        QFETCH(QStringList, invoiceChanges);
        QFETCH(QStringList, letterheadChanges);
        QFETCH(Valori, expected);
        chooseTemplate();
        storeLetterhead(letterheadChanges);
        frmBrevalto& f = showInvoice(invoiceChanges);
        const QString target = file(QStringLiteral("fattura.rtf"));
        DialogSeam::pushFileName(target);
        clickToolbar(f, "Crea file Word");

        QCOMPARE(shownTexts(), QStringList{successo(target)});
        QCOMPARE(MsgBoxSeam::shown().constFirst().icon(), int(vbInformation));
        const QStringList v = values(target);
        QCOMPARE(v.size(), 45);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(valueOf(v, it.key()), it.value());
        QVERIFY(!frmAttesa::isLoaded() || !frmAttesa::instance().isVisible());
    }

    // The date the picker shows and the rivalsa wording set now, not those stored with the invoice.
    void dateAndWordingInForce()
    {
        chooseTemplate();
        storeLetterhead();
        frmBrevalto& f = showInvoice();
        f.DTPicker1->setDate(QDate(2006, 12, 25));
        Holders().txtProfessione->setText(QStringLiteral("Cassa Geometri"));
        const QString target = file(QStringLiteral("fattura.doc"));
        DialogSeam::pushFileName(target);
        clickToolbar(f, "Crea file Word");

        const QStringList v = values(target);
        QCOMPARE(valueOf(v, "%Data%"), QString("25/12/2006"));
        QCOMPARE(valueOf(v, "%Rivalsa%"), QString("Cassa Geometri"));
        // Saved as RTF whatever the name's extension.
        QVERIFY(TestEnv::readFile(target).startsWith("{\\rtf1"));
    }

    // The invoice on screen, chosen by its ID among others.
    void invoiceOnScreen()
    {
        chooseTemplate();
        storeLetterhead();
        insertInvoiceRow(asMap(changed(fatturaCompleta(), {"Cognome_Ragione_Sociale=Prima"})));
        frmBrevalto& f = showInvoice({"Cognome_Ragione_Sociale=Seconda", "Numero_Fattura=8"});
        insertInvoiceRow(asMap(changed(fatturaCompleta(), {"Cognome_Ragione_Sociale=Terza"})));
        const QString target = file(QStringLiteral("fattura.rtf"));
        DialogSeam::pushFileName(target);
        clickToolbar(f, "Crea file Word");
        const QStringList v = values(target);
        QCOMPARE(valueOf(v, "%CogRagSoc%"), QString("Seconda"));
        QCOMPARE(valueOf(v, "%NumeroFattura%"), QString("8"));
    }

    void saveDialog()
    {
        chooseTemplate();
        storeLetterhead();
        frmBrevalto& f = showInvoice();
        // Cancelled, from the button as from the toolbar: no message, no wait window, no file.
        DialogSeam::pushFileName(QString());
        f.StampaWord->click();
        QCOMPARE(DialogSeam::askedFiles().size(), 1);
        const AskedFileDialog asked = DialogSeam::askedFiles().constFirst();
        QVERIFY(asked.save);
        QCOMPARE(asked.title, QString("Crea Documento di Microsoft Word"));
        QCOMPARE(asked.filter,
                 QString("Documenti di Microsoft Word (*.rtf)|*.rtf |Documenti di Microsoft Word (*.doc)|*.doc"));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QVERIFY(!frmAttesa::isLoaded());
        QCOMPARE(QDir(env->folder()).entryList({"*.rtf", "*.doc"}, QDir::Files), QStringList());
    }

    // The name typed in the save dialog: ".rtf" added to a name without an extension, and an
    // existing file replaced, by the complete document, only when the user says so; otherwise
    // the dialog opens again on that name.
    void chosenName_data()
    {
        QTest::addColumn<QStringList>("typed"); // in the save dialog, in turn; empty: cancelled
        QTest::addColumn<bool>("existing"); // fattura.rtf is there before
        QTest::addColumn<int>("answer"); // to the replace question; 0: none asked
        QTest::addColumn<QString>("saved"); // empty: no document made
        QTest::newRow("new name") << QStringList{"fattura.rtf"} << false << 0 << "fattura.rtf";
        QTest::newRow("no extension") << QStringList{"fattura1"} << false << 0 << "fattura1.rtf";
        QTest::newRow("extension .doc") << QStringList{"fattura1.doc"} << false << 0 << "fattura1.doc";
        QTest::newRow("existing, replaced") << QStringList{"fattura.rtf"} << true << int(vbYes) << "fattura.rtf";
        QTest::newRow("existing, typed without extension")
            << QStringList{"fattura"} << true << int(vbYes) << "fattura.rtf";
        QTest::newRow("existing, kept, then cancelled") << QStringList{"fattura.rtf", ""} << true << int(vbNo) << "";
        QTest::newRow("existing, kept, then another name")
            << QStringList{"fattura.rtf", "altra"} << true << int(vbNo) << "altra.rtf";
    }

    void chosenName()
    {
        QFETCH(QStringList, typed);
        QFETCH(bool, existing);
        QFETCH(int, answer);
        QFETCH(QString, saved);
        chooseTemplate();
        storeLetterhead();
        frmBrevalto& f = showInvoice();
        const QString earlier = file(QStringLiteral("fattura.rtf"));
        if (existing)
            TestEnv::writeFile(earlier, "un documento precedente");
        for (const QString& name : typed)
            DialogSeam::pushFileName(name.isEmpty() ? QString() : file(name));
        if (answer)
            MsgBoxSeam::pushAnswer(answer);
        f.StampaWord->click();

        QStringList messages;
        if (answer) {
            messages << domandaSostituzione(earlier);
            QCOMPARE(MsgBoxSeam::shown().constFirst().style, int(vbYesNo | vbQuestion | vbDefaultButton2));
        }
        if (!saved.isEmpty())
            messages << successo(file(saved));
        QCOMPARE(shownTexts(), messages);
        QCOMPARE(DialogSeam::askedFiles().size(), typed.size());
        if (typed.size() > 1)
            QCOMPARE(DialogSeam::askedFiles().at(1).initialDir, earlier);
        if (!saved.isEmpty())
            QCOMPARE(valueOf(values(file(saved)), "%NomeDitta%"), QString("Studio Bianchi"));
        if (existing && saved != QLatin1String("fattura.rtf"))
            QCOMPARE(TestEnv::readFile(earlier), QByteArray("un documento precedente"));
        for (const QString& name : typed) {
            if (!name.isEmpty() && name != saved && !(existing && name == QLatin1String("fattura.rtf")))
                QVERIFY2(!QFile::exists(file(name)), qPrintable(name));
        }
    }

    void noLetterhead()
    {
        chooseTemplate();
        frmBrevalto& f = showInvoice();
        clickToolbar(f, "Crea file Word");
        QCOMPARE(shownTexts(), QStringList{"Per eseguire la stampa è necessario inserire i dati di intestazione"});
        QCOMPARE(MsgBoxSeam::shown().constFirst().icon(), int(vbInformation));
        QVERIFY(DialogSeam::askedFiles().isEmpty());
    }

    // No stored invoice under the ID on screen: the failure comes before the dialog.
    void idNamesNoInvoice()
    {
        chooseTemplate();
        storeLetterhead();
        frmBrevalto& f = showInvoice();
        cnDatabase.execute(QStringLiteral("DELETE FROM Fatture"));
        clickToolbar(f, "Crea file Word");
        QCOMPARE(shownTexts(), QStringList{Fallimento});
        QCOMPARE(MsgBoxSeam::shown().constFirst().icon(), int(vbCritical));
        QVERIFY(DialogSeam::askedFiles().isEmpty());
        QVERIFY(!rsFatture.isOpen());
    }

    // Without print.conf the user is told to choose a template, and the letterhead window, where
    // it is chosen, opens once the wait window has gone.
    void printConfMissing()
    {
        storeLetterhead();
        frmBrevalto& f = showInvoice();
        const QString target = file(QStringLiteral("fattura.rtf"));
        DialogSeam::pushFileName(target);
        bool waitShown = false;
        MsgBoxSeam::setOnShown([&](const ShownMessage&) {
            waitShown = frmAttesa::isLoaded() && frmAttesa::instance().isVisible();
        });
        const Finestre registrate = RegistroFinestre::finestre();
        Finestre conIntestazione = registrate;
        QStringList aperta; // the messages shown, and the wait window, when the letterhead window opened
        conIntestazione.intestazione = [&] {
            aperta = shownTexts();
            if (frmAttesa::isLoaded() && frmAttesa::instance().isVisible())
                aperta << QStringLiteral("<frmAttesa>");
        };
        RegistroFinestre::registra(conIntestazione);
        clickToolbar(f, "Crea file Word");
        RegistroFinestre::registra(registrate);

        const QStringList message{"Il modello per la stampa delle fatture non è impostato correttamente.\r\n"
                                  "Selezionarne uno nella finesta 'Intestazione' e ripetere la stampa."};
        QCOMPARE(shownTexts(), message);
        QCOMPARE(MsgBoxSeam::shown().constFirst().icon(), int(vbExclamation));
        QVERIFY(waitShown);
        QCOMPARE(aperta, message);
        expectNothingMade(target);
    }

    // Each failure after the file is chosen: the engine's own error first where it has one, then
    // the command's; nothing written under the chosen name, the template as it was.
    void failures_data()
    {
        QTest::addColumn<QString>("printConf"); // "<modelli>" stands for the template folder
        // In the test's folder; "<template>" the template, "<link>" a link to it, "<hard link>" and a name a
        // second name of that file, "<separate>" and a name a file of its own made under that name.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("messages");
        const QString refused = QStringLiteral("Il documento non può sostituire il modello o il database in uso, il "
                                               "backup o il database dei comuni: scegliere un altro nome.");
        QTest::newRow("template missing") << QString("<modelli>/altro.rtf\r\n") << QString("fattura.rtf")
                                          << QStringList{"Errore: Il modello non esiste.1001", Fallimento};
        QTest::newRow("empty print.conf") << QString() << QString("fattura.rtf")
                                          << QStringList{"Errore: Il modello non esiste.1001", Fallimento};
        QTest::newRow("template that is no document")
            << QString("<modelli>/testo.rtf\r\n") << QString("fattura.rtf")
            << QStringList{"Errore: Il modello non è un documento RTF, Word (.doc, .docx) o OpenDocument (.odt).1003",
                           Fallimento};
        QTest::newRow("folder missing") << QString("<modelli>/segnaposti.rtf\r\n") << QString("manca/fattura.rtf")
                                        << QStringList{"Errore: Impossibile salvare il documento.1010", Fallimento};
        QTest::newRow("the template itself") << QString("<modelli>/segnaposti.rtf\r\n") << QString("<template>")
                                             << QStringList{refused, Fallimento};
        QTest::newRow("the open database") << QString("<modelli>/segnaposti.rtf\r\n") << QString("brevalto.mdb")
                                           << QStringList{refused, Fallimento};
        QTest::newRow("the database's journal")
            << QString("<modelli>/segnaposti.rtf\r\n") << QString("brevalto.mdb-journal")
            << QStringList{refused, Fallimento};
        QTest::newRow("the template through a link")
            << QString("<modelli>/segnaposti.rtf\r\n") << QString("<link>") << QStringList{refused, Fallimento};
        QTest::newRow("the backup") << QString("<modelli>/segnaposti.rtf\r\n") << QString("copia.bak")
                                    << QStringList{refused, Fallimento};
        QTest::newRow("the towns database") << QString("<modelli>/segnaposti.rtf\r\n") << QString("Comuni.mdb")
                                            << QStringList{refused, Fallimento};
        QTest::newRow("a hard link to the template")
            << QString("<modelli>/segnaposti.rtf\r\n") << QString("<hard link><template>") << QStringList{refused, Fallimento};
        QTest::newRow("a hard link to the open database")
            << QString("<modelli>/segnaposti.rtf\r\n") << QString("<hard link>brevalto.mdb")
            << QStringList{refused, Fallimento};
        QTest::newRow("the database's journal in capitals")
            << QString("<modelli>/segnaposti.rtf\r\n") << QString("BREVALTO.MDB-JOURNAL")
            << QStringList{refused, Fallimento};
        // A file of its own under a name that differs from a protected one only in case: on a
        // FAT drive read through a driver that gives each spelling its own inode, it is that file.
        QTest::newRow("a separate file named like the open database in capitals")
            << QString("<modelli>/segnaposti.rtf\r\n") << QString("<separate>BREVALTO.MDB")
            << QStringList{refused, Fallimento};
        QTest::newRow("a separate file named like the template in capitals")
            << QString("<modelli>/segnaposti.rtf\r\n") << QString("<separate>modelli/Segnaposti.RTF")
            << QStringList{refused, Fallimento};
        QTest::newRow("a separate file named like the backup in capitals")
            << QString("<modelli>/segnaposti.rtf\r\n") << QString("<separate>COPIA.BAK")
            << QStringList{refused, Fallimento};
    }
    void failures()
    {
        QFETCH(QString, printConf);
        QFETCH(QString, target);
        QFETCH(QStringList, messages);
        const QString modello = chooseTemplate();
        TestEnv::writeFile(modelli() + QStringLiteral("/testo.rtf"), "solo testo, nessun documento");
        TestEnv::writeFile(PercorsoPrintConf(), printConf.replace(QStringLiteral("<modelli>"), modelli()).toUtf8());
        const QByteArray modelloPrima = TestEnv::readFile(modello);
        Holders().txtDestinazioneBackup->setText(file(QStringLiteral("copia.bak")));
        storeLetterhead();
        frmBrevalto& f = showInvoice();
        QString chosen = target == QLatin1String("<template>") ? modello : file(target);
        const QLatin1String hardLink("<hard link>");
        const QLatin1String separate("<separate>");
        if (target == QLatin1String("<link>")) {
            chosen = file(QStringLiteral("collegamento.rtf"));
            QVERIFY(QFile::link(modello, chosen));
        } else if (target.startsWith(hardLink)) {
            // A second name of the same file.
            const QString linked = target.mid(hardLink.size());
            chosen = file(QStringLiteral("collegamento.rtf"));
            TestEnv::hardLink(linked == QLatin1String("<template>") ? modello : file(linked), chosen);
        } else if (target.startsWith(separate)) {
            chosen = file(target.mid(separate.size()));
            TestEnv::writeFile(chosen, "un altro file");
        }
        const bool existed = QFile::exists(chosen);
        const QByteArray chosenBefore = TestEnv::readFile(chosen);
        DialogSeam::pushFileName(chosen);
        // Replacing a file is agreed to first.
        if (existed) {
            MsgBoxSeam::pushAnswer(vbYes);
            messages.prepend(domandaSostituzione(chosen));
        }
        clickToolbar(f, "Crea file Word");

        QCOMPARE(shownTexts(), messages);
        for (const ShownMessage& m : MsgBoxSeam::shown().mid(existed ? 1 : 0))
            QCOMPARE(m.icon(), int(vbCritical));
        if (!existed)
            expectNothingMade(chosen);
        QCOMPARE(TestEnv::readFile(chosen), chosenBefore);
        QCOMPARE(TestEnv::readFile(modello), modelloPrima);
        QVERIFY(TestEnv::readFile(env->dbPath()).startsWith("SQLite format 3"));
        QVERIFY(!rsFatture.isOpen());
    }

    // On a FAT drive read through a driver that gives each spelling of a name its own file number,
    // "PROG" is the program's folder "prog": a document named there like one of the program's own
    // files is refused as in "prog"; a real office's other names are written.
    void documentThroughTheProgramsFolderInOtherCapitals_data() { othercapitals::addRows(false); }

    void documentThroughTheProgramsFolderInOtherCapitals()
    {
        QFETCH(QString, destination);
        QFETCH(bool, refused);
        othercapitals::layOut(*env);
        storeLetterhead();
        frmBrevalto& f = showInvoice();
        const QString chosen = othercapitals::prepare(*env, destination);
        QMap<QString, QByteArray> before = othercapitals::files(*env);
        const QString refusal = QStringLiteral("Il documento non può sostituire il modello o il database in uso, il "
                                               "backup o il database dei comuni: scegliere un altro nome.");
        QStringList messages = refused ? QStringList{refusal, Fallimento} : QStringList{successo(chosen)};
        DialogSeam::pushFileName(chosen);
        if (QFile::exists(chosen)) {
            MsgBoxSeam::pushAnswer(vbYes);
            messages.prepend(domandaSostituzione(chosen));
        }
        clickToolbar(f, "Crea file Word");

        QCOMPARE(shownTexts(), messages);
        if (!refused) {
            QVERIFY(TestEnv::readFile(chosen).startsWith("{\\rtf1"));
            before.insert(QDir(env->folder()).relativeFilePath(chosen), TestEnv::readFile(chosen));
        }
        QCOMPARE(othercapitals::files(*env), before);
    }

    // On a full disk the document is cut short: the file of the chosen name stays as it was, and
    // the user is told.
    void fullDiskKeepsTheFileThere()
    {
        chooseTemplate();
        storeLetterhead();
        frmBrevalto& f = showInvoice();
        const QString target = file(QStringLiteral("esistente.rtf"));
        TestEnv::writeFile(target, "documento precedente");
        DialogSeam::pushFileName(target);
        MsgBoxSeam::pushAnswer(vbYes);
        {
            FileSizeLimit disk(512);
            clickToolbar(f, "Crea file Word");
        }
        QCOMPARE(shownTexts(), (QStringList{domandaSostituzione(target),
                                            "Errore: Impossibile salvare il documento.1010", Fallimento}));
        QCOMPARE(TestEnv::readFile(target), QByteArray("documento precedente"));
        QCOMPARE(QDir(env->folder()).entryList({QStringLiteral("*.rtf*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("esistente.rtf")});
    }

    // A template whose text does not fit in the memory left ends the command with its failure,
    // not the program.
    void outOfMemory()
    {
        const QString modello = modelli() + QStringLiteral("/grande.rtf");
        TestEnv::writeFile(modello, "{\\rtf1 %NomeDitta% " + QByteArray(1 << 20, 'x') + '}');
        QString error;
        QVERIFY(ScriviPrintConf(modello, &error));
        storeLetterhead();
        frmBrevalto& f = showInvoice();
        const QString target = file(QStringLiteral("fattura.rtf"));
        DialogSeam::pushFileName(target);
        {
            AllocationLimit memory(4 << 20);
            clickToolbar(f, "Crea file Word");
        }
        QCOMPARE(shownTexts(), QStringList{Fallimento});
        expectNothingMade(target);
    }

    // A template named without its folder is looked for in the template folder; a print.conf of
    // several lines names the template their joined text names.
    void templateNamed_data()
    {
        QTest::addColumn<QString>("printConf"); // "<modelli>" stands for the template folder
        QTest::newRow("without its folder") << QString("segnaposti.rtf\r\n");
        QTest::newRow("over several lines") << QString("<modelli>/\r\nsegnaposti\r\n.rtf\r\n");
    }
    void templateNamed()
    {
        QFETCH(QString, printConf);
        chooseTemplate();
        TestEnv::writeFile(PercorsoPrintConf(), printConf.replace(QStringLiteral("<modelli>"), modelli()).toUtf8());
        storeLetterhead();
        frmBrevalto& f = showInvoice();
        const QString target = file(QStringLiteral("fattura.rtf"));
        DialogSeam::pushFileName(target);
        clickToolbar(f, "Crea file Word");
        QCOMPARE(shownTexts(), QStringList{successo(target)});
        QCOMPARE(valueOf(values(target), "%NomeDitta%"), QString("Studio Bianchi"));
    }

    // The wait window is on screen, with its text, and painted before the work starts: the work
    // runs without the event loop.
    void waitWindowPaintedFirst()
    {
        TestEnv::writeFile(PercorsoPrintConf(), modelli().toUtf8() + "/altro.rtf\r\n");
        storeLetterhead();
        frmBrevalto& f = showInvoice();
        DialogSeam::pushFileName(file(QStringLiteral("fattura.rtf")));

        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("frmAttesa"))
                    ++paints;
                return false;
            }
        } counter;
        qApp->installEventFilter(&counter);
        int paintsAtWork = -1;
        QString text;
        bool visible = false;
        MsgBoxSeam::setOnShown([&](const ShownMessage&) {
            if (paintsAtWork >= 0)
                return;
            paintsAtWork = counter.paints;
            visible = frmAttesa::isLoaded() && frmAttesa::instance().isVisible();
            text = visible ? frmAttesa::instance().Label1->text() : QString();
        });
        clickToolbar(f, "Crea file Word");
        qApp->removeEventFilter(&counter);

        QVERIFY(visible);
        QCOMPARE(text, QString("Preparazione stampa su file in corso...attendere..."));
        QVERIFY(paintsAtWork > 0);
        QVERIFY(!frmAttesa::isLoaded() || !frmAttesa::instance().isVisible());
    }

    // A Word 97 template is converted by LibreOffice, while the wait window stays on screen.
    void word97Template()
    {
        RICHIEDI_LIBREOFFICE();
        SetLibreOfficeTimeout(BaseTestEnv::longestWaitMs());
        // As in the program, whose name (with its blank) names LibreOffice's working folder.
        const QString nome = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("Brevalto 4"));
        const auto ripristina = qScopeGuard([&] { QCoreApplication::setApplicationName(nome); });
        chooseTemplate(QStringLiteral("segnaposti.doc"));
        storeLetterhead();
        frmBrevalto& f = showInvoice();
        const QString target = file(QStringLiteral("fattura.doc"));
        DialogSeam::pushFileName(target);
        bool waitShownDuringConversion = false;
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (frmAttesa::isLoaded() && frmAttesa::instance().isVisible())
                waitShownDuringConversion = true;
        });
        probe.start(50);
        clickToolbar(f, "Crea file Word");
        probe.stop();

        QCOMPARE(shownTexts(), QStringList{successo(target)});
        QVERIFY(waitShownDuringConversion);
        const QStringList v = values(target);
        QCOMPARE(valueOf(v, "%Data%"), QString("5/3/2006"));
        QCOMPARE(valueOf(v, "%DescrizioneAttività%"), QString("Ingegneria civile"));
        QCOMPARE(valueOf(v, "%CittàClt%"), QString("Milano"));
        QCOMPARE(valueOf(v, "%Pagamento2%"), QString("Banca Uno\nABI: 01234\nCAB: 56789\nC/C: 000111"));
    }

    // A damaged Word 97 template is refused as damaged before LibreOffice is looked for (here it
    // counts as not installed), and no document is made of what it would have read as plain text.
    void damagedWord97Template()
    {
        SetLibreOfficeProgram(QStringLiteral("/nonexistent/soffice"));
        const auto ripristina = qScopeGuard([] { SetLibreOfficeProgram({}); });
        const QString modello = modelli() + QStringLiteral("/danneggiato.doc");
        TestEnv::writeFile(modello, Word97Danneggiato());
        QString error;
        QVERIFY2(ScriviPrintConf(modello, &error), qPrintable(error));
        storeLetterhead();
        frmBrevalto& f = showInvoice();
        const QString target = file(QStringLiteral("fattura.rtf"));
        DialogSeam::pushFileName(target);
        clickToolbar(f, "Crea file Word");

        QCOMPARE(shownTexts(),
                 QStringList({"Errore: Il modello è danneggiato o incompleto: il file non può essere letto per intero.1003",
                              Fallimento}));
        expectNothingMade(target);
    }

    // Closing the update window closes a wait window left open.
    void updateWindowClosesTheWaitWindow()
    {
        frmAttesa::Mostra(QStringLiteral("..."));
        QVERIFY(frmAttesa::instance().isVisible());
        frmWebService::instance();
        QVERIFY(frmWebService::unload());
        QVERIFY(!frmAttesa::isLoaded());
    }
};

BREVALTO_TEST_MAIN(TestDocumentoFattura)
#include "tst_documentofattura.moc"
