#pragma once

#include "Fattura.h"
#include "base/clients/Cliente.h"

#include <optional>

// The statements on the table Fatture, by name. Each runs on the shared recordset rsFatture over
// cnDatabase, closing the shared recordsets before and after it (PrimaRiga, Database.h); each
// throws DbError when it fails, having written nothing. "Newest", "previous" and "next" are by ID.
namespace ArchivioFatture {

// The newest invoice, whatever its year; nullopt when there is none.
std::optional<Fattura> Ultima();
// Numero_Fattura and Data_Fattura of the newest invoice; nullopt when there is none.
std::optional<QString> NumeroUltima();
std::optional<QString> DataUltima();
// True when the table holds no invoice.
bool Vuoto();

// The invoice with this ID, and its Data_Fattura; nullopt when there is none.
std::optional<Fattura> PerId(qint64 id);
std::optional<QString> DataPerId(qint64 id);
// The year the invoice with this ID was stored with; nullopt when there is no such invoice or its
// Anno holds no value.
std::optional<qint64> AnnoPerId(qint64 id);

// The invoice just before or just after this ID, and its Data_Fattura.
std::optional<Fattura> Precedente(qint64 id);
std::optional<Fattura> Successiva(qint64 id);
std::optional<QString> DataPrecedente(qint64 id);
std::optional<QString> DataSuccessiva(qint64 id);

// The first and the last invoice stored with Anno = `anno`.
std::optional<Fattura> PrimaDellAnno(qint64 anno);
std::optional<Fattura> UltimaDellAnno(qint64 anno);
// The newest invoice of all the years before `anno`, and the oldest of all the years after it.
std::optional<Fattura> UltimaDegliAnniPrecedenti(qint64 anno);
std::optional<Fattura> PrimaDegliAnniSuccessivi(qint64 anno);

// Stores `fattura` as a new row and returns its ID (the greatest, read back in the same savepoint:
// nothing else writes between the two). Inside a caller's transaction it joins it.
QString Inserisci(const Fattura& fattura);
// Rewrites the 41 columns of the row with this ID; returns the rows written (0 when the row is no
// longer there).
int Aggiorna(qint64 id, const Fattura& fattura);
// Deletes the invoice with this ID; the other invoices keep their numbers.
void Elimina(qint64 id);

// True when an invoice of the client numbered `numeroCliente` is stored, in any year.
bool EsisteDelCliente(qint64 numeroCliente);
// Writes the client columns an invoice keeps (the first eight of Clienti, under the same names)
// from `cliente` into every invoice of the client numbered `numeroCliente`, of every year; amounts,
// dates and numbers stay. Returns the invoices written.
int AggiornaCliente(qint64 numeroCliente, const Cliente& cliente);

} // namespace ArchivioFatture
