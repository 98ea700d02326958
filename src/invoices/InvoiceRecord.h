#pragma once

#include <QStringList>

#include <optional>

// An invoice is one row of the table Fatture: the key ID, assigned by the database and greater
// for every new row, and 41 columns in a fixed order. Every value is written as text; Anno and
// Numero_Cliente become numbers in the database.

// The 41 columns in their fixed order, the order of the insert and of the update.
const QStringList& ColonneFattura();

// The invoice number a number box holds ("12 - 2006" while an invoice is shown): its leading
// whole number, read digit by digit with blanks ignored; a text without one gives 0. Empty when
// the number does not fit the 32-bit whole number the program keeps invoice numbers in: such a
// number is never stored, nor rounded to one that fits.
std::optional<qint32> LeggiNumeroFattura(const QString& text);

// The number box's text for a stored invoice: its number with the year of its date
// ("12 - 2006"), or the number alone when the date cannot be read.
QString NumeroConAnno(const QString& numero, const QString& data);

// The flag of an option: "Sì" when applied, empty otherwise.
extern const QString FlagSi;

// Copies the current row of rsFatture into the invoice window, which must already be loaded (when
// it is not, nothing happens). The caller opens the query, positions the recordset on the wanted
// row and closes it afterwards. A step that cannot be carried out (a missing column, a value a
// control refuses) is skipped and loading goes on.
void CaricaFattura();
