#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantList>

// What a test needs without windows: its own program folder with a fresh copy of the empty
// database, its own settings store and runtime folder, LibreOffice as the program finds it, and
// helpers for files and rows. Create one in init() and destroy it in cleanup(). A test that needs no windows
// links only the base library: it starts with BREVALTO_BASE_TEST_MAIN (tests/CMakeLists.txt looks
// for it). TestEnv (TestEnv.h) adds the windows' holders and seams.
class BaseTestEnv {
public:
    BaseTestEnv();
    ~BaseTestEnv();

    QString folder() const { return m_dir.path(); }
    // <folder>/brevalto.mdb, a copy of the empty database.
    QString dbPath() const;
    // Opens the test database as the program's database.
    void openDatabase();

    // A fresh copy of the empty database at `path`.
    static void copyEmptyDatabase(const QString& path);
    static QString emptyDatabasePath();
    // tests/data, the tests' own fixture files.
    static QString testDataDir();
    // A copy of the fixture file `name` of the test data at `path`.
    static void copyTestData(const QString& name, const QString& path);
    // The program itself, for tests that run it as a child process.
    static QString programPath();
    // Starts `executable` as a child process on this test's profile (its settings, runtime folder
    // and offscreen platform, and `tmp` as the system's temporary folder when given) and waits
    // until its main window has loaded. False, and the test failed, when it does not.
    bool startProgram(QProcess& program, const QString& executable = programPath(),
                      const QString& tmp = QString()) const;

    // How long a test waits for what a busy machine only delays (another program, LibreOffice, a
    // page, the program's timers): the whole time QtTest gives a test function (its
    // QTEST_FUNCTION_TIMEOUT, which tests/CMakeLists.txt sets to the time ctest gives the test, or
    // QtTest's own five minutes), so that load makes a test slower, never failed, while a hang
    // still ends there.
    static int longestWaitMs();

    // The bytes of a file, or "<missing>" when it cannot be read.
    static QByteArray readFile(const QString& path);
    static void writeFile(const QString& path, const QByteArray& bytes);
    // A second name, `link`, for the existing file `existing` (a hard link: one file, two names).
    static void hardLink(const QString& existing, const QString& link);
    // A fresh copy of the empty database at `path` holding one client with this surname.
    static void makeDatabaseWithClient(const QString& path, const QString& surname);

    // Inserts a row into `table` with the given columns (the others stay NULL) and returns the
    // value of its key column.
    static qint64 insertRow(const QString& table, const QString& key, const QMap<QString, QString>& columns);

    // What the database file at `path` holds, as lines to compare: its schema, then every row of
    // every table, each table in the order of its rows' keys; a single "<error: ...>" when it
    // cannot be read. A copy made by SQLite holds what its source holds, byte for byte or not.
    static QStringList databaseContent(const QString& path);
    // True when the database file at `path` is a plain one, with a rollback journal, not one in
    // write-ahead-log mode (bytes 18 and 19 of its header).
    static bool rollbackJournalDatabase(const QString& path);

    // Runs a statement on the program's database and returns the first column of every row.
    static QStringList column(const QString& sql, const QVariantList& values = {});

    // The program's database refusing a kind of write, as a full disk would: every `operation`
    // (INSERT, UPDATE or DELETE) on `table` fails with the database's message "disco pieno" and
    // changes nothing, until acceptWrites() or the end of the test's database. One refusal at a
    // time.
    static void refuseWrites(const QString& operation, const QString& table);
    // The refused writes succeed again.
    static void acceptWrites();

private:
    static void resetLibreOffice();

    QTemporaryDir m_dir;
};

#define BREVALTO_BASE_TEST_MAIN(TestClass)                                                                             \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        QCoreApplication app(argc, argv);                                                                              \
        TestClass tc;                                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
