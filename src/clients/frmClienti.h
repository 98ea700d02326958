#pragma once

#include "base/clients/Cliente.h"
#include "clients/ModoCliente.h"
#include "platform/FormUtil.h"
#include "platform/ShapeWidget.h"

#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QKeyEvent;
class DbError;

// The client window's data boxes txtfields, with their labels lblLabels and their highlight frames
// ShapeAnagrafica, by index.
namespace CampoCliente {
enum Indice : int {
    CodiceFiscale = 0,
    Nome = 1,
    Indirizzo = 2,
    CAP = 3,
    Provincia = 4,
    Citta = 5,
    Telefono = 6,
    Fax = 7,
    Email = 8,
    Appunti = 9,
    NumeroCliente = 10,
    Cognome = 11,
    PartitaIVA = 12,
};
} // namespace CampoCliente

// The client window's command buttons cmd, by index; 10 and 11 do nothing.
namespace ComandoCliente {
enum Indice : int {
    Primo = 0,
    Precedente = 1,
    Successivo = 2,
    Ultimo = 3,
    EliminaCliente = 4,
    ModificaDati = 5,
    NuovoCliente = 6,
    Annulla = 7,
    CercaCliente = 8,
    Chiudi = 9,
};
} // namespace ComandoCliente

// The client window: the register of clients, browsed one at a time, with a new client, a change
// or the deletion of the client shown, a search by one field, the list of every client, the
// fiscal-code calculator and an e-mail to the client. It lives inside the main window; each
// opening starts afresh, in browse mode, with the newest client.
//
// The window keeps its mode (browse, new, edit, search) in the captions of three command buttons,
// cmd(5), cmd(6) and cmd(8) (ModoCliente names the captions), and mirrors it on its toolbar, which
// acts through the same commands; every command goes through cmd_Click.
//
// Its procedures are split by concern: the controls and their layout (frmClientiLayout.cpp), the
// loading, the modes, the commands and the boxes (frmClienti.cpp), the checks, the saving, the
// deletion and the carrying of a change into the invoices (frmClientiSalvataggio.cpp), and the
// search (frmClientiRicerca.cpp).
class frmClienti : public FinestraFiglia<frmClienti> {
    Q_OBJECT
    friend class SingleInstance<frmClienti>;

public:
    // Width and height of the window, frame included, in twips.
    static constexpr int LarghezzaTwips = 8235;
    static constexpr int AltezzaTwips = 7485;

    // The data boxes: the column each shows, by its index in txtfields.
    static const std::array<QString, 13> Colonne;
    // The index of the box showing `colonna`, -1 for none.
    static int IndiceColonna(const QString& colonna);

    // --- Top bar
    QFrame* CoolBar1;
    QToolBar* Toolbar1;
    std::array<QIcon, 7> ImageList1;

    // --- Navigation bar
    QFrame* Frame2;
    QFrame* Picture2;
    ShapeWidget* Shape1;
    QLabel* Label3;
    QLineEdit* txtCurrentClient;
    QLabel* Label1;

    // --- Data area
    QFrame* Frame4;
    ShapeWidget* shape10;
    // By CampoCliente::Indice; the notes (Appunti) take several lines and the client's number
    // (NumeroCliente) is always locked. Read and write them through Testo and ImpostaTesto: the
    // notes box is not a line edit.
    std::array<QWidget*, 13> txtfields{};
    std::array<QLabel*, 13> lblLabels{};
    // The highlight frame of each data box (none for the number box).
    std::array<ShapeWidget*, 13> ShapeAnagrafica{};
    QPushButton* cmdCalcolaCF;
    QPushButton* cmdmail;

    // --- Search panel
    QFrame* Frame1;
    QFrame* Picture1;
    QLabel* Label2;
    QComboBox* Combo1;
    QLabel* Label4;
    QLineEdit* Text1;

    // --- The command buttons, by ComandoCliente::Indice. "Primo", previous, next, "Ultimo" and
    // "Elimina Cliente" in the navigation bar; "Cerca Cliente" / "OK" on top of the search panel;
    // the others in the hidden column Frame3: "Modifica Dati" / "Aggiorna Dati", "Nuovo Cliente" /
    // "Salva", "Annulla", "Chiudi", and 10 and 11, which do nothing.
    std::array<QPushButton*, 12> cmd{};
    QFrame* Frame3;
    QPushButton* cmdSendmail;

    // --- Loading and closing
    void Form_Load();
    bool Form_QueryUnload();

    // --- The boxes
    QString Testo(int index) const;
    void ImpostaTesto(int index, const QString& testo);
    bool Bloccato(int index) const;
    // Shows `cliente` in the boxes; a column the record lacks leaves its box as it was. Then
    // txtCurrentClient shows the first name, a blank and the surname.
    void CaricaDatiCliente(const Cliente& cliente);
    // The client the boxes hold, its twelve columns as they stand.
    Cliente ClienteMostrato() const;
    // Empties the thirteen boxes and txtCurrentClient.
    void PulisciCampi();
    // Toggles the lock of the thirteen boxes and the enabled state of the "CF" button; the number
    // box stays locked.
    void BloccaSbloccaCampi();
    // The number of the client shown (txtfields(NumeroCliente)); 0 when there is none.
    qint32 NumeroCorrente() const;

    // --- Commands and modes
    // Every command: the case rules first, then the command of `Index` as the captions of the
    // mode buttons make it.
    void cmd_Click(int Index);
    // Toggles the enabled state of the buttons a mode switches off on entering and back on on
    // leaving (Salva, ModificaDati, CercaCliente and OK), and the toolbar buttons it hides; the
    // other modes change nothing.
    void AggiornaPulsanti(ModoCliente mode);
    void Toolbar1_ButtonClick(QAction* button);
    // A toolbar button by its position, 1 to 6; its key is its objectName.
    QAction* ToolbarButton(int index) const;
    // Shows image `image` (1 to 7 of ImageList1) on toolbar button `index`.
    void SetToolbarImage(int index, int image);
    int ToolbarImage(int index) const;
    // Closes the shared recordsets, ignoring errors.
    void ChiudiRecordset();

    // --- Checks and saving (frmClientiSalvataggio.cpp)
    // The fiscal code, VAT number, postal code and province in upper case, the address, town and
    // notes with each word capitalised; the focus goes to the surname.
    void AllUpperCase();
    // The checks before an insertion and before an update: the first that fails shows its message
    // and puts the focus on its box; true when all pass.
    bool ValidaNuovoCliente();
    bool ValidaModificaCliente();
    // Mode Salva stores the boxes as a new client and shows it with its number; ModificaDati
    // rewrites the client numbered `numero` with them. True when stored; a failure is reported and
    // the window is left as it was. Any other mode does nothing and answers false.
    bool SalvaCliente(ModoCliente mode, qint32 numero);
    // Rewrites the client shown and the copy of its data in all its invoices, all or nothing; says
    // "Aggiornamento riuscito." once both are stored. A failure is reported and changes nothing.
    bool AggiornaFattureCliente();
    // Deletes the client shown after a question, unless it has invoices, and shows the newest
    // client left.
    void EliminaCliente();

    // --- Search (frmClientiRicerca.cpp)
    void ApriPannelloRicerca();
    void ChiudiPannelloRicerca();
    // The search on the panel's field and text, its results shown in the results window. False
    // when the field or the text is missing or the search cannot run (each reported); true once
    // the results window has closed.
    bool EseguiRicerca();
    // Every client in the results window.
    void MostraElencoClienti();

    // --- Other commands
    void cmdCalcolaCF_Click();
    // An e-mail to the address in the e-mail box, or a notice when it is empty.
    void cmdSendmail_Click();

    // --- The boxes while typed
    void txtfields_Change(int index);
    void txtfields_GotFocus(int index);
    void txtfields_LostFocus(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmClienti();
    void CreaBarraStrumenti();
    void CreaBarraNavigazione();
    void CreaAreaDati();
    void CreaPannelloRicerca();
    void CreaColonnaComandi();
    void ImpostaOrdineTabulazione();
    void CollegaGestori();

    // The commands of cmd_Click, by index.
    void Naviga(int Index);
    void ComandoModifica(qint32 numero);
    void ComandoNuovo(qint32 numero);
    void ComandoAnnulla();
    void ComandoCerca();
    // Unloads the window, its frame in the main window with it.
    void Chiudi();
    // Shows the client `leggi` finds; with none the boxes stay as they were. A failure is reported
    // and leaves the window as it was.
    void MostraCliente(const std::function<std::optional<Cliente>()>& leggi);
    // txtCurrentClient from the first name and surname boxes.
    void AggiornaNomeCorrente();
    // True when the typed character is dropped by the box's key filter.
    bool txtfields_KeyPress(int index, const QKeyEvent* key) const;
    // Shows the clients `leggi` gives in the results window, then the client chosen there. False
    // when they cannot be read (reported; no window opens).
    bool MostraRisultati(const std::function<void(const std::function<void(const Cliente&)>&)>& leggi, bool elenco);
    // Backspace in the search text first drops the text after the caret.
    void Text1_KeyPress();
    // The open database became another file, or its file was replaced by a copy.
    void DatabaseSostituito();
    static void MostraErrore(const QString& operazione, const DbError& error);
    // Runs `aggiorna`, an update of the client shown that answers the client rows it changed.
    // False when it failed or changed no client, each reported.
    bool AggiornaRiga(const std::function<int()>& aggiorna);

    std::array<QAction*, 6> m_toolbarButtons{};
    QList<QWidget*> m_caselleTesto;
};
