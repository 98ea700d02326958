#include "support/BaseTestEnv.h"

#include "documents/PrintConf.h"
#include "platform/AppInfo.h"

#include <QDir>
#include <QFileInfo>

// print.conf: one line naming the template of the invoice documents, in UTF-8, ended by CR LF.
class TestPrintConf : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseTestEnv> env;

private slots:
    void init()
    {
        env = std::make_unique<BaseTestEnv>();
        QVERIFY(QDir(env->folder()).mkpath("modelli"));
    }

    void cleanup() { env.reset(); }

    void inTheTemplateFolder() { QCOMPARE(PercorsoPrintConf(), env->folder() + "/modelli/print.conf"); }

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
        const std::optional<QString> letto = LeggiPrintConf();
        QVERIFY(letto.has_value());
        QCOMPARE(*letto, percorso);
    }

    void rewrittenWhole()
    {
        QVERIFY(ScriviPrintConf("/a/modelli/lungo nome di modello.rtf", nullptr));
        QVERIFY(ScriviPrintConf("/a/modelli/b.rtf", nullptr));
        QVERIFY(ScriviPrintConf("/a/modelli/b.rtf", nullptr));
        QCOMPARE(BaseTestEnv::readFile(PercorsoPrintConf()), QByteArray("/a/modelli/b.rtf\r\n"));
        // No temporary file is left beside it.
        QCOMPARE(QDir(env->folder() + "/modelli").entryList(QDir::Files), QStringList({"print.conf"}));
    }

    void readsTheFirstLine_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QString>("letto");
        QTest::newRow("CR LF") << QByteArray("/m/a.rtf\r\n") << "/m/a.rtf";
        QTest::newRow("LF") << QByteArray("/m/a.rtf\n") << "/m/a.rtf";
        QTest::newRow("CR") << QByteArray("/m/a.rtf\r") << "/m/a.rtf";
        QTest::newRow("no line end") << QByteArray("/m/a.rtf") << "/m/a.rtf";
        QTest::newRow("more lines") << QByteArray("/m/a.rtf\r\n/m/b.rtf\r\n") << "/m/a.rtf";
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF/m/à.rtf\r\n") << "/m/à.rtf";
        // An existing file whose first line is empty names no template, but it is there.
        QTest::newRow("empty first line") << QByteArray("\r\n/m/b.rtf\r\n") << "";
        QTest::newRow("empty file") << QByteArray() << "";
    }

    void readsTheFirstLine()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(QString, letto);
        BaseTestEnv::writeFile(PercorsoPrintConf(), contenuto);
        const std::optional<QString> r = LeggiPrintConf();
        QVERIFY(r.has_value());
        QCOMPARE(*r, letto);
    }

    void missingOrUnreadable()
    {
        QVERIFY(!LeggiPrintConf().has_value());
        QVERIFY(QDir(env->folder()).mkpath("modelli/print.conf"));
        QVERIFY(!LeggiPrintConf().has_value());
    }

    void aFailedWriteSaysWhy()
    {
        // A folder in the way of print.conf: the file cannot take its place.
        QVERIFY(QDir(env->folder()).mkpath("modelli/print.conf/dentro"));
        QString errore;
        QVERIFY(!ScriviPrintConf("/m/a.rtf", &errore));
        QVERIFY(!errore.isEmpty());
        QVERIFY(QFileInfo(env->folder() + "/modelli/print.conf/dentro").isDir());

        // Without the template folder there is nowhere to write.
        QVERIFY(QDir(env->folder() + "/modelli").removeRecursively());
        QVERIFY(!ScriviPrintConf("/m/a.rtf", &errore));
        QVERIFY(!QFileInfo::exists(PercorsoPrintConf()));
    }
};

BREVALTO_BASE_TEST_MAIN(TestPrintConf)
#include "tst_printconf.moc"
