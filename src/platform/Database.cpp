/*
 * Wraps one named Qt SQLite connection as cnDatabase, and forward-only queries as Recordset, with
 * four shared recordsets on top of it. Connection::open accepts only an existing file that holds
 * the fatture, clienti and datiintestazione tables, and runs a quick integrity check on it. It
 * opens read-only when the file or its folder cannot be written or the check finds damage, and
 * keeps a notice to show. Failures become DbError exceptions carrying SQLite's own text, or an
 * Italian message when another program holds the file. ApriDatabase, ChiudiDatabase and
 * RiapriDatabase drive the connection and notify the program through DatabaseFlag and
 * DatabaseSwitch.
 */
#include "Database.h"

#include "listings/FunzioniTesto.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// Globals shared by the whole program. Each recordset runs on cnDatabase's connection, which must
// be open when the recordset is opened.
Connection cnDatabase;
Recordset rsFatture;
Recordset rsClienti;
Recordset rsIntestazione;
Recordset rsFattureStampa;

namespace {
// A second connection name lets DatabaseDelProgramma examine another file while the program's
// database stays open.
const QString kConnectionName = QStringLiteral("brevalto");
const QString kCheckConnectionName = QStringLiteral("brevalto-verifica");

// Passing false fetches the named connection without trying to open it. The handle is invalid when
// the name is not registered.
QSqlDatabase database()
{
    return QSqlDatabase::database(kConnectionName, false);
}

// Binding is by position: values[0] fills the statement's first ? marker, and so on.
void bindValues(QSqlQuery& query, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
}

// SQLite's "busy" (its text reads "database is locked"): another program holds the database.
bool heldByAnotherProgram(const QSqlError& error)
{
    bool ok = false;
    // The low byte is SQLite's primary result code, so an extended code such as 261 (261 & 0xFF =
    // 5) also counts as busy. The text test covers an error that carries no number.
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

// What opening a file as the program's database found.
struct Esame {
    bool delProgramma = false; // an SQLite database with the three tables
    QString danno;             // the first problem of the quick integrity check; empty when none
};

// Opens the connection `name` on `file` (an existing file) and examines it: the three tables must
// be there, as the program never creates them, and with `controllo` the quick integrity check
// runs. The connection stays open when the file is the program's database.
Esame apriEdEsamina(const QString& name, const QString& file, bool readOnly, bool controllo)
{
    Esame esame;
    // Reuses a name that is already registered, as on the read-only reopen in Connection::open.
    // Otherwise it registers a new QSQLITE connection under that name.
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file);
    // SQLite waits up to 5000 ms for another connection's lock before reporting busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000")
                         + (readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    // A failed open returns delProgramma as false. The name stays registered, and each caller
    // removes it.
    if (!db.open())
        return esame;
    {
        // A file that is not a database fails at its first statement.
        QSqlQuery probe(db);
        // Table names are lowered before the test, so a table written "Fatture" counts too.
        if (probe.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"))) {
            QStringList tables;
            while (probe.next())
                tables << probe.value(0).toString().toLower();
            esame.delProgramma = tables.contains(QStringLiteral("fatture")) && tables.contains(QStringLiteral("clienti"))
                                 && tables.contains(QStringLiteral("datiintestazione"));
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
                // A reply of several lines whose first line starts with "***" loses that line. If
                // splitting leaves nothing, value(0, first) keeps the whole reply.
                QStringList lines = first.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                if (lines.size() > 1 && lines.first().startsWith(QLatin1String("***")))
                    lines.removeFirst();
                esame.danno = lines.value(0, first);
            }
        } else {
            esame.danno = QStringLiteral("controllo di integrità senza risultato");
        }
    }
    // Only a file accepted as the program's database is left open.
    if (!esame.delProgramma)
        db.close();
    return esame;
}
} // namespace

// The message is kept as a QString as well, so the Italian text comes back as it was given instead
// of from the std::string what().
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
    // A second open while one is open is refused, so the caller must close first.
    if (m_open || path.isEmpty())
        return false;
    // SQLite would create a missing file: only an existing regular file is opened.
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    // SQLite writes its journal beside the database: both the file and its folder must be
    // writable for a change to be stored.
    const bool writable = info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
    const QString file = info.absoluteFilePath();
    const Esame esame = apriEdEsamina(kConnectionName, file, !writable, true);
    bool ok = esame.delProgramma;
    QString notice;
    // When damage is found in a writable file, the file is reopened read-only with no second
    // check, so no change can be written. In every case the notice tells the user the database is
    // damaged.
    if (ok && !esame.danno.isEmpty()) {
        notice = QStringLiteral("Il database è danneggiato: ") + esame.danno + QStringLiteral("\r\n")
                 + QStringLiteral("È stato aperto in sola lettura: nessuna modifica potrà essere salvata.");
        if (writable) {
            database().close();
            // If this reopen fails, ok turns false, the connection is removed and open returns
            // false, and the notice is dropped.
            ok = apriEdEsamina(kConnectionName, file, true, false).delProgramma;
        }
    } else if (ok && !writable) {
        notice = QStringLiteral("Il database è in sola lettura: nessuna modifica potrà essere salvata.");
    }
    if (ok) {
        // SQLite keeps foreign_keys per connection, so this is set again at every open.
        QSqlQuery pragma(database());
        pragma.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    } else {
        // A rejected file leaves no registered connection, and m_open stays false.
        QSqlDatabase::removeDatabase(kConnectionName);
        return false;
    }
    m_open = true;
    m_path = file;
    m_notice = notice;
    return true;
}

void Connection::close()
{
    if (QSqlDatabase::contains(kConnectionName)) {
        {
            // The handle lives in an inner block so it is destroyed before removeDatabase, which
            // Qt needs when no copy of the connection is still in use.
            QSqlDatabase db = database();
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(kConnectionName);
    }
    // The state is cleared even when no connection was registered.
    m_open = false;
    m_path.clear();
    m_notice.clear();
}

void Connection::beginTransaction()
{
    if (!m_open)
        throw DbError(QStringLiteral("Nessun database aperto."));
    QSqlDatabase db = database();
    if (!db.transaction())
        throw DbError(errorText(db.lastError()));
}

// This also throws when nothing is open, taking its text from whatever lastError the handle holds.
void Connection::commit()
{
    QSqlDatabase db = database();
    if (!m_open || !db.commit())
        throw DbError(errorText(db.lastError()));
}

// Does nothing when closed and ignores its own failure, so error paths can call it
// unconditionally.
void Connection::rollback()
{
    if (m_open)
        database().rollback();
}

// The values fill the ? markers in order, and the result is the number of rows the statement
// changed.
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

// Runs writes inside a SAVEPOINT. On a DbError it rolls back to the savepoint, releases it and
// rethrows, so an enclosing transaction keeps the changes made before this one.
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

// Opening a recordset that is already open throws, so Close must come first. A statement that
// changes data runs here but leaves the recordset closed.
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
    // Moves to the first row at once, so EOF_ is already true for an empty result.
    fetchFirst();
}

void Recordset::Close()
{
    if (m_query) {
        m_query->finish();
        m_query.reset();
    }
    // While closed, m_eof is true, although EOF_ itself throws on a closed recordset.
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
    // Reruns with the values bound at Open, so the same rows return unless the data has changed
    // meanwhile.
    if (!m_query->exec())
        throw DbError(errorText(m_query->lastError()));
    fetchFirst();
}

void Recordset::MoveNext()
{
    requireOpen();
    // Moving past the last row throws, so a loop must test EOF_ before each MoveNext.
    if (m_eof)
        throw DbError(QStringLiteral("BOF o EOF è True oppure il record corrente è stato eliminato."));
    m_eof = !m_query->next();
}

QVariant Recordset::Value(const QString& name) const
{
    requireOpen();
    if (m_eof)
        throw DbError(QStringLiteral("BOF o EOF è True oppure il record corrente è stato eliminato."));
    // The column is looked up by name on every call, and QSqlRecord compares field names without
    // regard to case.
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

// A NULL becomes an empty string, so a missing value and an empty text read alike.
QString Recordset::Field(const QString& name) const
{
    const QVariant v = Value(name);
    return v.isNull() ? QString() : v.toString();
}

DatabaseFlag& DatabaseFlag::instance()
{
    // A function-local static, created on first use and shared by every caller.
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
    // changed is emitted only when the state flips, so repeated failed opens notify once.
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
    // Listeners learn the outcome, success or failure, from DatabaseFlag's changed signal.
    DatabaseFlag::set(ok);
    return ok;
}

// Examines another file read-only on its own connection, leaving the open database untouched. With
// integro set, the quick check must also find no damage.
bool DatabaseDelProgramma(const QString& path, bool integro)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return false;
    bool ok = false;
    {
        const Esame esame = apriEdEsamina(kCheckConnectionName, info.absoluteFilePath(), true, integro);
        ok = esame.delProgramma && esame.danno.isEmpty();
        // The handle is closed within this block, before removeDatabase drops the name.
        QSqlDatabase::database(kCheckConnectionName, false).close();
    }
    QSqlDatabase::removeDatabase(kCheckConnectionName);
    return ok;
}

bool NomeDiGiornaleSQLite(const QString& fileName)
{
    // SQLite's side files: rollback journal, write-ahead log and shared-memory index. For example,
    // "dati.db-WAL" matches, since the case is ignored.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        if (fileName.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    }
    return false;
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
    // Canonical paths are compared, so reaching the same file through a link or ".." announces no
    // switch. With no database open before, the canonical path is empty, so any successful open
    // announces a switch.
    const QString before = QFileInfo(cnDatabase.path()).canonicalFilePath();
    ChiudiDatabase();
    const bool ok = apri(path);
    if (ok && QFileInfo(cnDatabase.path()).canonicalFilePath() != before)
        DatabaseSwitch::announce();
    return ok;
}
