// The printed report of the invoice on screen, from the invoice window's "Stampa Fattura": the
// invoice and letterhead it shows, the layout and logo the settings choose, and the failures. The
// preview is replaced by a PDF file of what it would show.

#include "InvoiceOnScreen.h"
#include "LargePng.h"
#include "LogoCases.h"

#include "base/platform/AppInfo.h"
#include "base/platform/Settings.h"
#include "documents/ReportPreview.h"
#include "platform/SettingsHolders.h"

#include <QImage>
#include <QImageReader>
#include <QScopeGuard>

#include <new>

// Each test starts from a new environment set up in init. It prints through the toolbar's "Stampa
// Fattura" and then checks either the InvoiceReport values the print captured or the message boxes
// that were shown. No preview window ever opens, because the handler collects reports instead.
class TestStampaReport : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Every report the print hands to the preview handler, in order. It is cleared in init, so a
    // test counts only its own prints.
    QList<InvoiceReport> previews;

    // Paths inside the environment's folder, so files written here go away when cleanup resets
    // env.
    QString file(const QString& name) const { return env->folder() + QLatin1Char('/') + name; }

    // The text of the last preview, written to a PDF file.
    QString lastPreviewText()
    {
        if (previews.isEmpty())
            return QStringLiteral("<no preview>");
        // Naming the file after the number of previews keeps earlier files. For example, after the
        // second print it writes anteprima-2.pdf.
        const QString path = file(QStringLiteral("anteprima-%1.pdf").arg(previews.size()));
        QString error;
        // A failed write returns the error in place of the text, so the contains checks that
        // follow fail with that error shown.
        if (!WriteReportPdf(path, previews.constLast(), &error))
            return error;
        return pdfText(path);
    }

private slots:
    void init()
    {
        env = invoiceTestEnv(QStringLiteral("Cassa di previdenza"));
        previews.clear();
        // Prints append their report here instead of showing it, so tests read what would have
        // been displayed.
        SetReportPreviewHandler([this](const InvoiceReport& r) { previews.append(r); });
        // Every test starts from layout 1 and no logo. Tests that need others set the holders
        // after init.
        Holders().txtModelloReport->setText(QStringLiteral("1"));
        Holders().txtPercorsoLogo->setText(QString());
    }

    void cleanup()
    {
        // The handler captures this, so it is cleared before the environment goes and no later
        // print reaches the list.
        SetReportPreviewHandler({});
        env.reset();
    }

    void eachLayout_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("layout");
        QTest::newRow("1") << QString("1") << QString("DataReport1");
        QTest::newRow("2") << QString("2") << QString("DataReport2");
        // Blanks around the setting do not matter: " 2 " chooses DataReport2, as "2" does.
        QTest::newRow("2 with blanks") << QString(" 2 ") << QString("DataReport2");
    }
    void eachLayout()
    {
        QFETCH(QString, setting);
        QFETCH(QString, layout);
        storeLetterhead();
        // A name with "=" gives that column a value. Dicitura_Rivalsa is set to "Vecchia" so the
        // test can check that this stored wording never reaches the print.
        frmBrevalto& f = showInvoice({"Aliquota_IVA=Esente", "Numero_Fattura=007", "Dicitura_Rivalsa=Vecchia"});
        // The date printed is this picker's date: the text must hold 05/03/2006 and must not hold
        // 01/01/2000. Number 007 with this year prints as "7/2006".
        f.DTPicker1->setDate(QDate(2006, 3, 5));
        Holders().txtModelloReport->setText(setting);
        clickToolbar(f, "Stampa Fattura");

        // Any message box fails the test, and the failure lists every shown text joined by " | ".
        QVERIFY2(MsgBoxSeam::shown().isEmpty(), qPrintable(shownTexts().join(" | ")));
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews.constFirst().layout->name, layout);
        const QString text = lastPreviewText();
        // The texts cover the letterhead, the customer, each line, the fund contribution, the VAT
        // base, the advanced expenses, the withholding, the totals and the bank.
        for (const char* e : {"Studio Bianchi", "Ingegneria civile", "Corso Italia 10, Torino", "011 123456",
                              "studio@example.com", "BNCLGU60B02L219Y", "09876543210", "05/03/2006", "Rossi Mario",
                              "Via Roma 1", "20100 - Milano (MI)", "RSSMRA70A01F205X", "01234567890", "7/2006",
                              "Consulenza", "€ 1.000,00", "Sopralluogo", "Cassa di previdenza 4%", "€ 50,02",
                              "IVA Esente% su € 1.300,52", "Spese Anticipate Art. 15 DPR 633/72", "€ 30,00",
                              "€ 1.590,62", "Dedotta R.A. 20% su 100% Imponibile", "€ 1.330,52", "Pagamento",
                              "Banca Uno", "C/C: 000111"}) {
            // A missing text fails with the whole text extracted from the PDF, so one run shows
            // every difference.
            QVERIFY2(text.contains(QString::fromUtf8(e)), qPrintable(QStringLiteral("missing \"%1\" in: %2")
                                                                         .arg(QString::fromUtf8(e), text)));
        }
        QVERIFY(!text.contains(QStringLiteral("Vecchia")));
        QVERIFY(!text.contains(QStringLiteral("01/01/2000")));
    }

    // A column holding no value prints as the empty text; an invoice without withholding and
    // without payment prints the bare withholding wording and no payment title.
    void columnsHoldingNoValue()
    {
        storeLetterhead();
        // Names without "=" leave those columns without a value. This covers withholding, payment,
        // fax, the fifth line and the expenses.
        frmBrevalto& f = showInvoice({"Ritenuta", "Percentuale_Ritenuta", "Importo_Ritenuta", "Pagamento", "Fax",
                                      "Prestazione5", "Importo5", "Spese", "Importo_Spese"});
        clickToolbar(f, "Stampa Fattura");
        QVERIFY2(MsgBoxSeam::shown().isEmpty(), qPrintable(shownTexts().join(" | ")));
        QCOMPARE(previews.size(), 1);
        // The captions are read from the report itself, before any PDF is made, so an empty
        // caption is told apart from a missing one.
        const QHash<QString, QString>& c = previews.constFirst().captions;
        // Without a withholding the caption keeps only its fixed wording, with no percentage and
        // no amount.
        QCOMPARE(c.value("RitenutaAcconto"), QString("Dedotta R.A."));
        QCOMPARE(c.value("ImportoRitenuta"), QString());
        QCOMPARE(c.value("TitoloPagamento"), QString());
        QCOMPARE(c.value("Pagamento"), QString());
        QCOMPARE(c.value("Descrizione5"), QString());
        // The expenses caption keeps its article reference, leading blank included, even with no
        // amount.
        QCOMPARE(c.value("SpeseAnticipate"), QString(" Art. 15 DPR 633/72"));
        QCOMPARE(c.value("ImportoSpeseAnticipate"), QString());
        const QString text = lastPreviewText();
        QVERIFY(!text.contains(QStringLiteral("Pagamento")));
        QVERIFY(!text.contains(QStringLiteral("Sopralluogo")));
    }

    void twoPrintsInARow()
    {
        storeLetterhead();
        frmBrevalto& f = showInvoice();
        clickToolbar(f, "Stampa Fattura");
        // The second invoice is loaded into the same window before printing again. It has no
        // withholding and an empty payment, so leftovers from the first print would show.
        showStoredInvoice(insertInvoiceRow(asMap(changed(
            fatturaCompleta(), {"Cognome_Ragione_Sociale=Verdi", "Nome=Anna", "Prestazione1=Collaudo", "Ritenuta",
                                "Pagamento=", "Numero_Fattura=8"}))));
        clickToolbar(f, "Stampa Fattura");
        // Both prints reach the handler, and only the last is read. Its text must not contain the
        // first invoice's name, line, number, bank or withholding.
        QCOMPARE(previews.size(), 2);
        const QString text = lastPreviewText();
        for (const char* e : {"Verdi Anna", "Collaudo", "8/2006"})
            QVERIFY2(text.contains(QString::fromUtf8(e)), e);
        for (const char* e : {"Rossi", "Consulenza", "7/2006", "Banca Uno", "20% su 100%"})
            QVERIFY2(!text.contains(QString::fromUtf8(e)), e);
    }

    // "Adatta dimensione Immagine" as stored: fitted into the frame with its proportions kept
    // (as wide as the frame, halfway down), or at its own size.
    void logoFitting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QRectF>("rect");
        // The picture is 100 x 50 pixels and the frame is 176 x 135 at 15 units per pixel, so 2640
        // x 2025. Fitted at full width with a 2:1 ratio, the picture is 1320 high, and (2025 -
        // 1320) / 2 gives the top at 352.5.
        QTest::newRow("ticked") << QString("1") << QRectF(0, 352.5, 2640, 1320);
        // Unticked, the picture keeps its own size: 100 x 15 by 50 x 15, which is 1500 x 750, at
        // the origin.
        QTest::newRow("unticked") << QString("0") << QRectF(0, 0, 100 * 15, 50 * 15);
        // A setting that was never saved behaves as unticked.
        QTest::newRow("never stored") << QString() << QRectF(0, 0, 100 * 15, 50 * 15);
    }
    void logoFitting()
    {
        QFETCH(QString, stored);
        QFETCH(QRectF, rect);
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString logo = file(QStringLiteral("logo.png"));
        QVERIFY(picture.save(logo));
        Holders().txtPercorsoLogo->setText(logo);
        // In the "never stored" row nothing is saved, so the print finds no CheckAdattaLogo value.
        if (!stored.isEmpty())
            SaveSetting(AppName, QStringLiteral("CheckAdattaLogo"), QStringLiteral("value"), stored);
        storeLetterhead();
        frmBrevalto& f = showInvoice();
        clickToolbar(f, "Stampa Fattura");
        QCOMPARE(previews.size(), 1);
        QVERIFY(!previews.constFirst().logo.image.isNull());
        QCOMPARE(previews.constFirst().logo.rect, rect);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("layout");
        // "<missing>" a file that is not there, "<text>" one that is no picture, "<huge>" a picture of
        // more pixels than a logo may have
        QTest::addColumn<QString>("logo");
        QTest::addColumn<bool>("onScreen");
        QTest::addColumn<QString>("message"); // "<logo>" stands for the logo's path
        QTest::newRow("no invoice on screen") << QString("1") << QString() << false
                                              << QString("Impossibile eseguire la stampa.");
        // Layout 3 gives neither a preview nor a message, even when the logo's file is missing.
        QTest::newRow("layout 3: nothing") << QString("3") << QString() << true << QString();
        QTest::newRow("layout 3 with a missing logo: nothing") << QString("3") << QString("<missing>") << true
                                                               << QString();
        // Any layout other than 1, 2 or 3 is refused, "False" included, with a message that ends
        // in a line break.
        QTest::newRow("layout x") << QString("x") << QString() << true << QString("Modello di stampa non valido.\r\n");
        QTest::newRow("layout False") << QString("False") << QString() << true
                                      << QString("Modello di stampa non valido.\r\n");
        QTest::newRow("missing logo") << QString("2") << QString("<missing>") << true
                                      << QString("Impossibile usare \"<logo>\" come logo: il file non esiste.\r\n");
        QTest::newRow("logo that is no picture")
            << QString("1") << QString("<text>") << true
            << QString("Impossibile usare \"<logo>\" come logo: il file non è in un formato di immagine "
                       "riconosciuto.\r\n");
        // The message gives the size the header claims, 100000 x 100000, which is above 50 million
        // pixels.
        QTest::newRow("logo of too many pixels")
            << QString("1") << QString("<huge>") << true
            << QString("Impossibile usare \"<logo>\" come logo: l'immagine ha più di 50 milioni di pixel "
                       "(100000 x 100000).\r\n");
    }
    void failures()
    {
        QFETCH(QString, layout);
        QFETCH(QString, logo);
        QFETCH(bool, onScreen);
        QFETCH(QString, message);
        QString logoPath;
        if (logo == QLatin1String("<missing>")) {
            logoPath = file(QStringLiteral("manca.jpg"));
        } else if (logo == QLatin1String("<text>")) {
            logoPath = file(QStringLiteral("logo.jpg"));
            // A ".jpg" name holding plain text is still refused as no picture, so the extension
            // alone does not make a picture.
            TestEnv::writeFile(logoPath, "non è un'immagine");
        } else if (logo == QLatin1String("<huge>")) {
            // A small file whose header claims 100000 x 100000 pixels.
            logoPath = file(QStringLiteral("logo.png"));
            QVERIFY(largepng::write(logoPath, QSize(100000, 100000), qRgb(255, 0, 0), qRgb(0, 0, 255), false, 16));
        }
        Holders().txtPercorsoLogo->setText(logoPath);
        Holders().txtModelloReport->setText(layout);
        storeLetterhead();
        frmBrevalto& f = showInvoice();
        // Deleting every row after the window shows the invoice leaves it on screen with no stored
        // row behind it. The print then ends with the general failure.
        if (!onScreen)
            cnDatabase.execute(QStringLiteral("DELETE FROM Fatture"));
        clickToolbar(f, "Stampa Fattura");

        QVERIFY(previews.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(MsgBoxSeam::shown().isEmpty());
        } else {
            // There is exactly one message, with "<logo>" replaced by the real path.
            QCOMPARE(shownTexts(), QStringList{message.replace(QStringLiteral("<logo>"), logoPath)});
            QCOMPARE(MsgBoxSeam::shown().constFirst().icon(), int(vbCritical));
        }
        // After any failure both recordsets are closed, so a later command does not find them
        // still open.
        QVERIFY(!rsFatture.isOpen());
        QVERIFY(!rsIntestazione.isOpen());
    }

    // Whatever stands at the logo's path is printed, or refused at once, before any of it is
    // decoded, with the message the letterhead window gives for it and a line break: a named pipe
    // is never waited on.
    void eachLogoIsPrintedOrRefusedAlike_data() { logocases::addRows(); }

    void eachLogoIsPrintedOrRefusedAlike()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, reason);
        QFETCH(QSize, size);
        QFETCH(int, qtLimit);
        // The Qt image limit for this row is set here. The object is kept in restore for the rest
        // of the test.
        const auto restore = logocases::QtImageLimit(qtLimit);
        const QString path = logocases::make(fixture, env->folder());
        Holders().txtPercorsoLogo->setText(path);
        storeLetterhead();
        frmBrevalto& f = showInvoice();
        {
            // The watchdog covers only the click; the block ends it before the results are
            // checked.
            const logocases::FifoWatchdog watchdog(path);
            clickToolbar(f, "Stampa Fattura");
            QVERIFY2(!watchdog.fired(), "the print waited on a named pipe");
        }
        if (reason.isEmpty()) {
            QVERIFY2(MsgBoxSeam::shown().isEmpty(), qPrintable(shownTexts().join(" | ")));
            QCOMPARE(previews.size(), 1);
            QVERIFY(!previews.constFirst().logo.image.isNull());
            // At its own size, the part of it the frame shows.
            QCOMPARE(previews.constFirst().logo.rect.size(), QSizeF(size.boundedTo(QSize(176, 135)) * 15));
        } else {
            // The refusal is the same text the letterhead window gives for this path and reason,
            // plus "\r\n".
            QCOMPARE(shownTexts(), QStringList{logocases::refusal(path, reason) + "\r\n"});
            QCOMPARE(MsgBoxSeam::shown().constFirst().icon(), int(vbCritical));
            QVERIFY(previews.isEmpty());
        }
    }

    // Memory running out while the report is made or shown ends the command with its failure,
    // not the program.
    void outOfMemory()
    {
        // This handler throws on every report, so the failure happens at the moment the report is
        // shown.
        SetReportPreviewHandler([](const InvoiceReport&) { throw std::bad_alloc(); });
        storeLetterhead();
        frmBrevalto& f = showInvoice();
        clickToolbar(f, "Stampa Fattura");
        // Running out of memory ends in the same general message as printing with no invoice, with
        // a critical icon.
        QCOMPARE(shownTexts(), QStringList{"Impossibile eseguire la stampa."});
        QCOMPARE(MsgBoxSeam::shown().constFirst().icon(), int(vbCritical));
        QVERIFY(!rsFatture.isOpen());
        QVERIFY(!rsIntestazione.isOpen());
    }

    void noLetterhead()
    {
        // No letterhead is stored here, so the print stops with an information icon rather than a
        // critical one.
        frmBrevalto& f = showInvoice();
        clickToolbar(f, "Stampa Fattura");
        QCOMPARE(shownTexts(), QStringList{"Per eseguire la stampa è necessario inserire i dati di intestazione"});
        QCOMPARE(MsgBoxSeam::shown().constFirst().icon(), int(vbInformation));
        QVERIFY(previews.isEmpty());
    }

    // Without a database the letterhead cannot be read: the user is told, nothing is shown.
    void noDatabase()
    {
        frmBrevalto& f = showInvoice();
        // The database is closed after the invoice is on screen, so only the reading of the
        // letterhead fails.
        ChiudiDatabase();
        clickToolbar(f, "Stampa Fattura");
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        // Only the start of the message is fixed: text may follow the line break.
        QVERIFY2(MsgBoxSeam::lastText().startsWith(QStringLiteral("Impossibile leggere i dati di intestazione.\r\n")),
                 qPrintable(MsgBoxSeam::lastText()));
        QCOMPARE(MsgBoxSeam::shown().constFirst().icon(), int(vbCritical));
        QVERIFY(previews.isEmpty());
    }
};

BREVALTO_TEST_MAIN(TestStampaReport)
#include "tst_stampareport.moc"
