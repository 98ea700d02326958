#pragma once

#include <QHeaderView>

class QTableView;
class QTreeView;

// The column headings of a list. Qt 6.4's header draws a heading wider than its column cut at
// the column's edges, whatever its elide mode: one aligned to the right loses its start ("uto
// Cassa Forense" for both "% Contributo Cassa Forense" and "Contributo Cassa Forense"), one
// aligned to the left its end without a sign. Here a heading that does not fit keeps its start
// and ends with an ellipsis, and every heading shows whole in a tooltip.
class IntestazioneColonne : public QHeaderView {
public:
    explicit IntestazioneColonne(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    bool viewportEvent(QEvent* event) override;
};

// Gives the list's column header these headings, with the settings the view had given its own
// header (clickable, highlighted, movable, last column stretched, alignment). Call it before the
// header is set up further.
void IntestazioniLeggibili(QTableView* list);
void IntestazioniLeggibili(QTreeView* list);
