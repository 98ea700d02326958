/*
 * Builds and tears down a sandbox for each test: the program folder, a runtime folder for the
 * single-instance lock, the QSettings path and a copy of the empty database all live under m_dir.
 * The constructor closes any open database and resets the LibreOffice settings before copying the
 * empty database, and the destructor closes the connections again, so each test starts and ends
 * without an open connection. The helpers copy fixtures, read and write files, start the real
 * program as a child process using the sandbox folders, build and dump SQLite files, and make
 * writes fail through a trigger.
 */
#include "BaseTestEnv.h"

#include "base/documents/LibreOffice.h"
#include "base/platform/AppInfo.h"
#include "base/platform/Database.h"
#include "base/platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <unistd.h>

BaseTestEnv::BaseTestEnv()
{
    SetProgramFolder(m_dir.path());
    // The single-instance lock lives in the user's runtime folder: each test gets its own, so a
    // running program or another test run does not interfere.
    const QString runtime = m_dir.filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    // Owner-only access, as the XDG base directory rules require for a runtime folder.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    // Settings of this process go to INI files under the sandbox's config folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + QStringLiteral("/config"));
    // A connection left by an earlier test is closed before its database file is replaced.
    ChiudiDatabase();
    DatabaseFlag::set(false);
    resetLibreOffice();
    copyEmptyDatabase(dbPath());
}

BaseTestEnv::~BaseTestEnv()
{
    // Both the main connection and cnComuni are closed, so no file under m_dir is still held open.
    ChiudiDatabase();
    cnComuni.close();
    DatabaseFlag::set(false);
    resetLibreOffice();
}

void BaseTestEnv::resetLibreOffice()
{
    // LibreOffice as the program finds it, with its own time limit, whatever a test set.
    SetLibreOfficeProgram({});
    SetLibreOfficeTimeout(0);
}

QString BaseTestEnv::dbPath() const
{
    return m_dir.filePath(QStringLiteral("brevalto.mdb"));
}

void BaseTestEnv::openDatabase()
{
    // qFail records the failure but does not leave the calling test function, so code after a
    // failed open still runs.
    if (!ApriDatabase(dbPath()))
        QTest::qFail("the test database does not open", __FILE__, __LINE__);
}

bool BaseTestEnv::startProgram(QProcess& program, const QString& executable, const QString& tmp) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child's settings and lock land in the sandbox, the same place this process uses.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder() + QStringLiteral("/run"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!tmp.isEmpty())
        environment.insert(QStringLiteral("TMPDIR"), tmp);
    program.setProcessEnvironment(environment);
    program.start(executable, QStringList());
    if (!program.waitForStarted()) {
        QTest::qFail(qPrintable(QStringLiteral("the program does not start: ") + program.errorString()), __FILE__,
                     __LINE__);
        return false;
    }
    // The main window's load writes the issuer's name back to the store.
    if (!QTest::qWaitFor([] { return readFile(SettingsFilePath()).contains("[Text1]"); }, longestWaitMs())) {
        QTest::qFail("the program's main window does not load", __FILE__, __LINE__);
        return false;
    }
    return true;
}

int BaseTestEnv::longestWaitMs()
{
    bool ok = false;
    const int functionTimeout = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &ok);
    // A positive QTEST_FUNCTION_TIMEOUT wins; "0", a negative value or text such as "abc" gives
    // 300000 ms, five minutes.
    return ok && functionTimeout > 0 ? functionTimeout : 5 * 60 * 1000;
}

QString BaseTestEnv::emptyDatabasePath()
{
    return QStringLiteral(BREVALTO_EMPTY_DB_PATH);
}

QString BaseTestEnv::testDataDir()
{
    return QStringLiteral(BREVALTO_TEST_DATA_DIR);
}

void BaseTestEnv::copyTestData(const QString& name, const QString& path)
{
    // QFile::copy does not overwrite an existing file, hence the remove first.
    QFile::remove(path);
    if (!QFile::copy(testDataDir() + QLatin1Char('/') + name, path))
        QTest::qFail(qPrintable(QStringLiteral("cannot copy the fixture ") + name), __FILE__, __LINE__);
}

QString BaseTestEnv::programPath()
{
    return QStringLiteral(BREVALTO_PROGRAM_PATH);
}

void BaseTestEnv::copyEmptyDatabase(const QString& path)
{
    QFile::remove(path);
    if (!QFile::copy(emptyDatabasePath(), path))
        QTest::qFail("cannot copy the empty database", __FILE__, __LINE__);
    // Owner read and write, read for everyone else, whatever permissions the source file had.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

// The first column of each row, as text, in the order the query returns them; a query with no rows
// gives an empty list.
QStringList BaseTestEnv::column(const QString& sql, const QVariantList& values)
{
    QStringList out;
    Recordset rs;
    rs.Open(sql, values);
    while (!rs.EOF_()) {
        out << rs.ValueAt(0).toString();
        rs.MoveNext();
    }
    rs.Close();
    return out;
}

QByteArray BaseTestEnv::readFile(const QString& path)
{
    QFile f(path);
    // "<missing>" lets a caller tell an unreadable file from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void BaseTestEnv::writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Opening for writing only truncates an existing file; a short write also counts as failure.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        QTest::qFail(qPrintable(QStringLiteral("cannot write ") + path), __FILE__, __LINE__);
}

void BaseTestEnv::hardLink(const QString& existing, const QString& link)
{
    // A POSIX hard link, which fails if link already exists or sits on another file system.
    if (::link(QFile::encodeName(existing).constData(), QFile::encodeName(link).constData()) != 0)
        QTest::qFail(qPrintable(QStringLiteral("cannot link %1 to %2: %3").arg(link, existing, qt_error_string())),
                     __FILE__, __LINE__);
}

void BaseTestEnv::makeDatabaseWithClient(const QString& path, const QString& surname)
{
    copyEmptyDatabase(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        QSqlQuery q(db);
        if (!db.open() || !q.prepare(QStringLiteral("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES (?)")))
            QTest::qFail("cannot open the fixture database", __FILE__, __LINE__);
        q.addBindValue(surname);
        if (!q.exec())
            QTest::qFail("cannot insert the fixture client", __FILE__, __LINE__);
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

void BaseTestEnv::refuseWrites(const QString& operation, const QString& table)
{
    // With operation "INSERT", every insert into table aborts with 'disco pieno'. The trigger name
    // is fixed, so a second call before acceptWrites fails because the name exists.
    cnDatabase.execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE %1 ON %2 BEGIN "
                                      "SELECT RAISE(ABORT, 'disco pieno'); END")
                           .arg(operation, table));
}

void BaseTestEnv::acceptWrites()
{
    cnDatabase.execute(QStringLiteral("DROP TRIGGER rifiuta"));
}

// Column names are quoted and values bound, and the QMap gives the columns in sorted order. The
// result is the largest value of the key column, which is the new row's key when keys grow with
// each insert, and 0 when the query returns nothing.
qint64 BaseTestEnv::insertRow(const QString& table, const QString& key, const QMap<QString, QString>& columns)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names << QLatin1Char('"') + it.key() + QLatin1Char('"');
        marks << QStringLiteral("?");
        values << it.value();
    }
    cnDatabase.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(','), marks.join(',')),
                       values);
    return column(QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table)).value(0).toLongLong();
}

// Opens the file read-only under its own connection name. It lists each schema entry as "type
// name: sql" sorted by name, then each table's rows in rowid order as "Clienti: 1|Rossi|NULL",
// with NULL written out.
QStringList BaseTestEnv::databaseContent(const QString& path)
{
    const QString name = QStringLiteral("contenuto-database");
    QStringList lines;
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QStringList tables;
        QSqlQuery schema(db);
        if (!db.open()) {
            error = db.lastError().text();
        } else if (!schema.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"))) {
            error = schema.lastError().text();
        } else {
            while (schema.next()) {
                lines << schema.value(0).toString() + QLatin1Char(' ') + schema.value(1).toString()
                             + QStringLiteral(": ") + schema.value(2).toString();
                if (schema.value(0).toString() == QLatin1String("table"))
                    tables << schema.value(1).toString();
            }
        }
        for (const QString& table : tables) {
            QSqlQuery rows(db);
            // Table names are quoted, so names with spaces still work.
            if (!rows.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table))) {
                error = rows.lastError().text();
                break;
            }
            while (rows.next()) {
                QStringList values;
                for (int i = 0; i < rows.record().count(); ++i)
                    values << (rows.value(i).isNull() ? QStringLiteral("NULL") : rows.value(i).toString());
                lines << table + QStringLiteral(": ") + values.join(QLatin1Char('|'));
            }
        }
        // Query and database are finished inside the block so removeDatabase finds no handle still
        // alive.
        schema.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    // A file with no schema gives "<error: >", so an empty dump never passes for a valid one.
    if (!error.isEmpty() || lines.isEmpty())
        return {QStringLiteral("<error: ") + error + QLatin1Char('>')};
    return lines;
}

bool BaseTestEnv::rollbackJournalDatabase(const QString& path)
{
    // Bytes 18 and 19 of an SQLite header are the write and read format versions, both 1 in
    // rollback-journal mode and 2 in WAL mode; a file that cannot be read gives "<missing>", too
    // short to match.
    return readFile(path).mid(18, 2) == QByteArray("\x01\x01", 2);
}
