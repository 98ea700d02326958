/*
 * Builds the author box. It has the same frame, emblem, title and version line as the about box,
 * plus two heading/value pairs for programming and consulting. It also has an "e-mail" link that
 * starts a mail to the contact address. Form_Load sets the title and version and centres the
 * window. The OK button and the title-bar close button both unload the box. The link is underlined
 * while the pointer is over it, and the underline goes when the pointer moves back onto the
 * window.
 */
#include "frmAutore.h"

#include "IndirizziWeb.h"
#include "InfoBox.h"
#include "base/platform/AppInfo.h"
#include "platform/Artwork.h"
#include "platform/Launcher.h"

frmAutore::frmAutore()
{
    setObjectName(QStringLiteral("frmAutore"));
    PreparaFinestraInfo(this, 5085, 3660);
    SuMovimentoMouse(this, [this] { Form_MouseMove(); });
    CreaCorniceInfo(this, QRect(120, 120, 4845, 2880), 960);

    Picture1 = Crea<QLabel>(this, "Picture1", {360, 1200, 480, 600});
    Picture1->setPixmap(EmblemaBrevalto(Picture1->size()));

    const TitoloProdotto titolo = CreaTitoloProdotto(this, {360, 240}, {840, 480}, {2280, 360}, "Label2");
    lblProductName = titolo.lblProductName;
    Label2 = titolo.secondaRiga;
    Label6 = titolo.Label6;

    lblversion = CreaEtichettaVersione(this, QStringLiteral("Tahoma"), 4677, 540);

    // Each label sizes itself to its text and sits at a twip position; headings are bold, values
    // are plain.
    auto label = [this](const QString& text, const char* name, bool bold, int left, int top) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setFont(FontPunti(QStringLiteral("Arial"), 8.25, bold));
        l->adjustSize();
        l->move(Twips(left), Twips(top));
        return l;
    };
    lblDescription = label(QStringLiteral("Programmazione:"), "lblDescription", true, 1440, 1200);
    Label1 = label(QStringLiteral("Team Brevalto"), "Label1", false, 3360, 1200);
    Label3 = label(QStringLiteral("Consulenza:"), "Label3", true, 1680, 2040);
    Label5 = label(QStringLiteral("Team Brevalto"), "Label5", false, 3360, 2040);

    // The link's visible text is just "e-mail", while the address it uses comes from
    // IndirizzoEmailContatto.
    Label4 = CreaCollegamentoInfo(this, "Label4", QStringLiteral("e-mail"), 0xC00000, IndirizzoEmailContatto(),
                                  {4155, 1560});
    connect(Label4, &LinkLabel::mouseMoved, this, &frmAutore::Label4_MouseMove);
    connect(Label4, &LinkLabel::clicked, this, &frmAutore::Label4_Click);

    cmdOK = CreaPulsanteOKInfo(this, {3720, 3120, 1215, 375});
    connect(cmdOK, &QPushButton::clicked, this, &frmAutore::cmdOK_Click);
}

void frmAutore::Form_Load()
{
    setWindowTitle(QStringLiteral("Autore"));
    lblversion->setText(QStringLiteral("Version ") + VersionText());
    CentraFinestra(this);
}

void frmAutore::cmdOK_Click()
{
    frmAutore::unload();
}

void frmAutore::reject()
{
    // The title bar's close button goes through the same path as "OK".
    cmdOK_Click();
}

void frmAutore::Form_MouseMove()
{
    Label4->setUnderline(false);
}

void frmAutore::Label4_MouseMove()
{
    Label4->setUnderline(true);
}

void frmAutore::Label4_Click()
{
    // The address is handed to the helper that starts a mail, rather than opened as a web page.
    InviaEmailOAvvisa(IndirizzoEmailContatto());
}
