/*
 * Builds and runs the letterhead window, whose three tabs hold the issuer's details and bank
 * coordinates, the report layout and logo for printing, and the word-processor templates.
 * CaricaDatiIntestazione reads the letterhead boxes from the store on load and on each show the
 * program asks for, and "Salva" writes them back after ControllaDatiIntestazione. Any typing, edit
 * or input-method commit in those boxes enables "Salva" through segnaModifiche, unless the stored
 * row could not be read (m_rigaIllegibile). The layout choice and logo path live in the shared
 * setting holders; the layout is stored by its own button and the logo fit on each toggle. Closing
 * asks to save only while "Salva" is enabled.
 */
#include "documents/frmIntestazioneFatture.h"

#include "base/documents/ArchivioIntestazione.h"
#include "base/documents/ControlloIntestazione.h"
#include "base/documents/ModelliFattura.h"
#include "base/documents/PrintConf.h"
#include "base/platform/AppInfo.h"
#include "base/platform/Convert.h"
#include "base/platform/Database.h"
#include "base/platform/Settings.h"
#include "documents/AnteprimaLogo.h"
#include "documents/Videoscrittura.h"
#include "documents/frmInfoModelli.h"
#include "documents/frmRegister.h"
#include "platform/ControlSettings.h"
#include "platform/Dialogs.h"
#include "platform/FileCopy.h"
#include "platform/MsgBox.h"
#include "platform/RegistroFinestre.h"
#include "platform/SettingsHolders.h"
#include "platform/TypingLimit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {
// Object name of one element of a control array: nome("Text1", 3) gives "Text1_3".
QString nome(const char* base, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(index);
}

QLabel* etichetta(QWidget* parent, const char* name, const QString& text, const QRect& twips)
{
    QLabel* l = Etichetta(parent, name, text, twips);
    l->setWordWrap(true);
    return l;
}

// Section titles are bold, 9.75 points and 285 twips high, whatever width they are given.
QLabel* titolo(QWidget* parent, const char* name, const QString& text, int left, int top, int width)
{
    QLabel* l = etichetta(parent, name, text, {left, top, width, 285});
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    l->setFont(f);
    return l;
}

// Enter on a button is the window's to handle (it presses that button), never a default button's.
QPushButton* pulsante(QWidget* parent, const char* name, const QString& text, int left, int top, int width)
{
    QPushButton* b = Pulsante(parent, name, text, {left, top, width, 375});
    b->setAutoDefault(false);
    return b;
}

QGroupBox* riquadro(QWidget* parent, const char* name, const QString& title, const QRect& twips)
{
    auto* g = Crea<QGroupBox>(parent, name, twips);
    g->setTitle(title);
    return g;
}

// A text box without a length limit of its own.
QLineEdit* casella(QWidget* parent, const QString& name, int left, int top, int width)
{
    // Every box is 315 twips high. Where a limit is wanted, LimitTyping adds it after creation, as
    // for the description and bank boxes.
    auto* box = Crea<QLineEdit>(parent, name, {left, top, width, 315});
    KeepOnOneLine(box);
    return box;
}

// A key press that counts as typing, even where it changes nothing: a character, Backspace and
// control combinations; not X11's Delete ("\x7f"), Tab or Enter. (A Delete that removes text
// is an edit of the box and is counted as one.)
bool tastoCheScrive(const QKeyEvent* key)
{
    const QString t = key->text();
    // A key without text, such as an arrow or Shift alone, types nothing.
    if (t.isEmpty() || t == QLatin1String("\x7f"))
        return false;
    // Tab and Enter carry text but are not typing: Tab moves the focus and Enter is handled by
    // eventFilter.
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return false;
    default:
        return true;
    }
}

// Pairs of description and pattern, each part separated by '|'.
const QString FiltroLogo = QStringLiteral("Formato jpg (*.jpg)|*.JPG|Formato GIF (*.gif)|*.gif");
} // namespace

frmIntestazioneFatture::frmIntestazioneFatture()
{
    setObjectName(QStringLiteral("frmIntestazioneFatture"));
    setWindowTitle(QStringLiteral("Intestazione"));
    ImpostaDialogoFisso(this);
    setFont(FontTahoma());
    // The window's size is fixed in twips and converted to pixels by Twips, like every geometry
    // below.
    setFixedSize(Twips(9990), Twips(8040));

    SSTab1 = Crea<QTabWidget>(this, "SSTab1", {120, 120, 9735, 7335});
    creaDatiAnagrafici(Scheda(SSTab1, "TabDatiAnagrafici", QStringLiteral("Dati Anagrafici")));
    creaImpostazioniStampa(Scheda(SSTab1, "TabImpostazioniStampa", QStringLiteral("Impostazioni di Stampa")));
    creaImpostazioniWord(Scheda(SSTab1, "TabImpostazioniWord", QStringLiteral("Impostazioni file WORD")));

    Command1[ComandoIntestazione::Salva] = pulsante(this, "Command1_0", QStringLiteral("Salva"), 5640, 7560, 1335);
    Command1[ComandoIntestazione::Aiuto] = pulsante(this, "Command1_2", QStringLiteral("&Aiuto ?"), 7080, 7560, 1335);
    Command1[ComandoIntestazione::Chiudi] = pulsante(this, "Command1_1", QStringLiteral("&Chiudi"), 8520, 7560, 1335);
    // "Salva" starts disabled and is enabled only by segnaModifiche, once the letterhead has been
    // changed.
    Command1[ComandoIntestazione::Salva]->setEnabled(false);

    // Top to bottom through the letterhead; the locked name box is no tab stop.
    QWidget* ordine[] = {Command3,
                         Text1[CampoIntestazione::CodiceFiscale],
                         Command2,
                         Text1[CampoIntestazione::PartitaIVA],
                         Text1[CampoIntestazione::Indirizzo],
                         Text1[CampoIntestazione::Email],
                         Text1[CampoIntestazione::Telefono],
                         Text1[CampoIntestazione::Fax],
                         txtDescrizione,
                         txtBanca[CampoBanca::NomeBanca],
                         txtBanca[CampoBanca::ABI],
                         txtBanca[CampoBanca::CAB],
                         txtBanca[CampoBanca::ContoCorrente],
                         Command1[ComandoIntestazione::Salva],
                         Command1[ComandoIntestazione::Aiuto],
                         Command1[ComandoIntestazione::Chiudi]};
    // Each widget is chained to the next with one setTabOrder per neighbouring pair: the 16
    // widgets here give 15 calls.
    for (size_t i = 0; i + 1 < std::size(ordine); ++i)
        setTabOrder(ordine[i], ordine[i + 1]);

    // Runs after every tab is built, because it connects widgets by pointer and finds the text
    // boxes and buttons with findChildren, which sees only children that already exist.
    collegaGestori();
    // While this window is loaded, a name confirmed in the issuer-name dialog goes into its name
    // box; a window loaded later reads the name itself.
    frmRegister::NomeConfermato = [](const QString& nome) {
        // The callback keeps no pointer to this window. It asks for the single instance each time
        // a name is confirmed, so it reaches whichever window is loaded then, and none when it is
        // unloaded.
        if (frmIntestazioneFatture::isLoaded())
            frmIntestazioneFatture::instance().NomeConfermato(nome);
    };
}

void frmIntestazioneFatture::creaDatiAnagrafici(QWidget* page)
{
    Label1 = titolo(page, "Label1", QStringLiteral("Dati personali di intestazione"), 240, 120, 9255);

    Frame1 = riquadro(page, "Frame1", QStringLiteral("Dati Personali Intestazione Fatture"), {240, 480, 9255, 3720});
    // One row of a frame: the index into Text1 or txtBanca, the label's object name and text, the
    // box's left, top and width, and the label's left and width, all in twips.
    struct Riga {
        int indice;
        const char* etichetta;
        const char* testo;
        int left, top, width, labelLeft, labelWidth;
    };
    const Riga righe[] = {
        {CampoIntestazione::NomeAzienda, "Label2", "Nome/Rag. Sociale", 1920, 360, 4215, 120, 1740},
        {CampoIntestazione::CodiceFiscale, "Label3", "Codice Fiscale", 1920, 780, 4215, 120, 1740},
        {CampoIntestazione::PartitaIVA, "Label4", "Partita IVA", 1920, 1200, 4215, 120, 1740},
        {CampoIntestazione::Indirizzo, "Label5", "Indirizzo", 1920, 1620, 7215, 120, 1740},
        {CampoIntestazione::Email, "Label6", "e-mail", 1920, 2040, 7215, 120, 1740},
        {CampoIntestazione::Telefono, "Label7", "Tel.", 1920, 2460, 3015, 120, 1740},
        {CampoIntestazione::Fax, "Label8", "Fax.", 6240, 2460, 2895, 5400, 780},
    };
    for (const Riga& r : righe) {
        // The label sits 45 twips below the top of its box, level with the box's text.
        etichetta(Frame1, r.etichetta, QString::fromUtf8(r.testo), {r.labelLeft, r.top + 45, r.labelWidth, 255});
        Text1[r.indice] = casella(Frame1, nome("Text1", r.indice), r.left, r.top, r.width);
    }
    // The name changes only through the issuer-name dialog (Command3). Click focus keeps the box
    // out of the Tab chain while still letting its text be selected.
    Text1[CampoIntestazione::NomeAzienda]->setReadOnly(true);
    Text1[CampoIntestazione::NomeAzienda]->setFocusPolicy(Qt::ClickFocus);
    Command3 = pulsante(Frame1, "Command3", QStringLiteral("Modifica Nome / Ragione Sociale"), 6240, 330, 2895);
    Command2 = pulsante(Frame1, "Command2", QStringLiteral("Calcola Codice Fiscale"), 6240, 750, 2895);
    etichetta(Frame1, "Label9", QStringLiteral("Descrizione Attività"), {120, 2895, 4215, 255});
    txtDescrizione = casella(Frame1, QStringLiteral("txtDescrizione"), 120, 3150, 9015);
    // The description and, below, each bank box take at most 250 characters typed.
    LimitTyping(txtDescrizione, 250);

    Frame2 = riquadro(page, "Frame2", QStringLiteral("Coordinate Bancarie per i pagamenti"), {240, 4320, 9255, 1905});
    const Riga banca[] = {
        {CampoBanca::NomeBanca, "Label10", "Nome Banca", 1920, 360, 7215, 120, 1740},
        {CampoBanca::ABI, "Label11", "ABI", 1920, 780, 1455, 120, 1740},
        {CampoBanca::CAB, "Label21", "CAB", 4200, 780, 1455, 3600, 540},
        {CampoBanca::ContoCorrente, "Label22", "C/C", 6480, 780, 2655, 5880, 540},
    };
    for (const Riga& r : banca) {
        etichetta(Frame2, r.etichetta, QString::fromUtf8(r.testo), {r.labelLeft, r.top + 45, r.labelWidth, 255});
        txtBanca[r.indice] = casella(Frame2, nome("txtBanca", r.indice), r.left, r.top, r.width);
        LimitTyping(txtBanca[r.indice], 250);
    }
    Label12 = etichetta(Frame2, "Label12",
                        QStringLiteral("I dati bancari potranno essere visualizzati nelle fatture emesse."),
                        {120, 1260, 9015, 255});
}

void frmIntestazioneFatture::creaImpostazioniStampa(QWidget* page)
{
    Label13 = titolo(page, "Label13", QStringLiteral("Modelli per la stampa"), 240, 120, 4335);
    Frame3 = riquadro(page, "Frame3", QStringLiteral("Impostazioni di Stampa"), {240, 480, 4335, 4440});
    Label14 = etichetta(Frame3, "Label14", QStringLiteral("Elenco modelli disponibili"), {120, 360, 4095, 255});
    ListModelliReport = Crea<QListWidget>(Frame3, "ListModelliReport", {120, 630, 4095, 1215});
    Label15 = etichetta(Frame3, "Label15",
                        QStringLiteral("Selezionare uno dei modelli elencati e premere il pulsante \"Salva\" per "
                                       "usarlo nella stampa delle fatture."),
                        {120, 1980, 4095, 675});
    Command6 = pulsante(Frame3, "Command6", QStringLiteral("Salva"), 2880, 2760, 1215);
    // The layout "Salva" is enabled by choosing a layout in the list (ListModelliReport_Click).
    Command6->setEnabled(false);

    Label16 = titolo(page, "Label16", QStringLiteral("Logo Fattura"), 4800, 120, 4695);
    Frame4 = riquadro(page, "Frame4", QStringLiteral("Logo per la stampa"), {4800, 480, 4695, 4440});
    Label17 = etichetta(Frame4, "Label17",
                        QStringLiteral("Premere il pulsante \"Seleziona\" e scegliere un'immagine da usare come "
                                       "logo delle fatture."),
                        {120, 360, 4455, 675});
    Command7 = pulsante(Frame4, "Command7", QStringLiteral("Seleziona"), 120, 1080, 1335);
    Command8 = pulsante(Frame4, "Command8", QStringLiteral("Elimina Logo"), 1560, 1080, 1335);
    // Deleting the logo and fitting it make sense only once there is a logo: Form_Load and
    // Command7 enable them when a logo path is set or chosen.
    Command8->setEnabled(false);
    CheckAdattaLogo = Crea<QCheckBox>(Frame4, "CheckAdattaLogo", {120, 1560, 4455, 255});
    CheckAdattaLogo->setText(QStringLiteral("Adatta dimensione Immagine"));
    CheckAdattaLogo->setEnabled(false);
    Label18 = etichetta(Frame4, "Label18", QStringLiteral("Anteprima"), {120, 1920, 2640, 255});
    PicDest = Crea<AnteprimaLogo>(Frame4, "PicDest", {120, 2190, 2640, 2025});
}

void frmIntestazioneFatture::creaImpostazioniWord(QWidget* page)
{
    Frame5 = riquadro(page, "Frame5", QStringLiteral("Impostazioni file di Microsoft Word"), {240, 240, 9255, 5280});
    Label19 = etichetta(Frame5, "Label19", QStringLiteral("Selezionare un modello"), {240, 360, 2775, 255});
    Option1 = Crea<QRadioButton>(Frame5, "Option1", {240, 660, 2775, 255});
    Option1->setText(QStringLiteral("Rich Text Format (*.rtf)"));
    Option2 = Crea<QRadioButton>(Frame5, "Option2", {240, 1020, 2775, 255});
    Option2->setText(QStringLiteral("Word (*.doc)"));
    File1 = Crea<QListWidget>(Frame5, "File1", {3120, 360, 3855, 3255});
    // Takes a template name typed by the user or copied from File1. modelloScelto checks it before
    // any use.
    txtModello = casella(Frame5, QStringLiteral("txtModello"), 3120, 3720, 3855);

    Command5 = pulsante(Frame5, "Command5", QStringLiteral("Salva"), 7200, 360, 1815);
    Command5->setEnabled(false);
    cmdAnteprimaModelli = pulsante(Frame5, "cmdAnteprimaModelli", QStringLiteral("Anteprima"), 7200, 840, 1815);
    cmdNuovoModello = pulsante(Frame5, "cmdNuovoModello", QStringLiteral("Nuovo Modello"), 7200, 1320, 1815);
    ImportaModello = pulsante(Frame5, "ImportaModello", QStringLiteral("Importa Modello"), 7200, 1800, 1815);
    cmdInfoModelli = pulsante(Frame5, "cmdInfoModelli", QStringLiteral("Aiuto"), 7200, 2280, 1815);

    Label20 = etichetta(Frame5, "Label20", QStringLiteral("Modello attualmente utilizzato per la stampa su file"),
                        {240, 4320, 8775, 255});
    txtModelloAttuale = casella(Frame5, QStringLiteral("txtModelloAttuale"), 240, 4590, 8775);
    // Shows the template now stored in the print configuration; it changes only through
    // Command5_Click.
    txtModelloAttuale->setReadOnly(true);
}

void frmIntestazioneFatture::collegaGestori()
{
    // `i` is captured by value, so each button's handler passes its own index to Command1_Click.
    for (int i = 0; i < 3; ++i)
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    // The window sees every key of its text boxes first (Enter), and the letterhead boxes count
    // the keys typed into them; Enter on a button presses it.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        // Every text box is filtered, including those on the other tabs and the locked ones;
        // casellaIntestazione decides which of them count as letterhead changes.
        box->installEventFilter(this);
        // Whatever else the user changes a letterhead box with (X11's Delete, a paste or a cut
        // from the box's menu, an undo) is a change too: closing must not drop it unasked.
        if (casellaIntestazione(box))
            connect(box, &QLineEdit::textEdited, this, [this] { segnaModifiche(); });
    }
    // Buttons are filtered too, so Enter presses the focused button (eventFilter).
    for (QPushButton* button : findChildren<QPushButton*>())
        button->installEventFilter(this);

    // toggled also fires when the program sets the box, from the store in Form_Load or unchecked
    // in Command7_Click, but only when its state actually changes.
    connect(CheckAdattaLogo, &QCheckBox::toggled, this, [this] { CheckAdattaLogo_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    // A click on an item, also on the one already chosen, or a choice with the keys. Not the
    // current row: the list moves it to its first item when it merely receives the focus.
    connect(ListModelliReport, &QListWidget::itemClicked, this, [this] { ListModelliReport_Click(); });
    // A selection emptied by clearing the list is ignored; only a real choice sets the layout.
    connect(ListModelliReport, &QListWidget::itemSelectionChanged, this, [this] {
        if (!ListModelliReport->selectedItems().isEmpty())
            ListModelliReport_Click();
    });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });

    // toggled fires for the button turned off as well; only the one turned on lists its templates.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click();
    });
    connect(File1, &QListWidget::itemClicked, this, [this] { File1_Click(); });
    // Same rule as the layout list: only a non-empty selection is taken as a choice.
    connect(File1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!File1->selectedItems().isEmpty())
            File1_Click();
    });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(cmdAnteprimaModelli, &QPushButton::clicked, this, [this] { cmdAnteprimaModelli_Click(); });
    connect(cmdNuovoModello, &QPushButton::clicked, this, [this] { cmdNuovoModello_Click(); });
    connect(ImportaModello, &QPushButton::clicked, this, [this] { ImportaModello_Click(); });
    connect(cmdInfoModelli, &QPushButton::clicked, this, [this] { cmdInfoModelli_Click(); });
}

// ---- Loading and showing ------------------------------------------------------------------------

void frmIntestazioneFatture::Form_Load()
{
    // Selecting the type lists the .rtf templates (Option1_Click).
    Option1->setChecked(true);
    // The order matters: ListModelliReport_Click stores row 0 as layout "1" and row 1 as layout
    // "2".
    ListModelliReport->addItems({QStringLiteral("Arial (modello-1)"), QStringLiteral("Thaoma (modello-2)")});
    // With no logo path stored, the logo controls stay disabled and the preview stays empty.
    if (!Holders().txtPercorsoLogo->text().isEmpty()) {
        Command8->setEnabled(true);
        CheckAdattaLogo->setEnabled(true);
        // A logo that cannot be used leaves the preview empty and is told with the same message
        // as when it is chosen and when it is printed; its path stays, for the user to change.
        QString errore;
        if (PicDest->carica(Holders().txtPercorsoLogo->text(), &errore)) {
            // The flag marks the checkbox's reading from the store, during which its toggled
            // handler must not warn.
            m_caricamentoAdattaLogo = true;
            GetValueSetting(AppName, CheckAdattaLogo);
            m_caricamentoAdattaLogo = false;
            // Drawn after the checkbox holds its stored value, so the preview is fitted or not as
            // stored; toggled does not fire when the stored value equals the current one.
            mostraLogo();
        } else {
            MsgBox(errore, vbCritical);
        }
    }
    // The name comes from NomeIntestatario, not from the store; CaricaDatiIntestazione sets it
    // again the same way.
    Text1[CampoIntestazione::NomeAzienda]->setText(NomeIntestatario);
    CaricaDatiIntestazione();
}

void frmIntestazioneFatture::showEvent(QShowEvent* event)
{
    FinestraModale::showEvent(event);
    // A show caused by the window system, such as restoring a minimised window, keeps the user's
    // unsaved edits; only a show the program asks for reloads them.
    if (event->spontaneous())
        return;
    // What the window holds may have been read while another database, or none, was open.
    CaricaDatiIntestazione();
    if (m_rigaIllegibile) {
        // Told once the window is on screen, over it.
        QPointer<frmIntestazioneFatture> finestra = this;
        const QString errore = m_erroreLettura;
        // A zero timeout runs after the current show event has been handled, once the window is on
        // screen.
        QTimer::singleShot(0, this, [finestra, errore] {
            if (!finestra)
                return;
            MsgBox(QStringLiteral("Impossibile leggere i dati di intestazione: il pulsante \"Salva\" resta "
                                  "disattivato, per non sostituire i dati registrati.")
                       + vbCrLf + errore,
                   vbCritical);
        });
    }
}

// Each stored column paired with its box, in eleven entries. Nome_Azienda is left out: it is never
// read from the store into the window.
std::array<frmIntestazioneFatture::Colonna, 11> frmIntestazioneFatture::colonne() const
{
    return {{{"Indirizzo", Text1[CampoIntestazione::Indirizzo]},
             {"Telefono", Text1[CampoIntestazione::Telefono]},
             {"Fax", Text1[CampoIntestazione::Fax]},
             {"Codice_Fiscale", Text1[CampoIntestazione::CodiceFiscale]},
             {"Partita_IVA", Text1[CampoIntestazione::PartitaIVA]},
             {"email", Text1[CampoIntestazione::Email]},
             {"Descrizione_Attività", txtDescrizione},
             {"Banca", txtBanca[CampoBanca::NomeBanca]},
             {"ABI", txtBanca[CampoBanca::ABI]},
             {"CAB", txtBanca[CampoBanca::CAB]},
             {"CC", txtBanca[CampoBanca::ContoCorrente]}}};
}

Intestazione frmIntestazioneFatture::intestazioneMostrata() const
{
    Intestazione i;
    // The row written back holds twelve values: the name from its locked box, then the eleven
    // columns.
    i.imposta(QStringLiteral("Nome_Azienda"), Text1[CampoIntestazione::NomeAzienda]->text());
    for (const Colonna& c : colonne())
        i.imposta(QString::fromUtf8(c.nome), c.casella->text());
    return i;
}

void frmIntestazioneFatture::CaricaDatiIntestazione()
{
    // The boxes show what is stored now, and nothing of an earlier reading.
    for (const Colonna& c : colonne())
        c.casella->clear();
    Text1[CampoIntestazione::NomeAzienda]->setText(NomeIntestatario);

    m_rigaIllegibile = false;
    m_erroreLettura.clear();
    try {
        // No stored row leaves every box empty and is no error; only a DbError marks the row
        // unreadable.
        if (const std::optional<Intestazione> letta = ArchivioIntestazione::Leggi()) {
            for (const Colonna& c : colonne()) {
                // A column that cannot be read leaves its box empty.
                try {
                    // A DbError for one column is swallowed here, so the other columns are still
                    // filled.
                    c.casella->setText(letta->valore(QString::fromUtf8(c.nome)));
                } catch (const DbError&) {
                }
            }
        }
    } catch (const DbError& e) {
        m_rigaIllegibile = true;
        m_erroreLettura = e.text();
        // A later good reading clears the flag but leaves "Salva" disabled until the next change.
        Command1[ComandoIntestazione::Salva]->setEnabled(false);
    }

    // With no template in the print configuration the box is emptied.
    txtModelloAttuale->setText(LeggiPrintConf().value_or(QString()));
}

void frmIntestazioneFatture::NomeConfermato(const QString& nome)
{
    Text1[CampoIntestazione::NomeAzienda]->setText(nome);
}

// ---- The letterhead -----------------------------------------------------------------------------

bool frmIntestazioneFatture::ControllaDatiIntestazione()
{
    // Returns nothing when the letterhead is complete, otherwise the message for the user and the
    // name of the column at fault.
    const std::optional<MancanzaIntestazione> mancanza = ControllaIntestazione(intestazioneMostrata());
    if (!mancanza)
        return true;
    MsgBox(mancanza->messaggio, vbExclamation);
    // A column that is not among colonne(), such as Nome_Azienda, leaves the focus on the name
    // box.
    QLineEdit* casella = Text1[CampoIntestazione::NomeAzienda];
    for (const Colonna& c : colonne()) {
        if (mancanza->colonna == QString::fromUtf8(c.nome))
            casella = c.casella;
    }
    // The first tab is shown before the box takes the focus, since a box on a hidden page could
    // not be seen.
    SSTab1->setCurrentIndex(0);
    casella->setFocus();
    return false;
}

void frmIntestazioneFatture::segnaModifiche()
{
    // While the stored row is unreadable, no change can enable "Salva", so that row is never
    // replaced.
    if (!m_rigaIllegibile)
        Command1[ComandoIntestazione::Salva]->setEnabled(true);
}

void frmIntestazioneFatture::Command1_Click(int index)
{
    switch (index) {
    case ComandoIntestazione::Salva: {
        // Checked again here because Form_QueryUnload calls this case directly.
        if (m_rigaIllegibile || !ControllaDatiIntestazione())
            return;
        try {
            // On failure the method returns with "Salva" still enabled, so the user can retry and
            // closing still asks to save.
            ArchivioIntestazione::Sostituisci(intestazioneMostrata());
        } catch (const DbError& e) {
            MsgBox(QStringLiteral("Impossibile salvare i dati di intestazione.") + vbCrLf + e.text(), vbCritical);
            return;
        }
        MsgBox(QStringLiteral("Dati Intestazione Salvati correttamente."), vbInformation);
        Command1[ComandoIntestazione::Salva]->setEnabled(false);
        RiapriDatabase(Holders().txtDatabaseRoute->text());
        break;
    }
    case ComandoIntestazione::Chiudi:
        unload();
        break;
    case ComandoIntestazione::Aiuto:
        RegistroFinestre::finestre().aiuto(
            this, QStringLiteral(" Brevalto - Intestazione Fatture"),
            QStringLiteral("Per poter utilizzare le funzioni di stampa delle fatture è necessario impostare "
                           "correttamente i dati di intestazione seguendo la seguente procedura:")
            + vbCrLf + vbCrLf
            + QStringLiteral("1) Inserire i propri dati personali. Questi dati saranno visualizzati nel campo di "
                             "intestazione delle fatture stampate.")
            + vbCrLf + QStringLiteral("2) Selezionare un modello di fattura tra quelli disponibili.") + vbCrLf
            + QStringLiteral("3) Premere il pulsante 'Salva Dati'") + vbCrLf + vbCrLf + vbCrLf
            + QStringLiteral("E' possibile inoltre creare modelli di fatture personalizzati o modificare quelli "
                             "esistenti."));
        break;
    default:
        break;
    }
}

void frmIntestazioneFatture::Command2_Click()
{
    // Without a tag: the code shows only in the calculator and comes back to no box here.
    RegistroFinestre::finestre().calcolaCF(ChiamataCalcolaCF());
}

void frmIntestazioneFatture::Command3_Click()
{
    // Marked before the dialog opens, so "Salva" is enabled even if the user confirms no new name.
    segnaModifiche();
    MostraModale<frmRegister>(this);
}

// True lets the unload go on. For example, with "Salva" enabled, a "No" drops the edits and
// closes, while a "Yes" tries to save and keeps the window open whether or not the save succeeded.
bool frmIntestazioneFatture::Form_QueryUnload()
{
    // The user's word processor, where a template may be open, is their own program: it stays.
    if (!Command1[ComandoIntestazione::Salva]->isEnabled())
        return true;
    if (MsgBox(QStringLiteral("Le impostazioni sono state modificate.") + QStringLiteral("Salvare le modifiche?"),
               vbYesNo | vbQuestion)
        != vbYes)
        return true;
    Command1_Click(ComandoIntestazione::Salva);
    return false;
}

void frmIntestazioneFatture::closeEvent(QCloseEvent* event)
{
    // The close box unloads the window like "Chiudi"; the unload may keep it open.
    if (isLoaded() && &instance() == this && !unload()) {
        event->ignore();
        return;
    }
    event->accept();
}

// The letterhead boxes are the Text1 boxes except the name, plus the description and the bank
// boxes. The template name and the current-template boxes are excluded, so typing there leaves
// "Salva" as it is.
bool frmIntestazioneFatture::casellaIntestazione(const QLineEdit* box) const
{
    // The name box is locked: keys there change nothing.
    return (box != Text1[CampoIntestazione::NomeAzienda] && std::find(Text1.begin(), Text1.end(), box) != Text1.end())
           || box == txtDescrizione
           || std::find(txtBanca.begin(), txtBanca.end(), box) != txtBanca.end();
}

bool frmIntestazioneFatture::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on any filtered button clicks it and is consumed, so no default button or dialog
    // handling sees it.
    if (auto* button = qobject_cast<QPushButton*>(watched); button && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            button->click();
            return true;
        }
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter moves on to the next field instead of pressing a button.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Moves along the focus chain set in the constructor and consumes the key.
            focusNextChild();
            return true;
        }
        if (casellaIntestazione(box) && tastoCheScrive(key))
            segnaModifiche();
    } else if (box && event->type() == QEvent::InputMethod) {
        // A character composed through an input method is typed too.
        if (casellaIntestazione(box) && !static_cast<QInputMethodEvent*>(event)->commitString().isEmpty())
            segnaModifiche();
    }
    return FinestraModale::eventFilter(watched, event);
}

// ---- Logo and report layout ---------------------------------------------------------------------

void frmIntestazioneFatture::mostraLogo()
{
    // With no picture loaded there is nothing to draw, fitted or not.
    if (PicDest->dimensione().isEmpty())
        return;
    if (CheckAdattaLogo->isChecked())
        PicDest->mostraAdattata();
    else
        PicDest->mostra();
}

void frmIntestazioneFatture::CheckAdattaLogo_Click()
{
    mostraLogo();
    // The value the window loads from the store is stored again: only the user's choice that the
    // store did not take is told.
    if (!SaveValueSetting(AppName, CheckAdattaLogo) && !m_caricamentoAdattaLogo)
        AvvisaImpostazioniNonSalvate();
}

void frmIntestazioneFatture::Command7_Click()
{
    // A cancelled dialog returns an empty path and changes nothing.
    const QString percorso = FileOpenDialog(this, QStringLiteral("Seleziona Logo"), FiltroLogo);
    if (percorso.isEmpty())
        return;
    QString errore;
    if (!PicDest->carica(percorso, &errore)) {
        // The former logo stays: a path that is no picture would fail every later print.
        MsgBox(errore, vbCritical);
        return;
    }
    // The path is taken only after the picture loaded. A new logo is shown at its own size with
    // fitting unchecked, and unchecking a checked box fires toggled, which stores the unchecked
    // value.
    Holders().txtPercorsoLogo->setText(percorso);
    PicDest->mostra();
    CheckAdattaLogo->setEnabled(true);
    CheckAdattaLogo->setChecked(false);
    Command8->setEnabled(true);
}

void frmIntestazioneFatture::Command8_Click()
{
    // The fit checkbox keeps its value but is disabled until a logo is chosen again.
    Holders().txtPercorsoLogo->clear();
    Command8->setEnabled(false);
    PicDest->svuota();
    CheckAdattaLogo->setEnabled(false);
}

void frmIntestazioneFatture::ListModelliReport_Click()
{
    // "Salva" is enabled on any click, even one that leaves no row selected.
    Command6->setEnabled(true);
    const QList<QListWidgetItem*> scelti = ListModelliReport->selectedItems();
    // No selected row, or a row beyond the two layouts, leaves the layout setting as it was.
    const int riga = scelti.isEmpty() ? -1 : ListModelliReport->row(scelti.first());
    if (riga == 0)
        Holders().txtModelloReport->setText(QStringLiteral("1"));
    else if (riga == 1)
        Holders().txtModelloReport->setText(QStringLiteral("2"));
}

void frmIntestazioneFatture::Command6_Click()
{
    // Not saved, "Salva" stays available.
    if (!SaveTextSetting(AppName, Holders().txtModelloReport)) {
        AvvisaImpostazioniNonSalvate();
        return;
    }
    Command6->setEnabled(false);
}

// ---- Templates ----------------------------------------------------------------------------------

void frmIntestazioneFatture::elencaModelli(const QString& estensione)
{
    // Cleared before reading, so a failure leaves an empty list behind its message.
    File1->clear();
    QString errore;
    const std::optional<QStringList> modelli = ElencoModelli(estensione, &errore);
    if (!modelli) {
        MsgBox(errore, vbCritical);
        return;
    }
    // Filling the list chooses nothing.
    const QSignalBlocker blocco(File1);
    File1->addItems(*modelli);
    File1->setCurrentRow(-1);
}

void frmIntestazioneFatture::Option1_Click()
{
    elencaModelli(QStringLiteral("rtf"));
}

void frmIntestazioneFatture::Option2_Click()
{
    elencaModelli(QStringLiteral("doc"));
}

void frmIntestazioneFatture::File1_Click()
{
    // The chosen item: the list tells of a new choice before it moves its current row there.
    const QList<QListWidgetItem*> scelti = File1->selectedItems();
    // An emptied selection changes neither the name box nor the button.
    if (scelti.isEmpty())
        return;
    const QListWidgetItem* scelto = scelti.first();
    txtModello->setText(scelto->text());
    Command5->setEnabled(true);
}

QString frmIntestazioneFatture::modelloScelto()
{
    const QString nome = txtModello->text();
    // NomeModelloValido decides whether the name can be a file of the templates folder; an empty
    // result tells callers to stop.
    if (!NomeModelloValido(nome)) {
        MsgBox(QStringLiteral("Il nome del modello non è valido: indicare il nome di un file della cartella dei "
                              "modelli."),
               vbExclamation);
        txtModello->setFocus();
        return QString();
    }
    return PercorsoModello(nome);
}

void frmIntestazioneFatture::Command5_Click()
{
    const QString modello = modelloScelto();
    if (modello.isEmpty())
        return;
    QString errore;
    // On success the chosen template becomes the current one for printing to file and is shown in
    // the box below.
    if (!ScriviPrintConf(modello, &errore)) {
        MsgBox(QStringLiteral("Impossibile salvare le impostazioni."), vbCritical);
        return;
    }
    MsgBox(QStringLiteral("Impostazioni modello fattura per stampa su file salvate correttamente."), vbInformation);
    txtModelloAttuale->setText(modello);
    Command5->setEnabled(false);
}

void frmIntestazioneFatture::mostraCopiaModello(const QString& modello, const QString& nomeCopia,
                                                QPushButton* pulsante, const std::function<void()>& prima)
{
    // The button stays disabled from the start of the three steps until the last one has ended.
    pulsante->setEnabled(false);
    QString errore = Videoscrittura::Apri(modello);
    if (errore.isEmpty()) {
        // `prima` runs only once the template is known to be readable, and before it is copied; an
        // empty function is skipped.
        if (prima)
            prima();
        QString copia;
        errore = Videoscrittura::SalvaCopia(modello, nomeCopia, &copia);
        // Each step runs only if the previous one succeeded, so only the first failure is shown.
        if (errore.isEmpty())
            errore = Videoscrittura::Mostra(copia);
    }
    if (!errore.isEmpty())
        MsgBox(errore, vbExclamation);
    pulsante->setEnabled(true);
}

void frmIntestazioneFatture::cmdAnteprimaModelli_Click()
{
    // An empty name gets its own hint before the stricter check in modelloScelto.
    if (txtModello->text().isEmpty()) {
        MsgBox(QStringLiteral("Selezionare un modello dalla lista."), vbInformation);
        return;
    }
    const QString modello = modelloScelto();
    if (modello.isEmpty())
        return;
    mostraCopiaModello(modello, QStringLiteral("anteprima"), cmdAnteprimaModelli);
}

void frmIntestazioneFatture::cmdNuovoModello_Click()
{
    // The base template is copied as "nuovo-modello", and the instructions are shown after it is
    // found readable and before the copy is made.
    mostraCopiaModello(PercorsoModello(ModelloBase), QStringLiteral("nuovo-modello"), cmdNuovoModello, [] {
        MsgBox(QStringLiteral("Per creare un nuovo modello modificare la fattura che verrà visualizzata e poi "
                              "salvarlo col nome voluto nella cartella: ")
                   + QDir::toNativeSeparators(CartellaModelli()) + vbCrLf
                   + QStringLiteral("N.B.  Non omettere nessuna delle voci presenti nella fattura!"),
               vbInformation);
    });
}

void frmIntestazioneFatture::ImportaModello_Click()
{
    // The dialog offers only the template type selected on this tab.
    const QString filtro = Option1->isChecked() ? QStringLiteral("Rich Text Format files (*.rtf)|*.rtf")
                                                : QStringLiteral("Microsoft Word files (*.doc)|*.doc");
    const QString origine = FileOpenDialog(this, QStringLiteral("Importa copia dei dati"), filtro);
    if (origine.isEmpty())
        return;
    const QString nome = QFileInfo(origine).fileName();
    // Only the file's name is checked; the folder it comes from can be any.
    if (!NomeModelloImportabile(nome)) {
        MsgBox(QStringLiteral("Il file \"%1\" non è un modello: si possono importare solo file .rtf o .doc.")
                   .arg(nome),
               vbExclamation);
        return;
    }
    bool sceltaUtente = false;
    // A copy that fails with `sceltaUtente` set is not reported as an error.
    if (CopiaFile(origine, PercorsoModello(nome), true, true, &sceltaUtente))
        MsgBox(QStringLiteral("Importazione modello completata."), vbInformation);
    else if (!sceltaUtente)
        MsgBox(QStringLiteral("Errore nella copia del file."), vbCritical);
}

void frmIntestazioneFatture::cmdInfoModelli_Click()
{
    MostraModale<frmInfoModelli>(this);
}
