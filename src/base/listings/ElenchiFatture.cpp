/*
 * Maps the search panel's entries to invoice columns, shapes the typed text into a pattern, and
 * turns a listing or search choice into a SelezioneFatture that carries its statement, bound
 * values and captions. The Campi table is the one source for the panel's labels, the enum codes
 * and the column names. A selection is made by one of the three factories; istruzioneID and valori
 * are then read together, and their placeholders and values must stay in step, Anno first and then
 * the pattern.
 */
#include "ElenchiFatture.h"

#include "base/invoices/AnniFatturazione.h"
#include "base/platform/Convert.h"
#include "base/platform/TextCase.h"

namespace {
// One search entry: the label the panel shows, its code, and the column it searches.
struct Campo {
    const char* voce;
    CampoRicerca campo;
    const char* colonna;
};

// In the order the search panel lists them.
constexpr Campo Campi[] = {
    {"Numero Fattura", CampoRicerca::NumeroFattura, "Numero_Fattura"},
    {"Codice Fiscale", CampoRicerca::CodiceFiscale, "Codice_Fiscale"},
    {"Partita IVA", CampoRicerca::PartitaIVA, "Partita_IVA"},
    {"Nome", CampoRicerca::Nome, "Nome"},
    {"Cognome/Ragione Sociale", CampoRicerca::CognomeRagioneSociale, "Cognome_Ragione_Sociale"},
};

// Every enumerator is listed in Campi, so the fallback to the first entry is reached only by a
// value outside the enum, such as an unknown code cast to it.
const Campo& datiCampo(CampoRicerca campo)
{
    for (const Campo& c : Campi) {
        if (c.campo == campo)
            return c;
    }
    return Campi[0];
}

// ElencoScelto compares the chosen entry with these texts as a whole, so a change here changes
// which entries are recognised.
const QString VoceAnnulla = QStringLiteral("Annulla");
const QString VoceTutte = QStringLiteral("Elenca tutte le fatture");
const QString VoceAnnoCorrente = QStringLiteral("Elenca fatture anno corrente");
} // namespace

QStringList VociCampoRicerca()
{
    QStringList voci;
    for (const Campo& c : Campi)
        voci << QString::fromUtf8(c.voce);
    return voci;
}

std::optional<CampoRicerca> CampoRicercaDaVoce(const QString& voce)
{
    for (const Campo& c : Campi) {
        // An exact comparison: case and blanks count.
        if (voce == QString::fromUtf8(c.voce))
            return c.campo;
    }
    return std::nullopt;
}

QString InizialiMaiuscole(const QString& testo)
{
    QString risultato = ProperCase(testo);
    // Positions are copied one for one, so ProperCase's result must keep the text's length.
    for (qsizetype i = 0; i < testo.size(); ++i) {
        // Only the plain capitals A to Z are restored; an accented capital such as "È" stays as
        // ProperCase made it.
        if (testo[i] >= QLatin1Char('A') && testo[i] <= QLatin1Char('Z'))
            risultato[i] = testo[i];
    }
    return risultato;
}

QString TermineRicerca(CampoRicerca campo, const QString& testo)
{
    switch (campo) {
    case CampoRicerca::CodiceFiscale:
    case CampoRicerca::PartitaIVA:
        // Fiscal codes and VAT numbers are searched in upper case, whatever case was typed.
        return UCase(testo);
    case CampoRicerca::Nome:
    case CampoRicerca::NumeroFattura:
    case CampoRicerca::CognomeRagioneSociale:
        break;
    }
    // For an invoice number this leaves the digits as they are.
    return InizialiMaiuscole(testo);
}

int AnnoDaTesto(const QString& testo)
{
    qsizetype i = 0;
    // Only spaces are skipped, not tabs.
    while (i < testo.size() && testo[i] == QLatin1Char(' '))
        ++i;
    int anno = 0;
    for (; i < testo.size() && testo[i] >= QLatin1Char('0') && testo[i] <= QLatin1Char('9'); ++i) {
        anno = anno * 10 + (testo[i].unicode() - '0');
        // Checked at every digit, so the int never overflows; "99999" gives 0, not a cut-down
        // year.
        if (anno > 32767)
            return 0;
    }
    return anno;
}

SelezioneFatture SelezioneFatture::tutte()
{
    return SelezioneFatture();
}

SelezioneFatture SelezioneFatture::anno(int anno)
{
    SelezioneFatture s;
    s.m_tipo = Tipo::Anno;
    s.m_anno = anno;
    return s;
}

SelezioneFatture SelezioneFatture::ricerca(CampoRicerca campo, const QString& testo, int anno)
{
    SelezioneFatture s;
    s.m_tipo = Tipo::Ricerca;
    s.m_anno = anno;
    // Only the column name enters the statement's text, and it comes from Campi; the typed text
    // goes into m_modello and is bound as a value.
    s.m_colonna = QString::fromUtf8(datiCampo(campo).colonna);
    // A "%" on each side lets the term stand anywhere in the column: "mario" becomes "%Mario%".
    s.m_modello = QLatin1Char('%') + TermineRicerca(campo, testo) + QLatin1Char('%');
    return s;
}

QString SelezioneFatture::istruzioneID() const
{
    switch (m_tipo) {
    case Tipo::Tutte:
        return QStringLiteral("SELECT ID FROM Fatture ORDER BY ID DESC");
    case Tipo::Anno:
        return QStringLiteral("SELECT ID FROM Fatture WHERE Anno=? ORDER BY ID DESC");
    case Tipo::Ricerca:
        break;
    }
    // A search is limited to its year as well; the first "?" is Anno, the second the pattern.
    return QStringLiteral("SELECT ID FROM Fatture WHERE Anno=? AND SIMILE(%1, ?) ORDER BY ID DESC").arg(m_colonna);
}

QVariantList SelezioneFatture::valori() const
{
    switch (m_tipo) {
    case Tipo::Tutte:
        return {};
    case Tipo::Anno:
        return {m_anno};
    case Tipo::Ricerca:
        break;
    }
    // In the order of the statement's two placeholders.
    return {m_anno, m_modello};
}

QString SelezioneFatture::titolo() const
{
    switch (m_tipo) {
    case Tipo::Tutte:
        return QStringLiteral("Tabella Fatture");
    case Tipo::Anno:
        return QStringLiteral("Tabella Fatture (anno ") + Str(m_anno) + QLatin1Char(')');
    case Tipo::Ricerca:
        break;
    }
    return QStringLiteral("Risultati Ricerca Fatture");
}

QString SelezioneFatture::intestazione(qint64 numero) const
{
    switch (m_tipo) {
    case Tipo::Tutte:
        return QStringLiteral("Elenco Fatture");
    case Tipo::Anno:
        return QStringLiteral("Elenco Fatture dell'anno ") + Str(m_anno) + QStringLiteral(" - Totale Fatture: ")
               + Str(numero);
    case Tipo::Ricerca:
        break;
    }
    return QStringLiteral(
        "La ricerca ha prodotto più di un risultato. Selezionare quello desiderato e premere 'Visualizza'");
}

QStringList VociSceltaElenco()
{
    // The three fixed entries come first, then the years AnniElencati gives.
    return QStringList{VoceAnnulla, VoceTutte, VoceAnnoCorrente} + AnniElencati();
}

std::optional<SelezioneFatture> ElencoScelto(const QString& voce, const QString& annoCorrente)
{
    // No entry and "Annulla" both list nothing.
    if (voce.isEmpty() || voce == VoceAnnulla)
        return std::nullopt;
    if (voce == VoceTutte)
        return SelezioneFatture::tutte();
    // An unreadable current year gives year 0 rather than no listing.
    if (voce == VoceAnnoCorrente)
        return SelezioneFatture::anno(AnnoDaTesto(annoCorrente));
    // Any other entry is read as a year; one that begins with no digit becomes year 0.
    return SelezioneFatture::anno(AnnoDaTesto(voce));
}
