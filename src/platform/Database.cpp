#include "Database.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// Defined in this order: a recordset refers to its connection.
Connection cnDatabase(QStringLiteral("brevalto"),
                      {QStringLiteral("Fatture"), QStringLiteral("Clienti"), QStringLiteral("DatiIntestazione")});
Recordset rsFatture(cnDatabase);
Recordset rsClienti(cnDatabase);
Recordset rsIntestazione(cnDatabase);
Recordset rsFattureStampa(cnDatabase);
Connection cnComuni(QStringLiteral("comuni"), {QStringLiteral("Comuni")}, true);

namespace {
QSqlDatabase database(const Connection& connection)
{
    return QSqlDatabase::database(connection.connectionName(), false);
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

Connection::Connection(QString name, QStringList requiredTables, bool readOnly)
    : m_name(std::move(name)), m_requiredTables(std::move(requiredTables)), m_readOnly(readOnly)
{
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
        QSqlDatabase db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                         : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(info.absoluteFilePath());
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
        if (m_readOnly)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setConnectOptions(options);
        if (db.open()) {
            // A file that is not a database fails at its first statement; the required tables
            // must be there, as the program never creates them.
            QSqlQuery probe(db);
            if (probe.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"))) {
                QStringList tables;
                while (probe.next())
                    tables << probe.value(0).toString().toLower();
                ok = true;
                for (const QString& required : std::as_const(m_requiredTables))
                    ok = ok && tables.contains(required.toLower());
            }
            if (ok && !m_readOnly) {
                QSqlQuery pragma(db);
                pragma.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
            }
            probe.finish();
            if (!ok)
                db.close();
        }
    }
    if (!ok) {
        QSqlDatabase::removeDatabase(m_name);
        return false;
    }
    m_open = true;
    m_path = info.absoluteFilePath();
    return true;
}

void Connection::close()
{
    if (QSqlDatabase::contains(m_name)) {
        {
            QSqlDatabase db = database(*this);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    m_open = false;
    m_path.clear();
}

void Connection::beginTransaction()
{
    if (!m_open)
        throw DbError(QStringLiteral("Nessun database aperto."));
    QSqlDatabase db = database(*this);
    if (!db.transaction())
        throw DbError(errorText(db.lastError()));
}

void Connection::commit()
{
    QSqlDatabase db = database(*this);
    if (!m_open || !db.commit())
        throw DbError(errorText(db.lastError()));
}

void Connection::rollback()
{
    if (m_open)
        database(*this).rollback();
}

int Connection::execute(const QString& sql, const QVariantList& values)
{
    if (!m_open)
        throw DbError(QStringLiteral("Nessun database aperto."));
    QSqlQuery query(database(*this));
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

Recordset::Recordset(Connection& connection) : m_connection(connection) {}
Recordset::~Recordset() = default;

void Recordset::Open(const QString& sql, const QVariantList& values)
{
    if (m_query)
        throw DbError(QStringLiteral("Operazione non consentita se l'oggetto è aperto."));
    if (!m_connection.isOpen())
        throw DbError(QStringLiteral("Nessun database aperto."));
    auto query = std::make_unique<QSqlQuery>(database(m_connection));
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

QSqlRecord Recordset::Row() const
{
    requireOpen();
    if (m_eof)
        throw DbError(QStringLiteral("BOF o EOF è True oppure il record corrente è stato eliminato."));
    return m_query->record();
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

bool PrimaRiga(Recordset& rs, const QString& sql, const QVariantList& values,
               const std::function<void(const Recordset&)>& leggi)
{
    ChiudiRecordsetCondivisi();
    try {
        rs.Open(sql, values);
        const bool trovata = !rs.EOF_();
        if (trovata)
            leggi(rs);
        ChiudiRecordsetCondivisi();
        return trovata;
    } catch (const DbError&) {
        ChiudiRecordsetCondivisi();
        throw;
    }
}

std::optional<QVariant> PrimoValore(Recordset& rs, const QString& sql, const QVariantList& values)
{
    std::optional<QVariant> valore;
    PrimaRiga(rs, sql, values, [&valore](const Recordset& riga) { valore = riga.ValueAt(0); });
    return valore;
}

std::optional<QString> PrimoTesto(Recordset& rs, const QString& sql, const QVariantList& values)
{
    const std::optional<QVariant> v = PrimoValore(rs, sql, values);
    if (!v)
        return std::nullopt;
    return v->isNull() ? QString() : v->toString();
}

int Esegui(const QString& sql, const QVariantList& values)
{
    ChiudiRecordsetCondivisi();
    int righe = 0;
    try {
        righe = cnDatabase.execute(sql, values);
    } catch (const DbError&) {
        ChiudiRecordsetCondivisi();
        throw;
    }
    ChiudiRecordsetCondivisi();
    return righe;
}

namespace {
QStringList quoted(const QStringList& columns, const QString& suffix)
{
    QStringList names;
    for (const QString& c : columns)
        names << QLatin1Char('"') + c + QLatin1Char('"') + suffix;
    return names;
}
} // namespace

QString InsertStatement(const QString& table, const QStringList& columns)
{
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, quoted(columns, QString()).join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

QString UpdateStatement(const QString& table, const QStringList& columns, const QString& key)
{
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3=?")
        .arg(table, quoted(columns, QStringLiteral("=?")).join(QLatin1Char(',')), key);
}
