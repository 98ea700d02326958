#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

// The hidden controls of the main window that hold the settings while the program runs. Every
// window reads and writes these holders, not the store; the holder's name is the setting's
// section in the store. They live for the whole run, whether or not the main window exists.
class SettingsHolders : public QWidget {
    Q_OBJECT
public:
    QLineEdit* txtDatabaseRoute;
    QLineEdit* txtProfessione;
    QLineEdit* txt_IVA_default;
    QLineEdit* txt_Ritenuta_default;
    QLineEdit* txt_RitenutaSu_default;
    QLineEdit* txt_RIVALSA_default;
    QLineEdit* txtPercorsoLogo;
    QLineEdit* txtModelloReport;
    QLineEdit* txtContatoreAccessi;
    QLineEdit* txtDataUltimoAggiornamento;
    QLineEdit* txtGiorniTraCuiAvvisare;
    QLineEdit* txtDestinazioneBackup;
    QCheckBox* CheckEscludiRivalsaImponibile;
    QCheckBox* CheckBoxBackup;

    static SettingsHolders& instance();
    // Discards the holders; the next use makes new ones, empty and unchecked (tests).
    static void reset();

private:
    SettingsHolders();
    QLineEdit* textHolder(const char* name);
    QCheckBox* checkHolder(const char* name);
};

inline SettingsHolders& Holders()
{
    return SettingsHolders::instance();
}

// Default paths of the database and of its backup: in the program's folder.
QString DefaultDatabasePath();
QString DefaultBackupPath();
// The file the exit backup writes: the destination set, taken in the program's folder when it is
// relative, and the database's file name inside it when it names a folder. Empty when the
// destination is blank.
QString PercorsoBackup();

// Loads the main window's settings with their defaults, in the order the start-up loads them:
// the tax, layout, counter, database and rivalsa-wording settings first...
void CaricaImpostazioniAvvio();
// ...then, after the database is opened, the backup switch, the rivalsa exclusion and the
// backup destination.
void CaricaImpostazioniBackup();
// The date of the last update check and the reminder interval.
void CaricaImpostazioniAggiornamento();
void SalvaImpostazioniAggiornamento();
// Saves the settings that the exit saves as texts, in the exit's order, each whatever became of
// the others; false when any could not be saved.
bool SalvaImpostazioniUscita();
