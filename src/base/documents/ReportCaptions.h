#pragma once

#include "base/platform/Riga.h"

#include <QDate>
#include <QHash>
#include <QString>

// The captions that the invoice report sets at print time, composed from the invoice and the
// letterhead. Both layouts name the same labels, so one composition serves both.

// A reader over a row given as column name -> text.
LettoreColonne ColumnsOf(const QHash<QString, QString>& row);

struct InvoiceReportData {
    LettoreColonne fattura;      // the invoice's row of Fatture
    LettoreColonne intestazione; // the letterhead's row of DatiIntestazione
    QDate data;                  // the date the invoice window shows, not the stored one
    QString professione;         // the rivalsa wording set now, not the one stored with the invoice
};

// Label name -> caption, for every label the report fills; each is set on every print, also when
// its part of the invoice is absent, so nothing of an earlier invoice can remain.
QHash<QString, QString> ComposeReportCaptions(const InvoiceReportData& data);
