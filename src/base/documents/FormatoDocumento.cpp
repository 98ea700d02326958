#include "FormatoDocumento.h"

#include "ArchivioZip.h"
#include "FileComposto.h"
#include "LettoreRtf.h"
#include "LetturaBinaria.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>
#include <vector>

using namespace binario;

namespace {

// A refusal for going past the limit `quale`, told in `limite`.
FormatoDocumento oltre(ErroreDocumento* limite, ErroreDocumento quale)
{
    *limite = quale;
    return FormatoDocumento::OltreLimite;
}

// ---- ZIP archives (OpenDocument, Office Open XML) -------------------------------------------------

// The parts of an archive that declare the others: an OpenDocument manifest, Office Open XML's
// content types. Such a part is read only up to this size, far beyond one listing as many parts
// as an archive may hold; a larger one declares nothing.
constexpr quint64 DimensioneMassimaDichiarazioni = 1024 * 1024;
const QString NamespaceManifest = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
const QString NamespaceTipi = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");

// Whether a media or content type is that of XML ("text/xml", "application/rdf+xml", Word's
// "...wordprocessingml.styles+xml"), and not of a picture, a sound, a video or a font, which SVG
// ("image/svg+xml") is.
bool TipoXml(QStringView tipo)
{
    const QString t = tipo.split(QLatin1Char(';')).front().trimmed().toString().toLower();
    static const QStringList media{QStringLiteral("image/"), QStringLiteral("audio/"), QStringLiteral("video/"),
                                   QStringLiteral("font/"), QStringLiteral("model/")};
    if (std::any_of(media.cbegin(), media.cend(), [&t](const QString& m) { return t.startsWith(m); }))
        return false;
    return t.endsWith(QLatin1String("/xml")) || t.endsWith(QLatin1String("+xml"));
}

// What the parts of an archive are, by their names and the types their archive declares for
// them, never by what their bytes look like: text is XML, which LibreOffice parses at a cost that
// grows with every element; the rest (pictures, fonts, embedded objects) is data it keeps or
// draws. A part is text when its name says XML (".xml", ".rels"), when a declaration gives it an
// XML type (its manifest entry, its content type by name or, failing that, by extension), or when
// nothing declares it at all. Only the declarations of the archive's own parts and extensions
// are kept, however many it holds.
class PartiArchivio {
public:
    PartiArchivio(QByteArrayView dati, const std::vector<VoceArchivio>& voci)
    {
        for (const VoceArchivio& voce : voci) {
            const QString nome = QString::fromUtf8(voce.nome).toLower();
            m_parti.insert(nome, std::nullopt);
            if (const QString e = estensione(nome); !e.isEmpty())
                m_estensioni.insert(e, std::nullopt);
        }
        for (const VoceArchivio& voce : voci) {
            if (voce.dimensione > DimensioneMassimaDichiarazioni)
                continue;
            if (voce.nome == "META-INF/manifest.xml")
                leggiManifest(DatiVoce(dati, voce));
            else if (voce.nome.compare("[Content_Types].xml", Qt::CaseInsensitive) == 0)
                leggiTipi(DatiVoce(dati, voce));
        }
    }

    bool Testo(QByteArrayView nomeVoce) const
    {
        const QString nome = QString::fromUtf8(nomeVoce).toLower();
        if (nome.endsWith(QLatin1String(".xml")) || nome.endsWith(QLatin1String(".rels")))
            return true;
        if (const std::optional<bool> parte = m_parti.value(nome))
            return *parte;
        if (const std::optional<bool> tipo = m_estensioni.value(estensione(nome)))
            return *tipo;
        return true;
    }

private:
    // The extension of a part's name, after the last dot of its last segment; empty when none.
    static QString estensione(const QString& nome)
    {
        const qsizetype punto = nome.lastIndexOf(QLatin1Char('.'));
        return punto > nome.lastIndexOf(QLatin1Char('/')) ? nome.mid(punto + 1) : QString();
    }

    // A declaration of the part or extension `nome`, if the archive has it. Two declarations of
    // one: text if either says so.
    static void dichiara(QHash<QString, std::optional<bool>>& dichiarazioni, const QString& nome, QStringView tipo)
    {
        const auto d = dichiarazioni.find(nome.toLower());
        if (d != dichiarazioni.end() && !tipo.trimmed().isEmpty())
            *d = d->value_or(false) || TipoXml(tipo);
    }

    // <manifest:file-entry manifest:full-path="Pictures/logo.svg" manifest:media-type="image/svg+xml"/>
    void leggiManifest(const QByteArray& manifest)
    {
        QXmlStreamReader xml(manifest);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.namespaceUri() != NamespaceManifest
                || xml.name() != QLatin1String("file-entry"))
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            dichiara(m_parti, a.value(NamespaceManifest, QStringLiteral("full-path")).toString(),
                     a.value(NamespaceManifest, QStringLiteral("media-type")));
        }
    }

    // <Default Extension="svg" ContentType="image/svg+xml"/>, and for one part (its name an address
    // from the archive's root) <Override PartName="/word/styles.xml" ContentType="...+xml"/>.
    void leggiTipi(const QByteArray& tipi)
    {
        QXmlStreamReader xml(tipi);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.namespaceUri() != NamespaceTipi)
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            const QStringView tipo = a.value(QStringLiteral("ContentType"));
            if (xml.name() == QLatin1String("Default")) {
                dichiara(m_estensioni, a.value(QStringLiteral("Extension")).toString(), tipo);
            } else if (xml.name() == QLatin1String("Override")) {
                QString parte = QUrl::fromPercentEncoding(a.value(QStringLiteral("PartName")).toUtf8());
                if (parte.startsWith(QLatin1Char('/')))
                    parte.remove(0, 1);
                dichiara(m_parti, parte, tipo);
            }
        }
    }

    // By the name of each part, and each extension, in lower case: whether it is declared XML,
    // nullopt while undeclared.
    QHash<QString, std::optional<bool>> m_parti;
    QHash<QString, std::optional<bool>> m_estensioni;
};

FormatoDocumento formatoArchivio(QByteArrayView dati, ErroreDocumento* limite)
{
    std::vector<VoceArchivio> voci;
    switch (LeggiArchivio(dati, VociMassimeArchivio, quint64(DimensioneMassimaArchivio), voci)) {
    case EsitoArchivio::Letto:
        break;
    // LibreOffice would read what this reader cannot, more leniently and without bounds.
    case EsitoArchivio::Danneggiato:
        return FormatoDocumento::Danneggiato;
    case EsitoArchivio::TroppeVoci:
        return oltre(limite, ErroreDocumento::TroppeParti);
    case EsitoArchivio::TroppoGrande:
        return oltre(limite, ErroreDocumento::ContenutoTroppoGrande);
    }
    bool testoOpenDocument = false;
    bool openXml = false;
    for (const VoceArchivio& voce : voci) {
        if (voce.nome == "mimetype") {
            // Its type, as the text it holds: a text or a text's template, which LibreOffice reads alike.
            const QByteArray t = voce.inizio.trimmed();
            testoOpenDocument = testoOpenDocument || t == "application/vnd.oasis.opendocument.text"
                                || t == "application/vnd.oasis.opendocument.text-template";
        } else if (voce.nome.compare("[Content_Types].xml", Qt::CaseInsensitive) == 0) {
            openXml = true;
        }
    }
    if (!testoOpenDocument && !openXml)
        return FormatoDocumento::Sconosciuto;

    const PartiArchivio parti(dati, voci);
    quint64 testo = 0;
    for (const VoceArchivio& voce : voci) {
        if (!parti.Testo(voce.nome))
            continue;
        if (voce.dimensione > quint64(SogliaRapportoCompressione)
            && voce.dimensione / RapportoMassimoCompressione > voce.dimensioneCompressa)
            return oltre(limite, ErroreDocumento::TestoTroppoCompresso);
        testo += voce.dimensione;
    }
    if (testo > quint64(DimensioneMassimaTestoArchivio))
        return oltre(limite, ErroreDocumento::TestoTroppoGrande);
    return testoOpenDocument ? FormatoDocumento::Odt : FormatoDocumento::Docx;
}

// ---- Compound files (binary Word) ----------------------------------------------------------------

const QByteArray FirmaFileComposto("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
// The header of a Word document's main stream: its mark, the version of the format, and the flag
// saying which of the two table streams a Word 97 document keeps its tables in.
constexpr quint16 MarcaWord = 0xA5EC;
constexpr quint16 MarcaWord6 = 0xA5DC;
constexpr quint16 VersioneWord97 = 0x00C1;
constexpr quint16 TabellaUno = 0x0200;

FormatoDocumento formatoFileComposto(QByteArrayView dati, ErroreDocumento* limite)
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
        return oltre(limite, ErroreDocumento::TroppiCaratteri);
    return FormatoDocumento::Word97;
}

// ---- Flat OpenDocument -----------------------------------------------------------------------------

bool Spazio(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whether `dati` holds nothing but base64 and blanks.
bool Base64(QByteArrayView dati)
{
    return std::all_of(dati.begin(), dati.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/'
               || c == '=' || Spazio(c);
    });
}

// Where the tag that starts at `p` ends, at its ">" past its attributes' quoted values; -1 when it
// does not.
qsizetype FineTag(QByteArrayView dati, qsizetype p)
{
    char virgolette = 0;
    for (qsizetype q = p + 1; q < dati.size(); ++q) {
        if (virgolette != 0) {
            if (dati[q] == virgolette)
                virgolette = 0;
        } else if (dati[q] == '"' || dati[q] == '\'') {
            virgolette = dati[q];
        } else if (dati[q] == '>') {
            return q;
        }
    }
    return -1;
}

// The bytes of the pictures and objects a flat OpenDocument text embeds: the content of each
// element named `elemento` that holds nothing but base64 up to its end tag. The markup is walked
// as XML writes it, without keeping anything: comments, CDATA sections and processing
// instructions whole, a tag with its attributes' quoted values; after a document type declaration
// nothing more is taken for binary data.
qint64 DatiBinari(QByteArrayView dati, QByteArrayView elemento)
{
    const QByteArray chiusura = "</" + elemento.toByteArray();
    const auto dopo = [&dati](qsizetype da, QByteArrayView fine) {
        const qsizetype f = dati.indexOf(fine, da);
        return f < 0 ? dati.size() : f + fine.size();
    };
    qint64 binari = 0;
    for (qsizetype p = dati.indexOf('<'); p >= 0 && p < dati.size(); p = dati.indexOf('<', p)) {
        const QByteArrayView qui = dati.sliced(p);
        if (qui.startsWith("<!--")) {
            p = dopo(p + 4, "-->");
        } else if (qui.startsWith("<![CDATA[")) {
            p = dopo(p + 9, "]]>");
        } else if (qui.startsWith("<?")) {
            p = dopo(p + 2, "?>");
        } else if (qui.startsWith("<!")) {
            break;
        } else {
            const qsizetype fine = FineTag(dati, p);
            if (fine < 0)
                break;
            const QByteArrayView tag = dati.sliced(p + 1, fine - p - 1);
            p = fine + 1;
            if (!tag.startsWith(elemento) || tag.endsWith('/')
                || (tag.size() > elemento.size() && !Spazio(tag[elemento.size()])))
                continue;
            // Its content, up to the next markup, and that markup its end tag.
            const qsizetype contenuto = p;
            p = dati.indexOf('<', p);
            if (p < 0)
                break;
            const QByteArrayView dopoContenuto = dati.sliced(p);
            if (Base64(dati.sliced(contenuto, p - contenuto)) && dopoContenuto.startsWith(chiusura)
                && dopoContenuto.size() > chiusura.size()
                && (dopoContenuto[chiusura.size()] == '>' || Spazio(dopoContenuto[chiusura.size()])))
                binari += p - contenuto;
        }
    }
    return binari;
}

// The bytes of a flat OpenDocument text's XML that LibreOffice parses as elements: all of it but
// the pictures and objects it embeds in base64, each the content of an element office:binary-data
// that holds nothing else; -1 when `dati` is no XML whose root element is an office document of
// the text type.
qint64 testoOpenDocumentPiatto(const QByteArray& dati)
{
    const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    // Given a piece at a time, as far as the root: given whole, the reader would hold all of it
    // decoded.
    constexpr qsizetype Pezzo = 64 * 1024;
    QXmlStreamReader xml;
    for (qsizetype dato = 0; xml.readNext() != QXmlStreamReader::StartElement;) {
        if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && dato < dati.size()) {
            xml.addData(dati.mid(dato, Pezzo));
            dato += Pezzo;
        } else if (xml.hasError() || xml.atEnd()) {
            return -1;
        }
    }
    if (xml.namespaceUri() != office || xml.name() != QLatin1String("document")
        || xml.attributes().value(office, QStringLiteral("mimetype"))
               != QLatin1String("application/vnd.oasis.opendocument.text"))
        return -1;
    // Under the prefix the root gives the office namespace, as LibreOffice writes it.
    const QByteArray binari = xml.prefix().isEmpty() ? QByteArray("binary-data")
                                                     : xml.prefix().toUtf8() + ":binary-data";
    return dati.size() - DatiBinari(QByteArrayView(dati), binari);
}

} // namespace

FormatoDocumento RiconosciFormato(const QByteArray& dati, ErroreDocumento* limite)
{
    ErroreDocumento nessuno = ErroreDocumento::Nessuno;
    if (!limite)
        limite = &nessuno;
    *limite = ErroreDocumento::Nessuno;
    if (InizioRtf(dati) >= 0)
        return FormatoDocumento::Rtf;
    if (dati.startsWith(FirmaFileComposto))
        return formatoFileComposto(QByteArrayView(dati), limite);
    if (dati.startsWith("PK\x03\x04"))
        return formatoArchivio(QByteArrayView(dati), limite);
    // LibreOffice parses all of its XML, as it does an archive's text.
    const qint64 testo = testoOpenDocumentPiatto(dati);
    if (testo < 0)
        return FormatoDocumento::Sconosciuto;
    return testo > DimensioneMassimaTestoArchivio ? oltre(limite, ErroreDocumento::TestoTroppoGrande)
                                                  : FormatoDocumento::Fodt;
}
