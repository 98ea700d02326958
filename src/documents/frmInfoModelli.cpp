/*
 * Builds the yellow note on RTF and Word templates. The constructor lays out the title, the "X",
 * four text labels, a grey rule and "Chiudi" at fixed positions, and Form_Load fills the two
 * descriptions afterwards. Moving the mouse over a link sets its hover look: "X" bold, "Chiudi"
 * underlined. Moving over the note clears both looks, while moving over the title clears only the
 * bold "X". A click on either link unloads the single instance.
 */
#include "documents/frmInfoModelli.h"

#include "platform/MsgBox.h"


namespace {
// The label lets the mouse through to the note beneath it, so moving over the text counts as
// moving over the note and clears the links' hover look.
QLabel* testo(QWidget* parent, const char* name, const QRect& twips, bool grassetto)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(FontPunti(QStringLiteral("Arial"), 8.25, grassetto));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // `twips` has already been converted by the caller through TwipsRect, so it is set as the
    // widget's geometry unchanged.
    label->setGeometry(twips);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
} // namespace

frmInfoModelli::frmInfoModelli()
    : NotaGialla(nullptr, 4725, 4005)
{
    setObjectName(QStringLiteral("frmInfoModelli"));
    SuMovimentoMouse(this, [this] { Form_MouseMove(); });

    LabelTitolo = creaTitolo(4725);
    SuMovimentoMouse(LabelTitolo, [this] { LabelTitolo_MouseMove(); });

    Label6 = creaX("Label6", {4440, 0, 255, 255});
    connect(Label6, &LinkLabel::mouseMoved, this, &frmInfoModelli::Label6_MouseMove);
    connect(Label6, &LinkLabel::clicked, this, &frmInfoModelli::Label6_Click);

    Label4 = testo(this, "Label4", TwipsRect(120, 405, 4455, 255), true);
    Label4->setText(QStringLiteral("1) Rich Text Format (RTF)"));
    // Label1 and Label2 stay empty until Form_Load sets their text.
    Label1 = testo(this, "Label1", TwipsRect(120, 660, 4455, 1335), false);
    Label5 = testo(this, "Label5", TwipsRect(120, 2040, 4455, 255), true);
    Label5->setText(QStringLiteral("2) Microsoft Word Document (DOC)"));
    Label2 = testo(this, "Label2", TwipsRect(120, 2295, 4455, 975), false);
    Line1 = LineaOrizzontale(this, "Line1", 120, 3360, 4455, 0x808080);

    Label3 = creaChiudi("Label3", 4080, 3600);
    connect(Label3, &LinkLabel::mouseMoved, this, &frmInfoModelli::Label3_MouseMove);
    connect(Label3, &LinkLabel::clicked, this, &frmInfoModelli::Label3_Click);
}

void frmInfoModelli::Form_Load()
{
    // The descriptions are set only here, each ending with two line breaks below the wrapped text.
    Label1->setText(QStringLiteral("Scegliere il tipo (*.rtf) per salvare le fatture in un formato")
                    + QStringLiteral(" che permetta la portabilità dei documenti (è un formato riconosciuto dalla "
                                     "maggior parte degli editor di testo).")
                    + QStringLiteral("Usare questo formato se si inviano fatture tramite e-mail a clienti che "
                                     "potrebbero non disporre di Microsoft Word.")
                    + vbCrLf + vbCrLf);
    Label2->setText(QStringLiteral("E' il classico formato di Microsoft Word. Ideale se si prevede visualizzare i "
                                   "documenti su computer dotati di Microsoft Word.")
                    + vbCrLf + vbCrLf);
}

void frmInfoModelli::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The note itself takes the keyboard focus when shown, so typed keys reach it rather than any
    // child.
    setFocus();
}

void frmInfoModelli::Form_MouseMove()
{
    // Leaving the links for the note clears both hover looks at once.
    Label3->setUnderline(false);
    Label6->setBold(false);
}

void frmInfoModelli::LabelTitolo_MouseMove()
{
    Label6->setBold(false);
}

void frmInfoModelli::Label3_MouseMove()
{
    Label3->setUnderline(true);
}

void frmInfoModelli::Label3_Click()
{
    // "Chiudi" and "X" close the note the same way, by unloading the single instance.
    frmInfoModelli::unload();
}

void frmInfoModelli::Label6_MouseMove()
{
    Label6->setBold(true);
}

void frmInfoModelli::Label6_Click()
{
    frmInfoModelli::unload();
}
