/*
 * Describes the table Fatture once, builds an invoice from a query row, and reads and formats the
 * invoice number a number box holds. Every Fattura shares the one static Tabella, so reading,
 * insert and update agree on the key and on the order of the 41 columns. LeggiNumeroFattura scans
 * character by character and sums in 64 bits, so a number past the 32-bit range is caught before
 * it is narrowed.
 */
#include "Fattura.h"

#include "base/platform/Regional.h"

#include <limits>

const Riga::Tabella& Fattura::Fatture()
{
    // Built on the first call and then shared; the order of this list is the fixed column order,
    // so a column inserted here moves every later one.
    static const Tabella tabella(QStringLiteral("Fatture"), QStringLiteral("ID"),
                                 {
                                     QStringLiteral("Numero_Fattura"),       QStringLiteral("Data_Fattura"),
                                     QStringLiteral("Anno"),                 QStringLiteral("Numero_Cliente"),
                                     QStringLiteral("Codice_Fiscale"),       QStringLiteral("Partita_IVA"),
                                     QStringLiteral("Nome"),                 QStringLiteral("Cognome_Ragione_Sociale"),
                                     QStringLiteral("Indirizzo"),            QStringLiteral("CAP"),
                                     QStringLiteral("Provincia"),            QStringLiteral("Città"),
                                     QStringLiteral("Prestazione1"),         QStringLiteral("Importo1"),
                                     QStringLiteral("Prestazione2"),         QStringLiteral("Importo2"),
                                     QStringLiteral("Prestazione3"),         QStringLiteral("Importo3"),
                                     QStringLiteral("Prestazione4"),         QStringLiteral("Importo4"),
                                     QStringLiteral("Prestazione5"),         QStringLiteral("Importo5"),
                                     QStringLiteral("Rivalsa"),              QStringLiteral("Dicitura_Rivalsa"),
                                     QStringLiteral("Percentuale_Rivalsa"),  QStringLiteral("Importo_Rivalsa"),
                                     QStringLiteral("Imponibile"),           QStringLiteral("Aliquota_IVA"),
                                     QStringLiteral("Imposta_IVA"),          QStringLiteral("Spese"),
                                     QStringLiteral("IVA_Spese"),            QStringLiteral("Importo_Spese"),
                                     QStringLiteral("Articolo_Esenzione"),   QStringLiteral("Totale_Fattura"),
                                     QStringLiteral("Ritenuta"),             QStringLiteral("Importo_Ritenuta"),
                                     QStringLiteral("Percentuale_Ritenuta"), QStringLiteral("Ritenuta_Su"),
                                     QStringLiteral("Importo_Netto"),        QStringLiteral("Check_Pagamento"),
                                     QStringLiteral("Pagamento"),
                                 });
    return tabella;
}

Fattura::Fattura() : Riga(Fatture()) {}

Fattura Fattura::daRiga(const Recordset& rs)
{
    Fattura f;
    f.leggi(rs);
    return f;
}

std::optional<qint32> LeggiNumeroFattura(const QString& text)
{
    // Kept in 64 bits so that one digit past the 32-bit limit can still be held and checked.
    qint64 number = 0;
    bool negative = false;
    bool started = false;   // a sign or a digit has been read
    for (QChar c : text) {
        // Blanks are skipped anywhere, also between digits or after the sign: "1 2" gives 12 and
        // "- 5" gives -5.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        // Only the first character that is not a blank may be a sign; after that a sign is just
        // another non-digit and ends the number.
        if (!started && (c == QLatin1Char('+') || c == QLatin1Char('-'))) {
            negative = c == QLatin1Char('-');
            started = true;
            continue;
        }
        // The first other character ends the scan: in "12 - 2006" the "-" comes after the digits,
        // so the result is 12.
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
    // A positive 2147483648 passed the digit check and is turned away here.
    if (number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    // A text with no sign and no digit leaves number at 0 and gives 0.
    return qint32(number);
}

QString NumeroConAnno(const QString& numero, const QString& data)
{
    const QDate date = ReadDate(data);
    // Only a readable date adds its year: "12" with a date in 2006 gives "12 - 2006".
    return date.isValid() ? numero + QStringLiteral(" - ") + QString::number(date.year()) : numero;
}
