#pragma once

#include "documents/Intestazione.h"

#include <optional>

// The statements on the table DatiIntestazione, by name. Each runs on the shared recordset
// rsIntestazione over cnDatabase, closing the shared recordsets before and after it (PrimaRiga,
// Database.h); each throws DbError when it fails.
namespace ArchivioIntestazione {

// The letterhead: the first row of DatiIntestazione; nullopt when there is none.
std::optional<Intestazione> Leggi();

} // namespace ArchivioIntestazione
