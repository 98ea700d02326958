#include "Database.h"

#include "CopiaDatabaseSQLite.h"
#include "FunzioniTesto.h"
#include "IdentitaFile.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <sqlite3.h>

namespace {
// The tables of the program's database, which the program never creates.
const QStringList kTabelleProgramma = {QStringLiteral("Fatture"), QStringLiteral("Clienti"),
                                       QStringLiteral("DatiIntestazione")};
const QString kCheckConnectionName = QStringLiteral("brevalto-verifica");
// How long a statement waits for another program to let go of the database.
int g_busyTimeoutMs = 5000;

QSqlDatabase database(const Connection& connection)
{
    return QSqlDatabase::database(connection.connectionName(), false);
}

void bindValues(QSqlQuery& query, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
}

// SQLite's "busy" (its text reads "database is locked"): another program holds the database.
bool heldByAnotherProgram(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xFF;
    return (ok && code == 5) || error.databaseText().contains(QLatin1String("database is locked"));
}

QString errorText(const QSqlError& error)
{
    if (heldByAnotherProgram(error))
        return QStringLiteral("Il database è in uso da un altro programma. Riprovare più tardi.");
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    return text;
}

// What opening a file as a connection's database found.
struct Esame {
    bool delProgramma = false; // an SQLite database with the required tables
    QString danno;             // the first problem of the quick integrity check; empty when none
    QString errore;            // why the file is not such a database; empty when it is
    QString nonFile;           // what lies beside the file, that is no file, and kept it closed
};

// Opens the connection `name` on `file` (an existing file) and examines it: the required tables
// must be there, as the program never creates them, and with `controllo` the quick integrity
// check runs. The connection stays open when the file holds the tables.
Esame apriEdEsamina(const QString& name, const QString& file, const QStringList& tabelle, bool readOnly,
                    bool controllo)
{
    Esame esame;
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(g_busyTimeoutMs)
                         + (readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    bool aperto = false;
    esame.nonFile = ApriConnessioneSQLite(file, [&db, &aperto](const QString& reale) {
        db.setDatabaseName(reale);
        aperto = db.open();
    });
    if (!esame.nonFile.isEmpty()) {
        esame.errore = AvvisoNonFileAccanto(esame.nonFile);
        return esame;
    }
    if (!aperto) {
        esame.errore = errorText(db.lastError());
        return esame;
    }
    {
        // A file that is not a database fails at its first statement.
        QSqlQuery probe(db);
        if (probe.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"))) {
            QStringList tables;
            while (probe.next())
                tables << probe.value(0).toString().toLower();
            esame.delProgramma = true;
            for (const QString& richiesta : tabelle) {
                if (!tables.contains(richiesta.toLower())) {
                    esame.delProgramma = false;
                    esame.errore = QStringLiteral("no such table: ") + richiesta;
                    break;
                }
            }
        } else {
            esame.errore = errorText(probe.lastError());
        }
    }
    if (esame.delProgramma && controllo) {
        QSqlQuery check(db);
        if (!check.exec(QStringLiteral("PRAGMA quick_check"))) {
            esame.danno = errorText(check.lastError());
        } else if (check.next()) {
            // The first problem found, without the heading that names the schema.
            const QString first = check.value(0).toString();
            if (first != QLatin1String("ok")) {
                QStringList lines = first.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                if (lines.size() > 1 && lines.first().startsWith(QLatin1String("***")))
                    lines.removeFirst();
                esame.danno = lines.value(0, first);
            }
        } else {
            esame.danno = QStringLiteral("controllo di integrità senza risultato");
        }
    }
    if (!esame.delProgramma)
        db.close();
    return esame;
}
} // namespace

// Defined in this order: a recordset refers to its connection.
Connection cnDatabase(QStringLiteral("brevalto"), kTabelleProgramma);
Recordset rsFatture(cnDatabase);
Recordset rsClienti(cnDatabase);
Recordset rsIntestazione(cnDatabase);
Recordset rsFattureStampa(cnDatabase);
Connection cnComuni(QStringLiteral("comuni"), {QStringLiteral("Comuni")}, true);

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
    m_nonFileAccanto.clear();
    if (m_open) {
        m_openError = QStringLiteral("Il database è già aperto.");
        return false;
    }
    // SQLite would create a missing file: only an existing regular file is opened.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile()) {
        m_openError = QStringLiteral("Impossibile trovare il file '%1'.").arg(path);
        return false;
    }
    const QString file = info.absoluteFilePath();
    QString notice;
    bool ok = false;
    QString errore;
    if (m_readOnly) {
        const Esame esame = apriEdEsamina(m_name, file, m_requiredTables, true, false);
        ok = esame.delProgramma;
        errore = esame.errore;
        m_nonFileAccanto = esame.nonFile;
    } else {
        // SQLite writes its journal beside the database: both the file and its folder must be
        // writable for a change to be stored.
        const bool writable = info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
        const Esame esame = apriEdEsamina(m_name, file, m_requiredTables, !writable, true);
        ok = esame.delProgramma;
        errore = esame.errore;
        m_nonFileAccanto = esame.nonFile;
        if (ok && !esame.danno.isEmpty()) {
            notice = QStringLiteral("Il database è danneggiato: ") + esame.danno + QStringLiteral("\r\n")
                     + QStringLiteral("È stato aperto in sola lettura: nessuna modifica potrà essere salvata.");
            if (writable) {
                database(*this).close();
                const Esame solaLettura = apriEdEsamina(m_name, file, m_requiredTables, true, false);
                ok = solaLettura.delProgramma;
                errore = solaLettura.errore;
                m_nonFileAccanto = solaLettura.nonFile;
            }
        } else if (ok && !writable) {
            notice = QStringLiteral("Il database è in sola lettura: nessuna modifica potrà essere salvata.");
        }
        if (ok) {
            QSqlQuery pragma(database(*this));
            pragma.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
        }
    }
    if (!ok) {
        QSqlDatabase::removeDatabase(m_name);
        m_openError = errore;
        return false;
    }
    // Texts are searched through SIMILE, which folds the case of every letter. Should it ever
    // fail to register, the database still opens and a search reports the missing function.
    RegistraFunzioniTesto(m_name);
    m_open = true;
    m_path = file;
    m_notice = notice;
    m_openError.clear();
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
    m_notice.clear();
}

void DatabaseSeam::setBusyTimeout(int milliseconds)
{
    g_busyTimeoutMs = milliseconds;
}

QString ApriConnessioneSQLite(const QString& percorso, const std::function<void(const QString&)>& apri)
{
    const QString file = FileRaggiunto(percorso);
    const QString nonFile = NonFileAccanto(file);
    if (nonFile.isEmpty())
        apri(file);
    return nonFile;
}

int AttesaAltroProgrammaMs()
{
    return g_busyTimeoutMs;
}

sqlite3* SQLiteHandle(const QString& connectionName)
{
    const QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

bool Connection::inTransaction() const
{
    sqlite3* sqlite = SQLiteHandle(m_name);
    return sqlite && sqlite3_get_autocommit(sqlite) == 0;
}

void Connection::rollbackAll()
{
    if (!inTransaction())
        return;
    QSqlQuery rollback(database(*this));
    rollback.exec(QStringLiteral("ROLLBACK"));
    if (inTransaction())
        throw DbError(QStringLiteral("Impossibile annullare le modifiche in corso: ")
                      + errorText(rollback.lastError()));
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
    if (!m_open)
        throw DbError(QStringLiteral("Nessun database aperto."));
    if (!db.commit()) {
        // SQLite keeps a refused commit's transaction open, to be tried again.
        const DbError error(errorText(db.lastError()));
        rollbackAll();
        throw error;
    }
}

void Connection::rollback()
{
    if (m_open)
        rollbackAll();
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
    // Alone, the savepoint is the whole transaction: its release is the commit, which SQLite
    // keeps open when it is refused, so anything that fails rolls all of it back.
    const bool alone = !inTransaction();
    execute(QStringLiteral("SAVEPOINT ") + name);
    try {
        writes();
        execute(QStringLiteral("RELEASE SAVEPOINT ") + name);
    } catch (...) {
        if (alone) {
            rollbackAll();
        } else {
            try {
                execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
                execute(QStringLiteral("RELEASE SAVEPOINT ") + name);
            } catch (const DbError&) {
                // The caller's transaction, which gets the error, rolls back what is left.
            }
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
    try {
        fetchFirst();
    } catch (const DbError&) {
        Close();
        throw;
    }
}

void Recordset::Close()
{
    if (m_query) {
        m_query->finish();
        m_query.reset();
    }
    m_columnNames.clear();
    m_eof = true;
}

void Recordset::requireOpen() const
{
    if (!m_query)
        throw DbError(QStringLiteral("Operazione non consentita se l'oggetto è chiuso."));
}

void Recordset::fetchFirst()
{
    // The columns are the same on every row: their names are read once, not with each field.
    const QSqlRecord record = m_query->record();
    m_columnNames.clear();
    for (int i = 0; i < record.count(); ++i)
        m_columnNames << record.fieldName(i);
    step();
}

void Recordset::step()
{
    m_eof = !m_query->next();
    // The rows end both at the last row and at a step that fails part way: only the error tells.
    if (m_eof && m_query->lastError().isValid())
        throw DbError(errorText(m_query->lastError()));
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
    step();
}

QVariant Recordset::Value(const QString& name) const
{
    requireOpen();
    if (m_eof)
        throw DbError(QStringLiteral("BOF o EOF è True oppure il record corrente è stato eliminato."));
    // Column names compare without regard to case, as the database's do.
    for (int index = 0; index < m_columnNames.size(); ++index) {
        if (m_columnNames[index].compare(name, Qt::CaseInsensitive) == 0)
            return m_query->value(index);
    }
    throw DbError(QStringLiteral("Impossibile trovare l'elemento nell'insieme: %1.").arg(name));
}

QVariant Recordset::ValueAt(int column) const
{
    requireOpen();
    if (m_eof)
        throw DbError(QStringLiteral("BOF o EOF è True oppure il record corrente è stato eliminato."));
    if (column < 0 || column >= m_columnNames.size())
        throw DbError(QStringLiteral("Impossibile trovare l'elemento nell'insieme: %1.").arg(column));
    return m_query->value(column);
}

const QStringList& Recordset::ColumnNames() const
{
    requireOpen();
    return m_columnNames;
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

bool DatabaseDelProgramma(const QString& path, bool integro)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return false;
    RiportaAllUltimoSalvataggio(info.absoluteFilePath());
    bool ok = false;
    {
        const Esame esame =
            apriEdEsamina(kCheckConnectionName, info.absoluteFilePath(), kTabelleProgramma, true, integro);
        ok = esame.delProgramma && esame.danno.isEmpty();
        QSqlDatabase::database(kCheckConnectionName, false).close();
    }
    QSqlDatabase::removeDatabase(kCheckConnectionName);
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

bool RiapriDatabase(const QString& path, bool (*apri)(const QString&))
{
    const QString before = QFileInfo(cnDatabase.path()).canonicalFilePath();
    ChiudiDatabase();
    const bool ok = apri(path);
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
