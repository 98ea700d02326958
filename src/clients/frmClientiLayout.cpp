// The client window's controls: their names, places in twips, captions, fonts, colours and
// initial states.

#include "clients/frmClienti.h"

#include "base/clients/RegoleCliente.h"
#include "base/platform/Convert.h"
#include "base/platform/Database.h"
#include "platform/FormUtil.h"
#include "platform/ToolbarImages.h"
#include "platform/TypingLimit.h"
#include "platform/WindowControls.h"

#include <QAction>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <limits>

namespace {
// Frame3 is placed here, past the window's 8235-twip width, so the command column stays outside
// the visible area as well as being hidden.
constexpr int HiddenLeft = 9840;   // beyond the right edge of the window

// Every control's font is 8.25-point Arial, bold on request. label() asks for bold by default, and
// button() and the window itself use the plain font.
QFont windowFont(bool bold = false)
{
    return FontPunti(QStringLiteral("Arial"), 8.25, bold);
}

// The arrows of the previous and next buttons.
QFont arrowFont()
{
    return FontPunti(QStringLiteral("DejaVu Sans"), 14.25);
}

// Builds an object name as base, underscore and index. For example, name("cmd", 5) gives "cmd_5"
// and name("txtfields", 10) gives "txtfields_10", so each array member's name carries its slot in
// the array.
QString name(const char* base, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(index);
}

// A frameless QFrame placed in twips through Crea. Callers that want a visible frame, such as
// CoolBar1, set it afterwards.
QFrame* container(QWidget* parent, const QString& objectName, int l, int t, int w, int h)
{
    auto* f = Crea<QFrame>(parent, objectName, {l, t, w, h});
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

// Captions are set as plain text so that they are never read as rich text. AlignTop is always
// added to the caller's horizontal alignment, so the text sits at the top of its box.
QLabel* label(QWidget* parent, const QString& objectName, const QString& text, int l, int t, int w, int h,
              bool bold = true, Qt::Alignment align = Qt::AlignLeft)
{
    auto* lb = Crea<QLabel>(parent, objectName, {l, t, w, h});
    lb->setText(text);
    lb->setFont(windowFont(bold));
    lb->setAlignment(align | Qt::AlignTop);
    lb->setTextFormat(Qt::PlainText);
    return lb;
}

// A command button whose caption goes on to a second line when the button is too narrow for it,
// as "Elimina Cliente" in its 1095 twips.
class PulsanteACapo : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // Paints the button with its text emptied, so the style draws only the button itself. It then
    // draws the caption with word wrap, in the button's rectangle inset by 2 pixels at the sides
    // and 1 at top and bottom. Passing isEnabled() makes a disabled button's caption drawn as
    // disabled.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        style()->drawItemText(&painter, rect().adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, palette(),
                              isEnabled(), caption, QPalette::ButtonText);
    }
};

// Every command button is a PulsanteACapo, so any caption that is too wide wraps. The navigation
// buttons pass the arrow font for the previous and next buttons.
QPushButton* button(QWidget* parent, const QString& objectName, const QString& text, int l, int t, int w, int h,
                    const QFont& font = windowFont())
{
    auto* b = Crea<PulsanteACapo>(parent, objectName, {l, t, w, h});
    b->setText(text);
    b->setFont(font);
    // Enter on a focused button presses it.
    b->setAutoDefault(true);
    return b;
}

// Sets both the editor roles (Base, Text) and the plain widget roles (Window, WindowText), so the
// colours hold however the widget paints. autoFillBackground makes the Window colour actually
// painted behind it.
void setColours(QWidget* w, const QColor& background, const QColor& text)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::WindowText, text);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// A light grey border in twips, a plain rectangle unless another kind is asked for.
ShapeWidget* outline(QWidget* parent, const QString& objectName, int l, int t, int w, int h,
                     ShapeWidget::Kind kind = ShapeWidget::Rectangle)
{
    auto* s = new ShapeWidget(kind, parent);
    s->setObjectName(objectName);
    s->setBorderColor(QColor(0xC0, 0xC0, 0xC0));
    PlaceTwips(s, l, t, w, h);
    return s;
}

// The seven toolbar pictures: new client, edit, e-mail, cancel, list, close and save, drawn as the
// invoice window's.
std::array<QIcon, 7> ClientToolbarImages()
{
    // Takes entries 0, 1 and 4 to 8 of the invoice window's nine pictures and skips 2 and 3.
    // ImageList1 thus holds, in order: new, edit, e-mail, cancel, list, close and save.
    const std::array<QIcon, 9> fatture = InvoiceToolbarImages();
    return {fatture[0], fatture[1], fatture[4], fatture[5], fatture[6], fatture[7], fatture[8]};
}
} // namespace

// Each data box: its index, its label and its place. What it takes is the register's rule of its
// column (RegolaCliente).
namespace {
struct Casella {
    int index;
    const char* caption;
    int left, top, width, height;
};
// Twelve boxes listed in screen order, top to bottom, not in index order. The loop in CreaAreaDati
// stores each one by its own index. The number box is absent because CreaBarraNavigazione creates
// it.
const Casella caselle[] = {
    {CampoCliente::Cognome, "Cognome /R.S.", 1560, 255, 3375, 255},
    {CampoCliente::Nome, "Nome", 1560, 630, 3375, 255},
    {CampoCliente::CodiceFiscale, "Codice Fiscale", 1560, 1005, 3060, 255},
    {CampoCliente::PartitaIVA, "Partita IVA", 1560, 1365, 3375, 255},
    {CampoCliente::Indirizzo, "Indirizzo", 1560, 1725, 3375, 255},
    {CampoCliente::CAP, "CAP", 1560, 2085, 1815, 255},
    {CampoCliente::Provincia, "Prov.", 4465, 2085, 615, 255},
    {CampoCliente::Citta, "Città", 1560, 2445, 3375, 255},
    {CampoCliente::Telefono, "Telefono", 1560, 2805, 3375, 255},
    {CampoCliente::Fax, "Fax", 1560, 3165, 3375, 255},
    {CampoCliente::Email, "e-mail", 1560, 3525, 2505, 255},
    {CampoCliente::Appunti, "Note", 1515, 3855, 3570, 765},
};
} // namespace

// The order matters. The creators fill cmd and txtfields between them: navigation cmd 0 to 4 and
// the number box, the data area the other twelve boxes, the search panel cmd 8, and the column cmd
// 5, 6, 7, 9, 10 and 11. ImpostaOrdineTabulazione and CollegaGestori use these entries, so they
// must run after every creator, or they would meet null slots.
frmClienti::frmClienti()
{
    setObjectName(QStringLiteral("frmClienti"));
    setWindowTitle(QStringLiteral("Clienti"));
    setFont(windowFont());

    CreaBarraStrumenti();
    CreaBarraNavigazione();
    CreaAreaDati();
    CreaPannelloRicerca();
    CreaColonnaComandi();
    ImpostaOrdineTabulazione();
    CollegaGestori();
}

void frmClienti::CreaBarraStrumenti()
{
    // The bar spans the full window width, LarghezzaTwips, and is 1260 twips tall. Frame2 begins
    // just below it, at 1320.
    CoolBar1 = container(this, QStringLiteral("CoolBar1"), 0, 0, LarghezzaTwips, 1260);
    CoolBar1->setFrameShape(QFrame::StyledPanel);
    CoolBar1->setFrameShadow(QFrame::Raised);

    Toolbar1 = Crea<QToolBar>(CoolBar1, "Toolbar1", {165, 90, 7900, 1080});
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(48, 48));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    ImageList1 = ClientToolbarImages();
    struct Pulsante {
        const char* key;
        const char* caption;
    };
    // The key becomes the action's objectName and the caption its visible text. The two differ
    // only for the e-mail button ("Invia e-mail") and the list button ("Show" / "Elenco").
    const Pulsante pulsanti[6] = {
        {"Nuovo Cliente", "Nuovo Cliente"}, {"Modifica Dati", "Modifica Dati"}, {"Invia e-mail", "e-mail"},
        {"Annulla", "Annulla"},             {"Show", "Elenco"},                 {"Chiudi", "Chiudi"},
    };
    // Toolbar position i+1 gets picture i+1, so at first buttons 1 to 6 show the first six
    // pictures. Picture 7, the save picture, is given to no button here.
    for (int i = 0; i < 6; ++i) {
        m_toolbarButtons[size_t(i)] =
            PulsanteBarra(Toolbar1, QString::fromUtf8(pulsanti[i].caption), QString::fromUtf8(pulsanti[i].key));
        SetToolbarImage(i + 1, i + 1);
    }
}

void frmClienti::CreaBarraNavigazione()
{
    Frame2 = container(this, QStringLiteral("Frame2"), 120, 1320, 7995, 720);
    Picture2 = container(Frame2, QStringLiteral("Picture2"), 0, 120, 7995, 600);

    // Each navigation button sits at the top of Picture2, 555 twips tall, named cmd_<index> and
    // stored in its cmd slot.
    auto comando = [this](ComandoCliente::Indice index, const QString& caption, int left, int width,
                          const QFont& font, const QString& tooltip) {
        cmd[index] = button(Picture2, name("cmd", index), caption, left, 0, width, 555, font);
        cmd[index]->setToolTip(tooltip);
    };
    comando(ComandoCliente::Primo, QStringLiteral("Primo"), 0, 735, windowFont(),
            QStringLiteral("Visualizza primo cliente"));
    comando(ComandoCliente::Precedente, QString(), 760, 495, arrowFont(), QStringLiteral("Cliente precedente"));

    // The client strip borrows the palette's tooltip colours. suSfondo gives the labels and
    // read-only boxes on it the same background and text colours, so they blend into the filled
    // Shape1.
    const QColor sfondo = palette().color(QPalette::ToolTipBase);
    const QColor testo = palette().color(QPalette::ToolTipText);
    Shape1 = outline(Picture2, QStringLiteral("Shape1"), 1440, 0, 3795, 540, ShapeWidget::RoundedRectangle);
    Shape1->setFillColor(sfondo);

    auto suSfondo = [&](QWidget* w) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::WindowText, testo);
        pal.setColor(QPalette::Text, testo);
        pal.setColor(QPalette::Base, sfondo);
        w->setPalette(pal);
    };
    Label3 = label(Picture2, QStringLiteral("Label3"), QStringLiteral("Cliente"), 1575, 30, 2145, 195, true,
                   Qt::AlignHCenter);
    suSfondo(Label3);
    txtCurrentClient = Crea<QLineEdit>(Picture2, "txtCurrentClient", {1575, 240, 2145, 225});
    Label1 = label(Picture2, QStringLiteral("Label1"), QStringLiteral("Cliente n°"), 3960, 30, 945, 195, true,
                   Qt::AlignHCenter);
    suSfondo(Label1);
    // The number box belongs to txtfields but lives in the navigation bar, which is why caselle
    // leaves it out.
    auto* numero = Crea<QLineEdit>(Picture2, name("txtfields", CampoCliente::NumeroCliente), {3960, 240, 945, 225});
    txtfields[CampoCliente::NumeroCliente] = numero;
    // Both boxes are read-only, frameless and centred. ClickFocus keeps them out of Tab focus,
    // matching their absence from the tab order.
    for (QLineEdit* box : {txtCurrentClient, numero}) {
        box->setFrame(false);
        box->setAlignment(Qt::AlignCenter);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::ClickFocus);
        suSfondo(box);
    }

    comando(ComandoCliente::Successivo, QString(), 5400, 495, arrowFont(), QStringLiteral("Cliente successivo"));
    comando(ComandoCliente::Ultimo, QStringLiteral("Ultimo"), 5925, 735, windowFont(),
            QStringLiteral("Visualizza ultimo cliente"));
    comando(ComandoCliente::EliminaCliente, QStringLiteral("Elimina Cliente"), 6720, 1095, windowFont(),
            QStringLiteral("Elimina il cliente corrente"));
}

void frmClienti::CreaAreaDati()
{
    Frame4 = container(this, QStringLiteral("Frame4"), 120, 2040, 5385, 5055);
    shape10 = outline(Frame4, QStringLiteral("shape10"), 0, 120, 5385, 4620);

    for (const Casella& c : caselle) {
        const size_t i = size_t(c.index);
        // The label stands left of its box, the province's between the postal code and its box.
        const bool provincia = c.index == CampoCliente::Provincia;
        // Ordinary labels run from 120 for 1350 twips, ending at 1470, before boxes at 1560. The
        // province label runs from 3480 for 900 twips, right-aligned, ending at 4380 just before
        // its box at 4465. Each label is 30 twips below its box's top.
        lblLabels[i] = label(Frame4, name("lblLabels", c.index), QString::fromUtf8(c.caption), provincia ? 3480 : 120,
                             c.top + 30, provincia ? 900 : 1350, 210, true, provincia ? Qt::AlignRight : Qt::AlignLeft);
        // The highlight frame lies around its box, a little larger.
        ShapeAnagrafica[i] = outline(Frame4, name("ShapeAnagrafica", c.index), c.left - 45, c.top - 30, c.width + 90,
                                     c.height + 60);
        ShapeAnagrafica[i]->hide();
        // Colonne.at(i) names the box's column. Its rule supplies the box's length limit and, for
        // line boxes, the characters it accepts.
        const RegolaCasellaCliente regola = RegolaCliente(Colonne.at(i));
        QWidget* box = nullptr;
        // The notes box alone is multi-line. Tab leaves it instead of inserting a tab, and its
        // scroll bar always shows. Like every box, it starts read-only.
        if (c.index == CampoCliente::Appunti) {
            auto* note = Crea<MultiLineTextBox>(Frame4, name("txtfields", c.index), {c.left, c.top, c.width, c.height});
            note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            note->setTabChangesFocus(true);
            note->setTypingLimit(regola.lunghezza);
            note->setReadOnly(true);
            box = note;
        } else {
            auto* line = Crea<CasellaBordata>(Frame4, name("txtfields", c.index), {c.left, c.top, c.width, c.height});
            line->setFrame(false);
            line->setReadOnly(true);
            LimitTyping(line, regola.lunghezza, regola.ammesso);
            box = line;
        }
        // Every data box, the notes included, gets a white background with the palette's text
        // colour.
        setColours(box, Qt::white, palette().color(QPalette::Text));
        txtfields[i] = box;
    }

    // The CF button sits beside the fiscal-code box and starts disabled. BloccaSbloccaCampi
    // toggles it together with the boxes' lock.
    cmdCalcolaCF = button(Frame4, QStringLiteral("cmdCalcolaCF"), QStringLiteral("CF"), 4740, 960, 375, 315);
    cmdCalcolaCF->setToolTip(QStringLiteral("Calcola il Codice Fiscale"));
    cmdCalcolaCF->setEnabled(false);
    // The e-mail button stands right of the e-mail box, which ends at 4065. CollegaGestori wires
    // it to cmdSendmail_Click.
    cmdmail = button(Frame4, QStringLiteral("cmdmail"), QStringLiteral("e-mail"), 4260, 3480, 855, 315);
}

void frmClienti::CreaPannelloRicerca()
{
    Frame1 = container(this, QStringLiteral("Frame1"), 5440, 2040, 2655, 4815);
    Picture1 = container(Frame1, QStringLiteral("Picture1"), 120, 120, 2415, 375);
    cmd[ComandoCliente::CercaCliente] =
        button(Picture1, name("cmd", ComandoCliente::CercaCliente), QStringLiteral("Cerca Cliente"), 0, 0, 2415, 365);
    Label2 = label(Frame1, QStringLiteral("Label2"), QStringLiteral("1. Selezionare una voce."), 120, 600, 2415, 210);
    Combo1 = Crea<QComboBox>(Frame1, "Combo1", {120, 840, 2415, 315});
    // A list to pick from, never typed into; nothing chosen at first.
    Combo1->setEditable(false);
    // Starting with no item chosen means a search cannot run until the user picks a field.
    Combo1->addItems(VociRicercaClienti());
    Combo1->setCurrentIndex(-1);
    Label4 = label(Frame1, QStringLiteral("Label4"), QStringLiteral("2. Inserisci il testo da cercare"), 120, 1320,
                   2415, 210);
    Text1 = Crea<QLineEdit>(Frame1, "Text1", {120, 1570, 2415, 315});
    setColours(Text1, Qt::white, palette().color(QPalette::Text));
    // No limit of its own: a long text is searched whole.
    Text1->setMaxLength(std::numeric_limits<int>::max());
}

void frmClienti::CreaColonnaComandi()
{
    // The user never sees this column: the toolbar runs its commands, and its captions hold the
    // window's mode.
    Frame3 = container(this, QStringLiteral("Frame3"), HiddenLeft, 120, 1695, 4095);
    Frame3->hide();
    // A null tooltip leaves the button with none.
    auto comando = [this](int index, const char* caption, int top, const char* tooltip) {
        cmd[size_t(index)] = button(Frame3, name("cmd", index), QString::fromUtf8(caption), 120, top, 1455, 315);
        if (tooltip)
            cmd[size_t(index)]->setToolTip(QString::fromUtf8(tooltip));
    };
    comando(ComandoCliente::NuovoCliente, "Nuovo Cliente", 140, "Inserisci un nuovo cliente");
    comando(ComandoCliente::ModificaDati, "Modifica Dati", 440, "Modifica i dati del cliente corrente");
    // A second e-mail button in the unseen column, with the caption "Command1". It goes to the
    // same handler as cmdmail.
    cmdSendmail = button(Frame3, QStringLiteral("cmdSendmail"), QStringLiteral("Command1"), 120, 740, 1455, 315);
    comando(ComandoCliente::Annulla, "Annulla", 1040, "Annulla procedura corrente");
    comando(ComandoCliente::Chiudi, "Chiudi", 1340, nullptr);
    // Buttons 11 and 10 are created only so that every one of cmd's twelve slots holds a button.
    // CollegaGestori connects all twelve.
    comando(11, "don't delete", 2400, nullptr);
    comando(10, "don't delete", 2760, nullptr);
}

void frmClienti::ImpostaOrdineTabulazione()
{
    // Tab runs through the navigation buttons, then the data boxes in screen order with CF and
    // e-mail after their boxes, then the search controls. The number box, txtCurrentClient and the
    // hidden column are left out.
    const QList<QWidget*> order = {
        cmd[ComandoCliente::Primo],
        cmd[ComandoCliente::Precedente],
        cmd[ComandoCliente::Successivo],
        cmd[ComandoCliente::Ultimo],
        cmd[ComandoCliente::EliminaCliente],
        txtfields[CampoCliente::Cognome],
        txtfields[CampoCliente::Nome],
        txtfields[CampoCliente::CodiceFiscale],
        cmdCalcolaCF,
        txtfields[CampoCliente::PartitaIVA],
        txtfields[CampoCliente::Indirizzo],
        txtfields[CampoCliente::CAP],
        txtfields[CampoCliente::Provincia],
        txtfields[CampoCliente::Citta],
        txtfields[CampoCliente::Telefono],
        txtfields[CampoCliente::Fax],
        txtfields[CampoCliente::Email],
        cmdmail,
        txtfields[CampoCliente::Appunti],
        cmd[ComandoCliente::CercaCliente],
        Combo1,
        Text1,
    };
    // Chains each widget to the next. The loop starts at 1 because every step links a pair.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmClienti::CollegaGestori()
{
    // Each button's index is captured by value, so cmd_Click receives the right index for all
    // twelve buttons, 10 and 11 included.
    for (int i = 0; i < int(cmd.size()); ++i)
        connect(cmd[size_t(i)], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    connect(Toolbar1, &QToolBar::actionTriggered, this, &frmClienti::Toolbar1_ButtonClick);
    connect(cmdCalcolaCF, &QPushButton::clicked, this, &frmClienti::cmdCalcolaCF_Click);
    connect(cmdmail, &QPushButton::clicked, this, &frmClienti::cmdSendmail_Click);
    connect(cmdSendmail, &QPushButton::clicked, this, &frmClienti::cmdSendmail_Click);

    for (int i = 0; i < int(txtfields.size()); ++i) {
        QWidget* box = txtfields[size_t(i)];
        // The two textChanged signals differ: QLineEdit's carries the text, QPlainTextEdit's
        // carries nothing. qobject_cast picks the matching one, and both lambdas pass only the box
        // index.
        if (auto* line = qobject_cast<QLineEdit*>(box))
            connect(line, &QLineEdit::textChanged, this, [this, i] { txtfields_Change(i); });
        else if (auto* note = qobject_cast<MultiLineTextBox*>(box))
            connect(note, &QPlainTextEdit::textChanged, this, [this, i] { txtfields_Change(i); });
        // Every data box and Text1 get this window as event filter, so eventFilter sees their
        // events. m_caselleTesto collects these fourteen widgets.
        box->installEventFilter(this);
        m_caselleTesto << box;
    }
    Text1->installEventFilter(this);
    m_caselleTesto << Text1;
    // A change of database file, or its replacement by a copy, reaches DatabaseSostituito.
    connect(&DatabaseSwitch::instance(), &DatabaseSwitch::switched, this, &frmClienti::DatabaseSostituito);
}
