#pragma once

#include <QString>
#include <QStringView>

#include <functional>

// Text matching that ignores case for every letter, accented ones included, as the database the
// program's data came from compared texts. SQLite's own LIKE folds only the letters A to Z.

// True when `valore` matches the pattern `modello`: "%" stands for any run of characters (also
// none), "_" for exactly one character, every other character for itself, each letter compared
// in its case-folded form ("PERò" matches "però", "NICOLÒ" matches "Nicolò"). No character
// escapes another: a backslash is a character like any other.
bool TestoSimile(const QString& valore, const QString& modello);

// True when the character `c` stands for nothing at either end of a text, as a blank: every blank
// of Unicode (QChar::isSpace: the space, the tab and the line breaks, and those a text copied from
// a web page or typed in another script brings along, U+00A0, U+2000 to U+200A, U+202F, U+3000 and
// the like), and the format characters (category Cf) that a paste brings along unseen: the
// zero-width space U+200B, the byte-order mark U+FEFF, the word joiner U+2060, the soft hyphen
// U+00AD, the marks of the writing direction and the like. Two kinds of format character are no
// blanks: those that show a sign before the number after them (U+0600 to U+0605, U+06DD and the
// like) and the tags that end an emoji's flag (U+E0020 to U+E007F).
bool BiancoAgliEstremi(char32_t c);

// What is left of `testo` once every character `togli` takes is dropped from its start and end; a
// character beyond U+FFFF (two UTF-16 units) is judged whole.
QStringView SenzaAgliEstremi(QStringView testo, const std::function<bool(char32_t)>& togli);

// The text without what BiancoAgliEstremi takes at its start and end. SQLite's own trim() takes
// away only the space.
QString SenzaBianchi(const QString& testo);

// Registers on the open SQLite connection named `connectionName` the SQL functions
// SIMILE(valore, modello), which is TestoSimile: 1 or 0, NULL when either argument is NULL; and
// SENZABIANCHI(testo), which is SenzaBianchi: NULL for NULL, a number or other value as text.
// The shared connection registers it as it opens (Connection::open); any other connection
// needs it before a statement uses it. False when there is no such open SQLite connection or
// a function cannot be registered.
bool RegistraFunzioniTesto(const QString& connectionName);
