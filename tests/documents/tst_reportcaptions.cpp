/*
 * Checks how ComposeReportCaptions turns an InvoiceReportData into a hash from label name to
 * caption text. The data holds the invoice columns, the letterhead columns, the date and the
 * professione wording. Each caption row starts from the sample invoice and letterhead, applies its
 * changes, composes, and compares one label. Other tests check that the composed labels are
 * exactly the run-time labels of both layouts, that each layout fits an A4 page, and how
 * ReportLayoutForSetting maps a text setting to a layout, to none, or to an error.
 */
#include "support/BaseTestEnv.h"

#include "ReportRows.h"

#include "base/documents/ReportLayout.h"

#include <QCoreApplication>

// The captions the invoice report composes from the invoice, the letterhead, the date and the
// rivalsa wording, and how they fit the two layouts.
class TestReportCaptions : public QObject {
    Q_OBJECT

private slots:
    // Each change string names a column of the sample row. The rows pair a bare name with NULL
    // cases and "Name=" with empty values.
    void caption_data()
    {
        QTest::addColumn<QStringList>("invoiceChanges");
        QTest::addColumn<QStringList>("letterheadChanges");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");

        // An empty list leaves the sample invoice or letterhead as it is.
        const QStringList none;
        QTest::newRow("number and year") << none << none << "NumeroFattura" << "7/2006";
        // Leading zeros go from both the number and the year: 007 and 02006 give 7/2006.
        QTest::newRow("number with leading zeros") << QStringList{"Numero_Fattura=007", "Anno=02006"} << none
                                                   << "NumeroFattura" << "7/2006";
        // 40000 is above 32767, so the number must not pass through a signed 16-bit value on its
        // way to the caption.
        QTest::newRow("number beyond 16 bits") << QStringList{"Numero_Fattura=40000"} << none << "NumeroFattura"
                                               << "40000/2006";
        // A number that is not all digits stays as the stored text.
        QTest::newRow("number that is not digits") << QStringList{"Numero_Fattura=12bis"} << none
                                                   << "NumeroFattura" << "12bis/2006";
        QTest::newRow("number NULL") << QStringList{"Numero_Fattura"} << none << "NumeroFattura" << "/2006";

        QTest::newRow("surname and name") << none << none << "Cognome" << "Rossi Mario";
        // The space between surname and name stays even when the name is NULL.
        QTest::newRow("company without name") << QStringList{"Nome"} << none << "Cognome" << "Rossi ";
        QTest::newRow("postal code, town, province") << none << none << "Indirizzo2" << "20100 - Milano (MI)";
        // With postal code, town and province NULL, only the separators remain.
        QTest::newRow("town line of an empty address") << QStringList{"CAP", "Città", "Provincia"} << none
                                                       << "Indirizzo2" << " -  ()";
        QTest::newRow("client address") << none << none << "IndirizzoCliente" << "Via Roma 1";
        QTest::newRow("client fiscal code") << none << none << "CFCliente" << "RSSMRA70A01F205X";
        QTest::newRow("client VAT number") << none << none << "PICliente" << "01234567890";

        QTest::newRow("issuer") << none << none << "NomeDitta" << "Studio Bianchi";
        QTest::newRow("activity") << none << none << "DescrizioneAttività" << "Ingegneria civile";
        QTest::newRow("issuer address") << none << none << "IndirizzoDitta" << "Corso Italia 10, Torino";
        QTest::newRow("telephone, bare") << none << none << "TelefonoDitta" << "011 123456";
        QTest::newRow("fax, bare") << none << none << "FaxDitta" << "011 654321";
        QTest::newRow("e-mail") << none << none << "EMail" << "studio@example.com";
        QTest::newRow("issuer fiscal code") << none << none << "CFDitta" << "BNCLGU60B02L219Y";
        QTest::newRow("issuer VAT number") << none << none << "PIDitta" << "09876543210";
        // A NULL letterhead column still yields its label, with an empty caption.
        QTest::newRow("issuer column NULL") << none << QStringList{"Fax"} << "FaxDitta" << "";

        QTest::newRow("service line") << none << none << "Descrizione1" << "Consulenza";
        // Amounts read in the Italian form: euro sign, dots between thousands, comma and two
        // decimals.
        QTest::newRow("service amount") << none << none << "Importo5" << "€ 250,50";
        QTest::newRow("empty service line") << none << none << "Descrizione3" << "";
        QTest::newRow("taxable amount") << none << none << "Imponibile" << "€ 1.300,52";

        // The wording comes from data.professione set in caption(), followed by the rivalsa
        // percentage.
        QTest::newRow("rivalsa: wording set now, not stored")
            << none << none << "Rivalsa" << "Cassa di previdenza 4%";
        QTest::newRow("rivalsa amount") << none << none << "ImportoRivalsa" << "€ 50,02";
        // With the rivalsa columns empty the wording stays and only a bare "%" follows it.
        QTest::newRow("no rivalsa keeps the line")
            << QStringList{"Rivalsa=", "Percentuale_Rivalsa=", "Importo_Rivalsa="} << none << "Rivalsa"
            << "Cassa di previdenza %";

        QTest::newRow("VAT line") << none << none << "AliquotaIVA" << "IVA 20% su € 1.300,52";
        // The rate is inserted as stored and "%" is appended, so "Esente" becomes "Esente%".
        QTest::newRow("exempt VAT line") << QStringList{"Aliquota_IVA=Esente"} << none << "AliquotaIVA"
                                         << "IVA Esente% su € 1.300,52";
        QTest::newRow("VAT amount") << none << none << "ImpostaIVA" << "€ 260,10";

        QTest::newRow("expenses") << none << none << "SpeseAnticipate" << "Spese Anticipate Art. 15 DPR 633/72";
        QTest::newRow("expense amount") << none << none << "ImportoSpeseAnticipate" << "€ 30,00";
        QTest::newRow("no expenses: blank and article") << QStringList{"Spese="} << none << "SpeseAnticipate"
                                                        << " Art. 15 DPR 633/72";
        // An empty Spese hides the expense amount even though that amount is still in the row.
        QTest::newRow("no expenses: no amount, though stored") << QStringList{"Spese="} << none
                                                               << "ImportoSpeseAnticipate" << "";
        QTest::newRow("expenses NULL") << QStringList{"Spese"} << none << "ImportoSpeseAnticipate" << "";
        // The sample figures agree: 1.300,52 + 260,10 + 30,00 = 1.590,62, and 20% of 1.300,52 is
        // 260,10 once rounded.
        QTest::newRow("invoice total") << none << none << "TotaleFattura" << "€ 1.590,62";

        QTest::newRow("withholding") << none << none << "RitenutaAcconto" << "Dedotta R.A. 20% su 100% Imponibile";
        QTest::newRow("withholding amount") << none << none << "ImportoRitenuta" << "€ 260,10";
        QTest::newRow("withholding on part of the base")
            << QStringList{"Percentuale_Ritenuta=10", "Ritenuta_Su=50"} << none << "RitenutaAcconto"
            << "Dedotta R.A. 10% su 50% Imponibile";
        // A rate stored with its own "%" gets a second one, because "%" is always appended.
        QTest::newRow("rate stored with its percent sign") << QStringList{"Percentuale_Ritenuta=20%"} << none
                                                           << "RitenutaAcconto"
                                                           << "Dedotta R.A. 20%% su 100% Imponibile";
        // An empty Ritenuta drops both percentages and leaves the wording alone.
        QTest::newRow("no withholding: wording alone, though rates stored")
            << QStringList{"Ritenuta="} << none << "RitenutaAcconto" << "Dedotta R.A.";
        QTest::newRow("no withholding: no amount, though stored")
            << QStringList{"Ritenuta="} << none << "ImportoRitenuta" << "";
        QTest::newRow("withholding NULL") << QStringList{"Ritenuta"} << none << "RitenutaAcconto" << "Dedotta R.A.";
        // Here the amount due is the total less the withholding: 1.590,62 − 260,10 = 1.330,52.
        QTest::newRow("amount due") << none << none << "TotaleDovuto" << "€ 1.330,52";

        QTest::newRow("payment title") << none << none << "TitoloPagamento" << "Pagamento";
        // The payment text is copied verbatim, CR-LF line breaks included.
        QTest::newRow("payment text as stored") << none << none << "Pagamento"
                                                << "Banca Uno\r\nABI: 01234\r\nCAB: 56789\r\nC/C: 000111";
        // The title appears only when a payment text exists, so empty and NULL both blank it.
        QTest::newRow("no payment: no title") << QStringList{"Pagamento="} << none << "TitoloPagamento" << "";
        QTest::newRow("payment NULL: no title") << QStringList{"Pagamento"} << none << "TitoloPagamento" << "";
    }

    void caption()
    {
        QFETCH(QStringList, invoiceChanges);
        QFETCH(QStringList, letterheadChanges);
        QFETCH(QString, label);
        QFETCH(QString, expected);

        InvoiceReportData data;
        data.fattura = ColumnsOf(changed(fatturaCompleta(), invoiceChanges));
        data.intestazione = ColumnsOf(changed(intestazioneEsempio(), letterheadChanges));
        // Every row uses the same date and wording, so the expected strings can be written out in
        // full.
        data.data = QDate(2006, 3, 5);
        data.professione = QStringLiteral("Cassa di previdenza");
        const QHash<QString, QString> captions = ComposeReportCaptions(data);
        // Failing here first tells a missing label apart from an empty caption.
        QVERIFY2(captions.contains(label), qPrintable(label));
        QCOMPARE(captions.value(label), expected);
    }

    // The date the window shows, with a four-digit year, whatever the stored date.
    void date()
    {
        // The date reads dd/MM/yyyy: 5 March 2006 gives 05/03/2006.
        InvoiceReportData data{ColumnsOf(fatturaCompleta()), ColumnsOf(intestazioneEsempio()), QDate(2006, 3, 5), "Rivalsa"};
        QCOMPARE(ComposeReportCaptions(data).value("Data"), QString("05/03/2006"));
        data.data = QDate(2031, 12, 31);
        QCOMPARE(ComposeReportCaptions(data).value("Data"), QString("31/12/2031"));
    }

    // Every label that the layouts fill at print time gets a caption, and no caption names
    // anything else: a caption composed for a misspelt label would never be seen.
    void captionsMatchTheLayouts_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("DataReport1") << 1;
        QTest::newRow("DataReport2") << 2;
    }

    void captionsMatchTheLayouts()
    {
        QFETCH(int, number);
        const ReportLayout* layout = ReportLayoutNumber(number);
        QVERIFY(layout);
        // Empty columns are enough, because the set of labels must not depend on the data.
        const QHash<QString, QString> captions = ComposeReportCaptions(
            {ColumnsOf({}), ColumnsOf({}), QDate(2006, 3, 5), QStringLiteral("Rivalsa")});

        QStringList runTime;
        for (const ReportSection& section : layout->sections) {
            for (const ReportControl& c : section.controls) {
                // Only labels filled at print time count; fixed labels carry their text in the
                // layout.
                if (c.kind == ReportControl::Label && c.runTime)
                    runTime << c.name;
            }
        }
        QStringList composed = captions.keys();
        // Hash keys come in no set order, so both lists are sorted before comparing. A label
        // duplicated in a layout would also make them differ.
        runTime.sort();
        composed.sort();
        QCOMPARE(composed, runTime);
    }

    // Both layouts: A4 with 1000 twips of margin, every control inside the printable area and
    // inside its own section.
    void layoutsFitThePage_data() { captionsMatchTheLayouts_data(); }

    void layoutsFitThePage()
    {
        QFETCH(int, number);
        const ReportLayout& layout = *ReportLayoutNumber(number);
        // A4 in twips: 210 mm × 297 mm at 1440 twips per inch gives 11906 × 16838.
        QCOMPARE(layout.pageWidth, 11906);
        QCOMPARE(layout.pageHeight, 16838);
        QCOMPARE(layout.margin, 1000);
        // With 1000 twips on each side, the printable width can be at most 11906 − 2000 = 9906.
        QVERIFY(layout.printableWidth <= layout.pageWidth - 2 * layout.margin);
        for (int s = 0; s < layout.sections.size(); ++s) {
            const ReportSection& section = layout.sections.at(s);
            // sectionTop is the section's offset within the printable area, so the section's
            // bottom edge is checked against printableHeight.
            const int top = layout.sectionTop(s);
            QVERIFY(top >= 0);
            QVERIFY2(top + section.height <= layout.printableHeight(), qPrintable(section.name));
            for (const ReportControl& c : section.controls) {
                // Control positions are relative to their section, so they are checked against the
                // section's own height.
                QVERIFY2(c.left >= 0 && c.left + c.width <= layout.printableWidth, qPrintable(c.name));
                QVERIFY2(c.top >= 0 && c.top + c.height <= section.height, qPrintable(c.name));
            }
        }
    }

    // The layout setting: 1 and 2 name the layouts, another number none, anything else is an error.
    void layoutSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("layout"); // 0: none
        QTest::addColumn<bool>("valid");
        QTest::newRow("1") << "1" << 1 << true;
        QTest::newRow("2") << "2" << 2 << true;
        // The setting is read after trimming blanks.
        QTest::newRow("blanks around") << " 2 " << 2 << true;
        QTest::newRow("3: nothing") << "3" << 0 << true;
        QTest::newRow("0: nothing") << "0" << 0 << true;
        QTest::newRow("-1: nothing") << "-1" << 0 << true;
        // 4294967297 is 2^32 + 1; cut to 32 bits it would read as 1, yet it must choose no layout.
        QTest::newRow("a number beyond any layout") << "4294967297" << 0 << true;
        QTest::newRow("letters") << "x" << 0 << false;
        QTest::newRow("empty") << "" << 0 << false;
        QTest::newRow("the store's missing value") << "False" << 0 << false;
        QTest::newRow("a fraction") << "1.5" << 0 << false;
    }

    void layoutSetting()
    {
        QFETCH(QString, setting);
        QFETCH(int, layout);
        QFETCH(bool, valid);
        QString error;
        const ReportLayout* chosen = ReportLayoutForSetting(setting, &error);
        // Pointers are compared, so the setting must return the shared DataReport1() or
        // DataReport2() instance.
        QCOMPARE(chosen, layout == 1 ? &DataReport1() : layout == 2 ? &DataReport2() : nullptr);
        // A valid number that names no layout leaves the error empty; only text that is not an
        // integer sets it.
        QCOMPARE(error, valid ? QString() : QStringLiteral("Modello di stampa non valido."));
        if (chosen)
            QCOMPARE(chosen->name, QStringLiteral("DataReport%1").arg(layout));
    }
};

BREVALTO_BASE_TEST_MAIN(TestReportCaptions)
#include "tst_reportcaptions.moc"
