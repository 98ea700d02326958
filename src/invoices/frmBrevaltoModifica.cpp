// The invoice window's edit of the invoice shown, the cancel of a new or edited invoice, and the
// delete.

#include "invoices/frmBrevalto.h"

#include "base/invoices/ArchivioFatture.h"
#include "base/platform/Database.h"
#include "platform/MsgBox.h"

#include <QAction>
#include <QScopedValueRollback>

void frmBrevalto::cmdModificaDati_Click()
{
    NascondiRicerca();
    if (ModoFatturaDa(cmdModificaDati->text()) == ModoFattura::ModificaDati) {
        // Only a stored invoice can be edited: an empty window has no row to rewrite.
        if (IdCorrente() == 0) {
            MsgBox(QStringLiteral("Nessuna fattura da modificare."), vbInformation);
            return;
        }
        SbloccaFattura();
        DisabilitaNavigazione();
        ImpostaPulsanti(ModoFattura::ModificaDati);
        cmdModificaDati->setText(Didascalia(ModoFattura::AggiornaDati));
        ToolbarButton(2)->setText(Didascalia(ModoFattura::AggiornaDati));
        SbloccaAnagrafica();
        return;
    }

    // The edited invoice is stored before the window goes back to browse mode: a step that stops,
    // a failed store included, leaves it in edit mode with everything as typed.
    if (!ControllaDatiFattura() || !ControllaNumeroFattura())
        return;
    if (!ControllaDataFattura(DataFatturaModificata))
        return;
    txtAnagrafica_LostFocus(Anagrafica::CodiceFiscale);
    if (!RegistraCalcolaESalva(ModoFattura::AggiornaDati))
        return;
    BloccaAnagrafica();
    BloccaFattura();
    AbilitaNavigazione();
    ImpostaPulsanti(ModoFattura::AggiornaDati);
    cmdModificaDati->setText(Didascalia(ModoFattura::ModificaDati));
    ToolbarButton(2)->setText(Didascalia(ModoFattura::ModificaDati));
}

void frmBrevalto::cmdAnnulla_Click()
{
    // Locking the boxes moves the focus out of the one being typed in: what it holds is thrown
    // away, so its leaving must not check it (nor ask about its date) half way through.
    const QScopedValueRollback<bool> annullando(m_annullando, true);
    SetBackColor(ComboNumeroCliente, ColoreBianco);
    ComboNumeroCliente->setEnabled(true);
    AbilitaNavigazione();
    BloccaFattura();
    txtNumeroFattura->setReadOnly(true);
    ImpostaPulsanti(ModoFattura::Annulla);

    // The stored invoice replaces whatever was typed; without one the window is left empty.
    const qint32 id = IdCorrente();
    txtNuovoInserimento->setText(QString());
    auto svuota = [this] {
        PulisciFattura();
        // No number of an invoice that is not there.
        txtNumeroFattura->setText(QString());
    };
    try {
        const std::optional<Fattura> salvata = ArchivioFatture::PerId(id);
        if (salvata)
            MostraFattura(*salvata);
        else
            svuota();
    } catch (const DbError& e) {
        // What was typed is not stored: it is not left on screen as if it were.
        svuota();
        MostraErroreArchivio(QStringLiteral("Impossibile ricaricare la fattura."), e);
    }
}

void frmBrevalto::cmdEliminaFattura_Click()
{
    // The focus leaves the button before the question, which gives it back where it is then: a
    // stray Enter must not ask again. After No it rests on the window itself, where Enter does
    // nothing: on a command it would change what is shown, and the user would take the invoice
    // for deleted.
    setFocus();
    try {
        const qint32 id = IdCorrente();
        const bool vuota = ArchivioFatture::Vuoto();
        // Yes destroys the invoice: No is the default answer.
        if (!vuota
            && MsgBox(vbCrLf + QStringLiteral("Eliminare la fattura?"), vbYesNo | vbQuestion | vbDefaultButton2)
                   != vbYes)
            return;

        // The other invoices keep their numbers.
        cmdNavigazione[3]->setFocus();
        ArchivioFatture::Elimina(id);
        MostraUltimaFattura();
    } catch (const DbError& e) {
        MostraErroreArchivio(QStringLiteral("Errore nell'eliminazione della fattura."), e);
    }
}
