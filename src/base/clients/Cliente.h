#pragma once

#include "base/platform/Riga.h"

// A client: one row of the table Clienti. The key Numero_Cliente is assigned by the database,
// greater for every new client; the twelve text columns, in the order of the insert and the
// update: Cognome_Ragione_Sociale (surname or company name), Nome, Codice_Fiscale, Partita_IVA,
// Indirizzo, CAP, Provincia, Città, Telefono, Fax, email, Appunti. An empty field is stored as the
// empty text. An invoice keeps Numero_Cliente and a copy of the first eight columns, under the
// same names (Fattura).
//
//   Cliente c = Cliente::daRiga(rsClienti);       // or ArchivioClienti::PerNumero(n)
//   c.valore("Città");
class Cliente : public Riga {
public:
    // Every column present and empty.
    Cliente();
    // The current row of `rs`, a query on Clienti (see Riga for missing columns).
    static Cliente daRiga(const Recordset& rs);

    // The table, its key and its twelve columns in their order.
    static const Tabella& Clienti();
};
