#include "FileProtetti.h"

#include "base/clients/Comuni.h"
#include "base/documents/PrintConf.h"
#include "base/platform/CopiaDatabaseSQLite.h"
#include "base/platform/Database.h"
#include "base/platform/IdentitaFile.h"
#include "platform/SettingsHolders.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {
// Where a write to `file` lands: every link followed, as the program's writes follow them, to the
// file a chain of links ends at, whether it exists or not.
QFileInfo Destinazione(const QString& file)
{
    return QFileInfo(FileRaggiunto(file));
}

// The folder of `file` as its path names it, made absolute but not cleaned: ".." after a link
// leads where the link leads, as the system reads it.
QString CartellaDi(const QFileInfo& file)
{
    const QString cartella = file.path();
    return QDir::isAbsolutePath(cartella) ? cartella : QDir::currentPath() + QLatin1Char('/') + cartella;
}

// Where a folder lies: the drive that holds it and its full path.
struct Posto {
    quint64 dispositivo = 0;
    QString percorso;
};

// Where `cartella` lies: its canonical path where it exists; where it does not (yet), the canonical
// path of the last folder of its path that exists, on whose drive it would be made, followed by the
// rest as written. Nullopt when no folder of its path can be reached.
std::optional<Posto> PostoDi(const QString& cartella)
{
    QString esistente = cartella;
    QString resto;
    for (;;) {
        if (const std::optional<IdentitaFile> identita = IdentitaDi(esistente)) {
            const QString reale = QFileInfo(esistente).canonicalFilePath();
            if (reale.isEmpty())
                return std::nullopt;
            return Posto{identita->dispositivo, QDir::cleanPath(reale + QLatin1Char('/') + resto)};
        }
        const qsizetype barra = esistente.lastIndexOf(QLatin1Char('/'));
        if (barra < 0 || esistente == QLatin1String("/"))
            return std::nullopt;
        resto = esistente.mid(barra + 1) + QLatin1Char('/') + resto;
        esistente = barra == 0 ? QStringLiteral("/") : esistente.left(barra);
    }
}

// True when the folders `a` and `b` are one: one folder however each path is spelt, or, on one
// drive, two whose full paths differ only in letter case. A drive that ignores case (FAT, exFAT)
// holds them as one folder, and a driver may give each spelling its own file number (the FUSE FAT
// driver does), which the identity alone does not tell.
bool StessaCartella(const QString& a, const QString& b)
{
    if (StessaIdentita(a, b))
        return true;
    const std::optional<Posto> primo = PostoDi(a);
    const std::optional<Posto> secondo = PostoDi(b);
    return primo && secondo && primo->dispositivo == secondo->dispositivo
           && primo->percorso.compare(secondo->percorso, Qt::CaseInsensitive) == 0;
}

// True when `dove` has the name of `protetto`, its case aside, in the same folder (StessaCartella).
bool StessoNome(const QFileInfo& dove, const QFileInfo& protetto)
{
    return !dove.fileName().isEmpty() && dove.fileName().compare(protetto.fileName(), Qt::CaseInsensitive) == 0
           && StessaCartella(CartellaDi(dove), CartellaDi(protetto));
}

// True when a file written as `scelto` would be `protetto`: the file itself, however its path is
// spelt, or its name in its folder whatever the case of either, as the path names it and as its
// links lead.
bool StessoPosto(const QString& scelto, const QString& protetto)
{
    const std::optional<IdentitaFile> file = IdentitaDi(scelto);
    if (file && file == IdentitaDi(protetto))
        return true;
    const QFileInfo dove = Destinazione(scelto);
    return StessoNome(dove, QFileInfo(protetto)) || StessoNome(dove, Destinazione(protetto));
}

// True when `file` would be the template in use, one of `databases` or a file SQLite keeps beside
// one of them.
bool TraIProtetti(const QString& file, QStringList databases)
{
    QStringList protetti;
    if (const std::optional<QString> modello = PercorsoModelloPrintConf(); modello && !modello->isEmpty())
        protetti << *modello;
    databases << PercorsoComuni();
    if (cnDatabase.isOpen())
        databases << cnDatabase.path();
    for (const QString& database : std::as_const(databases)) {
        if (database.isEmpty())
            continue;
        protetti << database;
        // SQLite keeps its files beside the file a database's links lead to.
        const QString reale = FileRaggiunto(database);
        for (const char* suffisso : {"-journal", "-wal", "-shm"})
            protetti << reale + QLatin1String(suffisso);
    }
    for (const QString& protetto : std::as_const(protetti)) {
        if (StessoPosto(file, protetto))
            return true;
    }
    return false;
}
} // namespace

bool FileProtetto(const QString& file)
{
    return TraIProtetti(file, {PercorsoBackup()});
}

QString AvvisoFileProtetto()
{
    return QStringLiteral("Il documento non può sostituire il modello o il database in uso, il backup o il database "
                          "dei comuni: scegliere un altro nome.");
}

bool DestinazioneBackupProtetta(const QString& file, const QString& database)
{
    // SQLite would delete the backup at the next opening of a database beside it; a link of any
    // name may lead there.
    if (NomeDiGiornaleSQLite(QFileInfo(file).fileName()) || NomeDiGiornaleSQLite(Destinazione(file).fileName()))
        return true;
    return TraIProtetti(file, {database});
}

QString AvvisoDestinazioneBackupProtetta()
{
    return QStringLiteral("Il backup non può sostituire il modello o il database in uso, il database dei comuni o i "
                          "file che SQLite tiene accanto a un database, né avere un nome che termina in -journal, -wal "
                          "o -shm, anche scritto con altre maiuscole: scegliere un'altra destinazione.");
}
