#include "DatePicker.h"

#include "base/platform/Regional.h"
#include "platform/MsgBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <utility>

QDate DatePicker::today()
{
    const QDate d = QDate::currentDate();
    if (d < firstDate())
        return firstDate();
    if (d > lastDate())
        return lastDate();
    return d;
}

DatePicker::DatePicker(QWidget* parent)
    : QDateEdit(parent)
{
    setDateRange(firstDate(), lastDate());
    setDisplayFormat(Regional::current().shortDateFormat);
    setCalendarPopup(true);
    setDate(today());
    lineEdit()->installEventFilter(this);
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        // A date set while the user was typing (by the program, from the calendar) replaces
        // what was typed.
        if (m_typing)
            endTyping();
        // Any date chosen or set after a blank display is a real date again.
        if (m_blank && d != firstDate().addDays(-1))
            leaveBlank();
    });
}

void DatePicker::showNoDate()
{
    // The day before the range stands for "no date" and shows as a blank box.
    m_blank = true;
    setSpecialValueText(QStringLiteral(" "));
    setMinimumDate(firstDate().addDays(-1));
    setDate(firstDate().addDays(-1));
}

namespace {
bool isTab(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Leaving the box for another field counts; a focus lost to a popup, a menu or another window
// does not, and the typing goes on when the box has the focus again.
bool leavesTheBox(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
           && reason != Qt::MenuBarFocusReason;
}

// A key that changes the text: a character, Backspace, Delete, pasting, cutting.
bool changesText(const QKeyEvent* key)
{
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
        return true;
    for (const QKeySequence::StandardKey k :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
          QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine}) {
        if (key->matches(k))
            return true;
    }
    const QString text = key->text();
    if (text.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // Control characters are no text: Backspace's "\b", and the "\x7f" that X11 gives Delete.
    for (const QChar c : text) {
        if (!c.isPrint())
            return false;
    }
    return true;
}

// A key that works on the date itself: Enter, stepping it, opening the calendar.
bool needsTheDate(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
    case Qt::Key_Select:
        return true;
    default:
        return false;
    }
}

// The key that an entry of the line edit's own context menu stands for, known by its caption
// (without the shortcut shown after a tab); UnknownKey for any other entry.
QKeySequence::StandardKey lineEditEntryKey(const QAction* action)
{
    static const std::pair<const char*, QKeySequence::StandardKey> entries[] = {
        {"&Undo", QKeySequence::Undo},   {"&Redo", QKeySequence::Redo},     {"Cu&t", QKeySequence::Cut},
        {"&Copy", QKeySequence::Copy},   {"&Paste", QKeySequence::Paste},   {"Delete", QKeySequence::Delete},
        {"Select All", QKeySequence::SelectAll},
    };
    const QString caption = action->text().section(QLatin1Char('\t'), 0, 0);
    for (const auto& [text, key] : entries) {
        if (caption == QCoreApplication::translate("QLineEdit", text))
            return key;
    }
    return QKeySequence::UnknownKey;
}

bool isSeparator(QChar c)
{
    return c < QLatin1Char('0') || c > QLatin1Char('9');
}

// Where the part of the date that holds `position` starts: after the last separator before it.
int partStart(const QString& text, int position)
{
    for (int i = position; i > 0; --i) {
        if (isSeparator(text.at(i - 1)))
            return i;
    }
    return 0;
}

// The line edit's own handling of an event, as the spin box gives it the keys it does not use.
void sendToEdit(QLineEdit* edit, QEvent* event)
{
    static_cast<QObject*>(edit)->event(event);
}
} // namespace

template <typename Change>
void DatePicker::editText(Change change)
{
    QLineEdit* edit = lineEdit();
    // A text set since by the program (a date shown) has replaced the typing.
    if (m_typing && edit->text() != m_typedText)
        endTyping();
    const bool starts = !m_typing;
    const QString before = edit->text();
    const int from = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int to = edit->hasSelectedText() ? edit->selectionEnd() : from;
    if (starts) {
        startTyping(before, from);
        m_caretBefore = {edit->cursorPosition(), edit->selectionStart(), int(edit->selectedText().size())};
    }
    change();
    // A date set meanwhile has ended the typing.
    if (!m_typing)
        return;
    if (starts && edit->text() == before) {
        endTyping();
        return;
    }
    if (starts) {
        // What the first change inserted replaces the date from the start of its part: a date typed
        // or pasted whole is the date wherever the cursor stood, and a part typed over replaces it.
        const QString after = edit->text();
        const int tail = int(before.size()) - to;
        const int inserted = int(after.size()) - from - tail;
        if (inserted > 0 && after.startsWith(before.left(from)) && after.endsWith(before.right(tail)))
            edit->setText(m_kept + after.mid(from, inserted));
    }
    if (edit->text() != m_typedText) {
        m_typedText = edit->text();
        emit typedTextChanged();
    }
}

bool DatePicker::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isTab(static_cast<QKeyEvent*>(event))) {
        auto* key = static_cast<QKeyEvent*>(event);
        event->accept();
        QWidget::focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        return true;
    }
    // Text composed by an input method is typed text too.
    if (event->type() == QEvent::InputMethod) {
        bool handled = false;
        editText([&] { handled = QDateEdit::event(event); });
        return handled;
    }
    // The typed date is taken before the window's handling of the box being left reads the date.
    // The notice that comes from the window system when the window loses the keyboard (to a menu,
    // a message, another window) carries no reason: it is no leaving, and a refusal taken from it
    // would tell a message being shown about its own text once more.
    if (event->type() == QEvent::FocusAboutToChange && m_typing && !event->spontaneous()
        && leavesTheBox(static_cast<QFocusEvent*>(event)->reason()))
        takeOnLeaving();
    return QDateEdit::event(event);
}

void DatePicker::startTyping(const QString& text, int position)
{
    m_typing = true;
    m_kept = m_blank ? QString() : text.left(partStart(text, position));
    m_typedText = text;
    // The date edit's own handling of each change would read the date part by part and put the
    // text it reads back into the box: it sees nothing until the typing is over.
    lineEdit()->blockSignals(true);
}

void DatePicker::endTyping()
{
    m_typing = false;
    m_refusalPending = false;
    m_kept.clear();
    lineEdit()->blockSignals(false);
}

void DatePicker::dropTyping()
{
    endTyping();
    setDate(date());   // shows the date the box holds
}

void DatePicker::undoTyping()
{
    const Caret caret = m_caretBefore;
    dropTyping();
    if (caret.selectionLength > 0)
        lineEdit()->setSelection(caret.selectionStart, caret.selectionLength);
    else
        lineEdit()->setCursorPosition(caret.position);
}

QDate DatePicker::typedDate(const QString& text) const
{
    // The parts kept before the typing: the start of the text that is still as it was, up to a
    // separator.
    qsizetype kept = 0;
    while (kept < m_kept.size() && kept < text.size() && text.at(kept) == m_kept.at(kept))
        ++kept;
    if (kept < m_kept.size())
        kept = partStart(text, int(kept));
    int fromPart = 0;
    for (qsizetype i = 0; i < kept; ++i) {
        if (isSeparator(text.at(i)))
            ++fromPart;
    }
    const QDate date = ReadTypedDate(text.mid(kept), fromPart, m_blank ? QDate() : this->date(), m_twoDigitYear,
                                     QDate::currentDate().year());
    // A blank box holds the day before the range; it is not a date to type.
    const QDate first = m_blank ? minimumDate().addDays(1) : minimumDate();
    if (!date.isValid() || date < first || date > maximumDate())
        return QDate();
    return date;
}

bool DatePicker::takeTypedDate()
{
    const QDate typed = typedDate(lineEdit()->text());
    if (!typed.isValid())
        return false;
    endTyping();
    setDate(typed);
    return true;
}

void DatePicker::takeOnLeaving()
{
    // Refused once the focus has left, when a message can take it.
    if (!takeTypedDate())
        m_refusalPending = true;
}

bool DatePicker::commitTypedText()
{
    if (!m_typing || takeTypedDate())
        return true;
    refuse();
    return false;
}

void DatePicker::refuse()
{
    // The text stays, selected, for the user to correct or type over; the box keeps its date.
    MsgBox(QStringLiteral("Data non valida."), vbExclamation);
    setFocus();
    lineEdit()->selectAll();
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    if (m_typing && lineEdit()->text() != m_typedText)
        endTyping();
    // Undoing gives back the date the box showed before the typing, as it showed it. The line
    // edit's own history is never used: it would give back a part of what was typed, which the
    // box would then read as a date.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        if (m_typing && event->matches(QKeySequence::Undo))
            undoTyping();
        event->accept();
        return;
    }
    if (m_typing && needsTheDate(event)) {
        if (!commitTypedText()) {
            event->accept();
            return;
        }
        QDateEdit::keyPressEvent(event);
        return;
    }
    // While the date is typed, every key goes to the text as in any text box.
    if (m_typing || changesText(event)) {
        editText([&] { sendToEdit(lineEdit(), event); });
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DatePicker::contextMenuEvent(QContextMenuEvent* event)
{
    // The date edit's menu: the line edit's entries, "Select All" for the date's text, and the
    // steps. Each entry is given to the box as its key, so that it changes the text as the key
    // does, through the same handling of the typing.
    QPointer<QMenu> menu = lineEdit()->createStandardContextMenu();
    if (!menu)
        return;
    QHash<QAction*, QKeyCombination> keys;
    QAction* selectAll = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QKeySequence::StandardKey key = lineEditEntryKey(action);
        // An entry of no key (control characters to insert, with right-to-left input) would
        // change the text behind the box's back, and a date has no use for it.
        if (key == QKeySequence::UnknownKey) {
            menu->removeAction(action);
            continue;
        }
        // Chosen, the entry no longer works on the line edit by itself: its key does.
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        keys.insert(action, QKeySequence(key)[0]);
        // What the box undoes is the typing; there is nothing to redo.
        if (key == QKeySequence::Undo)
            action->setEnabled(m_typing);
        else if (key == QKeySequence::Redo)
            action->setEnabled(false);
        else if (key == QKeySequence::SelectAll)
            selectAll = action;
    }
    if (selectAll) {
        auto* all = new QAction(QCoreApplication::translate("QAbstractSpinBox", "&Select All"), menu);
        all->setShortcut(QKeySequence::SelectAll);
        menu->insertAction(selectAll, all);
        menu->removeAction(selectAll);
        keys.insert(all, QKeySequence(QKeySequence::SelectAll)[0]);
    }
    menu->addSeparator();
    const StepEnabled steps = stepEnabled();
    QAction* up = menu->addAction(QCoreApplication::translate("QAbstractSpinBox", "&Step up"));
    up->setEnabled(steps & StepUpEnabled);
    keys.insert(up, QKeyCombination(Qt::Key_Up));
    QAction* down = menu->addAction(QCoreApplication::translate("QAbstractSpinBox", "Step &down"));
    down->setEnabled(steps & StepDownEnabled);
    keys.insert(down, QKeyCombination(Qt::Key_Down));
    menu->addSeparator();

    const QPointer<DatePicker> self = this;
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
                          ? event->globalPos()
                          : mapToGlobal(QPoint(event->pos().x(), 0)) + QPoint(width() / 2, height() / 2);
    QAction* chosen = menu->exec(at);
    const QKeyCombination key = keys.value(chosen);
    delete menu.data();
    event->accept();
    if (!self || !chosen)
        return;
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QCoreApplication::sendEvent(this, &press);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event)
{
    // The middle button pastes the selection of X11, as Ctrl+V pastes the clipboard.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
        editText([&] { sendToEdit(lineEdit(), event); });
        return true;
    }
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::mousePressEvent(QMouseEvent* event)
{
    // The calendar opens on the typed date.
    if (m_typing && !commitTypedText())
        return;
    QDateEdit::mousePressEvent(event);
}

void DatePicker::wheelEvent(QWheelEvent* event)
{
    // The wheel steps from the typed date.
    if (m_typing && !commitTypedText())
        return;
    QDateEdit::wheelEvent(event);
}

void DatePicker::focusInEvent(QFocusEvent* event)
{
    if (m_typing) {
        // Back from a popup or another window: the text stays as typed, the cursor where it was.
        sendToEdit(lineEdit(), event);
        QWidget::focusInEvent(event);
        return;
    }
    QDateEdit::focusInEvent(event);
}

void DatePicker::focusOutEvent(QFocusEvent* event)
{
    // Left without the notice that the focus was about to move.
    if (m_typing && !m_refusalPending && leavesTheBox(event->reason()))
        takeOnLeaving();
    if (!m_typing) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    // The typed text stays as it is until it is taken: the date edit's own handling would put the
    // box's date back into it.
    sendToEdit(lineEdit(), event);
    QWidget::focusOutEvent(event);
    if (!m_refusalPending)
        return;
    m_refusalPending = false;
    // A box hidden or disabled meanwhile is not the user's to correct: its date stays, unsaid.
    if (isVisible() && isEnabled())
        refuse();
    else
        dropTyping();
}

void DatePicker::hideEvent(QHideEvent* event)
{
    // What was typed into a box that goes away is not taken.
    if (m_typing)
        dropTyping();
    QDateEdit::hideEvent(event);
}

QValidator::State DatePicker::validate(QString& input, int& pos) const
{
    if (m_typing)
        return typedDate(input).isValid() ? QValidator::Acceptable : QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void DatePicker::fixup(QString& input) const
{
    if (!m_typing)
        QDateEdit::fixup(input);
}

void DatePicker::leaveBlank()
{
    m_blank = false;
    setSpecialValueText(QString());
    setMinimumDate(firstDate());
}
