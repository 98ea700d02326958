// The client window's checks and writes: the case rules, the checks before saving, a new client, a
// change of the client shown with or without its invoices, and the deletion of a client.

#include "clients/frmClienti.h"

#include "base/clients/ArchivioClienti.h"
#include "base/clients/AvvisoFattureCliente.h"
#include "base/clients/RegoleCliente.h"
#include "base/invoices/ArchivioFatture.h"
#include "base/platform/Database.h"
#include "platform/MsgBox.h"

namespace {
const QString Titolo = QStringLiteral("Clienti");
} // namespace

void frmClienti::AllUpperCase()
{
    for (const QString& colonna : ColonneConForma()) {
        if (colonna == QLatin1String("Appunti"))
            txtfields[CampoCliente::Cognome]->setFocus();
        const int index = IndiceColonna(colonna);
        const QString testo = Testo(index);
        const QString forma = FormaCampoCliente(colonna, testo);
        // A box already in its form is not written again: its caret stays where it is.
        if (forma != testo)
            ImpostaTesto(index, forma);
    }
}

namespace {
// The checks of the client `f` shows; the first that fails is shown, with the focus on its box.
// A lookup of the codes that cannot run says so with the database's words: the client is neither
// refused as a duplicate nor stored.
bool valida(frmClienti& f, ControlloCliente tipo, qint32 numero, const QString& impossibile)
{
    const auto esiste = [numero](const QString& colonna, const QString& testo) {
        return colonna == QLatin1String("Codice_Fiscale") ? ArchivioClienti::EsisteCodiceFiscale(testo, numero)
                                                           : ArchivioClienti::EsistePartitaIva(testo, numero);
    };
    std::optional<ErroreCliente> errore;
    try {
        errore = ControllaCliente(tipo, f.ClienteMostrato(), esiste);
    } catch (const DbError& e) {
        MsgBox(impossibile + vbCrLf + e.text(), vbCritical, Titolo);
        return false;
    }
    if (!errore)
        return true;
    MsgBox(errore->messaggio, vbExclamation, Titolo);
    f.txtfields[size_t(frmClienti::IndiceColonna(errore->colonna))]->setFocus();
    return false;
}
} // namespace

bool frmClienti::ValidaNuovoCliente()
{
    return valida(*this, ControlloCliente::Nuovo, 0, QStringLiteral("Impossibile salvare il cliente."));
}

bool frmClienti::ValidaModificaCliente()
{
    // A change is checked against the other clients: the client shown may keep its own codes.
    return valida(*this, ControlloCliente::Modifica, NumeroCorrente(),
                  QStringLiteral("Impossibile aggiornare il cliente."));
}

bool frmClienti::SalvaCliente(ModoCliente mode, qint32 numero)
{
    if (mode == ModoCliente::Salva) {
        QString nuovo;
        try {
            nuovo = ArchivioClienti::Inserisci(ClienteMostrato());
        } catch (const DbError& e) {
            MostraErrore(QStringLiteral("Impossibile salvare il cliente."), e);
            return false;
        }
        // The client as stored, with its number.
        MostraCliente([&nuovo] { return ArchivioClienti::PerNumero(nuovo.toDouble()); });
        return true;
    }
    if (mode == ModoCliente::ModificaDati)
        return AggiornaRiga([&] { return ArchivioClienti::Aggiorna(numero, ClienteMostrato()); });
    return false;
}

bool frmClienti::AggiornaRiga(const std::function<int()>& aggiorna)
{
    int righe = 0;
    try {
        righe = aggiorna();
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

bool frmClienti::AggiornaFattureCliente()
{
    const qint32 numero = NumeroCorrente();
    if (!AggiornaRiga([&] { return ArchivioClienti::AggiornaConFatture(numero, ClienteMostrato()); }))
        return false;
    AvvisoFattureCliente::annuncia(numero);
    MsgBox(QStringLiteral("Aggiornamento riuscito."), vbInformation, Titolo);
    return true;
}

void frmClienti::EliminaCliente()
{
    const QString impossibile = QStringLiteral("Impossibile Eliminare il cliente");
    const qint32 numero = NumeroCorrente();
    bool fatture = false;
    try {
        fatture = ArchivioFatture::EsisteDelCliente(numero);
    } catch (const DbError& e) {
        // Without knowing its invoices the client is never deleted.
        MsgBox(impossibile + vbCrLf + vbCrLf + e.text(), vbCritical, Titolo);
        return;
    }
    if (fatture) {
        MsgBox(impossibile + vbCrLf + vbCrLf
                   + QStringLiteral("Sono presenti fatture in archivio a nome del cliente selezionato."),
               vbInformation, Titolo);
        return;
    }
    if (MsgBox(DomandaEliminazioneCliente(ClienteMostrato()), vbYesNo | vbQuestion | vbDefaultButton2, Titolo) != vbYes)
        return;
    try {
        ArchivioClienti::Elimina(numero);
    } catch (const DbError& e) {
        MsgBox(impossibile + vbCrLf + vbCrLf + e.text(), vbCritical, Titolo);
        return;
    }
    PulisciCampi();
    MostraCliente(&ArchivioClienti::Ultimo);
}
