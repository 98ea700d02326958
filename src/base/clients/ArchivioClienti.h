#pragma once

#include "Cliente.h"

#include <functional>
#include <optional>

// The statements on the table Clienti, by name. Each runs on the shared recordset rsClienti over
// cnDatabase, closing the shared recordsets before and after it (PrimaRiga, Database.h); each
// throws DbError when it fails, having written nothing. Texts compare as the database compares
// them.
namespace ArchivioClienti {

// Every client by Numero_Cliente, each given to `perOgni` as it is read; a failure midway leaves
// the clients given so far.
void Elenco(const std::function<void(const Cliente&)>& perOgni);
// The clients whose column `colonna` (one of the twelve) matches `modello`, by Numero_Cliente, each
// given to `perOgni` as it is read. The match is SIMILE's (FunzioniTesto.h): "%" any run of
// characters, "_" any one, every letter compared without regard to case.
void Cerca(const QString& colonna, const QString& modello, const std::function<void(const Cliente&)>& perOgni);
// The client whose number equals `numero`; nullopt when there is none.
std::optional<Cliente> PerNumero(double numero);
// The client with the lowest number, and the newest client (the greatest number); nullopt when
// there is none.
std::optional<Cliente> Primo();
std::optional<Cliente> Ultimo();
// The client with the greatest number below `numero`, and the one with the lowest number above
// it; nullopt when there is none.
std::optional<Cliente> Precedente(qint64 numero);
std::optional<Cliente> Successivo(qint64 numero);
// The e-mail address of the client whose number equals `numero`; nullopt when there is none.
std::optional<QString> Email(double numero);
// True when the client numbered `numero` is still the one `cliente` shows: the same surname or
// company name, fiscal code and VAT number, compared as the database compares texts and without
// the blanks of every kind at their ends (SenzaBianchi: an invoice keeps its client's texts
// without them), a missing value as the empty text.
bool Registrato(double numero, const Cliente& cliente);
// True when a client holds this fiscal code, or this VAT number, compared as the database
// compares texts and without the blanks of every kind at either end (SenzaBianchi,
// FunzioniTesto.h: "RSSMRA80A01H501U " and "RSSMRA80A01H501U" followed by a no-break space are
// "rssmra80a01h501u"), in the register as in the text asked for; a code of blanks only is held
// by no client. With `tranne`, the number of a
// client being changed, only another client counts, and only when the changed client does not
// hold the code already: a code a client keeps is never refused, even where an older register
// holds it twice.
bool EsisteCodiceFiscale(const QString& codiceFiscale, qint64 tranne = 0);
bool EsistePartitaIva(const QString& partitaIva, qint64 tranne = 0);

// Stores `cliente` as a new client and returns its number (the greatest, read back in the same
// savepoint). Inside a caller's transaction it joins it.
QString Inserisci(const Cliente& cliente);
// Rewrites the twelve columns of the client numbered `numero` with those of `cliente`; returns the
// rows written, 0 when there is no such client.
int Aggiorna(qint64 numero, const Cliente& cliente);
// The same, and the copy of the client in each of its invoices (ArchivioFatture::AggiornaCliente),
// in one transaction: both are written or neither. Returns the client rows written; with none,
// no invoice is written either.
int AggiornaConFatture(qint64 numero, const Cliente& cliente);
// Deletes the client numbered `numero`; its invoices are not looked at.
void Elimina(qint64 numero);

} // namespace ArchivioClienti
