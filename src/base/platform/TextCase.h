#pragma once

#include <QString>

// Upper and proper case of typed names, codes and addresses. Letters are changed one by one, so
// a letter whose upper-case form is longer (such as "ß") keeps its length and stays as it is.

// Every letter in upper case; other characters stay.
QString UCase(const QString& text);

// The first letter of every word in upper case and every other letter in lower case. A word
// begins at the start of the text and after a space, a tab, a line feed, a carriage return, a
// vertical tab, a form feed or a null character; no other character begins one, so
// "d'amico" becomes "D'amico" and "12/B" becomes "12/b".
QString ProperCase(const QString& text);
