#pragma once

#include "base/platform/Riga.h"

#include <QString>
#include <QStringList>
#include <Qt>

#include <array>

class QSqlRecord;

// The invoice list row: one invoice of Fatture as 27 cells, each the text of one column of the
// invoice as it is stored (amounts are already money texts), under 27 headers, each column
// 1440 twips wide. The rates of the rivalsa and of the withholding show only when the invoice
// has their amount, so an invoice without them shows no rate it still stores.

constexpr int NumeroCelleRigaFattura = 27;

struct ColonnaElencoFatture {
    QString intestazione;
    Qt::Alignment allineamento;
    int larghezzaTwips;
};

// The 27 columns in their order; the 18th and 19th headers are "% " followed by the rivalsa
// wording and the wording itself.
std::array<ColonnaElencoFatture, NumeroCelleRigaFattura> ColonneElencoFatture(const QString& dicituraRivalsa);

// The columns of Fatture that a row shows, for the statement that reads them.
const QStringList& CampiRigaFattura();

// The 27 cell texts of the invoice whose columns `campo` reads.
QStringList RigaElencoFatture(const LettoreColonne& campo);
// The same for a row read from Fatture.
QStringList RigaElencoFatture(const QSqlRecord& record);
