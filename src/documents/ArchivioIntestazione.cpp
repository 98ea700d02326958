/*
 * Reads the letterhead: only the first row of DatiIntestazione becomes an Intestazione, and with
 * no rows the result is nullopt.
 */
#include "documents/ArchivioIntestazione.h"

#include "platform/Database.h"

namespace ArchivioIntestazione {

std::optional<Intestazione> Leggi()
{
    std::optional<Intestazione> letta;
    PrimaRiga(rsIntestazione, QStringLiteral("SELECT * FROM DatiIntestazione"), {},
              [&letta](const Recordset& rs) { letta = Intestazione::daRiga(rs); });
    return letta;
}

} // namespace ArchivioIntestazione
