#include "frmGestioneDatabase.h"

#include "AperturaDatabase.h"
#include "base/platform/AppInfo.h"
#include "base/platform/Convert.h"
#include "base/platform/CopiaDatabaseSQLite.h"
#include "base/platform/Database.h"
#include "base/platform/IdentitaFile.h"
#include "frmRipristinaBackup.h"
#include "platform/ControlSettings.h"
#include "platform/Dialogs.h"
#include "platform/FileCopy.h"
#include "platform/FileProtetti.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"
#include "platform/ShapeWidget.h"
#include "platform/TypingLimit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

namespace {
const QString kHintDatabase = QStringLiteral("Inserisci il percorso del database");
const QString kHintOrigine = QStringLiteral("Inserisci percorso di origine");
const QString kHintDest = QStringLiteral("Inserisci percorso di destinazione");
const QString kTitoloDatabase = QStringLiteral("Apri Database");
const QString kFiltroDatabase = QStringLiteral("Microsoft Access files (*.mdb)|*.mdb");
const QString kAttivo = QStringLiteral("Attivo");
const QString kDisattivato = QStringLiteral("Disattivato");
const QString kDirectory = QStringLiteral("< Directory >");

const QColor kWhite = QColor(VbColor(0xFFFFFF));
const QColor kSilver = QColor(VbColor(0xC0C0C0));
const QColor kRed = QColor(VbColor(0xFF));
const QColor kGreen = QColor(VbColor(0xFF00));
const QColor kLightGrey = QColor(VbColor(0xE0E0E0));

// Inside each tab the controls are placed from this corner.
constexpr int kPageLeft = 60;
constexpr int kPageTop = 60;

// On a tab page, from the page's corner.
void placeOnPage(QWidget* w, int left, int top, int width, int height)
{
    PlaceTwips(w, kPageLeft + left, kPageTop + top, width, height);
}

template <typename W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QLineEdit* textBox(QWidget* parent, const char* name)
{
    auto* box = named(new QLineEdit(parent), name);
    RaiseMaxLength(box);
    return box;
}

QPushButton* button(const QString& caption, QWidget* parent, const char* name)
{
    auto* b = named(new QPushButton(caption, parent), name);
    // Enter does not press a button of this window.
    b->setAutoDefault(false);
    return b;
}

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

QColor greyText()
{
    return QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
}

void setBoxColour(QLineEdit* box, const QColor& colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::All, QPalette::Base, colour);
    box->setPalette(p);
}

void setLabelColour(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::All, QPalette::WindowText, colour);
    label->setPalette(p);
}

// An input row: its box lies borderless on a rounded bar, so the bar is its visible edge.
QLineEdit* boxOnBar(QWidget* parent, ShapeWidget* bar, const char* name, int left, int top, int width)
{
    bar->setBorderColor(kSilver);
    PlaceTwips(bar, left, top, width, 435);
    auto* box = textBox(parent, name);
    box->setFrame(false);
    box->setAutoFillBackground(true);
    PlaceTwips(box, left + 90, top + 30, width - 180, 375);
    return box;
}

// The white bar with rounded corners that opens a tab: a picture and a heading or a tick box.
ShapeWidget* topBar(QWidget* page, int top, QStyle::StandardPixmap picture)
{
    auto* bar = new ShapeWidget(ShapeWidget::RoundedRectangle, page);
    bar->setFillColor(kWhite);
    bar->setBorderColor(kSilver);
    placeOnPage(bar, 0, top, 9495, 615);
    auto* image = new QLabel(page);
    image->setPixmap(page->style()->standardIcon(picture).pixmap(32, 32));
    placeOnPage(image, 120, top + 68, 480, 480);
    return bar;
}

// False, after the message, when something that is no file (a named pipe, say) lies where SQLite
// keeps the journal or log of the database `file`: SQLite would wait on it for ever, and no copy
// is made of it or into it.
bool NienteNonFileAccanto(const QString& file)
{
    const QString nonFile = NonFileAccanto(QFileInfo(file).absoluteFilePath());
    if (nonFile.isEmpty())
        return true;
    MsgBox(AvvisoNonFileAccantoCopia(nonFile), vbCritical);
    return false;
}

// A restore or an import copies only a database of the program (an origin that is no file at all
// is left to the copy, which fails).
bool OrigineAccettabile(const QString& origine)
{
    if (!NienteNonFileAccanto(origine))
        return false;
    if (!QFileInfo(origine).isFile() || DatabaseDelProgramma(origine))
        return true;
    MsgBox(QStringLiteral("Il file scelto non è un database valido."), vbCritical);
    return false;
}

// What more a copy's message says, on a line of its own (SpiegazioneCopia); empty when nothing.
QString SpiegazioneEsito(EsitoCopia esito, const QString& origine, const QString& destinazione)
{
    const QString spiegazione = SpiegazioneCopia(esito, origine, destinazione);
    return spiegazione.isEmpty() ? spiegazione : vbCrLf + spiegazione;
}

enum class Destinazione { Accettabile, NomeNonValido, NonDatabase, NonFileAccanto };

// A restore or an import replaces only a database of the program (never the program file, say),
// and never writes a file under a name SQLite takes for a leftover journal: such a copy would
// vanish at the next opening of the database beside it.
Destinazione EsaminaDestinazione(const QString& file)
{
    const QFileInfo info(file);
    if (NomeDiGiornaleSQLite(info.fileName())) {
        MsgBox(QStringLiteral("Nome del database non valido."), vbExclamation);
        return Destinazione::NomeNonValido;
    }
    if (!NienteNonFileAccanto(file))
        return Destinazione::NonFileAccanto;
    if (info.exists() && !DatabaseDelProgramma(file)) {
        MsgBox(QStringLiteral("Esiste già un file con questo nome che non è un database. Scegliere un altro nome."),
               vbExclamation);
        return Destinazione::NonDatabase;
    }
    return Destinazione::Accettabile;
}
} // namespace

frmGestioneDatabase::frmGestioneDatabase()
{
    setObjectName(QStringLiteral("frmGestioneDatabase"));
    setWindowTitle(QStringLiteral("Strumenti - gestione database"));
    setFixedSize(Twips(9975), Twips(8520));
    const QFont arial = FontPunti(QStringLiteral("Arial"), 8);
    setFont(arial);

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    PlaceTwips(SSTab1, 120, 120, 9735, 7815);
    auto* pageConnessione = new QWidget;
    auto* pageBackup = new QWidget;
    auto* pageImportaEsporta = new QWidget;
    SSTab1->addTab(pageConnessione, QStringLiteral("Connessione"));
    SSTab1->addTab(pageBackup, QStringLiteral("Backup Dati"));
    SSTab1->addTab(pageImportaEsporta, QStringLiteral("Importa / Esporta"));

    cmdClose = button(QStringLiteral("Chiudi"), this, "cmdClose");
    PlaceTwips(cmdClose, 8760, 8040, 1095, 375);

    txtSelectedFile = textBox(this, "txtSelectedFile");
    txtLocalFolder = textBox(this, "txtLocalFolder");
    Text2 = textBox(this, "Text2");
    for (QLineEdit* hidden : {txtSelectedFile, txtLocalFolder, Text2})
        hidden->hide();

    buildConnessione(pageConnessione);
    buildBackup(pageBackup);
    buildImportaEsporta(pageImportaEsporta);

    // Frame captions and the badge in Tahoma; everything inside the frames stays in Arial.
    const QFont tahoma = FontPunti(QStringLiteral("Tahoma"), 8);
    for (QGroupBox* frame : findChildren<QGroupBox*>()) {
        frame->setFont(tahoma);
        for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QFont own = child->font(); // keeps a bold label bold
            own.setFamilies({arial.family()});
            child->setFont(own);
        }
    }
    QFont badge = tahoma;
    badge.setBold(true);
    Label6->setFont(badge);
    SetFrameLook(this);

    connect(cmdClose, &QPushButton::clicked, this, &frmGestioneDatabase::cmdClose_Click);
    for (QLineEdit* hinted : {Text1, txtOrigine, txtDest})
        hinted->installEventFilter(this);
}

void frmGestioneDatabase::buildConnessione(QWidget* page)
{
    topBar(page, 0, QStyle::SP_DriveHDIcon);
    Label4 = named(new QLabel(QStringLiteral("Selezionare il database da aprire o a cui connettersi"), page), "Label4");
    QFont bold = font();
    bold.setBold(true);
    Label4->setFont(bold);
    placeOnPage(Label4, 720, 180, 8500, 285);

    Frame1 = named(new QGroupBox(QStringLiteral("Connessione al Database"), page), "Frame1");
    placeOnPage(Frame1, 0, 840, 9495, 3480);

    Label2 = named(new QLabel(Frame1), "Label2");
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(Label2, 240, 330, 9015, 615);

    Option1[0] = named(new QRadioButton(QStringLiteral("Database di default"), Frame1), "Option1_0");
    PlaceTwips(Option1[0], 240, 1080, 6000, 285);
    Option1[1] = named(new QRadioButton(QStringLiteral("Altro database (permette di selezionare un'unità di rete)"),
                                        Frame1),
                       "Option1_1");
    PlaceTwips(Option1[1], 240, 1440, 6000, 285);

    Shape7 = named(new ShapeWidget(ShapeWidget::RoundedRectangle, Frame1), "Shape7");
    Shape7->setFillColor(kWhite);
    Text1 = boxOnBar(Frame1, Shape7, "Text1", 480, 1860, 5880);
    Text1->setText(kHintDatabase);
    setBoxColour(Text1, kWhite);
    Command1 = button(QStringLiteral("Sfoglia"), Frame1, "Command1");
    PlaceTwips(Command1, 6540, 1890, 1095, 375);
    cmdApriDB = button(QStringLiteral("Apri"), Frame1, "cmdApriDB");
    PlaceTwips(cmdApriDB, 7800, 1890, 1095, 375);

    Label1 = named(new QLabel(QStringLiteral("Database corrente:"), Frame1), "Label1");
    Label1->setFont(bold);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(Label1, 240, 2700, 1800, 285);
    txtPercorsoDatabase = named(new QLabel(Frame1), "txtPercorsoDatabase");
    txtPercorsoDatabase->setWordWrap(true);
    txtPercorsoDatabase->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(txtPercorsoDatabase, 2040, 2700, 7215, 615);

    for (int i = 0; i < int(Option1.size()); ++i) {
        // A click selects the option and runs its handler even when it was already selected.
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    connect(Command1, &QPushButton::clicked, this, &frmGestioneDatabase::Command1_Click);
    connect(cmdApriDB, &QPushButton::clicked, this, &frmGestioneDatabase::cmdApriDB_Click);
}

void frmGestioneDatabase::buildBackup(QWidget* page)
{
    topBar(page, 0, QStyle::SP_DialogSaveButton);
    CheckBoxBackup = named(new QCheckBox(QStringLiteral("Attiva supporto per backup"), page), "CheckBoxBackup");
    placeOnPage(CheckBoxBackup, 720, 150, 4500, 315);

    Shape8 = named(new ShapeWidget(ShapeWidget::RoundedRectangle, page), "Shape8");
    Shape8->setBorderColor(kSilver);
    placeOnPage(Shape8, 9495 - 1215, 0, 1215, 615);
    Label6 = named(new QLabel(page), "Label6");
    Label6->setAlignment(Qt::AlignCenter);
    setLabelColour(Label6, kWhite);
    placeOnPage(Label6, 9495 - 1215, 0, 1215, 615);

    Frame2 = named(new QGroupBox(QStringLiteral("Impostazioni Destinazione Backup"), page), "Frame2");
    placeOnPage(Frame2, 0, 720, 9495, 1290);
    OptionDestinazioneDefault = named(new QRadioButton(QStringLiteral("Default"), Frame2), "OptionDestinazioneDefault");
    PlaceTwips(OptionDestinazioneDefault, 240, 300, 1200, 285);
    OptionDestinazioneBackup =
        named(new QRadioButton(QStringLiteral("Scegli destinazione"), Frame2), "OptionDestinazioneBackup");
    PlaceTwips(OptionDestinazioneBackup, 1560, 300, 2400, 285);
    Shape6 = named(new ShapeWidget(ShapeWidget::RoundedRectangle, Frame2), "Shape6");
    TxtDestinazioneBackup = boxOnBar(Frame2, Shape6, "TxtDestinazioneBackup", 240, 690, 5760);
    TxtDestinazioneBackup->setReadOnly(true);
    setBoxColour(TxtDestinazioneBackup, buttonFace());
    Shape6->setFillColor(buttonFace());
    Command2[2] = button(QStringLiteral("Sfoglia"), Frame2, "Command2_2");
    PlaceTwips(Command2[2], 6180, 720, 1095, 375);
    cmdSaveBackupSettings = button(QStringLiteral("Salva"), Frame2, "cmdSaveBackupSettings");
    PlaceTwips(cmdSaveBackupSettings, 8160, 720, 1095, 375);

    topBar(page, 2130, QStyle::SP_BrowserReload);
    CheckBoxRipristinaBackup =
        named(new QCheckBox(QStringLiteral("Ripristina Copia di Backup"), page), "CheckBoxRipristinaBackup");
    placeOnPage(CheckBoxRipristinaBackup, 720, 2130 + 150, 4500, 315);

    Frame3 = named(new QGroupBox(QStringLiteral("Ripristino Copia di Backup"), page), "Frame3");
    placeOnPage(Frame3, 0, 2850, 9495, 4335);

    Shape9 = named(new ShapeWidget(ShapeWidget::Rectangle, Frame3), "Shape9");
    Shape9->setBorderColor(kSilver);
    PlaceTwips(Shape9, 15, 225, 3840, 2865);
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_folders->setRootPath(QDir::rootPath());
    Dir1 = named(new QTreeView(Frame3), "Dir1");
    Dir1->setModel(m_folders);
    for (int column = 1; column < m_folders->columnCount(); ++column)
        Dir1->hideColumn(column);
    Dir1->setHeaderHidden(true);
    Dir1->setFrameShape(QFrame::NoFrame);
    Dir1->setSelectionMode(QAbstractItemView::SingleSelection);
    PlaceTwips(Dir1, 30, 240, 3810, 2835);
    Dir1->hide();

    Shape10 = named(new ShapeWidget(ShapeWidget::Rectangle, Frame3), "Shape10");
    Shape10->setBorderColor(kSilver);
    PlaceTwips(Shape10, 3975, 225, 5235, 2865);
    ListView1 = named(new QTreeWidget(Frame3), "ListView1");
    ListView1->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Full Path"), QStringLiteral("Size")});
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setFrameShape(QFrame::NoFrame);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int column = 0; column < 3; ++column)
        ListView1->setColumnWidth(column, Twips(2540));
    ListView1->setEnabled(false);
    PlaceTwips(ListView1, 3990, 240, 5205, 2835);

    QFont bold = font();
    bold.setBold(true);
    Label12 = named(new QLabel(QStringLiteral("Attenzione!"), Frame3), "Label12");
    Label12->setFont(bold);
    Label13 = named(new QLabel(QStringLiteral("Il ripristino di una copia di back-up causa la totale perdita dei dati "
                                              "attualmente in uso. Utilizzare il ripristino solo se siete certi che "
                                              "sia necessario."),
                               Frame3),
                    "Label13");
    Label13->setWordWrap(true);
    Label13->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* warning : {Label12, Label13}) {
        warning->setAutoFillBackground(true);
        QPalette p = warning->palette();
        p.setColor(QPalette::All, QPalette::Window, kLightGrey);
        warning->setPalette(p);
    }
    PlaceTwips(Label12, 15, 3210, 7845, 285);
    PlaceTwips(Label13, 15, 3495, 7845, 615);
    Label12->setIndent(Twips(60));
    Label13->setIndent(Twips(60));
    Command5 = button(QStringLiteral("Ripristina"), Frame3, "Command5");
    Command5->setEnabled(false);
    PlaceTwips(Command5, 8040, 3600, 1215, 375);

    connect(CheckBoxBackup, &QCheckBox::toggled, this, &frmGestioneDatabase::CheckBoxBackup_Click);
    connect(OptionDestinazioneDefault, &QRadioButton::clicked, this,
            &frmGestioneDatabase::OptionDestinazioneDefault_Click);
    connect(OptionDestinazioneBackup, &QRadioButton::clicked, this,
            &frmGestioneDatabase::OptionDestinazioneBackup_Click);
    connect(TxtDestinazioneBackup, &QLineEdit::textChanged, this, &frmGestioneDatabase::TxtDestinazioneBackup_Change);
    connect(cmdSaveBackupSettings, &QPushButton::clicked, this, &frmGestioneDatabase::cmdSaveBackupSettings_Click);
    connect(Command2[2], &QPushButton::clicked, this, [this] { Command2_Click(2); });
    connect(CheckBoxRipristinaBackup, &QCheckBox::toggled, this,
            &frmGestioneDatabase::CheckBoxRipristinaBackup_Click);
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &frmGestioneDatabase::ListView1_Click);
    connect(Command5, &QPushButton::clicked, this, &frmGestioneDatabase::Command5_Click);
}

void frmGestioneDatabase::buildImportaEsporta(QWidget* page)
{
    topBar(page, 0, QStyle::SP_FileDialogContentsView);
    CheckBoxImportaEsporta =
        named(new QCheckBox(QStringLiteral("Importa / Esporta database"), page), "CheckBoxImportaEsporta");
    placeOnPage(CheckBoxImportaEsporta, 720, 150, 4500, 315);

    Frame4 = named(new QGroupBox(QStringLiteral("Importa / Esporta"), page), "Frame4");
    placeOnPage(Frame4, 0, 840, 9495, 2400);

    Label7 = named(new QLabel(QStringLiteral("Origine:"), Frame4), "Label7");
    PlaceTwips(Label7, 240, 450, 1200, 285);
    Shape2 = named(new ShapeWidget(ShapeWidget::RoundedRectangle, Frame4), "Shape2");
    txtOrigine = boxOnBar(Frame4, Shape2, "txtOrigine", 1440, 390, 5880);
    txtOrigine->setText(kHintOrigine);
    Command2[0] = button(QStringLiteral("Sfoglia"), Frame4, "Command2_0");
    PlaceTwips(Command2[0], 7500, 420, 1095, 375);

    Label8 = named(new QLabel(QStringLiteral("Destinazione:"), Frame4), "Label8");
    PlaceTwips(Label8, 240, 1050, 1200, 285);
    Shape3 = named(new ShapeWidget(ShapeWidget::RoundedRectangle, Frame4), "Shape3");
    txtDest = boxOnBar(Frame4, Shape3, "txtDest", 1440, 990, 5880);
    txtDest->setText(kHintDest);
    Command2[1] = button(QStringLiteral("Sfoglia"), Frame4, "Command2_1");
    PlaceTwips(Command2[1], 7500, 1020, 1095, 375);

    cmdImpExp = button(QStringLiteral("Esegui"), Frame4, "cmdImpExp");
    PlaceTwips(cmdImpExp, 7500, 1740, 1095, 375);

    // Designed locked, as the cleared tick box leaves it.
    CheckBoxImportaEsporta_Click();

    connect(CheckBoxImportaEsporta, &QCheckBox::toggled, this, &frmGestioneDatabase::CheckBoxImportaEsporta_Click);
    connect(Command2[0], &QPushButton::clicked, this, [this] { Command2_Click(0); });
    connect(Command2[1], &QPushButton::clicked, this, [this] { Command2_Click(1); });
    connect(txtOrigine, &QLineEdit::textChanged, this, [this] { cmdImpExp->setEnabled(true); });
    connect(txtDest, &QLineEdit::textChanged, this, [this] { cmdImpExp->setEnabled(true); });
    connect(cmdImpExp, &QPushButton::clicked, this, &frmGestioneDatabase::cmdImpExp_Click);
}

void frmGestioneDatabase::Form_Load()
{
    Option1[0]->setChecked(true);
    Option1_Click(0);
    txtPercorsoDatabase->setText(Holders().txtDatabaseRoute->text());
    Label2->setText(QStringLiteral("Scegliere la destinazione del database sul quale si vuole lavorare.")
                    + QStringLiteral("Selezionare 'Database di default' per utilizzare il database presente nella "
                                     "cartella di sistema di Brevalto.")
                    + QStringLiteral("Selezionare 'Altro database' e specificarne il percorso, per utilizzare "
                                     "database salvati in altre cartelle ")
                    + QStringLiteral("o su unità di rete."));
    Shape8->setFillColor(kRed);
    setLabel6Caption(kDisattivato);
    // A stored tick runs the tick box's handling: the main window's switch follows, the badge
    // turns green and the destination unlocks.
    GetValueSetting(AppName, CheckBoxBackup);
    cmdSaveBackupSettings->setEnabled(false);
    GetTextSetting(AppName, TxtDestinazioneBackup);
    const bool backup = CheckBoxBackup->isChecked();
    OptionDestinazioneDefault->setEnabled(backup);
    OptionDestinazioneBackup->setEnabled(backup);
    TxtDestinazioneBackup->setEnabled(backup);
    Command2[2]->setEnabled(backup);

    // The tree starts on the program's folder, and so does the list of backup files.
    m_file1Folder = ProgramFolder();
    const QModelIndex start = m_folders->index(m_file1Folder);
    Dir1->setCurrentIndex(start);
    Dir1->scrollTo(start);
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // A mouse press makes a folder current and then clicks it: it is listed once.
        m_listedOnPress = QApplication::mouseButtons() != Qt::NoButton ? QPersistentModelIndex(Dir1->currentIndex())
                                                                       : QPersistentModelIndex();
        Dir1_CartellaSelezionata();
    });
    connect(Dir1, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        if (index == m_listedOnPress) {
            m_listedOnPress = QPersistentModelIndex();
            return;
        }
        Dir1_CartellaSelezionata();
    });
    // The folders load in the background, which moves the rows: keep the chosen folder in sight
    // while the folders above it come in.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        if (m_folders->filePath(Dir1->currentIndex()).startsWith(loaded))
            Form_Activate();
    });
}

// ---- Connessione ----

void frmGestioneDatabase::Option1_Click(int index)
{
    const bool altro = index == 1;
    Text1->setEnabled(altro);
    Command1->setEnabled(altro);
}

void frmGestioneDatabase::Command1_Click()
{
    const QString file = FileOpenDialog(this, kTitoloDatabase, kFiltroDatabase);
    if (!file.isEmpty())
        Text1->setText(file);
}

void frmGestioneDatabase::cmdApriDB_Click()
{
    QString percorso;
    if (Option1[0]->isChecked()) {
        percorso = DefaultDatabasePath();
    } else {
        if (Text1->text().isEmpty() || Text1->text() == kHintDatabase) {
            MsgBox(QStringLiteral("Selezionare il database."), vbInformation);
            return;
        }
        percorso = Text1->text();
    }
    // The main window's caption follows its path holder.
    Holders().txtDatabaseRoute->setText(percorso);
    txtPercorsoDatabase->setText(percorso);
    if (RiapriDatabase(Holders().txtDatabaseRoute->text(), ApriDatabaseConAvviso))
        MsgBox(QStringLiteral("Nuovo database caricato."), vbInformation);
}

// ---- Backup Dati ----

void frmGestioneDatabase::CheckBoxBackup_Click()
{
    const bool on = CheckBoxBackup->isChecked();
    // The exit backup of this run follows at once; the store only after "Salva".
    Holders().CheckBoxBackup->setChecked(on);
    OptionDestinazioneDefault->setEnabled(on);
    OptionDestinazioneBackup->setEnabled(on);
    TxtDestinazioneBackup->setEnabled(on);
    Command2[2]->setEnabled(on);
    const QColor colour = on ? kWhite : buttonFace();
    setBoxColour(TxtDestinazioneBackup, colour);
    Shape6->setFillColor(colour);
    setLabel6Caption(on ? kAttivo : kDisattivato);
    cmdSaveBackupSettings->setEnabled(true);
}

void frmGestioneDatabase::setLabel6Caption(const QString& caption)
{
    if (Label6->text() == caption)
        return;
    Label6->setText(caption);
    Label6_Change();
}

void frmGestioneDatabase::Label6_Change()
{
    if (Label6->text() == kAttivo)
        Shape8->setFillColor(kGreen);
    else if (Label6->text() == kDisattivato)
        Shape8->setFillColor(kRed);
}

void frmGestioneDatabase::OptionDestinazioneDefault_Click()
{
    TxtDestinazioneBackup->setText(DefaultBackupPath());
    TxtDestinazioneBackup->setReadOnly(true);
    cmdSaveBackupSettings->setEnabled(true);
}

void frmGestioneDatabase::OptionDestinazioneBackup_Click()
{
    TxtDestinazioneBackup->clear();
    TxtDestinazioneBackup->setReadOnly(false);
    setBoxColour(TxtDestinazioneBackup, kWhite);
    Shape6->setFillColor(kWhite);
    cmdSaveBackupSettings->setEnabled(true);
}

void frmGestioneDatabase::TxtDestinazioneBackup_Change()
{
    Holders().txtDestinazioneBackup->setText(TxtDestinazioneBackup->text());
    // "False" is what the store gives back when no destination was ever saved.
    if (TxtDestinazioneBackup->text() == QLatin1String("False"))
        TxtDestinazioneBackup->clear();
    if (TxtDestinazioneBackup->text().isEmpty())
        cmdSaveBackupSettings->setEnabled(false);
}

void frmGestioneDatabase::cmdSaveBackupSettings_Click()
{
    if (TxtDestinazioneBackup->isEnabled() && TxtDestinazioneBackup->text().isEmpty()) {
        MsgBox(QStringLiteral("Inserire il percorso di destinazione"));
        TxtDestinazioneBackup->setFocus();
        return;
    }
    // A backup that is on never goes where it would replace one of the program's own files: the
    // destination is refused before it is stored, as the exit backup would refuse it. One stored
    // by the backup switched off writes nothing, and may stay, so that the backup can be switched
    // off whatever destination was stored before.
    if (Holders().CheckBoxBackup->isChecked()
        && DestinazioneBackupProtetta(PercorsoBackup(), Holders().txtDatabaseRoute->text())) {
        MsgBox(AvvisoDestinazioneBackupProtetta(), vbExclamation);
        TxtDestinazioneBackup->setFocus();
        return;
    }
    const bool salvato = SaveValueSetting(AppName, Holders().CheckBoxBackup);
    if (!SaveTextSetting(AppName, Holders().txtDestinazioneBackup) || !salvato) {
        // "Salva" stays available, to save again once the store can be written.
        AvvisaImpostazioniNonSalvate();
        return;
    }
    GetTextSetting(AppName, TxtDestinazioneBackup);
    MsgBox(QStringLiteral("Impostazioni di backup salvate."), vbInformation);
    cmdSaveBackupSettings->setEnabled(false);
    TxtDestinazioneBackup->setReadOnly(true);
}

// ---- Importa / Esporta ----

void frmGestioneDatabase::CheckBoxImportaEsporta_Click()
{
    const bool on = CheckBoxImportaEsporta->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{txtOrigine, txtDest, Command2[0], Command2[1], cmdImpExp})
        w->setEnabled(on);
    const QColor colour = on ? kWhite : buttonFace();
    setBoxColour(txtOrigine, colour);
    setBoxColour(txtDest, colour);
    Shape2->setFillColor(colour);
    Shape3->setFillColor(colour);
    setLabelColour(Label7, on ? QColor(Qt::black) : greyText());
    setLabelColour(Label8, on ? QColor(Qt::black) : greyText());
}

void frmGestioneDatabase::Command2_Click(int index)
{
    QString file;
    switch (index) {
    case 0:
        file = FileOpenDialog(this, kTitoloDatabase, kFiltroDatabase);
        if (!file.isEmpty())
            txtOrigine->setText(file);
        break;
    case 1:
        // A destination may be a file that does not exist yet.
        file = FileSaveDialog(this, kTitoloDatabase, kFiltroDatabase);
        if (!file.isEmpty())
            txtDest->setText(file);
        break;
    case 2:
        file = FileSaveDialog(this, QStringLiteral("Seleziona la destinazione del Backup"),
                              QStringLiteral("Backup files (*.bak)|*.bak"));
        if (!file.isEmpty())
            TxtDestinazioneBackup->setText(file);
        break;
    default:
        break;
    }
}

void frmGestioneDatabase::cmdImpExp_Click()
{
    const QString origine = txtOrigine->text();
    const QString destinazione = txtDest->text();
    const QString inUso = cnDatabase.path();
    if (!OrigineAccettabile(origine)
        || EsaminaDestinazione(FileDestinazione(origine, destinazione)) != Destinazione::Accettabile)
        return;
    // Either file may be the database in use: release it for the copy. Another program may still
    // be writing the origin: the copy is one snapshot of it.
    ChiudiDatabase();
    bool annullata = false;
    EsitoCopia esito = EsitoCopia::NonCopiata;
    const bool copiato = CopiaDatabase(origine, destinazione, true, true, &annullata, &esito);
    const QString spiegazione = SpiegazioneEsito(esito, origine, destinazione);
    if (copiato) {
        MsgBox(QStringLiteral("Copia file completata") + vbCrLf + QStringLiteral("Origine Dati:      ") + origine
                   + vbCrLf + QStringLiteral("Destinazione:    ") + destinazione + spiegazione,
               esito == EsitoCopia::Copiata ? vbInformation : vbExclamation);
    } else if (!annullata || !spiegazione.isEmpty()) {
        MsgBox(QStringLiteral("Errore nella copia del file.") + spiegazione, vbCritical);
    }
    ApriDatabaseConAvviso(Holders().txtDatabaseRoute->text());
    // Imported over the database in use, the copy is now the open database.
    if (copiato && StessaIdentita(FileDestinazione(origine, destinazione), inUso))
        DatabaseSwitch::announce();
    if (copiato)
        cmdImpExp->setEnabled(false);
}

// ---- Closing ----

void frmGestioneDatabase::cmdClose_Click()
{
    if (cmdSaveBackupSettings->isEnabled()) {
        if (MsgBox(QStringLiteral("Le impostazioni di backup sono state modificate") + vbCrLf
                       + QStringLiteral("Salvare le nuove impostazioni?"),
                   vbYesNo | vbQuestion)
            == vbYes) {
            cmdSaveBackupSettings_Click();
            return;
        }
    }
    unload();
}

void frmGestioneDatabase::closeEvent(QCloseEvent* event)
{
    // The title-bar button closes at once, without the question of "Chiudi".
    event->ignore();
    unload();
}

bool frmGestioneDatabase::eventFilter(QObject* watched, QEvent* event)
{
    // A box still holding its hint is emptied when it receives the focus.
    if (event->type() == QEvent::FocusIn) {
        if (watched == Text1 && Text1->text() == kHintDatabase)
            Text1->clear();
        else if (watched == txtOrigine && txtOrigine->text() == kHintOrigine)
            txtOrigine->clear();
        else if (watched == txtDest && txtDest->text() == kHintDest)
            txtDest->clear();
    }
    return QDialog::eventFilter(watched, event);
}

void frmGestioneDatabase::showEvent(QShowEvent* event)
{
    FinestraModale::showEvent(event);
    Form_Activate();
}

// ---- Restore ----

void frmGestioneDatabase::Form_Activate()
{
    Dir1->scrollTo(Dir1->currentIndex());
}

QStringList frmGestioneDatabase::File1() const
{
    return QDir(m_file1Folder)
        .entryList({QStringLiteral("*.bak")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

void frmGestioneDatabase::CheckBoxRipristinaBackup_Click()
{
    const bool on = CheckBoxRipristinaBackup->isChecked();
    Dir1->setVisible(on);
    Command5->setEnabled(on);
    if (!on)
        ListView1->clear();
    ListView1->setEnabled(on);
}

void frmGestioneDatabase::Dir1_CartellaSelezionata()
{
    const QString cartella = m_folders->filePath(Dir1->currentIndex());
    const QFileInfo info(cartella);
    if (cartella.isEmpty() || !info.isDir() || !info.isReadable() || !info.isExecutable()) {
        ListView1->clear();
        return;
    }
    m_file1Folder = cartella;
    txtLocalFolder->setText(cartella);
    CaricaElencoBackup();
}

void frmGestioneDatabase::CaricaElencoBackup()
{
    const QStringList files = File1();
    ListView1->clear();
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    auto* up = new QTreeWidgetItem(ListView1, {QStringLiteral(".."), kDirectory, QString()});
    up->setIcon(0, folderIcon);
    const QDir cartella(txtLocalFolder->text());
    for (const QString& name : files) {
        const QString percorso = cartella.filePath(name);
        m_fileInfo.setFullPathName(percorso);
        // A file gone since the folder was read has no size to show.
        const QString size = m_fileInfo.FileExists() ? QString::number(m_fileInfo.FileSize()) : QString();
        auto* row = new QTreeWidgetItem(ListView1, {name, percorso, size});
        row->setIcon(0, fileIcon);
    }
}

void frmGestioneDatabase::ListView1_Click()
{
    // The file to restore is the row the user sees selected.
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    if (!selected.isEmpty())
        txtSelectedFile->setText(selected.constFirst()->text(1));
}

namespace {
// The restored database goes into the program's folder under a plain file name: a name that
// leads elsewhere or names a folder is refused.
bool NomeRipristinoValido(const QString& nome)
{
    if (nome.contains('/') || nome.contains('\\') || nome.contains(QLatin1String("..")))
        return false;
    return !QFileInfo(ProgramPath(nome)).isDir();
}
} // namespace

void frmGestioneDatabase::Command5_Click()
{
    const QString origine = txtSelectedFile->text();
    if (!OrigineAccettabile(origine))
        return;
    QString destinazione;
    for (;;) {
        frmRipristinaBackup::instance().Label1->setText(
            QStringLiteral("Indicare il nome che si vuole dare al database (es. 'brevalto'). Lasciare la casella "
                           "vuota e premera 'Annulla' per annullare l'operazione."));
        // However the dialog went, its unloading hands the name back.
        MostraModale<frmRipristinaBackup>();
        const QString nome = Text2->text();
        if (nome.isEmpty())
            return;
        if (!NomeRipristinoValido(nome)) {
            MsgBox(QStringLiteral("Nome del database non valido.") + vbCrLf
                       + QStringLiteral("Indicare solo il nome del file, senza cartelle (es. 'brevalto')."),
                   vbExclamation);
            return;
        }
        destinazione = ProgramPath(nome);
        const Destinazione esame = EsaminaDestinazione(destinazione);
        if (esame == Destinazione::NomeNonValido || esame == Destinazione::NonFileAccanto)
            return;
        if (esame == Destinazione::Accettabile)
            break;
        // Another name is asked for.
    }
    if (MsgBox(QStringLiteral("Si conferma l'operazione di ripristino?"), vbYesNo | vbQuestion) != vbYes)
        return;

    // The destination may be the database in use: release it. The copy, one snapshot of the
    // backup whoever else has it open, replaces a file only once it is complete and checked, so a
    // failed copy leaves the database as it was.
    ChiudiDatabase();
    bool annullata = false;
    EsitoCopia esito = EsitoCopia::NonCopiata;
    const bool ripristinato = CopiaDatabase(origine, destinazione, true, true, &annullata, &esito);
    const QString spiegazione = SpiegazioneEsito(esito, origine, destinazione);
    if (ripristinato) {
        MsgBox(QStringLiteral("Ripristino file di backup completato.") + vbCrLf + QStringLiteral("Origine Dati:      ")
                   + origine + vbCrLf + QStringLiteral("Destinazione:    ") + destinazione + spiegazione,
               esito == EsitoCopia::Copiata ? vbInformation : vbExclamation);
        Holders().txtDatabaseRoute->setText(destinazione);
    } else if (!annullata || !spiegazione.isEmpty()) {
        MsgBox(QStringLiteral("Errore nella copia del file.") + spiegazione, vbCritical);
    }
    ApriDatabaseConAvviso(Holders().txtDatabaseRoute->text());
    // The restored copy is the open database now, in place of the former file or over it.
    if (ripristinato)
        DatabaseSwitch::announce();
}
