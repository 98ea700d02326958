/*
 * Holds the client register's rules that need no window: the case each field takes, the checks
 * before a client is stored, the deletion question, the keys and length each box accepts, and the
 * search patterns. Columns are matched as exact strings against the names kept in the anonymous
 * namespace, so a column spelled any other way falls to each function's default branch. One static
 * search table feeds VociRicercaClienti, ColonnaRicercaClienti and ModelloRicercaClienti, so a row
 * added there brings its label, column and case rule together.
 */
#include "RegoleCliente.h"

#include "base/platform/Convert.h"
#include "base/platform/FunzioniTesto.h"
#include "base/platform/TextCase.h"

namespace {
const QString CodiceFiscale = QStringLiteral("Codice_Fiscale");
const QString PartitaIva = QStringLiteral("Partita_IVA");
const QString Cap = QStringLiteral("CAP");
const QString Provincia = QStringLiteral("Provincia");

bool cifra(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A box receives codes below 32 for Backspace and control combinations, so the digit filters below
// let editing keys through.
bool controllo(QChar c)
{
    return c.unicode() < 32;
}

struct VoceRicerca {
    QString voce;
    QString colonna;
    // ModelloRicercaClienti upper-cases the search term for rows marked true, which matches
    // FormaCampoCliente storing both codes in upper case.
    bool maiuscole;
};

const QList<VoceRicerca>& vociRicerca()
{
    static const QList<VoceRicerca> voci = {
        {QStringLiteral("Codice Fiscale"), CodiceFiscale, true},
        {QStringLiteral("Partita IVA"), PartitaIva, true},
        {QStringLiteral("Cognome/Ragione Sociale"), QStringLiteral("Cognome_Ragione_Sociale"), false},
        {QStringLiteral("Nome"), QStringLiteral("Nome"), false},
    };
    return voci;
}

// The match on the label is exact and case-sensitive. The pointer refers into the function-static
// list, so it stays valid for the program's life; nullptr means an unknown label.
const VoceRicerca* voceRicerca(const QString& voce)
{
    for (const VoceRicerca& v : vociRicerca()) {
        if (v.voce == voce)
            return &v;
    }
    return nullptr;
}
} // namespace

const QStringList& ColonneConForma()
{
    static const QStringList colonne = {CodiceFiscale, PartitaIva,  QStringLiteral("Indirizzo"), Cap,
                                        Provincia,     QStringLiteral("Città"), QStringLiteral("Appunti")};
    return colonne;
}

QString FormaCampoCliente(const QString& colonna, const QString& testo)
{
    if (colonna == CodiceFiscale || colonna == PartitaIva || colonna == Cap || colonna == Provincia)
        return UCase(testo);
    // QLatin1String would read the UTF-8 bytes of the accented letter as two characters, so Città
    // is compared as a QStringLiteral.
    if (colonna == QLatin1String("Indirizzo") || colonna == QStringLiteral("Città") || colonna == QLatin1String("Appunti"))
        return ProperCase(testo);
    return testo;
}

std::optional<ErroreCliente> ControllaCliente(ControlloCliente tipo, const Cliente& cliente,
                                              const std::function<bool(const QString&, const QString&)>& esiste)
{
    const auto valore = [&cliente](const QString& colonna) { return cliente.valore(colonna); };
    // Only the blank test depends on tipo; the duplicate and required-field checks run the same
    // way for both.
    const bool nuovo = tipo == ControlloCliente::Nuovo;
    const QString cf = valore(CodiceFiscale);
    const QString pi = valore(PartitaIva);
    // A new client's codes count as given when they hold anything, blanks included; a changed
    // client's only when they hold more than blanks (SenzaBianchi's, the unseen format characters
    // among them).
    const bool senzaCodici =
        nuovo ? cf.isEmpty() && pi.isEmpty() : SenzaBianchi(cf).isEmpty() && SenzaBianchi(pi).isEmpty();
    if (senzaCodici)
        return ErroreCliente{QStringLiteral("Inserire Codice Fiscale o Partita IVA del Cliente."), CodiceFiscale};
    // The fiscal code is looked up before the VAT number, so when both clash the fiscal code's
    // message wins. esiste receives the untrimmed text.
    if (!cf.isEmpty() && esiste(CodiceFiscale, cf))
        return ErroreCliente{
            QStringLiteral("Il Codice Fiscale che si sta cercando di inserire è già presente nel database."), CodiceFiscale};
    if (!pi.isEmpty() && esiste(PartitaIva, pi))
        return ErroreCliente{QStringLiteral("La Partita IVA che si sta cercando di inserire è già presente nel database."),
                             PartitaIva};

    struct Richiesto {
        const char* colonna;
        const char* messaggio;
        int lunghezza;   // the least untrimmed length, with its own message when shorter
        const char* messaggioLunghezza;
    };
    // Rows are checked in order, and the first box that is empty or too short decides. A length of
    // 0 means only the blank test applies.
    static const Richiesto richiesti[] = {
        {"Cognome_Ragione_Sociale", "Inserire il Cognome o Ragione Sociale del Cliente.", 0, nullptr},
        {"Indirizzo", "Inserire l'Indirizzo.", 0, nullptr},
        {"CAP", "Inserire il CAP.", 5, "Il CAP inserito non è valido. Controllare il CAP"},
        {"Provincia", "Inserire la Provincia.", 2, "Inserire la Provincia."},
        {"Città", "Inserire la Città.", 0, nullptr},
    };
    for (const Richiesto& r : richiesti) {
        const QString colonna = QString::fromUtf8(r.colonna);
        const QString testo = valore(colonna);
        if (testo.trimmed().isEmpty())
            return ErroreCliente{QString::fromUtf8(r.messaggio), colonna};
        // The length counts blanks: a CAP of "12 3" passes the blank test but, at 4 characters,
        // fails the minimum of 5.
        if (testo.size() < r.lunghezza)
            return ErroreCliente{QString::fromUtf8(r.messaggioLunghezza), colonna};
    }
    return std::nullopt;
}

QString DomandaEliminazioneCliente(const Cliente& cliente)
{
    const auto valore = [&cliente](const QString& colonna) { return cliente.valore(colonna); };
    const QString aCapo = QStringLiteral("\r\n");
    const QString trattino = QStringLiteral(" - ");
    // Lines are joined with CR LF, and an empty column leaves nothing between its dashes.
    return QStringLiteral("Dati Cliente:") + aCapo + valore(QStringLiteral("Nome")) + trattino + valore(CodiceFiscale)
           + aCapo + valore(QStringLiteral("Indirizzo")) + trattino + valore(Cap) + trattino + valore(Provincia)
           + trattino + valore(QStringLiteral("Città")) + aCapo + aCapo
           + QStringLiteral("Sei sicuro di voler cancellare questo Cliente?");
}

bool TastoAccettatoCliente(const QString& colonna, QChar carattere, int cursore)
{
    if (colonna == Cap)
        return controllo(carattere) || cifra(carattere);
    // Only digits are refused here, so letters and control keys pass; the two-character limit
    // comes from RegolaCliente.
    if (colonna == Provincia)
        return !cifra(carattere);
    if (colonna == PartitaIva)
        return cursore != 11 && (controllo(carattere) || cifra(carattere));
    return true;
}

RegolaCasellaCliente RegolaCliente(const QString& colonna)
{
    // A VAT number has eleven digits: the caret rule alone let a digit typed before the end make
    // it longer.
    const int lunghezza = colonna == Cap ? 5 : colonna == Provincia ? 2 : colonna == PartitaIva ? 11 : 200;
    return {lunghezza, [colonna](QChar carattere, int cursore) { return TastoAccettatoCliente(colonna, carattere, cursore); }};
}

const QStringList& VociRicercaClienti()
{
    static const QStringList voci = [] {
        QStringList v;
        for (const VoceRicerca& r : vociRicerca())
            v << r.voce;
        return v;
    }();
    return voci;
}

QString ColonnaRicercaClienti(const QString& voce)
{
    const VoceRicerca* v = voceRicerca(voce);
    return v ? v->colonna : QString();
}

QString ModelloRicercaClienti(const QString& voce, const QString& testo)
{
    const VoceRicerca* v = voceRicerca(voce);
    // An unknown label gets the text as typed. For example, Partita IVA with "it12" gives
    // "%IT12%".
    const QString termine = v && v->maiuscole ? UCase(testo) : testo;
    return QLatin1Char('%') + termine + QLatin1Char('%');
}

qint32 NumeroClienteDaTesto(const QString& testo)
{
    // A conversion that yields no value, as CLng gives for a number outside 32 bits, becomes 0
    // through value_or.
    return CLng(Val(testo)).value_or(0);
}
