#include "frmRegister.h"

#include "platform/AppInfo.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "shell/Artwork.h"
#include "platform/FormUtil.h"
#include "platform/TypingLimit.h"
#include "shell/frmSplash.h"

#include <QKeyEvent>

QString NomeIntestatario;

frmRegister::frmRegister()
{
    setObjectName(QStringLiteral("frmRegister"));
    setWindowTitle(QStringLiteral("Inserisci Modifica Nome/Ragione Sociale"));
    // No buttons in the title bar: the dialog closes only through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(TwipsRect(0, 0, 6390, 3945).size());

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipsRect(120, 120, 1005, 1245));
    Picture1->setPixmap(EmblemaBrevalto(Picture1->size()));

    Label4 = new QLabel(QStringLiteral("ATTENZIONE!"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFont(FontPunti(QStringLiteral("Arial"), 9.75, true));
    Label4->setGeometry(TwipsRect(1320, 120, 4935, 285));

    Label2 = new QLabel(
        QStringLiteral("Per utilizzare Brevalto 4 è necessario inseire il proprio cognome e nome o la ragione sociale. "
                       "E' importante inserire i dati correttamente in quanto tali dati saranno visualizzati "
                       "nell'intestazione delle fatture che si intende stampare. Se dovesse essere necessario "
                       "modificare i dati si potrà comunque farlo in un secondo momento"),
        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(FontPunti(QStringLiteral("Arial"), 8.25));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setGeometry(TwipsRect(1320, 480, 4935, 1695));

    Label1 = new QLabel(QStringLiteral("Nome (Persona fisica o giuridica)"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(FontPunti(QStringLiteral("Arial"), 8.25, true));
    Label1->setGeometry(TwipsRect(240, 2520, 5865, 255));

    Text1 = new QLineEdit(this);
    RaiseMaxLength(Text1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(TwipsRect(240, 2790, 5865, 285));
    Text1->installEventFilter(this);
    connect(Text1, &QLineEdit::textChanged, this, &frmRegister::Text1_Change);

    Command2 = new QPushButton(QStringLiteral("&Cancella"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(TwipsRect(4080, 3480, 1050, 345));
    connect(Command2, &QPushButton::clicked, this, &frmRegister::Command2_Click);

    Command1 = new QPushButton(QStringLiteral("&Ok"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(TwipsRect(5160, 3480, 1050, 345));
    connect(Command1, &QPushButton::clicked, this, &frmRegister::Command1_Click);

    setTabOrder(Text1, Command2);
    setTabOrder(Command2, Command1);
}

void frmRegister::Form_Load() {}

bool frmRegister::Form_QueryUnload()
{
    frmSplash::unload();
    return true;
}

void frmRegister::Text1_Change()
{
    SaveTextSetting(AppName, Text1);
    if (Text1->text() == QLatin1String("False")) {
        // Runs this handler again, which stores the empty name.
        Text1->clear();
    }
    NomeIntestatario = Text1->text();
}

void frmRegister::Command1_Click()
{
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
    frmRegister::unload();
    if (NomeConfermato)
        NomeConfermato(NomeIntestatario);
}

void frmRegister::Command2_Click()
{
    if (MsgBox(QStringLiteral("Annullare inserimento dati?"), vbYesNo | vbQuestion) == vbYes)
        frmRegister::unload();
    else
        Text1->setFocus();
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
}
