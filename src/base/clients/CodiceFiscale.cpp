#include "CodiceFiscale.h"

#include <cstdlib>

namespace {
bool lettera(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool vocale(QChar c)
{
    switch (c.unicode()) {
    case 'A':
    case 'E':
    case 'I':
    case 'O':
    case 'U':
        return true;
    default:
        return false;
    }
}

// The first consonants and vowels of a name in the order they appear; no rule looks further.
struct Lettere {
    QChar consonanti[4];
    int nConsonanti = 0;
    QChar vocali[3];
    int nVocali = 0;
};

// Walks the name until it holds `massimo` consonants.
Lettere lettere(const QString& testo, int massimo)
{
    Lettere l;
    for (QChar c : testo) {
        c = c.toUpper();
        if (!lettera(c))
            continue;
        if (!vocale(c)) {
            l.consonanti[l.nConsonanti++] = c;
            if (l.nConsonanti == massimo)
                break;
        } else if (l.nVocali < 3) {
            l.vocali[l.nVocali++] = c;
        }
    }
    return l;
}

// Four consonants (a first name with four or more) give the 1st, 3rd and 4th; otherwise the
// consonants, then the vowels, then "X" until there are three.
void aggiungiTreLettere(QString& codice, const Lettere& l)
{
    if (l.nConsonanti == 4) {
        codice += l.consonanti[0];
        codice += l.consonanti[2];
        codice += l.consonanti[3];
        return;
    }
    int n = 0;
    for (int i = 0; i < l.nConsonanti; ++i, ++n)
        codice += l.consonanti[i];
    for (int i = 0; i < l.nVocali && n < 3; ++i, ++n)
        codice += l.vocali[i];
    for (; n < 3; ++n)
        codice += QLatin1Char('X');
}

void aggiungiDueCifre(QString& codice, int numero)
{
    codice += QLatin1Char(char('0' + numero / 10));
    codice += QLatin1Char(char('0' + numero % 10));
}

// The value of a character in the check sum. The odd positions give a digit the value of the
// letter of the same index (0 as A, 1 as B, ...) and the letters these values; the even positions
// give the index itself. A character of neither kind (a lower-case letter, "?") counts 16383.
constexpr int ValoriDispari[26] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18,
                                   20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
constexpr int ValoreSconosciuto = 16383;

int valore(QChar c, bool dispari)
{
    int indice;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        indice = c.unicode() - '0';
    else if (lettera(c))
        indice = c.unicode() - 'A';
    else
        return ValoreSconosciuto;
    return dispari ? ValoriDispari[indice] : indice;
}

QChar carattereDiControllo(const QString& codice)
{
    qint32 somma = 0;
    // Positions 1 to 15; a position past the end of a short code counts 0.
    const int fine = qMin(int(codice.size()), 15);
    for (int i = 0; i < fine; ++i)
        somma += valore(codice[i], i % 2 == 0);
    return QLatin1Char(char('A' + somma % 26));
}

// The sex box may be typed into: "femmina" and " FEMMINA " mean what the list's "Femmina" does.
bool femmina(const QString& sesso)
{
    return sesso.trimmed().compare(QLatin1String("Femmina"), Qt::CaseInsensitive) == 0;
}
} // namespace

QString CalcoloCodFis(const QString& cognome, const QString& nome, const QDate& nascita, const QString& sesso,
                      const QString& codiceComune)
{
    if (!nascita.isValid())
        return QString();
    static const char Mesi[] = "ABCDEHLMPRST";

    QString codice;
    codice.reserve(12 + codiceComune.size());
    aggiungiTreLettere(codice, lettere(cognome, 3));
    aggiungiTreLettere(codice, lettere(nome, 4));
    aggiungiDueCifre(codice, std::abs(nascita.year()) % 100);
    codice += QLatin1Char(Mesi[nascita.month() - 1]);
    aggiungiDueCifre(codice, nascita.day() + (femmina(sesso) ? 40 : 0));
    codice += codiceComune;
    codice += carattereDiControllo(codice);
    return codice;
}
