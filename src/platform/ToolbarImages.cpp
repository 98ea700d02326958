/*
 * Draws each toolbar image with QPainter onto a transparent 48 by 48 pixmap and wraps it in an
 * icon. Each drawing function paints one picture in the pixmap's pixel coordinates, with later
 * shapes covering earlier ones. draw runs one function with antialiasing on. InvoiceToolbarImages
 * builds all nine icons anew on every call.
 */
#include "ToolbarImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// Side of every pixmap in pixels. The drawing functions use fixed coordinates for this size, so a
// change here would not scale the pictures.
constexpr int Size = 48;

// The drawings' shared palette, given as red, green and blue.
const QColor Blue(40, 80, 170);
const QColor LightBlue(110, 150, 225);
const QColor DarkGrey(70, 70, 70);
const QColor MidGrey(150, 150, 150);
const QColor LightGrey(215, 215, 215);
const QColor Yellow(250, 210, 40);
const QColor Red(200, 35, 35);
const QColor Green(40, 160, 60);
const QColor Paper(250, 250, 245);

void closedBook(QPainter& p)
{
    p.setPen(QPen(DarkGrey, 1));
    p.setBrush(Paper);
    // The pages come first and sit right of and below the cover, so the cover drawn next leaves
    // only their right and bottom strips showing.
    p.drawRect(QRectF(14, 7, 26, 36));                // page edges
    p.setBrush(Blue);
    p.drawRoundedRect(QRectF(9, 5, 28, 36), 2, 2);    // cover
    p.setBrush(LightBlue);
    p.drawRect(QRectF(9, 5, 6, 36));                  // spine
    p.setPen(QPen(Paper, 2));
    p.drawLine(QPointF(20, 14), QPointF(32, 14));     // title
    p.drawLine(QPointF(20, 19), QPointF(29, 19));
}

void folderWithPencil(QPainter& p)
{
    p.setPen(QPen(DarkGrey, 1));
    p.setBrush(LightBlue);
    QPainterPath tab;
    tab.moveTo(4, 12);
    tab.lineTo(16, 12);
    tab.lineTo(19, 16);
    tab.lineTo(40, 16);
    tab.lineTo(40, 40);
    tab.lineTo(4, 40);
    tab.closeSubpath();
    // The back of the folder: the outline rises to the tab between x 4 and 16, then slopes to the
    // top edge at y 16.
    p.drawPath(tab);
    p.setBrush(Blue);
    QPainterPath front;
    front.moveTo(4, 40);
    front.lineTo(9, 21);
    front.lineTo(45, 21);
    front.lineTo(40, 40);
    front.closeSubpath();
    // The front slants from its bottom-left corner and covers the back below y 21, leaving the tab
    // and the back's top showing.
    p.drawPath(front);
    // the pencil, lying across the folder
    p.save();
    // The pencil is drawn in its own coordinates, with the origin at the base of its point, moved
    // to (30, 22) and turned 45 degrees counter-clockwise; restore undoes both.
    p.translate(30, 22);
    p.rotate(-45);
    p.setBrush(Yellow);
    p.drawRect(QRectF(-3, -20, 6, 22));
    p.setBrush(QColor(240, 200, 160));
    QPolygonF point;
    point << QPointF(-3, 2) << QPointF(3, 2) << QPointF(0, 9);
    p.drawPolygon(point);
    p.setBrush(Red);
    p.drawRect(QRectF(-3, -24, 6, 4));
    p.restore();
}

void printer(QPainter& p)
{
    p.setPen(QPen(DarkGrey, 1));
    p.setBrush(Paper);
    p.drawRect(QRectF(14, 5, 20, 16));                // sheet going in
    p.setBrush(LightGrey);
    p.drawRoundedRect(QRectF(5, 18, 38, 18), 3, 3);   // body
    p.setBrush(MidGrey);
    p.drawRect(QRectF(9, 33, 30, 6));                 // tray
    p.setBrush(Paper);
    p.drawRect(QRectF(12, 36, 24, 8));                // printed sheet
    p.setBrush(Green);
    p.drawEllipse(QRectF(36, 22, 4, 4));              // light
    p.setPen(QPen(DarkGrey, 1));
    p.drawLine(QPointF(16, 9), QPointF(30, 9));
    p.drawLine(QPointF(16, 13), QPointF(28, 13));
}

void printerWithBolt(QPainter& p)
{
    // Reuses the whole printer, then draws the bolt over it.
    printer(p);
    p.setPen(QPen(QColor(150, 110, 0), 1));
    p.setBrush(Yellow);
    QPolygonF bolt;
    // Seven points trace the zigzag bolt from the top edge down to y 33 and back up.
    bolt << QPointF(30, 1) << QPointF(20, 20) << QPointF(27, 20) << QPointF(22, 33) << QPointF(36, 13)
         << QPointF(29, 13) << QPointF(35, 1);
    p.drawPolygon(bolt);
}

void envelopeWithArrow(QPainter& p)
{
    p.setPen(QPen(DarkGrey, 1));
    p.setBrush(Paper);
    p.drawRect(QRectF(3, 14, 34, 24));
    p.drawLine(QPointF(3, 14), QPointF(20, 28));
    p.drawLine(QPointF(37, 14), QPointF(20, 28));
    p.setPen(QPen(QColor(20, 100, 30), 1));
    p.setBrush(Green);
    QPolygonF arrow;
    arrow << QPointF(26, 30) << QPointF(36, 30) << QPointF(36, 24) << QPointF(46, 34) << QPointF(36, 44)
          << QPointF(36, 38) << QPointF(26, 38);
    p.drawPolygon(arrow);
}

void arrowBack(QPainter& p)
{
    // The shaft is a thick stroke with round caps and no fill, so the path is drawn open rather
    // than filled.
    p.setPen(QPen(Red, 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath curve;
    curve.moveTo(36, 40);
    // The curve starts low on the right, bulges outward and ends at (22, 12), in the middle of the
    // base of the head drawn next (x 22, y 2 to 23).
    curve.cubicTo(50, 30, 42, 8, 22, 12);
    p.drawPath(curve);
    p.setPen(QPen(QColor(140, 20, 20), 1));
    p.setBrush(Red);
    QPolygonF head;
    head << QPointF(6, 13) << QPointF(22, 2) << QPointF(22, 23);
    p.drawPolygon(head);
}

void openBookWithLens(QPainter& p)
{
    p.setPen(QPen(DarkGrey, 1));
    p.setBrush(Blue);
    p.drawRect(QRectF(3, 12, 40, 26));                // covers
    p.setBrush(Paper);
    QPainterPath left;
    left.moveTo(23, 14);
    left.quadTo(14, 9, 5, 12);
    left.lineTo(5, 35);
    left.quadTo(14, 32, 23, 37);
    left.closeSubpath();
    p.drawPath(left);
    QPainterPath right;
    right.moveTo(23, 14);
    right.quadTo(32, 9, 41, 12);
    right.lineTo(41, 35);
    right.quadTo(32, 32, 23, 37);
    right.closeSubpath();
    p.drawPath(right);
    p.setPen(QPen(MidGrey, 1));
    // Four lines of text on each page, at y 18, 22, 26 and 30.
    for (int y = 18; y <= 30; y += 4) {
        p.drawLine(QPointF(8, y), QPointF(20, y));
        p.drawLine(QPointF(26, y), QPointF(38, y));
    }
    // the magnifying glass
    p.setPen(QPen(QColor(110, 70, 30), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(38, 38), QPointF(45, 45));
    p.setPen(QPen(DarkGrey, 3));
    // The lens has alpha 170 of 255, so the page lines show through it.
    p.setBrush(QColor(200, 230, 255, 170));
    p.drawEllipse(QPointF(32, 32), 8, 8);
}

void powerSymbol(QPainter& p)
{
    p.setPen(QPen(QColor(140, 20, 20), 1));
    p.setBrush(Red);
    p.drawEllipse(QRectF(3, 3, 42, 42));
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // drawArc takes angles in sixteenths of a degree, hence the factors of 16; the negative span
    // sweeps clockwise.
    p.drawArc(QRectF(13, 13, 22, 22), 120 * 16, -240 * 16);
    p.drawLine(QPointF(24, 9), QPointF(24, 23));
}

void floppyDisk(QPainter& p)
{
    p.setPen(QPen(DarkGrey, 1));
    p.setBrush(QColor(50, 50, 60));
    QPainterPath body;
    body.moveTo(5, 5);
    body.lineTo(38, 5);
    body.lineTo(43, 10);
    body.lineTo(43, 43);
    body.lineTo(5, 43);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(MidGrey);
    p.drawRect(QRectF(13, 5, 20, 13));                // shutter
    p.setBrush(QColor(50, 50, 60));
    // A dark slot drawn over the shutter.
    p.drawRect(QRectF(26, 7, 5, 9));
    p.setBrush(Paper);
    p.drawRect(QRectF(10, 24, 28, 19));               // label
    p.setPen(QPen(LightBlue, 1));
    p.drawLine(QPointF(13, 30), QPointF(35, 30));
    p.drawLine(QPointF(13, 35), QPointF(35, 35));
}

QIcon draw(void (*painter)(QPainter&))
{
    QPixmap pixmap(Size, Size);
    // A new QPixmap's contents are undefined, so it is cleared to transparent before drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    painter(p);
    // The painter is ended before the pixmap is copied into the icon, so all drawing is finished
    // first.
    p.end();
    return QIcon(pixmap);
}
} // namespace

std::array<QIcon, 9> InvoiceToolbarImages()
{
    // The order of the array is the order the toolbar uses, as listed with the declaration.
    return {draw(closedBook),       draw(folderWithPencil), draw(printerWithBolt),
            draw(printer),          draw(envelopeWithArrow), draw(arrowBack),
            draw(openBookWithLens), draw(powerSymbol),       draw(floppyDisk)};
}
