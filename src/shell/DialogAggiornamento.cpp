#include "DialogAggiornamento.h"

#include "platform/FormUtil.h"
#include "SettingsHolders.h"
#include "frmWebService.h"

DialogAggiornamento::DialogAggiornamento()
{
    setObjectName(QStringLiteral("DialogAggiornamento"));
    setWindowTitle(QStringLiteral("Verifica Aggiornamenti"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(TwipsRect(0, 0, 6015, 3840).size());
    setFont(FontPunti(QStringLiteral("Arial"), 8.25));

    Frame1 = new QGroupBox(QStringLiteral("Verifica Aggiornamenti"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(TwipsRect(120, 60, 4455, 3675));
    // The frame's own title takes the first line; its contents start below it.
    // The frame's own title takes the first line: its contents lie that much lower.
    const int riga = 300;

    Label1 = new QLabel(Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(TwipsRect(120, riga, 4215, 1455));

    Label2 = new QLabel(QStringLiteral("Premere OK per verificare la disponibilità di aggiornamenti."), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setGeometry(TwipsRect(120, 1560 + riga, 4215, 495));

    Label3 = new QLabel(QStringLiteral("Avvisa di nuovo tra"), Frame1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(TwipsRect(120, 2175 + riga, 2000, 225));

    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({QStringLiteral("1"), QStringLiteral("7")});
    Combo1->setCurrentIndex(-1);
    Combo1->setGeometry(TwipsRect(120, 2400 + riga, 1455, 330));
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            Combo1_Click();
    });

    Label4 = new QLabel(QStringLiteral("giorno/i"), Frame1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(TwipsRect(1680, 2460 + riga, 1000, 225));

    Command1 = new QPushButton(QStringLiteral("OK"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(TwipsRect(120, 2880 + riga, 1215, 375));
    connect(Command1, &QPushButton::clicked, this, &DialogAggiornamento::Command1_Click);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(TwipsRect(4680, 120, 1215, 375));
    connect(OKButton, &QPushButton::clicked, this, &DialogAggiornamento::OKButton_Click);

    CancelButton = new QPushButton(QStringLiteral("Annulla"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(TwipsRect(4680, 600, 1215, 375));
    connect(CancelButton, &QPushButton::clicked, this, &DialogAggiornamento::CancelButton_Click);

    OKButton->setDefault(true);
    SetFrameLook(this);
}

void DialogAggiornamento::Form_Load()
{
    Label1->setText(QStringLiteral(
        "Brevalto ha rilevato che non è stato eseguito alcun aggiornamento negli ultimi 30 giorni. Si consiglia di "
        "verificare la disponibilità di aggiornamenti per disporre delle ultime funzionalità del programma."));
    CentraFinestra(this);
}

void DialogAggiornamento::Combo1_Click()
{
    Holders().txtGiorniTraCuiAvvisare->setText(Combo1->currentText());
}

void DialogAggiornamento::OKButton_Click()
{
    DialogAggiornamento::unload();
    // The start-up check goes on, and saves, only once the browser window is closed.
    frmWebService::Mostra();
}

void DialogAggiornamento::Command1_Click()
{
    DialogAggiornamento::unload();
}

void DialogAggiornamento::CancelButton_Click()
{
    DialogAggiornamento::unload();
}

void DialogAggiornamento::reject()
{
    CancelButton_Click();
}
