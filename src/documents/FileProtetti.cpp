#include "FileProtetti.h"

#include "base/clients/Comuni.h"
#include "base/documents/PrintConf.h"
#include "base/platform/Database.h"
#include "platform/SettingsHolders.h"

#include <QFileInfo>

#include <optional>

namespace {
// The path of `file` with every link resolved, whether or not the file exists; empty when its
// folder does not exist.
QString PercorsoReale(const QString& file)
{
    const QFileInfo info(file);
    if (info.exists())
        return info.canonicalFilePath();
    const QString cartella = QFileInfo(info.absolutePath()).canonicalFilePath();
    return cartella.isEmpty() ? QString() : cartella + QLatin1Char('/') + info.fileName();
}
} // namespace

bool FileProtetto(const QString& file)
{
    const QString percorso = PercorsoReale(file);
    if (percorso.isEmpty())
        return false;
    if (const std::optional<QString> modello = PercorsoModelloPrintConf();
        modello && percorso == PercorsoReale(*modello))
        return true;
    QStringList databases{PercorsoBackup(), PercorsoComuni()};
    if (cnDatabase.isOpen())
        databases << cnDatabase.path();
    for (const QString& database : std::as_const(databases)) {
        const QString reale = database.isEmpty() ? QString() : PercorsoReale(database);
        if (reale.isEmpty())
            continue;
        for (const char* suffisso : {"", "-journal", "-wal", "-shm"}) {
            if (percorso == reale + QLatin1String(suffisso))
                return true;
        }
    }
    return false;
}

QString AvvisoFileProtetto()
{
    return QStringLiteral("Il documento non può sostituire il modello o il database in uso, il backup o il database "
                          "dei comuni: scegliere un altro nome.");
}
