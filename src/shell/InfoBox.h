#pragma once

#include <QLabel>
#include <QPoint>
#include <QRect>

class LinkLabel;
class QDialog;
class QPushButton;

// What the about and author boxes share: the title block that lays the product name over two
// labels followed by a large "4", the version label, the frame around their content, their link
// and their "OK" button.
struct TitoloProdotto {
    QLabel* lblProductName;
    QLabel* secondaRiga;
    QLabel* Label6;
};

// Positions in twips: the first label, the second (a line lower and indented), the "4".
TitoloProdotto CreaTitoloProdotto(QWidget* parent, QPoint primaRiga, QPoint secondaRiga, QPoint quattro,
                                  const char* secondaRigaName);

// "Version 4.1.0", right-aligned so that its right edge lies at `bordoDestro` twips.
QLabel* CreaEtichettaVersione(QWidget* parent, const QString& fontFamily, int bordoDestro, int top);

// Window set-up common to both boxes: fixed size, not in the task bar, centred on the screen.
void PreparaFinestraInfo(QDialog* box, int innerWidthTwips, int innerHeightTwips);

// The silver frame around the content (in twips) and the light line under the title block.
void CreaCorniceInfo(QWidget* box, const QRect& corniceTwips, int lineaTop);

// The box's link: `text` in bold Arial 8.25 points of colour `colour` (&HBBGGRR&), with a pointing
// hand and `toolTip`, its top left corner at `at` (twips). The box connects its mouse move and
// click.
LinkLabel* CreaCollegamentoInfo(QWidget* box, const char* name, const QString& text, unsigned colour,
                                const QString& toolTip, QPoint at);

// The box's "&OK" button at `twips`, in bold Arial 8.25 points, the default button.
QPushButton* CreaPulsanteOKInfo(QWidget* box, const QRect& twips);
