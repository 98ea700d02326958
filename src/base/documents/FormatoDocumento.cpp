#include "FormatoDocumento.h"

#include "LettoreRtf.h"

#include <QByteArrayView>
#include <QString>
#include <QXmlStreamReader>
#include <QtEndian>

#include <optional>
#include <vector>

#include <zlib.h>

namespace {

// The file is read through a view: a QByteArray's own accessors may point at a shared empty
// string, which compilers then take for the array being read past.

// Little-endian numbers at `posizione` of `dati`; the caller has checked that they are there.
quint16 u16(QByteArrayView dati, qsizetype posizione)
{
    return qFromLittleEndian<quint16>(dati.constData() + posizione);
}

quint32 u32(QByteArrayView dati, qsizetype posizione)
{
    return qFromLittleEndian<quint32>(dati.constData() + posizione);
}

bool dentro(QByteArrayView dati, qint64 posizione, qint64 quanti)
{
    return posizione >= 0 && quanti >= 0 && posizione <= dati.size() && quanti <= dati.size() - posizione;
}

// ---- ZIP archives (OpenDocument, Office Open XML) -------------------------------------------------

// An entry of the archive as its central directory lists it: the directory, not the header before
// each entry's data, is what every tool keeps right (the sizes of an entry written as a stream
// are known only after its data, and the extra fields of the two headers may differ).
struct VoceArchivio {
    QByteArrayView nome;
    quint16 opzioni = 0;
    quint16 metodo = 0;
    quint32 dimensioneCompressa = 0;
    quint64 dimensione = 0; // of the data once inflated, as declared
    quint32 inizioIntestazione = 0;
};

constexpr quint32 FirmaFineDirectory = 0x06054b50;
constexpr quint32 FirmaVoceDirectory = 0x02014b50;
constexpr quint32 FirmaVoceLocale = 0x04034b50;
constexpr qsizetype LunghezzaFineDirectory = 22;
constexpr qsizetype LunghezzaVoceDirectory = 46;
constexpr qsizetype LunghezzaVoceLocale = 30;
constexpr quint16 Memorizzata = 0;
constexpr quint16 Compressa = 8; // deflate
constexpr quint16 Cifrata = 0x0001;
// A size too large for 32 bits, which the entry's extra field of 64-bit sizes then holds.
constexpr quint32 Dimensione64Bit = 0xFFFFFFFF;
constexpr quint16 CampoDimensioni64Bit = 0x0001;

// The size of an entry's data as its directory record at `p` declares it, `dichiarata` or,
// when that says so, the first value of the extra field of 64-bit sizes (the caller has checked
// that the record is whole). A size said to be elsewhere but not found stays as large as 32 bits
// can say.
quint64 dimensioneDichiarata(QByteArrayView dati, qint64 p, quint32 dichiarata)
{
    if (dichiarata != Dimensione64Bit)
        return dichiarata;
    qint64 campo = p + LunghezzaVoceDirectory + u16(dati, p + 28);
    const qint64 fine = campo + u16(dati, p + 30);
    while (campo + 4 <= fine) {
        const qint64 lunghezza = u16(dati, campo + 2);
        if (u16(dati, campo) == CampoDimensioni64Bit && lunghezza >= 8 && campo + 4 + 8 <= fine)
            return qFromLittleEndian<quint64>(dati.constData() + campo + 4);
        campo += 4 + lunghezza;
    }
    return dichiarata;
}

// The entries of the archive; nullopt when its directory cannot be read (a damaged or truncated
// file, or one split over several disks, or with the 64-bit directory only files beyond 4 GB need).
std::optional<std::vector<VoceArchivio>> vociArchivio(QByteArrayView dati)
{
    // The end of the directory is the last record of the file, before a comment of up to 64 KB.
    qsizetype fine = -1;
    const qsizetype primo = qMax(qsizetype(0), dati.size() - LunghezzaFineDirectory - 0xFFFF);
    for (qsizetype p = dati.size() - LunghezzaFineDirectory; p >= primo; --p) {
        if (u32(dati, p) == FirmaFineDirectory && p + LunghezzaFineDirectory + u16(dati, p + 20) <= dati.size()) {
            fine = p;
            break;
        }
    }
    if (fine < 0 || u16(dati, fine + 4) != 0 || u16(dati, fine + 6) != 0)
        return std::nullopt;
    const quint16 quante = u16(dati, fine + 10);
    const qint64 inizioDirectory = u32(dati, fine + 16);
    const qint64 lunghezzaDirectory = u32(dati, fine + 12);
    if (quante == 0xFFFF || !dentro(dati, inizioDirectory, lunghezzaDirectory)
        || inizioDirectory + lunghezzaDirectory > fine)
        return std::nullopt;

    std::vector<VoceArchivio> voci;
    qint64 p = inizioDirectory;
    const qint64 oltre = inizioDirectory + lunghezzaDirectory;
    for (quint16 i = 0; i < quante; ++i) {
        if (p + LunghezzaVoceDirectory > oltre || u32(dati, p) != FirmaVoceDirectory)
            return std::nullopt;
        VoceArchivio v;
        v.opzioni = u16(dati, p + 8);
        v.metodo = u16(dati, p + 10);
        v.dimensioneCompressa = u32(dati, p + 20);
        v.inizioIntestazione = u32(dati, p + 42);
        const qint64 lunghezzaNome = u16(dati, p + 28);
        const qint64 resto = lunghezzaNome + u16(dati, p + 30) + u16(dati, p + 32);
        if (p + LunghezzaVoceDirectory + resto > oltre)
            return std::nullopt;
        v.nome = dati.sliced(p + LunghezzaVoceDirectory, lunghezzaNome);
        v.dimensione = dimensioneDichiarata(dati, p, u32(dati, p + 24));
        voci.push_back(v);
        p += LunghezzaVoceDirectory + resto;
    }
    return voci;
}

// The first `massimo` bytes of an entry's data, as written or inflated; nullopt when they cannot be
// read.
std::optional<QByteArray> contenuto(QByteArrayView dati, const VoceArchivio& voce, qsizetype massimo)
{
    const qint64 intestazione = voce.inizioIntestazione;
    if (voce.opzioni & Cifrata || !dentro(dati, intestazione, LunghezzaVoceLocale)
        || u32(dati, intestazione) != FirmaVoceLocale)
        return std::nullopt;
    // The local header has its own name and extra field, whose length may differ from the
    // directory's.
    const qint64 inizio =
        intestazione + LunghezzaVoceLocale + u16(dati, intestazione + 26) + u16(dati, intestazione + 28);
    if (!dentro(dati, inizio, voce.dimensioneCompressa))
        return std::nullopt;
    const char* compressi = dati.constData() + inizio;
    if (voce.metodo == Memorizzata)
        return QByteArray(compressi, qMin(qsizetype(voce.dimensioneCompressa), massimo));
    if (voce.metodo != Compressa)
        return std::nullopt;
    QByteArray uscita(massimo, Qt::Uninitialized);
    z_stream flusso{};
    // Raw deflate data, without zlib's header and check.
    if (inflateInit2(&flusso, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    flusso.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressi));
    flusso.avail_in = uInt(voce.dimensioneCompressa);
    flusso.next_out = reinterpret_cast<Bytef*>(uscita.data());
    flusso.avail_out = uInt(massimo);
    const int esito = inflate(&flusso, Z_FINISH);
    const qsizetype scritti = qsizetype(flusso.total_out);
    const bool pieno = flusso.avail_out == 0 && (esito == Z_OK || esito == Z_BUF_ERROR);
    inflateEnd(&flusso);
    if (esito != Z_STREAM_END && !pieno)
        return std::nullopt;
    uscita.truncate(scritti);
    return uscita;
}

FormatoDocumento formatoArchivio(QByteArrayView dati)
{
    const std::optional<std::vector<VoceArchivio>> voci = vociArchivio(dati);
    // Damaged: for LibreOffice to refuse as a Word document.
    if (!voci)
        return FormatoDocumento::Docx;
    // LibreOffice would inflate all of it: more than any template holds is refused unread.
    quint64 dichiarati = 0;
    for (const VoceArchivio& voce : *voci) {
        dichiarati += qMin(voce.dimensione, quint64(DimensioneMassimaArchivio) + 1);
        if (dichiarati > quint64(DimensioneMassimaArchivio))
            return FormatoDocumento::Danneggiato;
    }
    bool testoOpenDocument = false;
    bool openXml = false;
    bool danneggiato = false;
    for (const VoceArchivio& voce : *voci) {
        if (voce.nome == "mimetype") {
            // Its type, as the text it holds: a text or a text's template, which LibreOffice reads alike.
            const std::optional<QByteArray> tipo = contenuto(dati, voce, 256);
            danneggiato = danneggiato || !tipo;
            if (tipo) {
                const QByteArray t = tipo->trimmed();
                testoOpenDocument = testoOpenDocument || t == "application/vnd.oasis.opendocument.text"
                                    || t == "application/vnd.oasis.opendocument.text-template";
            }
        } else if (voce.nome.compare("[Content_Types].xml", Qt::CaseInsensitive) == 0) {
            openXml = true;
        }
    }
    if (testoOpenDocument)
        return FormatoDocumento::Odt;
    // An archive whose type cannot be read is damaged, as one whose directory cannot.
    if (openXml || danneggiato)
        return FormatoDocumento::Docx;
    return FormatoDocumento::Sconosciuto;
}

// ---- Compound files (binary Word) ----------------------------------------------------------------

const QByteArray FirmaFileComposto("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr quint32 UltimoSettore = 0xFFFFFFFA; // higher numbers end a chain or mark a free sector
constexpr qsizetype LunghezzaVoceCartella = 128;
constexpr quint8 TipoFlusso = 2;
constexpr quint8 TipoRadice = 5;
constexpr quint32 NessunaVoce = 0xFFFFFFFF;
// The header of a Word document's main stream: its mark, and the version of the format.
constexpr quint16 MarcaWord = 0xA5EC;
constexpr quint16 MarcaWord6 = 0xA5DC;
constexpr quint16 VersioneWord97 = 0x00C1;

// A compound file: sectors of 512 or 4096 bytes after a header of one sector, chained by the
// file allocation table; a small stream lies in the mini stream in pieces of 64 bytes. A sector
// comes once in a chain, once among the sectors of the table and of the chain listing them, and
// a directory entry once in the directory's tree: a file where one comes back is damaged, and
// is read no further. Its chains are thus never longer than the file has sectors, and what is
// read of it never larger than the file.
class FileComposto {
public:
    explicit FileComposto(QByteArrayView dati)
        : m_dati(dati)
    {
    }

    // The first four bytes of the stream "WordDocument" of the root storage, which hold the
    // version mark and the format version of a Word document; empty when there is no such
    // stream; nullopt when the file cannot be read, and danneggiato() tells whether because
    // its structure comes back on itself.
    std::optional<QByteArray> intestazioneWord()
    {
        if (!dentro(m_dati, 0, 512) || u16(m_dati, 28) != 0xFFFE)
            return std::nullopt;
        const quint16 esponente = u16(m_dati, 30);
        if ((esponente != 9 && esponente != 12) || u16(m_dati, 32) != 6)
            return std::nullopt;
        m_settore = qsizetype(1) << esponente;
        m_settori = qMax(qsizetype(0), m_dati.size() / m_settore - 1);
        if (!leggiTabella())
            return std::nullopt;
        const std::optional<QByteArray> cartella = flusso(u32(m_dati, 48));
        if (!cartella || cartella->size() < LunghezzaVoceCartella || quint8(cartella->at(66)) != TipoRadice)
            return std::nullopt;
        const qsizetype voci = cartella->size() / LunghezzaVoceCartella;
        auto voce = [&](quint32 i) { return cartella->constData() + qsizetype(i) * LunghezzaVoceCartella; };

        // The root's children are a tree by their left and right siblings.
        std::vector<quint32> daVedere{qFromLittleEndian<quint32>(voce(0) + 76)};
        std::vector<bool> viste(size_t(voci), false);
        while (!daVedere.empty()) {
            const quint32 i = daVedere.back();
            daVedere.pop_back();
            if (i == NessunaVoce)
                continue;
            if (i >= quint32(voci))
                return std::nullopt;
            if (viste[i])
                return danno();
            viste[i] = true;
            const char* v = voce(i);
            daVedere.push_back(qFromLittleEndian<quint32>(v + 68));
            daVedere.push_back(qFromLittleEndian<quint32>(v + 72));
            const quint16 lunghezzaNome = qFromLittleEndian<quint16>(v + 64);
            if (quint8(v[66]) != TipoFlusso || lunghezzaNome < 2 || lunghezzaNome > 64)
                continue;
            QString nome;
            for (int c = 0; c + 1 < lunghezzaNome / 2; ++c)
                nome += QChar(qFromLittleEndian<quint16>(v + 2 * c));
            if (nome.compare(QLatin1String("WordDocument"), Qt::CaseInsensitive) != 0)
                continue;
            return inizioFlusso(qFromLittleEndian<quint32>(v + 116), qFromLittleEndian<quint32>(v + 120),
                                qFromLittleEndian<quint32>(voce(0) + 116));
        }
        return QByteArray();
    }

    bool danneggiato() const { return m_danneggiato; }

private:
    std::nullopt_t danno()
    {
        m_danneggiato = true;
        return std::nullopt;
    }

    const char* settore(quint32 numero) const
    {
        const qint64 posizione = (qint64(numero) + 1) * m_settore;
        if (numero > UltimoSettore || !dentro(m_dati, posizione, m_settore))
            return nullptr;
        return m_dati.constData() + posizione;
    }

    // The file allocation table, from the sectors the header lists and the chain of sectors that
    // lists the rest.
    bool leggiTabella()
    {
        const quint32 settoriTabella = u32(m_dati, 44);
        if (qint64(settoriTabella) * m_settore > m_dati.size())
            return false;
        // Each of these sectors holds the table or the list of it, and nothing else.
        std::vector<bool> usati(size_t(m_settori), false);
        const auto nuovo = [&](quint32 numero) {
            if (!settore(numero))
                return false;
            if (usati[numero]) {
                danno();
                return false;
            }
            usati[numero] = true;
            return true;
        };
        std::vector<quint32> elenco;
        for (int i = 0; i < 109 && elenco.size() < settoriTabella; ++i)
            elenco.push_back(u32(m_dati, 76 + 4 * i));
        const qsizetype perSettore = m_settore / 4;
        quint32 successivo = u32(m_dati, 68);
        for (quint32 passi = u32(m_dati, 72); elenco.size() < settoriTabella; --passi) {
            if (passi == 0 || !nuovo(successivo))
                return false;
            const char* s = settore(successivo);
            for (qsizetype i = 0; i < perSettore - 1 && elenco.size() < settoriTabella; ++i)
                elenco.push_back(qFromLittleEndian<quint32>(s + 4 * i));
            successivo = qFromLittleEndian<quint32>(s + 4 * (perSettore - 1));
        }
        m_tabella.clear();
        m_tabella.reserve(elenco.size() * size_t(perSettore));
        for (const quint32 numero : elenco) {
            if (!nuovo(numero))
                return false;
            const char* s = settore(numero);
            for (qsizetype i = 0; i < perSettore; ++i)
                m_tabella.push_back(qFromLittleEndian<quint32>(s + 4 * i));
        }
        return true;
    }

    // The sectors of the chain from `primo`, at most `massimo` of them; nullopt when the chain
    // leaves the file or the table, or comes back to a sector it passed.
    std::optional<std::vector<quint32>> catena(quint32 primo, size_t massimo)
    {
        std::vector<quint32> settori;
        std::vector<bool> passati(size_t(m_settori), false);
        for (quint32 s = primo; s <= UltimoSettore && settori.size() < massimo; s = m_tabella[s]) {
            if (s >= m_tabella.size() || !settore(s))
                return std::nullopt;
            if (passati[s])
                return danno();
            passati[s] = true;
            settori.push_back(s);
        }
        return settori;
    }

    // A whole stream of regular sectors (the directory).
    std::optional<QByteArray> flusso(quint32 primo)
    {
        const std::optional<std::vector<quint32>> settori = catena(primo, m_tabella.size());
        if (!settori)
            return std::nullopt;
        QByteArray dati;
        dati.reserve(qsizetype(settori->size()) * m_settore);
        for (const quint32 s : *settori)
            dati.append(settore(s), m_settore);
        return dati;
    }

    // The first four bytes of a stream of `lunghezza` bytes from sector `primo`; a stream
    // shorter than 4096 bytes lies in the mini stream, the root's own stream from sector
    // `radice`, in pieces of 64 bytes.
    std::optional<QByteArray> inizioFlusso(quint32 primo, quint32 lunghezza, quint32 radice)
    {
        if (lunghezza < 4)
            return std::nullopt;
        if (lunghezza >= u32(m_dati, 56)) {
            const char* s = settore(primo);
            return s ? std::optional<QByteArray>(QByteArray(s, 4)) : std::nullopt;
        }
        const qint64 posizione = qint64(primo) * 64;
        const std::optional<std::vector<quint32>> settori = catena(radice, size_t(posizione / m_settore) + 1);
        if (!settori || settori->size() <= size_t(posizione / m_settore))
            return std::nullopt;
        return QByteArray(settore(settori->back()) + posizione % m_settore, 4);
    }

    QByteArrayView m_dati;
    qsizetype m_settore = 512;
    qsizetype m_settori = 0; // in the file, after its header
    std::vector<quint32> m_tabella;
    bool m_danneggiato = false;
};

FormatoDocumento formatoFileComposto(QByteArrayView dati)
{
    FileComposto file(dati);
    const std::optional<QByteArray> word = file.intestazioneWord();
    if (file.danneggiato())
        return FormatoDocumento::Danneggiato;
    if (!word)
        return FormatoDocumento::Word97;
    if (word->isEmpty())
        return FormatoDocumento::Sconosciuto;
    const quint16 marca = u16(*word, 0);
    const quint16 versione = u16(*word, 2);
    // Word 6 and 95 wrote versions below 97's, under either mark; what is not a Word header is
    // a damaged document.
    if ((marca == MarcaWord || marca == MarcaWord6) && versione < VersioneWord97)
        return FormatoDocumento::Word95;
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
    if (OpenDocumentPiatto(dati))
        return FormatoDocumento::Fodt;
    return FormatoDocumento::Sconosciuto;
}
