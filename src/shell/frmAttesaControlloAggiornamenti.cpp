#include "frmAttesaControlloAggiornamenti.h"

#include "Artwork.h"
#include "IndirizziWeb.h"
#include "MDIForm1.h"


frmAttesaControlloAggiornamenti::frmAttesaControlloAggiornamenti()
    : FinestraModale(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAttesaControlloAggiornamenti"));
    setWindowTitle(QStringLiteral("Verifica Aggiornamenti"));
    setFixedSize(TwipsRect(0, 0, 4590, 1590).size());
    setAutoFillBackground(true);
    Rettangolo(this, "Shape1", QRect(60, 60, 4470, 1470), 0xC0C0C0);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipsRect(240, 180, 600, 720));
    Picture1->setPixmap(EmblemaBrevalto(Picture1->size()));

    Label1 = new QLabel(QStringLiteral("Collegamento a ") + HostSitoProduttore(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(FontPunti(QStringLiteral("Arial"), 8.25));
    Label1->setGeometry(TwipsRect(1080, 240, 3300, 255));

    Label2 = new QLabel(QStringLiteral("Verifica Aggiornamenti..."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(FontPunti(QStringLiteral("Arial"), 9.75));
    Label2->setGeometry(TwipsRect(1080, 600, 3300, 300));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(TwipsRect(360, 1080, 3855, 255));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(30);
    connect(Timer1, &QTimer::timeout, this, &frmAttesaControlloAggiornamenti::Timer1_Timer);
}

void frmAttesaControlloAggiornamenti::Form_Load()
{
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
        Timer1->stop();
        frmAttesaControlloAggiornamenti::unload();
    }
}
