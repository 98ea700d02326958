#pragma once

#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>

class QWidget;

// Checks of a window's layout as the user meets it, written once for every window: each returns
// what is wrong, by objectName, and a test compares that with an empty list, or with the few
// cases the window's design means.
//
// The controls are the named widgets of the window that it shows in its present state (not
// hidden, nor inside a hidden one), leaving out Qt's own parts ("qt_..." or unnamed) and what lies
// inside a compound control (a combo box, a date box, a list or a text area).

// The controls that are not wholly inside their parent: cut off, or off the window.
QStringList ControlsOutsideTheirParent(const QWidget* window);

// The pairs of sibling controls that overlap, "lower / upper": the upper one hides part of the
// lower one. A drawn shape (ShapeWidget) lies behind controls by design: a shape under a control
// is no overlap, a shape over a control is.
QStringList OverlappingControls(const QWidget* window);

// The controls of `window`, shown or not, that this machine draws in a family other than those of
// the fonts the program installs with (scripts/deps.sh): Liberation Sans, DejaVu Sans, DejaVu Sans
// Condensed and Comic Neue; as "name: family", the family the control's font resolves to here.
QStringList ControlsInOtherFonts(const QWidget* window);

// Runs `check` with each tab of every tab control of `window` shown in turn, and gathers what it
// finds, each once; the tabs shown before are shown again at the end.
QStringList OnEveryTab(QWidget* window, const std::function<QStringList()>& check);

// Where Tab does not go from each control of `order` to the next one ("a -> b, not c"): the next
// control in the focus chain that takes the focus by Tab must be the next one of the list.
QStringList TabOrderBreaks(const QList<QWidget*>& order);

// The controls of `order` that do not follow the one before them as a reader does: on the same
// line further right, or on a line below.
QStringList OutOfReadingOrder(const QList<QWidget*>& order);

// The controls whose label is not beside them: to their left, on the same line. Each pair is
// (control, label).
QStringList LabelsNotBeside(const QList<QPair<const QWidget*, const QWidget*>>& controlsAndLabels);
