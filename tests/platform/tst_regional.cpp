/*
 * Checks the regional helpers against fixed Italian forms: money is written with a leading euro
 * sign, point grouping and a decimal comma, and is read back only when every grouping point is
 * well placed. Every cent in a wide range must survive writing and reading. Dates are
 * day/month/year with four-digit years, and the number helpers follow leading-number, half-to-even
 * and leading-blank rules. The same forms are checked again on an English desktop, so stored texts
 * read alike everywhere. Each data function feeds its rows to the test of the same name without
 * the suffix.
 */
#include "support/BaseTestEnv.h"
#include "support/EnglishDesktop.h"

#include "base/platform/Convert.h"
#include "base/platform/Regional.h"

#include <QCoreApplication>

class TestRegional : public QObject {
    Q_OBJECT

private slots:
    // The doubles nearest 2.675 and 1.005 lie just below the half cent, yet the rows expect 2,68
    // and 1,01: the written amount rounds the decimal value half away from zero, and 9.995 carries
    // into 10,00.
    void moneyIsWrittenRoundedHalfAway_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("2.675") << 2.675 << QString("€ 2,68");
        QTest::newRow("0.125") << 0.125 << QString("€ 0,13");
        // The minus stands before the euro sign, not between the sign and the digits.
        QTest::newRow("-0.125") << -0.125 << QString("-€ 0,13");
        QTest::newRow("1250.5") << 1250.5 << QString("€ 1.250,50");
        QTest::newRow("zero") << 0.0 << QString("€ 0,00");
        // -0.001 rounds to zero cents and is written with no minus sign.
        QTest::newRow("tiny negative") << -0.001 << QString("€ 0,00");
        QTest::newRow("half cent") << 0.005 << QString("€ 0,01");
        QTest::newRow("260.104") << 260.104 << QString("€ 260,10");
        QTest::newRow("1.005") << 1.005 << QString("€ 1,01");
        QTest::newRow("9.995") << 9.995 << QString("€ 10,00");
        QTest::newRow("millions") << 1234567.891 << QString("€ 1.234.567,89");
        QTest::newRow("negative thousands") << -1000.0 << QString("-€ 1.000,00");
        // 0.1 + 0.2 is 0.30000000000000004 as a double; it must still print as 0,30.
        QTest::newRow("computed sum") << (0.1 + 0.2) << QString("€ 0,30");
        // 1250.5 / 100 * 4 is 50.02 in decimal; the computed double must print as exactly that.
        QTest::newRow("rivalsa") << (1250.5 / 100 * 4) << QString("€ 50,02");
    }

    void moneyIsWrittenRoundedHalfAway()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FormatMoney(value), text);
    }

    // Text is an amount only when all of it, blanks and one euro sign before or after aside, is a
    // well-formed Italian number; any failure gives an empty optional, never a partial value.
    void moneyIsReadBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "1250,5" << true << 1250.5;
        QTest::newRow("grouped") << "1.250,50" << true << 1250.5;
        QTest::newRow("money") << "€ 1.250,50" << true << 1250.5;
        QTest::newRow("symbol after") << "1.250,50 €" << true << 1250.5;
        QTest::newRow("negative") << "-€ 0,13" << true << -0.13;
        QTest::newRow("blanks") << "  € 3 " << true << 3.0;
        QTest::newRow("integer") << "30" << true << 30.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("symbol only") << "€" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        // Two commas, or letters after the digits, make the whole text fail rather than being cut
        // off.
        QTest::newRow("two decimal commas") << "1,2,3" << false << 0.0;
        QTest::newRow("trailing letters") << "12,5x" << false << 0.0;
        // A grouping point stands before a group of exactly three digits: a point typed as a
        // decimal separator makes no amount, never ten or a hundred times one.
        QTest::newRow("point for a comma") << "12.5" << false << 0.0;
        QTest::newRow("point before cents") << "80.50" << false << 0.0;
        QTest::newRow("group of four") << "1.2345" << false << 0.0;
        QTest::newRow("group of two inside") << "1.25.000" << false << 0.0;
        QTest::newRow("first group of four") << "1234.567" << false << 0.0;
        QTest::newRow("leading point") << ".250" << false << 0.0;
        QTest::newRow("two points") << "1..250" << false << 0.0;
        QTest::newRow("point after the comma") << "1,250.5" << false << 0.0;
        // Nor is a zero grouped: "0.125" was meant as 0,125, never as 125.
        QTest::newRow("zero before a group") << "0.125" << false << 0.0;
        QTest::newRow("zero before a group, money") << "€ 0.125,00" << false << 0.0;
        QTest::newRow("zeros before a group") << "00.125" << false << 0.0;
        QTest::newRow("negative zero before a group") << "-0.125" << false << 0.0;
        QTest::newRow("zero before groups") << "0.125.000" << false << 0.0;
        QTest::newRow("zero as decimals stays an amount") << "0,125" << true << 0.125;
        // With a non-zero leading group a point groups thousands: 10.125 is 10125.
        QTest::newRow("ten thousands") << "10.125" << true << 10125.0;
        QTest::newRow("thousands without cents") << "1.250" << true << 1250.0;
        QTest::newRow("millions") << "12.345.678,9" << true << 12345678.9;
        // U+00A0 groups like a point, so it too must stand before exactly three digits.
        QTest::newRow("no-break space grouping") << "1\u00A0250,5" << true << 1250.5;
        QTest::newRow("no-break space for a comma") << "12\u00A05" << false << 0.0;
        // Beyond 999.999.999.999,99 a cent is no longer exact: not an amount.
        QTest::newRow("largest") << "999.999.999.999,99" << true << 999999999999.99;
        QTest::newRow("largest negative") << "-€ 999.999.999.999,99" << true << -999999999999.99;
        QTest::newRow("one cent more") << "1.000.000.000.000,00" << false << 0.0;
        // Twelve whole digits with a third decimal exceed the largest amount by a fraction of a
        // cent, so they are refused.
        QTest::newRow("a fraction of a cent more") << "999999999999,991" << false << 0.0;
        QTest::newRow("too large negative") << "-1000000000000" << false << 0.0;
        QTest::newRow("fourteen digits") << "12345678901234,56" << false << 0.0;
        QTest::newRow("twenty digits") << "99999999999999999999" << false << 0.0;
    }

    void moneyIsReadBack()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const std::optional<double> read = ReadMoney(text);
        // The value is compared only for valid rows, since an empty optional has nothing to
        // dereference.
        QCOMPARE(read.has_value(), valid);
        if (valid)
            QCOMPARE(*read, value);
    }

    // Steps of 7 cents from -2000,00 to 20000,00 give 314,286 amounts, each written and read back.
    // The result is compared in whole cents through qRound64, so a binary difference under half a
    // cent does not fail. Writing it again catches an amount that reads back as a neighbouring
    // cent.
    void everyCentSurvivesWritingAndReading()
    {
        for (qint64 cents = -200000; cents <= 2000000; cents += 7) {
            const double value = double(cents) / 100.0;
            const std::optional<double> back = ReadMoney(FormatMoney(value));
            QVERIFY(back.has_value());
            if (qRound64(*back * 100.0) != cents)
                QFAIL(qPrintable(QString("cents %1 read back as %2").arg(cents).arg(*back)));
            QCOMPARE(FormatMoney(*back), FormatMoney(value));
        }
    }

    void roundingHelpers()
    {
        // 2.675 rounds away from zero on both signs, though its double lies below the half.
        QCOMPARE(RoundMoney(2.675), 2.68);
        QCOMPARE(RoundMoney(-2.675), -2.68);
        // 1300.52 / 100 * 75 is 975.39 in decimal; the helper must return exactly the double
        // 975.39.
        QCOMPARE(RoundHalfAway(1300.52 / 100 * 75, 2), 975.39);
        // The second argument is the count of decimals; with 0 the thousands still take a point,
        // while the false in the next call writes 999.6 as 1000 with no grouping.
        QCOMPARE(FormatNumber(1024, 0), QString("1.024"));
        QCOMPARE(FormatNumber(999.6, 0, false), QString("1000"));
    }

    // A database must read the same on every desktop: the stored texts are Italian.
    void formsStayItalianOnAnEnglishDesktop()
    {
        // On any other desktop the test hands itself by name to RunOnEnglishDesktop and returns,
        // so the checks below run only where OnEnglishDesktop() holds.
        if (!OnEnglishDesktop()) {
            RunOnEnglishDesktop("formsStayItalianOnAnEnglishDesktop");
            return;
        }
        RequireEnglishDesktop();
        QCOMPARE(FormatMoney(1250.5), QString("€ 1.250,50"));
        QCOMPARE(FormatNumber(1234.5, 2), QString("1.234,50"));
        QCOMPARE(*ReadMoney("€ 1.250,50"), 1250.5);
        QCOMPARE(*ReadMoney("1250,5"), 1250.5);
        QCOMPARE(FormatDate(QDate(2006, 3, 5)), QString("05/03/2006"));
        QCOMPARE(ReadDate("05/03/2006"), QDate(2006, 3, 5));
        // Month first, as an English desktop would write it, is refused: there is no month 31.
        QCOMPARE(ReadDate("12/31/2006"), QDate());
    }

    void datesUseFourDigitYears_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("full") << "05/03/2006" << QDate(2006, 3, 5);
        QTest::newRow("one digit") << "5/3/2006" << QDate(2006, 3, 5);
        // Two-digit years 06 and 99 map to 2006 and 1999.
        QTest::newRow("short year 06") << "05/03/06" << QDate(2006, 3, 5);
        QTest::newRow("short year 99") << "31/12/99" << QDate(1999, 12, 31);
        QTest::newRow("no such day") << "31/02/2006" << QDate();
        QTest::newRow("letters") << "ieri" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }

    void datesUseFourDigitYears()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(ReadDate(text), date);
        // A valid date must also read back from its own written form.
        if (date.isValid())
            QCOMPARE(ReadDate(FormatDate(date)), date);
    }

    // Val reads the number at the start of the text and ignores what follows: blanks between
    // digits are dropped (" 1 2 3" is 123), a comma ends the number while a point is decimal, E
    // gives an exponent, &H and &O read hexadecimal and octal, and text with no number gives 0.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("number and year") << "12 - 2006" << 12.0;
        QTest::newRow("blanks inside") << " 1 2 3" << 123.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("percent") << "10%" << 10.0;
        QTest::newRow("decimal point") << "4.5 %" << 4.5;
        QTest::newRow("comma stops") << "4,5" << 4.0;
        QTest::newRow("negative") << "-7x" << -7.0;
        QTest::newRow("exponent") << "1E3" << 1000.0;
        QTest::newRow("lone exponent letter") << "2E" << 2.0;
        QTest::newRow("hex") << "&HFF" << 255.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("counter") << " 32767" << 32767.0;
        QTest::newRow("point only") << "." << 0.0;
    }

    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(Val(text), value);
    }

    // CInt rounds a half to the even neighbour and gives an empty optional outside the 16-bit
    // range: 32767.5 rounds to 32768 and overflows, while -32768.5 rounds to -32768 and fits.
    void wholeNumbersRoundHalfToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("int16"); // 99999 = overflow
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("2.4") << 2.4 << 2;
        QTest::newRow("max") << 32767.0 << 32767;
        QTest::newRow("max + 0.4") << 32767.4 << 32767;
        QTest::newRow("max + 0.5") << 32767.5 << 99999;
        QTest::newRow("min - 0.5") << -32768.5 << -32768;
        QTest::newRow("too low") << -32769.0 << 99999;
    }

    void wholeNumbersRoundHalfToEven()
    {
        QFETCH(double, value);
        QFETCH(int, int16);
        // The optional lets an overflow show as no value rather than as a wrapped number.
        const std::optional<qint16> r = CInt(value);
        if (int16 == 99999)
            QVERIFY(!r.has_value());
        else
            QCOMPARE(int(*r), int16);
    }

    void longWholeNumbers()
    {
        // 40000.5 rounds to the even 40000; 2147483648 is one past the 32-bit maximum, and NaN
        // also gives no value.
        QCOMPARE(*CLng(2147483647.0), 2147483647);
        QVERIFY(!CLng(2147483648.0));
        QCOMPARE(*CLng(40000.5), 40000);
        QVERIFY(!CLng(std::numeric_limits<double>::quiet_NaN()));
    }

    void numbersWithLeadingBlank()
    {
        // A non-negative number gets a leading blank where a negative one has its minus.
        QCOMPARE(Str(2), QString(" 2"));
        QCOMPARE(Str(0), QString(" 0"));
        QCOMPARE(Str(-2), QString("-2"));
        QCOMPARE(Str(32767), QString(" 32767"));
    }

    void twips()
    {
        // The rows match a division by 15 with the fraction dropped: 14000 / 15 = 933.33 gives
        // 933, and -15 gives -1.
        QCOMPARE(Twips(15), 1);
        QCOMPARE(Twips(14000), 933);
        QCOMPARE(Twips(0), 0);
        QCOMPARE(Twips(-15), -1);
    }
};

BREVALTO_BASE_TEST_MAIN(TestRegional)
#include "tst_regional.moc"
