/*
 * Describes the 27 cells of an invoice list row once, in Celle, and derives from it the column
 * headers and alignments, the column names a page statement reads, and the cell texts of a row. A
 * cell tied to another column through seNonVuoto is shown only while that column holds a text, so
 * a rivalsa or withholding percentage appears only beside its amount. A row can be built from any
 * column reader, such as a QSqlRecord or the paged model's recordset.
 */
#include "RigaFattura.h"

#include <QSqlRecord>
#include <QVariant>

namespace {
struct Cella {
    const char* intestazione;   // the rivalsa's two headers are made from its wording
    bool destra;
    const char* campo;
    const char* seNonVuoto;     // the cell stays empty while this column is empty
};

// The indexes of the two rivalsa cells in Celle; they must follow the table's order.
constexpr int CellaPercentualeRivalsa = 17;
constexpr int CellaRivalsa = 18;

// The order here is the order of the list's columns and of the names CampiRigaFattura gives.
constexpr Cella Celle[NumeroCelleRigaFattura] = {
    {"n° fattura", false, "Numero_Fattura", nullptr},
    {"Anno", false, "Anno", nullptr},
    {"Data", false, "Data_Fattura", nullptr},
    {"Cognome / Rag. Sociale", false, "Cognome_Ragione_Sociale", nullptr},
    {"Nome", false, "Nome", nullptr},
    {"C.F.", false, "Codice_Fiscale", nullptr},
    {"P.I.", false, "Partita_IVA", nullptr},
    {"Prestazione 1", false, "Prestazione1", nullptr},
    {"Importo 1", true, "Importo1", nullptr},
    {"Prestazione 2", false, "Prestazione2", nullptr},
    {"Importo 2", true, "Importo2", nullptr},
    {"Prestazione 3", false, "Prestazione3", nullptr},
    {"Importo 3", true, "Importo3", nullptr},
    {"Prestazione 4", false, "Prestazione4", nullptr},
    {"Importo 4", true, "Importo4", nullptr},
    {"Prestazione 5", false, "Prestazione5", nullptr},
    {"Importo 5", true, "Importo5", nullptr},
    {nullptr, true, "Percentuale_Rivalsa", "Importo_Rivalsa"},
    {nullptr, true, "Importo_Rivalsa", nullptr},
    {"Imponibile", true, "Imponibile", nullptr},
    {"% IVA", true, "Aliquota_IVA", nullptr},
    {"Imposta IVA", true, "Imposta_IVA", nullptr},
    {"Spese Anticipate", true, "Importo_Spese", nullptr},
    {"Totale", true, "Totale_Fattura", nullptr},
    {"% Dedotta R.A.", true, "Percentuale_Ritenuta", "Importo_Ritenuta"},
    {"Dedotta R.A.", true, "Importo_Ritenuta", nullptr},
    {"Importo Netto", true, "Importo_Netto", nullptr},
};

// Every column starts 1440 twips wide, one inch.
constexpr int LarghezzaColonnaTwips = 1440;
} // namespace

std::array<ColonnaElencoFatture, NumeroCelleRigaFattura> ColonneElencoFatture(const QString& dicituraRivalsa)
{
    std::array<ColonnaElencoFatture, NumeroCelleRigaFattura> colonne;
    for (int i = 0; i < NumeroCelleRigaFattura; ++i) {
        const Cella& c = Celle[i];
        ColonnaElencoFatture& colonna = colonne[size_t(i)];
        // With the wording "Rivalsa" the headers become "% Rivalsa" and "Rivalsa".
        if (i == CellaPercentualeRivalsa)
            colonna.intestazione = QStringLiteral("% ") + dicituraRivalsa;
        else if (i == CellaRivalsa)
            colonna.intestazione = dicituraRivalsa;
        else
            colonna.intestazione = QString::fromUtf8(c.intestazione);
        // Amounts and rates are right-aligned, texts left-aligned, all centred vertically.
        colonna.allineamento = (c.destra ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        colonna.larghezzaTwips = LarghezzaColonnaTwips;
    }
    return colonne;
}

const QStringList& CampiRigaFattura()
{
    // Built once, at the first call, from Celle's column names.
    static const QStringList campi = [] {
        QStringList l;
        for (const Cella& c : Celle)
            l << QString::fromUtf8(c.campo);
        return l;
    }();
    return campi;
}

QStringList RigaElencoFatture(const LettoreColonne& campo)
{
    QStringList celle;
    celle.reserve(NumeroCelleRigaFattura);
    for (const Cella& c : Celle) {
        // A percentage "4" with Importo_Rivalsa empty gives an empty cell, since an option's
        // columns may hold texts while it is off.
        if (c.seNonVuoto && campo(QString::fromUtf8(c.seNonVuoto)).isEmpty())
            celle << QString();
        else
            celle << campo(QString::fromUtf8(c.campo));
    }
    return celle;
}

QStringList RigaElencoFatture(const QSqlRecord& record)
{
    return RigaElencoFatture([&record](const QString& colonna) {
        const int i = record.indexOf(colonna);
        // A column missing from the record gives an empty text rather than a failure.
        return i < 0 ? QString() : record.value(i).toString();
    });
}
