#include "support/TestEnv.h"

#include "platform/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// The real message box, as the user sees it: Italian buttons, the default button, the title.
class TestMsgBox : public QObject {
    Q_OBJECT

    struct Seen {
        QString title, text;
        QStringList buttons;
        QString defaultButton;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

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
                seen->buttons << b->text();
                if (box->defaultButton() == b)
                    seen->defaultButton = b->text();
            }
            for (QAbstractButton* b : box->buttons()) {
                if (b->text() == click)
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
};

BREVALTO_TEST_MAIN(TestMsgBox)
#include "tst_msgbox.moc"
