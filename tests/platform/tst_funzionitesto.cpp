/*
 * Tests the case-folding pattern match TestoSimile and the end trimming SenzaBianchi, both as C++
 * calls and as the SQL functions SIMILE and SENZABIANCHI that RegistraFunzioniTesto adds to a
 * named connection. Each test starts from a fresh BaseTestEnv. The SQL checks show that the
 * functions exist on the program's connection after every ApriDatabase or RiapriDatabase, that
 * registering fails on a closed or unknown connection, and that a second connection to the same
 * file has them only once they are registered on it.
 */
#include "support/BaseTestEnv.h"

#include "base/platform/Database.h"
#include "base/platform/FunzioniTesto.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

// Text matching that folds the case of every letter, and its SQL function SIMILE on the
// program's connection.
class TestFunzioniTesto : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseTestEnv> env;

    // SIMILE(valore, modello) as the shared connection answers it.
    static QString simileSql(const QString& valore, const QString& modello)
    {
        // BaseTestEnv::column returns the first column as a list of texts; value(0) gives an empty
        // QString if no row came back.
        return BaseTestEnv::column(QStringLiteral("SELECT SIMILE(?, ?)"), {valore, modello}).value(0);
    }

private slots:
    void init() { env = std::make_unique<BaseTestEnv>(); }
    void cleanup() { env.reset(); }

    // The rows fix the rules of the pattern: the whole value must match, % stands for any run of
    // characters including none, _ for exactly one character, and a letter beyond U+FFFF, held in
    // two 16-bit units, counts as one. A backslash is a plain character and escapes nothing. Case
    // is folded for accented and Greek letters too, but an accent still makes a different letter.
    // Example: "abcab" against "%ab" is true because the final "ab" ends the value, while "abcabc"
    // is false.
    void testoSimile_data()
    {
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QString>("modello");
        QTest::addColumn<bool>("simile");
        QTest::newRow("same text") << "Rossi" << "Rossi" << true;
        QTest::newRow("A to Z in another case") << "ROSSI" << "rossi" << true;
        QTest::newRow("accented capital") << "PERò" << "PERÒ" << true;
        QTest::newRow("accented small") << "NICOLÒ" << "nicolò" << true;
        QTest::newRow("another accent is another letter") << "Nicolò" << "Nicolo" << false;
        QTest::newRow("Greek") << "ΣΊΣΥΦΟΣ" << "σίσυφοσ" << true;
        QTest::newRow("contained") << "De Luca" << "%luca%" << true;
        QTest::newRow("prefix only") << "De Luca" << "luca%" << false;
        QTest::newRow("percent matches nothing too") << "" << "%" << true;
        QTest::newRow("empty pattern matches only empty") << "x" << "" << false;
        QTest::newRow("underscore is one letter") << "Anna Maria" << "anna_maria" << true;
        QTest::newRow("underscore is never none") << "AnnaMaria" << "anna_maria" << false;
        QTest::newRow("underscore is one accented letter") << "però" << "per_" << true;
        QTest::newRow("underscore is one letter beyond 16 bits") << "a\U0001D538b" << "a_b" << true;
        QTest::newRow("percent after a false start") << "aab" << "%ab" << true;
        QTest::newRow("several percents, backtracking") << "mississippi" << "%iss%pi" << true;
        QTest::newRow("several percents, no match") << "mississippi" << "%iss%x%" << false;
        QTest::newRow("trailing text must end the value") << "abcab" << "%ab" << true;
        QTest::newRow("trailing text not at the end") << "abcabc" << "%ab" << false;
        QTest::newRow("backslash is a character") << "a\\b" << "a\\b" << true;
        QTest::newRow("backslash escapes nothing") << "a%b" << "a\\%b" << false;
        QTest::newRow("quote") << "D'Angelo" << "%d'angelo%" << true;
    }

    void testoSimile()
    {
        QFETCH(QString, valore);
        QFETCH(QString, modello);
        QFETCH(bool, simile);
        QCOMPARE(TestoSimile(valore, modello), simile);
    }

    // What the ends of a text lose, in the program and in a statement: the blanks of Unicode and
    // the format characters that show nothing, a whole character beyond U+FFFF included; never
    // what shows, nor anything inside the text.
    void senzaBianchi_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("senza");
        // Taken as they are written: QString::fromUtf8 and fromUtf16 drop a byte-order mark at the
        // start of what they read.
        const auto t = [](const char16_t* testo) { return QString(reinterpret_cast<const QChar*>(testo)); };
        // Every row that trims something wraps this text, so the expected result is the text
        // itself.
        const QString cf = QStringLiteral("RSSMRA80A01H501U");
        QTest::newRow("blanks of every kind") << t(u"\u3000\u00a0 \t") + cf + t(u"\u2007\u202f\r\n") << cf;
        QTest::newRow("zero-width space after") << cf + t(u"\u200b") << cf;
        QTest::newRow("byte-order mark before") << t(u"\ufeff") + cf << cf;
        QTest::newRow("word joiner and soft hyphen after") << cf + t(u"\u2060\u00ad") << cf;
        QTest::newRow("marks of the writing direction, blanks between")
            << t(u"\u200e \u202a") + cf + t(u"\u202c\u00a0\u200f") << cf;
        // U+E0001, U+1D173 and U+1BCA0 each take two 16-bit units, and each goes as a whole
        // character, never as half of one.
        QTest::newRow("format characters beyond U+FFFF") << t(u"\U000E0001") + cf + t(u"\U0001D173\U0001BCA0") << cf;
        QTest::newRow("kept inside") << t(u"RSSMRA80\u200bA01\u00a0H501U") << t(u"RSSMRA80\u200bA01\u00a0H501U");
        QTest::newRow("format characters alone") << t(u"\ufeff\u200b\u2060") << QString();
        // U+0600 is a format character, but it shows before digits, so it stays at the start; only
        // the zero-width space at the end goes.
        QTest::newRow("Arabic number sign before digits, which shows")
            << t(u"\u0600\u0661\u0662\u200b") << t(u"\u0600\u0661\u0662");
        // The tag characters that close the flag are format characters beyond U+FFFF at the very
        // end, yet the row expects the text back unchanged.
        const QString inghilterra = t(u"Rossi \U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F");
        QTest::newRow("the flag of England, whose tags end it") << inghilterra << inghilterra;
        QTest::newRow("a variation selector, which is no format character") << t(u"\u2764\ufe0f") << t(u"\u2764\ufe0f");
        // A lone high surrogate at the end is no whole character and is kept.
        QTest::newRow("a lone surrogate at the end stays") << cf + QChar(0xD800) << cf + QChar(0xD800);
        QTest::newRow("empty") << QString() << QString();
    }

    void senzaBianchi()
    {
        QFETCH(QString, testo);
        QFETCH(QString, senza);
        QCOMPARE(SenzaBianchi(testo), senza);
        // The same text also goes through the SQL function on the program's connection, and it
        // must give the same result.
        env->openDatabase();
        if (!testo.contains(QChar(0xD800)))   // SQLite keeps no lone surrogate
            QCOMPARE(BaseTestEnv::column(QStringLiteral("SELECT SENZABIANCHI(?)"), {testo}), QStringList{senza});
    }

    // Every opening of the program's database registers the function, a reopening on another
    // file included: the search must never meet a connection without it.
    void registeredWheneverTheDatabaseOpens()
    {
        // First on the connection ApriDatabase opens: the accented letter is folded, but O without
        // its accent does not match.
        env->openDatabase();
        QCOMPARE(simileSql(QStringLiteral("Nicolò"), QStringLiteral("%NICOLÒ%")), QString("1"));
        QCOMPARE(simileSql(QStringLiteral("Nicolò"), QStringLiteral("%NICOLO%")), QString("0"));
        // With a null value, the SQL call gives an empty text, while TestoSimile("", "%") is true.
        QCOMPARE(simileSql(QString(), QStringLiteral("%")), QString());

        // Then on another file, reached through RiapriDatabase, and once more after a close and a
        // fresh ApriDatabase.
        const QString altro = env->folder() + QStringLiteral("/altro.mdb");
        BaseTestEnv::copyEmptyDatabase(altro);
        QVERIFY(RiapriDatabase(altro));
        QCOMPARE(simileSql(QStringLiteral("PERò"), QStringLiteral("però")), QString("1"));
        ChiudiDatabase();
        QVERIFY(ApriDatabase(env->dbPath()));
        QCOMPARE(simileSql(QStringLiteral("PERò"), QStringLiteral("PERÒ")), QString("1"));
    }

    void registration()
    {
        // Registering fails on a name with no connection, and again once the program's connection
        // has been closed.
        QVERIFY(!RegistraFunzioniTesto(QStringLiteral("nessuna connessione")));
        env->openDatabase();
        QVERIFY(RegistraFunzioniTesto(cnDatabase.connectionName()));
        ChiudiDatabase();
        QVERIFY(!RegistraFunzioniTesto(cnDatabase.connectionName()));

        // Another connection to the same file has only what is registered on it.
        const QString nome = QStringLiteral("altra connessione");
        {
            // A second SQLite connection to the same file: SIMILE fails until it is registered on
            // this connection itself.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            db.setDatabaseName(env->dbPath());
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(!query.exec(QStringLiteral("SELECT SIMILE('a', 'A')")));
            QVERIFY(RegistraFunzioniTesto(nome));
            QVERIFY(query.exec(QStringLiteral("SELECT SIMILE('a', 'A')")));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toInt(), 1);
            // The blanks of every kind at the ends of a text, in a statement as in the program.
            QVERIFY(query.exec(QStringLiteral("SELECT SENZABIANCHI(char(160, 32, 9) || 'a' || char(8199, 8239, 12288)),"
                                              " SENZABIANCHI(' a' || char(160) || 'b '), SENZABIANCHI(NULL),"
                                              " SENZABIANCHI(12)")));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QString("a"));
            QCOMPARE(query.value(1).toString(), QStringLiteral("a") + QChar(0x00A0) + "b");
            // NULL stays NULL, and the number 12 comes back as the text "12".
            QVERIFY(query.value(2).isNull());
            QCOMPARE(query.value(3).toString(), QString("12"));
            QCOMPARE(SenzaBianchi(QStringLiteral("\u3000RSSMRA80A01H501U\u00a0\t")), QString("RSSMRA80A01H501U"));
        }
        // Removed only after the block has ended, once no QSqlDatabase or QSqlQuery still holds
        // the connection.
        QSqlDatabase::removeDatabase(nome);
    }
};

BREVALTO_BASE_TEST_MAIN(TestFunzioniTesto)
#include "tst_funzionitesto.moc"
