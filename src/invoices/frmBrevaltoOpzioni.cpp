// The invoice window's option boxes: the rivalsa, the expense advances with their VAT-exemption
// article, the withholding tax and the payment note. Each box enables or greys the boxes of its
// option and gives them their defaults or empties them.

#include "invoices/frmBrevalto.h"

#include "base/documents/ArchivioIntestazione.h"
#include "base/platform/Database.h"
#include "invoices/frmArticoloEsenzione.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

namespace {
bool ticked(const QCheckBox* box)
{
    return box->checkState() == Qt::Checked;
}

// An input of an option: usable and white, or out of use and grey.
void useInput(QWidget* input, bool on)
{
    input->setEnabled(on);
    SetBackColor(input, on ? ColoreBianco : ColoreGrigio);
}
} // namespace

void frmBrevalto::CheckRivalsa_Click()
{
    if (ticked(CheckRivalsa)) {
        useInput(ComboPercentualeRivalsa, true);
        SetComboText(ComboPercentualeRivalsa, Holders().txt_RIVALSA_default->text());
        // The amount stays as it was until the next calculation.
        txtImportoRivalsa->setEnabled(true);
    } else {
        SetComboText(ComboPercentualeRivalsa, QString());
        useInput(ComboPercentualeRivalsa, false);
        txtImportoRivalsa->setEnabled(false);
        txtImportoRivalsa->setText(QString());
    }
}

void frmBrevalto::CheckRitenuta_Click()
{
    if (ticked(CheckRitenuta)) {
        useInput(ComboRitenuta, true);
        SetComboText(ComboRitenuta, Holders().txt_Ritenuta_default->text());
        useInput(ComboRitenutaSu, true);
        SetComboText(ComboRitenutaSu, Holders().txt_RitenutaSu_default->text());
    } else {
        // The rates stay, greyed: ticking again puts the defaults back.
        txtRitenutaAcconto->setText(QString());
        LabelRitenuta->setText(QString());
        useInput(ComboRitenuta, false);
        useInput(ComboRitenutaSu, false);
    }
}

void frmBrevalto::CheckSpese_Click()
{
    // Only while the invoice body is editable: loading an invoice to browse it never asks for an
    // article.
    if (!OwnEnabled(FrameBloccaFattura))
        return;
    if (ticked(CheckSpese)) {
        txtImportoSpeseAnticipate->setEnabled(true);
        ShapeImportoSpeseAnticipate->setFillColor(ColoreBianco);
        txtArticoloEsenzione->setEnabled(true);
        MostraArticoloEsenzione(window());
        // Also after "Annulla" in the chooser, which has unticked the box meanwhile.
        txtImportoSpeseAnticipate->show();
    } else {
        txtImportoSpeseAnticipate->setEnabled(false);
        txtImportoSpeseAnticipate->setText(QString());
        ShapeImportoSpeseAnticipate->setFillColor(ColoreGrigio);
        txtArticoloEsenzione->setText(QString());
        txtImportoSpeseAnticipate->hide();
    }
}

void frmBrevalto::ComboIVASpeseAnticipate_Click()
{
    if (!OwnEnabled(FrameBloccaFattura) || ComboIVASpeseAnticipate->currentIndex() < 0)
        return;
    if (ComboIVASpeseAnticipate->currentText() == QLatin1String("0"))
        MostraArticoloEsenzione(window());
    else
        txtArticoloEsenzione->setText(QString());   // only exempt advances carry an article
}

void frmBrevalto::CheckPagamento_Click()
{
    if (!ticked(CheckPagamento)) {
        SetBackColor(txtPagamento, ColoreGrigio);
        txtPagamento->setText(QString());
        return;
    }
    SetBackColor(txtPagamento, ColoreBianco);
    // The bank data of the letterhead follow what the note already holds. Without a letterhead the
    // note only turns white; a letterhead that cannot be read is reported, and nothing is added.
    QString note = txtPagamento->text();
    try {
        if (const std::optional<Intestazione> intestazione = ArchivioIntestazione::Leggi()) {
            note += intestazione->valore(QStringLiteral("Banca")) + vbCrLf;
            note += QStringLiteral("ABI: ") + intestazione->valore(QStringLiteral("ABI")) + vbCrLf;
            note += QStringLiteral("CAB: ") + intestazione->valore(QStringLiteral("CAB")) + vbCrLf;
            note += QStringLiteral("C/C: ") + intestazione->valore(QStringLiteral("CC"));
            txtPagamento->setText(note);
        }
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("Impossibile leggere i dati bancari dell'intestazione.") + vbCrLf + e.text(), vbCritical);
    }
}
