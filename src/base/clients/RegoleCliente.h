#pragma once

#include "Cliente.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The rules of the client register that need no window: the case each field takes, the checks
// before a client is stored, the question before a deletion, the keys each box takes, the search
// and the reading of a client number. Fields are named by their column of Clienti.

// The form a field takes before every command of the client window: the fiscal code, VAT number,
// postal code and province in upper case, the address, town and notes with each word capitalised
// (a letter after an apostrophe or a hyphen in lower case), every other field as typed.
QString FormaCampoCliente(const QString& colonna, const QString& testo);

// The columns FormaCampoCliente changes, in the order the window applies the rule; the window
// puts the focus on the surname before the notes.
const QStringList& ColonneConForma();

// A check that failed: its message and the column whose box takes the focus.
struct ErroreCliente {
    QString messaggio;
    QString colonna;
};

enum class ControlloCliente {
    Nuovo,     // before an insertion
    Modifica,  // before an update: the codes count as given only when they hold more than blanks
};

// The checks of `cliente` (its twelve columns) in their order; the first that fails is the answer,
// nullopt when all pass. `esiste` tells whether another client already holds this fiscal code
// (column Codice_Fiscale) or VAT number (Partita_IVA); for a change, a code the client keeps must
// count as held by no other. It is asked only for a text that is not empty. A lookup that cannot
// tell throws, and the error passes through: nothing is decided on a guess.
std::optional<ErroreCliente> ControllaCliente(ControlloCliente tipo, const Cliente& cliente,
                                              const std::function<bool(const QString& colonna, const QString& testo)>& esiste);

// The question asked before a client is deleted, made of the client's first name, fiscal code,
// address, postal code, province and town.
QString DomandaEliminazioneCliente(const Cliente& cliente);

// Whether a character typed in the box of `colonna` is taken. `carattere` is the typed character
// (a control character for Backspace and control combinations); `cursore` is where the caret
// stands, the start of the selection when there is one. The postal code takes digits, the
// province anything but digits, the VAT number digits while its caret stands before the twelfth
// place (at that place nothing, Backspace included); control characters pass where digits do.
bool TastoAccettatoCliente(const QString& colonna, QChar carattere, int cursore);

// How the user fills the box of `colonna`, in the client window and in the invoice window's
// client boxes alike: the characters typed or pasted there are those TastoAccettatoCliente takes,
// up to `lunghezza` characters (5 for the postal code, 2 for the province, 11 for the VAT number,
// 200 for any other).
struct RegolaCasellaCliente {
    int lunghezza = 0;
    std::function<bool(QChar carattere, int cursore)> ammesso;
};
RegolaCasellaCliente RegolaCliente(const QString& colonna);

// The search panel's choices, in their order, and the column each searches.
const QStringList& VociRicercaClienti();
// The column searched for the choice `voce` (an entry of VociRicercaClienti), empty for any other.
QString ColonnaRicercaClienti(const QString& voce);
// The pattern of a search for `testo` in the choice `voce`: the text anywhere in the column ("%"
// before and after it), in upper case for the fiscal code and the VAT number, as typed otherwise.
// The user's own "%" and "_" stand for any run of characters and any one character.
QString ModelloRicercaClienti(const QString& voce, const QString& testo);

// The client number a box shows, as a 32-bit number; 0 (no client) for an empty text and for a
// number beyond that range, which is never wrapped into another client's number.
qint32 NumeroClienteDaTesto(const QString& testo);
