#pragma once

#include "platform/Database.h"

#include <QMap>
#include <QStringList>
#include <QVariantList>

// Rows of Clienti written and read directly, around the windows that use them.

// Inserts a client with the given columns (the others stay NULL) and returns its number.
inline qint64 insertClientRow(const QMap<QString, QString>& columns)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names << QLatin1Char('"') + it.key() + QLatin1Char('"');
        marks << QStringLiteral("?");
        values << it.value();
    }
    cnDatabase.execute(QStringLiteral("INSERT INTO Clienti (%1) VALUES (%2)").arg(names.join(','), marks.join(',')),
                       values);
    Recordset rs;
    rs.Open(QStringLiteral("SELECT MAX(Numero_Cliente) FROM Clienti"));
    const qint64 number = rs.ValueAt(0).toLongLong();
    rs.Close();
    return number;
}

// Every client as its twelve text columns in their order, keyed by its number.
inline QMap<qint64, QStringList> clientRows()
{
    static const QStringList columns = {"Cognome_Ragione_Sociale", "Nome", "Codice_Fiscale", "Partita_IVA",
                                        "Indirizzo", "CAP", "Provincia", "Città", "Telefono", "Fax", "email",
                                        "Appunti"};
    QMap<qint64, QStringList> rows;
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Clienti ORDER BY Numero_Cliente"));
    while (!rs.EOF_()) {
        QStringList values;
        for (const QString& c : columns)
            values << (rs.Value(c).isNull() ? QStringLiteral("<NULL>") : rs.Field(c));
        rows.insert(rs.Value(QStringLiteral("Numero_Cliente")).toLongLong(), values);
        rs.MoveNext();
    }
    rs.Close();
    return rows;
}
