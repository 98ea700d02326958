#pragma once

#include <QObject>

// A client's data were carried into that client's invoices: a window showing one of them shows it
// again from the database, so that it never writes the former data back.
class AvvisoFattureCliente : public QObject {
    Q_OBJECT
public:
    static AvvisoFattureCliente& instance();
    static void annuncia(qint32 numeroCliente);

signals:
    void aggiornate(qint32 numeroCliente);
};
