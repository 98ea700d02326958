#pragma once

#include <QPlainTextEdit>

#include <functional>

class QLineEdit;

// Qt's one-line box cuts every text it receives, also one set by code, at its maxLength: 32,767
// characters unless raised. Every one-line box of the program has it raised, so that no stored
// text comes back shorter after it has been shown and saved again.
void RaiseMaxLength(QLineEdit* box);

// Whether the user may put `carattere` into a box where it would stand at `posizione` (where the
// caret stands as it is typed). An empty rule takes every character.
using CarattereAmmesso = std::function<bool(QChar carattere, int posizione)>;

// Limits what the user types or pastes into a one-line text box, while a text written by the
// program (a stored value being shown) is never changed: QLineEdit::setMaxLength would cut it,
// and storing the box again would lose the rest. What the user adds is taken as the box shows
// it: line breaks, tabs and the other blanks of Unicode but the space at its start or end, the
// unseen format characters among them (a line copied with its end, a code copied from a web page
// with a no-break space or a zero-width space: BiancoAgliEstremi, FunzioniTesto.h), are dropped,
// and each line break or tab inside it (CR LF, LF or CR, a tab) becomes one blank; a no-break
// space typed alone stays. Then every character `ammesso` refuses is dropped, as the same key
// typed would be, and what is left is cut to the room under `maxLength`, as a multi-line box cuts
// a paste. An edit with nothing left to add changes nothing. A box holding a longer text can
// still be shortened; an edit never makes it longer than the limit or than it was. The box's own
// maxLength is raised.
void LimitTyping(QLineEdit* box, int maxLength, CarattereAmmesso ammesso = {});

// A one-line box without a typing limit that takes what the user adds as it shows it, as
// LimitTyping does: line breaks, tabs and other blanks (unseen format characters among them) but
// the space dropped at its ends, line breaks and tabs inside it made blanks. The box's own
// maxLength is raised.
void KeepOnOneLine(QLineEdit* box);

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
