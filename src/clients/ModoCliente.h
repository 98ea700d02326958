#pragma once

#include "platform/Didascalie.h"

// The client window's modes, each named after the caption its command button takes: cmd(6) reads
// "Nuovo Cliente" while browsing and "Salva" while a new client is typed, cmd(5) "Modifica Dati"
// and "Aggiorna Dati" while a client is edited, cmd(8) "Cerca Cliente" and "OK" while the search
// panel is open. AggiornaPulsanti and SalvaCliente take them.
enum class ModoCliente { NuovoCliente, Salva, ModificaDati, AggiornaDati, CercaCliente, OK };

inline constexpr DidascaliaModo<ModoCliente> DidascalieCliente[] = {
    {ModoCliente::NuovoCliente, "Nuovo Cliente"}, {ModoCliente::Salva, "Salva"},
    {ModoCliente::ModificaDati, "Modifica Dati"}, {ModoCliente::AggiornaDati, "Aggiorna Dati"},
    {ModoCliente::CercaCliente, "Cerca Cliente"}, {ModoCliente::OK, "OK"},
};

// The caption of `modo`.
inline QString Didascalia(ModoCliente modo)
{
    return TestoDidascalia(DidascalieCliente, modo);
}

// The mode a command button's caption names, compared exactly; nullopt for any other text.
inline std::optional<ModoCliente> ModoClienteDa(const QString& didascalia)
{
    return ModoDidascalia(DidascalieCliente, didascalia);
}
