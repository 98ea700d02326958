/*
 * The VAT-exemption chooser. The constructor places its controls at fixed twip positions, sets the
 * tab order and connects each radio button's toggled signal to its click handler. The first three
 * options disable and grey the reason box, and the fourth enables it. OK writes the chosen article
 * in parentheses, or the typed reason, into the invoice window's txtArticoloEsenzione. Annulla
 * unticks the expense advances and empties the article. Every way out unloads the window, so the
 * next opening starts from the constructor's state.
 */
#include "invoices/frmArticoloEsenzione.h"

#include "invoices/frmBrevalto.h"
#include "platform/TypingLimit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frmArticoloEsenzione::frmArticoloEsenzione()
{
    setObjectName(QStringLiteral("frmArticoloEsenzione"));
    setWindowTitle(QStringLiteral("Articolo Esenzione IVA"));
    ImpostaDialogoFisso(this);
    setFont(FontPunti(QStringLiteral("Arial"), 8.25));
    setFixedSize(Twips(5190), Twips(3960));

    Shape1 = Rettangolo(this, "Shape1", QRect(120, 120, 4935, 3135), 0xC0C0C0);
    Label1 = Crea<QLabel>(this, "Label1", {480, 480, 3435, 210});
    Label1->setText(QStringLiteral("Specificare uno degli articoli di esenzione"));
    Label1->setFont(FontPunti(QStringLiteral("Arial"), 8.25, true));

    Option1 = Crea<QRadioButton>(this, "Option1", {480, 960, 1935, 375});
    Option1->setText(QStringLiteral("Art. 10 D.p.r. 633/72"));
    Option2 = Crea<QRadioButton>(this, "Option2", {480, 1320, 1935, 375});
    Option2->setText(QStringLiteral("Art. 15 D.p.r. 633/72"));
    Option3 = Crea<QRadioButton>(this, "Option3", {480, 1680, 1935, 375});
    Option3->setText(QStringLiteral("Art. 74 D.p.r. 633/72"));
    Option4 = Crea<QRadioButton>(this, "Option4", {480, 2160, 3615, 255});
    Option4->setText(QStringLiteral("Altro (specificare nel riquadro sottostante)"));

    Shape2 = Rettangolo(this, "Shape2", QRect(480, 2520, 4215, 375), 0xC0C0C0);
    txtEsenzioneIVA = Crea<QLineEdit>(this, "txtEsenzioneIVA", {490, 2535, 4185, 345});
    KeepOnOneLine(txtEsenzioneIVA);
    txtEsenzioneIVA->setFrame(false);
    txtEsenzioneIVA->setToolTip(QStringLiteral("Specificare la causale per l'esenzione IVA"));
    // Stays disabled until Option4 is chosen, because only Option4_Click enables it.
    txtEsenzioneIVA->setEnabled(false);

    CancelButton = Pulsante(this, "CancelButton", QStringLiteral("&Annulla"), {2520, 3480, 1215, 375});
    OKButton = Pulsante(this, "OKButton", QStringLiteral("&OK"), {3840, 3480, 1215, 375});
    // Enter confirms the choice; it must never cancel the expense advances.
    OKButton->setDefault(true);

    // The four options, the text, "Annulla", "OK": the first option has the focus.
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, Option3);
    setTabOrder(Option3, Option4);
    setTabOrder(Option4, txtEsenzioneIVA);
    setTabOrder(txtEsenzioneIVA, CancelButton);
    setTabOrder(CancelButton, OKButton);
    Option1->setFocus();

    // A click on an option, with the mouse or the keyboard, chooses it.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) { if (on) Option1_Click(); });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) { if (on) Option2_Click(); });
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) { if (on) Option3_Click(); });
    connect(Option4, &QRadioButton::toggled, this, [this](bool on) { if (on) Option4_Click(); });
    connect(OKButton, &QPushButton::clicked, this, &frmArticoloEsenzione::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmArticoloEsenzione::CancelButton_Click);
}

void frmArticoloEsenzione::Form_Load() {}

namespace {
// Switches the reason box between usable with a white background and disabled with a grey one, so
// its colour shows whether it can take typing.
void useText(QLineEdit* text, bool on)
{
    text->setEnabled(on);
    SetBackColor(text, on ? ColoreBianco : ColoreGrigio);
}
} // namespace

void frmArticoloEsenzione::Option1_Click()
{
    useText(txtEsenzioneIVA, false);
}

void frmArticoloEsenzione::Option2_Click()
{
    useText(txtEsenzioneIVA, false);
}

void frmArticoloEsenzione::Option3_Click()
{
    useText(txtEsenzioneIVA, false);
}

void frmArticoloEsenzione::Option4_Click()
{
    useText(txtEsenzioneIVA, true);
}

void frmArticoloEsenzione::OKButton_Click()
{
    frmBrevalto& f = frmBrevalto::instance();
    // The article in parentheses, or the reason as typed (also when empty). With no option chosen
    // the article stays as it was.
    for (const QRadioButton* o : {Option1, Option2, Option3}) {
        // The four buttons share one parent and so exclude each other, and at most one of these
        // writes. For example, a checked Option2 gives "(Art. 15 D.p.r. 633/72)".
        if (o->isChecked())
            f.txtArticoloEsenzione->setText(QStringLiteral("(") + o->text() + QStringLiteral(")"));
    }
    // Checked after the loop, so a typed reason, even an empty one, is written only when the
    // fourth option is chosen.
    if (Option4->isChecked())
        f.txtArticoloEsenzione->setText(txtEsenzioneIVA->text());
    // Shown whichever option was chosen, including none.
    f.ShapeImportoSpeseAnticipate->show();
    unload();
}

void frmArticoloEsenzione::CancelButton_Click()
{
    frmBrevalto& f = frmBrevalto::instance();
    // Unticking runs the option's own clearing.
    f.CheckSpese->setChecked(false);
    // Emptied after the unticking, so no article is left in the invoice window once the chooser is
    // cancelled.
    f.txtArticoloEsenzione->setText(QString());
    unload();
}

void frmArticoloEsenzione::reject()
{
    // Handled like the buttons, so closing from the close box also unloads the window and leaves
    // nothing for the next opening.
    unload();
}

void MostraArticoloEsenzione(QWidget* owner)
{
    // Whatever ended the modal loop, the next opening starts afresh.
    MostraModale<frmArticoloEsenzione>(owner);
}
