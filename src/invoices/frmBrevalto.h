#pragma once

#include "invoices/WindowControls.h"
#include "platform/Forms.h"
#include "platform/ShapeWidget.h"
#include "platform/TypingLimit.h"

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

// The invoice window: shows, composes, edits, computes, searches and deletes invoices. Other
// windows and procedures read and write its controls by their names, so every control is a public
// member named as the program knows it. The window keeps its mode in the captions and enabled
// states of hidden command buttons (Frame5) and takes every command from its toolbar.
//
// Its procedures are split by concern: the controls and their layout (frmBrevaltoLayout.cpp),
// loading, locking, clearing and the keyboard (frmBrevalto.cpp), the modes and the toolbar
// (frmBrevaltoModes.cpp), the storing of an invoice (InvoiceRecord.cpp) and its arithmetic
// (frmBrevaltoCalcolo.cpp).
class frmBrevalto : public QWidget, public SingleInstance<frmBrevalto> {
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
    // 0 fiscal code, 1 address, 2 postcode, 3 province, 4 town, 5 surname or company name,
    // 6 VAT number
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

    // --- Storing the invoice shown
    // Mode "Salva Fattura" stores it as a new row and puts the row's ID into txtCurrent_ID;
    // mode "Aggiorna Dati" rewrites the row whose ID is in txtCurrent_ID; any other mode stores
    // nothing. Neither validates nor computes. Returns true when the invoice was stored. When a
    // statement fails, or the row to rewrite no longer exists, it tells the user, writes nothing
    // (it runs inside the caller's transaction when there is one) and leaves the window as it
    // was, mode included: the caller then stays in its mode.
    bool SalvaFattura(const QString& mode);

    // --- Computing the invoice
    // Computes the rivalsa, the taxable amount, the VAT, the total, the withholding tax and the
    // net amount from the boxes and writes each into its box; a failed check or step tells the
    // user and leaves its boxes as they were. Returns true only when every amount was computed:
    // saving an invoice must stop otherwise, or it would store stale amounts.
    bool cmdCalcola_Click();

    // --- Modes and toolbar
    // Switches the buttons for a mode string: "Salva Fattura", "Modifica Dati", "Aggiorna Dati",
    // "Cerca Fattura", "OK" or "Annulla" (exact); any other string changes nothing.
    void ImpostaPulsanti(const QString& mode);
    // Runs the command of a toolbar button, chosen by its key.
    void Toolbar1_ButtonClick(QAction* button);
    // A toolbar button by its position, 1 to 8; its key is its objectName.
    QAction* ToolbarButton(int index) const;
    // Shows image `image` (1 to 9 of ImageList1) on toolbar button `index`.
    void SetToolbarImage(int index, int image);
    int ToolbarImage(int index) const;
    void cmdChiudi_Click();

    // --- Commands of the mode buttons and the toolbar that later parts of the program carry
    // out; until then they do nothing.
    void cmdNuovaFattura_Click();
    void cmdModificaDati_Click();
    void StampaWord_Click();
    void StampaFatturaReport();
    void CheckEmail_Click();
    void cmdAnnulla_Click();
    void MostraElenchiFatture();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmBrevalto();
    void CreaBarraStrumenti();
    void CreaColonnaSinistra();
    void CreaColonnaDestra();
    void CreaContenitoriNascosti();
    void ImpostaOrdineTabulazione();
    // Text boxes in which Enter moves on to the next field.
    void RegistraCasellaTesto(QWidget* box);
    // Backspace in the search text first drops the text after the caret.
    void Text2_KeyPress();

    std::array<QAction*, 8> m_toolbarButtons{};
    QList<QWidget*> m_textBoxes;
};
