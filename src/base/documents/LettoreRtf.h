#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Reads the visible text of an RTF document as a word processor shows it, keeping for every
// character the bytes that write it, so that a caller can change the text without touching
// anything else.
//
// What is text: the body, headers, footers, footnotes, field results and the text of text boxes.
// What is not: the font, colour, style, list and revision tables, the document information,
// pictures, objects, field instructions, bookmarks, list numbers and every ignorable ("\*")
// destination; `\binN` data is skipped whole. Characters are read as the reader of the document
// reads them: plain bytes and `\'hh` in the document's code page (`\ansicpgN`, `\mac`, `\pc`,
// `\pca`; Windows-1252 by default), `\uN` as a UTF-16 unit with its fallback characters (as many
// as the `\ucN` in force) belonging to it, and the symbols that stand for characters (`\~`,
// `\tab`, `\emdash`, `\rquote`...).

// What the byte right before a character ends with.
enum class AperturaRtf : unsigned char {
    Nessuna,
    // A control word without its delimiting blank: a letter, digit, '-' or blank written right
    // after it would become part of it.
    Parola,
    // A `\'` with fewer than two hex digits: a hex digit written right after it would join it.
    Esadecimale,
    // A "-" right after a control word without parameter and delimiter: a digit written right
    // after it would turn the two into the word's parameter.
    Trattino,
};

// One character of the visible text.
struct CarattereRtf {
    qsizetype inizio = 0;   // its first byte
    qsizetype fine = 0;     // one past its last byte (the fallback of a `\uN` included)
    char16_t carattere = 0; // a UTF-16 unit (a character beyond U+FFFF is two)
    // A paragraph, line, cell, row or page end, a generated character (page number, footnote mark)
    // or the border of a separate story (header, footer, footnote, text box): part of the text,
    // never part of a placeholder. It writes no bytes of its own here (inizio == fine is allowed).
    bool separatore = false;
    AperturaRtf apertura = AperturaRtf::Nessuna;
    int uc = 1; // the \ucN in force where the character stands
};

struct TestoRtf {
    // The document begins with "{\rtf" (after an optional UTF-8 byte-order mark and blanks),
    // every group is closed and no `\binN` runs past the end. Bytes after the document's last
    // brace are not part of it.
    bool valido = false;
    std::vector<CarattereRtf> caratteri;
};

TestoRtf LeggiRtf(const QByteArray& rtf);

// The visible text of a document, separators written as line breaks.
QString TestoVisibile(const TestoRtf& testo);

// Where "{\rtf" begins, after an optional UTF-8 byte-order mark and blanks; -1 when it does not.
qsizetype InizioRtf(const QByteArray& dati);
