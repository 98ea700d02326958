#pragma once

#include "platform/Forms.h"
#include "platform/FormUtil.h"

class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;

// The client picker of the invoice window: it lists every client of Clienti. "OK" or a
// double-click on a line copies that client's number and eight fields into the invoice window's
// client boxes and marks the client as one from the register; "Nuovo Cliente" empties and unlocks
// those boxes and sets the mark "NEW" for a client typed by hand. The close box changes nothing.
// Every way out unloads it, so each opening lists the clients afresh.
class frmCercaCliente : public FinestraModale, public SingleInstance<frmCercaCliente> {
    Q_OBJECT
    friend class SingleInstance<frmCercaCliente>;

public:
    QFrame* Picture1;
    QLabel* Label1;
    QTreeWidget* ListView1;
    QPushButton* cmdNuovoCliente;
    QPushButton* cmdSelect;
    // The number of the client taken (the first column of its line).
    QString NumeroClienteScelto;

    void Form_Load();
    void CaricaElencoClienti();
    void cmdSelect_Click();
    void ListView1_DblClick();
    void cmdNuovoCliente_Click();
    // Copies the client numbered NumeroClienteScelto into the invoice window. When it is no longer
    // in Clienti, or cannot be read (which is reported), the invoice window keeps what it showed.
    void CaricaClienteInFattura();

protected:
    // The close box only closes the picker.
    void reject() override;

private:
    frmCercaCliente();
};

// Shows the picker modally, centred on `owner`, and returns when it has closed.
void MostraCercaCliente(QWidget* owner);
