#pragma once

#include "base/platform/Database.h"
#include "invoices/frmBrevalto.h"
#include "platform/SettingsHolders.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// The invoice window driven as a user does: the one fixture of the invoice tests.

// The environment of a test of the invoice window: the test's database open, the rivalsa named
// after `professione`.
inline std::unique_ptr<TestEnv> invoiceTestEnv(const QString& professione = QStringLiteral("Rivalsa"))
{
    auto env = std::make_unique<TestEnv>();
    env->openDatabase();
    Holders().txtProfessione->setText(professione);
    return env;
}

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

// A new invoice being composed: the window shown with its invoice body open for input; the client
// boxes stay as they were (the client picker unlocks them).
inline frmBrevalto& composingInvoice()
{
    frmBrevalto& f = shownInvoiceWindow();
    f.SbloccaFattura();
    return f;
}

// A new invoice being composed with its client typed by hand: body and client boxes open.
inline frmBrevalto& composingInvoiceWithClient()
{
    frmBrevalto& f = composingInvoice();
    f.SbloccaAnagrafica();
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

// Browse mode: captions, toolbar, navigation and locks as after the window's load, with no new
// client pending.
inline void expectBrowseMode(const frmBrevalto& f)
{
    QCOMPARE(modeCaptions(f), QString("Nuova Fattura / Modifica Dati"));
    QCOMPARE(f.ToolbarButton(1)->text(), QString("Nuova Fattura"));
    QCOMPARE(f.ToolbarButton(2)->text(), QString("Modifica Dati"));
    QCOMPARE(f.ToolbarImage(1), 1);
    QCOMPARE(f.ToolbarImage(2), 2);
    for (int i = 1; i <= 8; ++i)
        QVERIFY(f.ToolbarButton(i)->isVisible());
    for (QPushButton* b : f.cmdNavigazione)
        QVERIFY(b->isEnabled());
    QVERIFY(!f.cmdNuovoAnnoFatturazione->isEnabled());
    QVERIFY(f.txtNumeroFattura->isReadOnly());
    QVERIFY(f.PrestazioneSingola[0]->isReadOnly());
    QVERIFY(!f.FrameBloccaFattura->isEnabled());
    QVERIFY(f.txtAnagrafica[Anagrafica::Cognome]->isReadOnly());
    QVERIFY(!f.FrameData->isEnabled());
    QVERIFY(f.ComboNumeroCliente->isEnabled());
    QCOMPARE(BackColor(f.ComboNumeroCliente), ColoreBianco);
    QCOMPARE(f.txtNuovoInserimento->text(), QString());
}
