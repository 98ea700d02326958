/*
 * Stands in for another program sharing the test's SQLite file through a named Qt connection of
 * its own. Each object opens its connection on construction and removes it on destruction. hold()
 * and letGo() bracket a transaction that blocks the program, while execute() and column() run
 * single statements. The static helpers open a temporary object, copy the files it leaves
 * mid-transaction, then close it and write those bytes back, so the disk looks as if that program
 * had been killed.
 */
#include "OtherProgram.h"

#include "support/BaseTestEnv.h"

#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {
// Numbers each connection name, since Qt keys connections by name and several objects may be alive
// at once.
int g_count = 0;
} // namespace

OtherProgram::OtherProgram(const QString& path) : m_name(QStringLiteral("altro-programma-%1").arg(++g_count))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    // It never waits long for the program either.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=100"));
    if (!db.open())
        QTest::qFail(qPrintable(QStringLiteral("another program cannot open ") + path), __FILE__, __LINE__);
}

OtherProgram::~OtherProgram()
{
    {
        // The handle must be gone before removeDatabase, or Qt warns that the connection is still
        // in use.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

void OtherProgram::hold(Hold how)
{
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    bool ok = false;
    switch (how) {
    // BEGIN is deferred and takes no lock by itself; only stepping the SELECT to its first row
    // takes the read lock, which then lasts until letGo().
    case Hold::Reading:
        ok = query.exec(QStringLiteral("BEGIN")) && query.exec(QStringLiteral("SELECT COUNT(*) FROM Clienti"))
             && query.next();
        break;
    case Hold::Writing:
        // IMMEDIATE takes the write lock at once instead of at the first change.
        ok = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
        break;
    case Hold::Whole:
        ok = query.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        break;
    }
    if (!ok)
        QTest::qFail(qPrintable(QStringLiteral("another program cannot hold the database: ") + query.lastError().text()),
                     __FILE__, __LINE__);
}

void OtherProgram::letGo()
{
    // The result is not checked.
    QSqlQuery(QSqlDatabase::database(m_name, false)).exec(QStringLiteral("ROLLBACK"));
}

QStringList OtherProgram::column(const QString& sql, const QVariantList& values) const
{
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    query.setForwardOnly(true);
    // Values are bound by position; a failed prepare skips exec, and the error check below covers
    // both, so an error returns no partial rows.
    bool ok = query.prepare(sql);
    for (int i = 0; ok && i < values.size(); ++i)
        query.bindValue(i, values[i]);
    QStringList out;
    if (ok && query.exec()) {
        while (query.next())
            out << query.value(0).toString();
    }
    if (query.lastError().isValid())
        return {QStringLiteral("<error: ") + query.lastError().text() + QLatin1Char('>')};
    return out;
}

bool OtherProgram::execute(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    if (!query.prepare(sql))
        return false;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    return query.exec();
}

void OtherProgram::keepInLog()
{
    if (column(QStringLiteral("PRAGMA journal_mode=WAL")) != QStringList{QStringLiteral("wal")}
        || !execute(QStringLiteral("PRAGMA wal_autocheckpoint=0")))
        QTest::qFail("another program cannot put the database in write-ahead-log mode", __FILE__, __LINE__);
}

void OtherProgram::addClients(int rows, QChar letter)
{
    // The recursive CTE counts 1 to `rows`: rows=3 adds CLIENTE 1, CLIENTE 2 and CLIENTE 3, each
    // with 1,000 copies of the letter.
    if (!execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                "INSERT INTO Clienti (Cognome_Ragione_Sociale, Appunti) SELECT 'CLIENTE ' || i, ? "
                                "FROM n"),
                 {rows, QString(1000, letter)}))
        QTest::qFail("another program cannot add clients", __FILE__, __LINE__);
}

bool OtherProgram::rewriteClients(QChar letter)
{
    return execute(QStringLiteral("UPDATE Clienti SET Appunti = ?"), {QString(1000, letter)});
}

QStringList OtherProgram::noteLetters(const QString& path)
{
    // The temporary connection opens and is removed around this one query.
    return OtherProgram(path).column(
        QStringLiteral("SELECT DISTINCT substr(Appunti, 1, 1) FROM Clienti WHERE Appunti IS NOT NULL ORDER BY 1"));
}

void OtherProgram::leaveHalfSave(const QString& path, QChar letter)
{
    const QByteArray before = BaseTestEnv::readFile(path);
    QByteArray file;
    QByteArray journal;
    {
        OtherProgram other(path);
        // A cache of a few pages: the save reaches the file long before its commit, as a large one
        // does.
        if (!other.execute(QStringLiteral("PRAGMA cache_size=10")) || !other.execute(QStringLiteral("BEGIN"))
            || !other.rewriteClients(letter)) {
            QTest::qFail("another program cannot start a save", __FILE__, __LINE__);
            return;
        }
        // What is on the disk at this moment is what a kill leaves.
        file = BaseTestEnv::readFile(path);
        journal = BaseTestEnv::readFile(path + QStringLiteral("-journal"));
        // The rollback restores the file, so the mid-save bytes copied above are written back only
        // once the connection is gone.
        other.letGo();
    }
    // An unchanged file, or no journal beside it, means the cache never spilled a page before the
    // commit.
    if (file == before || journal.isEmpty() || journal == "<missing>") {
        QTest::qFail("no part of the save reached the file", __FILE__, __LINE__);
        return;
    }
    BaseTestEnv::writeFile(path, file);
    BaseTestEnv::writeFile(path + QStringLiteral("-journal"), journal);
}

void OtherProgram::leaveLog(const QString& path, QChar letter)
{
    QMap<QString, QByteArray> left;
    {
        OtherProgram other(path);
        other.keepInLog();
        if (!other.rewriteClients(letter)) {
            QTest::qFail("another program cannot save into its log", __FILE__, __LINE__);
            return;
        }
        // All three files are read while the connection is still open, before closing can move the
        // log into the file.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            left[path + suffix] = BaseTestEnv::readFile(path + suffix);
    }
    // Closed, the other program moved its log into the file; killed, it would not have.
    for (auto it = left.cbegin(); it != left.cend(); ++it)
        BaseTestEnv::writeFile(it.key(), it.value());
}
