#pragma once

#include "ReportFixture.h"

#include "invoices/InvoiceRows.h"
#include "platform/MsgBox.h"
#include "support/InvoiceWindow.h"
#include "support/TestEnv.h"

// The invoice window showing a stored invoice (ReportRows.h), with or without the
// letterhead, for the commands that make the invoice's document and its report.

inline QMap<QString, QString> asMap(const QHash<QString, QString>& row)
{
    QMap<QString, QString> m;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        m.insert(it.key(), it.value());
    return m;
}

// Stores the letterhead with "Column=value" changes; a column named without "=" stays NULL.
inline void storeLetterhead(const QStringList& changes = {})
{
    TestEnv::insertRow(QStringLiteral("DatiIntestazione"), QStringLiteral("rowid"),
                       asMap(changed(intestazioneEsempio(), changes)));
}

// Stores the complete invoice with changes as above and shows it in the invoice window.
inline frmBrevalto& showInvoice(const QStringList& changes = {})
{
    const qint64 id = insertInvoiceRow(asMap(changed(fatturaCompleta(), changes)));
    frmBrevalto& f = shownInvoiceWindow();
    showStoredInvoice(id);
    return f;
}

// The texts of the message boxes shown so far.
inline QStringList shownTexts()
{
    QStringList texts;
    for (const ShownMessage& m : MsgBoxSeam::shown())
        texts << m.text;
    return texts;
}
