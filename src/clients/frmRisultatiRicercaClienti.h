#pragma once

#include "base/clients/Cliente.h"
#include "platform/FormUtil.h"
#include "platform/Forms.h"

#include <QList>

#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;

// The client results window: the clients a search found, or every client, one client list row
// each. "Visualizza", a double-click on a row or the close box closes it and takes the selected
// client, the one whose number stands in its row. Every way out unloads it, so each opening starts
// afresh: an empty list, the caption "Risultati Ricerca Clienti" and an empty heading.
class frmRisultatiRicercaClienti : public FinestraModale, public SingleInstance<frmRisultatiRicercaClienti> {
    Q_OBJECT
    friend class SingleInstance<frmRisultatiRicercaClienti>;

public:
    QLabel* Label1;
    QTreeWidget* ListView1;
    QPushButton* cmdVisualizza;

    void Form_Load();
    // The list of every client: caption "Elenco", heading "Elenco Clienti".
    void ImpostaElenco();
    // Lists `clienti` in their order, the first one selected.
    void MostraClienti(const QList<Cliente>& clienti);
    // Follows the window's size: the list fills it, the button keeps to its lower right corner.
    void Form_Resize();
    void cmdVisualizza_Click();
    void ListView1_DblClick();

signals:
    // The window closed with the row of the client numbered `numero` selected.
    void clienteScelto(qint32 numero);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The close box closes it as the button does.
    void reject() override;

private:
    frmRisultatiRicercaClienti();
    // Tells which client the selected row shows.
    void PrendiScelta();
};

// Shows `clienti` in the results window, modally over `owner` (the list of every client when
// `elenco`), and returns the number of the client chosen there once it has closed; nullopt when no
// row was selected.
std::optional<qint32> MostraRisultatiClienti(QWidget* owner, const QList<Cliente>& clienti, bool elenco);
