#include "TypingLimit.h"

#include "base/platform/FunzioniTesto.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QValidator>

#include <limits>

namespace {
// A line break or a tab, which a one-line box shows as a blank.
bool aCapoOTab(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QChar::LineSeparator
           || c == QChar::ParagraphSeparator;
}

// A line edit runs its validator on every change and takes the text the validator leaves. The
// text the program sets clears the box's undo history before it is validated; an edit of the
// user's is one step of that history. The validator remembers the box's last text, and where
// its selection or caret stood, to tell what an edit added.
class TypingLimitValidator : public QValidator {
public:
    TypingLimitValidator(QLineEdit* box, int maxLength, CarattereAmmesso ammesso)
        : QValidator(box), m_box(box), m_max(maxLength), m_ammesso(std::move(ammesso)), m_last(box->text())
    {
        // The box tells of its new text, selection and caret only after the validator has judged
        // an edit: while it judges one, these are still those the edit started from.
        QObject::connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { m_last = text; });
        QObject::connect(box, &QLineEdit::selectionChanged, this, [this] { segnaPunto(); });
        QObject::connect(box, &QLineEdit::cursorPositionChanged, this, [this] { segnaPunto(); });
        segnaPunto();
    }

    State validate(QString& input, int& pos) const override
    {
        if (input == m_last || !m_box->isUndoAvailable())
            return Acceptable;
        // The edit: what stands between the text kept before and after it. The caret stands
        // right after what was typed or pasted.
        int before = 0;
        int after = 0;
        if (!aggiuntaAlPunto(input, pos, &before, &after)) {
            before = qMin(commonPrefix(m_last, input), pos);
            after = qMin(qMin(commonSuffix(m_last, input), int(input.size()) - pos), int(m_last.size()) - before);
        }
        QString added = input.mid(before, input.size() - before - after);
        if (added.isEmpty())
            return Acceptable;
        // A line copied whole brings its line break along, a cell of a table its tab, a code
        // copied from a web page its no-break space or an unseen zero-width space: what stands at
        // either end of the text added is dropped (BiancoAgliEstremi); inside it, each line break
        // and tab becomes one blank. The space stays, and so does an addition of such blanks
        // alone but line breaks and tabs (a no-break space typed).
        const bool altro = !SenzaAgliEstremi(added, BiancoAgliEstremi).isEmpty();
        added = SenzaAgliEstremi(added, [altro](char32_t c) {
                    return (c < 0x10000 && aCapoOTab(QChar(char16_t(c))))
                           || (altro && BiancoAgliEstremi(c) && c != U' ');
                }).toString();
        QString taken;
        for (int i = 0; i < added.size(); ++i) {
            QChar c = added[i];
            if (c == QLatin1Char('\r') && i + 1 < added.size() && added[i + 1] == QLatin1Char('\n'))
                ++i;
            if (aCapoOTab(c))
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
    // Where the next edit starts and ends in the box's text: its selection, or its caret.
    void segnaPunto()
    {
        m_inizio = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
        m_fine = m_box->hasSelectedText() ? m_box->selectionEnd() : m_inizio;
    }

    // The edit as text put in place of the selection, or at the caret, where the edit started:
    // true, with the lengths kept before and after it, when `input` is that and the caret stands
    // right after it. Only this tells what was pasted when the text pasted begins as the text it
    // replaces does ("Via" and a line break over "Via Roma"). Another edit (a deletion, an undo)
    // is told by comparing the texts.
    bool aggiuntaAlPunto(const QString& input, int pos, int* before, int* after) const
    {
        const int dopo = int(m_last.size()) - m_fine;
        if (m_inizio < 0 || m_inizio > m_fine || dopo < 0 || pos != int(input.size()) - dopo || pos < m_inizio
            || !input.startsWith(QStringView(m_last).left(m_inizio))
            || !input.endsWith(QStringView(m_last).mid(m_fine)))
            return false;
        *before = m_inizio;
        *after = dopo;
        return true;
    }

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
    int m_inizio = 0;
    int m_fine = 0;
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
