/*
 * Checks how a date typed into a date box is read once typing ends. ReadTypedDate takes the typed
 * text, the part the typing began at, the date shown before, a rule for two-digit years and the
 * current year. A whole date, day first or year first, with slashes, dots, dashes, blanks or
 * run-on digits, replaces the shown date whatever part it started from. A shorter entry fills the
 * parts from the starting one onward and keeps the rest of the shown date. Anything that is not a
 * real date gives an invalid QDate, never another date.
 */
#include "support/BaseTestEnv.h"

#include "base/platform/TypedDate.h"

// A date typed or pasted into a date box, read as a whole once the typing is over.
class TestTypedDate : public QObject {
    Q_OBJECT

private slots:
    void readAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("fromPart");   // 0 day, 1 month, 2 year
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QDate>("date");     // invalid: refused

        // Both shown dates have day 10, so the rows can tell a kept day from a typed one.
        const QDate feb(2026, 2, 10);
        const QDate dec(2005, 12, 10);
        // Days that the date shown before does not have are taken as typed.
        QTest::newRow("30 over February") << "30/03/2026" << 0 << feb << QDate(2026, 3, 30);
        QTest::newRow("31 over February") << "31/03/2026" << 0 << feb << QDate(2026, 3, 31);
        QTest::newRow("29 over February") << "29/03/2026" << 0 << feb << QDate(2026, 3, 29);
        QTest::newRow("leap day") << "29/02/2028" << 0 << QDate(2026, 1, 10) << QDate(2028, 2, 29);
        // A whole date typed from a later part is the date, whatever stood before it.
        QTest::newRow("whole from the month") << "02/04/2026" << 1 << feb << QDate(2026, 4, 2);
        QTest::newRow("whole from the year") << "02/04/2026" << 2 << feb << QDate(2026, 4, 2);
        QTest::newRow("digits from the month") << "02042026" << 1 << feb << QDate(2026, 4, 2);
        QTest::newRow("digits from the year") << "02042026" << 2 << feb << QDate(2026, 4, 2);
        // Six digits read as day, month and two-digit year from any starting part, eight as day,
        // month and four-digit year.
        QTest::newRow("six digits from the day") << "020425" << 0 << feb << QDate(2025, 4, 2);
        QTest::newRow("six digits from the month") << "020425" << 1 << feb << QDate(2025, 4, 2);
        QTest::newRow("six digits from the year") << "020425" << 2 << feb << QDate(2025, 4, 2);
        QTest::newRow("year first") << "2026-04-02" << 0 << feb << QDate(2026, 4, 2);
        QTest::newRow("year first from the month") << "2026-04-02" << 1 << feb << QDate(2026, 4, 2);
        QTest::newRow("two-digit year") << "02/04/25" << 0 << feb << QDate(2025, 4, 2);
        QTest::newRow("dots") << "2.4.2026" << 0 << feb << QDate(2026, 4, 2);
        QTest::newRow("blanks") << " 02 / 04  2026 " << 0 << feb << QDate(2026, 4, 2);
        // Part by part: the parts before and after the typed ones stay.
        QTest::newRow("the month") << "3" << 1 << dec << QDate(2005, 3, 10);
        QTest::newRow("the year") << "2004" << 2 << dec << QDate(2004, 12, 10);
        QTest::newRow("two-digit year alone") << "04" << 2 << dec << QDate(2004, 12, 10);
        QTest::newRow("the day") << "15" << 0 << dec << QDate(2005, 12, 15);
        QTest::newRow("day and month") << "15/03" << 0 << dec << QDate(2005, 3, 15);
        QTest::newRow("separator after the day") << "15/" << 0 << dec << QDate(2005, 12, 15);
        // Digits typed from the month run month then year: 032026 is March 2026, and 0320 is March
        // with year 20 read as 2020.
        QTest::newRow("month and year in digits") << "032026" << 1 << dec << QDate(2026, 3, 10);
        QTest::newRow("month and short year in digits") << "0320" << 1 << dec << QDate(2020, 3, 10);
        // 1503 splits into day 15 and month 03 before the slash.
        QTest::newRow("day and month run on") << "1503/2026" << 0 << dec << QDate(2026, 3, 15);
        // Typed from the year, a day/month pair still sets day and month and keeps the shown year
        // 2005.
        QTest::newRow("day and month over the year") << "02/04" << 2 << dec << QDate(2005, 4, 2);
        // A blank box takes only a whole date: a part alone has nothing to complete it, as the
        // last rows show.
        QTest::newRow("into a blank box") << "15/03/2026" << 0 << QDate() << QDate(2026, 3, 15);

        // Refused, never another date.
        QTest::newRow("29 February of a common year") << "29/02/2025" << 0 << feb << QDate();
        QTest::newRow("31 April") << "31/04/2026" << 0 << feb << QDate();
        QTest::newRow("day 0") << "00/04/2026" << 0 << feb << QDate();
        // Month 13 is refused rather than read month first.
        QTest::newRow("month 13") << "02/13/2026" << 0 << feb << QDate();
        QTest::newRow("letters") << "ieri" << 0 << feb << QDate();
        QTest::newRow("a letter after the date") << "02/04/2026x" << 0 << feb << QDate();
        // The year must have two or four digits; three or one digit is refused, not padded.
        QTest::newRow("three-digit year") << "02/04/202" << 0 << feb << QDate();
        QTest::newRow("one-digit year") << "02/04/2" << 0 << feb << QDate();
        QTest::newRow("year 0") << "02/04/0000" << 0 << feb << QDate();
        QTest::newRow("a part too many") << "02/04/2026/05" << 0 << feb << QDate();
        QTest::newRow("seven digits") << "0204202" << 0 << feb << QDate();
        // Three digits from the month are a month and half a year, so refused.
        QTest::newRow("half a year over the month") << "032" << 1 << feb << QDate();
        QTest::newRow("day left empty") << "/03/2026" << 0 << dec << QDate();
        QTest::newRow("month left empty") << "10//2026" << 0 << dec << QDate();
        QTest::newRow("nothing typed") << "" << 2 << dec << QDate();
        QTest::newRow("a part of a blank box") << "15/03" << 0 << QDate() << QDate();
        QTest::newRow("nothing into a blank box") << "" << 0 << QDate() << QDate();
    }

    void readAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(int, fromPart);
        QFETCH(QDate, shown);
        QFETCH(QDate, date);
        // Every row reads with the In2000s rule and 2026 as the current year.
        QCOMPARE(ReadTypedDate(typed, fromPart, shown, TwoDigitYear::In2000s, 2026), date);
    }

    // In2000s puts every two-digit year in 2000 to 2099; NotAfterThisYear takes the latest year
    // not after the current one that ends in those digits: 27 with 2026 gives 1927, 99 with 2150
    // gives 2099. Four digits stay under either rule.
    void twoDigitYears_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("currentYear");
        QTest::addColumn<int>("year");
        const int invoice = int(TwoDigitYear::In2000s);
        const int birth = int(TwoDigitYear::NotAfterThisYear);
        QTest::newRow("invoice 25") << "15/03/25" << invoice << 2026 << 2025;
        QTest::newRow("invoice 75") << "15/03/75" << invoice << 2026 << 2075;
        QTest::newRow("invoice 00") << "15/03/00" << invoice << 2026 << 2000;
        QTest::newRow("birth 75") << "15/03/75" << birth << 2026 << 1975;
        QTest::newRow("birth this year") << "15/03/26" << birth << 2026 << 2026;
        QTest::newRow("birth next year is last century") << "15/03/27" << birth << 2026 << 1927;
        QTest::newRow("birth 05") << "15/03/05" << birth << 2026 << 2005;
        QTest::newRow("birth in a later century") << "15/03/99" << birth << 2150 << 2099;
        QTest::newRow("four digits stay") << "15/03/2075" << birth << 2026 << 2075;
    }

    void twoDigitYears()
    {
        QFETCH(QString, typed);
        QFETCH(int, rule);
        QFETCH(int, currentYear);
        QFETCH(int, year);
        // Every row types 15/03 from the day over the same shown date, so only the year varies.
        QCOMPARE(ReadTypedDate(typed, 0, QDate(2005, 2, 2), TwoDigitYear(rule), currentYear), QDate(year, 3, 15));
    }
};

BREVALTO_BASE_TEST_MAIN(TestTypedDate)
#include "tst_typeddate.moc"
