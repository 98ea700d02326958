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
