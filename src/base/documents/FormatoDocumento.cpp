#include "FormatoDocumento.h"

#include "LettoreRtf.h"

#include <QByteArrayView>
#include <QStringList>
#include <QString>
#include <QXmlStreamReader>
#include <QtEndian>

#include <algorithm>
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

quint64 u64(QByteArrayView dati, qsizetype posizione)
{
    return qFromLittleEndian<quint64>(dati.constData() + posizione);
}

// ---- ZIP archives (OpenDocument, Office Open XML) -------------------------------------------------

// An entry of the archive as its central directory lists it: the directory, not the header before
// each entry's data, is what every tool keeps right (the sizes of an entry written as a stream
// are known only after its data, and the extra fields of the two headers may differ).
struct VoceArchivio {
    QByteArrayView nome;
    quint16 opzioni = 0;
    quint16 metodo = 0;
    quint32 crc = 0;
    quint64 dimensioneCompressa = 0;
    quint64 dimensione = 0; // of the data once inflated, as declared
    quint64 inizioIntestazione = 0;
    qint64 inizioDati = 0;  // after the local header
    QByteArray inizio;      // the first bytes of the data, once inflated
};

constexpr quint32 FirmaFineDirectory = 0x06054b50;
constexpr quint32 FirmaFineDirectory64 = 0x06064b50;
constexpr quint32 FirmaLocalizzatore64 = 0x07064b50;
constexpr quint32 FirmaVoceDirectory = 0x02014b50;
constexpr quint32 FirmaVoceLocale = 0x04034b50;
constexpr qsizetype LunghezzaFineDirectory = 22;
constexpr qsizetype LunghezzaFineDirectory64 = 56;
constexpr qsizetype LunghezzaLocalizzatore64 = 20;
constexpr qsizetype LunghezzaVoceDirectory = 46;
constexpr qsizetype LunghezzaVoceLocale = 30;
constexpr quint16 Memorizzata = 0;
constexpr quint16 Compressa = 8; // deflate
constexpr quint16 Cifrata = 0x0001;
// A count or size too large for the end record or a directory record, which the zip64 end
// record or the entry's zip64 extra field then holds.
constexpr quint16 Altrove16 = 0xFFFF;
constexpr quint32 Altrove32 = 0xFFFFFFFF;
constexpr quint16 CampoZip64 = 0x0001;
// How many bytes of each entry are kept: enough for the type in "mimetype", and to tell what
// may be XML.
constexpr qsizetype InizioConservato = 256;

// Where the central directory lies, how many entries it lists, and where it must end: at the zip64
// end record when there is one, otherwise at the end record.
struct Directory {
    quint64 voci = 0;
    quint64 inizio = 0;
    quint64 lunghezza = 0;
    quint64 fine = 0;
};

// The directory as the end records describe it; nullopt when they cannot be read as one archive
// on one disk: the last end record in the file whose comment does not reach the file's end, a
// second record that could be the end record as well, a disk other than the first, counts that
// differ, fields that say "in the zip64 record" without one, or a zip64 record that disagrees.
std::optional<Directory> directoryArchivio(QByteArrayView dati)
{
    const qsizetype ultimo = dati.size() - LunghezzaFineDirectory;
    const qsizetype primo = qMax(qsizetype(0), ultimo - 0xFFFF);
    qsizetype fine = -1;
    for (qsizetype p = ultimo; p >= primo; --p) {
        if (u32(dati, p) != FirmaFineDirectory)
            continue;
        const bool finoInFondo = p + LunghezzaFineDirectory + u16(dati, p + 20) == dati.size();
        if (fine < 0 && !finoInFondo)
            return std::nullopt;
        if (fine >= 0 && finoInFondo)
            return std::nullopt;
        if (fine < 0)
            fine = p;
    }
    if (fine < 0 || u16(dati, fine + 4) != 0 || u16(dati, fine + 6) != 0 || u16(dati, fine + 8) != u16(dati, fine + 10))
        return std::nullopt;
    Directory d{u16(dati, fine + 10), u32(dati, fine + 16), u32(dati, fine + 12), quint64(fine)};
    const bool altrove = d.voci == Altrove16 || d.inizio == Altrove32 || d.lunghezza == Altrove32;
    const qsizetype localizzatore = fine - LunghezzaLocalizzatore64;
    if (localizzatore < 0 || u32(dati, localizzatore) != FirmaLocalizzatore64)
        return altrove ? std::nullopt : std::optional<Directory>(d);

    // The zip64 end record, which the locator before the end record names, ends at the locator.
    const quint64 record = u64(dati, localizzatore + 8);
    if (u32(dati, localizzatore + 4) != 0 || u32(dati, localizzatore + 16) != 1
        || record > quint64(localizzatore) || quint64(localizzatore) - record < quint64(LunghezzaFineDirectory64))
        return std::nullopt;
    const qsizetype r = qsizetype(record);
    if (u32(dati, r) != FirmaFineDirectory64 || u64(dati, r + 4) != quint64(localizzatore - r - 12)
        || u32(dati, r + 16) != 0 || u32(dati, r + 20) != 0 || u64(dati, r + 24) != u64(dati, r + 32))
        return std::nullopt;
    const Directory d64{u64(dati, r + 32), u64(dati, r + 48), u64(dati, r + 40), quint64(r)};
    if ((d.voci != Altrove16 && d.voci != d64.voci) || (d.inizio != Altrove32 && d.inizio != d64.inizio)
        || (d.lunghezza != Altrove32 && d.lunghezza != d64.lunghezza))
        return std::nullopt;
    return d64;
}

// The entries of the archive; nullopt when its directory cannot be read whole, or lists more
// entries than an archive of a template may hold: every record in place, one after the other
// from the directory's start to its end, every size said to be in a zip64 extra field found there.
std::optional<std::vector<VoceArchivio>> vociArchivio(QByteArrayView dati, quint64* inizioDirectory)
{
    const std::optional<Directory> directory = directoryArchivio(dati);
    if (!directory || directory->voci > quint64(VociMassimeArchivio) || directory->inizio > directory->fine
        || directory->lunghezza != directory->fine - directory->inizio
        || directory->voci * LunghezzaVoceDirectory > directory->lunghezza)
        return std::nullopt;

    std::vector<VoceArchivio> voci;
    qint64 p = qint64(directory->inizio);
    const qint64 oltre = qint64(directory->fine);
    for (quint64 i = 0; i < directory->voci; ++i) {
        if (p + LunghezzaVoceDirectory > oltre || u32(dati, p) != FirmaVoceDirectory)
            return std::nullopt;
        VoceArchivio v;
        v.opzioni = u16(dati, p + 8);
        v.metodo = u16(dati, p + 10);
        v.crc = u32(dati, p + 16);
        v.dimensioneCompressa = u32(dati, p + 20);
        v.dimensione = u32(dati, p + 24);
        v.inizioIntestazione = u32(dati, p + 42);
        quint32 disco = u16(dati, p + 34);
        const qint64 lunghezzaNome = u16(dati, p + 28);
        const qint64 lunghezzaExtra = u16(dati, p + 30);
        const qint64 resto = lunghezzaNome + lunghezzaExtra + u16(dati, p + 32);
        if (p + LunghezzaVoceDirectory + resto > oltre)
            return std::nullopt;
        v.nome = dati.sliced(p + LunghezzaVoceDirectory, lunghezzaNome);

        // The values too large for their field follow in the zip64 extra field, in this order.
        if (v.dimensione == Altrove32 || v.dimensioneCompressa == Altrove32 || v.inizioIntestazione == Altrove32
            || disco == Altrove16) {
            qint64 campo = p + LunghezzaVoceDirectory + lunghezzaNome;
            const qint64 fineExtra = campo + lunghezzaExtra;
            qint64 valore = -1;
            qint64 resta = 0;
            while (campo + 4 <= fineExtra && campo + 4 + u16(dati, campo + 2) <= fineExtra) {
                if (u16(dati, campo) == CampoZip64) {
                    valore = campo + 4;
                    resta = u16(dati, campo + 2);
                    break;
                }
                campo += 4 + u16(dati, campo + 2);
            }
            const auto prossimo = [&](quint64& campoValore, qint64 byte) {
                if (valore < 0 || resta < byte)
                    return false;
                campoValore = byte == 8 ? u64(dati, valore) : u32(dati, valore);
                valore += byte;
                resta -= byte;
                return true;
            };
            quint64 discoLungo = disco;
            if ((v.dimensione == Altrove32 && !prossimo(v.dimensione, 8))
                || (v.dimensioneCompressa == Altrove32 && !prossimo(v.dimensioneCompressa, 8))
                || (v.inizioIntestazione == Altrove32 && !prossimo(v.inizioIntestazione, 8))
                || (disco == Altrove16 && !prossimo(discoLungo, 4)))
                return std::nullopt;
            disco = discoLungo == 0 ? 0 : 1;
        }
        if (disco != 0)
            return std::nullopt;
        voci.push_back(v);
        p += LunghezzaVoceDirectory + resto;
    }
    if (p != oltre)
        return std::nullopt;
    *inizioDirectory = directory->inizio;
    return voci;
}

// Whether an entry, by its first bytes, may be XML, which LibreOffice parses, at a cost that
// grows with each element: what starts, after any byte-order mark, blanks and the zeros of a wide
// encoding, with "<" (or EBCDIC's "<"), or holds nothing else in its first bytes. Anything else
// (a picture, a font, an embedded object) is no XML that LibreOffice could parse past its first
// byte.
bool Testo(QByteArrayView inizio)
{
    for (const char c : inizio) {
        switch (quint8(c)) {
        case 0x00: case 0x09: case 0x0A: case 0x0D: case 0x20: // blanks, and the zeros of UTF-16 and UTF-32
        case 0xEF: case 0xBB: case 0xBF: case 0xFE: case 0xFF: // byte-order marks
            continue;
        default:
            return c == '<' || quint8(c) == 0x4C;
        }
    }
    return true;
}

// The data of an entry read whole, once, without keeping it: it must be as large as its directory
// record declares, neither more nor less, with the check value it declares; its first bytes are
// kept in `voce.inizio`.
bool LeggiVoce(QByteArrayView dati, VoceArchivio& voce)
{
    const char* compressi = dati.constData() + voce.inizioDati;
    quint32 crc = quint32(crc32(0, nullptr, 0));
    quint64 letti = 0;
    const auto aggiungi = [&](const char* pezzo, qsizetype quanti) {
        crc = quint32(crc32(crc, reinterpret_cast<const Bytef*>(pezzo), uInt(quanti)));
        if (voce.inizio.size() < InizioConservato)
            voce.inizio.append(pezzo, qMin(quanti, InizioConservato - voce.inizio.size()));
        letti += quint64(quanti);
    };
    constexpr qsizetype Pezzo = 64 * 1024;
    if (voce.metodo == Memorizzata) {
        for (quint64 p = 0; p < voce.dimensioneCompressa; p += Pezzo)
            aggiungi(compressi + p, qsizetype(qMin(quint64(Pezzo), voce.dimensioneCompressa - p)));
        return letti == voce.dimensione && crc == voce.crc;
    }
    // An empty entry said to be deflated, as some tools write a folder, holds no data at all.
    if (voce.dimensione == 0 && voce.dimensioneCompressa == 0)
        return voce.crc == 0;
    QByteArray uscita(Pezzo, Qt::Uninitialized);
    z_stream flusso{};
    // Raw deflate data, without zlib's header and check.
    if (inflateInit2(&flusso, -MAX_WBITS) != Z_OK)
        return false;
    quint64 daDare = voce.dimensioneCompressa;
    int esito = Z_OK;
    while (esito == Z_OK && letti <= voce.dimensione) {
        if (flusso.avail_in == 0 && daDare > 0) {
            const uInt quanti = uInt(qMin(daDare, quint64(1) << 30));
            flusso.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressi))
                             + (voce.dimensioneCompressa - daDare);
            flusso.avail_in = quanti;
            daDare -= quanti;
        }
        flusso.next_out = reinterpret_cast<Bytef*>(uscita.data());
        flusso.avail_out = uInt(Pezzo);
        esito = inflate(&flusso, Z_NO_FLUSH);
        aggiungi(uscita.constData(), Pezzo - qsizetype(flusso.avail_out));
        // Data that ends before the stream does.
        if (esito == Z_BUF_ERROR || (esito == Z_OK && flusso.avail_in == 0 && daDare == 0 && flusso.avail_out > 0))
            break;
    }
    inflateEnd(&flusso);
    return esito == Z_STREAM_END && letti == voce.dimensione && crc == voce.crc;
}

// Whether every entry of the archive can be read whole within the limits of a template: each
// entry's data within the file, before the directory and apart from every other entry's, stored
// or deflated, not encrypted, as large as declared and true to its check value; the sizes
// declared within DimensioneMassimaArchivio in all, of what may be XML within
// DimensioneMassimaTestoArchivio in all, and of a large entry at most
// RapportoMassimoCompressione times its compressed size. The sizes are checked as declared before
// any data is inflated, so that inflating is bounded by them.
bool ArchivioLeggibile(QByteArrayView dati, quint64 inizioDirectory, std::vector<VoceArchivio>& voci)
{
    quint64 dichiarati = 0;
    for (VoceArchivio& voce : voci) {
        const qint64 intestazione = qint64(qMin(voce.inizioIntestazione, quint64(dati.size())));
        if (!dentro(dati, intestazione, LunghezzaVoceLocale) || u32(dati, intestazione) != FirmaVoceLocale)
            return false;
        // The local header has its own name and extra field, whose length may differ from the
        // directory's.
        voce.inizioDati =
            intestazione + LunghezzaVoceLocale + u16(dati, intestazione + 26) + u16(dati, intestazione + 28);
        if (voce.dimensioneCompressa > inizioDirectory
            || quint64(voce.inizioDati) > inizioDirectory - voce.dimensioneCompressa)
            return false;
        if (voce.opzioni & Cifrata || (voce.metodo != Memorizzata && voce.metodo != Compressa)
            || (voce.metodo == Memorizzata && voce.dimensione != voce.dimensioneCompressa))
            return false;
        if (voce.dimensione > quint64(DimensioneMassimaArchivio)
            || (voce.dimensione > quint64(SogliaRapportoCompressione)
                && voce.dimensione / RapportoMassimoCompressione > voce.dimensioneCompressa))
            return false;
        dichiarati += voce.dimensione;
        if (dichiarati > quint64(DimensioneMassimaArchivio))
            return false;
    }
    // No entry's data runs into the next entry's header: no byte belongs to two entries.
    std::vector<const VoceArchivio*> inOrdine;
    for (const VoceArchivio& voce : voci)
        inOrdine.push_back(&voce);
    std::sort(inOrdine.begin(), inOrdine.end(), [](const VoceArchivio* a, const VoceArchivio* b) {
        return a->inizioIntestazione < b->inizioIntestazione;
    });
    for (size_t i = 1; i < inOrdine.size(); ++i) {
        const VoceArchivio& prima = *inOrdine[i - 1];
        if (quint64(prima.inizioDati) + prima.dimensioneCompressa > inOrdine[i]->inizioIntestazione)
            return false;
    }
    quint64 testo = 0;
    for (VoceArchivio& voce : voci) {
        if (!LeggiVoce(dati, voce))
            return false;
        if (Testo(voce.inizio))
            testo += voce.dimensione;
        if (testo > quint64(DimensioneMassimaTestoArchivio))
            return false;
    }
    return true;
}

FormatoDocumento formatoArchivio(QByteArrayView dati)
{
    quint64 inizioDirectory = 0;
    std::optional<std::vector<VoceArchivio>> voci = vociArchivio(dati, &inizioDirectory);
    // LibreOffice would read what this reader cannot, more leniently and without bounds.
    if (!voci || !ArchivioLeggibile(dati, inizioDirectory, *voci))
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
constexpr quint32 FineCatena = 0xFFFFFFFE;
constexpr qsizetype LunghezzaVoceCartella = 128;
constexpr quint8 TipoCartella = 1;
constexpr quint8 TipoFlusso = 2;
constexpr quint8 TipoRadice = 5;
constexpr quint32 NessunaVoce = 0xFFFFFFFF;
constexpr quint32 LimiteMiniFlusso = 4096; // a smaller stream lies in the mini stream
constexpr qsizetype LunghezzaMiniSettore = 64;
// The header of a Word document's main stream: its mark, the version of the format, and the flag
// saying which of the two table streams a Word 97 document keeps its tables in.
constexpr quint16 MarcaWord = 0xA5EC;
constexpr quint16 MarcaWord6 = 0xA5DC;
constexpr quint16 VersioneWord97 = 0x00C1;
constexpr quint16 TabellaUno = 0x0200;
// A Word header starts with the mark, the version and the flags; a Word 97 header holds, from
// offset 0x4C, the number of characters of each story (the main text, footnotes, headers,
// a reserved count, comments, endnotes, text boxes, text boxes of headers).
constexpr qsizetype LunghezzaMinimaWord = 12;
constexpr qsizetype InizioCaratteriWord97 = 0x4C;
constexpr int StorieWord97 = 8;
constexpr qsizetype LunghezzaIntestazioneWord = InizioCaratteriWord97 + 4 * StorieWord97;

// A compound file: sectors of 512 or 4096 bytes after a header of one sector, chained by the
// file allocation table, whose own sectors the header lists and a chain of sectors lists further;
// a stream smaller than 4096 bytes lies in the mini stream (the root's stream) in pieces of 64
// bytes chained by the mini table. Every chain, table and the directory's tree is walked once,
// before anything is taken from the file: a sector belongs to one chain or table, once; a piece
// of the mini stream to one stream, once; a directory entry is met once in the tree; every stream
// of the tree lies within the file (or the mini stream) and its chain holds its declared size.
// A file where any of this fails is damaged, read no further. Its chains are thus never longer
// than the file has sectors, and what is kept of it never larger than the file.
class FileComposto {
public:
    explicit FileComposto(QByteArrayView dati)
        : m_dati(dati)
    {
    }

    // Whether the whole structure is sound; then WordDocument() and Flusso() tell what the root
    // storage holds.
    bool Leggi()
    {
        if (!dentro(m_dati, 0, 512) || u16(m_dati, 28) != 0xFFFE)
            return false;
        const quint16 esponente = u16(m_dati, 30);
        if ((esponente != 9 && esponente != 12) || u16(m_dati, 32) != 6 || u32(m_dati, 56) != LimiteMiniFlusso)
            return false;
        m_settore = qsizetype(1) << esponente;
        // The last sector may stop short of its end: of a stream's last sector only the bytes it
        // holds need be in the file.
        m_settori = qMax(qsizetype(0), (m_dati.size() - 1) / m_settore);
        // Version 3 files leave the high half of a stream's size undefined.
        m_dimensioni64 = u16(m_dati, 26) >= 4;
        m_usati.assign(size_t(m_settori), false);
        if (!leggiTabella())
            return false;
        const std::optional<std::vector<quint32>> settoriCartella = catenaIntera(u32(m_dati, 48));
        if (!settoriCartella || settoriCartella->empty())
            return false;
        m_cartella.reserve(qsizetype(settoriCartella->size()) * m_settore);
        for (const quint32 s : *settoriCartella)
            m_cartella.append(m_dati.constData() + posizione(s), m_settore);
        m_voci = m_cartella.size() / LunghezzaVoceCartella;
        if (quint8(voce(0)[66]) != TipoRadice || !leggiMiniFlusso())
            return false;
        return leggiAlbero();
    }

    // The first bytes of the root's stream "WordDocument" (LunghezzaIntestazioneWord, or all of a
    // shorter stream), empty when the root holds no such stream.
    QByteArray WordDocument() const { return m_word; }

    // Whether the root storage holds a stream of this name.
    bool Flusso(const QString& nome) const { return m_flussiRadice.contains(nome, Qt::CaseInsensitive); }

private:
    qint64 posizione(quint32 settore) const { return (qint64(settore) + 1) * m_settore; }

    // Sector `s` taken by a chain or table, whose `byte` first bytes must be in the file.
    bool prendi(quint32 s, qint64 byte)
    {
        if (qint64(s) >= m_settori || m_usati[s] || !dentro(m_dati, posizione(s), byte))
            return false;
        m_usati[s] = true;
        return true;
    }

    // The file allocation table, from the sectors the header lists and the chain of sectors that
    // lists the rest.
    bool leggiTabella()
    {
        const quint32 settoriTabella = u32(m_dati, 44);
        if (qint64(settoriTabella) > m_settori)
            return false;
        std::vector<quint32> elenco;
        for (int i = 0; i < 109 && elenco.size() < settoriTabella; ++i)
            elenco.push_back(u32(m_dati, 76 + 4 * i));
        const qsizetype perSettore = m_settore / 4;
        quint32 successivo = u32(m_dati, 68);
        for (quint32 passi = u32(m_dati, 72); elenco.size() < settoriTabella; --passi) {
            if (passi == 0 || !prendi(successivo, m_settore))
                return false;
            const char* s = m_dati.constData() + posizione(successivo);
            for (qsizetype i = 0; i < perSettore - 1 && elenco.size() < settoriTabella; ++i)
                elenco.push_back(qFromLittleEndian<quint32>(s + 4 * i));
            successivo = qFromLittleEndian<quint32>(s + 4 * (perSettore - 1));
        }
        m_tabella.reserve(elenco.size() * size_t(perSettore));
        for (const quint32 numero : elenco) {
            if (!prendi(numero, m_settore))
                return false;
            const char* s = m_dati.constData() + posizione(numero);
            for (qsizetype i = 0; i < perSettore; ++i)
                m_tabella.push_back(qFromLittleEndian<quint32>(s + 4 * i));
        }
        return true;
    }

    // The sectors of the chain from `primo` to its end mark, each taken; nullopt when the chain
    // leaves the table or the file, or comes to a sector already taken. The sectors up to the
    // `byte` bytes the chain holds must be in the file, whole but for the last.
    std::optional<std::vector<quint32>> catena(quint32 primo, quint64 byte)
    {
        std::vector<quint32> settori;
        for (quint32 s = primo; s != FineCatena; s = m_tabella[s]) {
            const quint64 tenuti = quint64(settori.size()) * quint64(m_settore);
            const qint64 qui = tenuti >= byte ? 0 : qint64(qMin(byte - tenuti, quint64(m_settore)));
            if (s >= m_tabella.size() || !prendi(s, qui))
                return std::nullopt;
            settori.push_back(s);
        }
        if (quint64(settori.size()) * quint64(m_settore) < byte)
            return std::nullopt;
        return settori;
    }

    // A chain of whole sectors (the directory, the mini table).
    std::optional<std::vector<quint32>> catenaIntera(quint32 primo)
    {
        std::optional<std::vector<quint32>> settori = catena(primo, 0);
        if (settori) {
            for (const quint32 s : *settori) {
                if (!dentro(m_dati, posizione(s), m_settore))
                    return std::nullopt;
            }
        }
        return settori;
    }

    const char* voce(quint32 i) const { return m_cartella.constData() + qsizetype(i) * LunghezzaVoceCartella; }

    quint64 dimensione(const char* v) const
    {
        return m_dimensioni64 ? qFromLittleEndian<quint64>(v + 120) : qFromLittleEndian<quint32>(v + 120);
    }

    // The mini table and the mini stream, the root's own stream.
    bool leggiMiniFlusso()
    {
        const quint32 primaMini = u32(m_dati, 60);
        if (primaMini != FineCatena) {
            const std::optional<std::vector<quint32>> settori = catenaIntera(primaMini);
            if (!settori)
                return false;
            for (const quint32 s : *settori) {
                for (qsizetype i = 0; i < m_settore / 4; ++i)
                    m_miniTabella.push_back(qFromLittleEndian<quint32>(m_dati.constData() + posizione(s) + 4 * i));
            }
        }
        m_dimensioneMini = dimensione(voce(0));
        if (m_dimensioneMini == 0)
            return true;
        std::optional<std::vector<quint32>> settori =
            catena(qFromLittleEndian<quint32>(voce(0) + 116), m_dimensioneMini);
        if (!settori)
            return false;
        m_settoriMini = std::move(*settori);
        m_miniUsati.assign(size_t((m_dimensioneMini + LunghezzaMiniSettore - 1) / LunghezzaMiniSettore), false);
        return true;
    }

    // The pieces of a small stream of `byte` bytes from piece `primo`, each taken, within the mini
    // stream; false as catena() gives nullopt. Its first `quanti` bytes (or all of it) in `inizio`.
    bool catenaMini(quint32 primo, quint64 byte, QByteArray* inizio, qsizetype quanti)
    {
        quint64 tenuti = 0;
        for (quint32 s = primo; s != FineCatena; s = m_miniTabella[s]) {
            if (s >= m_miniTabella.size() || s >= m_miniUsati.size() || m_miniUsati[s])
                return false;
            m_miniUsati[s] = true;
            const quint64 qui = tenuti >= byte ? 0 : qMin(byte - tenuti, quint64(LunghezzaMiniSettore));
            if (quint64(s) * LunghezzaMiniSettore + qui > m_dimensioneMini)
                return false;
            const qsizetype manca = quanti - inizio->size();
            if (manca > 0 && qui > 0) {
                const quint64 nelFlusso = quint64(s) * LunghezzaMiniSettore;
                const qint64 posizioneNelFile = posizione(m_settoriMini[size_t(nelFlusso / quint64(m_settore))])
                                                + qint64(nelFlusso % quint64(m_settore));
                inizio->append(m_dati.constData() + posizioneNelFile, qMin(manca, qsizetype(qui)));
            }
            tenuti += LunghezzaMiniSettore;
        }
        return tenuti >= byte;
    }

    // Every entry of the directory's tree from the root: the children of a storage are a tree by
    // their left and right siblings, each met once; every stream's chain walked.
    bool leggiAlbero()
    {
        std::vector<bool> viste(size_t(m_voci), false);
        viste[0] = true;
        // Entries to visit, and whether they are the root's children.
        std::vector<std::pair<quint32, bool>> daVedere{{qFromLittleEndian<quint32>(voce(0) + 76), true}};
        while (!daVedere.empty()) {
            const auto [i, nellaRadice] = daVedere.back();
            daVedere.pop_back();
            if (i == NessunaVoce)
                continue;
            if (i >= quint32(m_voci) || viste[i])
                return false;
            viste[i] = true;
            const char* v = voce(i);
            const quint8 tipo = quint8(v[66]);
            const quint16 lunghezzaNome = qFromLittleEndian<quint16>(v + 64);
            const quint32 figlio = qFromLittleEndian<quint32>(v + 76);
            if ((tipo != TipoFlusso && tipo != TipoCartella) || lunghezzaNome < 2 || lunghezzaNome > 64
                || lunghezzaNome % 2 != 0 || (tipo == TipoFlusso && figlio != NessunaVoce))
                return false;
            daVedere.push_back({qFromLittleEndian<quint32>(v + 68), nellaRadice});
            daVedere.push_back({qFromLittleEndian<quint32>(v + 72), nellaRadice});
            if (tipo == TipoCartella) {
                daVedere.push_back({figlio, false});
                continue;
            }
            const quint64 byte = dimensione(v);
            QByteArray inizio;
            if (byte > 0) {
                const quint32 primo = qFromLittleEndian<quint32>(v + 116);
                if (byte < LimiteMiniFlusso) {
                    if (!catenaMini(primo, byte, &inizio, LunghezzaIntestazioneWord))
                        return false;
                } else {
                    const std::optional<std::vector<quint32>> settori = catena(primo, byte);
                    if (!settori)
                        return false;
                    // Its first sector holds at least 4096 bytes of it.
                    inizio = QByteArray(m_dati.constData() + posizione(settori->front()), LunghezzaIntestazioneWord);
                }
            }
            if (!nellaRadice)
                continue;
            QString nome;
            for (int c = 0; c + 1 < lunghezzaNome / 2; ++c)
                nome += QChar(qFromLittleEndian<quint16>(v + 2 * c));
            // Two entries of one name: which of them a reader takes is its own choice.
            if (m_flussiRadice.contains(nome, Qt::CaseInsensitive))
                return false;
            m_flussiRadice << nome;
            if (nome.compare(QLatin1String("WordDocument"), Qt::CaseInsensitive) == 0) {
                if (byte < quint64(LunghezzaMinimaWord))
                    return false;
                m_word = inizio;
            }
        }
        return true;
    }

    QByteArrayView m_dati;
    qsizetype m_settore = 512;
    qsizetype m_settori = 0; // begun in the file, after its header
    bool m_dimensioni64 = false;
    std::vector<bool> m_usati;
    std::vector<quint32> m_tabella;
    QByteArray m_cartella;
    qsizetype m_voci = 0;
    std::vector<quint32> m_miniTabella;
    std::vector<quint32> m_settoriMini;
    quint64 m_dimensioneMini = 0;
    std::vector<bool> m_miniUsati;
    QStringList m_flussiRadice;
    QByteArray m_word;
};

FormatoDocumento formatoFileComposto(QByteArrayView dati)
{
    FileComposto file(dati);
    if (!file.Leggi())
        return FormatoDocumento::Danneggiato;
    const QByteArray word = file.WordDocument();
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
    if (!file.Flusso(tabellaUno ? QStringLiteral("1Table") : QStringLiteral("0Table"))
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
