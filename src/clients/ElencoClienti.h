#pragma once

#include <QList>

class Cliente;
class QTreeWidget;

// The client list row: one client of Clienti in a list of 13 columns, each 1440 twips wide and
// left-aligned, with the column of Clienti shown in each as text.

// Gives `list` the 13 columns with their headers, each readable however narrow its column
// (IntestazioniLeggibili); clicking a header sorts nothing.
void PreparaElencoClienti(QTreeWidget* list);

// Adds `cliente` as the list's last row: its number, then its twelve columns in their order. A
// column the record lacks or that holds no value shows as an empty cell.
void AggiungiRigaCliente(QTreeWidget* list, const Cliente& cliente);
// Adds every client of `clienti` the same way, in their order, all at once: a long list fills
// much faster than row by row.
void AggiungiRigheClienti(QTreeWidget* list, const QList<Cliente>& clienti);
