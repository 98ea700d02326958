/*
 * Drives the invoice window's calculation the way a user would. Each test gets a fresh environment
 * from init, types the amounts into the boxes, runs the calculation by a click or by calling
 * cmdCalcola_Click, and compares the eight result texts that results gathers. The rivalsa settings
 * (the stored "Check1" value and the exclusion box in Holders) are set before the window is
 * composed, so each data row computes with its own. Some tests store the invoice with storeShown
 * and bring it back, checking that the stored base outlives later setting changes and reloads. The
 * failure cases check the message, the focus and that no box changed.
 */
#include "support/InvoiceWindow.h"
#include "support/ModalDriver.h"
#include "support/TestEnv.h"

#include "base/platform/AppInfo.h"
#include "base/platform/Settings.h"
#include "invoices/frmBrevalto.h"
#include "invoices/frmImpostazioni.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

#include <QApplication>

// "Calcola" of the invoice window: the boxes in, the computed amounts back into the boxes.
class TestInvoiceWindowCalc : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Points into env, so it dangles once cleanup resets env; init sets it again before each test.
    ModalDriver* modal = nullptr;

    // The worked example: two lines, rivalsa at 4, VAT 20, exempt advances, withholding 20 on 100.
    void typeExample(frmBrevalto& f)
    {
        // Ticking the expense advances asks for the exemption article.
        modal->push([](QWidget* chooser) { ClickButton(chooser, "OKButton"); });
        f.txtImportoPrestazioni[0]->setText(QStringLiteral("€ 1.000,00"));
        f.txtImportoPrestazioni[1]->setText(QStringLiteral("€ 250,50"));
        f.CheckRivalsa->setChecked(true);
        f.ComboPercentualeRivalsa->setEditText(QStringLiteral("4"));
        f.ComboIVAApplicata->setEditText(QStringLiteral("20"));
        f.CheckSpese->setChecked(true);
        f.txtImportoSpeseAnticipate->setText(QStringLiteral("€ 30,00"));
        // With rate 0 on the advances, the 30,00 enters the total without VAT: 1.300,52 + 260,10 +
        // 30,00 = 1.590,62.
        f.ComboIVASpeseAnticipate->setEditText(QStringLiteral("0"));
        f.CheckRitenuta->setChecked(true);
        f.ComboRitenuta->setEditText(QStringLiteral("20"));
        f.ComboRitenutaSu->setEditText(QStringLiteral("100"));
    }

    // Stores the invoice the window shows as a new row and returns its ID.
    static qint64 storeShown(frmBrevalto& f)
    {
        f.txtNumeroFattura->setText(QStringLiteral("1 - 2024"));
        f.DTPicker1->setDate(QDate(2024, 3, 15));
        // A failed save yields 0, which callers compare against to tell a stored row from none.
        if (!f.SalvaFattura(ModoFattura::SalvaFattura))
            return 0;
        return f.txtCurrent_ID->text().toLongLong();
    }

    // Eight texts in a fixed order: rivalsa, taxable amount, its label, VAT, total, withholding
    // base, withholding, net. The expected lists in the data follow this order.
    static QStringList results(const frmBrevalto& f)
    {
        return {f.txtImportoRivalsa->text(), f.txtImponibile->text(), f.LabelImponibile->text(), f.txtIVA->text(),
                f.txtTotaleFattura->text(),  f.LabelRitenuta->text(), f.txtRitenutaAcconto->text(),
                f.txtImportoNetto->text()};
    }

private slots:
    void init()
    {
        // A new environment for each test function and each data row, so settings and stored rows
        // do not carry over.
        env = invoiceTestEnv();
        modal = &env->modal();
    }

    void cleanup() { env.reset(); }

    void workedExample_data()
    {
        QTest::addColumn<QString>("include");
        QTest::addColumn<bool>("exclude");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QStringList>("expected");
        // Traced: the lines give 1.000,00 + 250,50 = 1.250,50; rivalsa 4% = 50,02; taxable
        // 1.300,52; VAT 20% = 260,10; total 1.590,62; withholding 20% of 1.300,52 = 260,10; net
        // 1.590,62 − 260,10 = 1.330,52.
        QTest::newRow("as given") << "1" << false << "100"
                                  << QStringList{"€ 50,02",    "€ 1.300,52", "€ 1.300,52", "€ 260,10",
                                                 "€ 1.590,62", "€ 1.300,52", "€ 260,10",   "€ 1.330,52"};
        // With "Check1" at "0" the withholding base drops the rivalsa: 20% of 1.250,50 = 250,10,
        // net 1.590,62 − 250,10 = 1.340,52.
        QTest::newRow("rivalsa out of the withholding")
            << "0" << false << "100"
            << QStringList{"€ 50,02", "€ 1.300,52", "€ 1.300,52", "€ 260,10", "€ 1.590,62", "€ 1.250,50", "€ 250,10",
                           "€ 1.340,52"};
        // Excluding the rivalsa from the taxable amount leaves 1.250,50 taxed: VAT 250,10, total
        // 1.250,50 + 250,10 + 30,00 = 1.530,60, net 1.280,50.
        QTest::newRow("rivalsa out of the taxable amount")
            << "1" << true << "100"
            << QStringList{"€ 50,02", "€ 1.250,50", "€ 1.250,50", "€ 250,10", "€ 1.530,60", "€ 1.250,50", "€ 250,10",
                           "€ 1.280,50"};
        // Base 75% of 1.300,52 = 975,39; withholding 20% of it = 195,08; net 1.590,62 − 195,08 =
        // 1.395,54.
        QTest::newRow("withholding on 75 per cent")
            << "1" << false << "75"
            << QStringList{"€ 50,02", "€ 1.300,52", "€ 1.300,52", "€ 260,10", "€ 1.590,62", "€ 975,39", "€ 195,08",
                           "€ 1.395,54"};
    }

    void workedExample()
    {
        QFETCH(QString, include);
        QFETCH(bool, exclude);
        QFETCH(QString, share);
        QFETCH(QStringList, expected);
        // Both settings are written before composingInvoice, so the window computes with this
        // row's values.
        SaveSetting(AppName, QStringLiteral("Check1"), QStringLiteral("value"), include);
        Holders().CheckEscludiRivalsaImponibile->setChecked(exclude);
        frmBrevalto& f = composingInvoice();
        typeExample(f);
        // Overrides the 100 that typeExample sets.
        f.ComboRitenutaSu->setEditText(share);

        QTest::mouseClick(f.cmdCalcola, Qt::LeftButton);
        QCOMPARE(results(f), expected);
        QVERIFY(MsgBoxSeam::shown().isEmpty());

        // Computed again, the same texts.
        QVERIFY(f.cmdCalcola_Click());
        QCOMPARE(results(f), expected);

        // Stored and shown again: the same base beside the withholding.
        const qint64 id = storeShown(f);
        // Puts a wrong text in the base label, so the comparison after reload passes only if
        // showing the stored invoice rewrites it.
        f.LabelRitenuta->setText(QStringLiteral("€ 9,99"));
        showStoredInvoice(id);
        QCOMPARE(results(f), expected);
    }

    // The tax settings changed after an invoice was stored: "Ultima", and the window opened again,
    // show beside the stored withholding the base it was computed on.
    void storedBaseOutlivesTheSettings_data()
    {
        QTest::addColumn<QString>("includeBefore");
        QTest::addColumn<bool>("excludeBefore");
        QTest::addColumn<QString>("includeAfter");
        QTest::addColumn<bool>("excludeAfter");
        QTest::addColumn<QString>("withholding");
        QTest::addColumn<QString>("base");
        // Stored with the rivalsa out of the base, giving 250,10 on 1.250,50. Including it later
        // would give 260,10 on 1.300,52, yet the stored pair must come back.
        QTest::newRow("rivalsa included since") << "0" << false << "1" << false << "€ 250,10" << "€ 1.250,50";
        QTest::newRow("no longer included") << "1" << false << "0" << false << "€ 260,10" << "€ 1.300,52";
        QTest::newRow("out of the taxable amount since") << "1" << false << "1" << true << "€ 260,10"
                                                         << "€ 1.300,52";
    }

    void storedBaseOutlivesTheSettings()
    {
        QFETCH(QString, includeBefore);
        QFETCH(bool, excludeBefore);
        QFETCH(QString, includeAfter);
        QFETCH(bool, excludeAfter);
        QFETCH(QString, withholding);
        QFETCH(QString, base);
        SaveSetting(AppName, QStringLiteral("Check1"), QStringLiteral("value"), includeBefore);
        Holders().CheckEscludiRivalsaImponibile->setChecked(excludeBefore);
        frmBrevalto& f = composingInvoice();
        typeExample(f);
        QVERIFY(f.cmdCalcola_Click());
        QCOMPARE(f.LabelRitenuta->text(), base);
        QCOMPARE(f.txtRitenutaAcconto->text(), withholding);
        // The save must succeed, or the later navigation and reload would show no stored invoice
        // to compare.
        QVERIFY(storeShown(f) != 0);

        SaveSetting(AppName, QStringLiteral("Check1"), QStringLiteral("value"), includeAfter);
        Holders().CheckEscludiRivalsaImponibile->setChecked(excludeAfter);
        // As in workedExample, a wrong text that only a rewrite from the stored row replaces.
        f.LabelRitenuta->setText(QStringLiteral("€ 9,99"));
        // Navigating after the settings change must show the stored withholding and base, not ones
        // computed again under the new settings.
        QTest::mouseClick(f.cmdNavigazione[3], Qt::LeftButton);
        QCOMPARE(f.txtRitenutaAcconto->text(), withholding);
        QCOMPARE(f.LabelRitenuta->text(), base);

        unloadInvoiceWindow();
        // After unloading, the window got from instance() must show the stored invoice with its
        // base.
        frmBrevalto& again = frmBrevalto::instance();
        QCOMPARE(again.txtRitenutaAcconto->text(), withholding);
        QCOMPARE(again.LabelRitenuta->text(), base);
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    // The base is shown to the cent as computed, also where the withholding amount, rounded,
    // would give another base worked back (1.734,57 × 100 / 20 = 8.672,85).
    void reloadShowsTheComputedBase()
    {
        frmBrevalto& f = composingInvoice();
        f.txtImportoPrestazioni[0]->setText(QStringLiteral("€ 8.672,84"));
        f.ComboIVAApplicata->setEditText(QStringLiteral("20"));
        f.CheckRitenuta->setChecked(true);
        f.ComboRitenuta->setEditText(QStringLiteral("20"));
        f.ComboRitenutaSu->setEditText(QStringLiteral("100"));
        QVERIFY(f.cmdCalcola_Click());
        QCOMPARE(f.LabelRitenuta->text(), QString("€ 8.672,84"));
        QCOMPARE(f.txtRitenutaAcconto->text(), QString("€ 1.734,57"));
        const qint64 id = storeShown(f);
        unloadInvoiceWindow();
        frmBrevalto& again = frmBrevalto::instance();
        showStoredInvoice(id);
        QCOMPARE(again.LabelRitenuta->text(), QString("€ 8.672,84"));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void failedPreCheckChangesNoBoxAndMovesTheFocus_data()
    {
        QTest::addColumn<bool>("spese");
        QTest::addColumn<QString>("importo");
        QTest::addColumn<QString>("iva");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("focus");
        // The amount and the VAT rate are valid here, so only the empty advance amount fails the
        // check.
        QTest::newRow("advances without amount") << true << "€ 1,00" << "20"
                                                 << "Inserire l'importo relativo alle spese anticipate."
                                                 << "txtImportoSpeseAnticipate";
        QTest::newRow("no amount") << false << "" << "20" << "Inserire almeno un importo!" << "PrestazioneSingola_0";
        QTest::newRow("no VAT rate") << false << "€ 1,00" << ""
                                     << "Impossibile calcolare l'imposta IVA.Selezionare l'aliquota IVA"
                                     << "ComboIVAApplicata";
    }

    void failedPreCheckChangesNoBoxAndMovesTheFocus()
    {
        QFETCH(bool, spese);
        QFETCH(QString, importo);
        QFETCH(QString, iva);
        QFETCH(QString, messaggio);
        QFETCH(QString, focus);
        frmBrevalto& f = composingInvoice();
        if (spese) {
            // Ticking the expense advances asks for the exemption article.
            modal->push([](QWidget* chooser) { ClickButton(chooser, "OKButton"); });
            f.CheckSpese->setChecked(true);
            f.txtImportoSpeseAnticipate->setText(QString());
        }
        f.txtImportoPrestazioni[0]->setText(importo);
        f.ComboIVAApplicata->setEditText(iva);
        // Preset texts in the taxable and net boxes make any change by the failed calculation
        // visible in the comparison with before.
        f.txtImponibile->setText(QStringLiteral("€ 5,00"));
        f.txtImportoNetto->setText(QStringLiteral("€ 6,00"));
        // QApplication::focusWidget() reports focus only within the active window, so the test
        // waits for activation before clicking.
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        const QStringList before = results(f);
        QTest::mouseClick(f.cmdCalcola, Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].text, messaggio);
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
        QCOMPARE(results(f), before);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // The direct call fails the same check again and returns false.
        QVERIFY(!f.cmdCalcola_Click());
    }

    void anAmountThatIsNotANumberStopsTheSave()
    {
        frmBrevalto& f = composingInvoice();
        typeExample(f);
        f.txtImportoPrestazioni[1]->setText(QStringLiteral("abc"));
        // Preset results that the failing calculation must leave as they are.
        f.txtImponibile->setText(QStringLiteral("€ 9,00"));
        f.txtTotaleFattura->setText(QStringLiteral("€ 9,90"));
        QVERIFY(!f.cmdCalcola_Click());
        QVERIFY(!MsgBoxSeam::shown().isEmpty());
        // The amounts that could not be computed keep their texts; nothing is made up.
        QCOMPARE(f.txtImponibile->text(), QString("€ 9,00"));
        QCOMPARE(f.txtTotaleFattura->text(), QString("€ 9,90"));
        // The failed calculation does not close the window.
        QVERIFY(frmBrevalto::isLoaded());
    }
};

BREVALTO_TEST_MAIN(TestInvoiceWindowCalc)
#include "tst_invoicewindowcalc.moc"
