// The invoice listings and search on a database of many years: "Elenca tutte le fatture" until
// the list model holds its first screen and until the results window has drawn it, against the
// sqlite3 command-line tool printing the same rows; a search by surname within a year; the memory
// the model, and the results window, take with every invoice listed and scrolled through. Prints
// each figure against its target and exits with 1 when one is missed.

#include "BenchData.h"

#include "base/listings/ElenchiFatture.h"
#include "base/listings/ModelloElencoFatture.h"
#include "base/listings/RigaFattura.h"
#include "base/platform/Database.h"
#include "base/platform/Regional.h"
#include "listings/frmRisultatiRicercaFatture.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>

namespace {
constexpr int Fatture = 100000;
constexpr int Anni = 20;
constexpr int Clienti = 10000;
constexpr int Runs = 21;
// The rows a maximised results window shows at once.
constexpr int RigheSchermo = 50;
constexpr double RicercaTargetMs = 50.0;
constexpr double MemoriaTargetMb = 50.0;

// Reads the first screen as a list view would: every cell of its rows.
void primaSchermata(const ModelloElencoFatture& modello)
{
    const int righe = std::min(RigheSchermo, modello.rowCount());
    for (int r = 0; r < righe; ++r) {
        for (int c = 0; c < modello.columnCount(); ++c)
            modello.data(modello.index(r, c));
    }
}

// "Elenca tutte le fatture" as the listing choice starts it: the results window loaded, filled
// and shown, until it has drawn its first screen.
frmRisultatiRicercaFatture& finestraPrimaSchermata(const SelezioneFatture& selezione)
{
    ElencaRisultati(selezione, QString());
    frmRisultatiRicercaFatture& finestra = frmRisultatiRicercaFatture::instance();
    finestra.resize(1280, 960);
    finestra.show();
    finestra.grab();
    return finestra;
}

// The memory the program holds on its heap, in MB: what a window or a model takes shows as the
// difference, whatever pages earlier work left to be reused.
double memoriaInUsoMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

bool ReportMb(const char* what, double mb, double targetMb)
{
    const bool met = mb <= targetMb;
    std::printf("%-44s %9.1f MB           target %7.1f MB   %s\n", what, mb, targetMb, met ? "ok" : "MISSED");
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Regional::setCurrent(Regional::italian());
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) {
        std::fprintf(stderr, "the sqlite3 command-line tool is not installed (scripts/deps.sh installs it)\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("brevalto.mdb"));
    std::printf("Generating %d invoices over %d years and %d clients...\n", Fatture, Anni, Clienti);
    GeneraDatabase(path, Fatture, Anni, Clienti);
    if (!ApriDatabase(path)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 2;
    }
    bool ok = true;

    // Memory.
    {
        const double prima = memoriaInUsoMb();
        ModelloElencoFatture modello(cnDatabase, QStringLiteral("Rivalsa"));
        modello.carica(SelezioneFatture::tutte());
        primaSchermata(modello);
        const double aperto = memoriaInUsoMb() - prima;
        for (int r = 0; r < modello.rowCount(); ++r) {
            for (int c = 0; c < modello.columnCount(); ++c)
                modello.data(modello.index(r, c));
        }
        std::printf("%-44s %9.1f MB\n", "model of every invoice, first screen", aperto);
        ok &= ReportMb("model of every invoice, scrolled through", memoriaInUsoMb() - prima, MemoriaTargetMb);
    }
    {
        // The window itself, once made and thrown away, so that what Qt loads for any window is
        // counted as the program's own.
        finestraPrimaSchermata(SelezioneFatture::anno(0));
        frmRisultatiRicercaFatture::discard();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double prima = memoriaInUsoMb();
        frmRisultatiRicercaFatture& finestra = finestraPrimaSchermata(SelezioneFatture::tutte());
        std::printf("%-44s %9.1f MB\n", "results window of every invoice, first screen", memoriaInUsoMb() - prima);
        QScrollBar* barra = finestra.ListView1->verticalScrollBar();
        for (int v = 0; v < barra->maximum(); v += barra->pageStep()) {
            barra->setValue(v);
            finestra.ListView1->viewport()->grab();
        }
        ok &= ReportMb("results window, scrolled through", memoriaInUsoMb() - prima, MemoriaTargetMb);
        frmRisultatiRicercaFatture::discard();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The command-line tool prints the rows the listing shows, newest first, to nowhere.
    const QString istruzione = QStringLiteral("SELECT \"%1\" FROM Fatture ORDER BY ID DESC")
                                   .arg(CampiRigaFattura().join(QStringLiteral("\",\"")));
    const double cli = MedianMs(Runs, [&] {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(sqlite3, {QStringLiteral("-readonly"), path, istruzione});
        p.waitForFinished(-1);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            std::fprintf(stderr, "sqlite3 failed\n");
    });
    std::printf("%-44s median %9.3f ms\n", "sqlite3 prints every invoice", cli);
    ok &= Report("list every invoice, first screen", MedianMs(Runs, [&] {
                     ModelloElencoFatture modello(cnDatabase, QStringLiteral("Rivalsa"));
                     modello.carica(SelezioneFatture::tutte());
                     primaSchermata(modello);
                 }),
                 2 * cli);
    ok &= Report("results window of every invoice, drawn",
                 MedianMs(
                     Runs,
                     [] {
                         frmRisultatiRicercaFatture::discard();
                         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                     },
                     [] { finestraPrimaSchermata(SelezioneFatture::tutte()); }),
                 2 * cli);
    frmRisultatiRicercaFatture::discard();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A surname of one of the clients, in a year in the middle: "cognome432" is found in
    // Cognome432 and Cognome4320 to Cognome4329.
    const int anno = QDate::currentDate().year() - Anni / 2;
    const SelezioneFatture ricerca =
        SelezioneFatture::ricerca(CampoRicerca::CognomeRagioneSociale, QStringLiteral("cognome432"), anno);
    qint64 trovate = 0;
    const double cerca = MedianMs(Runs * 5, [&] {
        ModelloElencoFatture modello(cnDatabase, QStringLiteral("Rivalsa"));
        modello.carica(ricerca);
        primaSchermata(modello);
        trovate = modello.numeroFatture();
    });
    std::printf("(the search finds %lld of the year's %d invoices)\n", trovate, Fatture / Anni);
    ok &= trovate > 0;
    ok &= Report("search a surname within a year", cerca, RicercaTargetMs);

    ChiudiDatabase();
    std::printf(ok ? "All targets met.\n" : "Some targets missed.\n");
    return ok ? 0 : 1;
}
