#include "PrintConf.h"

#include "platform/AppInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString PercorsoPrintConf()
{
    return ProgramPath(QStringLiteral("modelli/print.conf"));
}

std::optional<QString> LeggiPrintConf()
{
    // A pipe or a device of that name would block the read or never end it.
    const QString percorso = PercorsoPrintConf();
    if (!QFileInfo(percorso).isFile())
        return std::nullopt;
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray riga = file.readLine();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    if (riga.endsWith('\n'))
        riga.chop(1);
    if (riga.endsWith('\r'))
        riga.chop(1);
    QString testo = QString::fromUtf8(riga);
    // A file saved by a text editor may begin with a byte-order mark.
    if (testo.startsWith(QChar(0xFEFF)))
        testo.remove(0, 1);
    return testo;
}

bool ScriviPrintConf(const QString& percorsoModello, QString* errore)
{
    if (percorsoModello.contains(QLatin1Char('\n')) || percorsoModello.contains(QLatin1Char('\r'))) {
        if (errore)
            *errore = QStringLiteral("Il percorso del modello contiene un a capo.");
        return false;
    }
    QSaveFile file(PercorsoPrintConf());
    if (!file.open(QIODevice::WriteOnly) || file.write(percorsoModello.toUtf8() + "\r\n") < 0 || !file.commit()) {
        if (errore)
            *errore = file.errorString();
        return false;
    }
    return true;
}
