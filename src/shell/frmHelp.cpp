/*
 * Builds the yellow help note and its hover and click behaviour. The constructor lays out a title,
 * a close mark (Label4), a grey line, the body text and a "Chiudi" link (Label2). Hovering a link
 * highlights it, and mouse moves over the note or its title clear both highlights. MostraAiuto
 * fills the title and text of the single instance before it shows the note modally.
 */
#include "frmHelp.h"

#include "MDIForm1.h"

frmHelp::frmHelp()
    : NotaGialla(FinestraPrincipale(), 4500, 4245)
{
    setObjectName(QStringLiteral("frmHelp"));
    // Moving the mouse over the bare note clears the bold and underline the links set on hover.
    SuMovimentoMouse(this, [this] { Form_MouseMove(); });

    LabelTitolo = creaTitolo(4575);
    SuMovimentoMouse(LabelTitolo, [this] { LabelTitolo_MouseMove(); });

    Label4 = creaX("Label4", {4290, 0, 255, 255});
    connect(Label4, &LinkLabel::mouseMoved, this, &frmHelp::Label4_MouseMove);
    connect(Label4, &LinkLabel::clicked, this, &frmHelp::Label4_Click);

    Line1 = LineaOrizzontale(this, "Line1", 0, 240, 4560, 0x808080);

    LabelTesto = Crea<QLabel>(this, "LabelTesto", {120, 480, 4215, 3015});
    LabelTesto->setFont(FontPunti(QStringLiteral("Arial"), 8.25));
    LabelTesto->setWordWrap(true);
    LabelTesto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The text ignores the mouse, so moves over it reach the note and clear the link highlights.
    LabelTesto->setAttribute(Qt::WA_TransparentForMouseEvents);

    Label2 = creaChiudi("Label2", 3840, 3960);
    connect(Label2, &LinkLabel::mouseMoved, this, &frmHelp::Label2_MouseMove);
    connect(Label2, &LinkLabel::clicked, this, &frmHelp::Label2_Click);
}

void frmHelp::Form_Load() {}

void frmHelp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred at each showing, after the base show.
    CentraFinestra(this);
    setFocus();
}

void frmHelp::Form_MouseMove()
{
    Label2->setUnderline(false);
    Label4->setBold(false);
}

void frmHelp::LabelTitolo_MouseMove()
{
    Form_MouseMove();
}

void frmHelp::Label2_MouseMove()
{
    Label2->setUnderline(true);
}

void frmHelp::Label2_Click()
{
    // Both links close the note the same way, by unloading the single instance.
    frmHelp::unload();
}

void frmHelp::Label4_MouseMove()
{
    Label4->setBold(true);
}

void frmHelp::Label4_Click()
{
    frmHelp::unload();
}

void MostraAiuto(QWidget* centro, const QString& titolo, const QString& testo)
{
    frmHelp& aiuto = frmHelp::instance();
    // Title and text are written before the modal show, so the note appears already filled in.
    aiuto.LabelTitolo->setText(titolo);
    aiuto.LabelTesto->setText(testo);
    MostraModale<frmHelp>(centro);
}
