// Storing the invoice shown in the invoice window as a row of Fatture, and loading a row back.

#include "invoices/InvoiceRecord.h"

#include "invoices/frmBrevalto.h"
#include "platform/Convert.h"
#include "platform/Database.h"
#include "platform/MsgBox.h"
#include "platform/Regional.h"
#include "shell/SettingsHolders.h"

#include <functional>
#include <limits>

const QString FlagSi = QStringLiteral("Sì");

std::optional<qint32> LeggiNumeroFattura(const QString& text)
{
    qint64 number = 0;
    bool negative = false;
    bool started = false;   // a sign or a digit has been read
    for (QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        if (!started && (c == QLatin1Char('+') || c == QLatin1Char('-'))) {
            negative = c == QLatin1Char('-');
            started = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        started = true;
        number = number * 10 + (c.unicode() - '0');
        // Checked at every digit, so the sum never outgrows its own type.
        if (number > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        number = -number;
    if (number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(number);
}

QString NumeroConAnno(const QString& numero, const QString& data)
{
    const QDate date = ReadDate(data);
    return date.isValid() ? numero + QStringLiteral(" - ") + QString::number(date.year()) : numero;
}

const QStringList& ColonneFattura()
{
    static const QStringList columns = {
        QStringLiteral("Numero_Fattura"),     QStringLiteral("Data_Fattura"),
        QStringLiteral("Anno"),               QStringLiteral("Numero_Cliente"),
        QStringLiteral("Codice_Fiscale"),     QStringLiteral("Partita_IVA"),
        QStringLiteral("Nome"),               QStringLiteral("Cognome_Ragione_Sociale"),
        QStringLiteral("Indirizzo"),          QStringLiteral("CAP"),
        QStringLiteral("Provincia"),          QStringLiteral("Città"),
        QStringLiteral("Prestazione1"),       QStringLiteral("Importo1"),
        QStringLiteral("Prestazione2"),       QStringLiteral("Importo2"),
        QStringLiteral("Prestazione3"),       QStringLiteral("Importo3"),
        QStringLiteral("Prestazione4"),       QStringLiteral("Importo4"),
        QStringLiteral("Prestazione5"),       QStringLiteral("Importo5"),
        QStringLiteral("Rivalsa"),            QStringLiteral("Dicitura_Rivalsa"),
        QStringLiteral("Percentuale_Rivalsa"), QStringLiteral("Importo_Rivalsa"),
        QStringLiteral("Imponibile"),         QStringLiteral("Aliquota_IVA"),
        QStringLiteral("Imposta_IVA"),        QStringLiteral("Spese"),
        QStringLiteral("IVA_Spese"),          QStringLiteral("Importo_Spese"),
        QStringLiteral("Articolo_Esenzione"), QStringLiteral("Totale_Fattura"),
        QStringLiteral("Ritenuta"),           QStringLiteral("Importo_Ritenuta"),
        QStringLiteral("Percentuale_Ritenuta"), QStringLiteral("Ritenuta_Su"),
        QStringLiteral("Importo_Netto"),      QStringLiteral("Check_Pagamento"),
        QStringLiteral("Pagamento"),
    };
    return columns;
}

namespace {
// Without leading and trailing blanks (spaces; tabs and line breaks are part of the text).
QString trimmed(const QString& text)
{
    int first = 0;
    int last = int(text.size());
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QString flag(const QCheckBox* box)
{
    return box->checkState() == Qt::Checked ? FlagSi : QString();
}

// A null text would be stored as a NULL; every column holds text, the empty text included.
QVariant asText(const QString& text)
{
    return QVariant(text.isNull() ? QStringLiteral("") : text);
}

// The 41 values of the invoice shown, in column order, with its number already read.
QVariantList valoriFattura(const frmBrevalto& f, qint32 numero)
{
    const bool hasDate = f.DTPicker1->hasDate();
    const QDate date = f.DTPicker1->date();
    QStringList v;
    v << QString::number(numero);
    v << (hasDate ? FormatDate(date) : QString());
    v << (hasDate ? QString::number(date.year()) : QString());
    v << f.ComboNumeroCliente->text();
    v << trimmed(f.txtAnagrafica[0]->text()) << trimmed(f.txtAnagrafica[6]->text()) << trimmed(f.txtNome->text())
      << trimmed(f.txtAnagrafica[5]->text()) << trimmed(f.txtAnagrafica[1]->text())
      << trimmed(f.txtAnagrafica[2]->text()) << trimmed(f.txtAnagrafica[3]->text())
      << trimmed(f.txtAnagrafica[4]->text());
    for (size_t i = 0; i < f.PrestazioneSingola.size(); ++i)
        v << trimmed(f.PrestazioneSingola[i]->text()) << f.txtImportoPrestazioni[i]->text();
    v << flag(f.CheckRivalsa) << f.CheckRivalsa->text() << f.ComboPercentualeRivalsa->currentText()
      << f.txtImportoRivalsa->text();
    v << f.txtImponibile->text() << f.ComboIVAApplicata->currentText() << f.txtIVA->text();
    v << flag(f.CheckSpese) << f.ComboIVASpeseAnticipate->currentText() << f.txtImportoSpeseAnticipate->text()
      << f.txtArticoloEsenzione->text();
    v << f.txtTotaleFattura->text();
    v << flag(f.CheckRitenuta) << f.txtRitenutaAcconto->text() << f.ComboRitenuta->currentText()
      << f.ComboRitenutaSu->currentText();
    v << f.txtImportoNetto->text();
    v << flag(f.CheckPagamento) << f.txtPagamento->text();

    QVariantList values;
    for (const QString& s : std::as_const(v))
        values << asText(s);
    return values;
}

// The column names quoted, each followed by `suffix`: "\"Numero_Fattura\"=?" and so on.
QStringList quotedColumns(const QString& suffix = QString())
{
    QStringList names;
    for (const QString& c : ColonneFattura())
        names << QLatin1Char('"') + c + QLatin1Char('"') + suffix;
    return names;
}

void mostraErroreSalvataggio(const QString& reason)
{
    MsgBox(QStringLiteral("Impossibile salvare la fattura.") + vbCrLf + reason, vbCritical);
}
} // namespace

bool frmBrevalto::SalvaFattura(const QString& mode)
{
    const bool insert = mode == QLatin1String("Salva Fattura");
    if (!insert && mode != QLatin1String("Aggiorna Dati"))
        return false;

    if (!ControllaNumeroFattura())
        return false;
    const QVariantList values = valoriFattura(*this, *LeggiNumeroFattura(txtNumeroFattura->text()));
    try {
        ChiudiRecordset();
        if (insert) {
            QStringList marks;
            for (int i = 0; i < values.size(); ++i)
                marks << QStringLiteral("?");
            QString newId;
            // A failure leaves nothing behind, also within a caller's transaction.
            cnDatabase.inSavepoint(QStringLiteral("SalvaFattura"), [&] {
                rsFatture.Open(QStringLiteral("INSERT INTO Fatture (%1) VALUES (%2)")
                                   .arg(quotedColumns().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                               values);
                ChiudiRecordset();
                // Nothing else writes between the insert and this: the greatest ID is the new row.
                rsFatture.Open(QStringLiteral("SELECT ID FROM Fatture ORDER BY ID DESC LIMIT 1"));
                newId = rsFatture.Field(QStringLiteral("ID"));
                ChiudiRecordset();
            });
            txtCurrent_ID->setText(newId);
            return true;
        }

        QVariantList bound = values;
        bound << QVariant(qint64(CLng(Val(txtCurrent_ID->text())).value_or(0)));
        const QString assignments = quotedColumns(QStringLiteral("=?")).join(QLatin1Char(','));
        const int rows = cnDatabase.execute(QStringLiteral("UPDATE Fatture SET %1 WHERE ID=?").arg(assignments), bound);
        ChiudiRecordset();
        if (rows == 0) {
            // The row was deleted meanwhile: telling the user it was saved would lose the invoice.
            mostraErroreSalvataggio(QStringLiteral("La fattura non è più presente nell'archivio."));
            return false;
        }
        return true;
    } catch (const DbError& e) {
        ChiudiRecordset();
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
    if (!frmBrevalto::isLoaded())
        return;
    frmBrevalto& f = frmBrevalto::instance();
    const Recordset& rs = rsFatture;
    auto field = [&rs](const char* column) { return rs.Field(QString::fromUtf8(column)); };

    // 1. The key.
    step([&] { f.txtCurrent_ID->setText(field("ID")); });

    // 2. The client.
    step([&] {
        f.txtAnagrafica[0]->setText(field("Codice_Fiscale"));
        f.txtAnagrafica[6]->setText(field("Partita_IVA"));
        f.txtNome->setText(field("Nome"));
        f.txtAnagrafica[1]->setText(field("Indirizzo"));
        f.txtAnagrafica[2]->setText(field("CAP"));
        f.txtAnagrafica[3]->setText(field("Provincia"));
        f.txtAnagrafica[4]->setText(field("Città"));
        f.txtAnagrafica[5]->setText(field("Cognome_Ragione_Sociale"));
        f.ComboNumeroCliente->setText(field("Numero_Cliente"));
    });

    // 3. The date and the number with the year of the date. A date the picker cannot show
    // (missing, unreadable or out of its range) leaves the picker blank and the number without a
    // year from the picker: never the previous invoice's date or number.
    step([&] {
        const QString text = field("Data_Fattura");
        const QString number = field("Numero_Fattura");
        const QDate date = ReadDate(text);
        if (date.isValid() && date >= DatePicker::firstDate() && date <= DatePicker::lastDate())
            f.DTPicker1->setDate(date);
        else
            f.DTPicker1->showNoDate();
        f.txtNumeroFattura->setText(NumeroConAnno(number, text));
    });

    // 4. The descriptions of the service lines.
    step([&] {
        for (size_t i = 0; i < f.PrestazioneSingola.size(); ++i)
            f.PrestazioneSingola[i]->setText(field(qPrintable(QStringLiteral("Prestazione%1").arg(i + 1))));
    });

    // 5. The VAT rate.
    step([&] { SetComboText(f.ComboIVAApplicata, field("Aliquota_IVA")); });

    // 6. The amounts of the service lines.
    step([&] {
        for (size_t i = 0; i < f.txtImportoPrestazioni.size(); ++i)
            f.txtImportoPrestazioni[i]->setText(field(qPrintable(QStringLiteral("Importo%1").arg(i + 1))));
    });

    // 7. The exemption article.
    step([&] { f.txtArticoloEsenzione->setText(field("Articolo_Esenzione")); });

    // 8. The rivalsa wording, or the current one when the invoice has none.
    step([&] {
        f.CheckRivalsa->setText(field("Dicitura_Rivalsa"));
        if (f.CheckRivalsa->text().isEmpty())
            f.CheckRivalsa->setText(Holders().txtProfessione->text());
    });

    // 9. The rivalsa rate.
    step([&] { SetComboText(f.ComboPercentualeRivalsa, field("Percentuale_Rivalsa")); });

    // 10. The rivalsa: each check box is written before its boxes, so that the stored texts and
    // not the defaults its ticking puts there are shown.
    step([&] {
        if (!field("Rivalsa").isEmpty()) {
            check(f.CheckRivalsa, true);
            SetComboText(f.ComboPercentualeRivalsa, field("Percentuale_Rivalsa"));
            f.txtImportoRivalsa->setText(field("Importo_Rivalsa"));
        } else {
            check(f.CheckRivalsa, false);
            SetComboText(f.ComboPercentualeRivalsa, QString());
            f.txtImportoRivalsa->setText(QString());
        }
    });

    // 11. The taxable amount and the VAT.
    step([&] {
        f.txtImponibile->setText(field("Imponibile"));
        f.LabelImponibile->setText(field("Imponibile"));
        f.txtIVA->setText(field("Imposta_IVA"));
    });

    // 12. The expense advances.
    step([&] {
        if (!field("Spese").isEmpty()) {
            check(f.CheckSpese, true);
            if (!isNonZeroNumber(field("IVA_Spese")))
                SelectEntry(f.ComboIVASpeseAnticipate, 0);
            f.txtImportoSpeseAnticipate->setText(field("Importo_Spese"));
            f.txtArticoloEsenzione->setText(field("Articolo_Esenzione"));
            f.ShapeImportoSpeseAnticipate->setFillColor(ColoreBianco);
        } else {
            check(f.CheckSpese, false);
            f.txtImportoSpeseAnticipate->setText(QString());
            SelectEntry(f.ComboIVASpeseAnticipate, 0);
            f.txtArticoloEsenzione->setText(QString());
            f.ShapeImportoSpeseAnticipate->setFillColor(ColoreGrigio);
        }
    });

    // 13. The total.
    step([&] { f.txtTotaleFattura->setText(field("Totale_Fattura")); });

    // 14. The withholding tax and the base it was computed on.
    step([&] {
        if (field("Ritenuta").isEmpty()) {
            check(f.CheckRitenuta, false);
            f.txtRitenutaAcconto->setText(QString());
            f.LabelRitenuta->setText(QString());
            return;
        }
        check(f.CheckRitenuta, true);
        const QString amount = field("Importo_Ritenuta");
        f.txtRitenutaAcconto->setText(amount);
        const QString share = field("Ritenuta_Su");
        SetComboText(f.ComboRitenutaSu, share);
        const QString stored = field("Percentuale_Ritenuta");
        double rate = 0;
        if (stored == QLatin1String("20%") || stored == QLatin1String("20")) {
            SelectEntry(f.ComboRitenuta, 0);
            rate = 20;
        } else if (stored == QLatin1String("10%") || stored == QLatin1String("10")) {
            SelectEntry(f.ComboRitenuta, 1);
            rate = 10;
        } else if (stored == QLatin1String("20% (su 75% imp.)")) {
            // The older form of the rate with its share in it.
            SelectEntry(f.ComboRitenuta, 0);
            if (share.isEmpty())
                SetComboText(f.ComboRitenutaSu, QStringLiteral("75"));
            rate = 20;
        } else {
            // Any other rate is shown as stored, so that storing the invoice again keeps it.
            SetComboText(f.ComboRitenuta, stored);
            rate = Val(stored);
        }
        const std::optional<double> withheld = ReadMoney(amount);
        f.LabelRitenuta->setText(rate != 0 && withheld ? FormatMoney(RoundMoney(*withheld) * 100 / rate) : QString());
    });

    // 15. The net amount.
    step([&] { f.txtImportoNetto->setText(field("Importo_Netto")); });

    // 16. The payment note.
    step([&] {
        if (!field("Check_Pagamento").isEmpty()) {
            check(f.CheckPagamento, true);
            f.txtPagamento->setText(field("Pagamento"));
        } else {
            check(f.CheckPagamento, false);
            f.txtPagamento->setText(QString());
        }
    });
}
