#pragma once

#include "base/platform/Riga.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The placeholders of an invoice document and the values an invoice gives them.

// The 45 placeholders, in the order they are replaced.
const QStringList& SegnapostiFattura();

// The 45 placeholders of SegnapostiFattura(), in that order, each with its value for one invoice:
// `fattura` reads the invoice's row of Fatture, `intestazione` the letterhead's row of
// DatiIntestazione, `data` is the date shown in the invoice window (not the stored one) and
// `professione` the rivalsa wording in force (not the one stored with the invoice). Amounts and
// flags are used as stored. The date is written day/month/year without leading zeros (5/3/2006);
// the letterhead's and client's telephone, fax, e-mail, fiscal code and VAT number carry their
// prefix ("Tel. ", "Fax. ", "e-mail: ", "C.F. ", "P.I. ") only when not empty; "%IVA%" and
// "%AliquotaRivalsa%" always end with "%" ("Esente%" for an exempt invoice); "%RitenutaAcconto%"
// is always "Dedotta R.A."; the expenses take their values only when `Spese` is set and the
// withholding only when `Ritenuta` is.
QList<std::pair<QString, QString>> ValoriSegnapostiFattura(const LettoreColonne& fattura,
                                                           const LettoreColonne& intestazione, const QDate& data,
                                                           const QString& professione);
