#include "PrintConf.h"

#include "ModelliFattura.h"
#include "base/platform/AppInfo.h"
#include "base/platform/FileCompleto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

QString PercorsoPrintConf()
{
    return ProgramPath(QStringLiteral("modelli/print.conf"));
}

namespace {

// What is read of the file at most: a path has at most 4096 bytes (PATH_MAX), and even each of
// them on a line of its own, ended by CR LF, takes 12 KB. The rest of a larger file cannot be part
// of a path and is not read.
constexpr qint64 LetturaMassima = 16 * 1024;

// The file as text, as far as it is read, a leading byte-order mark dropped. nullopt when the file
// is missing, is not a plain file (a pipe or a device would block the read or never end it) or
// cannot be read.
std::optional<QString> LeggiFile()
{
    const QString percorso = PercorsoPrintConf();
    if (!QFileInfo(percorso).isFile())
        return std::nullopt;
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray contenuto = file.read(LetturaMassima);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    QString testo = QString::fromUtf8(contenuto);
    // A file saved by a text editor may begin with a byte-order mark.
    if (testo.startsWith(QChar(0xFEFF)))
        testo.remove(0, 1);
    return testo;
}

QStringList Righe(const QString& testo)
{
    QStringList righe = testo.split(QLatin1Char('\n'));
    for (QString& riga : righe) {
        if (riga.endsWith(QLatin1Char('\r')))
            riga.chop(1);
    }
    return righe;
}

} // namespace

std::optional<QString> LeggiPrintConf()
{
    const std::optional<QString> testo = LeggiFile();
    if (!testo)
        return std::nullopt;
    return Righe(*testo).constFirst();
}

std::optional<QString> LeggiModelloPrintConf()
{
    const std::optional<QString> testo = LeggiFile();
    if (!testo)
        return std::nullopt;
    return Righe(*testo).join(QString());
}

std::optional<QString> PercorsoModelloPrintConf()
{
    const std::optional<QString> scelto = LeggiModelloPrintConf();
    if (!scelto)
        return std::nullopt;
    return QDir(CartellaModelli()).absoluteFilePath(*scelto);
}

bool ScriviPrintConf(const QString& percorsoModello, QString* errore)
{
    if (percorsoModello.contains(QLatin1Char('\n')) || percorsoModello.contains(QLatin1Char('\r'))) {
        if (errore)
            *errore = QStringLiteral("Il percorso del modello contiene un a capo.");
        return false;
    }
    return ScriviFileCompleto(PercorsoPrintConf(), percorsoModello.toUtf8() + "\r\n", errore);
}
