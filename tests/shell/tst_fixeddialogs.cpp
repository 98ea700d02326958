#include "support/TestEnv.h"
#include "support/WindowLayout.h"

#include "clients/frmCalcolaCF.h"
#include "clients/frmCercaCliente.h"
#include "clients/frmRisultatiRicercaClienti.h"
#include "documents/frmInfoModelli.h"
#include "documents/frmIntestazioneFatture.h"
#include "documents/frmRegister.h"
#include "invoices/frmArticoloEsenzione.h"
#include "invoices/frmImpostazioni.h"
#include "listings/frmRisultatiRicercaFatture.h"
#include "listings/frmSelectYear.h"
#include "platform/MsgBox.h"
#include "platform/frmAttesa.h"
#include "shell/DialogAggiornamento.h"
#include "shell/frmAbout.h"
#include "shell/frmAttesaControlloAggiornamenti.h"
#include "shell/frmAutore.h"
#include "shell/frmGestioneDatabase.h"
#include "shell/frmHelp.h"
#include "shell/frmRipristinaBackup.h"
#include "shell/frmSplash.h"
#include "shell/frmWebService.h"

#include <QWindow>

#include <functional>

// The windows other than the main window and its two child windows: the fixed dialogs as the
// desktop's window manager is told of them (a dialog with a title and a close button, without
// minimise or maximise buttons, whose size cannot be changed), and every window's controls as
// they lie.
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

    static QHash<QString, Dialog> dialogs()
    {
        return {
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
            {"frmHelp", {loaded<frmHelp>(), unloader<frmHelp>()}},
            {"frmInfoModelli", {loaded<frmInfoModelli>(), unloader<frmInfoModelli>()}},
            {"frmRegister", {loaded<frmRegister>(), unloader<frmRegister>()}},
            {"frmRisultatiRicercaFatture",
             {loaded<frmRisultatiRicercaFatture>(), unloader<frmRisultatiRicercaFatture>()}},
            {"frmRisultatiRicercaClienti",
             {loaded<frmRisultatiRicercaClienti>(), unloader<frmRisultatiRicercaClienti>()}},
            {"frmWebService", {loaded<frmWebService>(), unloader<frmWebService>()}},
            {"frmSplash", {loaded<frmSplash>(), unloader<frmSplash>()}},
            {"frmAttesa", {loaded<frmAttesa>(), unloader<frmAttesa>()}},
            {"frmAttesaControlloAggiornamenti",
             {loaded<frmAttesaControlloAggiornamenti>(), unloader<frmAttesaControlloAggiornamenti>()}},
        };
    }

    static Dialog dialog(const QString& name) { return dialogs().value(name); }

    // The window loaded and on screen; a message its loading shows is not what these tests look at.
    static QWidget* shown(const Dialog& d)
    {
        QWidget* w = d.load();
        MsgBoxSeam::clear();
        w->show();
        if (!QTest::qWaitForWindowExposed(w))
            QTest::qFail("the window is not shown", __FILE__, __LINE__);
        return w;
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
        QWidget* w = shown(d);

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

    // Each control inside its parent and clear of the others, on every tab, but where the
    // window's design lays them so.
    void controlsInsideAndApart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("outside");
        QTest::addColumn<QStringList>("overlapping");
        const QStringList none;
        for (const char* name : {"frmSelectYear", "frmCalcolaCF", "frmImpostazioni", "DialogAggiornamento",
                                 "frmGestioneDatabase", "frmRipristinaBackup", "frmIntestazioneFatture", "frmRegister",
                                 "frmRisultatiRicercaFatture", "frmRisultatiRicercaClienti", "frmAttesa",
                                 "frmAttesaControlloAggiornamenti"})
            QTest::newRow(name) << QString::fromLatin1(name) << none << none;
        // The options stand closer than they are high.
        QTest::newRow("frmArticoloEsenzione") << "frmArticoloEsenzione" << none
                                              << QStringList({"Option1 / Option2", "Option2 / Option3"});
        // In the author's window the right-aligned version starts under the "4". The product name
        // laid out over two labels, the second 240 twips lower and indented, keeps them apart: a
        // line of Comic Neue is less high than that.
        QTest::newRow("frmAbout") << "frmAbout" << none << none;
        QTest::newRow("frmAutore") << "frmAutore" << none << QStringList{"Label6 / lblversion"};
        // The heading's lower edge under the list.
        QTest::newRow("frmCercaCliente") << "frmCercaCliente" << none << QStringList{"Label1 / ListView1"};
        // The title bar and its line reach past the note's right edge; the "X" lies on the title.
        QTest::newRow("frmHelp") << "frmHelp" << QStringList({"LabelTitolo", "Label4", "Line1"})
                                 << QStringList({"LabelTitolo / Label4", "LabelTitolo / Line1", "Label4 / Line1"});
        QTest::newRow("frmInfoModelli") << "frmInfoModelli" << none << QStringList{"LabelTitolo / Label6"};
        // The tool band as wide as the whole window, its right end under the border.
        QTest::newRow("frmWebService") << "frmWebService" << QStringList{"CoolBar1"} << none;
        // The version and the message on the picture.
        QTest::newRow("frmSplash") << "frmSplash" << none
                                   << QStringList({"Picture1 / lblversion", "Picture1 / LabelAttesa"});
    }

    // Every control, shown or not, drawn in one of the program's fonts, whatever else the machine
    // has installed.
    void controlsInTheProgramsFonts_data()
    {
        QTest::addColumn<QString>("name");
        QStringList names = dialogs().keys();
        names.sort();
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << name;
    }

    void controlsInTheProgramsFonts()
    {
        QFETCH(QString, name);
        const Dialog d = dialog(name);
        QWidget* w = shown(d);
        QCOMPARE(ControlsInOtherFonts(w), QStringList());
        w->hide();
        d.unload();
    }

    void controlsInsideAndApart()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, outside);
        QFETCH(QStringList, overlapping);
        const Dialog d = dialog(name);
        QWidget* w = shown(d);
        QCOMPARE(OnEveryTab(w, [w] { return ControlsOutsideTheirParent(w); }), outside);
        QCOMPARE(OnEveryTab(w, [w] { return OverlappingControls(w); }), overlapping);
        w->hide();
        d.unload();
    }
};

BREVALTO_TEST_MAIN(TestFixedDialogs)
#include "tst_fixeddialogs.moc"
