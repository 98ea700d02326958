// The invoice window's check of an invoice before it is stored: what an invoice needs must be
// there. Whether amounts are numbers and whether the date suits the billing year are checked
// elsewhere.

#include "invoices/frmBrevalto.h"

#include "base/invoices/Fattura.h"
#include "platform/MsgBox.h"

namespace {
// Blank: nothing but spaces. Empty: no character at all.
bool blank(const QString& text)
{
    // Only the plain space counts as filler: a tab or a non-breaking space makes the text not
    // blank. An empty text never enters the loop, so it is blank too.
    for (QChar c : text) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

bool ticked(const QCheckBox* box)
{
    return box->checkState() == Qt::Checked;
}
} // namespace

// The checks run in a fixed order and the first one that fails stops the rest. The user therefore
// sees one message at a time, for the first thing missing, and true comes back only when every
// check has passed.
bool frmBrevalto::ControllaDatiFattura()
{
    // Reports a failed check; the focus moves only where the check says.
    auto refuse = [](const char* message, int icon, QWidget* focus = nullptr) {
        // The icon passed in is added to the OK-only button. The lambda always returns false, so
        // each "return refuse(...)" both reports the failure and ends the check.
        MsgBox(QString::fromUtf8(message), vbOKOnly | icon);
        if (focus)
            focus->setFocus();
        return false;
    };

    if (blank(txtNumeroFattura->text()))
        return refuse("Inserire il Numero della Fattura.", vbExclamation, txtNumeroFattura);
    if (blank(txtAnagrafica[Anagrafica::Cognome]->text()))
        return refuse("Inserire il Cognome o Ragione Sociale del Cliente.", vbExclamation,
                      txtAnagrafica[Anagrafica::Cognome]);
    // Either tax code is enough. When both are blank, the focus goes to the fiscal code box.
    if (blank(txtAnagrafica[Anagrafica::CodiceFiscale]->text()) && blank(txtAnagrafica[Anagrafica::PartitaIVA]->text()))
        return refuse("Inserire il Codice Fiscale o la Partita IVA.", vbExclamation,
                      txtAnagrafica[Anagrafica::CodiceFiscale]);
    if (blank(txtAnagrafica[Anagrafica::Indirizzo]->text()))
        return refuse("Inserire l'indirizzo.", vbExclamation, txtAnagrafica[Anagrafica::Indirizzo]);
    if (blank(txtAnagrafica[Anagrafica::CAP]->text()))
        return refuse("Inserire il CAP.", vbExclamation, txtAnagrafica[Anagrafica::CAP]);
    if (blank(txtAnagrafica[Anagrafica::Provincia]->text()))
        return refuse("Inserire la provincia.", vbExclamation, txtAnagrafica[Anagrafica::Provincia]);
    if (blank(txtAnagrafica[Anagrafica::Citta]->text()))
        return refuse("Inserire la città.", vbExclamation, txtAnagrafica[Anagrafica::Citta]);
    // The first line must have a description even when later lines are filled in.
    if (blank(PrestazioneSingola[0]->text()))
        return refuse("Per completare la fattura è necessario inserire almeno una prestazione professionale.",
                      vbExclamation, PrestazioneSingola[0]);
    // Every line is checked for a missing amount before any is checked for a missing description.
    for (size_t i = 0; i < PrestazioneSingola.size(); ++i) {
        // Here the test is empty, not blank. A description of spaces alone counts as written, so,
        // for example, "   " with no amount stops at "Inserire l'importo della prestazione".
        if (!PrestazioneSingola[i]->text().isEmpty() && txtImportoPrestazioni[i]->text().isEmpty())
            return refuse("Inserire l'importo della prestazione.", vbExclamation, txtImportoPrestazioni[i]);
    }
    for (size_t i = 0; i < PrestazioneSingola.size(); ++i) {
        if (!txtImportoPrestazioni[i]->text().isEmpty() && PrestazioneSingola[i]->text().isEmpty())
            return refuse("Inserire la descrizione.", vbExclamation, PrestazioneSingola[i]);
    }
    if (ComboIVAApplicata->currentText().isEmpty())
        return refuse("Selezionare l'aliquota IVA.", vbInformation, ComboIVAApplicata);
    // No focus argument is passed, so after the message the focus stays where it was. The same
    // holds for the advances' VAT below.
    if (ticked(CheckRivalsa) && ComboPercentualeRivalsa->currentText().isEmpty())
        return refuse("Impostare l'aliquota relativa alla rivalsa.", vbExclamation);
    if (ticked(CheckSpese) && ComboIVASpeseAnticipate->currentText().isEmpty())
        return refuse("Impostare l'IVA relativa alle spese anticipate.", vbExclamation);
    if (ticked(CheckSpese) && txtImportoSpeseAnticipate->text().isEmpty())
        return refuse("Digitare l'importo relativo alle spese anticipate.", vbExclamation, txtImportoSpeseAnticipate);
    if (ticked(CheckRitenuta) && ComboRitenuta->currentText().isEmpty())
        return refuse("Selezionare L'aliquota di Ritenuta.", vbExclamation, ComboRitenuta);
    return true;
}

// Whether a number reads is up to LeggiNumeroFattura. Both shown callers run ControllaDatiFattura
// first, so a blank number has already been refused by then.
bool frmBrevalto::ControllaNumeroFattura()
{
    if (LeggiNumeroFattura(txtNumeroFattura->text()))
        return true;
    MsgBox(QStringLiteral("Numero fattura non valido."), vbExclamation);
    txtNumeroFattura->setFocus();
    return false;
}
