// print.conf, the one-line file that names the template of the invoice documents: what is read
// from it, what is written, and what a failed write leaves.

#include "support/BaseTestEnv.h"

#include "documents/PrintConf.h"
#include "platform/AppInfo.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using TestoForse = std::optional<QString>;
Q_DECLARE_METATYPE(TestoForse)

class TestPrintConf : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseTestEnv> env;

    static QString modelli() { return ProgramPath(QStringLiteral("modelli")); }

private slots:
    void init()
    {
        env = std::make_unique<BaseTestEnv>();
        QVERIFY(QDir().mkpath(modelli()));
    }
    void cleanup() { env.reset(); }

    void path() { QCOMPARE(PercorsoPrintConf(), ProgramFolder() + QStringLiteral("/modelli/print.conf")); }

    void reads_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<TestoForse>("letto");
        QTest::newRow("CR LF") << QByteArray("/p/modelli/fattura.rtf\r\n") << TestoForse("/p/modelli/fattura.rtf");
        QTest::newRow("LF") << QByteArray("/p/modelli/fattura.rtf\n") << TestoForse("/p/modelli/fattura.rtf");
        QTest::newRow("no line end") << QByteArray("/p/modelli/fattura.rtf") << TestoForse("/p/modelli/fattura.rtf");
        QTest::newRow("first line of several") << QByteArray("/p/a.rtf\r\n/p/b.rtf\r\n") << TestoForse("/p/a.rtf");
        QTest::newRow("empty first line") << QByteArray("\r\n/p/b.rtf\r\n") << TestoForse(QString());
        QTest::newRow("empty file") << QByteArray() << TestoForse(QString());
        QTest::newRow("accents in UTF-8") << QByteArray("/p/modelli/attività € già.rtf\r\n")
                                         << TestoForse(QString::fromUtf8("/p/modelli/attività € già.rtf"));
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF/p/a.rtf\r\n") << TestoForse("/p/a.rtf");
        QTest::newRow("blanks kept") << QByteArray(" /p/a b.rtf \r\n") << TestoForse(" /p/a b.rtf ");
    }
    void reads()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(TestoForse, letto);
        BaseTestEnv::writeFile(PercorsoPrintConf(), contenuto);
        QCOMPARE(LeggiPrintConf(), letto);
    }

    void nothingToRead()
    {
        QCOMPARE(LeggiPrintConf(), TestoForse());
        // A folder, or a pipe, of that name: nothing is read, and the pipe does not block.
        QVERIFY(QDir().mkdir(PercorsoPrintConf()));
        QCOMPARE(LeggiPrintConf(), TestoForse());
        QVERIFY(QDir().rmdir(PercorsoPrintConf()));
        QCOMPARE(::mkfifo(QFile::encodeName(PercorsoPrintConf()).constData(), 0600), 0);
        QCOMPARE(LeggiPrintConf(), TestoForse());
    }

    void unreadableFile()
    {
        if (::geteuid() == 0)
            QSKIP("the superuser reads every file");
        BaseTestEnv::writeFile(PercorsoPrintConf(), "/p/a.rtf\r\n");
        QVERIFY(QFile::setPermissions(PercorsoPrintConf(), QFile::WriteOwner));
        QCOMPARE(LeggiPrintConf(), TestoForse());
    }

    void writesOneLine()
    {
        const QString lungo = modelli() + QStringLiteral("/un modello dal nome lungo, attività.rtf");
        const QString corto = modelli() + QStringLiteral("/b.rtf");
        QString errore;
        QVERIFY(ScriviPrintConf(lungo, &errore));
        QCOMPARE(BaseTestEnv::readFile(PercorsoPrintConf()), lungo.toUtf8() + "\r\n");
        QCOMPARE(LeggiPrintConf(), TestoForse(lungo));
        // Rewritten whole: a shorter path leaves nothing of the longer one, the same twice the same.
        QVERIFY(ScriviPrintConf(corto, &errore));
        QVERIFY(ScriviPrintConf(corto, &errore));
        QCOMPARE(BaseTestEnv::readFile(PercorsoPrintConf()), corto.toUtf8() + "\r\n");
        QVERIFY(errore.isEmpty());
        // Nothing left beside it.
        QCOMPARE(QDir(modelli()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("print.conf")});
    }

    void refusedWrites()
    {
        const QByteArray prima = "/p/a.rtf\r\n";
        BaseTestEnv::writeFile(PercorsoPrintConf(), prima);
        QString errore;
        // A line break in the name would make a second line: the first alone would name another file.
        QVERIFY(!ScriviPrintConf(modelli() + QStringLiteral("/a\nb.rtf"), &errore));
        QCOMPARE(errore, QStringLiteral("Il percorso del modello contiene un a capo."));
        QCOMPARE(BaseTestEnv::readFile(PercorsoPrintConf()), prima);

        // Without the template folder nothing is written, and the reason is given.
        errore.clear();
        QVERIFY(QDir(modelli()).removeRecursively());
        QVERIFY(!ScriviPrintConf(QStringLiteral("/p/b.rtf"), &errore));
        QVERIFY(!errore.isEmpty());
        QVERIFY(!QFile::exists(PercorsoPrintConf()));
    }

    void failedWriteKeepsTheFormerChoice()
    {
        if (::geteuid() == 0)
            QSKIP("the superuser writes in every folder");
        const QByteArray prima = "/p/a.rtf\r\n";
        BaseTestEnv::writeFile(PercorsoPrintConf(), prima);
        QVERIFY(QFile::setPermissions(modelli(), QFile::ReadOwner | QFile::ExeOwner));
        QString errore;
        const bool scritto = ScriviPrintConf(QStringLiteral("/p/b.rtf"), &errore);
        QFile::setPermissions(modelli(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!scritto);
        QVERIFY(!errore.isEmpty());
        QCOMPARE(BaseTestEnv::readFile(PercorsoPrintConf()), prima);
    }
};

BREVALTO_BASE_TEST_MAIN(TestPrintConf)
#include "tst_printconf.moc"
