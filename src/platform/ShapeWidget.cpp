/*
 * Paints a ShapeWidget's rectangle from its kind and its two colours, repainting at each colour
 * change, and gives a window's group boxes a shared style sheet.
 */
#include "ShapeWidget.h"

#include <QGroupBox>
#include <QPainter>

ShapeWidget::ShapeWidget(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::setFillColor(const QColor& color)
{
    m_fill = color;
    update();
}

void ShapeWidget::setBorderColor(const QColor& color)
{
    m_border = color;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Only the rounded corners need smoothing; straight edges stay sharp on the pixel grid.
    painter.setRenderHint(QPainter::Antialiasing, m_kind == RoundedRectangle);
    painter.setPen(m_border.isValid() ? QPen(m_border, 1) : QPen(Qt::NoPen));
    painter.setBrush(m_fill.isValid() ? QBrush(m_fill) : QBrush(Qt::NoBrush));
    // The half-pixel inset keeps the 1-pixel border inside the widget. For example, a 100 by 20
    // widget gets a 99 by 19 box from (0.5, 0.5).
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_kind == RoundedRectangle) {
        // Corners in proportion to the shorter side, as the rounded shapes of forms draw them.
        const qreal radius = qMin(box.width(), box.height()) / 6.0;
        painter.drawRoundedRect(box, radius, radius);
    } else {
        painter.drawRect(box);
    }
}

void SetFrameLook(QWidget* window)
{
    // Frames are found at any depth; a frame added afterwards keeps its own look.
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        frame->setStyleSheet(QStringLiteral(
            "QGroupBox { border: 1px solid #c0c0c0; border-radius: 2px; margin-top: 7px; }"
            "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px;"
            " padding: 0px 2px; }"));
    }
}
