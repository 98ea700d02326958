#pragma once

#include "base/platform/Riga.h"

// The letterhead: the issuer's own data at the head of every invoice, the single row of the table
// DatiIntestazione (a save replaces the row; every reader takes the first). It has no key; its
// twelve text columns, in the order of the insert: Nome_Azienda (the issuer's name), Indirizzo,
// Telefono, Fax, Codice_Fiscale, Partita_IVA, email, Descrizione_Attività (line of business), and
// the bank coordinates Banca, ABI, CAB, CC. Values are stored as typed, an empty box as the empty
// text.
//
//   std::optional<Intestazione> i = ArchivioIntestazione::Leggi();
//   i->valore("Banca");
class Intestazione : public Riga {
public:
    // Every column present and empty.
    Intestazione();
    // The current row of `rs`, a query on DatiIntestazione (see Riga for missing columns).
    static Intestazione daRiga(const Recordset& rs);

    // The table and its twelve columns in their order.
    static const Tabella& DatiIntestazione();
};
