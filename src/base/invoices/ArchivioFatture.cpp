/*
 * Runs the named reads and writes on Fatture through the helpers of Database.h. Whole rows are
 * turned into a Fattura by fattura(), single values are read with PrimoTesto or PrimoValore, and
 * writes go through Esegui with statements built from the table description T. Navigation is by ID
 * alone, with per-year variants filtered on the stored Anno, and two recursive queries hop from
 * one stored year to the next.
 */
#include "ArchivioFatture.h"

#include "base/platform/Database.h"

namespace {
// Gives the table name, its column order and its key to the INSERT and UPDATE statements below.
const Riga::Tabella& T = Fattura::Fatture();

std::optional<Fattura> fattura(const QString& sql, const QVariantList& values = {})
{
    std::optional<Fattura> trovata;
    // The callback runs only when a row is found, so no row leaves `trovata` empty.
    PrimaRiga(rsFatture, sql, values, [&trovata](const Recordset& rs) { trovata = Fattura::daRiga(rs); });
    return trovata;
}

// Each year's greatest (or smallest) ID is found in the index on Anno, and the years are walked
// one by one from the index too, so neither query reads the rows of the years it passes: a plain
// "WHERE Anno<? ORDER BY ID DESC" would.
const QString AnniPrecedenti = QStringLiteral(
    "WITH RECURSIVE anni(a) AS ("
    " SELECT MAX(Anno) FROM Fatture WHERE Anno<?"
    " UNION ALL SELECT (SELECT MAX(Anno) FROM Fatture WHERE Anno<anni.a) FROM anni WHERE anni.a IS NOT NULL) "
    "SELECT * FROM Fatture WHERE ID=("
    " SELECT MAX((SELECT MAX(ID) FROM Fatture WHERE Anno=anni.a)) FROM anni WHERE anni.a IS NOT NULL)");
// With invoices stored in 2004, 2006 and 2007, AnniPrecedenti for 2007 walks 2006, then 2004, then
// a NULL row that stops the recursion and is filtered out, and takes the greatest of the per-year
// greatest IDs. This query, for 2004, walks 2006 and 2007 and takes the smallest of their smallest
// IDs. With no such year the MIN is NULL, "ID=NULL" matches no row, and the result is nullopt.
const QString AnniSuccessivi = QStringLiteral(
    "WITH RECURSIVE anni(a) AS ("
    " SELECT MIN(Anno) FROM Fatture WHERE Anno>?"
    " UNION ALL SELECT (SELECT MIN(Anno) FROM Fatture WHERE Anno>anni.a) FROM anni WHERE anni.a IS NOT NULL) "
    "SELECT * FROM Fatture WHERE ID=("
    " SELECT MIN((SELECT MIN(ID) FROM Fatture WHERE Anno=anni.a)) FROM anni WHERE anni.a IS NOT NULL)");
} // namespace

namespace ArchivioFatture {

std::optional<Fattura> Ultima()
{
    return fattura(QStringLiteral("SELECT * FROM Fatture ORDER BY ID DESC LIMIT 1"));
}

std::optional<QString> NumeroUltima()
{
    return PrimoTesto(rsFatture, QStringLiteral("SELECT Numero_Fattura FROM Fatture ORDER BY ID DESC LIMIT 1"));
}

std::optional<QString> DataUltima()
{
    return PrimoTesto(rsFatture, QStringLiteral("SELECT Data_Fattura FROM Fatture ORDER BY ID DESC LIMIT 1"));
}

bool Vuoto()
{
    // A table without rows gives no value, hence true.
    return !PrimoValore(rsFatture, QStringLiteral("SELECT ID FROM Fatture LIMIT 1"));
}

std::optional<Fattura> PerId(qint64 id)
{
    return fattura(QStringLiteral("SELECT * FROM Fatture WHERE ID=?"), {id});
}

std::optional<QString> DataPerId(qint64 id)
{
    return PrimoTesto(rsFatture, QStringLiteral("SELECT Data_Fattura FROM Fatture WHERE ID=?"), {id});
}

std::optional<qint64> AnnoPerId(qint64 id)
{
    const std::optional<QVariant> anno
        = PrimoValore(rsFatture, QStringLiteral("SELECT Anno FROM Fatture WHERE ID=?"), {id});
    // A row whose Anno is NULL is treated like a missing row.
    if (!anno || anno->isNull())
        return std::nullopt;
    return anno->toLongLong();
}

std::optional<Fattura> Precedente(qint64 id)
{
    // The nearest lower ID in any year; the gaps left by deleted rows are stepped over.
    return fattura(QStringLiteral("SELECT * FROM Fatture WHERE ID<? ORDER BY ID DESC LIMIT 1"), {id});
}

std::optional<Fattura> Successiva(qint64 id)
{
    return fattura(QStringLiteral("SELECT * FROM Fatture WHERE ID>? ORDER BY ID ASC LIMIT 1"), {id});
}

std::optional<QString> DataPrecedente(qint64 id)
{
    return PrimoTesto(rsFatture, QStringLiteral("SELECT Data_Fattura FROM Fatture WHERE ID<? ORDER BY ID DESC LIMIT 1"),
                      {id});
}

std::optional<QString> DataSuccessiva(qint64 id)
{
    return PrimoTesto(rsFatture, QStringLiteral("SELECT Data_Fattura FROM Fatture WHERE ID>? ORDER BY ID ASC LIMIT 1"),
                      {id});
}

std::optional<Fattura> PrimaDellAnno(qint64 anno)
{
    // Filters on the Anno column as stored, not on the year of Data_Fattura.
    return fattura(QStringLiteral("SELECT * FROM Fatture WHERE Anno=? ORDER BY ID ASC LIMIT 1"), {anno});
}

std::optional<Fattura> UltimaDellAnno(qint64 anno)
{
    return fattura(QStringLiteral("SELECT * FROM Fatture WHERE Anno=? ORDER BY ID DESC LIMIT 1"), {anno});
}

std::optional<Fattura> UltimaDegliAnniPrecedenti(qint64 anno)
{
    return fattura(AnniPrecedenti, {anno});
}

std::optional<Fattura> PrimaDegliAnniSuccessivi(qint64 anno)
{
    return fattura(AnniSuccessivi, {anno});
}

QString Inserisci(const Fattura& nuova)
{
    QString id;
    cnDatabase.inSavepoint(QStringLiteral("InserisciFattura"), [&] {
        // nuova.valori() must follow the order of T.colonne, which the statement is built from.
        Esegui(InsertStatement(T.nome, T.colonne), nuova.valori());
        // If nothing is read back, the result is an empty string.
        id = PrimoTesto(rsFatture, QStringLiteral("SELECT ID FROM Fatture ORDER BY ID DESC LIMIT 1"))
                 .value_or(QString());
    });
    return id;
}

int Aggiorna(qint64 id, const Fattura& fattura)
{
    QVariantList valori = fattura.valori();
    // The ID goes last, since the key's parameter follows the column values in the statement built
    // from T.
    valori << QVariant(id);
    return Esegui(UpdateStatement(T.nome, T.colonne, T.chiave), valori);
}

void Elimina(qint64 id)
{
    // An ID that is not stored deletes nothing and raises no error.
    Esegui(QStringLiteral("DELETE FROM Fatture WHERE ID=?"), {id});
}

bool EsisteDelCliente(qint64 numeroCliente)
{
    return PrimoValore(rsFatture, QStringLiteral("SELECT ID FROM Fatture WHERE Numero_Cliente=? LIMIT 1"), {numeroCliente})
        .has_value();
}

int AggiornaCliente(qint64 numeroCliente, const Cliente& cliente)
{
    // The values are taken by column name from `cliente`, so Fatture must hold these eight names,
    // and `numeroCliente` is appended last for the key condition on Numero_Cliente.
    const QStringList colonne = Cliente::Clienti().colonne.mid(0, 8);
    QVariantList valori;
    for (const QString& c : colonne)
        valori << cliente.valore(c);
    valori << numeroCliente;
    return Esegui(UpdateStatement(T.nome, colonne, QStringLiteral("Numero_Cliente")), valori);
}

} // namespace ArchivioFatture
