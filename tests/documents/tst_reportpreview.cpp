#include "support/EnglishDesktop.h"
#include "support/FileDialogView.h"
#include "support/FileSizeLimit.h"
#include "support/FolderInOtherCapitals.h"
#include "support/ModalDriver.h"
#include "support/TestEnv.h"
#include "support/UntranslatedTexts.h"

#include "ReportFixture.h"
#include "base/clients/Comuni.h"
#include "base/documents/PrintConf.h"
#include "base/platform/AppInfo.h"
#include "documents/ReportPreview.h"
#include "platform/FormUtil.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"
#include "shell/Application.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace {
const QString Rifiuto = QStringLiteral(
    "Impossibile eseguire la stampa.\r\nIl documento non può sostituire il modello o il database in uso, il backup o "
    "il database dei comuni: scegliere un altro nome.");
}

// The print preview of an invoice: its window, its one A4 page, and printing from it.
class TestReportPreview : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    QString file(const QString& name) const { return env->folder() + QLatin1Char('/') + name; }

    // The program's own files in the test's folder: the open database, the template named in
    // print.conf, the backup (copia.bak) and the towns database, each holding its own bytes.
    void layOutTheProgramsFiles()
    {
        env->openDatabase();
        Holders().txtDatabaseRoute->setText(env->dbPath());
        QVERIFY(QDir().mkpath(ProgramPath(QStringLiteral("modelli"))));
        TestEnv::writeFile(ProgramPath(QStringLiteral("modelli/fattura.rtf")), "{\\rtf1 modello}");
        QString error;
        QVERIFY2(ScriviPrintConf(ProgramPath(QStringLiteral("modelli/fattura.rtf")), &error), qPrintable(error));
        TestEnv::writeFile(file(QStringLiteral("copia.bak")), "backup");
        Holders().txtDestinazioneBackup->setText(file(QStringLiteral("copia.bak")));
        TestEnv::writeFile(PercorsoComuni(), "comuni");
    }

    // Every file of the test's folder and below it, with its bytes.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> result;
        const QDir folder(env->folder());
        for (const QString& name : {QString(), QStringLiteral("modelli"), QStringLiteral("cartella")}) {
            const QDir dir(folder.filePath(name));
            for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden))
                result.insert(folder.relativeFilePath(dir.filePath(f)), TestEnv::readFile(dir.filePath(f)));
        }
        return result;
    }

    // The preview's print command: Qt's print dialog, where the user types `path` as the PDF
    // file and presses OK, agreeing to replace a file of that name.
    void printFromTheDialog(ReportPreview& preview, const QString& path)
    {
        ModalDriver& driver = env->modal();
        driver.push([path](QWidget* dialog) {
            QVERIFY(qobject_cast<QPrintDialog*>(dialog));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            QVERIFY(name && name->isEnabled());
            name->setText(path);
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        if (QFile::exists(path)) {
            driver.push([](QWidget* question) {
                auto* box = qobject_cast<QMessageBox*>(question);
                QVERIFY(box);
                QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            });
        }
        const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        for (QAction* action : preview.findChildren<QAction*>()) {
            if (action->text() == print) {
                action->trigger();
                return;
            }
        }
        QFAIL("the preview has no print command");
    }

    // Prints what the preview shows to the PDF file `path`, as its printer button does once the
    // print dialog chose a file.
    static void printToPdf(ReportPreview& preview, const QString& path)
    {
        preview.printer()->setOutputFormat(QPrinter::PdfFormat);
        preview.printer()->setOutputFileName(path);
        preview.show();
        QCoreApplication::processEvents();
        preview.findChild<QPrintPreviewWidget*>()->print();
    }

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
        printToPdf(preview, path);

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

    // A PDF file named like one of the program's own files, however the name reaches it, is
    // refused: the user is told, and nothing is written. A second name of the file itself (a hard
    // link, as another spelling on a drive that ignores case) is the file.
    void pdfNeverReplacesTheProgramsFiles_data()
    {
        QTest::addColumn<QString>("target"); // in the test's folder
        QTest::newRow("the open database") << "brevalto.mdb";
        QTest::newRow("the database's write-ahead log") << "brevalto.mdb-wal";
        QTest::newRow("the database named with ./") << "./cartella/../brevalto.mdb";
        QTest::newRow("a link to the database") << "<link>";
        QTest::newRow("the template in use") << "modelli/fattura.rtf";
        QTest::newRow("the backup") << "copia.bak";
        QTest::newRow("the backup set as a folder") << "<backup folder>";
        QTest::newRow("the towns database") << "Comuni.mdb";
        QTest::newRow("the towns database's journal") << "Comuni.mdb-journal";
        QTest::newRow("a hard link to the open database") << "<hard link>brevalto.mdb";
        QTest::newRow("a hard link to the template") << "<hard link>modelli/fattura.rtf";
        QTest::newRow("a hard link to the backup") << "<hard link>copia.bak";
        QTest::newRow("a hard link to the towns database") << "<hard link>Comuni.mdb";
        QTest::newRow("a link to where the database's log would be") << "<dangling link>brevalto.mdb-wal";
        // On a drive that ignores case these name SQLite's files beside the database.
        QTest::newRow("the database's log in capitals") << "BREVALTO.MDB-WAL";
        QTest::newRow("the database's journal in capitals, in a folder named with ..")
            << "cartella/../Brevalto.Mdb-Journal";
        // A file of its own under a name that differs from a protected one only in case: on a
        // FAT drive read through a driver that gives each spelling its own inode, it is that file.
        QTest::newRow("a separate file named like the open database in capitals") << "<separate>BREVALTO.MDB";
        QTest::newRow("a separate file named like the template in capitals") << "<separate>modelli/FATTURA.rtf";
        QTest::newRow("a separate file named like the backup in capitals") << "<separate>Copia.Bak";
        QTest::newRow("a separate file named like the towns database in capitals, in a folder named with ..")
            << "<separate>cartella/../COMUNI.MDB";
    }

    void pdfNeverReplacesTheProgramsFiles()
    {
        QFETCH(QString, target);
        layOutTheProgramsFiles();
        QVERIFY(QDir().mkpath(file(QStringLiteral("cartella"))));
        QString path = file(target);
        const QLatin1String hardLink("<hard link>");
        const QLatin1String danglingLink("<dangling link>");
        const QLatin1String separate("<separate>");
        if (target == QLatin1String("<link>")) {
            path = file(QStringLiteral("collegamento.pdf"));
            QVERIFY(QFile::link(env->dbPath(), path));
        } else if (target.startsWith(hardLink)) {
            path = file(QStringLiteral("collegamento.pdf"));
            TestEnv::hardLink(file(target.mid(hardLink.size())), path);
        } else if (target.startsWith(danglingLink)) {
            path = file(QStringLiteral("collegamento.pdf"));
            QVERIFY(QFile::link(file(target.mid(danglingLink.size())), path));
        } else if (target.startsWith(separate)) {
            path = file(target.mid(separate.size()));
            TestEnv::writeFile(path, "un altro file");
        } else if (target == QLatin1String("<backup folder>")) {
            // The backup goes into the folder, under the database's name.
            Holders().txtDestinazioneBackup->setText(file(QStringLiteral("cartella")));
            path = file(QStringLiteral("cartella/brevalto.mdb"));
            TestEnv::writeFile(path, "backup nella cartella");
        }
        const QMap<QString, QByteArray> before = files();

        ReportPreview preview(reportFor(1));
        printToPdf(preview, path);

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), Rifiuto);
        QCOMPARE(MsgBoxSeam::shown().constFirst().icon(), int(vbCritical));
        QCOMPARE(files(), before);
        QCOMPARE(preview.printer()->outputFileName(), path);
        QCOMPARE(BaseTestEnv::column(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'Fatture'")),
                 QStringList{"1"});
    }

    // On a FAT drive read through a driver that gives each spelling of a name its own file number,
    // "PROG" is the program's folder "prog": a PDF file named there like one of the program's own
    // files is refused as in "prog", whether that folder was made or not; a real office's other
    // names are printed to.
    void pdfThroughTheProgramsFolderInOtherCapitals_data() { othercapitals::addRows(false); }

    void pdfThroughTheProgramsFolderInOtherCapitals()
    {
        QFETCH(QString, destination);
        QFETCH(bool, refused);
        othercapitals::layOut(*env);
        const QString path = othercapitals::prepare(*env, destination);
        QMap<QString, QByteArray> before = othercapitals::files(*env);

        ReportPreview preview(reportFor(1));
        printToPdf(preview, path);

        if (refused) {
            QCOMPARE(MsgBoxSeam::shown().size(), 1);
            QCOMPARE(MsgBoxSeam::lastText(), Rifiuto);
        } else {
            QVERIFY(MsgBoxSeam::shown().isEmpty());
            QVERIFY2(pdfText(path).contains(QStringLiteral("Rossi Mario")), qPrintable(pdfText(path)));
            before.insert(QDir(env->folder()).relativeFilePath(path), TestEnv::readFile(path));
        }
        QCOMPARE(othercapitals::files(*env), before);
    }

    // From the print dialog: the PDF refused, the preview stays open and its print dialog prints
    // the invoice to another file.
    void aRefusedPdfLeavesThePreviewOpen()
    {
        layOutTheProgramsFiles();
        const QMap<QString, QByteArray> before = files();
        ReportPreview preview(reportFor(1));
        preview.printer()->setOutputFormat(QPrinter::PdfFormat);
        preview.show();
        QCoreApplication::processEvents();

        printFromTheDialog(preview, env->dbPath());
        QCOMPARE(env->modal().seen().size(), 2);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), Rifiuto);
        QCOMPARE(files(), before);
        QVERIFY(preview.isVisible());

        const QString pdf = file(QStringLiteral("fattura.pdf"));
        printFromTheDialog(preview, pdf);
        QCOMPARE(env->modal().seen().size(), 3);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QVERIFY2(pdfText(pdf).contains(QStringLiteral("Rossi Mario")), qPrintable(pdfText(pdf)));
        QVERIFY(!preview.isVisible());
        QCOMPARE(preview.result(), int(QDialog::Accepted));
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

    // On a desktop in another language, the dialogs the preview opens speak Italian, as the
    // program set Qt up: the print dialog and its options, its message on a wrong list of pages,
    // the dialog of its output file, the printer's properties and the page setup. Every text Qt
    // asks to have translated is, and the output file's size and date read in the Italian form.
    void dialogsSpeakItalianOnAnEnglishDesktop()
    {
        if (!OnEnglishDesktop()) {
            RunOnEnglishDesktop("dialogsSpeakItalianOnAnEnglishDesktop");
            return;
        }
        RequireEnglishDesktop();
        UntranslatedTexts untranslated;
        ImpostaItaliano();
        // A platform theme's own file dialog (GTK's, behind the print dialog's "...") would speak
        // the desktop's language: none is used.
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
        const QString output = env->folder() + QStringLiteral("/fattura.pdf");
        WriteFileModifiedAt(output, 1023, QDateTime(QDate(2024, 3, 15), QTime(9, 5)));

        ReportPreview preview(reportFor(1));
        preview.show();
        QCoreApplication::processEvents();
        ModalDriver& driver = env->modal();
        QMap<QString, QString> options;
        QString pagesTip;
        QStringList message;
        FileDialogView outputFolder;
        QStringList tabs;
        driver.push([&](QWidget* window) {
            auto* dialog = qobject_cast<QPrintDialog*>(window);
            QVERIFY(dialog);
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("&Opzioni >>"))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
            options.insert(QStringLiteral("duplex"), dialog->findChild<QGroupBox*>(QStringLiteral("duplex"))->title());
            for (const char* name : {"noDuplex", "duplexLong", "duplexShort", "pagesRadioButton"})
                options.insert(QLatin1String(name), dialog->findChild<QRadioButton*>(QLatin1String(name))->text());
            auto* pages = dialog->findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
            pagesTip = pages->toolTip();

            // The output file's dialog opens on its folder.
            auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            file->setText(output);
            QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("fileBrowser")), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("properties")), Qt::LeftButton);
            // A list of pages is taken for a printer of the print system only, not for a PDF file,
            // the one printer here: it is offered by hand, as a printer would, to see the message on
            // a wrong list. The file is a new one, which the dialog does not ask to replace.
            file->setText(env->folder() + QStringLiteral("/nuova.pdf"));
            auto* pageList = dialog->findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
            pageList->setEnabled(true);
            QTest::mouseClick(pageList, Qt::LeftButton);
            QVERIFY(pageList->isChecked());
            pages->setText(QStringLiteral("due"));
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            dialog->reject();
        });
        driver.push([&](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            QVERIFY(dialog);
            ReadDetailView(dialog, 1, &outputFolder);
            dialog->reject();
        });
        driver.push([&](QWidget* window) {
            auto* properties = window->findChild<QTabWidget*>(QStringLiteral("tabs"));
            QVERIFY(properties);
            for (int tab = 0; tab < properties->count(); ++tab)
                tabs << properties->tabText(tab);
            qobject_cast<QDialog*>(window)->reject();
        });
        driver.push([&](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            QVERIFY(box);
            message << box->windowTitle() << box->text();
            box->accept();
        });
        driver.push([](QWidget* window) {
            QVERIFY(qobject_cast<QPageSetupDialog*>(window));
            qobject_cast<QDialog*>(window)->reject();
        });
        auto action = [&preview](const QString& text) {
            for (QAction* a : preview.findChildren<QAction*>()) {
                if (a->text() == text)
                    return a;
            }
            return static_cast<QAction*>(nullptr);
        };
        QVERIFY(action(QStringLiteral("Stampa")) && action(QStringLiteral("Impostazione pagina")));
        action(QStringLiteral("Stampa"))->trigger();
        action(QStringLiteral("Impostazione pagina"))->trigger();
        QCOMPARE(driver.pending(), 0);

        const QMap<QString, QString> italian = {
            {"duplex", "Stampa fronte/retro"},
            {"noDuplex", "Disattivata"},
            {"duplexLong", "Rilegatura sul lato lungo"},
            {"duplexShort", "Rilegatura sul lato corto"},
            {"pagesRadioButton", "Pagine"},
        };
        QCOMPARE(options, italian);
        QCOMPARE(pagesTip, QStringLiteral("Pagine o intervalli di pagine separati da virgole; un intervallo è dato da "
                                          "due numeri separati da un trattino. Ad esempio, 3,5-7,9 stampa le pagine "
                                          "3, 5, 6, 7 e 9."));
        QCOMPARE(message.join(QLatin1Char('\n')), QStringList({"Pagine non valide",
                                       "due non è scritto correttamente. Separare pagine e intervalli con ',', "
                                       "indicare gli intervalli con '-' e fare in modo che non si sovrappongano."})
                                           .join(QLatin1Char('\n')));
        QStringList rows;
        for (const QStringList& row : outputFolder.rows)
            rows << row.join(QStringLiteral(" | "));
        QVERIFY2(rows.contains(QStringLiteral("fattura.pdf | 1.023 byte | Documento PDF | 15/03/2024 09:05")),
                 qPrintable(rows.join(QStringLiteral("; "))));
        QCOMPARE(outputFolder.cut.join(QStringLiteral(", ")), QString());
        QVERIFY2(tabs.contains(QStringLiteral("Avanzate")), qPrintable(tabs.join(", ")));
        QCOMPARE(untranslated.texts().join(QLatin1Char('\n')), QString());
    }
};

BREVALTO_TEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
