#include "documents/PrintConf.h"

#include "platform/AppInfo.h"

#include <QFile>
#include <QSaveFile>

QString PercorsoPrintConf()
{
    return ProgramPath(QStringLiteral("modelli/print.conf"));
}

std::optional<QString> LeggiPrintConf()
{
    QFile file(PercorsoPrintConf());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // A text editor may have saved the file with a byte-order mark.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    qsizetype fine = bytes.size();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            fine = i;
            break;
        }
    }
    return QString::fromUtf8(bytes.left(fine));
}

bool ScriviPrintConf(const QString& percorsoModello, QString* errore)
{
    QSaveFile file(PercorsoPrintConf());
    file.setDirectWriteFallback(false);
    const QByteArray riga = percorsoModello.toUtf8() + "\r\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(riga) != riga.size() || !file.commit()) {
        if (errore)
            *errore = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}
