#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// An invoice with every column the invoice list row shows, each holding a text of its own, and
// the cells it shows: for the tests of the row and of the results window.
inline QMap<QString, QString> fatturaCompleta()
{
    return {{"Numero_Fattura", "12"},
            {"Anno", "2006"},
            {"Data_Fattura", "15/03/2006"},
            {"Cognome_Ragione_Sociale", "D'Angelo"},
            {"Nome", "Nicolò"},
            {"Codice_Fiscale", "DNGNCL80A01H501U"},
            {"Partita_IVA", "01234567890"},
            {"Prestazione1", "Parere"},
            {"Importo1", "€ 1.000,00"},
            {"Prestazione2", "Atto"},
            {"Importo2", "€ 200,50"},
            {"Prestazione3", "Visura"},
            {"Importo3", "€ 30,00"},
            {"Prestazione4", "Copia"},
            {"Importo4", "€ 4,00"},
            {"Prestazione5", "Deposito"},
            {"Importo5", "€ 5,00"},
            {"Rivalsa", "Sì"},
            {"Percentuale_Rivalsa", "4"},
            {"Importo_Rivalsa", "€ 49,58"},
            {"Imponibile", "€ 1.289,08"},
            {"Aliquota_IVA", "20"},
            {"Imposta_IVA", "€ 257,82"},
            {"Spese", "Sì"},
            {"Importo_Spese", "€ 10,00"},
            {"Articolo_Esenzione", "art. 15"},
            {"Totale_Fattura", "€ 1.556,90"},
            {"Ritenuta", "Sì"},
            {"Percentuale_Ritenuta", "20"},
            {"Ritenuta_Su", "100"},
            {"Importo_Ritenuta", "€ 257,82"},
            {"Importo_Netto", "€ 1.299,08"},
            {"Pagamento", "Bonifico"}};
}

// The cells of that invoice, in the order of the columns.
inline QStringList celleCompleta()
{
    return {"12",         "2006",      "15/03/2006", "D'Angelo",   "Nicolò",   "DNGNCL80A01H501U",
            "01234567890", "Parere",    "€ 1.000,00", "Atto",       "€ 200,50", "Visura",
            "€ 30,00",    "Copia",     "€ 4,00",     "Deposito",   "€ 5,00",   "4",
            "€ 49,58",    "€ 1.289,08", "20",        "€ 257,82",   "€ 10,00",  "€ 1.556,90",
            "20",         "€ 257,82",  "€ 1.299,08"};
}
