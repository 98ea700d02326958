/*
 * Drives the client window's search through its controls and checks the modal results window and
 * the choice it hands back. Each test starts from a fresh TestEnv with six clients, whose numbers
 * are kept by surname in `numbers`. Before the click that opens the results window, a test pushes
 * an action onto the ModalDriver. That action runs while the window is shown: it reads or picks
 * rows of the list `ListView1`, then closes the window. After the modal loop returns, the test
 * checks what the client window shows. Expected rows are written as surnames and turned into
 * numbers by numbersOf, since the list's first column holds client numbers.
 */
#include "support/ColumnHeadings.h"
#include "support/ModalDriver.h"
#include "support/TestEnv.h"

#include "base/platform/Convert.h"
#include "base/platform/Database.h"
#include "clients/ClientWindow.h"
#include "platform/FormUtil.h"

#include <QHeaderView>
#include <QTreeWidget>

// The client window's search and list of every client, and the results window whose choice comes
// back to the client window.
class TestClientSearch : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Points into the ModalDriver owned by `env`. It is reset in each init and is valid only while
    // that env lives.
    ModalDriver* modal = nullptr;
    // Maps each surname to the number its insert returned. A second client with the same surname
    // is not added here: theChoiceComesBack keeps its own number instead.
    QMap<QString, qint64> numbers;

    // Looks the list up by object name. Callers dereference the result without checking it.
    static QTreeWidget* list(QWidget* results) { return results->findChild<QTreeWidget*>("ListView1"); }

    // The first column (the client numbers) of every row of the results list.
    static QStringList listed(QWidget* results)
    {
        // Rows are read in the list's own order, so comparing with numbersOf checks order as well
        // as membership.
        QStringList n;
        QTreeWidget* l = list(results);
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            n << l->topLevelItem(i)->text(0);
        return n;
    }

    // A surname that is not in the map yields 0 through QMap::value, so an unknown name fails the
    // comparison instead of being skipped.
    QStringList numbersOf(const QStringList& surnames) const
    {
        QStringList n;
        for (const QString& s : surnames)
            n << QString::number(numbers.value(s));
        return n;
    }

    // Enters search mode and searches `text` in the field `field`.
    static void search(frmClienti& f, const QString& field, const QString& text)
    {
        // Search mode is entered only when the button still reads "Cerca Cliente". When search
        // mode is already open, the first click is skipped and the one below runs the search at
        // once.
        if (f.cmd[ComandoCliente::CercaCliente]->text() == "Cerca Cliente")
            QTest::mouseClick(f.cmd[ComandoCliente::CercaCliente], Qt::LeftButton);
        // An unknown field name gives findText's -1, which leaves the combo with no choice.
        f.Combo1->setCurrentIndex(f.Combo1->findText(field));
        f.Text1->setText(text);
        QTest::mouseClick(f.cmd[ComandoCliente::CercaCliente], Qt::LeftButton);
    }

    // The action that takes the row of the client numbered `number` and closes with "Visualizza".
    static ModalDriver::Action take(qint64 number, QStringList* seen = nullptr)
    {
        // Both values are captured by copy, so `seen` must still point at a live list when the
        // modal window finally shows. If no row matches, the current item stays as it was and
        // "Visualizza" is still clicked.
        return [number, seen](QWidget* w) {
            if (seen)
                *seen = listed(w);
            QTreeWidget* l = list(w);
            for (int i = 0; i < l->topLevelItemCount(); ++i) {
                if (l->topLevelItem(i)->text(0) == QString::number(number))
                    l->setCurrentItem(l->topLevelItem(i));
            }
            ClickButton(w, "cmdVisualizza");
        };
    }

private slots:
    void init()
    {
        // A new environment per test gives each test its own database and windows.
        env = std::make_unique<TestEnv>();
        env->openDatabase();
        modal = &env->modal();
        numbers.clear();
        // Columns are surname, first name, fiscal code, VAT number and address. An apostrophe, a
        // percent sign and accented letters are included so the search's quoting and wildcard
        // handling get exercised.
        const QList<QStringList> clients = {
            {"Rossi", "Mario", "RSSMRA80A01H501U", "", "Via Roma 1"},
            {"Grossi", "Luca", "GRSLCU75B02F205Z", "", "Via Po 2"},
            {"D'Amico S.r.l.", "", "", "01234567890", "Piazza Unità 3"},
            {"Bianchi", "Nicolò", "BNCNCL90C03L219K", "", "Corso Francia 4"},
            {"Verdi", "Giuseppe", "VRDGPP13R10B293X", "IT09876543210", "Via Busseto 5"},
            {"100% Servizi", "", "", "11111111111", "Via Cento 6"},
        };
        // Keys on the surname, so the six surnames must stay distinct.
        for (const QStringList& c : clients)
            numbers.insert(c[0], insertClient(c));
    }

    // Dropping the environment ends the database and windows before the next test's init.
    void cleanup() { env.reset(); }

    // Every heading of the results list readable in its one-inch column: cut to its start with an
    // ellipsis where it does not fit ("Cognome / Rag. Sociale"), whole in its tooltip.
    void headingsReadable()
    {
        frmClienti& f = shownClientWindow();
        // Runs once the results window appears. Column 1 is the surname column, whose heading is
        // too long for its width.
        modal->push([](QWidget* w) {
            QHeaderView* header = list(w)->header();
            QCOMPARE(header->model()->headerData(1, Qt::Horizontal).toString(), QString("Cognome / Rag. Sociale"));
            expectReadableHeadings(header);
            w->close();
        });
        // "ossi" matches Rossi and Grossi, so the list has rows under its headings.
        search(f, "Cognome/Ragione Sociale", "ossi");
        // seen() lists the class names of the modal windows the driver met.
        QCOMPARE(modal->seen(), QStringList{"frmRisultatiRicercaClienti"});
    }

    void searchByEachField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // Matching is case-insensitive and may start anywhere in the surname.
        QTest::newRow("surname anywhere") << "Cognome/Ragione Sociale" << "ossi" << QStringList{"Rossi", "Grossi"};
        QTest::newRow("surname in capitals") << "Cognome/Ragione Sociale" << "OSSI" << QStringList{"Rossi", "Grossi"};
        QTest::newRow("apostrophe") << "Cognome/Ragione Sociale" << "D'Amico" << QStringList{"D'Amico S.r.l."};
        // "r%i" lets the percent sign stand for any run of characters. Rossi (R…i), Grossi, Verdi
        // (r…di) and "100% Servizi" match. Bianchi has no "r", and "D'Amico S.r.l." has no "i"
        // after its "r".
        QTest::newRow("percent as a wildcard") << "Cognome/Ragione Sociale" << "r%i"
                                                  << QStringList{"Rossi", "Grossi", "Verdi", "100% Servizi"};
        // The underscore stands for exactly one character, so "G_ossi" matches Grossi only.
        QTest::newRow("underscore as a wildcard") << "Cognome/Ragione Sociale" << "G_ossi" << QStringList{"Grossi"};
        QTest::newRow("backslash") << "Cognome/Ragione Sociale" << "\\" << QStringList{};
        QTest::newRow("quote and statement") << "Cognome/Ragione Sociale" << "'; DROP TABLE Clienti;--" << QStringList{};
        // "NICOLÒ" finds "Nicolò", so the case folding covers accented capitals too.
        QTest::newRow("first name, accented capital") << "Nome" << "NICOLÒ" << QStringList{"Bianchi"};
        QTest::newRow("first name") << "Nome" << "uca" << QStringList{"Grossi"};
        QTest::newRow("fiscal code in lower case") << "Codice Fiscale" << "f205" << QStringList{"Grossi"};
        QTest::newRow("VAT number") << "Partita IVA" << "it0987" << QStringList{"Verdi"};
        // "0123" appears only in D'Amico's VAT number.
        QTest::newRow("VAT number digits") << "Partita IVA" << "0123" << QStringList{"D'Amico S.r.l."};
        QTest::newRow("nothing found") << "Cognome/Ragione Sociale" << "Zanetti" << QStringList{};
    }

    void searchByEachField()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        frmClienti& f = shownClientWindow();
        QStringList seen;
        QString caption;
        QString heading;
        // Captures by reference. The action runs inside search(), before these locals go out of
        // scope.
        modal->push([&](QWidget* w) {
            seen = listed(w);
            caption = w->windowTitle();
            heading = w->findChild<QLabel*>("Label1")->text();
            w->close();
        });
        search(f, field, text);
        QCOMPARE(modal->seen(), QStringList{"frmRisultatiRicercaClienti"});
        QCOMPARE(seen, numbersOf(found));
        QCOMPARE(caption, QString("Risultati Ricerca Clienti"));
        // A search leaves the heading empty; the list of every client shows "Elenco Clienti"
        // instead.
        QCOMPARE(heading, QString());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        // Back in browse mode, the panel closed, the choice and the text kept for the next search.
        QCOMPARE(modeCaptions(f), QString("Modifica Dati / Nuovo Cliente / Cerca Cliente"));
        // Twips(600) is the closed search panel's height; 4815 twips is the open one.
        QCOMPARE(f.Frame1->height(), Twips(600));
        QCOMPARE(f.Combo1->currentText(), field);
        QCOMPARE(f.Text1->text(), text);
        // The client record set is closed again once the search ends.
        QVERIFY(!rsClienti.isOpen());
        QCOMPARE(TestEnv::column("SELECT COUNT(*) FROM Clienti").value(0), QString("6"));
    }

    void theChoiceComesBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Visualizza") << "button";
        QTest::newRow("double-click") << "double";
        QTest::newRow("close box") << "close";
    }

    void theChoiceComesBack()
    {
        QFETCH(QString, how);
        // Two clients of the same name are told apart by their number.
        const qint64 altro = insertClient({"Rossi", "Mario", "RSSMRA80A01H501V", "", "Via Milano 9"});
        frmClienti& f = shownClientWindow();
        const qint64 rossi = numbers.value("Rossi");
        // `rossi` and `how` are copied because the action runs later, during search().
        modal->push([rossi, how](QWidget* w) {
            QTreeWidget* l = list(w);
            QTreeWidgetItem* row = nullptr;
            for (int i = 0; i < l->topLevelItemCount(); ++i) {
                if (l->topLevelItem(i)->text(0) == QString::number(rossi))
                    row = l->topLevelItem(i);
            }
            // A failed QVERIFY here returns from the action only. The window then stays open, and
            // the test fails at the checks below.
            QVERIFY(row);
            l->setCurrentItem(row);
            if (how == "button") {
                ClickButton(w, "cmdVisualizza");
            } else if (how == "double") {
                // The x of 300 twips falls inside the first column, and the y is the row's centre.
                // Press, release, double-click and release copy the event order of a real double
                // click.
                const QPoint at(Twips(300), l->visualItemRect(row).center().y());
                QTest::mousePress(l->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, at);
                // The action closes the window itself before reporting, so the modal loop ends and
                // the test does not hang.
                if (w->isVisible()) {
                    w->close();
                    QFAIL("a double-click on a row does not close the window");
                }
            } else {
                // Closing with the close box still hands back the row made current above: the
                // checks that follow expect Rossi.
                w->close();
            }
        });
        search(f, "Nome", "mario");
        QCOMPARE(f.Testo(CampoCliente::NumeroCliente), QString::number(rossi));
        QCOMPARE(f.Testo(CampoCliente::Indirizzo), QString("Via Roma 1"));
        QCOMPARE(f.txtCurrentClient->text(), QString("Mario Rossi"));
        QCOMPARE(modeCaptions(f), QString("Modifica Dati / Nuovo Cliente / Cerca Cliente"));
        // All 13 boxes are locked again, as in browse mode.
        for (int i = 0; i < 13; ++i)
            QVERIFY(f.Bloccato(i));
        QVERIFY(!frmRisultatiRicercaClienti::isLoaded());
        // Confirms the two namesakes have different numbers, so the number shown really identifies
        // the chosen row.
        QVERIFY(altro != rossi);
    }

    void nothingChosenKeepsTheWindow()
    {
        frmClienti& f = shownClientWindow();
        QTest::mouseClick(f.cmd[ComandoCliente::Primo], Qt::LeftButton);
        modal->push([](QWidget* w) { w->close(); });
        search(f, "Nome", "nessuno");
        // The search emptied the boxes; with no client chosen they stay so.
        QCOMPARE(f.Testo(CampoCliente::Cognome), QString());
        QCOMPARE(modeCaptions(f), QString("Modifica Dati / Nuovo Cliente / Cerca Cliente"));
    }

    void missingFieldOrText_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // -1 leaves no field chosen. Index 2 is "Cognome/Ragione Sociale" in the combo's item
        // order.
        QTest::newRow("no field") << -1 << "Rossi" << "Selezionare il campo di ricerca" << "Combo1";
        QTest::newRow("no text") << 2 << "" << "Inserire il testo da cercare o selezionare una voce dall'elenco."
                                 << "Text1";
    }

    void missingFieldOrText()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        frmClienti& f = shownClientWindow();
        QTest::mouseClick(f.cmd[ComandoCliente::CercaCliente], Qt::LeftButton);
        f.Combo1->setCurrentIndex(field);
        f.Text1->setText(text);
        // The field and text are set, the mode is cancelled, and then search mode is entered
        // again; the second of the two clicks below runs the search.
        clickToolbar(f, "Annulla");
        QTest::mouseClick(f.cmd[ComandoCliente::CercaCliente], Qt::LeftButton);
        QTest::mouseClick(f.cmd[ComandoCliente::CercaCliente], Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), message);
        QCOMPARE(MsgBoxSeam::shown().first().icon(), int(vbExclamation));
        QCOMPARE(MsgBoxSeam::shown().first().title, QString("Clienti"));
        QCOMPARE(focusedClientBox(), focus);
        // After the warning the window stays in search mode with the panel open, and no results
        // window opens.
        QCOMPARE(modeCaptions(f), QString("Modifica Dati / Nuovo Cliente / OK"));
        QCOMPARE(f.Frame1->height(), Twips(4815));
        QVERIFY(modal->seen().isEmpty());
    }

    void listOfEveryClient()
    {
        frmClienti& f = shownClientWindow();
        QStringList seen;
        QString caption;
        QString heading;
        const qint64 verdi = numbers.value("Verdi");
        // `verdi` is copied, the rest captured by reference. take(...) builds the action and calls
        // it at once on the same window.
        modal->push([&, verdi](QWidget* w) {
            caption = w->windowTitle();
            heading = w->findChild<QLabel*>("Label1")->text();
            take(verdi, &seen)(w);
        });
        // "Show" is the toolbar key whose caption is "Elenco".
        clickToolbar(f, "Show");
        QCOMPARE(caption, QString("Elenco"));
        QCOMPARE(heading, QString("Elenco Clienti"));
        // Every client is listed, in the order the clients were inserted.
        QCOMPARE(seen, numbersOf({"Rossi", "Grossi", "D'Amico S.r.l.", "Bianchi", "Verdi", "100% Servizi"}));
        QCOMPARE(f.Testo(CampoCliente::NumeroCliente), QString::number(verdi));
        QCOMPARE(modeCaptions(f), QString("Modifica Dati / Nuovo Cliente / Cerca Cliente"));

        // The next search opens the window afresh.
        modal->push([&](QWidget* w) {
            caption = w->windowTitle();
            heading = w->findChild<QLabel*>("Label1")->text();
            w->close();
        });
        search(f, "Cognome/Ragione Sociale", "Verdi");
        QCOMPARE(caption, QString("Risultati Ricerca Clienti"));
        QCOMPARE(heading, QString());
    }

    void aSearchThatFailsOpensNothing_data()
    {
        QTest::addColumn<bool>("everyClient");
        QTest::newRow("search") << false;
        QTest::newRow("list of every client") << true;
    }

    void aSearchThatFailsOpensNothing()
    {
        QFETCH(bool, everyClient);
        frmClienti& f = shownClientWindow();
        // Renaming the table makes every query fail. The driver's text "no such table: Clienti" is
        // appended to the window's message after CR LF.
        cnDatabase.execute("ALTER TABLE Clienti RENAME TO Altro");
        if (everyClient)
            clickToolbar(f, "Show");
        else
            search(f, "Nome", "Mario");
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), (everyClient ? QString("Impossibile leggere l'elenco dei clienti.")
                                                      : QString("Impossibile eseguire la ricerca."))
                                             + "\r\nno such table: Clienti");
        QCOMPARE(MsgBoxSeam::shown().first().icon(), int(vbCritical));
        QVERIFY(modal->seen().isEmpty());
        QVERIFY(!frmRisultatiRicercaClienti::isLoaded());
        // A failed search leaves search mode open, shown by "OK"; a failed list leaves browse mode
        // as it was.
        QCOMPARE(modeCaptions(f), everyClient ? QString("Modifica Dati / Nuovo Cliente / Cerca Cliente")
                                              : QString("Modifica Dati / Nuovo Cliente / OK"));
    }

    void backspaceInTheSearchText_data()
    {
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("after");
        // Backspace in the search text keeps what lies before the caret less one character and
        // drops what follows. Caret 2 in "ROSSI" leaves "R"; at the end it removes just the last
        // "I"; at the start it changes nothing.
        QTest::newRow("caret after RO") << 2 << 0 << "R";
        QTest::newRow("caret at the end") << 5 << 0 << "ROSS";
        QTest::newRow("caret at the start") << 0 << 0 << "ROSSI";
        QTest::newRow("SS selected") << 2 << 2 << "R";
    }

    void backspaceInTheSearchText()
    {
        QFETCH(int, caret);
        QFETCH(int, selected);
        QFETCH(QString, after);
        frmClienti& f = shownClientWindow();
        QTest::mouseClick(f.cmd[ComandoCliente::CercaCliente], Qt::LeftButton);
        f.Text1->setText("ROSSI");
        f.Text1->setFocus();
        if (selected)
            f.Text1->setSelection(caret, selected);
        else
            f.Text1->setCursorPosition(caret);
        QTest::keyClick(f.Text1, Qt::Key_Backspace);
        QCOMPARE(f.Text1->text(), after);
    }

    void resultsWindowFollowsItsSize()
    {
        frmClienti& f = shownClientWindow();
        modal->push([](QWidget* w) {
            QTreeWidget* l = list(w);
            auto* button = w->findChild<QPushButton*>("cmdVisualizza");
            // Opens at 8565 by 5910 twips and is not held to a fixed size.
            QCOMPARE(w->size(), QSize(Twips(8565), Twips(5910)));
            QVERIFY(!w->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
            w->resize(Twips(6000), Twips(4000));
            const int outerW = LarghezzaEsterna(w);
            const int outerH = AltezzaEsterna(w);
            // In twips: the list sits at 80, 460 and is 300 narrower and 1600 shorter than the
            // outer size. The button sits 1560 in from the right and 940 up from the bottom.
            QCOMPARE(l->geometry(), TwipsRect(80, 460, outerW - 300, outerH - 1600));
            QCOMPARE(button->pos(), QPoint(Twips(outerW - 1560), Twips(outerH - 940)));
            const QRect kept = l->geometry();
            // Too small for the list: it keeps its place and size, the button follows the corner.
            w->resize(Twips(200), Twips(1000));
            QCOMPARE(l->geometry(), kept);
            QCOMPARE(button->pos(), QPoint(Twips(LarghezzaEsterna(w) - 1560), Twips(AltezzaEsterna(w) - 940)));
            w->close();
        });
        clickToolbar(f, "Show");
        QCOMPARE(modal->seen().size(), 1);
    }
};

// Builds the test program's main for this class.
BREVALTO_TEST_MAIN(TestClientSearch)
#include "tst_clientsearch.moc"
