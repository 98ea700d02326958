/*
 * Tests the invoice list's row: ColonneElencoFatture gives 27 columns whose headings, one-inch
 * widths and alignment are fixed, except that the given wording fills headings 18 and 19.
 * RigaElencoFatture builds the 27 cell texts from a column reader, either a lambda over a map or a
 * QSqlRecord read from the table. Expected cells come from celleCompleta for the invoice of
 * fatturaCompleta. The rates in cells 18 and 25 appear only when the matching amount is non-empty.
 */
#include "support/BaseTestEnv.h"

#include "base/listings/RigaFattura.h"
#include "base/platform/Database.h"
#include "invoices/InvoiceRows.h"
#include "listings/FatturaCompleta.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

// The invoice list row: 27 columns with their headers, widths and alignment, and the cell texts
// composed from an invoice's columns.
class TestRigaFattura : public QObject {
    Q_OBJECT

    static LettoreColonne lettore(const QMap<QString, QString>& colonne)
    {
        // The lambda holds its own copy of the map; a column that is not in it reads as an empty
        // string.
        return [colonne](const QString& c) { return colonne.value(c); };
    }

private slots:
    void colonne()
    {
        const QStringList intestazioni = {
            "n° fattura",    "Anno",         "Data",          "Cognome / Rag. Sociale", "Nome",
            "C.F.",          "P.I.",         "Prestazione 1", "Importo 1",              "Prestazione 2",
            "Importo 2",     "Prestazione 3", "Importo 3",    "Prestazione 4",          "Importo 4",
            "Prestazione 5", "Importo 5",    "% Contributo integrativo", "Contributo integrativo",
            "Imponibile",    "% IVA",        "Imposta IVA",   "Spese Anticipate",       "Totale",
            "% Dedotta R.A.", "Dedotta R.A.", "Importo Netto"};
        // The wording given here becomes heading 19 and, after "% ", heading 18.
        const auto colonne = ColonneElencoFatture(QStringLiteral("Contributo integrativo"));
        QCOMPARE(int(colonne.size()), 27);
        for (int i = 0; i < 27; ++i) {
            const ColonnaElencoFatture& c = colonne[size_t(i)];
            QCOMPARE(c.intestazione, intestazioni[i]);
            // 1440 twips, one inch.
            QCOMPARE(c.larghezzaTwips, 1440);
            // Descriptions and the client's data on the left, amounts and rates on the right.
            const bool destra = i == 8 || i == 10 || i == 12 || i == 14 || i >= 16;
            QCOMPARE(c.allineamento & Qt::AlignHorizontal_Mask, destra ? Qt::AlignRight : Qt::AlignLeft);
        }
        QCOMPARE(ColonneElencoFatture(QStringLiteral("Rivalsa"))[17].intestazione, QString("% Rivalsa"));
        QCOMPARE(ColonneElencoFatture(QStringLiteral("Rivalsa"))[18].intestazione, QString("Rivalsa"));
    }

    void cellePerColonna()
    {
        const QStringList celle = RigaElencoFatture(lettore(fatturaCompleta()));
        const QStringList attese = celleCompleta();
        QCOMPARE(celle.size(), 27);
        for (int i = 0; i < 27; ++i)
            QVERIFY2(celle[i] == attese[i], qPrintable(QStringLiteral("cell %1: %2").arg(i + 1).arg(celle[i])));
    }

    // The rates of cells 18 and 25 show only with their amounts; nothing else depends on another
    // column.
    void aliquoteConImporto_data()
    {
        QTest::addColumn<QString>("importoRivalsa");
        QTest::addColumn<QString>("importoRitenuta");
        QTest::addColumn<QString>("cella18");
        QTest::addColumn<QString>("cella25");
        // A rate shows whenever its amount is not empty; a single blank counts as an amount.
        QTest::newRow("both amounts") << "€ 49,58" << "€ 257,82" << "4" << "20";
        QTest::newRow("no rivalsa, rate still stored") << "" << "€ 257,82" << "" << "20";
        QTest::newRow("no withholding, rate still stored") << "€ 49,58" << "" << "4" << "";
        QTest::newRow("neither") << "" << "" << "" << "";
        QTest::newRow("a blank is an amount") << " " << " " << "4" << "20";
    }

    void aliquoteConImporto()
    {
        QFETCH(QString, importoRivalsa);
        QFETCH(QString, importoRitenuta);
        QFETCH(QString, cella18);
        QFETCH(QString, cella25);
        QMap<QString, QString> f = fatturaCompleta();
        f["Importo_Rivalsa"] = importoRivalsa;
        f["Importo_Ritenuta"] = importoRitenuta;
        const QStringList celle = RigaElencoFatture(lettore(f));
        QCOMPARE(celle[17], cella18);
        // The amount cells always show the stored text, also when empty.
        QCOMPARE(celle[18], importoRivalsa);
        QCOMPARE(celle[24], cella25);
        QCOMPARE(celle[25], importoRitenuta);
        // The other cells are those of the complete invoice.
        QStringList altre = celle;
        QStringList attese = celleCompleta();
        // Removing the highest index first keeps the lower ones in place: removing 17 first would
        // move 18 to 17.
        for (int i : {25, 24, 18, 17}) {
            altre.removeAt(i);
            attese.removeAt(i);
        }
        QCOMPARE(altre, attese);
    }

    // A row read from the table: the year, a number in the database, reads as its digits; NULL
    // columns (also an amount the rate depends on) read as empty cells.
    void rigaLettaDallaTabella()
    {
        // A local environment, so its database closes when the test returns.
        BaseTestEnv env;
        env.openDatabase();
        QMap<QString, QString> f = fatturaCompleta();
        const qint64 completa = insertInvoiceRow(f);
        // The second row leaves these two columns out.
        f.remove("Importo_Rivalsa");
        f.remove("Nome");
        const qint64 senzaRivalsa = insertInvoiceRow(f);

        QSqlQuery q(QSqlDatabase::database(cnDatabase.connectionName()));
        // ORDER BY ID reads the complete invoice first.
        QVERIFY(q.exec(QStringLiteral("SELECT * FROM Fatture ORDER BY ID")));
        QVERIFY(q.next());
        QCOMPARE(q.value("ID").toLongLong(), completa);
        // The year comes back as an integer, yet its cell must read as the same digits as the text
        // in the map.
        QCOMPARE(q.value("Anno").typeId(), QMetaType::LongLong);
        QCOMPARE(RigaElencoFatture(q.record()), celleCompleta());
        QVERIFY(q.next());
        QCOMPARE(q.value("ID").toLongLong(), senzaRivalsa);
        QStringList attese = celleCompleta();
        attese[4] = QString();
        // Cell 5 (Nome) is empty, and cell 18 is empty too because its amount in cell 19 is
        // missing.
        attese[17] = QString();
        attese[18] = QString();
        QCOMPARE(RigaElencoFatture(q.record()), attese);
    }
};

BREVALTO_BASE_TEST_MAIN(TestRigaFattura)
#include "tst_rigafattura.moc"
