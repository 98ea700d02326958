#pragma once

#include "platform/FormUtil.h"

#include "platform/Forms.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The tax settings window: the rivalsa wording and default rate, whether a 4% rivalsa enters the
// withholding base, whether the rivalsa stays out of the taxable amount, the default VAT rate and
// the default withholding rate with its share of the taxable amount. Most of these live in the
// main window's holders, which this window only writes; the two rivalsa check boxes are stored at
// once by the rivalsa tab's "Salva".
//
// The main window shows it modally (MostraModale). "Chiudi" and the close
// box unload it, so the next opening loads it afresh; Esc does not close it.
class frmImpostazioni : public FinestraModale, public SingleInstance<frmImpostazioni> {
    Q_OBJECT
    friend class SingleInstance<frmImpostazioni>;

public:
    // A modal showing leaves it loaded: "Chiudi" and the close box unload it themselves.
    static constexpr bool RestaCaricata = true;

    QTabWidget* SSTab1;
    QPushButton* Command2; // "Chiudi"

    // Tab "Rivalsa"
    QLabel* Label2;
    QGroupBox* Frame1;
    QLabel* Label1;
    QLabel* Label12;
    QLabel* Label13; // the wording in use
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLineEdit* Text1; // the own wording
    QGroupBox* Frame2;
    QLabel* Label11;
    QLabel* Label19;
    QLabel* Label18; // the rivalsa rate in use
    QComboBox* ComboRivalsa;
    QLabel* Label9;
    QCheckBox* Check1;
    QCheckBox* CheckEscludiRivalsaImponibile;
    QPushButton* Command1;

    // Tab "I.V.A."
    QLabel* Label3;
    QGroupBox* Frame3;
    QLabel* Label4;
    QLabel* Label15;
    QLabel* Label14; // the VAT rate in use
    QComboBox* ComboIVAApplicata;
    QLabel* Label10;
    QLabel* Label7;
    QLabel* Label8;
    QPushButton* Command3;

    // Tab "Ritenuta Acconto"
    QLabel* Label6;
    QGroupBox* Frame4;
    QLabel* Label5;
    QLabel* Label16;
    QLabel* Label17; // the withholding rate and share in use
    QLabel* Label20;
    QComboBox* ComboRitenuta;
    QLabel* Label21;
    QComboBox* ComboRitenutaSu;
    QLabel* Label22;
    QPushButton* Command4;

    void Form_Load();

    void Option1_Click();
    void Option2_Click();
    void Check1_Click();
    void CheckEscludiRivalsaImponibile_Click();
    void ComboRivalsa_Change();
    void ComboRivalsa_Click();
    void ComboIVAApplicata_Change();
    void ComboIVAApplicata_Click();
    void ComboRitenuta_Change();
    void ComboRitenuta_Click();
    void ComboRitenutaSu_Change();
    void ComboRitenutaSu_Click();
    void Command1_Click(); // "Salva" of "Rivalsa"
    void Command3_Click(); // "Salva" of "I.V.A."
    void Command4_Click(); // "Salva" of "Ritenuta Acconto"
    void Command2_Click(); // "Chiudi"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmImpostazioni();
    void buildRivalsa(QWidget* page);
    void buildIVA(QWidget* page);
    void buildRitenuta(QWidget* page);
    void connectHandlers();
};

// Whether the option "Includi Rivalsa 4% nel calcolo della R.A." is ticked as the rivalsa tab's
// "Salva" stored it, read from the settings store (ReadCheckSetting) without loading the window.
// The invoice arithmetic calls it before each withholding calculation.
bool LeggiIncludiRivalsaRA();
