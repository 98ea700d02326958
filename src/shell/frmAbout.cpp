/*
 * Builds the program's about box and handles its few events. The constructor places every control
 * by hand, in twips, and wires the link and the OK button. Form_Load must run before the box is
 * shown: it fills in the window title and the version line and centres the window. Hovering works
 * in two halves: a move over the link underlines it, and a move over the window removes the
 * underline.
 */
#include "frmAbout.h"

#include "IndirizziWeb.h"
#include "InfoBox.h"
#include "base/platform/AppInfo.h"
#include "platform/Artwork.h"
#include "platform/Launcher.h"

#include <QUrl>

frmAbout::frmAbout()
{
    setObjectName(QStringLiteral("frmAbout"));
    PreparaFinestraInfo(this, 5925, 4620);
    // A move anywhere on the window clears the link's underline, so it lasts only while the
    // pointer stays over the link.
    SuMovimentoMouse(this, [this] { Form_MouseMove(); });
    CreaCorniceInfo(this, QRect(120, 120, 5685, 3780), 960);

    Picture1 = Crea<QLabel>(this, "Picture1", {240, 1200, 480, 600});
    Picture1->setPixmap(EmblemaBrevalto(Picture1->size()));

    // The helper builds the title labels together, and the form keeps each one in its own member.
    const TitoloProdotto titolo = CreaTitoloProdotto(this, {480, 240}, {960, 480}, {2400, 360}, "Label5");
    lblProductName = titolo.lblProductName;
    Label5 = titolo.secondaRiga;
    Label6 = titolo.Label6;

    // The version line's text is set in Form_Load, not here.
    lblversion = CreaEtichettaVersione(this, QStringLiteral("Arial"), 5431, 536);

    lblDescription = Etichetta(this, "lblDescription",
                               QStringLiteral("\"Brevalto\" è un applicazione concepita per gestire in modo semplice "
                                              "e intuitivo alcuni problemi riguardanti le procedure di fatturazione."),
                               {840, 1200, 4605, 810});
    lblDescription->setFont(FontPunti(QStringLiteral("Arial"), 8.25));
    lblDescription->setWordWrap(true);

    Label4 = new QLabel(QStringLiteral("Visita il sito di Brevalto:"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFont(FontPunti(QStringLiteral("Arial"), 8.25));
    Label4->adjustSize();
    Label4->move(Twips(480), Twips(3360));

    // The link shows the site's host name in a colour of its own and opens the full address.
    Labelsito = CreaCollegamentoInfo(this, "Labelsito", HostSitoProduttore(), 0xFF0000, IndirizzoSitoProduttore(),
                                     {4320, 3360});
    connect(Labelsito, &LinkLabel::mouseMoved, this, &frmAbout::Labelsito_MouseMove);
    connect(Labelsito, &LinkLabel::clicked, this, &frmAbout::Labelsito_Click);

    cmdOK = CreaPulsanteOKInfo(this, {4560, 4080, 1215, 375});
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

void frmAbout::Form_Load()
{
    setWindowTitle(QStringLiteral("Informazioni su ") + AppName);
    // The version is read on each load.
    lblversion->setText(QStringLiteral("Version ") + VersionText());
    // Called last, after the title and version are set.
    CentraFinestra(this);
}

void frmAbout::cmdOK_Click()
{
    frmAbout::unload();
}

void frmAbout::reject()
{
    // The title bar's close button closes the box as "OK" does.
    cmdOK_Click();
}

void frmAbout::Form_MouseMove()
{
    Labelsito->setUnderline(false);
}

void frmAbout::Labelsito_MouseMove()
{
    Labelsito->setUnderline(true);
}

void frmAbout::Labelsito_Click()
{
    ApriPaginaWeb(IndirizzoSitoProduttore());
}
