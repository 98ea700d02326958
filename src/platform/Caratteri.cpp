#include "platform/Caratteri.h"

#include <QApplication>
#include <QFont>

namespace {
struct Sostituto {
    const char* progettato;
    const char* installato;
};

// Beside each, the Debian package that holds it; scripts/deps.sh installs them.
constexpr Sostituto sostituti[] = {
    // fonts-liberation2: drawn to Arial's metrics, so texts take the room they were laid out in.
    {"Arial", "Liberation Sans"},
    // fonts-dejavu-extra: the narrow cut of a wide humanist sans, as Tahoma is of Verdana.
    {"Tahoma", "DejaVu Sans Condensed"},
    // fonts-dejavu-core: a wide humanist sans with Verdana's large x-height.
    {"Verdana", "DejaVu Sans"},
    // fonts-comic-neue: a redrawing of Comic Sans.
    {"Comic Sans MS", "Comic Neue"},
};

// What fontconfig gives a desktop with only the program's fonts; the windows' controls that name
// no font were laid out in it.
constexpr const char* famigliaPredefinita = "DejaVu Sans";
} // namespace

QString FamigliaCarattere(const QString& designed)
{
    for (const Sostituto& s : sostituti) {
        if (designed.compare(QLatin1String(s.progettato), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.installato);
    }
    return designed;
}

void ImpostaCarattereApplicazione()
{
    QFont font = QApplication::font();
    font.setFamily(QString::fromLatin1(famigliaPredefinita));
    QApplication::setFont(font);
}
