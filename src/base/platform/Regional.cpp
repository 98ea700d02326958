#include "Regional.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
Regional& currentRegional()
{
    // The stored dates and amounts are texts in this form: a database must read the same on every
    // desktop, whatever its language.
    static Regional regional = Regional::italian();
    return regional;
}

// The value rounded to `decimals` decimals as a whole number of units of 10^-decimals.
// The rounding is done on the decimal digits of the value's 15-significant-digit form, so that
// 2.675 (stored as 2.67499999...) rounds as the 2.675 that was meant.
std::optional<qint64> scaledHalfAway(double value, int decimals)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    // buffer: [-]d.dddddddddddddde[+-]xx
    const char* p = buffer;
    const bool negative = (*p == '-');
    if (negative)
        ++p;
    QByteArray digits;
    while (*p && *p != 'e') {
        if (*p >= '0' && *p <= '9')
            digits += *p;
        ++p;
    }
    const int exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
    // value = 0.d1d2...d15 * 10^(exponent+1); the digits before the cut are the integer part of
    // value * 10^decimals.
    const int keep = exponent + 1 + decimals;
    if (keep > 17)
        return std::nullopt; // too large to be an amount
    qint64 scaled = 0;
    for (int i = 0; i < keep && i < digits.size(); ++i)
        scaled = scaled * 10 + (digits[i] - '0');
    for (int i = int(digits.size()); i < keep; ++i)
        scaled *= 10;
    if (keep >= 0 && keep < digits.size() && digits[keep] >= '5')
        scaled += 1;
    return negative ? -scaled : scaled;
}

QString groupedInteger(qint64 units, QChar group)
{
    QString digits = QString::number(units);
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        const int left = n - 1 - i;
        if (left > 0 && left % 3 == 0 && !group.isNull())
            out += group;
    }
    return out;
}

QString formatScaled(qint64 scaled, int decimals, bool grouping = true)
{
    const Regional& r = Regional::current();
    const qint64 absolute = scaled < 0 ? -scaled : scaled;
    qint64 divisor = 1;
    for (int i = 0; i < decimals; ++i)
        divisor *= 10;
    QString text = groupedInteger(absolute / divisor, grouping ? r.groupSeparator : QChar());
    if (decimals > 0)
        text += r.decimalPoint + QString::number(absolute % divisor).rightJustified(decimals, '0');
    return text;
}
} // namespace

Regional Regional::italian()
{
    Regional r;
    r.locale = QLocale(QLocale::Italian, QLocale::Italy);
    r.decimalPoint = ',';
    r.groupSeparator = '.';
    r.currencySymbol = QStringLiteral("€");
    r.symbolFirst = true;
    r.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    return r;
}

const Regional& Regional::current()
{
    return currentRegional();
}

void Regional::setCurrent(const Regional& regional)
{
    currentRegional() = regional;
}

double RoundHalfAway(double value, int decimals)
{
    const std::optional<qint64> scaled = scaledHalfAway(value, decimals);
    if (!scaled)
        return value;
    return double(*scaled) / std::pow(10.0, decimals);
}

double RoundMoney(double value)
{
    return RoundHalfAway(value, 2);
}

QString FormatNumber(double value, int decimals, bool grouping)
{
    const std::optional<qint64> scaled = scaledHalfAway(value, decimals);
    if (!scaled)
        return QString::number(value);
    const QString body = formatScaled(*scaled, decimals, grouping);
    return *scaled < 0 ? QStringLiteral("-") + body : body;
}

QString FormatMoney(double value)
{
    const Regional& r = Regional::current();
    const std::optional<qint64> cents = scaledHalfAway(value, 2);
    if (!cents)
        return QString::number(value);
    const QString body = formatScaled(*cents, 2);
    const QString amount = r.symbolFirst ? r.currencySymbol + ' ' + body : body + ' ' + r.currencySymbol;
    return *cents < 0 ? QStringLiteral("-") + amount : amount;
}

std::optional<double> ReadMoney(const QString& text)
{
    const Regional& r = Regional::current();
    QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (s.startsWith('(') && s.endsWith(')')) {
        negative = true;
        s = s.mid(1, s.size() - 2);
    }
    if (!r.currencySymbol.isEmpty())
        s.remove(r.currencySymbol);
    s = s.trimmed();
    if (s.startsWith('-')) {
        negative = !negative;
        s = s.mid(1).trimmed();
    } else if (s.endsWith('-')) {
        negative = !negative;
        s.chop(1);
        s = s.trimmed();
    } else if (s.startsWith('+')) {
        s = s.mid(1).trimmed();
    }
    if (!r.currencySymbol.isEmpty())
        s.remove(r.currencySymbol);
    s = s.trimmed();
    // A grouping separator stands only before a group of exactly three digits, in the integer
    // part: "12.5" or "80.50" typed with a point for a comma is not read as 125 or 8050. The
    // decimal separator stands once.
    QString plain;
    bool seenDecimal = false;
    bool grouped = false;
    int groupDigits = 0;   // digits since the start or the last grouping separator
    auto groupClosed = [&] { return !grouped || groupDigits == 3; };
    for (QChar c : s) {
        // No-break spaces are the grouping of some locales.
        const bool group = (!r.groupSeparator.isNull() && c == r.groupSeparator) || c == QChar(0x00A0)
                           || c == QChar(0x202F);
        if (c.isDigit()) {
            plain += c;
            ++groupDigits;
        } else if (c == r.decimalPoint && !seenDecimal) {
            if (!groupClosed())
                return std::nullopt;
            plain += '.';
            seenDecimal = true;
        } else if (group && !seenDecimal) {
            if (groupDigits == 0 || (grouped ? groupDigits != 3 : groupDigits > 3))
                return std::nullopt;
            // Thousands are never grouped after a leading zero: "0.125" is a point typed for a
            // comma, not 125.
            if (!grouped && plain.startsWith(QLatin1Char('0')))
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
        } else {
            return std::nullopt;
        }
    }
    if (!seenDecimal && !groupClosed())
        return std::nullopt;
    if (plain.isEmpty() || plain == QStringLiteral("."))
        return std::nullopt;
    bool ok = false;
    const double v = plain.toDouble(&ok);
    // Beyond the largest amount a cent would no longer be exact.
    if (!ok || v > ImportoMassimo)
        return std::nullopt;
    return negative ? -v : v;
}

QString FormatDate(const QDate& date)
{
    return date.toString(Regional::current().shortDateFormat);
}

QDate ReadDate(const QString& text)
{
    const QString t = text.trimmed();
    const QString format = Regional::current().shortDateFormat;
    QDate d = QDate::fromString(t, format);
    if (d.isValid())
        return d;
    // Lenient forms: one-digit day and month, two-digit year.
    QString lenient = format;
    lenient.replace(QStringLiteral("dd"), QStringLiteral("d")).replace(QStringLiteral("MM"), QStringLiteral("M"));
    d = QDate::fromString(t, lenient);
    if (d.isValid())
        return d;
    QString shortYear = lenient;
    shortYear.replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
    d = QDate::fromString(t, shortYear);
    if (d.isValid()) {
        const int yy = d.year() % 100;
        d = QDate(yy < 30 ? 2000 + yy : 1900 + yy, d.month(), d.day());
    }
    return d;
}
