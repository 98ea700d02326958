#pragma once

#include "platform/Didascalie.h"

// The invoice window's modes, each named after the caption its mode button takes: cmdNuovaFattura
// reads "Nuova Fattura" while browsing and "Salva Fattura" while a new invoice is composed,
// cmdModificaDati "Modifica Dati" and "Aggiorna Dati" while an invoice is edited, cmdCerca "Cerca
// Fattura" and "OK" during a search; "Annulla" goes back to browsing from any of them.
// ImpostaPulsanti and SalvaFattura take them.
enum class ModoFattura { NuovaFattura, SalvaFattura, ModificaDati, AggiornaDati, CercaFattura, OK, Annulla };

inline constexpr DidascaliaModo<ModoFattura> DidascalieFattura[] = {
    {ModoFattura::NuovaFattura, "Nuova Fattura"}, {ModoFattura::SalvaFattura, "Salva Fattura"},
    {ModoFattura::ModificaDati, "Modifica Dati"}, {ModoFattura::AggiornaDati, "Aggiorna Dati"},
    {ModoFattura::CercaFattura, "Cerca Fattura"}, {ModoFattura::OK, "OK"},
    {ModoFattura::Annulla, "Annulla"},
};

// The caption of `modo`.
inline QString Didascalia(ModoFattura modo)
{
    return TestoDidascalia(DidascalieFattura, modo);
}

// The mode a mode button's caption names, compared exactly; nullopt for any other text.
inline std::optional<ModoFattura> ModoFatturaDa(const QString& didascalia)
{
    return ModoDidascalia(DidascalieFattura, didascalia);
}
