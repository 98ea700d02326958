#include "IdentitaFile.h"

#include <QFile>

#include <sys/stat.h>

std::optional<IdentitaFile> IdentitaDi(const QString& percorso)
{
    struct stat info {};
    if (percorso.isEmpty() || ::stat(QFile::encodeName(percorso).constData(), &info) != 0)
        return std::nullopt;
    return IdentitaFile{quint64(info.st_dev), quint64(info.st_ino)};
}

bool StessaIdentita(const QString& a, const QString& b)
{
    const std::optional<IdentitaFile> prima = IdentitaDi(a);
    return prima && prima == IdentitaDi(b);
}
