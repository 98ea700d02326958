/*
 * Runs the client statements on the shared recordset rsClienti. perOgniRiga streams rows to a
 * callback, primo keeps the first row as a Cliente, and esiste looks for a fiscal code or VAT
 * number through the connection's SENZABIANCHI function. The table name, key and column order come
 * from Cliente::Clienti(), so inserts and updates bind cliente.valori() in that order. Inserisci
 * works inside a savepoint, and AggiornaConFatture works inside a transaction that also rewrites
 * the client's invoices.
 */
#include "ArchivioClienti.h"

#include "base/invoices/ArchivioFatture.h"
#include "base/platform/Convert.h"
#include "base/platform/Database.h"
#include "base/platform/FunzioniTesto.h"

namespace {
// The table description read by Cerca to check a column name and by Inserisci and Aggiorna to
// build their statements.
const Riga::Tabella& T = Cliente::Clienti();

void perOgniRiga(const QString& sql, const QVariantList& valori, const std::function<void(const Cliente&)>& perOgni)
{
    // Closing the shared recordsets first means rsClienti does not still hold an earlier statement
    // when it opens this one.
    ChiudiRecordsetCondivisi();
    try {
        rsClienti.Open(sql, valori);
        while (!rsClienti.EOF_()) {
            // Each call gets a new Cliente built from the current row, so a failure on a later row
            // leaves the clients already given in the caller's hands.
            perOgni(Cliente::daRiga(rsClienti));
            rsClienti.MoveNext();
        }
    } catch (const DbError&) {
        // On a failure the shared recordsets are closed before the error is passed on, so the next
        // statement starts from the same state as after a success.
        ChiudiRecordsetCondivisi();
        throw;
    }
    ChiudiRecordsetCondivisi();
}

std::optional<Cliente> primo(const QString& sql, const QVariantList& valori = {})
{
    std::optional<Cliente> trovato;
    // When the query returns no row the lambda is never called and trovato stays nullopt.
    PrimaRiga(rsClienti, sql, valori, [&trovato](const Recordset& rs) { trovato = Cliente::daRiga(rs); });
    return trovato;
}

// A client holds `testo` in `colonna`, blanks of every kind at either end aside on both sides (a
// code stored or typed with a blank after it, a no-break space from a web page included, is the
// same code); with `tranne`, another client than the one so numbered, which does not hold it
// itself. A text of blanks only is no code: no client holds it. SQLite's trim() takes away only
// the space: the statement needs the connection's SENZABIANCHI, and fails without it.
bool esiste(const QString& colonna, const QString& testo, qint64 tranne)
{
    // Blanks are removed on this side too, so " 01234567890" and "01234567890" followed by a
    // no-break space both search for "01234567890".
    const QString codice = SenzaBianchi(testo);
    if (codice.isEmpty())
        return false;
    // The column name is spliced into the text because a name cannot be a bound value; only the
    // two fixed names below reach it.
    QString sql =
        QStringLiteral("SELECT Numero_Cliente FROM Clienti WHERE SENZABIANCHI(\"%1\")=? COLLATE NOCASE").arg(colonna);
    QVariantList valori = {codice};
    // A tranne of 0 means no exclusion. With tranne 5: if clients 5 and 9 both hold the code, NOT
    // EXISTS fails and the result is false; if only client 9 holds it, the result is true.
    if (tranne != 0) {
        sql += QStringLiteral(" AND Numero_Cliente<>? AND NOT EXISTS "
                              "(SELECT 1 FROM Clienti WHERE Numero_Cliente=? AND SENZABIANCHI(\"%1\")=? COLLATE NOCASE)")
                   .arg(colonna);
        valori << tranne << tranne << codice;
    }
    // Only presence matters, so the search stops at the first match.
    return PrimoValore(rsClienti, sql + QStringLiteral(" LIMIT 1"), valori).has_value();
}
} // namespace

namespace ArchivioClienti {

void Elenco(const std::function<void(const Cliente&)>& perOgni)
{
    perOgniRiga(QStringLiteral("SELECT * FROM Clienti ORDER BY Numero_Cliente"), {}, perOgni);
}

void Cerca(const QString& colonna, const QString& modello, const std::function<void(const Cliente&)>& perOgni)
{
    // The column is named in the statement: only one of the table's.
    if (!T.colonne.contains(colonna))
        throw DbError(QStringLiteral("Impossibile trovare l'elemento nell'insieme: %1.").arg(colonna));
    // The column is checked against T just above, so only one of the twelve names reaches this
    // text; the pattern itself is bound.
    perOgniRiga(QStringLiteral("SELECT * FROM Clienti WHERE SIMILE(\"%1\", ?) ORDER BY Numero_Cliente").arg(colonna),
                {modello}, perOgni);
}

std::optional<Cliente> PerNumero(double numero)
{
    return primo(QStringLiteral("SELECT * FROM Clienti WHERE Numero_Cliente=?"), {numero});
}

std::optional<Cliente> Primo()
{
    return primo(QStringLiteral("SELECT * FROM Clienti ORDER BY Numero_Cliente LIMIT 1"));
}

std::optional<Cliente> Ultimo()
{
    return primo(QStringLiteral("SELECT * FROM Clienti ORDER BY Numero_Cliente DESC LIMIT 1"));
}

std::optional<Cliente> Precedente(qint64 numero)
{
    // With clients 3, 7 and 12, a numero of 7 gives 3 here, and Successivo(7) gives 12.
    return primo(QStringLiteral("SELECT * FROM Clienti WHERE Numero_Cliente<? ORDER BY Numero_Cliente DESC LIMIT 1"),
                 {numero});
}

std::optional<Cliente> Successivo(qint64 numero)
{
    return primo(QStringLiteral("SELECT * FROM Clienti WHERE Numero_Cliente>? ORDER BY Numero_Cliente LIMIT 1"), {numero});
}

std::optional<QString> Email(double numero)
{
    return PrimoTesto(rsClienti, QStringLiteral("SELECT email FROM Clienti WHERE Numero_Cliente=?"), {numero});
}

bool Registrato(double numero, const Cliente& cliente)
{
    // COALESCE turns a NULL column into '', so a stored NULL matches a Cliente whose field is the
    // empty text.
    return PrimoValore(rsClienti,
                       QStringLiteral("SELECT Numero_Cliente FROM Clienti WHERE Numero_Cliente=?"
                                      " AND SENZABIANCHI(COALESCE(Cognome_Ragione_Sociale,''))=? COLLATE NOCASE"
                                      " AND SENZABIANCHI(COALESCE(Codice_Fiscale,''))=? COLLATE NOCASE"
                                      " AND SENZABIANCHI(COALESCE(Partita_IVA,''))=? COLLATE NOCASE"),
                       {numero, SenzaBianchi(cliente.valore(QStringLiteral("Cognome_Ragione_Sociale"))),
                        SenzaBianchi(cliente.valore(QStringLiteral("Codice_Fiscale"))),
                        SenzaBianchi(cliente.valore(QStringLiteral("Partita_IVA")))})
        .has_value();
}

bool EsisteCodiceFiscale(const QString& codiceFiscale, qint64 tranne)
{
    return esiste(QStringLiteral("Codice_Fiscale"), codiceFiscale, tranne);
}

bool EsistePartitaIva(const QString& partitaIva, qint64 tranne)
{
    return esiste(QStringLiteral("Partita_IVA"), partitaIva, tranne);
}

QString Inserisci(const Cliente& cliente)
{
    QString numero;
    // The insert and the read-back run in one savepoint, and the greatest number read there is
    // returned as the new client's.
    cnDatabase.inSavepoint(QStringLiteral("InserisciCliente"), [&] {
        Esegui(InsertStatement(T.nome, T.colonne), cliente.valori());
        numero = PrimoTesto(rsClienti,
                            QStringLiteral("SELECT Numero_Cliente FROM Clienti ORDER BY Numero_Cliente DESC LIMIT 1"))
                     .value_or(QString());
    });
    return numero;
}

int Aggiorna(qint64 numero, const Cliente& cliente)
{
    QVariantList valori = cliente.valori();
    // The key is bound after the twelve column values, in the order UpdateStatement's placeholders
    // are given.
    valori << numero;
    return Esegui(UpdateStatement(T.nome, T.colonne, T.chiave), valori);
}

int AggiornaConFatture(qint64 numero, const Cliente& cliente)
{
    cnDatabase.beginTransaction();
    try {
        const int righe = Aggiorna(numero, cliente);
        // When no client row was written, the transaction is rolled back and the invoices are
        // never touched.
        if (righe > 0) {
            ArchivioFatture::AggiornaCliente(numero, cliente);
            cnDatabase.commit();
        } else {
            cnDatabase.rollback();
        }
        return righe;
    } catch (const DbError&) {
        cnDatabase.rollback();
        throw;
    }
}

void Elimina(qint64 numero)
{
    Esegui(QStringLiteral("DELETE FROM Clienti WHERE Numero_Cliente=?"), {numero});
}

} // namespace ArchivioClienti
