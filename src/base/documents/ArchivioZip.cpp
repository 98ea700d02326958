#include "ArchivioZip.h"

#include "LetturaBinaria.h"

#include <algorithm>
#include <optional>

#include <zlib.h>

using namespace binario;

namespace {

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
// How many bytes of each entry are kept: enough for the type in "mimetype".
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

// The entries of the archive, in `voci`: Danneggiato when its directory cannot be read whole,
// every record in place, one after the other from the directory's start to its end, every size
// said to be in a zip64 extra field found there; TroppeVoci when it lists more than `vociMassime`
// entries, told before any is read.
EsitoArchivio vociArchivio(QByteArrayView dati, int vociMassime, std::vector<VoceArchivio>& voci,
                           quint64* inizioDirectory)
{
    const std::optional<Directory> directory = directoryArchivio(dati);
    if (!directory || directory->inizio > directory->fine || directory->lunghezza != directory->fine - directory->inizio
        || directory->voci > directory->lunghezza / quint64(LunghezzaVoceDirectory))
        return EsitoArchivio::Danneggiato;
    if (directory->voci > quint64(vociMassime))
        return EsitoArchivio::TroppeVoci;

    qint64 p = qint64(directory->inizio);
    const qint64 oltre = qint64(directory->fine);
    for (quint64 i = 0; i < directory->voci; ++i) {
        if (p + LunghezzaVoceDirectory > oltre || u32(dati, p) != FirmaVoceDirectory)
            return EsitoArchivio::Danneggiato;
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
            return EsitoArchivio::Danneggiato;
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
                return EsitoArchivio::Danneggiato;
            disco = discoLungo == 0 ? 0 : 1;
        }
        if (disco != 0)
            return EsitoArchivio::Danneggiato;
        voci.push_back(v);
        p += LunghezzaVoceDirectory + resto;
    }
    if (p != oltre)
        return EsitoArchivio::Danneggiato;
    *inizioDirectory = directory->inizio;
    return EsitoArchivio::Letto;
}

// The data of an entry read whole, once, a piece at a time: it must be as large as its directory
// record declares, neither more nor less, with the check value it declares. Its first
// `conservati` bytes are kept in `inizio`.
bool LeggiVoce(QByteArrayView dati, const VoceArchivio& voce, QByteArray& inizio, qsizetype conservati)
{
    const char* compressi = dati.constData() + voce.inizioDati;
    quint32 crc = quint32(crc32(0, nullptr, 0));
    quint64 letti = 0;
    const auto aggiungi = [&](const char* pezzo, qsizetype quanti) {
        crc = quint32(crc32(crc, reinterpret_cast<const Bytef*>(pezzo), uInt(quanti)));
        if (inizio.size() < conservati)
            inizio.append(pezzo, qMin(quanti, conservati - inizio.size()));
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

// Whether every entry of the archive can be read whole, in bounds: each entry's data within the
// file, before the directory and apart from every other entry's, stored or deflated, not
// encrypted (else Danneggiato); the sizes declared within `dimensioneMassima` in all (else
// TroppoGrande); its data as large as declared and true to its check value (else Danneggiato).
// The sizes are checked as declared before any data is inflated, so that inflating is bounded by
// them.
EsitoArchivio ArchivioLeggibile(QByteArrayView dati, quint64 inizioDirectory, quint64 dimensioneMassima,
                                std::vector<VoceArchivio>& voci)
{
    for (VoceArchivio& voce : voci) {
        const qint64 intestazione = qint64(qMin(voce.inizioIntestazione, quint64(dati.size())));
        if (!dentro(dati, intestazione, LunghezzaVoceLocale) || u32(dati, intestazione) != FirmaVoceLocale)
            return EsitoArchivio::Danneggiato;
        // The local header has its own name and extra field, whose length may differ from the
        // directory's.
        voce.inizioDati =
            intestazione + LunghezzaVoceLocale + u16(dati, intestazione + 26) + u16(dati, intestazione + 28);
        if (voce.dimensioneCompressa > inizioDirectory
            || quint64(voce.inizioDati) > inizioDirectory - voce.dimensioneCompressa)
            return EsitoArchivio::Danneggiato;
        if (voce.opzioni & Cifrata || (voce.metodo != Memorizzata && voce.metodo != Compressa)
            || (voce.metodo == Memorizzata && voce.dimensione != voce.dimensioneCompressa))
            return EsitoArchivio::Danneggiato;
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
            return EsitoArchivio::Danneggiato;
    }
    quint64 dichiarati = 0;
    for (const VoceArchivio& voce : voci) {
        if (voce.dimensione > dimensioneMassima - dichiarati)
            return EsitoArchivio::TroppoGrande;
        dichiarati += voce.dimensione;
    }
    for (VoceArchivio& voce : voci) {
        if (!LeggiVoce(dati, voce, voce.inizio, InizioConservato))
            return EsitoArchivio::Danneggiato;
    }
    return EsitoArchivio::Letto;
}

} // namespace

EsitoArchivio LeggiArchivio(QByteArrayView dati, int vociMassime, quint64 dimensioneMassima,
                            std::vector<VoceArchivio>& voci)
{
    voci.clear();
    quint64 inizioDirectory = 0;
    EsitoArchivio esito = vociArchivio(dati, vociMassime, voci, &inizioDirectory);
    if (esito == EsitoArchivio::Letto)
        esito = ArchivioLeggibile(dati, inizioDirectory, dimensioneMassima, voci);
    if (esito != EsitoArchivio::Letto)
        voci.clear();
    return esito;
}

QByteArray DatiVoce(QByteArrayView dati, const VoceArchivio& voce)
{
    QByteArray tutto;
    tutto.reserve(qsizetype(voce.dimensione));
    LeggiVoce(dati, voce, tutto, qsizetype(voce.dimensione));
    return tutto;
}
