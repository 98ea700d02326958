/*
 * Sample invoice and letterhead rows, keyed by column name, that tests store or turn into report
 * captions. fatturaCompleta and intestazioneEsempio give fixed rows, changed edits a copy of one,
 * and captionsFor passes both rows to ComposeReportCaptions.
 */
#pragma once

#include "base/documents/ReportCaptions.h"

#include <QHash>
#include <QStringList>

// An invoice and a letterhead as rows of column name -> text, and the captions made from them.

// An invoice with every part: two service lines, rivalsa, VAT, expenses, withholding, payment.
inline QHash<QString, QString> fatturaCompleta()
{
    // Amounts are texts and agree with each other: 1.000,00 + 250,50 + 50,02 = 1.300,52 taxable;
    // 20% VAT gives 260,10; adding 30,00 expenses gives 1.590,62; withholding 260,10 leaves
    // 1.330,52.
    return {
        {"Numero_Fattura", "7"},
        {"Anno", "2006"},
        {"Data_Fattura", "01/01/2000"},
        {"Cognome_Ragione_Sociale", "Rossi"},
        {"Nome", "Mario"},
        {"Codice_Fiscale", "RSSMRA70A01F205X"},
        {"Partita_IVA", "01234567890"},
        {"Indirizzo", "Via Roma 1"},
        {"CAP", "20100"},
        {"Città", "Milano"},
        {"Provincia", "MI"},
        {"Prestazione1", "Consulenza"},
        {"Importo1", "€ 1.000,00"},
        {"Prestazione5", "Sopralluogo"},
        {"Importo5", "€ 250,50"},
        {"Rivalsa", "Sì"},
        {"Dicitura_Rivalsa", "Vecchia dicitura"},
        {"Percentuale_Rivalsa", "4"},
        {"Importo_Rivalsa", "€ 50,02"},
        {"Imponibile", "€ 1.300,52"},
        {"Aliquota_IVA", "20"},
        {"Imposta_IVA", "€ 260,10"},
        {"Spese", "Sì"},
        {"Importo_Spese", "€ 30,00"},
        {"Articolo_Esenzione", "Art. 15 DPR 633/72"},
        {"Totale_Fattura", "€ 1.590,62"},
        {"Ritenuta", "Sì"},
        {"Percentuale_Ritenuta", "20"},
        {"Ritenuta_Su", "100"},
        {"Importo_Ritenuta", "€ 260,10"},
        {"Importo_Netto", "€ 1.330,52"},
        {"Pagamento", "Banca Uno\r\nABI: 01234\r\nCAB: 56789\r\nC/C: 000111"},
    };
}

// A fixed letterhead row, used by captionsFor when no other letterhead is given.
inline QHash<QString, QString> intestazioneEsempio()
{
    return {
        {"Nome_Azienda", "Studio Bianchi"},
        {"Descrizione_Attività", "Ingegneria civile"},
        {"Indirizzo", "Corso Italia 10, Torino"},
        {"Telefono", "011 123456"},
        {"Fax", "011 654321"},
        {"email", "studio@example.com"},
        {"Codice_Fiscale", "BNCLGU60B02L219Y"},
        {"Partita_IVA", "09876543210"},
    };
}

// The row with "Column=value" changes; a column named without "=" is removed (NULL).
inline QHash<QString, QString> changed(QHash<QString, QString> row, const QStringList& changes)
{
    for (const QString& change : changes) {
        // The split is at the first "=", so "Nome=a=b" sets "a=b", and "Nome=" sets an empty text
        // rather than removing the column.
        const qsizetype eq = change.indexOf(QLatin1Char('='));
        // Changes apply in order, so a later change to the same column wins: {"Nome=X", "Nome"}
        // removes it.
        if (eq < 0)
            row.remove(change);
        else
            row.insert(change.left(eq), change.mid(eq + 1));
    }
    // The row is taken by value, so the caller's row is left as it was.
    return row;
}

inline QHash<QString, QString> captionsFor(const QHash<QString, QString>& fattura,
                                           const QHash<QString, QString>& intestazione = intestazioneEsempio())
{
    // The date and the last text are the same on every call.
    return ComposeReportCaptions(
        {ColumnsOf(fattura), ColumnsOf(intestazione), QDate(2006, 3, 5), QStringLiteral("Cassa di previdenza")});
}
