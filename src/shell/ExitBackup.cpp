#include "ExitBackup.h"

#include "base/platform/AppInfo.h"
#include "base/platform/Database.h"
#include "platform/FileCopy.h"
#include "platform/FileProtetti.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

#include <QDir>

bool EseguiBackup()
{
    const QString destinazione = Holders().txtDestinazioneBackup->text();
    if (destinazione.isEmpty()) {
        MsgBox(QStringLiteral("Impossibile eseguire il backup. Nessuna destinazione impostata.") + vbCrLf
                   + QStringLiteral(" Le impostazioni di backup saranno riconfigurate automaticamente al prossimo avvio."),
               vbExclamation);
        return true;
    }
    // Only a database in good order replaces the last backup: an empty, truncated or damaged file
    // would destroy the last good copy. The copy is one snapshot of the database, whatever another
    // program is saving into it, and is checked before it replaces the last backup, so that what
    // was written, not only what was read, is a database in good order. A destination of blanks
    // names no file at all, and a relative one lies in the program's folder, wherever the program
    // was started from.
    const QString database = Holders().txtDatabaseRoute->text();
    const QString percorso = QDir(ProgramFolder()).filePath(destinazione);
    const bool nessunFile = destinazione.trimmed().isEmpty();
    // Nor does the backup ever replace the database it copies, the towns database, the template
    // in use or what SQLite keeps beside a database, whatever name leads there.
    if (!nessunFile && DestinazioneBackupProtetta(FileDestinazione(database, percorso), database)) {
        MsgBox(QStringLiteral("Si è verificato un errore durante il backup. ") + vbCrLf
                   + AvvisoDestinazioneBackupProtetta(),
               vbCritical);
        return false;
    }
    if (!nessunFile && DatabaseDelProgramma(database) && CopiaDatabase(database, percorso, false, false))
        return true;
    MsgBox(QStringLiteral("Si è verificato un errore durante il backup. ") + vbCrLf
               + QStringLiteral("Se l'errore dovesse ripetersi controllare le impostazioni di backup."),
           vbCritical);
    return false;
}
