#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <csignal>
#include <functional>

class QSocketNotifier;

// Runs the program: sets up the application and its regional settings, then starts the windows.
int BrevaltoMain(int argc, char** argv);

// Registers the windows the main window opens and the exit unloads, and the calls by which the
// windows of one folder reach those of another (RegistroFinestre.h); the start runs it before any
// window is shown. Its file is the one place that includes the windows of every folder.
void RegistraFinestre();

// Makes Qt Italian whatever the desktop's language: its own texts (standard buttons and dialogs),
// from Qt's catalogue and, for what that one lacks, the program's (CatalogoItaliano), the locale
// every widget starts from (the date picker's calendar, say), and the sizes and dates of the file
// dialogs (InstallItalianFileDialogs).
void ImpostaItaliano();

// Only one instance of the program runs at a time: the running one holds a lock file in the
// user's runtime folder. The lock goes with the process: released when the program ends, and a
// lock left behind by a program that crashed does not block the next start, whatever the file
// holds (a crash may leave it empty).
class IstanzaUnica {
public:
    IstanzaUnica();
    // False when another running instance holds the lock. A lock that cannot be made at all
    // (an unwritable folder) does not keep the program from starting.
    bool acquisisci();
    void rilascia();

    static QString percorsoBlocco();

private:
    QLockFile m_blocco;
};

// The start: when another instance runs, returns false without showing anything; otherwise
// clears what conversions of an earlier run that was killed left behind, gives every window the
// program's icon and shows the splash window, which goes on to the main window.
bool AvviaProgramma(IstanzaUnica& istanza);

// The last step of the exit: the program ends at once, no window's handling runs any more.
// Tests put their own ending in its place.
void FineProgramma();
void ImpostaFineProgramma(std::function<void()> fine);

// The end of the program from outside: a termination signal (SIGTERM, SIGHUP, SIGINT) or the end
// of the user's session runs the exit sequence once, as closing the main window does, without
// asking anything. While it lives it holds the signal handlers; it puts the earlier ones back when
// it goes.
class FineDallEsterno : public QObject {
public:
    FineDallEsterno();
    ~FineDallEsterno() override;

private:
    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
    struct sigaction m_precedenti[3];
};

// Asks the program to end: a conversion through LibreOffice is stopped at once and every modal
// window is closed first (so that no handler goes on after its dialog returns into a closed
// database), then, from the main loop, the exit sequence runs with no one to answer its
// questions: each takes its default answer and each message goes to the standard error. Before
// the main window has loaded, the program ends without the sequence, as nothing has been loaded
// that it could save.
void RichiediFineProgramma();

// Discards every window still loaded and closes the database: what is left to do once the
// event loop has ended.
void ChiudiFinestreRimaste();
