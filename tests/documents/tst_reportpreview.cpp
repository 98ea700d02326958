#include "support/FileSizeLimit.h"
#include "support/ModalDriver.h"
#include "support/TestEnv.h"

#include "ReportFixture.h"
#include "documents/ReportPreview.h"
#include "platform/FormUtil.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QRegularExpression>

// The print preview of an invoice: its window, its one A4 page, and printing from it.
class TestReportPreview : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    void window()
    {
        ReportPreview preview(reportFor(2));
        preview.show();
        QCoreApplication::processEvents();
        QCOMPARE(preview.windowTitle(), QStringLiteral("Anteprima di stampa"));
        QVERIFY(qAbs(LarghezzaEsterna(&preview) - 13000) <= 15);
        QVERIFY(qAbs(AltezzaEsterna(&preview) - 10000) <= 15);
        const QPageLayout page = preview.printer()->pageLayout();
        QCOMPARE(page.pageSize().id(), QPageSize::A4);
        QCOMPARE(page.orientation(), QPageLayout::Portrait);
        QCOMPARE(page.margins(QPageLayout::Point), QMarginsF(50, 50, 50, 50));
        auto* pages = preview.findChild<QPrintPreviewWidget*>();
        QVERIFY(pages);
        QCOMPARE(pages->pageCount(), 1);
    }

    // What the user prints from the preview is the invoice, on one page.
    void printsTheInvoice()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stampa.pdf"));
        ReportPreview preview(reportFor(1));
        preview.printer()->setOutputFormat(QPrinter::PdfFormat);
        preview.printer()->setOutputFileName(path);
        preview.show();
        QCoreApplication::processEvents();
        preview.findChild<QPrintPreviewWidget*>()->print();

        const QString text = pdfText(path);
        for (const char* e : {"Studio Bianchi", "7/2006", "Rossi Mario", "Dedotta R.A. 20% su 100% Imponibile",
                              "Totale Dovuto € 1.330,52"})
            QVERIFY2(text.contains(QString::fromUtf8(e)), qPrintable(text));
        const QString info = popplerOutput(QStringLiteral("pdfinfo"), {path});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
        QVERIFY2(info.contains(QLatin1String("(A4)")), qPrintable(info));
    }

    // Printed to a PDF file on a full disk, the file is cut short: the file already there stays
    // as it was, nothing is left beside it, and the user is told why.
    void pdfOnAFullDisk()
    {
        const QString path = env->folder() + QStringLiteral("/stampa.pdf");
        TestEnv::writeFile(path, "stampa precedente");
        const QStringList before = QDir(env->folder()).entryList(QDir::Files | QDir::Hidden);
        ReportPreview preview(reportFor(1));
        preview.printer()->setOutputFormat(QPrinter::PdfFormat);
        preview.printer()->setOutputFileName(path);
        preview.show();
        QCoreApplication::processEvents();
        {
            FileSizeLimit disk(4096);
            preview.findChild<QPrintPreviewWidget*>()->print();
        }
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        const ShownMessage shown = MsgBoxSeam::shown().constFirst();
        QVERIFY2(shown.text.startsWith(QStringLiteral("Impossibile eseguire la stampa.\r\n")), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(path), qPrintable(shown.text));
        QCOMPARE(shown.icon(), int(vbCritical));
        QCOMPARE(TestEnv::readFile(path), QByteArray("stampa precedente"));
        QCOMPARE(QDir(env->folder()).entryList(QDir::Files | QDir::Hidden), before);
        QCOMPARE(preview.printer()->outputFileName(), path);
    }

    // The preview is modal and the call returns when the user closes it.
    void shownModally()
    {
        ModalDriver& driver = env->modal();
        QString title;
        bool modal = false;
        driver.push([&](QWidget* window) {
            title = window->windowTitle();
            modal = window->isModal();
            window->close();
        });
        ShowReportPreview(reportFor(1));
        QCOMPARE(driver.seen().size(), 1);
        QCOMPARE(title, QStringLiteral("Anteprima di stampa"));
        QVERIFY(modal);
        QCOMPARE(driver.pending(), 0);
    }
};

BREVALTO_TEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
