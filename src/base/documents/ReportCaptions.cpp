/*
 * Turns the invoice's row and the letterhead's row, each read through a column reader, into the
 * captions of the report's labels, keyed by label name. Most captions copy one column as stored.
 * Others join columns with fixed wording, or show a wording and an amount only when a column is
 * filled. The invoice number and year pass through wholeNumber to lose their leading zeros.
 */
#include "ReportCaptions.h"

#include "base/platform/Regional.h"

namespace {
// A stored number written as a whole number, without leading zeros ("007" -> "7"). A text that is
// not digits alone is printed as stored: the invoice prints whatever its number column holds.
QString wholeNumber(const QString& stored)
{
    const QString digits = stored.trimmed();
    if (digits.isEmpty())
        return stored;
    // Only the ASCII digits count, so a sign, an inner space or any other kind of digit leaves the
    // stored text as it was.
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return stored;
    }
    qsizetype first = 0;
    // Stops one short of the end so that a number of zeros alone keeps one: "000" gives "0", and "
    // 007 " gives "7".
    while (first < digits.size() - 1 && digits.at(first) == QLatin1Char('0'))
        ++first;
    return digits.mid(first);
}
} // namespace

LettoreColonne ColumnsOf(const QHash<QString, QString>& row)
{
    // The row is captured by value, so the reader outlives the hash passed in; a column the row
    // lacks reads as empty text.
    return [row](const QString& column) { return row.value(column); };
}

QHash<QString, QString> ComposeReportCaptions(const InvoiceReportData& data)
{
    const auto& f = data.fattura;
    const auto& i = data.intestazione;
    QHash<QString, QString> c;

    c.insert(QStringLiteral("NomeDitta"), i(QStringLiteral("Nome_Azienda")));
    c.insert(QStringLiteral("DescrizioneAttività"), i(QStringLiteral("Descrizione_Attività")));
    c.insert(QStringLiteral("TelefonoDitta"), i(QStringLiteral("Telefono")));
    c.insert(QStringLiteral("FaxDitta"), i(QStringLiteral("Fax")));
    c.insert(QStringLiteral("EMail"), i(QStringLiteral("email")));
    c.insert(QStringLiteral("IndirizzoDitta"), i(QStringLiteral("Indirizzo")));
    c.insert(QStringLiteral("CFDitta"), i(QStringLiteral("Codice_Fiscale")));
    c.insert(QStringLiteral("PIDitta"), i(QStringLiteral("Partita_IVA")));
    // A null or invalid date prints nothing rather than a formatted invalid date.
    c.insert(QStringLiteral("Data"), data.data.isValid() ? FormatDate(data.data) : QString());
    c.insert(QStringLiteral("Cognome"),
             f(QStringLiteral("Cognome_Ragione_Sociale")) + QLatin1Char(' ') + f(QStringLiteral("Nome")));
    c.insert(QStringLiteral("IndirizzoCliente"), f(QStringLiteral("Indirizzo")));
    // CAP "00100", Città "Roma" and Provincia "RM" give "00100 - Roma (RM)"; the separators stay
    // even when the columns are empty.
    c.insert(QStringLiteral("Indirizzo2"), f(QStringLiteral("CAP")) + QStringLiteral(" - ") + f(QStringLiteral("Città"))
                                               + QStringLiteral(" (") + f(QStringLiteral("Provincia"))
                                               + QLatin1Char(')'));
    c.insert(QStringLiteral("CFCliente"), f(QStringLiteral("Codice_Fiscale")));
    c.insert(QStringLiteral("PICliente"), f(QStringLiteral("Partita_IVA")));

    // A stored number "007" with a year column "05" gives "7/5".
    c.insert(QStringLiteral("NumeroFattura"),
             wholeNumber(f(QStringLiteral("Numero_Fattura"))) + QLatin1Char('/') + wholeNumber(f(QStringLiteral("Anno"))));
    // Five service lines, one description and one amount each, matching the five pairs of labels
    // in the layouts.
    for (int n = 1; n <= 5; ++n) {
        c.insert(QStringLiteral("Descrizione%1").arg(n), f(QStringLiteral("Prestazione%1").arg(n)));
        c.insert(QStringLiteral("Importo%1").arg(n), f(QStringLiteral("Importo%1").arg(n)));
    }
    const QString imponibile = f(QStringLiteral("Imponibile"));
    c.insert(QStringLiteral("Imponibile"), imponibile);
    c.insert(QStringLiteral("Rivalsa"),
             data.professione + QLatin1Char(' ') + f(QStringLiteral("Percentuale_Rivalsa")) + QLatin1Char('%'));
    c.insert(QStringLiteral("ImportoRivalsa"), f(QStringLiteral("Importo_Rivalsa")));
    // Aliquota_IVA "22" and Imponibile "1000,00" give "IVA 22% su 1000,00".
    c.insert(QStringLiteral("AliquotaIVA"),
             QStringLiteral("IVA ") + f(QStringLiteral("Aliquota_IVA")) + QStringLiteral("% su ") + imponibile);
    c.insert(QStringLiteral("ImpostaIVA"), f(QStringLiteral("Imposta_IVA")));

    const bool spese = !f(QStringLiteral("Spese")).isEmpty();
    // The exemption article is printed after a space whether or not there are expenses. Only the
    // "Spese Anticipate" wording and the amount depend on Spese being filled.
    c.insert(QStringLiteral("SpeseAnticipate"), (spese ? QStringLiteral("Spese Anticipate") : QString())
                                                    + QLatin1Char(' ') + f(QStringLiteral("Articolo_Esenzione")));
    c.insert(QStringLiteral("ImportoSpeseAnticipate"), spese ? f(QStringLiteral("Importo_Spese")) : QString());
    c.insert(QStringLiteral("TotaleFattura"), f(QStringLiteral("Totale_Fattura")));

    const bool ritenuta = !f(QStringLiteral("Ritenuta")).isEmpty();
    QString dicituraRitenuta = QStringLiteral("Dedotta R.A.");
    // Percentuale_Ritenuta "20" and Ritenuta_Su "100" give "Dedotta R.A. 20% su 100% Imponibile".
    // Without Ritenuta only "Dedotta R.A." remains and the amount is blank.
    if (ritenuta) {
        dicituraRitenuta += QLatin1Char(' ') + f(QStringLiteral("Percentuale_Ritenuta")) + QStringLiteral("% su ")
                            + f(QStringLiteral("Ritenuta_Su")) + QStringLiteral("% Imponibile");
    }
    c.insert(QStringLiteral("RitenutaAcconto"), dicituraRitenuta);
    c.insert(QStringLiteral("ImportoRitenuta"), ritenuta ? f(QStringLiteral("Importo_Ritenuta")) : QString());
    c.insert(QStringLiteral("TotaleDovuto"), f(QStringLiteral("Importo_Netto")));

    const QString pagamento = f(QStringLiteral("Pagamento"));
    // The heading shows only above a payment text, so an invoice without one leaves the whole
    // payment area empty.
    c.insert(QStringLiteral("TitoloPagamento"), pagamento.isEmpty() ? QString() : QStringLiteral("Pagamento"));
    c.insert(QStringLiteral("Pagamento"), pagamento);
    return c;
}
