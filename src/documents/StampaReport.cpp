#include "StampaReport.h"

#include "DatiStampa.h"
#include "ReportPreview.h"
#include "ReportRenderer.h"
#include "base/documents/ReportCaptions.h"
#include "base/documents/ReportLayout.h"

#include "base/platform/AppInfo.h"
#include "base/platform/Database.h"
#include "base/platform/Settings.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

#include <new>

namespace {

// Whether the logo is stretched to its frame: the letterhead window's box "Adatta dimensione
// Immagine" keeps its every change in the store, under its name.
bool LogoAdattato()
{
    return ReadCheckSetting(AppName, QStringLiteral("CheckAdattaLogo")) == Qt::Checked;
}

// The report could not be made, for a reason the user can do nothing about.
void StampaNonRiuscita()
{
    MsgBox(QStringLiteral("Impossibile eseguire la stampa."), vbCritical);
    ChiudiRecordsetCondivisi();
}

// The report could not be made: the reason, a line break, and the shared recordsets closed.
void MostraErroreReport(const QString& errore)
{
    MsgBox(errore + vbCrLf, vbCritical);
    ChiudiRecordsetCondivisi();
}

void StampaReport(QWidget* finestra, const QDate& data, qint64 id)
{
    if (!VerificaIntestazione())
        return;
    const std::optional<DatiStampa> dati = LeggiDatiStampa(id);
    if (!dati) {
        StampaNonRiuscita();
        return;
    }

    QString errore;
    const ReportLayout* layout = ReportLayoutForSetting(Holders().txtModelloReport->text(), &errore);
    if (!layout) {
        if (!errore.isEmpty())
            MostraErroreReport(errore);
        return;
    }
    ReportLogo logo = LoadReportLogo(*layout, Holders().txtPercorsoLogo->text(), LogoAdattato(), &errore);
    if (!errore.isEmpty()) {
        MostraErroreReport(errore);
        return;
    }
    const InvoiceReport report{
        layout,
        ComposeReportCaptions({dati->fattura, dati->intestazione, data, Holders().txtProfessione->text()}),
        std::move(logo),
    };
    ShowReportPreview(report, finestra);
}

} // namespace

void StampaReportFattura(QWidget* finestra, const QDate& data, qint64 id)
{
    // A logo or a text too large for the memory left ends the command, not the program.
    try {
        StampaReport(finestra, data, id);
    } catch (const std::bad_alloc&) {
        StampaNonRiuscita();
    }
}
