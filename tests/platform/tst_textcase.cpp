/*
 * Checks the two case helpers on names and addresses: ProperCase capitalises the first letter of
 * each word and lowers the rest, with only blanks and whitespace control characters starting a new
 * word, while UCase upper-cases letter by letter and keeps the text's length.
 */
#include "support/BaseTestEnv.h"

#include "base/platform/TextCase.h"

class TestTextCase : public QObject {
    Q_OBJECT

private slots:
    void properCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("surname") << "DE LUCA" << "De Luca";
        // An apostrophe, hyphen, dot or slash joins letters into one word, so the letter after it
        // is lowered.
        QTest::newRow("apostrophe begins no word") << "d'amico" << "D'amico";
        QTest::newRow("hyphen, comma, digit and slash") << "via xx settembre, 12/B" << "Via Xx Settembre, 12/b";
        QTest::newRow("town") << "REGGIO DI CALABRIA" << "Reggio Di Calabria";
        QTest::newRow("two first names") << "anna maria" << "Anna Maria";
        QTest::newRow("postcode") << "00100" << "00100";
        QTest::newRow("dot") << "s.r.l." << "S.r.l.";
        QTest::newRow("hyphenated") << "rossi-BIANCHI" << "Rossi-bianchi";
        QTest::newRow("tab and line breaks begin words") << "a\tb\nc\rd\ve\ff" << "A\tB\nC\rD\vE\fF";
        QTest::newRow("several blanks") << "  anna   rossi " << "  Anna   Rossi ";
        QTest::newRow("accented letters") << "ÈLITE CITTÀ" << "Èlite Città";
        QTest::newRow("sharp s stays one letter") << "straße" << "Straße";
        QTest::newRow("empty") << "" << "";
    }

    void properCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ProperCase(text), expected);
    }

    void upperCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fiscal code") << "abcdef12g34h567i" << "ABCDEF12G34H567I";
        QTest::newRow("province") << "rm" << "RM";
        QTest::newRow("other characters stay") << "it-0123 4'5" << "IT-0123 4'5";
        QTest::newRow("accented letter") << "è" << "È";
        // Upper-casing ß by Unicode rules gives SS, two letters; UCase keeps ß so the length check
        // below holds.
        QTest::newRow("sharp s keeps the length") << "ß" << "ß";
    }

    void upperCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(UCase(text), expected);
        // The length must stay the same for every row.
        QCOMPARE(UCase(text).size(), text.size());
    }
};

BREVALTO_BASE_TEST_MAIN(TestTextCase)
#include "tst_textcase.moc"
