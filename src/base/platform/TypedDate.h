#pragma once

#include <QDate>
#include <QString>

// How a year typed with two digits is completed.
enum class TwoDigitYear {
    In2000s,            // 2000 to 2099: an invoice's date
    NotAfterThisYear,   // the latest year with those last digits that is not after this year: a birth date
};

// Reads what the user typed or pasted into a date box, where the typing began at part `fromPart`
// of the date the box showed (0 day, 1 month, 2 year; `shown` is invalid when the box showed no
// date).
//
// The parts are written in the order day, month, year and separated by "/", ".", "-" or blanks
// ("2/4/2026", "02.04.26"); digits without separators fill two digits of day, two of month, then
// the year ("02042026", "020426", "0320" typed over the month). The typed parts take the places
// from `fromPart` on; when they are more than those places hold, they are a whole date from the
// day ("02/04/2026" typed over the year), and so is a run of digits whose year would begin with
// 0 ("020426" typed over the month). A year first ("2026-04-02") is a whole date too. The parts
// before and after the typed ones keep the values they have in `shown`. A year has four digits or
// two, the latter completed by `rule`.
//
// Anything else gives an invalid date, never another date in its place: an impossible day
// ("29/02/2025", "31/04/2026"), a part left empty ("/03/2026", nothing typed at all), a part to
// keep from a box that showed no date.
QDate ReadTypedDate(const QString& typed, int fromPart, const QDate& shown, TwoDigitYear rule, int currentYear);
