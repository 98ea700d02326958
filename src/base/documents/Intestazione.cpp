/*
 * Builds the letterhead's table description once and hands it to every Intestazione, which starts
 * from that table with empty columns and, through daRiga, takes its values from a query's current
 * row.
 */
#include "Intestazione.h"

const Riga::Tabella& Intestazione::DatiIntestazione()
{
    // A function-local static: built on the first call only, its initialization made thread-safe
    // by the language, and the returned reference valid until the program ends.
    static const Tabella tabella(QStringLiteral("DatiIntestazione"), QString(),
                                 {
                                     QStringLiteral("Nome_Azienda"),
                                     QStringLiteral("Indirizzo"),
                                     QStringLiteral("Telefono"),
                                     QStringLiteral("Fax"),
                                     QStringLiteral("Codice_Fiscale"),
                                     QStringLiteral("Partita_IVA"),
                                     QStringLiteral("email"),
                                     QStringLiteral("Descrizione_Attività"),
                                     QStringLiteral("Banca"),
                                     QStringLiteral("ABI"),
                                     QStringLiteral("CAB"),
                                     QStringLiteral("CC"),
                                 });
    return tabella;
}

Intestazione::Intestazione() : Riga(DatiIntestazione()) {}

Intestazione Intestazione::daRiga(const Recordset& rs)
{
    // Starts from the default row, so leggi reads into a row that already has all twelve columns.
    Intestazione i;
    i.leggi(rs);
    return i;
}
