#include "support/BaseTestEnv.h"
#include "support/CodeBlanks.h"

#include "base/clients/ArchivioClienti.h"
#include "base/platform/Database.h"

#include <QCoreApplication>
#include <QRegularExpression>

// The client as data (Cliente) and the statements on Clienti, without windows.
class TestArchivioClienti : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseTestEnv> env;

    static qint64 insert(const QMap<QString, QString>& columns)
    {
        return BaseTestEnv::insertRow("Clienti", "Numero_Cliente", columns);
    }

private slots:
    void init()
    {
        env = std::make_unique<BaseTestEnv>();
        env->openDatabase();
    }

    void cleanup() { env.reset(); }

    void aClientHoldsItsNumberAndTwelveColumns()
    {
        const Riga::Tabella& t = Cliente::Clienti();
        QCOMPARE(t.chiave, QString("Numero_Cliente"));
        QCOMPARE(t.colonne, QStringList({"Cognome_Ragione_Sociale", "Nome", "Codice_Fiscale", "Partita_IVA",
                                         "Indirizzo", "CAP", "Provincia", "Città", "Telefono", "Fax", "email",
                                         "Appunti"}));
    }

    void insertedClientReadsBackWithItsNumber()
    {
        insert({{"Cognome_Ragione_Sociale", "Primo"}});
        Cliente nuovo;
        nuovo.imposta("Cognome_Ragione_Sociale", "D'Amico");
        nuovo.imposta("Città", "Sant'Angelo");
        nuovo.imposta("email", "damico@example.org");
        const QString numero = ArchivioClienti::Inserisci(nuovo);
        QCOMPARE(numero, QString("2"));

        const std::optional<Cliente> letto = ArchivioClienti::PerNumero(2);
        QVERIFY(letto);
        QCOMPARE(letto->valore("Numero_Cliente"), QString("2"));
        QCOMPARE(letto->valore("Cognome_Ragione_Sociale"), QString("D'Amico"));
        QCOMPARE(letto->valore("Città"), QString("Sant'Angelo"));
        // What was not set is stored as the empty text, not as a missing value.
        QCOMPARE(BaseTestEnv::column("SELECT COUNT(*) FROM Clienti WHERE Telefono='' AND Appunti=''"),
                 QStringList {"1"});
        QVERIFY(!ArchivioClienti::PerNumero(3));
        QCOMPARE(ArchivioClienti::Email(2), std::optional<QString>("damico@example.org"));
        QCOMPARE(ArchivioClienti::Email(2.5), std::nullopt);
    }

    // For a change (`tranne`, the changed client's number) only another client counts, and a code
    // the changed client holds itself is never found, even where another holds it too.
    void codesAreFoundAsTheDatabaseComparesThem_data()
    {
        QTest::addColumn<QString>("codiceFiscale");
        QTest::addColumn<QString>("partitaIva");
        QTest::addColumn<qint64>("tranne");
        QTest::addColumn<bool>("cfFound");
        QTest::addColumn<bool>("pivaFound");
        QTest::newRow("same") << "RSSMRA80A01H501U" << "01234567890" << qint64(0) << true << true;
        QTest::newRow("other case") << "rssmra80a01h501u" << "01234567890" << qint64(0) << true << true;
        QTest::newRow("other codes") << "VRDGPP80A01H501X" << "09876543210" << qint64(0) << false << false;
        QTest::newRow("change to another's codes") << "RSSMRA80A01H501U" << "01234567890" << qint64(3) << true << true;
        QTest::newRow("change keeping its codes, one held twice")
            << "rssmra80a01h501u" << "01234567890" << qint64(1) << false << false;
        QTest::newRow("change keeping its fiscal code, to another's VAT number")
            << "RSSMRA80A01H501U" << "01234567890" << qint64(2) << false << true;
        QTest::newRow("change to codes nobody holds")
            << "VRDGPP80A01H501X" << "09876543210" << qint64(1) << false << false;
        // Blanks at either end make no other code, in the register or in the text asked for.
        QTest::newRow("asked with blanks around them") << " rssmra80a01h501u " << "01234567890 " << qint64(0)
                                                       << true << true;
        QTest::newRow("stored with a blank after them") << "VRDLCU80A01F205Z" << "11111111111" << qint64(0) << true
                                                        << true;
        QTest::newRow("change keeping its codes stored with a blank after them, one held twice")
            << "VRDLCU80A01F205Z" << "11111111111" << qint64(4) << false << false;
        QTest::newRow("blanks only") << "  " << " " << qint64(0) << false << false;
    }

    void codesAreFoundAsTheDatabaseComparesThem()
    {
        QFETCH(QString, codiceFiscale);
        QFETCH(QString, partitaIva);
        QFETCH(qint64, tranne);
        QFETCH(bool, cfFound);
        QFETCH(bool, pivaFound);
        insert({{"Codice_Fiscale", "RSSMRA80A01H501U"}, {"Partita_IVA", "01234567890"}});
        insert({{"Codice_Fiscale", "RSSMRA80A01H501U"}, {"Partita_IVA", ""}});   // held twice in an older register
        insert({{"Codice_Fiscale", ""}, {"Partita_IVA", ""}});
        insert({{"Codice_Fiscale", "VRDLCU80A01F205Z "}, {"Partita_IVA", "11111111111 "}});   // 4
        insert({{"Codice_Fiscale", "vrdlcu80a01f205z"}, {"Partita_IVA", ""}});
        QCOMPARE(ArchivioClienti::EsisteCodiceFiscale(codiceFiscale, tranne), cfFound);
        QCOMPARE(ArchivioClienti::EsistePartitaIva(partitaIva, tranne), pivaFound);
    }

    // A blank of any kind at the end of a code, in the register or in the text asked for, makes no
    // other code: a code pasted from a web page with a no-break space is found, and a code stored
    // so by an older version finds the same code typed.
    void codesWithBlanksOfEveryKindAreFound_data()
    {
        QTest::addColumn<QString>("colonna");
        QTest::addColumn<QString>("memorizzato");
        QTest::addColumn<QString>("chiesto");
        for (const auto& [nome, bianco] : codeBlanks()) {
            for (const auto& [colonna, codice] : {std::pair{"Codice_Fiscale", "RSSMRA80A01H501U"},
                                                  std::pair{"Partita_IVA", "01234567890"}}) {
                const QString c = QString::fromLatin1(codice);
                QTest::addRow("%s, stored with %s after it", colonna, nome) << colonna << c + bianco << c.toLower();
                QTest::addRow("%s, asked with %s after it", colonna, nome) << colonna << c << c.toLower() + bianco;
                QTest::addRow("%s, asked with %s before it", colonna, nome) << colonna << c << bianco + c;
            }
        }
    }

    void codesWithBlanksOfEveryKindAreFound()
    {
        QFETCH(QString, colonna);
        QFETCH(QString, memorizzato);
        QFETCH(QString, chiesto);
        const auto esiste = [&colonna](const QString& codice, qint64 tranne) {
            return colonna == QLatin1String("Codice_Fiscale") ? ArchivioClienti::EsisteCodiceFiscale(codice, tranne)
                                                               : ArchivioClienti::EsistePartitaIva(codice, tranne);
        };
        insert({{colonna, memorizzato}});   // 1
        insert({{colonna, "X"}});           // 2
        QVERIFY(esiste(chiesto, 0));
        // Another client may not take it; the client holding it keeps it.
        QVERIFY(esiste(chiesto, 2));
        QVERIFY(!esiste(chiesto, 1));
        // A text of such blanks only is no code.
        QVERIFY(!esiste(QString(chiesto).remove(QRegularExpression(QStringLiteral("\\w"))), 0));
    }

    // The client numbered 1 is still the one shown when its surname, fiscal code and VAT number
    // are the same, compared as the database compares texts and without the blanks at their ends
    // (an invoice keeps its client's texts without them).
    void registeredClientIsTheOneShown_data()
    {
        QTest::addColumn<QString>("cognome");
        QTest::addColumn<QString>("codiceFiscale");
        QTest::addColumn<QString>("partitaIva");
        QTest::addColumn<bool>("registrato");
        QTest::newRow("as stored") << "Rossi " << "RSSMRA80A01H501U " << "" << true;
        QTest::newRow("as its invoice keeps it") << "Rossi" << "RSSMRA80A01H501U" << "" << true;
        QTest::newRow("other case") << "ROSSI" << "rssmra80a01h501u" << "" << true;
        QTest::newRow("another fiscal code") << "Rossi" << "RSSMRA80A01H501X" << "" << false;
        QTest::newRow("a VAT number it has not") << "Rossi" << "RSSMRA80A01H501U" << "01234567890" << false;
        QTest::newRow("another surname") << "Rossini" << "RSSMRA80A01H501U" << "" << false;
        for (const auto& [nome, bianco] : codeBlanks())
            QTest::addRow("shown with %s at the ends", nome) << bianco + QStringLiteral("Rossi") + bianco
                                                             << QStringLiteral("RSSMRA80A01H501U") + bianco << "" << true;
    }

    void registeredClientIsTheOneShown()
    {
        QFETCH(QString, cognome);
        QFETCH(QString, codiceFiscale);
        QFETCH(QString, partitaIva);
        QFETCH(bool, registrato);
        // Stored by an older version, with the blanks a paste left.
        insert({{"Cognome_Ragione_Sociale", "Rossi "}, {"Codice_Fiscale", "RSSMRA80A01H501U "}});
        Cliente mostrato;
        mostrato.imposta("Cognome_Ragione_Sociale", cognome);
        mostrato.imposta("Codice_Fiscale", codiceFiscale);
        mostrato.imposta("Partita_IVA", partitaIva);
        QCOMPARE(ArchivioClienti::Registrato(1, mostrato), registrato);
        QVERIFY(!ArchivioClienti::Registrato(2, mostrato));
    }

    void listInNumberOrder()
    {
        insert({{"Cognome_Ragione_Sociale", "Rossi"}});
        insert({{"Cognome_Ragione_Sociale", "Bianchi"}, {"Nome", "Anna"}});
        QStringList names;
        ArchivioClienti::Elenco([&names](const Cliente& c) {
            names << c.valore("Numero_Cliente") + " " + c.valore("Cognome_Ragione_Sociale") + " " + c.valore("Nome");
        });
        QCOMPARE(names, QStringList({"1 Rossi ", "2 Bianchi Anna"}));
        QVERIFY(!rsClienti.isOpen());
    }

    void aFailedInsertLeavesNoClient()
    {
        BaseTestEnv::refuseWrites("INSERT", "Clienti");
        QVERIFY_THROWS_EXCEPTION(DbError, ArchivioClienti::Inserisci(Cliente()));
        QCOMPARE(BaseTestEnv::column("SELECT COUNT(*) FROM Clienti"), QStringList{"0"});
    }
};

BREVALTO_BASE_TEST_MAIN(TestArchivioClienti)
#include "tst_archivioclienti.moc"
