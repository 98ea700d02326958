#include "ReportPreview.h"

#include "base/platform/FileCompleto.h"
#include "platform/FileProtetti.h"
#include "platform/FormUtil.h"
#include "platform/MsgBox.h"

#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QScopeGuard>

#include <new>
#include <utility>

namespace {
// A PDF file as a PDF writer ends it: "%%EOF" last, and the cross-reference table where the
// trailer says it starts. A file cut short (a full disk) lacks its end; one that lost bytes on
// the way has its table elsewhere.
bool PdfCompleto(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 dimensione = file.size();
    const qint64 coda = qMin<qint64>(dimensione, 1024);
    if (!file.seek(dimensione - coda))
        return false;
    const QByteArray fine = file.read(coda).trimmed();
    const qsizetype inizio = fine.lastIndexOf("startxref");
    if (!fine.endsWith("%%EOF") || inizio < 0)
        return false;
    const qsizetype numero = inizio + qsizetype(sizeof "startxref") - 1;
    bool ok = false;
    const qint64 tabella = fine.mid(numero, fine.size() - 5 - numero).trimmed().toLongLong(&ok);
    return ok && tabella >= 0 && tabella < dimensione && file.seek(tabella) && file.read(4) == "xref";
}

// Prints to the PDF file the print dialog named: the file is written beside it and replaces it
// only once complete. False, with the reason for the user in `errore`, when it is not.
bool StampaSuPdf(QPrinter& printer, const InvoiceReport& report, QString* errore)
{
    const QString scelto = printer.outputFileName();
    // The print dialog asked whether to replace a file of that name, but not these.
    if (FileProtetto(scelto)) {
        *errore = AvvisoFileProtetto();
        return false;
    }
    FileCompleto file(scelto);
    if (!file.Apri()) {
        *errore = file.Errore();
        return false;
    }
    bool disegnato = false;
    printer.setOutputFileName(file.PercorsoPerScrittore());
    {
        const auto ripristina = qScopeGuard([&] { printer.setOutputFileName(scelto); });
        disegnato = DrawReport(printer, report);
    }
    if (!disegnato || !file.Concludi(PdfCompleto)) {
        *errore = file.Errore();
        return false;
    }
    return true;
}

// Draws the report on the printer the preview hands over: the preview's own pages, a printer, or
// a PDF file. Printing that fails is told to the user, and answers false.
bool Stampa(QPrinter& printer, const InvoiceReport& report)
{
    QString errore;
    bool stampato = false;
    try {
        // The preview draws through a picture engine; printing to a file through the PDF engine.
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()
            && printer.paintEngine()->type() != QPaintEngine::Picture) {
            stampato = StampaSuPdf(printer, report, &errore);
        } else {
            stampato = DrawReport(printer, report);
        }
    } catch (const std::bad_alloc&) {
        // Out of memory: nothing printed, and the program goes on.
    }
    if (!stampato)
        MsgBox(QStringLiteral("Impossibile eseguire la stampa.") + (errore.isEmpty() ? QString() : vbCrLf + errore),
               vbCritical);
    return stampato;
}
} // namespace

ReportPreview::ReportPreview(InvoiceReport report, QWidget* parent)
    : QPrintPreviewDialog(&reportPrinter, parent)
    , m_report(std::move(report))
{
    setWindowTitle(QStringLiteral("Anteprima di stampa"));
    if (m_report.layout)
        SetUpReportPage(reportPrinter, *m_report.layout);
    ImpostaDimensioneEsterna(this, 13000, 10000);
    // Drawn for the preview and again on the printer the user prints to; always one page.
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { m_stampaFallita = !Stampa(*target, m_report); });
}

void ReportPreview::done(int result)
{
    // Qt closes the preview once it has printed; a print that failed leaves it open, so that the
    // user prints again from it, to another file or printer.
    if (result == QDialog::Accepted && std::exchange(m_stampaFallita, false))
        return;
    QPrintPreviewDialog::done(result);
}

namespace {
std::function<void(const InvoiceReport&)>& previewHandler()
{
    static std::function<void(const InvoiceReport&)> handler;
    return handler;
}
} // namespace

void SetReportPreviewHandler(std::function<void(const InvoiceReport&)> handler)
{
    previewHandler() = std::move(handler);
}

void ShowReportPreview(const InvoiceReport& report, QWidget* parent)
{
    if (previewHandler()) {
        previewHandler()(report);
        return;
    }
    ReportPreview preview(report, parent);
    preview.exec();
}
