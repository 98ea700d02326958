#include "support/BaseTestEnv.h"

#include <QFile>
#include <QProcess>

// The build tool that makes the towns database from the towns list: a damaged list stops it with
// the line and the reason, and the database made before stays as it was.
class TestMakeComuni : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseTestEnv> env;

    QString listPath() const { return env->folder() + QStringLiteral("/comuni.csv"); }
    QString dbPath() const { return env->folder() + QStringLiteral("/Comuni.mdb"); }

    static QByteArray realList() { return BaseTestEnv::readFile(QStringLiteral(BREVALTO_COMUNI_CSV_PATH)); }

    // Runs the tool on the list written at listPath(); its exit code and what it wrote to
    // standard error.
    std::pair<int, QString> make(const QByteArray& list)
    {
        BaseTestEnv::writeFile(listPath(), list);
        QProcess tool;
        tool.start(QStringLiteral(BREVALTO_MAKECOMUNI_PATH), {listPath(), dbPath()});
        if (!tool.waitForFinished(BaseTestEnv::longestWaitMs()) || tool.exitStatus() != QProcess::NormalExit)
            return {-1, QStringLiteral("the tool did not finish")};
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardError()).trimmed()};
    }

private slots:
    void init() { env = std::make_unique<BaseTestEnv>(); }
    void cleanup() { env.reset(); }

    void theRealListMakesTheDatabase()
    {
        const auto [code, errors] = make(realList());
        QCOMPARE(errors, QString());
        QCOMPARE(code, 0);
        QVERIFY(QFile(dbPath()).size() > 0);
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
        QTest::newRow("invalid UTF-8") << 14 << QByteArray("ACI S\xC3NT'ANTONIO,CT,A028") << 0
                                       << ":14: the text is not valid UTF-8";
        QTest::newRow("a sequence cut at the end of a line")
            << 14 << QByteArray("ACI SANT'ANTONIO,CT,A028\xC3") << 0
            << ":14: the text is not valid UTF-8";
        QTest::newRow("only the header") << 0 << QByteArray() << 1
                                         << ": only 0 rows; a complete list holds at least 7000";
        QTest::newRow("cut after half the towns") << 0 << QByteArray() << 4000
                                                  << ": only 3999 rows; a complete list holds at least 7000";
        QTest::newRow("no header") << 1 << QByteArray("ABANO TERME,PD,A001") << 0
                                   << ": the first line must be name,province,code";
        QTest::newRow("an empty file") << 0 << QByteArray() << -1
                                       << ": the first line must be name,province,code";
    }

    void aDamagedListIsRefused()
    {
        QFETCH(int, line);
        QFETCH(QByteArray, replacement);
        QFETCH(int, keptLines);
        QFETCH(QString, message);

        // The database a good list made before.
        QCOMPARE(make(realList()).first, 0);
        const QByteArray before = BaseTestEnv::readFile(dbPath());

        QList<QByteArray> lines = realList().split('\n');
        if (line > 0)
            lines[line - 1] = replacement;
        if (keptLines > 0)
            lines = lines.mid(0, keptLines);
        else if (keptLines < 0)
            lines.clear();
        const QByteArray damaged = lines.join('\n') + (lines.isEmpty() ? "" : "\n");

        const auto [code, errors] = make(damaged);
        QCOMPARE(code, 1);
        QCOMPARE(errors, QStringLiteral("brevalto-makecomuni: ") + listPath() + message);
        QCOMPARE(BaseTestEnv::readFile(dbPath()), before);
        QVERIFY(!QFile::exists(dbPath() + QStringLiteral(".new")));
    }
};

BREVALTO_BASE_TEST_MAIN(TestMakeComuni)
#include "tst_makecomuni.moc"
