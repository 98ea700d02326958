#pragma once

#include "Intestazione.h"

#include <QString>

#include <optional>

// Why a letterhead cannot be saved: the message for the user (shown with the exclamation icon)
// and the column whose box takes the focus.
struct MancanzaIntestazione {
    QString messaggio;
    QString colonna;
};

// The checks before a letterhead is saved, in their order; the first that fails decides. A name
// is needed, an address, and a fiscal code or a VAT number. A text of blanks counts as given; a
// column the record does not hold counts as empty.
std::optional<MancanzaIntestazione> ControllaIntestazione(const Intestazione& intestazione);
