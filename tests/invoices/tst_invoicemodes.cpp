/*
 * Checks how frmBrevalto::ImpostaPulsanti switches buttons, toolbar and note panel for each
 * ModoFattura, how captions map to modes, and that toolbar buttons dispatch by object name. init
 * makes a fresh TestEnv with an open database and cleanup destroys it, so each test takes the
 * window from frmBrevalto::instance in its starting state. state flattens every property the modes
 * switch into a list of strings, so a whole before-and-after comparison is a single QCOMPARE.
 * modeButtons fixes the order of those strings so that two lists line up. Toolbar buttons are
 * addressed 1 to 8 through ToolbarButton and ToolbarImage.
 */
#include "support/TestEnv.h"

#include "base/platform/Convert.h"
#include "base/platform/Database.h"
#include "invoices/frmBrevalto.h"
#include "platform/MsgBox.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>

// The invoice window's modes, held by its hidden mode buttons, and its toolbar.
class TestInvoiceModes : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    static frmBrevalto& window() { return frmBrevalto::instance(); }

    // The buttons that take part in the modes, in a fixed order.
    static QList<QPushButton*> modeButtons(const frmBrevalto& f)
    {
        // The navigation buttons come first, then the command buttons, always in the same order so
        // that state lists compare line by line.
        QList<QPushButton*> b(f.cmdNavigazione.begin(), f.cmdNavigazione.end());
        b << f.cmdNuovaFattura << f.cmdModificaDati << f.StampaWord << f.cmdStampaFattura << f.CheckEmail
          << f.cmdAnnulla << f.cmdChiudi << f.cmdNuovoAnnoFatturazione << f.cmdEliminaFattura << f.cmdCerca;
        return b;
    }

    // Everything the modes switch, as text: the enabled state of each button, the toolbar buttons
    // shown with their captions and images, the note panel.
    static QStringList state(const frmBrevalto& f)
    {
        QStringList s;
        for (const QPushButton* b : modeButtons(f))
            s << b->objectName() + (b->isEnabled() ? " E " : " D ") + b->text();
        for (int i = 1; i <= 8; ++i)
            s << QStringLiteral("toolbar %1 %2 %3 image %4")
                     .arg(i)
                     .arg(f.ToolbarButton(i)->isVisible() ? "S" : "H", f.ToolbarButton(i)->text())
                     .arg(f.ToolbarImage(i));
        // Checked relative to the window, so the result does not depend on the window being shown.
        s << QStringLiteral("FrameNota ") + (f.FrameNota->isVisibleTo(&f) ? "S" : "H");
        return s;
    }

    static QString shownToolbar(const frmBrevalto& f)
    {
        QString shown;
        for (int i = 1; i <= 8; ++i)
            shown += f.ToolbarButton(i)->isVisible() ? '1' : '0';
        return shown;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->openDatabase();
    }

    void cleanup() { env.reset(); }

    void toolbarButtonsWithTheirKeys()
    {
        frmBrevalto& f = window();
        const QStringList keys = {"Nuova Fattura", "Modifica Dati", "Crea file Word", "Stampa Fattura",
                                  "Invia e-mail",  "Annulla",       "Show",           "Chiudi"};
        const QStringList captions = {"Nuova Fattura", "Modifica Dati", "Crea file WORD", "Stampa Fattura",
                                      "e-mail",        "Annulla",       "Elenco",         "Chiudi"};
        for (int i = 1; i <= 8; ++i) {
            // Object names are the keys used for dispatch and can differ from the captions, e.g.
            // key "Show" with caption "Elenco". Button i starts with image i.
            QCOMPARE(f.ToolbarButton(i)->objectName(), keys[i - 1]);
            QCOMPARE(f.ToolbarButton(i)->text(), captions[i - 1]);
            QCOMPARE(f.ToolbarImage(i), i);
            QVERIFY(!f.ToolbarButton(i)->icon().isNull());
        }
        // Nine 48-pixel images, one more than the buttons; image 9 is the one button 2 shows in
        // edit mode.
        QCOMPARE(f.ImageList1.size(), size_t(9));
        for (const QIcon& image : f.ImageList1)
            QCOMPARE(image.availableSizes().value(0), QSize(48, 48));
        QCOMPARE(f.StampaWord->text(), QString("Crea File Word"));
        QCOMPARE(f.cmdStampaFattura->text(), QString("&Stampa Fattura"));
        QCOMPARE(f.CheckEmail->text(), QString("Invia e-mail"));
        QCOMPARE(f.cmdNuovoAnnoFatturazione->text(), QString("Nuovo Anno di Fatturazione"));
        QVERIFY(!f.Frame5->isVisibleTo(&f));
    }

    void eachModeSwitchesTheButtons_data()
    {
        QTest::addColumn<ModoFattura>("mode");
        QTest::addColumn<bool>("navigation");
        QTest::addColumn<bool>("nuova");
        QTest::addColumn<bool>("modifica");
        QTest::addColumn<bool>("others");
        QTest::addColumn<bool>("cerca");
        QTest::addColumn<QString>("toolbar");
        QTest::addColumn<int>("image2");
        QTest::addColumn<bool>("nota");
        // From browse mode; "others" are the delete, print, close, Word and e-mail buttons.
        QTest::newRow("new invoice") << ModoFattura::SalvaFattura << false << true << false << false << false << "10000100" << 2
                                     << true;
        // Edit mode turns navigation and "Modifica Dati" on and gives toolbar button 2 image 9.
        QTest::newRow("edit") << ModoFattura::ModificaDati << true << false << true << false << false << "01000100" << 9 << true;
        QTest::newRow("edit saved") << ModoFattura::AggiornaDati << true << true << true << true << true << "11111111" << 2
                                    << true;
        // Search mode shows only toolbar button 6 and hides the note panel.
        QTest::newRow("search") << ModoFattura::CercaFattura << false << false << false << false << true << "00000100" << 2
                                << false;
        QTest::newRow("search found") << ModoFattura::OK << true << true << true << true << true << "11111111" << 2 << true;
        QTest::newRow("cancel") << ModoFattura::Annulla << true << true << true << true << true << "11111111" << 2 << true;
    }

    void eachModeSwitchesTheButtons()
    {
        QFETCH(ModoFattura, mode);
        QFETCH(bool, navigation);
        QFETCH(bool, nuova);
        QFETCH(bool, modifica);
        QFETCH(bool, others);
        QFETCH(bool, cerca);
        QFETCH(QString, toolbar);
        QFETCH(int, image2);
        QFETCH(bool, nota);
        frmBrevalto& f = window();
        f.ImpostaPulsanti(mode);
        for (QPushButton* b : f.cmdNavigazione)
            QCOMPARE(b->isEnabled(), navigation);
        QCOMPARE(f.cmdNuovaFattura->isEnabled(), nuova);
        QCOMPARE(f.cmdModificaDati->isEnabled(), modifica);
        for (QPushButton* b : {f.cmdEliminaFattura, f.cmdStampaFattura, f.cmdChiudi, f.StampaWord, f.CheckEmail})
            QVERIFY2(b->isEnabled() == others, qPrintable(b->objectName()));
        QCOMPARE(f.cmdCerca->isEnabled(), cerca);
        // In every row the new-year button stays disabled and cmdAnnulla stays enabled.
        QVERIFY(!f.cmdNuovoAnnoFatturazione->isEnabled());
        QVERIFY(f.cmdAnnulla->isEnabled());
        QCOMPARE(shownToolbar(f), toolbar);
        // Button 1 keeps image 1 in every mode; only button 2's image changes.
        QCOMPARE(f.ToolbarImage(1), 1);
        QCOMPARE(f.ToolbarImage(2), image2);
        QCOMPARE(f.FrameNota->isVisibleTo(&f), nota);
    }

    // Each caption names its mode and no other text names one: the window compares captions
    // exactly.
    void captionsNameTheModes_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<std::optional<ModoFattura>>("mode");
        QTest::newRow("browse") << "Nuova Fattura" << std::optional(ModoFattura::NuovaFattura);
        QTest::newRow("new invoice") << "Salva Fattura" << std::optional(ModoFattura::SalvaFattura);
        QTest::newRow("edit") << "Modifica Dati" << std::optional(ModoFattura::ModificaDati);
        QTest::newRow("edit saved") << "Aggiorna Dati" << std::optional(ModoFattura::AggiornaDati);
        QTest::newRow("search") << "Cerca Fattura" << std::optional(ModoFattura::CercaFattura);
        QTest::newRow("search found") << "OK" << std::optional(ModoFattura::OK);
        QTest::newRow("cancel") << "Annulla" << std::optional(ModoFattura::Annulla);
        QTest::newRow("other case") << "salva fattura" << std::optional<ModoFattura>();
        QTest::newRow("ok in small letters") << "ok" << std::optional<ModoFattura>();
        QTest::newRow("empty") << "" << std::optional<ModoFattura>();
        QTest::newRow("client window's caption") << "Salva" << std::optional<ModoFattura>();
    }

    void captionsNameTheModes()
    {
        QFETCH(QString, caption);
        QFETCH(std::optional<ModoFattura>, mode);
        // Matching is exact, so other case, an empty text or the client window's caption give no
        // mode.
        QVERIFY(ModoFatturaDa(caption) == mode);
        // Each mode's caption maps back to the same mode.
        if (mode)
            QCOMPARE(Didascalia(*mode), caption);
    }

    void browseModeChangesNothing()
    {
        frmBrevalto& f = window();
        // A navigation button is disabled first, so a browse mode that reset the buttons to fixed
        // states would be caught.
        f.cmdNavigazione[2]->setEnabled(false);
        const QStringList before = state(f);
        f.ImpostaPulsanti(ModoFattura::NuovaFattura);
        QCOMPARE(state(f), before);
    }

    void newInvoiceSwitchedTwiceRestoresTheState_data()
    {
        QTest::addColumn<bool>("unbalanced");
        QTest::newRow("from browse mode") << false;
        QTest::newRow("from any state") << true;
    }

    void newInvoiceSwitchedTwiceRestoresTheState()
    {
        QFETCH(bool, unbalanced);
        frmBrevalto& f = window();
        if (unbalanced) {
            // A state no mode produces: a navigation button and the Word button off, toolbar
            // button 7 hidden.
            f.cmdNavigazione[4]->setEnabled(false);
            f.StampaWord->setEnabled(false);
            f.ToolbarButton(7)->setVisible(false);
        }
        const QStringList before = state(f);
        f.ImpostaPulsanti(ModoFattura::SalvaFattura);
        // The first call must change something, so that the restore below proves something.
        QVERIFY(state(f) != before);
        if (!unbalanced) {
            // The new mode: navigation, delete and search off, only "Salva Fattura" and "Annulla".
            for (QPushButton* b : f.cmdNavigazione)
                QVERIFY(!b->isEnabled());
            QVERIFY(!f.cmdEliminaFattura->isEnabled());
            QVERIFY(!f.cmdCerca->isEnabled());
            QCOMPARE(shownToolbar(f), QString("10000100"));
        }
        // The second SalvaFattura call restores the exact earlier state, even the unbalanced one.
        f.ImpostaPulsanti(ModoFattura::SalvaFattura);
        QCOMPARE(state(f), before);
    }

    void cancelInBrowseModeRestoresOnlyCaptionsAndImages()
    {
        frmBrevalto& f = window();
        const QStringList browse = state(f);
        f.cmdNuovaFattura->setText(QStringLiteral("Salva Fattura"));
        f.ToolbarButton(1)->setText(QStringLiteral("Salva Fattura"));
        // Captions and images are set as the other modes would set them; Annulla must undo all of
        // them and give back exactly the browse state.
        f.SetToolbarImage(1, 9);
        f.cmdModificaDati->setText(QStringLiteral("Aggiorna Dati"));
        f.ToolbarButton(2)->setText(QStringLiteral("Aggiorna Dati"));
        f.SetToolbarImage(2, 9);
        f.cmdCerca->setText(QStringLiteral("OK"));
        f.ImpostaPulsanti(ModoFattura::Annulla);
        QCOMPARE(state(f), browse);
        QCOMPARE(f.cmdCerca->text(), QString("Cerca Fattura"));
    }

    void cancelLeavesSearchModeWithThePanelClosed()
    {
        frmBrevalto& f = window();
        const QStringList browse = state(f);
        // Into search mode as the search button does.
        f.PulisciFattura();
        f.ImpostaPulsanti(ModoFattura::CercaFattura);
        f.cmdCerca->setText(QStringLiteral("OK"));
        f.txtNumeroFattura->setReadOnly(false);
        f.MostraRicerca();
        QCOMPARE(shownToolbar(f), QString("00000100"));
        QVERIFY(f.cmdCerca->isEnabled());

        // Cancelled as the cancel does: navigation back on, then the fixed states.
        f.AbilitaNavigazione();
        f.ImpostaPulsanti(ModoFattura::Annulla);
        QCOMPARE(state(f), browse);
        // The search panel is shrunk back to its closed height.
        QCOMPARE(f.FrameRicerca->height(), Twips(540));
        QCOMPARE(f.cmdCerca->text(), QString("Cerca Fattura"));
        // The panel's inputs stay enabled until it is next opened or closed.
        QVERIFY(f.Combo3->isEnabled());
        QVERIFY(f.Combo1->isEnabled());
        QVERIFY(f.Text2->isEnabled());
    }

    void backToBrowseLocksTheClientFields_data()
    {
        QTest::addColumn<ModoFattura>("mode");
        QTest::newRow("edit saved") << ModoFattura::AggiornaDati;
        QTest::newRow("search found") << ModoFattura::OK;
        QTest::newRow("cancel") << ModoFattura::Annulla;
    }

    void backToBrowseLocksTheClientFields()
    {
        QFETCH(ModoFattura, mode);
        frmBrevalto& f = window();
        // The client boxes are opened first, so the check below shows that each of these modes
        // locks them again.
        f.SbloccaAnagrafica();
        f.ImpostaPulsanti(mode);
        QVERIFY(f.txtNome->isReadOnly());
        for (QLineEdit* box : f.txtAnagrafica)
            QVERIFY(box->isReadOnly());
        // The date frame and cmdCalcolaCF are turned off as well.
        QVERIFY(!f.FrameData->isEnabled());
        QVERIFY(!f.cmdCalcolaCF->isEnabled());
    }

    void searchModeOffersOnlyCancelOnTheToolbar()
    {
        frmBrevalto& f = window();
        // The window is shown, so the toolbar's widgets have real visibility and enabled states.
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.ImpostaPulsanti(ModoFattura::CercaFattura);
        auto clickable = [&f] {
            QStringList names;
            for (int i = 1; i <= 8; ++i) {
                QWidget* b = f.Toolbar1->widgetForAction(f.ToolbarButton(i));
                // Only a widget that is both visible and enabled counts as clickable.
                if (b && b->isVisible() && b->isEnabled())
                    names << b->objectName();
            }
            return names;
        };
        // QTRY_COMPARE lets pending layout events run before the toolbar's widgets are read.
        QTRY_COMPARE(clickable(), QStringList("Annulla"));
    }

    void toolbarCloseUnloadsTheWindow()
    {
        frmBrevalto& f = window();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The client recordset is opened, so it can be seen to close with the window.
        rsClienti.Open(QStringLiteral("SELECT * FROM Clienti"));
        // The toolbar's widget for the close action carries the action's key "Chiudi" as its
        // object name.
        auto* close = f.Toolbar1->findChild<QToolButton*>(QStringLiteral("Chiudi"));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        // Runs the pending deferred deletions, so isLoaded reflects the unload.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmBrevalto::isLoaded());
        QVERIFY(!rsClienti.isOpen());
    }

    void dispatchGoesByTheKeyNotTheCaption()
    {
        frmBrevalto& f = window();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // A button whose caption became another command's still runs its own.
        f.ToolbarButton(8)->setText(QStringLiteral("Nuova Fattura"));
        f.ToolbarButton(8)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmBrevalto::isLoaded());

        // instance gives a window again after the unload, for the second half.
        frmBrevalto& again = window();
        again.ToolbarButton(1)->setText(QStringLiteral("Chiudi"));
        // Button 1, keyed "Nuova Fattura", captioned "Chiudi", must start a new invoice and leave
        // the window loaded.
        again.ToolbarButton(1)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(frmBrevalto::isLoaded());
        // It started a new invoice instead.
        QCOMPARE(again.cmdNuovaFattura->text(), QString("Salva Fattura"));
    }
};

BREVALTO_TEST_MAIN(TestInvoiceModes)
#include "tst_invoicemodes.moc"
