#include "clients/ElencoClienti.h"

#include "platform/Convert.h"
#include "platform/Database.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {
struct Colonna {
    const char* header;
    const char* field;
};

// The columns in their order: the client's number, then twelve of its fields.
constexpr Colonna Colonne[13] = {
    {"n° cliente", "Numero_Cliente"},
    {"Cognome / Rag. Sociale", "Cognome_Ragione_Sociale"},
    {"Nome", "Nome"},
    {"C.F.", "Codice_Fiscale"},
    {"P.I.", "Partita_IVA"},
    {"Indirizzo", "Indirizzo"},
    {"CAP", "CAP"},
    {"Provincia", "Provincia"},
    {"Città", "Città"},
    {"Telefono", "Telefono"},
    {"Fax", "Fax"},
    {"e-mail", "email"},
    {"Note", "Appunti"},
};
} // namespace

void PreparaElencoClienti(QTreeWidget* list)
{
    QStringList headers;
    for (const Colonna& c : Colonne)
        headers << QString::fromUtf8(c.header);
    list->setColumnCount(int(headers.size()));
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(false);
    list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < list->columnCount(); ++i)
        list->setColumnWidth(i, Twips(1440));
}

void AggiungiRigaCliente(QTreeWidget* list, const Recordset& rs)
{
    auto* row = new QTreeWidgetItem(list);
    for (int i = 0; i < int(std::size(Colonne)); ++i) {
        QString text;
        // A cell that cannot be read stays empty; the row keeps its columns in place.
        try {
            text = rs.Field(QString::fromUtf8(Colonne[size_t(i)].field));
        } catch (const DbError&) {
        }
        row->setText(i, text);
    }
}
