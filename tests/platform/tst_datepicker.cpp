#include "support/MessagesTakeTheFocus.h"
#include "support/TestEnv.h"
#include "support/X11Keys.h"

#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "shell/Application.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

// The date box alone, between two other fields of a window: what typing, pasting, cutting, undoing
// and its context menu leave in it, and the date it takes when it is left.
class TestDatePicker : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<QWidget> window;
    QLineEdit* before = nullptr;
    DatePicker* picker = nullptr;
    QLineEdit* after = nullptr;

    QLineEdit* edit() const { return picker->findChild<QLineEdit*>(); }

    static QString dateText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

    // The date box with the focus, showing `start`: a date written "dd/MM/yyyy" with "|" where the
    // caret stands, or with "[" and "]" around the text selected.
    void focusOn(const QString& start)
    {
        QString text = start;
        const int caret = int(text.indexOf(QLatin1Char('|')));
        const int from = int(text.indexOf(QLatin1Char('[')));
        text.remove(QRegularExpression(QStringLiteral("[|\\[\\]]")));
        const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
        QVERIFY2(date.isValid(), qPrintable(start));
        picker->setDate(date);
        picker->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(picker->hasFocus());
        QCOMPARE(edit()->text(), text);
        if (from >= 0)
            edit()->setSelection(from, int(start.indexOf(QLatin1Char(']'))) - from - 1);
        else
            edit()->setCursorPosition(caret);
    }

    // Clicks into the box where the caret comes to stand at `position`.
    void clickAt(int position)
    {
        QLineEdit* box = edit();
        const int y = box->height() / 2;
        int x = 0;
        while (x < box->width() && box->cursorPositionAt(QPoint(x, y)) != position)
            ++x;
        QVERIFY2(x < box->width(), qPrintable(QString::number(position)));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(x, y));
        QCOMPARE(box->cursorPosition(), position);
        QVERIFY(!box->hasSelectedText());
    }

    // Opens the box's context menu with a right click, as the window system delivers it, and
    // chooses the entry with this caption (without its "&" and shortcut): by a click on it, or by
    // pressing its underlined letter. A disabled entry does nothing, and the menu is closed.
    void chooseFromMenu(const QString& caption, bool byLetter)
    {
        bool found = false;
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            poll.stop();
            for (QAction* action : menu->actions()) {
                const QString text = action->text().section(QLatin1Char('\t'), 0, 0);
                if (QString(text).remove(QLatin1Char('&')) != caption)
                    continue;
                found = true;
                if (byLetter) {
                    const qsizetype amp = text.indexOf(QLatin1Char('&'));
                    QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
                    const QChar letter = text.at(amp + 1).toLower();
                    QTest::keyClick(menu, char(letter.toLatin1()));
                } else {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                }
                break;
            }
            if (menu->isVisible())
                menu->close();
        });
        poll.start();
        QWidget* top = picker->window();
        QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, edit()->mapTo(top, edit()->rect().center()));
        QTRY_VERIFY(!poll.isActive());
        QVERIFY2(found, qPrintable(caption));
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // The keyboard comes back to the box once the menu has gone. A desktop gives it back to
        // the window below the menu; Qt's offscreen platform now and then leaves no window active.
        if (!QTest::qWaitFor([top] { return top->isActiveWindow(); }, 100)) {
            top->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(top));
        }
        QTRY_COMPARE(QApplication::focusWidget(), picker);
    }

    // Plays the steps of a case: characters typed as X11 delivers them ("<" Backspace, ">"
    // Delete), and in braces "^V" Control and a letter, "tab" the next field, "back" Shift+Tab
    // from there into the box again, "click N" a click that puts the caret at N, "menu Incolla"
    // an entry of the context menu clicked, "letter Incolla" chosen by its underlined letter.
    void play(const QString& steps)
    {
        static const QRegularExpression token(QStringLiteral("\\{([^}]*)\\}|([^{]+)"));
        for (const QRegularExpressionMatch& m : token.globalMatch(steps)) {
            const QString keys = m.captured(2);
            const QString step = m.captured(1);
            if (!keys.isEmpty())
                typeX11(QApplication::focusWidget(), keys);
            else if (step.startsWith(QLatin1Char('^')))
                controlX11(QApplication::focusWidget(), step.at(1).toLatin1());
            else if (step == QLatin1String("tab"))
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Tab, QStringLiteral("\t"),
                                    Qt::NoModifier);
            else if (step == QLatin1String("back"))
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Backtab, QString(),
                                    Qt::ShiftModifier);
            else if (step.startsWith(QLatin1String("click ")))
                clickAt(step.mid(6).toInt());
            else if (step.startsWith(QLatin1String("menu ")))
                chooseFromMenu(step.mid(5), false);
            else if (step.startsWith(QLatin1String("letter ")))
                chooseFromMenu(step.mid(7), true);
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Leaves the box with Tab: the date shown is taken, or a text that is no date is refused once,
    // with the box keeping the focus, its date and the text, selected for correcting.
    void leaveAndExpect(const QString& date)
    {
        const QString shown = edit()->text();
        const QDate held = picker->date();
        QTest::sendKeyEvent(QTest::Click, picker, Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier);
        if (date.isEmpty()) {
            QCOMPARE(MsgBoxSeam::shown().size(), 1);
            QCOMPARE(MsgBoxSeam::lastText(), QString("Data non valida."));
            QCOMPARE(MsgBoxSeam::shown().first().icon(), int(vbExclamation));
            QCOMPARE(QApplication::focusWidget(), picker);
            QCOMPARE(picker->date(), held);
            QCOMPARE(edit()->text(), shown);
            QCOMPARE(edit()->selectedText(), shown);
            return;
        }
        QVERIFY2(MsgBoxSeam::shown().isEmpty(), qPrintable(MsgBoxSeam::lastText()));
        QCOMPARE(QApplication::focusWidget(), after);
        QCOMPARE(after->text(), QString());   // nothing typed for the date lands in the next field
        QCOMPARE(dateText(picker->date()), date);
        QCOMPARE(edit()->text(), date);
    }

private slots:
    // The menu in the program's Italian.
    void initTestCase() { ImpostaItaliano(); }

    void init()
    {
        env = std::make_unique<TestEnv>();
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        before = new QLineEdit(window.get());
        picker = new DatePicker(window.get());
        after = new QLineEdit(window.get());
        for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(picker), static_cast<QWidget*>(after)})
            layout->addWidget(w);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QGuiApplication::clipboard()->clear();
    }

    void cleanup()
    {
        window.reset();
        env.reset();
    }

    // Every way of changing the box's text: what the box shows after the steps, and the date taken
    // when it is left (empty: refused).
    void typedPastedCutOrUndone_data()
    {
        QTest::addColumn<QString>("start");       // the date shown, "|" the caret, "[...]" the selection
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("shows");
        QTest::addColumn<QString>("date");

        // Typed whole: never clamped to the month shown before, wherever the caret stood.
        QTest::newRow("30 over 10 February") << "|10/02/2026" << "" << "30/03/2026" << "30/03/2026" << "30/03/2026";
        QTest::newRow("31 over 10 February") << "|10/02/2026" << "" << "31/03/2026" << "31/03/2026" << "31/03/2026";
        QTest::newRow("29 over 10 February") << "|10/02/2026" << "" << "29/03/2026" << "29/03/2026" << "29/03/2026";
        QTest::newRow("31 over 10 April") << "|10/04/2026" << "" << "31/05/2026" << "31/05/2026" << "31/05/2026";
        QTest::newRow("leap day over January") << "|10/01/2026" << "" << "29/02/2028" << "29/02/2028" << "29/02/2028";
        QTest::newRow("caret in the month") << "10/|01/2026" << "" << "02/04/2026" << "10/02/04/2026" << "02/04/2026";
        QTest::newRow("caret inside the year") << "10/01/20|26" << "" << "02/04/2026" << "10/01/02/04/2026"
                                               << "02/04/2026";
        QTest::newRow("caret at the end") << "10/01/2026|" << "" << "02/04/2026" << "10/01/02/04/2026"
                                          << "02/04/2026";
        QTest::newRow("year erased first") << "10/01/2026|" << "" << "<<<<02/04/2026" << "10/01/02/04/2026"
                                           << "02/04/2026";
        QTest::newRow("all selected") << "[10/01/2026]" << "" << "02/04/2026" << "02/04/2026" << "02/04/2026";
        QTest::newRow("all selected with Ctrl+A") << "10/|01/2026" << "" << "{^A}15/03/2026" << "15/03/2026"
                                                  << "15/03/2026";
        QTest::newRow("one digit and separators") << "[10/12/2005]" << "" << "3/7/2005" << "3/7/2005" << "03/07/2005";
        QTest::newRow("digits only") << "[10/01/2026]" << "" << "02042026" << "02042026" << "02/04/2026";
        QTest::newRow("two-digit year") << "[10/01/2026]" << "" << "02/04/25" << "02/04/25" << "02/04/2025";
        QTest::newRow("six digits") << "[10/01/2026]" << "" << "020425" << "020425" << "02/04/2025";
        // Typed over a part: the parts before it stay, and so do those after the typed ones.
        QTest::newRow("day deleted first") << "|10/01/2026" << "" << ">>3" << "3/01/2026" << "03/01/2026";
        QTest::newRow("over the month") << "10/|12/2005" << "" << "3" << "10/3" << "10/03/2005";
        QTest::newRow("over the year") << "10/12/|2005" << "" << "2004" << "10/12/2004" << "10/12/2004";
        QTest::newRow("clicked into the day") << "[10/12/2005]" << "" << "{click 1}14112005" << "14112005"
                                              << "14/11/2005";
        QTest::newRow("clicked into the month") << "[10/12/2005]" << "" << "{click 4}3" << "10/3" << "10/03/2005";
        QTest::newRow("clicked into the year") << "[10/12/2005]" << "" << "{click 8}2004" << "10/12/2004"
                                               << "10/12/2004";
        // Refused: no date, an impossible one, one out of the box's range, a part left empty.
        QTest::newRow("29 February of a common year") << "[10/01/2026]" << "" << "29/02/2025" << "29/02/2025" << "";
        QTest::newRow("31 April") << "[10/01/2026]" << "" << "31/04/2026" << "31/04/2026" << "";
        QTest::newRow("before the first date") << "[10/01/2026]" << "" << "31/12/2000" << "31/12/2000" << "";
        QTest::newRow("letters") << "[10/01/2026]" << "" << "ieri" << "ieri" << "";
        QTest::newRow("year erased") << "10/01/2026|" << "" << "<<<<" << "10/01/" << "";

        // Pasted with Ctrl+V: a whole date is the date wherever the caret stood.
        QTest::newRow("Ctrl+V at the start") << "|10/01/2026" << "02/04/2026" << "{^V}" << "02/04/2026"
                                             << "02/04/2026";
        QTest::newRow("Ctrl+V in the month") << "10/|01/2026" << "02/04/2026" << "{^V}" << "10/02/04/2026"
                                             << "02/04/2026";
        QTest::newRow("Ctrl+V, year first") << "|10/01/2026" << "2026-04-02" << "{^V}" << "2026-04-02"
                                            << "02/04/2026";
        QTest::newRow("Ctrl+V, no date") << "|10/01/2026" << "domani" << "{^V}" << "domani" << "";

        // Undone: the box gives back the whole date it showed before the typing, with the caret
        // or selection it had then, or does nothing; what it shows is what it takes.
        QTest::newRow("Ctrl+Z after a date taken")
            << "[10/01/2026]" << "" << "15/12/2026{tab}{back}{click 3}{^Z}" << "15/12/2026" << "15/12/2026";
        QTest::newRow("Ctrl+Z while typing") << "[10/01/2026]" << "" << "15/12{^Z}" << "10/01/2026" << "10/01/2026";
        QTest::newRow("Ctrl+Z after a refused text is corrected")
            << "[10/01/2026]" << "" << "31/04/2026{^Z}" << "10/01/2026" << "10/01/2026";
        QTest::newRow("Ctrl+Z, then typing over the selection")
            << "[10/01/2026]" << "" << "15/12{^Z}7" << "7" << "07/01/2026";
        QTest::newRow("Ctrl+Z, then typing at the caret") << "10/|01/2026" << "" << "5{^Z}3" << "10/3" << "10/03/2026";
        QTest::newRow("Ctrl+Z with nothing typed") << "10/|01/2026" << "" << "{^Z}" << "10/01/2026" << "10/01/2026";
        QTest::newRow("Ctrl+Z after a paste") << "|10/01/2026" << "02/04/2026" << "{^V}{^Z}" << "10/01/2026"
                                              << "10/01/2026";
        QTest::newRow("Ctrl+Y after Ctrl+Z") << "[10/01/2026]" << "" << "15/12/2026{^Z}{^Y}" << "10/01/2026"
                                             << "10/01/2026";

        // The context menu: each entry does what its key does.
        QTest::newRow("Incolla, clicked") << "|15/12/2026" << "03/12/2026" << "{menu Incolla}" << "03/12/2026"
                                          << "03/12/2026";
        QTest::newRow("Incolla, by its letter") << "|15/12/2026" << "03/12/2026" << "{letter Incolla}"
                                                << "03/12/2026" << "03/12/2026";
        QTest::newRow("Incolla in the month") << "15/|12/2026" << "03/12/2026" << "{menu Incolla}"
                                              << "15/03/12/2026" << "03/12/2026";
        QTest::newRow("Incolla over the month") << "15/[12]/2026" << "4" << "{menu Incolla}" << "15/4"
                                                << "15/04/2026";
        QTest::newRow("Incolla, no date") << "|15/12/2026" << "domani" << "{letter Incolla}" << "domani" << "";
        QTest::newRow("Incolla while typing") << "[15/12/2026]" << "12/2027" << "3/{menu Incolla}" << "3/12/2027"
                                              << "03/12/2027";
        QTest::newRow("Taglia, then Incolla") << "[15/12/2026]" << "" << "{menu Taglia}{menu Incolla}"
                                              << "15/12/2026" << "15/12/2026";
        QTest::newRow("Taglia, then Incolla, by their letters")
            << "[15/12/2026]" << "" << "{letter Taglia}{letter Incolla}" << "15/12/2026" << "15/12/2026";
        QTest::newRow("Taglia the month, then typed") << "15/[12]/2026" << "" << "{menu Taglia}3" << "15/3/2026"
                                                      << "15/03/2026";
        QTest::newRow("Taglia everything") << "[15/12/2026]" << "" << "{letter Taglia}" << "" << "";
        QTest::newRow("Elimina the month, then typed") << "15/[12]/2026" << "" << "{menu Elimina}3" << "15/3/2026"
                                                       << "15/03/2026";
        QTest::newRow("Copia, then Incolla") << "[15/12/2026]" << "" << "{menu Copia}{^A}1{^A}{menu Incolla}"
                                             << "15/12/2026" << "15/12/2026";
        QTest::newRow("Copia by its letter") << "[15/12/2026]" << "" << "{letter Copia}{^A}1{^A}{^V}"
                                             << "15/12/2026" << "15/12/2026";
        QTest::newRow("Annulla while typing") << "[10/01/2026]" << "" << "15/12{menu Annulla}" << "10/01/2026"
                                              << "10/01/2026";
        QTest::newRow("Annulla by its letter") << "[10/01/2026]" << "" << "15/12{letter Annulla}7" << "7"
                                               << "07/01/2026";
        QTest::newRow("Annulla after a date taken")
            << "[10/01/2026]" << "" << "15/12/2026{tab}{back}{click 3}{menu Annulla}" << "15/12/2026" << "15/12/2026";
        QTest::newRow("Annulla after Incolla") << "|10/01/2026" << "02/04/2026" << "{menu Incolla}{menu Annulla}"
                                               << "10/01/2026" << "10/01/2026";
        QTest::newRow("Rifai after Annulla") << "[10/01/2026]" << "" << "15/12/2026{menu Annulla}{menu Rifai}"
                                             << "10/01/2026" << "10/01/2026";
        QTest::newRow("Seleziona tutto, then typed") << "15/|12/2026" << "" << "{menu Seleziona tutto}7" << "7"
                                                     << "07/12/2026";
        QTest::newRow("Seleziona tutto by its letter, while typing")
            << "15/|12/2026" << "" << "3{letter Seleziona tutto}20/01/2026" << "20/01/2026" << "20/01/2026";
        QTest::newRow("Aumenta the day") << "|15/12/2026" << "" << "{menu Aumenta}" << "16/12/2026" << "16/12/2026";
        QTest::newRow("Diminuisci the day, by its letter")
            << "|15/12/2026" << "" << "{letter Diminuisci}" << "14/12/2026" << "14/12/2026";
    }

    void typedPastedCutOrUndone()
    {
        QFETCH(QString, start);
        QFETCH(QString, clipboard);
        QFETCH(QString, steps);
        QFETCH(QString, shows);
        QFETCH(QString, date);
        if (!clipboard.isEmpty())
            QGuiApplication::clipboard()->setText(clipboard);
        focusOn(start);
        play(steps);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(MsgBoxSeam::shown().isEmpty(), qPrintable(MsgBoxSeam::lastText()));
        QCOMPARE(QApplication::focusWidget(), picker);
        QCOMPARE(edit()->text(), shows);
        leaveAndExpect(date);
        if (QTest::currentTestFailed() || !date.isEmpty())
            return;
        // Corrected over the selection, it is taken.
        MsgBoxSeam::clear();
        typeX11(picker, QStringLiteral("15/03/2026"));
        leaveAndExpect(QStringLiteral("15/03/2026"));
    }

    // A text that is no date is refused once, however the box is left or its date asked for, also
    // when the message takes the keyboard from the window as a real one does.
    void refusedOnce_data()
    {
        QTest::addColumn<QString>("how");
        for (const char* how : {"Tab", "Shift+Tab", "Enter", "a click on another field", "a command"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }

    void refusedOnce()
    {
        QFETCH(QString, how);
        focusOn(QStringLiteral("[10/01/2026]"));
        typeX11(picker, QStringLiteral("31/04/2026"));
        const MessagesTakeTheFocus realMessages;

        if (how == "Tab")
            QTest::sendKeyEvent(QTest::Click, picker, Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier);
        else if (how == "Shift+Tab")
            QTest::sendKeyEvent(QTest::Click, picker, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        else if (how == "Enter")
            QTest::sendKeyEvent(QTest::Click, picker, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
        else if (how == "a click on another field")
            QTest::mouseClick(after, Qt::LeftButton);
        else
            QVERIFY(!picker->commitTypedText());

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Data non valida."));
        QTRY_COMPARE(QApplication::focusWidget(), picker);
        QCOMPARE(picker->date(), QDate(2026, 1, 10));
        QCOMPARE(edit()->selectedText(), QString("31/04/2026"));

        // Corrected, it is taken without a word.
        MsgBoxSeam::clear();
        typeX11(picker, QStringLiteral("30/04/2026"));
        QVERIFY(picker->commitTypedText());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QCOMPARE(picker->date(), QDate(2026, 4, 30));
    }

    // The middle button pastes X11's selection as Ctrl+V pastes the clipboard. Only a platform
    // with that selection can show it: the test's run on X11 (platform_tst_datepicker_x11).
    void middleButtonPastesTheSelection()
    {
        if (!QGuiApplication::clipboard()->supportsSelection()) {
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                QFAIL("X11 offers no selection");
            QSKIP("this platform has no selection to paste with the middle button");
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("03/12/2026"), QClipboard::Selection);
        focusOn(QStringLiteral("|15/12/2026"));
        QTest::mouseClick(edit(), Qt::MiddleButton, {}, QPoint(1, edit()->height() / 2));
        QCOMPARE(edit()->text(), QString("03/12/2026"));
        leaveAndExpect(QStringLiteral("03/12/2026"));
    }
};

BREVALTO_TEST_MAIN(TestDatePicker)
#include "tst_datepicker.moc"
