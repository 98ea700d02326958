#pragma once

#include "base/clients/Cliente.h"
#include "base/invoices/CalcoloFattura.h"
#include "base/invoices/Fattura.h"
#include "invoices/ModoFattura.h"
#include "platform/DatePicker.h"
#include "platform/FormUtil.h"
#include "platform/ShapeWidget.h"
#include "platform/TypingLimit.h"
#include "platform/WindowControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QWidget>

#include <array>

class QAction;
class DbError;

// The mark txtNuovoInserimento holds while the invoice's client is a new one typed by hand.
inline const QString MarcaNuovoCliente = QStringLiteral("NEW");

// The client boxes txtAnagrafica and their frames ShapeAnagrafica, by index.
namespace Anagrafica {
enum Indice : int { CodiceFiscale = 0, Indirizzo = 1, CAP = 2, Provincia = 3, Citta = 4, Cognome = 5, PartitaIVA = 6 };
} // namespace Anagrafica

// Which invoice ControllaDataFattura checks: a new one or the edited one.
enum ControlloData : int {
    DataNuovaFattura = 1,
    DataFatturaModificata = 2,
};

// The invoice window: shows, composes, edits, computes, searches and deletes invoices. Its
// procedures in the files of this folder (and the tests) read and write its controls by their
// names, so every control is a public member named as the program knows it. The windows of other
// folders never include this header: they reach the window through the calls of the window
// registry (RegistroFinestre.h), and the build refuses an include that bypasses it. The window
// keeps its mode in the captions and enabled states of hidden command buttons (Frame5;
// ModoFattura names the captions) and takes every command from its toolbar.
//
// Its procedures are split by concern: the controls and their layout (frmBrevaltoLayout.cpp),
// loading, locking, clearing and the keyboard (frmBrevalto.cpp), the modes and the toolbar
// (frmBrevaltoModes.cpp), the invoice shown as a Fattura and its storing
// (frmBrevaltoFattura.cpp), its arithmetic
// (frmBrevaltoCalcolo.cpp), the option boxes (frmBrevaltoOpzioni.cpp), the check before saving
// (frmBrevaltoValidazione.cpp), the data boxes while typed (frmBrevaltoCampi.cpp), the client of
// the invoice (frmBrevaltoCliente.cpp), a new invoice with its numbering (frmBrevaltoNuova.cpp),
// editing, cancelling and deleting (frmBrevaltoModifica.cpp), the navigation
// (frmBrevaltoNavigazione.cpp) and the invoice search (frmBrevaltoRicerca.cpp).
class frmBrevalto : public FinestraFiglia<frmBrevalto> {
    Q_OBJECT
    friend class SingleInstance<frmBrevalto>;

public:
    // Width and height of the window, frame included, in twips.
    static constexpr int LarghezzaTwips = 11655;
    static constexpr int AltezzaTwips = 8865;

    // --- Top bar
    QFrame* CoolBar1;
    QToolBar* Toolbar1;
    std::array<QIcon, 9> ImageList1;

    // --- Invoice-number strip
    QFrame* Picture2;
    std::array<QPushButton*, 6> cmdNavigazione;
    ShapeWidget* Shape1;
    QLabel* Label10;
    QLineEdit* txtNumeroFattura;

    // --- Left column
    QFrame* Frame3;
    QFrame* Picture7;
    QPushButton* cmdEliminaFattura;
    QFrame* frameAnagrafica;
    QFrame* FrameData;
    QFrame* Picture4;
    QLabel* Label12;
    DatePicker* DTPicker1;
    QFrame* Picture3;
    QPushButton* cmdCercaCliente;
    QLabel* Label9;
    QLineEdit* ComboNumeroCliente;   // a text box, whatever its name says
    QFrame* Picture5;
    ShapeWidget* Shape2;
    QPushButton* cmdCalcolaCF;
    std::array<QLabel*, 8> lblLabels;
    // By Anagrafica::Indice: fiscal code, address, postcode, province, town, surname or company
    // name, VAT number.
    std::array<QLineEdit*, 7> txtAnagrafica;
    std::array<ShapeWidget*, 7> ShapeAnagrafica;
    QLineEdit* txtNome;
    ShapeWidget* ShapeNome;

    // --- Search panel
    QFrame* FrameRicerca;
    QFrame* Picture1;
    QPushButton* cmdCerca;
    QLabel* Label7;
    QComboBox* Combo3;
    QLabel* Label8;
    QComboBox* Combo1;
    QLabel* Label4;
    QLineEdit* Text2;

    // --- Right column: service lines
    QFrame* frameFattura;
    ShapeWidget* Shape3;
    QFrame* Picture8;
    ShapeWidget* Shape11;
    QLabel* Label16;
    ShapeWidget* Shape12;
    std::array<QLabel*, 7> Label11;   // elements 0, 1, 4 and 6
    std::array<QLineEdit*, 5> PrestazioneSingola;
    std::array<QLineEdit*, 5> txtImportoPrestazioni;
    std::array<ShapeWidget*, 5> ShapePrestazioneSingola;
    std::array<ShapeWidget*, 5> ShapeImporto;

    // --- Amounts and options
    QFrame* FrameBloccaFattura;
    QFrame* Picture6;
    QCheckBox* CheckRivalsa;
    QLabel* Label15;
    QComboBox* ComboPercentualeRivalsa;
    QLineEdit* txtImportoRivalsa;
    ShapeWidget* Shape4;
    QLineEdit* txtImponibile;
    ShapeWidget* Shape5;
    QLabel* LabelImponibile;
    QLabel* Label13;
    QComboBox* ComboIVAApplicata;
    QLineEdit* txtIVA;
    ShapeWidget* Shape6;
    QCheckBox* CheckSpese;
    QLineEdit* txtArticoloEsenzione;
    QLineEdit* txtImportoSpeseAnticipate;
    ShapeWidget* ShapeImportoSpeseAnticipate;
    QLabel* Label5;
    QLineEdit* txtTotaleFattura;
    ShapeWidget* Shape7;
    QCheckBox* CheckRitenuta;
    QLabel* Label2;
    QComboBox* ComboRitenuta;
    QComboBox* ComboRitenutaSu;
    QLabel* LabelRitenuta;
    ShapeWidget* Shape10;
    QLineEdit* txtRitenutaAcconto;
    ShapeWidget* Shape8;
    QPushButton* cmdCalcola;
    QLineEdit* txtImportoNetto;
    ShapeWidget* Shape9;
    QCheckBox* CheckPagamento;

    // --- Payment note
    QFrame* Picture9;
    MultiLineTextBox* txtPagamento;
    ShapeWidget* ShapePagamento;

    // --- Hidden holders
    QLineEdit* txtCurrent_ID;            // ID of the invoice on screen, empty when none
    QLineEdit* txtNuovoInserimento;      // "NEW" while a new client is typed in
    QLineEdit* txtfield_CURRENT_YEAR;
    QLineEdit* txtfield_CURRENT_MONTH;
    QLineEdit* txtfield_CURRENT_DAY;
    DatePicker* DTPicker_CURRENT_YEAR;   // the newest invoice's date
    QComboBox* ComboIVASpeseAnticipate;  // VAT rate of the expense advances
    QFrame* Frame5;                      // the mode buttons

    // --- Mode buttons (inside the invisible Frame5): their captions are the window's mode
    QPushButton* cmdNuovaFattura;
    QPushButton* cmdModificaDati;
    QPushButton* StampaWord;
    QPushButton* cmdStampaFattura;
    QPushButton* CheckEmail;
    QPushButton* cmdAnnulla;
    QPushButton* cmdChiudi;
    QPushButton* cmdNuovoAnnoFatturazione;

    // --- Note panel
    QFrame* FrameNota;
    QPushButton* cmdNota;
    QLabel* Label3;
    MultiLineTextBox* Text1;

    // --- Loading and closing
    void Form_Load();
    bool Form_QueryUnload();
    void Form_Unload();
    // Shows the newest invoice, the one with the greatest ID, whatever its year; false when there
    // is none, and the window is then left as it was. Throws DbError when it cannot be read.
    bool CaricaUltimaFattura();
    // Clears the window and shows the newest invoice; with none, the window stays empty, without
    // an ID or a number. Throws DbError when it cannot be read.
    void MostraUltimaFattura();
    // The open database became another file, or its file was replaced by a copy. Browsing, the
    // window shows the newest invoice of the open database, or nothing when it has none. A new or
    // edited invoice keeps what was typed and is stored into the open database; the links that
    // came from the former one are kept only where the open database holds the same thing under
    // them: the edited invoice's row (the same number in the same year), the client's number (the
    // same client, else the client is registered anew or taken with the picker). A new invoice's
    // proposed number is proposed again by the open database.
    void DatabaseSostituito();

    // --- Procedures of the window
    void ImpostaListeAliquote();
    void SbloccaAnagrafica();
    void BloccaAnagrafica();
    void SbloccaFattura();
    void BloccaFattura();
    void PulisciFattura();
    void MostraRicerca();
    void NascondiRicerca();
    void AbilitaNavigazione();
    void DisabilitaNavigazione();
    void AbilitaNuovoAnno();
    void DisabilitaNuovoAnno();
    void cmdNota_Click();
    // Closes the shared recordsets, ignoring errors; the connection stays open.
    void ChiudiRecordset();

    // --- The invoice shown as data (frmBrevaltoFattura.cpp)
    // Shows `fattura`, step by step in a fixed order: a step that cannot be carried out (a column
    // the record lacks, a value a control refuses) is skipped and the next one runs. Checking a
    // box runs its click handling, so each box is written before the boxes of its option. Changes
    // no mode, lock or enabled state of its own.
    void MostraFattura(const Fattura& fattura);
    // The invoice shown, as it is stored: ID from txtCurrent_ID, the number read from the number
    // box (LeggiNumeroFattura; empty when it cannot be read, which SalvaFattura refuses), the date
    // and its year from the picker (empty without a date), the client and the descriptions
    // without surrounding blanks, the flags "Sì" or empty, every other text as shown.
    Fattura FatturaMostrata() const;

    // --- Storing the invoice shown
    // Mode ModoFattura::SalvaFattura stores it as a new row and puts the row's ID into
    // txtCurrent_ID; ModoFattura::AggiornaDati rewrites the row whose ID is in txtCurrent_ID; any
    // other mode stores nothing. Neither validates nor computes. Returns true when the invoice was stored. When a
    // statement fails, or the row to rewrite no longer exists, it tells the user, writes nothing
    // (it runs inside the caller's transaction when there is one) and leaves the window as it
    // was, mode included: the caller then stays in its mode.
    bool SalvaFattura(ModoFattura mode);

    // --- Computing the invoice
    // Computes the rivalsa, the taxable amount, the VAT, the total, the withholding tax and the
    // net amount from the boxes and writes each into its box; a failed check or step tells the
    // user and leaves its boxes as they were. Returns true only when every amount was computed:
    // saving an invoice must stop otherwise, or it would store stale amounts.
    bool cmdCalcola_Click();
    // The texts and check states of the boxes the arithmetic reads.
    DatiCalcolo DatiDelCalcolo() const;

    // --- A new invoice, its number and the billing year (frmBrevaltoNuova.cpp)
    // "Nuova Fattura" starts a new invoice with a proposed number; while its caption reads
    // "Salva Fattura" it checks the invoice, asks and stores it, with a new client typed in.
    void cmdNuovaFattura_Click();
    // Adds one to `number`, keeps the sum in it and shows it in the number box.
    void ProssimoNumeroFattura(qint32& number);
    // Manual numbering, while cmdNuovoAnnoFatturazione is enabled: the number box is unlocked,
    // emptied and focused. Otherwise it does nothing.
    void cmdNuovoAnnoFatturazione_Click();
    // Leaving the date: follows the newest invoice's date and, for a new invoice dated in a later
    // year, asks whether a new billing year begins. False when it asked (either answer changes
    // the invoice: its date or its numbering) or could not read the newest date.
    bool DTPicker1_LostFocus();
    // True when the date shown may be stored: mode 2 checks an edited invoice against its
    // neighbours, any other mode a new invoice against the newest one. While the number is typed
    // by hand any date passes. Shows its own message when it answers false.
    bool ControllaDataFattura(int mode);   // a ControlloData

    // --- Editing, cancelling and deleting the invoice shown (frmBrevaltoModifica.cpp)
    // "Modifica Dati" opens the invoice shown for changes; while its caption reads "Aggiorna
    // Dati" it checks the invoice and stores it over its row.
    void cmdModificaDati_Click();
    // Drops a new or edited invoice and shows the stored one again, in browse mode.
    void cmdAnnulla_Click();
    // Deletes the invoice shown after a question and shows the newest invoice.
    void cmdEliminaFattura_Click();

    // --- Moving by billing year (frmBrevaltoNavigazione.cpp): 0 first and 3 last of the year,
    // 1 previous and 2 next within the year, 4 newest of the earlier years, 5 oldest of the later.
    void cmdNavigazione_Click(int Index);

    // --- Modes and toolbar
    // Switches the buttons for a mode other than NuovaFattura, which changes nothing.
    void ImpostaPulsanti(ModoFattura mode);
    // Runs the command of a toolbar button, chosen by its key. Storing a new or an edited invoice
    // first leaves the box being typed in (LasciaCasella), since a toolbar button takes no focus,
    // and stops when that box refused its text; the other commands read no box.
    void Toolbar1_ButtonClick(QAction* button);
    // A toolbar button by its position, 1 to 8; its key is its objectName.
    QAction* ToolbarButton(int index) const;
    // Shows image `image` (1 to 9 of ImageList1) on toolbar button `index`.
    void SetToolbarImage(int index, int image);
    int ToolbarImage(int index) const;
    void cmdChiudi_Click();

    // --- The invoice on screen as a Word document and as a printed report (frmBrevaltoStampa.cpp)
    void StampaWord_Click();
    void StampaFatturaReport();

    // --- The invoice search and the listings (frmBrevaltoRicerca.cpp)
    // "Cerca Fattura" empties the invoice shown and sets the window up for a search, with the
    // panel open; "OK" runs the search and, once invoices were found and their results window has
    // closed, goes back to browse mode with the chosen invoice shown.
    void cmdCerca_Click();
    enum class EsitoRicerca { Trovate, NessunaTrovata, Fallita };
    // Checks the year, the field and the text: the first one missing is said, with the focus on
    // its control. Then shows the invoices of that year whose field contains the term in the
    // results window. Fallita when they could not be read; the user has been told why.
    EsitoRicerca CercaFattura();
    // "Elenco": the listing choice, with its listing.
    void MostraElenchiFatture();

    // --- Option boxes (frmBrevaltoOpzioni.cpp). Each runs whenever its box's value changes, by a
    // click, by Enter or because the program sets it; each enables or greys the boxes that belong
    // to its option and fills them with their defaults or empties them.
    void CheckRivalsa_Click();
    void CheckRitenuta_Click();
    // Acts only while the invoice body is editable: ticked, it asks for the exemption article.
    void CheckSpese_Click();
    // Ticked, it appends the letterhead's bank data to the payment note.
    void CheckPagamento_Click();
    // A chosen VAT rate of the expense advances: "0" asks for the exemption article, any other
    // rate empties it. Acts only while the invoice body is editable.
    void ComboIVASpeseAnticipate_Click();

    // --- Validation (frmBrevaltoValidazione.cpp)
    // The fifteen presence checks in their order. The first that fails shows its message, moves
    // the focus where it says and answers false; true when all pass, without a message.
    bool ControllaDatiFattura();
    // True when the number box holds an invoice number that can be stored; otherwise says
    // "Numero fattura non valido." and puts the focus on the box.
    bool ControllaNumeroFattura();

    // --- Field behaviour (frmBrevaltoCampi.cpp): highlight frames, case rules, amounts rewritten
    // as money amounts and the client picker opened by a character key.
    void txtAnagrafica_Change(int index);
    void txtAnagrafica_GotFocus(int index);
    // Frame by content, then upper case (fiscal code, province, VAT number) or proper case. The
    // save paths call it for index 0, so that a fiscal code is stored in upper case.
    void txtAnagrafica_LostFocus(int index);
    // True when the typed character is taken (the box is locked) and the picker was shown.
    bool txtAnagrafica_KeyPress(int index);
    void txtNome_Change();
    void txtNome_GotFocus();
    void txtNome_LostFocus();
    void PrestazioneSingola_Change(int index);
    void PrestazioneSingola_GotFocus(int index);
    void PrestazioneSingola_LostFocus(int index);
    void txtImportoPrestazioni_Change(int index);
    void txtImportoPrestazioni_GotFocus(int index);
    // The amount boxes become money amounts when left; false when the text is no amount, which
    // is said, and the box keeps the focus.
    bool txtImportoPrestazioni_LostFocus(int index);
    void txtImportoSpeseAnticipate_Change();
    void txtImportoSpeseAnticipate_GotFocus();
    bool txtImportoSpeseAnticipate_LostFocus();
    // What leaving `box` does (the handlers above and DTPicker1_LostFocus), for the focus leaving
    // it and for a toolbar command that reads the boxes. A message shown meanwhile takes the
    // focus from the box without running it again. False when the box refused its text or the
    // date's question was asked; true for a box without such handling.
    bool LasciaCasella(QWidget* box);
    // True while "Annulla" throws away what was typed: a box left meanwhile is neither checked
    // nor rewritten, since its text is discarded.
    bool Annullando() const { return m_annullando; }

    // --- Client of the invoice (frmBrevaltoCliente.cpp)
    // Shows a client from the register: its number and its eight fields in the client boxes.
    void MostraCliente(const Cliente& cliente);
    // The client typed into the client boxes, as they stand but without the blanks at their
    // ends, as the invoice keeps them; telephone, fax, e-mail and notes empty.
    Cliente ClienteMostrato() const;
    // Shows the client picker; afterwards, whatever happened there, unlocks the client boxes and
    // puts the focus on the date.
    void cmdCercaCliente_Click();
    // Opens the fiscal-code calculator on the client's surname and first name; each code computed
    // there arrives in the fiscal-code box.
    void cmdCalcolaCF_Click();
    // An e-mail to the invoice's client, or a notice when it has no address.
    void CheckEmail_Click();
    // The e-mail address of the invoice's client; empty when there is none or it cannot be read.
    QString LeggiEmailCliente();
    // Registers the client typed into the invoice while the mark txtNuovoInserimento holds "NEW";
    // with any other mark it does nothing and answers true. A fiscal code or VAT number already
    // in Clienti is refused with its message and the focus on its box. Otherwise it inserts the
    // client, shows its number in ComboNumeroCliente (white and enabled) and empties the mark.
    // A failing statement is reported with its error text and writes nothing. Answers true when
    // the save may go on, false when it must stop; the window is then as it was.
    //
    // It neither begins nor commits a transaction: its writes join the caller's, so a new client
    // is stored only together with its invoice. A caller that rolls back after a true answer calls
    // AnnullaRegistrazioneCliente, which puts back what the registration changed in the window.
    bool RegistraNuovoCliente();
    // A client's data were carried into its invoices: browsing one of them, the window shows it
    // again as stored, so that a later "Modifica Dati" keeps the client's new data.
    void FattureClienteAggiornate(qint32 numeroCliente);
    // Puts back ComboNumeroCliente's text, colour and enabled state and the "NEW" mark as they
    // were before the last successful registration; does nothing when there is none to undo.
    // The next RegistraNuovoCliente forgets it.
    void AnnullaRegistrazioneCliente();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmBrevalto();
    // The client boxes and the columns they show (the same names in Fatture and Clienti), in the
    // order the invoice loader writes them.
    struct CasellaCliente {
        QLineEdit* casella;
        QString colonna;
    };
    QList<CasellaCliente> CaselleCliente() const;
    // Shows the client picker and takes what was chosen there: a client of the register is shown
    // (MostraCliente); a new client empties and unlocks the client boxes and sets the mark "NEW",
    // the number box greyed and disabled; nothing chosen changes nothing.
    void ScegliCliente();
    // The mark "NEW" for a client typed by hand; the number box keeps its text, greyed and
    // disabled, until the client is registered.
    void SegnaNuovoCliente();
    // Connects the navigation and the delete button to their handlers.
    void CollegaComandiFattura();
    // After a switch of database (DatabaseSostituito): a new invoice takes its proposed number
    // and the invoice "Annulla" shows from the open database; an edited one keeps its row only
    // when the open database holds the same invoice there; a client keeps its number only when
    // the open register holds the same client under it, else it is a new client there.
    void NumeraNelDatabaseAperto();
    void VerificaRigaModificata();
    void VerificaClienteRegistrato();
    // Starts a new invoice, or stores it, as the caption of cmdNuovaFattura says.
    void IniziaNuovaFattura();
    void SalvaNuovaFattura();
    // Registers a new client, computes and stores the invoice in one transaction. False when a
    // step stopped: nothing is then stored and the window is as it was.
    bool RegistraCalcolaESalva(ModoFattura mode);
    // The ID of the invoice on screen: txtCurrent_ID as a whole number, 0 when empty.
    qint32 IdCorrente() const;
    // Tells the user that `operazione` could not be carried out, with the database's reason.
    static void MostraErroreArchivio(const QString& operazione, const DbError& error);
    void CreaBarraStrumenti();
    void CreaColonnaSinistra();
    void CreaColonnaDestra();
    void CreaContenitoriNascosti();
    void ImpostaOrdineTabulazione();
    // Connects the option boxes and the data boxes to their handlers.
    void CollegaGestoriCampi();
    // Text boxes in which Enter moves on to the next field.
    void RegistraCasellaTesto(QWidget* box);
    // Backspace in the search text first drops the text after the caret.
    void Text2_KeyPress();

    std::array<QAction*, 8> m_toolbarButtons{};
    QWidget* m_casellaInUscita = nullptr;   // the box whose leaving is running
    QList<QWidget*> m_textBoxes;

    // What the last registration of a new client changed, to undo it after a rollback.
    struct StatoRegistrazione {
        bool daAnnullare = false;
        QString numero;
        QColor colore;
        bool abilitato = true;
        QString mark;
    };
    StatoRegistrazione m_registrazione;
    bool m_annullando = false;
};

// Shows the current row of rsFatture in the invoice window, when it is loaded (MostraFattura). The
// caller opens the query, positions the recordset and closes it afterwards.
void CaricaFattura();
// Shows the stored invoice with this ID in the invoice window (MostraFattura); the windows of other
// folders reach it through the registry's mostraFattura. False when the window is not loaded or
// the invoice is no longer stored; throws DbError when it cannot be read.
bool MostraFatturaPerId(qint64 id);

// The invoice arithmetic with the program's current settings: the rivalsa exclusion and wording
// from the main window's holders, and, only when a withholding is computed, the option that
// includes the 4% rivalsa in the withholding base, read from the settings store
// (LeggiIncludiRivalsaRA).
RisultatoCalcolo CalcolaFattura(const DatiCalcolo& dati);
// Those settings.
ImpostazioniCalcolo ImpostazioniCalcoloCorrenti();

// The current billing year, the year of the newest invoice's date; kept up to date each time the
// invoice date is left.
extern qint16 AnnoCorrenteFatture;
