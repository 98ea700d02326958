#pragma once

#include "base/platform/MsgBoxStyle.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// The program's message box: every message, warning and question goes through MsgBox, with a
// style and an answer of MsgBoxStyle.h.

// Shows a modal message box. `title` defaults to the application name. A "\r\n" in the text
// is a line break.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());

// While no one may be there to answer (the program ends on a termination signal or with the
// session): no box is shown, its text goes to the standard error and a question takes its default
// answer. A box already on screen that is closed without a button also gives its default answer.
void ImpostaMsgBoxSenzaUtente(bool on);
bool MsgBoxSenzaUtente();

// One message box as it was shown.
struct ShownMessage {
    QString text;
    int style = 0;
    QString title;
    int answer = 0;

    int buttons() const { return style & MsgBoxButtonsMask; }
    int icon() const { return style & MsgBoxIconMask; }
};

// Test seam. Once enabled, no real box is shown: each box is recorded and answered from the
// queue (in the unattended mode it is recorded with its default answer, the queue left alone).
// A box with only an OK button needs no queued answer. A question that finds the queue empty is
// answered with its default button and reported to the unexpected-box handler, so a test fails
// instead of hanging.
class MsgBoxSeam {
public:
    static void enable(bool on = true);
    static bool enabled();
    static void pushAnswer(int answer);
    static int pendingAnswers();
    static const QList<ShownMessage>& shown();
    static QString lastText();
    // Forgets the queued answers, the boxes shown and the hook, and ends the unattended mode.
    static void clear();
    static void setUnexpectedHandler(std::function<void(const ShownMessage&)> handler);
    // Runs right after a box is recorded and before MsgBox returns; lets a test act at the
    // moment the box would be on screen.
    static void setOnShown(std::function<void(const ShownMessage&)> hook);
};
