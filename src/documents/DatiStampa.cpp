/*
 * Reads the letterhead and one invoice from their archives and wraps each record in a column
 * reader for the print code. A database error becomes a message in the check and a nullopt in the
 * read.
 */
#include "DatiStampa.h"

#include "base/documents/ArchivioIntestazione.h"
#include "base/invoices/ArchivioFatture.h"
#include "base/platform/Database.h"
#include "platform/MsgBox.h"

namespace {

// Reads a record by column name; a column it does not hold reads as the empty text.
LettoreColonne LettoreDi(const Riga& riga)
{
    // The lambda captures the record by value, so the reader still works after the optional that
    // held the record goes out of scope.
    return [riga](const QString& colonna) { return riga.contiene(colonna) ? riga.valore(colonna) : QString(); };
}

} // namespace

bool VerificaIntestazione()
{
    bool esiste = false;
    try {
        esiste = ArchivioIntestazione::Leggi().has_value();
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("Impossibile leggere i dati di intestazione.") + vbCrLf + e.text(), vbCritical);
        return false;
    }
    if (!esiste)
        MsgBox(QStringLiteral("Per eseguire la stampa è necessario inserire i dati di intestazione"), vbInformation);
    return esiste;
}

std::optional<DatiStampa> LeggiDatiStampa(qint64 id)
{
    try {
        const std::optional<Intestazione> intestazione = ArchivioIntestazione::Leggi();
        if (!intestazione)
            return std::nullopt;
        // The letterhead is read first, so a missing letterhead returns nullopt before any invoice
        // is looked up.
        const std::optional<Fattura> fattura = ArchivioFatture::PerId(id);
        if (!fattura)
            return std::nullopt;
        return DatiStampa{LettoreDi(*fattura), LettoreDi(*intestazione)};
    } catch (const DbError&) {
        return std::nullopt;
    }
}
