#include "support/TestEnv.h"

#include "platform/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

// The real message box, as the user sees it: Italian buttons, the default button, the title.
class TestMsgBox : public QObject {
    Q_OBJECT

    struct Seen {
        QString title, text;
        QStringList buttons;
        QString defaultButton;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    // A button's caption as the user reads it: its underlined letter's marker left out.
    static QString caption(const QAbstractButton* b) { return QString(b->text()).remove(QLatin1Char('&')); }

    // Shows a real box and answers it by clicking the button with caption `click`.
    static int showAndClick(const QString& text, int style, const QString& click, Seen* seen)
    {
        QTimer::singleShot(0, [=] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->icon = box->icon();
            for (QAbstractButton* b : box->buttons()) {
                seen->buttons << caption(b);
                if (box->defaultButton() == b)
                    seen->defaultButton = caption(b);
            }
            for (QAbstractButton* b : box->buttons()) {
                if (caption(b) == click)
                    b->click();
            }
        });
        MsgBoxSeam::enable(false);
        const int answer = MsgBox(text, style);
        MsgBoxSeam::enable(true);
        return answer;
    }

private slots:
    void questionInItalian()
    {
        Seen seen;
        const int answer = showAndClick("Chiudere: x?" + vbCrLf + "Seconda riga", vbYesNo | vbQuestion, "No", &seen);
        QCOMPARE(answer, int(vbNo));
        QCOMPARE(seen.title, QString("Brevalto 4"));
        QCOMPARE(seen.text, QString("Chiudere: x?\nSeconda riga"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QVERIFY(seen.buttons.contains("Sì") && seen.buttons.contains("No"));
        QCOMPARE(seen.defaultButton, QString("Sì"));
    }

    void secondButtonAsDefault()
    {
        Seen seen;
        QCOMPARE(showAndClick("?", vbOKCancel | vbExclamation | vbDefaultButton2, "OK", &seen), int(vbOK));
        QCOMPARE(seen.defaultButton, QString("Annulla"));
        QCOMPARE(seen.icon, QMessageBox::Warning);
    }

    // Each button underlines a letter of its own, and that letter, typed alone, with Shift or with
    // Alt, presses it, as in the desktop's message boxes; the key carries its letter as text, as
    // on X11.
    void letterKeysAnswer_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<int>("answer");
        const int yesNo = vbYesNo | vbQuestion;
        const QStringList sn = {"&Sì", "&No"};
        const QStringList sna = {"&Sì", "&No", "&Annulla"};
        const QStringList oa = {"&OK", "&Annulla"};
        const int none = int(Qt::NoModifier);
        QTest::newRow("s, Sì") << yesNo << sn << int(Qt::Key_S) << none << "Sì" << int(vbYes);
        QTest::newRow("n, No") << yesNo << sn << int(Qt::Key_N) << none << "No" << int(vbNo);
        QTest::newRow("S with Shift") << yesNo << sn << int(Qt::Key_S) << int(Qt::ShiftModifier) << "Sì"
                                      << int(vbYes);
        QTest::newRow("Alt+N") << yesNo << sn << int(Qt::Key_N) << int(Qt::AltModifier) << "No" << int(vbNo);
        QTest::newRow("s where No is the default") << int(yesNo | vbDefaultButton2) << sn << int(Qt::Key_S) << none
                                                   << "Sì" << int(vbYes);
        QTest::newRow("n where No is the default") << int(yesNo | vbDefaultButton2) << sn << int(Qt::Key_N) << none
                                                   << "No" << int(vbNo);
        QTest::newRow("three buttons, s") << int(vbYesNoCancel) << sna << int(Qt::Key_S) << none << "Sì"
                                          << int(vbYes);
        QTest::newRow("three buttons, n") << int(vbYesNoCancel) << sna << int(Qt::Key_N) << none << "No" << int(vbNo);
        QTest::newRow("three buttons, a") << int(vbYesNoCancel) << sna << int(Qt::Key_A) << none << "Annulla"
                                          << int(vbCancel);
        QTest::newRow("OK and Annulla, o") << int(vbOKCancel | vbDefaultButton2) << oa << int(Qt::Key_O) << none
                                           << "OK" << int(vbOK);
        QTest::newRow("OK and Annulla, a") << int(vbOKCancel) << oa << int(Qt::Key_A) << none << "Annulla"
                                           << int(vbCancel);
        QTest::newRow("OK alone, o") << int(vbExclamation) << QStringList{"&OK"} << int(Qt::Key_O) << none << "OK"
                                     << int(vbOK);
    }

    void letterKeysAnswer()
    {
        QFETCH(int, style);
        QFETCH(QStringList, captions);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, pressed);
        QFETCH(int, answer);
        QStringList shown;
        QString pressedButton;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton* b : box->buttons()) {
                shown << b->text();
                QObject::connect(b, &QAbstractButton::pressed, [&pressedButton, b] { pressedButton = caption(b); });
            }
            // Keys reach the box once it is the active window, as the user's do.
            if (!QTest::qWaitForWindowActive(box)) {
                box->hide();
                return;
            }
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
            const auto letter = Qt::Key(key);
            const QString text = QString(QChar(letter)).toLower();
            QTest::sendKeyEvent(QTest::Press, target, letter, modifiers & Qt::ShiftModifier ? text.toUpper() : text,
                                Qt::KeyboardModifiers(modifiers));
            QTest::sendKeyEvent(QTest::Release, target, letter, text, Qt::KeyboardModifiers(modifiers));
            // A letter that presses nothing would leave the box on screen: it is closed, and the
            // test fails on the button not pressed.
            if (pressedButton.isEmpty())
                box->hide();
        });
        MsgBoxSeam::enable(false);
        const int given = MsgBox("Salvare?", style);
        MsgBoxSeam::enable(true);
        QCOMPARE(pressedButton, pressed);
        QCOMPARE(given, answer);
        shown.sort();
        captions.sort();
        QCOMPARE(shown, captions);
    }

    void seamRecordsAndAnswers()
    {
        MsgBoxSeam::clear();
        MsgBoxSeam::pushAnswer(vbNo);
        QCOMPARE(MsgBox("Salvare?", vbYesNo | vbQuestion, "Clienti"), int(vbNo));
        QCOMPARE(MsgBox("Fatto.", vbInformation), int(vbOK)); // an OK box needs no queued answer
        QCOMPARE(MsgBoxSeam::shown().size(), 2);
        QCOMPARE(MsgBoxSeam::shown()[0].title, QString("Clienti"));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbQuestion));
        QCOMPARE(MsgBoxSeam::shown()[1].title, QString("Brevalto 4"));
        QCOMPARE(MsgBoxSeam::shown()[1].icon(), int(vbInformation));
        MsgBoxSeam::clear();
    }

    // When the program ends with no one to answer: nothing is shown, each question takes its
    // default answer and the text goes to the standard error.
    void unattendedBoxesAskNothing_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes default") << int(vbYesNo | vbQuestion) << int(vbYes);
        QTest::newRow("No default") << int(vbYesNo | vbQuestion | vbDefaultButton2) << int(vbNo);
        QTest::newRow("Cancel default") << int(vbOKCancel | vbQuestion | vbDefaultButton2) << int(vbCancel);
        QTest::newRow("message") << int(vbCritical) << int(vbOK);
    }

    void unattendedBoxesAskNothing()
    {
        QFETCH(int, style);
        QFETCH(int, answer);
        MsgBoxSeam::clear();
        QTemporaryFile captured;
        QVERIFY(captured.open());
        std::fflush(stderr);
        const int savedStderr = ::dup(2);
        ::dup2(captured.handle(), 2);
        bool shown = false;
        QTimer guard; // a box on screen would block the test: close it and fail
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                shown = true;
                box->hide();
            }
        });
        guard.start(10);
        ImpostaMsgBoxSenzaUtente(true);
        MsgBoxSeam::enable(false);
        const int real = MsgBox("Salvare?" + vbCrLf + "Seconda riga", style);
        MsgBoxSeam::enable(true);
        MsgBoxSeam::pushAnswer(vbCancel);
        const int recorded = MsgBox("Salvare?", style);
        std::fflush(stderr);
        ::dup2(savedStderr, 2);
        ::close(savedStderr);

        QVERIFY(!shown);
        QCOMPARE(real, answer);
        QCOMPARE(recorded, answer);
        QCOMPARE(MsgBoxSeam::pendingAnswers(), 1); // the queue is left alone
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].answer, answer);
        captured.seek(0);
        QCOMPARE(captured.readAll(), QByteArray("Brevalto 4: Salvare?\nSeconda riga\nBrevalto 4: Salvare?\n"));
        MsgBoxSeam::clear();
        QVERIFY(!MsgBoxSenzaUtente());
    }

    // A box on screen when the program is told to end is closed without a button: its answer is
    // the default one.
    void boxClosedAtTheEndGivesItsDefault()
    {
        QTimer::singleShot(0, [] {
            ImpostaMsgBoxSenzaUtente(true);
            if (QWidget* box = QApplication::activeModalWidget())
                box->hide();
        });
        MsgBoxSeam::enable(false);
        const int answer = MsgBox("Salvare?", vbYesNo | vbQuestion);
        MsgBoxSeam::enable(true);
        ImpostaMsgBoxSenzaUtente(false);
        QCOMPARE(answer, int(vbYes));
    }
};

BREVALTO_TEST_MAIN(TestMsgBox)
#include "tst_msgbox.moc"
