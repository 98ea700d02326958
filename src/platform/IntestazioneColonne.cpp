/*
 * Column headers that cut a heading too wide for its section at its end with an ellipsis,
 * measuring the room the style leaves for the label, and show the model's full heading as a
 * tooltip. IntestazioniLeggibili swaps a view's own header for one of these, copying its settings.
 */
#include "IntestazioneColonne.h"

#include <QHelpEvent>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QToolTip>
#include <QTreeView>

IntestazioneColonne::IntestazioneColonne(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
}

void IntestazioneColonne::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    // The base fills in text, font metrics and state first; only the text is replaced afterwards.
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // The room the style gives the heading within its section, margins and sort mark left out.
    QStyleOptionHeader sezione(*option);
    const int lunghezza = sectionSize(logicalIndex);
    // The room is measured on a rectangle as long as the section and as deep as the viewport,
    // placed at the origin, since only its width matters.
    sezione.rect = orientation() == Qt::Horizontal ? QRect(0, 0, lunghezza, viewport()->height())
                                                   : QRect(0, 0, viewport()->width(), lunghezza);
    const int spazio = style()->subElementRect(QStyle::SE_HeaderLabel, &sezione, this).width();
    // A section narrower than the margins leaves zero room rather than a negative width.
    option->text = option->fontMetrics.elidedText(option->text, Qt::ElideRight, qMax(spazio, 0));
}

bool IntestazioneColonne::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && model()) {
        const auto* aiuto = static_cast<QHelpEvent*>(event);
        // Outside every section logicalIndexAt gives -1 and the default handling runs.
        const int sezione = logicalIndexAt(aiuto->pos());
        if (sezione >= 0) {
            // The tooltip shows the model's whole heading, not the elided text drawn; returning
            // true marks the event as handled.
            QToolTip::showText(aiuto->globalPos(), model()->headerData(sezione, orientation()).toString(), viewport());
            return true;
        }
    }
    return QHeaderView::viewportEvent(event);
}

namespace {
IntestazioneColonne* comeIntestazione(const QHeaderView* vecchia, QWidget* list)
{
    // The settings are read from the old header here, before the view deletes it on receiving the
    // new one.
    auto* nuova = new IntestazioneColonne(vecchia->orientation(), list);
    nuova->setSectionsClickable(vecchia->sectionsClickable());
    nuova->setHighlightSections(vecchia->highlightSections());
    nuova->setSectionsMovable(vecchia->sectionsMovable());
    nuova->setStretchLastSection(vecchia->stretchLastSection());
    nuova->setDefaultAlignment(vecchia->defaultAlignment());
    return nuova;
}
} // namespace

void IntestazioniLeggibili(QTableView* list)
{
    // The view deletes the header it replaces.
    list->setHorizontalHeader(comeIntestazione(list->horizontalHeader(), list));
}

void IntestazioniLeggibili(QTreeView* list)
{
    // As with the table, the tree view deletes the header it replaces.
    list->setHeader(comeIntestazione(list->header(), list));
}
