/*
 * Checks the towns list from several sides: ChiaveComune turning typed text into a lookup key, the
 * database built from the CSV list, the index the lookup query uses, and CercaComune's results. It
 * also checks how ApriComuni and CercaComune fail on missing, wrong, read-only, reopened or busy
 * files. Most tests open the shared database at BREVALTO_COMUNI_DB_PATH through the single
 * connection cnComuni, and cleanup closes it after each test. Tests that need other contents build
 * a small SQLite file in a temporary directory with creaDatabase and open that instead.
 */
#include "support/BaseTestEnv.h"

#include "base/clients/Comuni.h"
#include "base/platform/Database.h"
#include "support/OtherProgram.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {
// One row of the list or of the table, holding name, province and code, compared field by field.
struct Riga {
    QString nome, provincia, codice;
    bool operator==(const Riga& o) const { return nome == o.nome && provincia == o.provincia && codice == o.codice; }
};

// Lets Riga sit in a QSet. Joining the fields with commas keeps, for instance, (AB, C) and (A, BC)
// from hashing the same text.
size_t qHash(const Riga& r, size_t seed = 0)
{
    return ::qHash(r.nome + QLatin1Char(',') + r.provincia + QLatin1Char(',') + r.codice, seed);
}

// Reads the CSV at BREVALTO_COMUNI_CSV_PATH into rows. An unreadable file gives an empty list,
// which the size check in databaseDallElenco then rejects.
QList<Riga> righeDellElenco()
{
    QFile file(QStringLiteral(BREVALTO_COMUNI_CSV_PATH));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops blank lines, including the one a final newline would leave, so
    // removeFirst takes off only the header line.
    QStringList linee = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    linee.removeFirst();
    QList<Riga> righe;
    for (const QString& linea : std::as_const(linee)) {
        // trimmed removes a carriage return left by Windows line endings, and value gives an empty
        // string for any field the line lacks.
        const QStringList c = linea.trimmed().split(QLatin1Char(','));
        righe.append({c.value(0), c.value(1), c.value(2)});
    }
    return righe;
}

QList<Riga> righeDelDatabase()
{
    QList<Riga> righe;
    // Reads through the connection ApriComuni opened. If the query fails, next returns false at
    // once and the list is empty.
    QSqlQuery q(QSqlDatabase::database(cnComuni.connectionName()));
    q.exec(QStringLiteral("SELECT COMU_DESCR, COMU_PROV, COMU_COD FROM Comuni"));
    while (q.next())
        righe.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return righe;
}

// A database of its own at `path` holding the statements' result.
void creaDatabase(const QString& path, const QStringList& statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString& s : statements) {
            QSqlQuery q(db);
            // A failing statement stops the helper and reports the database's own error text.
            QVERIFY2(q.exec(s), qPrintable(q.lastError().text()));
        }
        db.close();
    }
    // Runs after the block above has destroyed db, because Qt warns if a connection is removed
    // while a QSqlDatabase handle to it still exists.
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}
} // namespace

class TestComuni : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void chiave_data();
    void chiave();

    void databaseDallElenco();
    void nomiRipetutiDistinti();
    void indiceUsato();

    void cerca_data();
    void cerca();

    void aperturaRifiutata_data();
    void aperturaRifiutata();
    void solaLettura();
    void riaperturaSostituisce();
    void cercaSenzaDatabase();
    void rigaSenzaCodice();
    void elencoInUso();
};

// Another program holding the towns file keeps a lookup waiting only briefly.
void TestComuni::initTestCase()
{
    DatabaseSeam::setBusyTimeout(50);
}

void TestComuni::cleanup()
{
    // Closing after every test means each test opens what it needs, and aperturaRifiutata can
    // check that a failed open leaves nothing open.
    cnComuni.close();
}

void TestComuni::chiave_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("chiave");
    // The expected keys are trimmed and upper-cased; a final accented vowel becomes the plain
    // capital followed by an apostrophe, as in Forlì to FORLI'.
    QTest::newRow("blanks around, lower case") << "  roma  " << "ROMA";
    QTest::newRow("final i grave") << "Forlì" << "FORLI'";
    QTest::newRow("final U grave in capitals") << "CANTÙ" << "CANTU'";
    QTest::newRow("final a grave") << "Città" << "CITTA'";
    QTest::newRow("final e grave") << "Mosè" << "MOSE'";
    QTest::newRow("final e acute") << "perché" << "PERCHE'";
    QTest::newRow("final o grave before blanks") << "Roncò " << "RONCO'";
    QTest::newRow("a lone accented vowel") << "ù" << "U'";
    // Only the last character is rewritten: an accent followed by m is upper-cased but kept.
    QTest::newRow("accent inside the text stays") << "Forlìm" << "FORLÌM";
    // ß is expected to stay as it is rather than be spelled out as SS.
    QTest::newRow("sharp s stays one character") << "Straße" << "STRAßE";
    QTest::newRow("only blanks") << "   " << "";
}

void TestComuni::chiave()
{
    QFETCH(QString, testo);
    QFETCH(QString, chiave);
    QCOMPARE(ChiaveComune(testo), chiave);
}

// Every row of the list is in the database, under its own name or, for a name the list holds more
// than once, under that name with its province or code in brackets; every name occurs once.
void TestComuni::databaseDallElenco()
{
    ApriComuni(QStringLiteral(BREVALTO_COMUNI_DB_PATH));
    const QList<Riga> elenco = righeDellElenco();
    const QList<Riga> database = righeDelDatabase();
    // Guards against an empty or unread list, which would let the comparisons below pass
    // trivially.
    QVERIFY(elenco.size() > 8000);
    QCOMPARE(database.size(), elenco.size());

    // Counts how often each name occurs in the list; a count above 1 means the database must carry
    // that name with brackets.
    QHash<QString, int> volte;
    for (const Riga& r : elenco)
        ++volte[r.nome];
    const QSet<Riga> presenti(database.cbegin(), database.cend());
    QSet<QString> nomi;
    for (const Riga& r : database)
        nomi.insert(r.nome);
    // As many distinct names as rows proves that no name occurs twice in the database.
    QCOMPARE(nomi.size(), database.size());

    for (const Riga& r : elenco) {
        const auto con = [&r](const QString& tra) {
            return Riga{r.nome + QStringLiteral(" (") + tra + QLatin1Char(')'), r.provincia, r.codice};
        };
        // A unique name must be present unchanged. A repeated one must be absent in its bare form
        // and present with either its province or its code in brackets, with province and code
        // themselves unchanged.
        if (volte[r.nome] == 1)
            QVERIFY2(presenti.contains(r), qPrintable(r.nome));
        else
            QVERIFY2(!nomi.contains(r.nome) && (presenti.contains(con(r.provincia)) || presenti.contains(con(r.codice))),
                     qPrintable(r.nome));
    }
}

void TestComuni::nomiRipetutiDistinti()
{
    ApriComuni(QStringLiteral(BREVALTO_COMUNI_DB_PATH));
    const QSet<Riga> presenti = [] {
        const QList<Riga> righe = righeDelDatabase();
        return QSet<Riga>(righe.cbegin(), righe.cend());
    }();
    // Towns of one name in two provinces, and foreign states with two or three codes.
    const QList<Riga> attese = {
        {"CASTRO (BG)", "BG", "C337"},          {"CASTRO (LE)", "LE", "M261"},
        {"SAN TEODORO (ME)", "ME", "I328"},     {"SAN TEODORO (SS)", "SS", "I329"},
        {"ARMENIA (Z137)", "EE", "Z137"},       {"ARMENIA (Z252)", "EE", "Z252"},
        {"ANTILLE BRITANNICHE (Z500)", "EE", "Z500"}, {"ANTILLE BRITANNICHE (Z521)", "EE", "Z521"},
        {"ANTILLE BRITANNICHE (Z523)", "EE", "Z523"},
    };
    for (const Riga& r : attese)
        QVERIFY2(presenti.contains(r), qPrintable(r.nome));
}

void TestComuni::indiceUsato()
{
    ApriComuni(QStringLiteral(BREVALTO_COMUNI_DB_PATH));
    QSqlQuery q(QSqlDatabase::database(cnComuni.connectionName()));
    // sqlite_master lists each index together with the table it belongs to.
    QVERIFY(q.exec(QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type='index' AND name='COMUNI2L'")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Comuni"));

    // EXPLAIN QUERY PLAN makes SQLite describe, without running it, how it would run
    // CercaComuneSql, one row per step with the text in the detail column. ROMA fills the query's
    // placeholder.
    QVERIFY(q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + CercaComuneSql()));
    q.addBindValue(QStringLiteral("ROMA"));
    QVERIFY(q.exec());
    QString piano;
    while (q.next())
        piano += q.value(QStringLiteral("detail")).toString() + QLatin1Char('\n');
    QVERIFY2(piano.contains(QLatin1String("SEARCH Comuni USING INDEX COMUNI2L")), qPrintable(piano));
    // A TEMP B-TREE step would mean SQLite sorts the rows itself instead of reading them in index
    // order.
    QVERIFY2(!piano.contains(QLatin1String("TEMP B-TREE")), qPrintable(piano));
}

void TestComuni::cerca_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("trovato");
    QTest::addColumn<bool>("inizia");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<QString>("codice");

    // trovato says whether a row came back, and inizia says whether its name begins with the key.
    QTest::newRow("a prefix in lower case") << "rom" << true << true << "ROMA" << "RM" << "H501";
    QTest::newRow("blanks around") << "  Roma  " << true << true << "ROMA" << "RM" << "H501";
    QTest::newRow("the first of several by prefix") << "forli" << true << true << "FORLI'" << "FC" << "D704";
    QTest::newRow("typed accent, Forlì") << "Forlì" << true << true << "FORLI'" << "FC" << "D704";
    QTest::newRow("typed accent, cantù") << "cantù" << true << true << "CANTU'" << "CO" << "B639";
    // Repeated names are told apart by their bracketed province, and CASTRO (BG) sorts before
    // CASTRO (LE).
    QTest::newRow("a repeated name lands on the first") << "castro" << true << true << "CASTRO (BG)" << "BG"
                                                        << "C337";
    QTest::newRow("typing on reaches the second") << "Castro (l" << true << true << "CASTRO (LE)" << "LE" << "M261";
    QTest::newRow("a state's second code") << "armenia (z2" << true << true << "ARMENIA (Z252)" << "EE" << "Z252";
    // Names longer than 40 characters must still match when typed in full.
    QTest::newRow("a name over 40 characters, typed whole")
        << "territorio francese degli afar e degli issa" << true << true
        << "TERRITORIO FRANCESE DEGLI AFAR E DEGLI ISSA" << "EE" << "Z346";
    QTest::newRow("a name over 40 characters with brackets")
        << "NUOVE EBRIDI (ISOLE CONDOMINIO FRANCO-INGLESE)" << true << true
        << "NUOVE EBRIDI (ISOLE CONDOMINIO FRANCO-INGLESE)" << "EE" << "Z717";
    QTest::newRow("the first name of a letter") << "z" << true << true << "ZACCANOPOLI" << "VV" << "M138";
    // No name begins with ROMX, so the lookup returns the first name after it in order, RONCA',
    // with inizia false.
    QTest::newRow("no name begins with the text") << "romx" << true << false << "RONCA'" << "VR" << "H522";
    // Past the last name nothing is found, and every field is empty.
    QTest::newRow("after every name") << "zzzz" << false << false << "" << "" << "";
}

void TestComuni::cerca()
{
    QFETCH(QString, testo);
    QFETCH(bool, trovato);
    QFETCH(bool, inizia);
    QFETCH(QString, nome);
    QFETCH(QString, provincia);
    QFETCH(QString, codice);

    ApriComuni(QStringLiteral(BREVALTO_COMUNI_DB_PATH));
    // The typed text passes through ChiaveComune first, so rows can be given in any case and with
    // accents.
    const EsitoRicercaComune esito = CercaComune(ChiaveComune(testo));
    QCOMPARE(esito.trovato, trovato);
    QCOMPARE(esito.iniziaConChiave, inizia);
    QCOMPARE(esito.comune.nome, nome);
    QCOMPARE(esito.comune.provincia, provincia);
    QCOMPARE(esito.comune.codice, codice);
}

void TestComuni::aperturaRifiutata_data()
{
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QStringList>("istruzioni");
    QTest::addColumn<QString>("messaggio");
    // Every failure after the file is found shares this prefix, followed by the database's own
    // error text.
    const QString inApertura = QStringLiteral("Impossibile aprire l'elenco dei comuni: ");
    // <path> is replaced by the temporary path in aperturaRifiutata.
    QTest::newRow("missing file") << QByteArray() << QStringList() << "Impossibile trovare il file '<path>'.";
    QTest::newRow("not a database") << QByteArray("COMU_DESCR,COMU_PROV,COMU_COD\nROMA,RM,H501\n") << QStringList()
                                    << inApertura + "file is not a database";
    QTest::newRow("no table Comuni") << QByteArray() << QStringList{"CREATE TABLE Altro (COMU_DESCR TEXT)"}
                                     << inApertura + "no such table: Comuni";
    QTest::newRow("a column missing") << QByteArray()
                                      << QStringList{"CREATE TABLE Comuni (COMU_DESCR TEXT, COMU_PROV TEXT)"}
                                      << inApertura + "no such column: COMU_COD";
}

void TestComuni::aperturaRifiutata()
{
    QFETCH(QByteArray, contenuto);
    QFETCH(QStringList, istruzioni);
    QFETCH(QString, messaggio);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Comuni.mdb"));
    // An empty contenuto with no statements leaves no file at all, which gives the missing-file
    // row.
    if (!contenuto.isEmpty())
        BaseTestEnv::writeFile(path, contenuto);
    if (!istruzioni.isEmpty())
        creaDatabase(path, istruzioni);
    // Remembered so the test can prove that the failed open neither creates nor deletes the file.
    const bool esisteva = QFile::exists(path);

    QString detto;
    // If ApriComuni does not throw, detto stays empty and the comparison below fails.
    try {
        ApriComuni(path);
    } catch (const DbError& e) {
        detto = e.text();
    }
    QCOMPARE(detto, messaggio.replace(QStringLiteral("<path>"), path));
    QVERIFY(!cnComuni.isOpen());
    // After a refused open the connection must be unregistered, not only closed.
    QVERIFY(!QSqlDatabase::contains(cnComuni.connectionName()));
    QCOMPARE(QFile::exists(path), esisteva);
    // The bytes of an existing file that is not a database must be left untouched.
    if (!contenuto.isEmpty())
        QCOMPARE(BaseTestEnv::readFile(path), contenuto);
}

void TestComuni::solaLettura()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Comuni.mdb"));
    // Works on a copy, so a delete that did succeed would not harm the shared database.
    QVERIFY(QFile::copy(QStringLiteral(BREVALTO_COMUNI_DB_PATH), path));
    ApriComuni(path);
    const qsizetype prima = righeDelDatabase().size();
    QSqlQuery q(QSqlDatabase::database(cnComuni.connectionName()));
    // The DELETE must fail, and the row count must stay as it was.
    QVERIFY(!q.exec(QStringLiteral("DELETE FROM Comuni")));
    QCOMPARE(righeDelDatabase().size(), prima);
}

// Opening again replaces the earlier connection of that name.
void TestComuni::riaperturaSostituisce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Comuni.mdb"));
    creaDatabase(path, {"CREATE TABLE Comuni (COMU_DESCR TEXT, COMU_PROV TEXT, COMU_COD TEXT)",
                        "INSERT INTO Comuni VALUES ('ALFA', 'AA', 'A000')"});
    ApriComuni(QStringLiteral(BREVALTO_COMUNI_DB_PATH));
    ApriComuni(path);
    // ROMA is in the shared database but not in the new file, so finding nothing shows the earlier
    // database is no longer read. Key A then reaches ALFA.
    QCOMPARE(CercaComune("ROMA").trovato, false);
    QCOMPARE(CercaComune("A").comune.nome, QStringLiteral("ALFA"));
}

void TestComuni::cercaSenzaDatabase()
{
    QTemporaryDir dir;
    // An empty temporary directory has no such file, so the open throws.
    QVERIFY_THROWS_EXCEPTION(DbError, ApriComuni(dir.filePath(QStringLiteral("Comuni.mdb"))));
    // After that failed open, a lookup must throw rather than read anything.
    QVERIFY_THROWS_EXCEPTION(DbError, CercaComune(QStringLiteral("ROMA")));
}

void TestComuni::rigaSenzaCodice()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Comuni.mdb"));
    creaDatabase(path, {"CREATE TABLE Comuni (COMU_DESCR TEXT, COMU_PROV TEXT, COMU_COD TEXT)",
                        "INSERT INTO Comuni VALUES ('ALFA', 'AA', NULL)",
                        "INSERT INTO Comuni VALUES ('BETA', 'BB', 'B000')"});
    ApriComuni(path);
    // Key A lands on ALFA, whose code is NULL, and the lookup throws instead of returning a row
    // without a code.
    QVERIFY_THROWS_EXCEPTION(DbError, CercaComune(QStringLiteral("A")));
    // The NULL row does not spoil lookups that land elsewhere.
    QCOMPARE(CercaComune(QStringLiteral("B")).comune.codice, QStringLiteral("B000"));
}

// Another program holding the towns file: the lookup fails, in the program's own words, and
// succeeds once it lets go.
void TestComuni::elencoInUso()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Comuni.mdb"));
    creaDatabase(path, {"CREATE TABLE Comuni (COMU_DESCR TEXT, COMU_PROV TEXT, COMU_COD TEXT)",
                        "INSERT INTO Comuni VALUES ('ALFA', 'AA', 'A000')"});
    ApriComuni(path);
    OtherProgram altro(path);
    // While the other program holds the file, the lookup gives up after the short busy timeout set
    // in initTestCase.
    altro.hold(OtherProgram::Hold::Whole);
    QString testo;
    try {
        CercaComune(QStringLiteral("A"));
    } catch (const DbError& e) {
        testo = e.text();
    }
    QCOMPARE(testo, QStringLiteral("Il database è in uso da un altro programma. Riprovare più tardi."));
    // Once the file is released, the same lookup succeeds on the connection that stayed open.
    altro.letGo();
    QCOMPARE(CercaComune(QStringLiteral("A")).comune.nome, QStringLiteral("ALFA"));
}

BREVALTO_BASE_TEST_MAIN(TestComuni)
#include "tst_comuni.moc"
