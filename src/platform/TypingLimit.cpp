#include "TypingLimit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QValidator>

#include <limits>

namespace {
// A line edit validates typed and pasted text, never the text set by code. The validator
// remembers the box's last text so that an over-long stored text can still be shortened.
class TypingLimitValidator : public QValidator {
public:
    TypingLimitValidator(QLineEdit* box, int maxLength)
        : QValidator(box), m_max(maxLength), m_last(box->text())
    {
        QObject::connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { m_last = text; });
    }

    State validate(QString& input, int&) const override
    {
        if (input.size() <= m_max || input.size() < m_last.size())
            return Acceptable;
        return Invalid;
    }

private:
    int m_max;
    QString m_last;
};
} // namespace

void RaiseMaxLength(QLineEdit* box)
{
    box->setMaxLength(std::numeric_limits<int>::max());
}

void LimitTyping(QLineEdit* box, int maxLength)
{
    RaiseMaxLength(box);
    box->setValidator(new TypingLimitValidator(box, maxLength));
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
