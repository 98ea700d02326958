#pragma once

#include "platform/FormUtil.h"
#include "platform/Forms.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>

#include <array>
#include <functional>

// The main window: the frame titled with the database path, with the menus, the command panel
// on the left, the status bar, and the area in which the client and invoice windows live. The
// windows its entries open are registered by the application (RegistroFinestre).
class MDIForm1 : public QMainWindow, public SingleInstance<MDIForm1> {
    Q_OBJECT
public:
    MDIForm1();
    void Form_Load();

    // Shows a window that lives inside the frame (the client and invoice windows). A window
    // already shown is brought to the front, never opened twice. Returns at once.
    void MostraFinestraFiglia(QWidget* finestra);
    // Unloads the secondary windows registered for the exit (RegistroFinestre), in their order,
    // each with its own unload handling.
    void UnloadAllForms();
    // Asks whether the computer is online, pauses briefly and shows the update window.
    void VerificaAggiornamenti();

    // Menu bar.
    QMenu* mnuFile;
    QAction* mnuApri;
    QAction* mnuChiudiDatabase;
    QAction* separetor0;
    QAction* CercaFile;
    QAction* separetor1;
    QAction* mnuFileExit;
    QMenu* Visualizza;
    QAction* mnuAnagrafica_Clienti;
    QAction* mnuFatture;
    QAction* IntestaFatture;
    QAction* separetor2;
    QAction* Impostazioni;
    QAction* mnuGestioneDatabase;
    QAction* separetor5;
    QAction* mnuScaricaAggiornamenti;
    QMenu* Help;
    QAction* Autore;
    QAction* AboutProgramma;

    // Side panel.
    QWidget* PictureMenù;
    QWidget* Picture10;
    LinkLabel* lblNome2;
    LinkLabel* Label11;
    ShapeWidget* Shape3;
    LinkLabel* imgApn2;
    LinkLabel* imgApS2;
    LinkLabel* imgChN2;
    LinkLabel* imgChS2;
    ShapeWidget* Shape4;
    QWidget* Picture11;
    std::array<QLabel*, 7> PictureIcone; // Picture12 to Picture18, top to bottom
    std::array<LinkLabel*, 7> Label2;
    LinkLabel* Image1;

    QMdiArea* mdiArea;
    QStatusBar* StatusBar2;
    std::array<QLabel*, 3> Panels;
    QStatusBar* sbStatusBar;

public slots:
    void mnuApri_Click();
    void mnuChiudiDatabase_Click();
    void CercaFile_Click();
    void mnuFileExit_Click();
    void mnuAnagrafica_Clienti_Click();
    void mnuFatture_Click();
    void IntestaFatture_Click();
    void Impostazioni_Click();
    void mnuGestioneDatabase_Click();
    void mnuScaricaAggiornamenti_Click();
    void Autore_Click();
    void AboutProgramma_Click();
    void Label2_Click(int Index);
    void Label2_MouseMove(int Index);
    void MDIForm_MouseMove();
    void PanelMouseMove();
    void imgApn2_MouseMove();
    void imgChN2_MouseMove();
    void imgApS2_Click();
    void imgChS2_Click();
    void Image1_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Enables the entries whose window is registered (RegistroFinestre).
    void ApplicaFinestre();
    void CreaMenu();
    void CreaPannello();
    void CreaBarraDiStato();
    void AggiornaDataOra();
    void txtDatabaseRoute_Change();
    void MDIForm_Resize();
    void MDIForm_QueryUnload();
    void RipristinaVociMenu();
    void RipristinaImmaginiMenu();
    void DisabilitaComandiDatabase();
    void AbilitaComandiDatabase();
    void ApplicaStatoDatabase();

    QTimer* m_orologio;
    bool m_uscitaEseguita = false;
};

// The main window when it is loaded, otherwise none: the owner of the program's dialogs.
QWidget* FinestraPrincipale();

// The start counter as the program reads it: the leading number of the text as a 16-bit whole
// number, 0 when there is none or it lies outside that range.
qint16 LeggiContatoreAccessi(const QString& text);
