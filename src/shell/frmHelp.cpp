#include "frmHelp.h"

#include "MDIForm1.h"

#include <QKeyEvent>
#include <QPainter>

frmHelp::frmHelp()
{
    setObjectName(QStringLiteral("frmHelp"));
    // No title bar and no control box; a thin border is drawn around the note.
    setParent(FinestraPrincipale(), Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(TwipsRect(0, 0, 4500, 4245).size());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(VbColor(0x00FFFF)));
    setPalette(pal);
    SuMovimentoMouse(this, [this] { Form_MouseMove(); });

    LabelTitolo = new QLabel(QStringLiteral(" Guida"), this);
    LabelTitolo->setObjectName(QStringLiteral("LabelTitolo"));
    LabelTitolo->setFont(FontPunti(QStringLiteral("Arial"), 8.25, true));
    LabelTitolo->setAutoFillBackground(true);
    QPalette titlePal = LabelTitolo->palette();
    titlePal.setColor(QPalette::Window, QColor(VbColor(0x00C0C0)));
    titlePal.setColor(QPalette::WindowText, Qt::white);
    LabelTitolo->setPalette(titlePal);
    LabelTitolo->setGeometry(TwipsRect(0, 0, 4575, 255));
    SuMovimentoMouse(LabelTitolo, [this] { LabelTitolo_MouseMove(); });

    Label4 = Crea<LinkLabel>(this, "Label4", {4290, 0, 255, 255});
    Label4->setText(QStringLiteral("X"));
    Label4->setFont(FontPunti(QStringLiteral("Tahoma"), 8.25));
    Label4->setTextColor(Qt::white);
    Label4->setAlignment(Qt::AlignCenter);
    connect(Label4, &LinkLabel::mouseMoved, this, &frmHelp::Label4_MouseMove);
    connect(Label4, &LinkLabel::clicked, this, &frmHelp::Label4_Click);

    Line1 = LineaOrizzontale(this, "Line1", 0, 240, 4560, 0x808080);

    LabelTesto = Crea<QLabel>(this, "LabelTesto", {120, 480, 4215, 3015});
    LabelTesto->setFont(FontPunti(QStringLiteral("Arial"), 8.25));
    LabelTesto->setWordWrap(true);
    LabelTesto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelTesto->setAttribute(Qt::WA_TransparentForMouseEvents);

    Label2 = new LinkLabel(QStringLiteral("Chiudi"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(FontPunti(QStringLiteral("Arial"), 8.25, true));
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->adjustSize();
    Label2->move(Twips(3840), Twips(3960));
    connect(Label2, &LinkLabel::mouseMoved, this, &frmHelp::Label2_MouseMove);
    connect(Label2, &LinkLabel::clicked, this, &frmHelp::Label2_Click);
}

void frmHelp::Form_Load() {}

void frmHelp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentraFinestra(this);
    setFocus();
}

void frmHelp::keyPressEvent(QKeyEvent* event)
{
    // Every key that types a character closes the note, Enter and Esc included; keys that type
    // nothing (arrows, Shift and the like) do not.
    event->accept();
    if (!event->text().isEmpty())
        frmHelp::unload();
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

void frmHelp::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
