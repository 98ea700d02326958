#pragma once

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>
#include <QWidget>

// The one-line boxes of `window` (those inside editable combo boxes too) that cut a text of
// 100,000 characters set by the program, by their objectName or their combo's. A date box's own
// line is left out: it only ever shows the date. Each box gets its text back afterwards; no change
// handler runs.
inline QStringList OneLineBoxesThatCut(QWidget* window)
{
    const QString longText(100000, QLatin1Char('x'));
    QStringList cutting;
    const QList<QLineEdit*> boxes = window->findChildren<QLineEdit*>();
    for (QLineEdit* box : boxes) {
        if (qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
            continue;
        const QSignalBlocker blocker(box);
        const QString before = box->text();
        box->setText(longText);
        if (box->text() != longText)
            cutting << (box->objectName().isEmpty() ? box->parentWidget()->objectName() : box->objectName());
        box->setText(before);
    }
    return cutting;
}
