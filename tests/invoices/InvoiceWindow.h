#pragma once

#include "invoices/frmBrevalto.h"
#include "platform/Database.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

// Driving the invoice window as a user does.

// Shows the window and waits until it can take the keyboard.
inline frmBrevalto& shownInvoiceWindow()
{
    frmBrevalto& f = frmBrevalto::instance();
    f.show();
    f.activateWindow();
    if (!QTest::qWaitForWindowActive(&f))
        QTest::qFail("the invoice window does not become active", __FILE__, __LINE__);
    return f;
}

inline void unloadInvoiceWindow()
{
    frmBrevalto::discard();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Clicks the toolbar button with this key; it must be shown.
inline void clickToolbar(frmBrevalto& f, const char* key)
{
    auto* button = f.Toolbar1->findChild<QToolButton*>(QLatin1String(key));
    QVERIFY2(button && button->isVisible(), key);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Shows the stored invoice with this ID, as the results window does.
inline void showStoredInvoice(qint64 id)
{
    rsFatture.Close();
    rsFatture.Open(QStringLiteral("SELECT * FROM Fatture WHERE ID=?"), {id});
    CaricaFattura();
    rsFatture.Close();
}

inline QString focusedName()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// The mode as the captions of the two mode buttons show it.
inline QString modeCaptions(const frmBrevalto& f)
{
    return f.cmdNuovaFattura->text() + QStringLiteral(" / ") + f.cmdModificaDati->text();
}
