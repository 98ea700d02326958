/*
 * Tests the invoice record Fattura and the ArchivioFatture statements on Fatture against a new
 * database for each test, without the invoice window. Rows are written directly through
 * BaseTestEnv::insertRow, by way of insert and invoice. They are then read back through
 * ArchivioFatture or by plain SQL, so each test weighs one statement against what is really
 * stored. init opens a fresh database before every test and cleanup drops it, so IDs and counts
 * always start from an empty table.
 */
#include "support/BaseTestEnv.h"

#include "base/invoices/ArchivioFatture.h"
#include "base/platform/Database.h"

#include <QCoreApplication>
#include <QSqlRecord>

// The invoice as data (Fattura) and the statements on Fatture, without the invoice window.
class TestArchivioFatture : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseTestEnv> env;

    // Columns not given stay NULL. The new row's ID is returned.
    static qint64 insert(const QMap<QString, QString>& columns)
    {
        return BaseTestEnv::insertRow("Fatture", "ID", columns);
    }

    static qint64 invoice(const QString& numero, const QString& data, int anno)
    {
        // A row with only a number, a date and a year. The year is passed as text, like every
        // other value here.
        return insert({{"Numero_Fattura", numero}, {"Data_Fattura", data}, {"Anno", QString::number(anno)}});
    }

    // An invoice with a different text in every column, a quote in each.
    static Fattura complete()
    {
        // Each column gets its name, an apostrophe and a running number, for example "Nome d'5".
        // No two columns match, and a quote must survive every statement.
        Fattura f;
        int i = 0;
        for (const QString& c : Fattura::Fatture().colonne)
            f.imposta(c, QString("%1 d'%2").arg(c).arg(++i));
        // Anno and Numero_Cliente are overwritten with digits so the database can store them as
        // integers.
        f.imposta("Anno", "2024");
        f.imposta("Numero_Cliente", "7");
        return f;
    }

    // "none" stands for an empty optional, so a comparison failure shows an ID or "none".
    static QString idOf(const std::optional<Fattura>& f) { return f ? f->valore("ID") : QString("none"); }

private slots:
    void init()
    {
        env = std::make_unique<BaseTestEnv>();
        env->openDatabase();
    }

    void cleanup() { env.reset(); }

    void anInvoiceHoldsTheKeyAndTheFortyOneColumns()
    {
        const Riga::Tabella& t = Fattura::Fatture();
        QCOMPARE(t.nome, QString("Fatture"));
        QCOMPARE(t.chiave, QString("ID"));
        QCOMPARE(t.colonne.size(), 41);
        QCOMPARE(t.colonne.first(), QString("Numero_Fattura"));
        QCOMPARE(t.colonne.last(), QString("Pagamento"));
        // Each column of the table once, in the table's order.
        QStringList table;
        // A row is inserted only so that SELECT * gives a record whose field names can be read.
        invoice("1", "10/01/2024", 2024);
        Recordset rs;
        rs.Open("SELECT * FROM Fatture");
        const QSqlRecord row = rs.Row();
        for (int i = 0; i < row.count(); ++i)
            table << row.fieldName(i);
        rs.Close();
        // The table holds the key first and then the 41 columns, in the same order as colonne.
        QCOMPARE(QStringList{t.chiave} + t.colonne, table);

        // Made in code: every column there and empty, never a missing value.
        const Fattura f;
        // A Fattura made in code holds every column as an empty string, never a null value.
        QVERIFY(f.contiene("Città"));
        QCOMPARE(f.valore("Totale_Fattura"), QString(""));
        const QVariantList values = f.valori();
        QCOMPARE(values.size(), 41);
        for (const QVariant& v : values)
            QVERIFY(!v.isNull());
    }

    void columnsAreReadByNameWhateverTheirCase()
    {
        Fattura f;
        // Names match whatever their case, accented letters included: "città" sets the same column
        // that "CITTÀ" reads.
        f.imposta("città", "Sant'Angelo");
        QCOMPARE(f.valore("Città"), QString("Sant'Angelo"));
        QCOMPARE(f.valore("CITTÀ"), QString("Sant'Angelo"));
        // An unknown column throws DbError both on reading and on writing, and contiene reports it
        // absent.
        QVERIFY_THROWS_EXCEPTION(DbError, f.valore("Inesistente"));
        QVERIFY_THROWS_EXCEPTION(DbError, f.imposta("Inesistente", "x"));
        QVERIFY(!f.contiene("Inesistente"));
    }

    void aRowReadsAsStoredAndNullAsEmpty()
    {
        // Stored text comes back untouched, blanks included. The NULL Pagamento reads as an empty
        // string that is not null.
        const qint64 id = insert({{"Numero_Fattura", "12"}, {"Anno", "2024"}, {"Nome", "  Anna "}});
        const std::optional<Fattura> f = ArchivioFatture::PerId(id);
        QVERIFY(f);
        QCOMPARE(f->valore("ID"), QString::number(id));
        QCOMPARE(f->valore("Anno"), QString("2024"));
        QCOMPARE(f->valore("Nome"), QString("  Anna "));
        QCOMPARE(f->valore("Pagamento"), QString(""));
        QVERIFY(!f->valore("Pagamento").isNull());
    }

    void aColumnTheResultLacksIsMissing()
    {
        const qint64 id = invoice("4", "02/02/2024", 2024);
        // Only two columns are selected, so the Fattura holds those two and lacks every other one.
        rsFatture.Open("SELECT ID, Data_Fattura FROM Fatture WHERE ID=?", {id});
        const Fattura partial = Fattura::daRiga(rsFatture);
        // Past the last row, and again after Close, daRiga gives a Fattura with no columns at all,
        // not even ID.
        rsFatture.MoveNext();
        const Fattura atTheEnd = Fattura::daRiga(rsFatture);
        rsFatture.Close();
        const Fattura closed = Fattura::daRiga(rsFatture);

        QCOMPARE(partial.valore("Data_Fattura"), QString("02/02/2024"));
        QVERIFY(!partial.contiene("Numero_Fattura"));
        QVERIFY_THROWS_EXCEPTION(DbError, partial.valore("Numero_Fattura"));
        for (const Fattura* f : {&atTheEnd, &closed}) {
            QVERIFY(!f->contiene("ID"));
            QVERIFY_THROWS_EXCEPTION(DbError, f->valore("Data_Fattura"));
        }
    }

    void insertedInvoiceReadsBackTheSame()
    {
        // A row already stored means the new ID is not the first. Inserisci returns it as text,
        // equal to MAX(ID).
        invoice("1", "10/01/2024", 2024);
        const Fattura typed = complete();
        const QString id = ArchivioFatture::Inserisci(typed);
        QCOMPARE(BaseTestEnv::column("SELECT MAX(ID) FROM Fatture"), QStringList{id});
        const std::optional<Fattura> stored = ArchivioFatture::PerId(id.toLongLong());
        QVERIFY(stored);
        for (const QString& c : Fattura::Fatture().colonne)
            QCOMPARE(stored->valore(c), typed.valore(c));
        // The numbers become numbers in the database.
        QCOMPARE(BaseTestEnv::column("SELECT typeof(Anno) || typeof(Numero_Cliente) FROM Fatture WHERE ID=?", {id}),
                 QStringList{"integerinteger"});
    }

    void updateRewritesOnlyItsRow()
    {
        const qint64 first = invoice("1", "10/01/2024", 2024);
        const qint64 second = invoice("2", "11/01/2024", 2024);
        Fattura changed = complete();
        // Aggiorna returns the number of rows rewritten: 1 here, and 0 for an ID with no row.
        QCOMPARE(ArchivioFatture::Aggiorna(first, changed), 1);
        QCOMPARE(ArchivioFatture::PerId(first)->valore("Pagamento"), changed.valore("Pagamento"));
        QCOMPARE(ArchivioFatture::PerId(second)->valore("Numero_Fattura"), QString("2"));
        // A row no longer there: nothing written, and the caller learns it.
        QCOMPARE(ArchivioFatture::Aggiorna(second + 1, changed), 0);
        QCOMPARE(BaseTestEnv::column("SELECT COUNT(*) FROM Fatture"), QStringList{"2"});
    }

    void aFailedInsertLeavesNothing()
    {
        // INSERT on Fatture is refused here. The throw leaves no row and leaves rsFatture closed.
        BaseTestEnv::refuseWrites("INSERT", "Fatture");
        QVERIFY_THROWS_EXCEPTION(DbError, ArchivioFatture::Inserisci(complete()));
        QCOMPARE(BaseTestEnv::column("SELECT COUNT(*) FROM Fatture"), QStringList{"0"});
        QVERIFY(!rsFatture.isOpen());
    }

    void newestAndEmpty()
    {
        // On an empty table Vuoto is true and each lookup returns an empty optional rather than
        // throwing.
        QVERIFY(ArchivioFatture::Vuoto());
        QVERIFY(!ArchivioFatture::Ultima());
        QVERIFY(!ArchivioFatture::NumeroUltima());
        QVERIFY(!ArchivioFatture::DataUltima());
        invoice("9", "31/12/2024", 2024);
        const qint64 newest = invoice("1", "", 2025);
        QVERIFY(!ArchivioFatture::Vuoto());
        QCOMPARE(idOf(ArchivioFatture::Ultima()), QString::number(newest));
        QCOMPARE(ArchivioFatture::NumeroUltima(), std::optional<QString>("1"));
        // The newest row's empty date comes back as an empty string inside the optional, not as no
        // value.
        QCOMPARE(ArchivioFatture::DataUltima(), std::optional<QString>(""));
        ArchivioFatture::Elimina(newest);
        // Once the newest row is deleted, the number falls back to "9", the row before it.
        QCOMPARE(ArchivioFatture::NumeroUltima(), std::optional<QString>("9"));
    }

    void neighboursByIdAndByYear()
    {
        // Years 2022, 2024 and 2025; 2023 has no invoice.
        const qint64 a = invoice("1", "10/01/2022", 2022);
        const qint64 b = invoice("2", "20/12/2022", 2022);
        const qint64 c = invoice("1", "05/01/2024", 2024);
        const qint64 d = invoice("2", "06/01/2024", 2024);
        const qint64 e = invoice("1", "02/01/2025", 2025);
        const qint64 noYear = insert({{"Numero_Fattura", "3"}});

        // Neighbours by ID cross the year without invoices: the row before c is b, from 2022.
        QCOMPARE(idOf(ArchivioFatture::Precedente(c)), QString::number(b));
        QCOMPARE(idOf(ArchivioFatture::Successiva(c)), QString::number(d));
        QCOMPARE(idOf(ArchivioFatture::Precedente(a)), QString("none"));
        QCOMPARE(ArchivioFatture::DataPrecedente(c), std::optional<QString>("20/12/2022"));
        QCOMPARE(ArchivioFatture::DataSuccessiva(c), std::optional<QString>("06/01/2024"));
        QCOMPARE(ArchivioFatture::DataPerId(e), std::optional<QString>("02/01/2025"));
        // noYear + 1 is an ID with no row, so there is no date.
        QVERIFY(!ArchivioFatture::DataPerId(noYear + 1));

        QCOMPARE(idOf(ArchivioFatture::PrimaDellAnno(2022)), QString::number(a));
        QCOMPARE(idOf(ArchivioFatture::UltimaDellAnno(2022)), QString::number(b));
        QCOMPARE(idOf(ArchivioFatture::PrimaDellAnno(2023)), QString("none"));
        // For 2025 the last earlier invoice is d, the last of 2024. For 2024 the empty year 2023
        // is skipped, giving b.
        QCOMPARE(idOf(ArchivioFatture::UltimaDegliAnniPrecedenti(2025)), QString::number(d));
        QCOMPARE(idOf(ArchivioFatture::UltimaDegliAnniPrecedenti(2024)), QString::number(b));
        QCOMPARE(idOf(ArchivioFatture::UltimaDegliAnniPrecedenti(2022)), QString("none"));
        QCOMPARE(idOf(ArchivioFatture::PrimaDegliAnniSuccessivi(2022)), QString::number(c));
        QCOMPARE(idOf(ArchivioFatture::PrimaDegliAnniSuccessivi(2025)), QString("none"));

        QCOMPARE(ArchivioFatture::AnnoPerId(c), std::optional<qint64>(2024));
        // A row without Anno gives no year, just as an ID with no row does.
        QVERIFY(!ArchivioFatture::AnnoPerId(noYear));
        QVERIFY(!ArchivioFatture::AnnoPerId(noYear + 1));
    }

    void withoutADatabaseEveryStatementFails()
    {
        // With the database closed, reads and writes alike throw DbError.
        ChiudiDatabase();
        QVERIFY_THROWS_EXCEPTION(DbError, ArchivioFatture::Ultima());
        QVERIFY_THROWS_EXCEPTION(DbError, ArchivioFatture::Vuoto());
        QVERIFY_THROWS_EXCEPTION(DbError, ArchivioFatture::Inserisci(Fattura()));
        QVERIFY_THROWS_EXCEPTION(DbError, ArchivioFatture::Aggiorna(1, Fattura()));
        QVERIFY_THROWS_EXCEPTION(DbError, ArchivioFatture::Elimina(1));
    }
};

BREVALTO_BASE_TEST_MAIN(TestArchivioFatture)
#include "tst_archiviofatture.moc"
