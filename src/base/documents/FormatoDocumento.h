#pragma once

#include "ErroreDocumento.h"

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
// without bounds. A compound file is damaged as FileComposto.h tells, and when its "WordDocument"
// holds no Word header, or a Word 97 one without the table stream it names; an archive is damaged
// as ArchivioZip.h tells. Whatever a container says, telling its kind takes memory of the order of
// its size: no chain is followed further than the file has sectors, and every entry of an archive
// is inflated once, a piece at a time, without being kept.
//
// A template beyond one of the limits below is OltreLimite, and RiconosciFormato tells in `limite`
// which (the failure of ErroreDocumento.h that names it). The limits lie far beyond the largest
// real templates; behind them stand LibreOffice's own memory cap and time limit (LibreOffice.h,
// 1 GiB and 60 s), which stop whatever passes them and would take LibreOffice longer.
//
// What a part of an archive is follows from its name and the type the archive declares for it,
// never from its bytes. Its text (TestoTroppoGrande, TestoTroppoCompresso) is its XML: the parts
// whose name says XML (".xml", ".rels"), those a declaration gives an XML type (text/xml,
// application/xml or a type ending in "+xml", not a picture's: an OpenDocument manifest entry, an
// Office Open XML content type for the part or its extension), and those nothing declares.
// Pictures, SVG ones included, fonts and embedded objects count toward the archive's total only:
// LibreOffice parses an SVG picture only to draw it, and a part of any name or declared type it
// may yet parse as XML (a Word document's part named by its relationships, whatever its content
// type) is bounded, as every picture is, by that total and LibreOffice's own cap. (Of 60 MB
// within them, an SVG picture of tiny elements ran LibreOffice out of its memory in 10 s, empty
// paragraphs in a Word document's main part under a picture's name and type in 39 s; a 16 MB SVG
// picture was drawn in 13 s.) A flat OpenDocument text's text is its XML but for the pictures and
// objects it embeds in base64, each the content of an element office:binary-data holding nothing
// else; the file itself is bounded by DocumentoRtf::DimensioneMassimaModello.
enum class FormatoDocumento { Rtf, Word97, Word95, Docx, Odt, Fodt, Sconosciuto, Danneggiato, OltreLimite };

// What the entries of an archive may declare once inflated, in all: as much as the largest
// template (DocumentoRtf::DimensioneMassimaModello), so that pictures, fonts and other binary
// parts may be as large as a template allows (ContenutoTroppoGrande); and how many entries it
// may have (TroppeParti). A 48 MB picture took LibreOffice 21 s and 430 MB.
constexpr qint64 DimensioneMassimaArchivio = qint64(64) * 1024 * 1024;
constexpr int VociMassimeArchivio = 1000;

// A template's text, in all (TestoTroppoGrande). LibreOffice parses it at a cost that grows with
// every element. The largest real templates hold far less: Word 2010's two style parts take 1.08
// MB, a flat text with its logo's SVG embedded 1.06 MB, and LibreOffice's own Word document of
// 50,000 empty paragraphs 6.6 MB. At this limit LibreOffice converted ordinary text (paragraphs
// of a sentence) in 40 s and 790 MB, long paragraphs in 34 s and 210 MB, the empty paragraphs it
// writes itself in 27 s and 350 MB; empty paragraphs as short as XML writes them ran it out of its
// memory (Word's "<w:p/>" after 48 s, OpenDocument's "<text:p/>" after 24 s).
constexpr qint64 DimensioneMassimaTestoArchivio = qint64(16) * 1024 * 1024;
// A text part larger than SogliaRapportoCompressione inflates to at most
// RapportoMassimoCompressione times its compressed size (TestoTroppoCompresso). Real XML reaches
// about 250:1 (LibreOffice's documents of 50,000 empty paragraphs or 3,000 equal table rows,
// 165:1 to 253:1), a run of Word's shortest element ("<w:p/>") 682:1: only data of one to four
// bytes repeated, which is no XML, goes past 1,000:1, deflate's own bound being 1,032:1.
constexpr qint64 SogliaRapportoCompressione = qint64(1) * 1024 * 1024;
constexpr quint64 RapportoMassimoCompressione = 1000;

// What the stories of a Word 97 document (its main text, footnotes, headers, comments, endnotes
// and text boxes) may hold in all, in characters, each of which may be a paragraph
// (TroppiCaratteri): LibreOffice converted a document of 233,016 empty paragraphs in 17 s and
// 530 MB; a real template holds a few thousand characters.
constexpr qint64 CaratteriMassimiWord97 = 262'144;

// The kind of the template `dati`; when it is OltreLimite, `limite` (if given) tells which limit
// it passed.
FormatoDocumento RiconosciFormato(const QByteArray& dati, ErroreDocumento* limite = nullptr);
