#include "DocumentoRtf.h"

#include "LibreOffice.h"

#include "base/platform/FileCompleto.h"

#include <QChar>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

namespace {
// Stands for a separator in the text searched: no character of a placeholder is ever equal to it.
constexpr char32_t Separatore = 0x110000;

char32_t piega(char16_t c)
{
    return char32_t(QChar::toCaseFolded(char32_t(c)));
}

std::vector<char32_t> piegato(const QString& testo)
{
    std::vector<char32_t> v;
    v.reserve(std::size_t(testo.size()));
    for (const QChar c : testo)
        v.push_back(piega(c.unicode()));
    return v;
}

void unicode(QByteArray& uscita, char16_t c)
{
    uscita += "\\u";
    uscita += QByteArray::number(int(qint16(c)));
    uscita += '?';
}

// A value as RTF text (see DocumentoRtf). `uc` is the \ucN in force where it goes.
QByteArray codifica(const QString& valore, int uc)
{
    QByteArray corpo;
    corpo.reserve(valore.size() + 16);
    bool nonAscii = false;
    const qsizetype n = valore.size();
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t c = valore.at(k).unicode();
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && k + 1 < n && valore.at(k + 1) == u'\n')
                ++k;
            corpo += "\\par ";
        } else if (c == u'\t') {
            corpo += "\\tab ";
        } else if (c < 0x20 || c == 0x7F) {
            // A control character has no place in a document's text.
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            corpo += '\\';
            corpo += char(c);
        } else if (c < 0x80) {
            corpo += char(c);
        } else {
            nonAscii = true;
            if (QChar::isHighSurrogate(c) && k + 1 < n && valore.at(k + 1).isLowSurrogate()) {
                unicode(corpo, c);
                unicode(corpo, valore.at(++k).unicode());
            } else if (QChar::isSurrogate(c)) {
                unicode(corpo, 0xFFFD);
            } else {
                unicode(corpo, c);
            }
        }
    }
    if (nonAscii && uc != 1)
        return "{\\uc1 " + corpo + '}';
    return corpo;
}

struct Corrispondenza {
    std::size_t primo;
    std::size_t ultimo;
    qsizetype sostituzione;
};

// Whether `prossimo`, written right after what `coda` describes, would join it, and what keeps
// the two apart without adding text.
const char* divisore(AperturaRtf coda, char prossimo)
{
    switch (coda) {
    case AperturaRtf::Nessuna:
        return nullptr;
    case AperturaRtf::Parola:
        return prossimo == '\\' || prossimo == '{' || prossimo == '}' || prossimo == '\r' || prossimo == '\n'
                   ? nullptr
                   : " ";
    case AperturaRtf::Esadecimale:
        return std::isxdigit(static_cast<unsigned char>(prossimo)) ? "{}" : nullptr;
    case AperturaRtf::Trattino:
        return std::isdigit(static_cast<unsigned char>(prossimo)) ? "{}" : nullptr;
    }
    return nullptr;
}
} // namespace

QByteArray SostituisciNelRtf(const QByteArray& rtf, const TestoRtf& testo,
                             const QList<std::pair<QString, QString>>& sostituzioni)
{
    const std::vector<CarattereRtf>& caratteri = testo.caratteri;
    std::vector<char32_t> visibile;
    visibile.reserve(caratteri.size());
    for (const CarattereRtf& c : caratteri)
        visibile.push_back(c.separatore ? Separatore : piega(c.carattere));

    std::vector<bool> occupato(caratteri.size(), false);
    std::vector<Corrispondenza> trovate;
    for (qsizetype s = 0; s < sostituzioni.size(); ++s) {
        const std::vector<char32_t> cercato = piegato(sostituzioni.at(s).first);
        if (cercato.empty())
            continue;
        const std::boyer_moore_horspool_searcher ricerca(cercato.begin(), cercato.end());
        auto da = visibile.cbegin();
        while (true) {
            const auto [inizio, fine] = ricerca(da, visibile.cend());
            if (inizio == visibile.cend())
                break;
            const auto primo = std::size_t(inizio - visibile.cbegin());
            const auto oltre = std::size_t(fine - visibile.cbegin());
            if (std::any_of(occupato.begin() + qsizetype(primo), occupato.begin() + qsizetype(oltre),
                            [](bool o) { return o; })) {
                da = inizio + 1;
                continue;
            }
            std::fill(occupato.begin() + qsizetype(primo), occupato.begin() + qsizetype(oltre), true);
            trovate.push_back({primo, oltre - 1, s});
            da = fine;
        }
    }
    if (trovate.empty())
        return rtf;
    std::sort(trovate.begin(), trovate.end(),
              [](const Corrispondenza& a, const Corrispondenza& b) { return a.primo < b.primo; });

    // Everything between the characters of an occurrence (groups, formatting, bookmarks) is
    // kept: the formatting it sets goes on applying to what follows, and the groups stay whole.
    QByteArray uscita;
    uscita.reserve(rtf.size() + rtf.size() / 8);
    qsizetype posizione = 0;
    AperturaRtf coda = AperturaRtf::Nessuna;
    const auto scrivi = [&](const QByteArray& pezzo) {
        if (pezzo.isEmpty())
            return;
        if (const char* d = divisore(coda, pezzo.front()))
            uscita += d;
        uscita += pezzo;
        coda = AperturaRtf::Nessuna;
    };
    const auto copia = [&](qsizetype fino, AperturaRtf codaDopo) {
        if (fino <= posizione)
            return;
        if (const char* d = divisore(coda, rtf.at(posizione)))
            uscita += d;
        uscita.append(rtf.constData() + posizione, fino - posizione);
        coda = codaDopo;
    };
    for (const Corrispondenza& t : trovate) {
        for (std::size_t k = t.primo; k <= t.ultimo; ++k) {
            const CarattereRtf& c = caratteri[k];
            copia(c.inizio, c.apertura);
            if (k == t.primo)
                scrivi(codifica(sostituzioni.at(t.sostituzione).second, c.uc));
            posizione = c.fine;
        }
    }
    copia(rtf.size(), AperturaRtf::Nessuna);
    return uscita;
}

bool DocumentoRtf::fallito(ErroreDocumento errore)
{
    m_errore = errore;
    return false;
}

bool DocumentoRtf::Apri(const QString& percorso)
{
    m_rtf.clear();
    m_testo = {};
    m_sostituzioni.clear();
    const QFileInfo info(percorso);
    if (percorso.isEmpty() || !info.exists() || info.isDir())
        return fallito(ErroreDocumento::ModelloNonTrovato);
    // A pipe or a device would never end; a file beyond any real template is not read at all.
    QFile file(percorso);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return fallito(ErroreDocumento::ModelloIlleggibile);
    if (file.size() > DimensioneMassimaModello)
        return fallito(ErroreDocumento::ModelloTroppoGrande);
    // No more than the size checked, should the file grow meanwhile.
    QByteArray dati = file.read(file.size());
    if (file.error() != QFileDevice::NoError)
        return fallito(ErroreDocumento::ModelloIlleggibile);

    QString estensione;
    // Word 6 and 95 have a filter each, and LibreOffice tells which of the two a document is.
    bool filtroDelTipo = true;
    ErroreDocumento limite = ErroreDocumento::Nessuno;
    switch (RiconosciFormato(dati, &limite)) {
    case FormatoDocumento::Rtf:
        return ApriRtf(dati);
    case FormatoDocumento::Word97:
        estensione = QStringLiteral("doc");
        break;
    case FormatoDocumento::Word95:
        estensione = QStringLiteral("doc");
        filtroDelTipo = false;
        break;
    case FormatoDocumento::Docx:
        estensione = QStringLiteral("docx");
        break;
    case FormatoDocumento::Odt:
        estensione = QStringLiteral("odt");
        break;
    case FormatoDocumento::Fodt:
        estensione = QStringLiteral("fodt");
        break;
    // LibreOffice is not given a template that holds no document of these kinds, one that cannot
    // be read whole, or one beyond the limits of a template, each told as what it is.
    case FormatoDocumento::Sconosciuto:
        return fallito(ErroreDocumento::FormatoSconosciuto);
    case FormatoDocumento::Danneggiato:
        return fallito(ErroreDocumento::ModelloDanneggiato);
    case FormatoDocumento::OltreLimite:
        return fallito(limite);
    }
    QByteArray rtf;
    const ErroreDocumento errore = ConvertiConLibreOffice(dati, estensione, QStringLiteral("rtf"), &rtf, filtroDelTipo);
    if (errore != ErroreDocumento::Nessuno)
        return fallito(errore);
    if (!ApriRtf(rtf))
        return fallito(ErroreDocumento::ConversioneNonRiuscita);
    return true;
}

bool DocumentoRtf::ApriRtf(const QByteArray& rtf)
{
    m_sostituzioni.clear();
    m_testo = LeggiRtf(rtf);
    if (!m_testo.valido) {
        m_rtf.clear();
        m_testo = {};
        return fallito(ErroreDocumento::RtfNonValido);
    }
    m_rtf = rtf;
    m_errore = ErroreDocumento::Nessuno;
    return true;
}

bool DocumentoRtf::Sostituisci(const QString& segnaposto, const QString& valore)
{
    if (!m_testo.valido)
        return fallito(ErroreDocumento::NessunModelloAperto);
    if (segnaposto.isEmpty())
        return fallito(ErroreDocumento::SegnapostoVuoto);
    m_sostituzioni.append({segnaposto, valore});
    return true;
}

QByteArray DocumentoRtf::Documento() const
{
    return SostituisciNelRtf(m_rtf, m_testo, m_sostituzioni);
}

bool DocumentoRtf::Salva(const QString& percorso)
{
    if (!m_testo.valido)
        return fallito(ErroreDocumento::NessunModelloAperto);
    if (!ScriviFileCompleto(percorso, Documento()))
        return fallito(ErroreDocumento::SalvataggioNonRiuscito);
    return true;
}
