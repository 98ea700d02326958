#pragma once

#include "support/BaseTestEnv.h"
#include "support/ModalDriver.h"

#include <functional>
#include <memory>

// The environment of every test that links the windows: each test gets its own program folder
// with a fresh copy of the empty database, its own settings store, cleared holders and seams, the
// program's own windows registered, and Italian regional settings (BaseTestEnv). Create one in
// init() and destroy it in cleanup(). Its end fails the test when a queued message-box or dialog
// answer, or a queued action of its modal driver, was not used, and discards every window the
// program registers (those the exit unloads), so that the next test loads them afresh.
class TestEnv : public BaseTestEnv {
public:
    TestEnv();
    ~TestEnv();

    // Points the main window's holder at the test database and opens it.
    void openDatabase();

    // The driver of the modal windows the test opens, made on first use: a test that answers
    // modal windows in its own way does not ask for it.
    ModalDriver& modal();

    // Discards every registered window now, without its unload handling.
    void discardWindows();

private:
    std::unique_ptr<ModalDriver> m_modal;
    QList<std::function<void()>> m_discard;
};

// Sets up the application of a test executable: the program's default font, seams on, unexpected
// boxes and dialogs fail the running test.
void InitTestApplication();

#define BREVALTO_TEST_MAIN(TestClass)                                                                                  \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                            \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                   \
        QApplication app(argc, argv);                                                                                  \
        InitTestApplication();                                                                                         \
        TestClass tc;                                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
