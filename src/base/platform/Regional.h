#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

// The regional settings: how money amounts, numbers and dates are written. They are the Italian
// ones whatever the desktop's language: a money amount reads "€ 1.250,50", a negative one
// "-€ 1.250,50", and a date "dd/MM/yyyy".
struct Regional {
    QLocale locale;
    QChar decimalPoint;
    QChar groupSeparator;
    QString currencySymbol;
    bool symbolFirst = true;     // "€ 1,00" rather than "1,00 €"
    QString shortDateFormat;     // always with a four-digit year

    static Regional italian();

    // The settings in force: the Italian ones, unless a test sets others.
    static const Regional& current();
    static void setCurrent(const Regional& regional);
};

// A number with thousands grouping and `decimals` decimals in the current settings, rounding
// halves away from zero on the number's 15 significant digits: FormatNumber(1234.5, 2) is
// "1.234,50" with Italian settings. Without `grouping` the thousands are not separated.
QString FormatNumber(double value, int decimals, bool grouping = true);

// Money amounts: the number rounded to cents (halves away from zero, taken on its decimal form
// with 15 significant digits, so 2.675 gives 2,68) in the regional currency form.
QString FormatMoney(double value);

// The largest amount the program keeps, 999.999.999.999,99: the largest whose every cent is
// exact in a double.
constexpr double ImportoMassimo = 999999999999.99;

// Reads a money amount back, also a plain number in the regional form with or without the
// currency symbol and grouping: "€ 1.250,50", "1.250,50" and "1250,5" all give 1250.5. A grouping
// separator must stand before a group of three digits and after a first group that does not
// start with a zero ("12.5", "80.50" and "0.125" are not amounts). An
// empty text, one that is not an amount or one beyond ImportoMassimo gives no value.
std::optional<double> ReadMoney(const QString& text);

// The value rounded to cents as FormatMoney rounds it.
double RoundMoney(double value);

// Rounds to `decimals` decimals, halves away from zero, on the number's 15 significant digits.
double RoundHalfAway(double value, int decimals);

// Regional short date, always with four digits for the year; "dd/MM/yyyy" with Italian settings.
QString FormatDate(const QDate& date);
// Reads a date in the regional short form; also accepts one-digit days and months and a
// two-digit year (00-29 -> 2000-2029, 30-99 -> 1930-1999). An invalid text gives an invalid date.
QDate ReadDate(const QString& text);
