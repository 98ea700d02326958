#pragma once

#include "platform/FormUtil.h"
#include "platform/Forms.h"
#include "platform/RegistroFinestre.h"

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;

// The client picker of the invoice window: it lists every client of Clienti. "OK" or a
// double-click on a line takes that client, read afresh from the register; "Nuovo Cliente" asks for
// a new client typed by hand. The close box takes nothing. Every way out unloads it, so each
// opening lists the clients afresh. What was chosen is handed back as a SceltaCliente
// (RegistroFinestre.h).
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
    // Receives what was chosen, before the picker unloads (MostraCercaCliente sets it).
    std::function<void(const SceltaCliente& scelta)> Consegna;

    void Form_Load();
    void CaricaElencoClienti();
    void cmdSelect_Click();
    void ListView1_DblClick();
    void cmdNuovoCliente_Click();
    // Reads the client numbered NumeroClienteScelto and hands it over. When it is no longer in
    // Clienti, or cannot be read (which is reported), nothing is handed over.
    void CaricaClienteScelto();

protected:
    // The close box only closes the picker.
    void reject() override;

private:
    frmCercaCliente();
    void consegna(const SceltaCliente& scelta);
};

// Shows the picker modally, centred on `owner`, and returns what was chosen once it has closed.
SceltaCliente MostraCercaCliente(QWidget* owner);
