/*
 * Tests the launcher calls: InviaEmail, ApriPaginaWeb and ApriCartella. Each test reads
 * LauncherSeam::launched() to see which URLs were handed on. Mail addresses must give a mailto URL
 * with exactly one recipient, only http and https addresses open as pages, and a folder opens as a
 * file URL.
 */
#include "support/TestEnv.h"

#include "platform/Launcher.h"

#include <QApplication>
#include <QUrlQuery>

class TestLauncher : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    void mailAddressCannotAddHeaders_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << "mario.rossi@example.it";
        QTest::newRow("query") << "a@example.it?cc=spia@example.com&attach=/etc/passwd";
        QTest::newRow("line break") << "a@example.it\r\nBcc: spia@example.com";
        QTest::newRow("second recipient") << "a@example.it,spia@example.com";
        QTest::newRow("percent") << "a@example.it%3Fcc%3Dx";
    }

    // Whatever the address holds (a query, a line break, a comma or a percent-encoded ?), only one
    // mailto URL is passed on. It has no query or fragment, and its encoded form holds no ?, &,
    // comma or line break. Decoding its path gives back the trimmed address.
    void mailAddressCannotAddHeaders()
    {
        QFETCH(QString, address);
        QVERIFY(InviaEmail(address));
        QCOMPARE(LauncherSeam::launched().size(), 1);
        const QUrl url = LauncherSeam::launched().constFirst();
        QCOMPARE(url.scheme(), QString("mailto"));
        QVERIFY(!url.hasQuery());
        QVERIFY(!url.hasFragment());
        const QByteArray encoded = url.toEncoded();
        QVERIFY2(!encoded.contains('?') && !encoded.contains('&') && !encoded.contains(',')
                     && !encoded.contains('\n'),
                 encoded.constData());
        // The mail program gets back exactly the typed address as the one recipient.
        QCOMPARE(QUrl::fromPercentEncoding(url.path(QUrl::FullyEncoded).toUtf8()), address.trimmed());
    }

    // Only http and https open; for any other scheme, for a bare path or for an empty text, the
    // call returns false and nothing is launched.
    void onlyWebAddressesOpenAsPages_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://www.example.com/aggiornamenti" << true;
        QTest::newRow("https") << "https://www.example.com/" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("ftp") << "ftp://example.com/" << false;
        QTest::newRow("command") << "/usr/bin/xterm" << false;
        QTest::newRow("empty") << "" << false;
    }

    void onlyWebAddressesOpenAsPages()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QCOMPARE(ApriPaginaWeb(address), opened);
        QCOMPARE(LauncherSeam::launched().size(), opened ? 1 : 0);
    }

    // The folder is handed on as the file URL of its local path.
    void foldersOpenAsFileAddresses()
    {
        QVERIFY(ApriCartella(env->folder()));
        QCOMPARE(LauncherSeam::launched().constFirst(), QUrl::fromLocalFile(env->folder()));
    }
};

BREVALTO_TEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
