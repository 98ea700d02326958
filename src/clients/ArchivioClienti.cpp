/*
 * Reads and adds clients in the Clienti table through the shared recordset rsClienti, building
 * each Cliente from a row with Cliente::daRiga. Clients are looked up by their number, always with
 * bound values.
 */
#include "clients/ArchivioClienti.h"

#include "platform/Database.h"

namespace {
const Riga::Tabella& T = Cliente::Clienti();
} // namespace

namespace ArchivioClienti {

void Elenco(const std::function<void(const Cliente&)>& perOgni)
{
    // rsClienti is shared, so whatever it held before is closed first.
    rsClienti.Close();
    try {
        rsClienti.Open(QStringLiteral("SELECT * FROM Clienti ORDER BY Numero_Cliente"));
        while (!rsClienti.EOF_()) {
            perOgni(Cliente::daRiga(rsClienti));
            rsClienti.MoveNext();
        }
    } catch (const DbError&) {
        // The recordset is closed on a database error and the error is passed on.
        rsClienti.Close();
        throw;
    }
    rsClienti.Close();
}

std::optional<Cliente> PerNumero(double numero)
{
    std::optional<Cliente> trovato;
    PrimaRiga(rsClienti, QStringLiteral("SELECT * FROM Clienti WHERE Numero_Cliente=?"), {numero},
              [&trovato](const Recordset& rs) { trovato = Cliente::daRiga(rs); });
    return trovato;
}

std::optional<QString> Email(double numero)
{
    return PrimoTesto(rsClienti, QStringLiteral("SELECT email FROM Clienti WHERE Numero_Cliente=?"), {numero});
}

bool Registrato(double numero, const Cliente& cliente)
{
    return PrimoValore(rsClienti,
                       QStringLiteral("SELECT Numero_Cliente FROM Clienti WHERE Numero_Cliente=?"
                                      " AND COALESCE(Cognome_Ragione_Sociale,'')=? COLLATE NOCASE"
                                      " AND COALESCE(Codice_Fiscale,'')=? COLLATE NOCASE"
                                      " AND COALESCE(Partita_IVA,'')=? COLLATE NOCASE"),
                       {numero, cliente.valore(QStringLiteral("Cognome_Ragione_Sociale")),
                        cliente.valore(QStringLiteral("Codice_Fiscale")),
                        cliente.valore(QStringLiteral("Partita_IVA"))})
        .has_value();
}

bool EsisteCodiceFiscale(const QString& codiceFiscale)
{
    return PrimoTesto(rsClienti, QStringLiteral("SELECT Numero_Cliente FROM Clienti WHERE Codice_Fiscale=?"),
                      {codiceFiscale})
        .has_value();
}

bool EsistePartitaIva(const QString& partitaIva)
{
    return PrimoTesto(rsClienti, QStringLiteral("SELECT Numero_Cliente FROM Clienti WHERE Partita_IVA=?"), {partitaIva})
        .has_value();
}

QString Inserisci(const Cliente& cliente)
{
    QString numero;
    // The insert and the reading back of its number run in one savepoint. The number taken is the
    // highest Numero_Cliente, which is the new row's, or the empty text when none is found.
    cnDatabase.inSavepoint(QStringLiteral("InserisciCliente"), [&] {
        // Only the written columns are bound: the key is left for the database to assign.
        Esegui(InsertStatement(T.nome, T.colonne), cliente.valori());
        numero = PrimoTesto(rsClienti,
                            QStringLiteral("SELECT Numero_Cliente FROM Clienti ORDER BY Numero_Cliente DESC LIMIT 1"))
                     .value_or(QString());
    });
    return numero;
}

} // namespace ArchivioClienti
