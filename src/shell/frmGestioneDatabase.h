#pragma once

#include "platform/FormUtil.h"

#include "platform/CFileInfo.h"
#include "platform/Forms.h"

#include <QDialog>
#include <QPersistentModelIndex>

#include <array>

class QCheckBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeView;
class QTreeWidget;
class ShapeWidget;

// "Strumenti - gestione database": chooses and opens the database file, sets the exit backup,
// restores a backup copy and copies database files from one place to another. It keeps no data
// of its own: it edits the main window's setting holders and switches the shared connection.
//
// The main window shows it modally (MostraModale). "Chiudi" and the
// close box unload it, so every opening starts afresh; Esc does not close it. A database path it
// sets reaches the main window's caption through the path holder's change signal.
class frmGestioneDatabase : public FinestraModale, public SingleInstance<frmGestioneDatabase> {
    Q_OBJECT
    friend class SingleInstance<frmGestioneDatabase>;

public:
    void Form_Load();

    QTabWidget* SSTab1;
    QPushButton* cmdClose;
    // Hidden boxes of the restore section: the file clicked last, the folder chosen in the tree
    // and the name the restore prompt hands back.
    QLineEdit* txtSelectedFile;
    QLineEdit* txtLocalFolder;
    QLineEdit* Text2;

    // "Connessione"
    QLabel* Label4;
    QGroupBox* Frame1;
    QLabel* Label2;
    std::array<QRadioButton*, 2> Option1;
    ShapeWidget* Shape7;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* cmdApriDB;
    QLabel* Label1;
    QLabel* txtPercorsoDatabase;

    // "Backup Dati"
    QCheckBox* CheckBoxBackup;
    ShapeWidget* Shape8;
    QLabel* Label6;
    QGroupBox* Frame2;
    QRadioButton* OptionDestinazioneDefault;
    QRadioButton* OptionDestinazioneBackup;
    ShapeWidget* Shape6;
    QLineEdit* TxtDestinazioneBackup;
    QPushButton* cmdSaveBackupSettings;
    QCheckBox* CheckBoxRipristinaBackup;
    QGroupBox* Frame3;
    ShapeWidget* Shape9;
    QTreeView* Dir1;
    ShapeWidget* Shape10;
    QTreeWidget* ListView1;
    QLabel* Label12;
    QLabel* Label13;
    QPushButton* Command5;

    // "Importa / Esporta"
    QCheckBox* CheckBoxImportaEsporta;
    QGroupBox* Frame4;
    QLabel* Label7;
    ShapeWidget* Shape2;
    QLineEdit* txtOrigine;
    QLabel* Label8;
    ShapeWidget* Shape3;
    QLineEdit* txtDest;
    QPushButton* cmdImpExp;

    // Browse buttons: 0 origin, 1 destination of the copy, 2 backup destination.
    std::array<QPushButton*, 3> Command2;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmGestioneDatabase();

    void buildConnessione(QWidget* page);
    void buildBackup(QWidget* page);
    void buildImportaEsporta(QWidget* page);

    void Option1_Click(int index);
    void Command1_Click();
    void cmdApriDB_Click();

    void CheckBoxBackup_Click();
    void setLabel6Caption(const QString& caption);
    void Label6_Change();
    void OptionDestinazioneDefault_Click();
    void OptionDestinazioneBackup_Click();
    void TxtDestinazioneBackup_Change();
    void cmdSaveBackupSettings_Click();

    void CheckBoxImportaEsporta_Click();
    void Command2_Click(int index);
    void cmdImpExp_Click();

    void cmdClose_Click();

    // Restore section.
    void CheckBoxRipristinaBackup_Click();
    void Dir1_CartellaSelezionata();
    void CaricaElencoBackup();
    void ListView1_Click();
    void Command5_Click();
    void Form_Activate();

    // The backup files of the folder File1 points at: "*.bak", hidden files left out, by name.
    QStringList File1() const;

    QFileSystemModel* m_folders = nullptr;
    QString m_file1Folder;
    // The folder a mouse press has just made current; its click lists nothing a second time.
    QPersistentModelIndex m_listedOnPress;
    CFileInfo m_fileInfo;
};
