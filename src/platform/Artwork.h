#pragma once

#include <QIcon>
#include <QPixmap>

// The program's pictures, drawn at run time: the start picture, the side panel's header bars,
// row icons and banner, the small emblem of the dialogs and the update window's toolbar images.

// Start picture of the splash window, 300 x 200 pixels.
QPixmap ImmagineAvvio();
// Header bar of the side panel, 200 x 25 pixels: a white-to-pale-blue gradient ending at the
// right in a round button with a double arrow, up (collapse) or down (expand), highlighted or not.
QPixmap BarraMenu(bool frecciaSu, bool evidenziata);
// The 16 x 16 icon of a row of the side panel, by the row's label index.
QPixmap IconaVoceMenu(int indice);
// Banner under the side panel, 73 x 44 pixels.
QPixmap BannerRisorseOnline();
// The program's emblem at the given size (dialogs).
QPixmap EmblemaBrevalto(const QSize& size);
// The program's icon, its emblem at the sizes title bars and task lists use.
QIcon IconaProgramma();
// Toolbar images of the update window, by the button's key.
QIcon IconaBrowser(const QString& key);
