#include "IdentitaFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

QString FileRaggiunto(const QString& percorso)
{
    // The system gives up after as many links; a loop of links leads nowhere further.
    constexpr int kLinkSeguiti = 100;
    QString file = QFileInfo(percorso).absoluteFilePath();
    for (int passo = 0; passo < kLinkSeguiti; ++passo) {
        // The folders on the way first, whose links lead elsewhere too; then the file's own.
        const QFileInfo nome(file);
        const QString cartella = QFileInfo(nome.absolutePath()).canonicalFilePath();
        if (!cartella.isEmpty())
            file = QDir(cartella).filePath(nome.fileName());
        const QFileInfo info(file);
        if (!info.isSymLink())
            break;
        file = info.symLinkTarget();
    }
    return file;
}
