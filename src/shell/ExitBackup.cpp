#include "ExitBackup.h"

#include "SettingsHolders.h"
#include "platform/FileCopy.h"
#include "platform/MsgBox.h"

bool EseguiBackup()
{
    const QString destinazione = Holders().txtDestinazioneBackup->text();
    if (destinazione.isEmpty()) {
        MsgBox(QStringLiteral("Impossibile eseguire il backup. Nessuna destinazione impostata.") + vbCrLf
                   + QStringLiteral(" Le impostazioni di backup saranno riconfigurate automaticamente al prossimo avvio."),
               vbExclamation);
        return true;
    }
    if (CopiaFile(Holders().txtDatabaseRoute->text(), destinazione, false, false))
        return true;
    MsgBox(QStringLiteral("Si è verificato un errore durante il backup. ") + vbCrLf
               + QStringLiteral("Se l'errore dovesse ripetersi controllare le impostazioni di backup."),
           vbCritical);
    return false;
}
