#pragma once

#include <QChar>
#include <QList>

#include <utility>

// The blanks a fiscal code or a VAT number may carry at its ends, copied from a web page or a
// table, or typed in another script: the space, the no-break space, the figure space, the narrow
// no-break space, the ideographic space and the tab; and the format characters a paste brings
// along unseen, which Unicode counts as no blanks: the zero-width space, the byte-order mark, the
// word joiner and the soft hyphen. Each with the name a table's row shows.
inline const QList<std::pair<const char*, QChar>>& codeBlanks()
{
    static const QList<std::pair<const char*, QChar>> blanks = {
        {"U+0020", QChar(0x0020)}, {"U+00A0", QChar(0x00A0)}, {"U+2007", QChar(0x2007)},
        {"U+202F", QChar(0x202F)}, {"U+3000", QChar(0x3000)}, {"tab", QChar(0x0009)},
        {"U+200B", QChar(0x200B)}, {"U+FEFF", QChar(0xFEFF)}, {"U+2060", QChar(0x2060)},
        {"U+00AD", QChar(0x00AD)},
    };
    return blanks;
}
