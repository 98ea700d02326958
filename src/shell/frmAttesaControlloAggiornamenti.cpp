/*
 * Shows a short wait before the update window. A timer fills a progress bar: Form_Load resets the
 * count and starts the timer, and each 30 ms tick adds 2. Tick 50 reaches 100, and tick 51 gives
 * 102, which passes the test. The timer then stops and the window unloads itself, about 1.5 s
 * after loading.
 */
#include "frmAttesaControlloAggiornamenti.h"

#include "IndirizziWeb.h"
#include "MDIForm1.h"
#include "platform/Artwork.h"


frmAttesaControlloAggiornamenti::frmAttesaControlloAggiornamenti()
    : FinestraModale(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAttesaControlloAggiornamenti"));
    setWindowTitle(QStringLiteral("Verifica Aggiornamenti"));
    setFixedSize(TwipsRect(0, 0, 4590, 1590).size());
    setAutoFillBackground(true);
    Rettangolo(this, "Shape1", QRect(60, 60, 4470, 1470), 0xC0C0C0);

    Picture1 = Crea<QLabel>(this, "Picture1", {240, 180, 600, 720});
    Picture1->setPixmap(EmblemaBrevalto(Picture1->size()));

    Label1 = Crea<QLabel>(this, "Label1", {1080, 240, 3300, 255});
    Label1->setText(QStringLiteral("Collegamento a ") + HostSitoProduttore());
    Label1->setFont(FontPunti(QStringLiteral("Arial"), 8.25));

    Label2 = Crea<QLabel>(this, "Label2", {1080, 600, 3300, 300});
    Label2->setText(QStringLiteral("Verifica Aggiornamenti..."));
    Label2->setFont(FontPunti(QStringLiteral("Arial"), 9.75));

    ProgressBar1 = Crea<QProgressBar>(this, "ProgressBar1", {360, 1080, 3855, 255});
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // With steps of 2, this interval sets how long the bar takes to fill.
    Timer1->setInterval(30);
    connect(Timer1, &QTimer::timeout, this, &frmAttesaControlloAggiornamenti::Timer1_Timer);
}

void frmAttesaControlloAggiornamenti::Form_Load()
{
    // Resetting here means each load starts from an empty bar, even if the instance is reused.
    m_contatore = 0;
    Timer1->start();
    CentraFinestra(this, FinestraPrincipale());
}

void frmAttesaControlloAggiornamenti::Timer1_Timer()
{
    m_contatore += 2;
    // 102 lies beyond the bar's range: the bar refuses it and stays full.
    ProgressBar1->setValue(m_contatore);
    if (m_contatore > 100) {
        // Stopped before unloading, so no further tick arrives for the closed window.
        Timer1->stop();
        frmAttesaControlloAggiornamenti::unload();
    }
}
