#include "DatiStampa.h"

#include "invoices/InvoiceRecord.h"
#include "platform/Database.h"
#include "platform/MsgBox.h"

#include <QHash>

namespace {

const QStringList& ColonneIntestazione()
{
    static const QStringList colonne = {
        QStringLiteral("Nome_Azienda"),   QStringLiteral("Descrizione_Attività"),
        QStringLiteral("email"),          QStringLiteral("Indirizzo"),
        QStringLiteral("Telefono"),       QStringLiteral("Fax"),
        QStringLiteral("Codice_Fiscale"), QStringLiteral("Partita_IVA"),
    };
    return colonne;
}

// The current row of `rs` for these columns; a NULL reads as the empty text.
LettoreColonne RigaCorrente(const Recordset& rs, const QStringList& colonne)
{
    QHash<QString, QString> riga;
    for (const QString& c : colonne)
        riga.insert(c, rs.Field(c));
    return [riga](const QString& c) { return riga.value(c); };
}

} // namespace

bool VerificaIntestazione()
{
    ChiudiRecordsetCondivisi();
    bool esiste = false;
    try {
        rsIntestazione.Open(QStringLiteral("SELECT * FROM DatiIntestazione"));
        esiste = !rsIntestazione.EOF_();
    } catch (const DbError& e) {
        ChiudiRecordsetCondivisi();
        MsgBox(QStringLiteral("Impossibile leggere i dati di intestazione.") + vbCrLf + e.text(), vbCritical);
        return false;
    }
    ChiudiRecordsetCondivisi();
    if (!esiste)
        MsgBox(QStringLiteral("Per eseguire la stampa è necessario inserire i dati di intestazione"), vbInformation);
    return esiste;
}

std::optional<DatiStampa> LeggiDatiStampa(qint64 id)
{
    DatiStampa dati;
    try {
        ChiudiRecordsetCondivisi();
        rsIntestazione.Open(QStringLiteral("SELECT * FROM DatiIntestazione"));
        if (rsIntestazione.EOF_()) {
            ChiudiRecordsetCondivisi();
            return std::nullopt;
        }
        dati.intestazione = RigaCorrente(rsIntestazione, ColonneIntestazione());
        ChiudiRecordsetCondivisi();
        rsFatture.Open(QStringLiteral("SELECT * FROM Fatture WHERE ID=?"), {id});
        if (rsFatture.EOF_()) {
            ChiudiRecordsetCondivisi();
            return std::nullopt;
        }
        dati.fattura = RigaCorrente(rsFatture, ColonneFattura());
        ChiudiRecordsetCondivisi();
    } catch (const DbError&) {
        ChiudiRecordsetCondivisi();
        return std::nullopt;
    }
    return dati;
}
