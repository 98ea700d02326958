/*
 * Builds the update reminder and handles its four ways out. The constructor lays every widget out
 * at fixed twip positions inside a group box. Form_Load then puts in the warning text and centres
 * the window. Picking an entry in the combo only writes the chosen number of days into the shared
 * settings holder. The right-hand OK unloads the dialog and then shows the web-service window; the
 * frame's OK, Annulla and the title bar's close button only unload it.
 */
#include "DialogAggiornamento.h"

#include "frmWebService.h"
#include "platform/FormUtil.h"
#include "platform/SettingsHolders.h"

DialogAggiornamento::DialogAggiornamento()
{
    setObjectName(QStringLiteral("DialogAggiornamento"));
    setWindowTitle(QStringLiteral("Verifica Aggiornamenti"));
    // CustomizeWindowHint keeps only the title and the close button that are named here, so there
    // is no minimise, maximise or resize control.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The rectangle serves only to convert 6015 × 3840 twips into a pixel size; its origin is not
    // used.
    setFixedSize(TwipsRect(0, 0, 6015, 3840).size());
    setFont(FontPunti(QStringLiteral("Arial"), 8.25));

    Frame1 = Crea<QGroupBox>(this, "Frame1", {120, 60, 4455, 3675});
    Frame1->setTitle(QStringLiteral("Verifica Aggiornamenti"));
    // The frame's own title takes the first line: its contents lie that much lower.
    const int riga = 300;

    Label1 = Crea<QLabel>(Frame1, "Label1", {120, riga, 4215, 1455});
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label2 = Crea<QLabel>(Frame1, "Label2", {120, 1560 + riga, 4215, 495});
    Label2->setText(QStringLiteral("Premere OK per verificare la disponibilità di aggiornamenti."));
    Label2->setWordWrap(true);

    Label3 = Crea<QLabel>(Frame1, "Label3", {120, 2175 + riga, 2000, 225});
    Label3->setText(QStringLiteral("Avvisa di nuovo tra"));

    Combo1 = Crea<QComboBox>(Frame1, "Combo1", {120, 2400 + riga, 1455, 330});
    Combo1->addItems({QStringLiteral("1"), QStringLiteral("7")});
    // The combo starts with no entry selected. This happens before the connection below is made,
    // so it sets no delay.
    Combo1->setCurrentIndex(-1);
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 (no selection, which gives an empty currentText) is ignored, so an empty number
        // of days is never written into the holder.
        if (index >= 0)
            Combo1_Click();
    });

    Label4 = Crea<QLabel>(Frame1, "Label4", {1680, 2460 + riga, 1000, 225});
    Label4->setText(QStringLiteral("giorno/i"));

    Command1 = Pulsante(Frame1, "Command1", QStringLiteral("OK"), {120, 2880 + riga, 1215, 375});
    connect(Command1, &QPushButton::clicked, this, &DialogAggiornamento::Command1_Click);

    OKButton = Pulsante(this, "OKButton", QStringLiteral("OK"), {4680, 120, 1215, 375});
    connect(OKButton, &QPushButton::clicked, this, &DialogAggiornamento::OKButton_Click);

    CancelButton = Pulsante(this, "CancelButton", QStringLiteral("Annulla"), {4680, 600, 1215, 375});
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
    // The holder receives the entry's text, "1" or "7". Nothing in this file saves it: it lives on
    // in the holder after the dialog is unloaded.
    Holders().txtGiorniTraCuiAvvisare->setText(Combo1->currentText());
}

void DialogAggiornamento::OKButton_Click()
{
    // The reminder goes before the web-service window is shown, so the two are never on screen
    // together.
    DialogAggiornamento::unload();
    // The start-up check goes on, and saves, only once the browser window is closed.
    frmWebService::Mostra();
}

void DialogAggiornamento::Command1_Click()
{
    // Only unloads: a delay already picked stays in the holder, so this OK amounts to accepting
    // the chosen delay.
    DialogAggiornamento::unload();
}

void DialogAggiornamento::CancelButton_Click()
{
    DialogAggiornamento::unload();
}

void DialogAggiornamento::reject()
{
    // Routes every dismissal (Escape as well as the close button) through the same unload as
    // Annulla, instead of QDialog's plain rejection.
    CancelButton_Click();
}
