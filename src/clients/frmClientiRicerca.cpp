// The client window's search: the panel, a search on one field, the list of every client, and the
// client chosen in the results window shown in the client window.

#include "clients/frmClienti.h"

#include "base/clients/ArchivioClienti.h"
#include "base/clients/RegoleCliente.h"
#include "base/platform/Database.h"
#include "clients/frmRisultatiRicercaClienti.h"
#include "platform/FormUtil.h"
#include "platform/MsgBox.h"

namespace {
const QString Titolo = QStringLiteral("Clienti");
} // namespace

void frmClienti::ApriPannelloRicerca()
{
    SetHeightTwips(Frame1, 4815);
    Combo1->setEnabled(true);
    Text1->setEnabled(true);
}

void frmClienti::ChiudiPannelloRicerca()
{
    // The choice and the text stay for the next search; hidden, they cannot be reached.
    Combo1->setEnabled(false);
    Text1->setEnabled(false);
    SetHeightTwips(Frame1, 600);
}

bool frmClienti::EseguiRicerca()
{
    if (Combo1->currentIndex() < 0) {
        MsgBox(QStringLiteral("Selezionare il campo di ricerca"), vbExclamation, Titolo);
        Combo1->setFocus();
        return false;
    }
    if (Text1->text().isEmpty()) {
        MsgBox(QStringLiteral("Inserire il testo da cercare o selezionare una voce dall'elenco."), vbExclamation, Titolo);
        Text1->setFocus();
        return false;
    }
    const QString voce = Combo1->currentText();
    const QString colonna = ColonnaRicercaClienti(voce);
    const QString modello = ModelloRicercaClienti(voce, Text1->text());
    return MostraRisultati(
        [&](const std::function<void(const Cliente&)>& perOgni) { ArchivioClienti::Cerca(colonna, modello, perOgni); },
        false);
}

void frmClienti::MostraElencoClienti()
{
    MostraRisultati(&ArchivioClienti::Elenco, true);
}

bool frmClienti::MostraRisultati(const std::function<void(const std::function<void(const Cliente&)>&)>& leggi,
                                 bool elenco)
{
    // The results window opens only on a list read whole: a failure is reported and no window
    // opens.
    QList<Cliente> clienti;
    try {
        leggi([&clienti](const Cliente& cliente) { clienti << cliente; });
    } catch (const DbError& e) {
        MostraErrore(elenco ? QStringLiteral("Impossibile leggere l'elenco dei clienti.")
                            : QStringLiteral("Impossibile eseguire la ricerca."),
                     e);
        return false;
    }
    // The chosen client, found again by its number; with none the window keeps what it showed.
    if (const std::optional<qint32> scelto = MostraRisultatiClienti(window(), clienti, elenco))
        MostraCliente([&scelto] { return ArchivioClienti::PerNumero(*scelto); });
    return true;
}

void frmClienti::Text1_KeyPress()
{
    // Backspace first drops everything after the caret, selected or not.
    const int caret = Text1->hasSelectedText() ? Text1->selectionStart() : Text1->cursorPosition();
    if (caret <= 0)
        return;
    Text1->setText(Text1->text().left(caret));
    Text1->end(false);
}
