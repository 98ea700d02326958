/*
 * The base for the help notes fixes the window's size from twips and fills it with the note
 * colour. It draws a one-pixel black frame over the painted background and closes through the
 * subclass's chiudi() on any key that types a character. Subclasses call the crea helpers to place
 * the title band and the links.
 */
#include "platform/NotaGialla.h"

#include <QKeyEvent>
#include <QPainter>

NotaGialla::NotaGialla(QWidget* parent, int larghezza, int altezza)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setFixedSize(TwipsRect(0, 0, larghezza, altezza).size());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(VbColor(0x00FFFF)));
    setPalette(pal);
}

QLabel* NotaGialla::creaTitolo(int larghezza)
{
    auto* titolo = Crea<QLabel>(this, "LabelTitolo", {0, 0, larghezza, 255});
    titolo->setText(QStringLiteral(" Guida"));
    titolo->setFont(FontPunti(QStringLiteral("Arial"), 8.25, true));
    titolo->setAutoFillBackground(true);
    QPalette pal = titolo->palette();
    pal.setColor(QPalette::Window, QColor(VbColor(0x00C0C0)));
    pal.setColor(QPalette::WindowText, Qt::white);
    titolo->setPalette(pal);
    return titolo;
}

LinkLabel* NotaGialla::creaX(const char* name, const QRect& twips)
{
    auto* x = Crea<LinkLabel>(this, name, twips);
    x->setText(QStringLiteral("X"));
    x->setFont(FontPunti(QStringLiteral("Tahoma"), 8.25));
    x->setTextColor(Qt::white);
    x->setAlignment(Qt::AlignCenter);
    return x;
}

LinkLabel* NotaGialla::creaChiudi(const char* name, int left, int top)
{
    auto* chiudi = new LinkLabel(QStringLiteral("Chiudi"), this);
    chiudi->setObjectName(QLatin1String(name));
    chiudi->setFont(FontPunti(QStringLiteral("Arial"), 8.25, true));
    chiudi->setCursor(Qt::PointingHandCursor);
    chiudi->adjustSize();
    chiudi->move(Twips(left), Twips(top));
    return chiudi;
}

void NotaGialla::keyPressEvent(QKeyEvent* event)
{
    // Keys that type nothing (arrows, Shift and the like) leave the note open.
    event->accept();
    // QDialog's own key handling is never called, so Esc and Enter close the note only through
    // chiudi(), never through reject or a default button.
    if (!event->text().isEmpty())
        chiudi();
}

void NotaGialla::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(Qt::black);
    // A one-pixel rectangle the size of the widget would put its right and bottom edges just
    // outside; shrinking by one keeps them visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
