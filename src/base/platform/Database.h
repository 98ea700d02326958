#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QSqlQuery;
class QSqlRecord;
struct sqlite3;

// Database files over SQLite, each reached through a named connection, and the results read from
// them.
//
// A statement runs by opening a Recordset on its text with bound values; a query's rows are read
// forward: move first (which runs the query again), move next, test the end, read a field by its
// column name. A change (INSERT, UPDATE, DELETE) leaves the recordset closed. Every failing
// statement throws DbError; a caller that goes on after a failure catches it around that step.
//
// The program's database is cnDatabase, with the shared recordsets rsFatture, rsClienti,
// rsIntestazione and rsFattureStampa on it; the towns database is cnComuni, read-only. Another
// database gets a Connection of its own, with a name of its own, and Recordsets bound to it.

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message);
    // The database's own text, or, when another program holds the database, a sentence saying so.
    QString text() const { return m_text; }

private:
    QString m_text;
};

class Connection {
public:
    // A connection named `name` (unique in the program) to a database file that must hold the
    // tables `requiredTables` (compared without regard to case). A read-only connection opens the
    // file read-only: no statement can change it.
    Connection(QString name, QStringList requiredTables, bool readOnly = false);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the database file at `path`. Never creates a file: a missing file, a file that is not
    // an SQLite database or lacks a required table, an empty path or an already open connection
    // give false, and so does a file beside which lies something that is no file where SQLite keeps
    // its journal or log (NonFileAccanto), which SQLite never gets to open: nonFileAccanto() then
    // names it, and openError() holds the message for the user (AvvisoNonFileAccanto). A read-only
    // connection opens the file read-only. Another connection opens it read-only when it fails
    // SQLite's quick integrity check or the program may not write it (the file or its folder is
    // read-only), so that nothing more is written into it; notice() then says why.
    bool open(const QString& path);
    // Closes the file. The recordsets bound to this connection must be closed first.
    void close();
    bool isOpen() const { return m_open; }
    // True when no statement can change the file: asked for, or forced (notice()).
    bool isReadOnly() const { return m_readOnly || !m_notice.isEmpty(); }
    QString path() const { return m_path; }
    QString connectionName() const { return m_name; }
    // For the user, once, when a database has been opened read-only against the program's wish:
    // why; otherwise empty.
    QString notice() const { return m_notice; }
    // Why the last open() failed, in the database's own words where it gave any ("file is not a
    // database", "no such table: Comuni"); empty after a successful one.
    QString openError() const { return m_openError; }
    // What the last open() found beside the file, that is no file (NonFileAccanto), and kept it
    // from being opened; empty when nothing did.
    QString nonFileAccanto() const { return m_nonFileAccanto; }

    // Several writes that belong together: all or nothing. Throws DbError. A commit that fails
    // (another program reading the database keeps it from being written) rolls the whole
    // transaction back before it throws: the connection never stays inside a transaction that a
    // later write would silently join.
    void beginTransaction();
    void commit();
    void rollback();

    // Runs a change directly; returns the rows it touched. Throws DbError.
    int execute(const QString& sql, const QVariantList& values = {});

    // Runs `writes` inside a savepoint named `name` (an identifier fixed in the code): when they
    // throw, everything they wrote is undone and the error is thrown on. Inside a caller's
    // transaction it joins that transaction, so the caller's rollback also undoes them; alone it
    // commits them when they succeed, and when that commit is refused everything is rolled back
    // and the error thrown.
    void inSavepoint(const QString& name, const std::function<void()>& writes);

private:
    // True while a transaction is open on the connection (SQLite is out of its autocommit mode).
    bool inTransaction() const;
    // Rolls back the open transaction, if any. Throws DbError when the connection is still inside
    // one afterwards.
    void rollbackAll();

    QString m_name;
    QStringList m_requiredTables;
    bool m_readOnly = false;
    bool m_open = false;
    QString m_path;
    QString m_notice;
    QString m_openError;
    QString m_nonFileAccanto;
};

// Test seam: how long a statement waits for another program to let go of the database before it
// fails as busy; the program waits 5 seconds. A connection takes the value when it opens.
class DatabaseSeam {
public:
    static void setBusyTimeout(int milliseconds);
};

// The one door through which the program opens an SQLite connection on a database file: the
// connections of Connection and those of the copies (CopiaDatabaseSQLite.h). SQLite follows the
// links that name a database to the file they lead to (FileRaggiunto) and opens whatever
// lies beside that file under the names of its journal, log and shared memory: on a named pipe it
// waits for ever. `apri` is called with that file only when nothing that is no file lies there;
// otherwise nothing is opened, and the result is what lies there (NonFileAccanto), for the message
// (AvvisoNonFileAccanto). Empty when `apri` was called.
QString ApriConnessioneSQLite(const QString& percorso, const std::function<void(const QString& file)>& apri);

// How long a statement waits for another program to let go of a database (DatabaseSeam); the
// copies through SQLite (CopiaDatabaseSQLite.h) wait as long.
int AttesaAltroProgrammaMs();

// The program's database (brevalto.mdb or the file the user opened), with the tables Clienti,
// Fatture and DatiIntestazione.
extern Connection cnDatabase;

class Recordset {
public:
    // A recordset on `connection`: every statement it opens runs there.
    explicit Recordset(Connection& connection = cnDatabase);
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;
    ~Recordset();

    // Runs a statement on its connection. Numbers in `values` are bound as numbers, texts as
    // texts. Throws DbError when the recordset is already open, when no database is open or when
    // the statement fails. A query leaves the recordset open on its first row (or at its end).
    void Open(const QString& sql, const QVariantList& values = {});
    // Closes the result; closing a closed recordset does nothing.
    void Close();
    bool isOpen() const { return m_query != nullptr; }

    // True when there is no current row. Throws DbError on a closed recordset.
    bool EOF_() const;
    // Both throw DbError when reading the row fails (the result then stands at its end).
    void MoveFirst();
    void MoveNext();
    // Always -1: the result is read forward only and its size is not known.
    int RecordCount() const { return -1; }

    // The field of the current row as text; a NULL reads as the empty text. Throws DbError when
    // there is no current row or no such column.
    QString Field(const QString& name) const;
    QVariant Value(const QString& name) const;
    // The field at a column position of the current row.
    QVariant ValueAt(int column) const;
    // The names of the result's columns, in their order (read once for the whole result).
    const QStringList& ColumnNames() const;
    // The current row: its column names and values. Throws DbError when there is no current row.
    QSqlRecord Row() const;

private:
    void requireOpen() const;
    void fetchFirst();
    // Moves to the next row; throws DbError when the step fails.
    void step();

    Connection& m_connection;
    std::unique_ptr<QSqlQuery> m_query;
    QStringList m_columnNames;
    bool m_eof = true;
};

// The shared recordsets of the program's database.
extern Recordset rsFatture;
extern Recordset rsClienti;
extern Recordset rsIntestazione;
extern Recordset rsFattureStampa;

// The towns database Comuni.mdb, with the table Comuni (COMU_DESCR, COMU_PROV, COMU_COD), as a
// read-only Connection with recordsets of its own. ApriComuni (clients/Comuni.h) opens it, with
// the program's messages, and CercaComune seeks on it with a Recordset.
extern Connection cnComuni;

// The database-open flag: on after a successful ApriDatabase, off after a failed one and after
// the user closes the database. The main window shows it as the enabled state of its "Chiudi"
// command.
class DatabaseFlag : public QObject {
    Q_OBJECT
public:
    static DatabaseFlag& instance();
    static bool isOn();
    static void set(bool on);

signals:
    void changed(bool on);

private:
    bool m_on = false;
};

// The open database became another file, or its file was replaced by a copy (a restore, an
// import): what the windows show came from a database that is no longer open, and they are told
// through `switched`. Closing and opening the same file again is no such switch.
class DatabaseSwitch : public QObject {
    Q_OBJECT
public:
    static DatabaseSwitch& instance();
    static void announce();

signals:
    void switched();
};

// Opens the shared connection on `path`; sets the flag and returns the result, without a message.
// An open connection is left as it is (the result is then false).
bool ApriDatabase(const QString& path);
// True when the file at `path` opens as the program's database, with its three tables. With
// `integro`, it must also pass SQLite's quick integrity check. False, without opening it, when
// something that is no file lies beside it (NonFileAccanto). The file is only read, but for
// what another program left beside it (the journal of a save it did not finish, its write-ahead
// log), which SQLite takes back into the file first, bringing it to its last save.
bool DatabaseDelProgramma(const QString& path, bool integro = false);
// Closes the shared recordsets and the connection. The flag is left as it is.
void ChiudiDatabase();
// Closes the open database and opens `path` in its place, as ChiudiDatabase and ApriDatabase do;
// when the database then open is another file than the one open before, announces the switch.
// `apri` opens it (ApriDatabase, or a caller's opening that also tells the user something).
bool RiapriDatabase(const QString& path, bool (*apri)(const QString&) = ApriDatabase);
// Closes the four shared recordsets, ignoring errors.
void ChiudiRecordsetCondivisi();

// The way the program's statements run on a shared recordset: the shared recordsets are closed,
// the query runs on `rs`, its first row is read, and the shared recordsets are closed again, also
// when the statement fails (the DbError is then thrown on).
// PrimaRiga gives the first row to `leggi` and answers false when there is none; PrimoValore gives
// the first column of the first row (NULL as a null QVariant), nullopt when there is no row.
bool PrimaRiga(Recordset& rs, const QString& sql, const QVariantList& values,
               const std::function<void(const Recordset&)>& leggi);
std::optional<QVariant> PrimoValore(Recordset& rs, const QString& sql, const QVariantList& values = {});
// PrimoValore as text, a NULL read as the empty text.
std::optional<QString> PrimoTesto(Recordset& rs, const QString& sql, const QVariantList& values = {});
// A change (INSERT, UPDATE, DELETE) on the program's database, run the same way; returns the rows
// it touched.
int Esegui(const QString& sql, const QVariantList& values = {});

// The SQLite connection under the open connection named `connectionName`; null when there is no
// such open SQLite connection.
sqlite3* SQLiteHandle(const QString& connectionName);

// The texts of the two writes of a record: "INSERT INTO T ("a","b") VALUES (?,?)" and
// "UPDATE T SET "a"=?,"b"=? WHERE key=?", the columns quoted and in the given order.
QString InsertStatement(const QString& table, const QStringList& columns);
QString UpdateStatement(const QString& table, const QStringList& columns, const QString& key);
