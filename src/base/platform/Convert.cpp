#include "Convert.h"

#include <cmath>

namespace {
bool isBlank(QChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
} // namespace

double Val(const QString& text)
{
    // Blanks go before anything is read, so "1 2 3" reads as 123 and "& H10" as 16.
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (!isBlank(c))
            s += c;
    }
    int i = 0;
    const int n = int(s.size());

    if (n >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        const int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
        qint64 v = 0;
        // Reading stops at the first character that is no digit of the base: "&H1G" gives 1,
        // "&O78" gives 7, and "&H" alone gives 0.
        for (i = 2; i < n; ++i) {
            const int d = s[i].isDigit() ? s[i].digitValue()
                          : (base == 16 && s[i].toUpper() >= 'A' && s[i].toUpper() <= 'F')
                              ? s[i].toUpper().unicode() - 'A' + 10
                              : -1;
            if (d < 0 || d >= base)
                break;
            v = v * base + d;
            if (v > 0xFFFFFFFFLL)
                break;
        }
        return double(v);
    }

    QString number;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        number += s[i];
        ++i;
    }
    // Only a digit sets this, so a lone sign or point gives 0, while ".5" gives 0.5 and "5." gives
    // 5.
    bool digits = false;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
        number += s[i++];
        digits = true;
    }
    if (i < n && s[i] == '.') {
        number += s[i++];
        while (i < n && s[i] >= '0' && s[i] <= '9') {
            number += s[i++];
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (i < n && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        int j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < n && (s[j] == '+' || s[j] == '-'))
            exponent += s[j++];
        bool expDigits = false;
        while (j < n && s[j] >= '0' && s[j] <= '9') {
            exponent += s[j++];
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok ? v : 0.0;
}

namespace {
std::optional<double> roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return std::nearbyint(value); // the default rounding mode rounds halves to even
}
} // namespace

std::optional<qint16> CInt(double value)
{
    const std::optional<double> r = roundHalfEven(value);
    // NaN and infinities fail first. Otherwise 2.5 becomes 2 and 3.5 becomes 4, and 32767.5
    // becomes 32768, which is out of range.
    if (!r || *r < -32768.0 || *r > 32767.0)
        return std::nullopt;
    return qint16(*r);
}

std::optional<qint32> CLng(double value)
{
    const std::optional<double> r = roundHalfEven(value);
    if (!r || *r < -2147483648.0 || *r > 2147483647.0)
        return std::nullopt;
    return qint32(*r);
}

QString Str(qint64 value)
{
    return value >= 0 ? QStringLiteral(" %1").arg(value) : QString::number(value);
}

QString Trim(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}
