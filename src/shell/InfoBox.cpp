/*
 * Builds the pieces that the about and author boxes share. Each function creates its widgets as
 * children of the widget it is given, converts twip positions with Twips, sets fonts and colours,
 * and returns the widgets so the box can connect their signals. PreparaFinestraInfo reparents the
 * box itself to the main window when that window is loaded, and with no parent otherwise. It then
 * fixes the box's size.
 */
#include "InfoBox.h"

#include "MDIForm1.h"
#include "platform/FormUtil.h"

#include <QDialog>

TitoloProdotto CreaTitoloProdotto(QWidget* parent, QPoint primaRiga, QPoint secondaRiga, QPoint quattro,
                                  const char* secondaRigaName)
{
    const QFont titleFont = FontPunti(QStringLiteral("Comic Sans MS"), 9.75, true);
    // Colours are given as &HBBGGRR& values and go through VbColor. adjustSize runs before the
    // move so that the label fits its text wherever it is placed.
    auto colouredLabel = [&](const QString& text, const char* name, unsigned colour, const QFont& font, QPoint at) {
        auto* label = new QLabel(text, parent);
        label->setObjectName(QLatin1String(name));
        label->setFont(font);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, QColor(VbColor(colour)));
        label->setPalette(pal);
        label->adjustSize();
        label->move(Twips(at.x()), Twips(at.y()));
        return label;
    };
    TitoloProdotto t;
    t.lblProductName = colouredLabel(QStringLiteral("Brevalto"), "lblProductName", 0x808000, titleFont, primaRiga);
    t.secondaRiga = colouredLabel(QStringLiteral("Brevalto"), secondaRigaName, 0xC0C0C0, titleFont, secondaRiga);
    t.Label6 = colouredLabel(QStringLiteral("4"), "Label6", 0x0080FF,
                             FontPunti(QStringLiteral("Comic Sans MS"), 14.25, true), quattro);
    // The teal name lies over its silver echo.
    t.lblProductName->raise();
    return t;
}

QLabel* CreaEtichettaVersione(QWidget* parent, const QString& fontFamily, int bordoDestro, int top)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lblversion"));
    label->setFont(FontPunti(fontFamily, 8.25, true));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int width = 2400;
    // The left edge is bordoDestro minus the 2400-twip width, so the right edge lands on
    // bordoDestro. For example, bordoDestro 6000 gives a label from 3600 to 6000 twips.
    label->setGeometry(TwipsRect(bordoDestro - width, top, width, 255));
    return label;
}

void PreparaFinestraInfo(QDialog* box, int innerWidthTwips, int innerHeightTwips)
{
    // A child of the main window: not a window of its own in the task bar.
    box->setParent(FinestraPrincipale(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                             | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Because setParent replaces the window flags, the flags are passed together with the parent.
    // Otherwise the box would become a plain child widget.
    box->setFixedSize(TwipsRect(0, 0, innerWidthTwips, innerHeightTwips).size());
}

void CreaCorniceInfo(QWidget* box, const QRect& corniceTwips, int lineaTop)
{
    // The frame is sent behind everything already on the box, so it does not cover the content
    // laid over it.
    Rettangolo(box, "Shape1", corniceTwips, 0xC0C0C0)->lower();
    // The line is inset 240 twips on each side of the frame. For example, a frame at x 120 and
    // 4800 wide gives a line from 360, 4320 twips long.
    LineaOrizzontale(box, "Line1", corniceTwips.x() + 240, lineaTop, corniceTwips.width() - 480, 0xE0E0E0);
}

LinkLabel* CreaCollegamentoInfo(QWidget* box, const char* name, const QString& text, unsigned colour,
                                const QString& toolTip, QPoint at)
{
    auto* link = new LinkLabel(text, box);
    link->setObjectName(QLatin1String(name));
    link->setFont(FontPunti(QStringLiteral("Arial"), 8.25, true));
    link->setTextColor(QColor(VbColor(colour)));
    link->setCursor(Qt::PointingHandCursor);
    link->setToolTip(toolTip);
    link->adjustSize();
    link->move(Twips(at.x()), Twips(at.y()));
    return link;
}

QPushButton* CreaPulsanteOKInfo(QWidget* box, const QRect& twips)
{
    // "&" makes O the mnemonic, so Alt+O presses the button.
    QPushButton* ok = Pulsante(box, "cmdOK", QStringLiteral("&OK"), twips);
    ok->setFont(FontPunti(QStringLiteral("Arial"), 8.25, true));
    ok->setDefault(true);
    return ok;
}
