/*
 * Reads and replaces the letterhead row of DatiIntestazione through the shared database helpers.
 * Leggi keeps the row PrimaRiga hands to its callback; Sostituisci empties the table before
 * inserting, so the table holds one row afterwards.
 */
#include "ArchivioIntestazione.h"

#include "base/platform/Database.h"

namespace ArchivioIntestazione {

std::optional<Intestazione> Leggi()
{
    std::optional<Intestazione> letta;
    PrimaRiga(rsIntestazione, QStringLiteral("SELECT * FROM DatiIntestazione"), {},
              [&letta](const Recordset& rs) { letta = Intestazione::daRiga(rs); });
    return letta;
}

void Sostituisci(const Intestazione& intestazione)
{
    const Riga::Tabella& T = Intestazione::DatiIntestazione();
    cnDatabase.inSavepoint(QStringLiteral("SostituisciIntestazione"), [&] {
        Esegui(QStringLiteral("DELETE FROM DatiIntestazione"));
        Esegui(InsertStatement(T.nome, T.colonne), intestazione.valori());
    });
}

} // namespace ArchivioIntestazione
