/*
 * Checks CalcoloCodFis against a table of surnames, names, birth dates, sexes and town codes, each
 * paired with the code it must return, and checks that an invalid date gives an empty string.
 * codice_data builds the rows and Qt Test runs codice once per row, fetching the columns by name.
 * The column names and types declared in codice_data must therefore match the QFETCH lines in
 * codice.
 */
#include "support/BaseTestEnv.h"

#include "base/clients/CodiceFiscale.h"

#include <QCoreApplication>

class TestCodiceFiscale : public QObject {
    Q_OBJECT

private slots:
    void codice_data();
    void codice();
    void dataNonValida();
};

void TestCodiceFiscale::codice_data()
{
    QTest::addColumn<QString>("cognome");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QDate>("nascita");
    QTest::addColumn<QString>("sesso");
    QTest::addColumn<QString>("comune");
    QTest::addColumn<QString>("atteso");

    // Worked by hand: R S S M R A 8 0 A 0 1 H 5 0 1 are worth, at odd and even positions in turn,
    // 8 18 12 12 8 0 19 0 1 0 0 7 13 0 0; their sum 98 leaves 20 over 26: U.
    QTest::newRow("a man born in Rome") << "Rossi" << "Mario" << QDate(1980, 1, 1) << "Maschio" << "H501"
                                        << "RSSMRA80A01H501U";
    // Lower-case names give the same code as the row above, so letters are taken without regard to
    // case.
    QTest::newRow("names in lower case") << "rossi" << "mario" << QDate(1980, 1, 1) << "Maschio" << "H501"
                                         << "RSSMRA80A01H501U";
    // For a woman the day is 5 + 40 = 45, and the year keeps only its last two digits.
    QTest::newRow("a woman's day plus 40, year 2005 as 05, March as C")
        << "Bianchi" << "Maria" << QDate(2005, 3, 5) << "Femmina" << "F205" << "BNCMRA05C45F205L";
    // The sex is compared without regard to case or the blanks around it.
    QTest::newRow("femmina in lower case")
        << "Bianchi" << "Maria" << QDate(2005, 3, 5) << "femmina" << "F205" << "BNCMRA05C45F205L";
    QTest::newRow("FEMMINA in capitals")
        << "Bianchi" << "Maria" << QDate(2005, 3, 5) << "FEMMINA" << "F205" << "BNCMRA05C45F205L";
    QTest::newRow("Femmina between blanks")
        << "Bianchi" << "Maria" << QDate(2005, 3, 5) << " Femmina\t" << "F205" << "BNCMRA05C45F205L";
    // Femmine is not Femmina, so the day stays 05 and the check letter changes from L to H.
    QTest::newRow("another word counts as male")
        << "Bianchi" << "Maria" << QDate(2005, 3, 5) << "Femmine" << "F205" << "BNCMRA05C05F205H";
    // 1905 also shortens to 05, so the century is lost, and April is D.
    QTest::newRow("an empty sex counts as male")
        << "Rossi" << "Mario" << QDate(1905, 4, 30) << "" << "H501" << "RSSMRA05D30H501R";
    // Giuseppe has the consonants G, S, P, P, and taking the 1st, 3rd and 4th gives GPP. Verdi's
    // three consonants V, R, D are used as they are.
    QTest::newRow("a leap day; four consonants give the 1st, 3rd and 4th")
        << "Verdi" << "Giuseppe" << QDate(2000, 2, 29) << "Maschio" << "L219" << "VRDGPP00B29L219Q";
    QTest::newRow("a woman born abroad on the last day of the year")
        << "Smith" << "John" << QDate(1999, 12, 31) << "Femmina" << "Z114" << "SMTJHN99T71Z114H";
    // Consonants come first, then vowels, then X up to three letters: Fo gives F, O, X and Al
    // gives L, A, X.
    QTest::newRow("one consonant and one vowel padded with X")
        << "Fo" << "Al" << QDate(1975, 6, 15) << "Maschio" << "A001" << "FOXLAX75H15A001L";
    QTest::newRow("vowels only") << "Re" << "Io" << QDate(1975, 6, 15) << "Maschio" << "A001"
                                 << "REXIOX75H15A001D";
    // Oste gives S and T, then its first vowel O, even though O stands before them in the word.
    QTest::newRow("two consonants and the first vowel wherever it stands")
        << "Oste" << "Ada" << QDate(1975, 6, 15) << "Maschio" << "A001" << "STODAA75H15A001W";
    QTest::newRow("the first vowels in order, not the consonants' neighbours")
        << "Aloe" << "Ugo" << QDate(1905, 5, 1) << "Maschio" << "H501" << "LAOGUO05E01H501I";
    QTest::newRow("empty names") << "" << "" << QDate(1975, 6, 15) << "Maschio" << "A001" << "XXXXXX75H15A001Q";
    // D'Angelo keeps D, N, G. Anna-Maria has the consonants N, N, M, R, so the 1st, 3rd and 4th
    // rule gives NMR.
    QTest::newRow("apostrophe, hyphen and blank skipped")
        << "D'Angelo" << "Anna-Maria" << QDate(1962, 7, 9) << "Femmina" << "A001" << "DNGNMR62L49A001A";
    QTest::newRow("a double surname as one word")
        << "De Luca" << "Marco" << QDate(1962, 8, 9) << "Maschio" << "A001" << "DLCMRC62M09A001Y";
    QTest::newRow("plain vowels") << "Bo" << "Nicolo" << QDate(1962, 9, 10) << "Maschio" << "A001"
                                  << "BOXNCL62P10A001N";
    // Compared with the plain-vowel row above, ò counts as neither vowel nor consonant: Bò leaves
    // only B, padded to BXX, and Nicolò still gives NCL.
    QTest::newRow("an accented letter skipped") << "Bò" << "Nicolò" << QDate(1962, 9, 10) << "Maschio" << "A001"
                                                << "BXXNCL62P10A001W";
    QTest::newRow("an accented capital skipped") << "BÒ" << "NICOLÒ" << QDate(1962, 9, 10) << "Maschio"
                                                 << "A001" << "BXXNCL62P10A001W";
    // Weiß keeps only W among consonants, followed by the vowels E and I; Jürgen's consonants J,
    // R, G, N give JGN.
    QTest::newRow("sharp s neither letter nor two S; u umlaut skipped")
        << "Weiß" << "Jürgen" << QDate(1950, 10, 20) << "Maschio" << "Z112" << "WEIJGN50R20Z112H";
    QTest::newRow("a lower-case town code copied, its letter counts 16383")
        << "Rossi" << "Mario" << QDate(1980, 1, 1) << "Maschio" << "h501" << "RSSMRA80A01h501Q";
    // The town code is copied as given, whatever its length, so the result is 11 characters, then
    // the town code, then the check letter.
    QTest::newRow("town ? gives 13 characters") << "Rossi" << "Mario" << QDate(1980, 1, 1) << "Maschio" << "?"
                                                << "RSSMRA80A01?D";
    QTest::newRow("no town code gives 12 characters")
        << "Rossi" << "Mario" << QDate(1980, 1, 1) << "Maschio" << "" << "RSSMRA80A01A";
    // H5012 ends in the same check letter U as H501, so the extra 2 does not change it.
    QTest::newRow("a fifth town character stays out of the check")
        << "Rossi" << "Mario" << QDate(1980, 1, 1) << "Maschio" << "H5012" << "RSSMRA80A01H5012U";
}

void TestCodiceFiscale::codice()
{
    QFETCH(QString, cognome);
    QFETCH(QString, nome);
    QFETCH(QDate, nascita);
    QFETCH(QString, sesso);
    QFETCH(QString, comune);
    QFETCH(QString, atteso);
    QCOMPARE(CalcoloCodFis(cognome, nome, nascita, sesso, comune), atteso);
}

void TestCodiceFiscale::dataNonValida()
{
    // A default-constructed QDate is invalid, and for it the function must return an empty string
    // rather than a partial code.
    QCOMPARE(CalcoloCodFis("Rossi", "Mario", QDate(), "Maschio", "H501"), QString());
}

BREVALTO_BASE_TEST_MAIN(TestCodiceFiscale)
#include "tst_codicefiscale.moc"
