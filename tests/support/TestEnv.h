#pragma once

#include "support/BaseTestEnv.h"

// Each test gets its own program folder with a fresh copy of the empty database, its own settings
// store, cleared holders and seams, the program's own windows registered, and Italian regional
// settings (BaseTestEnv). Create one in init() and destroy it in cleanup(); the destructor fails
// the test when a queued answer was not used.
class TestEnv : public BaseTestEnv {
public:
    TestEnv();
    ~TestEnv();

    // Points the main window's holder at the test database and opens it.
    void openDatabase();
};

// Sets up the application of a test executable: offscreen platform, seams on, unexpected boxes
// and dialogs fail the running test.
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
