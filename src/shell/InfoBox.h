#pragma once

#include <QLabel>
#include <QPoint>
#include <QRect>

class QDialog;

// What the about and author boxes share: the title block that lays the product name over two
// labels followed by a large "4", the version label, and the frame around their content.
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
