/*
 * A function-local static holds the fixed date; while it is invalid, the system's date is used.
 */
#include "Oggi.h"

namespace {
QDate& fixedToday()
{
    static QDate date;
    return date;
}
} // namespace

QDate Oggi()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

void ImpostaOggi(const QDate& date)
{
    fixedToday() = date;
}
