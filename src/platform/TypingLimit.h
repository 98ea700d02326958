#pragma once

#include <QPlainTextEdit>

class QLineEdit;

// Qt's one-line box cuts every text it receives, also one set by code, at its maxLength: 32,767
// characters unless raised. Every one-line box of the program has it raised, so that no stored
// text comes back shorter after it has been shown and saved again.
void RaiseMaxLength(QLineEdit* box);

// Limits what the user can type or paste into a text box to `maxLength` characters, while a
// text written by the program (a stored value being shown) is never cut: QLineEdit::setMaxLength
// would cut it, and storing the box again would lose the rest. A box holding a longer text can
// still be shortened; only an edit that makes it longer than the limit is refused. The box's own
// maxLength is raised.
void LimitTyping(QLineEdit* box, int maxLength);

// A multi-line text box with the same kind of limit on typing and pasting. Its text keeps the
// line breaks it was given: the editor itself turns a carriage return and line feed into a bare
// line feed, so a stored note would not come back as it was.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);
    // The text with its line breaks as carriage return and line feed, unless the text last set
    // had bare line feeds.
    QString text() const;
    void setText(const QString& text);
    void setTypingLimit(int maxLength) { m_max = maxLength; }
    int typingLimit() const { return m_max; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // How many characters may still be added in place of the current selection.
    int room() const;

    int m_max = -1;
    bool m_crlf = true;
};
