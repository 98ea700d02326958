#pragma once

#include "base/documents/Intestazione.h"
#include "platform/FormUtil.h"
#include "platform/Forms.h"

#include <array>
#include <functional>

class AnteprimaLogo;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The letterhead window's boxes Text1 (there is no 5) and txtBanca, and its buttons Command1, by
// index.
namespace CampoIntestazione {
enum Indice : int {
    NomeAzienda = 0,
    Indirizzo = 1,
    Telefono = 2,
    CodiceFiscale = 3,
    Email = 4,
    PartitaIVA = 6,
    Fax = 7,
};
} // namespace CampoIntestazione
namespace CampoBanca {
enum Indice : int { NomeBanca = 0, ABI = 1, CAB = 2, ContoCorrente = 3 };
} // namespace CampoBanca
namespace ComandoIntestazione {
enum Indice : int { Salva = 0, Chiudi = 1, Aiuto = 2 };
} // namespace ComandoIntestazione

// The letterhead window: the issuer's own data printed at the head of every invoice (the single
// row of DatiIntestazione), the logo and report layout of the printed invoice, and the templates
// of the invoice documents.
//
// The main window shows it modally (MostraModale<frmIntestazioneFatture>). "Chiudi" and
// the close box unload it, so the next opening loads it afresh; Esc does not close it. Each
// showing reads the letterhead row again, so a window loaded earlier without being shown (while
// no database was open, say) never shows, nor saves, stale data.
//
// The enabled state of "Salva" (Command1[Salva]) is the letterhead's only record of unsaved changes:
// typing in a letterhead box or pressing "Modifica Nome / Ragione Sociale" enables it, a save
// disables it, and closing asks about saving while it is enabled. When the letterhead row could
// not be read the window says so as it opens and "Salva" stays disabled, so that an empty-looking
// window is never saved over the stored row.
class frmIntestazioneFatture : public FinestraModale, public SingleInstance<frmIntestazioneFatture> {
    Q_OBJECT
    friend class SingleInstance<frmIntestazioneFatture>;

public:
    QTabWidget* SSTab1;
    // By ComandoIntestazione::Indice: "Salva", "&Chiudi", "&Aiuto ?".
    std::array<QPushButton*, 3> Command1{};

    // Tab "Dati Anagrafici". Text1, by CampoIntestazione::Indice: the issuer's name (locked),
    // address, telephone, fiscal code, e-mail, VAT number and fax; there is no 5.
    QLabel* Label1; // heading
    QGroupBox* Frame1;
    std::array<QLineEdit*, 8> Text1{};
    QPushButton* Command3; // "Modifica Nome / Ragione Sociale"
    QPushButton* Command2; // "Calcola Codice Fiscale"
    QLineEdit* txtDescrizione;
    QGroupBox* Frame2;
    std::array<QLineEdit*, 4> txtBanca{}; // by CampoBanca::Indice: bank, ABI, CAB, account
    QLabel* Label12;

    // Tab "Impostazioni di Stampa"
    QLabel* Label13; // heading of the layouts
    QGroupBox* Frame3;
    QLabel* Label14;
    QListWidget* ListModelliReport;
    QLabel* Label15;
    QPushButton* Command6; // "Salva" of the layout
    QLabel* Label16; // heading of the logo
    QGroupBox* Frame4;
    QLabel* Label17;
    QPushButton* Command7; // "Seleziona"
    QPushButton* Command8; // "Elimina Logo"
    QCheckBox* CheckAdattaLogo;
    QLabel* Label18; // "Anteprima"
    AnteprimaLogo* PicDest;

    // Tab "Impostazioni file WORD"
    QGroupBox* Frame5;
    QLabel* Label19; // "Selezionare un modello"
    QRadioButton* Option1;
    QRadioButton* Option2;
    QListWidget* File1;
    QLineEdit* txtModello;
    QPushButton* Command5; // "Salva" of the template
    QPushButton* cmdAnteprimaModelli;
    QPushButton* cmdNuovoModello;
    QPushButton* ImportaModello;
    QPushButton* cmdInfoModelli;
    QLabel* Label20;
    QLineEdit* txtModelloAttuale;

    void Form_Load();
    bool Form_QueryUnload();

    void CaricaDatiIntestazione();
    bool ControllaDatiIntestazione();

    void Command1_Click(int index);
    void Command2_Click();
    void Command3_Click();

    void CheckAdattaLogo_Click();
    void Command7_Click();
    void Command8_Click();
    void ListModelliReport_Click();
    void Command6_Click();

    void Option1_Click();
    void Option2_Click();
    void File1_Click();
    void Command5_Click();
    void cmdAnteprimaModelli_Click();
    void cmdNuovoModello_Click();
    void ImportaModello_Click();
    void cmdInfoModelli_Click();

    // The issuer's name confirmed in the issuer-name dialog, for the name box.
    void NomeConfermato(const QString& nome);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    frmIntestazioneFatture();

    // A column of the letterhead row and the box that shows it; the name comes from Text1[NomeAzienda].
    struct Colonna {
        const char* nome;
        QLineEdit* casella;
    };
    std::array<Colonna, 11> colonne() const;
    // The letterhead as the window shows it: what "Salva" stores.
    Intestazione intestazioneMostrata() const;

    void creaDatiAnagrafici(QWidget* page);
    void creaImpostazioniStampa(QWidget* page);
    void creaImpostazioniWord(QWidget* page);
    void collegaGestori();

    // True for the letterhead boxes whose typing counts as a change.
    bool casellaIntestazione(const QLineEdit* box) const;
    // Marks the letterhead as changed, unless it could not be read.
    void segnaModifiche();
    void mostraLogo();
    void elencaModelli(const QString& estensione);
    // The template named in txtModello, or an empty text after telling the user why there is none.
    QString modelloScelto();
    // Copies the template into the working folder as `nomeCopia` and shows the copy to the user;
    // `prima` runs once the template is open, before its copy is saved.
    void mostraCopiaModello(const QString& modello, const QString& nomeCopia, QPushButton* pulsante,
                            const std::function<void()>& prima = {});

    // The letterhead row could not be read when the window was last loaded or shown.
    bool m_rigaIllegibile = false;
    QString m_erroreLettura;
    // CheckAdattaLogo is being loaded from the store.
    bool m_caricamentoAdattaLogo = false;
};
