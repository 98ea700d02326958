#pragma once

#include "ErroreDocumento.h"
#include "FormatoDocumento.h"
#include "LettoreRtf.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// The template engine of the invoice documents: opens a template, replaces placeholders in its
// visible text, and saves the result as an RTF document.
//
//   DocumentoRtf documento;
//   if (!documento.Apri(percorsoModello)) ...documento.Errore()...
//   for (const auto& [segnaposto, valore] : valori)
//       if (!documento.Sostituisci(segnaposto, valore)) ...documento.Errore()...
//   if (!documento.Salva(percorsoScelto)) ...documento.Errore()...
//
// A placeholder is found as a word processor's "replace all" finds it in the text the reader
// sees: without regard to case, whatever groups, formatting or bookmarks split it, however its
// characters are written (`\'e0`, `\u224?`), and never inside what is not text (see LettoreRtf.h).
// Every character of the placeholder's text is taken literally ("^", "?", "*" included). The
// value takes the formatting of the placeholder's first character; everything else in the
// document, the formatting that the placeholder's other characters carried included, stays byte
// for byte as it was. A value is written as text only: `\`, `{` and `}` escaped, a line break as a
// paragraph end, every character beyond ASCII as `\uN` (a signed 16-bit number, two of them for a
// character beyond U+FFFF) with one fallback "?", inside a `{\uc1 ...}` group of its own where
// another `\ucN` is in force; control characters other than tab and line breaks are left out.
// Values have no length limit.
//
// Replacements are made in the order given, each on the template's text only: an occurrence that
// overlaps one already replaced is left alone, and a value is never searched for the placeholders
// that follow it.
class DocumentoRtf {
public:
    // The largest template opened, far beyond any real one: a larger file is refused unread
    // (ModelloTroppoGrande), since the engine needs many times its size in memory.
    static constexpr qint64 DimensioneMassimaModello = 64 * 1024 * 1024;

    // Opens the template at `percorso`. Its kind is told by its content, whatever its name
    // (RiconosciFormato): RTF is read as it is; a Word 97-2003 document (.doc), a Word document
    // (.docx) or an OpenDocument text (.odt, or .fodt as flat XML) is converted to RTF through
    // LibreOffice first, read only as that kind, and a Word 6 or 95 document as LibreOffice itself
    // tells (see LibreOffice.h: this can take seconds, during which a local event loop runs). A
    // template of no such kind, a damaged one, or one beyond a limit of a template is refused
    // before any conversion, each told as what it is (FormatoSconosciuto, ModelloDanneggiato, the
    // failure naming the limit). Any earlier document and its replacements are dropped, also when
    // opening fails.
    bool Apri(const QString& percorso);
    // Takes an RTF document as it is.
    bool ApriRtf(const QByteArray& rtf);

    // Replaces every occurrence of `segnaposto` by `valore`. A placeholder that does not occur
    // replaces nothing and is no failure.
    bool Sostituisci(const QString& segnaposto, const QString& valore);

    // The document with every replacement made so far.
    QByteArray Documento() const;

    // Saves the document at `percorso`, in RTF whatever the name's extension. It is written to a
    // temporary file beside the target and renamed over it only when complete: a failure leaves
    // no partial file, and a file already there as it was.
    bool Salva(const QString& percorso);

    // The failure of the last call that returned false.
    ErroreDocumento Errore() const { return m_errore; }

private:
    bool fallito(ErroreDocumento errore);

    QByteArray m_rtf;
    TestoRtf m_testo;
    QList<std::pair<QString, QString>> m_sostituzioni;
    ErroreDocumento m_errore = ErroreDocumento::Nessuno;
};

// The document `rtf` (read into `testo` by LeggiRtf) with the replacements made as described above.
QByteArray SostituisciNelRtf(const QByteArray& rtf, const TestoRtf& testo,
                             const QList<std::pair<QString, QString>>& sostituzioni);
