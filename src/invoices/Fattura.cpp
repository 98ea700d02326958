/*
 * Describes the invoice table Fatture, keyed by ID, and builds invoice rows on that description.
 * Its columns hold the invoice's number, date and year, the customer's identity and address, five
 * Prestazione/Importo pairs, then the Rivalsa, Imponibile, IVA, Spese, Ritenuta, total, net amount
 * and payment fields. Every Fattura is a Riga built on the one shared description; daRiga gives
 * one filled from a recordset.
 */
#include "invoices/Fattura.h"

const Riga::Tabella& Fattura::Fatture()
{
    // A function-local static: built on the first call, with C++ running its initialisation once
    // even when several threads call at the same time, and kept until the program ends, so the
    // returned reference stays valid for the whole run. The columns follow ID in the order listed.
    static const Tabella tabella(QStringLiteral("Fatture"), QStringLiteral("ID"),
                                 {
                                     QStringLiteral("Numero_Fattura"),       QStringLiteral("Data_Fattura"),
                                     QStringLiteral("Anno"),                 QStringLiteral("Numero_Cliente"),
                                     QStringLiteral("Codice_Fiscale"),       QStringLiteral("Partita_IVA"),
                                     QStringLiteral("Nome"),                 QStringLiteral("Cognome_Ragione_Sociale"),
                                     QStringLiteral("Indirizzo"),            QStringLiteral("CAP"),
                                     QStringLiteral("Provincia"),            QStringLiteral("Città"),
                                     QStringLiteral("Prestazione1"),         QStringLiteral("Importo1"),
                                     QStringLiteral("Prestazione2"),         QStringLiteral("Importo2"),
                                     QStringLiteral("Prestazione3"),         QStringLiteral("Importo3"),
                                     QStringLiteral("Prestazione4"),         QStringLiteral("Importo4"),
                                     QStringLiteral("Prestazione5"),         QStringLiteral("Importo5"),
                                     QStringLiteral("Rivalsa"),              QStringLiteral("Dicitura_Rivalsa"),
                                     QStringLiteral("Percentuale_Rivalsa"),  QStringLiteral("Importo_Rivalsa"),
                                     QStringLiteral("Imponibile"),           QStringLiteral("Aliquota_IVA"),
                                     QStringLiteral("Imposta_IVA"),          QStringLiteral("Spese"),
                                     QStringLiteral("IVA_Spese"),            QStringLiteral("Importo_Spese"),
                                     QStringLiteral("Articolo_Esenzione"),   QStringLiteral("Totale_Fattura"),
                                     QStringLiteral("Ritenuta"),             QStringLiteral("Importo_Ritenuta"),
                                     QStringLiteral("Percentuale_Ritenuta"), QStringLiteral("Ritenuta_Su"),
                                     QStringLiteral("Importo_Netto"),        QStringLiteral("Check_Pagamento"),
                                     QStringLiteral("Pagamento"),
                                 });
    return tabella;
}

// Each default-constructed invoice is bound to the shared Fatture description through the Riga
// base.
Fattura::Fattura() : Riga(Fatture()) {}

// Builds an invoice on the Fatture description, lets leggi fill it from rs, and returns it by
// value.
Fattura Fattura::daRiga(const Recordset& rs)
{
    Fattura f;
    f.leggi(rs);
    return f;
}
