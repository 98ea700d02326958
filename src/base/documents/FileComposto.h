#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <optional>

// The reader of compound files (OLE), the containers of binary Word documents.

// The header of a Word document's main stream ("WordDocument"), as much of it as a compound file's
// reader keeps: its mark, the version of the format and flags (LunghezzaMinimaWord bytes, which
// any Word document holds); in a Word 97 document, from offset InizioCaratteriWord97, the number
// of characters of each of its StorieWord97 stories (the main text, footnotes, headers, a reserved
// count, comments, endnotes, text boxes, text boxes of headers).
constexpr qsizetype LunghezzaMinimaWord = 12;
constexpr qsizetype InizioCaratteriWord97 = 0x4C;
constexpr int StorieWord97 = 8;
constexpr qsizetype LunghezzaIntestazioneWord = InizioCaratteriWord97 + 4 * StorieWord97;

// What the root storage of a compound file holds.
struct RadiceFileComposto {
    QStringList flussi;      // the names of its streams
    QByteArray wordDocument; // the first LunghezzaIntestazioneWord bytes of its stream "WordDocument"
                             // (or all of a shorter stream), empty when it holds no such stream
};

// A compound file: sectors of 512 or 4096 bytes after a header of one sector, chained by the
// file allocation table, whose own sectors the header lists and a chain of sectors lists further;
// a stream smaller than 4096 bytes lies in the mini stream (the root's stream) in pieces of 64
// bytes chained by the mini table. Every chain, table and the directory's tree is walked once,
// before anything is taken from the file: a sector belongs to one chain or table, once; a piece
// of the mini stream to one stream, once; a directory entry is met once in the tree; every stream
// of the tree lies within the file (or the mini stream) and its chain holds its declared size.
// A file where any of this fails is damaged, read no further. Its chains are thus never longer
// than the file has sectors, and what is kept of it never larger than the file. A root holding a
// stream "WordDocument" of fewer than LunghezzaMinimaWord bytes, or two streams of one name, is
// damaged too. What the root of `dati` holds; nullopt when the file is damaged.
std::optional<RadiceFileComposto> LeggiFileComposto(QByteArrayView dati);
