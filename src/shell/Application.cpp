#include "Application.h"

#include "Artwork.h"
#include "MDIForm1.h"
#include "RegistroFinestre.h"
#include "SettingsHolders.h"
#include "frmAbout.h"
#include "frmAutore.h"
#include "frmGestioneDatabase.h"
#include "frmHelp.h"
#include "frmRipristinaBackup.h"
#include "frmSplash.h"
#include "documents/frmRegister.h"
#include "invoices/frmArticoloEsenzione.h"
#include "invoices/frmBrevalto.h"
#include "invoices/frmImpostazioni.h"
#include "platform/AppInfo.h"
#include "platform/Database.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QTranslator>

void RegistraFinestre()
{
    Finestre f;
    // The entries of the main window's menu and panel: the child windows live in its frame, the
    // others are modal.
    f.fatture = [] { MDIForm1::instance().MostraFinestraFiglia(&frmBrevalto::instance()); };
    f.impostazioni = [] { MostraModale<frmImpostazioni>(); };
    f.gestioneDatabase = [] { MostraModale<frmGestioneDatabase>(); };

    // The windows the exit unloads, in this order.
    f.scaricaAllUscita<frmBrevalto>();
    f.scaricaAllUscita<frmAutore>();
    f.scaricaAllUscita<frmAbout>();
    f.scaricaAllUscita<frmArticoloEsenzione>();
    f.scaricaAllUscita<frmGestioneDatabase>();
    f.scaricaAllUscita<frmRipristinaBackup>();
    f.scaricaAllUscita<frmRegister>();
    f.scaricaAllUscita<frmImpostazioni>();
    f.scaricaAllUscita<frmHelp>();
    RegistroFinestre::registra(f);
}

void InstallItalianTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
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
    return m_blocco.error() != QLockFile::LockFailedError;
}

void IstanzaUnica::rilascia()
{
    m_blocco.unlock();
}

bool AvviaProgramma(IstanzaUnica& istanza)
{
    if (!istanza.acquisisci())
        return false;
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

void ChiudiFinestreRimaste()
{
    ChiudiDatabase();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The holders are owned apart from the windows.
    SettingsHolders::reset();
    QList<QPointer<QWidget>> windows;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops)
        windows.append(w);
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
    InstallItalianTranslations();
    RegistraFinestre();
    IstanzaUnica istanza;
    if (!AvviaProgramma(istanza))
        return 0;
    const int result = app.exec();
    ChiudiFinestreRimaste();
    return result;
}
