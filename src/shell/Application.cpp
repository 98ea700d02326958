#include "Application.h"

#include "MDIForm1.h"
#include "base/documents/LibreOffice.h"
#include "base/platform/AppInfo.h"
#include "base/platform/Database.h"
#include "base/platform/Regional.h"
#include "clients/frmCalcolaCF.h"
#include "clients/frmCercaCliente.h"
#include "clients/frmClienti.h"
#include "clients/frmRisultatiRicercaClienti.h"
#include "documents/GeneratoreDocumento.h"
#include "documents/StampaReport.h"
#include "documents/frmInfoModelli.h"
#include "documents/frmIntestazioneFatture.h"
#include "documents/frmRegister.h"
#include "frmAbout.h"
#include "frmAutore.h"
#include "frmGestioneDatabase.h"
#include "frmHelp.h"
#include "frmRipristinaBackup.h"
#include "frmSplash.h"
#include "invoices/frmArticoloEsenzione.h"
#include "invoices/frmBrevalto.h"
#include "invoices/frmImpostazioni.h"
#include "listings/frmRisultatiRicercaFatture.h"
#include "listings/frmSelectYear.h"
#include "platform/Artwork.h"
#include "platform/Caratteri.h"
#include "platform/CatalogoItaliano.h"
#include "platform/Dialogs.h"
#include "platform/MsgBox.h"
#include "platform/RegistroFinestre.h"
#include "platform/SettingsHolders.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

void RegistraFinestre()
{
    Finestre f;
    // The entries of the main window's menu and panel: the child windows live in its frame, the
    // others are modal.
    f.clienti = [] { MDIForm1::instance().MostraFinestraFiglia(&frmClienti::instance()); };
    f.fatture = [] { MDIForm1::instance().MostraFinestraFiglia(&frmBrevalto::instance()); };
    f.intestazione = [] { MostraModale<frmIntestazioneFatture>(); };
    f.impostazioni = [] { MostraModale<frmImpostazioni>(); };
    f.gestioneDatabase = [] { MostraModale<frmGestioneDatabase>(); };

    // The issuer's name, for the main window's load.
    f.caricaNomeIntestatario = CaricaNomeIntestatario;
    f.chiediNomeIntestatario = [] { MostraModale<frmRegister>(); };

    // The calls between the windows of different folders.
    f.calcolaCF = MostraCalcolaCF;
    f.cercaCliente = MostraCercaCliente;
    f.documentoFattura = CreaDocumentoFattura;
    f.reportFattura = StampaReportFattura;
    f.aiuto = MostraAiuto;
    f.risultatiRicerca = MostraRisultatiRicerca;
    f.elenchiFatture = MostraSceltaElenco;
    f.mostraFattura = MostraFatturaPerId;

    // The windows the exit unloads, in this order.
    f.scaricaAllUscita<frmClienti>();
    f.scaricaAllUscita<frmBrevalto>();
    f.scaricaAllUscita<frmIntestazioneFatture>();
    f.scaricaAllUscita<frmAutore>();
    f.scaricaAllUscita<frmAbout>();
    f.scaricaAllUscita<frmArticoloEsenzione>();
    f.scaricaAllUscita<frmCalcolaCF>();
    f.scaricaAllUscita<frmInfoModelli>();
    f.scaricaAllUscita<frmRisultatiRicercaFatture>();
    f.scaricaAllUscita<frmSelectYear>();
    f.scaricaAllUscita<frmGestioneDatabase>();
    f.scaricaAllUscita<frmRisultatiRicercaClienti>();
    f.scaricaAllUscita<frmRipristinaBackup>();
    f.scaricaAllUscita<frmRegister>();
    f.scaricaAllUscita<frmImpostazioni>();
    f.scaricaAllUscita<frmHelp>();
    RegistroFinestre::registra(f);
}

void ImpostaItaliano()
{
    QLocale::setDefault(Regional::italian().locale);
    // The translator installed last is asked first: Qt's catalogue, then the program's own for
    // the texts Qt's lacks.
    QCoreApplication::installTranslator(new CatalogoItaliano(QCoreApplication::instance()));
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    InstallItalianFileDialogs();
    // A desktop's platform theme (GTK's, on many desktops) would open its own file dialog from the
    // print dialog's "...", in the desktop's language: every dialog is Qt's, in Italian.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

IstanzaUnica::IstanzaUnica() : m_blocco(percorsoBlocco())
{
    // A running program may hold the lock for days: only a lock whose process is gone is stale.
    m_blocco.setStaleLockTime(0);
}

QString IstanzaUnica::percorsoBlocco()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/Brevalto 4.lock");
}

bool IstanzaUnica::acquisisci()
{
    if (m_blocco.tryLock(0))
        return true;
    if (m_blocco.error() != QLockFile::LockFailedError)
        return true;
    // QLockFile takes a lock file it cannot read (empty or garbled, as a crash between creating
    // and writing it leaves it) for a held one. A running copy of the program keeps its lock file
    // locked by the system as long as it runs: one that no process holds is stale, whatever it
    // holds, and goes.
    qint64 pid = 0;
    QString host;
    QString app;
    if (!m_blocco.getLockInfo(&pid, &host, &app) && m_blocco.removeStaleLockFile())
        return m_blocco.tryLock(0);
    return false;
}

void IstanzaUnica::rilascia()
{
    m_blocco.unlock();
}

bool AvviaProgramma(IstanzaUnica& istanza)
{
    if (!istanza.acquisisci())
        return false;
    RimuoviConversioniAbbandonate();
    // Every window carries the program's icon, the child windows in the main window included.
    QApplication::setWindowIcon(IconaProgramma());
    frmSplash::instance().show();
    return true;
}

namespace {
std::function<void()>& fineProgramma()
{
    static std::function<void()> fine;
    return fine;
}
} // namespace

void FineProgramma()
{
    if (fineProgramma()) {
        fineProgramma()();
        return;
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        w->hide();
    QCoreApplication::exit(0);
}

void ImpostaFineProgramma(std::function<void()> fine)
{
    fineProgramma() = std::move(fine);
}

namespace {
int signalPipeWrite = -1;
const int segnaliFine[] = {SIGTERM, SIGHUP, SIGINT};

// Only what is safe in a signal handler: one byte down the pipe, read by the main loop.
void suSegnale(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipeWrite, &byte, 1);
    errno = saved;
}

bool fineRichiesta = false;

// The exit sequence of the main window, which ends the program; before the main window has
// loaded, only the end.
void EseguiUscitaSenzaUtente()
{
    ImpostaMsgBoxSenzaUtente(true);
    if (MDIForm1::isLoaded())
        MDIForm1::instance().close();
    else
        FineProgramma();
}

// Waits for every modal window to close and for every nested event loop to return, closing the
// modal windows that are still up, then runs the exit.
void ConcludiFine()
{
    // A conversion would make the program wait for LibreOffice, for up to a minute.
    InterrompiConversione();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (!modal->close())
            modal->hide();
        QTimer::singleShot(10, ConcludiFine);
        return;
    }
    if (QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(10, ConcludiFine);
        return;
    }
    EseguiUscitaSenzaUtente();
    fineRichiesta = false;
}
} // namespace

void RichiediFineProgramma()
{
    if (fineRichiesta)
        return;
    fineRichiesta = true;
    ImpostaMsgBoxSenzaUtente(true);
    QTimer::singleShot(0, ConcludiFine);
}

FineDallEsterno::FineDallEsterno()
{
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        signalPipeWrite = m_pipe[1];
        m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] {
            char bytes[16];
            while (::read(m_pipe[0], bytes, sizeof bytes) > 0) {
            }
            RichiediFineProgramma();
        });
        struct sigaction action = {};
        action.sa_handler = suSegnale;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int i = 0; i < 3; ++i)
            sigaction(segnaliFine[i], &action, &m_precedenti[i]);
    }
    // The session manager asks to save before the session ends; a session that ends the
    // application without asking ends its event loop, and the sequence runs then.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [](QSessionManager&) { RichiediFineProgramma(); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [] {
        if (MDIForm1::isLoaded())
            EseguiUscitaSenzaUtente();
    });
}

FineDallEsterno::~FineDallEsterno()
{
    if (!m_notifier)
        return;
    for (int i = 0; i < 3; ++i)
        sigaction(segnaliFine[i], &m_precedenti[i], nullptr);
    signalPipeWrite = -1;
    delete m_notifier;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void ChiudiFinestreRimaste()
{
    ChiudiDatabase();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The holders are owned apart from the windows.
    SettingsHolders::reset();
    // A window with a parent (a combo box's popup list, say) goes with its parent, which may
    // still use it while it is deleted.
    QList<QPointer<QWidget>> windows;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops) {
        if (!w->parentWidget())
            windows.append(w);
    }
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
}

int BrevaltoMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(AppName);
    // The program ends through its exit sequence, not when a dialog of the start-up closes
    // while no other window is on screen.
    QApplication::setQuitOnLastWindowClosed(false);
    ImpostaCarattereApplicazione();
    ImpostaItaliano();
    RegistraFinestre();
    IstanzaUnica istanza;
    FineDallEsterno fineDallEsterno;
    if (!AvviaProgramma(istanza))
        return 0;
    const int result = app.exec();
    ChiudiFinestreRimaste();
    return result;
}
