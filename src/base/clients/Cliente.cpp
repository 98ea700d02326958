/*
 * Describes the Clienti table once and builds clients on it. The static Tabella fixes the table
 * name, the key and the order of the twelve columns that inserts and updates follow. The default
 * constructor ties each Cliente to that description, and daRiga fills a new Cliente from a
 * recordset's current row.
 */
#include "Cliente.h"

const Riga::Tabella& Cliente::Clienti()
{
    // The table description is built on the first call and then kept, so every Cliente refers to
    // this same object.
    static const Tabella tabella(QStringLiteral("Clienti"), QStringLiteral("Numero_Cliente"),
                                 {
                                     QStringLiteral("Cognome_Ragione_Sociale"),
                                     QStringLiteral("Nome"),
                                     QStringLiteral("Codice_Fiscale"),
                                     QStringLiteral("Partita_IVA"),
                                     QStringLiteral("Indirizzo"),
                                     QStringLiteral("CAP"),
                                     QStringLiteral("Provincia"),
                                     QStringLiteral("Città"),
                                     QStringLiteral("Telefono"),
                                     QStringLiteral("Fax"),
                                     QStringLiteral("email"),
                                     QStringLiteral("Appunti"),
                                 });
    return tabella;
}

Cliente::Cliente() : Riga(Clienti()) {}

Cliente Cliente::daRiga(const Recordset& rs)
{
    Cliente c;
    c.leggi(rs);
    return c;
}
