#pragma once

#include "ElenchiFatture.h"
#include "RigaFattura.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <array>
#include <list>
#include <unordered_map>
#include <vector>

class Connection;

// The invoices of a search or a listing as a table of invoice list rows, for a list view.
//
// Loading reads only the IDs of the selected invoices, newest first; the rows' texts are read
// from the database in pages when the view first asks for them, and only the most recently used
// pages are kept, so that a listing of every invoice of many years opens at once and takes little
// memory. Each row carries its invoice's ID, by which the chosen invoice is found again.
// The rows stay in the order they were loaded in: the model sorts nothing.
class ModelloElencoFatture : public QAbstractTableModel {
    Q_OBJECT
public:
    // The invoice's ID (a qint64) in every cell of its row.
    static constexpr int RuoloID = Qt::UserRole + 1;
    // Rows read from the database at a time, and pages kept.
    static constexpr int RighePerPagina = 64;
    static constexpr int PagineTenute = 64;

    // Reads from `connection`; the 18th and 19th headers carry the rivalsa wording.
    ModelloElencoFatture(Connection& connection, const QString& dicituraRivalsa, QObject* parent = nullptr);

    // Loads the invoices of `selezione` in place of the rows shown. Throws DbError with the
    // database's text when its statement fails (no open database, a damaged file); the model is
    // then empty.
    void carica(const SelezioneFatture& selezione);

    // The number of invoices loaded.
    qint64 numeroFatture() const { return qint64(m_id.size()); }
    // The ID of the invoice of a row; 0 for a row that does not exist.
    qint64 idFattura(int riga) const;
    // The 27 cell texts of a row; empty texts when the row cannot be read.
    QStringList celle(int riga) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // Rows could not be read after loading (the database went away, the table was damaged): they
    // show empty. Sent once for each page that failed, after the view's request has returned.
    void letturaFallita(const QString& testoErrore) const;

private:
    struct Pagina {
        std::vector<QStringList> righe;
        std::list<int>::iterator uso;
    };

    const Pagina& pagina(int numero) const;
    std::vector<QStringList> leggiPagina(int numero) const;

    Connection& m_connection;
    std::array<ColonnaElencoFatture, NumeroCelleRigaFattura> m_colonne;
    std::vector<qint64> m_id;

    // The pages read, and their numbers from the most to the least recently used.
    mutable std::unordered_map<int, Pagina> m_pagine;
    mutable std::list<int> m_usoPagine;
};
