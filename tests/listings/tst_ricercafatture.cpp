/*
 * Tests the invoice search in three layers: the typed text made into a term (InizialiMaiuscole,
 * TermineRicerca), the menu entries made into fields (VociCampoRicerca, CampoRicercaDaVoce), and
 * the selection of one field in one year loaded into a ModelloElencoFatture. Each search case
 * builds its own database with preparaArchivio, loads a SelezioneFatture and compares the listed
 * IDs with fixture letters; the expected lists put the invoice inserted later first. The failure
 * cases break the table, the SIMILE function, the open database or access to the file. Each of
 * them expects a DbError carrying the database's text and a model left empty.
 */
#include "support/BaseTestEnv.h"

#include "base/listings/ElenchiFatture.h"
#include "base/listings/ModelloElencoFatture.h"
#include "base/platform/Database.h"
#include "invoices/InvoiceRows.h"
#include "support/OtherProgram.h"

#include <QCoreApplication>

#include <sqlite3.h>

// The invoice search: the typed text made into the term, the matching of letters in either case
// and of the wildcards, and the search of one field within one billing year.
class TestRicercaFatture : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseTestEnv> env;
    QMap<QString, qint64> id;   // fixture invoices by letter

    // Inserts a row with only these six columns and keeps its ID under the letter; the same letter
    // used twice keeps only the later ID.
    void fattura(const QString& lettera, const QString& anno, const QString& numero, const QString& cognome,
                 const QString& nome, const QString& cf, const QString& piva)
    {
        id[lettera] = insertInvoiceRow({{"Anno", anno},
                                        {"Numero_Fattura", numero},
                                        {"Cognome_Ragione_Sociale", cognome},
                                        {"Nome", nome},
                                        {"Codice_Fiscale", cf},
                                        {"Partita_IVA", piva}});
    }

    // The IDs a selection lists, in its order.
    static QList<qint64> elencate(const SelezioneFatture& selezione)
    {
        ModelloElencoFatture modello(cnDatabase, QStringLiteral("Rivalsa"));
        // carica runs the selection on the model's connection and throws DbError when it cannot,
        // as ricercaFallita shows.
        modello.carica(selezione);
        QList<qint64> ids;
        for (int i = 0; i < modello.rowCount(); ++i)
            ids << modello.idFattura(i);
        return ids;
    }

    // The test database with invoices of three years, its text functions registered.
    void preparaArchivio()
    {
        // A fresh environment on every call, since cleanup drops it after each test; only the
        // tests that search call this, at their start.
        env = std::make_unique<BaseTestEnv>();
        env->openDatabase();
        id.clear();
        cnDatabase.beginTransaction();
        // Each invoice carries a case: b an apostrophe and a small accented letter, c an accented
        // capital and a blank, d and e "Anna Maria" with a blank or an underscore, e a backslash,
        // f a percent sign and a blank, g an empty surname.
        fattura("a", "2005", "1", "Rossi", "Mario", "RSSMRA80A01H501U", "01234567890");
        fattura("b", "2006", "1", "D'Angelo", "Nicolò", "DNGNCL80A01H501U", "11111111111");
        fattura("c", "2006", "10", "PERò S.r.l.", "", "", "02222222222");
        fattura("d", "2006", "2", "Rossi", "Anna Maria", "RSSNNM75B41F205X", "");
        fattura("e", "2006", "21", "Back\\slash", "Anna_Maria", "", "");
        fattura("f", "2006", "3", "100% Bio", "", "", "");
        fattura("g", "2006", "4", "", "Lucia", "", "");
        fattura("h", "2007", "1", "Rossi", "Marco", "RSSMRC90C01L219Y", "");
        cnDatabase.commit();
    }

private slots:
    // Another program holding the database keeps the search waiting only briefly.
    void initTestCase() { DatabaseSeam::setBusyTimeout(50); }

    // Resetting here closes the database, so no test sees another's data or a database closed by
    // "no database open".
    void cleanup() { env.reset(); }

    void inizialiMaiuscole_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("atteso");
        // Only the first letter after a blank or at the start is raised; "o'neil" shows that an
        // apostrophe starts no word. The letters already typed keep their case, except an accented
        // capital, as "PERÒ" becomes "PERò".
        QTest::newRow("capitals typed stay") << "mario ROSSI" << "Mario ROSSI";
        QTest::newRow("de LUCA") << "de LUCA" << "De LUCA";
        QTest::newRow("capital inside a word") << "mcDonald" << "McDonald";
        QTest::newRow("apostrophe begins no word") << "o'neil" << "O'neil";
        QTest::newRow("accented capital is lowered") << "PERÒ" << "PERò";
        QTest::newRow("blanks kept") << " anna  maria " << " Anna  Maria ";
        QTest::newRow("digits") << "12b" << "12b";
    }

    void inizialiMaiuscole()
    {
        QFETCH(QString, testo);
        QFETCH(QString, atteso);
        QCOMPARE(InizialiMaiuscole(testo), atteso);
    }

    void termine_data()
    {
        QTest::addColumn<QString>("voce");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("termine");
        // Fiscal code and VAT number are raised whole, names go through InizialiMaiuscole, the
        // number is kept as typed.
        QTest::newRow("fiscal code in upper case") << "Codice Fiscale" << "rss" << "RSS";
        QTest::newRow("VAT number in upper case") << "Partita IVA" << "it0123" << "IT0123";
        QTest::newRow("surname") << "Cognome/Ragione Sociale" << "de LUCA" << "De LUCA";
        QTest::newRow("name") << "Nome" << "anna maria" << "Anna Maria";
        QTest::newRow("number") << "Numero Fattura" << "12 - 2006" << "12 - 2006";
    }

    void termine()
    {
        QFETCH(QString, voce);
        QFETCH(QString, testo);
        QFETCH(QString, termine);
        // The entry must match exactly; campi shows that "nome" and an empty string give no field.
        const std::optional<CampoRicerca> campo = CampoRicercaDaVoce(voce);
        QVERIFY(campo);
        QCOMPARE(TermineRicerca(*campo, testo), termine);
    }

    void campi()
    {
        // The order in which the fields are offered.
        QCOMPARE(VociCampoRicerca(), QStringList({"Numero Fattura", "Codice Fiscale", "Partita IVA", "Nome",
                                                  "Cognome/Ragione Sociale"}));
        QCOMPARE(CampoRicercaDaVoce(QStringLiteral("Nome")), CampoRicerca::Nome);
        QVERIFY(!CampoRicercaDaVoce(QStringLiteral("nome")));
        QVERIFY(!CampoRicercaDaVoce(QString()));
    }

    void ricerca_data()
    {
        QTest::addColumn<QString>("voce");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("anno");
        QTest::addColumn<QString>("trovate");   // letters of the fixture invoices, newest first
        QTest::newRow("surname in its year") << "Cognome/Ragione Sociale" << "rossi" << 2006 << "d";
        QTest::newRow("surname, another year") << "Cognome/Ragione Sociale" << "rossi" << 2005 << "a";
        QTest::newRow("surname, a later year") << "Cognome/Ragione Sociale" << "ROSSI" << 2007 << "h";
        QTest::newRow("a year without invoices") << "Cognome/Ragione Sociale" << "rossi" << 2004 << "";
        // Containment, not equality: numbers 1, 10 and 21 all hold the digit 1.
        QTest::newRow("number contains the digit") << "Numero Fattura" << "1" << 2006 << "ecb";
        QTest::newRow("fiscal code") << "Codice Fiscale" << "rss" << 2006 << "d";
        QTest::newRow("VAT number") << "Partita IVA" << "0222" << 2006 << "c";
        // Accented letters match in either case, also against "PERò" stored with a mixed case.
        QTest::newRow("name, accented in small letters") << "Nome" << "nicolò" << 2006 << "b";
        QTest::newRow("name, accented in capitals") << "Nome" << "NICOLÒ" << 2006 << "b";
        QTest::newRow("surname stored PERò, typed però") << "Cognome/Ragione Sociale" << "però" << 2006 << "c";
        QTest::newRow("surname stored PERò, typed PERÒ") << "Cognome/Ragione Sociale" << "PERÒ" << 2006 << "c";
        QTest::newRow("quote") << "Cognome/Ragione Sociale" << "d'angelo" << 2006 << "b";
        QTest::newRow("backslash") << "Cognome/Ragione Sociale" << "k\\s" << 2006 << "e";
        QTest::newRow("statement text") << "Cognome/Ragione Sociale" << "'; DROP TABLE Fatture;--" << 2006 << "";
        QTest::newRow("nothing found") << "Cognome/Ragione Sociale" << "Bianchi" << 2006 << "";
        // A blank matches only c and f, the two 2006 surnames holding one.
        QTest::newRow("a blank") << "Cognome/Ragione Sociale" << " " << 2006 << "fc";
        // "%" alone matches every 2006 invoice, g too, whose surname is empty; "_" matches exactly
        // one character, so "anna_maria" finds both d and e, and "anna__maria" finds nothing.
        QTest::newRow("percent alone: every invoice of the year")
            << "Cognome/Ragione Sociale" << "%" << 2006 << "gfedcb";
        QTest::newRow("percent inside the term") << "Cognome/Ragione Sociale" << "1%bio" << 2006 << "f";
        QTest::newRow("percent typed to match itself") << "Cognome/Ragione Sociale" << "100%" << 2006 << "f";
        QTest::newRow("underscore, one character") << "Nome" << "anna_maria" << 2006 << "ed";
        QTest::newRow("two underscores") << "Nome" << "anna__maria" << 2006 << "";
    }

    void ricerca()
    {
        preparaArchivio();
        QFETCH(QString, voce);
        QFETCH(QString, testo);
        QFETCH(int, anno);
        QFETCH(QString, trovate);
        QList<qint64> attese;
        // Each letter becomes the fixture's ID; an empty string expects an empty list.
        for (QChar c : trovate)
            attese << id.value(c);
        // The optional is dereferenced unchecked; every data row uses a valid entry.
        QCOMPARE(elencate(SelezioneFatture::ricerca(*CampoRicercaDaVoce(voce), testo, anno)), attese);
        QCOMPARE(BaseTestEnv::column(QStringLiteral("SELECT COUNT(*) FROM Fatture")).value(0), QString("8"));
    }

    // A statement that cannot run is an error with the database's text, not an empty result.
    void ricercaFallita_data()
    {
        QTest::addColumn<QString>("guasto");
        QTest::addColumn<QString>("errore");
        QTest::newRow("table missing") << "table" << "no such table: Fatture";
        QTest::newRow("text functions not registered") << "function" << "no such function: SIMILE";
        QTest::newRow("no database open") << "closed" << "Nessun database aperto.";
        QTest::newRow("another program holding the database")
            << "held" << "Il database è in uso da un altro programma. Riprovare più tardi.";
    }

    void ricercaFallita()
    {
        preparaArchivio();
        QFETCH(QString, guasto);
        QFETCH(QString, errore);
        // A second connection on the same file, opened only in the "function" case and closed at
        // the end in every case.
        Connection senzaFunzioni(QStringLiteral("senza funzioni"), {QStringLiteral("Fatture")});
        Connection* connessione = &cnDatabase;
        // Holds the file only in the "held" case; with the 50 ms busy timeout the search soon
        // gives up with the message below.
        OtherProgram altro(env->dbPath());
        if (guasto == QLatin1String("table")) {
            cnDatabase.execute(QStringLiteral("ALTER TABLE Fatture RENAME TO Fatture_vecchie"));
        } else if (guasto == QLatin1String("function")) {
            // A connection whose text function is taken away again.
            connessione = &senzaFunzioni;
            QVERIFY(senzaFunzioni.open(env->dbPath()));
            // Registering SIMILE again with the same name, argument count and encoding but no
            // callbacks removes it from this connection only, so the statement fails with "no such
            // function".
            sqlite3* sqlite = SQLiteHandle(senzaFunzioni.connectionName());
            QCOMPARE(sqlite3_create_function_v2(sqlite, "SIMILE", 2, SQLITE_UTF16, nullptr, nullptr, nullptr, nullptr,
                                                nullptr),
                     SQLITE_OK);
        } else if (guasto == QLatin1String("held")) {
            altro.hold(OtherProgram::Hold::Whole);
        } else {
            // The last case: no database is open when the search runs.
            ChiudiDatabase();
        }
        ModelloElencoFatture modello(*connessione, QStringLiteral("Rivalsa"));
        QString testo;
        // When nothing is thrown the text stays empty and the check below fails, so a failure that
        // only yields an empty list does not pass.
        try {
            modello.carica(SelezioneFatture::ricerca(CampoRicerca::CognomeRagioneSociale, QStringLiteral("rossi"),
                                                     2006));
        } catch (const DbError& e) {
            testo = e.text();
        }
        QVERIFY2(testo.contains(errore), qPrintable(testo));
        // After a failure the model holds no rows.
        QCOMPARE(modello.rowCount(), 0);
        senzaFunzioni.close();
    }

    // After a failure the same model lists again once the statement can run.
    void ricercaDopoUnErrore()
    {
        preparaArchivio();
        // The one model is reused across the failure and the retry.
        ModelloElencoFatture modello(cnDatabase, QStringLiteral("Rivalsa"));
        const SelezioneFatture rossi =
            SelezioneFatture::ricerca(CampoRicerca::CognomeRagioneSociale, QStringLiteral("rossi"), 2006);
        cnDatabase.execute(QStringLiteral("ALTER TABLE Fatture RENAME TO Fatture_vecchie"));
        QVERIFY_THROWS_EXCEPTION(DbError, modello.carica(rossi));
        // With the table back under its name, the same selection finds d, the only Rossi of 2006.
        cnDatabase.execute(QStringLiteral("ALTER TABLE Fatture_vecchie RENAME TO Fatture"));
        modello.carica(rossi);
        QCOMPARE(modello.rowCount(), 1);
        QCOMPARE(modello.idFattura(0), id["d"]);
    }
};

BREVALTO_BASE_TEST_MAIN(TestRicercaFatture)
#include "tst_ricercafatture.moc"
