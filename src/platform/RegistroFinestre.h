#pragma once

#include <QList>
#include <QObject>

#include <functional>

// The windows the main window reaches without knowing their classes: those its menu and side
// panel open, and those the exit unloads. The application registers them at start-up
// (RegistraFinestre, Application.h); a new window is a line there.
struct Finestre {
    // The entries of the menu and of the panel. An entry without its window stays disabled; the
    // client, invoice and letterhead entries also while no database is open.
    std::function<void()> clienti;
    std::function<void()> fatture;
    std::function<void()> intestazione;
    std::function<void()> impostazioni;
    std::function<void()> gestioneDatabase;

    // The windows the exit unloads, in this order, each with its own unload handling: a window
    // that refuses stays loaded, and a window that fails is passed over.
    QList<std::function<bool()>> daScaricare;
    // The same windows discarded at once, without their unload handling: nothing is asked and
    // nothing saved (the end of a test).
    QList<std::function<void()>> daScartare;
    template <typename T>
    void scaricaAllUscita()
    {
        daScaricare.append([] { return T::unload(); });
        daScartare.append([] { T::discard(); });
    }
};

class RegistroFinestre : public QObject {
    Q_OBJECT
public:
    static RegistroFinestre& instance();
    static const Finestre& finestre();
    // Replaces the registered windows; a main window already loaded follows at once.
    static void registra(const Finestre& finestre);

signals:
    void cambiato();

private:
    Finestre m_finestre;
};
