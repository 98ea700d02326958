#pragma once

#include "platform/FormUtil.h"

#include <QColor>
#include <QLineEdit>
#include <QWidget>

class QComboBox;

// Small controls and helpers of the invoice and client windows.

// Colours of the window's controls.
inline const QColor ColoreGrigio = QColor(0xE0, 0xE0, 0xE0);   // an input out of use
inline const QColor ColoreBianco = QColor(0xFF, 0xFF, 0xFF);   // an input in use
inline const QColor ColoreArgento = QColor(0xC0, 0xC0, 0xC0);  // the border of every rectangle

// A flat input box drawn with a 1-pixel silver edge: an empty white box on a white ground still
// shows where to click. The highlight frame around it still shows the focus. The invoice and the
// client windows use it for the boxes the user types into.
class CasellaBordata : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The background colour of a text box, combo box or check box.
void SetBackColor(QWidget* control, const QColor& color);
QColor BackColor(const QWidget* control);

// The control's own enabled state, whatever its containers' states.
bool OwnEnabled(const QWidget* control);

// Selects a list entry of a combo box and shows it as the combo's text, also when that entry
// was already the selected one but another text had been typed.
void SelectEntry(QComboBox* combo, int index);

// Writes the text of an editable combo box; the list entry with exactly that text becomes the
// selected one, or none when no entry has it.
void SetComboText(QComboBox* combo, const QString& text);

