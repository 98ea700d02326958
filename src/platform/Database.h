#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

class QSqlQuery;

// The program's one database connection and its shared results, over SQLite.
//
// A statement runs by opening a Recordset on its text with bound values; a query's rows are read
// forward: move first (which runs the query again), move next, test the end, read a field by its
// column name. A change (INSERT, UPDATE, DELETE) leaves the recordset closed. Every failing
// statement throws DbError; a caller that goes on after a failure catches it around that step.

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
    // Opens the database file at `path`. Never creates a file: a missing file, a file that is not
    // an SQLite database or lacks the program's tables, an empty path or an already open
    // connection give false. A database that fails SQLite's quick integrity check, or one the
    // program may not write (the file or its folder is read-only), is opened read-only, so that
    // nothing more is written into it; notice() then says why.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_open; }
    QString path() const { return m_path; }
    bool isReadOnly() const { return !m_notice.isEmpty(); }
    // For the user, once, when a database has been opened read-only: why; otherwise empty.
    QString notice() const { return m_notice; }
    QString connectionName() const;

    // Several writes that belong together: all or nothing. Throws DbError.
    void beginTransaction();
    void commit();
    void rollback();

    // Runs a change directly; returns the rows it touched. Throws DbError.
    int execute(const QString& sql, const QVariantList& values = {});

    // Runs `writes` inside a savepoint named `name` (an identifier fixed in the code): when they
    // throw, everything they wrote is undone and the error is thrown on. Inside a caller's
    // transaction it joins that transaction, so the caller's rollback also undoes them; alone it
    // commits them when they succeed.
    void inSavepoint(const QString& name, const std::function<void()>& writes);

private:
    bool m_open = false;
    QString m_path;
    QString m_notice;
};

class Recordset {
public:
    Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;
    ~Recordset();

    // Runs a statement on the shared connection. Numbers in `values` are bound as numbers, texts as
    // texts. Throws DbError when the recordset is already open, when no database is open or when
    // the statement fails. A query leaves the recordset open on its first row (or at its end).
    void Open(const QString& sql, const QVariantList& values = {});
    // Closes the result; closing a closed recordset does nothing.
    void Close();
    bool isOpen() const { return m_query != nullptr; }

    // True when there is no current row. Throws DbError on a closed recordset.
    bool EOF_() const;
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

private:
    void requireOpen() const;
    void fetchFirst();

    std::unique_ptr<QSqlQuery> m_query;
    bool m_eof = true;
};

// The shared connection and recordsets.
extern Connection cnDatabase;
extern Recordset rsFatture;
extern Recordset rsClienti;
extern Recordset rsIntestazione;
extern Recordset rsFattureStampa;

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
// `integro`, it must also pass SQLite's quick integrity check. The file is only read.
bool DatabaseDelProgramma(const QString& path, bool integro = false);
// True for a file name SQLite takes for the leftover journal of the database beside it (a name
// ending in "-journal", "-wal" or "-shm"): SQLite deletes such a file when it opens that database.
bool NomeDiGiornaleSQLite(const QString& fileName);
// Closes the shared recordsets and the connection. The flag is left as it is.
void ChiudiDatabase();
// Closes the open database and opens `path` in its place, as ChiudiDatabase and ApriDatabase do;
// when the database then open is another file than the one open before, announces the switch.
// `apri` opens it (ApriDatabase, or a caller's opening that also tells the user something).
bool RiapriDatabase(const QString& path, bool (*apri)(const QString&) = ApriDatabase);
// Closes the four shared recordsets, ignoring errors.
void ChiudiRecordsetCondivisi();
