/*
 * Serves a list view the invoices of a selection: carica reads only their IDs, and the row texts
 * are read in pages of RighePerPagina IDs, of which at most PagineTenute are kept, by recent use.
 * carica swaps in the new IDs and clears the cache inside one model reset; data, celle and
 * idFattura then index into the IDs, and pagina reads a missing page through leggiPagina, evicting
 * the least recently used page. The cache members are mutable because the view's const calls fill
 * it; a page that fails to read is kept empty and reported later through letturaFallita.
 */
#include "ModelloElencoFatture.h"

#include "base/platform/Database.h"

#include <QHash>
#include <QMetaObject>

#include <algorithm>
#include <optional>

namespace {
// The position of each column of a row in the page statement, after the ID.
const QHash<QString, int>& posizioniCampi()
{
    static const QHash<QString, int> posizioni = [] {
        QHash<QString, int> p;
        const QStringList& campi = CampiRigaFattura();
        for (int i = 0; i < campi.size(); ++i)
            p.insert(campi[i], i + 1);
        return p;
    }();
    return posizioni;
}
} // namespace

ModelloElencoFatture::ModelloElencoFatture(Connection& connection, const QString& dicituraRivalsa, QObject* parent)
    : QAbstractTableModel(parent),
      m_connection(connection),
      m_colonne(ColonneElencoFatture(dicituraRivalsa))
{
}

void ModelloElencoFatture::carica(const SelezioneFatture& selezione)
{
    std::vector<qint64> id;
    std::optional<DbError> errore;
    try {
        Recordset rs(m_connection);
        // All IDs are read before the model is touched, so the view never sees a half-filled list.
        for (rs.Open(selezione.istruzioneID(), selezione.valori()); !rs.EOF_(); rs.MoveNext())
            id.push_back(rs.ValueAt(0).toLongLong());
    } catch (const DbError& e) {
        errore = e;
        // After a failure no ID read so far is kept.
        id.clear();
    }
    // After a failure the model is empty: the rows of an earlier listing must not pass for the
    // result of this one.
    beginResetModel();
    m_id = std::move(id);
    m_pagine.clear();
    m_usoPagine.clear();
    endResetModel();
    if (errore)
        throw *errore;
}

qint64 ModelloElencoFatture::idFattura(int riga) const
{
    return riga >= 0 && size_t(riga) < m_id.size() ? m_id[size_t(riga)] : 0;
}

QStringList ModelloElencoFatture::celle(int riga) const
{
    if (riga < 0 || size_t(riga) >= m_id.size())
        return {};
    // Row 130 is on page 2, at index 2 within it.
    return pagina(riga / RighePerPagina).righe[size_t(riga % RighePerPagina)];
}

std::vector<QStringList> ModelloElencoFatture::leggiPagina(int numero) const
{
    // Page 2 covers the IDs at 128 to 191, or fewer on the last page.
    const size_t inizio = size_t(numero) * RighePerPagina;
    const size_t fine = std::min(m_id.size(), inizio + RighePerPagina);
    QStringList segnaposti;
    QVariantList valori;
    for (size_t i = inizio; i < fine; ++i) {
        segnaposti << QStringLiteral("?");
        valori << m_id[i];
    }
    Recordset rs(m_connection);
    QHash<qint64, QStringList> lette;
    const QHash<QString, int>& posizioni = posizioniCampi();
    // Column names are quoted and joined; the IDs are bound, one "?" for each row of the page.
    for (rs.Open(QStringLiteral("SELECT ID,\"%1\" FROM Fatture WHERE ID IN (%2)")
                     .arg(CampiRigaFattura().join(QStringLiteral("\",\"")), segnaposti.join(',')),
                 valori);
         !rs.EOF_(); rs.MoveNext()) {
        // Stored by ID because the IN query returns rows in no set order; the loop below puts them
        // back in loaded order. Every name RigaElencoFatture asks for is in CampiRigaFattura, so
        // the position lookup always finds it.
        lette.insert(rs.ValueAt(0).toLongLong(), RigaElencoFatture([&rs, &posizioni](const QString& colonna) {
                         return rs.ValueAt(posizioni.value(colonna)).toString();
                     }));
    }
    // An invoice deleted since the listing was loaded keeps its row, empty.
    const QStringList vuota(NumeroCelleRigaFattura, QString());
    std::vector<QStringList> righe;
    righe.reserve(fine - inizio);
    for (size_t i = inizio; i < fine; ++i)
        righe.push_back(lette.value(m_id[i], vuota));
    return righe;
}

const ModelloElencoFatture::Pagina& ModelloElencoFatture::pagina(int numero) const
{
    auto trovata = m_pagine.find(numero);
    if (trovata != m_pagine.end()) {
        // splice moves the page's number to the front without invalidating the iterator the page
        // keeps.
        m_usoPagine.splice(m_usoPagine.begin(), m_usoPagine, trovata->second.uso);
        return trovata->second;
    }
    Pagina nuova;
    try {
        nuova.righe = leggiPagina(numero);
    } catch (const DbError& e) {
        // The failed page is kept empty, so that the failure is reported once, not at every
        // repaint; the report waits until the view's request is over.
        const size_t righe = std::min(m_id.size() - size_t(numero) * RighePerPagina, size_t(RighePerPagina));
        nuova.righe.assign(righe, QStringList(NumeroCelleRigaFattura, QString()));
        // The queued call needs a non-const object as its context; it runs from the event loop,
        // after data has returned, with the error text copied into it.
        auto* modello = const_cast<ModelloElencoFatture*>(this);
        const QString testo = e.text();
        QMetaObject::invokeMethod(modello, [modello, testo] { emit modello->letturaFallita(testo); },
                                  Qt::QueuedConnection);
    }
    // At the limit, the least recently used page is removed from both the map and the use list
    // before the new one is added.
    if (m_pagine.size() >= size_t(PagineTenute)) {
        m_pagine.erase(m_usoPagine.back());
        m_usoPagine.pop_back();
    }
    m_usoPagine.push_front(numero);
    nuova.uso = m_usoPagine.begin();
    // The page was not found above, so the insertion always takes place. The reference stays valid
    // only until a later call evicts this page; data and celle copy their cell at once.
    return m_pagine.emplace(numero, std::move(nuova)).first->second;
}

int ModelloElencoFatture::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_id.size());
}

int ModelloElencoFatture::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : NumeroCelleRigaFattura;
}

QVariant ModelloElencoFatture::data(const QModelIndex& index, int role) const
{
    // Checking against rowCount keeps the index into m_id in range.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= NumeroCelleRigaFattura)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Showing a cell may read a whole page from the database.
        return pagina(index.row() / RighePerPagina).righe[size_t(index.row() % RighePerPagina)][index.column()];
    case Qt::TextAlignmentRole:
        return int(m_colonne[size_t(index.column())].allineamento);
    case RuoloID:
        return m_id[size_t(index.row())];
    default:
        return {};
    }
}

QVariant ModelloElencoFatture::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other sections are left to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= NumeroCelleRigaFattura)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return m_colonne[size_t(section)].intestazione;
    case Qt::TextAlignmentRole:
        return int(m_colonne[size_t(section)].allineamento);
    default:
        return {};
    }
}

Qt::ItemFlags ModelloElencoFatture::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Never editable: the listing is read only.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
