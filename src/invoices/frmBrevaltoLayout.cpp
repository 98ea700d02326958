// The invoice window's controls: their names, places in twips, captions, fonts, colours and
// initial states.

#include "invoices/frmBrevalto.h"

#include "base/clients/AvvisoFattureCliente.h"
#include "base/clients/RegoleCliente.h"
#include "base/invoices/AnniFatturazione.h"
#include "base/listings/ElenchiFatture.h"
#include "base/platform/Convert.h"
#include "base/platform/Database.h"
#include "platform/ToolbarImages.h"

#include <QAction>
#include <QPainter>
#include <QToolButton>

namespace {
// Point size handed to FontPunti for both the Tahoma window font and the Arial control font; the
// arrow font passes its own larger size.
constexpr double FontSize = 8.25;
// Each widget placed at this left is also hidden with hide(), so the position only matters if one
// of them is ever shown.
constexpr int HiddenLeft = 12240;   // beyond the right edge of the window

// Tahoma at FontSize. The constructor sets it as the window's font, and a few controls take it
// explicitly: the first navigation button, ComboNumeroCliente, the withholding combos and, in
// bold, txtImportoNetto.
QFont windowFont(bool bold = false)
{
    return FontPunti(QStringLiteral("Tahoma"), FontSize, bold);
}

// Arial at FontSize, the default font of the label, button, text box and combo helpers below.
QFont arial(bool bold = false)
{
    return FontPunti(QStringLiteral("Arial"), FontSize, bold);
}

// The arrows of the navigation and note buttons.
QFont arrowFont()
{
    return FontPunti(QStringLiteral("DejaVu Sans"), 14.25);
}

// Builds the object name of a control kept in an array as base, underscore, index. For example,
// name("cmdNavigazione", 2) gives "cmdNavigazione_2".
QString name(const char* base, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(index);
}

void fill(QWidget* w, const QColor& color)
{
    // Without auto fill the palette colour set below would not be painted behind the widget.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color);
    // A check box fills its background with its button colour.
    pal.setColor(w->backgroundRole(), color);
    w->setPalette(pal);
}

// A picture box or frame without border or caption: it only groups and clips its children.
// Inside a locking frame the texts stay readable while the frame is disabled: an input out of use
// is told by its grey background, not by faded text.
void keepTextsReadable(QWidget* frame)
{
    // Copies the active text colours into the disabled group. Children that take these roles from
    // the frame's palette then paint the same text colour whether the frame is enabled or not.
    QPalette pal = frame->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        pal.setColor(QPalette::Disabled, role, pal.color(QPalette::Active, role));
    frame->setPalette(pal);
}

// The default background is an invalid QColor, which skips the fill so the parent shows through;
// only a valid colour makes the frame opaque.
QFrame* container(QWidget* parent, const QString& objectName, int l, int t, int w, int h,
                  const QColor& background = QColor())
{
    auto* f = Crea<QFrame>(parent, objectName, {l, t, w, h});
    f->setFrameShape(QFrame::NoFrame);
    if (background.isValid())
        fill(f, background);
    return f;
}

// Labels are bold by default and always top-aligned; the horizontal alignment passed in is
// combined with Qt::AlignTop.
QLabel* label(QWidget* parent, const QString& objectName, const QString& text, int l, int t, int w, int h,
              bool bold = true, Qt::Alignment align = Qt::AlignLeft)
{
    auto* lb = Crea<QLabel>(parent, objectName, {l, t, w, h});
    lb->setText(text);
    lb->setFont(arial(bold));
    lb->setAlignment(align | Qt::AlignTop);
    // Plain text, so a caption is never read as rich text whatever characters it holds.
    lb->setTextFormat(Qt::PlainText);
    return lb;
}

// The font defaults to plain Arial; callers pass windowFont() or arrowFont() for the navigation
// and note buttons.
QPushButton* button(QWidget* parent, const QString& objectName, const QString& text, int l, int t, int w, int h,
                    const QFont& font = arial())
{
    auto* b = Crea<QPushButton>(parent, objectName, {l, t, w, h});
    b->setText(text);
    b->setFont(font);
    // Enter on a focused button presses it.
    b->setAutoDefault(true);
    return b;
}

// Selects the class textBox creates: Grey gives a CasellaBordata, None a plain QLineEdit.
enum class Edge { None, Grey };

// A flat text box.
QLineEdit* textBox(QWidget* parent, const QString& objectName, int l, int t, int w, int h,
                   const QColor& background, Qt::Alignment align = Qt::AlignLeft, Edge edge = Edge::None)
{
    // Place and size in twips, handed to Crea in the same units PlaceTwips takes elsewhere.
    const QRect twips(l, t, w, h);
    QLineEdit* e = edge == Edge::Grey ? Crea<CasellaBordata>(parent, objectName, twips)
                                      : Crea<QLineEdit>(parent, objectName, twips);
    RaiseMaxLength(e);
    e->setFont(arial());
    // Text boxes start flat; ComboNumeroCliente turns its frame back on after creation.
    e->setFrame(false);
    e->setAlignment(align | Qt::AlignVCenter);
    SetBackColor(e, background);
    return e;
}

// Check boxes are bold Arial on a white fill; fill also sets the button-colour role a check box
// paints its background with.
QCheckBox* checkBox(QWidget* parent, const QString& objectName, const QString& text, int l, int t, int w, int h)
{
    auto* c = Crea<QCheckBox>(parent, objectName, {l, t, w, h});
    c->setText(text);
    c->setFont(arial(true));
    fill(c, ColoreBianco);
    return c;
}

// Editable combos get their line edit passed to KeepOnOneLine; a non-editable one has no line edit
// to pass.
QComboBox* comboBox(QWidget* parent, const QString& objectName, int l, int t, int w, int h, bool editable,
                    const QStringList& items, const QFont& font = arial())
{
    auto* c = Crea<QComboBox>(parent, objectName, {l, t, w, h});
    c->setFont(font);
    c->setEditable(editable);
    if (editable)
        KeepOnOneLine(c->lineEdit());
    // Enter in a combo's text does not add the text to its list.
    c->setInsertPolicy(QComboBox::NoInsert);
    // Items go in before the index is reset, because adding items to an empty combo makes the
    // first one current.
    c->addItems(items);
    // A combo shows no text until one is chosen or written.
    c->setCurrentIndex(-1);
    // An editable combo's edit line is cleared as well, so callers that want a starting text set
    // it afterwards, as ComboIVASpeseAnticipate does with "0".
    if (editable)
        c->clearEditText();
    return c;
}

// Every shape has a silver border. The fill defaults to an invalid QColor, which is passed to
// setFillColor as it is.
ShapeWidget* shape(QWidget* parent, const QString& objectName, int l, int t, int w, int h,
                   const QColor& fillColor = QColor(), ShapeWidget::Kind kind = ShapeWidget::Rectangle)
{
    auto* s = new ShapeWidget(kind, parent);
    s->setObjectName(objectName);
    s->setBorderColor(ColoreArgento);
    s->setFillColor(fillColor);
    PlaceTwips(s, l, t, w, h);
    return s;
}

// A highlight frame: hidden until its box is being edited or holds text.
ShapeWidget* highlight(QWidget* parent, const QString& objectName, int l, int t, int w, int h)
{
    // Built as a plain shape with the default fill, then hidden.
    ShapeWidget* s = shape(parent, objectName, l, t, w, h);
    s->hide();
    return s;
}

// A computed amount: grey, borderless, right-aligned, locked and not reached with Tab, on a grey
// rectangle with a silver border.
QLineEdit* amountBox(QWidget* parent, const QString& objectName, int l, int t, ShapeWidget** under, const QString& shapeName,
                     int shapeTop)
{
    *under = shape(parent, shapeName, 4440, shapeTop, 1815, 315, ColoreGrigio);
    // The box sits inside the shape written to *under, so the caller's member (Shape4, Shape5 and
    // so on) receives it. For txtImponibile the box is at 4520,380 and 1695 wide, the shape at
    // 4440,360 and 1815 wide: the box is inset 80 twips on the left, 40 on the right and 20 at the
    // top.
    QLineEdit* e = textBox(parent, objectName, l, t, 1695, 285, ColoreGrigio, Qt::AlignRight);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

// Holds values the user never sees: txtCurrent_ID holds the invoice key that FatturaMostrata reads
// and SalvaFattura sets after an insert, and txtNuovoInserimento holds MarcaNuovoCliente while a
// typed-in client is still unregistered.
QLineEdit* hiddenTextBox(QWidget* parent, const QString& objectName)
{
    auto* e = Crea<QLineEdit>(parent, objectName, {HiddenLeft, 0, 1215, 285});
    RaiseMaxLength(e);
    e->hide();
    return e;
}
} // namespace

// Builds every control first, then the tab chain, which names controls from all three columns, and
// then the event filters and signal connections that need those controls.
frmBrevalto::frmBrevalto()
{
    setObjectName(QStringLiteral("frmBrevalto"));
    setWindowTitle(QStringLiteral("Fatture"));
    // Children that get no font of their own inherit this Tahoma font.
    setFont(windowFont());

    // The left column first: the number strip and the top bar lie over it.
    CreaColonnaSinistra();
    // The right column, toolbar and hidden containers are created after the left column, so as
    // later siblings they stack above it where they overlap.
    CreaColonnaDestra();
    CreaBarraStrumenti();
    CreaContenitoriNascosti();
    // Must run after every control in its list exists, since it links them by pointer.
    ImpostaOrdineTabulazione();
    CollegaGestoriCampi();

    // Key preview: Enter in a text box moves on, Backspace in the search text.
    for (QWidget* box : std::as_const(m_textBoxes))
        box->installEventFilter(this);
    connect(cmdNota, &QPushButton::clicked, this, &frmBrevalto::cmdNota_Click);
    // Through a lambda, so cmdCalcola_Click is called with no arguments and clicked's checked flag
    // is dropped.
    connect(cmdCalcola, &QPushButton::clicked, this, [this] { cmdCalcola_Click(); });
    connect(cmdNuovaFattura, &QPushButton::clicked, this, &frmBrevalto::cmdNuovaFattura_Click);
    connect(cmdModificaDati, &QPushButton::clicked, this, &frmBrevalto::cmdModificaDati_Click);
    connect(StampaWord, &QPushButton::clicked, this, &frmBrevalto::StampaWord_Click);
    connect(CheckEmail, &QPushButton::clicked, this, &frmBrevalto::CheckEmail_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmBrevalto::cmdAnnulla_Click);
    connect(cmdCerca, &QPushButton::clicked, this, &frmBrevalto::cmdCerca_Click);
    connect(cmdChiudi, &QPushButton::clicked, this, &frmBrevalto::cmdChiudi_Click);
    // The toolbar's actions arrive as QAction pointers; the eight buttons made in
    // CreaBarraStrumenti share this one handler.
    connect(Toolbar1, &QToolBar::actionTriggered, this, &frmBrevalto::Toolbar1_ButtonClick);
    CollegaComandiFattura();
    // Reacts when the database is swapped by way of DatabaseSostituito.
    connect(&DatabaseSwitch::instance(), &DatabaseSwitch::switched, this, &frmBrevalto::DatabaseSostituito);
    // FattureClienteAggiornate reloads the shown invoice only while the window is browsing and
    // that invoice belongs to the client number the signal carries.
    connect(&AvvisoFattureCliente::instance(), &AvvisoFattureCliente::aggiornate, this,
            &frmBrevalto::FattureClienteAggiornate);
}

// Registers a box for the key-preview event filter the constructor installs; the order of
// registration does not matter.
void frmBrevalto::RegistraCasellaTesto(QWidget* box)
{
    m_textBoxes << box;
}

void frmBrevalto::CreaBarraStrumenti()
{
    // The top bar spans the window's full width above both columns, which start at top 1440.
    CoolBar1 = container(this, QStringLiteral("CoolBar1"), 0, 0, 11775, 1260);
    CoolBar1->setFrameShape(QFrame::StyledPanel);
    CoolBar1->setFrameShadow(QFrame::Raised);

    Toolbar1 = new QToolBar(CoolBar1);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(48, 48));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    PlaceTwips(Toolbar1, 165, 90, 11490, 1080);

    // Each button pairs by position with an image: button i gets image i+1, 1-based, so the first
    // button, "Nuova Fattura", gets image 1.
    ImageList1 = InvoiceToolbarImages();
    struct Button {
        const char* key;
        const char* caption;
    };
    // Each key is kept apart from its caption. Three entries differ: "Crea file Word" against
    // "Crea file WORD", "Invia e-mail" against "e-mail", and "Show" against "Elenco".
    const Button buttons[8] = {
        {"Nuova Fattura", "Nuova Fattura"}, {"Modifica Dati", "Modifica Dati"},
        {"Crea file Word", "Crea file WORD"}, {"Stampa Fattura", "Stampa Fattura"},
        {"Invia e-mail", "e-mail"},          {"Annulla", "Annulla"},
        {"Show", "Elenco"},                  {"Chiudi", "Chiudi"},
    };
    // The loop bound must match the table's eight entries.
    for (int i = 0; i < 8; ++i) {
        m_toolbarButtons[size_t(i)] =
            PulsanteBarra(Toolbar1, QString::fromUtf8(buttons[i].caption), QString::fromUtf8(buttons[i].key));
        SetToolbarImage(i + 1, i + 1);
    }
}

void frmBrevalto::CreaColonnaSinistra()
{
    // Frame3 is the left column's frame, placed at top 1440, under the toolbar.
    Frame3 = container(this, QStringLiteral("Frame3"), 0, 1440, 4815, 7455);

    // The invoice-number strip, over the top of the left column.
    Picture2 = container(this, QStringLiteral("Picture2"), 120, 1440, 4650, 495);
    // Navigation buttons 0 to 3 sit in this strip and 4 and 5 in the row below. Buttons 1 and 2
    // are made with no caption.
    cmdNavigazione[0] = button(Picture2, name("cmdNavigazione", 0), QStringLiteral("Prima"), 0, 0, 855, 435,
                               windowFont());
    cmdNavigazione[1] = button(Picture2, name("cmdNavigazione", 1), QString(), 960, 0, 495, 435, arrowFont());
    // Shape1, Label10 and txtNumeroFattura all take the tooltip base colour, and the label and the
    // box take the tooltip text colour, so the three read as one rounded badge.
    Shape1 = shape(Picture2, QStringLiteral("Shape1"), 1560, 0, 1455, 435, palette().color(QPalette::ToolTipBase),
                   ShapeWidget::RoundedRectangle);
    Label10 = label(Picture2, QStringLiteral("Label10"), QStringLiteral("Fattura n°"), 1920, 15, 795, 210, true,
                    Qt::AlignHCenter);
    {
        QPalette pal = Label10->palette();
        pal.setColor(QPalette::WindowText, palette().color(QPalette::ToolTipText));
        Label10->setPalette(pal);
        fill(Label10, palette().color(QPalette::ToolTipBase));
    }
    txtNumeroFattura = textBox(Picture2, QStringLiteral("txtNumeroFattura"), 1620, 200, 1350, 225,
                               palette().color(QPalette::ToolTipBase), Qt::AlignHCenter);
    {
        QPalette pal = txtNumeroFattura->palette();
        pal.setColor(QPalette::Text, palette().color(QPalette::ToolTipText));
        txtNumeroFattura->setPalette(pal);
    }
    // The number is shown, never typed: MostraFattura writes it with NumeroConAnno, and the box is
    // read-only and skipped by Tab.
    txtNumeroFattura->setFocusPolicy(Qt::ClickFocus);
    txtNumeroFattura->setToolTip(QStringLiteral("Numero Fattura"));
    txtNumeroFattura->setReadOnly(true);
    // Registered so the key-preview event filter also sees keys typed in this box.
    RegistraCasellaTesto(txtNumeroFattura);
    cmdNavigazione[2] = button(Picture2, name("cmdNavigazione", 2), QString(), 3120, 0, 495, 435, arrowFont());
    cmdNavigazione[3] = button(Picture2, name("cmdNavigazione", 3), QStringLiteral("Ultima"), 3720, 0, 855, 435);

    // The row of buttons under the strip.
    Picture7 = container(Frame3, QStringLiteral("Picture7"), 120, 480, 4575, 385);
    cmdNavigazione[4] = button(Picture7, name("cmdNavigazione", 4), QStringLiteral("Anno Precedente"), 0, 10, 1455, 375);
    cmdEliminaFattura = button(Picture7, QStringLiteral("cmdEliminaFattura"), QStringLiteral("Elimina Fattura"), 1560,
                               10, 1455, 375);
    cmdEliminaFattura->setToolTip(QStringLiteral("Elimina la fattura corrente"));
    cmdNavigazione[5] = button(Picture7, name("cmdNavigazione", 5), QStringLiteral("Anno Successivo"), 3120, 10, 1455, 375);

    // The client block.
    frameAnagrafica = container(Frame3, QStringLiteral("frameAnagrafica"), 120, 960, 4635, 3495);
    FrameData = container(frameAnagrafica, QStringLiteral("FrameData"), 0, 0, 1575, 585);
    Picture4 = container(FrameData, QStringLiteral("Picture4"), 0, 0, 1575, 615);
    Label12 = label(Picture4, QStringLiteral("Label12"), QStringLiteral("Data"), 0, 0, 405, 195);
    DTPicker1 = new DatePicker(Picture4);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setFont(arial());
    PlaceTwips(DTPicker1, 0, 240, 1455, 315);
    // Readable colours are copied before the frame is disabled, so the date stays legible while
    // the picker cannot be used.
    keepTextsReadable(FrameData);
    FrameData->setEnabled(false);

    Picture3 = container(frameAnagrafica, QStringLiteral("Picture3"), 1560, 240, 1455, 375);
    cmdCercaCliente = button(Picture3, QStringLiteral("cmdCercaCliente"), QStringLiteral("Seleziona Cliente"), 0, 0,
                             1455, 325);
    cmdCercaCliente->setToolTip(QStringLiteral("Seleziona Cliente / Inserisci Nuovo Cliente"));
    // Client selection starts disabled along with the other inputs.
    cmdCercaCliente->setEnabled(false);
    Label9 = label(frameAnagrafica, QStringLiteral("Label9"), QStringLiteral("N° Cliente"), 3720, 0, 855, 195, true,
                   Qt::AlignHCenter);
    // A QLineEdit despite its name. MostraCliente and RegistraNuovoCliente write the client number
    // into it, and SegnaNuovoCliente greys it out for a typed-in client.
    ComboNumeroCliente = textBox(frameAnagrafica, QStringLiteral("ComboNumeroCliente"), 3120, 240, 1455, 315,
                                 ColoreBianco, Qt::AlignRight);
    ComboNumeroCliente->setFont(windowFont());
    ComboNumeroCliente->setFrame(true);
    ComboNumeroCliente->setReadOnly(true);
    RegistraCasellaTesto(ComboNumeroCliente);

    // The client fields: a label, a box and its highlight frame on each row.
    Picture5 = container(frameAnagrafica, QStringLiteral("Picture5"), 0, 720, 4575, 2800);
    // Shape2 paints the base colour behind the whole client block.
    Shape2 = shape(Picture5, QStringLiteral("Shape2"), 0, 0, 4575, 2715, palette().color(QPalette::Base));
    // A row's label index into lblLabels, the label's left, top and width, its box, the box's
    // rectangle, and the highlight's left, top and width; every highlight is 315 high.
    struct Row {
        int label;
        const char* caption;
        int ll, lt, lw;
        int box;   // an Anagrafica::Indice, -1 for txtNome
        int bl, bt, bw, bh;
        int sl, st, sw;
        Qt::Alignment align;
    };
    // Label indices are out of row order but each of 0 to 7 occurs once, so lblLabels is filled
    // completely. Prov. shares the CAP row at top 1920.
    const Row rows[8] = {
        {6, "Cognome/R.S.", 120, 120, 1155, Anagrafica::Cognome, 1365, 135, 3045, 270, 1320, 105, 3135, Qt::AlignLeft},
        {1, "Nome", 360, 480, 855, -1, 1365, 495, 3040, 255, 1320, 465, 3135, Qt::AlignLeft},
        {0, "C. Fiscale", 360, 840, 855, Anagrafica::CodiceFiscale, 1365, 855, 2475, 255, 1320, 825, 2655, Qt::AlignLeft},
        {7, "Partita IVA", 360, 1200, 855, Anagrafica::PartitaIVA, 1365, 1215, 3040, 255, 1320, 1185, 3135, Qt::AlignLeft},
        {2, "Indirizzo", 360, 1560, 855, Anagrafica::Indirizzo, 1365, 1575, 3040, 255, 1320, 1545, 3135, Qt::AlignLeft},
        {3, "CAP", 360, 1920, 855, Anagrafica::CAP, 1365, 1935, 1335, 255, 1320, 1905, 1455, Qt::AlignLeft},
        {5, "Prov.", 3015, 1920, 420, Anagrafica::Provincia, 3615, 1935, 820, 255, 3600, 1905, 855, Qt::AlignHCenter},
        {4, "Città", 360, 2280, 855, Anagrafica::Citta, 1365, 2295, 3040, 255, 1320, 2265, 3135, Qt::AlignLeft},
    };
    for (const Row& r : rows) {
        QLabel* lb = label(Picture5, name("lblLabels", r.label), QString::fromUtf8(r.caption), r.ll, r.lt, r.lw, 210,
                           true, r.label == 6 ? Qt::AlignLeft : Qt::AlignRight);
        lblLabels[size_t(r.label)] = lb;
        const QString boxName = r.box < 0 ? QStringLiteral("txtNome") : name("txtAnagrafica", r.box);
        const QString shapeName = r.box < 0 ? QStringLiteral("ShapeNome") : name("ShapeAnagrafica", r.box);
        // Each highlight sits 45 twips left of its box and 30 above it: for the surname, the box
        // is at 1365,135 and the highlight at 1320,105.
        ShapeWidget* frame = highlight(Picture5, shapeName, r.sl, r.st, r.sw, 315);
        // The surname, the first name and the address are white, the others window-coloured.
        const bool white = r.box == Anagrafica::Cognome || r.box == Anagrafica::Indirizzo || r.box < 0;
        QLineEdit* box = textBox(Picture5, boxName, r.bl, r.bt, r.bw, r.bh,
                                 white ? ColoreBianco : palette().color(QPalette::Base), r.align, Edge::Grey);
        // Client boxes start read-only. ScegliCliente makes them editable for a new client, and
        // cmdCercaCliente_Click calls SbloccaAnagrafica.
        box->setReadOnly(true);
        RegistraCasellaTesto(box);
        if (r.box < 0) {
            txtNome = box;
            ShapeNome = frame;
        } else {
            txtAnagrafica[size_t(r.box)] = box;
            ShapeAnagrafica[size_t(r.box)] = frame;
        }
    }
    // A client typed here joins the register: its boxes take what the client window's take.
    for (const CasellaCliente& c : CaselleCliente()) {
        const RegolaCasellaCliente regola = RegolaCliente(c.colonna);
        LimitTyping(c.casella, regola.lunghezza, regola.ammesso);
    }
    // The fiscal-code box is narrower than its neighbours (it ends at 1365+2475=3840) to leave
    // room for this button at 4080.
    cmdCalcolaCF = button(Picture5, QStringLiteral("cmdCalcolaCF"), QStringLiteral("CF"), 4080, 840, 375, 315,
                          arial(true));
    cmdCalcolaCF->setToolTip(QStringLiteral("Calcola il Codice Fiscale"));
    cmdCalcolaCF->setEnabled(false);

    // The search panel; closed it shows only its button.
    FrameRicerca = container(Frame3, QStringLiteral("FrameRicerca"), 120, 4560, 4575, 540);
    Picture1 = container(FrameRicerca, QStringLiteral("Picture1"), 0, 0, 4575, 405);
    cmdCerca = button(Picture1, QStringLiteral("cmdCerca"), QStringLiteral("Cerca Fattura"), 0, 0, 4575, 375, arial(true));
    Label7 = label(FrameRicerca, QStringLiteral("Label7"), QStringLiteral("1. Anno"), 45, 540, 1095, 255, false);
    Combo3 = comboBox(FrameRicerca, QStringLiteral("Combo3"), 2880, 540, 1695, 330, false, AnniElencati());
    Combo3->setToolTip(QStringLiteral("Anno del quale si desiderano consulatare le fatture"));
    // Close to a hundred years drop down a few lines with a scroll bar, not the whole screen.
    Combo3->setStyleSheet(QStringLiteral("combobox-popup: 0;"));
    // Year, field and search text start disabled.
    Combo3->setEnabled(false);
    Label8 = label(FrameRicerca, QStringLiteral("Label8"), QStringLiteral("2. Cerca in:"), 45, 900, 825, 210, false);
    Combo1 = comboBox(FrameRicerca, QStringLiteral("Combo1"), 1080, 900, 3495, 330, false, VociCampoRicerca());
    Combo1->setEnabled(false);
    Label4 = label(FrameRicerca, QStringLiteral("Label4"), QStringLiteral("3. Cosa?"), 45, 1260, 645, 210, false);
    Text2 = new QLineEdit(FrameRicerca);
    RaiseMaxLength(Text2);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setFont(arial());
    PlaceTwips(Text2, 1080, 1270, 3495, 315);
    Text2->setEnabled(false);
    // Registered for the key preview, where the constructor's comment says Backspace in the search
    // text is handled.
    RegistraCasellaTesto(Text2);
}

void frmBrevalto::CreaColonnaDestra()
{
    // frameFattura starts at 4800, beside the 4815-wide left column, and at the same top 1440.
    frameFattura = container(this, QStringLiteral("frameFattura"), 4800, 1440, 6705, 6735);
    Shape3 = shape(frameFattura, QStringLiteral("Shape3"), 120, 0, 6495, 6730, palette().color(QPalette::Base));

    // The service lines.
    Picture8 = container(frameFattura, QStringLiteral("Picture8"), 240, 60, 6255, 2190, ColoreBianco);
    Shape11 = shape(Picture8, QStringLiteral("Shape11"), 0, 30, 4335, 285, ColoreGrigio);
    Label16 = label(Picture8, QStringLiteral("Label16"), QStringLiteral("Descrizione"), 120, 60, 975, 210);
    fill(Label16, ColoreGrigio);
    Shape12 = shape(Picture8, QStringLiteral("Shape12"), 4440, 30, 1815, 285, ColoreGrigio);
    // Resets the array, so only entries 4, 0, 1 and 6 are set below and 2, 3 and 5 stay null; code
    // that walks Label11 must skip them.
    Label11 = {};
    Label11[4] = label(Picture8, name("Label11", 4), QStringLiteral("Importo"), 5460, 60, 660, 210, true, Qt::AlignRight);
    fill(Label11[4], ColoreGrigio);
    for (int i = 0; i < 5; ++i) {
        const size_t k = size_t(i);
        ShapePrestazioneSingola[k] = highlight(Picture8, name("ShapePrestazioneSingola", i), 0, 390 + 360 * i, 4335, 315);
        ShapeImporto[k] = highlight(Picture8, name("ShapeImporto", i), 4440, 390 + 360 * i, 1815, 315);
        PrestazioneSingola[k] = textBox(Picture8, name("PrestazioneSingola", i), 30, 420 + 360 * i, i == 0 ? 4275 : 4280,
                                        255, ColoreBianco, Qt::AlignLeft, Edge::Grey);
        PrestazioneSingola[k]->setReadOnly(true);
        // A description holds at most 245 characters as typed.
        LimitTyping(PrestazioneSingola[k], 245);
        RegistraCasellaTesto(PrestazioneSingola[k]);
        txtImportoPrestazioni[k] = textBox(Picture8, name("txtImportoPrestazioni", i), 4520, 405 + 360 * i, 1695, 285,
                                           ColoreBianco, Qt::AlignRight, Edge::Grey);
        // Amounts use the tooltip text colour on white, and, like the descriptions, start
        // read-only.
        QPalette pal = txtImportoPrestazioni[k]->palette();
        pal.setColor(QPalette::Text, palette().color(QPalette::ToolTipText));
        txtImportoPrestazioni[k]->setPalette(pal);
        txtImportoPrestazioni[k]->setReadOnly(true);
        RegistraCasellaTesto(txtImportoPrestazioni[k]);
    }

    // The amounts and options, all unusable while their frame is disabled.
    FrameBloccaFattura = container(frameFattura, QStringLiteral("FrameBloccaFattura"), 240, 2280, 6315, 3360, ColoreBianco);
    // Readable colours are set up front, so the amounts stay legible whenever FrameBloccaFattura
    // is disabled.
    keepTextsReadable(FrameBloccaFattura);
    Picture6 = container(FrameBloccaFattura, QStringLiteral("Picture6"), 0, 0, 6255, 3375, ColoreBianco);

    // Made without a caption: MostraFattura writes the stored rivalsa wording into it, or the
    // txtProfessione text when the invoice has none.
    CheckRivalsa = checkBox(Picture6, QStringLiteral("CheckRivalsa"), QString(), 0, 0, 2895, 255);
    Label15 = label(Picture6, QStringLiteral("Label15"), QStringLiteral("%"), 3120, 15, 135, 210, true, Qt::AlignRight);
    ComboPercentualeRivalsa = comboBox(Picture6, QStringLiteral("ComboPercentualeRivalsa"), 3360, 0, 975, 330, true,
                                       {QStringLiteral("4"), QStringLiteral("2")});
    SetBackColor(ComboPercentualeRivalsa, ColoreGrigio);
    ComboPercentualeRivalsa->setEnabled(false);
    // Unlike the other amount boxes, the rivalsa amount also starts disabled, together with its
    // rate combo.
    txtImportoRivalsa = amountBox(Picture6, QStringLiteral("txtImportoRivalsa"), 4515, 10, &Shape4, QStringLiteral("Shape4"), 0);
    txtImportoRivalsa->setEnabled(false);

    Label11[0] = label(Picture6, name("Label11", 0), QStringLiteral("Imponibile"), 0, 375, 870, 210);
    txtImponibile = amountBox(Picture6, QStringLiteral("txtImponibile"), 4520, 380, &Shape5, QStringLiteral("Shape5"), 360);

    Label11[1] = label(Picture6, name("Label11", 1), QStringLiteral("IVA su"), 0, 750, 705, 195);
    // "-----" is only the starting text; MostraFattura writes the taxable amount into this label
    // as well.
    LabelImponibile = label(Picture6, QStringLiteral("LabelImponibile"), QStringLiteral("-----"), 720, 765, 1935, 255, false);
    Label13 = label(Picture6, QStringLiteral("Label13"), QStringLiteral("% IVA"), 2760, 750, 465, 210);
    ComboIVAApplicata = comboBox(Picture6, QStringLiteral("ComboIVAApplicata"), 3360, 720, 975, 330, true,
                                 {QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("Esente")});
    txtIVA = amountBox(Picture6, QStringLiteral("txtIVA"), 4520, 740, &Shape6, QStringLiteral("Shape6"), 720);

    CheckSpese = checkBox(Picture6, QStringLiteral("CheckSpese"), QStringLiteral("Spese Anticipate es. IVA"), 0, 1090,
                          2320, 255);
    txtArticoloEsenzione = textBox(Picture6, QStringLiteral("txtArticoloEsenzione"), 2400, 1100, 2035, 315, ColoreBianco);
    // Placeholder text. MostraFattura's expense step fills the box from the invoice or clears it.
    txtArticoloEsenzione->setText(QStringLiteral("------"));
    txtArticoloEsenzione->setReadOnly(true);
    txtArticoloEsenzione->setFocusPolicy(Qt::ClickFocus);
    RegistraCasellaTesto(txtArticoloEsenzione);
    // Hidden like every highlight. MostraFattura still switches its fill between white and grey
    // with the expense check box.
    ShapeImportoSpeseAnticipate = highlight(Picture6, QStringLiteral("ShapeImportoSpeseAnticipate"), 4440, 1080, 1815, 315);
    txtImportoSpeseAnticipate = textBox(Picture6, QStringLiteral("txtImportoSpeseAnticipate"), 4520, 1100, 1695, 285,
                                        palette().color(QPalette::Base), Qt::AlignRight, Edge::Grey);
    RegistraCasellaTesto(txtImportoSpeseAnticipate);

    Label5 = label(Picture6, QStringLiteral("Label5"), QStringLiteral("Totale (Imponibile, IVA, Spese)"), 0, 1440, 2535, 210);
    fill(Label5, ColoreBianco);
    txtTotaleFattura = amountBox(Picture6, QStringLiteral("txtTotaleFattura"), 4520, 1460, &Shape7, QStringLiteral("Shape7"),
                                 1440);

    CheckRitenuta = checkBox(Picture6, QStringLiteral("CheckRitenuta"), QStringLiteral("% R.A."), 0, 1800, 825, 225);
    Label2 = label(Picture6, QStringLiteral("Label2"), QStringLiteral("Calcolata su (% imponibile)"), 1320, 1800, 2535, 225);
    // MostraFattura selects entry 0 for a stored 20 and entry 1 for a stored 10, so the order of
    // "20" and "10" must stay.
    ComboRitenuta = comboBox(Picture6, QStringLiteral("ComboRitenuta"), 0, 2040, 1275, 315, true,
                             {QStringLiteral("20"), QStringLiteral("10")}, windowFont());
    SetBackColor(ComboRitenuta, ColoreGrigio);
    ComboRitenuta->setEnabled(false);
    // "75" is the share MostraFattura writes when an invoice stores the older rate text with no
    // share.
    ComboRitenutaSu = comboBox(Picture6, QStringLiteral("ComboRitenutaSu"), 1320, 2040, 1170, 315, true,
                               {QStringLiteral("100"), QStringLiteral("75"), QStringLiteral("50")}, windowFont());
    SetBackColor(ComboRitenutaSu, palette().color(QPalette::Button));
    ComboRitenutaSu->setEnabled(false);
    // Shape10 is the grey field behind LabelRitenuta, where MostraFattura shows the base the
    // withholding was computed on.
    Shape10 = shape(Picture6, QStringLiteral("Shape10"), 2520, 2040, 1815, 315, ColoreGrigio);
    LabelRitenuta = label(Picture6, QStringLiteral("LabelRitenuta"), QStringLiteral("-----"), 2600, 2055, 1695, 285, false,
                          Qt::AlignRight);
    fill(LabelRitenuta, ColoreGrigio);
    txtRitenutaAcconto = amountBox(Picture6, QStringLiteral("txtRitenutaAcconto"), 4520, 2060, &Shape8,
                                   QStringLiteral("Shape8"), 2040);

    // Starts disabled like the other inputs of the amounts block.
    cmdCalcola = button(Picture6, QStringLiteral("cmdCalcola"), QStringLiteral("Calcola"), 4440, 2520, 1815, 315);
    cmdCalcola->setEnabled(false);
    Label11[6] = label(Picture6, name("Label11", 6), QStringLiteral("Importo Netto"), 3120, 2925, 1140, 210);
    txtImportoNetto = amountBox(Picture6, QStringLiteral("txtImportoNetto"), 4520, 2900, &Shape9, QStringLiteral("Shape9"),
                                2880);
    txtImportoNetto->setFont(windowFont(true));
    CheckPagamento = checkBox(Picture6, QStringLiteral("CheckPagamento"), QStringLiteral("Pagamento"), 0, 3120, 1815, 195);

    // The payment note.
    Picture9 = container(frameFattura, QStringLiteral("Picture9"), 240, 5640, 6255, 1035, ColoreBianco);
    ShapePagamento = shape(Picture9, QStringLiteral("ShapePagamento"), 0, 0, 6260, 975);
    txtPagamento = new MultiLineTextBox(Picture9);
    txtPagamento->setObjectName(QStringLiteral("txtPagamento"));
    txtPagamento->setFont(arial());
    txtPagamento->setFrameShape(QFrame::NoFrame);
    txtPagamento->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the payment note instead of inserting a tab character.
    txtPagamento->setTabChangesFocus(true);
    // Payment notes are limited to 245 characters as typed, like the service descriptions.
    txtPagamento->setTypingLimit(245);
    SetBackColor(txtPagamento, ColoreGrigio);
    txtPagamento->setReadOnly(true);
    PlaceTwips(txtPagamento, 15, 10, 6230, 945);
    RegistraCasellaTesto(txtPagamento);
}

void frmBrevalto::CreaContenitoriNascosti()
{
    txtCurrent_ID = hiddenTextBox(this, QStringLiteral("txtCurrent_ID"));
    // The key is only written by code, never typed.
    txtCurrent_ID->setReadOnly(true);
    txtNuovoInserimento = hiddenTextBox(this, QStringLiteral("txtNuovoInserimento"));
    txtfield_CURRENT_YEAR = hiddenTextBox(this, QStringLiteral("txtfield_CURRENT_YEAR"));
    txtfield_CURRENT_MONTH = hiddenTextBox(this, QStringLiteral("txtfield_CURRENT_MONTH"));
    txtfield_CURRENT_DAY = hiddenTextBox(this, QStringLiteral("txtfield_CURRENT_DAY"));
    DTPicker_CURRENT_YEAR = new DatePicker(this);
    DTPicker_CURRENT_YEAR->setObjectName(QStringLiteral("DTPicker_CURRENT_YEAR"));
    PlaceTwips(DTPicker_CURRENT_YEAR, HiddenLeft, 0, 1455, 315);
    DTPicker_CURRENT_YEAR->hide();
    // Created editable and with no items, so the "0" set next is the only text it shows; its line
    // edit is read-only and the combo is disabled and hidden.
    ComboIVASpeseAnticipate = comboBox(this, QStringLiteral("ComboIVASpeseAnticipate"), HiddenLeft, 0, 975, 330, true, {});
    ComboIVASpeseAnticipate->setEditText(QStringLiteral("0"));
    ComboIVASpeseAnticipate->lineEdit()->setReadOnly(true);
    ComboIVASpeseAnticipate->setEnabled(false);
    ComboIVASpeseAnticipate->hide();

    // The mode buttons: the user never sees them, the toolbar runs their commands.
    Frame5 = container(this, QStringLiteral("Frame5"), HiddenLeft, 600, 1935, 3135);
    Frame5->hide();
    // Stacks the hidden buttons 375 twips apart in Frame5, full width.
    auto modeButton = [this](const char* objectName, const char* caption, int index) {
        return button(Frame5, QLatin1String(objectName), QString::fromUtf8(caption), 0, 375 * index, 1935, 375);
    };
    cmdNuovaFattura = modeButton("cmdNuovaFattura", "Nuova Fattura", 0);
    cmdModificaDati = modeButton("cmdModificaDati", "Modifica Dati", 1);
    StampaWord = modeButton("StampaWord", "Crea File Word", 2);
    cmdStampaFattura = modeButton("cmdStampaFattura", "&Stampa Fattura", 3);
    CheckEmail = modeButton("CheckEmail", "Invia e-mail", 4);
    cmdAnnulla = modeButton("cmdAnnulla", "Annulla", 5);
    cmdChiudi = modeButton("cmdChiudi", "Chiudi", 6);
    cmdNuovoAnnoFatturazione = modeButton("cmdNuovoAnnoFatturazione", "Nuovo Anno di Fatturazione", 7);

    // The note panel lies below the visible part of the window.
    FrameNota = container(this, QStringLiteral("FrameNota"), 0, 10560, 2895, 580);
    cmdNota = button(FrameNota, QStringLiteral("cmdNota"), QString(), 120, 180, 615, 315, arrowFont());
    // The note button and the note text take focus only on a click, and neither is in the tab
    // chain below.
    cmdNota->setFocusPolicy(Qt::ClickFocus);
    Label3 = label(FrameNota, QStringLiteral("Label3"), QStringLiteral("Aggiungi / Visualizza Nota"), 840, 240, 1935, 255);
    Text1 = new MultiLineTextBox(FrameNota);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(arial());
    Text1->setTypingLimit(245);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setFocusPolicy(Qt::ClickFocus);
    SetBackColor(Text1, ColoreBianco);
    PlaceTwips(Text1, 120, 720, 2655, 1815);
    RegistraCasellaTesto(Text1);
}

// Links the listed controls into one Tab chain; unlisted ones, such as the number badge and the
// computed amounts, keep Qt's default order or are click-only.
void frmBrevalto::ImpostaOrdineTabulazione()
{
    // The client number, the record-deletion button and the year buttons come after the payment
    // note, and ComboRitenutaSu comes last of all.
    const QList<QWidget*> order = {
        cmdNavigazione[0], cmdNavigazione[1], cmdNavigazione[2], cmdNavigazione[3], DTPicker1,
        txtAnagrafica[Anagrafica::Cognome], txtNome, txtAnagrafica[Anagrafica::CodiceFiscale], cmdCalcolaCF,
        txtAnagrafica[Anagrafica::PartitaIVA], txtAnagrafica[Anagrafica::Indirizzo], txtAnagrafica[Anagrafica::CAP],
        txtAnagrafica[Anagrafica::Provincia], txtAnagrafica[Anagrafica::Citta], cmdCerca, Combo3, Combo1, Text2,
        PrestazioneSingola[0], txtImportoPrestazioni[0], PrestazioneSingola[1], txtImportoPrestazioni[1],
        PrestazioneSingola[2], txtImportoPrestazioni[2], PrestazioneSingola[3], txtImportoPrestazioni[3],
        PrestazioneSingola[4], txtImportoPrestazioni[4], CheckRivalsa, ComboPercentualeRivalsa, ComboIVAApplicata,
        CheckSpese, txtImportoSpeseAnticipate, CheckRitenuta, ComboRitenuta, cmdCalcola, CheckPagamento,
        txtPagamento, cmdCercaCliente, cmdEliminaFattura, ComboNumeroCliente, cmdNavigazione[4], cmdNavigazione[5],
        ComboRitenutaSu,
    };
    // Starts at 1 so that each pair links control i-1 to control i; a list of n controls makes n-1
    // links.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}
