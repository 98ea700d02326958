// The client window on 10,000 clients and 100,000 invoices: opening it, loading a client, each
// navigation button, the list of every client into the results window and a client's change
// carried into its 100 invoices. Prints each median against its target and exits with 1 when one
// is missed.

#include "BenchData.h"

#include "base/clients/ArchivioClienti.h"
#include "base/platform/Database.h"
#include "base/platform/Regional.h"
#include "clients/frmClienti.h"
#include "clients/frmRisultatiRicercaClienti.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int Fatture = 100000;
constexpr int Anni = 20;
constexpr int Clienti = 10000;
constexpr int Runs = 201;
constexpr int ClienteMedio = Clienti / 2;
constexpr int FattureDelCliente = 100;
constexpr double StepTargetMs = 1.0;
constexpr double OpenTargetMs = 150.0;
constexpr double ListTargetMs = 100.0;
constexpr double InvoicesTargetMs = 20.0;

// Reads the client with this number and shows it, as the results window's choice does.
void mostra(frmClienti& f, qint64 numero)
{
    if (const std::optional<Cliente> cliente = ArchivioClienti::PerNumero(double(numero)))
        f.CaricaDatiCliente(*cliente);
}

// The middle client gets exactly 100 invoices, spread over every year.
void centoFatture()
{
    cnDatabase.execute(QStringLiteral("UPDATE Fatture SET Numero_Cliente=Numero_Cliente+1 WHERE Numero_Cliente=?"),
                       {ClienteMedio});
    cnDatabase.execute(QStringLiteral("UPDATE Fatture SET Numero_Cliente=? WHERE ID % ? = 0"),
                       {ClienteMedio, Fatture / FattureDelCliente});
}

// From the command to the results window on screen with its rows; the window is then closed.
double elencoMs(frmClienti& f)
{
    std::vector<double> times;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer clock;
        double ms = 0;
        // Runs once the results window's modal loop has started, the window shown.
        QTimer::singleShot(0, [&] {
            ms = double(clock.nsecsElapsed()) / 1e6;
            if (frmRisultatiRicercaClienti::isLoaded()) {
                frmRisultatiRicercaClienti& r = frmRisultatiRicercaClienti::instance();
                if (r.ListView1->topLevelItemCount() != Clienti)
                    std::printf("the list holds %d clients\n", r.ListView1->topLevelItemCount());
                r.ListView1->clearSelection();
                r.close();
            }
        });
        clock.start();
        f.MostraElencoClienti();
        times.push_back(ms);
        // The closed window is deleted once the program's event loop runs again, while the user
        // looks at the client: not inside the next list's time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path() + QStringLiteral("/config"));
    Regional::setCurrent(Regional::italian());
    // No question may appear; the notice after the invoices are rewritten is expected.
    MsgBoxSeam::enable();

    const QString path = QDir(dir.path()).filePath(QStringLiteral("brevalto.mdb"));
    std::printf("Generating %d invoices over %d years and %d clients...\n", Fatture, Anni, Clienti);
    GeneraDatabase(path, Fatture, Anni, Clienti);
    if (!ApriDatabase(path)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 2;
    }
    centoFatture();

    bool ok = true;

    // Opening the window: it is built and loads the newest client.
    ok &= Report("open the client window",
                 MedianMs(
                     21,
                     [] {
                         frmClienti::discard();
                         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                     },
                     [] {
                         frmClienti::instance().show();
                         QCoreApplication::processEvents();
                     }),
                 OpenTargetMs);

    frmClienti& f = frmClienti::instance();
    f.show();
    QCoreApplication::processEvents();

    ok &= Report("load a client", MedianMs(Runs, [&f] { mostra(f, ClienteMedio); }), StepTargetMs);

    const char* nomi[] = {"Primo", "previous", "next", "Ultimo"};
    for (int i = 0; i < 4; ++i) {
        const QString what = QStringLiteral("navigate: %1").arg(QLatin1String(nomi[i]));
        ok &= Report(qPrintable(what),
                     MedianMs(
                         Runs, [&f] { mostra(f, ClienteMedio); }, [&f, i] { f.cmd_Click(i); }),
                     StepTargetMs);
    }

    ok &= Report("every client into the results window", elencoMs(f), ListTargetMs);

    // The middle client changed in turn to two surnames, each change carried into its invoices.
    mostra(f, ClienteMedio);
    f.cmd_Click(5);
    int turno = 0;
    ok &= Report("a change into the client's 100 invoices",
                 MedianMs(
                     Runs,
                     [&f, &turno] {
                         f.ImpostaTesto(CampoCliente::Cognome,
                                        (turno++ % 2) ? QStringLiteral("Rossi") : QStringLiteral("Rossi Bis"));
                     },
                     [&f] { f.AggiornaFattureCliente(); }),
                 InvoicesTargetMs);
    Recordset rs;
    rs.Open(QStringLiteral("SELECT COUNT(*) FROM Fatture WHERE Numero_Cliente=? AND Cognome_Ragione_Sociale=?"),
            {ClienteMedio, f.Testo(CampoCliente::Cognome)});
    if (rs.ValueAt(0).toInt() != FattureDelCliente) {
        std::printf("the change reached %d invoices\n", rs.ValueAt(0).toInt());
        ok = false;
    }
    rs.Close();

    for (const ShownMessage& m : MsgBoxSeam::shown()) {
        if (m.text != QLatin1String("Aggiornamento riuscito.")) {
            std::printf("unexpected message: %s\n", qPrintable(m.text));
            ok = false;
        }
    }
    frmClienti::discard();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ChiudiDatabase();
    std::printf(ok ? "All targets met.\n" : "Some targets missed.\n");
    return ok ? 0 : 1;
}
