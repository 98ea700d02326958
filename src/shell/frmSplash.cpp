/*
 * Builds the splash screen: a white frameless window the start picture fills, with the version, a
 * waiting text and a grey border laid over it. Form_Load sets the texts, starts a 30 ms timer,
 * shows the wait cursor and centres the window. Each tick adds 2 to the count, so the waiting text
 * changes on the 41st tick (count 82) and the main window is shown on the 51st (count 102), about
 * 1.5 seconds in.
 */
#include "frmSplash.h"

#include "MDIForm1.h"
#include "base/platform/AppInfo.h"
#include "platform/Artwork.h"
#include "platform/FormUtil.h"

frmSplash::frmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(AppName);
    setFixedSize(TwipsRect(0, 0, 4500, 2880).size());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(ImmagineAvvio());
    // The size is already fixed, so width() and height() give the final window size.
    Picture1->setGeometry(0, 0, width(), height());

    lblversion = Crea<QLabel>(this, "lblversion", {120, 1320, 4260, 210});
    lblversion->setFont(FontPunti(QStringLiteral("Verdana"), 8.25));

    LabelAttesa = Crea<QLabel>(this, "LabelAttesa", {120, 2520, 4215, 255});
    LabelAttesa->setFont(FontPunti(QStringLiteral("Tahoma"), 8.25));

    // A thin border: the picture fills the whole window.
    auto* border = new QLabel(this);
    border->setGeometry(0, 0, width(), height());
    border->setStyleSheet(QStringLiteral("border: 1px solid #808080;"));
    // Made after the labels so it lies on top; it lets mouse events through to what is below.
    border->setAttribute(Qt::WA_TransparentForMouseEvents);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(30);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
}

void frmSplash::Form_Load()
{
    LabelAttesa->setText(QStringLiteral("Caricamento Sessione..."));
    Timer1->start();
    setCursor(Qt::WaitCursor);
    // Reset at each load, so a splash loaded again counts from zero.
    m_contatore = 0;
    lblversion->setText(QStringLiteral("Version ") + VersionText());
    CentraFinestra(this);
}

void frmSplash::Timer1_Timer()
{
    m_contatore += 2;
    if (m_contatore > 80)
        LabelAttesa->setText(QStringLiteral("Ripristino connessione database...attendere!"));
    if (m_contatore > 100) {
        // Stopped first, so no further tick runs while the main window loads.
        Timer1->stop();
        // Loading the main window runs its whole load sequence, which closes this window.
        MDIForm1::instance().show();
    }
}
