#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"

#include "ReportFixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>

// The invoice report drawn on a PDF file, a printer and an image: the text it shows, the places
// of its boxes, band and logo, and the logo's failures.
class TestReportRender : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;

    // Images at 288 dpi: five twips a pixel, so a 15-twip outline is three whole pixels.
    static constexpr int Dpi = 288;

    QString file(const QString& name) const { return dir->filePath(name); }

    QString pdf(const InvoiceReport& report, const QString& name = QStringLiteral("fattura.pdf"))
    {
        const QString path = file(name);
        QString error;
        if (!WriteReportPdf(path, report, &error))
            QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        return path;
    }

    // The page point of a place given in twips from the top-left corner of a control.
    static QPointF at(const ReportLayout& layout, const QString& control, double dx, double dy)
    {
        int section = -1;
        const ReportControl* c = layout.control(control, &section);
        if (!c)
            return {};
        return {layout.margin + c->left + dx, layout.margin + layout.sectionTop(section) + c->top + dy};
    }

    static QRgb pixel(const QImage& image, const QPointF& twips)
    {
        return image.pixel(int(twips.x() * Dpi / 1440), int(twips.y() * Dpi / 1440));
    }

    // Whether anything dark is drawn in a rectangle given in page twips.
    static bool inked(const QImage& image, const QRectF& twips)
    {
        const QRect r(QPoint(int(twips.left() * Dpi / 1440), int(twips.top() * Dpi / 1440)),
                      QPoint(int(twips.right() * Dpi / 1440), int(twips.bottom() * Dpi / 1440)));
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                if (qGray(image.pixel(x, y)) < 160)
                    return true;
            }
        }
        return false;
    }

    static bool near(QRgb actual, QRgb expected)
    {
        return qAbs(qRed(actual) - qRed(expected)) <= 8 && qAbs(qGreen(actual) - qGreen(expected)) <= 8
               && qAbs(qBlue(actual) - qBlue(expected)) <= 8;
    }

    static QString hex(QRgb c) { return QString::number(c & 0xFFFFFF, 16); }

    // A word of the page as pdftotext reads it, with its box in points from the page's top-left
    // corner: as high as its font's ascent and descent.
    struct Word {
        QString text;
        QRectF box;
    };

    static QList<Word> pdfWords(const QString& pdf)
    {
        const QString page =
            popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        static const QRegularExpression re(QStringLiteral(
            "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
        QList<Word> words;
        for (auto it = re.globalMatch(page); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QString text = m.captured(5);
            text.replace(QLatin1String("&lt;"), QLatin1String("<"))
                .replace(QLatin1String("&gt;"), QLatin1String(">"))
                .replace(QLatin1String("&quot;"), QLatin1String("\""))
                .replace(QLatin1String("&apos;"), QLatin1String("'"))
                .replace(QLatin1String("&amp;"), QLatin1String("&"));
            // A face's ligatures read as their letters.
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text.at(i).unicode() >= 0xFB00 && text.at(i).unicode() <= 0xFB06)
                    text.replace(i, 1, text.mid(i, 1).normalized(QString::NormalizationForm_KC));
            }
            words.append({text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        return words;
    }

    // The box of the first word that reads `text`; null when there is none.
    static QRectF wordBox(const QList<Word>& words, const QString& text)
    {
        for (const Word& w : words) {
            if (w.text == text)
                return w.box;
        }
        return QRectF();
    }

    // The height pdftotext gives a word set in `font` at `points`, drawn straight on a PDF page.
    double wordHeight(ReportFont font, double points)
    {
        font.pointSize = points;
        const QString path = file(QStringLiteral("parola.pdf"));
        {
            QPdfWriter writer(path);
            QPainter painter(&writer);
            painter.scale(writer.logicalDpiX() / 1440.0, writer.logicalDpiY() / 1440.0);
            painter.setFont(ReportQFont(font));
            painter.drawText(QPointF(1000, 1000), QStringLiteral("Parola"));
        }
        const QList<Word> words = pdfWords(path);
        return words.isEmpty() ? 0.0 : words.constFirst().box.height();
    }

    // The words whose middle lies in a rectangle in points, line by line from the top, each
    // line from the left.
    static QList<Word> wordsIn(const QList<Word>& words, const QRectF& points)
    {
        QList<Word> in;
        for (const Word& w : words) {
            if (points.contains(w.box.center()))
                in.append(w);
        }
        std::sort(in.begin(), in.end(), [](const Word& a, const Word& b) {
            const double lineA = std::round(a.box.top() * 10), lineB = std::round(b.box.top() * 10);
            return lineA != lineB ? lineA < lineB : a.box.left() < b.box.left();
        });
        return in;
    }

    // A picture left half red, right half blue.
    QString twoColourLogo(const QString& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QPainter(&image).fillRect(0, 0, width / 2, height, Qt::red);
        const QString path = file(name);
        image.save(path, "PNG");
        return path;
    }

    // How a caption is drawn in its label.
    enum Drawn {
        AtItsSize, // at the layout's size
        Smaller,   // whole, smaller than the layout's size but not below 6 points
        Continued, // at 6 points, its beginning in whole lines, the last one ending with "…"
    };

    // A client, a town, a description and a payment text too long for their labels, and an
    // e-mail address longer than its label.
    static QHash<QString, QString> fatturaLunga()
    {
        return changed(
            fatturaCompleta(),
            {"Cognome_Ragione_Sociale=Società Cooperativa Agricola Braccianti Romagnoli della Provincia di "
             "Forlì-Cesena",
             "Nome=Massimiliano Gianfranco", "CAP=47011", "Città=Castrocaro Terme e Terra del Sole", "Provincia=FC",
             "Prestazione1=Progettazione esecutiva e direzione dei lavori di consolidamento strutturale del magazzino "
             "frigorifero e della cantina sociale, con relazione geologica e geotecnica",
             "Pagamento=Bonifico bancario a 30 giorni data fattura\r\nBanca di Credito Cooperativo Romagnolo\r\n"
             "Filiale di Forlì, Corso della Repubblica 12\r\nIBAN: IT60 X054 2811 1010 0000 0123 456\r\n"
             "Intestato a Studio Bianchi\r\nCausale: fattura n. 7/2006"});
    }

    static QHash<QString, QString> intestazioneLunga()
    {
        return changed(intestazioneEsempio(),
                       {"email=segreteria.studio.tecnico.ingegneria.bianchi.associati@example.com"});
    }

private slots:
    void init() { dir = std::make_unique<QTemporaryDir>(); }

    // The faces standing in for Arial and Tahoma are really the ones drawn.
    void fonts_data()
    {
        QTest::addColumn<QString>("designed");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("family");
        QTest::newRow("Arial") << "Arial" << false << false << "Liberation Sans";
        QTest::newRow("Arial bold") << "Arial" << true << false << "Liberation Sans";
        QTest::newRow("Arial italic") << "Arial" << false << true << "Liberation Sans";
        QTest::newRow("Tahoma") << "Tahoma" << false << false << "DejaVu Sans Condensed";
        QTest::newRow("Tahoma bold") << "Tahoma" << true << false << "DejaVu Sans Condensed";
        QTest::newRow("Tahoma italic") << "Tahoma" << false << true << "DejaVu Sans Condensed";
    }

    void fonts()
    {
        QFETCH(QString, designed);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, family);
        const QFont font = ReportQFont({designed, 8.25, bold, italic});
        const QFontInfo info(font);
        QCOMPARE(info.family(), family);
        QCOMPARE(info.bold(), bold);
        QCOMPARE(info.italic(), italic);
        QCOMPARE(info.pixelSize(), 165); // 8.25 points in twips
        if (designed == QLatin1String("Tahoma"))
            QVERIFY2(info.styleName().contains(QLatin1String("Condensed")), qPrintable(info.styleName()));
    }

    // Every caption and every fixed text of the layout is in the PDF, on one A4 page, in the
    // layout's faces.
    void pdfShowsEveryCaption_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QStringList>("faces");
        QTest::newRow("DataReport1") << 1 << QStringList{"LiberationSans"};
        // Data, NumeroFattura and the credit line stay Arial.
        QTest::newRow("DataReport2") << 2 << QStringList{"DejaVuSansCondensed", "LiberationSans"};
    }

    void pdfShowsEveryCaption()
    {
        QFETCH(int, layout);
        QFETCH(QStringList, faces);
        const InvoiceReport report = reportFor(layout);
        const QString path = pdf(report);
        const QString text = pdfText(path);

        QStringList expected;
        for (const QString& caption : report.captions) {
            for (const QString& line : caption.split(QStringLiteral("\r\n")))
                expected << line.simplified();
        }
        for (const ReportSection& section : report.layout->sections) {
            for (const ReportControl& c : section.controls) {
                if (c.kind == ReportControl::Label && !c.runTime)
                    expected << c.caption;
            }
        }
        for (const QString& e : expected)
            QVERIFY2(text.contains(e), qPrintable(QStringLiteral("missing \"%1\" in: %2").arg(e, text)));
        // Values of the composed captions, as a user reads them.
        for (const char* e : {"7/2006", "05/03/2006", "Rossi Mario", "20100 - Milano (MI)", "Cassa di previdenza 4%",
                              "IVA 20% su € 1.300,52", "Spese Anticipate Art. 15 DPR 633/72",
                              "Dedotta R.A. 20% su 100% Imponibile", "C/C: 000111"})
            QVERIFY2(text.contains(QString::fromUtf8(e)), e);

        const QString info = popplerOutput(QStringLiteral("pdfinfo"), {path});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
        QVERIFY2(info.contains(QLatin1String("(A4)")), qPrintable(info));

        const QString fontList = popplerOutput(QStringLiteral("pdffonts"), {path});
        QStringList used;
        for (const QString& line : fontList.split(QLatin1Char('\n')).mid(2)) {
            const QString name = line.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('+'), -1);
            const QString family = name.section(QLatin1Char('-'), 0, 0);
            if (!family.isEmpty() && !used.contains(family))
                used << family;
        }
        used.sort();
        faces.sort();
        QCOMPARE(used, faces);
    }

    // The withholding line in its two forms, with the amount only beside the first.
    void withholdingLine_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("with withholding") << QStringList{} << "Dedotta R.A. 20% su 100% Imponibile €" << QStringList{};
        QTest::newRow("without withholding")
            << QStringList{"Ritenuta=", "Importo_Ritenuta=€ 999,99", "Importo_Netto=€ 1.590,62"} << "Dedotta R.A."
            << QStringList{"% Imponibile", "€ 999,99"};
    }

    void withholdingLine()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, line);
        QFETCH(QStringList, absent);
        for (int layout : {1, 2}) {
            const QString text = pdfText(pdf(reportFor(layout, changed(fatturaCompleta(), changes))));
            QVERIFY2(text.contains(line), qPrintable(text));
            for (const QString& a : absent)
                QVERIFY2(!text.contains(a), qPrintable(a));
        }
    }

    void exemptVatLine()
    {
        const QStringList changes{"Aliquota_IVA=Esente", "Imposta_IVA=€ 0,00"};
        for (int layout : {1, 2}) {
            const QString text = pdfText(pdf(reportFor(layout, changed(fatturaCompleta(), changes))));
            QVERIFY2(text.contains(QStringLiteral("IVA Esente% su € 1.300,52")), qPrintable(text));
        }
    }

    void noPaymentTitleWithoutPaymentText()
    {
        for (int layout : {1, 2}) {
            QVERIFY(pdfText(pdf(reportFor(layout))).contains(QStringLiteral("Pagamento")));
            const QString text = pdfText(pdf(reportFor(layout, changed(fatturaCompleta(), {"Pagamento="}))));
            QVERIFY2(!text.contains(QStringLiteral("Pagamento")), qPrintable(text));
            QVERIFY(!text.contains(QStringLiteral("Banca Uno")));
        }
    }

    // Two invoices drawn in a row, onto the same file: the second shows only its own values.
    void secondInvoiceOnly()
    {
        const QStringList second{"Numero_Fattura=8",
                                 "Cognome_Ragione_Sociale=Verdi",
                                 "Nome=Anna",
                                 "Prestazione1=Perizia",
                                 "Importo1=€ 700,00",
                                 "Prestazione5=",
                                 "Importo5=",
                                 "Ritenuta=",
                                 "Spese=",
                                 "Pagamento="};
        for (int layout : {1, 2}) {
            pdf(reportFor(layout));
            const QString text = pdfText(pdf(reportFor(layout, changed(fatturaCompleta(), second))));
            for (const char* e : {"8/2006", "Verdi Anna", "Perizia", "€ 700,00"})
                QVERIFY2(text.contains(QString::fromUtf8(e)), e);
            for (const char* e : {"7/2006", "Rossi", "Consulenza", "Sopralluogo", "€ 250,50", "€ 30,00", "Banca Uno",
                                  "20% su 100%"})
                QVERIFY2(!text.contains(QString::fromUtf8(e)), e);
        }
    }

    // On a full disk the last part of the PDF file, still in the write buffer when the disk
    // refuses it, never reaches the disk: the file already there stays as it was.
    void fullDiskKeepsTheFormerPdf()
    {
        const InvoiceReport report = reportFor(1);
        const qint64 size = QFileInfo(pdf(report)).size();
        const QString path = file(QStringLiteral("stampa.pdf"));
        TestEnv::writeFile(path, "stampa precedente");
        QString error;
        bool written = true;
        {
            FileSizeLimit disk(size - 100);
            written = WriteReportPdf(path, report, &error);
        }
        QVERIFY(!written);
        QCOMPARE(error, QStringLiteral("Impossibile scrivere il file PDF: ") + path);
        QCOMPARE(TestEnv::readFile(path), QByteArray("stampa precedente"));
    }

    // On a printer: A4, one page, the printable area 1000 twips (50 points) from the top-left
    // corner; right-aligned texts end at their label's right edge.
    void printerPage()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file("stampa.pdf"));
        QVERIFY(PrintReport(printer, reportFor(1)));
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(printer.pageLayout().margins(QPageLayout::Point), QMarginsF(50, 50, 50, 50));

        const QString info = popplerOutput(QStringLiteral("pdfinfo"), {file("stampa.pdf")});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
        QVERIFY2(info.contains(QLatin1String("(A4)")), qPrintable(info));

        const QList<Word> words = pdfWords(file("stampa.pdf"));
        auto word = [&words](const QString& w) { return wordBox(words, w); };
        const QRectF ditta = word(QStringLiteral("Studio"));
        QVERIFY2(ditta.isValid(), qPrintable(QString::number(words.size())));
        QVERIFY2(ditta.left() >= 49.5 && ditta.left() < 51.5, qPrintable(QString::number(ditta.left())));
        QVERIFY2(ditta.top() >= 49.5 && ditta.top() < 54, qPrintable(QString::number(ditta.top())));
        // "Importi": right-aligned in 7320 + 2265 twips.
        const QRectF importi = word(QStringLiteral("Importi"));
        QVERIFY(importi.isValid());
        const double rightEdge = 50 + (7320 + 2265) / 20.0;
        QVERIFY2(importi.right() <= rightEdge && importi.right() > rightEdge - 1.5,
                 qPrintable(QString::number(importi.right())));
        // "Fattura n°" in the page header, below the report header's 4770 twips.
        const QRectF fattura = word(QStringLiteral("Fattura"));
        QVERIFY(fattura.isValid());
        QVERIFY2(qAbs(fattura.left() - (50 + 60 / 20.0)) < 1.5, qPrintable(QString::number(fattura.left())));
        QVERIFY2(fattura.top() > 50 + (4770 + 90) / 20.0 - 1 && fattura.top() < 50 + (4770 + 345) / 20.0,
                 qPrintable(QString::number(fattura.top())));
    }

    // The band under the column headings in each layout's colour, with the headings on it.
    void band_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<uint>("colour");
        QTest::newRow("DataReport1: light grey") << 1 << 0xE0E0E0u;
        QTest::newRow("DataReport2: light yellow") << 2 << 0xFFFF80u;
    }

    void band()
    {
        QFETCH(int, layout);
        QFETCH(uint, colour);
        const InvoiceReport report = reportFor(layout);
        const QImage image = RenderReportImage(report, Dpi);
        const ReportLayout& l = *report.layout;
        for (double x : {3000.0, 4500.0, 6500.0, 7800.0}) { // clear of the headings and the column line
            const QRgb c = pixel(image, at(l, "Shape1", x, 172));
            QVERIFY2(near(c, colour), qPrintable(hex(c)));
        }
        // Above and below it: the white inside of the boxes it divides.
        QVERIFY(near(pixel(image, at(l, "Shape1", 4000, -150)), 0xFFFFFF));
        QVERIFY(near(pixel(image, at(l, "Shape1", 4000, 345 + 100)), 0xFFFFFF));
        // The headings are drawn over the band, not hidden by it.
        for (const char* heading : {"Label14", "Label15"}) {
            const ReportControl* c = l.control(heading);
            QVERIFY2(inked(image, QRectF(at(l, heading, 0, 0), QSizeF(c->width, c->height))), heading);
        }
    }

    // The five boxes' grey outlines and the lines, with white inside.
    void bordersAndLines_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("control");
        for (int layout : {1, 2}) {
            for (const char* c : {"Shape1", "Shape2", "Shape3", "Shape4", "Shape5", "Line1", "Line2", "Line3", "Line4",
                                  "Line7"})
                QTest::addRow("DataReport%d %s", layout, c) << layout << c;
        }
    }

    void bordersAndLines()
    {
        QFETCH(int, layout);
        QFETCH(QString, control);
        const InvoiceReport report = reportFor(layout);
        const QImage image = RenderReportImage(report, Dpi);
        const ReportLayout& l = *report.layout;
        const ReportControl* c = l.control(control);
        QVERIFY(c);
        const QRgb grey = 0x808080;
        if (c->kind == ReportControl::Line) {
            const QPointF middle = at(l, control, c->width / 2.0, c->height / 2.0);
            QVERIFY2(near(pixel(image, middle), grey), qPrintable(hex(pixel(image, middle))));
            return;
        }
        // The outline lies inside the box, 15 twips wide: probe its middle on each side.
        const double w = c->width, h = c->height;
        for (const QPointF& p : {at(l, control, w / 2 + 200, 7.5), at(l, control, w / 2 + 200, h - 7.5),
                                 at(l, control, 7.5, h / 2), at(l, control, w - 7.5, h / 2)})
            QVERIFY2(near(pixel(image, p), grey), qPrintable(control + QLatin1Char(' ') + hex(pixel(image, p))));
        const QRgb inside = c->filled ? c->fillColor : 0xFFFFFF;
        const QPointF p = at(l, control, w / 2 + 200, 40);
        QVERIFY2(near(pixel(image, p), inside), qPrintable(hex(pixel(image, p))));
    }

    // Fitted, the whole picture fills the frame's width or height with its proportions kept, in
    // the frame's middle; at its own size, its top-left part shows, cut at the frame.
    void logo_data()
    {
        QTest::addColumn<bool>("adatta");
        QTest::newRow("fitted") << true;
        QTest::newRow("own size") << false;
    }

    void logo()
    {
        QFETCH(bool, adatta);
        // 400 x 100 pixels: 6000 x 1500 twips at its own size, wider than the 2640 x 2025 frame.
        const QString path = twoColourLogo(QStringLiteral("logo.png"), 400, 100);
        QString error;
        const ReportLogo logo = LoadReportLogo(DataReport1(), path, adatta, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QImage image = RenderReportImage(reportFor(1, fatturaCompleta(), logo), Dpi);
        const ReportLayout& l = DataReport1();
        const QRgb red = 0xFF0000, blue = 0x0000FF, white = 0xFFFFFF;

        if (adatta) {
            // As wide as the frame and a quarter as high, halfway down: white above and below.
            QCOMPARE(logo.rect, QRectF(0, 682.5, 2640, 660));
            QVERIFY(near(pixel(image, at(l, "ImageLogo", 100, 800)), red));
            QVERIFY(near(pixel(image, at(l, "ImageLogo", 1220, 1250)), red));
            QVERIFY(near(pixel(image, at(l, "ImageLogo", 1420, 1250)), blue));
            QVERIFY(near(pixel(image, at(l, "ImageLogo", 2540, 800)), blue));
            QVERIFY(near(pixel(image, at(l, "ImageLogo", 100, 600)), white));
            QVERIFY(near(pixel(image, at(l, "ImageLogo", 2540, 1420)), white));
        } else {
            // 176 of its 400 pixels show: all red, down to its 1500 twips of height.
            QCOMPARE(logo.image.size(), QSize(176, 100));
            QVERIFY(near(pixel(image, at(l, "ImageLogo", 100, 100)), red));
            QVERIFY(near(pixel(image, at(l, "ImageLogo", 2540, 1400)), red));
            QVERIFY(near(pixel(image, at(l, "ImageLogo", 1000, 1600)), white));
        }
        // Nothing past the frame's right edge.
        QVERIFY(near(pixel(image, at(l, "ImageLogo", 2640 + 30, 100)), white));
        QVERIFY(near(pixel(image, at(l, "ImageLogo", -100, 100)), white));
    }

    // Fitted, a logo is never distorted: the page shows it with the picture's proportions, as the
    // letterhead window's preview does, as large as the frame allows and in its middle.
    void fittedLogoKeepsItsProportions_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QSize>("picture");
        for (int layout : {1, 2}) {
            QTest::addRow("DataReport%d wide, 300 x 120", layout) << layout << QSize(300, 120);
            QTest::addRow("DataReport%d tall, 60 x 240", layout) << layout << QSize(60, 240);
            QTest::addRow("DataReport%d larger than the frame, 1200 x 900", layout) << layout << QSize(1200, 900);
        }
    }

    void fittedLogoKeepsItsProportions()
    {
        QFETCH(int, layout);
        QFETCH(QSize, picture);
        const QColor colour(0x20, 0x40, 0x80);
        QImage solid(picture, QImage::Format_RGB32);
        solid.fill(colour);
        const QString path = file(QStringLiteral("logo.png"));
        QVERIFY(solid.save(path, "PNG"));
        const ReportLayout& l = *ReportLayoutNumber(layout);
        QString error;
        const ReportLogo logo = LoadReportLogo(l, path, true, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QImage image = RenderReportImage(reportFor(layout, fatturaCompleta(), logo), Dpi);

        // The pixels nearer the logo's colour than white, in the frame and around it.
        const ReportControl* frame = l.control("ImageLogo");
        const QPointF corner = at(l, "ImageLogo", 0, 0) * Dpi / 1440;
        const QSizeF frameSize = QSizeF(frame->width, frame->height) * Dpi / 1440;
        QRect drawn;
        for (int y = int(corner.y()) - 10; y < int(corner.y() + frameSize.height()) + 10; ++y) {
            for (int x = int(corner.x()) - 10; x < int(corner.x() + frameSize.width()) + 10; ++x) {
                if (qGray(image.pixel(x, y)) < (qGray(colour.rgb()) + 255) / 2)
                    drawn |= QRect(x, y, 1, 1);
            }
        }
        const double ratio = double(picture.width()) / picture.height();
        const QSizeF expected = ratio >= frameSize.width() / frameSize.height()
                                    ? QSizeF(frameSize.width(), frameSize.width() / ratio)
                                    : QSizeF(frameSize.height() * ratio, frameSize.height());
        const QString shown = QStringLiteral("%1 x %2 at %3, %4 in the frame of %5 x %6")
                                  .arg(drawn.width())
                                  .arg(drawn.height())
                                  .arg(drawn.x() - corner.x())
                                  .arg(drawn.y() - corner.y())
                                  .arg(frameSize.width())
                                  .arg(frameSize.height());
        QVERIFY2(qAbs(drawn.width() - expected.width()) <= 1 && qAbs(drawn.height() - expected.height()) <= 1,
                 qPrintable(shown));
        const QPointF offCentre = QRectF(drawn).center() - (corner + QPointF(frameSize.width(), frameSize.height()) / 2);
        QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1, qPrintable(shown));
    }

    // A small picture at its own size sits in the frame's top-left corner.
    void smallLogoAtOwnSize()
    {
        const QString path = twoColourLogo(QStringLiteral("small.png"), 40, 30); // 600 x 450 twips
        QString error;
        const ReportLogo logo = LoadReportLogo(DataReport2(), path, false, &error);
        QVERIFY(error.isEmpty());
        QCOMPARE(logo.rect, QRectF(0, 0, 600, 450));
        const QImage image = RenderReportImage(reportFor(2, fatturaCompleta(), logo), Dpi);
        const ReportLayout& l = DataReport2();
        QVERIFY(near(pixel(image, at(l, "ImageLogo", 100, 400)), 0xFF0000));
        QVERIFY(near(pixel(image, at(l, "ImageLogo", 500, 400)), 0x0000FF));
        QVERIFY(near(pixel(image, at(l, "ImageLogo", 700, 400)), 0xFFFFFF));
        QVERIFY(near(pixel(image, at(l, "ImageLogo", 100, 500)), 0xFFFFFF));
    }

    // A huge picture is read no larger than what is drawn.
    void hugeLogoReadSmall()
    {
        QImage huge(6000, 4500, QImage::Format_Grayscale8);
        huge.fill(100);
        const QString path = file(QStringLiteral("huge.jpg"));
        QVERIFY(huge.save(path, "JPG", 30));
        huge = QImage();
        QString error;
        const ReportLogo fitted = LoadReportLogo(DataReport1(), path, true, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // As wide as the frame, 2640 x 1980 twips: at 300 dpi.
        QCOMPARE(fitted.image.size(), QSize(550, 413));
        const QRectF place(0, 22.5, 2640, 1980);
        QVERIFY2(qAbs(fitted.rect.top() - place.top()) < 0.01 && qAbs(fitted.rect.bottom() - place.bottom()) < 0.01
                     && fitted.rect.left() == place.left() && fitted.rect.right() == place.right(),
                 qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                                .arg(fitted.rect.width())
                                .arg(fitted.rect.height())
                                .arg(fitted.rect.x())
                                .arg(fitted.rect.y())));
        const ReportLogo own = LoadReportLogo(DataReport1(), path, false, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(own.image.size(), QSize(176, 135)); // what the frame shows
        QCOMPARE(own.rect, QRectF(0, 0, 176 * 15, 135 * 15));
    }

    void logoFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        const QString noPicture = QStringLiteral("il file non è in un formato di immagine riconosciuto.");
        QTest::newRow("missing file") << "manca.jpg" << QByteArray() << "il file non esiste.";
        QTest::newRow("a folder") << "cartella" << QByteArray() << "è una cartella, non un file.";
        QTest::newRow("text named .jpg") << "testo.jpg" << QByteArray("non sono un'immagine") << noPicture;
        QTest::newRow("empty .gif") << "vuoto.gif" << QByteArray("") << noPicture;
        QTest::newRow("truncated picture") << "rotto.gif" << QByteArray("GIF89a\x10\x00\x10\x00", 10)
                                           << "i dati dell'immagine sono danneggiati.";
    }

    void logoFailures()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        const QString path = file(name);
        if (name == QLatin1String("cartella"))
            QVERIFY(QDir().mkpath(path));
        else if (!content.isNull())
            TestEnv::writeFile(path, content);
        for (bool adatta : {true, false}) {
            QString error;
            const ReportLogo logo = LoadReportLogo(DataReport1(), path, adatta, &error);
            QCOMPARE(error, QStringLiteral("Impossibile usare \"%1\" come logo: %2").arg(path, reason));
            QVERIFY(logo.image.isNull());
        }
    }

    void noLogo()
    {
        QString error;
        const ReportLogo logo = LoadReportLogo(DataReport1(), QString(), true, &error);
        QVERIFY(logo.image.isNull());
        QVERIFY(error.isEmpty());
        // Drawn without a logo, the frame stays white.
        const QImage image = RenderReportImage(reportFor(1), Dpi);
        QVERIFY(!inked(image, QRectF(at(DataReport1(), "ImageLogo", 0, 0), QSizeF(2640, 2025))));
    }

    // A text that fits its label keeps its size; a longer one is drawn smaller until every line
    // fits whole; what does not fit at 6 points is left out by whole lines, the last one shown
    // ending with "…". Read back from the PDF and probed on the page's picture.
    void labelTextFits_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<int>("drawn");
        const QString eight =
            QStringLiteral("Pagamento=uno\r\ndue\r\ntre\r\nquattro\r\ncinque\r\nsei\r\nsette\r\notto");
        const QString four = QStringLiteral("Pagamento=Banca Uno\r\nABI: 01234\r\nCAB: 56789\r\nC/C: 000111");
        for (int layout : {1, 2}) {
            auto row = [layout](const char* name) { return &QTest::addRow("DataReport%d %s", layout, name); };
            *row("client with a long name") << layout << "Cognome" << QStringList{} << int(Continued);
            *row("long town") << layout << "Indirizzo2" << QStringList{} << int(Smaller);
            *row("two-line description") << layout << "Descrizione1" << QStringList{} << int(Smaller);
            *row("six-line payment") << layout << "Pagamento" << QStringList{} << int(Smaller);
            *row("eight-line payment") << layout << "Pagamento" << QStringList{eight} << int(Continued);
            *row("e-mail longer than its label") << layout << "EMail" << QStringList{} << int(Continued);
            *row("four-line payment") << layout << "Pagamento" << QStringList{four} << int(AtItsSize);
            *row("four-line payment, a break after it")
                << layout << "Pagamento" << QStringList{four + "\r\n"} << int(AtItsSize);
            *row("short client") << layout << "Cognome" << QStringList{"Cognome_Ragione_Sociale=Rossi", "Nome=Mario"}
                                 << int(AtItsSize);
            *row("address") << layout << "IndirizzoCliente" << QStringList{} << int(AtItsSize);
            *row("amount") << layout << "Importo1" << QStringList{} << int(AtItsSize);
            *row("issuer") << layout << "NomeDitta" << QStringList{} << int(AtItsSize);
        }
    }

    void labelTextFits()
    {
        QFETCH(int, layout);
        QFETCH(QString, control);
        QFETCH(QStringList, changes);
        QFETCH(int, drawn);
        const ReportLayout& l = *ReportLayoutNumber(layout);
        const ReportControl* c = l.control(control);
        QVERIFY(c);
        const InvoiceReport report{&l, captionsFor(changed(fatturaLunga(), changes), intestazioneLunga()), {}};
        const QString caption =
            report.captions.value(control).replace(QLatin1String("\r\n"), QLatin1String(" ")).simplified();
        const QRectF twips(at(l, control, 0, 0), QSizeF(c->width, c->height));
        const QRectF label(twips.topLeft() / 20, twips.size() / 20); // in points

        // Read back: the whole caption, or its beginning and "…".
        const QList<Word> words = wordsIn(pdfWords(pdf(report)), label);
        QStringList read;
        for (const Word& w : words)
            read << w.text;
        const QString text = read.join(QLatin1Char(' '));
        QVERIFY2(!words.isEmpty(), "nothing read in the label");
        if (drawn == Continued) {
            QVERIFY2(text.endsWith(QChar(0x2026)), qPrintable(text));
            const QString shown = text.chopped(1);
            QVERIFY2(shown.size() > 10 && caption.startsWith(shown), qPrintable(text + " | " + caption));
            // Cut after a whole word, unless a word longer than the label is all it shows.
            if (shown.contains(QLatin1Char(' ')))
                QVERIFY2(caption.at(shown.size()) == QLatin1Char(' '), qPrintable(text));
        } else {
            QCOMPARE(text, caption);
        }

        // Every line lies whole in the label, all at one size: the layout's, or a smaller one not
        // below 6 points that fills the label's width or height.
        const double designedHeight = wordHeight(c->font, c->font.pointSize);
        const double smallestHeight = wordHeight(c->font, 6);
        QRectF used;
        for (const Word& w : words) {
            QVERIFY2(label.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box),
                     qPrintable(w.text + QStringLiteral(" outside its label")));
            QVERIFY2(qAbs(w.box.height() - words.constFirst().box.height()) < 0.05, qPrintable(w.text));
            used |= w.box;
        }
        const double height = words.constFirst().box.height();
        switch (drawn) {
        case AtItsSize:
            QVERIFY2(qAbs(height - designedHeight) < 0.05, qPrintable(QString::number(height)));
            break;
        case Smaller:
            QVERIFY2(height < designedHeight - 0.05 && height > smallestHeight - 0.05,
                     qPrintable(QString::number(height)));
            QVERIFY2(used.width() > 0.9 * label.width() || used.height() > 0.85 * label.height(),
                     qPrintable(QStringLiteral("%1 x %2").arg(used.width()).arg(used.height())));
            break;
        case Continued:
            QVERIFY2(qAbs(height - smallestHeight) < 0.05, qPrintable(QString::number(height)));
            break;
        }

        // On the page: every inked row of the label belongs to a line read back (no strip of a
        // line cut at the label's edge), and nothing is drawn beside or below the label.
        const QImage image = RenderReportImage(report, Dpi);
        const double pixelsPerPoint = Dpi / 72.0;
        for (int y = int(label.top() * pixelsPerPoint); y <= int(label.bottom() * pixelsPerPoint); ++y) {
            if (!inked(image, QRectF(twips.left(), y * 1440.0 / Dpi, twips.width(), 0)))
                continue;
            const double point = y / pixelsPerPoint;
            const bool inLine = std::any_of(words.begin(), words.end(), [point](const Word& w) {
                return point >= w.box.top() - 0.5 && point <= w.box.bottom() + 0.5;
            });
            QVERIFY2(inLine, qPrintable(QStringLiteral("ink outside the lines at %1 pt").arg(point)));
        }
        QVERIFY(!inked(image, QRectF(twips.right() + 2, twips.top(), 10, twips.height())));
        QVERIFY(!inked(image, QRectF(twips.left(), twips.bottom() + 2, twips.width(), 25)));
    }

    // A tab is printed as a blank, as the text showed where it was pasted from: a text with tabs
    // prints as the same text with blanks, at the label's size and on as many lines, every word
    // of it read back.
    void tabsPrintAsBlanks_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("lines");
        const QString tabs24(24, QLatin1Char('\t'));
        for (int layout : {1, 2}) {
            auto row = [layout](const char* name) { return &QTest::addRow("DataReport%d %s", layout, name); };
            *row("places three tabs apart") << layout << "Descrizione1"
                                            << "Prestazione1=Sopralluogo\t\t\tCantiere A\t\t\tCantiere B\t\t\tCantiere C"
                                            << 1;
            *row("24 tabs before the last word") << layout << "Descrizione1"
                                                 << "Prestazione1=Rilievo" + tabs24 + "Finale" << 1;
            *row("payment in columns") << layout << "Pagamento"
                                       << "Pagamento=Banca:\tBanca Uno\r\nIBAN:\tIT60 X054 2811 1010 0000 0123 456\r\n"
                                          "BIC:\t\tBCITITMM"
                                       << 3;
        }
    }

    void tabsPrintAsBlanks()
    {
        QFETCH(int, layout);
        QFETCH(QString, control);
        QFETCH(QString, change);
        QFETCH(int, lines);
        const ReportLayout& l = *ReportLayoutNumber(layout);
        const ReportControl* c = l.control(control);
        QVERIFY(c);
        const InvoiceReport withTabs = reportFor(layout, changed(fatturaCompleta(), {change}));
        const InvoiceReport withBlanks =
            reportFor(layout, changed(fatturaCompleta(), {QString(change).replace(QLatin1Char('\t'), QLatin1Char(' '))}));
        const QRectF twips(at(l, control, 0, 0), QSizeF(c->width, c->height));
        const QList<Word> words = wordsIn(pdfWords(pdf(withTabs)), QRectF(twips.topLeft() / 20, twips.size() / 20));
        QStringList read;
        QSet<long> tops;
        const double designedHeight = wordHeight(c->font, c->font.pointSize);
        for (const Word& w : words) {
            read << w.text;
            tops << std::lround(w.box.top() * 10);
            QVERIFY2(qAbs(w.box.height() - designedHeight) < 0.05, qPrintable(w.text));
        }
        QCOMPARE(read.join(QLatin1Char(' ')), withTabs.captions.value(control).simplified());
        QCOMPARE(tops.size(), lines);
        QVERIFY(RenderReportImage(withTabs, Dpi) == RenderReportImage(withBlanks, Dpi));
    }

    // A long description wraps at words within its label and what does not fit is left out:
    // nothing reaches the amounts' column or the next line.
    void longTextStaysInItsLabel()
    {
        QString words;
        for (int i = 0; i < 60; ++i)
            words += QStringLiteral("parola%1 ").arg(i);
        for (int layout : {1, 2}) {
            const ReportLayout& l = *ReportLayoutNumber(layout);
            const InvoiceReport report = reportFor(
                layout, changed(fatturaCompleta(), {"Prestazione1=" + words, "Importo1=", "Prestazione2="}));
            const QImage image = RenderReportImage(report, Dpi);
            const ReportControl* c = l.control("Descrizione1");
            QVERIFY(inked(image, QRectF(at(l, "Descrizione1", 0, 0), QSizeF(c->width, 150))));
            // Between the label's right edge and the column line, and the amounts' column.
            QVERIFY(!inked(image, QRectF(at(l, "Descrizione1", c->width + 5, 0), QSizeF(90, c->height))));
            QVERIFY(!inked(image, QRectF(at(l, "Importo1", 0, 0), QSizeF(2265, 300))));
            // Below the label, down to the next line.
            QVERIFY(!inked(image, QRectF(at(l, "Descrizione1", 0, c->height + 5), QSizeF(c->width, 80))));
        }
    }
};

BREVALTO_TEST_MAIN(TestReportRender)
#include "tst_reportrender.moc"
