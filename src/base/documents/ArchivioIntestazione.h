#pragma once

#include "Intestazione.h"

#include <optional>

// The statements on the table DatiIntestazione, by name. Each runs on the shared recordset
// rsIntestazione over cnDatabase, closing the shared recordsets before and after it (PrimaRiga,
// Database.h); each throws DbError when it fails.
namespace ArchivioIntestazione {

// The letterhead: the first row of DatiIntestazione; nullopt when there is none.
std::optional<Intestazione> Leggi();

// Makes `intestazione` the table's one row: every row is deleted and the new one inserted, both in
// one savepoint, so that a failure of either leaves the former rows as they were.
void Sostituisci(const Intestazione& intestazione);

} // namespace ArchivioIntestazione
