#include "documents/LetturaImmagine.h"

#include "base/platform/Regional.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QScopeGuard>
#include <QtEndian>

#include <png.h>
#include <zlib.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// Bytes of working space per pixel of the result: four sums of 8 bytes and a count of 4.
constexpr qint64 BytePerPixelDiLavoro = 36;

// The part `regione` of a PNG picture, read at the size `uscita` (no larger than the part): every
// pixel of the part is added, premultiplied by its alpha, into the pixel of the result it falls
// in.
struct Riduzione {
    QFile file;
    QRect regione;
    QSize uscita;
    // For each column of the picture, the column of the result it falls in, or -1.
    std::vector<int> colonne;
    // For each pixel of the result: the sums of red, green and blue times alpha, and of alpha.
    std::vector<quint64> somme;
    std::vector<quint32> conteggi;
    // One row as libpng gives it, four bytes a pixel.
    std::vector<png_byte> riga;

    // Adds the pixels of the row `y` that a pass of the picture has just given: `quanti` pixels,
    // the first at column `x0`, the next ones `passo` columns apart.
    void aggiungi(qint64 y, qint64 x0, qint64 passo, qint64 quanti)
    {
        if (y < regione.top() || y > regione.bottom())
            return;
        const qint64 riga0 = (y - regione.top()) * uscita.height() / regione.height() * uscita.width();
        const png_byte* p = riga.data();
        for (qint64 j = 0; j < quanti; ++j, p += 4) {
            const int colonna = colonne[size_t(x0 + j * passo)];
            if (colonna < 0)
                continue;
            const size_t i = size_t(riga0 + colonna);
            const quint64 alfa = p[3];
            somme[4 * i] += p[0] * alfa;
            somme[4 * i + 1] += p[1] * alfa;
            somme[4 * i + 2] += p[2] * alfa;
            somme[4 * i + 3] += alfa;
            ++conteggi[i];
        }
    }

    QImage risultato() const
    {
        QImage immagine(uscita, QImage::Format_ARGB32_Premultiplied);
        if (immagine.isNull())
            return immagine;
        for (int y = 0; y < uscita.height(); ++y) {
            auto* pixel = reinterpret_cast<QRgb*>(immagine.scanLine(y));
            for (int x = 0; x < uscita.width(); ++x) {
                const size_t i = size_t(y) * size_t(uscita.width()) + size_t(x);
                const quint64 n = conteggi[i];
                if (n == 0) {
                    pixel[x] = 0;
                    continue;
                }
                auto colore = [&](int canale) { return int((somme[4 * i + canale] + 255 * n / 2) / (255 * n)); };
                pixel[x] = qRgba(colore(0), colore(1), colore(2), int((somme[4 * i + 3] + n / 2) / n));
            }
        }
        return immagine;
    }
};

void leggiDati(png_structp png, png_bytep dati, size_t quanti)
{
    auto* r = static_cast<Riduzione*>(png_get_io_ptr(png));
    if (r->file.read(reinterpret_cast<char*>(dati), qint64(quanti)) != qint64(quanti))
        png_error(png, "file troncato");
}

// libpng's own handlers write to standard error; a picture it cannot read is a null image here.
void erroreSilenzioso(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void avvisoSilenzioso(png_structp, png_const_charp) {}

// The decoding proper. libpng leaves it by a long jump on any error, so nothing here owns
// anything: all it fills lives in `r`.
bool decodifica(png_structp png, png_infop info, Riduzione& r)
{
    png_read_info(png, info);
    const qint64 larghezza = png_get_image_width(png, info);
    const qint64 altezza = png_get_image_height(png, info);
    if (!QRect(0, 0, int(larghezza), int(altezza)).contains(r.regione))
        return false;
    const bool interlacciata = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    // Every kind of PNG as 8-bit red, green, blue and alpha.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(larghezza) * 4)
        return false;
    r.riga.resize(size_t(larghezza) * 4);
    r.colonne.assign(size_t(larghezza), -1);
    for (int x = r.regione.left(); x <= r.regione.right(); ++x)
        r.colonne[size_t(x)] = int(qint64(x - r.regione.left()) * r.uscita.width() / r.regione.width());

    // An interlaced picture comes as seven passes, each a smaller picture of every so many rows
    // and columns; they are not put together, every pixel goes straight into the sums.
    const int passate = interlacciata ? PNG_INTERLACE_ADAM7_PASSES : 1;
    for (int passata = 0; passata < passate; ++passata) {
        const qint64 righe = interlacciata ? qint64(PNG_PASS_ROWS(altezza, passata)) : altezza;
        const qint64 colonne = interlacciata ? qint64(PNG_PASS_COLS(larghezza, passata)) : larghezza;
        if (righe == 0 || colonne == 0)
            continue;
        const qint64 y0 = interlacciata ? PNG_PASS_START_ROW(passata) : 0;
        const qint64 passoY = interlacciata ? PNG_PASS_ROW_OFFSET(passata) : 1;
        const qint64 x0 = interlacciata ? PNG_PASS_START_COL(passata) : 0;
        const qint64 passoX = interlacciata ? PNG_PASS_COL_OFFSET(passata) : 1;
        for (qint64 i = 0; i < righe; ++i) {
            const qint64 y = y0 + i * passoY;
            // The rows below the part are not needed.
            if (!interlacciata && y > r.regione.bottom())
                return true;
            png_read_row(png, r.riga.data(), nullptr);
            r.aggiungi(y, x0, passoX, colonne);
        }
    }
    return true;
}

bool decodificaProtetta(png_structp png, png_infop info, Riduzione& r)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    return decodifica(png, info, r);
}

// The PNG picture read in parts; null when it cannot be read so or is not a PNG picture.
QImage leggiPngRidotto(const QString& percorso, const QRect& regione, const QSize& uscita)
{
    Riduzione r;
    r.file.setFileName(percorso);
    r.regione = regione;
    r.uscita = uscita;
    if (!r.file.open(QIODevice::ReadOnly))
        return QImage();
    const size_t pixel = size_t(uscita.width()) * size_t(uscita.height());
    r.somme.assign(4 * pixel, 0);
    r.conteggi.assign(pixel, 0);

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, erroreSilenzioso, avvisoSilenzioso);
    if (!png)
        return QImage();
    png_infop info = png_create_info_struct(png);
    bool letta = false;
    if (info) {
        png_set_read_fn(png, &r, leggiDati);
        letta = decodificaProtetta(png, info, r);
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return letta ? r.risultato() : QImage();
}

// ---- The logo's file and header -----------------------------------------------------------------

// Reasons told both from the file's examination and from a reader that failed.
const QString Danneggiata = QStringLiteral("i dati dell'immagine sono danneggiati.");
const QString NonEsiste = QStringLiteral("il file non esiste.");
const QString NonUnFormato = QStringLiteral("il file non è in un formato di immagine riconosciuto.");

// A kind of picture as its reader takes it.
struct Genere {
    QString nome;           // as the messages name it
    qint64 latoMassimo = 0; // the longest side its reader takes; 0: none of its own
    bool intera = true;     // its reader holds the whole picture, whatever part or size is asked for
};

// How much of the file's start is looked at for the kind, and for the header of PNG, BMP, PBM, PGM
// and PPM; JPEG and GIF are walked on from there.
constexpr qsizetype InizioLetto = 64 * 1024;

// A side as a header gives it: 0 for none, the largest int for more.
int lato(qint64 n)
{
    return n <= 0 ? 0 : int(qMin<qint64>(n, INT_MAX));
}

quint16 le16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// PNG: the header chunk follows the signature.
QSize dimensionePng(const QByteArray& inizio)
{
    if (inizio.size() < 24 || inizio.mid(12, 4) != "IHDR")
        return QSize();
    return QSize(lato(qFromBigEndian<quint32>(inizio.constData() + 16)),
                 lato(qFromBigEndian<quint32>(inizio.constData() + 20)));
}

// BMP: the old header has sides of 16 bits, every later one of 32 bits, the height negative for
// rows from the top.
QSize dimensioneBmp(const QByteArray& inizio)
{
    if (inizio.size() < 22)
        return QSize();
    const quint32 intestazione = qFromLittleEndian<quint32>(inizio.constData() + 14);
    if (intestazione == 12)
        return QSize(lato(le16(inizio, 18)), lato(le16(inizio, 20)));
    if (intestazione < 16 || inizio.size() < 26)
        return QSize();
    return QSize(lato(qFromLittleEndian<qint32>(inizio.constData() + 18)),
                 lato(qAbs(qint64(qFromLittleEndian<qint32>(inizio.constData() + 22)))));
}

// PBM, PGM, PPM: "P" and a digit, then the width and the height in decimal, blanks and comments
// between them.
QSize dimensionePnm(const QByteArray& inizio)
{
    qsizetype i = 2;
    qint64 lati[2] = {};
    for (qint64& n : lati) {
        for (;;) {
            while (i < inizio.size() && std::isspace(uchar(inizio[i])))
                ++i;
            if (i >= inizio.size() || inizio[i] != '#')
                break;
            while (i < inizio.size() && inizio[i] != '\n' && inizio[i] != '\r')
                ++i;
        }
        if (i >= inizio.size() || !std::isdigit(uchar(inizio[i])))
            return QSize();
        for (; i < inizio.size() && std::isdigit(uchar(inizio[i])); ++i)
            n = qMin<qint64>(n * 10 + (inizio[i] - '0'), qint64(INT_MAX) + 1);
    }
    return QSize(lato(lati[0]), lato(lati[1]));
}

// The file read from its start forward, a block at a time: each byte is read once, none is read
// again and the file is never positioned, whatever a header's lengths say; a stretch passed over
// is read through.
class LetturaInAvanti {
public:
    explicit LetturaInAvanti(QIODevice& dati)
        : m_dati(dati)
    {
    }

    // The next `quanti` bytes (fewer when the file ends first), left to be read.
    QByteArray avanti(qsizetype quanti)
    {
        while (m_blocco.size() - m_at < quanti && riempi()) {
        }
        return m_blocco.mid(m_at, quanti);
    }

    bool byte(uchar* b)
    {
        if (m_at == m_blocco.size() && !riempi())
            return false;
        *b = uchar(m_blocco[m_at++]);
        return true;
    }

    // The next `quanti` bytes into `dove`; false when the file ends first.
    bool leggi(char* dove, qsizetype quanti)
    {
        while (m_blocco.size() - m_at < quanti) {
            if (!riempi())
                return false;
        }
        std::memcpy(dove, m_blocco.constData() + m_at, size_t(quanti));
        m_at += quanti;
        return true;
    }

    // Passes `quanti` bytes; false when the file ends first.
    bool salta(qint64 quanti)
    {
        while (quanti > m_blocco.size() - m_at) {
            quanti -= m_blocco.size() - m_at;
            m_at = m_blocco.size();
            if (!riempi())
                return false;
        }
        m_at += qsizetype(quanti);
        return true;
    }

    // Passes the bytes up to the next 0xFF, and that one; false when the file ends first.
    bool oltreIlProssimoFF()
    {
        for (;;) {
            const char* da = m_blocco.constData() + m_at;
            if (const void* ff = std::memchr(da, 0xFF, size_t(m_blocco.size() - m_at))) {
                m_at += static_cast<const char*>(ff) - da + 1;
                return true;
            }
            m_at = m_blocco.size();
            if (!riempi())
                return false;
        }
    }

    // The rest of the file when it is no longer than `massimo` bytes; nullopt when it is.
    std::optional<QByteArray> resto(qint64 massimo)
    {
        while (m_blocco.size() - m_at <= massimo && riempi()) {
        }
        if (m_blocco.size() - m_at > massimo)
            return std::nullopt;
        return m_blocco.mid(m_at);
    }

private:
    static constexpr qsizetype Blocco = 64 * 1024;

    // Reads the next block after what is left of the one in hand; false at the file's end (or
    // where it cannot be read further).
    bool riempi()
    {
        if (m_at > 0) {
            m_blocco.remove(0, m_at);
            m_at = 0;
        }
        const qsizetype prima = m_blocco.size();
        m_blocco.resize(prima + Blocco);
        const qint64 letti = m_dati.read(m_blocco.data() + prima, Blocco);
        m_blocco.resize(prima + qsizetype(qMax<qint64>(letti, 0)));
        return letti > 0;
    }

    QIODevice& m_dati;
    QByteArray m_blocco; // what was read last and not passed yet, from m_at
    qsizetype m_at = 0;
};

// What the walk of a JPEG file tells.
struct EsameJpeg {
    QSize dimensione;  // from the frame's header; empty when the file has none
    int scansioni = 0; // counted to the picture's end, or to one more than ScansioniMassimeJpeg
};

// JPEG: the segments are walked to the frame's header, which holds the sides (a scan or the end
// before it leaves the picture without a size), then on to the picture's end, counting its scans:
// the reader goes over the whole picture once for each. There, as the reader does, a scan's data
// runs to the next marker that is neither a restart nor a 0xFF of the data, and bytes that are no
// marker between two segments are passed over.
EsameJpeg esaminaJpeg(LetturaInAvanti& file)
{
    EsameJpeg esame;
    bool frame = false;
    if (!file.salta(2))
        return esame;
    for (;;) {
        uchar b = 0;
        if (frame) {
            if (!file.oltreIlProssimoFF())
                return esame;
        } else if (!file.byte(&b) || b != 0xFF) {
            return esame;
        }
        // A marker may be preceded by any number of 0xFF.
        do {
            if (!file.byte(&b))
                return esame;
        } while (b == 0xFF);
        // Markers without a segment; past the frame, a 0xFF of a scan's data too.
        if (b == 0x01 || (b >= 0xD0 && b <= 0xD7) || (frame && b == 0x00))
            continue;
        // The picture's end; a second start, which its reader refuses.
        if (b == 0xD9 || b == 0xD8)
            return esame;
        if (b == 0xDA) {
            if (!frame)
                return esame;
            if (++esame.scansioni > ScansioniMassimeJpeg)
                return esame;
        }
        char lunghezza[2];
        if (!file.leggi(lunghezza, 2))
            return esame;
        const int n = qFromBigEndian<quint16>(lunghezza);
        if (n < 2)
            return esame;
        qint64 resto = n - 2;
        if (!frame && b >= 0xC0 && b <= 0xCF && b != 0xC4 && b != 0xC8 && b != 0xCC) {
            // Precision, height, width.
            char intestazione[5];
            if (n < 7 || !file.leggi(intestazione, 5))
                return esame;
            esame.dimensione = QSize(qFromBigEndian<quint16>(intestazione + 3), qFromBigEndian<quint16>(intestazione + 1));
            frame = true;
            resto -= 5;
        }
        // The file may end before the frame's segment does: its reader then takes what there is.
        if (!file.salta(resto) && !frame)
            return esame;
    }
}

// GIF: the picture is its screen; a screen without a side takes it from the first frame, to its
// far edge.
QSize dimensioneGif(LetturaInAvanti& file, const QByteArray& inizio)
{
    if (inizio.size() < 13)
        return QSize();
    const int larghezza = le16(inizio, 6);
    const int altezza = le16(inizio, 8);
    if (larghezza > 0 && altezza > 0)
        return QSize(larghezza, altezza);
    const uchar segni = uchar(inizio[10]);
    const qint64 colori = (segni & 0x80) ? 3 << ((segni & 7) + 1) : 0;
    if (!file.salta(13 + colori))
        return QSize();
    for (;;) {
        uchar b = 0;
        if (!file.byte(&b))
            return QSize();
        if (b == 0x2C) {
            char quadro[8];
            if (!file.leggi(quadro, 8))
                return QSize();
            const QByteArray q = QByteArray::fromRawData(quadro, 8);
            return QSize(larghezza > 0 ? larghezza : le16(q, 0) + le16(q, 4),
                         altezza > 0 ? altezza : le16(q, 2) + le16(q, 6));
        }
        // An extension: its label, then blocks of data each after its length, to an empty one.
        if (b != 0x21 || !file.byte(&b))
            return QSize();
        for (;;) {
            if (!file.byte(&b))
                return QSize();
            if (b == 0)
                break;
            if (!file.salta(b))
                return QSize();
        }
    }
}

// How a compressed SVG picture's text inflates.
enum class Decompressione { Fatta, Danneggiata, Oltre };

// Inflates `compresso`, gzip data of one member or several one after another as Qt's SVG reader
// takes them, into `testo`, no further than `massimo` bytes: Oltre when there are more.
Decompressione decomprimi(const QByteArray& compresso, qint64 massimo, QByteArray* testo)
{
    z_stream flusso {};
    // 16 more than the window's bits: gzip's header and check.
    if (inflateInit2(&flusso, MAX_WBITS + 16) != Z_OK)
        return Decompressione::Danneggiata;
    const auto fine = qScopeGuard([&flusso] { inflateEnd(&flusso); });
    // One byte more than the limit tells a text that passes it.
    QByteArray uscita(qsizetype(massimo + 1), Qt::Uninitialized);
    flusso.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compresso.constData()));
    flusso.avail_in = uInt(compresso.size());
    flusso.next_out = reinterpret_cast<Bytef*>(uscita.data());
    flusso.avail_out = uInt(uscita.size());
    for (;;) {
        const int esito = inflate(&flusso, Z_NO_FLUSH);
        if (flusso.avail_out == 0)
            return Decompressione::Oltre;
        if (esito == Z_STREAM_END) {
            if (flusso.avail_in == 0)
                break;
            // Another member follows.
            if (inflateReset(&flusso) != Z_OK)
                return Decompressione::Danneggiata;
        } else if (esito != Z_OK) {
            // Damaged, or cut before its end.
            return Decompressione::Danneggiata;
        }
    }
    uscita.resize(uscita.size() - qsizetype(flusso.avail_out));
    *testo = uscita;
    return Decompressione::Fatta;
}

// A path that is there but is no regular file.
QString nonUnFile(mode_t modo)
{
    if (S_ISDIR(modo))
        return QStringLiteral("è una cartella, non un file.");
    if (S_ISFIFO(modo))
        return QStringLiteral("è una pipe con nome, non un file.");
    if (S_ISCHR(modo) || S_ISBLK(modo))
        return QStringLiteral("è un dispositivo, non un file.");
    if (S_ISSOCK(modo))
        return QStringLiteral("è un socket, non un file.");
    return QStringLiteral("non è un file ordinario.");
}

QString nonLeggibile(int errore)
{
    if (errore == EACCES || errore == EPERM)
        return QStringLiteral("non si ha il permesso di leggere il file.");
    return QStringLiteral("il file non si può leggere.");
}

// Refuses a picture of `dimensione` pixels of the kind `genere` larger than its reader takes.
QString oltreIlLettore(const Genere& genere, const QSize& dimensione)
{
    const qint64 pixel = qint64(dimensione.width()) * dimensione.height();
    const QString troppoGrande = QStringLiteral("l'immagine %1, di %2 x %3 pixel, è troppo grande per essere letta: ")
                                     .arg(genere.nome)
                                     .arg(dimensione.width())
                                     .arg(dimensione.height());
    if (genere.latoMassimo > 0 && qMax(dimensione.width(), dimensione.height()) > genere.latoMassimo)
        return troppoGrande
               + QStringLiteral("le immagini %1 si leggono fino a %2 pixel di lato.")
                     .arg(genere.nome, FormatNumber(double(genere.latoMassimo), 0));
    // Qt counts 4 bytes a pixel against its limit, whatever the kind holds.
    const qint64 limite = qint64(QImageReader::allocationLimit()) * 1024 * 1024 / 4;
    if (genere.intera && limite > 0 && pixel > limite)
        return troppoGrande
               + QStringLiteral("le immagini %1 si leggono fino a %2 pixel.")
                     .arg(genere.nome, FormatNumber(double(limite), 0));
    return QString();
}
} // namespace

QImage LeggiImmagine(QImageReader& lettore)
{
    const QImage immagine = lettore.read();
    if (!immagine.isNull())
        return immagine;

    const QString percorso = lettore.fileName();
    if (percorso.isEmpty() || QImageReader::imageFormat(percorso) != "png")
        return immagine;
    const QSize propria = QImageReader(percorso).size();
    if (propria.isEmpty())
        return immagine;
    const QRect regione = lettore.clipRect().isValid() ? lettore.clipRect() : QRect(QPoint(0, 0), propria);
    const QSize uscita = lettore.scaledSize().isValid() ? lettore.scaledSize() : regione.size();
    // Only a part, or a smaller copy, and one small enough to work on.
    const qint64 limite = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    const qint64 lavoro = qint64(uscita.width()) * uscita.height() * BytePerPixelDiLavoro;
    const bool ridotta = regione.size() != propria || uscita != propria;
    if (!ridotta || uscita.isEmpty() || uscita.width() > regione.width() || uscita.height() > regione.height()
        || (limite > 0 && lavoro > limite) || lettore.scaledClipRect().isValid())
        return immagine;
    return leggiPngRidotto(percorso, regione, uscita);
}

EsameLogo EsaminaLogo(const QString& percorso)
{
    EsameLogo esame;
    const QByteArray nome = QFile::encodeName(percorso);
    struct stat stato {};
    if (percorso.isEmpty() || ::stat(nome.constData(), &stato) != 0) {
        esame.motivo = percorso.isEmpty() || errno == ENOENT || errno == ENOTDIR ? NonEsiste : nonLeggibile(errno);
        return esame;
    }
    if (!S_ISREG(stato.st_mode)) {
        esame.motivo = nonUnFile(stato.st_mode);
        return esame;
    }
    // Opened without waiting, and checked again: the path may have changed since.
    const int fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        esame.motivo = nonLeggibile(errno);
        return esame;
    }
    if (::fstat(fd, &stato) != 0 || !S_ISREG(stato.st_mode)) {
        esame.motivo = nonUnFile(stato.st_mode);
        ::close(fd);
        return esame;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        esame.motivo = nonLeggibile(EIO);
        return esame;
    }
    return EsaminaDatiLogo(file);
}

EsameLogo EsaminaDatiLogo(QIODevice& dati)
{
    EsameLogo esame;
    LetturaInAvanti file(dati);
    const QByteArray inizio = file.avanti(InizioLetto);

    Genere genere;
    QSize dimensione;
    int scansioni = 0;
    if (inizio.startsWith("\x89PNG\r\n\x1a\n")) {
        genere = {QStringLiteral("PNG"), 1'000'000, false};
        dimensione = dimensionePng(inizio);
    } else if (inizio.startsWith("\xFF\xD8\xFF")) {
        genere = {QStringLiteral("JPEG"), 65'500, false};
        const EsameJpeg jpeg = esaminaJpeg(file);
        dimensione = jpeg.dimensione;
        scansioni = jpeg.scansioni;
    } else if (inizio.startsWith("GIF87a") || inizio.startsWith("GIF89a")) {
        genere = {QStringLiteral("GIF"), 0, true};
        dimensione = dimensioneGif(file, inizio);
    } else if (inizio.startsWith("BM")) {
        genere = {QStringLiteral("BMP"), 0, true};
        dimensione = dimensioneBmp(inizio);
    } else if (inizio.size() > 2 && inizio[0] == 'P' && inizio[1] >= '1' && inizio[1] <= '6'
               && std::isspace(uchar(inizio[2]))) {
        // P1 and P4 are PBM, P2 and P5 PGM, P3 and P6 PPM.
        const char* nomi[] = {"PBM", "PGM", "PPM"};
        genere = {QString::fromLatin1(nomi[(inizio[1] - '1') % 3]), 32'767, true};
        dimensione = dimensionePnm(inizio);
    } else {
        // Another kind that Qt reads (ICO, XPM, XBM, SVG...): its own reader tells the size from
        // the whole file, held in memory, and a compressed SVG's text inflated, each within the
        // limit: Qt's SVG reader parses the whole text to learn the size.
        QByteArray letti = inizio;
        QBuffer perIlGenere(&letti);
        perIlGenere.open(QIODevice::ReadOnly);
        const QByteArray formato = QImageReader::imageFormat(&perIlGenere);
        if (formato.isEmpty()) {
            esame.motivo = NonUnFormato;
            return esame;
        }
        genere = {QString::fromLatin1(formato).toUpper(), 0, true};
        const auto troppoGrande = [&](const QString& oltre) {
            return QStringLiteral("l'immagine %1 è troppo grande per essere letta: le immagini %1 si leggono fino a "
                                  "%2 MB%3.")
                .arg(genere.nome)
                .arg(ByteMassimiLettiInteri / (1024 * 1024))
                .arg(oltre);
        };
        const std::optional<QByteArray> tutto = file.resto(ByteMassimiLettiInteri);
        if (!tutto) {
            esame.motivo = troppoGrande(QString());
            return esame;
        }
        QByteArray contenuto = *tutto;
        QByteArray formatoLetto = formato;
        if (formato == "svgz") {
            switch (decomprimi(*tutto, ByteMassimiLettiInteri, &contenuto)) {
            case Decompressione::Fatta:
                formatoLetto = "svg";
                break;
            case Decompressione::Oltre:
                esame.motivo = troppoGrande(QStringLiteral(", una volta decompresse"));
                return esame;
            case Decompressione::Danneggiata:
                esame.motivo = Danneggiata;
                return esame;
            }
        }
        QBuffer buffer(&contenuto);
        buffer.open(QIODevice::ReadOnly);
        QImageReader lettore(&buffer, formatoLetto);
        // A picture whose size only a whole reading would tell is refused as damaged, as its
        // reader refuses it.
        dimensione = lettore.size();
    }
    if (dimensione.isEmpty()) {
        esame.motivo = Danneggiata;
        return esame;
    }
    if (qint64(dimensione.width()) * dimensione.height() > PixelMassimiLogo) {
        esame.motivo = QStringLiteral("l'immagine ha più di %1 milioni di pixel (%2 x %3).")
                           .arg(PixelMassimiLogo / 1'000'000)
                           .arg(dimensione.width())
                           .arg(dimensione.height());
        return esame;
    }
    esame.motivo = oltreIlLettore(genere, dimensione);
    if (esame.motivo.isEmpty() && scansioni > ScansioniMassimeJpeg) {
        esame.motivo = QStringLiteral("l'immagine JPEG ha più di %1 scansioni: le immagini JPEG si leggono fino a %1 "
                                      "scansioni.")
                           .arg(ScansioniMassimeJpeg);
    }
    if (esame.motivo.isEmpty())
        esame.dimensione = dimensione;
    return esame;
}

QString RifiutoLogo(const QString& percorso, const QString& motivo)
{
    return QStringLiteral("Impossibile usare \"%1\" come logo: %2").arg(QDir::toNativeSeparators(percorso), motivo);
}

QString MotivoImmagineIlleggibile(const QImageReader& lettore)
{
    switch (lettore.error()) {
    case QImageReader::FileNotFoundError:
        return NonEsiste;
    case QImageReader::DeviceError:
        return nonLeggibile(EIO);
    case QImageReader::UnsupportedFormatError:
        return NonUnFormato;
    case QImageReader::InvalidDataError: {
        // Qt refuses a picture whose pixels, at four bytes each, pass its allocation limit.
        const QSize dimensione = lettore.size();
        if (!dimensione.isEmpty() && !lettore.format().isEmpty()) {
            const QString oltre =
                oltreIlLettore({QString::fromLatin1(lettore.format()).toUpper(), 0, true}, dimensione);
            if (!oltre.isEmpty())
                return oltre;
        }
        return Danneggiata;
    }
    case QImageReader::UnknownError:
        break;
    }
    return QStringLiteral("il file non è un'immagine leggibile.");
}
