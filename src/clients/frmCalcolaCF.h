#pragma once

#include "platform/FormUtil.h"
#include "platform/Forms.h"
#include "platform/RegistroFinestre.h"

#include <QString>

#include <functional>

class DatePicker;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The fiscal-code calculator: surname, first name, birth date, sex and birth town give the
// person's fiscal code. The town is looked up, with completion, in the towns database Comuni.mdb
// of the program's folder (cnComuni, open while the window is loaded) each time a key released in
// its box has changed its text (Shift, Caps Lock and the other modifiers never count); the
// database's province and cadastral code go beside it, or "?" when no town begins with the text.
// A towns database that is missing or damaged is reported and the window still works, with an
// empty code.
// Every way out unloads it, so each opening starts afresh.
class frmCalcolaCF : public FinestraModale, public SingleInstance<frmCalcolaCF> {
    Q_OBJECT
    friend class SingleInstance<frmCalcolaCF>;

public:
    QGroupBox* Frame1;
    QFrame* Picture1;
    QLabel* lblCodiceFiscale;
    QLineEdit* txtCodiceFiscale;
    QLabel* lblCognome;
    ShapeWidget* ShapeCognome;
    QLineEdit* txtCognome;
    QLabel* lblNome;
    ShapeWidget* ShapeNome;
    QLineEdit* txtNome;
    QLabel* lblDataNascita;
    DatePicker* DTPicker1;
    QLabel* lblFormatoData;
    QLabel* lblSesso;
    QComboBox* cboSesso;
    QLabel* lblComune;
    ShapeWidget* ShapeComune;
    QLineEdit* txtComune;
    QLabel* lblProvincia;
    ShapeWidget* ShapeProvincia;
    QLineEdit* txtProvincia;
    QLabel* lblCodice;
    ShapeWidget* ShapeCodice;
    QLineEdit* txtCodice;
    // The caller tag, hidden; "Text1" when the window loads.
    QLineEdit* txtparam;
    QPushButton* cmdElabora;
    QPushButton* cmdExit;

    ~frmCalcolaCF() override;

    void Form_Load();
    // Writes what the opener hands over; see ChiamataCalcolaCF.
    void ImpostaChiamata(const ChiamataCalcolaCF& chiamata);
    // The lookup of the town typed so far, run when a key released in the town box has changed it.
    void txtComune_KeyUp();
    void cmdElabora_Click();
    void cmdExit_Click();

protected:
    // Enter in a box moves on to the next field; a key released in the town box after it changed
    // the text runs the lookup.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The close box unloads the window like "Chiudi".
    void reject() override;

private:
    frmCalcolaCF();
    void AbilitaElabora();
    void MostraErroreComuni(int numero, const QString& descrizione);

    // The town box's text colour: the system's until the first lookup, then black for a town of
    // the list and dark red for a text that is not in it.
    enum class Colore { Sistema, Nero, RossoScuro };
    void ImpostaColoreComune(Colore colore);

    Colore m_coloreComune = Colore::Sistema;
    // The trimmed town text of the previous lookup ("" after an empty one); after a completion,
    // the part of the name left unselected.
    QString m_comunePrecedente;
    // Keys pressed in the town box whose release is still to come. A release with none pending
    // had its press elsewhere (in a message box that has just closed, say) and runs no lookup; the
    // release is not matched to its key, which a keyboard layout or input method may change
    // between press and release.
    int m_tastiPremuti = 0;
    // The town box's text as the last lookup on a key release left it.
    QString m_testoCercato;
    bool m_comuniAperto = false;
    std::function<void(const QString&)> m_ricevi;
};

// Shows the calculator modally, centred on the screen, loaded afresh with what `chiamata` hands
// over (RegistroFinestre.h), and returns when it has closed. The windows of other folders open it
// through the registry's calcolaCF.
void MostraCalcolaCF(const ChiamataCalcolaCF& chiamata = ChiamataCalcolaCF());
