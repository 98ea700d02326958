#include "TestEnv.h"

#include "platform/Caratteri.h"
#include "platform/Dialogs.h"
#include "platform/FileCopy.h"
#include "platform/Launcher.h"
#include "platform/MsgBox.h"
#include "platform/RegistroFinestre.h"
#include "platform/SettingsHolders.h"
#include "shell/Application.h"

#include <QApplication>

namespace {
void failOnUnexpectedBox(const ShownMessage& m)
{
    QTest::qFail(qPrintable(QStringLiteral("unexpected message box: ") + m.text), __FILE__, __LINE__);
}

void failOnUnexpectedDialog(const QString& what)
{
    QTest::qFail(qPrintable(QStringLiteral("unexpected ") + what), __FILE__, __LINE__);
}
} // namespace

void InitTestApplication()
{
    // The windows in the program's default font, as the program starts them.
    ImpostaCarattereApplicazione();
    MsgBoxSeam::enable();
    MsgBoxSeam::setUnexpectedHandler(failOnUnexpectedBox);
    DialogSeam::enable();
    DialogSeam::setUnexpectedHandler(failOnUnexpectedDialog);
    LauncherSeam::enable();
}

TestEnv::TestEnv()
{
    SettingsHolders::reset();
    MsgBoxSeam::clear();
    DialogSeam::clear();
    LauncherSeam::clear();
    SetCopyFaultHook(nullptr);
    // The program's own windows, whatever a previous test hooked in; they are the ones discarded
    // at the end, whatever this test hooks in.
    RegistraFinestre();
    m_discard = RegistroFinestre::finestre().daScartare;
}

TestEnv::~TestEnv()
{
    const int pendingActions = m_modal ? m_modal->pending() : 0;
    m_modal.reset();
    discardWindows();
    const int pendingBoxes = MsgBoxSeam::pendingAnswers();
    const int pendingDialogs = DialogSeam::pendingAnswers();
    MsgBoxSeam::clear();
    DialogSeam::clear();
    SetCopyFaultHook(nullptr);
    if (pendingActions > 0)
        QTest::qFail("a queued modal-window action was not used", __FILE__, __LINE__);
    if (pendingBoxes > 0)
        QTest::qFail("a queued message-box answer was not used", __FILE__, __LINE__);
    if (pendingDialogs > 0)
        QTest::qFail("a queued dialog answer was not used", __FILE__, __LINE__);
}

ModalDriver& TestEnv::modal()
{
    if (!m_modal)
        m_modal = std::make_unique<ModalDriver>();
    return *m_modal;
}

void TestEnv::discardWindows()
{
    // The last registered first: a dialog goes before the window that opens it.
    for (auto it = m_discard.crbegin(); it != m_discard.crend(); ++it)
        (*it)();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestEnv::openDatabase()
{
    Holders().txtDatabaseRoute->setText(dbPath());
    BaseTestEnv::openDatabase();
}
