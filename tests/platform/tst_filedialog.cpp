#include "support/TestEnv.h"

#include "platform/Dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTimer>

// The real file dialogs, seam off: a filter's patterns match names whatever their case, as the
// program's filters were written for ("*.JPG" lists logo.jpg).
class TestFileDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    QString folder() const { return env->folder() + "/immagini"; }

    // Opens the dialog, and once it lists the folder reads the names it shows and cancels it.
    QStringList listed(bool save, const QString& filter)
    {
        QStringList names;
        QTimer::singleShot(0, this, [&names] {
            QElapsedTimer clock;
            clock.start();
            QFileDialog* dialog = nullptr;
            QAbstractItemView* view = nullptr;
            while (clock.elapsed() < 10000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                view = dialog ? dialog->findChild<QAbstractItemView*>(QStringLiteral("listView")) : nullptr;
                if (view && view->model()->rowCount(view->rootIndex()) >= 2)
                    break;
            }
            if (!view) {
                QTest::qFail("no file dialog", __FILE__, __LINE__);
                if (dialog)
                    dialog->reject();
                return;
            }
            // Let the folder's listing finish.
            QTest::qWait(200);
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                names << view->model()->index(row, 0, view->rootIndex()).data().toString();
            dialog->reject();
        });
        const QString chosen = save ? FileSaveDialog(nullptr, QStringLiteral("Salva"), filter, folder())
                                    : FileOpenDialog(nullptr, QStringLiteral("Apri"), filter, folder());
        if (!chosen.isEmpty())
            QTest::qFail("the dialog was cancelled", __FILE__, __LINE__);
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
};

BREVALTO_TEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
