#pragma once

#include <QColor>
#include <QWidget>

// A drawn rectangle, plain or with rounded corners, that windows place behind their controls as
// a bar, a badge or an outline. It takes no mouse input: clicks reach what lies behind it. An
// invalid fill colour leaves the inside transparent, an invalid border colour draws no border.
class ShapeWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
public:
    enum Kind { Rectangle, RoundedRectangle };

    explicit ShapeWidget(Kind kind, QWidget* parent = nullptr);

    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor& color);
    QColor borderColor() const { return m_border; }
    void setBorderColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    QColor m_fill;
    QColor m_border;
};

// Gives the frames (group boxes) inside `window` the look of a form's frame: the caption sits on
// the top border, and the frame's controls are placed from its outer top-left corner.
void SetFrameLook(QWidget* window);

// A colour written as one number &HBBGGRR: blue in the high byte, red in the low one.
constexpr QRgb VbColor(unsigned bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
