#include "ExitBackup.h"

#include "base/platform/AppInfo.h"
#include "base/platform/CopiaDatabaseSQLite.h"
#include "base/platform/Database.h"
#include "base/platform/FileCompleto.h"
#include "base/platform/IdentitaFile.h"
#include "platform/FileCopy.h"
#include "platform/FileProtetti.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

#include <QDir>
#include <QFileInfo>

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
    if (!nessunFile && DestinazioneBackupProtetta(PercorsoBackup(), database)) {
        MsgBox(QStringLiteral("Si è verificato un errore durante il backup. ") + vbCrLf
                   + AvvisoDestinazioneBackupProtetta(),
               vbCritical);
        return false;
    }
    EsitoCopia esito = EsitoCopia::NonCopiata;
    QString spiegazione;
    if (!nessunFile) {
        if (DatabaseDelProgramma(database))
            CopiaDatabase(database, percorso, false, false, nullptr, &esito);
        spiegazione = SpiegazioneCopia(esito, database, percorso);
    }
    if (esito == EsitoCopia::Copiata)
        return true;
    // A backup made is the last backup now, checked or not: the program goes on as after any
    // backup made.
    if (esito == EsitoCopia::CopiataNonVerificata) {
        MsgBox(QStringLiteral("Il backup è stato eseguito.") + vbCrLf + spiegazione, vbExclamation);
        return true;
    }
    MsgBox(QStringLiteral("Si è verificato un errore durante il backup. ") + vbCrLf
               + QStringLiteral("Se l'errore dovesse ripetersi controllare le impostazioni di backup.")
               + (spiegazione.isEmpty() ? QString() : vbCrLf + spiegazione),
           vbCritical);
    return false;
}

void RiprendiBackupInterrotto()
{
    const QString backup = PercorsoBackup();
    if (backup.isEmpty())
        return;
    // The snapshot a backup cut short left beside the backup, as large as the database, goes
    // whether the backup is on or off, since no later backup may come to remove it.
    RimuoviTemporaneiAbbandonati(backup);
    // Where the backup's place cannot be reached now (a drive not plugged in), at a later start;
    // what is no file beside it is never opened (the exit backup tells of it).
    if (!QFileInfo(backup).isFile() || !NonFileAccanto(backup).isEmpty())
        return;
    const QString file = QDir::toNativeSeparators(QFileInfo(backup).absoluteFilePath());
    // Beside the file a link leads to, as SQLite keeps it.
    const QString giornale = QDir::toNativeSeparators(FileRaggiunto(backup) + QStringLiteral("-journal"));
    // The journal of another program saving into the backup right now is that save's own: nothing
    // was cut short, and nothing is to be taken back (nor waited for).
    if (ScritturaInCorso(backup)) {
        if (GiornaleSQLiteAccanto(backup))
            MsgBox(QStringLiteral("Un altro programma sta salvando delle modifiche nell'ultimo backup \"%1\": il file "
                                  "\"%2\" che gli sta accanto è il giornale di quel salvataggio. Non eliminare né "
                                  "separare i due file finché l'altro programma non ha finito.")
                       .arg(file, giornale),
                   vbExclamation);
        return;
    }
    if (RiprendiGiornale(backup))
        return;
    MsgBox(QStringLiteral("L'ultimo backup \"%1\" è stato interrotto mentre veniva scritto e non è stato possibile "
                          "riportarlo com'era: il file potrebbe essere in uso da un altro programma o non "
                          "modificabile.")
                   .arg(file)
               + vbCrLf
               + QStringLiteral("Il backup è integro solo insieme al file \"%1\" che gli sta accanto: non eliminare "
                                "né separare i due file.")
                     .arg(giornale),
           vbExclamation);
}
