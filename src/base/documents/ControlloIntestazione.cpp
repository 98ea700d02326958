/*
 * Checks a letterhead for the fields it must hold before it is saved, and returns the first
 * missing one with its message and the column whose box takes the focus.
 */
#include "ControlloIntestazione.h"

namespace {
QString testo(const Intestazione& intestazione, const char* colonna)
{
    const QString nome = QString::fromUtf8(colonna);
    // A column the record lacks reads as empty, which is why contiene is asked before valore.
    return intestazione.contiene(nome) ? intestazione.valore(nome) : QString();
}
} // namespace

std::optional<MancanzaIntestazione> ControllaIntestazione(const Intestazione& intestazione)
{
    const QString nomeAzienda = testo(intestazione, "Nome_Azienda");
    const QString indirizzo = testo(intestazione, "Indirizzo");
    const QString codiceFiscale = testo(intestazione, "Codice_Fiscale");
    const QString partitaIva = testo(intestazione, "Partita_IVA");
    if (nomeAzienda.isEmpty())
        return MancanzaIntestazione{QStringLiteral("Inserire nome della Ditta"), QStringLiteral("Nome_Azienda")};
    if (indirizzo.isEmpty())
        return MancanzaIntestazione{QStringLiteral("Inserire indirizzo della Ditta"), QStringLiteral("Indirizzo")};
    // Either code is enough: a VAT number alone passes. With neither code, the focus goes to the
    // fiscal code box.
    if (codiceFiscale.isEmpty() && partitaIva.isEmpty())
        return MancanzaIntestazione{QStringLiteral("Inserire Codice Fiscale o Partita IVA"),
                                    QStringLiteral("Codice_Fiscale")};
    return std::nullopt;
}
