/*
 * Tests the command-line tool that builds the towns SQLite database from a CSV list by running it
 * as a separate process on lists written into the test folder. Each test starts from the real list
 * named by the build, replaces, cuts or reformats some of its lines, runs the tool through make(),
 * and checks the exit code, the standard error text and the database file. rows() reads the result
 * back through a read-only SQLite connection, while aQuotedOrPaddedLineIsReadAsCsv reads it
 * through ApriComuni and CercaComune. init() makes a new BaseTestEnv before each test row and
 * cleanup() drops it afterwards.
 */
#include "support/BaseTestEnv.h"

#include "base/clients/Comuni.h"
#include "base/platform/Database.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

// The build tool that makes the towns database from the towns list: a damaged list stops it with
// the line and the reason, and the database made before stays as it was.
class TestMakeComuni : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseTestEnv> env;

    // Fixed names in the folder: every make() call in a test overwrites the same list and targets
    // the same database, which lets aDamagedListIsRefused compare the database before and after.
    QString listPath() const { return env->folder() + QStringLiteral("/comuni.csv"); }
    QString dbPath() const { return env->folder() + QStringLiteral("/Comuni.mdb"); }

    // Tests refer to rows of this file by number (6017 is ROMA,RM,H501), so they depend on its
    // content.
    static QByteArray realList() { return BaseTestEnv::readFile(QStringLiteral(BREVALTO_COMUNI_CSV_PATH)); }

    // Runs the tool on the list written at listPath(); its exit code and what it wrote to
    // standard error.
    std::pair<int, QString> make(const QByteArray& list)
    {
        // The tool takes file paths, so the list has to be on disk before it starts.
        BaseTestEnv::writeFile(listPath(), list);
        QProcess tool;
        // Arguments go in this order: the list to read, then the database to make.
        tool.start(QStringLiteral(BREVALTO_MAKECOMUNI_PATH), {listPath(), dbPath()});
        // A timeout or a crash gives -1 and a readable text, so the comparisons that follow fail
        // with a clear message instead of hanging.
        if (!tool.waitForFinished(BaseTestEnv::longestWaitMs()) || tool.exitStatus() != QProcess::NormalExit)
            return {-1, QStringLiteral("the tool did not finish")};
        // Trimming drops the trailing newline, so the expected messages are written without one.
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardError()).trimmed()};
    }

    // The real list with line `line` (the header being line 1) replaced.
    static QByteArray realListWith(int line, const QByteArray& replacement)
    {
        // The list is split on '\n' only, so a final newline leaves an empty last element, which
        // join() turns back into the same newline.
        QList<QByteArray> lines = realList().split('\n');
        lines[line - 1] = replacement;
        return lines.join('\n');
    }

    // Every row of the database made, in the order of the list.
    QStringList rows() const
    {
        QStringList result;
        {
            // The connection has its own name, so it does not touch the default connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rows"));
            db.setDatabaseName(dbPath());
            // Read-only, so reading the rows cannot change the file that the tests compare.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            // If the open fails, the result is an empty list, which the size check in
            // aListWithEveryFieldQuotedMakesTheSameDatabase catches.
            if (db.open()) {
                // Each row becomes "name|province|code", for example "ROMA|RM|H501", in rowid
                // order.
                QSqlQuery q(QStringLiteral("SELECT COMU_DESCR, COMU_PROV, COMU_COD FROM Comuni ORDER BY rowid"), db);
                while (q.next())
                    result << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
            }
        }
        // The inner block ends first so that no QSqlDatabase handle still refers to the connection
        // when it is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("rows"));
        return result;
    }

private slots:
    void init() { env = std::make_unique<BaseTestEnv>(); }
    void cleanup() { env.reset(); }

    void theRealListMakesTheDatabase()
    {
        const auto [code, errors] = make(realList());
        // Errors are compared before the code, so a failure shows the tool's own message.
        QCOMPARE(errors, QString());
        QCOMPARE(code, 0);
        QVERIFY(QFile(dbPath()).size() > 0);
        // The tool must leave no ".new" file next to the database once it succeeds.
        QVERIFY(!QFile::exists(dbPath() + QStringLiteral(".new")));
    }

    // The real list with one line replaced (by its number, the header being line 1), cut after
    // `keptLines` lines (0: none cut, -1: an empty file); the message names the line and says
    // what is wrong with it.
    void aDamagedListIsRefused_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<int>("keptLines");
        QTest::addColumn<QString>("message");

        QTest::newRow("a line cut inside its code") << 8200 << QByteArray("ZUNGRI,VV,M2") << 0
                                                    << ":8200: the code must be a capital letter and three digits";
        QTest::newRow("a code of digits") << 10 << QByteArray("ACERRA,NA,123") << 0
                                          << ":10: the code must be a capital letter and three digits";
        QTest::newRow("a code in lower case") << 10 << QByteArray("ACERRA,NA,a024") << 0
                                              << ":10: the code must be a capital letter and three digits";
        QTest::newRow("a province of digits") << 11 << QByteArray("ACI BONACCORSI,123,A025") << 0
                                              << ":11: the province must be two capital letters";
        QTest::newRow("a province too long") << 11 << QByteArray("ACI BONACCORSI,ZZZZZZZZ,A025") << 0
                                             << ":11: the province must be two capital letters";
        QTest::newRow("a province in lower case") << 11 << QByteArray("ACI BONACCORSI,ct,A025") << 0
                                                  << ":11: the province must be two capital letters";
        QTest::newRow("no name") << 12 << QByteArray(" ,CT,A026") << 0 << ":12: the name is empty";
        QTest::newRow("a name in lower case") << 12 << QByteArray("Aci Castello,CT,A026") << 0
                                              << ":12: the name must be upper case";
        QTest::newRow("two fields") << 13 << QByteArray("ACI CATENA,CT") << 0
                                    << ":13: expected three fields, name,province,code";
        // Quotes do not save a blank name: blanks inside quotes are trimmed, as in the "blanks
        // inside the quotes" row.
        QTest::newRow("a name in quotes of blanks") << 12 << QByteArray("\"  \",CT,A026") << 0
                                                    << ":12: the name is empty";
        // A tab is accepted after a field (the "followed by a tab" row) but refused inside the
        // name, so only the ends of a field are trimmed.
        QTest::newRow("a tab inside the name") << 12 << QByteArray("ACI\tCASTELLO,CT,A026") << 0
                                               << ":12: the name holds a control character";
        QTest::newRow("a quote not closed") << 13 << QByteArray("\"ACI CATENA,CT,A027") << 0
                                            << ":13: a quoted field is not closed";
        QTest::newRow("text after the closing quote") << 13 << QByteArray("\"ACI\" CATENA,CT,A027") << 0
                                                      << ":13: a field has text after its closing quote";
        QTest::newRow("a quote inside a field not in quotes")
            << 13 << QByteArray("ACI \"CATENA\",CT,A027") << 0
            << ":13: a double quote inside a field that is not in quotes";
        // 0xC3 starts a two-byte UTF-8 sequence, but 'N' follows it instead of a continuation
        // byte.
        QTest::newRow("invalid UTF-8") << 14 << QByteArray("ACI S\xC3NT'ANTONIO,CT,A028") << 0
                                       << ":14: the text is not valid UTF-8";
        // Here the lead byte is the last byte of the line, so the sequence ends at the newline.
        QTest::newRow("a sequence cut at the end of a line")
            << 14 << QByteArray("ACI SANT'ANTONIO,CT,A028\xC3") << 0
            << ":14: the text is not valid UTF-8";
        // Keeping one line leaves only the header, so 0 rows. Messages about the whole file carry
        // no line number.
        QTest::newRow("only the header") << 0 << QByteArray() << 1
                                         << ": only 0 rows; a complete list holds at least 7000";
        // Keeping 4000 lines leaves the header and 3999 towns, below the minimum of 7000.
        QTest::newRow("cut after half the towns") << 0 << QByteArray() << 4000
                                                  << ": only 3999 rows; a complete list holds at least 7000";
        QTest::newRow("no header") << 1 << QByteArray("ABANO TERME,PD,A001") << 0
                                   << ": the first line must be name,province,code";
        // With keptLines -1 the file is zero bytes, and the tool reports it as a missing header.
        QTest::newRow("an empty file") << 0 << QByteArray() << -1
                                       << ": the first line must be name,province,code";
    }

    // A list as a spreadsheet writes it: each town is found by its name, without the quotes and
    // blanks around it.
    void aQuotedOrPaddedLineIsReadAsCsv_data()
    {
        QTest::addColumn<QByteArray>("line"); // in place of ROMA,RM,H501
        QTest::addColumn<QString>("name");
        QTest::newRow("in double quotes") << QByteArray("\"ROMA\",\"RM\",\"H501\"") << "ROMA";
        QTest::newRow("padded with blanks") << QByteArray("  ROMA  , RM ,H501 ") << "ROMA";
        QTest::newRow("followed by a tab") << QByteArray("ROMA\t,RM\t,H501\t") << "ROMA";
        QTest::newRow("blanks around the quotes") << QByteArray(" \"ROMA\"\t, \"RM\" ,\"H501\"  ") << "ROMA";
        QTest::newRow("blanks inside the quotes") << QByteArray("\" ROMA \",\"RM \",H501") << "ROMA";
        // A comma inside quotes stays in the name and does not split the field.
        QTest::newRow("a comma inside the quotes") << QByteArray("\"ROMA, CITTA\",RM,H501") << "ROMA, CITTA";
        // A doubled quote inside quotes is read as one quote character.
        QTest::newRow("a quote written twice") << QByteArray("\"ROMA \"\"CITTA\"\"\",RM,H501")
                                               << "ROMA \"CITTA\"";
    }

    void aQuotedOrPaddedLineIsReadAsCsv()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, name);
        QCOMPARE(realList().split('\n').at(6017 - 1), QByteArray("ROMA,RM,H501"));

        const auto [code, errors] = make(realListWith(6017, line));
        QCOMPARE(errors, QString());
        QCOMPARE(code, 0);
        ApriComuni(dbPath());
        // The key is built from "Roma" in mixed case, while the name stored in the database is in
        // capitals.
        const EsitoRicercaComune found = CercaComune(ChiaveComune(QStringLiteral("Roma")));
        // The connection is closed before the checks, because a failing QCOMPARE returns from the
        // test at once.
        cnComuni.close();
        QVERIFY(found.iniziaConChiave);
        QCOMPARE(found.comune.nome, name);
        QCOMPARE(found.comune.provincia, QStringLiteral("RM"));
        QCOMPARE(found.comune.codice, QStringLiteral("H501"));
    }

    // The whole list with every field in quotes and CR LF line ends, as a spreadsheet saves it,
    // makes the same database as the list itself.
    void aListWithEveryFieldQuotedMakesTheSameDatabase()
    {
        QCOMPARE(make(realList()).first, 0);
        const QStringList plain = rows();
        // Requiring more than 7000 rows keeps the final comparison from passing on two empty
        // databases.
        QVERIFY(plain.size() > 7000);

        QList<QByteArray> lines = realList().split('\n');
        for (QByteArray& line : lines) {
            // The empty element after the final newline stays empty, so no row of only "" is
            // added.
            if (!line.isEmpty())
                line = '"' + line.split(',').join("\",\"") + '"';
        }
        // Joining with CR LF ends every line, the last one included, in "\r\n".
        const auto [code, errors] = make(lines.join("\r\n"));
        QCOMPARE(errors, QString());
        QCOMPARE(code, 0);
        QCOMPARE(rows(), plain);
    }

    void aDamagedListIsRefused()
    {
        QFETCH(int, line);
        QFETCH(QByteArray, replacement);
        QFETCH(int, keptLines);
        QFETCH(QString, message);

        // The database a good list made before.
        QCOMPARE(make(realList()).first, 0);
        // Raw bytes of the good database, compared after the refused run.
        const QByteArray before = BaseTestEnv::readFile(dbPath());

        QList<QByteArray> lines = realList().split('\n');
        // A line of 0 means no line is replaced.
        if (line > 0)
            lines[line - 1] = replacement;
        if (keptLines > 0)
            lines = lines.mid(0, keptLines);
        else if (keptLines < 0)
            lines.clear();
        // A non-empty list gets a final newline. The empty-file case stays zero bytes.
        const QByteArray damaged = lines.join('\n') + (lines.isEmpty() ? "" : "\n");

        const auto [code, errors] = make(damaged);
        QCOMPARE(code, 1);
        // Line errors read "brevalto-makecomuni: <list path>:<line>: reason". Whole-file errors
        // lack the line number.
        QCOMPARE(errors, QStringLiteral("brevalto-makecomuni: ") + listPath() + message);
        // A refused list must leave the earlier database byte for byte as it was.
        QCOMPARE(BaseTestEnv::readFile(dbPath()), before);
        QVERIFY(!QFile::exists(dbPath() + QStringLiteral(".new")));
    }
};

BREVALTO_BASE_TEST_MAIN(TestMakeComuni)
#include "tst_makecomuni.moc"
