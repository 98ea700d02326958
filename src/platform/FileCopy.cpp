#include "FileCopy.h"

#include "MsgBox.h"
#include "base/platform/FileCompleto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

#include <memory>

namespace {
std::function<bool(qint64)>& faultHook()
{
    static std::function<bool(qint64)> hook;
    return hook;
}

constexpr qint64 kBlock = 1 << 20;
} // namespace

void SetCopyFaultHook(std::function<bool(qint64)> hook)
{
    faultHook() = std::move(hook);
}

QString FileDestinazione(const QString& origine, const QString& destinazione)
{
    const QFileInfo target(destinazione);
    if (target.isDir())
        return QDir(target.absoluteFilePath()).filePath(QFileInfo(origine).fileName());
    return destinazione;
}

bool StessoFile(const QString& a, const QString& b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

bool CopiaFile(const QString& origine, const QString& destinazione, bool mostraConferme, bool mostraAvanzamento,
               bool* annullataDallUtente, const std::function<bool(const QString&)>& verifica)
{
    bool annullata = false;
    if (!annullataDallUtente)
        annullataDallUtente = &annullata;
    *annullataDallUtente = false;
    const QFileInfo source(origine);
    if (origine.isEmpty() || destinazione.isEmpty() || !source.exists() || !source.isFile())
        return false;

    const QFileInfo target(FileDestinazione(origine, destinazione));
    if (target.exists() && !target.isFile())
        return false;
    if (StessoFile(target.filePath(), origine))
        return false; // a file cannot be copied onto itself

    const QDir folder = target.absoluteDir();
    if (!folder.exists()) {
        if (mostraConferme
            && MsgBox(QStringLiteral("La cartella \"%1\" non esiste.%2Crearla?")
                          .arg(QDir::toNativeSeparators(folder.absolutePath()), vbCrLf),
                      vbYesNo | vbQuestion)
                   != vbYes) {
            *annullataDallUtente = true;
            return false;
        }
        if (!QDir().mkpath(folder.absolutePath()))
            return false;
    }
    if (target.exists() && mostraConferme
        && MsgBox(QStringLiteral("Il file \"%1\" esiste già.%2Sostituirlo con quello che si sta copiando?")
                      .arg(QDir::toNativeSeparators(target.absoluteFilePath()), vbCrLf),
                  vbYesNo | vbQuestion)
               != vbYes) {
        *annullataDallUtente = true;
        return false;
    }

    QFile in(source.absoluteFilePath());
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The copy keeps the source's permissions, as a file copy does.
    FileCompleto out(target.absoluteFilePath());
    if (!out.Apri(in.permissions()))
        return false;

    const qint64 total = in.size();
    std::unique_ptr<QProgressDialog> progress;
    if (mostraAvanzamento) {
        progress = std::make_unique<QProgressDialog>(
            QStringLiteral("Copia di %1 in corso...").arg(source.fileName()), QStringLiteral("Annulla"), 0, 100);
        progress->setWindowTitle(QStringLiteral("Copia ") + QDir::toNativeSeparators(target.absoluteFilePath()));
        progress->setWindowModality(Qt::ApplicationModal);
        progress->setMinimumDuration(0);
        progress->setValue(0);
    }

    QByteArray block;
    qint64 written = 0;
    while (!in.atEnd()) {
        block = in.read(kBlock);
        if (block.isEmpty() && in.error() != QFile::NoError)
            return false;
        if (!out.Scrivi(block))
            return false;
        written += block.size();
        if (faultHook() && !faultHook()(written))
            return false;
        if (progress) {
            progress->setValue(total > 0 ? int(written * 100 / total) : 100);
            QCoreApplication::processEvents();
            if (progress->wasCanceled()) {
                *annullataDallUtente = true;
                return false;
            }
        }
    }
    // A source that changed size while it was read gave no faithful copy.
    if (in.error() != QFile::NoError || written != total)
        return false;
    if (!out.Concludi(verifica))
        return false;
    if (progress)
        progress->setValue(100);
    return true;
}
