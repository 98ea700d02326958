/*
 * Builds the modal results window and hands its choice back to the caller. MostraRisultatiClienti
 * fills the window returned by instance(), connects clienteScelto to a local optional and then
 * shows the window modally over the owner. Visualizza, a double-click and the close box all pass
 * through PrendiScelta before the dialog ends, so the number in the selected row reaches the
 * caller through that signal whichever way the user leaves.
 */
#include "clients/frmRisultatiRicercaClienti.h"

#include "base/clients/RegoleCliente.h"
#include "base/platform/Convert.h"
#include "clients/ElencoClienti.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

frmRisultatiRicercaClienti::frmRisultatiRicercaClienti()
{
    setObjectName(QStringLiteral("frmRisultatiRicercaClienti"));
    setWindowTitle(QStringLiteral("Risultati Ricerca Clienti"));
    // Sizable, with minimise and maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setFont(FontPunti(QStringLiteral("Tahoma"), 8.25));
    resize(Twips(8565), Twips(5910));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setGeometry(TwipsRect(240, 120, 7695, 255));

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setUniformRowHeights(true);
    PreparaElencoClienti(ListView1);

    cmdVisualizza = new QPushButton(QStringLiteral("Visualizza"), this);
    cmdVisualizza->setObjectName(QStringLiteral("cmdVisualizza"));
    cmdVisualizza->setFont(FontPunti(QStringLiteral("Tahoma"), 8.25, true));
    cmdVisualizza->resize(Twips(1335), Twips(375));
    // Enter shows the selected client.
    cmdVisualizza->setDefault(true);

    connect(cmdVisualizza, &QPushButton::clicked, this, &frmRisultatiRicercaClienti::cmdVisualizza_Click);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &frmRisultatiRicercaClienti::ListView1_DblClick);
}

void frmRisultatiRicercaClienti::Form_Load()
{
    // Three-dimensional, without a border of its own.
    ListView1->setFrameShape(QFrame::NoFrame);
    Form_Resize();
}

void frmRisultatiRicercaClienti::ImpostaElenco()
{
    Label1->setText(QStringLiteral("Elenco Clienti"));
    setWindowTitle(QStringLiteral("Elenco"));
}

void frmRisultatiRicercaClienti::MostraClienti(const QList<Cliente>& clienti)
{
    AggiungiRigheClienti(ListView1, clienti);
    // An empty list leaves no current row, so closing the window emits nothing and the caller gets
    // nullopt.
    if (QTreeWidgetItem* first = ListView1->topLevelItem(0))
        ListView1->setCurrentItem(first);
}

void frmRisultatiRicercaClienti::resizeEvent(QResizeEvent* event)
{
    // The base class handles the resize first, and only then are the list and button laid out to
    // the new size.
    FinestraModale::resizeEvent(event);
    Form_Resize();
}

void frmRisultatiRicercaClienti::Form_Resize()
{
    SistemaFinestraRisultati(this, ListView1, cmdVisualizza);
}

void frmRisultatiRicercaClienti::cmdVisualizza_Click()
{
    // The selection is read before accept() ends the modal run, while the list still holds it.
    PrendiScelta();
    accept();
}

void frmRisultatiRicercaClienti::ListView1_DblClick()
{
    cmdVisualizza_Click();
}

void frmRisultatiRicercaClienti::reject()
{
    // Closing with the close box still reports the selected row, so the caller's result does not
    // depend on how the window was left.
    PrendiScelta();
    FinestraModale::reject();
}

void frmRisultatiRicercaClienti::PrendiScelta()
{
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    if (!selected.isEmpty())
        emit clienteScelto(NumeroClienteDaTesto(selected.first()->text(0)));
}

std::optional<qint32> MostraRisultatiClienti(QWidget* owner, const QList<Cliente>& clienti, bool elenco)
{
    frmRisultatiRicercaClienti& risultati = frmRisultatiRicercaClienti::instance();
    // Only the list of every client changes the caption and heading; a search keeps the window's
    // defaults.
    if (elenco)
        risultati.ImpostaElenco();
    risultati.MostraClienti(clienti);
    // This stays nullopt unless clienteScelto is emitted while the window is shown modally below.
    std::optional<qint32> scelto;
    QObject::connect(&risultati, &frmRisultatiRicercaClienti::clienteScelto, &risultati,
                     [&scelto](qint32 numero) { scelto = numero; });
    MostraModale<frmRisultatiRicercaClienti>(owner);
    return scelto;
}
