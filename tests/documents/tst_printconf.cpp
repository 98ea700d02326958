// print.conf, the one-line file that names the template of the invoice documents: what is read
// from it, what is written, and what a failed write leaves.

#include "support/BaseTestEnv.h"
#include "support/FileSizeLimit.h"
#include "support/UnprivilegedUser.h"

#include "base/documents/PrintConf.h"
#include "base/platform/AppInfo.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>
#include <sys/stat.h>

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

    // The first line, as the letterhead window shows it, and every line joined, as the documents
    // use it.
    void reads_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<TestoForse>("letto");
        QTest::addColumn<TestoForse>("modello");
        const auto row = [](const char* name, const QByteArray& contenuto, const QString& letto, const QString& modello) {
            QTest::newRow(name) << contenuto << TestoForse(letto) << TestoForse(modello);
        };
        row("CR LF", "/p/modelli/fattura.rtf\r\n", "/p/modelli/fattura.rtf", "/p/modelli/fattura.rtf");
        row("LF", "/p/modelli/fattura.rtf\n", "/p/modelli/fattura.rtf", "/p/modelli/fattura.rtf");
        row("no line end", "/p/modelli/fattura.rtf", "/p/modelli/fattura.rtf", "/p/modelli/fattura.rtf");
        row("several lines", "/p/modelli/\r\nfattura.rtf\r\n", "/p/modelli/", "/p/modelli/fattura.rtf");
        row("empty first line", "\r\n/p/b.rtf\r\n", QString(), "/p/b.rtf");
        row("empty file", QByteArray(), QString(), QString());
        row("accents in UTF-8", "/p/modelli/attività € già.rtf\r\n",
            QString::fromUtf8("/p/modelli/attività € già.rtf"), QString::fromUtf8("/p/modelli/attività € già.rtf"));
        row("byte-order mark", "\xEF\xBB\xBF/p/a.rtf\r\n", "/p/a.rtf", "/p/a.rtf");
        row("blanks kept", " /p/a b.rtf \r\n", " /p/a b.rtf ", " /p/a b.rtf ");
    }
    void reads()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(TestoForse, letto);
        QFETCH(TestoForse, modello);
        BaseTestEnv::writeFile(PercorsoPrintConf(), contenuto);
        QCOMPARE(LeggiPrintConf(), letto);
        QCOMPARE(LeggiModelloPrintConf(), modello);
    }

    void nothingToRead()
    {
        QCOMPARE(LeggiPrintConf(), TestoForse());
        QCOMPARE(LeggiModelloPrintConf(), TestoForse());
        // A folder, or a pipe, of that name: nothing is read, and the pipe does not block.
        QVERIFY(QDir().mkdir(PercorsoPrintConf()));
        QCOMPARE(LeggiPrintConf(), TestoForse());
        QVERIFY(QDir().rmdir(PercorsoPrintConf()));
        QCOMPARE(::mkfifo(QFile::encodeName(PercorsoPrintConf()).constData(), 0600), 0);
        QCOMPARE(LeggiPrintConf(), TestoForse());
        QCOMPARE(LeggiModelloPrintConf(), TestoForse());
    }

    void unreadableFile()
    {
        BaseTestEnv::writeFile(PercorsoPrintConf(), "/p/a.rtf\r\n");
        QVERIFY(QFile::setPermissions(PercorsoPrintConf(), QFile::WriteOwner));
        UnprivilegedUser user(env->folder());
        QVERIFY(user.ok());
        QCOMPARE(LeggiPrintConf(), TestoForse());
        QCOMPARE(LeggiModelloPrintConf(), TestoForse());
    }

    // Only as far as a path can reach is read: a huge file takes neither the memory nor the time
    // to read it whole. (A sparse file: it takes no room on the disk.)
    void hugeFile()
    {
        const QByteArray riga = "/p/modelli/fattura.rtf\r\n";
        BaseTestEnv::writeFile(PercorsoPrintConf(), riga);
        QVERIFY(QFile::resize(PercorsoPrintConf(), 64 << 20));
        QCOMPARE(LeggiPrintConf(), TestoForse(QStringLiteral("/p/modelli/fattura.rtf")));
        const TestoForse modello = LeggiModelloPrintConf();
        QVERIFY(modello);
        QVERIFY(modello->startsWith(QStringLiteral("/p/modelli/fattura.rtf")));
        QVERIFY2(modello->size() <= 16 * 1024, qPrintable(QString::number(modello->size())));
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

    void writtenAndReadBack_data()
    {
        QTest::addColumn<QString>("percorso");
        QTest::newRow("plain") << "/opt/brevalto/modelli/fattura.rtf";
        QTest::newRow("blanks and accents") << "/home/anna/Studio Legale Niccolò/modelli/fattura è più.rtf";
        QTest::newRow("quote") << "/srv/l'avvocato/modelli/modello d'uso.doc";
        QTest::newRow("empty") << "";
    }
    void writtenAndReadBack()
    {
        QFETCH(QString, percorso);
        QString errore;
        QVERIFY(ScriviPrintConf(percorso, &errore));
        QCOMPARE(BaseTestEnv::readFile(PercorsoPrintConf()), percorso.toUtf8() + "\r\n");
        QCOMPARE(LeggiPrintConf(), TestoForse(percorso));
        QCOMPARE(LeggiModelloPrintConf(), TestoForse(percorso));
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

    // A template folder the user may not write, and a full disk: the former choice stays, and the
    // reason is given.
    void failedWriteKeepsTheFormerChoice_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("folder not writable") << false;
        QTest::newRow("full disk") << true;
    }
    void failedWriteKeepsTheFormerChoice()
    {
        QFETCH(bool, fullDisk);
        const QByteArray prima = "/p/a.rtf\r\n";
        BaseTestEnv::writeFile(PercorsoPrintConf(), prima);
        QString errore;
        bool scritto = true;
        if (fullDisk) {
            FileSizeLimit disk(4);
            scritto = ScriviPrintConf(QStringLiteral("/p/b.rtf"), &errore);
        } else {
            const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                                | QFile::ReadOther | QFile::ExeOther;
            QVERIFY(QFile::setPermissions(modelli(), readOnly));
            UnprivilegedUser user(env->folder());
            QVERIFY(user.ok());
            scritto = ScriviPrintConf(QStringLiteral("/p/b.rtf"), &errore);
        }
        QVERIFY(!scritto);
        QVERIFY(!errore.isEmpty());
        QCOMPARE(BaseTestEnv::readFile(PercorsoPrintConf()), prima);
        QCOMPARE(QDir(modelli()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("print.conf")});
    }
};

BREVALTO_BASE_TEST_MAIN(TestPrintConf)
#include "tst_printconf.moc"
