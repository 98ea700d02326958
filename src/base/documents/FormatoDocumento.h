#pragma once

#include <QByteArray>

// The kind of a template, told by its content whatever its name.
//
// RTF is text; a flat OpenDocument text (Fodt) is XML whose root is an office document of the
// text type. The other kinds are containers, and what they hold decides, wherever it lies in
// them: a ZIP archive whose entry "mimetype" says OpenDocument text (or its template) is Odt, one
// with an entry "[Content_Types].xml" is Docx (Office Open XML); a compound file (the binary Word
// format) whose stream "WordDocument" starts with the header of Word 97 or later is Word97, with
// that of Word 6 or 95 Word95. A container that holds none of these is of no kind the program
// takes (Sconosciuto). A container too damaged to list what it holds is taken for the kind its
// signature most often holds (an archive for Docx, a compound file for Word97): LibreOffice, which
// reads it only as that kind, then refuses it rather than reading it as plain text.
//
// Two kinds of damage are Danneggiato, a container not to be read further: a compound file whose
// structure comes back on itself (a chain of sectors, the sectors of its allocation table or the
// list of them, the tree of its directory), and an archive whose entries declare more than
// DimensioneMassimaArchivio in all once inflated. Whatever a container says, telling its kind
// takes memory of the order of its size: no chain is followed further than the file has
// sectors, and of an archive only the first 256 bytes of the entry "mimetype" are inflated.
enum class FormatoDocumento { Rtf, Word97, Word95, Docx, Odt, Fodt, Sconosciuto, Danneggiato };

// What the entries of an archive may declare in all, once inflated: eight times the largest
// template (DocumentoRtf::DimensioneMassimaModello), far more than any real one expands to.
constexpr qint64 DimensioneMassimaArchivio = qint64(512) * 1024 * 1024;

FormatoDocumento RiconosciFormato(const QByteArray& dati);
