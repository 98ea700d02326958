/*
 * Every message box goes through MsgBox, which picks one of three paths from the shared seam
 * state. In unattended mode the text goes to the standard error and the default answer comes back.
 * With the test seam enabled the box is only recorded and answered from the queue. Otherwise
 * showReal builds and runs a real QMessageBox. showReal also falls back to defaultAnswer when
 * unattended mode is switched on while its box is open.
 */
#include "MsgBox.h"

#include "base/platform/AppInfo.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>

#include <cstdio>

namespace {
struct SeamState {
    bool unattended = false;
    bool enabled = false;
    QQueue<int> answers;
    QList<ShownMessage> shown;
    std::function<void(const ShownMessage&)> unexpected;
    std::function<void(const ShownMessage&)> onShown;
};

SeamState& seam()
{
    // Flags, queue, record and handlers persist across calls until set again or cleared.
    static SeamState state;
    return state;
}

int defaultAnswer(int style)
{
    // The default button is the second when vbDefaultButton2 is set, else the first: vbYesNoCancel
    // | vbDefaultButton2 gives vbNo, and a style with no known button set gives vbOK.
    const bool second = (style & vbDefaultButton2) != 0;
    switch (style & MsgBoxButtonsMask) {
    case vbOKCancel:
        return second ? vbCancel : vbOK;
    case vbYesNo:
        return second ? vbNo : vbYes;
    case vbYesNoCancel:
        return second ? vbNo : vbYes;
    default:
        return vbOK;
    }
}

int showReal(const QString& text, int style, const QString& title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    QString shownText = text;
    shownText.replace(vbCrLf, QStringLiteral("\n"));
    box.setText(shownText);
    // Plain text keeps a "<" in the message from turning it into rich text.
    box.setTextFormat(Qt::PlainText);
    switch (style & MsgBoxIconMask) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    struct Choice {
        QString caption;
        QMessageBox::ButtonRole role;
        int result;
    };
    // Each caption underlines its first letter, distinct within a box: as in the desktop's own
    // message boxes, that letter alone (or with Alt) presses the button.
    QList<Choice> choices;
    switch (style & MsgBoxButtonsMask) {
    case vbOKCancel:
        choices = {{QStringLiteral("&OK"), QMessageBox::AcceptRole, vbOK},
                   {QStringLiteral("&Annulla"), QMessageBox::RejectRole, vbCancel}};
        break;
    case vbYesNo:
        choices = {{QStringLiteral("&Sì"), QMessageBox::YesRole, vbYes},
                   {QStringLiteral("&No"), QMessageBox::NoRole, vbNo}};
        break;
    case vbYesNoCancel:
        choices = {{QStringLiteral("&Sì"), QMessageBox::YesRole, vbYes},
                   {QStringLiteral("&No"), QMessageBox::NoRole, vbNo},
                   {QStringLiteral("&Annulla"), QMessageBox::RejectRole, vbCancel}};
        break;
    default:
        choices = {{QStringLiteral("&OK"), QMessageBox::AcceptRole, vbOK}};
        break;
    }
    QList<QPushButton*> buttons;
    for (const Choice& c : choices)
        buttons << box.addButton(c.caption, c.role);
    // vbDefaultButton2 on a box with one button still makes that button the default.
    const int defaultIndex = ((style & vbDefaultButton2) && buttons.size() > 1) ? 1 : 0;
    box.setDefaultButton(buttons.at(defaultIndex));
    // Closing the box without a button gives the answer of its cancelling button, or of its only
    // button.
    int escapeIndex = choices.size() - 1;
    for (int i = 0; i < choices.size(); ++i) {
        if (choices[i].result == vbCancel)
            escapeIndex = i;
    }
    // A Yes/No box gets no escape button here, since neither answer cancels; its fallback below is
    // No, the last choice.
    if ((style & MsgBoxButtonsMask) == vbYesNo)
        escapeIndex = -1;
    if (escapeIndex >= 0)
        box.setEscapeButton(buttons.at(escapeIndex));
    box.exec();
    for (int i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i])
            return choices[i].result;
    }
    // Reached when the box ended without any of its buttons; in unattended mode the default answer
    // wins over the escape answer.
    if (seam().unattended)
        return defaultAnswer(style);
    return escapeIndex >= 0 ? choices[escapeIndex].result : choices.last().result;
}
} // namespace

int MsgBox(const QString& text, int style, const QString& title)
{
    // Applied on every path, so a recorded box carries the title that would have shown.
    const QString boxTitle = title.isEmpty() ? AppName : title;
    SeamState& s = seam();
    if (s.unattended) {
        // Each message is one line "title: text", flushed at once so it reaches the standard error
        // even if the program ends right after.
        QString line = boxTitle + QStringLiteral(": ") + text + QLatin1Char('\n');
        line.replace(vbCrLf, QStringLiteral("\n"));
        const QByteArray bytes = line.toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
        const int answer = defaultAnswer(style);
        if (s.enabled)
            s.shown.append(ShownMessage{text, style, boxTitle, answer});
        return answer;
    }
    if (!s.enabled)
        return showReal(text, style, boxTitle);

    ShownMessage m{text, style, boxTitle, 0};
    // A queued answer is taken by the next box whatever its buttons, an OK-only box included, so
    // answers must be queued in the order the boxes come.
    if (!s.answers.isEmpty()) {
        m.answer = s.answers.dequeue();
    } else {
        m.answer = defaultAnswer(style);
        // Only boxes with a choice are reported; the box still gets its default answer and is
        // recorded.
        if ((style & MsgBoxButtonsMask) != vbOKOnly && s.unexpected)
            s.unexpected(m);
    }
    s.shown.append(m);
    // The hook runs after the record is appended, so shown() and lastText() already include this
    // box.
    if (s.onShown)
        s.onShown(m);
    return m.answer;
}

void ImpostaMsgBoxSenzaUtente(bool on)
{
    seam().unattended = on;
}

bool MsgBoxSenzaUtente()
{
    return seam().unattended;
}

void MsgBoxSeam::enable(bool on)
{
    seam().enabled = on;
}

bool MsgBoxSeam::enabled()
{
    return seam().enabled;
}

void MsgBoxSeam::pushAnswer(int answer)
{
    seam().answers.enqueue(answer);
}

int MsgBoxSeam::pendingAnswers()
{
    return int(seam().answers.size());
}

const QList<ShownMessage>& MsgBoxSeam::shown()
{
    return seam().shown;
}

QString MsgBoxSeam::lastText()
{
    return seam().shown.isEmpty() ? QString() : seam().shown.last().text;
}

void MsgBoxSeam::clear()
{
    seam().answers.clear();
    seam().shown.clear();
    // The unexpected-box handler and the enabled flag are kept.
    seam().onShown = nullptr;
    seam().unattended = false;
}

void MsgBoxSeam::setUnexpectedHandler(std::function<void(const ShownMessage&)> handler)
{
    seam().unexpected = std::move(handler);
}

void MsgBoxSeam::setOnShown(std::function<void(const ShownMessage&)> hook)
{
    seam().onShown = std::move(hook);
}
