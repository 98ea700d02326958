#pragma once

#include <QImage>
#include <QString>

class QImageReader;

// The most pixels a logo may have: 50 million (10000 x 5000, say). A logo needs far fewer, and a
// picture of this size still reads in a fraction of a second; a larger one, or a small file whose
// header claims a huge size, would keep the letterhead window and every print waiting while it is
// decoded.
constexpr qint64 PixelMassimiLogo = 50'000'000;

// The message that refuses the picture at `percorso`, of `dimensione` pixels as its header tells,
// as a logo when it has more than PixelMassimiLogo pixels, naming the file; empty otherwise (also
// when the size is not known).
QString RifiutoLogoTroppoGrande(const QString& percorso, const QSize& dimensione);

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

// Why the reader could not read its picture, for the user: the program's own words, as Qt's
// (QImageReader::errorString) are in whatever language its catalogues have. Empty when the reader
// gives no reason.
QString MotivoImmagineIlleggibile(const QImageReader& lettore);
