// The client window's checks and writes: the case rules, the checks before saving, a new client, a
// change of the client shown with or without its invoices, and the deletion of a client.

#include "clients/frmClienti.h"

#include "clients/AvvisoFattureCliente.h"
#include "clients/RegoleCliente.h"
#include "platform/Database.h"
#include "platform/MsgBox.h"

namespace {
const QString Titolo = QStringLiteral("Clienti");

// The twelve written columns in the order of the insert and the update, as box indexes.
constexpr int Scritte[12] = {11, 1, 0, 12, 2, 3, 4, 5, 6, 7, 8, 9};
// The eight an invoice keeps of its client, in the same order.
constexpr int InFattura[8] = {11, 1, 0, 12, 2, 3, 4, 5};

QString elencoAssegnazioni(const int* indici, int quanti)
{
    QStringList parti;
    for (int i = 0; i < quanti; ++i)
        parti << QLatin1Char('"') + frmClienti::Colonne[size_t(indici[i])] + QStringLiteral("\"=?");
    return parti.join(QLatin1Char(','));
}
} // namespace

void frmClienti::AllUpperCase()
{
    for (const QString& colonna : ColonneConForma()) {
        if (colonna == QLatin1String("Appunti"))
            txtfields[11]->setFocus();
        const int index = IndiceColonna(colonna);
        const QString testo = Testo(index);
        const QString forma = FormaCampoCliente(colonna, testo);
        // A box already in its form is not written again: its caret stays where it is.
        if (forma != testo)
            ImpostaTesto(index, forma);
    }
}

bool frmClienti::ValidaNuovoCliente()
{
    const auto valore = [this](const QString& colonna) { return Testo(IndiceColonna(colonna)); };
    // A lookup that cannot run refuses the client, as if the code were registered.
    const auto esiste = [this](const QString& colonna, const QString&) {
        try {
            return colonna == QLatin1String("Codice_Fiscale") ? EsisteCodiceFiscale() : EsistePartitaIVA();
        } catch (const DbError&) {
            return true;
        }
    };
    const std::optional<ErroreCliente> errore = ControllaCliente(ControlloCliente::Nuovo, valore, esiste);
    if (!errore)
        return true;
    MsgBox(errore->messaggio, vbExclamation, Titolo);
    txtfields[size_t(IndiceColonna(errore->colonna))]->setFocus();
    return false;
}

bool frmClienti::ValidaModificaCliente()
{
    const auto valore = [this](const QString& colonna) { return Testo(IndiceColonna(colonna)); };
    const std::optional<ErroreCliente> errore =
        ControllaCliente(ControlloCliente::Modifica, valore, [](const QString&, const QString&) { return false; });
    if (!errore)
        return true;
    MsgBox(errore->messaggio, vbExclamation, Titolo);
    txtfields[size_t(IndiceColonna(errore->colonna))]->setFocus();
    return false;
}

namespace {
bool esisteCon(const char* colonna, const QString& testo)
{
    if (testo.isEmpty())
        return false;
    ChiudiRecordsetCondivisi();
    try {
        rsClienti.Open(QStringLiteral("SELECT Numero_Cliente FROM Clienti WHERE \"%1\"=? LIMIT 1").arg(QLatin1String(colonna)),
                       {testo});
    } catch (const DbError&) {
        ChiudiRecordsetCondivisi();
        throw;
    }
    const bool trovato = !rsClienti.EOF_();
    ChiudiRecordsetCondivisi();
    return trovato;
}
} // namespace

bool frmClienti::EsisteCodiceFiscale()
{
    return esisteCon("Codice_Fiscale", Testo(0));
}

bool frmClienti::EsistePartitaIVA()
{
    return esisteCon("Partita_IVA", Testo(12));
}

bool frmClienti::SalvaCliente(const QString& mode, qint32 numero)
{
    QVariantList valori;
    for (int index : Scritte)
        valori << Testo(index);

    if (mode == QLatin1String("Salva")) {
        QString nuovo;
        try {
            cnDatabase.inSavepoint(QStringLiteral("SalvaCliente"), [&] {
                ChiudiRecordset();
                QStringList colonne;
                for (int index : Scritte)
                    colonne << QLatin1Char('"') + Colonne[size_t(index)] + QLatin1Char('"');
                cnDatabase.execute(QStringLiteral("INSERT INTO Clienti (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")
                                       .arg(colonne.join(QLatin1Char(','))),
                                   valori);
                rsClienti.Open(QStringLiteral("SELECT Numero_Cliente FROM Clienti ORDER BY Numero_Cliente DESC LIMIT 1"));
                nuovo = rsClienti.Field(QStringLiteral("Numero_Cliente"));
                ChiudiRecordset();
            });
        } catch (const DbError& e) {
            ChiudiRecordset();
            MostraErrore(QStringLiteral("Impossibile salvare il cliente."), e);
            return false;
        }
        // The client as stored, with its number.
        MostraPrimoCliente(QStringLiteral("SELECT * FROM Clienti WHERE Numero_Cliente=?"), {nuovo.toLongLong()});
        return true;
    }

    if (mode == QLatin1String("Modifica Dati")) {
        int righe = 0;
        try {
            ChiudiRecordset();
            righe = cnDatabase.execute(QStringLiteral("UPDATE Clienti SET %1 WHERE Numero_Cliente=?")
                                           .arg(elencoAssegnazioni(Scritte, 12)),
                                       valori << qint64(numero));
        } catch (const DbError& e) {
            MostraErrore(QStringLiteral("Impossibile aggiornare il cliente."), e);
            return false;
        }
        if (righe == 0) {
            MsgBox(QStringLiteral("Nessun cliente da aggiornare."), vbExclamation, Titolo);
            return false;
        }
        return true;
    }
    return false;
}

bool frmClienti::AggiornaFattureCliente()
{
    const qint32 numero = NumeroCorrente();
    QVariantList cliente;
    for (int index : Scritte)
        cliente << Testo(index);
    cliente << qint64(numero);
    QVariantList fattura;
    for (int index : InFattura)
        fattura << Testo(index);
    fattura << qint64(numero);

    bool aggiornato = false;
    try {
        ChiudiRecordset();
        cnDatabase.beginTransaction();
        try {
            aggiornato = cnDatabase.execute(QStringLiteral("UPDATE Clienti SET %1 WHERE Numero_Cliente=?")
                                                .arg(elencoAssegnazioni(Scritte, 12)),
                                            cliente)
                         > 0;
            if (aggiornato) {
                cnDatabase.execute(QStringLiteral("UPDATE Fatture SET %1 WHERE Numero_Cliente=?")
                                       .arg(elencoAssegnazioni(InFattura, 8)),
                                   fattura);
                cnDatabase.commit();
            } else {
                cnDatabase.rollback();
            }
        } catch (const DbError&) {
            cnDatabase.rollback();
            throw;
        }
    } catch (const DbError& e) {
        MostraErrore(QStringLiteral("Impossibile aggiornare il cliente."), e);
        return false;
    }
    if (!aggiornato) {
        MsgBox(QStringLiteral("Nessun cliente da aggiornare."), vbExclamation, Titolo);
        return false;
    }
    AvvisoFattureCliente::annuncia(numero);
    MsgBox(QStringLiteral("Aggiornamento riuscito."), vbInformation, Titolo);
    return true;
}

void frmClienti::EliminaCliente()
{
    const QString impossibile = QStringLiteral("Impossibile Eliminare il cliente");
    const qint64 numero = NumeroCorrente();
    bool fatture = false;
    try {
        ChiudiRecordset();
        rsFatture.Open(QStringLiteral("SELECT ID FROM Fatture WHERE Numero_Cliente=? LIMIT 1"), {numero});
        fatture = !rsFatture.EOF_();
    } catch (const DbError& e) {
        // Without knowing its invoices the client is never deleted.
        ChiudiRecordset();
        MsgBox(impossibile + vbCrLf + vbCrLf + e.text(), vbCritical, Titolo);
        return;
    }
    ChiudiRecordset();
    if (fatture) {
        MsgBox(impossibile + vbCrLf + vbCrLf
                   + QStringLiteral("Sono presenti fatture in archivio a nome del cliente selezionato."),
               vbInformation, Titolo);
        return;
    }

    const QString domanda = DomandaEliminazioneCliente([this](const QString& colonna) { return Testo(IndiceColonna(colonna)); });
    if (MsgBox(domanda, vbYesNo | vbQuestion | vbDefaultButton2, Titolo) != vbYes)
        return;
    try {
        cnDatabase.execute(QStringLiteral("DELETE FROM Clienti WHERE Numero_Cliente=?"), {numero});
    } catch (const DbError& e) {
        MsgBox(impossibile + vbCrLf + vbCrLf + e.text(), vbCritical, Titolo);
        return;
    }
    PulisciCampi();
    MostraPrimoCliente(QStringLiteral("SELECT * FROM Clienti ORDER BY Numero_Cliente DESC LIMIT 1"));
}
