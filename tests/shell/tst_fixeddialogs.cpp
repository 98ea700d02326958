#include "support/TestEnv.h"

#include "clients/frmCalcolaCF.h"
#include "clients/frmCercaCliente.h"
#include "documents/frmIntestazioneFatture.h"
#include "invoices/frmArticoloEsenzione.h"
#include "invoices/frmImpostazioni.h"
#include "listings/frmSelectYear.h"
#include "platform/MsgBox.h"
#include "shell/DialogAggiornamento.h"
#include "shell/frmAbout.h"
#include "shell/frmAutore.h"
#include "shell/frmGestioneDatabase.h"
#include "shell/frmRipristinaBackup.h"

#include <QWindow>

#include <functional>

// The fixed dialogs, as the desktop's window manager is told of them: a dialog with a title and a
// close button, without minimise or maximise buttons, whose size cannot be changed.
class TestFixedDialogs : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    template <typename T>
    static std::function<QWidget*()> loaded()
    {
        return [] { return &T::instance(); };
    }
    template <typename T>
    static std::function<void()> unloader()
    {
        return [] { T::discard(); };
    }

    struct Dialog {
        std::function<QWidget*()> load;
        std::function<void()> unload;
    };

    static Dialog dialog(const QString& name)
    {
        const QHash<QString, Dialog> all = {
            {"frmSelectYear", {loaded<frmSelectYear>(), unloader<frmSelectYear>()}},
            {"frmCalcolaCF", {loaded<frmCalcolaCF>(), unloader<frmCalcolaCF>()}},
            {"frmCercaCliente", {loaded<frmCercaCliente>(), unloader<frmCercaCliente>()}},
            {"frmArticoloEsenzione", {loaded<frmArticoloEsenzione>(), unloader<frmArticoloEsenzione>()}},
            {"frmImpostazioni", {loaded<frmImpostazioni>(), unloader<frmImpostazioni>()}},
            {"DialogAggiornamento", {loaded<DialogAggiornamento>(), unloader<DialogAggiornamento>()}},
            {"frmAbout", {loaded<frmAbout>(), unloader<frmAbout>()}},
            {"frmAutore", {loaded<frmAutore>(), unloader<frmAutore>()}},
            {"frmGestioneDatabase", {loaded<frmGestioneDatabase>(), unloader<frmGestioneDatabase>()}},
            {"frmRipristinaBackup", {loaded<frmRipristinaBackup>(), unloader<frmRipristinaBackup>()}},
            {"frmIntestazioneFatture", {loaded<frmIntestazioneFatture>(), unloader<frmIntestazioneFatture>()}},
        };
        return all.value(name);
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->openDatabase();
    }

    void cleanup() { env.reset(); }

    void noMinimiseNorMaximiseAndAFixedSize_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"frmSelectYear", "frmCalcolaCF", "frmCercaCliente", "frmArticoloEsenzione",
                                 "frmImpostazioni", "DialogAggiornamento", "frmAbout", "frmAutore",
                                 "frmGestioneDatabase", "frmRipristinaBackup", "frmIntestazioneFatture"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void noMinimiseNorMaximiseAndAFixedSize()
    {
        QFETCH(QString, name);
        const Dialog d = dialog(name);
        QWidget* w = d.load();
        MsgBoxSeam::clear();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));

        // What the window system receives, after Qt has completed the flags.
        QWindow* handle = w->windowHandle();
        QVERIFY(handle);
        const Qt::WindowFlags flags = handle->flags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!handle->minimumSize().isEmpty());
        QCOMPARE(handle->minimumSize(), handle->maximumSize());
        QCOMPARE(w->size(), handle->minimumSize());

        w->hide();
        d.unload();
    }
};

BREVALTO_TEST_MAIN(TestFixedDialogs)
#include "tst_fixeddialogs.moc"
