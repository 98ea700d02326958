/*
 * Sets and reads control colours through their palettes, reads a widget's own disabled flag,
 * selects or writes combo box entries, and draws CasellaBordata's silver edge over the line edit's
 * own painting.
 */
#include "WindowControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

void SetBackColor(QWidget* control, const QColor& color)
{
    QPalette pal = control->palette();
    pal.setColor(QPalette::Base, color);
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::Button, color);
    control->setPalette(pal);
    // An editable combo box shows its text in its own line edit, whose palette is separate.
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (QLineEdit* edit = combo->lineEdit()) {
            QPalette ep = edit->palette();
            ep.setColor(QPalette::Base, color);
            edit->setPalette(ep);
        }
    }
}

QColor BackColor(const QWidget* control)
{
    return control->palette().color(QPalette::Base);
}

bool OwnEnabled(const QWidget* control)
{
    return !control->testAttribute(Qt::WA_ForceDisabled);
}

void SelectEntry(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    // setCurrentIndex leaves a typed text alone when the index is unchanged, so the entry's text
    // is written too. An index out of range skips this.
    if (combo->isEditable() && index >= 0 && index < combo->count())
        combo->setEditText(combo->itemText(index));
}

void SetComboText(QComboBox* combo, const QString& text)
{
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo->setEditText(text);
}


void CasellaBordata::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.setPen(ColoreArgento);
    // Shrinking by one pixel keeps the right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
