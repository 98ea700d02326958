/*
 * Drives the database-management window through its three tabs (connection, backup settings,
 * import and export) with Qt Test, clicking and typing into controls found by object name. `init`
 * gives each test function, and each data row, a fresh `TestEnv` with its database open, and
 * `cleanup` drops it. File dialogs and message boxes are answered through `DialogSeam` and
 * `MsgBoxSeam`: a test queues a file name or an answer before the click that needs it, then reads
 * back what was asked and shown. Results are checked in four places: the window's controls, the
 * main window's `Holders()`, the settings read with `GetSetting`, and the bytes or rows of the
 * database files.
 */
#include "BackupDestinations.h"
#include "support/FileSizeLimit.h"
#include "support/FolderInOtherCapitals.h"
#include "support/OtherProgram.h"
#include "support/TestEnv.h"
#include "support/WatchedPipe.h"

#include "base/platform/AppInfo.h"
#include "base/platform/CopiaDatabaseSQLite.h"
#include "base/platform/Database.h"
#include "base/platform/Settings.h"
#include "platform/Dialogs.h"
#include "platform/FileCopy.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"
#include "platform/ShapeWidget.h"
#include "shell/frmGestioneDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

// Each test builds its state in `env` and reaches the window through `w`; `w` must be set, by
// `openWindow` or from the active modal widget, before any lookup helper is used.
class TestGestioneDatabase : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // The window is a singleton from `frmGestioneDatabase::instance()`; the test never deletes it
    // and only nulls this pointer in `cleanup`.
    frmGestioneDatabase* w = nullptr;

    // Joins with '/', which Qt accepts on every platform: a folder "/tmp/x" and "copie.bak" give
    // "/tmp/x/copie.bak".
    QString path(const QString& name) const { return env->folder() + '/' + name; }

    // Looks up a control of type T by object name anywhere under the window, because `findChild`
    // searches recursively.
    template <typename T>
    T* find(const char* name) const
    {
        T* control = w->findChild<T*>(QLatin1String(name));
        // `qFatal` stops the whole run rather than failing one test: a missing control means every
        // later lookup in the suite would be meaningless too.
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    QLineEdit* box(const char* name) const { return find<QLineEdit>(name); }
    // `QAbstractButton` covers push buttons, check boxes and radio buttons alike, so one helper
    // serves all three.
    QAbstractButton* button(const char* name) const { return find<QAbstractButton>(name); }

    // Shows the window without a modal loop and waits until it is exposed; mouse clicks sent
    // before that may not reach the controls.
    void openWindow()
    {
        w = &frmGestioneDatabase::instance();
        w->show();
        // A failing `QVERIFY` here only returns from this helper; the test is marked failed but
        // its caller goes on.
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    // Index 0 is "Connessione", 1 "Backup Dati" and 2 "Importa / Esporta", as
    // `loadsInItsDesignedState` checks.
    void showTab(int index) { find<QTabWidget>("SSTab1")->setCurrentIndex(index); }

    // The window open on "Backup Dati", the backup turned on and `destination` chosen with
    // "Sfoglia".
    void chooseBackupDestination(const QString& destination)
    {
        openWindow();
        showTab(1);
        // The destination options stay disabled until the backup is ticked, and `click` refuses a
        // disabled control, so the tick must come first.
        click("CheckBoxBackup");
        click("OptionDestinazioneBackup");
        // The name is queued before the click on "Sfoglia", because the seam answers the dialog
        // that click opens.
        DialogSeam::pushFileName(destination);
        click("Command2_2");
        QCOMPARE(box("TxtDestinazioneBackup")->text(), destination);
    }

    // Clicks a button where its caption or tick mark is, as the mouse would.
    void click(const char* name)
    {
        // Fails with the control's name when it is disabled, since a click on a disabled button
        // would otherwise be dropped without a sign.
        QAbstractButton* b = button(name);
        QVERIFY2(b->isEnabled(), name);
        // Eight pixels in from the left lands on the tick or the caption's start; the middle of a
        // wide check box or radio button can lie past its text, where a click does not toggle it.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }

    void focusBox(const char* name)
    {
        // Keyboard focus only moves inside an active window, so the window is activated and the
        // test waits for it before clicking the box.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // A click gives the box focus; the connection box drops its hint text when focused, as
        // `openWantsAChoice` checks.
        QTest::mouseClick(box(name), Qt::LeftButton);
        QVERIFY(box(name)->hasFocus());
    }

    // Reads the clients of the database in use. Tests put "BIANCHI" in the test's own database and
    // "ROSSI" in other files, so the result shows which file is open.
    static QStringList clienti() { return TestEnv::column("SELECT Cognome_Ragione_Sociale FROM Clienti"); }

    // A key that was never stored reads back as "False" here, which is how the tests tell "nothing
    // stored" from a stored value.
    static QString stored(const char* section, const char* key) { return GetSetting(AppName, section, key); }

private slots:
    // Qt Test calls this before every test function and before each of its data rows.
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->openDatabase();
    }

    // The window pointer is cleared before the environment is destroyed, so nothing keeps pointing
    // at a window from an earlier test.
    void cleanup()
    {
        w = nullptr;
        env.reset();
    }

    void loadsInItsDesignedState()
    {
        // The holder is pre-filled so the later empty check proves that opening the window
        // overwrote it from the empty settings.
        Holders().txtDestinazioneBackup->setText(path("brevalto.bak"));
        openWindow();
        QCOMPARE(w->windowTitle(), QString("Strumenti - gestione database"));
        auto* tabs = find<QTabWidget>("SSTab1");
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QString("Connessione"));
        QCOMPARE(tabs->tabText(1), QString("Backup Dati"));
        QCOMPARE(tabs->tabText(2), QString("Importa / Esporta"));

        // Connection: the default database, the other path locked behind its hint.
        QCOMPARE(find<QLabel>("txtPercorsoDatabase")->text(), env->dbPath());
        QCOMPARE(find<QLabel>("Label2")->text(),
                 QString("Scegliere la destinazione del database sul quale si vuole lavorare.Selezionare 'Database "
                         "di default' per utilizzare il database presente nella cartella di sistema di "
                         "Brevalto.Selezionare 'Altro database' e specificarne il percorso, per utilizzare database "
                         "salvati in altre cartelle o su unità di rete."));
        QVERIFY(find<QRadioButton>("Option1_0")->isChecked());
        QVERIFY(!box("Text1")->isEnabled());
        QVERIFY(!button("Command1")->isEnabled());
        // The hint is real text in the box, not placeholder text, so it is compared as the box's
        // contents.
        QCOMPARE(box("Text1")->text(), QString("Inserisci il percorso del database"));

        // Backup: switched off, nothing to save; with nothing stored the destination is empty,
        // in this window and in the main window's holder.
        QVERIFY(!find<QCheckBox>("CheckBoxBackup")->isChecked());
        QCOMPARE(find<QLabel>("Label6")->text(), QString("Disattivato"));
        // Red marks the backup as off; `loadsTheStoredBackupSettings` expects green once it is on.
        QCOMPARE(find<ShapeWidget>("Shape8")->fillColor(), QColor(255, 0, 0));
        QVERIFY(!button("cmdSaveBackupSettings")->isEnabled());
        for (const char* name : {"OptionDestinazioneDefault", "OptionDestinazioneBackup"}) {
            QVERIFY(!button(name)->isEnabled());
            QVERIFY(!button(name)->isChecked());
        }
        QVERIFY(!box("TxtDestinazioneBackup")->isEnabled());
        QVERIFY(box("TxtDestinazioneBackup")->isReadOnly());
        QCOMPARE(box("TxtDestinazioneBackup")->text(), QString());
        QCOMPARE(Holders().txtDestinazioneBackup->text(), QString());

        // Restore: locked and empty.
        QVERIFY(!find<QCheckBox>("CheckBoxRipristinaBackup")->isChecked());
        // The folder tree of the restore section is hidden until restoring is ticked.
        QVERIFY(!find<QTreeView>("Dir1")->isVisible());
        QCOMPARE(find<QTreeWidget>("ListView1")->topLevelItemCount(), 0);
        QVERIFY(!button("Command5")->isEnabled());

        // Import and export: locked, with their hints.
        for (const char* name : {"txtOrigine", "txtDest", "Command2_0", "Command2_1", "cmdImpExp"})
            QVERIFY2(!find<QWidget>(name)->isEnabled(), name);
        QCOMPARE(box("txtOrigine")->text(), QString("Inserisci percorso di origine"));
        QCOMPARE(box("txtDest")->text(), QString("Inserisci percorso di destinazione"));
        // Opening the window must not show any message box.
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void loadsTheStoredBackupSettings()
    {
        // The switch is stored as "1" when on and "0" when off, as
        // `saveWantsADestinationWhileTheBackupIsOn` shows.
        SaveSetting(AppName, "CheckBoxBackup", "value", "1");
        SaveSetting(AppName, "txtDestinazioneBackup", "text", path("copie/brevalto.bak"));
        openWindow();
        showTab(1);
        QVERIFY(find<QCheckBox>("CheckBoxBackup")->isChecked());
        QVERIFY(Holders().CheckBoxBackup->isChecked());
        QCOMPARE(find<QLabel>("Label6")->text(), QString("Attivo"));
        QCOMPARE(find<ShapeWidget>("Shape8")->fillColor(), QColor(0, 255, 0));
        QCOMPARE(box("TxtDestinazioneBackup")->text(), path("copie/brevalto.bak"));
        QCOMPARE(Holders().txtDestinazioneBackup->text(), path("copie/brevalto.bak"));
        for (const char* name : {"OptionDestinazioneDefault", "OptionDestinazioneBackup", "TxtDestinazioneBackup",
                                 "Command2_2"})
            QVERIFY2(find<QWidget>(name)->isEnabled(), name);
        // Settings just loaded count as unchanged, so "Salva" starts disabled even with the backup
        // on.
        QVERIFY(!button("cmdSaveBackupSettings")->isEnabled());

        // Clearing the tick switches the badge back.
        click("CheckBoxBackup");
        QVERIFY(!Holders().CheckBoxBackup->isChecked());
        QCOMPARE(find<QLabel>("Label6")->text(), QString("Disattivato"));
        QCOMPARE(find<ShapeWidget>("Shape8")->fillColor(), QColor(255, 0, 0));
        QVERIFY(!box("TxtDestinazioneBackup")->isEnabled());
        // Clearing the tick is a change, so "Salva" becomes available.
        QVERIFY(button("cmdSaveBackupSettings")->isEnabled());
    }

    void unsavedBackupSettingsAreAskedAtClose_data()
    {
        // The answer is queued on the message-box seam for the question asked at close.
        QTest::addColumn<int>("answer");
        QTest::newRow("No closes without storing") << int(vbNo);
        QTest::newRow("Yes stores and stays open") << int(vbYes);
    }

    void unsavedBackupSettingsAreAskedAtClose()
    {
        QFETCH(int, answer);
        openWindow();
        showTab(1);
        click("CheckBoxBackup");
        click("OptionDestinazioneBackup");
        QVERIFY(!box("TxtDestinazioneBackup")->isReadOnly());
        // The dialog seam records each dialog's title and filter in `askedFiles`, in the order
        // they were asked.
        DialogSeam::pushFileName(path("copie.bak"));
        click("Command2_2");
        QCOMPARE(DialogSeam::askedFiles().size(), 1);
        QCOMPARE(DialogSeam::askedFiles()[0].title, QString("Seleziona la destinazione del Backup"));
        // The filter uses the "description|pattern" form, not Qt's "description (pattern)" alone.
        QCOMPARE(DialogSeam::askedFiles()[0].filter, QString("Backup files (*.bak)|*.bak"));
        QCOMPARE(box("TxtDestinazioneBackup")->text(), path("copie.bak"));

        // The main window's holders follow at once: this run's exit backup uses them.
        QVERIFY(Holders().CheckBoxBackup->isChecked());
        QCOMPARE(Holders().txtDestinazioneBackup->text(), path("copie.bak"));

        // The answer must be queued before "Chiudi", because the question is asked during that
        // click.
        MsgBoxSeam::pushAnswer(answer);
        click("cmdClose");
        const ShownMessage question = MsgBoxSeam::shown().value(0);
        // The message keeps a "\r\n" line break between its two sentences.
        QCOMPARE(question.text, QString("Le impostazioni di backup sono state modificate\r\nSalvare le nuove impostazioni?"));
        QCOMPARE(question.style, int(vbYesNo | vbQuestion));
        QCOMPARE(question.title, QString("Brevalto 4"));

        // With "No", the window unloads and nothing reaches the settings, yet the holders keep the
        // unsaved choice for this run's exit backup.
        if (answer == vbNo) {
            QVERIFY(!frmGestioneDatabase::isLoaded());
            QCOMPARE(stored("CheckBoxBackup", "value"), QString("False"));
            QCOMPARE(stored("txtDestinazioneBackup", "text"), QString("False"));
            QVERIFY(Holders().CheckBoxBackup->isChecked());
            QCOMPARE(Holders().txtDestinazioneBackup->text(), path("copie.bak"));
            return;
        }
        // With "Yes", the window stays open and the save confirmation is the second message shown.
        QVERIFY(frmGestioneDatabase::isLoaded());
        QCOMPARE(MsgBoxSeam::shown().size(), 2);
        QCOMPARE(MsgBoxSeam::shown()[1].text, QString("Impostazioni di backup salvate."));
        QCOMPARE(MsgBoxSeam::shown()[1].icon(), int(vbInformation));
        QCOMPARE(stored("CheckBoxBackup", "value"), QString("1"));
        QCOMPARE(stored("txtDestinazioneBackup", "text"), path("copie.bak"));
        QVERIFY(!button("cmdSaveBackupSettings")->isEnabled());
        // Once saved, the destination box goes back to read-only until an option is clicked again.
        QVERIFY(box("TxtDestinazioneBackup")->isReadOnly());

        // Saved: "Chiudi" now closes without a question.
        click("cmdClose");
        QVERIFY(!frmGestioneDatabase::isLoaded());
        QCOMPARE(MsgBoxSeam::shown().size(), 2);
    }

    void saveWantsADestinationWhileTheBackupIsOn()
    {
        openWindow();
        showTab(1);
        click("CheckBoxBackup");
        click("OptionDestinazioneBackup");
        // Nothing is stored and "Sfoglia" was not used, so the chosen destination is empty.
        QCOMPARE(box("TxtDestinazioneBackup")->text(), QString());
        click("cmdSaveBackupSettings");
        // Exactly one message is shown: the refusal, with no save confirmation after it.
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].text, QString("Inserire il percorso di destinazione"));
        QCOMPARE(MsgBoxSeam::shown()[0].style, int(vbOKOnly));
        // The refusal stores nothing, so the switch still reads as the unstored "False".
        QCOMPARE(stored("CheckBoxBackup", "value"), QString("False"));
        QVERIFY(button("cmdSaveBackupSettings")->isEnabled());

        // With the backup off the same click stores the switch off and the empty destination.
        click("CheckBoxBackup");
        click("cmdSaveBackupSettings");
        QCOMPARE(MsgBoxSeam::lastText(), QString("Impostazioni di backup salvate."));
        // With the backup off, an empty destination is accepted and stored as "" along with the
        // switch "0".
        QCOMPARE(stored("CheckBoxBackup", "value"), QString("0"));
        QCOMPARE(stored("txtDestinazioneBackup", "text"), QString());
    }

    // With the settings' folder on a full disk "Salva" stores nothing: the user is told so, not
    // that the settings were saved, the settings file stays as it was, and "Salva" stays
    // available to save them once there is room.
    void backupSettingsNotStoredAreNotReportedSaved()
    {
        // An unrelated setting is stored first so the settings file exists and has content to
        // compare.
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        // These bytes are compared after the failed save, so they must be read before any write is
        // tried.
        const QByteArray before = TestEnv::readFile(SettingsFilePath());
        openWindow();
        showTab(1);
        click("CheckBoxBackup");
        click("OptionDestinazioneDefault");
        {
            // The limit, half the file's current size, cannot hold the rewritten file with the new
            // keys; it lasts only to the end of this block, so the retry below runs without it.
            FileSizeLimit disk(before.size() / 2);
            click("cmdSaveBackupSettings");
        }
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Impossibile salvare le impostazioni: il file \"%1\" non può essere "
                                                 "scritto (è in sola lettura o il disco è pieno).")
                                             .arg(SettingsFilePath()));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        // The file is byte for byte as before: the failed save did not truncate or partly rewrite
        // it.
        QCOMPARE(TestEnv::readFile(SettingsFilePath()), before);
        QVERIFY(button("cmdSaveBackupSettings")->isEnabled());

        click("cmdSaveBackupSettings");
        QCOMPARE(MsgBoxSeam::lastText(), QString("Impostazioni di backup salvate."));
        QCOMPARE(stored("CheckBoxBackup", "value"), QString("1"));
        // The default option was chosen, so the stored destination is `DefaultBackupPath()`.
        QCOMPARE(stored("txtDestinazioneBackup", "text"), DefaultBackupPath());
        QVERIFY(!button("cmdSaveBackupSettings")->isEnabled());
    }

    // "Salva" refuses at once a backup destination that names one of the program's own files,
    // however the name reaches it: the user is told why, nothing is stored, "Salva" stays
    // available for another destination, and every file stays as it was. The exit backup of this
    // run, which the holder already follows, refuses it too.
    void saveRefusesADestinationOfTheProgramsFiles_data() { backupdestinations::addRows(); }

    // Each data row names one spelling of a program file; `prepare` may create what that row needs
    // and returns the string to type as the destination.
    void saveRefusesADestinationOfTheProgramsFiles()
    {
        QFETCH(QString, destination);
        backupdestinations::layOutTheProgramsFiles();
        const QString chosen = backupdestinations::prepare(destination);
        // A snapshot of the program's files, compared after the refusal to show none was touched.
        const QMap<QString, QByteArray> before = backupdestinations::files();
        chooseBackupDestination(chosen);

        click("cmdSaveBackupSettings");

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].text, backupdestinations::refusal());
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
        // Both keys still read as "False": the refusal stored neither the switch nor the
        // destination.
        QCOMPARE(stored("CheckBoxBackup", "value"), QString("False"));
        QCOMPARE(stored("txtDestinazioneBackup", "text"), QString("False"));
        QVERIFY(button("cmdSaveBackupSettings")->isEnabled());
        // The box stays editable so another destination can be typed or chosen.
        QVERIFY(!box("TxtDestinazioneBackup")->isReadOnly());
        QCOMPARE(backupdestinations::files(), before);

        // Another destination is saved.
        DialogSeam::pushFileName(path("copie.bak"));
        click("Command2_2");
        click("cmdSaveBackupSettings");
        QCOMPARE(MsgBoxSeam::lastText(), QString("Impostazioni di backup salvate."));
        QCOMPARE(stored("txtDestinazioneBackup", "text"), path("copie.bak"));
    }

    // On a FAT drive read through a driver that gives each spelling of a name its own file number,
    // "PROG" is the program's folder "prog": "Salva" refuses a destination named there like one of
    // the program's own files, or "PROG" itself, where the backup takes the database's name,
    // whether the folder was made or not; a real office's other destinations are stored.
    void saveThroughTheProgramsFolderInOtherCapitals_data() { othercapitals::addRows(true); }

    void saveThroughTheProgramsFolderInOtherCapitals()
    {
        QFETCH(QString, destination);
        // The data row says whether this destination must be refused or stored as chosen.
        QFETCH(bool, refused);
        // Lays out the program's folder and files in the environment's folder before the
        // destination is prepared.
        othercapitals::layOut(*env);
        const QString chosen = othercapitals::prepare(*env, destination);
        const QMap<QString, QByteArray> before = othercapitals::files(*env);
        chooseBackupDestination(chosen);

        click("cmdSaveBackupSettings");

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].text,
                 refused ? backupdestinations::refusal() : QString("Impostazioni di backup salvate."));
        // A refused destination leaves the key unstored ("False"); an accepted one is stored
        // exactly as typed.
        QCOMPARE(stored("txtDestinazioneBackup", "text"), refused ? QString("False") : chosen);
        QCOMPARE(othercapitals::files(*env), before);
    }

    void onlyTheOptionsAndTheTickEnableSalva()
    {
        openWindow();
        showTab(1);
        click("CheckBoxBackup");
        click("OptionDestinazioneBackup");
        focusBox("TxtDestinazioneBackup");
        QTest::keyClicks(box("TxtDestinazioneBackup"), path("a.bak"));
        // "Salva" was enabled by the tick and the option clicks, not by the typing.
        QVERIFY(button("cmdSaveBackupSettings")->isEnabled());
        // The holder follows the box keystroke by keystroke, before anything is saved.
        QCOMPARE(Holders().txtDestinazioneBackup->text(), path("a.bak"));

        box("TxtDestinazioneBackup")->selectAll();
        QTest::keyClick(box("TxtDestinazioneBackup"), Qt::Key_Backspace);
        // Emptying the box disables "Salva", and typing a new path does not enable it again; only
        // the options and the tick do.
        QVERIFY(!button("cmdSaveBackupSettings")->isEnabled());
        QTest::keyClicks(box("TxtDestinazioneBackup"), path("b.bak"));
        QVERIFY(!button("cmdSaveBackupSettings")->isEnabled());

        click("OptionDestinazioneDefault");
        QVERIFY(button("cmdSaveBackupSettings")->isEnabled());
        // The default option writes `DefaultBackupPath()` into the box, makes it read-only and
        // re-enables "Salva".
        QCOMPARE(box("TxtDestinazioneBackup")->text(), DefaultBackupPath());
        QVERIFY(box("TxtDestinazioneBackup")->isReadOnly());
        QCOMPARE(Holders().txtDestinazioneBackup->text(), DefaultBackupPath());
    }

    void openAnotherDatabase()
    {
        // A second database with one client, "ROSSI", so the test can tell which file ends up
        // open.
        TestEnv::makeDatabaseWithClient(path("altro.mdb"), "ROSSI");
        openWindow();
        // "Altro database" unlocks the path box and its browse button, which are disabled while
        // the default is chosen.
        click("Option1_1");
        QVERIFY(box("Text1")->isEnabled());
        DialogSeam::pushFileName(path("altro.mdb"));
        click("Command1");
        QCOMPARE(DialogSeam::askedFiles()[0].title, QString("Apri Database"));
        QCOMPARE(DialogSeam::askedFiles()[0].filter, QString("Microsoft Access files (*.mdb)|*.mdb"));
        QCOMPARE(box("Text1")->text(), path("altro.mdb"));

        // Counts text changes on the holder: exactly one means the route was set once, never
        // cleared or set twice on the way.
        QSignalSpy caption(Holders().txtDatabaseRoute, &QLineEdit::textChanged);
        click("cmdApriDB");
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].text, QString("Nuovo database caricato."));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbInformation));
        QCOMPARE(Holders().txtDatabaseRoute->text(), path("altro.mdb"));
        QCOMPARE(caption.size(), 1);
        QCOMPARE(find<QLabel>("txtPercorsoDatabase")->text(), path("altro.mdb"));
        QVERIFY(DatabaseFlag::isOn());
        // Only the other file holds "ROSSI", so this proves the connection moved to it.
        QCOMPARE(clienti(), QStringList{"ROSSI"});
    }

    void defaultDatabaseIsOpenedAgain()
    {
        TestEnv::makeDatabaseWithClient(path("altro.mdb"), "ROSSI");
        // The other database is opened before the window exists, so the window opens with the
        // default option ticked while another file is in use.
        ChiudiDatabase();
        Holders().txtDatabaseRoute->setText(path("altro.mdb"));
        QVERIFY(ApriDatabase(path("altro.mdb")));
        openWindow();
        click("cmdApriDB");
        QCOMPARE(MsgBoxSeam::lastText(), QString("Nuovo database caricato."));
        QCOMPARE(Holders().txtDatabaseRoute->text(), DefaultDatabasePath());
        // Paths are compared in absolute form, as the connection reports them.
        QCOMPARE(cnDatabase.path(), QFileInfo(DefaultDatabasePath()).absoluteFilePath());
        // No "ROSSI": the other file is no longer the one in use.
        QVERIFY(clienti().isEmpty());
    }

    void openWantsAChoice_data()
    {
        QTest::addColumn<bool>("focusFirst");
        // Covers both an untouched hint and a box emptied by focus; either counts as no choice.
        QTest::newRow("box still holding its hint") << false;
        QTest::newRow("box emptied by the focus") << true;
    }

    void openWantsAChoice()
    {
        QFETCH(bool, focusFirst);
        openWindow();
        click("Option1_1");
        if (focusFirst) {
            focusBox("Text1");
            QCOMPARE(box("Text1")->text(), QString());
        }
        click("cmdApriDB");
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].text, QString("Selezionare il database."));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbInformation));
        // The refusal leaves the route, the connection and the database flag as they were.
        QCOMPARE(Holders().txtDatabaseRoute->text(), env->dbPath());
        QVERIFY(cnDatabase.isOpen());
        QVERIFY(DatabaseFlag::isOn());
    }

    void fileThatIsNotADatabaseLeavesItClosed()
    {
        QFile text(path("note.mdb"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        // Text with a database's extension, so only its contents can show that it is not a
        // database.
        text.write("non sono un database");
        text.close();
        openWindow();
        click("Option1_1");
        focusBox("Text1");
        QTest::keyClicks(box("Text1"), path("note.mdb"));
        click("cmdApriDB");
        // No message is shown for this file; the checks below show the database left closed.
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QVERIFY(!DatabaseFlag::isOn());
        QVERIFY(!cnDatabase.isOpen());
        // The holder already names the file, though it did not open.
        QCOMPARE(Holders().txtDatabaseRoute->text(), path("note.mdb"));
    }

    void cancelledDialogLeavesTheBox()
    {
        openWindow();
        click("Option1_1");
        DialogSeam::pushFileName(path("altro.mdb"));
        click("Command1");
        showTab(2);
        click("CheckBoxImportaEsporta");
        // An empty name makes the seam answer the dialog as cancelled.
        DialogSeam::pushFileName(QString()); // cancel
        click("Command2_0");
        QCOMPARE(box("txtOrigine")->text(), QString("Inserisci percorso di origine"));
        // Cancelling the import dialog must not touch the connection tab's path from the earlier
        // dialog.
        QCOMPARE(box("Text1")->text(), path("altro.mdb"));
    }

    void importOntoAnExistingFileAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes replaces") << int(vbYes);
        QTest::newRow("No keeps") << int(vbNo);
    }

    void importOntoAnExistingFileAsksFirst()
    {
        QFETCH(int, answer);
        TestEnv::makeDatabaseWithClient(path("origine.mdb"), "ROSSI");
        // The database's bytes before the copy, compared when the replacement is declined.
        const QByteArray before = TestEnv::readFile(env->dbPath());
        openWindow();
        showTab(2);
        click("CheckBoxImportaEsporta");
        QVERIFY(box("txtOrigine")->isEnabled());
        DialogSeam::pushFileName(path("origine.mdb"));
        click("Command2_0");
        DialogSeam::pushFileName(env->dbPath());
        click("Command2_1");
        // Index 1 is the second dialog asked, the destination's; index 0 was the origin's.
        QCOMPARE(DialogSeam::askedFiles()[1].title, QString("Apri Database"));
        QCOMPARE(DialogSeam::askedFiles()[1].filter, QString("Microsoft Access files (*.mdb)|*.mdb"));

        MsgBoxSeam::pushAnswer(answer);
        click("cmdImpExp");
        QVERIFY(MsgBoxSeam::shown().size() >= 1);
        // The first message is the yes/no question about replacing the file, naming its path.
        QCOMPARE(MsgBoxSeam::shown()[0].buttons(), int(vbYesNo));
        QVERIFY(MsgBoxSeam::shown()[0].text.contains(env->dbPath()));
        // The database is open again at the unchanged path in both cases.
        QVERIFY(DatabaseFlag::isOn());
        QCOMPARE(Holders().txtDatabaseRoute->text(), env->dbPath());
        if (answer == vbYes) {
            QCOMPARE(MsgBoxSeam::shown().size(), 2);
            QCOMPARE(MsgBoxSeam::shown()[1].text, "Copia file completata\r\nOrigine Dati:      " + path("origine.mdb")
                                                      + "\r\nDestinazione:    " + env->dbPath());
            QCOMPARE(MsgBoxSeam::shown()[1].icon(), int(vbInformation));
            QCOMPARE(clienti(), QStringList{"ROSSI"});
            // A completed copy disables "cmdImpExp"; a declined one leaves it enabled.
            QVERIFY(!button("cmdImpExp")->isEnabled());
        } else {
            QCOMPARE(MsgBoxSeam::shown().size(), 1); // declined: not reported as completed
            QCOMPARE(TestEnv::readFile(env->dbPath()), before);
            QVERIFY(clienti().isEmpty());
            QVERIFY(button("cmdImpExp")->isEnabled());
        }
    }

    void failedCopyIsReported_data()
    {
        QTest::addColumn<bool>("breakOff");
        QTest::newRow("copy breaks off") << true;
        QTest::newRow("boxes still hold their hints") << false;
    }

    void failedCopyIsReported()
    {
        QFETCH(bool, breakOff);
        // A client only in the database in use, so the checks can see it survived the failed copy.
        cnDatabase.execute("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES (?)", {"BIANCHI"});
        TestEnv::makeDatabaseWithClient(path("origine.mdb"), "ROSSI");
        openWindow();
        showTab(2);
        click("CheckBoxImportaEsporta");
        QVERIFY(button("cmdImpExp")->isEnabled());
        if (breakOff) {
            box("txtOrigine")->setText(path("origine.mdb"));
            box("txtDest")->setText(env->dbPath());
            // A copy hook that returns false for whatever number it is given, so the copy fails.
            SetCopyFaultHook([](qint64) { return false; });
            // The copy targets the database in use, so the replace question is answered before the
            // click.
            MsgBoxSeam::pushAnswer(vbYes); // replace the database in use
        }
        click("cmdImpExp");
        QCOMPARE(MsgBoxSeam::lastText(), QString("Errore nella copia del file."));
        QCOMPARE(MsgBoxSeam::shown().constLast().icon(), int(vbCritical));
        // No message at all may report the copy as completed.
        for (const ShownMessage& m : MsgBoxSeam::shown())
            QVERIFY(!m.text.startsWith("Copia file completata"));
        QVERIFY(DatabaseFlag::isOn());
        // "BIANCHI" still there: the database in use is open again and unchanged.
        QCOMPARE(clienti(), QStringList{"BIANCHI"});
        QVERIFY(button("cmdImpExp")->isEnabled());
    }

    // The origin of an export or an import may be open in another program that keeps it in
    // write-ahead-log mode, its last saves in the log beside it: the copy holds them too, and is
    // a plain database file.
    void copyHoldsWhatTheLogOfItsOriginHolds_data()
    {
        QTest::addColumn<bool>("exporting");
        QTest::newRow("export of the database in use") << true;
        QTest::newRow("import over the database in use") << false;
    }

    void copyHoldsWhatTheLogOfItsOriginHolds()
    {
        QFETCH(bool, exporting);
        // An export copies the database in use elsewhere; an import copies another file over it.
        const QString origine = exporting ? env->dbPath() : path("origine.mdb");
        const QString destinazione = exporting ? path("esportato.mdb") : env->dbPath();
        if (!exporting)
            TestEnv::copyEmptyDatabase(origine);
        // Another connection holds the origin open; `keepInLog` keeps its writes in the
        // write-ahead log beside the file.
        OtherProgram other(origine);
        other.keepInLog();
        // This row lives only in the log, not yet in the origin's main file.
        QVERIFY(other.execute("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES ('ROSSI')"));
        openWindow();
        showTab(2);
        click("CheckBoxImportaEsporta");
        box("txtOrigine")->setText(origine);
        box("txtDest")->setText(destinazione);
        if (!exporting)
            MsgBoxSeam::pushAnswer(vbYes); // replace the database in use

        click("cmdImpExp");

        QVERIFY(MsgBoxSeam::lastText().startsWith("Copia file completata"));
        // Read through a separate connection, so the check does not depend on the window's
        // connection.
        QCOMPARE(OtherProgram(destinazione).column("SELECT Cognome_Ragione_Sociale FROM Clienti"),
                 QStringList{"ROSSI"});
        // The copy must be in rollback-journal mode, not write-ahead-log mode.
        QVERIFY(TestEnv::rollbackJournalDatabase(destinazione));
        QVERIFY(DatabaseFlag::isOn());
        // In both rows the database in use now holds "ROSSI": on export it is the origin, on
        // import the replaced file.
        QCOMPARE(clienti(), QStringList{"ROSSI"});
    }

    // Another program killed in the middle of a save leaves its journal beside the origin or beside
    // a former copy at the destination: the origin is copied as its last whole save, and the
    // former copy is replaced, never refused as "no database" for the journal beside it.
    void copyFromOrOverWhatAKilledProgramLeft_data()
    {
        QTest::addColumn<bool>("exporting");
        QTest::newRow("export over a former copy left half saved") << true;
        QTest::newRow("import of a copy left half saved") << false;
    }

    void copyFromOrOverWhatAKilledProgramLeft()
    {
        QFETCH(bool, exporting);
        const QString origine = exporting ? env->dbPath() : path("origine.mdb");
        const QString destinazione = exporting ? path("esportato.mdb") : env->dbPath();
        // The file left half saved: the former copy at the destination when exporting, the origin
        // when importing.
        const QString altro = exporting ? destinazione : origine;
        TestEnv::copyEmptyDatabase(altro);
        // 300 clients marked 'a' make the last whole save; `leaveHalfSave` then leaves a journal
        // for an interrupted save marked 'v'.
        OtherProgram(altro).addClients(300, 'a');
        OtherProgram::leaveHalfSave(altro, 'v');
        // On export the origin gets its own clients marked 'r', so the destination's notes show
        // which file it came from.
        if (exporting)
            OtherProgram(origine).addClients(300, 'r');
        openWindow();
        showTab(2);
        click("CheckBoxImportaEsporta");
        box("txtOrigine")->setText(origine);
        box("txtDest")->setText(destinazione);
        // The destination already exists in both rows, so the replace question is answered yes.
        MsgBoxSeam::pushAnswer(vbYes); // replace the file there

        click("cmdImpExp");

        QVERIFY2(MsgBoxSeam::lastText().startsWith("Copia file completata"), qPrintable(MsgBoxSeam::lastText()));
        // No journal is left beside the destination after the copy.
        QVERIFY(!QFileInfo::exists(destinazione + "-journal"));
        // Export must leave only the origin's 'r'; import must leave the last whole save 'a',
        // never the half-saved 'v'.
        QCOMPARE(OtherProgram::noteLetters(destinazione), QStringList{exporting ? "r" : "a"});
        QVERIFY(DatabaseFlag::isOn());
    }

    // Only a database of the program is copied; a copy refused for its origin changes nothing.
    void copyOfAFileThatIsNotADatabaseIsRefused_data()
    {
        QTest::addColumn<QString>("fixture");   // in the test data
        QTest::newRow("0-byte file") << "vuoto.mdb";
        QTest::newRow("text file") << "testo.mdb";
        QTest::newRow("truncated database") << "troncato.mdb";
    }

    void copyOfAFileThatIsNotADatabaseIsRefused()
    {
        QFETCH(QString, fixture);
        cnDatabase.execute("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES (?)", {"BIANCHI"});
        // The fixture, taken from the test data files, is copied to the origin's name, since a
        // test fixture must not be changed.
        TestEnv::copyTestData(fixture, path("origine.mdb"));
        const QByteArray before = TestEnv::readFile(env->dbPath());
        openWindow();
        showTab(2);
        click("CheckBoxImportaEsporta");
        box("txtOrigine")->setText(path("origine.mdb"));
        box("txtDest")->setText(env->dbPath());

        click("cmdImpExp");

        // One message only: the origin is refused before any replace question is asked.
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Il file scelto non è un database valido."));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        QVERIFY(DatabaseFlag::isOn());
        // The connection is still on the same file, in absolute form.
        QCOMPARE(cnDatabase.path(), QFileInfo(env->dbPath()).absoluteFilePath());
        QCOMPARE(clienti(), QStringList{"BIANCHI"});
        QCOMPARE(TestEnv::readFile(env->dbPath()), before);
    }

    // A named pipe where SQLite keeps the journal or log of the origin or of the destination: SQLite
    // would wait on it for ever and the window would freeze. The import or export is refused at
    // once, with the message; nothing opens the pipe, and the database in use stays open.
    void pipeBesideEitherDatabaseIsRefused_data()
    {
        QTest::addColumn<bool>("exporting");
        QTest::addColumn<QString>("beside"); // the pipe's name in the test's folder
        QTest::newRow("export, beside the database in use") << true << "brevalto.mdb-journal";
        QTest::newRow("export, beside the destination") << true << "esportato.mdb-journal";
        QTest::newRow("import, beside the origin") << false << "origine.mdb-wal";
        QTest::newRow("import, beside the database in use") << false << "brevalto.mdb-journal";
    }

    void pipeBesideEitherDatabaseIsRefused()
    {
        QFETCH(bool, exporting);
        QFETCH(QString, beside);
        cnDatabase.execute("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES (?)", {"BIANCHI"});
        // "ROSSI" goes into whichever file is not the database in use: the export's destination or
        // the import's origin.
        TestEnv::makeDatabaseWithClient(path(exporting ? "esportato.mdb" : "origine.mdb"), "ROSSI");
        // Read again at the end; in import rows no such file is made, and the end checks expect
        // the same result then too.
        const QByteArray before = TestEnv::readFile(path("esportato.mdb"));
        openWindow();
        showTab(2);
        click("CheckBoxImportaEsporta");
        box("txtOrigine")->setText(exporting ? env->dbPath() : path("origine.mdb"));
        box("txtDest")->setText(exporting ? path("esportato.mdb") : env->dbPath());
        // The pipe is made after the boxes are filled and before the click; `opened()` later tells
        // whether anything opened it.
        WatchedPipe pipe(path(beside));

        click("cmdImpExp");

        QVERIFY(!pipe.opened());
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        // The message names the pipe's own path, built by `AvvisoNonFileAccantoCopia`.
        QCOMPARE(MsgBoxSeam::lastText(), AvvisoNonFileAccantoCopia(path(beside)));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        // The pipe goes before the test reads the database in use.
        QVERIFY(QFile::remove(path(beside)));
        QVERIFY(DatabaseFlag::isOn());
        QCOMPARE(clienti(), QStringList{"BIANCHI"});
        QCOMPARE(TestEnv::readFile(path("esportato.mdb")), before);
        QVERIFY(button("cmdImpExp")->isEnabled());
    }

    // An import or export replaces only a database of the program, and never writes a file
    // under a name SQLite takes for a leftover journal.
    void copyNeverReplacesWhatIsNotADatabase_data()
    {
        QTest::addColumn<QString>("destination");
        // Empty means no file is written first; the row checks the name alone.
        QTest::addColumn<QString>("existing");   // the target file written beforehand; empty: none
        QTest::addColumn<QString>("message");
        const QString notADatabase =
            "Esiste già un file con questo nome che non è un database. Scegliere un altro nome.";
        QTest::newRow("a program file") << "brevalto" << "brevalto" << notADatabase;
        QTest::newRow("a document") << "lettera.odt" << "lettera.odt" << notADatabase;
        // The destination is a folder, with a non-database file inside it named like the database.
        QTest::newRow("a folder holding such a file") << "cartella" << "cartella/brevalto.mdb" << notADatabase;
        QTest::newRow("journal name") << "brevalto.mdb-journal" << "" << "Nome del database non valido.";
        QTest::newRow("write-ahead log name") << "copia.mdb-wal" << "" << "Nome del database non valido.";
        QTest::newRow("shared-memory name") << "copia-shm" << "" << "Nome del database non valido.";
    }

    void copyNeverReplacesWhatIsNotADatabase()
    {
        QFETCH(QString, destination);
        QFETCH(QString, existing);
        QFETCH(QString, message);
        // The folder is made in every row, so the folder row's file has somewhere to go.
        QVERIFY(QDir(env->folder()).mkdir("cartella"));
        if (!existing.isEmpty())
            TestEnv::writeFile(path(existing), "non un database");
        // A list of plain files only: any new file written, such as one named like a journal,
        // would show up in the comparison below.
        const QStringList before = QDir(env->folder()).entryList(QDir::Files);
        openWindow();
        showTab(2);
        click("CheckBoxImportaEsporta");
        // An export: the database in use copied elsewhere.
        box("txtOrigine")->setText(env->dbPath());
        box("txtDest")->setText(path(destination));

        click("cmdImpExp");

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), message);
        // These refusals use the exclamation icon, while copy failures and invalid origins use the
        // critical one.
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
        if (!existing.isEmpty())
            QCOMPARE(TestEnv::readFile(path(existing)), QByteArray("non un database"));
        QCOMPARE(QDir(env->folder()).entryList(QDir::Files), before);
        QVERIFY(DatabaseFlag::isOn());
        QVERIFY(button("cmdImpExp")->isEnabled());
    }

    void shownModallyAndClosedByChiudi()
    {
        bool shown = false;
        // The zero-time timer runs once `exec` below starts its event loop; the window is then the
        // active modal widget.
        QTimer::singleShot(0, this, [&] {
            w = qobject_cast<frmGestioneDatabase*>(QApplication::activeModalWidget());
            // A failing check here only returns from the lambda; `shown` then stays false and the
            // check after `exec` fails.
            QVERIFY(w);
            shown = true;
            // Closing from inside the loop ends `exec`; without it the test would block for ever.
            click("cmdClose");
        });
        // Blocks until the window closes, as it does when the main window opens it modally.
        frmGestioneDatabase::instance().exec(); // as the main window opens it
        QVERIFY(shown);
        QVERIFY(!frmGestioneDatabase::isLoaded());
        // Nothing was changed, so closing asks no question.
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void titleBarAndEscape()
    {
        openWindow();
        showTab(1);
        click("CheckBoxBackup"); // unsaved settings
        // Escape leaves the window loaded and visible, even with unsaved settings.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(frmGestioneDatabase::isLoaded());
        QVERIFY(w->isVisible());
        // Closing as from the title bar unloads the window and, as the last check shows, asks
        // nothing, although the settings were not saved.
        w->close();
        QVERIFY(!frmGestioneDatabase::isLoaded());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }
};

BREVALTO_TEST_MAIN(TestGestioneDatabase)
#include "tst_gestionedatabase.moc"
