/*
 * Tests the invoice listings: the list of choices offered, how a chosen entry plus the
 * current-year text becomes a selection or none, the captions of each selection, and the list
 * model that loads a selection and shows its rows. Each slot starts from a fresh BaseTestEnv with
 * an open database, inserts invoices through insertInvoiceRow or the bulk moltefatture, loads the
 * model with carica and only then reads rows. The helpers gather a model's IDs or one row's
 * displayed cells, so a whole listing or row compares in one check.
 */
#include "support/BaseTestEnv.h"

#include "base/listings/ElenchiFatture.h"
#include "base/listings/ModelloElencoFatture.h"
#include "base/listings/RigaFattura.h"
#include "base/platform/Database.h"
#include "invoices/InvoiceRows.h"

#include <QCoreApplication>
#include <QSignalSpy>

// The listings (every invoice, the current billing year, one year) with their counts, the choice
// that starts them and their captions, and the list model that reads their rows as they are shown.
class TestElenchiFatture : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseTestEnv> env;

    // The text given here ends up in the caption of column 17, as righeDelModello checks with
    // "Contributo"; tests that never look at headers take the default.
    static std::unique_ptr<ModelloElencoFatture> modello(const QString& dicitura = QStringLiteral("Rivalsa"))
    {
        return std::make_unique<ModelloElencoFatture>(cnDatabase, dicitura);
    }

    // Reads only the per-row IDs in display order, so a listing's order and content are checked
    // without touching the cell texts.
    static QList<qint64> ids(const ModelloElencoFatture& m)
    {
        QList<qint64> l;
        for (int i = 0; i < m.rowCount(); ++i)
            l << m.idFattura(i);
        return l;
    }

    // Goes through data() with the default display role, the same path a view takes, rather than
    // through celle(), so the two can be compared against each other.
    static QStringList celleMostrate(const ModelloElencoFatture& m, int riga)
    {
        QStringList l;
        for (int c = 0; c < m.columnCount(); ++c)
            l << m.data(m.index(riga, c)).toString();
        return l;
    }

    // `numero` invoices of `anno`, numbered 1, 2, ... in the order of their IDs.
    static void moltefatture(int numero, int anno)
    {
        // The recursive CTE yields 1..numero and a single INSERT adds them all. For example,
        // numero=3 and anno=2006 gives invoices numbered 1 to 3 named "Cliente 1" to "Cliente 3".
        // Later tests expect each ID to equal its number, which they rely on holding in the empty
        // table each test starts with.
        cnDatabase.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<?) "
                                          "INSERT INTO Fatture (Numero_Fattura,Anno,Cognome_Ragione_Sociale) "
                                          "SELECT i,?,'Cliente '||i FROM n"),
                           {numero, anno});
    }

private slots:
    void init()
    {
        // A fresh environment per test keeps inserted invoices and the dropped or renamed Fatture
        // table of the failure tests from reaching the next slot.
        env = std::make_unique<BaseTestEnv>();
        env->openDatabase();
    }

    void cleanup() { env.reset(); }

    void vociScelta()
    {
        const QStringList voci = VociSceltaElenco();
        // Three fixed entries come first, then the years from 2004 on.
        QCOMPARE(voci.mid(0, 4),
                 QStringList({"Annulla", "Elenca tutte le fatture", "Elenca fatture anno corrente", "2004"}));
        // The same years as the search offers, to the last year an invoice can have.
        QCOMPARE(voci.last(), QString("2099"));
        // There are three fixed entries plus each year from 2004 to 2099 inclusive: 3 + 96 = 99
        // entries.
        QCOMPARE(voci.size(), 3 + 2099 - 2004 + 1);
        // This holds only while the clock's year falls within 2004..2099.
        QVERIFY(voci.contains(QString::number(QDate::currentDate().year())));
    }

    // Rows with elenca false carry 0 for tipo and anno only as filler; sceltaElenco skips those
    // two columns when no selection comes back.
    void sceltaElenco_data()
    {
        QTest::addColumn<QString>("voce");
        QTest::addColumn<QString>("annoCorrente");
        QTest::addColumn<bool>("elenca");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("anno");
        const int tutte = int(SelezioneFatture::Tipo::Tutte);
        const int anno = int(SelezioneFatture::Tipo::Anno);
        QTest::newRow("nothing chosen") << "" << "2006" << false << 0 << 0;
        QTest::newRow("Annulla") << "Annulla" << "2006" << false << 0 << 0;
        QTest::newRow("every invoice") << "Elenca tutte le fatture" << "2006" << true << tutte << 0;
        QTest::newRow("current year") << "Elenca fatture anno corrente" << "2006" << true << anno << 2006;
        // A leading blank in the current-year text is accepted, giving 2021. An empty text still
        // yields a year selection, with anno 0, rather than none.
        QTest::newRow("current year with a blank") << "Elenca fatture anno corrente" << " 2021" << true << anno << 2021;
        QTest::newRow("current year not a number") << "Elenca fatture anno corrente" << "" << true << anno << 0;
        QTest::newRow("a year") << "2010" << "2006" << true << anno << 2010;
        QTest::newRow("a year after 2020") << "2031" << "2006" << true << anno << 2031;
    }

    void sceltaElenco()
    {
        QFETCH(QString, voce);
        QFETCH(QString, annoCorrente);
        QFETCH(bool, elenca);
        QFETCH(int, tipo);
        QFETCH(int, anno);
        // No selection comes back both for an empty entry and for "Annulla"; every other entry
        // starts a listing.
        const std::optional<SelezioneFatture> s = ElencoScelto(voce, annoCorrente);
        QCOMPARE(bool(s), elenca);
        if (s) {
            QCOMPARE(int(s->tipo()), tipo);
            QCOMPARE(s->anno(), anno);
        }
    }

    // The tipo column picks the selection built in titoli: 0 for every invoice, 1 for the year
    // 2006, 2 for a name search. The expected captions carry two blanks before the year and before
    // the count, and they must match exactly.
    void titoli_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("intestazione");
        QTest::newRow("every invoice") << 0 << qint64(12) << "Tabella Fatture" << "Elenco Fatture";
        QTest::newRow("a year") << 1 << qint64(3) << "Tabella Fatture (anno  2006)"
                                << "Elenco Fatture dell'anno  2006 - Totale Fatture:  3";
        QTest::newRow("an empty year") << 1 << qint64(0) << "Tabella Fatture (anno  2006)"
                                       << "Elenco Fatture dell'anno  2006 - Totale Fatture:  0";
        // The caption must show 40000 unchanged, so the count is not cut to 16 bits on its way
        // into the text.
        QTest::newRow("beyond 16 bits") << 1 << qint64(40000) << "Tabella Fatture (anno  2006)"
                                        << "Elenco Fatture dell'anno  2006 - Totale Fatture:  40000";
        // The search caption ignores the count passed in.
        QTest::newRow("a search") << 2 << qint64(2) << "Risultati Ricerca Fatture"
                                  << "La ricerca ha prodotto più di un risultato. Selezionare quello desiderato e "
                                     "premere 'Visualizza'";
    }

    void titoli()
    {
        QFETCH(int, tipo);
        QFETCH(qint64, numero);
        QFETCH(QString, titolo);
        QFETCH(QString, intestazione);
        const SelezioneFatture s = tipo == 0   ? SelezioneFatture::tutte()
                                   : tipo == 1 ? SelezioneFatture::anno(2006)
                                               : SelezioneFatture::ricerca(CampoRicerca::Nome, QStringLiteral("a"), 2006);
        QCOMPARE(s.titolo(), titolo);
        QCOMPARE(s.intestazione(numero), intestazione);
    }

    // The invoices of the years are stored interleaved: the rows come newest first whatever
    // their year.
    void elenchi_data()
    {
        QTest::addColumn<QString>("voce");
        QTest::addColumn<QString>("attese");   // indexes of the invoices below, newest first
        QTest::addColumn<QString>("intestazione");
        QTest::newRow("every invoice") << "Elenca tutte le fatture" << "543210" << "Elenco Fatture";
        QTest::newRow("current year") << "Elenca fatture anno corrente" << "431"
                                      << "Elenco Fatture dell'anno  2006 - Totale Fatture:  3";
        QTest::newRow("a year") << "2005" << "20" << "Elenco Fatture dell'anno  2005 - Totale Fatture:  2";
        QTest::newRow("a year without invoices") << "2004" << ""
                                                 << "Elenco Fatture dell'anno  2004 - Totale Fatture:  0";
    }

    void elenchi()
    {
        QFETCH(QString, voce);
        QFETCH(QString, attese);
        QFETCH(QString, intestazione);
        QList<qint64> fatture;
        // Six invoices of interleaved years all have number 1, so only their IDs, which ascend in
        // insertion order, decide the order. Index k of fatture is the k-th invoice inserted.
        for (const char* anno : {"2005", "2006", "2005", "2006", "2006", "2007"})
            fatture << insertInvoiceRow({{"Anno", anno}, {"Numero_Fattura", "1"}});
        QList<qint64> elencate;
        // Each digit of attese is an index into fatture. For the current year 2006, the invoices
        // at indexes 1, 3 and 4 are expected newest first, "431". An empty string expects an empty
        // listing.
        for (QChar c : attese)
            elencate << fatture[c.digitValue()];

        // The current year is given as "2006" so that the "current year" row does not depend on
        // the clock.
        const std::optional<SelezioneFatture> s = ElencoScelto(voce, QStringLiteral("2006"));
        QVERIFY(s);
        auto m = modello();
        m->carica(*s);
        QCOMPARE(ids(*m), elencate);
        // The count is the number of rows loaded, and the caption built from it must agree with
        // the expected text.
        QCOMPARE(m->numeroFatture(), qint64(elencate.size()));
        QCOMPARE(s->intestazione(m->numeroFatture()), intestazione);
    }

    void elencoFallito()
    {
        insertInvoiceRow({{"Anno", "2006"}});
        auto m = modello();
        m->carica(SelezioneFatture::tutte());
        QCOMPARE(m->rowCount(), 1);
        // The table is dropped after a successful load, so the model holds a row when the next
        // carica fails.
        cnDatabase.execute(QStringLiteral("DROP TABLE Fatture"));
        // The spy starts only now, so it counts just the reset of the failing load.
        QSignalSpy reset(m.get(), &QAbstractItemModel::modelReset);
        QString errore;
        try {
            // A failing load is expected to throw a DbError carrying the SQLite message, not to
            // return quietly.
            m->carica(SelezioneFatture::anno(2006));
        } catch (const DbError& e) {
            errore = e.text();
        }
        QVERIFY2(errore.contains(QStringLiteral("no such table: Fatture")), qPrintable(errore));
        // The rows of the earlier listing are gone: nothing passes for the failed one's result.
        QCOMPARE(m->rowCount(), 0);
        QCOMPARE(reset.count(), 1);
    }

    // The model shows each invoice as its list row, with its ID, under the 27 headers.
    void righeDelModello()
    {
        // Only some columns are filled here. Percentuale_Rivalsa is 4 while Importo_Rivalsa is
        // empty.
        const qint64 prima = insertInvoiceRow({{"Anno", "2006"},
                                               {"Numero_Fattura", "7"},
                                               {"Data_Fattura", "02/01/2006"},
                                               {"Cognome_Ragione_Sociale", "Rossi"},
                                               {"Importo1", "€ 100,00"},
                                               {"Percentuale_Rivalsa", "4"},
                                               {"Importo_Rivalsa", ""},
                                               {"Percentuale_Ritenuta", "20"},
                                               {"Importo_Ritenuta", "€ 20,80"},
                                               {"Importo_Netto", "€ 106,08"}});
        // Every one of the 27 columns is given, in display order: 0 number, 1 year, 2 date, 3
        // surname, 4 name, then tax codes, five service/amount pairs, 17–18 rivalsa, 19–23 taxable
        // amount, VAT and totals, 24–25 ritenuta, 26 net amount.
        const QMap<QString, QString> completa = {{"Anno", "2006"},
                                                 {"Numero_Fattura", "8"},
                                                 {"Data_Fattura", "03/01/2006"},
                                                 {"Cognome_Ragione_Sociale", "Nicolò"},
                                                 {"Nome", "PERò"},
                                                 {"Codice_Fiscale", "CF"},
                                                 {"Partita_IVA", "PI"},
                                                 {"Prestazione1", "P1"},
                                                 {"Importo1", "€ 1,00"},
                                                 {"Prestazione2", "P2"},
                                                 {"Importo2", "€ 2,00"},
                                                 {"Prestazione3", "P3"},
                                                 {"Importo3", "€ 3,00"},
                                                 {"Prestazione4", "P4"},
                                                 {"Importo4", "€ 4,00"},
                                                 {"Prestazione5", "P5"},
                                                 {"Importo5", "€ 5,00"},
                                                 {"Percentuale_Rivalsa", "2"},
                                                 {"Importo_Rivalsa", "€ 0,30"},
                                                 {"Imponibile", "€ 15,30"},
                                                 {"Aliquota_IVA", "Esente"},
                                                 {"Imposta_IVA", "€ 0,00"},
                                                 {"Importo_Spese", "€ 7,00"},
                                                 {"Totale_Fattura", "€ 22,30"},
                                                 {"Percentuale_Ritenuta", "10"},
                                                 {"Importo_Ritenuta", ""},
                                                 {"Importo_Netto", "€ 22,30"}};
        const qint64 seconda = insertInvoiceRow(completa);

        auto m = modello(QStringLiteral("Contributo"));
        m->carica(SelezioneFatture::anno(2006));
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->columnCount(), 27);
        // The newer invoice comes first. Accented text shows exactly as stored. Ritenuta 10 with
        // an empty Importo_Ritenuta shows as empty in columns 24 and 25, so a percentage is
        // blanked when its amount is empty.
        QCOMPARE(celleMostrate(*m, 0),
                 QStringList({"8",      "2006",   "03/01/2006", "Nicolò",  "PERò",    "CF",      "PI",
                              "P1",     "€ 1,00", "P2",         "€ 2,00",  "P3",      "€ 3,00",  "P4",
                              "€ 4,00", "P5",     "€ 5,00",     "2",       "€ 0,30",  "€ 15,30", "Esente",
                              "€ 0,00", "€ 7,00", "€ 22,30",    "",        "",        "€ 22,30"}));
        // QStringList(27) makes 27 empty strings. Only the filled cells are set, and columns 17
        // and 18 stay empty although Percentuale_Rivalsa is 4, by the same rule as above.
        QStringList primaRiga(27);
        primaRiga[0] = "7";
        primaRiga[1] = "2006";
        primaRiga[2] = "02/01/2006";
        primaRiga[3] = "Rossi";
        primaRiga[8] = "€ 100,00";
        primaRiga[24] = "20";
        primaRiga[25] = "€ 20,80";
        primaRiga[26] = "€ 106,08";
        QCOMPARE(celleMostrate(*m, 1), primaRiga);
        // celle() must return the same texts that data() shows.
        QCOMPARE(m->celle(1), primaRiga);
        QCOMPARE(m->idFattura(0), seconda);
        QCOMPARE(m->idFattura(1), prima);
        // The ID role answers on any column, not just the first.
        QCOMPARE(m->data(m->index(1, 5), ModelloElencoFatture::RuoloID).toLongLong(), prima);
        // A row past the end gives ID 0 and no cells instead of failing.
        QCOMPARE(m->idFattura(2), qint64(0));
        QVERIFY(m->celle(2).isEmpty());

        const auto colonne = ColonneElencoFatture(QStringLiteral("Contributo"));
        for (int c = 0; c < 27; ++c) {
            // ColonneElencoFatture supplies each column's header and alignment. The alignment must
            // come back through TextAlignmentRole on every cell.
            QCOMPARE(m->headerData(c, Qt::Horizontal).toString(), colonne[size_t(c)].intestazione);
            QCOMPARE(m->data(m->index(0, c), Qt::TextAlignmentRole).toInt(), int(colonne[size_t(c)].allineamento));
        }
        QCOMPARE(m->headerData(17, Qt::Horizontal).toString(), QString("% Contributo"));
        // Rows are chosen, never edited, and clicking a header sorts nothing.
        QVERIFY(!(m->flags(m->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(m->flags(m->index(0, 0)) & Qt::ItemIsSelectable);
        // sort() leaves the order unchanged: newest first.
        m->sort(0, Qt::AscendingOrder);
        QCOMPARE(ids(*m), QList<qint64>({seconda, prima}));
    }

    // Loading reads the IDs only: a row's texts are read when the row is first shown, page by page.
    void righeLettePerPagine()
    {
        // Three full pages plus 5 rows spread the listing over four pages, the last one partial.
        const int numero = 3 * ModelloElencoFatture::RighePerPagina + 5;
        moltefatture(numero, 2006);
        auto m = modello();
        m->carica(SelezioneFatture::anno(2006));
        // Rows come newest first, so row r holds the invoice numbered numero−r, whose ID is also
        // numero−r.
        QCOMPARE(m->rowCount(), numero);
        // Rows of the first and of the last page, changed after loading, show as they are now; an
        // invoice deleted after loading keeps its row and ID, with empty cells.
        cnDatabase.execute(QStringLiteral("UPDATE Fatture SET Nome='cambiato' WHERE Numero_Fattura IN ('1',?)"),
                           {QString::number(numero)});
        // This picks the second row of the third page, which has not been read yet when its
        // invoice is deleted.
        const int cancellata = 2 * ModelloElencoFatture::RighePerPagina + 1;
        cnDatabase.execute(QStringLiteral("DELETE FROM Fatture WHERE ID=?"), {m->idFattura(cancellata)});
        // The changes made after carica are visible here, so cell texts are not captured at load
        // time. Column 4 is the name.
        QCOMPARE(m->data(m->index(0, 4)).toString(), QString("cambiato"));
        QCOMPARE(m->data(m->index(numero - 1, 4)).toString(), QString("cambiato"));
        for (int r = 0; r < numero; ++r) {
            const QString n = QString::number(numero - r);
            QCOMPARE(m->idFattura(r), qint64(numero - r));
            // The deleted invoice's row keeps its ID but shows empty cells; every other row shows
            // its number and generated name.
            QCOMPARE(m->data(m->index(r, 0)).toString(), r == cancellata ? QString() : n);
            QCOMPARE(m->data(m->index(r, 3)).toString(), r == cancellata ? QString() : QStringLiteral("Cliente ") + n);
        }
        QCOMPARE(m->celle(cancellata), QStringList(27));
    }

    // Far more invoices than a 16-bit count holds, and than the pages kept: every row reads right
    // when scrolled through to the end and back.
    void elencoLungo()
    {
        // 40000 is beyond the signed 16-bit maximum of 32767.
        const int numero = 40000;
        moltefatture(numero, 2006);
        // One invoice of 2007 lies outside the year filter. The year listing counts 40000, and
        // listing every invoice counts 40001.
        insertInvoiceRow({{"Anno", "2007"}, {"Numero_Fattura", "1"}});
        auto m = modello();
        const SelezioneFatture anno = SelezioneFatture::anno(2006);
        m->carica(anno);
        QCOMPARE(m->numeroFatture(), qint64(numero));
        QCOMPARE(anno.intestazione(m->numeroFatture()), QString("Elenco Fatture dell'anno  2006 - Totale Fatture:  40000"));
        QList<int> righe;
        // This samples every 37th row, then the last row.
        for (int r = 0; r < numero; r += 37)
            righe << r;
        righe << numero - 1;
        // The same rows are appended in reverse, so the listing is read forward to the end and
        // then back. Only the original entries are read, since i starts below the old size.
        for (int i = righe.size() - 1; i >= 0; --i)
            righe << righe[i];
        for (int r : righe)
            QCOMPARE(m->data(m->index(r, 0)).toString(), QString::number(numero - r));
        m->carica(SelezioneFatture::tutte());
        QCOMPARE(m->numeroFatture(), qint64(numero + 1));
    }

    // Rows that cannot be read once the listing is loaded show empty, and the failure is reported
    // once, after the view's request.
    void letturaFallita()
    {
        moltefatture(3, 2006);
        auto m = modello();
        m->carica(SelezioneFatture::tutte());
        // Renaming the table after loading makes every later cell read fail, while the IDs are
        // already held.
        cnDatabase.execute(QStringLiteral("ALTER TABLE Fatture RENAME TO Fatture_vecchie"));
        QSignalSpy fallita(m.get(), &ModelloElencoFatture::letturaFallita);
        // A failed read shows an empty text rather than throwing from data().
        QCOMPARE(m->data(m->index(0, 0)).toString(), QString());
        QCOMPARE(m->data(m->index(2, 3)).toString(), QString());
        // Row 0 holds ID 3, the newest of the three, taken from what carica loaded.
        QCOMPARE(m->idFattura(0), qint64(3));
        // Nothing is emitted during data() itself; the report only arrives once the event loop
        // runs.
        QCOMPARE(fallita.count(), 0);
        // This waits up to one second for the event loop to deliver the report.
        QVERIFY(fallita.wait(1000));
        QCOMPARE(fallita.count(), 1);
        // The signal's first argument carries the SQLite error text.
        QVERIFY2(fallita.first().first().toString().contains(QStringLiteral("no such table: Fatture")),
                 qPrintable(fallita.first().first().toString()));
        // Two failing reads, and further event processing, still leave exactly one report.
        QCoreApplication::processEvents();
        QCOMPARE(fallita.count(), 1);
    }
};

// The moc include below is needed because a Q_OBJECT class is declared in this .cpp file.
BREVALTO_BASE_TEST_MAIN(TestElenchiFatture)
#include "tst_elenchifatture.moc"
