/*
 * Tests the update reminder shown at start, the pause window opened from the main menu, and the
 * update window with its browser, its version banner and its minimum width. Before each test a new
 * TestEnv is made, the date is fixed at 15 March 2024 and every web address points at a closed
 * local port. Modal windows are answered by callbacks pushed onto the environment's ModalDriver in
 * the order the windows should appear, and seen() then lists the windows that did appear. What the
 * code stored is read back through GetSetting. PaginaServer serves two linked pages on the
 * loopback interface, so navigation, history and reload can be checked.
 */
#include "support/ModalDriver.h"
#include "support/TestEnv.h"

#include "base/platform/AppInfo.h"
#include "base/platform/Regional.h"
#include "base/platform/Settings.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"
#include "shell/Aggiornamenti.h"
#include "shell/Application.h"
#include "shell/DialogAggiornamento.h"
#include "shell/IndirizziWeb.h"
#include "shell/MDIForm1.h"
#include "shell/Oggi.h"
#include "shell/frmAttesaControlloAggiornamenti.h"
#include "shell/frmWebService.h"

#include <QComboBox>
#include <QHostAddress>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
// A small web server on the loopback interface with two pages that link to each other.
class PaginaServer : public QObject {
public:
    PaginaServer()
    {
        // The loop runs until nextPendingConnection returns null, so every connection waiting when
        // the signal fires is served, not just the first.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path); }
    // The path of every request in the order they arrived, unknown paths included; a test compares
    // its size before and after a reload to prove the page was fetched again.
    QStringList requests;

private:
    // Gathers a socket's bytes until the blank line that ends the headers, reads only the request
    // line, answers once and closes the connection.
    void serve(QTcpSocket* socket)
    {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // A request can arrive in several pieces, so bytes pile up per socket until the
            // headers are complete.
            m_buffers[socket] += socket->readAll();
            if (!m_buffers[socket].contains("\r\n\r\n"))
                return;
            // One request per connection. Its buffer goes at once: a later socket may be given
            // this one's address and must not find this request in front of its own.
            const QList<QByteArray> requestLine = m_buffers.take(socket).split('\n').first().split(' ');
            // A request line with no space yields an empty path, which then gets the 404 answer.
            const QByteArray path = requestLine.size() > 1 ? requestLine[1] : QByteArray();
            requests << QString::fromLatin1(path);
            QByteArray body;
            QByteArray status = "200 OK";
            // Paths are compared exactly, so "/a.html?x" or "/A.html" also get 404.
            if (path == "/a.html")
                body = "<html><body><h1>Pagina A</h1><a href=\"b.html\">avanti</a></body></html>";
            else if (path == "/b.html")
                body = "<html><body><h1>Pagina B</h1><p>Versione 4.1.0</p></body></html>";
            else {
                status = "404 Not Found";
                body = "<html><body>nulla</body></html>";
            }
            // Content-Length is the body's byte count; together with "Connection: close" it tells
            // the browser where the answer ends and that the connection will not be reused.
            socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            // The socket closes after the queued answer has been written, and its disconnected
            // handler then frees it.
            socket->disconnectFromHost();
        });
        // Also removes the buffer of a client that left before finishing its headers; deleteLater
        // is used because the socket is still emitting this signal.
        connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }

    QTcpServer m_server;
    // Bytes of requests not yet complete, one entry per open socket.
    QHash<QTcpSocket*, QByteArray> m_buffers;
};
} // namespace

// The update reminder at start, the question and pause before the update window, and the update
// window itself with its browser.
class TestUpdates : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Each test sets this date with ImpostaOggi in init(), and the dates expected in the store,
    // such as "15/03/2024", follow from it.
    const QDate today = QDate(2024, 3, 15);

    // Reads the "text" key of a section of the program's settings, where each section is named
    // after a form control.
    static QString stored(const char* section) { return GetSetting(AppName, QLatin1String(section), "text"); }


    // The tests wait on this text until a page's heading shows up.
    static QString browserText() { return frmWebService::instance().WebBrowser1->toPlainText(); }

private slots:
    void initTestCase() { ImpostaFineProgramma([] {}); }

    // Each test gets a new TestEnv before the date is fixed and the web addresses are rewritten.
    void init()
    {
        env = std::make_unique<TestEnv>();
        ImpostaOggi(today);
        // Nothing in these tests reaches the internet: the maker's pages point at a closed port.
        for (const char* key : {"SitoProduttore", "Aggiornamenti", "WebService", "RisorseOnline"})
            SaveSetting(AppName, SezioneIndirizzi, key, "http://127.0.0.1:9/");
    }

    // Clears the fixed date and closes windows left open before the environment goes, so the next
    // test starts with none.
    void cleanup()
    {
        ImpostaOggi(QDate());
        ChiudiFinestreRimaste();
        env.reset();
    }

    // The reminder shows once the days since the last update exceed 30 plus the extra days: 31
    // with 0 shows, 37 with 7 does not, 38 does. Extra days that are not a number or lie beyond 16
    // bits behave as 0, and a date 400 days ahead never shows it.
    void reminderIsDueAfterThirtyDaysPlusTheExtraDays_data()
    {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<QString>("extraDays");
        QTest::addColumn<bool>("shown");
        QTest::newRow("30 days") << 30 << "0" << false;
        QTest::newRow("31 days") << 31 << "0" << true;
        QTest::newRow("7 extra, 37 days") << 37 << "7" << false;
        QTest::newRow("7 extra, 38 days") << 38 << "7" << true;
        QTest::newRow("1 extra, 32 days") << 32 << "1" << true;
        QTest::newRow("extra days not a number") << 31 << "mai" << true;
        QTest::newRow("extra days beyond 16 bits") << 31 << "70000" << true;
        QTest::newRow("future date") << -400 << "0" << false;
    }

    void reminderIsDueAfterThirtyDaysPlusTheExtraDays()
    {
        QFETCH(int, daysAgo);
        QFETCH(QString, extraDays);
        QFETCH(bool, shown);
        const QString last = FormatDate(today.addDays(-daysAgo));
        SaveSetting(AppName, "txtDataUltimoAggiornamento", "text", last);
        SaveSetting(AppName, "txtGiorniTraCuiAvvisare", "text", extraDays);
        ModalDriver& driver = env->modal();
        // Without a pushed callback the driver has nothing to answer with, so an unexpected window
        // fails the test.
        if (shown)
            driver.push([](QWidget* w) { ClickButton(w, "CancelButton"); });

        ControlloAvvisoAggiornamenti();

        QCOMPARE(driver.seen(), shown ? QStringList{"DialogAggiornamento"} : QStringList());
        // Neither setting changes, whether the reminder was dismissed with Annulla or never shown.
        QCOMPARE(stored("txtDataUltimoAggiornamento"), last);
        QCOMPARE(stored("txtGiorniTraCuiAvvisare"), extraDays);
    }

    void unreadableDateMeansNoReminder()
    {
        // "ieri" is not a date, so no reminder comes and the value stays as stored.
        SaveSetting(AppName, "txtDataUltimoAggiornamento", "text", "ieri");
        ModalDriver& driver = env->modal(); // fails on any window
        ControlloAvvisoAggiornamenti();
        QVERIFY(driver.seen().isEmpty());
        QCOMPARE(stored("txtDataUltimoAggiornamento"), QString("ieri"));
    }

    // With an empty store the reminder shows the 30-day text with nothing chosen in the list;
    // closing it stores "01/01/2005" and "0".
    void freshStoreShowsTheReminderAndSavesTheDefaults()
    {
        ModalDriver& driver = env->modal();
        QString text;
        driver.push([&text](QWidget* w) {
            auto* dialog = static_cast<DialogAggiornamento*>(w);
            text = dialog->Label1->text();
            QCOMPARE(dialog->windowTitle(), QString("Verifica Aggiornamenti"));
            QCOMPARE(dialog->Combo1->currentIndex(), -1);
            // The title bar's close button closes it as "Annulla" does.
            dialog->close();
        });
        ControlloAvvisoAggiornamenti();
        QCOMPARE(driver.seen(), QStringList{"DialogAggiornamento"});
        QCOMPARE(text, QString("Brevalto ha rilevato che non è stato eseguito alcun aggiornamento negli ultimi 30 giorni. "
                               "Si consiglia di verificare la disponibilità di aggiornamenti per disporre delle ultime "
                               "funzionalità del programma."));
        QVERIFY(!DialogAggiornamento::isLoaded());
        QCOMPARE(stored("txtDataUltimoAggiornamento"), QString("01/01/2005"));
        QCOMPARE(stored("txtGiorniTraCuiAvvisare"), QString("0"));
    }

    // The extra days chosen are stored whichever of the two buttons closes the window, while the
    // date keeps its default.
    void choosingExtraDaysKeepsTheDate_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("button");
        QTest::newRow("7, Annulla") << "7" << "CancelButton";
        QTest::newRow("1, OK under the list") << "1" << "Command1";
    }

    void choosingExtraDaysKeepsTheDate()
    {
        QFETCH(QString, choice);
        QFETCH(QString, button);
        ModalDriver& driver = env->modal();
        driver.push([&](QWidget* w) {
            auto* combo = w->findChild<QComboBox*>("Combo1");
            // The choices "7" and "1" are picked by their text from the list.
            combo->setCurrentIndex(combo->findText(choice));
            ClickButton(w, qPrintable(button));
        });
        ControlloAvvisoAggiornamenti();
        QCOMPARE(stored("txtGiorniTraCuiAvvisare"), choice);
        QCOMPARE(stored("txtDataUltimoAggiornamento"), QString("01/01/2005"));
    }

    // OK on the reminder opens the update window, and today's date is stored only once that window
    // has closed.
    void okOpensTheUpdateWindowAndRecordsTheVisit()
    {
        ModalDriver& driver = env->modal();
        driver.push([](QWidget* w) { ClickButton(w, "OKButton"); });
        driver.push([](QWidget* w) {
            // The start-up check saves only after this window has closed.
            QVERIFY(stored("txtDataUltimoAggiornamento") != QLatin1String("15/03/2024"));
            // pulsante finds a command of the window by its caption, and trigger() runs it as a
            // click would.
            static_cast<frmWebService*>(w)->pulsante("Chiudi")->trigger();
        });
        ControlloAvvisoAggiornamenti();
        QCOMPARE(driver.seen(), QStringList({"DialogAggiornamento", "frmWebService"}));
        QCOMPARE(stored("txtDataUltimoAggiornamento"), QString("15/03/2024"));
        QCOMPARE(stored("txtGiorniTraCuiAvvisare"), QString("0"));
        QVERIFY(!frmWebService::isLoaded());
    }

    // The timer is stopped so the test drives each tick by hand: after 50 ticks the bar is at 100
    // and the window is still loaded, and the 51st tick closes it.
    void pauseRunsFiftyOneTicksAndCloses()
    {
        frmAttesaControlloAggiornamenti& pause = frmAttesaControlloAggiornamenti::instance();
        pause.Timer1->stop();
        // The label names the host of the address set in init().
        QCOMPARE(pause.Label1->text(), QString("Collegamento a 127.0.0.1"));
        for (int tick = 1; tick <= 50; ++tick)
            pause.Timer1_Timer();
        QVERIFY(frmAttesaControlloAggiornamenti::isLoaded());
        QCOMPARE(pause.ProgressBar1->value(), 100);
        pause.Timer1_Timer();
        QVERIFY(!frmAttesaControlloAggiornamenti::isLoaded());
        QCOMPARE(pause.ProgressBar1->value(), 100);
    }

    void menuShowsPauseThenUpdateWindow()
    {
        ModalDriver& driver = env->modal();
        driver.push([](QWidget*) {}); // the pause closes itself
        driver.push([](QWidget* w) { static_cast<frmWebService*>(w)->pulsante("Chiudi")->trigger(); });
        // The last update is today, so only the menu's own path opens windows here.
        SaveSetting(AppName, "txtDataUltimoAggiornamento", "text", FormatDate(today));
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        // A vbOK answer is queued for a message box shown along the menu's path.
        MsgBoxSeam::pushAnswer(vbOK);
        // Label2[6] is the main window's menu entry for checking updates.
        QTest::mouseClick(MDIForm1::instance().Label2[6], Qt::LeftButton);
        QCOMPARE(driver.seen(), QStringList({"frmAttesaControlloAggiornamenti", "frmWebService"}));
        QVERIFY(!frmAttesaControlloAggiornamenti::isLoaded());
        QVERIFY(!frmWebService::isLoaded());
    }

    // The "Aggiornamenti" address opens when the window shows, and "Verifica" goes to the
    // "WebService" address; both are pages of the local server.
    void browserLoadsGoesBackAndForward()
    {
        PaginaServer server;
        QVERIFY(server.listen());
        SaveSetting(AppName, SezioneIndirizzi, "Aggiornamenti", server.url("/a.html"));
        SaveSetting(AppName, SezioneIndirizzi, "WebService", server.url("/b.html"));

        frmWebService& window = frmWebService::instance();
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(browserText().contains("Pagina A"), BaseTestEnv::longestWaitMs());
        // Opening the update window records today's date and 0 extra days.
        QCOMPARE(Holders().txtDataUltimoAggiornamento->text(), QString("15/03/2024"));
        QCOMPARE(Holders().txtGiorniTraCuiAvvisare->text(), QString("0"));

        // "Indietro" with no history does nothing.
        window.pulsante("Indietro")->trigger();
        QVERIFY(browserText().contains("Pagina A"));

        window.pulsante("Verifica")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(browserText().contains("Pagina B"), BaseTestEnv::longestWaitMs());
        window.pulsante("Indietro")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(browserText().contains("Pagina A"), BaseTestEnv::longestWaitMs());
        window.pulsante("Avanti")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(browserText().contains("Pagina B"), BaseTestEnv::longestWaitMs());

        // Reload has to fetch the page again, so the server's request count must grow, not just
        // the text stay put.
        const int before = int(server.requests.size());
        window.pulsante("Aggiorna")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(server.requests.size() > before, BaseTestEnv::longestWaitMs());
        QTRY_VERIFY_WITH_TIMEOUT(browserText().contains("Pagina B"), BaseTestEnv::longestWaitMs());

        // A link of the page is followed inside the window.
        window.WebBrowser1->Navigate(QUrl("a.html"));
        QTRY_VERIFY_WITH_TIMEOUT(browserText().contains("Pagina A"), BaseTestEnv::longestWaitMs());
        QCOMPARE(window.WebBrowser1->source(), QUrl(server.url("/a.html")));

        window.pulsante("Chiudi")->trigger();
        QVERIFY(!frmWebService::isLoaded());
    }

    // Addresses with the "file" or "javascript" scheme are not followed: the browser keeps its
    // current page and no file content appears.
    void browserFollowsOnlyWebAddresses()
    {
        frmWebService& window = frmWebService::instance();
        const QUrl start = window.WebBrowser1->source();
        window.WebBrowser1->Navigate(QUrl("file:///etc/passwd"));
        window.WebBrowser1->Navigate(QUrl("javascript:alert(1)"));
        QCOMPARE(window.WebBrowser1->source(), start);
        QVERIFY(!window.WebBrowser1->toPlainText().contains("root:"));
    }

    void bannerTypesTheVersionAndStops()
    {
        frmWebService* window = &frmWebService::instance();
        window->TimerBannerVersion->stop();
        // Bring the banner to its resting state whatever ran before.
        window->TimerBannerVersion->start();
        // Bounded at 100 ticks, so a banner that never stops fails the check below instead of
        // hanging the test.
        for (int i = 0; i < 100 && window->TimerBannerVersion->isActive(); ++i)
            window->TimerBannerVersion_Timer();
        QVERIFY(!window->TimerBannerVersion->isActive());
        // After unload, instance() gives a newly loaded window, which starts the banner from the
        // beginning.
        frmWebService::unload();

        // A later opening: the first tick only starts the count again.
        window = &frmWebService::instance();
        window->TimerBannerVersion->stop();
        window->TimerBannerVersion->start();
        QCOMPARE(window->labelVersion->text(), QString("Versione corrente"));
        window->TimerBannerVersion_Timer();
        QCOMPARE(window->labelVersion->text(), QString("Versione corrente"));
        window->TimerBannerVersion_Timer();
        QCOMPARE(window->labelVersion->text(), QString());
        // These 26 ticks match the 26 characters of the final text.
        for (int tick = 2; tick <= 27; ++tick)
            window->TimerBannerVersion_Timer();
        QCOMPARE(window->labelVersion->text(), QString("Versione installata: 4.1.0"));
        // Thirteen more ticks run with the text already complete, and after the last one the timer
        // is stopped.
        for (int tick = 28; tick <= 40; ++tick) {
            QVERIFY(window->TimerBannerVersion->isActive());
            window->TimerBannerVersion_Timer();
        }
        QVERIFY(!window->TimerBannerVersion->isActive());
        QCOMPARE(window->labelVersion->text(), QString("Versione installata: 4.1.0"));
    }

    void updateWindowIsNeverNarrowerThan11000Twips()
    {
        frmWebService& window = frmWebService::instance();
        window.show();
        // 200 pixels is far under the limit; the check allows one pixel's worth of twips for
        // rounding.
        window.resize(200, 400);
        QVERIFY(LarghezzaEsterna(&window) >= 11000 - TwipsPerPixel);
        window.resize(Twips(14000), Twips(9000));
        // The browser fills the window less 360 twips across and 2250 twips down.
        QCOMPARE(window.WebBrowser1->width(), Twips(LarghezzaEsterna(&window) - 360));
        QCOMPARE(window.WebBrowser1->height(), Twips(AltezzaEsterna(&window) - 2250));
    }
};

BREVALTO_TEST_MAIN(TestUpdates)
#include "tst_updates.moc"
