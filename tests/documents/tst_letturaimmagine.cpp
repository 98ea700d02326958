#include "support/TestEnv.h"
#include "support/UnprivilegedUser.h"

#include "LargePng.h"
#include "LogoCases.h"
#include "base/documents/ReportLayout.h"
#include "documents/LetturaImmagine.h"
#include "documents/ReportRenderer.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <cstring>

// A file read as a stream that cannot be positioned, counting the reads made of it and the bytes
// they take.
class CountingStream : public QIODevice {
public:
    explicit CountingStream(const QByteArray& bytes)
        : data(bytes)
    {
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return data.size() - at + QIODevice::bytesAvailable(); }

    int reads = 0;
    qint64 bytesRead = 0;

protected:
    qint64 readData(char* into, qint64 most) override
    {
        ++reads;
        const qint64 n = qMin(most, qint64(data.size()) - at);
        std::memcpy(into, data.constData() + at, size_t(n));
        at += n;
        bytesRead += n;
        return n;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data;
    qint64 at = 0;
};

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

    // The size a logo's header tells is the size its reader reads, for every kind and every form
    // of its header, so that the preview and the report ask the reader for the right part.
    void theSizeToldIsTheSizeRead_data()
    {
        QTest::addColumn<QByteArray>("picture");
        auto written = [](const char* format, QImage::Format pixels = QImage::Format_RGB32) {
            QImage image(QSize(30, 20), pixels);
            image.fill(0);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            if (!image.save(&buffer, format))
                qFatal("cannot write %s", format);
            return bytes;
        };
        const QByteArray jpeg = written("JPG");
        QTest::newRow("PNG") << written("PNG");
        QTest::newRow("JPEG") << jpeg;
        // The frame's header comes after 64 KB of other segments, and markers after fill bytes.
        QByteArray exif = QByteArray::fromHex("ffe1ffff") + QByteArray(0xFFFF - 2, 'x');
        QTest::newRow("JPEG, its frame after 128 KB") << jpeg.left(2) + exif + exif + jpeg.mid(2);
        QByteArray filled = jpeg;
        filled.insert(2, QByteArray(5, char(0xFF)));
        QTest::newRow("JPEG, fill bytes before a marker") << filled;
        QTest::newRow("GIF") << logocases::gif(QSize(30, 20), QSize(30, 20));
        // A screen of no width takes its first frame's; a comment before the frame is passed.
        QByteArray noWidth = logocases::gif(QSize(0, 20), QSize(30, 10));
        noWidth.insert(19, QByteArray::fromHex("21fe03616263026465" "00"));
        QTest::newRow("GIF, a screen of no width and a comment") << noWidth;
        const QByteArray bmp = written("BMP");
        QTest::newRow("BMP") << bmp;
        QByteArray topDown = bmp;
        const qint32 height = -20;
        topDown.replace(22, 4, QByteArray(reinterpret_cast<const char*>(&height), 4));
        QTest::newRow("BMP from the top") << topDown;
        // The oldest header: sides of 16 bits; 24 bits a pixel, rows of 4-byte multiples.
        QByteArray core("BM");
        logocases::putLe32(core, 14 + 12 + 20 * 92);
        logocases::putLe32(core, 0);
        logocases::putLe32(core, 14 + 12);
        logocases::putLe32(core, 12);
        logocases::putLe16(core, 30);
        logocases::putLe16(core, 20);
        logocases::putLe16(core, 1);
        logocases::putLe16(core, 24);
        core += QByteArray(20 * 92, char(0x80));
        QTest::newRow("BMP of the oldest header") << core;
        QTest::newRow("PPM") << written("PPM");
        QTest::newRow("PGM, with comments")
            << QByteArray("P5\n# one\n  30 # two\n# three\n20\n255\n") + QByteArray(600, char(0x40));
        // The frame's header after 100,000 empty segments, across many blocks of the file.
        QByteArray segments = jpeg.left(2);
        for (int i = 0; i < 100'000; ++i)
            segments += QByteArray::fromHex("ffef0002");
        QTest::newRow("JPEG, its frame after 100,000 empty segments") << segments + jpeg.mid(2);
        // Scans of more than a block of data each, walked to the picture's end.
        QImage noise(QSize(600, 400), QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y) {
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 256, (x * y * 31) % 256, (x + y * 13) % 256));
        }
        QByteArray progressive;
        QBuffer toProgressive(&progressive);
        toProgressive.open(QIODevice::WriteOnly);
        QImageWriter writer(&toProgressive, "JPG");
        writer.setQuality(100);
        writer.setProgressiveScanWrite(true);
        if (!writer.write(noise) || progressive.size() < 3 * 64 * 1024)
            qFatal("cannot write a progressive JPEG picture");
        QTest::newRow("JPEG, progressive") << progressive;
        QTest::newRow("JPEG of 100 scans") << logocases::jpegOfScans(100);
        // A screen without a side takes its first frame's, after 100,000 blocks of one byte.
        QByteArray blocks = logocases::gif(QSize(0, 20), QSize(30, 10));
        QByteArray comment = QByteArray::fromHex("21fe");
        for (int i = 0; i < 100'000; ++i)
            comment += QByteArray::fromHex("0178");
        blocks.insert(19, comment + QByteArray(1, 0));
        QTest::newRow("GIF, its first frame after 100,000 blocks") << blocks;
        QTest::newRow("SVG") << logocases::svg("30", "20");
        QTest::newRow("SVG, compressed") << logocases::gzipped(logocases::svg("30", "20"));
        QTest::newRow("PBM") << written("PBM", QImage::Format_Mono);
        QTest::newRow("XPM, a kind Qt's reader tells") << written("XPM");
    }

    void theSizeToldIsTheSizeRead()
    {
        QFETCH(QByteArray, picture);
        const QString path = file(QStringLiteral("logo"));
        TestEnv::writeFile(path, picture);
        const QImage read = QImageReader(path).read();
        QVERIFY(!read.isNull());
        const EsameLogo esame = EsaminaLogo(path);
        QVERIFY2(esame.motivo.isEmpty(), qPrintable(esame.motivo));
        QCOMPARE(esame.dimensione, read.size());
    }

    // The examination reads the file from its start forward, a block at a time: never positioned
    // again, each byte at most once, and no more of it than its kind needs, whatever its headers'
    // lengths make of it.
    void theFileIsReadOnceForward_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qint64>("mostRead");
        QImage small(QSize(16, 16), QImage::Format_RGB32);
        small.fill(Qt::red);
        QByteArray jpeg;
        QBuffer toJpeg(&jpeg);
        toJpeg.open(QIODevice::WriteOnly);
        small.save(&toJpeg, "JPG");
        const int megabyte = 1024 * 1024;

        // A JPEG file is read to its end, to count the scans.
        QByteArray segments = jpeg.left(2);
        for (int i = 0; i < megabyte / 4; ++i)
            segments += QByteArray::fromHex("ffef0002");
        segments += jpeg.mid(2);
        QTest::newRow("JPEG, its frame after 1 MB of empty segments")
            << segments << QString() << QSize(16, 16) << qint64(segments.size());
        const QByteArray scans = logocases::jpegOfScans(2000, 7000);
        QTest::newRow("JPEG of 7000 x 7000 pixels and 2000 scans")
            << scans
            << QStringLiteral("l'immagine JPEG ha più di 100 scansioni: le immagini JPEG si leggono fino a 100 scansioni.")
            << QSize() << qint64(scans.size());

        QByteArray blocks = logocases::gif(QSize(0, 20), QSize(30, 10));
        QByteArray comment = QByteArray::fromHex("21fe");
        for (int i = 0; i < megabyte / 2; ++i)
            comment += QByteArray::fromHex("0178");
        blocks.insert(19, comment + QByteArray(1, 0));
        QTest::newRow("GIF, its first frame after 1 MB of one-byte blocks")
            << blocks << QString() << QSize(30, 20) << qint64(blocks.size());

        // The header alone, in the first 64 KB.
        QByteArray png;
        QBuffer toPng(&png);
        toPng.open(QIODevice::WriteOnly);
        small.save(&toPng, "PNG");
        png += QByteArray(megabyte, 'x');
        QTest::newRow("PNG of 1 MB") << png << QString() << QSize(16, 16) << qint64(64 * 1024);

        // Text read up to the limit.
        QTest::newRow("SVG of 16 MB") << logocases::svg("30", "20", 16 * megabyte)
                                      << QStringLiteral("l'immagine SVG è troppo grande per essere letta: le immagini "
                                                        "SVG si leggono fino a 4 MB.")
                                      << QSize() << qint64(4 * megabyte + 64 * 1024);
        const QByteArray compressed = logocases::gzipped(logocases::svg("30", "20", 40 * megabyte));
        QTest::newRow("compressed SVG of 40 MB once inflated")
            << compressed
            << QStringLiteral("l'immagine SVGZ è troppo grande per essere letta: le immagini SVGZ si leggono fino a "
                              "4 MB, una volta decompresse.")
            << QSize() << qint64(compressed.size());
    }

    void theFileIsReadOnceForward()
    {
        QFETCH(QByteArray, picture);
        QFETCH(QString, reason);
        QFETCH(QSize, size);
        QFETCH(qint64, mostRead);
        CountingStream stream(picture);
        QVERIFY(stream.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        const EsameLogo esame = EsaminaDatiLogo(stream);
        QCOMPARE(esame.motivo, reason);
        QCOMPARE(esame.dimensione, size);
        QVERIFY2(stream.bytesRead <= mostRead, qPrintable(QString::number(stream.bytesRead)));
        // A block at a time: a read takes 16 KB at least, but the last ones at the end.
        QVERIFY2(stream.reads <= stream.bytesRead / (16 * 1024) + 2, qPrintable(QString::number(stream.reads)));
    }

    // Whatever stands at the path, the reason is told without decoding a pixel and without
    // waiting on what is no regular file.
    void eachLogoCaseIsExamined_data() { logocases::addRows(); }

    void eachLogoCaseIsExamined()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, reason);
        QFETCH(QSize, size);
        QFETCH(int, qtLimit);
        QImageReader::setAllocationLimit(qtLimit);
        const QString path = logocases::make(fixture, env->folder());
        const logocases::FifoWatchdog watchdog(path);
        const EsameLogo esame = EsaminaLogo(path);
        QVERIFY(!watchdog.fired());
        // A picture damaged past its header is told when read.
        if (fixture == QLatin1String("png data cut")) {
            QVERIFY(esame.motivo.isEmpty());
            QImageReader reader(path);
            QVERIFY(LeggiImmagine(reader).isNull());
            QCOMPARE(MotivoImmagineIlleggibile(reader), reason);
            return;
        }
        QCOMPARE(esame.motivo, reason);
        QCOMPARE(esame.dimensione, size);
    }

    // A file the user may not read.
    void anUnreadableFileIsToldSo()
    {
        const QString path = file(QStringLiteral("logo.png"));
        QImage picture(QSize(30, 20), QImage::Format_RGB32);
        picture.fill(0);
        QVERIFY(picture.save(path, "PNG"));
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        EsameLogo esame;
        {
            UnprivilegedUser user(env->folder());
            QVERIFY(user.ok());
            esame = EsaminaLogo(path);
        }
        QCOMPARE(esame.motivo, QStringLiteral("non si ha il permesso di leggere il file."));
    }
};

BREVALTO_TEST_MAIN(TestLetturaImmagine)
#include "tst_letturaimmagine.moc"
