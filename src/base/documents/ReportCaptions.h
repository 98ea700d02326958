#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include <functional>

// The captions that the invoice report sets at print time, composed from the invoice and the
// letterhead. Both layouts name the same labels, so one composition serves both.

// Reads one column of a row by its name. A column that holds no value (NULL) or that the row does
// not have reads as the empty text.
using ColumnReader = std::function<QString(const QString& column)>;

// A reader over a row given as column name -> text.
ColumnReader ColumnsOf(const QHash<QString, QString>& row);

struct InvoiceReportData {
    ColumnReader fattura;      // the invoice's row of Fatture
    ColumnReader intestazione; // the letterhead's row of DatiIntestazione
    QDate data;                // the date the invoice window shows, not the stored one
    QString professione;       // the rivalsa wording set now, not the one stored with the invoice
};

// Label name -> caption, for every label the report fills; each is set on every print, also when
// its part of the invoice is absent, so nothing of an earlier invoice can remain.
QHash<QString, QString> ComposeReportCaptions(const InvoiceReportData& data);
