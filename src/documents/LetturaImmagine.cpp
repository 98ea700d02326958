#include "documents/LetturaImmagine.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <png.h>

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
} // namespace

QString RifiutoLogoTroppoGrande(const QString& percorso, const QSize& dimensione)
{
    if (dimensione.isEmpty() || qint64(dimensione.width()) * dimensione.height() <= PixelMassimiLogo)
        return QString();
    return QStringLiteral("Impossibile usare \"%1\" come logo: l'immagine ha più di %2 milioni di pixel (%3 x %4).")
        .arg(QDir::toNativeSeparators(percorso))
        .arg(PixelMassimiLogo / 1'000'000)
        .arg(dimensione.width())
        .arg(dimensione.height());
}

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

QString MotivoImmagineIlleggibile(const QImageReader& lettore)
{
    switch (lettore.error()) {
    case QImageReader::FileNotFoundError:
        return QStringLiteral("Il file non esiste.");
    case QImageReader::DeviceError:
        return QStringLiteral("Il file non si può leggere.");
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("Il file non è in un formato di immagine riconosciuto.");
    case QImageReader::InvalidDataError: {
        // Qt refuses a picture whose pixels, at four bytes each, pass its allocation limit.
        const QSize dimensione = lettore.size();
        const qint64 limite = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
        if (!dimensione.isEmpty() && limite > 0 && qint64(dimensione.width()) * dimensione.height() * 4 > limite)
            return QStringLiteral("L'immagine, di %1 × %2 pixel, è troppo grande per essere letta.")
                .arg(dimensione.width())
                .arg(dimensione.height());
        return QStringLiteral("I dati dell'immagine sono danneggiati.");
    }
    case QImageReader::UnknownError:
        break;
    }
    return QString();
}
