/*
 * Drives the settings window through clicks and keystrokes, as a user would. It checks what the
 * window loads from the settings holders and the store, what each tab's save button writes, and
 * which messages it shows through the message-box seam. Each test slot gets a fresh TestEnv from
 * init, which also sets the profession holder, so no test sees another's store, holders or
 * messages. The helpers open the single window on a chosen tab, find controls by object name, type
 * into or choose in combos, and check the one confirmation a successful save shows.
 */
#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"

#include "base/platform/AppInfo.h"
#include "base/platform/Settings.h"
#include "invoices/frmImpostazioni.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

// Qt Test case object: each private slot runs as a test function, with init before it and cleanup
// after it, and _data slots supply the rows of the slot of the same name.
class TestImpostazioni : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // The window as the main window opens it, shown, with the given tab in front.
    static frmImpostazioni& apri(int scheda = 0)
    {
        // Every helper reaches the window through instance(), so within a test all of them act on
        // the same window.
        frmImpostazioni& f = frmImpostazioni::instance();
        f.show();
        QTabBar* bar = f.SSTab1->tabBar();
        // A real click on the tab's centre switches tabs the way a user would. By the tab texts
        // checked in firstOpeningShowsNothingStored, index 0 is the rivalsa tab, 1 the VAT tab and
        // 2 the withholding tab.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(scheda).center());
        return f;
    }

    template <typename T>
    static T* controllo(const char* nome)
    {
        // Looks up a control of type T by object name among the window's descendants, and records
        // a test failure naming it when there is none.
        T* w = frmImpostazioni::instance().findChild<T*>(QLatin1String(nome));
        if (!w)
            QTest::qFail(qPrintable(QStringLiteral("no control ") + nome), __FILE__, __LINE__);
        return w;
    }

    // Clicks at a fixed point 6 pixels from the left edge and halfway down, rather than at the
    // widget's centre, where mouseClick would click when no position is given.
    static void clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); }

    static void scrivi(QComboBox* combo, const QString& testo)
    {
        // Replaces an editable combo's text by typing. Selecting all first makes the keystrokes
        // overwrite what was there, so the combo's edit handlers see the change as they would a
        // user's. The combo must be editable, since lineEdit() is dereferenced.
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, testo);
    }

    // Chooses a list entry with the keyboard, as a user would.
    static void scegli(QComboBox* combo, const QString& voce)
    {
        combo->setFocus();
        // Presses Down at most count()+1 times and stops as soon as the text matches. An entry
        // that is not in the list therefore ends the loop instead of spinning, and the comparison
        // below then fails the test.
        for (int i = 0; i <= combo->count() && combo->currentText() != voce; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), voce);
    }

    static void salvatoConMessaggio(const QString& testo)
    {
        // Exactly one message since the test began, with the given text, an information icon, only
        // an OK button and the application's title.
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        const ShownMessage m = MsgBoxSeam::shown()[0];
        QCOMPARE(m.text, testo);
        QCOMPARE(m.icon(), int(vbInformation));
        QCOMPARE(m.buttons(), int(vbOKOnly));
        QCOMPARE(m.title, QString("Brevalto 4"));
    }

private slots:
    void init()
    {
        // A new environment per test gives a clean store, holders and message list.
        env = std::make_unique<TestEnv>();
        // The profession holder starts with the wording that the rivalsa label shows, which
        // firstOpeningShowsNothingStored reads back.
        Holders().txtProfessione->setText("Rivalsa");
    }
    // Dropping the environment ends this test's store and seams before the next test's init.
    void cleanup() { env.reset(); }

    // With nothing stored and only the profession holder set, the VAT, withholding and rivalsa
    // labels show dashes, every rate combo is empty, every save button is disabled and no option
    // is chosen.
    void firstOpeningShowsNothingStored()
    {
        frmImpostazioni& f = apri();
        QCOMPARE(f.windowTitle(), QString("Impostazioni"));
        QStringList schede;
        for (int i = 0; i < f.SSTab1->count(); ++i)
            schede << f.SSTab1->tabText(i);
        QCOMPARE(schede, QStringList({"Rivalsa", "I.V.A.", "Ritenuta Acconto"}));
        QCOMPARE(controllo<QLabel>("Label13")->text(), QString("Rivalsa"));
        for (const char* etichetta : {"Label14", "Label17", "Label18"})
            QCOMPARE(controllo<QLabel>(etichetta)->text(), QString("---"));
        for (const char* combo : {"ComboRivalsa", "ComboIVAApplicata", "ComboRitenuta", "ComboRitenutaSu"})
            QVERIFY2(controllo<QComboBox>(combo)->currentText().isEmpty(), combo);
        for (const char* salva : {"Command1", "Command3", "Command4"})
            QVERIFY2(!controllo<QPushButton>(salva)->isEnabled(), salva);
        QVERIFY(!f.Option1->isChecked());
        QVERIFY(!f.Option2->isChecked());
        QVERIFY(!f.Text1->isEnabled());
        QVERIFY(!f.Check1->isChecked());
        QVERIFY(!f.CheckEscludiRivalsaImponibile->isChecked());
    }

    // Pairs a stored inclusion flag and a default rivalsa rate with the expected label and combo
    // text. Inclusion puts 4 in the combo whatever the rate. A rate other than 4 shown with
    // inclusion leaves the label at dashes, so "2 included" and an empty rate both read "---".
    void loadShowsTheSettingsInUse_data()
    {
        QTest::addColumn<QString>("inclusione"); // stored Check1, "" for nothing stored
        QTest::addColumn<QString>("rivalsa");
        QTest::addColumn<QString>("label18");
        QTest::addColumn<QString>("comboRivalsa");
        QTest::newRow("4 included") << "1" << "4" << "4 % (Inclusa nel calcolo R.A.)" << "4";
        QTest::newRow("4 not included") << "0" << "4" << "4 %" << "";
        QTest::newRow("2, nothing stored") << "" << "2" << "2 %" << "";
        QTest::newRow("2 included keeps the dashes") << "1" << "2" << "---" << "4";
        QTest::newRow("no default rate") << "1" << "" << "---" << "4";
    }

    void loadShowsTheSettingsInUse()
    {
        QFETCH(QString, inclusione);
        QFETCH(QString, rivalsa);
        QFETCH(QString, label18);
        QFETCH(QString, comboRivalsa);
        // An empty inclusione leaves Check1 unstored, which covers the window's reading of a
        // missing key.
        if (!inclusione.isEmpty())
            SaveSetting(AppName, "Check1", "value", inclusione);
        SettingsHolders& h = Holders();
        h.txtProfessione->setText("Contributo integrativo");
        h.txt_IVA_default->setText("22");
        h.txt_Ritenuta_default->setText("20");
        h.txt_RitenutaSu_default->setText("75");
        h.txt_RIVALSA_default->setText(rivalsa);
        // The labels are built from the holders at load; for example, withholding 20 with share 75
        // gives "20% su 75% Imponibile".
        frmImpostazioni& f = apri();
        QCOMPARE(f.Check1->isChecked(), inclusione == "1");
        QCOMPARE(f.Label13->text(), QString("Contributo integrativo"));
        QCOMPARE(f.Label14->text(), QString("22 %"));
        QCOMPARE(f.Label17->text(), QString("20% su 75% Imponibile"));
        QCOMPARE(f.Label18->text(), label18);
        QCOMPARE(f.ComboRivalsa->currentText(), comboRivalsa);
        // Loading the stored state does not count as a change, so saving stays disabled.
        QVERIFY(!f.Command1->isEnabled());
    }

    void withholdingLabelNeedsTheRate()
    {
        // Only the share is set. With the withholding rate holder as the fresh environment leaves
        // it, the label stays at dashes.
        Holders().txt_RitenutaSu_default->setText("100");
        QCOMPARE(apri(2).Label17->text(), QString("---"));
    }

    void storedExclusionReachesTheMainWindow()
    {
        // The stored exclusion flag reaches the main window's holder only when the settings window
        // loads, and this loading does not enable saving.
        SaveSetting(AppName, "CheckEscludiRivalsaImponibile", "value", "1");
        QVERIFY(!Holders().CheckEscludiRivalsaImponibile->isChecked());
        frmImpostazioni& f = apri();
        QVERIFY(f.CheckEscludiRivalsaImponibile->isChecked());
        QVERIFY(Holders().CheckEscludiRivalsaImponibile->isChecked());
        QVERIFY(!f.Command1->isEnabled());
    }

    void rivalsaReactions()
    {
        frmImpostazioni& f = apri();
        // Ticking inclusion sets the rate to 4 and enables saving. Choosing 2 afterwards unticks
        // it, so inclusion goes with the 4 rate only.
        clic(f.Check1);
        QVERIFY(f.Check1->isChecked());
        QCOMPARE(f.ComboRivalsa->currentText(), QString("4"));
        QVERIFY(f.Command1->isEnabled());
        scegli(f.ComboRivalsa, "2");
        QVERIFY(!f.Check1->isChecked());

        // The custom wording box is enabled only while Option2 is chosen, and it first offers a
        // prompt text.
        clic(f.Option2);
        QVERIFY(f.Text1->isEnabled());
        QCOMPARE(f.Text1->text(), QString("Indicare la dicitura desiderata"));
        clic(f.Option1);
        QVERIFY(!f.Text1->isEnabled());

        // The exclusion acts on the calculation at once, saved or not.
        clic(f.CheckEscludiRivalsaImponibile);
        QVERIFY(Holders().CheckEscludiRivalsaImponibile->isChecked());
        clic(f.CheckEscludiRivalsaImponibile);
        QVERIFY(!Holders().CheckEscludiRivalsaImponibile->isChecked());
        // The clicks wrote nothing to the store: the flag reads "False", as the store gives for a
        // key never saved.
        QCOMPARE(GetSetting(AppName, "CheckEscludiRivalsaImponibile", "value"), QString("False"));
        // No message appears without a save.
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void rivalsaSaveStoresItsSettings_data()
    {
        // Each row sets some controls before Salva, then gives the wording and rate the holders
        // must hold. With no option chosen, or with Option1, the wording becomes "Rivalsa".
        // Option2 saves the typed text, or the prompt itself when nothing is typed. An empty rate
        // combo empties the holder's rate, even though it held 4.
        QTest::addColumn<QString>("opzione"); // "Option1", "Option2" or "" for none
        QTest::addColumn<QString>("dicitura"); // typed into Text1 when not empty
        QTest::addColumn<bool>("includi");
        QTest::addColumn<bool>("escludi");
        QTest::addColumn<QString>("aliquota"); // typed into ComboRivalsa when not empty
        QTest::addColumn<QString>("professione");
        QTest::addColumn<QString>("rivalsa");
        QTest::newRow("fixed wording") << "Option1" << "" << false << false << "2" << "Rivalsa" << "2";
        QTest::newRow("own wording, included")
            << "Option2" << "Contributo integrativo" << true << false << "" << "Contributo integrativo" << "4";
        QTest::newRow("Personalizza untouched, rate emptied")
            << "Option2" << "" << false << false << "" << "Indicare la dicitura desiderata" << "";
        QTest::newRow("exclusion only") << "" << "" << false << true << "" << "Rivalsa" << "";
    }

    void rivalsaSaveStoresItsSettings()
    {
        QFETCH(QString, opzione);
        QFETCH(QString, dicitura);
        QFETCH(bool, includi);
        QFETCH(bool, escludi);
        QFETCH(QString, aliquota);
        QFETCH(QString, professione);
        QFETCH(QString, rivalsa);
        SettingsHolders& h = Holders();
        h.txtProfessione->setText("Onorari");
        h.txt_RIVALSA_default->setText("4");
        frmImpostazioni& f = apri();
        if (!opzione.isEmpty())
            clic(controllo<QRadioButton>(qPrintable(opzione)));
        if (!dicitura.isEmpty()) {
            f.Text1->selectAll();
            QTest::keyClicks(f.Text1, dicitura);
        }
        if (includi)
            clic(f.Check1);
        if (escludi)
            clic(f.CheckEscludiRivalsaImponibile);
        if (!aliquota.isEmpty())
            scrivi(f.ComboRivalsa, aliquota);
        QVERIFY(f.Command1->isEnabled());
        clic(f.Command1);
        salvatoConMessaggio("Impostazioni rivalsa salvate correttamente.");
        // A successful save disables Salva again until the next change.
        QVERIFY(!f.Command1->isEnabled());
        QCOMPARE(h.txtProfessione->text(), professione);
        QCOMPARE(h.txt_RIVALSA_default->text(), rivalsa);
        // Both flags are written as "1" or "0" on every save, whether or not they were touched.
        QCOMPARE(GetSetting(AppName, "Check1", "value"), QString(includi ? "1" : "0"));
        QCOMPARE(GetSetting(AppName, "CheckEscludiRivalsaImponibile", "value"), QString(escludi ? "1" : "0"));
        QCOMPARE(h.CheckEscludiRivalsaImponibile->isChecked(), escludi);
        // The wording and the rate reach the store only at exit.
        QCOMPARE(GetSetting(AppName, "txtProfessione", "text"), QString("False"));
        // The labels show what was in use when the window opened.
        QCOMPARE(f.Label13->text(), QString("Onorari"));
    }

    // With the settings' folder on a full disk the rivalsa's "Salva" stores nothing: the user is
    // told so, and "Salva" stays available.
    void rivalsaNotStoredIsNotReportedSaved()
    {
        // Storing a value first makes the settings file exist, so its bytes can be compared after
        // the failed save.
        SaveSetting(AppName, "Check1", "value", "0");
        const QByteArray before = TestEnv::readFile(SettingsFilePath());
        frmImpostazioni& f = apri();
        clic(f.Check1);
        {
            // The size limit, half the file's present size, holds only inside this block, so
            // writing the file during this Salva cannot succeed.
            FileSizeLimit disk(before.size() / 2);
            clic(f.Command1);
        }
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), AvvisoImpostazioniNonSalvate());
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        // The file is byte for byte as before: the failed save left neither a partial file nor an
        // empty one.
        QCOMPARE(TestEnv::readFile(SettingsFilePath()), before);
        QVERIFY(f.Command1->isEnabled());

        // Outside the limit the same click succeeds, showing that the unsaved change stayed in the
        // window.
        clic(f.Command1);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Impostazioni rivalsa salvate correttamente."));
        QCOMPARE(GetSetting(AppName, "Check1", "value"), QString("1"));
        QVERIFY(!f.Command1->isEnabled());
    }

    void vatSaveSetsTheDefault_data()
    {
        // The rows cover a typed rate that is not a list entry, an entry chosen from the list, and
        // a text with a percent sign, which reaches the holder exactly as typed.
        QTest::addColumn<QString>("scelta"); // chosen from the list, or typed when not in it
        QTest::newRow("typed 22") << "22";
        QTest::newRow("Esente from the list") << "Esente";
        QTest::newRow("typed with percent") << "10 %";
    }

    void vatSaveSetsTheDefault()
    {
        QFETCH(QString, scelta);
        frmImpostazioni& f = apri(1);
        QVERIFY(!f.Command3->isEnabled());
        // findText decides how the value is entered: list entries are chosen with keys, and
        // anything else is typed.
        if (f.ComboIVAApplicata->findText(scelta) >= 0)
            scegli(f.ComboIVAApplicata, scelta);
        else
            scrivi(f.ComboIVAApplicata, scelta);
        QVERIFY(f.Command3->isEnabled());
        // Editing the VAT tab enables only its own save button, not the rivalsa one.
        QVERIFY(!f.Command1->isEnabled());
        clic(f.Command3);
        salvatoConMessaggio("Impostazioni IVA salvate correttamente.");
        QVERIFY(!f.Command3->isEnabled());
        QCOMPARE(Holders().txt_IVA_default->text(), scelta);
        // The list still has its 3 entries after the save.
        QCOMPARE(f.ComboIVAApplicata->count(), 3); // a typed rate does not join the list
    }

    void withholdingSaveSetsTheDefaults()
    {
        frmImpostazioni& f = apri(2);
        // Choosing the share alone enables saving. Both values then reach their holders, and a
        // later change enables saving again.
        scegli(f.ComboRitenutaSu, "75");
        QVERIFY(f.Command4->isEnabled());
        scrivi(f.ComboRitenuta, "20");
        clic(f.Command4);
        salvatoConMessaggio("Impostazioni Ritenuta d'Acconto salvate correttamente.");
        QVERIFY(!f.Command4->isEnabled());
        QCOMPARE(Holders().txt_Ritenuta_default->text(), QString("20"));
        QCOMPARE(Holders().txt_RitenutaSu_default->text(), QString("75"));
        scegli(f.ComboRitenuta, "10");
        QVERIFY(f.Command4->isEnabled());
    }

    // A default rate is kept only when the invoices can read it: one with a decimal comma is, a
    // text that is no number is refused with a message and nothing of its tab is saved.
    void ratesThatAreNoNumberAreNotSaved_data()
    {
        QTest::addColumn<int>("scheda");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("salva");
        QTest::addColumn<QString>("typed");
        // The four texts cover a word, a number after a word, a blank between digits and a leading
        // sign, and each is refused.
        QTest::newRow("rivalsa in words") << 0 << "ComboRivalsa" << "Command1" << "quattro";
        QTest::newRow("VAT after a word") << 1 << "ComboIVAApplicata" << "Command3" << "IVA 22";
        QTest::newRow("withholding with a blank inside") << 2 << "ComboRitenuta" << "Command4" << "2 0";
        QTest::newRow("withholding share with a sign") << 2 << "ComboRitenutaSu" << "Command4" << "-75";
    }

    void ratesThatAreNoNumberAreNotSaved()
    {
        QFETCH(int, scheda);
        QFETCH(QString, combo);
        QFETCH(QString, salva);
        QFETCH(QString, typed);
        SettingsHolders& h = Holders();
        // The holders are listed in the order rivalsa, VAT, withholding, share, which the index at
        // the end relies on.
        const QList<QLineEdit*> defaults = {h.txt_RIVALSA_default, h.txt_IVA_default, h.txt_Ritenuta_default,
                                            h.txt_RitenutaSu_default};
        // Every holder starts at 10, so a write by any tab would show.
        for (QLineEdit* d : defaults)
            d->setText(QStringLiteral("10"));
        apri(scheda);
        auto* box = controllo<QComboBox>(qPrintable(combo));
        auto* button = controllo<QPushButton>(qPrintable(salva));
        scrivi(box, typed);
        clic(button);

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        // The message quotes the text as typed, between double quotes, on two lines joined by CR
        // LF.
        QCOMPARE(MsgBoxSeam::shown()[0].text, QString("L'aliquota \"%1\" non è valida.\r\nIndicare un numero, con la "
                                                      "virgola per i decimali (per esempio 4,5).")
                                                  .arg(typed));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
        for (QLineEdit* d : defaults)
            QCOMPARE(d->text(), QString("10"));
        // For the rivalsa row this shows that the refusal stopped the whole tab's save, flags
        // included, since Check1 still reads as never stored.
        QCOMPARE(GetSetting(AppName, "Check1", "value"), QString("False"));
        QVERIFY(button->isEnabled());
        // Focus returns to the refused combo or to its line edit, which can hold the focus for an
        // editable combo.
        QWidget* focus = box->window()->focusWidget();
        QVERIFY(focus == box || focus == box->lineEdit());

        // With a decimal comma it is a rate, saved as typed.
        MsgBoxSeam::clear();
        scrivi(box, QStringLiteral("4,5"));
        clic(button);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbInformation));
        QVERIFY(!button->isEnabled());
        // Maps the row to its holder: the tab index picks rivalsa, VAT or withholding, and the
        // share combo, also on tab 2, takes the next index, 3.
        QCOMPARE(defaults.at(scheda + (combo == "ComboRitenutaSu" ? 1 : 0))->text(), QString("4,5"));
    }

    void closingUnloadsAndTheNextOpeningLoadsAgain()
    {
        // Saving does not refresh the labels, which keep the state at load, and Esc leaves the
        // window open. Command2 closes and unloads it.
        frmImpostazioni& f = apri(1);
        scrivi(f.ComboIVAApplicata, "22");
        clic(f.Command3);
        QTest::keyClick(&f, Qt::Key_Escape); // Esc does not close it
        QVERIFY(f.isVisible());
        QCOMPARE(f.Label14->text(), QString("---"));
        clic(f.Command2);
        QVERIFY(!frmImpostazioni::isLoaded());
        // Running deferred deletes lets the old window be destroyed before the next apri builds a
        // new one, whose VAT label then reads "22 %".
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(apri(1).Label14->text(), QString("22 %"));
    }

    void shownModallyUntilClosed()
    {
        bool chiusa = false;
        // exec blocks in its own event loop, so the check runs from a zero-delay timer that fires
        // inside that loop, finds the window as the active modal widget and closes it.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<frmImpostazioni*>(QApplication::activeModalWidget());
            QVERIFY(w);
            w->close(); // the close box
            chiusa = true;
        });
        frmImpostazioni::instance().exec();
        // chiusa proves that the timer ran before exec returned, and closing from the close box
        // also unloads the window.
        QVERIFY(chiusa);
        QVERIFY(!frmImpostazioni::isLoaded());
    }

    void includeOptionIsReadFromTheStore_data()
    {
        // Only 1, and 1.4, which rounds to it, count as ticked. 0, 2, 3, text and a missing key do
        // not.
        QTest::addColumn<QString>("stored"); // null: nothing stored
        QTest::addColumn<bool>("included");
        QTest::newRow("nothing stored") << QString() << false;
        QTest::newRow("ticked") << "1" << true;
        QTest::newRow("unticked") << "0" << false;
        QTest::newRow("greyed") << "2" << false;
        QTest::newRow("rounds to ticked") << "1.4" << true;
        QTest::newRow("no state") << "3" << false;
        QTest::newRow("letters") << "Vero" << false;
    }

    void includeOptionIsReadFromTheStore()
    {
        QFETCH(QString, stored);
        QFETCH(bool, included);
        // A null QString means no key at all, unlike an empty string.
        if (!stored.isNull())
            SaveSetting(AppName, "Check1", "value", stored);
        QCOMPARE(LeggiIncludiRivalsaRA(), included);
        // Read without the window, which is not loaded for it.
        QVERIFY(!frmImpostazioni::isLoaded());
    }
};

// Expands to the test runner's main for this class. The moc include supplies the meta-object code
// that Q_OBJECT needs in a .cpp file.
BREVALTO_TEST_MAIN(TestImpostazioni)
#include "tst_impostazioni.moc"
