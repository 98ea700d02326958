/*
 * Paints the program's pictures with QPainter at run time. Each function builds a new pixmap,
 * either of fixed size or of the size it is given, fills its background and then paints shapes and
 * lettering. Lettering goes through carattere, which maps each designed family with
 * FamigliaCarattere. The side panel's bar uses drawDoubleArrow for its button. IconaProgramma
 * collects EmblemaBrevalto at several sizes. Row and toolbar icons come from the current style's
 * standard icons, so their look follows the desktop theme.
 */
#include "Artwork.h"

#include "platform/Caratteri.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {
// Colours shared by several pictures: navy for lettering and arrows, and pale blue as the far end
// of the white-to-blue gradients.
const QColor navy(0, 0, 128);
const QColor paleBlue(198, 216, 246);

// The pictures' lettering, in the program's font for the family it was drawn with.
QFont carattere(const char* family, int points, QFont::Weight weight = QFont::Normal)
{
    return QFont(FamigliaCarattere(QLatin1String(family)), points, weight);
}

// A new QPixmap's contents are undefined, so a picture that does not paint every pixel starts from
// one filled fully transparent.
QPixmap transparentPixmap(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

void drawDoubleArrow(QPainter& p, const QPointF& centre, bool up, const QColor& colour)
{
    p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // dir is -1 for up and 1 for down. Each chevron's apex lies at y + 1.8*dir, so it sits above
    // the arm ends for an up arrow and below them for a down one.
    const double dir = up ? -1.0 : 1.0;
    for (double offset : {-2.5, 1.5}) {
        // This works out to y = centre.y - offset*dir, so the two chevrons sit 4 pixels apart.
        // With centre y 12.5 and an up arrow they lie at 10 and 14, with tips at 8.2 and 12.2.
        const double y = centre.y() + offset * dir * -1.0;
        QPainterPath chevron;
        chevron.moveTo(centre.x() - 3.5, y - 1.8 * dir);
        chevron.lineTo(centre.x(), y + 1.8 * dir);
        chevron.lineTo(centre.x() + 3.5, y - 1.8 * dir);
        p.drawPath(chevron);
    }
}
} // namespace

// The gradient covers every pixel of the 300 x 200 picture, so it needs no transparent fill first:
// white at the top, fading to pale blue at the bottom.
QPixmap ImmagineAvvio()
{
    QPixmap pm(300, 200);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, 200);
    bg.setColorAt(0, QColor(255, 255, 255));
    bg.setColorAt(1, paleBlue);
    p.fillRect(pm.rect(), bg);
    // A sheet of paper with lines and a total, the program's subject.
    p.setPen(QPen(QColor(150, 160, 190), 1));
    p.setBrush(Qt::white);
    // The half-pixel coordinates place the 1-pixel outline on whole pixels, so antialiasing does
    // not smear it across two pixels.
    p.drawRect(QRectF(212.5, 18.5, 64, 80));
    p.setPen(QPen(QColor(170, 180, 205), 1.5));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(220, 32 + i * 10), QPointF(268, 32 + i * 10));
    p.setPen(QPen(navy, 2));
    // A thicker navy stroke under the ruled lines, on the right half only, drawn as the sheet's
    // total.
    p.drawLine(QPointF(244, 88), QPointF(268, 88));
    p.setPen(QColor(0, 128, 128));
    p.setFont(carattere("Comic Sans MS", 24, QFont::Bold));
    p.drawText(QRectF(18, 16, 200, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brevalto"));
    p.setPen(QColor(255, 128, 0));
    p.setFont(carattere("Comic Sans MS", 30, QFont::Bold));
    p.drawText(QRectF(150, 44, 60, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("4"));
    p.setPen(navy);
    p.setFont(carattere("Tahoma", 9));
    p.drawText(QRectF(20, 58, 150, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Fatture e clienti"));
    p.setPen(QPen(QColor(192, 192, 192), 1));
    p.drawLine(QPointF(8, 110.5), QPointF(292, 110.5));
    return pm;
}

QPixmap BarraMenu(bool frecciaSu, bool evidenziata)
{
    QPixmap pm = transparentPixmap(200, 25);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bar(0, 0, 200, 0);
    bar.setColorAt(0, Qt::white);
    bar.setColorAt(1, paleBlue);
    p.fillRect(QRect(0, 0, 200, 25), bar);
    // The button is centred 12.5 pixels from the right edge and at mid-height. Its 9.5 radius
    // keeps the outline within y 3 to 22 of the 25-pixel bar and x up to 197 of its 200.
    const QPointF centre(187.5, 12.5);
    // A radial gradient of radius 10, white at the centre. When highlighted, the edge is a
    // stronger blue.
    QRadialGradient button(centre, 10);
    button.setColorAt(0, Qt::white);
    button.setColorAt(1, evidenziata ? QColor(170, 200, 250) : QColor(200, 214, 238));
    p.setPen(QPen(QColor(140, 160, 200), 1));
    p.setBrush(button);
    p.drawEllipse(centre, 9.5, 9.5);
    // When highlighted, the arrow turns a lighter, brighter blue than the normal navy.
    drawDoubleArrow(p, centre, frecciaSu, evidenziata ? QColor(96, 128, 255) : navy);
    return pm;
}

// Maps the row's index to a standard style icon. Any index outside 0 to 6 keeps the generic file
// icon.
QPixmap IconaVoceMenu(int indice)
{
    QStyle::StandardPixmap sp = QStyle::SP_FileIcon;
    switch (indice) {
    case 0:
        sp = QStyle::SP_DirHomeIcon;
        break;
    case 1:
        sp = QStyle::SP_FileDialogDetailedView;
        break;
    case 2:
        sp = QStyle::SP_FileDialogInfoView;
        break;
    case 3:
        sp = QStyle::SP_DriveHDIcon;
        break;
    case 4:
        sp = QStyle::SP_DialogCloseButton;
        break;
    case 5:
        sp = QStyle::SP_FileDialogContentsView;
        break;
    case 6:
        sp = QStyle::SP_BrowserReload;
        break;
    default:
        break;
    }
    // The icon is drawn over white, so any part the style's icon leaves transparent shows white in
    // the 16 x 16 result.
    QPixmap pm(16, 16);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.drawPixmap(0, 0, QApplication::style()->standardIcon(sp).pixmap(16, 16));
    return pm;
}

QPixmap BannerRisorseOnline()
{
    QPixmap pm(73, 44);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, 44);
    bg.setColorAt(0, QColor(255, 244, 214));
    bg.setColorAt(1, QColor(255, 212, 128));
    p.fillRect(pm.rect(), bg);
    p.setPen(QColor(192, 140, 40));
    p.setBrush(Qt::NoBrush);
    // A 72 x 43 border at half-pixel coordinates, so its 1-pixel pen covers exactly the outermost
    // pixels of the 73 x 44 banner.
    p.drawRect(QRectF(0.5, 0.5, 72, 43));
    // A heart: the banner asks for a donation.
    QPainterPath heart;
    // Two mirrored halves around x = 12: the left lobe bulges out to x 4, curves down to the point
    // at (12, 28), then the right lobe reaches x 20 and closes back at the start.
    heart.moveTo(12, 16);
    heart.cubicTo(12, 10, 4, 10, 4, 16);
    heart.cubicTo(4, 21, 12, 25, 12, 28);
    heart.cubicTo(12, 25, 20, 21, 20, 16);
    heart.cubicTo(20, 10, 12, 10, 12, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 40, 40));
    p.drawPath(heart);
    p.setPen(navy);
    p.setFont(carattere("Tahoma", 7, QFont::Bold));
    p.drawText(QRectF(22, 4, 50, 18), Qt::AlignCenter, QStringLiteral("Dona"));
    p.setFont(carattere("Tahoma", 6));
    p.drawText(QRectF(2, 24, 70, 18), Qt::AlignCenter, QStringLiteral("risorse online"));
    return pm;
}

// Every measure scales with size. The sheet takes 70% of the width and 84% of the height, leaving
// margins of 15% at each side and 8% at top and bottom.
QPixmap EmblemaBrevalto(const QSize& size)
{
    QPixmap pm = transparentPixmap(size.width(), size.height());
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF sheet(size.width() * 0.15, size.height() * 0.08, size.width() * 0.7, size.height() * 0.84);
    p.setPen(QPen(QColor(120, 130, 170), 1));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    p.setPen(QPen(QColor(170, 180, 205), 1));
    const int lines = 5;
    for (int i = 0; i < lines; ++i) {
        // Ruled lines run from 20% to 68% of the sheet's height, 12% apart, inset 15% of its width
        // at each side.
        const double y = sheet.top() + sheet.height() * (0.2 + 0.12 * i);
        p.drawLine(QPointF(sheet.left() + sheet.width() * 0.15, y), QPointF(sheet.right() - sheet.width() * 0.15, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 128, 0));
    // The orange disc's radius is 16% of the smaller side. For a 32 x 32 emblem r is 5.12, and the
    // disc's centre lies 3.07 pixels inside the sheet's lower right corner.
    const double r = qMin(size.width(), size.height()) * 0.16;
    p.drawEllipse(QPointF(sheet.right() - r * 0.6, sheet.bottom() - r * 0.6), r, r);
    p.setPen(Qt::white);
    QFont f(FamigliaCarattere(QStringLiteral("Comic Sans MS")));
    // The pixel size is 1.5 r but never below 6. For a 16-pixel emblem, r is 2.56 and int(3.84)
    // gives 3, so 6 is used.
    f.setPixelSize(qMax(6, int(r * 1.5)));
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(sheet.right() - r * 1.6, sheet.bottom() - r * 1.6, r * 2, r * 2), Qt::AlignCenter,
               QStringLiteral("4"));
    return pm;
}

QIcon IconaProgramma()
{
    QIcon icon;
    // One pixmap is added per side length, and QIcon chooses among them by the size it is asked
    // for.
    for (int side : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(EmblemaBrevalto(QSize(side, side)));
    return icon;
}

// Any key not listed returns an empty QIcon, so that button gets no image.
QIcon IconaBrowser(const QString& key)
{
    QStyle* style = QApplication::style();
    if (key == QLatin1String("Verifica"))
        return style->standardIcon(QStyle::SP_DialogApplyButton);
    if (key == QLatin1String("Indietro"))
        return style->standardIcon(QStyle::SP_ArrowBack);
    if (key == QLatin1String("Aggiorna"))
        return style->standardIcon(QStyle::SP_BrowserReload);
    if (key == QLatin1String("Avanti"))
        return style->standardIcon(QStyle::SP_ArrowForward);
    if (key == QLatin1String("Chiudi"))
        return style->standardIcon(QStyle::SP_DialogCloseButton);
    return QIcon();
}
