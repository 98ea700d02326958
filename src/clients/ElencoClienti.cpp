#include "clients/ElencoClienti.h"

#include "base/clients/Cliente.h"
#include "base/platform/Convert.h"
#include "platform/IntestazioneColonne.h"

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
    IntestazioniLeggibili(list);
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
// One client of the list. Its cells are read from its own texts rather than stored one by one as
// the item's values: a list of thousands of clients fills several times faster.
class RigaCliente : public QTreeWidgetItem {
public:
    explicit RigaCliente(const Cliente& cliente) : QTreeWidgetItem(UserType)
    {
        static const QStringList colonne = colonneElenco();
        m_testi.reserve(colonne.size());
        // A cell that cannot be read stays empty; the row keeps its columns in place.
        for (const QString& colonna : colonne)
            m_testi << (cliente.contiene(colonna) ? cliente.valore(colonna) : QString());
    }

    QVariant data(int column, int role) const override
    {
        if (testo(column, role))
            return m_testi[column];
        return QTreeWidgetItem::data(column, role);
    }

    void setData(int column, int role, const QVariant& value) override
    {
        if (!testo(column, role)) {
            QTreeWidgetItem::setData(column, role, value);
            return;
        }
        m_testi[column] = value.toString();
        emitDataChanged();
    }

private:
    bool testo(int column, int role) const
    {
        return (role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0 && column < m_testi.size();
    }

    QStringList m_testi;
};

QTreeWidgetItem* rigaCliente(const Cliente& cliente)
{
    return new RigaCliente(cliente);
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
