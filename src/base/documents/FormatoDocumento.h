#pragma once

#include <QByteArray>

// The kind of a template, told by its content whatever its name.
//
// RTF is text; a flat OpenDocument text (Fodt) is XML whose root is an office document of the
// text type. The other kinds are containers, and what they hold decides, wherever it lies in
// them: a ZIP archive whose entry "mimetype" says OpenDocument text (or its template) is Odt, one
// with an entry "[Content_Types].xml" is Docx (Office Open XML); a compound file (the binary Word
// format) whose stream "WordDocument" starts with the header of Word 97 or later, and holds the
// table stream that header names, is Word97, with that of Word 6 or 95 Word95. A container that
// holds none of these is of no kind the program takes (Sconosciuto).
//
// A container is read whole before its kind is told, and what cannot be read whole is Danneggiato,
// never guessed: LibreOffice, which converts what this reader passes, reads more leniently and
// without bounds. A compound file is damaged when any of its chains, tables or its directory's
// tree comes back on itself or leaves the file (a sector in two chains, a directory entry met
// twice), when a stream of the tree declares more than its chain holds, when its root holds two
// streams of one name, or when its "WordDocument" holds no Word header; a Word 97 document also
// when it lacks its table stream, or its stories hold more than CaratteriMassimiWord97
// characters. An archive is damaged when its end records cannot be read as those of one archive
// on one disk (zip64 ones included), its directory does not list its entries one after the other
// up to its end, an entry's data lies outside the file, on another entry's or is neither stored
// nor deflated, or inflates to another size or check value than declared; and when it goes past
// the limits below, which no real template meets, so that LibreOffice converts what passes within
// about 30 seconds and 1 GB of memory. A flat OpenDocument text larger than the limit of an
// archive's text is refused alike. Whatever a container says, telling its kind takes memory of
// the order of its size: no chain is followed further than the file has sectors, and every entry
// of an archive is inflated once, a piece at a time, without being kept.
enum class FormatoDocumento { Rtf, Word97, Word95, Docx, Odt, Fodt, Sconosciuto, Danneggiato };

// What the entries of an archive may declare once inflated: in all, as much as the largest
// template (DocumentoRtf::DimensioneMassimaModello), so that pictures, fonts and other binary
// entries may be as large as a template allows; and in all for its text, the entries that may be
// XML (those starting with "<" after any byte-order mark and blanks), which LibreOffice parses at
// a cost that grows with every element, while a real template's text inflates to a few hundred
// KB. At these limits LibreOffice converted 1 MB of empty Word paragraphs (262,144 of them) in
// 28 s and 600 MB, and a 48 MB picture in 21 s and 430 MB; what takes it longer for the elements
// it holds (thousands of sections, each a page style) is stopped at its time limit.
constexpr qint64 DimensioneMassimaArchivio = qint64(64) * 1024 * 1024;
constexpr qint64 DimensioneMassimaTestoArchivio = qint64(1) * 1024 * 1024;
// An entry larger than SogliaRapportoCompressione inflates to at most RapportoMassimoCompressione
// times its compressed size; an archive has at most VociMassimeArchivio entries.
constexpr qint64 SogliaRapportoCompressione = qint64(1) * 1024 * 1024;
constexpr quint64 RapportoMassimoCompressione = 100;
constexpr int VociMassimeArchivio = 1000;

// What the stories of a Word 97 document (its main text, footnotes, headers, comments, endnotes
// and text boxes) may hold in all, in characters, each of which may be a paragraph: LibreOffice
// converted a document of 233,016 empty paragraphs in 17 s and 530 MB; a real template holds a few
// thousand characters.
constexpr qint64 CaratteriMassimiWord97 = 262'144;

FormatoDocumento RiconosciFormato(const QByteArray& dati);
