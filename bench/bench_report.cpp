// The invoice report: printing one invoice, with its captions and a stretched logo, to a PDF file
// in each layout, as the print dialog's PDF printer does, and opening the print preview until its
// page is drawn. Prints each median against its target and exits with 1 when one is missed.

#include "BenchData.h"

#include "base/documents/ReportCaptions.h"
#include "base/platform/Regional.h"
#include "documents/ReportPreview.h"
#include "documents/ReportRenderer.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {
// The number of timed runs for each PDF case; the preview case passes its own count of 21.
constexpr int Runs = 101;
// Both targets are in milliseconds and are compared by Report with the median of each case.
constexpr double PdfTargetMs = 30.0;
constexpr double PreviewTargetMs = 150.0;

// The invoice fields as column name to text, with amounts already written in the Italian way; the
// "Pagamento" value carries CR LF breaks inside one field.
const QHash<QString, QString> fattura = {
    {"Numero_Fattura", "127"},
    {"Anno", "2024"},
    {"Cognome_Ragione_Sociale", "Rossi Costruzioni S.r.l."},
    {"Codice_Fiscale", "01234567890"},
    {"Partita_IVA", "01234567890"},
    {"Indirizzo", "Via Roma 1"},
    {"CAP", "20100"},
    {"Città", "Milano"},
    {"Provincia", "MI"},
    {"Prestazione1", "Progettazione esecutiva delle opere strutturali"},
    {"Importo1", "€ 12.000,00"},
    {"Prestazione2", "Direzione lavori"},
    {"Importo2", "€ 4.500,00"},
    {"Prestazione3", "Collaudo statico"},
    {"Importo3", "€ 1.800,00"},
    {"Rivalsa", "Sì"},
    {"Percentuale_Rivalsa", "4"},
    {"Importo_Rivalsa", "€ 732,00"},
    {"Imponibile", "€ 19.032,00"},
    {"Aliquota_IVA", "22"},
    {"Imposta_IVA", "€ 4.187,04"},
    {"Spese", "Sì"},
    {"Importo_Spese", "€ 120,00"},
    {"Articolo_Esenzione", "Art. 15 DPR 633/72"},
    {"Totale_Fattura", "€ 23.339,04"},
    {"Ritenuta", "Sì"},
    {"Percentuale_Ritenuta", "20"},
    {"Ritenuta_Su", "100"},
    {"Importo_Ritenuta", "€ 3.806,40"},
    {"Importo_Netto", "€ 19.532,64"},
    {"Pagamento", "Banca Esempio\r\nABI: 01234\r\nCAB: 56789\r\nC/C: 000123456789"},
};

// The issuing firm's own data, composed into the captions together with the invoice fields.
const QHash<QString, QString> intestazione = {
    {"Nome_Azienda", "Studio Tecnico Bianchi"},
    {"Descrizione_Attività", "Ingegneria civile e strutturale"},
    {"Indirizzo", "Corso Italia 10, 10121 Torino"},
    {"Telefono", "011 1234567"},
    {"Fax", "011 7654321"},
    {"email", "studio@example.com"},
    {"Codice_Fiscale", "BNCLGU60B02L219Y"},
    {"Partita_IVA", "09876543210"},
};

// A photographic logo of 1600 x 1200 pixels, larger than its frame needs.
QString makeLogo(const QString& folder)
{
    // The red and green gradients and the XOR pattern in blue change from pixel to pixel, so the
    // image is not one flat colour. For example, x = 800 gives a red value of 800 * 255 / 1600 =
    // 127.
    QImage image(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // With Format_RGB32 each scan line is one QRgb per pixel, so the line can be written
        // directly as an array of width entries.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x * 255 / image.width(), y * 255 / image.height(), (x ^ y) & 0xFF);
    }
    const QString path = QDir(folder).filePath(QStringLiteral("logo.jpg"));
    // The image is saved as JPEG with quality 85 on Qt's 0–100 scale.
    image.save(path, "JPG", 85);
    return path;
}
} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used only when the caller has not chosen one, so the benchmark can
    // run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The Italian regional settings are set before any report is composed, so the captions are
    // built with them.
    Regional::setCurrent(Regional::italian());
    // The logo and the PDF are written to this temporary folder, which is removed when dir goes
    // out of scope at the end of main.
    QTemporaryDir dir;
    const QString logoPath = makeLogo(dir.path());
    const QString pdfPath = QDir(dir.path()).filePath(QStringLiteral("fattura.pdf"));

    // Everything a print does before the preview: captions, logo, drawing.
    auto invoice = [&logoPath](int number) {
        const ReportLayout& layout = *ReportLayoutNumber(number);
        QString error;
        return InvoiceReport{&layout,
                             ComposeReportCaptions({ColumnsOf(fattura), ColumnsOf(intestazione),
                                                    QDate(2024, 11, 30), QStringLiteral("Rivalsa INARCASSA")}),
                             LoadReportLogo(layout, logoPath, true, &error)};
    };

    bool ok = true;
    bool written = true;
    for (int number : {1, 2}) {
        const QString what = QStringLiteral("compose, load the logo, print to PDF (DataReport%1)").arg(number);
        // Each run uses a new QPrinter that writes over the same fattura.pdf.
        ok &= Report(qPrintable(what), MedianMs(Runs, [&] {
                         QPrinter printer(QPrinter::HighResolution);
                         printer.setOutputFormat(QPrinter::PdfFormat);
                         printer.setOutputFileName(pdfPath);
                         // Because of &=, a single failed print in any run of either layout is
                         // enough to make written false.
                         written &= PrintReport(printer, invoice(number));
                     }),
                     PdfTargetMs);
    }

    // The report is composed once, outside the timing, so the preview case measures only the
    // window.
    const InvoiceReport report = invoice(1);
    std::unique_ptr<ReportPreview> preview;
    // The first lambda destroys the previous window and lets its pending events run; the second
    // creates and shows a new window and processes events so its page gets drawn.
    ok &= Report("open the print preview, page drawn", MedianMs(
                                                           21,
                                                           [&preview] {
                                                               preview.reset();
                                                               QCoreApplication::processEvents();
                                                           },
                                                           [&preview, &report] {
                                                               preview = std::make_unique<ReportPreview>(report);
                                                               preview->show();
                                                               QCoreApplication::processEvents();
                                                           }),
                 PreviewTargetMs);
    preview.reset();

    // A failed write makes the run fail even when every median met its target.
    if (!written) {
        std::printf("a PDF file could not be written\n");
        ok = false;
    }
    std::printf(ok ? "All targets met.\n" : "Some targets missed.\n");
    // The exit code is 1 when a target was missed or a PDF could not be written, and 0 otherwise.
    return ok ? 0 : 1;
}
