/*
 * Tests how the program's database layer opens, refuses, reads and writes its SQLite files,
 * driving the shared connections cnDatabase and cnComuni and the shared recordsets rsClienti,
 * rsFatture, rsIntestazione and rsFattureStampa. init builds a fresh BaseTestEnv before each test
 * and cleanup drops it, while initTestCase shortens the busy wait once, so tests where another
 * process holds the file finish quickly. Most tests open the program's database through
 * env->openDatabase or ApriDatabase, act through the connection, a Recordset or the helpers
 * PrimoValore, PrimoTesto, PrimaRiga and Esegui, then check what was stored via
 * BaseTestEnv::column or an OtherProgram process. Each data-driven test pairs a _data slot that
 * adds rows with a slot that fetches them by column name.
 */
#include "support/BaseTestEnv.h"
#include "support/OtherProgram.h"
#include "support/UnprivilegedUser.h"
#include "support/WatchedPipe.h"

#include "base/platform/CopiaDatabaseSQLite.h"
#include "base/platform/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

// Keeps one BaseTestEnv per test in env: init creates it and cleanup resets it, so each test
// starts from a new environment while the connections and recordsets it uses are shared by all
// tests.
class TestDatabase : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseTestEnv> env;

    // Truncates or creates the file and writes the bytes; an empty QByteArray leaves a 0-byte
    // file. A failed open fails the test, but QVERIFY returns only from this helper, so the
    // calling test goes on after it.
    void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    // A towns database at `path`: the table Comuni with one town, or `table` in its place.
    static void makeTownsDatabase(const QString& path, const QString& table = "Comuni")
    {
        {
            // The inner braces destroy this QSqlDatabase handle before removeDatabase runs; Qt
            // warns if a connection is removed while a handle to it still lives. Removing "towns"
            // also lets the next call add a connection of the same name afresh.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "towns");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The table name is spliced in with arg: "Comuni" gives the towns file that cnComuni
            // accepts, while "Altro" gives a valid SQLite file with no Comuni table for the
            // readOnly test's "other" row. Either way it holds one row, 'ROMA','RM','H501', which
            // later tests count or read back.
            QVERIFY(q.exec(QString("CREATE TABLE %1 (COMU_DESCR TEXT, COMU_PROV TEXT, COMU_COD TEXT)").arg(table)));
            QVERIFY(q.exec(QString("INSERT INTO %1 VALUES ('ROMA', 'RM', 'H501')").arg(table)));
            db.close();
        }
        QSqlDatabase::removeDatabase("towns");
    }

    // Another program holding the database keeps the program waiting only briefly.
    void initTestCase() { DatabaseSeam::setBusyTimeout(50); }
    // Each test gets its own environment, so files and folders made by one test are not seen by
    // the next.
    void init() { env = std::make_unique<BaseTestEnv>(); }
    void cleanup() { env.reset(); }

    // Five ways a path can fail to name the program's database; "missing" needs no setup because
    // prova.mdb is never created in the fresh folder.
    void openingRefusesWhatIsNotTheProgramsDatabase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("text file") << "text";
        QTest::newRow("empty path") << "empty";
        QTest::newRow("database without the tables") << "notables";
        QTest::newRow("a folder") << "folder";
    }

    // Builds the kind of file named by the row, then checks that ApriDatabase fails, clears the
    // flag, leaves cnDatabase closed, creates nothing beside it and, for the text file, leaves its
    // bytes as they were.
    void openingRefusesWhatIsNotTheProgramsDatabase()
    {
        QFETCH(QString, kind);
        QString path = env->folder() + "/prova.mdb";
        if (kind == "text") {
            writeFile(path, "Questo non è un database.\n");
        } else if (kind == "empty") {
            path.clear();
        } else if (kind == "notables") {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other");
                db.setDatabaseName(path);
                QVERIFY(db.open());
                // A real SQLite file holding only a Fatture table: SQLite opens it, so the refusal
                // has to come from the program's own check of its tables.
                QSqlQuery(db).exec("CREATE TABLE Fatture (ID INTEGER)");
                db.close();
            }
            QSqlDatabase::removeDatabase("other");
        } else if (kind == "folder") {
            QVERIFY(QDir(env->folder()).mkdir("prova.mdb"));
        }
        // entryList(QDir::Files) lists regular files only, so the "folder" row's directory is not
        // counted; any new file, such as a database SQLite would create at a missing path, would
        // change the list.
        const QStringList before = QDir(env->folder()).entryList(QDir::Files);
        // The flag is turned on beforehand so the check after the call proves the failed open
        // switches it off, not merely that it was never set.
        DatabaseFlag::set(true);
        QVERIFY(!ApriDatabase(path));
        QVERIFY(!DatabaseFlag::isOn());
        QVERIFY(!cnDatabase.isOpen());
        QCOMPARE(QDir(env->folder()).entryList(QDir::Files), before); // no file created
        if (kind == "text") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("Questo non è un database.\n"));
        }
    }

    // A second ApriDatabase while one database is open fails and clears the flag, yet cnDatabase
    // stays on the first file: the absolute paths match and Clienti of the empty database still
    // answers with no rows.
    void openingAnOpenConnectionFailsAndLeavesItOpen()
    {
        env->openDatabase();
        QVERIFY(DatabaseFlag::isOn());
        const QString other = env->folder() + "/altro.mdb";
        BaseTestEnv::copyEmptyDatabase(other);
        QVERIFY(!ApriDatabase(other));
        QVERIFY(!DatabaseFlag::isOn());
        QVERIFY(cnDatabase.isOpen());
        // Both sides go through QDir::absolutePath so a relative and an absolute spelling of the
        // same file compare equal.
        QCOMPARE(QDir(cnDatabase.path()).absolutePath(), QDir(env->dbPath()).absolutePath());
        rsClienti.Open("SELECT * FROM Clienti");
        QVERIFY(rsClienti.EOF_());
        rsClienti.Close();
    }

    // ChiudiDatabase closes the connection and the recordsets opened on it; a recordset then
    // refuses to open with a DbError until ApriDatabase opens the file again.
    void closingAndReopening()
    {
        env->openDatabase();
        rsFatture.Open("SELECT * FROM Fatture");
        ChiudiDatabase();
        QVERIFY(!cnDatabase.isOpen());
        QVERIFY(!rsFatture.isOpen());
        QVERIFY(DatabaseFlag::isOn()); // closing leaves the flag to its caller
        QVERIFY_THROWS_EXCEPTION(DbError, rsFatture.Open("SELECT * FROM Fatture"));
        QVERIFY(ApriDatabase(env->dbPath()));
        ChiudiDatabase();
        ChiudiDatabase(); // closing twice is harmless
    }

    // Surnames that would break a statement built by pasting text: single quotes, text shaped like
    // a second statement, non-ASCII letters and the empty string.
    void quotesAndOddTextsRoundTrip_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::newRow("apostrophe") << "D'Angelo";
        QTest::newRow("two quotes") << "l''uomo 'x'";
        QTest::newRow("statement text") << "x'); DELETE FROM Clienti; --";
        QTest::newRow("accents") << "Città Perché Ñ €";
        QTest::newRow("empty") << "";
    }

    // Values are passed as bound parameters, so each surname is stored and found back character
    // for character; the final count of 1 shows the statement-like text neither removed nor added
    // rows.
    void quotesAndOddTextsRoundTrip()
    {
        QFETCH(QString, surname);
        env->openDatabase();
        rsClienti.Open("INSERT INTO Clienti (Cognome_Ragione_Sociale,Nome,\"Città\") VALUES (?,?,?)",
                       {surname, "Anna", "Bari"});
        QVERIFY(!rsClienti.isOpen()); // a change leaves the recordset closed
        rsClienti.Open("SELECT * FROM Clienti WHERE Cognome_Ragione_Sociale=?", {surname});
        QVERIFY(!rsClienti.EOF_());
        QCOMPARE(rsClienti.Field("Cognome_Ragione_Sociale"), surname);
        QCOMPARE(rsClienti.Field("Città"), QString("Bari"));
        rsClienti.Close();
        QCOMPARE(BaseTestEnv::column("SELECT COUNT(*) FROM Clienti"), QStringList{"1"});
    }

    // With no matching row, EOF_ is true at once and RecordCount gives -1; Field and MoveNext both
    // throw rather than return a value past the end.
    void emptyResultIsAtItsEndAtOnce()
    {
        env->openDatabase();
        rsFatture.Open("SELECT * FROM Fatture WHERE Anno=?", {2006});
        QVERIFY(rsFatture.EOF_());
        QCOMPARE(rsFatture.RecordCount(), -1);
        QVERIFY_THROWS_EXCEPTION(DbError, rsFatture.Field("ID"));
        QVERIFY_THROWS_EXCEPTION(DbError, rsFatture.MoveNext());
        rsFatture.Close();
    }

    // Three invoices from 2005 to 2007 read newest first, so the first row is 2007 and the next
    // 2006. RecordCount is -1 here too, with rows present, so it never reports the number of rows
    // in these tests.
    void readingForwardAndAgain()
    {
        env->openDatabase();
        for (int anno : {2005, 2006, 2007})
            cnDatabase.execute("INSERT INTO Fatture (Numero_Fattura,Anno) VALUES (?,?)", {"1", anno});
        rsFatture.Open("SELECT * FROM Fatture ORDER BY ID DESC");
        QCOMPARE(rsFatture.RecordCount(), -1);
        QCOMPARE(rsFatture.Field("Anno"), QString("2007"));
        rsFatture.MoveNext();
        QCOMPARE(rsFatture.Field("Anno"), QString("2006"));
        rsFatture.MoveFirst(); // runs the query again
        QCOMPARE(rsFatture.Field("Anno"), QString("2007"));
        // Opening a recordset that is already open throws instead of silently dropping the current
        // result.
        QVERIFY_THROWS_EXCEPTION(DbError, rsFatture.Open("SELECT * FROM Fatture")); // already open
        QVERIFY_THROWS_EXCEPTION(DbError, rsFatture.Field("NoSuchColumn"));
        QCOMPARE(rsFatture.Field("Pagamento"), QString()); // NULL reads as empty text
        rsFatture.Close();
        rsFatture.Close(); // closing a closed recordset does nothing
        // A closed recordset has no position: asking whether it is at its end throws.
        QVERIFY_THROWS_EXCEPTION(DbError, rsFatture.EOF_());
    }

    // A statement that fails leaves the recordset closed, and after ChiudiDatabase any Open throws
    // as well.
    void failingStatementThrows()
    {
        env->openDatabase();
        QVERIFY_THROWS_EXCEPTION(DbError, rsFatture.Open("SELECT * FROM Inesistente"));
        QVERIFY(!rsFatture.isOpen());
        ChiudiDatabase();
        QVERIFY_THROWS_EXCEPTION(DbError, rsFatture.Open("SELECT * FROM Fatture"));
    }

    // Rows get keys 1 and 2; after deleting 2, a key taken from the current largest would give 2
    // again, so reading 1 and 3 shows a deleted key is never handed out a second time.
    void keysAreNeverReused()
    {
        env->openDatabase();
        cnDatabase.execute("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES ('A')");
        cnDatabase.execute("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES ('B')");
        cnDatabase.execute("DELETE FROM Clienti WHERE Numero_Cliente=2");
        cnDatabase.execute("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES ('C')");
        QCOMPARE(BaseTestEnv::column("SELECT Numero_Cliente FROM Clienti ORDER BY Numero_Cliente"),
                 (QStringList{"1", "3"}));
    }

    // Stored in capitals and searched in small letters, the fiscal code still finds its one row.
    void fiscalCodesCompareWithoutCase()
    {
        env->openDatabase();
        cnDatabase.execute("INSERT INTO Clienti (Codice_Fiscale,Partita_IVA) VALUES (?,?)",
                           {"RSSMRA80A01H501U", "01234567890"});
        QCOMPARE(BaseTestEnv::column("SELECT COUNT(*) FROM Clienti WHERE Codice_Fiscale=?", {"rssmra80a01h501u"}),
                 QStringList{"1"});
    }

    // Everything written between beginTransaction and rollback is undone, leaving Clienti empty.
    void transactionRollsBackEverything()
    {
        env->openDatabase();
        cnDatabase.beginTransaction();
        cnDatabase.execute("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES ('A')");
        cnDatabase.rollback();
        QCOMPARE(BaseTestEnv::column("SELECT COUNT(*) FROM Clienti"), QStringList{"0"});
    }

    // cnComuni opens the towns file read-only under its own connection name "comuni". A Recordset
    // built on it runs there, while the shared rsClienti stays on cnDatabase, which has no Comuni
    // table and throws.
    void eachConnectionHasItsOwnFileAndRecordsets()
    {
        env->openDatabase();
        const QString towns = env->folder() + "/Comuni.mdb";
        makeTownsDatabase(towns);
        QVERIFY(cnComuni.open(towns));
        QVERIFY(cnComuni.isReadOnly());
        QCOMPARE(cnComuni.connectionName(), QString("comuni"));
        QVERIFY(cnComuni.connectionName() != cnDatabase.connectionName());

        Recordset comuni(cnComuni);
        comuni.Open("SELECT * FROM Comuni WHERE COMU_PROV=?", {"RM"});
        QCOMPARE(comuni.Field("COMU_COD"), QString("H501"));
        // The program's recordsets still run on its own database, which has no towns.
        QVERIFY_THROWS_EXCEPTION(DbError, rsClienti.Open("SELECT * FROM Comuni"));
        comuni.Close();

        // Closing one connection leaves the other open.
        cnComuni.close();
        QVERIFY(cnDatabase.isOpen());
        // A recordset bound to the closed cnComuni throws, while the one on cnDatabase still
        // reads.
        QVERIFY_THROWS_EXCEPTION(DbError, comuni.Open("SELECT * FROM Comuni"));
        rsClienti.Open("SELECT * FROM Clienti");
        QVERIFY(rsClienti.EOF_());
        rsClienti.Close();
    }

    // The expected openError for each kind; "<path>" is replaced by the real path in the test, and
    // an empty text means the open succeeds.
    void readOnlyConnectionNeverCreatesNorChangesAFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing file") << "missing" << "Impossibile trovare il file '<path>'.";
        QTest::newRow("not a database") << "text" << "file is not a database";
        QTest::newRow("file without the towns") << "other" << "no such table: Comuni";
        QTest::newRow("towns database") << "towns" << "";
    }

    // A failed open also says why, for the caller's message.
    void readOnlyConnectionNeverCreatesNorChangesAFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        const QString path = env->folder() + "/Comuni.mdb";
        if (kind == "text")
            BaseTestEnv::writeFile(path, "COMU_DESCR,COMU_PROV,COMU_COD\nROMA,RM,H501\n");
        else if (kind != "missing")
            makeTownsDatabase(path, kind == "towns" ? "Comuni" : "Altro");
        // The file list and the file's bytes are taken before opening; comparing them at the end
        // proves neither the open nor the refused writes created a journal or any other file, or
        // changed a byte.
        const QStringList files = QDir(env->folder()).entryList(QDir::Files);
        const QByteArray bytes = BaseTestEnv::readFile(path);

        // Only the towns database opens; every other kind returns false with the reason in
        // openError.
        QCOMPARE(cnComuni.open(path), kind == "towns");
        // QString::replace changes the fetched copy in place and returns it, so error itself now
        // holds the real path.
        QCOMPARE(cnComuni.openError(), error.replace("<path>", path));
        if (cnComuni.isOpen()) {
            // Writes are refused both through execute and through a Recordset, and the count of 1
            // that follows shows the refused insert stored nothing.
            QVERIFY_THROWS_EXCEPTION(DbError, cnComuni.execute("DELETE FROM Comuni"));
            Recordset comuni(cnComuni);
            QVERIFY_THROWS_EXCEPTION(DbError, comuni.Open("INSERT INTO Comuni VALUES ('X', 'XX', 'X000')"));
            comuni.Open("SELECT COUNT(*) FROM Comuni");
            QCOMPARE(comuni.ValueAt(0).toInt(), 1);
            comuni.Close();
            cnComuni.close();
        }
        QCOMPARE(QDir(env->folder()).entryList(QDir::Files), files);
        QCOMPARE(BaseTestEnv::readFile(path), bytes);
    }

    // Each shared-statement helper closes all four shared recordsets whether the statement
    // succeeds or throws. openAll closes and reopens every one before a call, so each check starts
    // with all of them open.
    void sharedStatementsCloseTheSharedRecordsets()
    {
        env->openDatabase();
        cnDatabase.execute("INSERT INTO Clienti (Nome, email) VALUES ('Anna', NULL)");
        auto openAll = [] {
            for (Recordset* rs : {&rsFatture, &rsClienti, &rsIntestazione, &rsFattureStampa}) {
                rs->Close();
                rs->Open("SELECT * FROM Fatture");
            }
        };
        auto noneOpen = [] {
            return !rsFatture.isOpen() && !rsClienti.isOpen() && !rsIntestazione.isOpen() && !rsFattureStampa.isOpen();
        };

        // Before and after: a recordset left open does not make the statement fail.
        openAll();
        // A row whose value is NULL gives a present but null QVariant, and PrimoTesto turns it
        // into a present empty string; only a missing row, as for Bruno below, gives an empty
        // optional.
        const std::optional<QVariant> email = PrimoValore(rsClienti, "SELECT email FROM Clienti");
        QVERIFY(email && email->isNull());
        QCOMPARE(PrimoTesto(rsClienti, "SELECT email FROM Clienti"), std::optional<QString>(QString()));
        QVERIFY(noneOpen());
        openAll();
        QVERIFY(!PrimoTesto(rsClienti, "SELECT Nome FROM Clienti WHERE Nome=?", {"Bruno"}));
        QVERIFY(noneOpen());
        openAll();
        // Esegui returns the number of rows changed: here the one row named Anna.
        QCOMPARE(Esegui("UPDATE Clienti SET Nome=? WHERE Nome=?", {"Bice", "Anna"}), 1);
        QVERIFY(noneOpen());
        QString read;
        // PrimaRiga hands the recordset to the callback while it stands on a row and returns true;
        // the callback reads Bice, the name just changed.
        QVERIFY(PrimaRiga(rsClienti, "SELECT * FROM Clienti", {},
                          [&read](const Recordset& rs) { read = rs.Field("Nome"); }));
        QCOMPARE(read, QString("Bice"));

        // Also when the statement fails; the error goes on to the caller.
        openAll();
        QVERIFY_THROWS_EXCEPTION(DbError, PrimoValore(rsClienti, "SELECT * FROM Inesistente"));
        QVERIFY(noneOpen());
        openAll();
        QVERIFY_THROWS_EXCEPTION(DbError, Esegui("DELETE FROM Inesistente"));
        QVERIFY(noneOpen());
        // An exception thrown inside the callback reaches the caller, and the recordsets are
        // closed all the same.
        QVERIFY_THROWS_EXCEPTION(DbError, PrimaRiga(rsClienti, "SELECT * FROM Clienti", {},
                                                    [](const Recordset& rs) { rs.Field("Inesistente"); }));
        QVERIFY(noneOpen());
    }

    // inSavepoint keeps what its function writes when it returns normally, undoes it and rethrows
    // when it throws, and inside a caller's transaction leaves the outcome to that transaction.
    void savepointKeepsAllOrNothing()
    {
        env->openDatabase();
        // Alone: what succeeds is kept.
        cnDatabase.inSavepoint("Prova", [] { cnDatabase.execute("INSERT INTO Clienti (Nome) VALUES ('A')"); });
        QCOMPARE(BaseTestEnv::column("SELECT Nome FROM Clienti"), QStringList{"A"});

        // A failure undoes what the savepoint wrote before it and is thrown on.
        bool thrown = false;
        try {
            // B is inserted first, then the missing table makes the second statement throw; the
            // savepoint undoes B too, so only A remains.
            cnDatabase.inSavepoint("Prova", [] {
                cnDatabase.execute("INSERT INTO Clienti (Nome) VALUES ('B')");
                cnDatabase.execute("INSERT INTO Tabella_Assente (Nome) VALUES ('C')");
            });
        } catch (const DbError&) {
            thrown = true;
        }
        QVERIFY(thrown);
        QCOMPARE(BaseTestEnv::column("SELECT Nome FROM Clienti"), QStringList{"A"});

        // Inside a caller's transaction its writes go with the caller's rollback.
        cnDatabase.beginTransaction();
        // Inside the transaction the count is 2, A and D, so the savepoint's write is visible; the
        // caller's rollback then removes D.
        cnDatabase.inSavepoint("Prova", [] { cnDatabase.execute("INSERT INTO Clienti (Nome) VALUES ('D')"); });
        QCOMPARE(BaseTestEnv::column("SELECT COUNT(*) FROM Clienti"), QStringList{"2"});
        cnDatabase.rollback();
        QCOMPARE(BaseTestEnv::column("SELECT Nome FROM Clienti"), QStringList{"A"});
    }

    // Another program reading the database refuses the commit; one writing refuses the writes.
    // Either way nothing is stored, the connection is left outside any transaction and holds no
    // lock, and once the other program lets go the same writes are stored for everyone to read.
    void anotherProgramHoldingTheDatabase_data()
    {
        // Each hold is tried with a savepoint and with a plain transaction: Reading lets the
        // writes run and refuses the commit, while Writing refuses the writes themselves.
        QTest::addColumn<bool>("savepoint");   // false: a transaction
        QTest::addColumn<OtherProgram::Hold>("hold");
        QTest::newRow("savepoint, commit refused") << true << OtherProgram::Hold::Reading;
        QTest::newRow("savepoint, write refused") << true << OtherProgram::Hold::Writing;
        QTest::newRow("transaction, commit refused") << false << OtherProgram::Hold::Reading;
        QTest::newRow("transaction, write refused") << false << OtherProgram::Hold::Writing;
    }

    // Trace: the other program holds the file and writing A fails with the in-use message; a third
    // program sees nothing while it holds and after it lets go; writing B then succeeds and is
    // seen by the test and the third program alike.
    void anotherProgramHoldingTheDatabase()
    {
        QFETCH(bool, savepoint);
        QFETCH(OtherProgram::Hold, hold);
        env->openDatabase();
        OtherProgram other(env->dbPath());
        OtherProgram third(env->dbPath());
        // Both paths write one name to Clienti and one to Fatture, so a partial store would show
        // up as a single row.
        const auto write = [savepoint](const QString& nome) {
            const auto insert = [&nome] {
                cnDatabase.execute("INSERT INTO Clienti (Nome) VALUES (?)", {nome});
                cnDatabase.execute("INSERT INTO Fatture (Cognome_Ragione_Sociale) VALUES (?)", {nome});
            };
            if (savepoint) {
                cnDatabase.inSavepoint("Prova", insert);
                return;
            }
            cnDatabase.beginTransaction();
            try {
                insert();
            } catch (const DbError&) {
                cnDatabase.rollback();
                throw;
            }
            cnDatabase.commit();   // refused, it rolls back by itself
        };
        // Names from both tables in one list: a full write of B reads as two "B"s, and deleting
        // Fatture leaves one.
        const QString stored = "SELECT Nome FROM Clienti UNION ALL SELECT Cognome_Ragione_Sociale FROM Fatture";

        other.hold(hold);
        QString error;
        try {
            write("A");
        } catch (const DbError& e) {
            error = e.text();
        }
        // The wait for the other program is short because initTestCase set the busy timeout to 50
        // before any test ran.
        QCOMPARE(error, QString("Il database è in uso da un altro programma. Riprovare più tardi."));
        // Nothing is held: a third program reads at once, and sees nothing new.
        QCOMPARE(third.column(stored), QStringList());
        other.letGo();
        QCOMPARE(third.column(stored), QStringList());

        write("B");
        QCOMPARE(BaseTestEnv::column(stored), (QStringList{"B", "B"}));
        QCOMPARE(third.column(stored), (QStringList{"B", "B"}));
        // Also a single statement is stored for everyone.
        Esegui("DELETE FROM Fatture");
        QCOMPARE(third.column(stored), QStringList{"B"});
    }

    // A result whose reading fails part way does not pass for a shorter result.
    void aRowThatCannotBeReadIsAnError()
    {
        env->openDatabase();
        for (int i = 0; i < 3; ++i)
            cnDatabase.execute("INSERT INTO Fatture (Anno) VALUES (2024)");
        // The second row's value overflows.
        rsFatture.Open("SELECT abs(ID - 9223372036854775807 - 3) FROM Fatture ORDER BY ID");
        QVERIFY(!rsFatture.EOF_());
        // The failing row makes MoveNext throw, and the recordset then stands at its end.
        QVERIFY_THROWS_EXCEPTION(DbError, rsFatture.MoveNext());
        QVERIFY(rsFatture.EOF_());
        rsFatture.Close();
    }

    // A damaged database that still opens is opened read-only: nothing more is written into it.
    void damagedDatabaseOpensReadOnly()
    {
        const QString path = env->folder() + "/danneggiato.mdb";
        // danneggiato.mdb is a damaged fixture that SQLite still opens; its bytes are kept to
        // prove the session writes nothing.
        BaseTestEnv::copyTestData("danneggiato.mdb", path);
        const QByteArray before = BaseTestEnv::readFile(path);
        // The damaged file opens with the flag on but read-only, and notice carries the damage
        // report followed by the read-only warning.
        QVERIFY(ApriDatabase(path));
        QVERIFY(DatabaseFlag::isOn());
        QVERIFY(cnDatabase.isReadOnly());
        QVERIFY2(cnDatabase.notice().startsWith("Il database è danneggiato: On tree page"),
                 qPrintable(cnDatabase.notice()));
        QVERIFY(cnDatabase.notice().endsWith(
            "\r\nÈ stato aperto in sola lettura: nessuna modifica potrà essere salvata."));
        QVERIFY_THROWS_EXCEPTION(DbError, cnDatabase.execute("INSERT INTO Clienti (Nome) VALUES ('A')"));
        ChiudiDatabase();
        QCOMPARE(BaseTestEnv::readFile(path), before);
        // Closing clears the read-only state, so the next database is not opened read-only because
        // of this one.
        QVERIFY(!cnDatabase.isReadOnly());

        // A database in good order opens for writing, without a notice.
        env->openDatabase();
        QVERIFY(!cnDatabase.isReadOnly());
        QCOMPARE(cnDatabase.notice(), QString());
    }

    // The file loses every write bit, and UnprivilegedUser over the folder, with ok() and
    // isWritable checked, makes sure this process really cannot write it. ApriDatabase still
    // succeeds, read-only, with the read-only notice in place of an error.
    void databaseThatMayNotBeWrittenOpensReadOnly()
    {
        QFile::setPermissions(env->dbPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        UnprivilegedUser user(env->folder());
        QVERIFY(user.ok());
        QVERIFY(!QFileInfo(env->dbPath()).isWritable());
        QVERIFY(ApriDatabase(env->dbPath()));
        QVERIFY(cnDatabase.isReadOnly());
        QCOMPARE(cnDatabase.notice(), QString("Il database è in sola lettura: nessuna modifica potrà essere salvata."));
    }

    // SQLite opens whatever lies under the names of a database's journal and log, and waits for
    // ever on a named pipe there. Something that is no file beside a database (a pipe, a folder, a
    // device, a link leading nowhere) keeps every opening of that database away from SQLite: the
    // program's own, the checks, the snapshot and the write of a copy, the taking back of a
    // journal. The database and what lies beside it stay; a regular file there is no obstacle.
    // SQLite follows the links that name a database, a chain of them too, and keeps the journal and
    // log beside the file they lead to: what lies there counts, what lies beside a link does not.
    void somethingThatIsNoFileBesideADatabaseIsNeverOpened_data()
    {
        // Each row names the thing placed beside the database, the suffix it takes, how the
        // database is reached, whether the thing lies beside the link rather than the file, and
        // whether opening must be refused.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("naming"); // how the database is named: "file", "link", "chain"
        QTest::addColumn<bool>("besideTheLink"); // the thing lies beside the name, not the file
        QTest::addColumn<bool>("refused");
        // One row per suffix, so a named pipe is caught under each of the names SQLite may open.
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            QTest::addRow("named pipe as %s", suffix) << "pipe" << suffix << "file" << false << true;
        QTest::newRow("folder as -journal") << "folder" << "-journal" << "file" << false << true;
        QTest::newRow("device as -wal") << "device" << "-wal" << "file" << false << true;
        QTest::newRow("link leading nowhere as -journal") << "nowhere" << "-journal" << "file" << false << true;
        QTest::newRow("regular file as -journal") << "file" << "-journal" << "file" << false << false;
        QTest::newRow("named pipe as -journal, through a link") << "pipe" << "-journal" << "link" << false << true;
        QTest::newRow("named pipe as -wal, through a chain of links")
            << "pipe" << "-wal" << "chain" << false << true;
        QTest::newRow("folder as -shm, through a chain of links") << "folder" << "-shm" << "chain" << false << true;
        // A pipe beside the link's own name is not where SQLite looks, so nothing is refused.
        QTest::newRow("named pipe beside the link, not the file") << "pipe" << "-journal" << "link" << true << false;
    }

    // Builds a database, reaches it as named by the row, places the thing beside it, then runs
    // every opening path and checks that each is refused or succeeds as the row says, that the
    // file and the thing stay, and that a pipe is never opened.
    void somethingThatIsNoFileBesideADatabaseIsNeverOpened()
    {
        QFETCH(QString, kind);
        QFETCH(QString, suffix);
        QFETCH(QString, naming);
        QFETCH(bool, besideTheLink);
        QFETCH(bool, refused);
        const QString file = env->folder() + "/dati.mdb";
        BaseTestEnv::makeDatabaseWithClient(file, "ROSSI");
        // A link beside the file; a chain: a relative link to one in a folder reached through a
        // link, which leads to the file.
        QString path = file;
        // For "chain", primo.mdb leads to cartella/secondo.mdb; cartella leads to altrove, and
        // altrove/secondo.mdb leads to ../dati.mdb, which from altrove is the folder's dati.mdb,
        // where the journal and logs are looked for.
        if (naming == "link") {
            path = env->folder() + "/collegamento.mdb";
            QVERIFY(QFile::link("dati.mdb", path));
        } else if (naming == "chain") {
            QVERIFY(QDir(env->folder()).mkdir("altrove"));
            QVERIFY(QFile::link("../dati.mdb", env->folder() + "/altrove/secondo.mdb"));
            QVERIFY(QFile::link("altrove", env->folder() + "/cartella"));
            path = env->folder() + "/primo.mdb";
            QVERIFY(QFile::link("cartella/secondo.mdb", path));
        }
        const QString source = env->folder() + "/altro.mdb";
        BaseTestEnv::makeDatabaseWithClient(source, "BIANCHI");
        // The thing is placed beside the file that links lead to, or beside the name itself for
        // the besideTheLink row.
        const QString beside = (besideTheLink ? path : file) + suffix;
        std::unique_ptr<WatchedPipe> pipe;
        if (kind == "pipe")
            pipe = std::make_unique<WatchedPipe>(beside);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(beside));
        else if (kind == "device")
            QVERIFY(QFile::link("/dev/null", beside));
        else if (kind == "nowhere")
            QVERIFY(QFile::link(env->folder() + "/manca", beside));
        else
            writeFile(beside, "non è un giornale");
        const QByteArray before = BaseTestEnv::readFile(file);
        const QString copy = env->folder() + "/copia.mdb";
        // An empty file as the target of the snapshot, so IstantaneaDatabase writes over an
        // existing file.
        writeFile(copy, QByteArray());

        QCOMPARE(ApriDatabase(path), !refused);
        QCOMPARE(DatabaseFlag::isOn(), !refused);
        // A refused open keeps in openError the same text AvvisoNonFileAccanto builds for the
        // thing's path; an accepted one leaves it empty.
        QCOMPARE(cnDatabase.openError(), refused ? AvvisoNonFileAccanto(beside) : QString());
        ChiudiDatabase();
        // A second connection under its own name, listing Clienti, must refuse the same path as
        // the program's own connection.
        Connection readOnly("sola-lettura", {"Clienti"}, true);
        QCOMPARE(readOnly.open(path), !refused);
        readOnly.close();
        QCOMPARE(DatabaseDelProgramma(path, true), !refused);
        QCOMPARE(IstantaneaDatabase(path, copy), !refused);
        QCOMPARE(RiprendiGiornale(path), !refused);
        if (refused) {
            // Writing another database into the path fails, and the file reached through the path
            // keeps its bytes.
            QCOMPARE(ScriviNelDatabase(source, path), ScritturaDatabase::Fallita);
            QCOMPARE(BaseTestEnv::readFile(file), before);
            QVERIFY(AvvisoNonFileAccanto(beside).contains(beside));
        }

        // A WatchedPipe that was never opened shows that no path reached SQLite, which would have
        // waited on it for ever.
        if (pipe)
            QVERIFY(!pipe->opened());
        // NonFileAccanto gives the path of the thing found beside the database, or an empty text
        // when none stands in the way.
        QCOMPARE(NonFileAccanto(path), refused ? beside : QString());
        if (refused) {
            // A link leading nowhere does not exist for QFileInfo, so isSymLink is what proves it
            // is still there; in every case it is not a regular file.
            const QFileInfo left(beside);
            QVERIFY(left.exists() || left.isSymLink());
            QVERIFY(!left.isFile());
        }
    }

    void programsDatabaseIsRecognised_data()
    {
        // Fixtures run from the empty program database to a missing file; a damaged file passes
        // the first check but not the stricter one.
        QTest::addColumn<QString>("fixture");   // "empty db": a copy of the empty database
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("intact");
        QTest::newRow("empty database") << "empty db" << true << true;
        QTest::newRow("0-byte file") << "vuoto.mdb" << false << false;
        QTest::newRow("text file") << "testo.mdb" << false << false;
        QTest::newRow("truncated") << "troncato.mdb" << false << false;
        QTest::newRow("damaged") << "danneggiato.mdb" << true << false;
        QTest::newRow("missing") << "" << false << false;
    }

    // DatabaseDelProgramma(path) says whether the file opens as the program's database and
    // DatabaseDelProgramma(path, true) whether it is also intact; neither changes the file's
    // bytes, and a missing path stays missing.
    void programsDatabaseIsRecognised()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, opens);
        QFETCH(bool, intact);
        const QString path = env->folder() + "/prova.mdb";
        if (fixture == "empty db")
            BaseTestEnv::copyEmptyDatabase(path);
        else if (!fixture.isEmpty())
            BaseTestEnv::copyTestData(fixture, path);
        const QByteArray before = BaseTestEnv::readFile(path);
        QCOMPARE(DatabaseDelProgramma(path), opens);
        QCOMPARE(DatabaseDelProgramma(path, true), intact);
        QCOMPARE(BaseTestEnv::readFile(path), before);
        QCOMPARE(QFile::exists(path), !fixture.isEmpty());
    }
};

BREVALTO_BASE_TEST_MAIN(TestDatabase)
#include "tst_database.moc"
