/*
 * Checks the letterhead rules as plain functions, each driven by a data table whose rows give
 * inputs and expected results. RidimensionaImmagine fits a picture into a box, keeping its ratio
 * and centring it on the spare side, or returns no value when any size is zero.
 * ControllaIntestazione reports the first missing field as a message and a column. The
 * template-name checks split valid names from importable ones. The folder, path and list functions
 * work under a BaseTestEnv made inside each test, so modelli and temp sit in its folder.
 */
#include "support/BaseTestEnv.h"

#include "base/documents/ControlloIntestazione.h"
#include "base/documents/ModelliFattura.h"
#include "base/documents/RidimensionaImmagine.h"

#include <QDir>

// The rules of the letterhead window without the window: the logo's fit, the checks before a
// letterhead is saved, and the template folder's names and list.
class TestRegoleIntestazione : public QObject {
    Q_OBJECT

private slots:
    void logoFit_data()
    {
        QTest::addColumn<float>("Ws");
        QTest::addColumn<float>("Hs");
        QTest::addColumn<float>("Wd");
        QTest::addColumn<float>("Hd");
        QTest::addColumn<bool>("dipinta");
        QTest::addColumn<QRectF>("riquadro");
        // The worked examples, on a 2600 x 2000 box.
        QTest::newRow("ratio 4") << 400.f << 100.f << 2600.f << 2000.f << true << QRectF(0, 675, 2600, 650);
        // Ratio 0.25 is narrower, so the height fills: 500 by 2000, centred at x = (2600 - 500) /
        // 2 = 1050.
        QTest::newRow("ratio 0.25") << 100.f << 400.f << 2600.f << 2000.f << true << QRectF(1050, 0, 500, 2000);
        QTest::newRow("ratio 1.3 fills") << 1300.f << 1000.f << 2600.f << 2000.f << true << QRectF(0, 0, 2600, 2000);
        // A picture smaller than the box grows to it.
        QTest::newRow("small square") << 15.f << 15.f << 2600.f << 2000.f << true << QRectF(300, 0, 2000, 2000);
        // Ratio 1.5 against a box of 4: height 1000, width 1500, x = (4000 - 1500) / 2 = 1250.
        QTest::newRow("wide box") << 300.f << 200.f << 4000.f << 1000.f << true << QRectF(1250, 0, 1500, 1000);
        // A size of zero paints nothing.
        QTest::newRow("no picture width") << 0.f << 100.f << 2600.f << 2000.f << false << QRectF();
        QTest::newRow("no picture height") << 100.f << 0.f << 2600.f << 2000.f << false << QRectF();
        QTest::newRow("no box height") << 100.f << 100.f << 2600.f << 0.f << false << QRectF();
        QTest::newRow("no box width") << 100.f << 100.f << 0.f << 2000.f << false << QRectF();
    }

    void logoFit()
    {
        QFETCH(float, Ws);
        QFETCH(float, Hs);
        QFETCH(float, Wd);
        QFETCH(float, Hd);
        QFETCH(bool, dipinta);
        QFETCH(QRectF, riquadro);
        // No value means nothing is painted; a value holds x, y, larghezza and altezza in the
        // box's units.
        const std::optional<RiquadroImmagine> r = RidimensionaImmagine(Ws, Hs, Wd, Hd);
        QCOMPARE(r.has_value(), dipinta);
        if (!r)
            return;
        // Single precision leaves at most a ten-thousandth of a twip over.
        QVERIFY2(qAbs(r->x - riquadro.x()) < 1e-3 && qAbs(r->y - riquadro.y()) < 1e-3
                     && qAbs(r->larghezza - riquadro.width()) < 1e-3 && qAbs(r->altezza - riquadro.height()) < 1e-3,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(r->x).arg(r->y).arg(r->larghezza).arg(r->altezza)));
    }

    void letterheadChecks_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("indirizzo");
        QTest::addColumn<QString>("cf");
        QTest::addColumn<QString>("piva");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("colonna");
        // The fields are checked in the order name, address, codes, so with all of them missing
        // only the name is reported.
        QTest::newRow("nothing") << "" << "" << "" << "" << "Inserire nome della Ditta" << "Nome_Azienda";
        QTest::newRow("no name") << "" << "Via Roma 1" << "RSSMRA70A01F205X" << "" << "Inserire nome della Ditta"
                                 << "Nome_Azienda";
        QTest::newRow("no address") << "Studio Rossi" << "" << "RSSMRA70A01F205X" << "01234567890"
                                    << "Inserire indirizzo della Ditta" << "Indirizzo";
        QTest::newRow("neither code") << "Studio Rossi" << "Via Roma 1" << "" << ""
                                      << "Inserire Codice Fiscale o Partita IVA" << "Codice_Fiscale";
        // Either code alone is enough; an empty message and column mean that nothing is missing.
        QTest::newRow("VAT number only") << "Studio Rossi" << "Via Roma 1" << "" << "01234567890" << "" << "";
        QTest::newRow("fiscal code only") << "Studio Rossi" << "Via Roma 1" << "RSSMRA70A01F205X" << "" << ""
                                          << "";
        // A single blank passes each check, so a field counts as given when it is not empty, even
        // if it is only blanks.
        QTest::newRow("blanks count as given") << " " << " " << " " << "" << "" << "";
    }

    void letterheadChecks()
    {
        QFETCH(QString, nome);
        QFETCH(QString, indirizzo);
        QFETCH(QString, cf);
        QFETCH(QString, piva);
        QFETCH(QString, messaggio);
        QFETCH(QString, colonna);
        Intestazione intestazione;
        intestazione.imposta("Nome_Azienda", nome);
        intestazione.imposta("Indirizzo", indirizzo);
        intestazione.imposta("Codice_Fiscale", cf);
        intestazione.imposta("Partita_IVA", piva);
        // The other columns play no part.
        intestazione.imposta("Telefono", "06 1234567");
        const std::optional<MancanzaIntestazione> m = ControllaIntestazione(intestazione);
        // An empty expected message means ControllaIntestazione must return no value.
        QCOMPARE(m.has_value(), !messaggio.isEmpty());
        if (m) {
            QCOMPARE(m->messaggio, messaggio);
            QCOMPARE(m->colonna, colonna);
        }
    }

    void templateNames_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<bool>("importabile");
        QTest::newRow("rtf") << "fattura.rtf" << true << true;
        QTest::newRow("upper case") << "FATTURA.RTF" << true << true;
        QTest::newRow("doc with blanks and accents") << "fattura è più.doc" << true << true;
        QTest::newRow("base template") << "Standard.doc" << true << true;
        // Valid but not importable: importing also needs an rtf or doc extension, in any case, so
        // a name without one, print.conf, the database and docx are left out.
        QTest::newRow("no extension") << "fattura" << true << false;
        QTest::newRow("print.conf") << "print.conf" << true << false;
        QTest::newRow("database") << "brevalto.mdb" << true << false;
        QTest::newRow("docx") << "fattura.docx" << true << false;
        // Empty names, dot names, any slash and control characters such as a line break or a tab
        // make a name invalid, and none of these rows is importable.
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("dot") << "." << false << false;
        QTest::newRow("dot dot") << ".." << false << false;
        QTest::newRow("up a folder") << "../brevalto.rtf" << false << false;
        QTest::newRow("absolute") << "/etc/passwd" << false << false;
        QTest::newRow("sub folder") << "vecchi/fattura.rtf" << false << false;
        QTest::newRow("line break") << "a\r\nb.rtf" << false << false;
        QTest::newRow("tab") << "a\tb.rtf" << false << false;
    }

    void templateNames()
    {
        QFETCH(QString, nome);
        QFETCH(bool, valido);
        QFETCH(bool, importabile);
        QCOMPARE(NomeModelloValido(nome), valido);
        QCOMPARE(NomeModelloImportabile(nome), importabile);
    }

    void templateFolderAndCopies()
    {
        BaseTestEnv env;
        QCOMPARE(CartellaModelli(), env.folder() + "/modelli");
        QCOMPARE(CartellaLavoro(), env.folder() + "/temp");
        QCOMPARE(PercorsoModello("fattura è.rtf"), env.folder() + "/modelli/fattura è.rtf");
        QCOMPARE(PercorsoCopiaDiLavoro(PercorsoModello("fattura.rtf"), "anteprima"),
                 env.folder() + "/temp/anteprima.rtf");
        QCOMPARE(PercorsoCopiaDiLavoro(PercorsoModello("Standard.doc"), "nuovo-modello"),
                 env.folder() + "/temp/nuovo-modello.doc");
        // The working copy takes the given base name in temp and keeps only the template's last
        // extension, with its case: a.b.RTF gives anteprima.RTF, and a name without an extension
        // gives none.
        QCOMPARE(PercorsoCopiaDiLavoro(PercorsoModello("a.b.RTF"), "anteprima"), env.folder() + "/temp/anteprima.RTF");
        QCOMPARE(PercorsoCopiaDiLavoro(PercorsoModello("fattura"), "anteprima"), env.folder() + "/temp/anteprima");
    }

    void templateList()
    {
        BaseTestEnv env;
        QString errore;
        // Before modelli exists, the list fails with no value and an error that names the folder's
        // path.
        QVERIFY(!ElencoModelli("rtf", &errore).has_value());
        QVERIFY(errore.contains(env.folder() + "/modelli"));

        QDir dir(env.folder());
        // A folder named like a template, cartella.rtf, must not be listed: only files count.
        QVERIFY(dir.mkpath("modelli/cartella.rtf"));
        for (const char* nome : {"b.RTF", "a.rtf", "C.Rtf", "d.doc", "Standard.doc", "e.rtf.bak", "print.conf",
                                 "f.docx"})
            BaseTestEnv::writeFile(env.folder() + "/modelli/" + nome, "{\\rtf1 x}");
        // e.rtf.bak, print.conf and f.docx are left out, because the last extension must match in
        // any case; names sort without regard to case, so C.Rtf comes after b.RTF.
        QCOMPARE(*ElencoModelli("rtf", &errore), QStringList({"a.rtf", "b.RTF", "C.Rtf"}));
        QCOMPARE(*ElencoModelli("doc", &errore), QStringList({"d.doc", "Standard.doc"}));
    }
};

BREVALTO_BASE_TEST_MAIN(TestRegoleIntestazione)
#include "tst_regoleintestazione.moc"
