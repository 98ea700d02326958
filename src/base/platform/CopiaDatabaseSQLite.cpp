#include "CopiaDatabaseSQLite.h"

#include "Database.h"
#include "IdentitaFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace {
// An SQLite connection of its own, closed when it goes out of scope.
class ConnessioneSQLite {
public:
    // Opened through the program's one door to SQLite (ApriConnessioneSQLite): none while
    // something that is no file lies beside the database.
    ConnessioneSQLite(const QString& file, int modo)
    {
        ApriConnessioneSQLite(file, [this, modo](const QString& reale) {
            if (sqlite3_open_v2(QFile::encodeName(reale).constData(), &m_db, modo, nullptr) != SQLITE_OK) {
                sqlite3_close(m_db);
                m_db = nullptr;
            }
        });
    }
    ~ConnessioneSQLite() { chiudi(); }
    ConnessioneSQLite(const ConnessioneSQLite&) = delete;
    ConnessioneSQLite& operator=(const ConnessioneSQLite&) = delete;

    sqlite3* db() const { return m_db; }
    bool esegui(const char* sql) const
    {
        return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // The first column of the first row of `sql`; empty when it fails or gives no row.
    QString valore(const char* sql) const
    {
        sqlite3_stmt* statement = nullptr;
        QString risultato;
        if (m_db && sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            risultato = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return risultato;
    }
    // False when the file could not be closed cleanly.
    bool chiudi()
    {
        const bool chiuso = sqlite3_close(m_db) == SQLITE_OK;
        m_db = nullptr;
        return chiuso;
    }

private:
    sqlite3* m_db = nullptr;
};

// The name SQLite gives the file beside the database at `percorso` that ends in `suffisso` (its
// journal "-journal", its log "-wal", the log's shared memory "-shm"): SQLite follows the links
// that name a database, and keeps these files beside the file they lead to (FileRaggiunto).
QString accanto(const QString& percorso, const char* suffisso)
{
    return FileRaggiunto(percorso) + QLatin1String(suffisso);
}

// How a rollback journal begins (SQLite's file format): SQLite ignores a file of its name that
// begins otherwise.
const QByteArray kInizioGiornale("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);

// The first `byte` bytes of `file`: empty when there is no file; nullopt when what is there
// cannot be read, or is no regular file (opening a pipe could wait for ever).
std::optional<QByteArray> inizioDi(const QString& file, int byte)
{
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink())
        return QByteArray();
    QFile f(file);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.read(byte);
}

// True when the rollback journal of a save lies beside `percorso`, or a file of its name that
// cannot be read.
bool giornaleAccanto(const QString& percorso)
{
    const std::optional<QByteArray> journal = inizioDi(accanto(percorso, "-journal"), 8);
    return !journal || *journal == kInizioGiornale;
}
} // namespace

void RiportaAllUltimoSalvataggio(const QString& file)
{
    if (!GiornaleSQLiteAccanto(file))
        return;
    ConnessioneSQLite connessione(file, SQLITE_OPEN_READWRITE);
    if (!connessione.db())
        return;
    sqlite3_busy_timeout(connessione.db(), AttesaAltroProgrammaMs());
    connessione.esegui("SELECT COUNT(*) FROM sqlite_master");
}

namespace {
// A part of the copy: the pages of about a megabyte.
constexpr qint64 kParteCopia = 1 << 20;

// Copies every page of the database of `sorgente` into that of `destinazione` with SQLite's online
// backup, a part at a time, telling `avanzamento` after each part; `pagina` is the source's page
// size. The number of pages copied; -1 when the copy failed or `avanzamento` stopped it, and then
// nothing of it is committed to the destination. The last step commits the copy: with `finale`
// (the destination is the file the caller means to write, not a copy of its own still to be
// checked) `avanzamento` learns it, but its answer no longer counts, as the destination holds the
// copy whole.
qint64 copiaPagine(sqlite3* destinazione, sqlite3* sorgente, qint64 pagina,
                   const std::function<bool(qint64, qint64)>& avanzamento, bool finale)
{
    sqlite3_backup* backup = sqlite3_backup_init(destinazione, "main", sorgente, "main");
    if (!backup)
        return -1;
    const int paginePerParte = int(std::max<qint64>(1, kParteCopia / pagina));
    int passo = SQLITE_OK;
    bool interrotta = false;
    while (passo == SQLITE_OK) {
        passo = sqlite3_backup_step(backup, paginePerParte);
        if (passo != SQLITE_OK && passo != SQLITE_DONE)
            break;
        const qint64 totale = qint64(sqlite3_backup_pagecount(backup)) * pagina;
        const qint64 copiati = totale - qint64(sqlite3_backup_remaining(backup)) * pagina;
        if (avanzamento && !avanzamento(copiati, totale) && !(finale && passo == SQLITE_DONE)) {
            interrotta = true;
            break;
        }
    }
    const qint64 pagine = sqlite3_backup_pagecount(backup);
    // Finished before its end, the backup rolls back what it wrote.
    if (sqlite3_backup_finish(backup) != SQLITE_OK || passo != SQLITE_DONE || interrotta)
        return -1;
    return pagine;
}

// The page size of the database open on `connessione`; 0 when it cannot be read.
qint64 dimensionePagina(const ConnessioneSQLite& connessione)
{
    bool ok = false;
    const qint64 pagina = connessione.valore("PRAGMA page_size").toLongLong(&ok);
    return ok && pagina > 0 ? pagina : 0;
}

// True when `file` is empty or begins as every SQLite database does.
bool FileSQLite(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inizio = f.read(16);
    return f.size() == 0 || inizio == QByteArray("SQLite format 3", 16);
}
} // namespace

bool IstantaneaDatabase(const QString& origine, const QString& copia,
                        const std::function<bool(qint64, qint64)>& avanzamento)
{
    const QFileInfo info(origine);
    if (origine.isEmpty() || !info.isFile() || !QFileInfo(copia).isFile())
        return false;
    RiportaAllUltimoSalvataggio(info.absoluteFilePath());
    ConnessioneSQLite sorgente(info.absoluteFilePath(), SQLITE_OPEN_READONLY);
    if (!sorgente.db())
        return false;
    sqlite3_busy_timeout(sorgente.db(), AttesaAltroProgrammaMs());
    // The read transaction is the snapshot: held from the first page to the last, it keeps
    // another program's commit out of the database file (or, in write-ahead-log mode, out of what
    // this connection sees) until the copy is whole.
    if (!sorgente.esegui("BEGIN") || !sorgente.esegui("SELECT COUNT(*) FROM sqlite_master"))
        return false;
    const qint64 pagina = dimensionePagina(sorgente);
    if (pagina == 0)
        return false;

    ConnessioneSQLite destinazione(copia, SQLITE_OPEN_READWRITE);
    // The copy is not the database until it is whole: no journal of its own while it is written,
    // and no sync, which its writer makes once at the end.
    if (!destinazione.esegui("PRAGMA journal_mode=OFF") || !destinazione.esegui("PRAGMA synchronous=OFF"))
        return false;
    const qint64 pagine = copiaPagine(destinazione.db(), sorgente.db(), pagina, avanzamento, false);
    if (pagine < 0)
        return false;
    // The pages carry the source's journal mode: a copy of a database in write-ahead-log mode
    // would open in that mode, and a check of it would leave a log beside it.
    if (destinazione.valore("PRAGMA journal_mode=DELETE") != QLatin1String("delete") || !destinazione.chiudi())
        return false;
    sorgente.esegui("ROLLBACK");
    return QFileInfo(copia).size() == pagine * pagina;
}

ScritturaDatabase ScriviNelDatabase(const QString& origine, const QString& destinazione,
                                    const std::function<bool(qint64, qint64)>& avanzamento)
{
    if (!QFileInfo(destinazione).isFile() || !FileSQLite(destinazione))
        return ScritturaDatabase::NonDatabase;
    ConnessioneSQLite sorgente(origine, SQLITE_OPEN_READONLY);
    const qint64 pagina = dimensionePagina(sorgente);
    if (pagina == 0)
        return ScritturaDatabase::Fallita;

    ConnessioneSQLite file(destinazione, SQLITE_OPEN_READWRITE);
    if (!file.db())
        return ScritturaDatabase::Fallita;
    sqlite3_busy_timeout(file.db(), AttesaAltroProgrammaMs());
    // At its first read SQLite brings the file back to its last save: it rolls back the journal
    // of a save cut short, or takes in what a write-ahead log holds.
    const int lettura = sqlite3_exec(file.db(), "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if ((lettura & 0xFF) == SQLITE_NOTADB || (lettura & 0xFF) == SQLITE_CORRUPT)
        return ScritturaDatabase::NonDatabase;
    // A file in write-ahead-log mode leaves it, with its log moved into the file, only while no
    // other program has it open.
    if (lettura != SQLITE_OK || file.valore("PRAGMA journal_mode=DELETE") != QLatin1String("delete"))
        return ScritturaDatabase::Fallita;
    // The write is committed by the removal of its journal: with synchronous=EXTRA SQLite syncs
    // the folder after it, so that a write reported made stays made after a power cut.
    if (!file.esegui("PRAGMA synchronous=EXTRA"))
        return ScritturaDatabase::Fallita;
    // A journal still there after the first read is the one of another program saving into the
    // file right now: not this write's to take back.
    const bool giornaleAltrui = giornaleAccanto(destinazione);
    if (copiaPagine(file.db(), sorgente.db(), pagina, avanzamento, true) < 0) {
        // SQLite rolls back a write that failed, but not one it failed to write (a full disk):
        // then the file holds the former database only with the journal beside it, until a
        // program opens it for writing. Taken back now, the file is whole on its own.
        file.chiudi();
        if (giornaleAltrui || RiprendiGiornale(destinazione))
            return ScritturaDatabase::Fallita;
        return ScritturaDatabase::FallitaConGiornale;
    }
    // The last step committed the copy: the file holds it, however its closing goes.
    file.chiudi();
    return ScritturaDatabase::Scritta;
}

bool GiornaleSQLiteAccanto(const QString& percorso)
{
    // How a write-ahead log begins.
    const QByteArray registro[] = {QByteArray("\x37\x7f\x06\x82", 4), QByteArray("\x37\x7f\x06\x83", 4)};
    const std::optional<QByteArray> wal = inizioDi(accanto(percorso, "-wal"), 4);
    return giornaleAccanto(percorso) || !wal || *wal == registro[0] || *wal == registro[1];
}

QString NonFileAccanto(const QString& percorso)
{
    const QString file = FileRaggiunto(percorso);
    for (const char* suffisso : {"-journal", "-wal", "-shm"}) {
        const QString vicino = file + QLatin1String(suffisso);
        const QFileInfo info(vicino);
        if ((info.exists() || info.isSymLink()) && !info.isFile())
            return vicino;
    }
    return QString();
}

namespace {
// For the user: something that is no file lies at `nonFile` beside a database, and so `nonFatto`
// (what was not done with the database).
QString avvisoNonFile(const QString& nonFile, const QString& nonFatto)
{
    const QString nome = QDir::toNativeSeparators(nonFile);
    return QStringLiteral("Accanto al database c'è \"%1\", che non è un file ordinario (una pipe, una cartella, un "
                          "dispositivo o un collegamento interrotto): %2, perché \"%1\" verrebbe letto come suo "
                          "giornale e il programma potrebbe restare bloccato. Spostare o eliminare \"%1\" e riprovare.")
        .arg(nome, nonFatto);
}
} // namespace

QString AvvisoNonFileAccanto(const QString& nonFile)
{
    return avvisoNonFile(nonFile, QStringLiteral("il database non è stato aperto"));
}

QString AvvisoNonFileAccantoCopia(const QString& nonFile)
{
    return avvisoNonFile(nonFile, QStringLiteral("il database non è stato copiato"));
}

bool RiprendiGiornale(const QString& percorso)
{
    if (!NonFileAccanto(percorso).isEmpty())
        return false;
    if (!giornaleAccanto(percorso))
        return true;
    // SQLite would write the journal's pages into whatever file lies under the name.
    if (!QFileInfo(percorso).isFile() || !FileSQLite(percorso))
        return false;
    {
        // A connection that may write takes a hot journal back at its first read; one that
        // another program is still writing is no hot journal, and stays.
        ConnessioneSQLite connessione(percorso, SQLITE_OPEN_READWRITE);
        if (connessione.db()) {
            sqlite3_busy_timeout(connessione.db(), AttesaAltroProgrammaMs());
            connessione.esegui("SELECT COUNT(*) FROM sqlite_master");
        }
    }
    return !giornaleAccanto(percorso);
}

bool ScritturaInCorso(const QString& percorso)
{
    ConnessioneSQLite connessione(percorso, SQLITE_OPEN_READONLY);
    sqlite3_file* file = nullptr;
    if (!connessione.db()
        || sqlite3_file_control(connessione.db(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods)
        return false;
    // SQLite's own test of whether a journal is hot: a program that writes into the file holds
    // its write lock (the reserved lock, or more) from its first change to its commit.
    int bloccato = 0;
    return file->pMethods->xCheckReservedLock(file, &bloccato) == SQLITE_OK && bloccato != 0;
}

bool NomeDiGiornaleSQLite(const QString& fileName)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        if (fileName.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}
