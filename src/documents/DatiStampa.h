#pragma once

#include "base/documents/SegnapostiFattura.h"

#include <optional>

// What an invoice's document and its printed report are made from: the letterhead and the stored
// invoice, each read by column name.

// True when the letterhead exists. Otherwise tells the user that printing needs it, or that it
// could not be read, and answers false. The shared recordsets are closed before and after.
bool VerificaIntestazione();

struct DatiStampa {
    LettoreColonne fattura;      // the invoice's row of Fatture
    LettoreColonne intestazione; // the letterhead's row of DatiIntestazione
};

// The letterhead and the invoice with this ID, a column holding no value read as the empty text;
// nullopt when either is missing or cannot be read. The shared recordsets end closed.
std::optional<DatiStampa> LeggiDatiStampa(qint64 id);
