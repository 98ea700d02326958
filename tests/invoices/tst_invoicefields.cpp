/*
 * Drives the invoice window's data boxes with Qt Test focus, key, clipboard and hand-built key
 * events, then checks box texts, highlight frames, recorded message boxes and opened modal
 * windows. Each test gets a fresh TestEnv from invoiceTestEnv in init, and cleanup destroys it, so
 * no window state or recorded message carries over between tests. Tests reach the window through
 * frmBrevalto::instance, shownInvoiceWindow or composingInvoiceWithClient, and then find boxes
 * either by member or by object name such as "txtAnagrafica_4". Modal windows such as the client
 * picker are recorded by ModalDriver; before a key that should open one, a test pushes a handler
 * that closes the widget it is given.
 */
#include "support/InvoiceWindow.h"
#include "support/ModalDriver.h"
#include "support/TestEnv.h"

#include "invoices/InvoiceRows.h"
#include "invoices/frmBrevalto.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>

// The data boxes of the invoice window while an invoice is typed: highlight frames, the case of
// the client fields, amounts rewritten as money amounts, and the client picker opened by a key.
class TestInvoiceFields : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Points into env and is set in init; it must not be used after cleanup has reset env.
    ModalDriver* modal = nullptr;

    // Gives a box the focus as a click would.
    static void enter(QWidget* box)
    {
        box->setFocus(Qt::MouseFocusReason);
        // QTRY_COMPARE keeps processing events until the focus arrives, so the box's focus-in
        // handling, including its frame, has run before the caller checks anything.
        QTRY_COMPARE(QApplication::focusWidget(), box);
    }

    // Leaves the focused box with Tab.
    static void leave(QWidget* box) { QTest::keyClick(box, Qt::Key_Tab); }

    // Checks visibility relative to the widget's own window, so frames can be tested whether or
    // not the window is on screen.
    static bool visible(QWidget* w) { return w->isVisibleTo(w->window()); }

private slots:
    void init()
    {
        // A new environment for each test, so window modes, locks and recorded messages start
        // fresh every time.
        env = invoiceTestEnv();
        modal = &env->modal();
    }

    void cleanup() { env.reset(); }

    // Frames must follow text written by code as well as typed text: each box is framed while it
    // holds text and unframed once it is emptied again.
    void framesFollowTextsWrittenByCode()
    {
        frmBrevalto& f = frmBrevalto::instance();
        QList<QPair<QLineEdit*, ShapeWidget*>> boxes;
        // The seven client boxes with their frames, indexed 0 to 6 as in the object names used by
        // the data rows below.
        for (size_t i = 0; i < 7; ++i)
            boxes << qMakePair(f.txtAnagrafica[i], f.ShapeAnagrafica[i]);
        boxes << qMakePair(f.txtNome, f.ShapeNome);
        // Five service lines, each with a description box and an amount box and a separate frame
        // for each.
        for (size_t i = 0; i < 5; ++i) {
            boxes << qMakePair(f.PrestazioneSingola[i], f.ShapePrestazioneSingola[i]);
            boxes << qMakePair(f.txtImportoPrestazioni[i], f.ShapeImporto[i]);
        }
        boxes << qMakePair(f.txtImportoSpeseAnticipate, f.ShapeImportoSpeseAnticipate);
        // The object name passed to QVERIFY2 tells which box of the list failed.
        for (const auto& [box, frame] : std::as_const(boxes)) {
            QVERIFY2(!visible(frame), qPrintable(box->objectName()));
            box->setText(QStringLiteral("x"));
            QVERIFY2(visible(frame), qPrintable(box->objectName()));
            box->setText(QString());
            QVERIFY2(!visible(frame), qPrintable(box->objectName()));
        }
    }

    // The row fills a surname, a fiscal code, one description and two amounts. Exactly those boxes
    // must be framed; boxes left empty in the row, such as the VAT number, the first name, the
    // second description and the third amount, must have none.
    void loadingAnInvoiceFramesExactlyTheFilledBoxes()
    {
        insertInvoiceRow({{"Numero_Fattura", "3"}, {"Data_Fattura", "05/03/2024"}, {"Cognome_Ragione_Sociale", "Rossi"},
                          {"Codice_Fiscale", "RSSMRA80A01H501U"}, {"Prestazione1", "Consulenza"},
                          {"Importo1", "€ 100,00"}, {"Importo2", "€ 5,00"}});
        frmBrevalto& f = frmBrevalto::instance();
        QVERIFY(visible(f.ShapeAnagrafica[Anagrafica::Cognome]));
        QVERIFY(visible(f.ShapeAnagrafica[Anagrafica::CodiceFiscale]));
        QVERIFY(!visible(f.ShapeAnagrafica[Anagrafica::PartitaIVA]));
        QVERIFY(!visible(f.ShapeNome));
        QVERIFY(visible(f.ShapePrestazioneSingola[0]));
        QVERIFY(!visible(f.ShapePrestazioneSingola[1]));
        QVERIFY(visible(f.ShapeImporto[0]));
        QVERIFY(visible(f.ShapeImporto[1]));
        QVERIFY(!visible(f.ShapeImporto[2]));
    }

    void focusShowsTheFrameOfAnEmptyBox()
    {
        frmBrevalto& f = shownInvoiceWindow();
        // While browsing, an empty client box shows its frame until it is left...
        enter(f.txtAnagrafica[Anagrafica::Citta]);
        QVERIFY(visible(f.ShapeAnagrafica[Anagrafica::Citta]));
        enter(f.txtNome);
        QVERIFY(!visible(f.ShapeAnagrafica[Anagrafica::Citta]));
        QVERIFY(visible(f.ShapeNome));
        // ...but a locked service line shows none.
        enter(f.PrestazioneSingola[1]);
        QVERIFY(!visible(f.ShapeNome));
        QVERIFY(!visible(f.ShapePrestazioneSingola[1]));
        enter(f.txtImportoPrestazioni[1]);
        QVERIFY(!visible(f.ShapeImporto[1]));

        // Composing, every box shows its frame while it has the focus.
        f.SbloccaFattura();
        enter(f.PrestazioneSingola[2]);
        QVERIFY(visible(f.ShapePrestazioneSingola[2]));
        enter(f.txtImportoPrestazioni[2]);
        QVERIFY(!visible(f.ShapePrestazioneSingola[2]));
        QVERIFY(visible(f.ShapeImporto[2]));
        enter(f.txtImportoSpeseAnticipate);
        QVERIFY(!visible(f.ShapeImporto[2]));
        QVERIFY(visible(f.ShapeImportoSpeseAnticipate));
        enter(f.PrestazioneSingola[3]);
        QVERIFY(!visible(f.ShapeImportoSpeseAnticipate));
        // Moving through the boxes, empty amount boxes included, raised no message box.
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    // Fiscal code and province are expected fully upper case; address, town, surname and first
    // name get a capital only at the start of each blank-separated word, with the rest lowered. So
    // "12/B" becomes "12/b" and "d'amico" becomes "D'amico". Digit-only boxes are unchanged.
    void clientBoxesTakeTheirCaseWhenLeft_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fiscal code") << "txtAnagrafica_0" << "abcdef12g34h567i" << "ABCDEF12G34H567I";
        QTest::newRow("address") << "txtAnagrafica_1" << "via xx settembre, 12/B" << "Via Xx Settembre, 12/b";
        QTest::newRow("postcode") << "txtAnagrafica_2" << "00100" << "00100";
        QTest::newRow("province") << "txtAnagrafica_3" << "rm" << "RM";
        QTest::newRow("town") << "txtAnagrafica_4" << "REGGIO DI CALABRIA" << "Reggio Di Calabria";
        QTest::newRow("surname") << "txtAnagrafica_5" << "d'amico DE LUCA" << "D'amico De Luca";
        QTest::newRow("VAT number") << "txtAnagrafica_6" << "01234567890" << "01234567890";
        QTest::newRow("first name") << "txtNome" << "anna maria" << "Anna Maria";
    }

    void clientBoxesTakeTheirCaseWhenLeft()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        frmBrevalto& f = composingInvoiceWithClient();
        // With NEW in this box, the client boxes take typed keys instead of opening the client
        // picker, as keysReachTheClientBoxesOtherwise also shows.
        f.txtNuovoInserimento->setText(QStringLiteral("NEW"));
        auto* edit = f.findChild<QLineEdit*>(box);
        QVERIFY(edit);
        enter(edit);
        QTest::keyClicks(edit, typed);
        // Typing alone does not change the case; it is applied only when the box is left.
        QCOMPARE(edit->text(), typed);
        leave(edit);
        QCOMPARE(edit->text(), shown);
        // Derives the frame's object name from the box's name, e.g. "txtAnagrafica_4" gives
        // "ShapeAnagrafica_4".
        const QString frame = box == "txtNome" ? QString("ShapeNome") : QString(box).replace("txt", "Shape");
        // The box, now filled, keeps its frame after losing the focus.
        QVERIFY(visible(f.findChild<QWidget*>(frame)));
    }

    // A new client typed or pasted here follows what the client window's boxes take; every
    // one-line box takes a pasted line break or tab as the blank it shows, drops those at either
    // end of the text pasted, and cuts a paste longer than the box takes to fit.
    void typedAndPastedTextFollowTheBoxRules_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        // Typed characters a box refuses are dropped one at a time: of "Ab1cd" only the digit 1
        // reaches the postal code, and of "1A" only the letter reaches the province.
        QTest::newRow("postal code typed") << "txtAnagrafica_2" << false << "Ab1cd" << "1";
        QTest::newRow("province typed") << "txtAnagrafica_3" << false << "1A" << "A";
        QTest::newRow("VAT typed") << "txtAnagrafica_6" << false << "IT12" << "12";
        QTest::newRow("VAT typed beyond eleven digits") << "txtAnagrafica_6" << false << "0123456789012"
                                                        << "01234567890";
        QTest::newRow("postal code pasted") << "txtAnagrafica_2" << true << "Ab1cd" << "1";
        // A paste longer than the box is cut to fit: six digits leave the first five in the postal
        // code.
        QTest::newRow("postal code pasted, cut") << "txtAnagrafica_2" << true << "001861" << "00186";
        QTest::newRow("province pasted, cut") << "txtAnagrafica_3" << true << "RMX" << "RM";
        // Letters and the blank of a pasted VAT number are dropped, leaving the ten digits that
        // follow "IT ".
        QTest::newRow("VAT pasted") << "txtAnagrafica_6" << true << "IT 0123456789" << "0123456789";
        QTest::newRow("surname on two lines") << "txtAnagrafica_5" << true << "Rossi\nMario" << "Rossi Mario";
        QTest::newRow("first name with a tab") << "txtNome" << true << "Anna\tMaria" << "Anna Maria";
        // 250 pasted characters leave 200 in the town box.
        QTest::newRow("town as long as the client window's")
            << "txtAnagrafica_4" << true << QString(250, 'c') << QString(200, 'c');
        QTest::newRow("description, line break and tab")
            << "PrestazioneSingola_0" << true << "Visita\r\ndi controllo\tfinale" << "Visita di controllo finale";
        // 300 pasted characters leave 245 in the description.
        QTest::newRow("description cut to 245") << "PrestazioneSingola_0" << true << QString(300, 'd')
                                                << QString(245, 'd');
        // A tab inside the pasted rate becomes a blank, while a tab at its end is dropped, as the
        // next row shows.
        QTest::newRow("VAT rate with a tab") << "ComboIVAApplicata" << true << "22\t%" << "22 %";
        QTest::newRow("VAT rate with a tab after it") << "ComboIVAApplicata" << true << "22\t" << "22";
        QTest::newRow("fiscal code with a line break after it")
            << "txtAnagrafica_0" << true << "vrdlcu80a01f205z\n" << "vrdlcu80a01f205z";
        QTest::newRow("town with CR LF after it") << "txtAnagrafica_4" << true << "milano\r\n" << "milano";
        QTest::newRow("description between tabs") << "PrestazioneSingola_0" << true << "\tVisita\t" << "Visita";
    }

    void typedAndPastedTextFollowTheBoxRules()
    {
        QFETCH(QString, box);
        QFETCH(bool, pasted);
        QFETCH(QString, text);
        QFETCH(QString, after);
        frmBrevalto& f = composingInvoiceWithClient();
        f.txtNuovoInserimento->setText(QStringLiteral("NEW"));
        QWidget* target = f.findChild<QWidget*>(box);
        // For a combo the keys go to the combo itself but the text is read from its line edit.
        auto* combo = qobject_cast<QComboBox*>(target);
        QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(target);
        QVERIFY(edit);
        enter(target);
        if (pasted) {
            // The text goes through the system clipboard and Ctrl+V, so the box's own paste
            // handling runs rather than a plain setText.
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(target, text);
        }
        QCOMPARE(edit->text(), after);
        // No modal window opened: with NEW set, neither typing nor pasting reaches the client
        // picker.
        QVERIFY(modal->seen().isEmpty());
    }

    void fiscalCodeNeverLeftIsPutInUpperCaseBySaving()
    {
        frmBrevalto& f = composingInvoiceWithClient();
        f.txtNuovoInserimento->setText(QStringLiteral("NEW"));
        enter(f.txtAnagrafica[Anagrafica::CodiceFiscale]);
        // Typed in lower case and not left with Tab, so the text is still lower case at this
        // point.
        QTest::keyClicks(f.txtAnagrafica[Anagrafica::CodiceFiscale], QStringLiteral("rssmra80a01h501u"));
        // The save paths run the leaving of the fiscal code themselves.
        f.txtAnagrafica_LostFocus(Anagrafica::CodiceFiscale);
        QCOMPARE(f.txtAnagrafica[Anagrafica::CodiceFiscale]->text(), QString("RSSMRA80A01H501U"));
    }

    void amountsBecomeMoneyWhenLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The comma is the decimal separator and the dot groups thousands; three decimals are
        // rounded to two, so "1.250,505" shows as "€ 1.250,51". A minus sign goes before the euro
        // sign.
        QTest::newRow("decimal comma") << "12,5" << "€ 12,50";
        QTest::newRow("thousands") << "1250" << "€ 1.250,00";
        QTest::newRow("grouped") << "1.250,505" << "€ 1.250,51";
        QTest::newRow("negative") << "-4,5" << "-€ 4,50";
    }

    void amountsBecomeMoneyWhenLeft()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        frmBrevalto& f = composingInvoiceWithClient();
        // The same rules hold for a service amount and for the advance amount.
        for (QLineEdit* box : {f.txtImportoPrestazioni[3], f.txtImportoSpeseAnticipate}) {
            enter(box);
            QTest::keyClicks(box, typed);
            leave(box);
            QCOMPARE(box->text(), shown);
            // Left again unchanged, the same text.
            enter(box);
            leave(box);
            QCOMPARE(box->text(), shown);
        }
        // Both amount boxes keep their frames once they hold a formatted amount.
        QVERIFY(visible(f.ShapeImporto[3]));
        QVERIFY(visible(f.ShapeImportoSpeseAnticipate));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void emptyAmountLeftSaysNothing()
    {
        frmBrevalto& f = composingInvoiceWithClient();
        for (QLineEdit* box : {f.txtImportoPrestazioni[0], f.txtImportoSpeseAnticipate}) {
            enter(box);
            leave(box);
            // An empty amount stays empty when left: no money text, no frame and no message.
            QCOMPARE(box->text(), QString());
        }
        QVERIFY(!visible(f.ShapeImporto[0]));
        QVERIFY(!visible(f.ShapeImportoSpeseAnticipate));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void serviceAmountThatIsNotANumberIsEmptied()
    {
        frmBrevalto& f = composingInvoiceWithClient();
        QLineEdit* box = f.txtImportoPrestazioni[1];
        enter(box);
        QTest::keyClicks(box, QStringLiteral("abc"));
        leave(box);
        // One information message with the window's title; the text is emptied and the focus is
        // put back in the amount box.
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].text, QString("L'importo inserito non è valido!"));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbInformation));
        QCOMPARE(MsgBoxSeam::shown()[0].title, QString("Brevalto 4"));
        QCOMPARE(box->text(), QString());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        // The frame is shown because the emptied box has the focus again.
        QVERIFY(visible(f.ShapeImporto[1]));
        // The next description, briefly reached, keeps no frame.
        QVERIFY(!visible(f.ShapePrestazioneSingola[2]));
    }

    // Unlike a service amount, the advance amount keeps the wrong text, and the message has an
    // exclamation icon and no final "!". The focus stays in the box until the text becomes a
    // number.
    void advanceAmountThatIsNotANumberStaysToBeCorrected()
    {
        frmBrevalto& f = composingInvoiceWithClient();
        QLineEdit* box = f.txtImportoSpeseAnticipate;
        enter(box);
        QTest::keyClicks(box, QStringLiteral("abc"));
        leave(box);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].text, QString("L'importo inserito non è valido"));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
        QCOMPARE(box->text(), QString("abc"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        // Left again, the same message, until the text is corrected.
        leave(box);
        // Each failed leave adds one message, so two are recorded now.
        QCOMPARE(MsgBoxSeam::shown().size(), 2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        // Corrected by code, the box leaves without another message and shows the amount as money.
        box->setText(QStringLiteral("7"));
        leave(box);
        QCOMPARE(MsgBoxSeam::shown().size(), 2);
        QCOMPARE(box->text(), QString("€ 7,00"));
    }

    void characterKeyInAClientBoxOpensThePicker_data()
    {
        QTest::addColumn<int>("key");
        // A letter, a digit and Backspace each open the picker.
        QTest::newRow("letter") << int(Qt::Key_A);
        QTest::newRow("digit") << int(Qt::Key_5);
        QTest::newRow("backspace") << int(Qt::Key_Backspace);
    }

    void characterKeyInAClientBoxOpensThePicker()
    {
        QFETCH(int, key);
        frmBrevalto& f = composingInvoiceWithClient();
        // A new invoice before any client was chosen: the client boxes are still locked.
        f.BloccaAnagrafica();
        f.txtAnagrafica[Anagrafica::PartitaIVA]->setText(QStringLiteral("01234567890"));
        // Queues a handler that closes the picker, so the modal call returns and the test can go
        // on.
        modal->push([](QWidget* w) { w->close(); });
        enter(f.txtAnagrafica[Anagrafica::PartitaIVA]);
        // The caret is put at the end, so a Backspace that reached the box would delete the last
        // digit; the unchanged text proves it did not.
        f.txtAnagrafica[Anagrafica::PartitaIVA]->end(false);
        QTest::keyClick(f.txtAnagrafica[Anagrafica::PartitaIVA], Qt::Key(key));
        // The picker opened once, recorded by its object name.
        QCOMPARE(modal->seen(), QStringList{"frmCercaCliente"});
        QCOMPARE(f.txtAnagrafica[Anagrafica::PartitaIVA]->text(), QString("01234567890"));
        // Unlike "Seleziona Cliente", nothing follows the picker: the boxes stay locked and the
        // focus stays in the box.
        QVERIFY(f.txtAnagrafica[Anagrafica::PartitaIVA]->isReadOnly());
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.txtAnagrafica[Anagrafica::PartitaIVA]));

        // Taken from the register, a client's boxes do not take keys either.
        f.SbloccaAnagrafica();
        // A second handler for the second picker; each opening takes one pushed handler.
        modal->push([](QWidget* w) { w->close(); });
        QTest::keyClick(f.txtAnagrafica[Anagrafica::PartitaIVA], Qt::Key(key));
        // Recorded openings accumulate across the test, so the second picker makes two.
        QCOMPARE(modal->seen().size(), 2);
        QCOMPARE(f.txtAnagrafica[Anagrafica::PartitaIVA]->text(), QString("01234567890"));
    }

    // Keys as X11 delivers them, with their texts: Delete carries the character 0x7F, which
    // neither opens the picker nor is dropped by the rate's filter.
    void x11KeysInAClientBoxAndTheRate_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("picker");
        QTest::addColumn<QString>("after"); // the box's text, the caret at its start before the key
        const int none = Qt::NoModifier;
        const QString vat = "txtAnagrafica_6";
        // With the caret at the start, Delete removes the first digit, "0", and opens no picker.
        QTest::newRow("Delete") << vat << int(Qt::Key_Delete) << none << "\x7f" << false << "1234567890";
        QTest::newRow("keypad Delete") << vat << int(Qt::Key_Delete) << int(Qt::KeypadModifier) << "\x7f" << false
                                       << "1234567890";
        // An arrow key carries no text, so it opens no picker and changes nothing.
        QTest::newRow("arrow") << vat << int(Qt::Key_Right) << none << "" << false << "01234567890";
        // Backspace at the start deletes nothing but still opens the picker, as do Ctrl+C and a
        // letter below.
        QTest::newRow("Backspace") << vat << int(Qt::Key_Backspace) << none << "\b" << true << "01234567890";
        QTest::newRow("Ctrl+C") << vat << int(Qt::Key_C) << int(Qt::ControlModifier) << "\x03" << true
                                << "01234567890";
        QTest::newRow("letter") << vat << int(Qt::Key_A) << none << "a" << true << "01234567890";
        // The rate starts as "20". Delete at the start leaves "0", a digit is inserted before the
        // rest to give "120", and a letter is refused.
        QTest::newRow("rate, Delete") << "ComboRitenuta" << int(Qt::Key_Delete) << none << "\x7f" << false << "0";
        QTest::newRow("rate, digit") << "ComboRitenuta" << int(Qt::Key_1) << none << "1" << false << "120";
        QTest::newRow("rate, letter") << "ComboRitenuta" << int(Qt::Key_X) << none << "x" << false << "20";
    }

    void x11KeysInAClientBoxAndTheRate()
    {
        QFETCH(QString, box);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, picker);
        QFETCH(QString, after);
        frmBrevalto& f = composingInvoiceWithClient();
        // A client from the register: its boxes are open, but a typed character opens the picker.
        f.txtAnagrafica[Anagrafica::PartitaIVA]->setText(QStringLiteral("01234567890"));
        // The rate combo is set to "20" after its check box has been checked.
        f.CheckRitenuta->setChecked(true);
        SetComboText(f.ComboRitenuta, QStringLiteral("20"));
        QWidget* target = f.findChild<QWidget*>(box);
        QLineEdit* edit = box == "ComboRitenuta" ? f.ComboRitenuta->lineEdit() : f.txtAnagrafica[Anagrafica::PartitaIVA];
        enter(target);
        // The caret goes to the start, the position the "after" column assumes.
        edit->home(false);
        if (picker)
            modal->push([](QWidget* w) { w->close(); });

        // The events are built by hand, so each carries exactly the text and modifiers of its row;
        // sendEvent delivers them at once, before the checks below.
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), text);
        QApplication::sendEvent(target, &release);

        QCOMPARE(modal->seen(), picker ? QStringList{"frmCercaCliente"} : QStringList());
        QCOMPARE(edit->text(), after);
    }

    void keysReachTheClientBoxesOtherwise()
    {
        frmBrevalto& f = composingInvoiceWithClient();
        // A new client typed by hand takes the keys.
        f.txtNuovoInserimento->setText(QStringLiteral("NEW"));
        enter(f.txtAnagrafica[Anagrafica::PartitaIVA]);
        QTest::keyClicks(f.txtAnagrafica[Anagrafica::PartitaIVA], QStringLiteral("0123"));
        // Backspace removes the last typed digit: "0123" becomes "012".
        QTest::keyClick(f.txtAnagrafica[Anagrafica::PartitaIVA], Qt::Key_Backspace);
        QCOMPARE(f.txtAnagrafica[Anagrafica::PartitaIVA]->text(), QString("012"));

        // The first name never opens the picker; Enter in a client box moves on.
        f.txtNuovoInserimento->setText(QString());
        enter(f.txtNome);
        QTest::keyClicks(f.txtNome, QStringLiteral("anna"));
        QCOMPARE(f.txtNome->text(), QString("anna"));
        enter(f.txtAnagrafica[Anagrafica::Cognome]);
        QTest::keyClick(f.txtAnagrafica[Anagrafica::Cognome], Qt::Key_Return);
        // Return in the surname box moves the focus on to the first name.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.txtNome));

        // Browsing, the boxes are locked and the key changes nothing.
        f.BloccaFattura();
        f.BloccaAnagrafica();
        enter(f.txtAnagrafica[Anagrafica::PartitaIVA]);
        QTest::keyClicks(f.txtAnagrafica[Anagrafica::PartitaIVA], QStringLiteral("9"));
        // The text typed earlier is unchanged, and the locked box opened no picker.
        QCOMPARE(f.txtAnagrafica[Anagrafica::PartitaIVA]->text(), QString("012"));
        QVERIFY(modal->seen().isEmpty());
    }
};

BREVALTO_TEST_MAIN(TestInvoiceFields)
#include "tst_invoicefields.moc"
