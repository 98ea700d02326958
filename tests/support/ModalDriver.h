#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QPointer>
#include <QProgressDialog>
#include <QQueue>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the modal windows that the code under test opens with exec(): whenever a new modal
// window is up, the next queued action runs on it and its objectName is recorded. A modal window
// with no action left fails the running test and is closed, so no test hangs. A progress window
// is left alone: it awaits no answer and closes itself, often before a look every few
// milliseconds could meet it.
class ModalDriver : public QObject {
public:
    using Action = std::function<void(QWidget* window)>;

    ModalDriver()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }

    void push(Action action) { m_actions.enqueue(std::move(action)); }
    // The modal windows met so far, in order.
    const QStringList& seen() const { return m_seen; }
    int pending() const { return int(m_actions.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            m_handled.removeIf([watched](const QPointer<QWidget>& w) { return !w || w == watched; });
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || qobject_cast<QProgressDialog*>(modal))
            return;
        for (const QPointer<QWidget>& done : m_handled) {
            if (done == modal)
                return;
        }
        m_handled.append(modal);
        // A window closed and shown again (a dialog kept for the next time) is met anew.
        modal->installEventFilter(this);
        m_seen.append(modal->objectName());
        if (m_actions.isEmpty()) {
            QTest::qFail(qPrintable(QStringLiteral("unexpected modal window ") + modal->objectName()), __FILE__,
                         __LINE__);
            modal->hide();
            return;
        }
        // The action runs outside this timer's slot: a timer does not fire again while its slot
        // runs, and the action may open the next modal window.
        Action action = m_actions.dequeue();
        QPointer<QWidget> window = modal;
        QTimer::singleShot(0, this, [window, action] {
            if (!window)
                return;
            action(window);
            // An action that failed half-way must not leave its window blocking the test.
            if (QTest::currentTestFailed() && window && window->isVisible())
                window->hide();
        });
    }

    QTimer m_timer;
    QQueue<Action> m_actions;
    QStringList m_seen;
    QList<QPointer<QWidget>> m_handled;
};

// The mouse moving over the middle of a widget, no button pressed.
inline void MoveMouseOver(QWidget* widget)
{
    const QPoint pos(widget->width() / 2, widget->height() / 2);
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Clicks the push button of a window by its objectName.
inline void ClickButton(QWidget* window, const char* name)
{
    auto* button = window->findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}
