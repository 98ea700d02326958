#include "ReportPreview.h"

#include "platform/FormUtil.h"

#include <QPainter>

ReportPreview::ReportPreview(InvoiceReport report, QWidget* parent)
    : QPrintPreviewDialog(&reportPrinter, parent)
    , m_report(std::move(report))
{
    setWindowTitle(QStringLiteral("Anteprima di stampa"));
    if (m_report.layout)
        SetUpReportPage(reportPrinter, *m_report.layout);
    ImpostaDimensioneEsterna(this, 13000, 10000);
    // Drawn for the preview and again on the printer the user prints to; always one page.
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        QPainter painter(target);
        PaintReport(painter, m_report);
    });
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
