#include "clients/ElencoClienti.h"

#include "clients/Cliente.h"
#include "platform/Convert.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {
// The headers of the columns: the client's number, then its twelve columns in their order.
const char* const Intestazioni[] = {
    "n° cliente", "Cognome / Rag. Sociale", "Nome", "C.F.", "P.I.", "Indirizzo", "CAP",
    "Provincia", "Città", "Telefono", "Fax", "e-mail", "Note",
};

// The columns shown, in the order of the headers.
QStringList colonneElenco()
{
    const Riga::Tabella& clienti = Cliente::Clienti();
    return QStringList{clienti.chiave} + clienti.colonne;
}
} // namespace

void PreparaElencoClienti(QTreeWidget* list)
{
    QStringList headers;
    for (const char* h : Intestazioni)
        headers << QString::fromUtf8(h);
    list->setColumnCount(int(headers.size()));
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(false);
    list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < list->columnCount(); ++i)
        list->setColumnWidth(i, Twips(1440));
}

namespace {
QTreeWidgetItem* rigaCliente(const Cliente& cliente)
{
    static const QStringList colonne = colonneElenco();
    auto* row = new QTreeWidgetItem;
    for (int i = 0; i < colonne.size(); ++i) {
        // A cell that cannot be read stays empty; the row keeps its columns in place.
        row->setText(i, cliente.contiene(colonne[i]) ? cliente.valore(colonne[i]) : QString());
    }
    return row;
}
} // namespace

void AggiungiRigaCliente(QTreeWidget* list, const Cliente& cliente)
{
    list->addTopLevelItem(rigaCliente(cliente));
}

void AggiungiRigheClienti(QTreeWidget* list, const QList<Cliente>& clienti)
{
    QList<QTreeWidgetItem*> rows;
    rows.reserve(clienti.size());
    for (const Cliente& cliente : clienti)
        rows << rigaCliente(cliente);
    list->addTopLevelItems(rows);
}
