// The invoice window's "Calcola": the arithmetic runs on the texts of the boxes and its results go
// back into them.

#include "invoices/frmBrevalto.h"

#include "invoices/frmImpostazioni.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

// Reads the settings from the main window's holders on each call, so a change made there applies
// to the next computation.
ImpostazioniCalcolo ImpostazioniCalcoloCorrenti()
{
    ImpostazioniCalcolo impostazioni;
    impostazioni.escludiRivalsaImponibile = Holders().CheckEscludiRivalsaImponibile->checkState() == Qt::Checked;
    impostazioni.professione = Holders().txtProfessione->text();
    // Read from the settings store only when a withholding is computed.
    impostazioni.includiRivalsaRA = LeggiIncludiRivalsaRA;
    return impostazioni;
}

RisultatoCalcolo CalcolaFattura(const DatiCalcolo& dati)
{
    // Passes the invoice data to the two-argument CalcolaFattura together with the current
    // settings.
    return CalcolaFattura(dati, ImpostazioniCalcoloCorrenti());
}

DatiCalcolo frmBrevalto::DatiDelCalcolo() const
{
    DatiCalcolo dati;
    // Iterates over the size of DatiCalcolo's array and reads the window's amount box at the same
    // index.
    for (size_t i = 0; i < dati.txtImportoPrestazioni.size(); ++i)
        dati.txtImportoPrestazioni[i] = txtImportoPrestazioni[i]->text();
    // Only Qt::Checked counts as ticked, so a partially checked box reads as false.
    dati.CheckRivalsa = CheckRivalsa->checkState() == Qt::Checked;
    dati.ComboPercentualeRivalsa = ComboPercentualeRivalsa->currentText();
    dati.txtImportoRivalsa = txtImportoRivalsa->text();
    dati.txtImponibile = txtImponibile->text();
    dati.ComboIVAApplicata = ComboIVAApplicata->currentText();
    dati.txtIVA = txtIVA->text();
    dati.CheckSpese = CheckSpese->checkState() == Qt::Checked;
    dati.txtImportoSpeseAnticipate = txtImportoSpeseAnticipate->text();
    dati.ComboIVASpeseAnticipate = ComboIVASpeseAnticipate->currentText();
    dati.txtTotaleFattura = txtTotaleFattura->text();
    dati.CheckRitenuta = CheckRitenuta->checkState() == Qt::Checked;
    dati.ComboRitenuta = ComboRitenuta->currentText();
    dati.ComboRitenutaSu = ComboRitenutaSu->currentText();
    dati.txtRitenutaAcconto = txtRitenutaAcconto->text();
    return dati;
}

bool frmBrevalto::cmdCalcola_Click()
{
    // The six steps in their order: rivalsa, taxable amount, VAT, total, withholding, net amount.
    const RisultatoCalcolo r = CalcolaFattura(DatiDelCalcolo());
    // Messages are shown in the order the computation produced them, before the focus moves or any
    // box is written.
    for (const MessaggioCalcolo& m : r.messaggi)
        MsgBox(m.testo, m.stile);
    // The result names at most one field to focus, and a field with no case here moves nothing.
    if (r.focus) {
        switch (*r.focus) {
        case CampoCalcolo::ImportoSpeseAnticipate:
            txtImportoSpeseAnticipate->setFocus();
            break;
        case CampoCalcolo::PrimaPrestazione:
            PrestazioneSingola[0]->setFocus();
            break;
        case CampoCalcolo::AliquotaIVA:
            ComboIVAApplicata->setFocus();
            break;
        }
    }
    // A result without a value keeps its box's text, which is how a failed step leaves its boxes
    // as they were.
    auto write = [](QLineEdit* box, const std::optional<QString>& text) {
        if (text)
            box->setText(*text);
    };
    write(txtImportoRivalsa, r.txtImportoRivalsa);
    write(txtImponibile, r.txtImponibile);
    if (r.LabelImponibile)
        LabelImponibile->setText(*r.LabelImponibile);
    write(txtIVA, r.txtIVA);
    write(txtTotaleFattura, r.txtTotaleFattura);
    write(txtRitenutaAcconto, r.txtRitenutaAcconto);
    if (r.LabelRitenuta)
        LabelRitenuta->setText(*r.LabelRitenuta);
    write(txtImportoNetto, r.txtImportoNetto);
    // The boxes hold whatever was computed even when this is false, and callers that store the
    // invoice stop on false.
    return r.completo;
}
