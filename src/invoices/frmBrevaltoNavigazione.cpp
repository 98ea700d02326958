// The invoice window's navigation by billing year: first, previous, next and last invoice of the
// year shown, and the neighbouring years. First, last, previous and next are by ID.

#include "invoices/frmBrevalto.h"

#include "invoices/InvoiceRecord.h"
#include "platform/Database.h"
#include "platform/MsgBox.h"
#include "platform/Regional.h"

namespace {
// The invoice with the greatest ID among all years before the one bound, and the one with the
// smallest ID among all years after it. Each year's greatest (or smallest) ID is found in the
// index on Anno, and the years are walked one by one from the index too, so neither query reads
// the rows of the years it passes: a plain "WHERE Anno<? ORDER BY ID DESC" would.
const QString AnnoPrecedente = QStringLiteral(
    "WITH RECURSIVE anni(a) AS ("
    " SELECT MAX(Anno) FROM Fatture WHERE Anno<?"
    " UNION ALL SELECT (SELECT MAX(Anno) FROM Fatture WHERE Anno<anni.a) FROM anni WHERE anni.a IS NOT NULL) "
    "SELECT * FROM Fatture WHERE ID=("
    " SELECT MAX((SELECT MAX(ID) FROM Fatture WHERE Anno=anni.a)) FROM anni WHERE anni.a IS NOT NULL)");
const QString AnnoSuccessivo = QStringLiteral(
    "WITH RECURSIVE anni(a) AS ("
    " SELECT MIN(Anno) FROM Fatture WHERE Anno>?"
    " UNION ALL SELECT (SELECT MIN(Anno) FROM Fatture WHERE Anno>anni.a) FROM anni WHERE anni.a IS NOT NULL) "
    "SELECT * FROM Fatture WHERE ID=("
    " SELECT MIN((SELECT MIN(ID) FROM Fatture WHERE Anno=anni.a)) FROM anni WHERE anni.a IS NOT NULL)");
} // namespace

void frmBrevalto::cmdNavigazione_Click(int Index)
{
    const qint32 id = IdCorrente();

    if (!DatabaseFlag::isOn()) {
        MsgBox(QStringLiteral("Nessun database connesso."), vbInformation);
        cmdChiudi_Click();
        return;
    }
    if (id == 0)
        return;

    try {
        // The year of the invoice shown: its date's, or, when the date cannot be shown, the year
        // it was stored with.
        qint64 y = DTPicker1->date().year();
        if (!DTPicker1->hasDate()) {
            ChiudiRecordset();
            rsFatture.Open(QStringLiteral("SELECT Anno FROM Fatture WHERE ID=?"), {qint64(id)});
            const bool found = !rsFatture.EOF_() && !rsFatture.Value(QStringLiteral("Anno")).isNull();
            if (found)
                y = rsFatture.Value(QStringLiteral("Anno")).toLongLong();
            ChiudiRecordset();
            if (!found)
                return;
        }
        const QDate firstDay(int(y), 1, 1);
        const QDate lastDay(int(y), 12, 31);

        ChiudiRecordset();
        bool withinYear = true;
        switch (Index) {
        case 0:
            rsFatture.Open(QStringLiteral("SELECT * FROM Fatture WHERE Anno=? ORDER BY ID ASC LIMIT 1"), {y});
            break;
        case 3:
            rsFatture.Open(QStringLiteral("SELECT * FROM Fatture WHERE Anno=? ORDER BY ID DESC LIMIT 1"), {y});
            break;
        case 4:
            rsFatture.Open(AnnoPrecedente, {y});
            break;
        case 5:
            rsFatture.Open(AnnoSuccessivo, {y});
            break;
        case 1:
        case 2: {
            // The neighbour by ID, shown only when it is dated within the year.
            rsFatture.Open(Index == 1 ? QStringLiteral("SELECT * FROM Fatture WHERE ID<? ORDER BY ID DESC LIMIT 1")
                                      : QStringLiteral("SELECT * FROM Fatture WHERE ID>? ORDER BY ID ASC LIMIT 1"),
                           {qint64(id)});
            if (!rsFatture.EOF_()) {
                const QDate date = ReadDate(rsFatture.Field(QStringLiteral("Data_Fattura")));
                withinYear = date.isValid() && date >= firstDay && date <= lastDay;
            }
            break;
        }
        default:
            return;
        }
        if (!rsFatture.EOF_() && withinYear)
            CaricaFattura();
        ChiudiRecordset();
    } catch (const DbError& e) {
        ChiudiRecordset();
        MostraErroreArchivio(QStringLiteral("Impossibile mostrare la fattura richiesta."), e);
    }
}
