/*
 * Checks a template, copies it into the working folder and hands the copy to the desktop. Each
 * step returns a message naming the path with the platform's separators, or an empty string on
 * success. mostraCopiaModello in the letterhead window runs them in that order.
 */
#include "documents/Videoscrittura.h"

#include "base/documents/ModelliFattura.h"
#include "platform/FileCopy.h"
#include "platform/Launcher.h"

#include <QDir>
#include <QFileInfo>

namespace Videoscrittura {

QString Apri(const QString& modello)
{
    const QFileInfo file(modello);
    // A directory with the template's name counts as a missing template, not as an unreadable one.
    if (!file.exists() || !file.isFile())
        return QStringLiteral("Il modello \"%1\" non esiste.").arg(QDir::toNativeSeparators(modello));
    if (!file.isReadable())
        return QStringLiteral("Impossibile leggere il modello \"%1\".").arg(QDir::toNativeSeparators(modello));
    return QString();
}

QString SalvaCopia(const QString& modello, const QString& nomeCopia, QString* copia)
{
    const QString destinazione = PercorsoCopiaDiLavoro(modello, nomeCopia);
    // The folder is checked before copying, so a missing folder gets its own message instead of
    // the generic copy failure.
    if (!QFileInfo(CartellaLavoro()).isDir())
        return QStringLiteral("Impossibile salvare la copia del modello: la cartella \"%1\" non esiste.")
            .arg(QDir::toNativeSeparators(CartellaLavoro()));
    if (!CopiaFile(modello, destinazione, false, false))
        return QStringLiteral("Impossibile salvare la copia del modello in \"%1\".")
            .arg(QDir::toNativeSeparators(destinazione));
    // `copia` may be null. It is written only when the copy succeeded and is otherwise left as it
    // was.
    if (copia)
        *copia = destinazione;
    return QString();
}

QString Mostra(const QString& file)
{
    if (!ApriDocumento(file))
        return QStringLiteral("Nessun programma ha aperto il documento \"%1\".").arg(QDir::toNativeSeparators(file));
    return QString();
}

} // namespace Videoscrittura
