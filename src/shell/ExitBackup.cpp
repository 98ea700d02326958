#include "ExitBackup.h"

#include "SettingsHolders.h"
#include "platform/AppInfo.h"
#include "platform/Database.h"
#include "platform/FileCopy.h"
#include "platform/MsgBox.h"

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
    // would destroy the last good copy. A destination of blanks names no file at all, and a
    // relative one lies in the program's folder, wherever the program was started from.
    const QString database = Holders().txtDatabaseRoute->text();
    if (!destinazione.trimmed().isEmpty() && DatabaseDelProgramma(database, true)
        && CopiaFile(database, QDir(ProgramFolder()).filePath(destinazione), false, false))
        return true;
    MsgBox(QStringLiteral("Si è verificato un errore durante il backup. ") + vbCrLf
               + QStringLiteral("Se l'errore dovesse ripetersi controllare le impostazioni di backup."),
           vbCritical);
    return false;
}
