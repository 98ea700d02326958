/*
 * Loads, keeps and paints the logo preview. carica checks the file, reads only the top-left part
 * the box can hold and, when the picture is larger, reads a second copy scaled to its fitted size.
 * mostra and mostraAdattata only choose which of the two images paintEvent draws, and svuota drops
 * both. riquadro and adattamento turn the chosen mode into the rectangle that is painted.
 */
#include "documents/AnteprimaLogo.h"

#include "base/documents/RidimensionaImmagine.h"
#include "base/platform/Convert.h"
#include "documents/LetturaImmagine.h"

#include <QImageReader>
#include <QPainter>

#include <cmath>

AnteprimaLogo::AnteprimaLogo(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

bool AnteprimaLogo::carica(const QString& percorso, QString* errore)
{
    // Writes the message only when a target was given and always returns false, so each refusal is
    // a single return.
    auto rifiuta = [&](const QString& motivo) {
        if (errore)
            *errore = RifiutoLogo(percorso, motivo);
        return false;
    };
    const EsameLogo esame = EsaminaLogo(percorso);
    if (!esame.motivo.isEmpty())
        return rifiuta(esame.motivo);
    QImageReader lettore(percorso);
    const QSize dimensione = esame.dimensione;
    // For example, a 2000x1500 picture in a 300x200 box is clipped to its top-left 300x200; a
    // 200x100 picture fits, so no clip is set and the whole picture is read.
    const QSize mostrata = dimensione.boundedTo(contentsRect().size());
    if (mostrata != dimensione)
        lettore.setClipRect(QRect(QPoint(0, 0), mostrata));
    const QImage parte = LeggiImmagine(lettore);
    if (parte.isNull())
        return rifiuta(MotivoImmagineIlleggibile(lettore));
    QImage ridotta = parte;
    // The part read is smaller than the picture only when it was clipped above.
    if (parte.size() != dimensione) {
        // Larger than the box: the whole picture is read again, at the size it shows fitted.
        const QRectF adattata = adattamento(dimensione);
        // Rounding up avoids sampling below the fitted size: a fit of 299.4x224.6 reads 300x225,
        // never less than 1x1 and never more than the picture's own size.
        const QSize scalata = QSize(int(std::ceil(adattata.width())), int(std::ceil(adattata.height())))
                                  .expandedTo(QSize(1, 1))
                                  .boundedTo(dimensione);
        QImageReader perRidurre(percorso);
        perRidurre.setScaledSize(scalata);
        ridotta = LeggiImmagine(perRidurre);
        if (ridotta.isNull())
            return rifiuta(MotivoImmagineIlleggibile(perRidurre));
    }
    // The three members are replaced together, and only after every read has succeeded.
    m_dimensione = dimensione;
    m_parte = parte;
    m_ridotta = ridotta;
    m_mostrata = false;
    update();
    return true;
}

void AnteprimaLogo::mostra()
{
    // Nothing is shown until a picture has been read.
    m_mostrata = !m_dimensione.isEmpty();
    m_adattata = false;
    update();
}

void AnteprimaLogo::mostraAdattata()
{
    m_mostrata = !m_dimensione.isEmpty();
    m_adattata = true;
    update();
}

void AnteprimaLogo::svuota()
{
    m_dimensione = QSize();
    m_parte = QImage();
    m_ridotta = QImage();
    m_mostrata = false;
    m_adattata = false;
    update();
}

QRectF AnteprimaLogo::adattamento(const QSize& dimensione) const
{
    const QRect interno = contentsRect();
    // The fitting works in twips, as the box's design does.
    const std::optional<RiquadroImmagine> r =
        RidimensionaImmagine(float(dimensione.width() * TwipsPerPixel), float(dimensione.height() * TwipsPerPixel),
                             float(interno.width() * TwipsPerPixel), float(interno.height() * TwipsPerPixel));
    if (!r)
        return QRectF();
    // The offsets returned by RidimensionaImmagine are relative to the box's inside, so they are
    // shifted by its top-left corner.
    return QRectF(interno.x() + r->x / TwipsPerPixel, interno.y() + r->y / TwipsPerPixel,
                  r->larghezza / TwipsPerPixel, r->altezza / TwipsPerPixel);
}

QRectF AnteprimaLogo::riquadro() const
{
    if (!m_mostrata)
        return QRectF();
    if (!m_adattata)
        return QRectF(contentsRect().topLeft(), QSizeF(m_dimensione));
    return adattamento(m_dimensione);
}

void AnteprimaLogo::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const QRectF dove = riquadro();
    if (dove.isEmpty())
        return;
    QPainter p(this);
    // The clip keeps a picture shown at its own size from painting over the frame's border.
    p.setClipRect(contentsRect());
    if (m_adattata) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The reduced copy is already close to the fitted size, so smoothing only covers the small
        // difference in scale.
        p.drawImage(dove, m_ridotta);
    } else {
        p.drawImage(dove.topLeft(), m_parte);
    }
}
