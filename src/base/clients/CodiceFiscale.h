#pragma once

#include <QDate>
#include <QString>

// The Italian fiscal code (codice fiscale) of a person: three letters of the surname, three of the
// first name, the last two digits of the birth year, the month letter, the day (plus 40 for a
// woman), the town's cadastral code as given and the check letter. Only the base code: no homonym
// variant is produced.
//
// Letters are upper-cased one character at a time, so an accented letter becomes an accented
// capital and, like a blank, an apostrophe, a hyphen or a digit, is neither vowel nor consonant and
// is skipped. The sex text "Femmina", in any case and with any blanks around it, counts as a
// woman, every other text as a man. The town code is not checked: "?" (a town not in the list),
// an empty code or a code in lower case are copied as they are, and the check letter counts every
// character it does not know (a lower-case letter, "?") as 16383 and every missing position (a
// code shorter than four characters) as 0. Characters of a code longer than four stay in the
// result but take no part in the check letter.
//
// Every text gives a code; an invalid date gives the empty text.
QString CalcoloCodFis(const QString& cognome, const QString& nome, const QDate& nascita, const QString& sesso,
                      const QString& codiceComune);
