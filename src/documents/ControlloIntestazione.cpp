/*
 * Checks the letterhead fields in a fixed order and returns the first one missing, with its
 * message and the column to focus, or nullopt when nothing is missing.
 */
#include "documents/ControlloIntestazione.h"

std::optional<MancanzaIntestazione> ControllaIntestazione(const QString& nomeAzienda, const QString& indirizzo,
                                                         const QString& codiceFiscale, const QString& partitaIva)
{
    if (nomeAzienda.isEmpty())
        return MancanzaIntestazione{QStringLiteral("Inserire nome della Ditta"), QStringLiteral("Nome_Azienda")};
    if (indirizzo.isEmpty())
        return MancanzaIntestazione{QStringLiteral("Inserire indirizzo della Ditta"), QStringLiteral("Indirizzo")};
    // Either identifier is enough. When both are empty, the focus goes to the fiscal code box.
    if (codiceFiscale.isEmpty() && partitaIva.isEmpty())
        return MancanzaIntestazione{QStringLiteral("Inserire Codice Fiscale o Partita IVA"),
                                    QStringLiteral("Codice_Fiscale")};
    return std::nullopt;
}
