// The invoice window and the invoice as data: the invoice shown given back as a Fattura and stored
// as a row of Fatture, and a Fattura shown in the window.

#include "invoices/frmBrevalto.h"

#include "base/invoices/ArchivioFatture.h"
#include "base/platform/Convert.h"
#include "base/platform/Database.h"
#include "base/platform/FunzioniTesto.h"
#include "base/platform/Regional.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

#include <functional>

namespace {
QString flag(const QCheckBox* box)
{
    return box->checkState() == Qt::Checked ? FlagSi : QString();
}

void mostraErroreSalvataggio(const QString& reason)
{
    MsgBox(QStringLiteral("Impossibile salvare la fattura.") + vbCrLf + reason, vbCritical);
}
} // namespace

Fattura frmBrevalto::FatturaMostrata() const
{
    Fattura f;
    auto set = [&f](const char* column, const QString& text) { f.imposta(QString::fromUtf8(column), text); };
    set("ID", txtCurrent_ID->text());
    const bool hasDate = DTPicker1->hasDate();
    const QDate date = DTPicker1->date();
    const std::optional<qint32> numero = LeggiNumeroFattura(txtNumeroFattura->text());
    set("Numero_Fattura", numero ? QString::number(*numero) : QString());
    set("Data_Fattura", hasDate ? FormatDate(date) : QString());
    set("Anno", hasDate ? QString::number(date.year()) : QString());
    set("Numero_Cliente", ComboNumeroCliente->text());
    for (const CasellaCliente& c : CaselleCliente())
        f.imposta(c.colonna, SenzaBianchi(c.casella->text()));
    for (size_t i = 0; i < PrestazioneSingola.size(); ++i) {
        f.imposta(QStringLiteral("Prestazione%1").arg(i + 1), Trim(PrestazioneSingola[i]->text()));
        f.imposta(QStringLiteral("Importo%1").arg(i + 1), txtImportoPrestazioni[i]->text());
    }
    set("Rivalsa", flag(CheckRivalsa));
    set("Dicitura_Rivalsa", CheckRivalsa->text());
    set("Percentuale_Rivalsa", ComboPercentualeRivalsa->currentText());
    set("Importo_Rivalsa", txtImportoRivalsa->text());
    set("Imponibile", txtImponibile->text());
    set("Aliquota_IVA", ComboIVAApplicata->currentText());
    set("Imposta_IVA", txtIVA->text());
    set("Spese", flag(CheckSpese));
    set("IVA_Spese", ComboIVASpeseAnticipate->currentText());
    set("Importo_Spese", txtImportoSpeseAnticipate->text());
    set("Articolo_Esenzione", txtArticoloEsenzione->text());
    set("Totale_Fattura", txtTotaleFattura->text());
    set("Ritenuta", flag(CheckRitenuta));
    set("Importo_Ritenuta", txtRitenutaAcconto->text());
    set("Percentuale_Ritenuta", ComboRitenuta->currentText());
    set("Ritenuta_Su", ComboRitenutaSu->currentText());
    set("Importo_Netto", txtImportoNetto->text());
    set("Check_Pagamento", flag(CheckPagamento));
    set("Pagamento", txtPagamento->text());
    return f;
}

bool frmBrevalto::SalvaFattura(ModoFattura mode)
{
    const bool insert = mode == ModoFattura::SalvaFattura;
    if (!insert && mode != ModoFattura::AggiornaDati)
        return false;

    if (!ControllaNumeroFattura())
        return false;
    const Fattura fattura = FatturaMostrata();
    try {
        if (insert) {
            // A failure leaves nothing behind, also within a caller's transaction.
            txtCurrent_ID->setText(ArchivioFatture::Inserisci(fattura));
            return true;
        }
        if (ArchivioFatture::Aggiorna(IdCorrente(), fattura) == 0) {
            // The row was deleted meanwhile: telling the user it was saved would lose the invoice.
            mostraErroreSalvataggio(QStringLiteral("La fattura non è più presente nell'archivio."));
            return false;
        }
        return true;
    } catch (const DbError& e) {
        mostraErroreSalvataggio(e.text());
        return false;
    }
}

namespace {
// Runs one loading step; a step that fails is skipped and the control keeps what it showed.
void step(const std::function<void()>& body)
{
    try {
        body();
    } catch (const DbError&) {
    }
}

void check(QCheckBox* box, bool on)
{
    box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// A text that is a number other than 0.
bool isNonZeroNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && v != 0.0;
}
} // namespace

void CaricaFattura()
{
    if (frmBrevalto::isLoaded())
        frmBrevalto::instance().MostraFattura(Fattura::daRiga(rsFatture));
}

bool MostraFatturaPerId(qint64 id)
{
    if (!frmBrevalto::isLoaded())
        return false;
    const std::optional<Fattura> fattura = ArchivioFatture::PerId(id);
    if (!fattura)
        return false;
    frmBrevalto::instance().MostraFattura(*fattura);
    return true;
}

void frmBrevalto::MostraFattura(const Fattura& fattura)
{
    auto field = [&fattura](const char* column) { return fattura.valore(QString::fromUtf8(column)); };

    // 1. The key.
    step([&] { txtCurrent_ID->setText(field("ID")); });

    // 2. The client.
    step([&] {
        for (const CasellaCliente& c : CaselleCliente())
            c.casella->setText(fattura.valore(c.colonna));
        ComboNumeroCliente->setText(field("Numero_Cliente"));
    });

    // 3. The date and the number with the year of the date. A date the picker cannot show
    // (missing, unreadable or out of its range) leaves the picker blank and the number without a
    // year from the picker: never the previous invoice's date or number.
    step([&] {
        const QString text = field("Data_Fattura");
        const QString number = field("Numero_Fattura");
        const QDate date = ReadDate(text);
        if (date.isValid() && date >= DatePicker::firstDate() && date <= DatePicker::lastDate())
            DTPicker1->setDate(date);
        else
            DTPicker1->showNoDate();
        txtNumeroFattura->setText(NumeroConAnno(number, text));
    });

    // 4. The descriptions of the service lines.
    step([&] {
        for (size_t i = 0; i < PrestazioneSingola.size(); ++i)
            PrestazioneSingola[i]->setText(field(qPrintable(QStringLiteral("Prestazione%1").arg(i + 1))));
    });

    // 5. The VAT rate.
    step([&] { SetComboText(ComboIVAApplicata, field("Aliquota_IVA")); });

    // 6. The amounts of the service lines.
    step([&] {
        for (size_t i = 0; i < txtImportoPrestazioni.size(); ++i)
            txtImportoPrestazioni[i]->setText(field(qPrintable(QStringLiteral("Importo%1").arg(i + 1))));
    });

    // 7. The exemption article.
    step([&] { txtArticoloEsenzione->setText(field("Articolo_Esenzione")); });

    // 8. The rivalsa wording, or the current one when the invoice has none.
    step([&] {
        CheckRivalsa->setText(field("Dicitura_Rivalsa"));
        if (CheckRivalsa->text().isEmpty())
            CheckRivalsa->setText(Holders().txtProfessione->text());
    });

    // 9. The rivalsa rate.
    step([&] { SetComboText(ComboPercentualeRivalsa, field("Percentuale_Rivalsa")); });

    // 10. The rivalsa: each check box is written before its boxes, so that the stored texts and
    // not the defaults its ticking puts there are shown.
    step([&] {
        if (!field("Rivalsa").isEmpty()) {
            check(CheckRivalsa, true);
            SetComboText(ComboPercentualeRivalsa, field("Percentuale_Rivalsa"));
            txtImportoRivalsa->setText(field("Importo_Rivalsa"));
        } else {
            check(CheckRivalsa, false);
            SetComboText(ComboPercentualeRivalsa, QString());
            txtImportoRivalsa->setText(QString());
        }
    });

    // 11. The taxable amount and the VAT.
    step([&] {
        txtImponibile->setText(field("Imponibile"));
        LabelImponibile->setText(field("Imponibile"));
        txtIVA->setText(field("Imposta_IVA"));
    });

    // 12. The expense advances.
    step([&] {
        if (!field("Spese").isEmpty()) {
            check(CheckSpese, true);
            if (!isNonZeroNumber(field("IVA_Spese")))
                SelectEntry(ComboIVASpeseAnticipate, 0);
            txtImportoSpeseAnticipate->setText(field("Importo_Spese"));
            txtArticoloEsenzione->setText(field("Articolo_Esenzione"));
            ShapeImportoSpeseAnticipate->setFillColor(ColoreBianco);
        } else {
            check(CheckSpese, false);
            txtImportoSpeseAnticipate->setText(QString());
            SelectEntry(ComboIVASpeseAnticipate, 0);
            txtArticoloEsenzione->setText(QString());
            ShapeImportoSpeseAnticipate->setFillColor(ColoreGrigio);
        }
    });

    // 13. The total.
    step([&] { txtTotaleFattura->setText(field("Totale_Fattura")); });

    // 14. The withholding tax and the base it was computed on, worked out as the calculation does
    // from what the steps before have shown: working it back from the rounded amount could miss
    // it by a cent.
    step([&] {
        if (field("Ritenuta").isEmpty()) {
            check(CheckRitenuta, false);
            txtRitenutaAcconto->setText(QString());
            LabelRitenuta->setText(QString());
            return;
        }
        check(CheckRitenuta, true);
        const QString amount = field("Importo_Ritenuta");
        txtRitenutaAcconto->setText(amount);
        const QString share = field("Ritenuta_Su");
        SetComboText(ComboRitenutaSu, share);
        const QString stored = field("Percentuale_Ritenuta");
        if (stored == QLatin1String("20%") || stored == QLatin1String("20")) {
            SelectEntry(ComboRitenuta, 0);
        } else if (stored == QLatin1String("10%") || stored == QLatin1String("10")) {
            SelectEntry(ComboRitenuta, 1);
        } else if (stored == QLatin1String("20% (su 75% imp.)")) {
            // The older form of the rate with its share in it.
            SelectEntry(ComboRitenuta, 0);
            if (share.isEmpty())
                SetComboText(ComboRitenutaSu, QStringLiteral("75"));
        } else {
            // Any other rate is shown as stored, so that storing the invoice again keeps it.
            SetComboText(ComboRitenuta, stored);
        }
        LabelRitenuta->setText(BaseRitenuta(DatiDelCalcolo(), ImpostazioniCalcoloCorrenti()).value_or(QString()));
    });

    // 15. The net amount.
    step([&] { txtImportoNetto->setText(field("Importo_Netto")); });

    // 16. The payment note.
    step([&] {
        if (!field("Check_Pagamento").isEmpty()) {
            check(CheckPagamento, true);
            txtPagamento->setText(field("Pagamento"));
        } else {
            check(CheckPagamento, false);
            txtPagamento->setText(QString());
        }
    });
}
