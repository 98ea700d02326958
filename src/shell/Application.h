#pragma once

#include <QLockFile>
#include <QString>

#include <functional>

// Runs the program: sets up the application and its regional settings, then starts the windows.
int BrevaltoMain(int argc, char** argv);

// Registers the windows the main window opens and the exit unloads (RegistroFinestre.h); the
// start runs it before any window is shown.
void RegistraFinestre();

// Loads Qt's own Italian texts (standard buttons and dialogs).
void InstallItalianTranslations();

// Only one instance of the program runs at a time: the running one holds a lock file in the
// user's runtime folder. The lock goes with the process: released when the program ends, and a
// lock left behind by a program that crashed does not block the next start.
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
// gives every window the program's icon and shows the splash window, which goes on to the main
// window.
bool AvviaProgramma(IstanzaUnica& istanza);

// The last step of the exit: the program ends at once, no window's handling runs any more.
// Tests put their own ending in its place.
void FineProgramma();
void ImpostaFineProgramma(std::function<void()> fine);

// Discards every window still loaded and closes the database: what is left to do once the
// event loop has ended.
void ChiudiFinestreRimaste();
