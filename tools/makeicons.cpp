// Build tool: draws the program's emblem, as the program itself draws it, into the PNG files of a
// desktop icon theme: FOLDER/<size>x<size>/apps/brevalto.png for each size given. A pixmap needs a
// GUI application; run it with "-platform offscreen" where there is no display.
#include "platform/Artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: brevalto-makeicons [-platform offscreen] FOLDER SIZE...\n");
        return 2;
    }
    const QString folder = args[1];
    for (int i = 2; i < args.size(); ++i) {
        bool ok = false;
        const int side = args[i].toInt(&ok);
        if (!ok || side <= 0) {
            std::fprintf(stderr, "brevalto-makeicons: %s is not a size\n", qPrintable(args[i]));
            return 2;
        }
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(side);
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "brevalto-makeicons: cannot make %s\n", qPrintable(dir));
            return 1;
        }
        QSaveFile file(dir + QStringLiteral("/brevalto.png"));
        if (!file.open(QIODevice::WriteOnly) || !EmblemaBrevalto(QSize(side, side)).save(&file, "PNG")
            || !file.flush() || !file.commit()) {
            std::fprintf(stderr, "brevalto-makeicons: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
