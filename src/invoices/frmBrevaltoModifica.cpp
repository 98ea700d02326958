// The invoice window's edit of the invoice shown, the cancel of a new or edited invoice, and the
// delete.

#include "invoices/frmBrevalto.h"

#include "invoices/InvoiceRecord.h"
#include "platform/Database.h"
#include "platform/MsgBox.h"

#include <QAction>

void frmBrevalto::cmdModificaDati_Click()
{
    NascondiRicerca();
    if (cmdModificaDati->text() == QLatin1String("Modifica Dati")) {
        // Only a stored invoice can be edited: an empty window has no row to rewrite.
        if (IdCorrente() == 0) {
            MsgBox(QStringLiteral("Nessuna fattura da modificare."), vbInformation);
            return;
        }
        SbloccaFattura();
        DisabilitaNavigazione();
        ImpostaPulsanti(QStringLiteral("Modifica Dati"));
        cmdModificaDati->setText(QStringLiteral("Aggiorna Dati"));
        ToolbarButton(2)->setText(QStringLiteral("Aggiorna Dati"));
        SbloccaAnagrafica();
        return;
    }

    // The edited invoice is stored before the window goes back to browse mode: a step that stops,
    // a failed store included, leaves it in edit mode with everything as typed.
    if (!ControllaDatiFattura() || !ControllaNumeroFattura())
        return;
    if (!ControllaDataFattura(2))
        return;
    txtAnagrafica_LostFocus(0);
    if (!RegistraCalcolaESalva(QStringLiteral("Aggiorna Dati")))
        return;
    BloccaAnagrafica();
    BloccaFattura();
    AbilitaNavigazione();
    ImpostaPulsanti(QStringLiteral("Aggiorna Dati"));
    cmdModificaDati->setText(QStringLiteral("Modifica Dati"));
    ToolbarButton(2)->setText(QStringLiteral("Modifica Dati"));
}

void frmBrevalto::cmdAnnulla_Click()
{
    SetBackColor(ComboNumeroCliente, ColoreBianco);
    ComboNumeroCliente->setEnabled(true);
    AbilitaNavigazione();
    BloccaFattura();
    txtNumeroFattura->setReadOnly(true);
    ImpostaPulsanti(QStringLiteral("Annulla"));

    // The stored invoice replaces whatever was typed; without one the window is left empty.
    const qint32 id = IdCorrente();
    txtNuovoInserimento->setText(QString());
    auto svuota = [this] {
        PulisciFattura();
        // No number of an invoice that is not there.
        txtNumeroFattura->setText(QString());
    };
    try {
        ChiudiRecordset();
        rsFatture.Open(QStringLiteral("SELECT * FROM Fatture WHERE ID=?"), {qint64(id)});
        if (!rsFatture.EOF_())
            CaricaFattura();
        else
            svuota();
        ChiudiRecordset();
    } catch (const DbError& e) {
        ChiudiRecordset();
        // What was typed is not stored: it is not left on screen as if it were.
        svuota();
        MostraErroreArchivio(QStringLiteral("Impossibile ricaricare la fattura."), e);
    }
}

void frmBrevalto::cmdEliminaFattura_Click()
{
    // Whatever the answer, the focus leaves the button for the navigation, where the question
    // gives it back: a stray Enter must not ask again.
    cmdNavigazione[3]->setFocus();
    try {
        const qint32 id = IdCorrente();
        ChiudiRecordset();
        rsFatture.Open(QStringLiteral("SELECT ID FROM Fatture LIMIT 1"));
        const bool vuota = rsFatture.EOF_();
        ChiudiRecordset();
        // Yes destroys the invoice: No is the default answer.
        if (!vuota
            && MsgBox(vbCrLf + QStringLiteral("Eliminare la fattura?"), vbYesNo | vbQuestion | vbDefaultButton2)
                   != vbYes)
            return;

        // The other invoices keep their numbers.
        rsFatture.Open(QStringLiteral("DELETE FROM Fatture WHERE ID=?"), {qint64(id)});
        MostraUltimaFattura();
    } catch (const DbError& e) {
        ChiudiRecordset();
        MostraErroreArchivio(QStringLiteral("Errore nell'eliminazione della fattura."), e);
    }
}
