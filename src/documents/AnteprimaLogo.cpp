#include "documents/AnteprimaLogo.h"

#include "documents/RidimensionaImmagine.h"
#include "platform/Convert.h"

#include <QPainter>

AnteprimaLogo::AnteprimaLogo(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void AnteprimaLogo::mostra(const QImage& immagine)
{
    m_immagine = immagine;
    m_adattata = false;
    update();
}

void AnteprimaLogo::mostraAdattata(const QImage& immagine)
{
    m_immagine = immagine;
    m_adattata = true;
    update();
}

void AnteprimaLogo::svuota()
{
    m_immagine = QImage();
    m_adattata = false;
    update();
}

QRectF AnteprimaLogo::riquadro() const
{
    const QRect interno = contentsRect();
    if (m_immagine.isNull())
        return QRectF();
    if (!m_adattata)
        return QRectF(interno.topLeft(), QSizeF(m_immagine.size()));
    // The fitting works in twips, as the box's design does.
    const std::optional<RiquadroImmagine> r =
        RidimensionaImmagine(float(m_immagine.width() * TwipsPerPixel), float(m_immagine.height() * TwipsPerPixel),
                             float(interno.width() * TwipsPerPixel), float(interno.height() * TwipsPerPixel));
    if (!r)
        return QRectF();
    return QRectF(interno.x() + r->x / TwipsPerPixel, interno.y() + r->y / TwipsPerPixel,
                  r->larghezza / TwipsPerPixel, r->altezza / TwipsPerPixel);
}

void AnteprimaLogo::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const QRectF dove = riquadro();
    if (dove.isEmpty())
        return;
    QPainter p(this);
    p.setClipRect(contentsRect());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(dove, m_immagine);
}
