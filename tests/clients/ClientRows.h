#pragma once

#include "base/platform/Database.h"
#include "support/TestEnv.h"

#include <QMap>
#include <QStringList>
#include <QVariantList>

// Rows of Clienti written and read directly, around the windows that use them.

// Inserts a client with the given columns (the others stay NULL) and returns its number.
inline qint64 insertClientRow(const QMap<QString, QString>& columns)
{
    return TestEnv::insertRow(QStringLiteral("Clienti"), QStringLiteral("Numero_Cliente"), columns);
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
