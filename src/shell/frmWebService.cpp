/*
 * Builds and runs the update window. The constructor lays out a top band holding a five-button
 * toolbar and a caption, a grey strip with the version banner, and a browser that stays hidden
 * until Form_Load. Form_Load starts the banner timer, opens the updates page and writes 0 and
 * today's date into the main window's setting holders. Toolbar clicks are dispatched on the text
 * key kept in each action's data. Resizing stretches browser, strip and band to the window width,
 * and Form_QueryUnload stops the timer and unloads the wait window.
 */
#include "frmWebService.h"

#include "IndirizziWeb.h"
#include "MDIForm1.h"
#include "Oggi.h"
#include "base/platform/AppInfo.h"
#include "base/platform/Regional.h"
#include "platform/Artwork.h"
#include "platform/SettingsHolders.h"
#include "platform/frmAttesa.h"

#include <QAction>
#include <QLayout>
#include <QToolButton>

frmWebService::frmWebService()
{
    setObjectName(QStringLiteral("frmWebService"));
    setWindowTitle(QStringLiteral("Brevalto 4 - Verifica Aggiornamenti"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    resize(TwipsRect(0, 0, 11220, 8745).size());

    CoolBar1 = Crea<QFrame>(this, "CoolBar1", {0, 0, 11230, 855});
    CoolBar1->setFrameShape(QFrame::StyledPanel);
    CoolBar1->setFrameShadow(QFrame::Raised);

    Toolbar1 = new QToolBar(CoolBar1);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setIconSize(QSize(20, 20));
    Toolbar1->setFont(FontPunti(QStringLiteral("Tahoma"), 8.25));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->layout()->setSpacing(0);
    Toolbar1->layout()->setContentsMargins(0, 0, 0, 0);
    // Each key serves as caption, icon name, object name and data; Toolbar1_ButtonClick and
    // pulsante match on the data, so a renamed key must change there too.
    for (const char* key : {"Verifica", "Indietro", "Aggiorna", "Avanti", "Chiudi"}) {
        QAction* button = Toolbar1->addAction(IconaBrowser(QLatin1String(key)), QLatin1String(key));
        button->setObjectName(QLatin1String(key));
        button->setData(QLatin1String(key));
        // Five buttons side by side in the band left of the caption.
        Toolbar1->widgetForAction(button)->setFixedWidth(Twips(795));
    }
    // Five 795-twip buttons take 3975 twips; the toolbar runs from 60 to 4170, just left of Label1
    // at 4200.
    Toolbar1->setGeometry(Twips(60), Twips(30), Twips(4110), Twips(795));
    connect(Toolbar1, &QToolBar::actionTriggered, this, &frmWebService::Toolbar1_ButtonClick);

    Label1 = new QLabel(
        QStringLiteral("Verifica il tuo numero di versione con quello sul sito e se disponibile scarica la versione "
                       "aggiornata"),
        CoolBar1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(FontPunti(QStringLiteral("Tahoma"), 8.25));
    Label1->setWordWrap(true);
    Label1->setGeometry(TwipsRect(4200, 120, 3975, 660));

    Shape1 = Rettangolo(this, "Shape1", QRect(120, 960, 10680, 540), 0xC0C0C0);

    labelVersion = new QLabel(QStringLiteral("Versione corrente"), this);
    labelVersion->setObjectName(QStringLiteral("labelVersion"));
    labelVersion->setFont(FontPunti(QStringLiteral("Verdana"), 9.75, true));
    QPalette pal = labelVersion->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    labelVersion->setPalette(pal);
    labelVersion->setGeometry(TwipsRect(480, 1080, 8535, 255));

    WebBrowser1 = Crea<WebBrowser>(this, "WebBrowser1", {120, 1680, 10860, 6495});
    // Kept hidden until Form_Load has started navigating.
    WebBrowser1->setVisible(false);

    TimerBannerVersion = new QTimer(this);
    TimerBannerVersion->setObjectName(QStringLiteral("TimerBannerVersion"));
    TimerBannerVersion->setInterval(20);
    connect(TimerBannerVersion, &QTimer::timeout, this, &frmWebService::TimerBannerVersion_Timer);
}

void frmWebService::Form_Load()
{
    TimerBannerVersion->start();
    WebBrowser1->Navigate(QUrl(IndirizzoPaginaAggiornamenti()));
    WebBrowser1->setVisible(true);
    SettingsHolders& h = Holders();
    h.txtGiorniTraCuiAvvisare->setText(QStringLiteral("0"));
    h.txtDataUltimoAggiornamento->setText(FormatDate(Oggi()));
}

bool frmWebService::Form_QueryUnload()
{
    TimerBannerVersion->stop();
    frmAttesa::unload();
    return true;
}

void frmWebService::Mostra()
{
    // No centre is passed here; showEvent centres the window on the main window when it is loaded.
    MostraModale<frmWebService>();
}

QAction* frmWebService::pulsante(const QString& key) const
{
    // Linear search over the toolbar's actions; a key no action carries gives nullptr.
    for (QAction* a : Toolbar1->actions()) {
        if (a->data().toString() == key)
            return a;
    }
    return nullptr;
}

void frmWebService::Toolbar1_ButtonClick(QAction* button)
{
    // A key that matches none of the five does nothing.
    const QString key = button->data().toString();
    if (key == QLatin1String("Verifica"))
        WebBrowser1->Navigate(QUrl(IndirizzoWebService()));
    else if (key == QLatin1String("Indietro"))
        WebBrowser1->GoBack();
    else if (key == QLatin1String("Aggiorna"))
        WebBrowser1->Refresh();
    else if (key == QLatin1String("Avanti"))
        WebBrowser1->GoForward();
    else if (key == QLatin1String("Chiudi"))
        unload();
}

void frmWebService::TimerBannerVersion_Timer()
{
    // Each 20 ms tick shows the first c characters of the banner and then raises c. When c reaches
    // 40 the timer stops after the tick that showed 39 characters. A later opening that finds c at
    // 40 sets it to 0 on its first tick, so the typing starts over from empty.
    qint16& c = s_contatoreBanner;
    if (c != 40) {
        const QString banner = QStringLiteral("Versione installata: ") + VersionText();
        labelVersion->setText(banner.left(c));
        ++c;
    } else {
        c = 0;
    }
    if (c == 40)
        TimerBannerVersion->stop();
}

void frmWebService::showEvent(QShowEvent* event)
{
    FinestraModale::showEvent(event);
    // With no main window loaded, nullptr is passed as the window to centre on.
    CentraFinestra(this, MDIForm1::isLoaded() ? &MDIForm1::instance() : nullptr);
}

void frmWebService::resizeEvent(QResizeEvent* event)
{
    FinestraModale::resizeEvent(event);
    Form_Resize();
}

void frmWebService::Form_Resize()
{
    const int w = LarghezzaEsterna(this);
    const int h = AltezzaEsterna(this);
    const QRect browser = WebBrowser1->geometry();
    // The browser keeps 360 twips of width and 2250 of height for margins, band and strip. An
    // outer size of 11220 by 8745 twips gives 10860 by 6495, the constructor's own browser size.
    // Below 2250 twips of height the current height is kept rather than a negative one.
    WebBrowser1->resize(Twips(w - 360), h - 2250 >= 0 ? Twips(h - 2250) : browser.height());
    Shape1->resize(Twips(w - 360), Shape1->height());
    // The band is 10 twips wider than the window.
    CoolBar1->resize(Twips(w + 10), CoolBar1->height());
    // The window is never narrower than 11000 twips, frame included.
    setMinimumWidth(Twips(11000) - SpessoreCornice(this).width());
}
