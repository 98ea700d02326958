#pragma once

#include "platform/Forms.h"
#include "platform/FormUtil.h"

#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;
class Recordset;

// The client results window: the clients a search found, or every client, one client list row
// each. "Visualizza", a double-click on a row or the close box closes it and takes the selected
// client, the one whose number stands in its row; the client window then shows it. Every way out
// unloads it, so each opening starts afresh: an empty list, the caption "Risultati Ricerca Clienti"
// and an empty heading.
class frmRisultatiRicercaClienti : public FinestraModale, public SingleInstance<frmRisultatiRicercaClienti> {
    Q_OBJECT
    friend class SingleInstance<frmRisultatiRicercaClienti>;

public:
    QLabel* Label1;
    QTreeWidget* ListView1;
    QPushButton* cmdVisualizza;
    // The number of the client taken when the window closed; none when no row was selected.
    std::optional<qint32> ClienteScelto;

    void Form_Load();
    // The list of every client: caption "Elenco", heading "Elenco Clienti".
    void ImpostaElenco();
    // Adds the current row of `rs`, a query on Clienti, as the list's last row.
    void AggiungiCliente(const Recordset& rs);
    // Shows the window modally, centred on `owner`, with its first row selected; once it has
    // closed, unloads it and returns the number of the client chosen.
    static std::optional<qint32> Mostra(QWidget* owner);
    // Follows the window's size: the list fills it, the button keeps to its lower right corner.
    void Form_Resize();
    void cmdVisualizza_Click();
    void ListView1_DblClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The close box closes it as the button does.
    void reject() override;

private:
    frmRisultatiRicercaClienti();
    // Takes the selected row's client as the one chosen.
    void PrendiScelta();
};
