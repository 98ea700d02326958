#pragma once

#include "platform/MsgBox.h"
#include "support/BaseTestEnv.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

// While one lives, every message box the seam records takes the keyboard from the window for a
// moment, as a real box does: a window of its own becomes the active one, then goes, and the
// window below is active again. The boxes see the focus events that the window system sends
// then (the focus about to change, the focus lost to another window and given back), which a box
// recorded and answered at once never sees.
class MessagesTakeTheFocus {
public:
    MessagesTakeTheFocus()
    {
        MsgBoxSeam::setOnShown([](const ShownMessage&) {
            QPointer<QWidget> below = QApplication::activeWindow();
            QDialog box;
            box.setObjectName(QStringLiteral("messaggio"));
            box.show();
            box.activateWindow();
            if (!QTest::qWaitForWindowActive(&box, BaseTestEnv::longestWaitMs()))
                QTest::qFail("the message does not take the keyboard", __FILE__, __LINE__);
            box.hide();
            if (below) {
                below->activateWindow();
                if (!QTest::qWaitForWindowActive(below, BaseTestEnv::longestWaitMs()))
                    QTest::qFail("the window does not take the keyboard back", __FILE__, __LINE__);
            }
        });
    }
    ~MessagesTakeTheFocus() { MsgBoxSeam::setOnShown(nullptr); }
    MessagesTakeTheFocus(const MessagesTakeTheFocus&) = delete;
    MessagesTakeTheFocus& operator=(const MessagesTakeTheFocus&) = delete;
};
