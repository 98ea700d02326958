#include "TestEnv.h"

#include "platform/Dialogs.h"
#include "platform/FileCopy.h"
#include "platform/Launcher.h"
#include "platform/MsgBox.h"
#include "shell/Application.h"
#include "platform/SettingsHolders.h"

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
    // The program's own windows, whatever a previous test hooked in.
    RegistraFinestre();
}

TestEnv::~TestEnv()
{
    const int pendingBoxes = MsgBoxSeam::pendingAnswers();
    const int pendingDialogs = DialogSeam::pendingAnswers();
    MsgBoxSeam::clear();
    DialogSeam::clear();
    SetCopyFaultHook(nullptr);
    if (pendingBoxes > 0)
        QTest::qFail("a queued message-box answer was not used", __FILE__, __LINE__);
    if (pendingDialogs > 0)
        QTest::qFail("a queued dialog answer was not used", __FILE__, __LINE__);
}

void TestEnv::openDatabase()
{
    Holders().txtDatabaseRoute->setText(dbPath());
    BaseTestEnv::openDatabase();
}
