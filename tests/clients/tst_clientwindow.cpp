/*
 * Checks the client window through its widgets. It covers control layout and fonts, what the
 * window shows on opening, and the switch among browse, new, edit and search modes, with the
 * toolbar mirroring the command buttons. It also covers navigation between clients, the key and
 * paste filters of the data boxes, the highlight frames, e-mail, the fiscal-code calculator,
 * reopening the database, and closing. Each test gets a fresh TestEnv with three clients, Rossi,
 * Verdi and Bianchi, inserted in that order; Bianchi has only its surname and VAT number set. The
 * helpers state, shownToolbar and enabledCommands turn the window into strings, so a whole mode
 * can be compared before and after a change in one QCOMPARE.
 */
#include "support/CodeBlanks.h"
#include "support/ModalDriver.h"
#include "support/TestEnv.h"
#include "support/WindowLayout.h"

#include "base/platform/Convert.h"
#include "base/platform/Database.h"
#include "clients/ClientWindow.h"
#include "clients/frmCalcolaCF.h"
#include "platform/DatePicker.h"
#include "platform/Launcher.h"
#include "platform/TypingLimit.h"
#include "shell/MDIForm1.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

// The client window: its controls, its load, its modes mirrored on the toolbar, the navigation,
// the keys its boxes take, the e-mail and its place in the main window.
class TestClientWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Client numbers returned by init's inserts. Bianchi is inserted last, so it is the client the
    // window opens on.
    qint64 rossi = 0;
    qint64 verdi = 0;
    qint64 bianchi = 0;

    // Everything the modes switch, as text: each command button's enabled state and caption, the
    // toolbar buttons shown with their captions and images, the locks, the search panel.
    static QStringList state(const frmClienti& f)
    {
        // Lines come in a fixed order: the command buttons in array order, then the mail and
        // calculator buttons, toolbar buttons 1 to 6, the 13 locks and the panel. Two states
        // compare equal only when every item matches.
        QStringList s;
        for (const QPushButton* b : f.cmd)
            s << b->objectName() + (b->isEnabled() ? " E " : " D ") + b->text();
        s << QStringLiteral("cmdmail ") + (f.cmdmail->isEnabled() ? "E" : "D");
        s << QStringLiteral("cmdSendmail ") + (f.cmdSendmail->isEnabled() ? "E" : "D");
        s << QStringLiteral("cmdCalcolaCF ") + (f.cmdCalcolaCF->isEnabled() ? "E" : "D");
        // Toolbar buttons are numbered from 1 to 6.
        for (int i = 1; i <= 6; ++i)
            s << QStringLiteral("toolbar %1 %2 %3 image %4")
                     .arg(i)
                     .arg(f.ToolbarButton(i)->isVisible() ? "S" : "H", f.ToolbarButton(i)->text())
                     .arg(f.ToolbarImage(i));
        QString locks;
        for (int i = 0; i < 13; ++i)
            locks += f.Bloccato(i) ? 'L' : 'U';
        s << QStringLiteral("locks ") + locks;
        // Any panel height other than 4815 or 600 twips shows as "?", so a panel left half-resized
        // fails the comparison.
        s << QStringLiteral("panel %1 %2").arg(f.Frame1->height() == Twips(4815) ? "open" : f.Frame1->height() == Twips(600) ? "closed" : "?", f.Combo1->isEnabled() ? "E" : "D");
        return s;
    }

    // Gives one character per toolbar button, '1' when shown. For example, "100100" means only
    // buttons 1 and 4 are visible.
    static QString shownToolbar(const frmClienti& f)
    {
        QString shown;
        for (int i = 1; i <= 6; ++i)
            shown += f.ToolbarButton(i)->isVisible() ? '1' : '0';
        return shown;
    }

    // Gives one character per command button in array order, '1' when enabled. For example,
    // "111111101111" has only the eighth button disabled.
    static QString enabledCommands(const frmClienti& f)
    {
        QString enabled;
        for (const QPushButton* b : f.cmd)
            enabled += b->isEnabled() ? '1' : '0';
        return enabled;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->openDatabase();
        // Columns are surname, name, fiscal code, VAT number, address, postal code, province,
        // town, telephone, fax, e-mail and notes.
        rossi = insertClient({"Rossi", "Mario", "RSSMRA80A01H501U", "", "Via Roma 1", "00100", "RM", "Roma", "06 1",
                              "06 2", "rossi@example.org", "Paga a 30 giorni"});
        verdi = insertClient({"Verdi", "Giuseppe", "VRDGPP13R10B293X", "", "Via Busseto 2", "43011", "PR",
                              "Busseto", "", "", "", ""});
        // A client with columns that hold no value at all.
        bianchi = insertClientRow({{"Cognome_Ragione_Sociale", "Bianchi S.p.A."}, {"Partita_IVA", "09876543210"}});
    }

    void cleanup() { env.reset(); }

    void controlsInTheirPlaces()
    {
        frmClienti& f = shownClientWindow();
        QCOMPARE(f.windowTitle(), QString("Clienti"));
        QCOMPARE(f.size(), QSize(Twips(8235 - 120), Twips(7485 - 120 - 330)));
        // Every control inside its parent and clear of the others. As designed, the tool band
        // is as wide as the whole window and the data area as tall as its design, so that their
        // right and lower ends lie under the window's border, and the search panel's left edge
        // lies over the data area's right edge. The panel, closed, shows only its button: what
        // lies below it is cut off until it opens.
        QCOMPARE(f.Frame1->height(), Twips(600));
        // The controls named are the ones the comment above describes: the tool band and data area
        // run past the border, and the closed panel cuts off the search controls.
        QCOMPARE(ControlsOutsideTheirParent(&f),
                 QStringList({"CoolBar1", "Frame4", "Label2", "Combo1", "Label4", "Text1"}));
        QCOMPARE(OverlappingControls(&f), QStringList{"Frame4 / Frame1"});
        // The navigation bar from the first client to the last, then the deletion.
        QCOMPARE(OutOfReadingOrder({f.cmd[ComandoCliente::Primo], f.cmd[ComandoCliente::Precedente],
                                    f.txtCurrentClient, f.txtfields[CampoCliente::NumeroCliente],
                                    f.cmd[ComandoCliente::Successivo], f.cmd[ComandoCliente::Ultimo],
                                    f.cmd[ComandoCliente::EliminaCliente]}),
                 QStringList());
        // The mode column lies out of sight.
        QVERIFY(!f.Frame3->isVisible());
        // The second mail button keeps the caption "Command1".
        QCOMPARE(f.cmdSendmail->text(), QString("Command1"));

        const QStringList labels = {"Codice Fiscale", "Nome", "Indirizzo", "CAP", "Prov.", "Città", "Telefono",
                                    "Fax", "e-mail", "Note", "", "Cognome /R.S.", "Partita IVA"};
        // Index 10 is the number box, which has no labelled caption to check.
        for (int i = 0; i < 13; ++i) {
            if (i == 10)
                continue;
            QCOMPARE(f.lblLabels[size_t(i)]->text(), labels[i]);
            QVERIFY(f.lblLabels[size_t(i)]->font().bold());
        }
        QCOMPARE(f.Combo1->count(), 4);
        QStringList items;
        for (int i = 0; i < 4; ++i)
            items << f.Combo1->itemText(i);
        QCOMPARE(items, (QStringList{"Codice Fiscale", "Partita IVA", "Cognome/Ragione Sociale", "Nome"}));
        // No field is chosen at the start; a search run this way reports the missing field.
        QCOMPARE(f.Combo1->currentIndex(), -1);
        QVERIFY(!f.Combo1->isEditable());

        // Object names and captions differ only for the list button, whose key is "Show" and whose
        // caption is "Elenco".
        const QStringList keys = {"Nuovo Cliente", "Modifica Dati", "Invia e-mail", "Annulla", "Show", "Chiudi"};
        const QStringList captions = {"Nuovo Cliente", "Modifica Dati", "e-mail", "Annulla", "Elenco", "Chiudi"};
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(f.ToolbarButton(i)->objectName(), keys[i - 1]);
            QCOMPARE(f.ToolbarButton(i)->text(), captions[i - 1]);
            QVERIFY(!f.ToolbarButton(i)->icon().isNull());
        }

        // The tab order: surname, name, fiscal code, "CF", VAT number, address, postal code,
        // province, town, telephone, fax, e-mail, "e-mail", notes.
        using namespace CampoCliente;
        const QList<QWidget*> order = {f.txtfields[Cognome],   f.txtfields[Nome],     f.txtfields[CodiceFiscale],
                                       f.cmdCalcolaCF,         f.txtfields[PartitaIVA], f.txtfields[Indirizzo],
                                       f.txtfields[CAP],       f.txtfields[Provincia], f.txtfields[Citta],
                                       f.txtfields[Telefono],  f.txtfields[Fax],      f.txtfields[Email],
                                       f.cmdmail,              f.txtfields[Appunti]};
        QCOMPARE(TabOrderBreaks(order), QStringList());
        // Top to bottom and left to right, each box with its label to its left.
        QCOMPARE(OutOfReadingOrder(order), QStringList());
        QList<QPair<const QWidget*, const QWidget*>> labelled;
        // Pairs each box with its label, leaving out the number box at index 10.
        for (size_t i = 0; i < 13; ++i) {
            if (i != 10)
                labelled.append({f.txtfields[i], f.lblLabels[i]});
        }
        QCOMPARE(LabelsNotBeside(labelled), QStringList());

        // The search panel open: its button, the field and the text, one under the other.
        QTest::mouseClick(f.cmd[ComandoCliente::CercaCliente], Qt::LeftButton);
        QCOMPARE(ControlsOutsideTheirParent(&f), QStringList({"CoolBar1", "Frame4"}));
        QCOMPARE(OverlappingControls(&f), QStringList{"Frame4 / Frame1"});
        QCOMPARE(OutOfReadingOrder({f.cmd[ComandoCliente::CercaCliente], f.Combo1, f.Text1}), QStringList());
    }

    // Every control drawn in one of the program's fonts, whatever else the machine has installed.
    void controlsInTheProgramsFonts() { QCOMPARE(ControlsInOtherFonts(&shownClientWindow()), QStringList()); }

    void opensOnTheNewestClient_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("clients") << false;
        QTest::newRow("empty register") << true;
    }

    void opensOnTheNewestClient()
    {
        QFETCH(bool, empty);
        if (empty)
            cnDatabase.execute("DELETE FROM Clienti");
        frmClienti& f = shownClientWindow();
        QCOMPARE(boxTexts(f), empty ? QStringList(13, QString())
                                    : (QStringList{"", "", "", "", "", "", "", "", "", "", QString::number(bianchi),
                                                   "Bianchi S.p.A.", "09876543210"}));
        // The current-client line is the name, a space and the surname. With Bianchi's empty name
        // this gives " Bianchi S.p.A."; an empty register leaves just the space.
        QCOMPARE(f.txtCurrentClient->text(), empty ? QString(" ") : QString(" Bianchi S.p.A."));
        QCOMPARE(modeCaptions(f), QString("Modifica Dati / Nuovo Cliente / Cerca Cliente"));
        // In browse mode every command is on except the eighth.
        QCOMPARE(enabledCommands(f), QString("111111101111"));
        QCOMPARE(shownToolbar(f), QString("111111"));
        for (int i = 0; i < 13; ++i)
            QVERIFY(f.Bloccato(i));
        QVERIFY(!f.cmdCalcolaCF->isEnabled());
        QVERIFY(!f.Combo1->isEnabled());
        // Loading the newest client leaves the record set closed.
        QVERIFY(!rsClienti.isOpen());
    }

    void modesMirroredOnTheToolbar_data()
    {
        QTest::addColumn<QString>("enter");
        QTest::addColumn<QString>("captions");
        QTest::addColumn<QString>("commands");
        QTest::addColumn<QString>("toolbar");
        QTest::addColumn<QString>("toolbarCaptions");
        QTest::addColumn<QString>("images");
        QTest::addColumn<bool>("emptied");
        QTest::addColumn<bool>("panelOpen");
        QTest::addColumn<qint64>("afterCancel");   // 0: the newest, 1: the lowest-numbered
        // In new mode only toolbar buttons 1 and 4 show; button 1 reads "Salva", and the image
        // indices of buttons 1 and 2 are 7 and 2.
        QTest::newRow("new") << "toolbar Nuovo Cliente" << "Modifica Dati / Salva / Cerca Cliente" << "000000110000"
                             << "100100" << "Salva" << "72" << true << false << qint64(0);
        QTest::newRow("edit") << "toolbar Modifica Dati" << "Aggiorna Dati / Nuovo Cliente / Cerca Cliente"
                              << "000001010000" << "010100" << "Aggiorna Dati" << "17" << false << false << qint64(0);
        // Search mode is entered through the button named "cmd_8". No toolbar caption is checked
        // for it, and "Annulla" then shows the lowest-numbered client, Rossi.
        QTest::newRow("search") << "cmd_8" << "Modifica Dati / Nuovo Cliente / OK" << "000000011000" << "000100"
                                << "" << "12" << true << true << qint64(1);
    }

    void modesMirroredOnTheToolbar()
    {
        QFETCH(QString, enter);
        QFETCH(QString, captions);
        QFETCH(QString, commands);
        QFETCH(QString, toolbar);
        QFETCH(QString, toolbarCaptions);
        QFETCH(QString, images);
        QFETCH(bool, emptied);
        QFETCH(bool, panelOpen);
        QFETCH(qint64, afterCancel);

        // The client on screen is the middle one: "Annulla" shows another.
        frmClienti& f = shownClientWindow();
        // Stepping back from Bianchi lands on Verdi. Whichever client "Annulla" shows afterwards,
        // Bianchi or Rossi, is then different from the one on screen.
        QTest::mouseClick(f.cmd[ComandoCliente::Precedente], Qt::LeftButton);
        QCOMPARE(f.Testo(CampoCliente::NumeroCliente), QString::number(verdi));
        // The browse state is recorded so that "Annulla" can be checked to restore every item of
        // it.
        const QStringList browse = state(f);

        if (enter.startsWith("toolbar "))
            clickToolbar(f, qPrintable(enter.mid(8)));
        else
            QTest::mouseClick(f.findChild<QPushButton*>(enter), Qt::LeftButton);

        QCOMPARE(modeCaptions(f), captions);
        QCOMPARE(enabledCommands(f), commands);
        QVERIFY(!f.cmdmail->isEnabled());
        QVERIFY(!f.cmdSendmail->isEnabled());
        QCOMPARE(shownToolbar(f), toolbar);
        if (!toolbarCaptions.isEmpty()) {
            // The mode's caption is on the first visible toolbar button. With "010100", button 1
            // is hidden, so button 2 must read "Aggiorna Dati".
            const int button = toolbar.startsWith('1') ? 1 : 2;
            QCOMPARE(f.ToolbarButton(button)->text(), toolbarCaptions);
        }
        // Concatenates the image indices of buttons 1 and 2, so "17" is images 1 and 7.
        QCOMPARE(QString::number(f.ToolbarImage(1)) + QString::number(f.ToolbarImage(2)), images);
        // Every data box can be typed into, the number box never.
        for (int i = 0; i < 13; ++i)
            QCOMPARE(f.Bloccato(i), i == CampoCliente::NumeroCliente);
        QVERIFY(f.cmdCalcolaCF->isEnabled());
        QCOMPARE(f.Testo(CampoCliente::Cognome).isEmpty(), emptied);
        QCOMPARE(f.Testo(CampoCliente::NumeroCliente).isEmpty(), emptied);
        QCOMPARE(f.Frame1->height(), Twips(panelOpen ? 4815 : 600));
        QCOMPARE(f.Combo1->isEnabled(), panelOpen);
        // txtfields_11 is the surname box.
        QCOMPARE(focusedClientBox(), QString("txtfields_11"));

        clickToolbar(f, "Annulla");
        QCOMPARE(state(f), browse);
        QCOMPARE(f.Testo(CampoCliente::NumeroCliente), QString::number(afterCancel == 0 ? bianchi : rossi));
        // In browse mode "Annulla" changes nothing.
        clickToolbar(f, "Annulla");
        QCOMPARE(state(f), browse);
        QCOMPARE(f.Testo(CampoCliente::NumeroCliente), QString::number(afterCancel == 0 ? bianchi : rossi));
    }

    // Each caption names its mode and no other text names one: the window compares captions
    // exactly.
    void captionsNameTheModes_data()
    {
        QTest::addColumn<QString>("caption");
        // An empty optional means the caption names no mode.
        QTest::addColumn<std::optional<ModoCliente>>("mode");
        QTest::newRow("browse") << "Nuovo Cliente" << std::optional(ModoCliente::NuovoCliente);
        QTest::newRow("new") << "Salva" << std::optional(ModoCliente::Salva);
        QTest::newRow("browse, edit") << "Modifica Dati" << std::optional(ModoCliente::ModificaDati);
        QTest::newRow("edit") << "Aggiorna Dati" << std::optional(ModoCliente::AggiornaDati);
        QTest::newRow("browse, search") << "Cerca Cliente" << std::optional(ModoCliente::CercaCliente);
        QTest::newRow("search") << "OK" << std::optional(ModoCliente::OK);
        QTest::newRow("other case") << "salva" << std::optional<ModoCliente>();
        QTest::newRow("empty") << "" << std::optional<ModoCliente>();
        QTest::newRow("invoice window's caption") << "Salva Fattura" << std::optional<ModoCliente>();
    }

    void captionsNameTheModes()
    {
        QFETCH(QString, caption);
        QFETCH(std::optional<ModoCliente>, mode);
        // Matching is exact: "salva" and "Salva Fattura" name no mode.
        QVERIFY(ModoClienteDa(caption) == mode);
        // Didascalia is the inverse of ModoClienteDa for every mode.
        if (mode)
            QCOMPARE(Didascalia(*mode), caption);
    }

    void navigation()
    {
        // Numbers beyond 32767 are client numbers like any other.
        const qint64 grande = TestEnv::insertRow("Clienti", "Numero_Cliente",
                                                 {{"Numero_Cliente", "40000"}, {"Cognome_Ragione_Sociale", "Neri"}});
        // 40000 lies beyond 32767, the largest 16-bit signed value, and must still be accepted.
        QCOMPARE(grande, qint64(40000));
        // A gap in the numbers.
        cnDatabase.execute("DELETE FROM Clienti WHERE Numero_Cliente=?", {verdi});
        frmClienti& f = shownClientWindow();
        QCOMPARE(f.Testo(CampoCliente::NumeroCliente), QString("40000"));

        // By these steps, button 0 goes to the first client, 1 back, 2 forward and 3 to the last.
        // A step at either end stays put, and the deleted Verdi is never shown: from 40000, back
        // gives Bianchi, then Rossi, then Rossi again.
        const QList<QPair<int, qint64>> steps = {
            {2, 40000},  {1, bianchi}, {1, rossi}, {1, rossi}, {2, bianchi},
            {2, 40000},  {0, rossi},   {3, 40000}, {0, rossi},
        };
        for (const auto& [button, expected] : steps) {
            QTest::mouseClick(f.cmd[size_t(button)], Qt::LeftButton);
            QCOMPARE(f.Testo(CampoCliente::NumeroCliente), QString::number(expected));
            // The record set is closed after every step.
            QVERIFY(!rsClienti.isOpen());
        }
        QCOMPARE(boxTexts(f), (QStringList{"RSSMRA80A01H501U", "Mario", "Via Roma 1", "00100", "RM", "Roma", "06 1",
                                           "06 2", "rossi@example.org", "Paga a 30 giorni", QString::number(rossi),
                                           "Rossi", ""}));
        QCOMPARE(f.txtCurrentClient->text(), QString("Mario Rossi"));
        // A column without a value empties its box: nothing of the former client stays.
        QTest::mouseClick(f.cmd[ComandoCliente::Successivo], Qt::LeftButton);
        QCOMPARE(boxTexts(f), (QStringList{"", "", "", "", "", "", "", "", "", "", QString::number(bianchi),
                                           "Bianchi S.p.A.", "09876543210"}));
        QCOMPARE(f.txtCurrentClient->text(), QString(" Bianchi S.p.A."));
    }

    void navigationWithoutDatabaseClosesTheWindow()
    {
        frmClienti& f = shownClientWindow();
        QPointer<frmClienti> window = &f;
        // With the flag cleared, the next navigation shows a notice and unloads the window.
        DatabaseFlag::set(false);
        QTest::mouseClick(f.cmd[ComandoCliente::Primo], Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Nessun database connesso."));
        QCOMPARE(MsgBoxSeam::shown().last().icon(), int(vbInformation));
        QCOMPARE(MsgBoxSeam::shown().last().title, QString("Clienti"));
        QVERIFY(!frmClienti::isLoaded());
        // Runs pending deleteLater calls, so the QPointer is null only if the window was really
        // deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
    }

    void keysOfTheBoxes_data()
    {
        using namespace CampoCliente;
        QTest::addColumn<Indice>("box");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("keys");   // "\b" Backspace, "\x7f" Delete as X11 sends it
        QTest::addColumn<QString>("after");
        // The postal code takes digits only, at most five.
        QTest::newRow("postal code drops letters") << CAP << "" << 0 << "2a0b1c" << "201";
        QTest::newRow("postal code takes five") << CAP << "" << 0 << "2010099" << "20100";
        QTest::newRow("postal code Backspace") << CAP << "201" << 3 << "\b" << "20";
        // The province takes letters only.
        QTest::newRow("province drops digits") << Provincia << "" << 0 << "m1i" << "mi";
        QTest::newRow("province Backspace") << Provincia << "mi" << 2 << "\b" << "m";
        QTest::newRow("VAT drops letters") << PartitaIVA << "" << 0 << "IT01" << "01";
        // An 11-digit VAT number is complete: another digit is refused wherever the caret stands.
        QTest::newRow("VAT, twelfth digit at the end") << PartitaIVA << "01234567890" << 11 << "5" << "01234567890";
        QTest::newRow("VAT, Backspace at the end") << PartitaIVA << "01234567890" << 11 << "\b" << "01234567890";
        QTest::newRow("VAT, digit inside a whole number") << PartitaIVA << "01234567890" << 5 << "5" << "01234567890";
        QTest::newRow("VAT, digit at the start of a whole number") << PartitaIVA << "01234567890" << 0 << "5"
                                                                   << "01234567890";
        // Ten digits leave room for one more, inserted at the caret: a "5" at position 5 of
        // "0123456789" gives "01234556789".
        QTest::newRow("VAT, digit inside") << PartitaIVA << "0123456789" << 5 << "5" << "01234556789";
        // Delete at position 10 removes the last digit of the full number.
        QTest::newRow("VAT, Delete") << PartitaIVA << "01234567890" << 10 << "\x7f" << "0123456789";
        QTest::newRow("surname takes anything") << Cognome << "" << 0 << "D'Amico 2/b" << "D'Amico 2/b";
    }

    void keysOfTheBoxes()
    {
        QFETCH(CampoCliente::Indice, box);
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        frmClienti& f = shownClientWindow();
        clickToolbar(f, "Nuovo Cliente");
        auto* line = qobject_cast<QLineEdit*>(f.txtfields[box]);
        line->setText(before);
        line->setFocus();
        line->setCursorPosition(caret);
        for (QChar c : keys) {
            if (c == '\b')
                QTest::keyClick(line, Qt::Key_Backspace, Qt::NoModifier);
            else if (c == QChar(0x7f)) {
                // Delete is sent as a raw event carrying the text "\x7f", the way X11 delivers it,
                // instead of going through keyClick.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
                QApplication::sendEvent(line, &press);
            } else {
                // The rows use ASCII only, so toLatin1 loses nothing here.
                QTest::keyClick(line, c.toLatin1());
            }
        }
        QCOMPARE(line->text(), after);
    }

    // What is pasted follows what typing takes: the characters a box refuses are dropped, line
    // breaks, tabs and other blanks but the space at the ends of the text pasted are dropped and
    // line breaks and tabs inside it become blanks, and
    // what does not fit is cut off.
    void pastesFollowTheTypingRules_data()
    {
        using namespace CampoCliente;
        QTest::addColumn<Indice>("box");
        QTest::addColumn<QString>("before");   // what stands in brackets is selected
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::newRow("postal code drops letters") << CAP << "" << 0 << "AB123" << "123";
        QTest::newRow("postal code cut to five") << CAP << "" << 0 << "001861" << "00186";
        // "01" has three free places, so only "018" of "0186" is inserted after the first "0":
        // "0"+"018"+"1" gives "00181".
        QTest::newRow("postal code cut to the room left") << CAP << "01" << 1 << "0186" << "00181";
        QTest::newRow("postal code takes nothing of letters") << CAP << "201" << 1 << "abc" << "201";
        QTest::newRow("province drops digits") << Provincia << "" << 0 << "R1" << "R";
        QTest::newRow("province cut to two") << Provincia << "" << 0 << "RMX" << "RM";
        QTest::newRow("VAT drops letters and blanks") << PartitaIVA << "" << 0 << "IT 0123456789" << "0123456789";
        // Thirteen digits are cut to the first eleven.
        QTest::newRow("VAT stops at the twelfth place") << PartitaIVA << "" << 0 << "0123456789012" << "01234567890";
        QTest::newRow("VAT whole, a digit pasted before the end") << PartitaIVA << "01234567890" << 3 << "9"
                                                                  << "01234567890";
        QTest::newRow("surname on two lines") << Cognome << "" << 0 << "Rossi\nMario" << "Rossi Mario";
        QTest::newRow("surname, CR LF") << Cognome << "" << 0 << "Rossi\r\nMario" << "Rossi Mario";
        // The inner tab becomes a space: "A"+"n n"+"a" gives "An na".
        QTest::newRow("first name, a tab inside") << Nome << "Aa" << 1 << "n\tn" << "An na";
        QTest::newRow("town cut to 200") << Citta << "" << 0 << QString(300, 'x') << QString(200, 'x');
        // A paste made only of line breaks and tabs adds nothing.
        QTest::newRow("telephone, line breaks and tabs only") << Telefono << "06" << 2 << "\r\n\t" << "06";
        // A line copied whole brings its line break along, a cell of a table its tab.
        QTest::newRow("fiscal code, a line break after it")
            << CodiceFiscale << "" << 0 << "vrdlcu80a01f205z\n" << "vrdlcu80a01f205z";
        QTest::newRow("town, CR LF after it") << Citta << "" << 0 << "milano\r\n" << "milano";
        QTest::newRow("first name, a tab after it") << Nome << "Aa" << 1 << "nn\t" << "Anna";
        QTest::newRow("address, a tab and a line break before it")
            << Indirizzo << "" << 0 << "\t\r\nVia Roma 1" << "Via Roma 1";
        // A code copied from a web page brings a no-break space or another blank of Unicode along:
        // dropped at either end like a line break, kept inside; such a blank alone stays, as typed.
        for (const auto& [name, blank] : codeBlanks()) {
            // The space is kept as typing keeps it, and the tab is covered by the rows above.
            if (blank == QLatin1Char(' ') || blank == QLatin1Char('\t'))   // as typed; a tab, above
                continue;
            QTest::addRow("fiscal code, %s after it", name) << CodiceFiscale << "" << 0 << QStringLiteral("vrdlcu80a01f205z") + blank
                                                           << "vrdlcu80a01f205z";
            QTest::addRow("fiscal code, %s before it and a line break after it", name)
                << CodiceFiscale << "" << 0 << blank + QStringLiteral("vrdlcu80a01f205z\r\n") << "vrdlcu80a01f205z";
            QTest::addRow("town, %s inside", name) << Citta << "" << 0 << QStringLiteral("Reggio") + blank + "Emilia"
                                                  << QStringLiteral("Reggio") + blank + "Emilia";
        }
        // A no-break space pasted on its own is kept, as if it had been typed.
        QTest::newRow("surname, a no-break space alone") << Cognome << "Aa" << 2 << QString(QChar(0x00A0))
                                                         << QStringLiteral("Aa") + QChar(0x00A0);
        // Where the text pasted begins as the text around it does, its line break still stands
        // inside it.
        QTest::newRow("surname, a line break after the letter before the caret")
            << Cognome << "Aa" << 1 << "a\nb" << "Aa ba";
        QTest::newRow("address over the whole text, a line break after its first word")
            << Indirizzo << "[Via Roma]" << 0 << "Via\nRoma 1" << "Via Roma 1";
        QTest::newRow("address over a selection, a line break after its first word")
            << Indirizzo << "Via [Roma] 1" << 0 << "Roma\r\nNord" << "Via Roma Nord 1";
        QTest::newRow("town over the whole text, a line break after it")
            << Citta << "[Roma]" << 0 << "Milano\n" << "Milano";
    }

    void pastesFollowTheTypingRules()
    {
        QFETCH(CampoCliente::Indice, box);
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        frmClienti& f = shownClientWindow();
        clickToolbar(f, "Nuovo Cliente");
        auto* line = qobject_cast<QLineEdit*>(f.txtfields[box]);
        // The '[' position becomes the selection start. The length is the ']' position less the
        // start less one: in "Via [Roma] 1", start 4 and ']' at 9 give 4 characters, "Roma". The
        // text is set without brackets, so these positions match it.
        const qsizetype selected = before.indexOf(QLatin1Char('['));
        line->setText(QString(before).remove(QLatin1Char('[')).remove(QLatin1Char(']')));
        line->setFocus();
        line->setCursorPosition(caret);
        // The selection is set after the caret, so it replaces the caret position.
        if (selected >= 0)
            line->setSelection(int(selected), int(before.indexOf(QLatin1Char(']')) - selected - 1));
        QGuiApplication::clipboard()->setText(clipboard);

        // Pasting through Ctrl+V goes through the box's own paste filtering.
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);

        QCOMPARE(line->text(), after);
    }

    void enterMovesOn()
    {
        frmClienti& f = shownClientWindow();
        clickToolbar(f, "Nuovo Cliente");
        f.txtfields[CampoCliente::PartitaIVA]->setFocus();
        QTest::keyClick(f.txtfields[CampoCliente::PartitaIVA], Qt::Key_Return);
        // Enter in the VAT box moves focus to the address box, txtfields_2, the next field in tab
        // order.
        QCOMPARE(focusedClientBox(), QString("txtfields_2"));
        // In the notes Enter moves on too, and starts no new line.
        typeInto(f, CampoCliente::Appunti, "prima riga");
        QTest::keyClick(f.txtfields[CampoCliente::Appunti], Qt::Key_Return);
        QCOMPARE(f.Testo(CampoCliente::Appunti), QString("prima riga"));
        // txtfields_9 is the notes box.
        QVERIFY(focusedClientBox() != "txtfields_9");
        // Twice in a row from the surname: two fields on, nothing typed.
        f.txtfields[CampoCliente::Cognome]->setFocus();
        // The two Enters go from the surname to the name and then to the fiscal code box,
        // txtfields_0, following the tab order.
        QTest::keyClick(f.txtfields[CampoCliente::Cognome], Qt::Key_Enter);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(focusedClientBox(), QString("txtfields_0"));
        QCOMPARE(f.Testo(CampoCliente::Cognome) + f.Testo(CampoCliente::Nome), QString());
    }

    void highlightFrames()
    {
        frmClienti& f = shownClientWindow();
        // Bianchi: surname and VAT number hold text.
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12})
            QCOMPARE(f.ShapeAnagrafica[size_t(i)]->isVisible(),
                     i == CampoCliente::Cognome || i == CampoCliente::PartitaIVA);
        QVERIFY(!f.ShapeAnagrafica[CampoCliente::NumeroCliente]);
        clickToolbar(f, "Modifica Dati");
        // A frame shows on the focused box and on boxes that hold text. Leaving the empty name
        // hides its frame; once "Luca" is typed the frame stays; "Annulla" restores Bianchi's
        // empty name and hides it again.
        f.txtfields[CampoCliente::Nome]->setFocus();
        QVERIFY(f.ShapeAnagrafica[CampoCliente::Nome]->isVisible());
        f.txtfields[CampoCliente::Indirizzo]->setFocus();
        QVERIFY(!f.ShapeAnagrafica[CampoCliente::Nome]->isVisible());
        typeInto(f, CampoCliente::Nome, "Luca");
        f.txtfields[CampoCliente::Indirizzo]->setFocus();
        QVERIFY(f.ShapeAnagrafica[CampoCliente::Nome]->isVisible());
        clickToolbar(f, "Annulla");
        QVERIFY(!f.ShapeAnagrafica[CampoCliente::Nome]->isVisible());
    }

    void email_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");         // whether a mail program takes the address
        QTest::addColumn<QString>("launched");   // empty: the notice instead
        QTest::addColumn<QString>("failure");    // what the user is told when no program took it
        QTest::newRow("address") << "rossi@example.org" << true << "mailto:rossi@example.org" << "";
        // Blanks are not treated as a missing address: a mailto URL is still built from them by
        // MailtoUrl.
        QTest::newRow("blanks") << "  " << true << MailtoUrl("  ").toString(QUrl::FullyEncoded) << "";
        // An empty address launches nothing and shows the notice.
        QTest::newRow("none") << "" << true << "" << "";
        QTest::newRow("no mail program")
            << "rossi@example.org" << false << "mailto:rossi@example.org"
            << "Nessun programma ha aperto l'indirizzo e-mail \"rossi@example.org\".";
    }

    void email()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        QFETCH(QString, launched);
        QFETCH(QString, failure);
        frmClienti& f = shownClientWindow();
        qobject_cast<QLineEdit*>(f.txtfields[CampoCliente::Email])->setText(address);
        // The toolbar button and cmdmail must behave alike, so both are tried. The seams are reset
        // before each try so results do not mix.
        for (int way = 0; way < 2; ++way) {
            LauncherSeam::clear();
            // When set, the launcher seam reports that no program took the address.
            LauncherSeam::refuse(!opens);
            MsgBoxSeam::clear();
            if (way == 0)
                clickToolbar(f, "Invia e-mail");
            else
                QTest::mouseClick(f.cmdmail, Qt::LeftButton);
            if (launched.isEmpty()) {
                QVERIFY(LauncherSeam::launched().isEmpty());
                QCOMPARE(MsgBoxSeam::lastText(), QString("Indirizzo e-mail assente."));
                QCOMPARE(MsgBoxSeam::shown().last().title, QString("Clienti"));
                QCOMPARE(MsgBoxSeam::shown().last().icon(), int(vbInformation));
            } else if (failure.isEmpty()) {
                QCOMPARE(LauncherSeam::launched().size(), 1);
                QCOMPARE(LauncherSeam::launched().first().toString(QUrl::FullyEncoded), launched);
                QVERIFY(MsgBoxSeam::shown().isEmpty());
            } else {
                QCOMPARE(LauncherSeam::launched().size(), 1);
                QCOMPARE(MsgBoxSeam::shown().size(), 1);
                QCOMPARE(MsgBoxSeam::shown()[0].text, failure);
                QCOMPARE(MsgBoxSeam::shown()[0].title, QString("Clienti"));
                QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
            }
        }
    }

    void fiscalCodeFromTheCalculator()
    {
        // The towns database is copied into the test folder so the calculator can look up the town
        // typed.
        QVERIFY(QFile::copy(QStringLiteral(BREVALTO_COMUNI_DB_PATH), env->folder() + QStringLiteral("/Comuni.mdb")));
        ModalDriver& modal = env->modal();
        frmClienti& f = shownClientWindow();
        QVERIFY(!f.cmdCalcolaCF->isEnabled());
        clickToolbar(f, "Nuovo Cliente");
        typeInto(f, CampoCliente::Cognome, "Rossi");
        typeInto(f, CampoCliente::Nome, "Mario");
        // The calculator opens as a modal window. The action checks that it is filled from the
        // client window and tagged "Clienti" before running it.
        modal.push([&f](QWidget* w) {
            auto* cf = qobject_cast<frmCalcolaCF*>(w);
            QVERIFY(cf);
            QCOMPARE(cf->txtCognome->text(), QString("Rossi"));
            QCOMPARE(cf->txtNome->text(), QString("Mario"));
            QCOMPARE(cf->txtparam->text(), QString("Clienti"));
            cf->DTPicker1->setDate(QDate(1980, 1, 1));
            cf->txtComune->setFocus();
            for (QChar c : QString("roma"))
                QTest::sendKeyEvent(QTest::Click, cf->txtComune, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
            QTest::mouseClick(cf->cmdElabora, Qt::LeftButton);
            // The code arrives while the calculator is still open.
            QCOMPARE(f.Testo(CampoCliente::CodiceFiscale), QString("RSSMRA80A01H501U"));
            QVERIFY(f.ShapeAnagrafica[CampoCliente::CodiceFiscale]->isVisible());
            ClickButton(cf, "cmdExit");
        });
        QTest::mouseClick(f.cmdCalcolaCF, Qt::LeftButton);
        QCOMPARE(modal.seen(), QStringList{"frmCalcolaCF"});
        // Confirms the pushed action was used up by the calculator window.
        QCOMPARE(modal.pending(), 0);
        QCOMPARE(f.Testo(CampoCliente::CodiceFiscale), QString("RSSMRA80A01H501U"));
        // The client window is still in new mode after the calculator closes.
        QCOMPARE(modeCaptions(f), QString("Modifica Dati / Salva / Cerca Cliente"));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void caseRulesOnEveryCommand()
    {
        frmClienti& f = shownClientWindow();
        clickToolbar(f, "Modifica Dati");
        retype(f, CampoCliente::CodiceFiscale, "bncnna80a41f205x");
        retype(f, CampoCliente::Indirizzo, "VIA D'ANNUNZIO 12");
        retype(f, CampoCliente::CAP, "ab");
        retype(f, CampoCliente::Provincia, "to");
        // The town is set directly, bypassing the key filters, so accented mixed case reaches the
        // case rules.
        qobject_cast<QLineEdit*>(f.txtfields[CampoCliente::Citta])->setText("san donà di piave");
        retype(f, CampoCliente::Appunti, "PAGA SUBITO");
        retype(f, CampoCliente::Cognome, "de luca");
        retype(f, CampoCliente::Nome, "mARIO");
        // Any command of the window, even one that does nothing more, puts the boxes in their
        // form and the focus on the surname.
        f.cmd_Click(10);
        // Fiscal code and province become capitals. Address, town and notes get each word
        // capitalised and the rest in lower case, so "VIA D'ANNUNZIO 12" becomes "Via D'annunzio
        // 12". The surname and name stay as typed, and "ab" leaves the postal code empty.
        QCOMPARE(boxTexts(f), (QStringList{"BNCNNA80A41F205X", "mARIO", "Via D'annunzio 12", "", "TO",
                                           "San Donà Di Piave", "", "", "", "Paga Subito", QString::number(bianchi),
                                           "de luca", "09876543210"}));
        QCOMPARE(focusedClientBox(), QString("txtfields_11"));
        QCOMPARE(modeCaptions(f), QString("Aggiorna Dati / Nuovo Cliente / Cerca Cliente"));
    }

    void followsADatabaseThatTakesThePlaceOfTheOpenOne()
    {
        const QString other = env->folder() + QStringLiteral("/altro.mdb");
        // Makes a second database holding a single client, "Altrove", numbered 1.
        TestEnv::makeDatabaseWithClient(other, QStringLiteral("Altrove"));
        frmClienti& f = shownClientWindow();
        // Browsing, the window shows the newest client of the database now open.
        QVERIFY(RiapriDatabase(other));
        QCOMPARE(f.Testo(CampoCliente::Cognome), QString("Altrove"));
        QCOMPARE(f.Testo(CampoCliente::NumeroCliente), QString("1"));
        QCOMPARE(f.Testo(CampoCliente::PartitaIVA), QString());

        // A change begun on a client of the former database is never stored over the client the
        // open database holds under the same number.
        clickToolbar(f, "Modifica Dati");
        for (const auto& [box, text] : {std::pair{0, "ALTRVE80A01H501U"}, {2, "Via Altra 1"}, {3, "00100"},
                                        {4, "RM"}, {5, "Roma"}})
            retype(f, box, text);
        QVERIFY(RiapriDatabase(env->dbPath()));
        // Back on the first database, the number box is emptied while the typed surname stays.
        QCOMPARE(f.Testo(CampoCliente::NumeroCliente), QString());
        QCOMPARE(f.Testo(CampoCliente::Cognome), QString("Altrove"));
        const QMap<qint64, QStringList> before = clientRows();
        // vbNo is queued as the answer to any question box the click brings up.
        MsgBoxSeam::pushAnswer(vbNo);
        clickToolbar(f, "Modifica Dati");
        QCOMPARE(MsgBoxSeam::lastText(), QString("Nessun cliente da aggiornare."));
        // No row of the table is changed.
        QCOMPARE(clientRows(), before);
        QCOMPARE(modeCaptions(f), QString("Aggiorna Dati / Nuovo Cliente / Cerca Cliente"));
    }

    void closingDropsWhatWasTyped()
    {
        frmClienti& f = shownClientWindow();
        clickToolbar(f, "Nuovo Cliente");
        typeInto(f, CampoCliente::Cognome, "Gialli");
        clickToolbar(f, "Annulla");
        clickToolbar(f, "Nuovo Cliente");
        typeInto(f, CampoCliente::Cognome, "Gialli");
        // Closing with typed text asks nothing and stores nothing: the table still holds three
        // clients.
        f.close();
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QVERIFY(!frmClienti::isLoaded());
        // Runs the pending deletion so that the window opened next is a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(TestEnv::column("SELECT COUNT(*) FROM Clienti").value(0), QString("3"));
        frmClienti& again = shownClientWindow();
        QCOMPARE(modeCaptions(again), QString("Modifica Dati / Nuovo Cliente / Cerca Cliente"));
        QCOMPARE(again.Testo(CampoCliente::Cognome), QString("Bianchi S.p.A."));
        // "Chiudi" unloads the window.
        clickToolbar(again, "Chiudi");
        QVERIFY(!frmClienti::isLoaded());
    }
};

// Builds the test program's main for this class.
BREVALTO_TEST_MAIN(TestClientWindow)
#include "tst_clientwindow.moc"
