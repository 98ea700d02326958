#pragma once

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMap>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolTip>

// The column headings of a list as the user sees them: the text each is drawn with and the room
// it is drawn in, and the tooltip that shows over it.

struct DrawnHeading {
    QString text;   // as drawn
    int width = 0;  // of that text in the font it is drawn with
    int room = 0;   // the width the style gives the heading
};

// Draws every section of `header`, scrolled into view one after the other, and records the
// heading of each by its logical index.
inline QMap<int, DrawnHeading> drawnHeadings(QHeaderView* header)
{
    class Recorder : public QProxyStyle {
    public:
        explicit Recorder(QMap<int, DrawnHeading>* drawn)
            : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
            , m_drawn(drawn)
        {
        }

        void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                         const QWidget* widget) const override
        {
            if (const auto* heading = qstyleoption_cast<const QStyleOptionHeader*>(option);
                heading && element == CE_HeaderLabel) {
                (*m_drawn)[heading->section] = {heading->text, QFontMetrics(painter->font()).horizontalAdvance(heading->text),
                                                option->rect.width()};
            }
            QProxyStyle::drawControl(element, option, painter, widget);
        }

    private:
        QMap<int, DrawnHeading>* m_drawn;
    };

    QMap<int, DrawnHeading> drawn;
    Recorder recorder(&drawn);
    const int offset = header->offset();
    header->setStyle(&recorder);
    for (int visual = 0; visual < header->count(); ++visual) {
        header->setOffsetToSectionPosition(visual);
        header->grab();
    }
    header->setStyle(nullptr);
    header->setOffset(offset);
    return drawn;
}

// The tooltip shown while the mouse rests over the heading of `logicalIndex`, scrolled into view;
// empty when none shows.
inline QString headingTooltip(QHeaderView* header, int logicalIndex)
{
    const int offset = header->offset();
    header->setOffsetToSectionPosition(header->visualIndex(logicalIndex));
    QToolTip::hideText();
    const QPoint over(header->sectionViewportPosition(logicalIndex) + header->sectionSize(logicalIndex) / 2,
                      header->viewport()->height() / 2);
    QHelpEvent event(QEvent::ToolTip, over, header->viewport()->mapToGlobal(over));
    QApplication::sendEvent(header->viewport(), &event);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    header->setOffset(offset);
    return shown;
}

// Every heading of `header` readable: drawn whole within its room, or cut to its start followed
// by an ellipsis within its room, and whole in its tooltip.
inline void expectReadableHeadings(QHeaderView* header)
{
    const QMap<int, DrawnHeading> drawn = drawnHeadings(header);
    QCOMPARE(drawn.size(), header->count());
    auto whole = [header](int i) { return header->model()->headerData(i, header->orientation()).toString(); };
    for (int i = 0; i < header->count(); ++i) {
        const DrawnHeading& h = drawn[i];
        const QString seen = QStringLiteral("heading %1, \"%2\", drawn as \"%3\" (%4 pixels in %5)")
                                 .arg(i)
                                 .arg(whole(i), h.text)
                                 .arg(h.width)
                                 .arg(h.room);
        QVERIFY2(h.width <= h.room, qPrintable(seen));
        QVERIFY2(h.text == whole(i) || (h.text.endsWith(QChar(0x2026)) && whole(i).startsWith(h.text.chopped(1))),
                 qPrintable(seen));
    }
    for (int i = 0; i < header->count(); ++i)
        QCOMPARE(headingTooltip(header, i), whole(i));
}
