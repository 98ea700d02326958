#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// Which invoices a search or a listing shows, newest first: every invoice, the invoices of one
// billing year, or the invoices of one year whose chosen field contains a typed text.

// The fields an invoice is searched on, with the codes the search panel gives them.
enum class CampoRicerca {
    Nome = 1,
    CodiceFiscale = 2,
    NumeroFattura = 3,
    CognomeRagioneSociale = 4,
    PartitaIVA = 5,
};

// The fields as the search panel lists them: "Numero Fattura", "Codice Fiscale", "Partita IVA",
// "Nome", "Cognome/Ragione Sociale".
QStringList VociCampoRicerca();
// The field of one of those entries; nothing for any other text.
std::optional<CampoRicerca> CampoRicercaDaVoce(const QString& voce);

// Every word begins with a capital and other letters are in lower case, except that the capitals
// A to Z typed stay as they are: "mario ROSSI" gives "Mario ROSSI", "mcDonald" gives "McDonald".
QString InizialiMaiuscole(const QString& testo);

// The text searched for: InizialiMaiuscole of the typed text for a name, a surname or an
// invoice number, the typed text in upper case for a fiscal code or a VAT number. Never trimmed.
QString TermineRicerca(CampoRicerca campo, const QString& testo);

// The number a year's text begins with, blanks before it skipped ("2006", " 2006"); 0 when it
// begins with no digit or the number is not a year the program could hold.
int AnnoDaTesto(const QString& testo);

class SelezioneFatture {
public:
    enum class Tipo { Tutte, Anno, Ricerca };

    // "Elenca tutte le fatture".
    static SelezioneFatture tutte();
    // The invoices of one billing year.
    static SelezioneFatture anno(int anno);
    // The invoices of `anno` whose `campo` contains the term formed from `testo`; "%" and "_"
    // typed in it keep their meaning as wildcards, letters match in either case.
    static SelezioneFatture ricerca(CampoRicerca campo, const QString& testo, int anno);

    Tipo tipo() const { return m_tipo; }
    int anno() const { return m_anno; }

    // The statement that gives the IDs of the selected invoices, newest first, with its values.
    // A search needs the connection's text functions (RegistraFunzioniTesto).
    QString istruzioneID() const;
    QVariantList valori() const;

    // The results window's caption and heading for this selection, which holds `numero` invoices.
    QString titolo() const;
    QString intestazione(qint64 numero) const;

private:
    Tipo m_tipo = Tipo::Tutte;
    int m_anno = 0;
    QString m_colonna;
    QString m_modello;
};

// The entries of the listing choice: "Annulla", "Elenca tutte le fatture", "Elenca fatture anno
// corrente", then every year the search also offers.
QStringList VociSceltaElenco();

// What the chosen entry lists: nothing for "Annulla" or no entry; the current billing year is
// read from `annoCorrente`, the text the invoice window holds it as.
std::optional<SelezioneFatture> ElencoScelto(const QString& voce, const QString& annoCorrente);
