#pragma once

#include <QFrame>
#include <QImage>
#include <QRectF>

// The logo preview: a sunken box that shows a picture either at its own size from its top-left
// corner, cut off by the box's edges, or fitted into the box with its proportions kept and centred
// (RidimensionaImmagine). It keeps what it shows across repaints.
class AnteprimaLogo : public QFrame {
    Q_OBJECT
public:
    explicit AnteprimaLogo(QWidget* parent = nullptr);

    void mostra(const QImage& immagine);
    void mostraAdattata(const QImage& immagine);
    void svuota();

    bool vuota() const { return m_immagine.isNull(); }
    bool adattata() const { return m_adattata; }
    // Where the picture is painted, in the box's pixels; empty when nothing is painted.
    QRectF riquadro() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_immagine;
    bool m_adattata = false;
};
