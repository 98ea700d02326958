#pragma once

#include "base/invoices/Fattura.h"
#include "base/platform/Database.h"
#include "support/BaseTestEnv.h"

#include <QMap>
#include <QStringList>
#include <QVariantList>

// Rows of Fatture written and read directly, around the invoice window.

// Inserts a row with the given columns (the others stay NULL) and returns its ID.
inline qint64 insertInvoiceRow(const QMap<QString, QString>& columns)
{
    return BaseTestEnv::insertRow(QStringLiteral("Fatture"), QStringLiteral("ID"), columns);
}

// A row as column name -> stored value (NULL as a null QVariant); empty when there is no such row.
inline QMap<QString, QVariant> invoiceRow(qint64 id)
{
    QMap<QString, QVariant> row;
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Fatture WHERE ID=?"), {id});
    if (!rs.EOF_()) {
        row.insert(QStringLiteral("ID"), rs.Value(QStringLiteral("ID")));
        for (const QString& c : Fattura::Fatture().colonne)
            row.insert(c, rs.Value(c));
    }
    rs.Close();
    return row;
}

inline int invoiceCount()
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT COUNT(*) FROM Fatture"));
    const int n = rs.ValueAt(0).toInt();
    rs.Close();
    return n;
}
