#include "TypingLimit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QValidator>

#include <limits>

namespace {
// A line edit runs its validator on every change and takes the text the validator leaves. The
// text the program sets clears the box's undo history before it is validated; an edit of the
// user's is one step of that history. The validator remembers the box's last text to tell what
// an edit added.
class TypingLimitValidator : public QValidator {
public:
    TypingLimitValidator(QLineEdit* box, int maxLength, CarattereAmmesso ammesso)
        : QValidator(box), m_box(box), m_max(maxLength), m_ammesso(std::move(ammesso)), m_last(box->text())
    {
        QObject::connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { m_last = text; });
    }

    State validate(QString& input, int& pos) const override
    {
        if (input == m_last || !m_box->isUndoAvailable())
            return Acceptable;
        // The edit: what stands between the text kept before and after it. The caret stands
        // right after what was typed or pasted.
        const int before = qMin(commonPrefix(m_last, input), pos);
        const int after = qMin(qMin(commonSuffix(m_last, input), int(input.size()) - pos),
                               int(m_last.size()) - before);
        const QString added = input.mid(before, input.size() - before - after);
        if (added.isEmpty())
            return Acceptable;
        QString taken;
        for (int i = 0; i < added.size(); ++i) {
            QChar c = added[i];
            if (c == QLatin1Char('\r') && i + 1 < added.size() && added[i + 1] == QLatin1Char('\n'))
                ++i;
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QChar::LineSeparator
                || c == QChar::ParagraphSeparator)
                c = QLatin1Char(' ');
            if (!m_ammesso || m_ammesso(c, before + int(taken.size())))
                taken += c;
        }
        const int room = qMax(m_max, int(m_last.size())) - before - after;
        taken.truncate(qMax(room, 0));
        if (taken.isEmpty())
            return Invalid;
        input = input.left(before) + taken + input.right(after);
        pos = before + int(taken.size());
        return Acceptable;
    }

private:
    static int commonPrefix(const QString& a, const QString& b)
    {
        int n = 0;
        while (n < a.size() && n < b.size() && a[n] == b[n])
            ++n;
        return n;
    }

    static int commonSuffix(const QString& a, const QString& b)
    {
        int n = 0;
        while (n < a.size() && n < b.size() && a[a.size() - 1 - n] == b[b.size() - 1 - n])
            ++n;
        return n;
    }

    QLineEdit* m_box;
    int m_max;
    CarattereAmmesso m_ammesso;
    QString m_last;
};
} // namespace

void RaiseMaxLength(QLineEdit* box)
{
    box->setMaxLength(std::numeric_limits<int>::max());
}

void LimitTyping(QLineEdit* box, int maxLength, CarattereAmmesso ammesso)
{
    RaiseMaxLength(box);
    box->setValidator(new TypingLimitValidator(box, maxLength, std::move(ammesso)));
}

void KeepOnOneLine(QLineEdit* box)
{
    LimitTyping(box, std::numeric_limits<int>::max());
}

MultiLineTextBox::MultiLineTextBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
}

QString MultiLineTextBox::text() const
{
    QString text = toPlainText();
    if (m_crlf)
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void MultiLineTextBox::setText(const QString& text)
{
    m_crlf = text.contains(QLatin1String("\r\n")) || !text.contains(QLatin1Char('\n'));
    setPlainText(text);
}

int MultiLineTextBox::room() const
{
    const QTextCursor c = textCursor();
    const int selected = c.selectionEnd() - c.selectionStart();
    return m_max - (int(text().size()) - selected);
}

void MultiLineTextBox::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool inserts = !text.isEmpty() && (text.at(0).isPrint() || text == QLatin1String("\r"))
                         && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (m_max >= 0 && inserts && room() < int(text.size())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MultiLineTextBox::inputMethodEvent(QInputMethodEvent* event)
{
    if (m_max >= 0 && !event->commitString().isEmpty() && room() < int(event->commitString().size())) {
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void MultiLineTextBox::insertFromMimeData(const QMimeData* source)
{
    if (m_max < 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const int space = room();
    if (space <= 0)
        return;
    insertPlainText(source->text().left(space));
}
