/*
 * Builds the program's main MDI window: a menu bar, a side panel of clickable rows, the MDI area
 * and a status bar whose clock ticks every second. The windows of other folders are reached only
 * through RegistroFinestre. An entry is enabled when its window is registered, and the data
 * entries also need DatabaseFlag to be on. ApplicaFinestre reruns whenever the registry changes,
 * and ApplicaStatoDatabase reruns whenever the flag changes. Form_Load runs the start-up steps,
 * most of them wrapped in passo so that a failing step is skipped. Closing the window runs
 * MDIForm_QueryUnload once: it unloads the windows, saves settings, closes the database, runs the
 * backup and then calls FineProgramma.
 */
#include "MDIForm1.h"

#include "Aggiornamenti.h"
#include "AperturaDatabase.h"
#include "Application.h"
#include "ExitBackup.h"
#include "IndirizziWeb.h"
#include "Oggi.h"
#include "base/platform/AppInfo.h"
#include "base/platform/Database.h"
#include "base/platform/Regional.h"
#include "frmAbout.h"
#include "frmAttesaControlloAggiornamenti.h"
#include "frmAutore.h"
#include "frmSplash.h"
#include "frmWebService.h"
#include "platform/Artwork.h"
#include "platform/ControlSettings.h"
#include "platform/Dialogs.h"
#include "platform/Launcher.h"
#include "platform/MsgBox.h"
#include "platform/RegistroFinestre.h"
#include "platform/SettingsHolders.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace {
const unsigned coloreVoce = 0x800000;      // navy
const unsigned coloreEvidenziato = 0xFF8080; // light blue

// The rows of the panel body: top in twips, label index, caption, tooltip.
struct VocePannello {
    int top;
    int index;
    const char* caption;
    const char* tooltip;
};
// The index is the slot in Label2 and the case in Label2_Click, not the row order. Impostazioni,
// the fourth row, has index 5, and Strumenti has 3. Rows sit 360 twips apart except the last,
// which sits 375 below the one before.
const VocePannello vociPannello[] = {
    {120, 0, "Clienti", "Visualizza l'anagrafica clienti"},
    {480, 1, "Fatture", "Visualizza l'archivio fatture"},
    {840, 2, "Intestazione", "Visualizza i propri dati personali e le impostazioni di stampa"},
    {1200, 5, "Impostazioni", "Visualiza le impostazioni delle aliquote per la fatturazione"},
    {1560, 3, "Strumenti", "Visualizza gli strumenti di accesso ai dati e di backup"},
    {1920, 6, "Aggiornamenti", "Verifica la disponibilità di aggiornamenti"},
    {2295, 4, "Esci", nullptr},
};

// Runs one step of a sequence that goes on whatever happens in it.
template <typename Step>
void passo(Step step)
{
    // Any exception is swallowed, so one failing step never stops the steps after it. Its cause is
    // lost and nothing is reported.
    try {
        step();
    } catch (...) {
    }
}
} // namespace

QWidget* FinestraPrincipale()
{
    // Before MDIForm1 is loaded, callers get a null pointer and instance() is never reached.
    return MDIForm1::isLoaded() ? &MDIForm1::instance() : nullptr;
}

qint16 LeggiContatoreAccessi(const QString& text)
{
    // When CInt yields no value, the counter reads as 0. A text such as "5" gives 5.
    const std::optional<qint16> value = CInt(Val(text));
    return value ? *value : qint16(0);
}

MDIForm1::MDIForm1()
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(AppName);
    ImpostaFinestraPrincipale(this);

    CreaMenu();

    auto* centre = new QWidget(this);
    auto* layout = new QHBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Must come before addWidget: CreaPannello is what creates PictureMenù.
    CreaPannello();
    layout->addWidget(PictureMenù);
    mdiArea = new QMdiArea(centre);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(128, 128, 128));
    layout->addWidget(mdiArea, 1);
    setCentralWidget(centre);
    // The frame's own background: crossing it re-evaluates the data commands.
    SuMovimentoMouse(mdiArea->viewport(), [this] { MDIForm_MouseMove(); });

    CreaBarraDiStato();
    // Sets the entries for the windows registered so far; the connection below reapplies them
    // whenever the registry changes.
    ApplicaFinestre();
    connect(&RegistroFinestre::instance(), &RegistroFinestre::cambiato, this, &MDIForm1::ApplicaFinestre);

    // Starts from the flag's current state and then follows each change.
    mnuChiudiDatabase->setEnabled(DatabaseFlag::isOn());
    connect(&DatabaseFlag::instance(), &DatabaseFlag::changed, mnuChiudiDatabase, &QAction::setEnabled);
    // The data commands follow the database at once: a user who has just closed it must not be
    // offered the client or invoice windows until the mouse happens to cross the frame.
    connect(&DatabaseFlag::instance(), &DatabaseFlag::changed, this, &MDIForm1::ApplicaStatoDatabase);
    // The title follows every change to the database path, including one typed or set elsewhere.
    connect(Holders().txtDatabaseRoute, &QLineEdit::textChanged, this, &MDIForm1::txtDatabaseRoute_Change);
    // After "Chiudi" the title says that no database is loaded; the same file opened again changes
    // no path, so the title shows the path whenever a database opens too.
    connect(&DatabaseFlag::instance(), &DatabaseFlag::changed, this, [this](bool on) {
        if (on)
            txtDatabaseRoute_Change();
    });
}

void MDIForm1::UnloadAllForms()
{
    // Each registered window that is loaded; one that refuses stays loaded.
    const QList<std::function<bool()>> finestre = RegistroFinestre::finestre().daScaricare;
    for (const std::function<bool()>& scarica : finestre)
        passo([&scarica] { scarica(); });
}

void MDIForm1::CreaMenu()
{
    // A null handler gives an action with no connection. The object name lets the action be found
    // by name.
    auto voce = [this](QMenu* menu, const QString& caption, const char* name, void (MDIForm1::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    auto separatore = [](QMenu* menu, const char* name) {
        QAction* action = menu->addSeparator();
        action->setObjectName(QLatin1String(name));
        return action;
    };

    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    // The blanks widen the menu.
    mnuApri = voce(mnuFile, QStringLiteral("&Apri") + QString(20, ' '), "mnuApri", &MDIForm1::mnuApri_Click);
    mnuChiudiDatabase = voce(mnuFile, QStringLiteral("Chiudi"), "mnuChiudiDatabase", &MDIForm1::mnuChiudiDatabase_Click);
    separetor0 = separatore(mnuFile, "separetor0");
    CercaFile = voce(mnuFile, QStringLiteral("&Cerca File"), "CercaFile", &MDIForm1::CercaFile_Click);
    separetor1 = separatore(mnuFile, "separetor1");
    mnuFileExit = voce(mnuFile, QStringLiteral("&Esci"), "mnuFileExit", &MDIForm1::mnuFileExit_Click);

    Visualizza = menuBar()->addMenu(QStringLiteral("&Menù"));
    Visualizza->setObjectName(QStringLiteral("Visualizza"));
    mnuAnagrafica_Clienti = voce(Visualizza, QStringLiteral("&Clienti"), "mnuAnagrafica_Clienti",
                                 &MDIForm1::mnuAnagrafica_Clienti_Click);
    mnuFatture = voce(Visualizza, QStringLiteral("&Fatture"), "mnuFatture", &MDIForm1::mnuFatture_Click);
    IntestaFatture = voce(Visualizza, QStringLiteral("I&ntestazione"), "IntestaFatture", &MDIForm1::IntestaFatture_Click);
    separetor2 = separatore(Visualizza, "separetor2");
    Impostazioni = voce(Visualizza, QStringLiteral("&Impostazioni"), "Impostazioni", &MDIForm1::Impostazioni_Click);
    mnuGestioneDatabase = voce(Visualizza, QStringLiteral("&Strumenti"), "mnuGestioneDatabase",
                               &MDIForm1::mnuGestioneDatabase_Click);
    separetor5 = separatore(Visualizza, "separetor5");
    mnuScaricaAggiornamenti = voce(Visualizza, QStringLiteral("A&ggiornamenti"), "mnuScaricaAggiornamenti",
                                   &MDIForm1::mnuScaricaAggiornamenti_Click);

    // "?" is the help menu's caption.
    Help = menuBar()->addMenu(QStringLiteral("?"));
    Help->setObjectName(QStringLiteral("Help"));
    Autore = voce(Help, QStringLiteral("&Autore"), "Autore", &MDIForm1::Autore_Click);
    AboutProgramma = voce(Help, QStringLiteral("&Programma"), "AboutProgramma", &MDIForm1::AboutProgramma_Click);

}

void MDIForm1::CreaPannello()
{
    // Created without a parent; it becomes a child of the central widget when the layout takes it.
    PictureMenù = new QWidget;
    PictureMenù->setObjectName(QStringLiteral("PictureMenù"));
    // The layout may not stretch the panel: its width stays 2025 twips whatever the window's size.
    PictureMenù->setFixedWidth(Twips(2025));
    SuMovimentoMouse(PictureMenù, [this] { PanelMouseMove(); });

    Picture10 = Crea<QWidget>(PictureMenù, "Picture10", {0, 60, 2000, 3735});
    SuMovimentoMouse(Picture10, [this] { PanelMouseMove(); });

    // Header, back to front: the four bars, the outline, the empty label over the left part,
    // the title.
    auto barra = [&](const char* name, bool su, bool evidenziata) {
        // Each bar starts 1020 twips left of Picture10 and is 3000 wide, so only its rightmost
        // 1980 twips show inside the 2000-twip panel.
        auto* img = Crea<LinkLabel>(Picture10, name, {-1020, 0, 3000, 375});
        img->setPixmap(BarraMenu(su, evidenziata));
        img->setCursor(Qt::PointingHandCursor);
        return img;
    };
    imgApn2 = barra("imgApn2", true, false);
    imgApS2 = barra("imgApS2", true, true);
    imgChN2 = barra("imgChN2", false, false);
    imgChS2 = barra("imgChS2", false, true);
    // Only imgApn2 shows at the start. Hovering over a normal bar swaps in its highlighted
    // partner, and clicking a highlighted bar collapses or expands the body.
    imgApS2->hide();
    imgChN2->hide();
    imgChS2->hide();
    connect(imgApn2, &LinkLabel::mouseMoved, this, &MDIForm1::imgApn2_MouseMove);
    connect(imgChN2, &LinkLabel::mouseMoved, this, &MDIForm1::imgChN2_MouseMove);
    connect(imgApS2, &LinkLabel::clicked, this, &MDIForm1::imgApS2_Click);
    connect(imgChS2, &LinkLabel::clicked, this, &MDIForm1::imgChS2_Click);

    Shape3 = Rettangolo(Picture10, "Shape3", QRect(40, 0, 1930, 375), 0xC0C0C0);

    Label11 = Crea<LinkLabel>(Picture10, "Label11", {0, 0, 1575, 375});
    Label11->setCursor(Qt::PointingHandCursor);
    // Clicking the empty label only clears the highlights, as moving the mouse over the panel
    // does.
    connect(Label11, &LinkLabel::clicked, this, &MDIForm1::PanelMouseMove);

    lblNome2 = Crea<LinkLabel>(Picture10, "lblNome2", {});
    lblNome2->setText(QStringLiteral("Menù"));
    lblNome2->setFont(FontPunti(QStringLiteral("Tahoma"), 8.25, true));
    lblNome2->setTextColor(QColor(VbColor(coloreVoce)));
    lblNome2->adjustSize();
    lblNome2->move(Twips(225), Twips(75));
    lblNome2->setCursor(Qt::PointingHandCursor);
    // The title lies over the bar, so reaching it counts as leaving the bar and the highlights are
    // cleared.
    connect(lblNome2, &LinkLabel::mouseMoved, this, &MDIForm1::PanelMouseMove);

    // Body: the white background with its outline, and the rows.
    Shape4 = Rettangolo(Picture10, "Shape4", QRect(45, 345, 1935, 2715), 0xC0C0C0, 0xFFFFFF);

    Picture11 = Crea<QWidget>(Picture10, "Picture11", {60, 350, 1900, 2610});
    Picture11->setAutoFillBackground(true);
    QPalette white = Picture11->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture11->setPalette(white);
    SuMovimentoMouse(Picture11, [this] { PanelMouseMove(); });

    // riga counts rows for PictureIcone and the icon names, while v.index picks the label's name
    // and slot. For example, the Impostazioni row gives icon Picture15 in PictureIcone[3], and
    // label Label2_5 in Label2[5].
    int riga = 0;
    for (const VocePannello& v : vociPannello) {
        const QByteArray iconName = "Picture" + QByteArray::number(12 + riga);
        auto* icona = Crea<QLabel>(Picture11, iconName.constData(), {120, v.top, 240, 240});
        icona->setPixmap(IconaVoceMenu(v.index));
        PictureIcone[riga] = icona;

        const QByteArray labelName = "Label2_" + QByteArray::number(v.index);
        auto* label = Crea<LinkLabel>(Picture11, labelName.constData(), {});
        label->setText(QLatin1String(v.caption));
        label->setFont(FontPunti(QStringLiteral("Tahoma"), 8.25));
        label->setTextColor(QColor(VbColor(coloreVoce)));
        label->setCursor(Qt::PointingHandCursor);
        // Only "Esci" has no tooltip.
        if (v.tooltip)
            label->setToolTip(QString::fromUtf8(v.tooltip));
        label->adjustSize();
        // The captions start at 600 twips, clear of the icons, which run from 120 to 360.
        label->move(Twips(600), Twips(v.top));
        // A copy is taken for the lambdas to capture, since v does not outlive the loop.
        const int index = v.index;
        connect(label, &LinkLabel::clicked, this, [this, index] { Label2_Click(index); });
        connect(label, &LinkLabel::mouseMoved, this, [this, index] { Label2_MouseMove(index); });
        Label2[v.index] = label;
        ++riga;
    }

    // Placed at the top here; MDIForm_Resize moves it down near the bottom on every resize.
    Image1 = Crea<LinkLabel>(PictureMenù, "Image1", {435, 0, 1095, 660});
    Image1->setPixmap(BannerRisorseOnline());
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(QStringLiteral("Donazioni con carta di credito o altri mezzi di pagamento."));
    connect(Image1, &LinkLabel::clicked, this, &MDIForm1::Image1_Click);
}

void MDIForm1::CreaBarraDiStato()
{
    StatusBar2 = new QStatusBar(this);
    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));
    StatusBar2->setFixedHeight(Twips(285));
    StatusBar2->setFont(FontPunti(QStringLiteral("Tahoma"), 8.25));
    StatusBar2->setSizeGripEnabled(true);
    for (int i = 0; i < 3; ++i) {
        Panels[i] = new QLabel(StatusBar2);
        Panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        Panels[i]->setFrameShape(QFrame::StyledPanel);
        Panels[i]->setFrameShadow(QFrame::Sunken);
        Panels[i]->setContentsMargins(4, 0, 4, 0);
    }
    // The first panel stretches over the free width; the date and time panels stay at the right.
    StatusBar2->addWidget(Panels[0], 1);
    StatusBar2->addPermanentWidget(Panels[1]);
    StatusBar2->addPermanentWidget(Panels[2]);
    setStatusBar(StatusBar2);

    sbStatusBar = new QStatusBar(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setFixedHeight(0);
    sbStatusBar->hide();

    // The date and time panels keep themselves up to date.
    m_orologio = new QTimer(this);
    // The time shows only minutes, so a one-second tick puts a new minute on screen within a
    // second of its start.
    m_orologio->setInterval(1000);
    connect(m_orologio, &QTimer::timeout, this, &MDIForm1::AggiornaDataOra);
    m_orologio->start();
    // Called at once so that the panels are not empty during the first second.
    AggiornaDataOra();
}

void MDIForm1::AggiornaDataOra()
{
    Panels[1]->setText(FormatDate(Oggi()));
    Panels[2]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
}

void MDIForm1::Form_Load()
{
    Panels[0]->setText(QStringLiteral("Brevalto ") + VersionText());
    // The outer size, frame included, in twips.
    ImpostaDimensioneEsterna(this, 14000, 10080);
    // The splash window goes as soon as the main window starts loading.
    frmSplash::unload();
    passo([] {
        // Nothing is loaded when no window has registered this call.
        if (const auto carica = RegistroFinestre::finestre().caricaNomeIntestatario)
            carica();
    });
    ControlloAvvisoAggiornamenti();

    // From here on a step that fails is skipped.
    passo([] { CaricaImpostazioniAvvio(); });
    passo([] {
        const auto chiedi = RegistroFinestre::finestre().chiediNomeIntestatario;
        // The name is asked only when the stored access counter reads exactly 1.
        if (chiedi && LeggiContatoreAccessi(Holders().txtContatoreAccessi->text()) == 1)
            chiedi();
    });
    // A database that does not open leaves the flag off, without a message.
    passo([] { ApriDatabaseConAvviso(Holders().txtDatabaseRoute->text()); });
    passo([] { CaricaImpostazioniBackup(); });
    // Runs after the backup settings are loaded.
    passo([] { RiprendiBackupInterrotto(); });
    // Applied after the attempt to open the database, so the data entries match whether it opened.
    ApplicaStatoDatabase();
    CentraFinestra(this);
    // Shown last, once it is sized and centred.
    show();
}

void MDIForm1::closeEvent(QCloseEvent* event)
{
    // Closing the main window always ends the program.
    event->accept();
    // A later close does not run the exit sequence a second time.
    if (m_uscitaEseguita)
        return;
    m_uscitaEseguita = true;
    MDIForm_QueryUnload();
}

void MDIForm1::MDIForm_QueryUnload()
{
    SettingsHolders& h = Holders();
    // Settings that could not be saved are lost with the exit: the user is told once, at the end,
    // as the backup's failure is (on the standard error when no one may be there).
    bool salvate = true;
    // Windows are unloaded while the database is still open, and the backup runs only after the
    // database is closed. Each result is put first in "X && salvate", so the save runs even after
    // an earlier one has failed.
    passo([this] { UnloadAllForms(); });
    passo([&salvate] { salvate = SalvaImpostazioniUscita() && salvate; });
    passo([&h, &salvate] {
        qint16 contatore = LeggiContatoreAccessi(h.txtContatoreAccessi->text());
        // Stops at 32767, the largest qint16 value, instead of overflowing.
        if (contatore < 32767)
            ++contatore;
        h.txtContatoreAccessi->setText(Str(contatore));
        salvate = SaveTextSetting(AppName, h.txtContatoreAccessi) && salvate;
    });
    passo([] { ChiudiDatabase(); });
    passo([&h, &salvate] { salvate = SaveValueSetting(AppName, h.CheckEscludiRivalsaImponibile) && salvate; });
    passo([&h, &salvate] {
        // A backup that is enabled and fails resets the database path to the default and saves it.
        if (h.CheckBoxBackup->isChecked() && !EseguiBackup()) {
            h.txtDatabaseRoute->setText(DefaultDatabasePath());
            salvate = SaveTextSetting(AppName, h.txtDatabaseRoute) && salvate;
        }
    });
    // Whatever failed to save, the user is told once, after the backup.
    if (!salvate)
        passo([] { AvvisaImpostazioniNonSalvate(); });
    FineProgramma();
}

void MDIForm1::mnuFileExit_Click()
{
    // The windows are unloaded here before close() starts the exit sequence, which unloads any
    // that are still loaded again.
    UnloadAllForms();
    close();
}

void MDIForm1::txtDatabaseRoute_Change()
{
    // The title reads as AppName followed by " - [path]".
    setWindowTitle(AppName + QStringLiteral(" - [") + Holders().txtDatabaseRoute->text() + QStringLiteral("]"));
}

void MDIForm1::mnuApri_Click()
{
    // The filter uses "description|pattern" pairs; a cancelled dialog gives an empty name, and
    // nothing changes.
    const QString file = FileOpenDialog(this, QStringLiteral("Apri Database"),
                                        QStringLiteral("Microsoft Access files (*.mdb)|*.mdb"));
    if (file.isEmpty())
        return;
    SettingsHolders& h = Holders();
    // The new path goes into the holder, and so into the title, before the database opens, whether
    // or not it then opens.
    h.txtDatabaseRoute->setText(file);
    if (RiapriDatabase(h.txtDatabaseRoute->text(), ApriDatabaseConAvviso)) {
        MsgBox(QStringLiteral("Database caricato correttamente."), vbInformation);
        // The flag's change signal updates the Chiudi entry, the data entries and the title.
        DatabaseFlag::set(true);
    } else {
        MsgBox(QStringLiteral("Errore nel caricamento del database."), vbCritical);
        DatabaseFlag::set(false);
    }
}

void MDIForm1::mnuChiudiDatabase_Click()
{
    const QString domanda = QStringLiteral("Chiudere: ") + Holders().txtDatabaseRoute->text() + QStringLiteral("?");
    // Only an explicit No keeps the database open.
    if (MsgBox(domanda, vbYesNo | vbQuestion) == vbNo)
        return;
    ChiudiDatabase();
    // The change of the flag to off leaves the title alone, so the title is set here.
    setWindowTitle(QStringLiteral("Brevalto - [Nessun Databsase Caricato]"));
    DatabaseFlag::set(false);
}

void MDIForm1::CercaFile_Click()
{
    // Opens the file system's root folder.
    ApriCartella(QStringLiteral("/"));
}

void MDIForm1::mnuAnagrafica_Clienti_Click()
{
    // Clienti, Fatture and Intestazione open through passo, so an exception thrown while opening
    // is swallowed. Impostazioni and Strumenti call their window directly.
    if (const auto apri = RegistroFinestre::finestre().clienti)
        passo(apri);
}

void MDIForm1::mnuFatture_Click()
{
    if (const auto apri = RegistroFinestre::finestre().fatture)
        passo(apri);
}

void MDIForm1::IntestaFatture_Click()
{
    if (const auto apri = RegistroFinestre::finestre().intestazione)
        passo(apri);
}

void MDIForm1::Impostazioni_Click()
{
    if (const auto apri = RegistroFinestre::finestre().impostazioni)
        apri();
}

void MDIForm1::mnuGestioneDatabase_Click()
{
    if (const auto apri = RegistroFinestre::finestre().gestioneDatabase)
        apri();
}

void MDIForm1::mnuScaricaAggiornamenti_Click()
{
    VerificaAggiornamenti();
}

void MDIForm1::Autore_Click()
{
    MostraModale<frmAutore>();
}

void MDIForm1::AboutProgramma_Click()
{
    MostraModale<frmAbout>();
}

void MDIForm1::VerificaAggiornamenti()
{
    const int risposta = MsgBox(
        QStringLiteral("Per verificare la disponibilità di aggiornamenti è necessario essere collegati a internet. ")
            + vbCrLf + QStringLiteral("Se si è collegati a internet premere 'OK' altrimenti premere 'Annulla'"),
        vbOKCancel | vbQuestion);
    if (risposta == vbCancel)
        return;
    // The wait window is modal: the web-service window appears only after it closes.
    MostraModale<frmAttesaControlloAggiornamenti>(this);
    frmWebService::Mostra();
}

void MDIForm1::MostraFinestraFiglia(QWidget* finestra)
{
    // A window that is already framed is brought forward and restored if minimised, instead of
    // getting a second frame.
    const QList<QMdiSubWindow*> aperte = mdiArea->subWindowList();
    for (QMdiSubWindow* sub : aperte) {
        if (sub->widget() == finestra) {
            if (sub->isMinimized())
                sub->showNormal();
            sub->show();
            finestra->show();
            mdiArea->setActiveSubWindow(sub);
            return;
        }
    }
    // Where the window's load placed it (the top left corner): the frame goes there, not where
    // the area would put a new frame beside those already open.
    const QPoint posizione = finestra->pos();
    QMdiSubWindow* sub = mdiArea->addSubWindow(finestra);
    // Closing the frame deletes the frame itself.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A window that unloads itself takes its frame with it.
    connect(finestra, &QObject::destroyed, sub, &QObject::deleteLater);
    finestra->show();
    sub->show();
    sub->move(posizione);
    mdiArea->setActiveSubWindow(sub);
}

void MDIForm1::Label2_Click(int Index)
{
    // The highlights are cleared before the command runs, since the window it opens may take the
    // mouse away from the panel.
    RipristinaVociMenu();
    // Cases follow the table's indexes: 5 is Impostazioni, 3 is Strumenti, 6 is Aggiornamenti
    // (with its internet question) and 4 is Esci, which runs the whole exit.
    switch (Index) {
    case 0:
        mnuAnagrafica_Clienti_Click();
        break;
    case 1:
        mnuFatture_Click();
        break;
    case 2:
        IntestaFatture_Click();
        break;
    case 5:
        Impostazioni_Click();
        break;
    case 3:
        mnuGestioneDatabase_Click();
        break;
    case 6:
        VerificaAggiornamenti();
        break;
    case 4:
        mnuFileExit_Click();
        break;
    default:
        break;
    }
}

void MDIForm1::Label2_MouseMove(int Index)
{
    // An index outside Label2 is ignored.
    if (Index < 0 || Index >= int(Label2.size()))
        return;
    Label2[Index]->setUnderline(true);
    Label2[Index]->setTextColor(QColor(VbColor(coloreEvidenziato)));
}

void MDIForm1::RipristinaVociMenu()
{
    for (LinkLabel* label : Label2) {
        label->setUnderline(false);
        label->setTextColor(QColor(VbColor(coloreVoce)));
    }
}

void MDIForm1::RipristinaImmaginiMenu()
{
    // Each highlighted bar reverts only to its own partner, so a collapsed or expanded body stays
    // as it is.
    if (imgApS2->isVisible()) {
        imgApn2->show();
        imgApS2->hide();
    }
    if (imgChS2->isVisible()) {
        imgChN2->show();
        imgChS2->hide();
    }
    lblNome2->setTextColor(QColor(VbColor(coloreVoce)));
}

void MDIForm1::MDIForm_MouseMove()
{
    RipristinaImmaginiMenu();
    RipristinaVociMenu();
    // Crossing the MDI area also reapplies the database state, which the panel's own mouse move
    // does not.
    ApplicaStatoDatabase();
}

void MDIForm1::PanelMouseMove()
{
    RipristinaImmaginiMenu();
    RipristinaVociMenu();
}

void MDIForm1::ApplicaFinestre()
{
    const Finestre& f = RegistroFinestre::finestre();
    // "Impostazioni" and "Strumenti" do not depend on the database; without their window they
    // stay disabled.
    Impostazioni->setEnabled(bool(f.impostazioni));
    mnuGestioneDatabase->setEnabled(bool(f.gestioneDatabase));
    Label2[5]->setEnabled(bool(f.impostazioni));
    Label2[3]->setEnabled(bool(f.gestioneDatabase));
    // The data entries then follow the flag, with the registry as it is now.
    ApplicaStatoDatabase();
}

void MDIForm1::ApplicaStatoDatabase()
{
    if (DatabaseFlag::isOn())
        AbilitaComandiDatabase();
    else
        DisabilitaComandiDatabase();
}

void MDIForm1::DisabilitaComandiDatabase()
{
    // Indexes 0, 1 and 2 are Clienti, Fatture and Intestazione in the panel table.
    Label2[0]->setEnabled(false);
    Label2[1]->setEnabled(false);
    Label2[2]->setEnabled(false);
    mnuAnagrafica_Clienti->setEnabled(false);
    mnuFatture->setEnabled(false);
    IntestaFatture->setEnabled(false);
}

void MDIForm1::AbilitaComandiDatabase()
{
    // An entry whose window is not registered stays disabled.
    const Finestre& f = RegistroFinestre::finestre();
    Label2[0]->setEnabled(bool(f.clienti));
    Label2[1]->setEnabled(bool(f.fatture));
    Label2[2]->setEnabled(bool(f.intestazione));
    mnuAnagrafica_Clienti->setEnabled(bool(f.clienti));
    mnuFatture->setEnabled(bool(f.fatture));
    IntestaFatture->setEnabled(bool(f.intestazione));
}

void MDIForm1::imgApn2_MouseMove()
{
    imgApn2->hide();
    imgApS2->show();
    lblNome2->setTextColor(QColor(VbColor(coloreEvidenziato)));
}

void MDIForm1::imgChN2_MouseMove()
{
    imgChN2->hide();
    imgChS2->show();
    lblNome2->setTextColor(QColor(VbColor(coloreEvidenziato)));
}

void MDIForm1::imgApS2_Click()
{
    // Collapses the body: the rows and their background hide, and imgChS2 takes the bar's place
    // already highlighted, since the mouse is still over it.
    imgChS2->show();
    imgChN2->hide();
    imgApn2->hide();
    imgApS2->hide();
    Shape4->hide();
    Picture11->hide();
}

void MDIForm1::imgChS2_Click()
{
    // Expands the body and shows imgApS2 highlighted, the bar that collapses it again.
    imgApS2->show();
    imgChS2->hide();
    imgChN2->hide();
    imgApn2->hide();
    Shape4->show();
    Picture11->show();
    // Restores the body background to the 2715-twip height it had when it was created.
    Shape4->resize(Shape4->width(), Twips(2715));
    Shape4->update();
}

void MDIForm1::Image1_Click()
{
    ApriPaginaWeb(IndirizzoRisorseOnline());
}

void MDIForm1::resizeEvent(QResizeEvent* event)
{
    // The base class handles the resize first; the window's own layout rules follow.
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

void MDIForm1::MDIForm_Resize()
{
    // Never lower than 9000 twips, frame included.
    setMinimumHeight(Twips(9000) - SpessoreCornice(this).height());
    // The banner stays 2000 twips above the outer bottom edge. For example, the starting outer
    // height of 10080 twips puts it at 8080.
    Image1->move(Image1->x(), Twips(AltezzaEsterna(this) - 2000));
}
