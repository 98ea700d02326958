#pragma once

#include "base/invoices/AnniFatturazione.h"
#include "base/platform/TypedDate.h"

#include <QDate>
#include <QDateEdit>
#include <QString>

// The date box of the invoice window (the invoice's date) and of the fiscal-code calculator (the
// birth date): by default dates from 1 January 2001 to 31 December 2099 in the regional short date
// form. It can also show no date at all (a blank box), for an invoice whose stored date
// cannot be shown; the user leaves that state by choosing a date.
//
// What the user types or pastes is collected as text and read as a whole date (ReadTypedDate)
// when the box is left, with Enter, or when commitTypedText() is called: the date is never
// changed part by part while it is typed, which would clamp a day to the month still shown.
// Typing starts over from the part of the date where the cursor stands (from the start when the
// whole date is selected); the parts before it stay, and so do the parts after it that are not
// typed again. A text that is no date of the box's range is refused with a message, once, and
// stays in the box to be corrected.
//
// Every change of the text goes the same way: keys, pasting (Ctrl+V, the middle button), input
// methods and the context menu, whose entries work as their keys. An undo gives back the date
// the box showed before the typing, or does nothing: never a part of what was typed.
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
    // How a two-digit year typed into the box is completed; an invoice's date by default.
    void setTwoDigitYear(TwoDigitYear rule) { m_twoDigitYear = rule; }

    // Takes what has been typed into the box as its date. True when the box holds a date: the
    // typed one, or the one it had when nothing was typed. False when the typed text is no date
    // of the box's range: the user is told, and the box keeps the focus, its date and the text,
    // selected for correcting. Leaving the box does the same.
    bool commitTypedText();

signals:
    // The user changed the text of the box; the date is taken when the typing is over.
    void typedTextChanged();

protected:
    // Tab moves on to the next field, as in every other box, not to the next part of the date.
    // A focus about to move to another field takes the typed date first, before the window's own
    // handling of the box being left reads it.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The date edit's own menu, each entry given to the box as its key.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // While the user types, every text is acceptable and nothing is corrected: the text is read
    // once, as a whole.
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    // Runs a change of the text by the user: the first one starts the typing, and an insertion
    // there replaces the date from the part where it is made.
    template <typename Change>
    void editText(Change change);
    void startTyping(const QString& text, int position);
    void endTyping();
    // Ends the typing without taking it: the box shows its date again.
    void dropTyping();
    // Ends the typing without taking it: the box shows its date again, with the caret or the
    // selection it had when the typing began.
    void undoTyping();
    // Tells the user that the typed text is no date and lets them correct it.
    void refuse();
    // Ends the typing with the typed date as the box's date; false, the typing going on, when the
    // text is no date of the box's range.
    bool takeTypedDate();
    // Takes the typed date as the focus is about to leave, or marks the text to be refused.
    void takeOnLeaving();
    // The date that a typed text stands for: invalid when it is none, or out of the box's range.
    QDate typedDate(const QString& text) const;
    void leaveBlank();

    bool m_blank = false;
    TwoDigitYear m_twoDigitYear = TwoDigitYear::In2000s;
    bool m_typing = false;        // the box's text is being typed and not read yet
    QString m_kept;               // the start of the text that kept the date's first parts
    QString m_typedText;          // the text as the last change left it
    struct Caret {
        int position = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    };
    Caret m_caretBefore;          // where the caret stood, or what was selected, as the typing began
    bool m_refusalPending = false;   // the typed text was no date when the focus was about to leave
};
