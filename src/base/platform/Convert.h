#pragma once

#include <QString>

#include <optional>

// Conversions of numbers and texts used throughout the program.

// The number a text begins with. Blanks (spaces, tabs, line breaks) are ignored wherever they
// stand; reading stops at the first character that cannot continue the number; a text that does
// not begin with a number gives 0. Accepts a sign, digits, one decimal point, an exponent
// ("1E3", "1D3") and the prefixes "&H" (hexadecimal) and "&O" (octal). "12 - 2006" gives 12.
double Val(const QString& text);

// Rounds to the nearest whole number, a half to the even neighbour, and checks the range of a
// 16-bit or 32-bit signed integer: outside it the result is empty (an overflow).
std::optional<qint16> CInt(double value);
std::optional<qint32> CLng(double value);

// A whole number as text with a blank in front when it is not negative: 2 -> " 2", -2 -> "-2".
QString Str(qint64 value);

// The text without the blanks (spaces) at its start and end; tabs and line breaks are part of the
// text. SQLite's trim() takes away the same.
QString Trim(const QString& text);

// 15 twips are one pixel at 96 dots per inch.
constexpr int TwipsPerPixel = 15;
constexpr int Twips(int twips)
{
    return (twips >= 0 ? twips + TwipsPerPixel / 2 : twips - TwipsPerPixel / 2) / TwipsPerPixel;
}
