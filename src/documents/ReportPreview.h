#pragma once

#include "documents/ReportRenderer.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include <functional>

class QWidget;

namespace detail {
// Holds the preview's printer so that it outlives the dialog that draws on it.
struct ReportPrinter {
    QPrinter reportPrinter{QPrinter::HighResolution};
};
} // namespace detail

// The print preview of one invoice on one A4 page, captioned "Anteprima di stampa" and sized
// 13000 × 10000 twips. The user prints from it; Qt's print dialog also prints to a PDF file, which
// never replaces the program's own files (FileProtetti.h). A print that fails is told and leaves
// the preview open.
class ReportPreview : private detail::ReportPrinter, public QPrintPreviewDialog {
public:
    explicit ReportPreview(InvoiceReport report, QWidget* parent = nullptr);

    void done(int result) override;

private:
    InvoiceReport m_report;
    bool m_stampaFallita = false;
};

// Shows the preview modally; returns when the user closes it.
void ShowReportPreview(const InvoiceReport& report, QWidget* parent = nullptr);

// Test seam: while a handler is set, ShowReportPreview hands it the report in place of showing the
// preview. An empty handler restores the preview.
void SetReportPreviewHandler(std::function<void(const InvoiceReport&)> handler);
