#pragma once

#include <QString>

// Text matching that ignores case for every letter, accented ones included, as the database the
// program's data came from compared texts. SQLite's own LIKE folds only the letters A to Z.

// True when `valore` matches the pattern `modello`: "%" stands for any run of characters (also
// none), "_" for exactly one character, every other character for itself, each letter compared
// in its case-folded form ("PERò" matches "però", "NICOLÒ" matches "Nicolò"). No character
// escapes another: a backslash is a character like any other.
bool TestoSimile(const QString& valore, const QString& modello);

// The text without the blanks at its start and end, every blank of Unicode counted (QChar::isSpace):
// the space, the tab and the line breaks, and those a text copied from a web page or typed in
// another script brings along (U+00A0, U+2000 to U+200A, U+202F, U+3000 and the like). SQLite's
// own trim() takes away only the space.
QString SenzaBianchi(const QString& testo);

// Registers on the open SQLite connection named `connectionName` the SQL functions
// SIMILE(valore, modello), which is TestoSimile: 1 or 0, NULL when either argument is NULL; and
// SENZABIANCHI(testo), which is SenzaBianchi: NULL for NULL, a number or other value as text.
// The shared connection registers it as it opens (Connection::open); any other connection
// needs it before a statement uses it. False when there is no such open SQLite connection or
// a function cannot be registered.
bool RegistraFunzioniTesto(const QString& connectionName);
