// The template engine on random templates: the fixture templates, mutated at random from a fixed
// seed for a bounded time (a few seconds; BREVALTO_FUZZ_SECONDS and BREVALTO_FUZZ_SEED change
// both). Nothing may crash or hang, every document produced must read back as whole RTF, and
// the text read back must be the template's text with the replacements made.

#include "support/BaseTestEnv.h"

#include "base/documents/DocumentoRtf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <vector>

namespace {
// A separator of the text read: never equal to a character.
constexpr char32_t Separatore = 0x110000;

// Flattens the read text into code points, turning each separator into Separatore, which lies
// above U+10FFFF, so a separator can never compare equal to a real character.
std::vector<char32_t> testo(const TestoRtf& t)
{
    std::vector<char32_t> v;
    for (const CarattereRtf& c : t.caratteri)
        v.push_back(c.separatore ? Separatore : char32_t(c.carattere));
    return v;
}

// What a reader finds where a value was written.
std::vector<char32_t> comeLetto(const QString& valore)
{
    // Mirrors what reading the document back should give for a replacement value, so the expected
    // text can be built without going through RTF.
    std::vector<char32_t> v;
    for (qsizetype k = 0; k < valore.size(); ++k) {
        const char16_t c = valore.at(k).unicode();
        // CR, LF and CR LF each become a single separator. For example "a\r\nb\rc" gives a,
        // Separatore, b, Separatore, c.
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && k + 1 < valore.size() && valore.at(k + 1) == u'\n')
                ++k;
            v.push_back(Separatore);
        } else if (c == u'\t' || (c >= 0x20 && c != 0x7F)) {
            // A well-formed surrogate pair is kept as its two UTF-16 units, in order. A lone
            // surrogate, such as the QChar(0xD800) value, becomes U+FFFD.
            const bool coppia = QChar::isHighSurrogate(c) && k + 1 < valore.size() && valore.at(k + 1).isLowSurrogate();
            if (coppia) {
                v.push_back(c);
                v.push_back(valore.at(++k).unicode());
            } else {
                v.push_back(QChar::isSurrogate(c) ? 0xFFFD : c);
            }
        }
    }
    return v;
}

// Separatore is passed through unfolded, so it keeps its own value in the comparisons below.
char32_t piega(char32_t c)
{
    return c == Separatore ? c : QChar::toCaseFolded(c);
}

// The replacements made on a plain text: in order, left to right, without regard to case, never
// over a character an earlier replacement took, never across a separator.
std::vector<char32_t> sostituito(const std::vector<char32_t>& t, const QList<std::pair<QString, QString>>& s)
{
    // preso[p] holds the index of the replacement that claimed position p, or -1 if none did.
    // inizio marks the first position of each match, where the value is emitted once.
    const std::size_t n = t.size();
    std::vector<int> preso(n, -1);
    std::vector<bool> inizio(n, false);
    for (qsizetype k = 0; k < s.size(); ++k) {
        const QString& cercato = s.at(k).first;
        const std::size_t m = std::size_t(cercato.size());
        // An empty search string matches nothing. After a match the scan jumps past it, so matches
        // of one replacement never overlap.
        for (std::size_t p = 0; m > 0 && p + m <= n;) {
            bool ok = true;
            for (std::size_t q = 0; q < m && ok; ++q)
                ok = preso[p + q] < 0 && t[p + q] != Separatore && piega(t[p + q]) == piega(cercato.at(qsizetype(q)).unicode());
            if (!ok) {
                ++p;
                continue;
            }
            for (std::size_t q = 0; q < m; ++q)
                preso[p + q] = int(k);
            inizio[p] = true;
            p += m;
        }
    }
    std::vector<char32_t> r;
    for (std::size_t p = 0; p < n; ++p) {
        // Untaken characters are copied. Taken characters after the first of a match are dropped,
        // because the value was already inserted at inizio.
        if (preso[p] < 0) {
            r.push_back(t[p]);
        } else if (inizio[p]) {
            const auto v = comeLetto(s.at(preso[p]).second);
            r.insert(r.end(), v.begin(), v.end());
        }
    }
    return r;
}

// Byte fragments that muta inserts into templates: RTF control words, groups, cut-off escapes,
// placeholder text and line breaks.
const char* const Frammenti[] = {
    "{", "}", "\\", "\\par ", "\\par", "\\b", "\\b0 ", "\\i\\i0", "\\u224?", "\\u-10188?\\u-8930?", "\\u8364",
    "\\uc0 ", "\\uc2", "\\uc1 ", "\\'e0", "\\'e", "\\'", "\\bin3 ", "\\bin0", "\\bin", "{\\*\\x ", "{\\pict ",
    "{\\fldrslt ", "{\\header ", "{\\shp{\\*\\shpinst{\\shptxt ", "\\*", "\\~", "\\-", "\\tab", "%", "%Nome%",
    "%NomeDitta%", "\r\n", " ", "7", "-", "a", "\\ansicpg1250", "\\ansicpg932", "{\\upr{a}{\\*\\ud{b}}}",
};

QByteArray muta(QByteArray d, QRandomGenerator& rng)
{
    // Applies between 1 and 8 mutations. p is a position inside the data, or 0 when the data is
    // empty.
    const int volte = 1 + int(rng.bounded(8));
    for (int v = 0; v < volte; ++v) {
        const qsizetype p = d.isEmpty() ? 0 : qsizetype(rng.bounded(quint32(d.size())));
        // rng.bounded(6) yields 0 to 5, so default handles case 5.
        switch (rng.bounded(6)) {
        case 0:
            if (!d.isEmpty())
                d[p] = char(rng.bounded(256));
            break;
        case 1:
            d.insert(p, Frammenti[rng.bounded(quint32(std::size(Frammenti)))]);
            break;
        case 2:
            // Removes up to 15 bytes. QByteArray::remove clips the count at the end of the data.
            d.remove(p, qsizetype(rng.bounded(16)));
            break;
        case 3:
            if (!d.isEmpty()) {
                const qsizetype q = qsizetype(rng.bounded(quint32(d.size())));
                // Copies up to 63 bytes from a random spot to position p, which can duplicate
                // braces or unbalance groups.
                d.insert(p, d.mid(q, qsizetype(rng.bounded(64))));
            }
            break;
        case 4:
            // Cuts the data after p and appends 0 to 3 closing braces.
            d.truncate(p + 1);
            d.append(QByteArray(int(rng.bounded(4)), '}'));
            break;
        default:
            // Inserts only the first byte of a fragment, for example a lone brace or backslash.
            d.insert(p, QByteArray(1, Frammenti[rng.bounded(quint32(std::size(Frammenti)))][0]));
            break;
        }
    }
    return d;
}

QString valoreCasuale(QRandomGenerator& rng)
{
    static const QStringList fissi = {
        "", "ACME", "a{b}c\\d", "€ 1.250,50", "riga\r\nriga\nriga\rriga", "\\par}{\\rtf1", "𝄞", "àèìòù ÀÉ", "\t\x01",
        QString(QChar(0xD800)), "7", " ", "%Nome%",
    };
    // Two draws in three come from the fixed list. Otherwise the value is up to 11 random UTF-16
    // units: half from 0x20 to 0x7F, half from the whole 16-bit range, lone surrogates included.
    if (rng.bounded(3) > 0)
        return fissi.at(qsizetype(rng.bounded(quint32(fissi.size()))));
    QString s;
    const int n = int(rng.bounded(12));
    for (int k = 0; k < n; ++k)
        s += QChar(char16_t(rng.bounded(2) ? rng.bounded(0x20, 0x80) : rng.bounded(0x10000)));
    return s;
}

// A placeholder: one the templates hold, or a piece of the text at hand.
QString segnapostoCasuale(const std::vector<char32_t>& t, QRandomGenerator& rng)
{
    static const QStringList fissi = {"%Nome%", "%NomeDitta%", "%CittàClt%", "%anno%", "%A^p%", "a", "%"};
    // Half the time, or always on an empty text, a fixed placeholder is used. Otherwise the
    // placeholder is up to 12 characters of the text, starting at a random point and stopping at a
    // separator, so it can actually match.
    if (t.empty() || rng.bounded(2) == 0)
        return fissi.at(qsizetype(rng.bounded(quint32(fissi.size()))));
    const std::size_t da = rng.bounded(quint32(t.size()));
    const std::size_t lunghezza = 1 + rng.bounded(12);
    QString s;
    for (std::size_t k = da; k < t.size() && k < da + lunghezza && t[k] != Separatore; ++k)
        s += QChar(char16_t(t[k]));
    // When the piece is empty because it started on a separator, "%" is used instead.
    return s.isEmpty() ? QStringLiteral("%") : s;
}
} // namespace

class TestRtfFuzz : public QObject {
    Q_OBJECT

private slots:
    void mutazioni()
    {
        QList<QByteArray> modelli;
        // Every fixture .rtf plus the shipped Standard.doc template are loaded. At least five are
        // required so that mutations have enough variety.
        const QDir fixture(BaseTestEnv::testDataDir() + QStringLiteral("/documents"));
        for (const QString& nome : fixture.entryList({QStringLiteral("*.rtf")}, QDir::Files))
            modelli.append(BaseTestEnv::readFile(fixture.filePath(nome)));
        modelli.append(BaseTestEnv::readFile(BaseTestEnv::testDataDir() + QStringLiteral("/../../data/modelli/Standard.doc")));
        QVERIFY(modelli.size() >= 5);

        // A fixed default seed makes each run repeat the same sequence of templates. The seed is
        // reported on failure so the failing case can be reproduced.
        const quint32 seme = qEnvironmentVariableIsSet("BREVALTO_FUZZ_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("BREVALTO_FUZZ_SEED"))
                                 : 20060305u;
        const int secondi = qEnvironmentVariableIsSet("BREVALTO_FUZZ_SECONDS")
                                ? qEnvironmentVariableIntValue("BREVALTO_FUZZ_SECONDS")
                                : 3;
        QRandomGenerator rng(seme);
        QElapsedTimer tempo;
        tempo.start();
        int prove = 0;
        int letti = 0;
        // The loop is bounded by time, not by count, so the number of tries depends on machine
        // speed.
        while (tempo.elapsed() < secondi * 1000) {
            const QByteArray modello = muta(modelli.at(qsizetype(rng.bounded(quint32(modelli.size())))), rng);
            ++prove;
            const TestoRtf letto = LeggiRtf(modello);
            DocumentoRtf documento;
            // DocumentoRtf must accept exactly the templates LeggiRtf finds valid, and must report
            // RtfNonValido for the rest.
            QCOMPARE(documento.ApriRtf(modello), letto.valido);
            if (!letto.valido) {
                QCOMPARE(documento.Errore(), ErroreDocumento::RtfNonValido);
                continue;
            }
            ++letti;
            const std::vector<char32_t> prima = testo(letto);
            QList<std::pair<QString, QString>> sostituzioni;
            const int quante = 1 + int(rng.bounded(4));
            for (int k = 0; k < quante; ++k)
                sostituzioni.append({segnapostoCasuale(prima, rng), valoreCasuale(rng)});
            // Every replacement must report success, whether or not its text appears in the
            // document.
            for (const auto& [s, v] : sostituzioni)
                QVERIFY(documento.Sostituisci(s, v));

            const QByteArray risultato = documento.Documento();
            const TestoRtf riletto = LeggiRtf(risultato);
            // The output must parse as RTF, and its text must equal sostituito applied to the
            // template's text with the same replacements in the same order.
            if (!riletto.valido || testo(riletto) != sostituito(prima, sostituzioni)) {
                // Removing the file first makes the saved file hold only this failing template.
                QFile::remove(QStringLiteral("fuzz-caso.rtf"));
                BaseTestEnv::writeFile(QStringLiteral("fuzz-caso.rtf"), modello);
                QString elenco;
                for (const auto& [s, v] : sostituzioni)
                    elenco += QStringLiteral(" [%1 -> %2]").arg(s, v);
                QFAIL(qPrintable(QStringLiteral("seed %1, try %2, template saved as fuzz-caso.rtf,%3")
                                     .arg(seme)
                                     .arg(prove)
                                     .arg(elenco)));
            }
        }
        qInfo("%d templates tried, %d of them whole RTF", prove, letti);
        // Guards against a run where mutations never produced a valid template and nothing was
        // checked.
        QVERIFY(letti > 0);
    }
};

BREVALTO_BASE_TEST_MAIN(TestRtfFuzz)
#include "tst_rtffuzz.moc"
