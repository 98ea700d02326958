/*
 * Changes case one QChar at a time, so each result has the length of its input. ProperCase starts
 * a word at the start of the text and after the characters listed in beginsWord.
 */
#include "TextCase.h"

namespace {
bool beginsWord(QChar previous)
{
    switch (previous.unicode()) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '\v':
    case '\f':
    case '\0':
        return true;
    default:
        return false;
    }
}
} // namespace

QString UCase(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = c.toUpper();
    return result;
}

QString ProperCase(const QString& text)
{
    QString result = text;
    bool wordStart = true;
    for (QChar& c : result) {
        const QChar original = c;
        c = wordStart ? c.toUpper() : c.toLower();
        // The test looks at the character as it was typed, before its case was changed.
        wordStart = beginsWord(original);
    }
    return result;
}
