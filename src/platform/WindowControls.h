#pragma once

#include "base/invoices/AnniFatturazione.h"
#include "platform/FormUtil.h"

#include <QColor>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QWidget>

class QComboBox;

// Small controls and helpers of the invoice window.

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

// The invoice's date picker: dates from 1 January 2001 to 31 December 2099 in the regional short
// date form. It can also show no date at all (a blank box), for an invoice whose stored date
// cannot be shown; the user leaves that state by choosing a date.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    static QDate firstDate() { return QDate(2001, 1, 1); }
    static QDate lastDate() { return QDate(UltimoAnnoFatturazione, 12, 31); }
    // Today's date, or the nearest date of the range.
    static QDate today();

    explicit DatePicker(QWidget* parent = nullptr);
    bool hasDate() const { return !m_blank; }
    void showNoDate();

protected:
    // Tab moves on to the next field, as in every other box, not to the next part of the date.
    bool event(QEvent* event) override;
    // A separator typed right after a part of the date that filled itself and moved on (as "15"
    // in "15/01/2006") stays in the part it moved to, so a date can be typed as it is written.
    // Digits go to the part under the cursor, replacing it when it is whole.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The part holds all the digits it can: two for the day and month, four for the year.
    bool parteCompleta(Section section) const;
    void leaveBlank();
    bool m_blank = false;
    bool m_movedOn = false;   // the last key filled a part of the date and moved to the next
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

