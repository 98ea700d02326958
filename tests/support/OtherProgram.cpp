#include "OtherProgram.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {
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
    case Hold::Reading:
        ok = query.exec(QStringLiteral("BEGIN")) && query.exec(QStringLiteral("SELECT COUNT(*) FROM Clienti"))
             && query.next();
        break;
    case Hold::Writing:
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
    QSqlQuery(QSqlDatabase::database(m_name, false)).exec(QStringLiteral("ROLLBACK"));
}

QStringList OtherProgram::column(const QString& sql, const QVariantList& values) const
{
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    query.setForwardOnly(true);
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
    return OtherProgram(path).column(
        QStringLiteral("SELECT DISTINCT substr(Appunti, 1, 1) FROM Clienti WHERE Appunti IS NOT NULL ORDER BY 1"));
}
