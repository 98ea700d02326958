#include "support/TestEnv.h"

#include "LargePng.h"
#include "base/documents/ReportLayout.h"
#include "documents/LetturaImmagine.h"
#include "documents/ReportRenderer.h"

#include <QImageReader>
#include <QImageWriter>

// Pictures read no larger than asked for: a PNG that Qt refuses to hold whole still reads as a
// part or a smaller copy, the same as Qt reads a small one; the report's logo reads so too.
class TestLetturaImmagine : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    int allocationLimit = 0;

    QString file(const QString& name) const { return env->folder() + QLatin1Char('/') + name; }

    static bool near(QRgb a, QRgb b, int tolerance = 1)
    {
        return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
               && qAbs(qBlue(a) - qBlue(b)) <= tolerance && qAbs(qAlpha(a) - qAlpha(b)) <= tolerance;
    }

    static constexpr QRgb Red = 0xFFFF0000;
    static constexpr QRgb Blue = 0xFF0000FF;

    // Checks that `image`, the part `region` of a two-colour picture of width `width` read at the
    // image's size, is red where it shows the picture's left half and blue where the right.
    static void expectHalves(const QImage& image, const QRect& region, int width)
    {
        const double step = double(region.width()) / image.width();
        for (int x = 0; x < image.width(); ++x) {
            const double from = region.x() + x * step;
            // The column where the halves meet mixes them.
            if (from < width / 2 && from + step > width / 2)
                continue;
            const QRgb expected = from < width / 2 ? Red : Blue;
            for (const int y : {0, image.height() / 2, image.height() - 1}) {
                const QRgb got = image.pixel(x, y);
                QVERIFY2(near(got, expected), qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(got, 8, 16)));
            }
        }
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        allocationLimit = QImageReader::allocationLimit();
    }

    void cleanup()
    {
        QImageReader::setAllocationLimit(allocationLimit);
        env.reset();
    }

    void largePngReadsSmall_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("interlaced");
        QTest::addColumn<QRect>("clip");
        QTest::addColumn<QSize>("scaled");
        QTest::addColumn<QSize>("expected");

        QTest::newRow("20000 square, scaled") << QSize(20000, 20000) << false << QRect() << QSize(200, 100)
                                              << QSize(200, 100);
        QTest::newRow("20000 square, interlaced, scaled")
            << QSize(20000, 20000) << true << QRect() << QSize(176, 135) << QSize(176, 135);
        QTest::newRow("8000 square, its top-left part") << QSize(8000, 8000) << false << QRect(0, 0, 176, 135)
                                                        << QSize() << QSize(176, 135);
        QTest::newRow("8000 square, interlaced, a part across the halves")
            << QSize(8000, 8000) << true << QRect(3950, 17, 100, 30) << QSize() << QSize(100, 30);
        QTest::newRow("8000 square, a part scaled") << QSize(8000, 8000) << false << QRect(3000, 4000, 2000, 1000)
                                                    << QSize(100, 50) << QSize(100, 50);
    }

    void largePngReadsSmall()
    {
        QFETCH(QSize, size);
        QFETCH(bool, interlaced);
        QFETCH(QRect, clip);
        QFETCH(QSize, scaled);
        QFETCH(QSize, expected);
        const QString path = file(QStringLiteral("logo.png"));
        QVERIFY(largepng::write(path, size, Red, Blue, interlaced));

        QImageReader reader(path);
        QCOMPARE(reader.size(), size);
        if (clip.isValid())
            reader.setClipRect(clip);
        if (scaled.isValid())
            reader.setScaledSize(scaled);
        const QImage image = LeggiImmagine(reader);
        QCOMPARE(image.size(), expected);
        expectHalves(image, clip.isValid() ? clip : QRect(QPoint(0, 0), size), size.width());
    }

    // Pictures of every kind of PNG, decoded here because Qt's limit is set below them: the same
    // pixels as Qt reads when allowed, to the rounding of premultiplied alpha.
    void sameAsQtWhereQtReadsThem_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<bool>("interlaced");
        QTest::newRow("red, green, blue") << QImage::Format_RGB32 << false;
        QTest::newRow("with alpha") << QImage::Format_ARGB32 << false;
        QTest::newRow("grey") << QImage::Format_Grayscale8 << false;
        QTest::newRow("grey, 16 bits") << QImage::Format_Grayscale16 << false;
        QTest::newRow("with alpha, 16 bits") << QImage::Format_RGBA64 << false;
        QTest::newRow("palette with transparency") << QImage::Format_Indexed8 << false;
        QTest::newRow("interlaced, one bit") << QImage::Format_Mono << true;
    }

    void sameAsQtWhereQtReadsThem()
    {
        QFETCH(QImage::Format, format);
        QFETCH(bool, interlaced);
        const QSize size(1104, 1104);
        const QString path = file(QStringLiteral("immagine.png"));
        if (interlaced) {
            QVERIFY(largepng::write(path, size, 0xFF102030, 0xFFE0D0C0, true));
        } else {
            QImage picture(size, QImage::Format_ARGB32);
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x)
                    picture.setPixel(x, y, qRgba(x % 256, y % 256, (x + 3 * y) % 256, (7 * x + y) % 256));
            }
            if (format == QImage::Format_Indexed8) {
                QList<QRgb> colours;
                for (int i = 0; i < 256; ++i)
                    colours << qRgba(i, 255 - i, (i * 7) % 256, i % 3 == 0 ? 0 : (i * 5) % 256);
                picture = picture.convertToFormat(QImage::Format_Indexed8, colours);
            } else {
                picture = picture.convertToFormat(format);
            }
            QImageWriter writer(path, "png");
            QVERIFY2(writer.write(picture), qPrintable(writer.errorString()));
        }

        const QRect clip(517, 301, 120, 90);
        QImageReader byQt(path);
        byQt.setClipRect(clip);
        const QImage expected = byQt.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(expected.size(), clip.size());

        QImageReader::setAllocationLimit(1);
        QVERIFY(QImageReader(path).read().isNull());
        QImageReader reader(path);
        reader.setClipRect(clip);
        const QImage image = LeggiImmagine(reader).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(image.size(), clip.size());
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                QVERIFY2(near(image.pixel(x, y), expected.pixel(x, y)),
                         qPrintable(QStringLiteral("%1,%2: %3 for %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(image.pixel(x, y), 8, 16)
                                        .arg(expected.pixel(x, y), 8, 16)));
            }
        }
    }

    // A large PNG file that is damaged, and asks that are too large: no picture, as Qt says.
    void whatCannotBeReadStaysUnread_data()
    {
        QTest::addColumn<int>("keptBytes");
        QTest::addColumn<QSize>("scaled");
        QTest::newRow("cut in its data") << 2000 << QSize(100, 100);
        QTest::newRow("only its header") << 33 << QSize(100, 100);
        QTest::newRow("the whole picture asked for") << -1 << QSize();
        QTest::newRow("a larger picture asked for") << -1 << QSize(30000, 100);
    }

    void whatCannotBeReadStaysUnread()
    {
        QFETCH(int, keptBytes);
        QFETCH(QSize, scaled);
        const QString path = file(QStringLiteral("logo.png"));
        QVERIFY(largepng::write(path, QSize(8000, 8000), Red, Blue));
        if (keptBytes >= 0)
            TestEnv::writeFile(path, TestEnv::readFile(path).left(keptBytes));
        QImageReader reader(path);
        if (scaled.isValid())
            reader.setScaledSize(scaled);
        QVERIFY(LeggiImmagine(reader).isNull());
    }

    // The report reads a logo as large as a logo may be, and one Qt will not hold whole, as the
    // size of its frame asks.
    void theReportReadsALargeLogo_data()
    {
        QTest::addColumn<bool>("adatta");
        QTest::addColumn<QSize>("read");
        QTest::addColumn<QRect>("region");
        QTest::newRow("fitted") << true << QSize(550, 275) << QRect(0, 0, 10000, 5000); // 300 dpi
        QTest::newRow("own size") << false << QSize(176, 135) << QRect(0, 0, 176, 135); // what shows
    }

    void theReportReadsALargeLogo()
    {
        QFETCH(bool, adatta);
        QFETCH(QSize, read);
        QFETCH(QRect, region);
        const QString path = file(QStringLiteral("logo.png"));
        QVERIFY(largepng::write(path, QSize(10000, 5000), Red, Blue));
        for (const int qtLimit : {allocationLimit, 16}) {
            QImageReader::setAllocationLimit(qtLimit);
            QString error;
            const ReportLogo logo = LoadReportLogo(DataReport1(), path, adatta, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(logo.image.size(), read);
            expectHalves(logo.image, region, 10000);
        }
    }

    // A picture of more pixels than a logo may have, or whose header claims as many, is refused
    // from its header with the message that names it: no report waits while it is decoded.
    void theReportRefusesALogoOfTooManyPixels_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("rows"); // the rows written
        QTest::newRow("10000 x 5001") << QSize(10000, 5001) << 5001;
        QTest::newRow("7072 x 7072") << QSize(7072, 7072) << 7072;
        QTest::newRow("a small file that claims 100000 x 100000") << QSize(100000, 100000) << 16;
    }

    void theReportRefusesALogoOfTooManyPixels()
    {
        QFETCH(QSize, size);
        QFETCH(int, rows);
        const QString path = file(QStringLiteral("logo.png"));
        QVERIFY(largepng::write(path, size, Red, Blue, false, rows));
        QCOMPARE(QImageReader(path).size(), size);
        for (bool adatta : {true, false}) {
            QString error;
            const ReportLogo logo = LoadReportLogo(DataReport1(), path, adatta, &error);
            QCOMPARE(error, QStringLiteral("Impossibile usare \"%1\" come logo: l'immagine ha più di 50 milioni di "
                                           "pixel (%2 x %3).")
                                .arg(path)
                                .arg(size.width())
                                .arg(size.height()));
            QVERIFY(logo.image.isNull());
        }
    }
};

BREVALTO_TEST_MAIN(TestLetturaImmagine)
#include "tst_letturaimmagine.moc"
