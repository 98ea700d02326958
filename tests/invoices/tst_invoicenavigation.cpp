/*
 * Checks the six navigation buttons of the invoice window against nine stored invoices whose IDs
 * do not follow their years. Each data row names a starting position, a button and the position
 * expected afterwards. The test shows the starting invoice, clicks the button and compares the
 * shown ID and "number - year" text. After every move it also checks that no message was shown and
 * that rsFatture was left closed. The other tests cover two years with none between, an empty
 * window, a closed database, failing statements and an invoice with an unreadable date.
 */
#include "support/TestEnv.h"

#include "base/platform/Database.h"
#include "invoices/InvoiceRows.h"
#include "invoices/frmBrevalto.h"
#include "platform/MsgBox.h"
#include "support/InvoiceWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

// The invoice window's six navigation buttons: by ID within the year shown and across years.
class TestInvoiceNavigation : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // IDs in insertion order, so a position p in the data rows is ids[p - 1].
    QList<qint64> ids;

    // Finds a button by its object name, cmdNavigazione_0 to cmdNavigazione_5, so the index is the
    // button number used in the data rows.
    static void click(frmBrevalto& f, int index)
    {
        auto* button = f.findChild<QPushButton*>(QStringLiteral("cmdNavigazione_%1").arg(index));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Invoices by ID: a 2005 invoice is stored after two of 2006, one of 2006 after it, and a
    // 2003 invoice last of all.
    //   1  n 9   31/12/2003      6  n 2   01/03/2006
    //   2  n 1   01/01/2004      7  n 7   30/11/2005
    //   3  n 2   15/06/2004      8  n 3   01/04/2006
    //   4  n 3   31/12/2004      9  n 10  15/12/2003
    //   5  n 1   01/02/2006
    void storeInvoices()
    {
        const QList<QPair<QString, QString>> rows = {{"9", "31/12/2003"}, {"1", "01/01/2004"}, {"2", "15/06/2004"},
                                                     {"3", "31/12/2004"}, {"1", "01/02/2006"}, {"2", "01/03/2006"},
                                                     {"7", "30/11/2005"}, {"3", "01/04/2006"},
                                                     {"10", "15/12/2003"}};
        for (const auto& [number, date] : rows)
            ids << insertInvoiceRow({{"Numero_Fattura", number}, {"Data_Fattura", date}, {"Anno", date.right(4)}});
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->openDatabase();
        ids.clear();
    }

    void cleanup() { env.reset(); }

    // Each button in the rows below works as follows. 0 goes to the smallest ID of the shown year
    // and 3 to the greatest. 1 and 2 go to the adjacent ID only when that invoice is of the same
    // year, and otherwise leave the invoice where it is. 4 goes to the greatest ID among all
    // earlier years. 5 goes to the smallest ID among all later years.
    void buttonsMoveByIdWithinAndAcrossYears_data()
    {
        QTest::addColumn<int>("from");     // position 1 to 9 of the invoice shown
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("to");       // position of the invoice shown afterwards
        QTest::addColumn<QString>("number");

        QTest::newRow("first of the year") << 4 << 0 << 2 << "1 - 2004";
        QTest::newRow("first of a year stored in two runs") << 8 << 0 << 5 << "1 - 2006";
        QTest::newRow("first on the first") << 2 << 0 << 2 << "1 - 2004";
        QTest::newRow("last of the year") << 2 << 3 << 4 << "3 - 2004";
        // 2006 holds IDs 5, 6 and 8, so the last of the year is 8 and not the 2005 invoice stored
        // at 7.
        QTest::newRow("last is the greatest ID of the year") << 5 << 3 << 8 << "3 - 2006";

        QTest::newRow("previous dated 1 January") << 3 << 1 << 2 << "1 - 2004";
        // The previous ID, 1, is dated 2003, so the 2004 invoice at position 2 stays on screen.
        QTest::newRow("previous dated 31 December of the year before") << 2 << 1 << 2 << "1 - 2004";
        QTest::newRow("previous of the first invoice of all") << 1 << 1 << 1 << "9 - 2003";
        QTest::newRow("next dated 31 December") << 3 << 2 << 4 << "3 - 2004";
        QTest::newRow("next in another year") << 4 << 2 << 4 << "3 - 2004";
        // The next ID, 7, is of 2005 and not 2006, so the move is refused even though that year is
        // older.
        QTest::newRow("next stops at an older year") << 6 << 2 << 6 << "2 - 2006";
        QTest::newRow("next of the newest invoice") << 8 << 2 << 8 << "3 - 2006";
        QTest::newRow("previous across the older year") << 8 << 1 << 8 << "3 - 2006";

        // From 2006 the earlier years hold IDs 1 to 4, 7 and 9, so the greatest, 9, is shown even
        // though it is of 2003.
        QTest::newRow("earlier years: the greatest ID of them all") << 5 << 4 << 9 << "10 - 2003";
        QTest::newRow("earlier years from the older year") << 7 << 4 << 9 << "10 - 2003";
        QTest::newRow("earlier years from the earliest") << 1 << 4 << 1 << "9 - 2003";
        QTest::newRow("later years: the smallest ID of them all") << 3 << 5 << 5 << "1 - 2006";
        QTest::newRow("later years from the older year") << 7 << 5 << 5 << "1 - 2006";
        // From 2003 every other invoice is of a later year, IDs 2 to 8, so the smallest, 2, is
        // shown.
        QTest::newRow("later years from the invoice stored last") << 9 << 5 << 2 << "1 - 2004";
        QTest::newRow("later years from the latest") << 6 << 5 << 6 << "2 - 2006";
    }

    void buttonsMoveByIdWithinAndAcrossYears()
    {
        QFETCH(int, from);
        QFETCH(int, button);
        QFETCH(int, to);
        QFETCH(QString, number);
        storeInvoices();
        frmBrevalto& f = shownInvoiceWindow();
        // Moves the window to the starting invoice before the click, whatever it opened on.
        showStoredInvoice(ids[from - 1]);

        click(f, button);

        QCOMPARE(f.txtCurrent_ID->text(), QString::number(ids[to - 1]));
        QCOMPARE(f.txtNumeroFattura->text(), number);
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        // Each navigation query must leave the shared recordset closed, whether it moved or not.
        QVERIFY(!rsFatture.isOpen());
    }

    void onlyTwoYears()
    {
        // 2004 and 2006, nothing between: each year button reaches the other year.
        const qint64 a = insertInvoiceRow({{"Numero_Fattura", "1"}, {"Data_Fattura", "10/05/2004"}, {"Anno", "2004"}});
        const qint64 b = insertInvoiceRow({{"Numero_Fattura", "2"}, {"Data_Fattura", "20/05/2004"}, {"Anno", "2004"}});
        const qint64 c = insertInvoiceRow({{"Numero_Fattura", "1"}, {"Data_Fattura", "10/01/2006"}, {"Anno", "2006"}});
        insertInvoiceRow({{"Numero_Fattura", "2"}, {"Data_Fattura", "20/01/2006"}, {"Anno", "2006"}});
        frmBrevalto& f = shownInvoiceWindow();

        // The window opens on the greatest ID, the second 2006 invoice, so earlier years reaches
        // b, the greatest 2004 ID.
        click(f, 4);
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(b));
        click(f, 1);
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(a));
        // From a, in 2004, later years reaches c, the smallest 2006 ID.
        click(f, 5);
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(c));
    }

    void emptyWindowDoesNothing()
    {
        frmBrevalto& f = shownInvoiceWindow();
        // Stored after the window opened on an empty table: nothing is on screen.
        insertInvoiceRow({{"Numero_Fattura", "1"}, {"Data_Fattura", "10/05/2006"}, {"Anno", "2006"}});
        // Clicks all six buttons in turn; none of them may pick up the row stored after opening.
        for (int i = 0; i < 6; ++i)
            click(f, i);
        QCOMPARE(f.txtCurrent_ID->text(), QString());
        QCOMPARE(f.txtNumeroFattura->text(), QString());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void closedDatabaseClosesTheWindow_data()
    {
        QTest::addColumn<bool>("inMainWindow");
        QTest::addColumn<bool>("emptyWindow");
        QTest::newRow("on its own") << false << false;
        QTest::newRow("inside the main window") << true << false;
        QTest::newRow("nothing on screen") << false << true;
    }

    void closedDatabaseClosesTheWindow()
    {
        QFETCH(bool, inMainWindow);
        QFETCH(bool, emptyWindow);
        if (!emptyWindow)
            insertInvoiceRow({{"Numero_Fattura", "1"}, {"Data_Fattura", "10/05/2006"}, {"Anno", "2006"}});
        QMdiArea area;
        frmBrevalto& f = frmBrevalto::instance();
        QMdiSubWindow* frame = nullptr;
        if (inMainWindow) {
            frame = area.addSubWindow(&f);
            area.show();
            QVERIFY(QTest::qWaitForWindowExposed(&area));
        } else {
            shownInvoiceWindow();
        }
        // The user closed the database.
        ChiudiDatabase();
        DatabaseFlag::set(false);

        click(f, 3);

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown().first().text, QString("Nessun database connesso."));
        QCOMPARE(MsgBoxSeam::shown().first().style, int(vbInformation));
        QCOMPARE(MsgBoxSeam::shown().first().title, QString("Brevalto 4"));
        // Runs pending deferred deletions so that the unload begun by the click has finished
        // before isLoaded is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmBrevalto::isLoaded());
        // Inside the MDI area the frame holding the window must go as well.
        if (frame)
            QVERIFY(area.subWindowList().isEmpty());
    }

    void failingQueryKeepsTheInvoiceOnScreen()
    {
        storeInvoices();
        frmBrevalto& f = shownInvoiceWindow();
        showStoredInvoice(ids[2]);
        // The flag still says open, but the statements fail.
        ChiudiDatabase();

        // The first of 2004 would be ids[1], but the query fails, so the invoice at ids[2] must
        // stay.
        click(f, 0);

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QVERIFY(MsgBoxSeam::lastText().startsWith("Impossibile mostrare la fattura richiesta.\r\n"));
        QCOMPARE(MsgBoxSeam::shown().first().style, int(vbCritical));
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(ids[2]));
        QCOMPARE(f.txtNumeroFattura->text(), QString("2 - 2004"));
        QVERIFY(frmBrevalto::isLoaded());
    }

    void invoiceWithoutAShownDateMovesByItsStoredYear()
    {
        storeInvoices();
        const qint64 odd = insertInvoiceRow({{"Numero_Fattura", "4"}, {"Data_Fattura", "non è una data"}, {"Anno", "2006"}});
        frmBrevalto& f = shownInvoiceWindow();
        // The unreadable date leaves the picker empty, and the window opens on this invoice
        // because it has the greatest ID.
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(odd));
        QVERIFY(!f.DTPicker1->hasDate());

        // With no date shown, the year comes from the stored Anno 2006, so the first of the year
        // is the smallest 2006 ID, ids[4].
        click(f, 0);
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(ids[4]));
    }
};

BREVALTO_TEST_MAIN(TestInvoiceNavigation)
#include "tst_invoicenavigation.moc"
