// The invoice window's modes (browse, new, edit, search), kept in the captions and enabled states
// of its hidden mode buttons, and the toolbar through which the user gives every command.

#include "invoices/frmBrevalto.h"


#include <QAction>
#include <QMdiSubWindow>

namespace {
void invert(QWidget* w)
{
    w->setEnabled(!OwnEnabled(w));
}

void invert(QAction* a)
{
    a->setVisible(!a->isVisible());
}

void enable(std::initializer_list<QWidget*> widgets, bool on)
{
    for (QWidget* w : widgets)
        w->setEnabled(on);
}
} // namespace

QAction* frmBrevalto::ToolbarButton(int index) const
{
    return m_toolbarButtons.at(size_t(index - 1));
}

void frmBrevalto::SetToolbarImage(int index, int image)
{
    QAction* a = ToolbarButton(index);
    a->setIcon(ImageList1.at(size_t(image - 1)));
    a->setProperty("image", image);
}

int frmBrevalto::ToolbarImage(int index) const
{
    return ToolbarButton(index)->property("image").toInt();
}

void frmBrevalto::ImpostaPulsanti(ModoFattura mode)
{
    auto show = [this](std::initializer_list<int> buttons, bool on) {
        for (int i : buttons)
            ToolbarButton(i)->setVisible(on);
    };

    if (mode == ModoFattura::SalvaFattura) {
        // Called once when a new invoice is started and once when it is stored: the second call
        // undoes the first.
        for (QPushButton* b : cmdNavigazione)
            invert(b);
        for (QWidget* w : {static_cast<QWidget*>(cmdEliminaFattura), static_cast<QWidget*>(cmdModificaDati),
                           static_cast<QWidget*>(cmdStampaFattura), static_cast<QWidget*>(cmdChiudi),
                           static_cast<QWidget*>(cmdCerca), static_cast<QWidget*>(StampaWord),
                           static_cast<QWidget*>(CheckEmail)})
            invert(w);
        for (int i : {2, 3, 4, 5, 7, 8})
            invert(ToolbarButton(i));
    } else if (mode == ModoFattura::ModificaDati) {
        enable({cmdNuovaFattura, cmdNuovoAnnoFatturazione, cmdStampaFattura, cmdCerca, cmdEliminaFattura, cmdChiudi,
                StampaWord, CheckEmail},
               false);
        show({1, 3, 4, 5, 7, 8}, false);
        SetToolbarImage(2, 9);
    } else if (mode == ModoFattura::AggiornaDati) {
        cmdNuovaFattura->setEnabled(true);
        cmdNuovoAnnoFatturazione->setEnabled(false);
        enable({cmdStampaFattura, cmdCerca, cmdEliminaFattura, cmdChiudi, StampaWord, CheckEmail}, true);
        BloccaAnagrafica();
        show({1, 3, 4, 5, 7, 8}, true);
        SetToolbarImage(2, 2);
    } else if (mode == ModoFattura::CercaFattura) {
        DisabilitaNavigazione();
        enable({cmdNuovaFattura, cmdNuovoAnnoFatturazione, cmdEliminaFattura, cmdModificaDati, cmdStampaFattura,
                cmdChiudi, StampaWord, CheckEmail},
               false);
        FrameNota->hide();
        show({1, 2, 3, 4, 5, 7, 8}, false);
    } else if (mode == ModoFattura::OK) {
        AbilitaNavigazione();
        cmdNuovaFattura->setEnabled(true);
        cmdNuovoAnnoFatturazione->setEnabled(false);
        enable({cmdEliminaFattura, cmdModificaDati, cmdStampaFattura, cmdChiudi, StampaWord, CheckEmail}, true);
        FrameNota->show();
        BloccaAnagrafica();
        show({1, 2, 3, 4, 5, 6, 7, 8}, true);
    } else if (mode == ModoFattura::Annulla) {
        // Fixed states: with its caller enabling the navigation, browse mode from any mode.
        cmdNuovaFattura->setEnabled(true);
        cmdNuovaFattura->setText(Didascalia(ModoFattura::NuovaFattura));
        ToolbarButton(1)->setText(Didascalia(ModoFattura::NuovaFattura));
        cmdNuovoAnnoFatturazione->setEnabled(false);
        cmdEliminaFattura->setEnabled(true);
        cmdModificaDati->setEnabled(true);
        cmdModificaDati->setText(Didascalia(ModoFattura::ModificaDati));
        ToolbarButton(2)->setText(Didascalia(ModoFattura::ModificaDati));
        enable({cmdStampaFattura, cmdChiudi, cmdCerca, StampaWord, CheckEmail}, true);
        cmdCerca->setText(Didascalia(ModoFattura::CercaFattura));
        // The panel closes; its lists and text box keep their enabled state.
        SetHeightTwips(FrameRicerca, 540);
        FrameNota->show();
        BloccaAnagrafica();
        show({1, 2, 3, 4, 5, 6, 7, 8}, true);
        SetToolbarImage(1, 1);
        SetToolbarImage(2, 2);
    }
}

void frmBrevalto::Toolbar1_ButtonClick(QAction* button)
{
    // By the key, which stays when a caption changes: button 1 captioned "Salva Fattura" still
    // runs cmdNuovaFattura_Click, which tells the meaning of the click from its own caption.
    const QString key = button ? button->data().toString() : QString();
    // Only storing reads the boxes: "Annulla" throws away what they hold unchecked.
    const bool salva = (key == QLatin1String("Nuova Fattura")
                        && ModoFatturaDa(cmdNuovaFattura->text()) == ModoFattura::SalvaFattura)
                       || (key == QLatin1String("Modifica Dati")
                           && ModoFatturaDa(cmdModificaDati->text()) == ModoFattura::AggiornaDati);
    if (salva) {
        QWidget* casella = focusWidget();
        // A date still being typed is taken first, as leaving its box takes it; a text that is
        // no date stops the command, with its message. Not in LasciaCasella: when the focus
        // leaves the box, the box has taken (or refused) its text itself before that runs.
        if (casella == DTPicker1 && !DTPicker1->commitTypedText())
            return;
        if (!LasciaCasella(casella))
            return;
    }
    if (key == QLatin1String("Nuova Fattura"))
        cmdNuovaFattura_Click();
    else if (key == QLatin1String("Modifica Dati"))
        cmdModificaDati_Click();
    else if (key == QLatin1String("Crea file Word"))
        StampaWord_Click();
    else if (key == QLatin1String("Stampa Fattura"))
        StampaFatturaReport();
    else if (key == QLatin1String("Invia e-mail"))
        CheckEmail_Click();
    else if (key == QLatin1String("Annulla"))
        cmdAnnulla_Click();
    else if (key == QLatin1String("Show"))
        MostraElenchiFatture();
    else if (key == QLatin1String("Chiudi"))
        cmdChiudi_Click();
}

void frmBrevalto::cmdChiudi_Click()
{
    // Inside the main window the child window's frame closes with it.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}
