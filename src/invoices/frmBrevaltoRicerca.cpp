// The invoice window's search panel: setting a search up, checking what was chosen and typed, and
// showing the invoices found; and the toolbar's listings.

#include "invoices/frmBrevalto.h"

#include "base/invoices/ArchivioFatture.h"
#include "base/listings/ElenchiFatture.h"
#include "base/platform/Convert.h"
#include "base/platform/Database.h"
#include "platform/MsgBox.h"
#include "platform/RegistroFinestre.h"

namespace {
// Shows again the invoice whose ID the window holds, the one shown before the search; when it
// cannot be shown, the window holds no invoice at all, so that no command acts on one unseen.
void mostraFatturaPrimaDellaRicerca(frmBrevalto& f)
{
    std::optional<Fattura> prima;
    try {
        prima = ArchivioFatture::PerId(CLng(Val(f.txtCurrent_ID->text())).value_or(0));
    } catch (const DbError&) {
    }
    if (prima) {
        f.MostraFattura(*prima);
    } else {
        f.txtCurrent_ID->setText(QString());
        f.txtNumeroFattura->setText(QString());
    }
}
} // namespace

void frmBrevalto::cmdCerca_Click()
{
    if (ModoFatturaDa(cmdCerca->text()) == ModoFattura::CercaFattura) {
        PulisciFattura();
        ImpostaPulsanti(ModoFattura::CercaFattura);
        cmdCerca->setText(Didascalia(ModoFattura::OK));
        txtNumeroFattura->setReadOnly(false);
        MostraRicerca();
        return;
    }

    switch (CercaFattura()) {
    case EsitoRicerca::Trovate:
        NascondiRicerca();
        BloccaAnagrafica();
        ImpostaPulsanti(ModoFattura::OK);
        cmdCerca->setText(Didascalia(ModoFattura::CercaFattura));
        // Browsing, the number box is never typed into: an edit must not store a number typed
        // there.
        txtNumeroFattura->setReadOnly(true);
        break;
    case EsitoRicerca::NessunaTrovata:
        MsgBox(QStringLiteral("Nessua fattura trovata."), vbInformation);
        break;
    case EsitoRicerca::Fallita:
        break;
    }
}

frmBrevalto::EsitoRicerca frmBrevalto::CercaFattura()
{
    auto manca = [](const char* messaggio, QWidget* controllo) {
        MsgBox(QString::fromUtf8(messaggio), vbExclamation);
        controllo->setFocus();
        return EsitoRicerca::NessunaTrovata;
    };
    const QString anno = Combo3->currentText();
    const std::optional<CampoRicerca> campo = CampoRicercaDaVoce(Combo1->currentText());
    if (anno.isEmpty())
        return manca("Selezionare l'anno.", Combo3);
    if (!campo)
        return manca("Selezionare il campo di ricerca", Combo1);
    if (Text2->text().isEmpty())
        return manca("Inserire il testo da cercare o selezionare una voce dall'elenco.", Text2);

    ChiudiRecordset();
    const EsitoRisultati esito = RegistroFinestre::finestre().risultatiRicerca(
        window(), SelezioneFatture::ricerca(*campo, Text2->text(), AnnoDaTesto(anno)), anno);
    switch (esito) {
    case EsitoRisultati::Fallita:
        return EsitoRicerca::Fallita;
    case EsitoRisultati::NessunaTrovata:
        return EsitoRicerca::NessunaTrovata;
    case EsitoRisultati::NessunaMostrata:
        // The invoice window was emptied for the search: it shows the invoice chosen or, when none
        // came back, the one it showed before, never an empty screen under another invoice's ID.
        mostraFatturaPrimaDellaRicerca(*this);
        break;
    case EsitoRisultati::FatturaMostrata:
        break;
    }
    ChiudiRecordset();
    return EsitoRicerca::Trovate;
}

void frmBrevalto::MostraElenchiFatture()
{
    RegistroFinestre::finestre().elenchiFatture(window(), txtfield_CURRENT_YEAR->text());
}
