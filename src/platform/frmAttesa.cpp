#include "frmAttesa.h"

#include "platform/Artwork.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>

frmAttesa::frmAttesa() : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAttesa"));
    setFixedSize(TwipsRect(0, 0, 4575, 1200).size());
    setAutoFillBackground(true);
    Rettangolo(this, "Shape1", QRect(0, 0, 4575, 1200), 0x808080);

    Picture1 = Crea<QLabel>(this, "Picture1", {240, 240, 600, 720});
    Picture1->setPixmap(EmblemaBrevalto(Picture1->size()));

    Label1 = Crea<QLabel>(this, "Label1", {1080, 240, 3255, 720});
    Label1->setFont(FontPunti(QStringLiteral("Arial"), 8.25));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void frmAttesa::Form_Load() {}

void frmAttesa::Mostra(const QString& testo)
{
    frmAttesa& f = instance();
    f.Label1->setText(testo);
    CentraFinestra(&f);
    SopraFinestraPrincipale(&f);
    f.show();
    // The window system shows a new window only after it has answered, and a paint before that
    // goes nowhere. The wait is short and takes no input: the user's clicks stay queued.
    QElapsedTimer attesa;
    attesa.start();
    while (f.windowHandle() && !f.windowHandle()->isExposed() && attesa.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    f.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
