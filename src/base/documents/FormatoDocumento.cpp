#include "FormatoDocumento.h"

#include "ArchivioZip.h"
#include "FileComposto.h"
#include "LettoreRtf.h"
#include "LetturaBinaria.h"

#include <QByteArrayView>
#include <QString>
#include <QXmlStreamReader>

#include <optional>
#include <vector>

using namespace binario;

namespace {

// ---- ZIP archives (OpenDocument, Office Open XML) -------------------------------------------------

FormatoDocumento formatoArchivio(QByteArrayView dati)
{
    const std::optional<std::vector<VoceArchivio>> voci = LeggiArchivio(dati);
    // LibreOffice would read what this reader cannot, more leniently and without bounds.
    if (!voci)
        return FormatoDocumento::Danneggiato;
    bool testoOpenDocument = false;
    bool openXml = false;
    for (const VoceArchivio& voce : *voci) {
        if (voce.nome == "mimetype") {
            // Its type, as the text it holds: a text or a text's template, which LibreOffice reads alike.
            const QByteArray t = voce.inizio.trimmed();
            testoOpenDocument = testoOpenDocument || t == "application/vnd.oasis.opendocument.text"
                                || t == "application/vnd.oasis.opendocument.text-template";
        } else if (voce.nome.compare("[Content_Types].xml", Qt::CaseInsensitive) == 0) {
            openXml = true;
        }
    }
    if (testoOpenDocument)
        return FormatoDocumento::Odt;
    if (openXml)
        return FormatoDocumento::Docx;
    return FormatoDocumento::Sconosciuto;
}

// ---- Compound files (binary Word) ----------------------------------------------------------------

const QByteArray FirmaFileComposto("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
// The header of a Word document's main stream: its mark, the version of the format, and the flag
// saying which of the two table streams a Word 97 document keeps its tables in.
constexpr quint16 MarcaWord = 0xA5EC;
constexpr quint16 MarcaWord6 = 0xA5DC;
constexpr quint16 VersioneWord97 = 0x00C1;
constexpr quint16 TabellaUno = 0x0200;

FormatoDocumento formatoFileComposto(QByteArrayView dati)
{
    const std::optional<RadiceFileComposto> radice = LeggiFileComposto(dati);
    if (!radice)
        return FormatoDocumento::Danneggiato;
    const QByteArray word = radice->wordDocument;
    if (word.isEmpty())
        return FormatoDocumento::Sconosciuto;
    const quint16 marca = u16(word, 0);
    const quint16 versione = u16(word, 2);
    // What is not a Word header is a damaged document.
    if (marca != MarcaWord && marca != MarcaWord6)
        return FormatoDocumento::Danneggiato;
    // Word 6 and 95 wrote versions below 97's, under either mark, and kept everything in the main
    // stream; Word 97 and later keep the tables in the table stream the header names.
    if (versione < VersioneWord97)
        return FormatoDocumento::Word95;
    const bool tabellaUno = u16(word, 10) & TabellaUno;
    if (!radice->flussi.contains(tabellaUno ? QStringLiteral("1Table") : QStringLiteral("0Table"), Qt::CaseInsensitive)
        || word.size() < LunghezzaIntestazioneWord)
        return FormatoDocumento::Danneggiato;
    // LibreOffice reads every character of every story: more than any template holds is refused.
    quint64 caratteri = 0;
    for (int i = 0; i < StorieWord97; ++i)
        caratteri += u32(word, InizioCaratteriWord97 + 4 * i);
    if (caratteri > quint64(CaratteriMassimiWord97))
        return FormatoDocumento::Danneggiato;
    return FormatoDocumento::Word97;
}

// ---- Flat OpenDocument -----------------------------------------------------------------------------

// XML whose root element is an office document of the text type.
bool OpenDocumentPiatto(const QByteArray& dati)
{
    const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    QXmlStreamReader xml(dati);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return xml.namespaceUri() == office && xml.name() == QLatin1String("document")
                   && xml.attributes().value(office, QStringLiteral("mimetype"))
                          == QLatin1String("application/vnd.oasis.opendocument.text");
    }
    return false;
}

} // namespace

FormatoDocumento RiconosciFormato(const QByteArray& dati)
{
    if (InizioRtf(dati) >= 0)
        return FormatoDocumento::Rtf;
    if (dati.startsWith(FirmaFileComposto))
        return formatoFileComposto(QByteArrayView(dati));
    if (dati.startsWith("PK\x03\x04"))
        return formatoArchivio(QByteArrayView(dati));
    // LibreOffice reads all of its XML, as it does an archive's text.
    if (OpenDocumentPiatto(dati))
        return dati.size() > DimensioneMassimaTestoArchivio ? FormatoDocumento::Danneggiato : FormatoDocumento::Fodt;
    return FormatoDocumento::Sconosciuto;
}
