#include "FileProtetti.h"

#include "base/clients/Comuni.h"
#include "base/documents/PrintConf.h"
#include "base/platform/Database.h"
#include "base/platform/IdentitaFile.h"
#include "platform/SettingsHolders.h"

#include <QFileInfo>

#include <optional>

namespace {
// Where a write to `file` lands: a link is followed, as the program's writes follow it.
QFileInfo Destinazione(const QString& file)
{
    const QFileInfo info(file);
    return info.isSymLink() ? QFileInfo(info.symLinkTarget()) : info;
}

// True when a file written as `scelto` would be `protetto`. Where either exists, only the file
// itself counts, however its path is spelt. Where neither exists yet, the same name in the same
// folder counts, its case aside: on a drive that ignores case the two names make one file.
bool StessoPosto(const QString& scelto, const QString& protetto)
{
    const std::optional<IdentitaFile> file = IdentitaDi(scelto);
    const std::optional<IdentitaFile> suo = IdentitaDi(protetto);
    if (file || suo)
        return file == suo;
    const QFileInfo a = Destinazione(scelto);
    const QFileInfo b = Destinazione(protetto);
    return a.fileName().compare(b.fileName(), Qt::CaseInsensitive) == 0
           && StessaIdentita(a.absolutePath(), b.absolutePath());
}
} // namespace

bool FileProtetto(const QString& file)
{
    QStringList protetti;
    if (const std::optional<QString> modello = PercorsoModelloPrintConf(); modello && !modello->isEmpty())
        protetti << *modello;
    QStringList databases{PercorsoBackup(), PercorsoComuni()};
    if (cnDatabase.isOpen())
        databases << cnDatabase.path();
    for (const QString& database : std::as_const(databases)) {
        if (database.isEmpty())
            continue;
        protetti << database;
        // SQLite keeps its files beside the database a link leads to.
        const QFileInfo info(database);
        const QString reale = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
        for (const char* suffisso : {"-journal", "-wal", "-shm"})
            protetti << reale + QLatin1String(suffisso);
    }
    for (const QString& protetto : std::as_const(protetti)) {
        if (StessoPosto(file, protetto))
            return true;
    }
    return false;
}

QString AvvisoFileProtetto()
{
    return QStringLiteral("Il documento non può sostituire il modello o il database in uso, il backup o il database "
                          "dei comuni: scegliere un altro nome.");
}
