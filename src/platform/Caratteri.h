#pragma once

#include <QString>

// The fonts the program draws its windows, pictures and reports in. Each family a window or the
// report names after the fonts it was designed with ("Arial", "Tahoma", "Verdana",
// "Comic Sans MS") is drawn in a font of a package the program depends on, chosen for its look,
// whatever else the machine has: left to fontconfig, a missing family becomes whatever happens to
// be installed (a chancery italic for "Comic Sans MS" where ghostscript's fonts are), and the
// windows are laid out differently from one machine to the next.

// The family the program draws `designed` in; a family it does not know is returned as it is.
QString FamigliaCarattere(const QString& designed);

// Makes the program's font the application's default, for every control and dialog that names
// none, keeping the size the desktop gives. The start runs it once the application exists.
void ImpostaCarattereApplicazione();
