#include "clients/frmCercaCliente.h"

#include "base/clients/ArchivioClienti.h"
#include "base/platform/Convert.h"
#include "base/platform/Database.h"
#include "clients/ElencoClienti.h"
#include "platform/MsgBox.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

frmCercaCliente::frmCercaCliente()
{
    setObjectName(QStringLiteral("frmCercaCliente"));
    setWindowTitle(QStringLiteral("Cerca Cliente"));
    ImpostaDialogoFisso(this);
    setFont(FontPunti(QStringLiteral("Tahoma"), 8.25));
    setFixedSize(Twips(7860), Twips(5070));

    Picture1 = Crea<QFrame>(this, "Picture1", {0, 0, 7815, 5055});
    Picture1->setFrameShape(QFrame::NoFrame);

    Label1 = new QLabel(QStringLiteral("Selezionare un cliente dall'elenco oppure premere il tasto \"Nuovo Cliente\" "
                                       "per inserire un nuovo cliente non presente in elenco"),
                        Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(TwipsRect(120, 120, 7455, 615));

    ListView1 = Crea<QTreeWidget>(Picture1, "ListView1", {120, 600, 7575, 3735});
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PreparaElencoClienti(ListView1);

    cmdNuovoCliente = Pulsante(Picture1, "cmdNuovoCliente", QStringLiteral("Nuovo Cliente"), {4800, 4560, 1575, 375});
    cmdSelect = Pulsante(Picture1, "cmdSelect", QStringLiteral("OK"), {6480, 4560, 1215, 375});
    // Enter takes the selected client; it must never empty the invoice's client boxes.
    cmdSelect->setDefault(true);

    connect(cmdSelect, &QPushButton::clicked, this, &frmCercaCliente::cmdSelect_Click);
    connect(cmdNuovoCliente, &QPushButton::clicked, this, &frmCercaCliente::cmdNuovoCliente_Click);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &frmCercaCliente::ListView1_DblClick);
}

void frmCercaCliente::Form_Load()
{
    CaricaElencoClienti();
}

void frmCercaCliente::CaricaElencoClienti()
{
    // A register that cannot be read is reported and the list stays empty; "Nuovo Cliente" still
    // works.
    try {
        ArchivioClienti::Elenco([this](const Cliente& cliente) { AggiungiRigaCliente(ListView1, cliente); });
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("Impossibile leggere l'elenco dei clienti.") + vbCrLf + e.text(), vbCritical);
    }
    // The first client is the one taken unless another line is chosen.
    if (QTreeWidgetItem* first = ListView1->topLevelItem(0))
        ListView1->setCurrentItem(first);
}

void frmCercaCliente::cmdSelect_Click()
{
    // With no line selected no client is taken.
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    if (!selected.isEmpty()) {
        NumeroClienteScelto = selected.first()->text(0);
        CaricaClienteScelto();
    }
    unload();
}

void frmCercaCliente::ListView1_DblClick()
{
    cmdSelect_Click();
}

void frmCercaCliente::CaricaClienteScelto()
{
    try {
        if (const std::optional<Cliente> cliente = ArchivioClienti::PerNumero(Val(NumeroClienteScelto)))
            consegna({SceltaCliente::Esito::Cliente, *cliente});
    } catch (const DbError& e) {
        // The invoice keeps the client it had; the user is told why the choice did not arrive.
        MsgBox(QStringLiteral("Impossibile leggere i dati del cliente.") + vbCrLf + e.text(), vbCritical);
    }
}

void frmCercaCliente::cmdNuovoCliente_Click()
{
    consegna({SceltaCliente::Esito::NuovoCliente, Cliente()});
    unload();
}

void frmCercaCliente::reject()
{
    unload();
}

void frmCercaCliente::consegna(const SceltaCliente& scelta)
{
    if (Consegna)
        Consegna(scelta);
}

SceltaCliente MostraCercaCliente(QWidget* owner)
{
    // The picker unloads itself as it closes, so the choice comes back through Consegna. Whatever
    // ended the modal loop, the next opening lists the clients afresh.
    SceltaCliente scelta;
    frmCercaCliente::instance().Consegna = [&scelta](const SceltaCliente& s) { scelta = s; };
    MostraModale<frmCercaCliente>(owner);
    // A picker still loaded must not keep a hold on this call's choice.
    if (frmCercaCliente::isLoaded())
        frmCercaCliente::instance().Consegna = nullptr;
    return scelta;
}
