#pragma once

#include <QImage>
#include <QString>

class QIODevice;
class QImageReader;

// The most pixels a logo may have: 50 million (10000 x 5000, say). A logo needs far fewer; a
// larger one, or a small file whose header claims a huge size, would keep the letterhead window
// and every print waiting while it is decoded.
constexpr qint64 PixelMassimiLogo = 50'000'000;

// The most scans a JPEG logo may have: 100. Its reader goes over the whole picture once for each
// scan, and a real picture has one, or about ten when it is progressive; a small file of
// thousands of empty scans would keep the letterhead window and every print waiting.
constexpr int ScansioniMassimeJpeg = 100;

// The most bytes of a picture that the reader of its kind reads whole to tell its size: 4 MB. The
// kinds the program does not walk itself (ICO, XPM, XBM, SVG and any other Qt reads) are read so;
// a compressed SVG counts once inflated. Qt's SVG reader parses the whole text into memory, at
// several times its size, again at each reading.
constexpr qint64 ByteMassimiLettiInteri = 4 * 1024 * 1024;

// What the file at a logo's path is, told from the kind of file and from the picture's header
// alone: no pixel is decoded, and a path that is not a regular file (a named pipe, a device, a
// folder) is refused before it is opened, so nothing ever waits on it.
struct EsameLogo {
    // Why the file cannot be the logo, the clause RifiutoLogo puts after its name; empty when it
    // can be (its pixels may still prove damaged when read: MotivoImmagineIlleggibile).
    QString motivo;
    // The picture's size in pixels as its reader lays it out (a GIF picture: its screen); empty
    // only when the file is refused.
    QSize dimensione;
};

// Refuses, in this order: a missing file; anything but a regular file; a file that cannot be
// opened; one that is no picture of a kind Qt reads; one of a kind read whole to tell its size
// larger than ByteMassimiLettiInteri (a compressed SVG: its text once inflated); a damaged header,
// or one that does not tell the picture's size; a picture of more than PixelMassimiLogo pixels;
// one larger than the reader of its kind takes; a JPEG picture of more than ScansioniMassimeJpeg
// scans. That reader limit is a side for PNG (1,000,000, libpng's), JPEG (65,500, libjpeg's) and
// PBM, PGM and PPM (32,767); and for every kind but PNG and JPEG, whose readers read only the part
// or the smaller copy asked for, the whole picture at 4 bytes a pixel within Qt's image allocation
// limit (QImageReader::allocationLimit: 128 MB, 33,554,432 pixels, unless set otherwise).
EsameLogo EsaminaLogo(const QString& percorso);

// The examination of EsaminaLogo once the file is open, on `dati` at its start. The file is read
// once, from its start forward a block at a time, never positioned again, whatever lengths its
// headers give: the first 64 KB for PNG, BMP, PBM, PGM and PPM; a GIF file on to its first frame
// when its screen tells no size; a JPEG file to the picture's end, to count its scans (or to the
// scan past the limit); any other kind whole, up to ByteMassimiLettiInteri.
EsameLogo EsaminaDatiLogo(QIODevice& dati);

// The message that refuses the file at `percorso` as the logo for `motivo` (EsaminaLogo or
// MotivoImmagineIlleggibile), told alike wherever a logo is chosen, shown or printed:
//   Impossibile usare "<file>" come logo: <motivo>
QString RifiutoLogo(const QString& percorso, const QString& motivo);

// Reads the picture a QImageReader is set up for, as QImageReader::read() does, with its clip
// rectangle (the part of the picture read) and its scaled size (the size that part is read at).
//
// Qt refuses a picture whose whole would exceed its image allocation limit, even when only a
// small part or a small copy of it is asked for: its PNG reader decodes the whole picture first.
// A PNG file Qt refuses is decoded here row by row instead, keeping only what is asked for (each
// pixel of the result the average of the pixels it stands for), so that a logo of 20000 x 20000
// pixels still reads when what is asked for is small: a clip rectangle, or a scaled size no larger
// than the part it scales. What is asked for must itself fit well within the allocation limit.
//
//   QImageReader lettore(percorso);
//   lettore.setScaledSize(QSize(176, 135));
//   const QImage logo = LeggiImmagine(lettore);   // null: MotivoImmagineIlleggibile(lettore) says why
QImage LeggiImmagine(QImageReader& lettore);

// Why the reader could not read its picture, for RifiutoLogo: the program's own words, as Qt's
// (QImageReader::errorString) are in whatever language its catalogues have.
QString MotivoImmagineIlleggibile(const QImageReader& lettore);
