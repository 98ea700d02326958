#pragma once

#include <QString>

#include <cstddef>
#include <optional>

// A window that keeps its mode in the captions of its mode buttons lists each mode with its
// caption once, in a table of these entries; the two look-ups read the table both ways.
template <typename Modo>
struct DidascaliaModo {
    Modo modo;
    const char* testo; // UTF-8
};

// The caption of `modo`; empty when the table lacks it.
template <typename Modo, std::size_t N>
QString TestoDidascalia(const DidascaliaModo<Modo> (&tabella)[N], Modo modo)
{
    for (const DidascaliaModo<Modo>& voce : tabella) {
        if (voce.modo == modo)
            return QString::fromUtf8(voce.testo);
    }
    return QString();
}

// The mode whose caption is `testo`, compared exactly, case included; nullopt for any other text.
template <typename Modo, std::size_t N>
std::optional<Modo> ModoDidascalia(const DidascaliaModo<Modo> (&tabella)[N], const QString& testo)
{
    for (const DidascaliaModo<Modo>& voce : tabella) {
        if (testo == QString::fromUtf8(voce.testo))
            return voce.modo;
    }
    return std::nullopt;
}
