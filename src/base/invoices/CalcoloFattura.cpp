#include "CalcoloFattura.h"

#include "base/platform/MsgBoxStyle.h"
#include "base/platform/Regional.h"

#include <QRegularExpression>

#include <cmath>

namespace {
// A box text the arithmetic cannot use; `descrizione` says why, in the user's words.
struct ErroreImporto {
    QString descrizione;
};

// A number written as a money amount; an amount too large to be written and read back fails.
QString ScriviImporto(double valore)
{
    const QString testo = FormatMoney(valore);
    if (!std::isfinite(valore) || !ReadMoney(testo))
        throw ErroreImporto{QStringLiteral("L'importo è troppo grande.")};
    return testo;
}

// The normalised value of a box: its text read as a number, written as a money amount and read
// back, so rounded to cents.
double Normalizzato(const QString& testo)
{
    const std::optional<double> letto = ReadMoney(testo);
    if (!letto) {
        if (testo.trimmed().isEmpty())
            throw ErroreImporto{QStringLiteral("Manca un importo.")};
        throw ErroreImporto{QStringLiteral("L'importo \"%1\" non è valido.").arg(testo)};
    }
    return *ReadMoney(ScriviImporto(*letto));
}

// The rate of a combo box's text; a text that is no rate stops the step that reads it.
double Aliquota(const QString& testo)
{
    const std::optional<double> aliquota = LeggiAliquota(testo);
    if (!aliquota)
        throw ErroreImporto{QStringLiteral("L'aliquota \"%1\" non è valida.").arg(testo)};
    return *aliquota;
}

// The sum of the service lines' normalised amounts; empty lines add nothing.
double sommaPrestazioni(const DatiCalcolo& d)
{
    double somma = 0;
    for (const QString& importo : d.txtImportoPrestazioni) {
        if (!importo.isEmpty())
            somma += Normalizzato(importo);
    }
    return somma;
}

// Whether the rivalsa can enter the withholding base: a rivalsa at "4" that is in the taxable
// amount. The option to include it decides only then.
bool rivalsaNellaBasePossibile(const DatiCalcolo& d, bool escludiRivalsaImponibile)
{
    return !escludiRivalsaImponibile && d.CheckRivalsa && d.ComboPercentualeRivalsa == QLatin1String("4");
}

// The withholding base before its share: the services, the rivalsa `rivalsa` at "4" when
// `includi` holds and the rivalsa is in the taxable amount, and the advances subject to VAT.
double baseRitenuta(const DatiCalcolo& d, const QString& rivalsa, bool includi, bool escludiRivalsaImponibile)
{
    double base = sommaPrestazioni(d);
    if (includi && rivalsaNellaBasePossibile(d, escludiRivalsaImponibile))
        base += Normalizzato(rivalsa);
    // Exempt advances (VAT "0") stay out of the base.
    if (d.CheckSpese && !d.ComboIVASpeseAnticipate.isEmpty() && d.ComboIVASpeseAnticipate != QLatin1String("0")
        && !d.txtImportoSpeseAnticipate.isEmpty())
        base += Normalizzato(d.txtImportoSpeseAnticipate);
    return base / 100 * Aliquota(d.ComboRitenutaSu);
}

// The withholding on the base `quota` at the rate ComboRitenuta, written as a money amount.
QString importoRitenuta(const DatiCalcolo& d, double quota)
{
    return ScriviImporto(quota / 100 * Aliquota(d.ComboRitenuta));
}

// Runs the steps on the texts of the boxes as each step leaves them.
class Calcolo {
public:
    Calcolo(const DatiCalcolo& dati, const ImpostazioniCalcolo& impostazioni)
        : d(dati)
        , imp(impostazioni)
        , rivalsa(dati.txtImportoRivalsa)
        , imponibile(dati.txtImponibile)
        , iva(dati.txtIVA)
        , totale(dati.txtTotaleFattura)
        , ritenuta(dati.txtRitenutaAcconto)
    {
    }

    RisultatoCalcolo esegui()
    {
        if (!precontrolli())
            return r;
        const bool rivalsaCalcolata = calcolaRivalsa();
        // The steps without recovery of their own end the calculation when they fail: the later
        // steps would only work on stale texts.
        if (!calcolaImponibile())
            return r;
        const bool ivaCalcolata = calcolaIVA();
        if (!calcolaTotaleFattura() || !calcolaRitenutaAcconto())
            return r;
        r.completo = calcolaImportoNetto() && rivalsaCalcolata && ivaCalcolata;
        return r;
    }

private:
    const DatiCalcolo& d;
    const ImpostazioniCalcolo& imp;
    RisultatoCalcolo r;
    QString rivalsa, imponibile, iva, totale, ritenuta;

    void messaggio(const QString& testo, int icona)
    {
        r.messaggi.append({testo, vbOKOnly | icona});
    }

    bool precontrollo(bool fallito, const QString& testo, CampoCalcolo focus)
    {
        if (fallito) {
            messaggio(testo, vbExclamation);
            r.focus = focus;
        }
        return !fallito;
    }

    bool precontrolli()
    {
        bool nessunImporto = true;
        for (const QString& importo : d.txtImportoPrestazioni)
            nessunImporto = nessunImporto && importo.isEmpty();
        return precontrollo(d.CheckSpese && d.txtImportoSpeseAnticipate.isEmpty(),
                            QStringLiteral("Inserire l'importo relativo alle spese anticipate."),
                            CampoCalcolo::ImportoSpeseAnticipate)
               && precontrollo(nessunImporto, QStringLiteral("Inserire almeno un importo!"),
                               CampoCalcolo::PrimaPrestazione)
               && precontrollo(d.ComboIVAApplicata.isEmpty(),
                               QStringLiteral("Impossibile calcolare l'imposta IVA.") + QStringLiteral("Selezionare l'aliquota IVA"),
                               CampoCalcolo::AliquotaIVA);
    }

    // A step without failure handling of its own reports in the style of the others.
    bool fallito(const QString& passo, const ErroreImporto& e)
    {
        messaggio(QStringLiteral("Errore nel calcolo ") + passo + QStringLiteral(". ") + e.descrizione + vbCrLf
                      + QStringLiteral("Controllare gli importi inseriti."),
                  vbExclamation);
        return false;
    }

    bool calcolaRivalsa()
    {
        if (!d.CheckRivalsa)
            return true;
        try {
            const double aliquota = Aliquota(d.ComboPercentualeRivalsa);
            rivalsa = ScriviImporto(sommaPrestazioni(d) / 100 * aliquota);
            r.txtImportoRivalsa = rivalsa;
            return true;
        } catch (const ErroreImporto&) {
            messaggio(QStringLiteral("Errore nell'inserimento dell'aliquota ") + imp.professione
                          + QStringLiteral(". Controllare l'aliquota ") + imp.professione,
                      vbExclamation);
            return false;
        }
    }

    bool calcolaImponibile()
    {
        try {
            const double quotaRivalsa = d.CheckRivalsa ? Normalizzato(rivalsa) : 0;
            const double somma = sommaPrestazioni(d);
            imponibile = ScriviImporto(imp.escludiRivalsaImponibile ? somma : quotaRivalsa + somma);
            r.txtImponibile = imponibile;
            r.LabelImponibile = imponibile;
            return true;
        } catch (const ErroreImporto& e) {
            return fallito(QStringLiteral("dell'imponibile"), e);
        }
    }

    bool calcolaIVA()
    {
        try {
            const double aliquota = Aliquota(d.ComboIVAApplicata);
            iva = ScriviImporto(Normalizzato(imponibile) / 100 * aliquota);
            r.txtIVA = iva;
            return true;
        } catch (const ErroreImporto&) {
            messaggio(QStringLiteral("Errore nell'inserimento dell'aliquota IVA. COntrollare l'aliquota IVA."), vbExclamation);
            return false;
        }
    }

    bool calcolaTotaleFattura()
    {
        try {
            const double spese = d.CheckSpese ? Normalizzato(d.txtImportoSpeseAnticipate) : 0;
            totale = ScriviImporto((Normalizzato(imponibile) + Normalizzato(iva)) + spese);
            r.txtTotaleFattura = totale;
            return true;
        } catch (const ErroreImporto& e) {
            return fallito(QStringLiteral("del totale della fattura"), e);
        }
    }

    bool calcolaRitenutaAcconto()
    {
        if (!d.CheckRitenuta) {
            ritenuta.clear();
            r.txtRitenutaAcconto = ritenuta;
            return true;
        }
        try {
            const bool includi = imp.includiRivalsaRA && imp.includiRivalsaRA();
            const double quota = baseRitenuta(d, rivalsa, includi, imp.escludiRivalsaImponibile);
            const QString importo = importoRitenuta(d, quota);
            const QString etichetta = ScriviImporto(quota);
            ritenuta = importo;
            r.txtRitenutaAcconto = ritenuta;
            r.LabelRitenuta = etichetta;
            return true;
        } catch (const ErroreImporto& e) {
            return fallito(QStringLiteral("della ritenuta d'acconto"), e);
        }
    }

    bool calcolaImportoNetto()
    {
        try {
            const double t = totale.isEmpty() ? 0 : Normalizzato(totale);
            const double w = ritenuta.isEmpty() ? 0 : Normalizzato(ritenuta);
            r.txtImportoNetto = ScriviImporto(t - w);
            return true;
        } catch (const ErroreImporto& e) {
            messaggio(e.descrizione, vbCritical);
            return false;
        }
    }
};
} // namespace

RisultatoCalcolo CalcolaFattura(const DatiCalcolo& dati, const ImpostazioniCalcolo& impostazioni)
{
    return Calcolo(dati, impostazioni).esegui();
}

std::optional<QString> BaseRitenuta(const DatiCalcolo& dati, const ImpostazioniCalcolo& impostazioni)
{
    // Whether a rivalsa at "4" entered the base depended on the settings of the day the invoice
    // was computed, which may have changed since: the stored withholding tells which of the two
    // bases it was computed on, when it comes out of one of them only.
    if (rivalsaNellaBasePossibile(dati, false)) {
        try {
            const QString memorizzata = ScriviImporto(Normalizzato(dati.txtRitenutaAcconto));
            const double conRivalsa = baseRitenuta(dati, dati.txtImportoRivalsa, true, false);
            const double senzaRivalsa = baseRitenuta(dati, dati.txtImportoRivalsa, false, false);
            const bool daConRivalsa = importoRitenuta(dati, conRivalsa) == memorizzata;
            const bool daSenzaRivalsa = importoRitenuta(dati, senzaRivalsa) == memorizzata;
            if (daConRivalsa != daSenzaRivalsa)
                return ScriviImporto(daConRivalsa ? conRivalsa : senzaRivalsa);
        } catch (const ErroreImporto&) {
            // An amount that cannot be read tells nothing: the settings decide.
        }
    }
    // The base the current settings give; the option is read only where it can change it.
    const bool includi = rivalsaNellaBasePossibile(dati, impostazioni.escludiRivalsaImponibile)
                         && impostazioni.includiRivalsaRA && impostazioni.includiRivalsaRA();
    try {
        return ScriviImporto(
            baseRitenuta(dati, dati.txtImportoRivalsa, includi, impostazioni.escludiRivalsaImponibile));
    } catch (const ErroreImporto&) {
        return std::nullopt;
    }
}

std::optional<double> LeggiAliquota(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty() || t == QLatin1String("Esente"))
        return 0.0;
    static const QRegularExpression aliquota(QStringLiteral("^([0-9]*)(?:[,.]([0-9]+))?\\s*%?$"));
    const QRegularExpressionMatch m = aliquota.match(t);
    if (!m.hasMatch() || (m.capturedLength(1) == 0 && m.capturedLength(2) == 0))
        return std::nullopt;
    const QString interi = m.capturedLength(1) > 0 ? m.captured(1) : QStringLiteral("0");
    return m.capturedLength(2) > 0 ? (interi + QLatin1Char('.') + m.captured(2)).toDouble() : interi.toDouble();
}
