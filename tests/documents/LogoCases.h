#pragma once

#include "support/BaseTestEnv.h"

#include "LargePng.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QScopeGuard>
#include <QSize>
#include <QString>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

// What may stand at a logo's path, made in a test's folder, and why the program refuses it: one
// table of cases for every place a logo is chosen, shown or printed. Large pictures are made here
// in a few kilobytes (a GIF or BMP of one colour is compressed, a PNG is written by rows), and a
// header that claims a size is followed by a few bytes of data only.
namespace logocases {

inline void putLe16(QByteArray& b, int n)
{
    b += char(n & 0xFF);
    b += char((n >> 8) & 0xFF);
}

inline void putLe32(QByteArray& b, quint32 n)
{
    for (int i = 0; i < 4; ++i)
        b += char((n >> (8 * i)) & 0xFF);
}

// A GIF picture of two colours, black and white, with one frame of `frame` pixels all white on a
// screen of `screen` pixels. The frame's data is honest, made by the GIF compression itself (a run
// of one colour takes a few kilobytes), or, with `honest` false, two codes only: a header that
// claims a size.
inline QByteArray gif(QSize screen, QSize frame, bool honest = true)
{
    QByteArray g("GIF89a");
    putLe16(g, screen.width());
    putLe16(g, screen.height());
    g += QByteArray::fromHex("800000000000ffffff");
    g += ',';
    putLe16(g, 0);
    putLe16(g, 0);
    putLe16(g, frame.width());
    putLe16(g, frame.height());
    g += char(0);
    const int minimumCodeSize = 2;
    g += char(minimumCodeSize);
    QByteArray codes;
    if (!honest) {
        codes = QByteArray::fromHex("4401");
    } else {
        // Every string of the table is a run of white: the table's code for each length of run.
        const int clear = 4, end = 5;
        quint32 bits = 0;
        int bitCount = 0;
        auto put = [&](int code, int size) {
            bits |= quint32(code) << bitCount;
            for (bitCount += size; bitCount >= 8; bitCount -= 8, bits >>= 8)
                codes += char(bits & 0xFF);
        };
        int size = minimumCodeSize + 1;
        int next = end + 1;
        std::vector<int> runs{-1, 1};
        put(clear, size);
        for (qint64 left = qint64(frame.width()) * frame.height(); left > 0;) {
            const int run = int(qMin<qint64>(left, qint64(runs.size()) - 1));
            put(runs[size_t(run)], size);
            left -= run;
            if (left == 0)
                break;
            // The decoder adds the run one pixel longer, and widens its codes one code later.
            if (run + 1 == int(runs.size()))
                runs.push_back(next);
            ++next;
            if (next > (1 << size) && size < 12)
                ++size;
            if (next >= 4095) {
                put(clear, size);
                size = minimumCodeSize + 1;
                next = end + 1;
                runs = {-1, 1};
            }
        }
        put(end, size);
        if (bitCount > 0)
            codes += char(bits & 0xFF);
    }
    for (qsizetype i = 0; i < codes.size(); i += 255) {
        const QByteArray block = codes.mid(i, 255);
        g += char(block.size());
        g += block;
    }
    g += char(0);
    g += ';';
    return g;
}

// A BMP picture of 256 colours, each row one colour compressed (RLE8), or with `honest` false a
// header that claims the size followed by a few bytes.
inline QByteArray bmp(QSize size, bool honest = true)
{
    QByteArray data;
    if (honest) {
        for (int y = 0; y < size.height(); ++y) {
            for (int left = size.width(); left > 0; left -= 255) {
                data += char(qMin(255, left));
                data += char(y % 2);
            }
            data += QByteArray(2, 0); // end of the row
        }
        data += QByteArray::fromHex("0001"); // end of the picture
    } else {
        data = QByteArray(16, 0);
    }
    const int palette = 8;
    QByteArray b("BM");
    putLe32(b, quint32(14 + 40 + palette + data.size()));
    putLe32(b, 0);
    putLe32(b, 14 + 40 + palette);
    putLe32(b, 40);
    putLe32(b, quint32(size.width()));
    putLe32(b, quint32(size.height()));
    putLe16(b, 1);
    putLe16(b, 8);
    putLe32(b, 1); // RLE8
    putLe32(b, quint32(data.size()));
    putLe32(b, 2835);
    putLe32(b, 2835);
    putLe32(b, 2);
    putLe32(b, 2);
    b += QByteArray::fromHex("0000ff00ff000000");
    return b + data;
}

// A PPM picture's header that claims the size, followed by a few bytes; `honest` makes the
// whole picture.
inline QByteArray ppm(QSize size, bool honest = false)
{
    const QByteArray header = "P6\n# logo\n" + QByteArray::number(size.width()) + ' '
                              + QByteArray::number(size.height()) + "\n255\n";
    return header + QByteArray(honest ? qsizetype(size.width()) * size.height() * 3 : 16, char(0x40));
}

// A small JPEG picture whose frame header claims the size.
inline QByteArray jpegClaiming(QSize size)
{
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray j;
    QBuffer buffer(&j);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "JPG");
    for (qsizetype i = 2; i + 9 < j.size();) {
        const uchar marker = uchar(j[i + 1]);
        if (marker == 0xC0) {
            j[i + 5] = char(size.height() >> 8);
            j[i + 6] = char(size.height() & 0xFF);
            j[i + 7] = char(size.width() >> 8);
            j[i + 8] = char(size.width() & 0xFF);
            return j;
        }
        i += 2 + ((uchar(j[i + 2]) << 8) | uchar(j[i + 3]));
    }
    return QByteArray();
}

// A PNG picture written whole, then cut after `bytes` bytes.
inline QByteArray pngCut(qsizetype bytes)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage img(QSize(40, 10), QImage::Format_RGB32);
    img.fill(Qt::red);
    img.save(&buffer, "PNG");
    return png.left(bytes);
}

// `bytes` compressed as gzip does, as a compressed SVG picture (.svgz) is.
inline QByteArray gzipped(const QByteArray& bytes)
{
    z_stream stream {};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        qFatal("cannot compress");
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))), 0);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        qFatal("cannot compress");
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// An SVG picture whose header gives `width` and `height` (as written), a square in it, made
// `bytes` long (at least) by blanks between its elements.
inline QByteArray svg(const QByteArray& width, const QByteArray& height, qsizetype bytes = 0)
{
    const QByteArray head = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height
                            + "\">\n";
    const QByteArray tail = "<rect x=\"2\" y=\"2\" width=\"8\" height=\"8\" fill=\"red\"/>\n</svg>\n";
    return head + QByteArray(qMax<qsizetype>(0, bytes - head.size() - tail.size()), ' ') + tail;
}

inline void putBe16(QByteArray& b, int n)
{
    b += char((n >> 8) & 0xFF);
    b += char(n & 0xFF);
}

// A progressive grey JPEG picture of 16 x 16 pixels and `scans` scans: the first holds the
// average of each of its 4 blocks, every other one the same band of their other coefficients,
// every one of them zero; its reader takes them all without a warning. With `side`, the frame
// claims that many pixels a side and the scans are left empty.
inline QByteArray jpegOfScans(int scans, int side = 0)
{
    QByteArray j = QByteArray::fromHex("ffd8");
    j += QByteArray::fromHex("ffdb");
    putBe16(j, 67);
    j += char(0);
    j += QByteArray(64, 1);
    // Progressive frame: 8 bits, the sides, one component of table 0.
    j += QByteArray::fromHex("ffc2");
    putBe16(j, 11);
    j += char(8);
    putBe16(j, side > 0 ? side : 16);
    putBe16(j, side > 0 ? side : 16);
    j += QByteArray::fromHex("010111" "00");
    // Huffman tables 0 for the averages and for the bands: one code of one bit, for a zero
    // average and for the end of a block.
    for (const char table : {char(0x00), char(0x10)}) {
        j += QByteArray::fromHex("ffc4");
        putBe16(j, 2 + 1 + 16 + 1);
        j += table;
        j += char(1);
        j += QByteArray(15, 0);
        j += char(0);
    }
    for (int i = 0; i < scans; ++i) {
        j += QByteArray::fromHex("ffda");
        putBe16(j, 8);
        j += QByteArray::fromHex("0101" "00");
        j += i == 0 ? QByteArray::fromHex("000000") : QByteArray::fromHex("013f00");
        // Four codes of one bit, 0, then the byte filled with ones.
        if (side == 0)
            j += char(0x0F);
    }
    j += QByteArray::fromHex("ffd9");
    return j;
}

// Qt's image allocation limit set to `megabytes` for as long as the guard it gives lives, then
// set back to what it was.
[[nodiscard]] inline auto QtImageLimit(int megabytes)
{
    const int own = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(megabytes);
    return qScopeGuard([own] { QImageReader::setAllocationLimit(own); });
}

// The table's columns: the case, the clause that refuses it after the file's name (empty: the
// picture is taken), its size when taken, and Qt's image allocation limit in MB it is read with.
inline void addRows()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("qtLimit");
    const QString notAFile = QStringLiteral("%1, non un file.");
    const QString noPicture = QStringLiteral("il file non è in un formato di immagine riconosciuto.");
    const QString damaged = QStringLiteral("i dati dell'immagine sono danneggiati.");
    const QString tooManyPixels = QStringLiteral("l'immagine ha più di 50 milioni di pixel (%1 x %2).");
    const QString pastItsReader = QStringLiteral("l'immagine %1, di %2 x %3 pixel, è troppo grande per essere "
                                                 "letta: le immagini %1 si leggono fino a %4.");
    const int qt = 128; // Qt's own limit

    QTest::newRow("missing") << "missing" << "il file non esiste." << QSize() << qt;
    QTest::newRow("a folder") << "folder" << notAFile.arg("è una cartella") << QSize() << qt;
    QTest::newRow("a named pipe") << "fifo" << notAFile.arg("è una pipe con nome") << QSize() << qt;
    QTest::newRow("a device") << "device" << notAFile.arg("è un dispositivo") << QSize() << qt;
    QTest::newRow("an empty file") << "empty" << noPicture << QSize() << qt;
    QTest::newRow("text") << "text" << noPicture << QSize() << qt;
    QTest::newRow("PNG cut in its header") << "png header cut" << damaged << QSize() << qt;
    QTest::newRow("PNG cut in its data") << "png data cut" << damaged << QSize() << qt;
    QTest::newRow("JPEG without a frame") << "jpeg without frame" << damaged << QSize() << qt;
    QTest::newRow("GIF cut in its screen") << "gif cut" << damaged << QSize() << qt;

    // Headers that claim more pixels than a logo may have, in a small file.
    QTest::newRow("BMP claiming 100000 x 100000") << "bmp 100000" << tooManyPixels.arg(100000).arg(100000) << QSize()
                                                  << qt;
    QTest::newRow("PPM claiming 100000 x 100000") << "ppm 100000" << tooManyPixels.arg(100000).arg(100000) << QSize()
                                                  << qt;
    QTest::newRow("JPEG claiming 65535 x 65535") << "jpeg 65535" << tooManyPixels.arg(65535).arg(65535) << QSize()
                                                 << qt;
    QTest::newRow("GIF whose screen claims 10000 x 5001")
        << "gif screen 10000x5001" << tooManyPixels.arg(10000).arg(5001) << QSize() << qt;
    QTest::newRow("PNG claiming 100000 x 100000") << "png 100000" << tooManyPixels.arg(100000).arg(100000) << QSize()
                                                  << qt;
    QTest::newRow("PNG of 10000 x 5001") << "png 10000x5001" << tooManyPixels.arg(10000).arg(5001) << QSize() << qt;

    // Fewer pixels than a logo may have, more than the reader of their kind takes.
    QTest::newRow("GIF of 9999 x 5000") << "gif 9999x5000"
                                        << pastItsReader.arg("GIF").arg(9999).arg(5000).arg("33.554.432 pixel")
                                        << QSize() << qt;
    QTest::newRow("BMP of 7000 x 7000") << "bmp 7000x7000"
                                        << pastItsReader.arg("BMP").arg(7000).arg(7000).arg("33.554.432 pixel")
                                        << QSize() << qt;
    QTest::newRow("GIF of 1024 x 1025, Qt's limit set to 4 MB")
        << "gif 1024x1025" << pastItsReader.arg("GIF").arg(1024).arg(1025).arg("1.048.576 pixel") << QSize() << 4;
    QTest::newRow("PPM claiming 32768 x 10")
        << "ppm 32768x10" << pastItsReader.arg("PPM").arg(32768).arg(10).arg("32.767 pixel di lato") << QSize()
        << qt;
    QTest::newRow("JPEG claiming 65501 x 10")
        << "jpeg 65501x10" << pastItsReader.arg("JPEG").arg(65501).arg(10).arg("65.500 pixel di lato") << QSize()
        << qt;

    // Pictures whose whole a reader would read or go over again and again: an SVG parsed whole
    // to learn its size, a JPEG picture gone over once for each of its scans.
    const QString pastWhatIsRead = QStringLiteral("l'immagine %1 è troppo grande per essere letta: le immagini %1 si "
                                                  "leggono fino a 4 MB%2.");
    QTest::newRow("SVG of more than 4 MB") << "svg 4 MB" << pastWhatIsRead.arg("SVG", "") << QSize() << qt;
    QTest::newRow("compressed SVG of more than 4 MB once inflated")
        << "svgz 4 MB" << pastWhatIsRead.arg("SVGZ", ", una volta decompresse") << QSize() << qt;
    QTest::newRow("SVG of a negative width") << "svg negative width" << damaged << QSize() << qt;
    QTest::newRow("XML that is no SVG") << "xml" << damaged << QSize() << qt;
    QTest::newRow("compressed data that are no gzip") << "svgz damaged" << damaged << QSize() << qt;
    QTest::newRow("JPEG of 101 scans")
        << "jpeg 101 scans"
        << QStringLiteral("l'immagine JPEG ha più di 100 scansioni: le immagini JPEG si leggono fino a 100 scansioni.")
        << QSize() << qt;

    // Taken.
    QTest::newRow("SVG of 4 MB") << "svg" << QString() << QSize(30, 20) << qt;
    QTest::newRow("compressed SVG of 4 MB once inflated") << "svgz" << QString() << QSize(30, 20) << qt;
    QTest::newRow("JPEG of 100 scans") << "jpeg 100 scans" << QString() << QSize(16, 16) << qt;
    QTest::newRow("GIF of 1024 x 1024, Qt's limit set to 4 MB") << "gif 1024x1024" << QString() << QSize(1024, 1024)
                                                               << 4;
    QTest::newRow("BMP of 1024 x 1024, Qt's limit set to 4 MB") << "bmp 1024x1024" << QString() << QSize(1024, 1024)
                                                               << 4;
    QTest::newRow("JPEG of 10000 x 5000") << "jpeg 10000x5000" << QString() << QSize(10000, 5000) << qt;
    QTest::newRow("PNG of 10000 x 5000") << "png 10000x5000" << QString() << QSize(10000, 5000) << qt;
}

// Makes the case in `folder` and gives the path that leads to it.
inline QString make(const QString& fixture, const QString& folder)
{
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    };
    auto named = [&folder](const char* name) { return folder + QLatin1Char('/') + QLatin1String(name); };
    if (fixture == QLatin1String("missing"))
        return named("manca.jpg");
    if (fixture == QLatin1String("folder")) {
        QDir().mkpath(named("cartella.jpg"));
        return named("cartella.jpg");
    }
    if (fixture == QLatin1String("fifo")) {
        if (::mkfifo(QFile::encodeName(named("pipe.jpg")).constData(), 0600) != 0)
            qFatal("cannot make a named pipe");
        return named("pipe.jpg");
    }
    if (fixture == QLatin1String("device"))
        return QStringLiteral("/dev/null");
    if (fixture == QLatin1String("empty"))
        return write(named("vuoto.jpg"), QByteArray());
    if (fixture == QLatin1String("text"))
        return write(named("testo.jpg"), "non sono un'immagine\n");
    if (fixture == QLatin1String("png header cut"))
        return write(named("tagliato.png"), pngCut(20));
    if (fixture == QLatin1String("png data cut"))
        return write(named("tagliato.png"), pngCut(40));
    if (fixture == QLatin1String("jpeg without frame"))
        return write(named("senza.jpg"), QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000ffd9"));
    if (fixture == QLatin1String("gif cut"))
        return write(named("tagliato.gif"), QByteArray("GIF89a\x10\x00\x10\x00", 10));
    if (fixture == QLatin1String("bmp 100000"))
        return write(named("enorme.bmp"), bmp(QSize(100000, 100000), false));
    if (fixture == QLatin1String("ppm 100000"))
        return write(named("enorme.ppm"), ppm(QSize(100000, 100000)));
    if (fixture == QLatin1String("jpeg 65535"))
        return write(named("enorme.jpg"), jpegClaiming(QSize(65535, 65535)));
    if (fixture == QLatin1String("gif screen 10000x5001"))
        return write(named("schermo.gif"), gif(QSize(10000, 5001), QSize(16, 16), false));
    if (fixture == QLatin1String("png 100000")) {
        if (!largepng::write(named("enorme.png"), QSize(100000, 100000), 0xFFFF0000, 0xFF0000FF, false, 16))
            qFatal("cannot write a PNG picture");
        return named("enorme.png");
    }
    if (fixture == QLatin1String("png 10000x5001") || fixture == QLatin1String("png 10000x5000")) {
        const QSize size(10000, fixture.endsWith(QLatin1String("5001")) ? 5001 : 5000);
        if (!largepng::write(named("grande.png"), size, 0xFFFF0000, 0xFF0000FF))
            qFatal("cannot write a PNG picture");
        return named("grande.png");
    }
    if (fixture == QLatin1String("gif 9999x5000"))
        return write(named("grande.gif"), gif(QSize(9999, 5000), QSize(9999, 5000)));
    if (fixture == QLatin1String("bmp 7000x7000"))
        return write(named("grande.bmp"), bmp(QSize(7000, 7000)));
    if (fixture == QLatin1String("gif 1024x1025"))
        return write(named("grande.gif"), gif(QSize(1024, 1025), QSize(1024, 1025)));
    if (fixture == QLatin1String("ppm 32768x10"))
        return write(named("largo.ppm"), ppm(QSize(32768, 10)));
    if (fixture == QLatin1String("jpeg 65501x10"))
        return write(named("largo.jpg"), jpegClaiming(QSize(65501, 10)));
    const qsizetype fourMB = 4 * 1024 * 1024;
    if (fixture == QLatin1String("svg"))
        return write(named("logo.svg"), svg("30", "20", fourMB));
    if (fixture == QLatin1String("svg 4 MB"))
        return write(named("grande.svg"), svg("30", "20", fourMB + 1));
    if (fixture == QLatin1String("svgz"))
        return write(named("logo.svgz"), gzipped(svg("30", "20", fourMB)));
    // Any name: the kind is told from the content.
    if (fixture == QLatin1String("svgz 4 MB"))
        return write(named("grande.png"), gzipped(svg("30", "20", fourMB + 1)));
    if (fixture == QLatin1String("svgz damaged"))
        return write(named("danneggiato.svgz"), gzipped(svg("30", "20")).left(40) + QByteArray(40, 'x'));
    if (fixture == QLatin1String("svg negative width"))
        return write(named("negativo.svg"), svg("-30", "20"));
    if (fixture == QLatin1String("xml"))
        return write(named("pagina.svg"), "<?xml version=\"1.0\"?>\n<html><body>logo</body></html>\n");
    if (fixture == QLatin1String("jpeg 100 scans"))
        return write(named("progressivo.jpg"), jpegOfScans(100));
    if (fixture == QLatin1String("jpeg 101 scans"))
        return write(named("progressivo.jpg"), jpegOfScans(101));
    if (fixture == QLatin1String("gif 1024x1024"))
        return write(named("logo.gif"), gif(QSize(1024, 1024), QSize(1024, 1024)));
    if (fixture == QLatin1String("bmp 1024x1024"))
        return write(named("logo.bmp"), bmp(QSize(1024, 1024)));
    if (fixture == QLatin1String("jpeg 10000x5000")) {
        QImage picture(10000, 5000, QImage::Format_Mono);
        picture.setColorTable({0xFFFF0000u, 0xFF0000FFu});
        picture.fill(0);
        if (!picture.save(named("grande.jpg"), "JPG", 30))
            qFatal("cannot write a JPEG picture");
        return named("grande.jpg");
    }
    qFatal("no logo case %s", qPrintable(fixture));
    return QString();
}

// The message that refuses `path` as the logo for `reason`.
inline QString refusal(const QString& path, const QString& reason)
{
    return QStringLiteral("Impossibile usare \"%1\" come logo: %2").arg(path, reason);
}

// Guards a test against waiting for ever on a named pipe: once a tenth of the longest wait
// passes before it is dropped (well before QtTest ends the test function), it opens the other end
// of the pipe at `path` (when a named pipe is there: any other file is left alone) and closes it,
// again and again, so that whatever waits to read the pipe reads an empty file and goes on;
// fired() then fails the test.
class FifoWatchdog {
public:
    explicit FifoWatchdog(const QString& path)
        : m_fifo(QFile::encodeName(path))
    {
        const int ms = BaseTestEnv::longestWaitMs() / 10;
        m_thread = std::thread([this, ms] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_stop.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_done; }))
                return;
            struct stat st {};
            if (::stat(m_fifo.constData(), &st) != 0 || !S_ISFIFO(st.st_mode))
                return;
            m_fired = true;
            while (!m_stop.wait_for(lock, std::chrono::milliseconds(10), [this] { return m_done; })) {
                const int fd = ::open(m_fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
            }
        });
    }

    ~FifoWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_stop.notify_all();
        m_thread.join();
    }

    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    bool fired() const { return m_fired; }

private:
    QByteArray m_fifo;
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_done = false;
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};

} // namespace logocases
