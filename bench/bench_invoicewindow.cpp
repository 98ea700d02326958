// The invoice window on a database of many years: opening the database with its integrity check,
// opening the window, loading the newest invoice, the proposed number of a new invoice, each
// navigation button and the date check. Prints each median
// against its target and exits with 1 when one is missed.

#include "BenchData.h"

#include "base/platform/Database.h"
#include "base/platform/Regional.h"
#include "invoices/frmBrevalto.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace {
constexpr int Fatture = 100000;
constexpr int Anni = 20;
constexpr int Clienti = 10000;
constexpr int Runs = 201;
constexpr double StepTargetMs = 1.0;
constexpr double OpenTargetMs = 150.0;
constexpr double CheckTargetMs = 500.0;

// Shows the stored invoice with this ID, as the results window does.
void mostra(qint64 id)
{
    rsFatture.Close();
    rsFatture.Open(QStringLiteral("SELECT * FROM Fatture WHERE ID=?"), {id});
    CaricaFattura();
    rsFatture.Close();
}

// The ID of the invoice numbered `numero` in `anno`.
qint64 fattura(int anno, int numero)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT ID FROM Fatture WHERE Anno=? AND Numero_Fattura=?"),
            {anno, QString::number(numero)});
    const qint64 id = rs.EOF_() ? 0 : rs.Value(QStringLiteral("ID")).toLongLong();
    rs.Close();
    return id;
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
    // No message may appear: each would be a failure of the step measured.
    MsgBoxSeam::enable();
    Holders().txtProfessione->setText(QStringLiteral("Rivalsa"));
    Holders().txt_IVA_default->setText(QStringLiteral("20"));

    const QString path = QDir(dir.path()).filePath(QStringLiteral("brevalto.mdb"));
    std::printf("Generating %d invoices over %d years and %d clients...\n", Fatture, Anni, Clienti);
    GeneraDatabase(path, Fatture, Anni, Clienti);
    if (!ApriDatabase(path)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 2;
    }

    bool ok = true;

    // The quick integrity check runs at every opening of the database and before the exit backup.
    ok &= Report("open the database with its integrity check",
                 MedianMs(
                     5, [] { ChiudiDatabase(); }, [&path] { ApriDatabase(path); }),
                 CheckTargetMs);
    ok &= Report("check the database before the exit backup",
                 MedianMs(5, [&path] { DatabaseDelProgramma(path, true); }), CheckTargetMs);
    if (!cnDatabase.isOpen() || cnDatabase.isReadOnly()) {
        std::fprintf(stderr, "%s did not open for writing\n", qPrintable(path));
        return 2;
    }

    // Opening the window: it is built and loads the newest invoice.
    ok &= Report("open the invoice window", MedianMs(
                                                 21,
                                                 [] {
                                                     frmBrevalto::discard();
                                                     QCoreApplication::sendPostedEvents(nullptr,
                                                                                        QEvent::DeferredDelete);
                                                 },
                                                 [] {
                                                     frmBrevalto::instance().show();
                                                     QCoreApplication::processEvents();
                                                 }),
                 OpenTargetMs);

    frmBrevalto& f = frmBrevalto::instance();
    f.show();
    QCoreApplication::processEvents();

    ok &= Report("load the newest invoice", MedianMs(Runs, [&f] { f.CaricaUltimaFattura(); }), StepTargetMs);

    // The proposal is part of starting a new invoice; the cancel in between is not measured.
    ok &= Report("start a new invoice with its proposed number",
                 MedianMs(
                     Runs, [&f] { f.cmdAnnulla_Click(); }, [&f] { f.cmdNuovaFattura_Click(); }),
                 StepTargetMs);
    f.cmdAnnulla_Click();

    // Each button from an invoice in the middle of a middle year, and the year buttons from the
    // first and the last year, where nothing is found.
    const int primoAnno = QDate::currentDate().year() - Anni + 1;
    const int ultimoAnno = QDate::currentDate().year();
    const int annoMedio = primoAnno + Anni / 2;
    const qint64 medio = fattura(annoMedio, Fatture / Anni / 2);
    const char* nomi[] = {"Prima", "previous", "next", "Ultima", "Anno Precedente", "Anno Successivo"};
    for (int i = 0; i < 6; ++i) {
        const QString what = QStringLiteral("navigate: %1").arg(QLatin1String(nomi[i]));
        ok &= Report(qPrintable(what),
                     MedianMs(
                         Runs, [medio] { mostra(medio); }, [&f, i] { f.cmdNavigazione_Click(i); }),
                     StepTargetMs);
    }
    const qint64 primo = fattura(primoAnno, 1);
    const qint64 ultimo = fattura(ultimoAnno, Fatture / Anni);
    ok &= Report("navigate: Anno Precedente, first year",
                 MedianMs(
                     Runs, [primo] { mostra(primo); }, [&f] { f.cmdNavigazione_Click(4); }),
                 StepTargetMs);
    ok &= Report("navigate: Anno Successivo, last year",
                 MedianMs(
                     Runs, [ultimo] { mostra(ultimo); }, [&f] { f.cmdNavigazione_Click(5); }),
                 StepTargetMs);

    // The date check of a new invoice and of an edited one.
    f.cmdNuovaFattura_Click();
    ok &= Report("date check of a new invoice", MedianMs(Runs, [&f] { f.ControllaDataFattura(1); }), StepTargetMs);
    f.cmdAnnulla_Click();
    mostra(medio);
    f.cmdModificaDati_Click();
    ok &= Report("date check of an edited invoice", MedianMs(Runs, [&f] { f.ControllaDataFattura(2); }),
                 StepTargetMs);
    f.cmdAnnulla_Click();

    if (!MsgBoxSeam::shown().isEmpty()) {
        std::printf("unexpected message: %s\n", qPrintable(MsgBoxSeam::shown().first().text));
        ok = false;
    }
    frmBrevalto::discard();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ChiudiDatabase();
    std::printf(ok ? "All targets met.\n" : "Some targets missed.\n");
    return ok ? 0 : 1;
}
