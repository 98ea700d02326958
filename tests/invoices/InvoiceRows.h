#pragma once

#include "invoices/InvoiceRecord.h"
#include "platform/Database.h"

#include <QMap>
#include <QStringList>
#include <QVariantList>

// Rows of Fatture written and read directly, around the invoice window.

// Inserts a row with the given columns (the others stay NULL) and returns its ID.
inline qint64 insertInvoiceRow(const QMap<QString, QString>& columns)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names << QLatin1Char('"') + it.key() + QLatin1Char('"');
        marks << QStringLiteral("?");
        values << it.value();
    }
    cnDatabase.execute(QStringLiteral("INSERT INTO Fatture (%1) VALUES (%2)").arg(names.join(','), marks.join(',')),
                       values);
    Recordset rs;
    rs.Open(QStringLiteral("SELECT MAX(ID) FROM Fatture"));
    const qint64 id = rs.ValueAt(0).toLongLong();
    rs.Close();
    return id;
}

// A row as column name -> stored value (NULL as a null QVariant); empty when there is no such row.
inline QMap<QString, QVariant> invoiceRow(qint64 id)
{
    QMap<QString, QVariant> row;
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Fatture WHERE ID=?"), {id});
    if (!rs.EOF_()) {
        row.insert(QStringLiteral("ID"), rs.Value(QStringLiteral("ID")));
        for (const QString& c : ColonneFattura())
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
