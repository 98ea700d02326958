#pragma once

class QTreeWidget;
class Recordset;

// The client list row: one client of Clienti in a list of 13 columns, each 1440 twips wide and
// left-aligned, with the column of Clienti shown in each as text.

// Gives `list` the 13 columns with their headers; clicking a header sorts nothing.
void PreparaElencoClienti(QTreeWidget* list);

// Adds the current row of `rs`, a query on Clienti, as the list's last row. A column without a
// value shows as an empty cell.
void AggiungiRigaCliente(QTreeWidget* list, const Recordset& rs);
