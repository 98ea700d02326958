#include "support/EnglishDesktop.h"
#include "support/FileDialogView.h"
#include "support/TestEnv.h"
#include "support/UntranslatedTexts.h"

#include "platform/Dialogs.h"
#include "shell/Application.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTimer>

#include <algorithm>
#include <functional>

// The real file dialogs, seam off: a filter's patterns match names whatever their case, as the
// program's filters were written for ("*.JPG" lists logo.jpg), and on a desktop in another
// language they speak Italian.
class TestFileDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    QString folder() const { return env->folder() + "/immagini"; }

    // Opens the dialog on `dir` and, once it lists `rows` entries there, runs `read` on it and
    // cancels it.
    void onDialog(bool save, const QString& filter, const QString& dir, int rows,
                  const std::function<void(QFileDialog*, QAbstractItemView*)>& read)
    {
        QTimer::singleShot(0, this, [rows, read] {
            QElapsedTimer clock;
            clock.start();
            QFileDialog* dialog = nullptr;
            QAbstractItemView* view = nullptr;
            while (clock.elapsed() < 10000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                view = dialog ? dialog->findChild<QAbstractItemView*>(QStringLiteral("listView")) : nullptr;
                if (view && view->model()->rowCount(view->rootIndex()) >= rows)
                    break;
            }
            if (!view) {
                QTest::qFail("no file dialog", __FILE__, __LINE__);
                if (dialog)
                    dialog->reject();
                return;
            }
            read(dialog, view);
            dialog->reject();
        });
        const QString chosen = save ? FileSaveDialog(nullptr, QStringLiteral("Salva"), filter, dir)
                                    : FileOpenDialog(nullptr, QStringLiteral("Apri"), filter, dir);
        if (!chosen.isEmpty())
            QTest::qFail("the dialog was cancelled", __FILE__, __LINE__);
    }

    // The names the dialog lists.
    QStringList listed(bool save, const QString& filter)
    {
        QStringList names;
        onDialog(save, filter, folder(), 2, [&names](QFileDialog*, QAbstractItemView* view) {
            // Let the folder's listing finish.
            QTest::qWait(200);
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                names << view->model()->index(row, 0, view->rootIndex()).data().toString();
        });
        names.sort();
        return names;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        QVERIFY(QDir(env->folder()).mkpath("immagini"));
        for (const char* name : {"logo.jpg", "MARCHIO.Jpg", "foto.JPG", "animato.gif", "note.txt"})
            TestEnv::writeFile(folder() + "/" + name, "x");
        DialogSeam::enable(false);
    }

    void cleanup()
    {
        DialogSeam::enable(true);
        env.reset();
    }

    void patternsIgnoreCase_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }

    void patternsIgnoreCase()
    {
        QFETCH(bool, save);
        QCOMPARE(listed(save, QStringLiteral("Formato jpg (*.jpg)|*.JPG|Formato GIF (*.gif)|*.gif")),
                 QStringList({"MARCHIO.Jpg", "foto.JPG", "logo.jpg"}));
    }

    void italianOnAnEnglishDesktop_data() { patternsIgnoreCase_data(); }

    // On a desktop in another language the dialogs speak Italian, as the program set Qt up: every
    // text Qt asks to have translated, and the sizes and dates of the detail view, which Qt writes
    // as the desktop's language does. Its size and date columns show them whole.
    void italianOnAnEnglishDesktop()
    {
        QFETCH(bool, save);
        if (!OnEnglishDesktop()) {
            RunOnEnglishDesktop("italianOnAnEnglishDesktop");
            return;
        }
        RequireEnglishDesktop();
        UntranslatedTexts untranslated;
        ImpostaItaliano();
        const QString dir = env->folder() + "/documenti";
        QVERIFY(QDir().mkpath(dir + "/archivio"));
        WriteFileModifiedAt(dir + "/logo.jpg", 7536, QDateTime(QDate(2024, 3, 15), QTime(9, 5)));
        WriteFileModifiedAt(dir + "/nota.txt", 1023, QDateTime(QDate(2023, 12, 28), QTime(20, 8)));
        const QString folderDate =
            QFileInfo(dir + "/archivio").lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm"));

        FileDialogView shown;
        onDialog(save, QStringLiteral("Tutti i file (*.*)|*.*"), dir, 3,
                 [&shown](QFileDialog* dialog, QAbstractItemView*) { ReadDetailView(dialog, 3, &shown); });

        QCOMPARE(shown.headers, QStringList({"Nome", "Dimensione", "Tipo", "Data di modifica"}));
        const QList<QStringList> expected = {
            {"archivio", "", "Cartella", folderDate},
            {"logo.jpg", "7,36 KiB", "Immagine JPEG", "15/03/2024 09:05"},
            {"nota.txt", "1.023 byte", "Documento in testo semplice", "28/12/2023 20:08"},
        };
        // In the order of their names, whatever order the dialog keeps from an earlier one.
        std::sort(shown.rows.begin(), shown.rows.end());
        QCOMPARE(shown.rows, expected);
        QCOMPARE(shown.cut.join(QStringLiteral(", ")), QString());
        QCOMPARE(untranslated.texts().join(QLatin1Char('\n')), QString());
    }
};

BREVALTO_TEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
