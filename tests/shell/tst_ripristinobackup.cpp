/*
 * Drives the restore section of the database-management window end to end with Qt Test. Each test
 * gets a fresh TestEnv with its database open and an empty "copie" folder, opens the window on the
 * restore tab, picks a row in the file list and presses the restore button. The name prompt is
 * modal and the click does not return until it closes, so it is answered from a zero-delay timer
 * or a ModalDriver set up beforehand. MsgBoxSeam records each message box and hands back the
 * answers pushed before the click, in the order they were pushed. The tests then check the
 * recorded messages, the files on disk and which database is open.
 */
#include "support/ModalDriver.h"
#include "support/OtherProgram.h"
#include "support/TestEnv.h"
#include "support/WatchedPipe.h"

#include "base/platform/AppInfo.h"
#include "base/platform/CopiaDatabaseSQLite.h"
#include "base/platform/Database.h"
#include "platform/FileCopy.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"
#include "shell/frmGestioneDatabase.h"
#include "shell/frmRipristinaBackup.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>
#include <memory>

class TestRipristinoBackup : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Points at the window singleton and is not owned here. openOn sets it and cleanup clears it,
    // so the helpers that read it work only after openOn.
    frmGestioneDatabase* w = nullptr;

    // Builds a path under the test's own folder, so it is valid only between init and cleanup,
    // while env exists.
    QString path(const QString& name) const { return env->folder() + '/' + name; }
    QString copie() const { return path("copie"); }

    template <typename T>
    T* find(QWidget* window, const char* name) const
    {
        // A missing control calls qFatal and stops the whole run, because callers dereference the
        // result at once and a QVERIFY could not return a pointer.
        T* control = window->findChild<T*>(QLatin1String(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    // Both look the control up again on every call, so they see the window that openOn last
    // showed.
    QTreeWidget* list() const { return find<QTreeWidget>(w, "ListView1"); }
    QAbstractButton* ripristina() const { return find<QAbstractButton>(w, "Command5"); }

    // The client names in the order the query returns them. The test database starts with none,
    // which is why an empty list is the default expectation.
    static QStringList clienti() { return TestEnv::column("SELECT Cognome_Ragione_Sociale FROM Clienti"); }

    // Clicks 8 pixels in from the left, where the indicator is drawn, so the click toggles the box
    // whatever width the widget has.
    static void clickCheck(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }

    // Opens the window on its restore section and chooses `folder` in the tree.
    void openOn(const QString& folder)
    {
        w = &frmGestioneDatabase::instance();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Tab 1 holds the restore section. Ticking the box is what makes the Dir1 tree visible,
        // which the next check relies on.
        find<QTabWidget>(w, "SSTab1")->setCurrentIndex(1);
        clickCheck(find<QCheckBox>(w, "CheckBoxRipristinaBackup"));
        auto* tree = find<QTreeView>(w, "Dir1");
        QVERIFY(tree->isVisible());
        // The tree's model is a QFileSystemModel, so index() maps the folder path to its row.
        // Making that row current is enough for the window to list the folder, as
        // listShowsTheBackupFiles checks through txtLocalFolder.
        auto* folders = qobject_cast<QFileSystemModel*>(tree->model());
        tree->setCurrentIndex(folders->index(folder));
    }

    QStringList row(int i) const
    {
        QTreeWidgetItem* item = list()->topLevelItem(i);
        // A row past the end gives an empty list, so a comparison fails cleanly instead of
        // dereferencing null.
        return item ? QStringList{item->text(0), item->text(1), item->text(2)} : QStringList();
    }

    void clickRow(const QString& name)
    {
        // Matches column 0 exactly and requires one hit, so "a.bak" never also matches a longer
        // name.
        const QList<QTreeWidgetItem*> found = list()->findItems(name, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        // Scrolled first, because visualItemRect of a row outside the viewport would send the
        // click outside the list.
        list()->scrollToItem(found[0]);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(found[0]).center());
    }

    // Presses "Ripristina" and answers the name prompt through `act`, which gets the prompt.
    void restore(const std::function<void(frmRipristinaBackup*)>& act)
    {
        // The lambda captures these locals by reference. It runs inside the prompt's modal loop
        // while mouseClick is still on the stack.
        bool prompted = false;
        // Queued before the click: the timer fires only once the modal prompt's event loop is
        // running, so activeModalWidget is the prompt by then.
        QTimer::singleShot(0, this, [&] {
            auto* prompt = qobject_cast<frmRipristinaBackup*>(QApplication::activeModalWidget());
            // A failing QVERIFY here returns only from the lambda. The failure then shows at the
            // check on prompted after the click.
            QVERIFY(prompt);
            prompted = true;
            act(prompt);
        });
        QTest::mouseClick(ripristina(), Qt::LeftButton);
        QVERIFY(prompted);
        // After the answer the prompt must be unloaded, not merely hidden.
        QVERIFY(!frmRipristinaBackup::isLoaded());
    }

    // With an empty name the single button reads "Annulla", so pressing it gives up, as
    // promptFollowsItsBox shows.
    void restoreAs(const QString& name)
    {
        restore([name](frmRipristinaBackup* prompt) {
            auto* box = prompt->findChild<QLineEdit*>("Text1");
            QTest::keyClicks(box, name);
            QTest::mouseClick(prompt->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
    }

    // The open database is the test's own, unchanged.
    void stillOnTheOriginalDatabase(const QStringList& expected = {})
    {
        QVERIFY(DatabaseFlag::isOn());
        // The route box must hold the path exactly as TestEnv gave it, while the connection is
        // compared by absolute path.
        QCOMPARE(Holders().txtDatabaseRoute->text(), env->dbPath());
        QCOMPARE(cnDatabase.path(), QFileInfo(env->dbPath()).absoluteFilePath());
        QCOMPARE(clienti(), expected);
    }

private slots:
    // Set once for the whole run, so waiting on a database another program holds stays short.
    void initTestCase() { DatabaseSeam::setBusyTimeout(50); }

    void init()
    {
        env = std::make_unique<TestEnv>();
        env->openDatabase();
        // Each test starts with an empty "copie" folder inside its own fresh environment.
        QVERIFY(QDir(env->folder()).mkdir("copie"));
    }

    void cleanup()
    {
        // Cleared before env goes, since the singleton window outlives each test and w must not be
        // used across tests.
        w = nullptr;
        env.reset();
    }

    void listShowsTheBackupFiles()
    {
        // Only visible regular files ending in ".bak" are listed. The text file, the hidden
        // ".nascosta.bak" and the folder named "cartella.bak" must not show, which leaves three
        // rows.
        TestEnv::writeFile(copie() + "/b.bak", QByteArray(700, 'b'));
        TestEnv::writeFile(copie() + "/A.bak", QByteArray(1234567, 'a'));
        TestEnv::writeFile(copie() + "/note.txt", "non è una copia");
        TestEnv::writeFile(copie() + "/.nascosta.bak", "nascosta");
        QVERIFY(QDir(copie()).mkdir("cartella.bak"));
        openOn(copie());
        QCOMPARE(find<QLineEdit>(w, "txtLocalFolder")->text(), copie());
        QCOMPARE(list()->topLevelItemCount(), 3);
        // The parent row comes first, with "< Directory >" in the path column and an empty size.
        QCOMPARE(row(0), (QStringList{"..", "< Directory >", ""}));
        // The size column holds the raw byte count, 1234567, not a rounded or formatted size.
        QCOMPARE(row(1), (QStringList{"A.bak", copie() + "/A.bak", "1234567"}));
        QCOMPARE(row(2), (QStringList{"b.bak", copie() + "/b.bak", "700"}));
        QVERIFY(!list()->topLevelItem(0)->icon(0).isNull());
        QVERIFY(!list()->topLevelItem(2)->icon(0).isNull());

        // A click copies the row's path column into txtSelectedFile. For the parent row that is
        // the "< Directory >" text.
        clickRow("b.bak");
        QCOMPARE(find<QLineEdit>(w, "txtSelectedFile")->text(), copie() + "/b.bak");
        clickRow("..");
        QCOMPARE(find<QLineEdit>(w, "txtSelectedFile")->text(), QString("< Directory >"));
    }

    void emptyFolderShowsTheParentRowAlone()
    {
        openOn(copie());
        // With no backups the list still holds the parent row.
        QCOMPARE(list()->topLevelItemCount(), 1);
        QCOMPARE(row(0), (QStringList{"..", "< Directory >", ""}));
    }

    void tickBoxLocksTheSection()
    {
        TestEnv::writeFile(copie() + "/a.bak", "x");
        openOn(copie());
        QVERIFY(ripristina()->isEnabled());
        QVERIFY(list()->isEnabled());
        clickRow("a.bak");

        auto* tick = find<QCheckBox>(w, "CheckBoxRipristinaBackup");
        // Unticking hides the tree, disables the button and the list, and empties the list.
        clickCheck(tick);
        QVERIFY(!find<QTreeView>(w, "Dir1")->isVisible());
        QVERIFY(!ripristina()->isEnabled());
        QVERIFY(!list()->isEnabled());
        QCOMPARE(list()->topLevelItemCount(), 0);

        // Ticking again enables the button but leaves the list empty. The chosen file survives, so
        // the restore would still use a.bak.
        clickCheck(tick);
        QVERIFY(ripristina()->isEnabled());
        QCOMPARE(list()->topLevelItemCount(), 0);
        QCOMPARE(find<QLineEdit>(w, "txtSelectedFile")->text(), copie() + "/a.bak");

        // A click on the folder still chosen in the tree lists it again.
        auto* tree = find<QTreeView>(w, "Dir1");
        tree->scrollTo(tree->currentIndex());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->currentIndex()).center());
        // Two rows: the parent row and a.bak.
        QCOMPARE(list()->topLevelItemCount(), 2);
    }

    void promptFollowsItsBox()
    {
        openOn(copie());
        QString prompted;
        QStringList captions;
        restore([&](frmRipristinaBackup* prompt) {
            QCOMPARE(prompt->windowTitle(), QString("Ripristino Backup"));
            prompted = prompt->findChild<QLabel*>("Label1")->text();
            auto* box = prompt->findChild<QLineEdit*>("Text1");
            auto* button = prompt->findChild<QPushButton*>("Command1");
            // The button caption is sampled with the box empty, with one character and after
            // deleting it, which gives the three captions compared below.
            captions << button->text();
            QTest::keyClicks(box, "x");
            captions << button->text();
            QTest::keyClick(box, Qt::Key_Backspace);
            captions << button->text();
            QTest::keyClick(prompt, Qt::Key_Escape); // does not close it
            // Escape leaves the prompt open, so the only way out is the button or the title bar.
            QVERIFY(prompt->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
        });
        QCOMPARE(prompted, QString("Indicare il nome che si vuole dare al database (es. 'brevalto'). Lasciare la "
                                   "casella vuota e premera 'Annulla' per annullare l'operazione."));
        QCOMPARE(captions, (QStringList{"Annulla", "OK", "Annulla"}));
        QVERIFY(MsgBoxSeam::shown().isEmpty()); // an empty name gives up without a word
    }

    void givingUpChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("asked");
        // An empty name gives up before any question, while a name followed by No gives up at the
        // confirmation.
        QTest::newRow("empty name") << "" << false;
        QTest::newRow("No to the confirmation") << "ripristinato" << true;
    }

    void givingUpChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(bool, asked);
        TestEnv::makeDatabaseWithClient(copie() + "/a.bak", "ROSSI");
        openOn(copie());
        clickRow("a.bak");
        // Pushed before the click, because the confirmation is asked within that same click, right
        // after the prompt closes.
        if (asked)
            MsgBoxSeam::pushAnswer(vbNo);
        restoreAs(name);
        // An empty name shows no message at all, and a declined confirmation shows exactly the one
        // question checked next.
        QCOMPARE(MsgBoxSeam::shown().size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(MsgBoxSeam::shown()[0].text, QString("Si conferma l'operazione di ripristino?"));
            QCOMPARE(MsgBoxSeam::shown()[0].style, int(vbYesNo | vbQuestion));
        }
        // Neither way of giving up may leave the named file in the test's folder.
        QVERIFY(!QFile::exists(path("ripristinato")));
        stillOnTheOriginalDatabase();
    }

    void titleBarHandsTheNameBack()
    {
        TestEnv::makeDatabaseWithClient(copie() + "/a.bak", "ROSSI");
        openOn(copie());
        clickRow("a.bak");
        MsgBoxSeam::pushAnswer(vbNo);
        restore([](frmRipristinaBackup* prompt) {
            QTest::keyClicks(prompt->findChild<QLineEdit*>("Text1"), "ripristinato");
            // Closing through the title bar with text in the box still hands the name back: the
            // confirmation is asked, so the restore goes on as with the button.
            prompt->close();
        });
        QCOMPARE(MsgBoxSeam::lastText(), QString("Si conferma l'operazione di ripristino?"));
    }

    void restorePutsTheCopyInUse_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("replaces");
        // A name without an extension is used as typed. The database's own file name replaces the
        // open database and adds a second question.
        QTest::newRow("new name without extension") << "ripristinato" << false;
        QTest::newRow("onto the open database") << "brevalto.mdb" << true;
    }

    void restorePutsTheCopyInUse()
    {
        QFETCH(QString, name);
        QFETCH(bool, replaces);
        TestEnv::makeDatabaseWithClient(copie() + "/a.bak", "ROSSI");
        openOn(copie());
        clickRow("a.bak");
        // Counts changes to the route box: replacing the open database leaves its text unchanged,
        // while a new path changes it once.
        QSignalSpy caption(Holders().txtDatabaseRoute, &QLineEdit::textChanged);
        MsgBoxSeam::pushAnswer(vbYes); // confirm
        if (replaces)
            MsgBoxSeam::pushAnswer(vbYes); // replace the database in use
        restoreAs(name);

        // The destination the program derives from the typed name. The messages, the route box and
        // the open connection must all agree with it.
        const QString destinazione = ProgramPath(name);
        const QList<ShownMessage>& shown = MsgBoxSeam::shown();
        // Two messages are the confirmation and the completion notice. When the open database is
        // replaced, the replace question sits between them and must name the destination.
        QCOMPARE(shown.size(), replaces ? 3 : 2);
        if (replaces)
            QVERIFY(shown[1].text.contains(destinazione));
        // The completion notice names the origin and the destination on separate lines, joined by
        // "\r\n".
        QCOMPARE(shown.constLast().text, "Ripristino file di backup completato.\r\nOrigine Dati:      " + copie()
                                             + "/a.bak\r\nDestinazione:    " + destinazione);
        QCOMPARE(shown.constLast().icon(), int(vbInformation));
        // The restored file must hold exactly what the backup holds, not merely open.
        QCOMPARE(TestEnv::databaseContent(destinazione), TestEnv::databaseContent(copie() + "/a.bak"));
        QCOMPARE(Holders().txtDatabaseRoute->text(), destinazione);
        QCOMPARE(caption.size(), replaces ? 0 : 1); // the caption follows a new path
        QVERIFY(DatabaseFlag::isOn());
        QCOMPARE(cnDatabase.path(), QFileInfo(destinazione).absoluteFilePath());
        QCOMPARE(clienti(), QStringList{"ROSSI"});
    }

    // A backup that another program has open in write-ahead-log mode, its last saves in the log
    // beside it: the restored database holds them too, and is a plain database file.
    void restoreTakesWhatTheLogOfTheBackupHolds()
    {
        TestEnv::copyEmptyDatabase(copie() + "/a.bak");
        OtherProgram other(copie() + "/a.bak");
        // Set before the insert, so the client row stays in the log beside the backup rather than
        // in its file.
        other.keepInLog();
        QVERIFY(other.execute("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES ('ROSSI')"));
        openOn(copie());
        clickRow("a.bak");
        MsgBoxSeam::pushAnswer(vbYes); // confirm
        restoreAs("ripristinato");

        QVERIFY(MsgBoxSeam::lastText().startsWith("Ripristino file di backup completato."));
        QCOMPARE(cnDatabase.path(), QFileInfo(path("ripristinato")).absoluteFilePath());
        QCOMPARE(clienti(), QStringList{"ROSSI"});
        QVERIFY(TestEnv::rollbackJournalDatabase(path("ripristinato")));
    }

    // Another program has the database in use open when the backup is restored over it. With a
    // rollback journal the backup is written into the database through SQLite: that program
    // sees the restored database too. Kept in write-ahead-log mode, with saves in its log not yet
    // in the file, the database cannot be made a plain database file while that program has it:
    // the restore is refused and the database, with those saves, stays in use, undamaged.
    void restoreOverADatabaseAnotherProgramHasOpen_data()
    {
        QTest::addColumn<bool>("log");
        QTest::newRow("rollback journal") << false;
        QTest::newRow("write-ahead log") << true;
    }

    void restoreOverADatabaseAnotherProgramHasOpen()
    {
        QFETCH(bool, log);
        TestEnv::makeDatabaseWithClient(copie() + "/a.bak", "ROSSI");
        // Held in a unique_ptr so the test can release the other program before reopening the file
        // at the end.
        auto other = std::make_unique<OtherProgram>(env->dbPath());
        if (log)
            other->keepInLog();
        QVERIFY(other->execute("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES ('BIANCHI')"));
        openOn(copie());
        clickRow("a.bak");
        MsgBoxSeam::pushAnswer(vbYes); // confirm
        MsgBoxSeam::pushAnswer(vbYes); // replace the database in use
        restoreAs("brevalto.mdb");

        // With the log the restore is refused and the other program's row stays. With a rollback
        // journal the backup's row replaces it.
        const QStringList expected{log ? "BIANCHI" : "ROSSI"};
        QCOMPARE(MsgBoxSeam::shown().size(), 3);
        if (log) {
            QCOMPARE(MsgBoxSeam::lastText(), QString("Errore nella copia del file."));
            QCOMPARE(MsgBoxSeam::shown().constLast().icon(), int(vbCritical));
        } else {
            QVERIFY(MsgBoxSeam::lastText().startsWith("Ripristino file di backup completato."));
        }
        stillOnTheOriginalDatabase(expected);
        // The other program, still connected, must read the same rows as this one.
        QCOMPARE(other->column("SELECT Cognome_Ragione_Sociale FROM Clienti"), expected);
        QCOMPARE(TestEnv::column("PRAGMA integrity_check"), QStringList{"ok"});
        // Once both programs have let go, the database is as it was left.
        ChiudiDatabase();
        other.reset();
        OtherProgram next(env->dbPath());
        QCOMPARE(next.column("PRAGMA integrity_check"), QStringList{"ok"});
        QCOMPARE(next.column("SELECT Cognome_Ragione_Sociale FROM Clienti"), expected);
    }

    void failedRestoreKeepsTheDatabaseInUse_data()
    {
        QTest::addColumn<bool>("breakOff");
        QTest::newRow("copy breaks off") << true;
        QTest::newRow("replace declined") << false;
    }

    void failedRestoreKeepsTheDatabaseInUse()
    {
        QFETCH(bool, breakOff);
        // A row the backup lacks, so a restore that went through anyway would show.
        cnDatabase.execute("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES (?)", {"BIANCHI"});
        TestEnv::makeDatabaseWithClient(copie() + "/a.bak", "ROSSI");
        openOn(copie());
        clickRow("a.bak");
        MsgBoxSeam::pushAnswer(vbYes); // confirm
        MsgBoxSeam::pushAnswer(breakOff ? vbYes : vbNo); // replace the database in use
        if (breakOff)
            SetCopyFaultHook([](qint64) { return false; });
        restoreAs("brevalto.mdb");

        for (const ShownMessage& m : MsgBoxSeam::shown())
            QVERIFY(!m.text.startsWith("Ripristino file di backup completato."));
        if (breakOff) {
            QCOMPARE(MsgBoxSeam::lastText(), QString("Errore nella copia del file."));
            QCOMPARE(MsgBoxSeam::shown().constLast().icon(), int(vbCritical));
        } else {
            // Declining the replacement leaves only the confirmation and the replace question.
            QCOMPARE(MsgBoxSeam::shown().size(), 2); // the two questions, nothing more
        }
        stillOnTheOriginalDatabase({"BIANCHI"});
        // Only the database file may remain in the test's folder, hidden files included: no
        // partial copy, temporary or journal file is left. "copie" is a folder, so QDir::Files
        // leaves it out.
        QCOMPARE(QDir(env->folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"brevalto.mdb"});
    }

    // A named pipe where SQLite keeps the journal or log of the backup or of the database it
    // would replace: SQLite would wait on it for ever and the window would freeze. The restore is
    // refused at once, with the message; nothing opens the pipe.
    void pipeBesideEitherDatabaseIsRefused_data()
    {
        QTest::addColumn<QString>("beside"); // the pipe, in the test's folder
        QTest::newRow("beside the backup") << "copie/a.bak-journal";
        QTest::newRow("beside the database it replaces") << "brevalto.mdb-wal";
    }

    void pipeBesideEitherDatabaseIsRefused()
    {
        QFETCH(QString, beside);
        cnDatabase.execute("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES (?)", {"BIANCHI"});
        TestEnv::makeDatabaseWithClient(copie() + "/a.bak", "ROSSI");
        openOn(copie());
        clickRow("a.bak");
        // Made after the row is chosen, so the restore click is what meets the pipe.
        WatchedPipe pipe(path(beside));

        // Beside the backup, refused before the name is asked.
        if (beside.startsWith("copie/"))
            QTest::mouseClick(ripristina(), Qt::LeftButton);
        else
            restoreAs("brevalto.mdb");

        QVERIFY(!pipe.opened());
        QCOMPARE(MsgBoxSeam::shown().size(), 1); // no confirmation is asked
        // The expected message is built from the pipe's full path.
        QCOMPARE(MsgBoxSeam::lastText(), AvvisoNonFileAccantoCopia(path(beside)));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        // The pipe goes before the test reads the database in use.
        QVERIFY(QFile::remove(path(beside)));
        stillOnTheOriginalDatabase({"BIANCHI"});
    }

    void parentRowHasNoFileToRestore()
    {
        openOn(copie());
        // The parent row's "< Directory >" is no file: the confirmation is still asked, and then
        // the copy fails with the copy-error message.
        clickRow("..");
        MsgBoxSeam::pushAnswer(vbYes);
        restoreAs("ripristinato");
        QCOMPARE(MsgBoxSeam::lastText(), QString("Errore nella copia del file."));
        QVERIFY(!QFile::exists(path("ripristinato")));
        stillOnTheOriginalDatabase();
    }

    void nameMustBeAPlainFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("wouldBe");
        // wouldBe is where the copy would land, relative to the test's folder. A name naming a
        // folder, ".." or the existing folder "a", would get the backup's file name inside it.
        QTest::newRow("parent folder") << "../x" << "../x";
        QTest::newRow("into a folder") << "a/b" << "a/b";
        QTest::newRow("backslash") << "a\\b" << "a\\b";
        QTest::newRow("dot dot") << ".." << "../a.bak";
        QTest::newRow("a folder's name") << "a" << "a/a.bak";
    }

    void nameMustBeAPlainFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, wouldBe);
        // The folder named "a" that the last data row aims at.
        QVERIFY(QDir(env->folder()).mkdir("a"));
        TestEnv::makeDatabaseWithClient(copie() + "/a.bak", "ROSSI");
        openOn(copie());
        clickRow("a.bak");
        // Recorded first, since a path outside the test's folder may already exist and the check
        // is only that the restore did not change it.
        const bool existed = QFile::exists(path(wouldBe)); // outside the test's folder, who knows
        restoreAs(name);
        QCOMPARE(MsgBoxSeam::shown().size(), 1); // no confirmation is asked
        QCOMPARE(MsgBoxSeam::shown()[0].text,
                 QString("Nome del database non valido.\r\nIndicare solo il nome del file, senza cartelle (es. "
                         "'brevalto')."));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
        QCOMPARE(QFile::exists(path(wouldBe)), existed);
        // Nothing may be written into the folder "a".
        QVERIFY(QDir(path("a")).isEmpty());
        stillOnTheOriginalDatabase();
    }

    // A restore copies only a database of the program: a chosen file that is not one is refused
    // before anything is asked, and the database in use stays as it was.
    void fileThatIsNotADatabaseIsNotRestored_data()
    {
        // Files read from the test data, copied in as the backup before the window opens.
        QTest::addColumn<QString>("fixture");   // in the test data
        QTest::newRow("0-byte file") << "vuoto.mdb";
        QTest::newRow("text file") << "testo.mdb";
        QTest::newRow("truncated database") << "troncato.mdb";
    }

    void fileThatIsNotADatabaseIsNotRestored()
    {
        QFETCH(QString, fixture);
        cnDatabase.execute("INSERT INTO Clienti (Cognome_Ragione_Sociale) VALUES (?)", {"BIANCHI"});
        TestEnv::copyTestData(fixture, copie() + "/a.bak");
        // The database's bytes are kept, so the check below covers the whole file and not only its
        // rows.
        const QByteArray before = TestEnv::readFile(env->dbPath());
        openOn(copie());
        clickRow("a.bak");
        // With nothing pushed it only records the modal windows it meets, so an empty record
        // proves no name was asked.
        ModalDriver noPrompt; // a name prompt would fail the test

        QTest::mouseClick(ripristina(), Qt::LeftButton);

        QVERIFY(noPrompt.seen().isEmpty());
        QVERIFY(!frmRipristinaBackup::isLoaded());
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        // The refusal comes straight from the button click, before any prompt or confirmation.
        QCOMPARE(MsgBoxSeam::lastText(), QString("Il file scelto non è un database valido."));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        stillOnTheOriginalDatabase({"BIANCHI"});
        QCOMPARE(TestEnv::readFile(env->dbPath()), before);
    }

    // A name that would replace a file that is not a database (the program itself, say) is
    // refused and the name is asked again.
    void nameOfAFileThatIsNotADatabaseIsAskedAgain()
    {
        TestEnv::writeFile(path("brevalto"), "il programma");
        TestEnv::makeDatabaseWithClient(copie() + "/a.bak", "ROSSI");
        openOn(copie());
        clickRow("a.bak");
        ModalDriver prompts;
        // One handler per expected prompt, used in order: the first name is refused, the second is
        // accepted.
        for (const char* name : {"brevalto", "ripristinato"}) {
            prompts.push([name](QWidget* prompt) {
                QTest::keyClicks(prompt->findChild<QLineEdit*>("Text1"), QString::fromUtf8(name));
                QTest::mouseClick(prompt->findChild<QPushButton*>("Command1"), Qt::LeftButton);
            });
        }
        // Answers the refusal of the first name. The Yes that follows confirms the restore under
        // the second name.
        MsgBoxSeam::pushAnswer(vbOK);  // the name is refused
        MsgBoxSeam::pushAnswer(vbYes); // confirm

        QTest::mouseClick(ripristina(), Qt::LeftButton);

        // Two prompts show that the name was asked again after the refusal.
        QCOMPARE(prompts.seen(), (QStringList{"frmRipristinaBackup", "frmRipristinaBackup"}));
        const QList<ShownMessage>& shown = MsgBoxSeam::shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].text,
                 QString("Esiste già un file con questo nome che non è un database. Scegliere un altro nome."));
        QCOMPARE(shown[0].icon(), int(vbExclamation));
        QCOMPARE(shown[1].text, QString("Si conferma l'operazione di ripristino?"));
        QVERIFY(shown[2].text.startsWith("Ripristino file di backup completato."));
        // The existing file that is not a database keeps its content byte for byte.
        QCOMPARE(TestEnv::readFile(path("brevalto")), QByteArray("il programma"));
        QCOMPARE(Holders().txtDatabaseRoute->text(), path("ripristinato"));
        QCOMPARE(clienti(), QStringList{"ROSSI"});
    }

    // SQLite deletes a file named like a database plus "-journal", "-wal" or "-shm" as its
    // leftover journal: no restored database takes such a name.
    void journalNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("journal of the database in use") << "brevalto.mdb-journal";
        QTest::newRow("write-ahead log") << "brevalto.mdb-wal";
        // A name ending in "-shm" is refused even when no database with that stem exists.
        QTest::newRow("shared memory") << "copia-shm";
    }

    void journalNamesAreRefused()
    {
        QFETCH(QString, name);
        TestEnv::makeDatabaseWithClient(copie() + "/a.bak", "ROSSI");
        openOn(copie());
        clickRow("a.bak");
        restoreAs(name);
        QCOMPARE(MsgBoxSeam::shown().size(), 1); // no confirmation is asked
        // This refusal is the first line alone, without the hint about folders shown for names
        // with a path.
        QCOMPARE(MsgBoxSeam::lastText(), QString("Nome del database non valido."));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
        // The refused name never appears as a file in the test's folder.
        QVERIFY(!QFile::exists(path(name)));
        stillOnTheOriginalDatabase();
    }
};

BREVALTO_TEST_MAIN(TestRipristinoBackup)
#include "tst_ripristinobackup.moc"
