/*
 * Implements the issuer-name dialog, whose one box is both the editor and the stored copy of
 * NomeIntestatario. Each change of the box writes it to the settings under AppName and copies it
 * into NomeIntestatario, so the settings and the global follow every keystroke. Showing the dialog
 * records the name as it was, and "Cancella" (or the title bar's close) puts that name back
 * through the same change path. "Ok" refuses an empty name, asks for confirmation, unloads the
 * dialog and only then passes the name to NomeConfermato. CaricaNomeIntestatario fills the box
 * from the settings without showing the dialog.
 */
#include "frmRegister.h"

#include "base/platform/AppInfo.h"
#include "platform/Artwork.h"
#include "platform/ControlSettings.h"
#include "platform/FormUtil.h"
#include "platform/MsgBox.h"
#include "platform/TypingLimit.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>

// Set in this file only by Text1_Change and CaricaNomeIntestatario; "Cancella" changes it through
// Text1_Change.
QString NomeIntestatario;

frmRegister::frmRegister()
{
    setObjectName(QStringLiteral("frmRegister"));
    setWindowTitle(QStringLiteral("Inserisci Modifica Nome/Ragione Sociale"));
    // No buttons in the title bar: the dialog closes only through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The rectangles of the controls below use the same twip units that TwipsRect converts here.
    setFixedSize(TwipsRect(0, 0, 6390, 3945).size());

    Picture1 = Crea<QLabel>(this, "Picture1", {120, 120, 1005, 1245});
    Picture1->setPixmap(EmblemaBrevalto(Picture1->size()));

    Label4 = Crea<QLabel>(this, "Label4", {1320, 120, 4935, 285});
    Label4->setText(QStringLiteral("ATTENZIONE!"));
    Label4->setFont(FontPunti(QStringLiteral("Arial"), 9.75, true));

    Label2 = Etichetta(
        this, "Label2",
        QStringLiteral("Per utilizzare Brevalto 4 è necessario inseire il proprio cognome e nome o la ragione sociale. "
                       "E' importante inserire i dati correttamente in quanto tali dati saranno visualizzati "
                       "nell'intestazione delle fatture che si intende stampare. Se dovesse essere necessario "
                       "modificare i dati si potrà comunque farlo in un secondo momento"),
        {1320, 480, 4935, 1695});
    Label2->setFont(FontPunti(QStringLiteral("Arial"), 8.25));
    Label2->setWordWrap(true);

    Label1 = Crea<QLabel>(this, "Label1", {240, 2520, 5865, 255});
    Label1->setText(QStringLiteral("Nome (Persona fisica o giuridica)"));
    Label1->setFont(FontPunti(QStringLiteral("Arial"), 8.25, true));

    Text1 = Crea<QLineEdit>(this, "Text1", {240, 2790, 5865, 285});
    RaiseMaxLength(Text1);
    Text1->installEventFilter(this);
    // Connected in the constructor, so every later change of the text, including the setText in
    // Command2_Click, runs Text1_Change.
    connect(Text1, &QLineEdit::textChanged, this, &frmRegister::Text1_Change);

    Command2 = Pulsante(this, "Command2", QStringLiteral("&Cancella"), {4080, 3480, 1050, 345});
    connect(Command2, &QPushButton::clicked, this, &frmRegister::Command2_Click);

    Command1 = Pulsante(this, "Command1", QStringLiteral("&Ok"), {5160, 3480, 1050, 345});
    connect(Command1, &QPushButton::clicked, this, &frmRegister::Command1_Click);

    // Tab order runs box, "Cancella", "Ok", so Enter in the box (see eventFilter) moves to
    // "Cancella" first, never straight to "Ok".
    setTabOrder(Text1, Command2);
    setTabOrder(Command2, Command1);
}

void frmRegister::Form_Load() {}

void frmRegister::Text1_Change()
{
    // Stores before the check, so a typed "False" reaches the settings briefly and is then
    // overwritten by the empty text once the box is cleared.
    SaveTextSetting(AppName, Text1);
    if (Text1->text() == QLatin1String("False")) {
        // Runs this handler again, which stores the empty name.
        Text1->clear();
    }
    NomeIntestatario = Text1->text();
}

void frmRegister::Command1_Click()
{
    // Checking the box is the same as checking NomeIntestatario, since each change copies one into
    // the other.
    if (Text1->text().isEmpty()) {
        MsgBox(QStringLiteral("Inserire il nome della persona fisica o") + vbCrLf
                   + QStringLiteral("giuridica che emetterà le fatture!"),
               vbExclamation);
        Text1->setFocus();
        return;
    }
    const int answer = MsgBox(QStringLiteral("Se i dati inseriti sono corretti premere 'Si'.") + vbCrLf
                                  + QStringLiteral("Attenzione! I dati verranno visualizzati nell'intestazione") + vbCrLf
                                  + QStringLiteral("delle fatture da stampare.") + vbCrLf + QStringLiteral("Continuare?"),
                              vbYesNo | vbQuestion);
    if (answer != vbYes)
        return;
    // Every change of the box stores the name; the name confirmed must be there. Not stored, it
    // heads the invoices of this run only, and the user is told.
    if (!SaveTextSetting(AppName, Text1))
        AvvisaImpostazioniNonSalvate();
    // The dialog is unloaded before the callback runs; the callback gets the global, which still
    // holds the confirmed text.
    frmRegister::unload();
    if (NomeConfermato)
        NomeConfermato(NomeIntestatario);
}

void frmRegister::Command2_Click()
{
    // Answering No keeps the dialog open with the typed name, which the change handler has already
    // stored.
    if (MsgBox(QStringLiteral("Annullare inserimento dati?"), vbYesNo | vbQuestion) != vbYes) {
        Text1->setFocus();
        return;
    }
    // What was typed is dropped: the box's change handling stores the former name again.
    Text1->setText(m_nomeAllApertura);
    frmRegister::unload();
}

bool frmRegister::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the name box moves on to the next button instead of pressing one.
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmRegister::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentraFinestra(this);
    // Shown by the program, not back from being minimised.
    if (!event->spontaneous())
        m_nomeAllApertura = NomeIntestatario;
}

void frmRegister::closeEvent(QCloseEvent* event)
{
    // Always refused: only unload() in Command1_Click or Command2_Click closes the dialog.
    event->ignore();
    if (event->spontaneous())
        Command2_Click();
}

void CaricaNomeIntestatario()
{
    frmRegister& dialogo = frmRegister::instance();
    GetTextSetting(AppName, dialogo.Text1);
    // Copied from the box here, so NomeIntestatario holds the loaded name whether or not loading
    // the box ran Text1_Change.
    NomeIntestatario = dialogo.Text1->text();
}
