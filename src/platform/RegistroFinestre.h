#pragma once

#include "base/clients/Cliente.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;
class SelezioneFatture;

// What a window hands to the fiscal-code calculator when it opens it (Finestre::calcolaCF).
//
// A window that wants the computed code back gives its caller tag and a receiver:
//
//   ChiamataCalcolaCF chiamata;
//   chiamata.cognome = surnameBox->text();
//   chiamata.nome = firstNameBox->text();
//   chiamata.tag = QStringLiteral("Clienti");      // or "Fatture"
//   chiamata.ricevi = [this](const QString& codice) { fiscalCodeBox->setText(codice); };
//   RegistroFinestre::finestre().calcolaCF(chiamata);
//
// Each press of "Elabora" that computes a code calls `ricevi` with it while the calculator is still
// open (the user may compute several codes before closing it); the call returns once the
// calculator has closed. A window that wants nothing back hands an empty ChiamataCalcolaCF: the
// calculator then starts with empty names and its tag "Text1", and the code only shows in it.
struct ChiamataCalcolaCF {
    // Written into the surname and first-name boxes; a non-empty one enables "Elabora".
    QString cognome;
    QString nome;
    // The caller tag: only "Clienti" and "Fatture" (exactly) have the code handed to `ricevi`; an
    // empty tag leaves the calculator's own "Text1".
    QString tag;
    std::function<void(const QString& codice)> ricevi;
};

// What the client picker hands back (Finestre::cercaCliente).
struct SceltaCliente {
    enum class Esito {
        // Closed without a choice, or the client taken could not be read (the user was told).
        Nessuna,
        // A client of the register, in `cliente`.
        Cliente,
        // "Nuovo Cliente": a new client is to be typed in by hand.
        NuovoCliente,
    };
    Esito esito = Esito::Nessuna;
    Cliente cliente;
};

// How the results window of an invoice search ended (Finestre::risultatiRicerca).
enum class EsitoRisultati {
    // The invoices could not be listed; the user was told why and no window opened.
    Fallita,
    // None matched; no window opened.
    NessunaTrovata,
    // The window closed with the chosen invoice shown in the invoice window.
    FatturaMostrata,
    // The window closed and no invoice was shown.
    NessunaMostrata,
};

// The windows and calls by which one window reaches another without knowing its class: the
// entries of the main window's menu and side panel, the windows the exit unloads, and every call
// a window makes into a window of another folder. The application registers them at start-up
// (RegistraFinestre, Application.h); a new window is a line there. Only the records and calls
// below cross between folders, never a window's widgets: the build refuses a window's include of
// another folder's window (cmake/CheckWindowIncludes.cmake).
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

    // The issuer's name, for the main window's load: the stored one read at every start, and the
    // issuer-name dialog shown modally at the first.
    std::function<void()> caricaNomeIntestatario;
    std::function<void()> chiediNomeIntestatario;

    // The fiscal-code calculator, shown modally until it closes.
    std::function<void(const ChiamataCalcolaCF& chiamata)> calcolaCF;
    // The client picker, shown modally over `owner` until it closes.
    std::function<SceltaCliente(QWidget* owner)> cercaCliente;
    // The stored invoice with this ID, dated `data` (the date the invoice window shows), made into
    // its Word document, or shown in the print preview of its report; `finestra` owns the dialogs.
    std::function<void(QWidget* finestra, const QDate& data, qint64 id)> documentoFattura;
    std::function<void(QWidget* finestra, const QDate& data, qint64 id)> reportFattura;
    // The help note with its title and text, shown modally and centred on `centro`.
    std::function<void(QWidget* centro, const QString& titolo, const QString& testo)> aiuto;
    // The invoices of a search (the year searched in `anno`) in the results window, shown modally
    // over `owner` when any matched.
    std::function<EsitoRisultati(QWidget* owner, const SelezioneFatture& selezione, const QString& anno)>
        risultatiRicerca;
    // The listing choice, shown modally over `owner`, with its listing; `annoCorrente` is the
    // invoice window's current billing year, which the entry "Elenca fatture anno corrente" lists.
    std::function<void(QWidget* owner, const QString& annoCorrente)> elenchiFatture;
    // Shows the stored invoice with this ID in the invoice window. False when that window is not
    // loaded or the invoice is no longer stored; throws DbError when it cannot be read.
    std::function<bool(qint64 id)> mostraFattura;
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
