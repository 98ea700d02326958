#include "FileComposto.h"

#include "LetturaBinaria.h"

#include <QString>

#include <vector>

using namespace binario;

namespace {

constexpr quint32 FineCatena = 0xFFFFFFFE;
constexpr qsizetype LunghezzaVoceCartella = 128;
constexpr quint8 TipoCartella = 1;
constexpr quint8 TipoFlusso = 2;
constexpr quint8 TipoRadice = 5;
constexpr quint32 NessunaVoce = 0xFFFFFFFF;
constexpr quint32 LimiteMiniFlusso = 4096; // a smaller stream lies in the mini stream
constexpr qsizetype LunghezzaMiniSettore = 64;

// The walk of a compound file that LeggiFileComposto describes.
class FileComposto {
public:
    explicit FileComposto(QByteArrayView dati)
        : m_dati(dati)
    {
    }

    // Whether the whole structure is sound; then WordDocument() and Flussi() tell what the root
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

    // The names of the root storage's streams.
    QStringList Flussi() const { return m_flussiRadice; }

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

} // namespace

std::optional<RadiceFileComposto> LeggiFileComposto(QByteArrayView dati)
{
    FileComposto file(dati);
    if (!file.Leggi())
        return std::nullopt;
    return RadiceFileComposto{file.Flussi(), file.WordDocument()};
}
