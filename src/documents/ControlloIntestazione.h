#pragma once

#include <QString>

#include <optional>

// Why a letterhead cannot be saved: the message for the user (shown with the exclamation icon)
// and the column whose box takes the focus.
struct MancanzaIntestazione {
    QString messaggio;
    QString colonna;
};

// The checks before the letterhead is saved, in their order; the first that fails decides. A
// name is needed, an address, and a fiscal code or a VAT number. A text of blanks counts as given.
std::optional<MancanzaIntestazione> ControllaIntestazione(const QString& nomeAzienda, const QString& indirizzo,
                                                         const QString& codiceFiscale, const QString& partitaIva);
