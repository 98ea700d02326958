#pragma once

#include <QString>

// The style and the answer of a message box, without the box itself: code without windows (the
// invoice arithmetic, say) returns its messages with their style, and the windows show them with
// MsgBox (MsgBox.h).

// The style combines one button set, one icon and optionally the second button as default, as the
// constants below; the answer is one of the results.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbYes = 6,
    vbNo = 7,
};

constexpr int MsgBoxButtonsMask = 0x7;
constexpr int MsgBoxIconMask = 0x70;

// Line break inside a message.
inline const QString vbCrLf = QStringLiteral("\r\n");
