#pragma once

#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantList>

// Each test gets its own program folder with a fresh copy of the empty database, its own settings
// store, and cleared holders and seams. Create one in init() and
// destroy it in cleanup(); the destructor fails the test when a queued answer was not used.
class TestEnv {
public:
    TestEnv();
    ~TestEnv();

    QString folder() const { return m_dir.path(); }
    // <folder>/brevalto.mdb, a copy of the empty database.
    QString dbPath() const;
    // Points the main window's holder at the test database and opens it.
    void openDatabase();

    // A fresh copy of the empty database at `path`.
    static void copyEmptyDatabase(const QString& path);
    static QString emptyDatabasePath();
    static QString testDataDir();
    // A copy of the fixture file `name` of the test data at `path`.
    static void copyTestData(const QString& name, const QString& path);
    // The program itself, for tests that run it as a child process.
    static QString programPath();

    // The bytes of a file, or "<missing>" when it cannot be read.
    static QByteArray readFile(const QString& path);
    static void writeFile(const QString& path, const QByteArray& bytes);
    // A fresh copy of the empty database at `path` holding one client with this surname.
    static void makeDatabaseWithClient(const QString& path, const QString& surname);

    // Inserts a row into `table` with the given columns (the others stay NULL) and returns the
    // value of its key column.
    static qint64 insertRow(const QString& table, const QString& key, const QMap<QString, QString>& columns);

    // Runs a statement on the shared connection and returns the first column of every row.
    static QStringList column(const QString& sql, const QVariantList& values = {});

private:
    QTemporaryDir m_dir;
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
