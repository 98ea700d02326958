#include "Database.h"

#include "listings/FunzioniTesto.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

Connection cnDatabase;
Recordset rsFatture;
Recordset rsClienti;
Recordset rsIntestazione;
Recordset rsFattureStampa;

namespace {
const QString kConnectionName = QStringLiteral("brevalto");

QSqlDatabase database()
{
    return QSqlDatabase::database(kConnectionName, false);
}

void bindValues(QSqlQuery& query, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
}

QString errorText(const QSqlError& error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    return text;
}
} // namespace

DbError::DbError(const QString& message)
    : std::runtime_error(message.toStdString()), m_text(message)
{
}

QString Connection::connectionName() const
{
    return kConnectionName;
}

bool Connection::open(const QString& path)
{
    if (m_open || path.isEmpty())
        return false;
    // SQLite would create a missing file: only an existing regular file is opened.
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::contains(kConnectionName)
                              ? QSqlDatabase::database(kConnectionName, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnectionName);
        db.setDatabaseName(info.absoluteFilePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open()) {
            // A file that is not a database fails at its first statement; the three tables must
            // be there, as the program never creates them.
            QSqlQuery probe(db);
            if (probe.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"))) {
                QStringList tables;
                while (probe.next())
                    tables << probe.value(0).toString().toLower();
                ok = tables.contains(QStringLiteral("fatture")) && tables.contains(QStringLiteral("clienti"))
                     && tables.contains(QStringLiteral("datiintestazione"));
            }
            if (ok) {
                QSqlQuery pragma(db);
                pragma.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
            }
            probe.finish();
            if (!ok)
                db.close();
        }
    }
    if (!ok) {
        QSqlDatabase::removeDatabase(kConnectionName);
        return false;
    }
    m_open = true;
    m_path = info.absoluteFilePath();
    return true;
}

void Connection::close()
{
    if (QSqlDatabase::contains(kConnectionName)) {
        {
            QSqlDatabase db = database();
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(kConnectionName);
    }
    m_open = false;
    m_path.clear();
}

void Connection::beginTransaction()
{
    if (!m_open)
        throw DbError(QStringLiteral("Nessun database aperto."));
    QSqlDatabase db = database();
    if (!db.transaction())
        throw DbError(errorText(db.lastError()));
}

void Connection::commit()
{
    QSqlDatabase db = database();
    if (!m_open || !db.commit())
        throw DbError(errorText(db.lastError()));
}

void Connection::rollback()
{
    if (m_open)
        database().rollback();
}

int Connection::execute(const QString& sql, const QVariantList& values)
{
    if (!m_open)
        throw DbError(QStringLiteral("Nessun database aperto."));
    QSqlQuery query(database());
    if (!query.prepare(sql))
        throw DbError(errorText(query.lastError()));
    bindValues(query, values);
    if (!query.exec())
        throw DbError(errorText(query.lastError()));
    return query.numRowsAffected();
}

void Connection::inSavepoint(const QString& name, const std::function<void()>& writes)
{
    execute(QStringLiteral("SAVEPOINT ") + name);
    try {
        writes();
        execute(QStringLiteral("RELEASE SAVEPOINT ") + name);
    } catch (const DbError&) {
        try {
            execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
            execute(QStringLiteral("RELEASE SAVEPOINT ") + name);
        } catch (const DbError&) {
        }
        throw;
    }
}

Recordset::Recordset() = default;
Recordset::~Recordset() = default;

void Recordset::Open(const QString& sql, const QVariantList& values)
{
    if (m_query)
        throw DbError(QStringLiteral("Operazione non consentita se l'oggetto è aperto."));
    if (!cnDatabase.isOpen())
        throw DbError(QStringLiteral("Nessun database aperto."));
    auto query = std::make_unique<QSqlQuery>(database());
    query->setForwardOnly(true);
    if (!query->prepare(sql))
        throw DbError(errorText(query->lastError()));
    bindValues(*query, values);
    if (!query->exec())
        throw DbError(errorText(query->lastError()));
    if (!query->isSelect())
        return; // a change: nothing to read, the recordset stays closed
    m_query = std::move(query);
    fetchFirst();
}

void Recordset::Close()
{
    if (m_query) {
        m_query->finish();
        m_query.reset();
    }
    m_eof = true;
}

void Recordset::requireOpen() const
{
    if (!m_query)
        throw DbError(QStringLiteral("Operazione non consentita se l'oggetto è chiuso."));
}

void Recordset::fetchFirst()
{
    m_eof = !m_query->next();
}

bool Recordset::EOF_() const
{
    requireOpen();
    return m_eof;
}

void Recordset::MoveFirst()
{
    requireOpen();
    // A forward-only result starts again by running its query again.
    m_query->finish();
    if (!m_query->exec())
        throw DbError(errorText(m_query->lastError()));
    fetchFirst();
}

void Recordset::MoveNext()
{
    requireOpen();
    if (m_eof)
        throw DbError(QStringLiteral("BOF o EOF è True oppure il record corrente è stato eliminato."));
    m_eof = !m_query->next();
}

QVariant Recordset::Value(const QString& name) const
{
    requireOpen();
    if (m_eof)
        throw DbError(QStringLiteral("BOF o EOF è True oppure il record corrente è stato eliminato."));
    const int index = m_query->record().indexOf(name);
    if (index < 0)
        throw DbError(QStringLiteral("Impossibile trovare l'elemento nell'insieme: %1.").arg(name));
    return m_query->value(index);
}

QVariant Recordset::ValueAt(int column) const
{
    requireOpen();
    if (m_eof)
        throw DbError(QStringLiteral("BOF o EOF è True oppure il record corrente è stato eliminato."));
    if (column < 0 || column >= m_query->record().count())
        throw DbError(QStringLiteral("Impossibile trovare l'elemento nell'insieme: %1.").arg(column));
    return m_query->value(column);
}

QString Recordset::Field(const QString& name) const
{
    const QVariant v = Value(name);
    return v.isNull() ? QString() : v.toString();
}

DatabaseFlag& DatabaseFlag::instance()
{
    static DatabaseFlag flag;
    return flag;
}

bool DatabaseFlag::isOn()
{
    return instance().m_on;
}

void DatabaseFlag::set(bool on)
{
    DatabaseFlag& f = instance();
    if (f.m_on == on)
        return;
    f.m_on = on;
    emit f.changed(on);
}

DatabaseSwitch& DatabaseSwitch::instance()
{
    static DatabaseSwitch announcer;
    return announcer;
}

void DatabaseSwitch::announce()
{
    emit instance().switched();
}

bool ApriDatabase(const QString& path)
{
    const bool ok = cnDatabase.open(path);
    // The searches compare texts through SIMILE, which folds the case of every letter.
    if (ok)
        RegistraFunzioniTesto(cnDatabase.connectionName());
    DatabaseFlag::set(ok);
    return ok;
}

void ChiudiRecordsetCondivisi()
{
    rsFatture.Close();
    rsClienti.Close();
    rsIntestazione.Close();
    rsFattureStampa.Close();
}

void ChiudiDatabase()
{
    // A result cannot outlive its connection, so the report's recordset is closed too.
    ChiudiRecordsetCondivisi();
    cnDatabase.close();
}

bool RiapriDatabase(const QString& path)
{
    const QString before = QFileInfo(cnDatabase.path()).canonicalFilePath();
    ChiudiDatabase();
    const bool ok = ApriDatabase(path);
    if (ok && QFileInfo(cnDatabase.path()).canonicalFilePath() != before)
        DatabaseSwitch::announce();
    return ok;
}
