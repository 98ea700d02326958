#include "support/TestEnv.h"

#include "platform/Database.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

class TestDatabase : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    void openingRefusesWhatIsNotTheProgramsDatabase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("text file") << "text";
        QTest::newRow("empty path") << "empty";
        QTest::newRow("database without the tables") << "notables";
        QTest::newRow("a folder") << "folder";
    }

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
                QSqlQuery(db).exec("CREATE TABLE Fatture (ID INTEGER)");
                db.close();
            }
            QSqlDatabase::removeDatabase("other");
        } else if (kind == "folder") {
            QVERIFY(QDir(env->folder()).mkdir("prova.mdb"));
        }
        const QStringList before = QDir(env->folder()).entryList(QDir::Files);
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

    void openingAnOpenConnectionFailsAndLeavesItOpen()
    {
        env->openDatabase();
        QVERIFY(DatabaseFlag::isOn());
        const QString other = env->folder() + "/altro.mdb";
        TestEnv::copyEmptyDatabase(other);
        QVERIFY(!ApriDatabase(other));
        QVERIFY(!DatabaseFlag::isOn());
        QVERIFY(cnDatabase.isOpen());
        QCOMPARE(QDir(cnDatabase.path()).absolutePath(), QDir(env->dbPath()).absolutePath());
        rsClienti.Open("SELECT * FROM Clienti");
        QVERIFY(rsClienti.EOF_());
        rsClienti.Close();
    }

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

    void quotesAndOddTextsRoundTrip_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::newRow("apostrophe") << "D'Angelo";
        QTest::newRow("two quotes") << "l''uomo 'x'";
        QTest::newRow("statement text") << "x'); DELETE FROM Clienti; --";
        QTest::newRow("accents") << "Città Perché Ñ €";
        QTest::newRow("empty") << "";
    }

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
        QCOMPARE(TestEnv::column("SELECT COUNT(*) FROM Clienti"), QStringList{"1"});
    }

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
        QVERIFY_THROWS_EXCEPTION(DbError, rsFatture.Open("SELECT * FROM Fatture")); // already open
        QVERIFY_THROWS_EXCEPTION(DbError, rsFatture.Field("NoSuchColumn"));
        QCOMPARE(rsFatture.Field("Pagamento"), QString()); // NULL reads as empty text
        rsFatture.Close();
        rsFatture.Close(); // closing a closed recordset does nothing
        QVERIFY_THROWS_EXCEPTION(DbError, rsFatture.EOF_());
    }

    void failingStatementThrows()
    {
        env->openDatabase();
        QVERIFY_THROWS_EXCEPTION(DbError, rsFatture.Open("SELECT * FROM Inesistente"));
        QVERIFY(!rsFatture.isOpen());
        ChiudiDatabase();
        QVERIFY_THROWS_EXCEPTION(DbError, rsFatture.Open("SELECT * FROM Fatture"));
    }

    void keysAreNeverReused()
    {
        env->openDatabase();
        cnDatabase.execute("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES ('A')");
        cnDatabase.execute("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES ('B')");
        cnDatabase.execute("DELETE FROM Clienti WHERE Numero_Cliente=2");
        cnDatabase.execute("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES ('C')");
        QCOMPARE(TestEnv::column("SELECT Numero_Cliente FROM Clienti ORDER BY Numero_Cliente"),
                 (QStringList{"1", "3"}));
    }

    void fiscalCodesCompareWithoutCase()
    {
        env->openDatabase();
        cnDatabase.execute("INSERT INTO Clienti (Codice_Fiscale,Partita_IVA) VALUES (?,?)",
                           {"RSSMRA80A01H501U", "01234567890"});
        QCOMPARE(TestEnv::column("SELECT COUNT(*) FROM Clienti WHERE Codice_Fiscale=?", {"rssmra80a01h501u"}),
                 QStringList{"1"});
    }

    void transactionRollsBackEverything()
    {
        env->openDatabase();
        cnDatabase.beginTransaction();
        cnDatabase.execute("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES ('A')");
        cnDatabase.rollback();
        QCOMPARE(TestEnv::column("SELECT COUNT(*) FROM Clienti"), QStringList{"0"});
    }

    void savepointKeepsAllOrNothing()
    {
        env->openDatabase();
        // Alone: what succeeds is kept.
        cnDatabase.inSavepoint("Prova", [] { cnDatabase.execute("INSERT INTO Clienti (Nome) VALUES ('A')"); });
        QCOMPARE(TestEnv::column("SELECT Nome FROM Clienti"), QStringList{"A"});

        // A failure undoes what the savepoint wrote before it and is thrown on.
        bool thrown = false;
        try {
            cnDatabase.inSavepoint("Prova", [] {
                cnDatabase.execute("INSERT INTO Clienti (Nome) VALUES ('B')");
                cnDatabase.execute("INSERT INTO Tabella_Assente (Nome) VALUES ('C')");
            });
        } catch (const DbError&) {
            thrown = true;
        }
        QVERIFY(thrown);
        QCOMPARE(TestEnv::column("SELECT Nome FROM Clienti"), QStringList{"A"});

        // Inside a caller's transaction its writes go with the caller's rollback.
        cnDatabase.beginTransaction();
        cnDatabase.inSavepoint("Prova", [] { cnDatabase.execute("INSERT INTO Clienti (Nome) VALUES ('D')"); });
        QCOMPARE(TestEnv::column("SELECT COUNT(*) FROM Clienti"), QStringList{"2"});
        cnDatabase.rollback();
        QCOMPARE(TestEnv::column("SELECT Nome FROM Clienti"), QStringList{"A"});
    }

    // A damaged database that still opens is opened read-only: nothing more is written into it.
    void damagedDatabaseOpensReadOnly()
    {
        const QString path = env->folder() + "/danneggiato.mdb";
        TestEnv::copyTestData("danneggiato.mdb", path);
        const QByteArray before = TestEnv::readFile(path);
        QVERIFY(ApriDatabase(path));
        QVERIFY(DatabaseFlag::isOn());
        QVERIFY(cnDatabase.isReadOnly());
        QVERIFY2(cnDatabase.notice().startsWith("Il database è danneggiato: On tree page"),
                 qPrintable(cnDatabase.notice()));
        QVERIFY(cnDatabase.notice().endsWith(
            "\r\nÈ stato aperto in sola lettura: nessuna modifica potrà essere salvata."));
        QVERIFY_THROWS_EXCEPTION(DbError, cnDatabase.execute("INSERT INTO Clienti (Nome) VALUES ('A')"));
        ChiudiDatabase();
        QCOMPARE(TestEnv::readFile(path), before);
        QVERIFY(!cnDatabase.isReadOnly());

        // A database in good order opens for writing, without a notice.
        env->openDatabase();
        QVERIFY(!cnDatabase.isReadOnly());
        QCOMPARE(cnDatabase.notice(), QString());
    }

    void databaseThatMayNotBeWrittenOpensReadOnly()
    {
        QFile::setPermissions(env->dbPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (QFileInfo(env->dbPath()).isWritable())
            QSKIP("the file stays writable for this user (root)");
        QVERIFY(ApriDatabase(env->dbPath()));
        QVERIFY(cnDatabase.isReadOnly());
        QCOMPARE(cnDatabase.notice(), QString("Il database è in sola lettura: nessuna modifica potrà essere salvata."));
    }

    void programsDatabaseIsRecognised_data()
    {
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

    void programsDatabaseIsRecognised()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, opens);
        QFETCH(bool, intact);
        const QString path = env->folder() + "/prova.mdb";
        if (fixture == "empty db")
            TestEnv::copyEmptyDatabase(path);
        else if (!fixture.isEmpty())
            TestEnv::copyTestData(fixture, path);
        const QByteArray before = TestEnv::readFile(path);
        QCOMPARE(DatabaseDelProgramma(path), opens);
        QCOMPARE(DatabaseDelProgramma(path, true), intact);
        QCOMPARE(TestEnv::readFile(path), before);
        QCOMPARE(QFile::exists(path), !fixture.isEmpty());
    }
};

BREVALTO_TEST_MAIN(TestDatabase)
#include "tst_database.moc"
