#pragma once

#include <QFrame>
#include <QImage>
#include <QRectF>

// The logo preview: a sunken box that shows a picture either at its own size from its top-left
// corner, cut off by the box's edges, or fitted into the box with its proportions kept and centred
// (RidimensionaImmagine). It reads no more of the picture than it can show (LeggiImmagine): the
// top-left part the box holds at the picture's own size, and the whole picture scaled down to the
// box, so that a large picture previews. It keeps what it shows across repaints.
class AnteprimaLogo : public QFrame {
    Q_OBJECT
public:
    explicit AnteprimaLogo(QWidget* parent = nullptr);

    // Reads the picture at `percorso`, without showing it yet: true when it is read. A file that
    // cannot be the logo (EsaminaLogo, told before any of it is decoded) or whose picture cannot
    // be read leaves the box with the picture it had, and `errore` gets the message that refuses
    // it (RifiutoLogo).
    bool carica(const QString& percorso, QString* errore = nullptr);
    // Shows the picture read, at its own size or fitted.
    void mostra();
    void mostraAdattata();
    // Forgets the picture.
    void svuota();

    bool vuota() const { return !m_mostrata; }
    bool adattata() const { return m_adattata; }
    // The picture's own size; empty when none is read.
    QSize dimensione() const { return m_dimensione; }
    // Where the picture is painted, in the box's pixels; empty when nothing is painted.
    QRectF riquadro() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the whole picture goes when fitted into the box; empty when it cannot be.
    QRectF adattamento(const QSize& dimensione) const;

    QSize m_dimensione;
    QImage m_parte;    // the top-left part that the box shows at the picture's own size
    QImage m_ridotta;  // the whole picture, no larger than it shows fitted
    bool m_mostrata = false;
    bool m_adattata = false;
};
