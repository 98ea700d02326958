#pragma once

#include "base/platform/Riga.h"

#include <optional>

// An invoice: one row of the table Fatture. The key ID is assigned by the database, greater for
// every new row; the 41 columns below are written in their fixed order by the insert and the
// update. Every value is a text, as stored: Anno and Numero_Cliente become numbers in the
// database; amounts are money texts ("€ 1.250,50"), rates and shares the texts of their lists, the
// option flags "Sì" (FlagSi) or empty, the date "dd/MM/yyyy".
//
//   Fattura f = Fattura::daRiga(rsFatture);      // or ArchivioFatture::PerId(id)
//   f.valore("Totale_Fattura");                   // by column name, as the documents need
//   ArchivioFatture::Aggiorna(id, f);              // f.valori(): the 41 bound values
//
// Numero_Fattura, Data_Fattura, Anno, Numero_Cliente; the client copied into the invoice
// (Codice_Fiscale, Partita_IVA, Nome, Cognome_Ragione_Sociale, Indirizzo, CAP, Provincia, Città);
// five service lines (Prestazione1, Importo1 ... Prestazione5, Importo5); the rivalsa (Rivalsa,
// Dicitura_Rivalsa, Percentuale_Rivalsa, Importo_Rivalsa); Imponibile, Aliquota_IVA, Imposta_IVA;
// the expense advances (Spese, IVA_Spese, Importo_Spese, Articolo_Esenzione); Totale_Fattura; the
// withholding tax (Ritenuta, Importo_Ritenuta, Percentuale_Ritenuta, Ritenuta_Su); Importo_Netto;
// the payment note (Check_Pagamento, Pagamento). The flag column alone says whether an option
// applies: the other columns of an option may hold texts while it is off.
class Fattura : public Riga {
public:
    // Every column present and empty.
    Fattura();
    // The current row of `rs`, a query on Fatture (see Riga for missing columns).
    static Fattura daRiga(const Recordset& rs);

    // The table, its key and its 41 columns in their fixed order.
    static const Tabella& Fatture();
};

// The text of an option's flag column when the option applies.
inline const QString FlagSi = QStringLiteral("Sì");

// The invoice number a number box holds ("12 - 2006" while an invoice is shown): its leading
// whole number, read digit by digit with blanks ignored; a text without one gives 0. Empty when
// the number does not fit the 32-bit whole number the program keeps invoice numbers in: such a
// number is never stored, nor rounded to one that fits.
std::optional<qint32> LeggiNumeroFattura(const QString& text);

// The number box's text for a stored invoice: its number with the year of its date
// ("12 - 2006"), or the number alone when the date cannot be read.
QString NumeroConAnno(const QString& numero, const QString& data);
