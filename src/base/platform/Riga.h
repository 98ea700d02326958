#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

class Recordset;

// Reads one column of a row by its name, as the table spells it ("Città"); a column that holds no
// value (NULL), or that the row does not have, reads as the empty text. The invoice list, the
// invoice document and the report read the invoice and the letterhead through it.
using LettoreColonne = std::function<QString(const QString& colonna)>;

// One row of a table as the program keeps it: every column a text, as stored. The record types
// (Fattura, Cliente, Intestazione) derive from it, each naming its table, its key and its columns
// once, in a static Tabella.
//
// Where a record comes from decides which columns it holds:
// - read from the current row of a recordset (leggi), it holds the columns of that result, a NULL
//   read as the empty text; a column the result lacks, or every column when there is no current
//   row, is missing;
// - made in code, it holds every column, each empty until set.
//
// valore() reads a column by its name and throws DbError for a column that is missing or that the
// table does not have, as Recordset::Field does: a procedure that copies a record step by step
// skips the step that fails and goes on. valori() gives the bound values of an insert or an update:
// the written columns (all but the key) in their order, each a text, never NULL.
class Riga {
public:
    // A table: its name, its key (assigned by the database, never written; empty when the table
    // has none) and its written columns in the order of the insert and the update.
    struct Tabella {
        Tabella(QString nome, QString chiave, QStringList colonne);

        QString nome;
        QString chiave;
        QStringList colonne;
        // Column name, lower case -> position: the key first when there is one, then the columns.
        QHash<QString, int> posizioni;
        // The same, each name as spelled here.
        QHash<QString, int> nomiEsatti;
    };

    const Tabella& tabella() const { return *m_tabella; }

    // The text of `colonna` (any case). Throws DbError when the record does not hold it.
    QString valore(const QString& colonna) const;
    // True when the record holds `colonna`.
    bool contiene(const QString& colonna) const;
    // Sets `colonna`, which the record then holds. Throws DbError for a column the table does not
    // have.
    void imposta(const QString& colonna, const QString& testo);
    // The written columns' texts in their order, as the bound values of an insert or an update.
    QVariantList valori() const;

protected:
    explicit Riga(const Tabella& tabella);
    // Takes the current row of `rs`; without one, every column is missing.
    void leggi(const Recordset& rs);

private:
    int posizione(const QString& colonna) const;

    const Tabella* m_tabella;
    std::vector<QString> m_testi;
    std::vector<bool> m_presenti;
};
