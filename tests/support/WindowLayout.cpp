/*
 * Runs layout checks over a window's widgets and reports each finding by objectName. shownControls
 * keeps the widgets that isControl accepts and that are visible relative to the window. The
 * geometric checks compare either a widget's geometry with its parent or positions mapped into
 * window coordinates. OnEveryTab switches each tab widget through its pages and reruns a check on
 * each page. The focus-chain and reading-order checks walk a caller-given list of widgets.
 */
#include "WindowLayout.h"

#include "platform/ShapeWidget.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

namespace {
// A control of its window, whether shown or not.
bool isControl(const QWidget* w, const QWidget* window)
{
    // Unnamed widgets and those named "qt_..." belong to Qt, not to the window's design.
    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
        return false;
    // The walk stops at the window itself, so only compound controls between the widget and the
    // window exclude it; a widget outside the window ends the loop at null and counts.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTextEdit*>(p) ||
            qobject_cast<const QPlainTextEdit*>(p))
            return false;
    }
    return true;
}

QList<const QWidget*> shownControls(const QWidget* window)
{
    QList<const QWidget*> found;
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (const QWidget* w : all) {
        // isVisibleTo judges against the window, so the check also works while the window itself
        // is not on screen.
        if (w->isVisibleTo(window) && isControl(w, window))
            found.append(w);
    }
    return found;
}

// The place of a control in its window's coordinates.
QRect inWindow(const QWidget* w)
{
    // Mapping the top-left corner to the top-level window makes rectangles of controls with
    // different parents comparable.
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

bool sameLine(const QRect& a, const QRect& b)
{
    // The rows overlap; QRect bottom is top+height-1, so a top 10..29 and b top 29..40 share row
    // 29 and count as one line.
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}
} // namespace

QStringList ControlsOutsideTheirParent(const QWidget* window)
{
    QStringList outside;
    for (const QWidget* w : shownControls(window)) {
        // geometry is in the parent's coordinates and rect starts at (0,0), so a control at x = -1
        // or running past the parent's width is reported.
        if (!w->parentWidget()->rect().contains(w->geometry()))
            outside << w->objectName();
    }
    return outside;
}

QStringList OverlappingControls(const QWidget* window)
{
    QStringList overlapping;
    const QList<const QWidget*> all = shownControls(window);
    for (const QWidget* lower : all) {
        // Siblings are stacked in the order of their parent's children, the last on top.
        const QObjectList siblings = lower->parentWidget()->children();
        for (const QWidget* upper : all) {
            // Only siblings are compared, each pair once with lower earlier in the children list;
            // a ShapeWidget as lower is skipped, but as upper it is still reported.
            if (upper->parentWidget() != lower->parentWidget() || siblings.indexOf(lower) >= siblings.indexOf(upper) ||
                !lower->geometry().intersects(upper->geometry()) || qobject_cast<const ShapeWidget*>(lower))
                continue;
            overlapping << lower->objectName() + QStringLiteral(" / ") + upper->objectName();
        }
    }
    return overlapping;
}

QStringList ControlsInOtherFonts(const QWidget* window)
{
    const QStringList families = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                  QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Comic Neue")};
    QStringList other;
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    // findChildren rather than shownControls, so hidden controls are checked too.
    for (const QWidget* w : all) {
        if (!isControl(w, window))
            continue;
        // QFontInfo gives the family actually resolved on this machine after substitution, not the
        // one requested.
        const QString family = QFontInfo(w->font()).family();
        if (!families.contains(family))
            other << w->objectName() + QStringLiteral(": ") + family;
    }
    return other;
}

QStringList OnEveryTab(QWidget* window, const std::function<QStringList()>& check)
{
    QStringList found = check();
    const QList<QTabWidget*> tabControls = window->findChildren<QTabWidget*>();
    for (QTabWidget* tabs : tabControls) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            // Lets the layout react to the new page before the check reads geometries.
            QCoreApplication::processEvents();
            for (const QString& s : check()) {
                // Each tab widget is cycled while the others stay on their current page.
                if (!found.contains(s))
                    found << s;
            }
        }
        tabs->setCurrentIndex(shown);
    }
    return found;
}

QStringList TabOrderBreaks(const QList<QWidget*>& order)
{
    QStringList breaks;
    // The last control is compared with nothing; Tab from it is not checked.
    for (int i = 0; i + 1 < order.size(); ++i) {
        const QWidget* from = order[i];
        const QWidget* next = from->nextInFocusChain();
        // Skips widgets that Tab passes over; if the chain comes back to from, from itself is
        // named as where Tab went.
        while (next != from && (!(next->focusPolicy() & Qt::TabFocus) || !isControl(next, from->window())))
            next = next->nextInFocusChain();
        if (next != order[i + 1])
            breaks << from->objectName() + QStringLiteral(" -> ") + order[i + 1]->objectName() +
                          QStringLiteral(", not ") + next->objectName();
    }
    return breaks;
}

QStringList OutOfReadingOrder(const QList<QWidget*>& order)
{
    QStringList out;
    for (int i = 1; i < order.size(); ++i) {
        const QRect before = inWindow(order[i - 1]);
        const QRect here = inWindow(order[i]);
        // Example: before at x 10 width 50 has right 59; here at x 60 on the same line follows, at
        // x 59 it does not.
        const bool further = sameLine(before, here) ? here.left() > before.right() : here.top() > before.bottom();
        if (!further)
            out << order[i]->objectName();
    }
    return out;
}

QStringList LabelsNotBeside(const QList<QPair<const QWidget*, const QWidget*>>& controlsAndLabels)
{
    QStringList apart;
    for (const auto& [control, label] : controlsAndLabels) {
        const QRect c = inWindow(control);
        const QRect l = inWindow(label);
        // The label's right edge must lie strictly left of the control and the two must share a
        // row.
        if (!(l.right() < c.left() && sameLine(l, c)))
            apart << control->objectName();
    }
    return apart;
}
