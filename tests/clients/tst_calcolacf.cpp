#include "support/MessagesTakeTheFocus.h"
#include "support/ModalDriver.h"
#include "support/TestEnv.h"
#include "support/WindowLayout.h"

#include "base/clients/CodiceFiscale.h"
#include "base/platform/Convert.h"
#include "base/platform/Database.h"
#include "clients/frmCalcolaCF.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"
#include "platform/WindowControls.h"
#include "support/InvoiceWindow.h"
#include "support/X11Keys.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>

// The fiscal-code calculator: the town lookup with completion as keys are released, "Elabora"
// and the code handed to the window that opened it, and a towns database that cannot be used.
class TestCalcolaCF : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    ModalDriver* modal = nullptr;

    QString comuniPath() const { return env->folder() + QStringLiteral("/Comuni.mdb"); }

    // The calculator loaded and on screen, not modal, so that a test can type into it.
    static frmCalcolaCF& shown(const ChiamataCalcolaCF& chiamata = ChiamataCalcolaCF())
    {
        frmCalcolaCF& cf = frmCalcolaCF::instance();
        cf.ImpostaChiamata(chiamata);
        cf.show();
        cf.activateWindow();
        if (!QTest::qWaitForWindowActive(&cf))
            QTest::qFail("the calculator does not become active", __FILE__, __LINE__);
        return cf;
    }

    // A key pressed and released as X11 delivers it: a character key carries its character
    // (and a Latin-1 letter its capital as the key code); Backspace carries "\b", Delete "\x7f".
    static void key(QWidget* w, Qt::Key code, const QString& text)
    {
        QTest::sendKeyEvent(QTest::Click, w, code, text, Qt::NoModifier);
    }

    static void type(QWidget* w, const QString& text)
    {
        for (const QChar c : text) {
            if (c == QLatin1Char('<'))
                key(w, Qt::Key_Backspace, QStringLiteral("\b"));
            else if (c == QLatin1Char('>'))
                key(w, Qt::Key_Delete, QStringLiteral("\x7f"));
            else
                key(w, Qt::Key(c.toUpper().unicode()), QString(c));
        }
    }

    // One key event as X11 delivers it, without the modifier presses and releases QTest adds.
    static void event(QWidget* w, QEvent::Type type, int code, const QString& text,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent e(type, code, modifiers, text);
        QApplication::sendEvent(w, &e);
    }

    // Text typed as a user types it on X11: a capital letter with Shift held (Shift pressed, the
    // letter pressed, then both released, Shift first when `shiftFirst`, in which case the
    // letter's release carries its lower-case text), every other character as a plain key.
    static void typeWithShift(QWidget* w, const QString& text, bool shiftFirst)
    {
        for (const QChar c : text) {
            const int code = c.toUpper().unicode();
            if (!c.isUpper()) {
                event(w, QEvent::KeyPress, code, QString(c));
                event(w, QEvent::KeyRelease, code, QString(c));
                continue;
            }
            event(w, QEvent::KeyPress, Qt::Key_Shift, QString());
            event(w, QEvent::KeyPress, code, QString(c), Qt::ShiftModifier);
            if (shiftFirst) {
                event(w, QEvent::KeyRelease, Qt::Key_Shift, QString(), Qt::ShiftModifier);
                event(w, QEvent::KeyRelease, code, QString(c.toLower()));
            } else {
                event(w, QEvent::KeyRelease, code, QString(c), Qt::ShiftModifier);
                event(w, QEvent::KeyRelease, Qt::Key_Shift, QString(), Qt::ShiftModifier);
            }
        }
    }

    static QColor townColour(const frmCalcolaCF& cf) { return cf.txtComune->palette().color(QPalette::Text); }

    static QStringList messages()
    {
        QStringList out;
        for (const ShownMessage& m : MsgBoxSeam::shown())
            out << QStringLiteral("%1 [%2] %3").arg(m.text).arg(m.style).arg(m.title);
        return out;
    }

    // Rossi Mario, born on 1 January 1980 in Rome: the textbook code.
    static void fillRossi(frmCalcolaCF& cf)
    {
        cf.txtCognome->setText(QStringLiteral("Rossi"));
        cf.txtNome->setText(QStringLiteral("Mario"));
        cf.DTPicker1->setDate(QDate(1980, 1, 1));
        cf.txtComune->setFocus();
        type(cf.txtComune, QStringLiteral("roma"));
        QCOMPARE(cf.txtCodice->text(), QString("H501"));
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        QVERIFY(QFile::copy(QStringLiteral(BREVALTO_COMUNI_DB_PATH), comuniPath()));
        modal = &env->modal();
    }

    void cleanup() { env.reset(); }

    void layoutAndStateAtLoad()
    {
        frmCalcolaCF& cf = shown();
        QCOMPARE(cf.windowTitle(), QString("Calcolo del codice fiscale"));
        QCOMPARE(cf.size(), QSize(Twips(5790), Twips(4110)));
        QVERIFY(!(cf.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(cf.Frame1->title(), QString("Calcola Codice Fiscale"));

        // Every control inside the frame's picture, one under the other as listed, with its label
        // beside it; none outside its parent, none over another.
        const struct {
            QWidget* control;
            QLabel* label;
            const char* caption;
        } places[] = {
            {cf.txtCodiceFiscale, cf.lblCodiceFiscale, "CODICE FISCALE:"},
            {cf.txtCognome, cf.lblCognome, "Cognome:"},
            {cf.txtNome, cf.lblNome, "Nome:"},
            {cf.DTPicker1, cf.lblDataNascita, "Data di nascita:"},
            {cf.cboSesso, cf.lblSesso, "Sesso:"},
            {cf.txtComune, cf.lblComune, "Comune di nascita:"},
            {cf.txtProvincia, cf.lblProvincia, "Provincia:"},
            {cf.txtCodice, cf.lblCodice, "Codice Comune:"},
        };
        QList<QWidget*> order;
        QList<QPair<const QWidget*, const QWidget*>> labelled;
        for (const auto& p : places) {
            QCOMPARE(p.control->parentWidget(), cf.Picture1);
            QCOMPARE(p.label->text(), QString(p.caption));
            order.append(p.control);
            labelled.append({p.control, p.label});
        }
        QCOMPARE(OutOfReadingOrder(order), QStringList());
        QCOMPARE(LabelsNotBeside(labelled), QStringList());
        QCOMPARE(ControlsOutsideTheirParent(&cf), QStringList());
        QCOMPARE(OverlappingControls(&cf), QStringList());
        QVERIFY(cf.lblCodiceFiscale->font().bold());
        QCOMPARE(cf.txtCodiceFiscale->font().pointSizeF(), 9.75);
        QCOMPARE(cf.txtCognome->font().pointSizeF(), 8.25);
        QCOMPARE(cf.lblFormatoData->text(), QString("gg/mm/aaaa"));
        QVERIFY(cf.lblFormatoData->x() > cf.DTPicker1->geometry().right());

        // The borderless boxes in grey rectangles one pixel larger.
        const QList<std::pair<QLineEdit*, ShapeWidget*>> framed = {{cf.txtCognome, cf.ShapeCognome},
                                                                   {cf.txtNome, cf.ShapeNome},
                                                                   {cf.txtComune, cf.ShapeComune},
                                                                   {cf.txtProvincia, cf.ShapeProvincia},
                                                                   {cf.txtCodice, cf.ShapeCodice}};
        for (const auto& [box, shape] : framed) {
            QVERIFY(!box->hasFrame());
            QCOMPARE(shape->geometry(), box->geometry().adjusted(-1, -1, 1, 1));
            QCOMPARE(shape->fillColor(), QColor(0xE0, 0xE0, 0xE0));
            QCOMPARE(shape->borderColor(), QColor(0xC0, 0xC0, 0xC0));
            QVERIFY(shape->isVisible());
        }

        // The two buttons under the frame, side by side.
        QVERIFY(cf.cmdElabora->y() > cf.Frame1->geometry().bottom());
        QCOMPARE(OutOfReadingOrder({cf.cmdElabora, cf.cmdExit}), QStringList());
        QCOMPARE(cf.cmdElabora->text(), QString("Elabora"));
        QCOMPARE(cf.cmdExit->text(), QString("Chiudi"));
        QVERIFY(!cf.cmdElabora->icon().isNull() && !cf.cmdExit->icon().isNull());

        // State at load.
        QVERIFY(cf.txtCodiceFiscale->isReadOnly());
        QVERIFY(!cf.txtProvincia->isEnabled() && !cf.txtCodice->isEnabled());
        QVERIFY(!cf.cmdElabora->isEnabled());
        QVERIFY(!cf.txtparam->isVisible());
        QCOMPARE(cf.txtparam->text(), QString("Text1"));
        QCOMPARE(cf.DTPicker1->date(), QDate(2005, 2, 2));
        QCOMPARE(cf.DTPicker1->text(), QString("02/02/2005"));
        QCOMPARE(cf.DTPicker1->minimumDate(), QDate(1900, 1, 1));
        QCOMPARE(cf.DTPicker1->maximumDate(), QDate(2100, 12, 31));
        QCOMPARE(cf.cboSesso->count(), 2);
        QCOMPARE(cf.cboSesso->itemText(0), QString("Maschio"));
        QCOMPARE(cf.cboSesso->itemText(1), QString("Femmina"));
        QCOMPARE(cf.cboSesso->currentText(), QString("Maschio"));
        QVERIFY(cf.txtCognome->hasFocus());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    // Keys typed into the town box one by one ("<" is Backspace, ">" Delete), and what the box,
    // its selection and caret, the province and the code show afterwards.
    void townLookup_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("code");

        QTest::newRow("a prefix completes the town") << "mil" << "MILANO" << "ANO" << 3 << "MI" << "F205";
        QTest::newRow("typing on replaces the tail") << "mila" << "MILANO" << "NO" << 4 << "MI" << "F205";
        QTest::newRow("the whole name") << "milano" << "MILANO" << "" << 6 << "MI" << "F205";
        QTest::newRow("typing on to the next town") << "milaz" << "MILAZZO" << "ZO" << 5 << "ME" << "F206";
        QTest::newRow("blanks before the name") << "  mil" << "MILANO" << "ANO" << 3 << "MI" << "F205";
        QTest::newRow("a final accented vowel") << "forlì" << "FORLI'" << "" << 6 << "FC" << "D704";
        // The completion of a final accented vowel is one character longer than what was typed:
        // a blank typed over its tail is kept, a deletion deletes.
        QTest::newRow("typing on after an accented vowel") << "forlì d" << "FORLI' DEL SANNIO" << "EL SANNIO" << 8
                                                           << "IS" << "D703";
        QTest::newRow("backspace after an accented vowel") << "san donà<" << "SAN DONA'" << "" << 9 << "VE"
                                                           << "H823";
        QTest::newRow("a repeated name, first row") << "castro" << "CASTRO (BG)" << " (BG)" << 6 << "BG" << "C337";
        QTest::newRow("a repeated name, typed on") << "castro (l" << "CASTRO (LE)" << "E)" << 9 << "LE" << "M261";
        // Deleting after a completion leaves the shorter text and the town's province and code.
        QTest::newRow("backspace after a completion") << "mila<" << "MILA" << "" << 4 << "MI" << "F205";
        QTest::newRow("delete after a completion") << "mila>" << "MILA" << "" << 4 << "MI" << "F205";
        QTest::newRow("two deletions") << "mila<<" << "MIL" << "" << 3 << "MI" << "F205";
        QTest::newRow("typing after a deletion") << "mila<<a" << "MILANO" << "NO" << 4 << "MI" << "F205";
        // A blank typed over the proposed tail adds nothing to the trimmed text.
        QTest::newRow("a blank after the name") << "mila " << "MILA " << "" << 5 << "MI" << "F205";
        QTest::newRow("a name longer than the box") << "norfolk"
                                                   << "NORFOLK (ISOLE E ISOLE DEL MAR DEI CORALLI)"
                                                   << " (ISOLE E ISOLE DEL MAR DEI CORALLI)" << 7 << "EE" << "Z715";
    }

    void townLookup()
    {
        QFETCH(QString, keys);
        frmCalcolaCF& cf = shown();
        cf.txtComune->setFocus();
        type(cf.txtComune, keys);
        QTEST(cf.txtComune->text(), "text");
        QTEST(cf.txtComune->selectedText(), "selected");
        QTEST(cf.txtComune->cursorPosition(), "caret");
        QTEST(cf.txtProvincia->text(), "province");
        QTEST(cf.txtCodice->text(), "code");
        QCOMPARE(townColour(cf), QColor(0, 0, 0));
        QVERIFY(cf.txtComune->hasFocus());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    // A text that no town begins with turns dark red and shows "?"; the warning comes only when
    // the text was black, that is when it matched until this key.
    void townNotInTheList_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<QString>("text");

        QTest::newRow("first lookup of the window") << "x" << 0 << "x";
        QTest::newRow("after every name") << "zzz" << 1 << "Zzz";
        QTest::newRow("a match that stops matching") << "milaq" << 1 << "MILAq";
        QTest::newRow("and goes on not matching") << "milaqq" << 1 << "MILAqq";
        QTest::newRow("red stays red through a deletion") << "xy<" << 0 << "x";
    }

    void townNotInTheList()
    {
        QFETCH(QString, keys);
        QFETCH(int, warnings);
        frmCalcolaCF& cf = shown();
        cf.txtComune->setFocus();
        type(cf.txtComune, keys);
        QTEST(cf.txtComune->text(), "text");
        QCOMPARE(townColour(cf), QColor(0x80, 0, 0));
        QCOMPARE(cf.txtProvincia->text(), QString("?"));
        QCOMPARE(cf.txtCodice->text(), QString("?"));
        QVERIFY(cf.txtComune->hasFocus());
        QCOMPARE(MsgBoxSeam::shown().size(), warnings);
        for (const ShownMessage& m : MsgBoxSeam::shown()) {
            QCOMPARE(m.text, QString("Comune non in elenco."));
            QCOMPARE(m.icon(), int(vbExclamation));
            QCOMPARE(m.title, QString("Brevalto 4"));
        }
    }

    void backInTheListTurnsBlackAgain()
    {
        frmCalcolaCF& cf = shown();
        cf.txtComune->setFocus();
        type(cf.txtComune, QStringLiteral("milaq"));
        QCOMPARE(townColour(cf), QColor(0x80, 0, 0));
        // Deleting the wrong letter: black again, while province and code keep their "?".
        type(cf.txtComune, QStringLiteral("<"));
        QCOMPARE(cf.txtComune->text(), QString("MILA"));
        QCOMPARE(townColour(cf), QColor(0, 0, 0));
        QCOMPARE(cf.txtCodice->text(), QString("?"));
        // The next letter completes the town again; leaving the list again warns again.
        type(cf.txtComune, QStringLiteral("n"));
        QCOMPARE(cf.txtComune->text(), QString("MILANO"));
        QCOMPARE(cf.txtCodice->text(), QString("F205"));
        type(cf.txtComune, QStringLiteral("q"));
        QCOMPARE(MsgBoxSeam::shown().size(), 2);
    }

    // Towns typed with capitals, in both orders of the releases.
    void townTypedWithShift_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("shiftFirst");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("code");

        const struct {
            const char* typed;
            const char* text;
            const char* province;
            const char* code;
        } towns[] = {
            {"Roma", "ROMA", "RM", "H501"},
            {"Milano", "MILANO", "MI", "F205"},
            {"Forlì", "FORLI'", "FC", "D704"},
            {"San Donà di Piave", "SAN DONA' DI PIAVE", "VE", "H823"},
            {"ROMA", "ROMA", "RM", "H501"},
        };
        for (const auto& t : towns) {
            for (const bool shiftFirst : {false, true}) {
                QTest::addRow("%s, Shift released %s", t.typed, shiftFirst ? "first" : "last")
                    << QString::fromUtf8(t.typed) << shiftFirst << t.text << t.province << t.code;
            }
        }
    }

    void townTypedWithShift()
    {
        QFETCH(QString, typed);
        QFETCH(bool, shiftFirst);
        frmCalcolaCF& cf = shown();
        cf.txtComune->setFocus();
        typeWithShift(cf.txtComune, typed, shiftFirst);
        QTEST(cf.txtComune->text(), "text");
        QCOMPARE(cf.txtComune->selectedText(), QString());
        QTEST(cf.txtProvincia->text(), "province");
        QTEST(cf.txtCodice->text(), "code");
        QCOMPARE(townColour(cf), QColor(0, 0, 0));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    // A key that changes nothing in the box, pressed and released after a completion, leaves the
    // proposed tail selected, so that typing on still replaces it.
    void keysThatChangeNothingLookNothingUp_data()
    {
        QTest::addColumn<int>("code");

        QTest::newRow("Shift") << int(Qt::Key_Shift);
        QTest::newRow("Control") << int(Qt::Key_Control);
        QTest::newRow("Alt") << int(Qt::Key_Alt);
        QTest::newRow("AltGr") << int(Qt::Key_AltGr);
        QTest::newRow("Meta") << int(Qt::Key_Meta);
        QTest::newRow("Caps Lock") << int(Qt::Key_CapsLock);
        QTest::newRow("Num Lock") << int(Qt::Key_NumLock);
        QTest::newRow("a key that types nothing") << int(Qt::Key_F2);
    }

    void keysThatChangeNothingLookNothingUp()
    {
        QFETCH(int, code);
        frmCalcolaCF& cf = shown();
        cf.txtComune->setFocus();
        type(cf.txtComune, QStringLiteral("mil"));
        event(cf.txtComune, QEvent::KeyPress, code, QString());
        event(cf.txtComune, QEvent::KeyRelease, code, QString());
        QCOMPARE(cf.txtComune->text(), QString("MILANO"));
        QCOMPARE(cf.txtComune->selectedText(), QString("ANO"));
        type(cf.txtComune, QStringLiteral("a"));
        QCOMPARE(cf.txtComune->text(), QString("MILANO"));
        QCOMPARE(cf.txtComune->selectedText(), QString("NO"));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void aReleaseWithoutItsKeyCodeStillLooksUp()
    {
        // A letter typed through a key mapping that changes before the key is released, as
        // xdotool and some input methods do on X11: the release carries no key code.
        frmCalcolaCF& cf = shown();
        cf.txtComune->setFocus();
        type(cf.txtComune, QStringLiteral("forl"));
        QTest::sendKeyEvent(QTest::Press, cf.txtComune, Qt::Key_Igrave, QStringLiteral("ì"), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, cf.txtComune, Qt::Key(0), QString(), Qt::NoModifier);
        QCOMPARE(cf.txtComune->text(), QString("FORLI'"));
        QCOMPARE(cf.txtComune->cursorPosition(), 6);
    }

    void emptyingTheTownForgetsThePreviousText()
    {
        frmCalcolaCF& cf = shown();
        cf.txtComune->setFocus();
        type(cf.txtComune, QStringLiteral("mila"));
        // Every character deleted, then the same letters typed again: each completes once more.
        cf.txtComune->selectAll();
        type(cf.txtComune, QStringLiteral("<"));
        QCOMPARE(cf.txtComune->text(), QString());
        QCOMPARE(cf.txtCodice->text(), QString("F205"));
        type(cf.txtComune, QStringLiteral("r"));
        QCOMPARE(cf.txtComune->text(), QString("RABBI"));
        QCOMPARE(cf.txtComune->selectedText(), QString("ABBI"));
        QCOMPARE(cf.txtCodice->text(), QString("H146"));
    }

    void elaboraComputesAndIsEnabledByEveryInput()
    {
        frmCalcolaCF& cf = shown();
        QVERIFY(!cf.cmdElabora->isEnabled());
        fillRossi(cf);
        QVERIFY(cf.cmdElabora->isEnabled());
        QTest::mouseClick(cf.cmdElabora, Qt::LeftButton);
        QCOMPARE(cf.txtCodiceFiscale->text(), QString("RSSMRA80A01H501U"));
        QVERIFY(!cf.cmdElabora->isEnabled());
        QVERIFY(cf.isVisible());

        // Each input on its own enables the next computation.
        const std::function<void()> changes[] = {
            [&] { cf.txtCognome->setText(QStringLiteral("Bianchi")); },
            [&] { cf.txtNome->setText(QStringLiteral("Luca")); },
            [&] { cf.DTPicker1->setDate(QDate(1980, 1, 2)); },
            [&] { SelectEntry(cf.cboSesso, 1); },
            [&] { cf.cboSesso->setEditText(QStringLiteral("femmina")); },
            [&] { cf.txtComune->setText(QStringLiteral("MILANO")); },
        };
        for (const auto& change : changes) {
            change();
            QVERIFY(cf.cmdElabora->isEnabled());
            QTest::mouseClick(cf.cmdElabora, Qt::LeftButton);
            QVERIFY(!cf.cmdElabora->isEnabled());
        }
        // A click on the sex list, even on the entry already chosen.
        emit cf.cboSesso->activated(0);
        QVERIFY(cf.cmdElabora->isEnabled());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void elaboraPassesWhatTheWindowShows_data()
    {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("sexForCode");

        QTest::newRow("man") << "Maschio" << "Maschio";
        QTest::newRow("woman") << "Femmina" << "Femmina";
        // Typed in any case, between blanks or not, it still counts as a woman.
        QTest::newRow("femmina typed in lower case") << "femmina" << "Femmina";
        QTest::newRow("FEMMINA typed in capitals") << "FEMMINA" << "Femmina";
        QTest::newRow("Femmina between blanks") << " Femmina " << "Femmina";
        QTest::newRow("a single letter") << "f" << "Maschio";
    }

    void elaboraPassesWhatTheWindowShows()
    {
        QFETCH(QString, sex);
        QFETCH(QString, sexForCode);
        frmCalcolaCF& cf = shown();
        cf.txtCognome->setText(QStringLiteral("D'Amico"));
        cf.txtNome->setText(QStringLiteral("Anna Maria"));
        cf.DTPicker1->setDate(QDate(1964, 3, 5));
        cf.cboSesso->setFocus();
        cf.cboSesso->lineEdit()->selectAll();
        type(cf.cboSesso, sex);
        QCOMPARE(cf.cboSesso->currentText(), sex);
        cf.txtComune->setFocus();
        type(cf.txtComune, QStringLiteral("  forlì  "));
        QTest::mouseClick(cf.cmdElabora, Qt::LeftButton);
        QCOMPARE(cf.txtCodiceFiscale->text(),
                 CalcoloCodFis("D'Amico", "Anna Maria", QDate(1964, 3, 5), sexForCode, "D704"));
        QCOMPARE(cf.txtCodiceFiscale->text().mid(9, 2), QString(sexForCode == "Femmina" ? "45" : "05"));
    }

    void elaboraRefusesAnEmptyTownOrAHalfTypedDate()
    {
        frmCalcolaCF& cf = shown();
        fillRossi(cf);
        // Province and code filled, the town box emptied: no computation.
        cf.txtComune->setText(QString());
        QTest::mouseClick(cf.cmdElabora, Qt::LeftButton);
        QCOMPARE(messages(), QStringList{"Indicare il comune di nascita [48] Brevalto 4"});
        QCOMPARE(cf.txtCodiceFiscale->text(), QString());
        QVERIFY(cf.cmdElabora->isEnabled());

        // "Elabora" pressed while the picker shows half a date (the day erased): not computed with
        // the date the picker held before.
        MsgBoxSeam::clear();
        cf.txtComune->setText(QStringLiteral("ROMA"));
        cf.DTPicker1->setFocus();
        cf.DTPicker1->setSelectedSection(QDateTimeEdit::DaySection);
        key(cf.DTPicker1, Qt::Key_Backspace, QStringLiteral("\b"));
        QCOMPARE(cf.DTPicker1->date(), QDate(1980, 1, 1));
        cf.cmdElabora->click();
        QCOMPARE(messages(), QStringList{"La data di nascita non e' valida. [0] Brevalto 4"});
        QCOMPARE(cf.txtCodiceFiscale->text(), QString());
    }

    // A birth date typed into the date box is the date of the code: "Elabora" clicked straight
    // from the box takes it, with a two-digit year in the past, and typing makes a computed code
    // computable again. A text that is no date is refused once, whether the box is left with Tab
    // or with Enter, which moves on as in every box of the window, and no code is computed. The box
    // opens on 02/02/2005, a day that February 1975 cannot hold beyond the 28th.
    void typedBirthDateIsComputed_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("computedBefore");    // "Elabora" pressed once before the date is typed
        QTest::addColumn<QString>("leave");          // for a refused date: "Tab" or "Enter"
        QTest::addColumn<QDate>("date");             // invalid: refused
        QTest::newRow("two-digit year") << "15/03/75" << false << "" << QDate(1975, 3, 15);
        QTest::newRow("after a computation") << "30/03/1975" << true << "" << QDate(1975, 3, 30);
        QTest::newRow("29 February 1975, Tab") << "29/02/1975" << false << "Tab" << QDate();
        QTest::newRow("29 February 1975, Enter") << "29/02/1975" << false << "Enter" << QDate();
    }

    void typedBirthDateIsComputed()
    {
        QFETCH(QString, keys);
        QFETCH(bool, computedBefore);
        QFETCH(QString, leave);
        QFETCH(QDate, date);
        frmCalcolaCF& cf = shown();
        cf.txtCognome->setText(QStringLiteral("Rossi"));
        cf.txtNome->setText(QStringLiteral("Mario"));
        cf.txtComune->setFocus();
        type(cf.txtComune, QStringLiteral("roma"));
        if (computedBefore) {
            QTest::mouseClick(cf.cmdElabora, Qt::LeftButton);
            QCOMPARE(cf.txtCodiceFiscale->text(),
                     CalcoloCodFis("Rossi", "Mario", QDate(2005, 2, 2), "Maschio", "H501"));
            QVERIFY(!cf.cmdElabora->isEnabled());
        }
        cf.DTPicker1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), cf.DTPicker1);
        auto* edit = cf.DTPicker1->findChild<QLineEdit*>();
        QVERIFY(edit);
        controlX11(cf.DTPicker1, 'A');
        typeX11(cf.DTPicker1, keys);

        if (date.isValid()) {
            // "Elabora" clicked straight from the date box.
            QTest::mouseClick(cf.cmdElabora, Qt::LeftButton);
            QCOMPARE(messages(), QStringList());
            QCOMPARE(cf.DTPicker1->date(), date);
            QCOMPARE(cf.txtCodiceFiscale->text(), CalcoloCodFis("Rossi", "Mario", date, "Maschio", "H501"));
            return;
        }
        {
            const MessagesTakeTheFocus realMessages;
            if (leave == "Enter")
                key(cf.DTPicker1, Qt::Key_Return, QStringLiteral("\r"));
            else
                QTest::sendKeyEvent(QTest::Click, cf.DTPicker1, Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier);
        }
        QCOMPARE(messages(), QStringList{"Data non valida. [48] Brevalto 4"});
        QTRY_COMPARE(QApplication::focusWidget(), cf.DTPicker1);
        QCOMPARE(cf.DTPicker1->date(), QDate(2005, 2, 2));
        QCOMPARE(edit->selectedText(), keys);
        // Nor is a code computed with the date the box held.
        MsgBoxSeam::clear();
        cf.cmdElabora->click();
        QCOMPARE(messages(), QStringList{"La data di nascita non e' valida. [0] Brevalto 4"});
        QCOMPARE(cf.txtCodiceFiscale->text(), QString());
    }

    // "Chiudi" throws the typed date away with the window: a date that is no date does not keep
    // the window open, nor is it said.
    void closingDropsTheDateBeingTyped()
    {
        frmCalcolaCF& cf = shown();
        cf.DTPicker1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), cf.DTPicker1);
        controlX11(cf.DTPicker1, 'A');
        typeX11(cf.DTPicker1, QStringLiteral("31/04/1975"));

        QTest::mouseClick(cf.cmdExit, Qt::LeftButton);

        QCOMPARE(messages(), QStringList());
        QVERIFY(!frmCalcolaCF::isLoaded() || !frmCalcolaCF::instance().isVisible());
    }

    void aTownNotInTheListGoesIntoTheCodeAsQuestionMark()
    {
        frmCalcolaCF& cf = shown();
        cf.txtCognome->setText(QStringLiteral("Rossi"));
        cf.txtNome->setText(QStringLiteral("Mario"));
        cf.DTPicker1->setDate(QDate(1980, 1, 1));
        cf.txtComune->setFocus();
        type(cf.txtComune, QStringLiteral("x"));
        QTest::mouseClick(cf.cmdElabora, Qt::LeftButton);
        QCOMPARE(cf.txtCodiceFiscale->text(), CalcoloCodFis("Rossi", "Mario", QDate(1980, 1, 1), "Maschio", "?"));
        QCOMPARE(cf.txtCodiceFiscale->text().size(), 13);
    }

    void enterMovesToTheNextField()
    {
        frmCalcolaCF& cf = shown();
        QVERIFY(cf.txtCognome->hasFocus());
        const QStringList expected = {"txtNome", "DTPicker1", "cboSesso", "txtComune"};
        for (const QString& name : expected) {
            key(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        // Province and code are skipped; "Elabora" is next once an input changed, and Enter on it
        // computes.
        type(cf.txtComune, QStringLiteral("roma"));
        key(cf.txtComune, Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(QApplication::focusWidget(), cf.cmdElabora);
        QCOMPARE(cf.txtComune->text(), QString("ROMA"));
        key(cf.cmdElabora, Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(cf.txtCodiceFiscale->text().size(), 16);
        QVERIFY(cf.isVisible());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    // The caller tag decides whether the code goes back to the opener.
    void theCodeGoesToTheOpenerByItsTag_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("param");
        QTest::addColumn<bool>("handed");

        QTest::newRow("invoice window") << "Fatture" << "Fatture" << true;
        QTest::newRow("client window") << "Clienti" << "Clienti" << true;
        QTest::newRow("no tag") << "" << "Text1" << false;
        QTest::newRow("another tag") << "Intestazione" << "Intestazione" << false;
        QTest::newRow("compared exactly") << "fatture" << "fatture" << false;
    }

    void theCodeGoesToTheOpenerByItsTag()
    {
        QFETCH(QString, tag);
        QFETCH(bool, handed);
        QStringList received;
        ChiamataCalcolaCF chiamata;
        chiamata.tag = tag;
        chiamata.ricevi = [&received](const QString& codice) { received << codice; };
        frmCalcolaCF& cf = shown(chiamata);
        QTEST(cf.txtparam->text(), "param");
        fillRossi(cf);
        QTest::mouseClick(cf.cmdElabora, Qt::LeftButton);
        cf.txtNome->setText(QStringLiteral("Maria"));
        SelectEntry(cf.cboSesso, 1);
        QTest::mouseClick(cf.cmdElabora, Qt::LeftButton);
        const QStringList computed = {"RSSMRA80A01H501U",
                                      CalcoloCodFis("Rossi", "Maria", QDate(1980, 1, 1), "Femmina", "H501")};
        QCOMPARE(received, handed ? computed : QStringList());
        QCOMPARE(cf.txtCodiceFiscale->text(), computed.last());
    }

    void openingWithoutNamesLeavesElaboraDisabled_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");

        QTest::newRow("nothing written") << "" << "" << false;
        QTest::newRow("a surname") << "Rossi" << "" << true;
        QTest::newRow("a first name") << "" << "Mario" << true;
    }

    void openingWithoutNamesLeavesElaboraDisabled()
    {
        QFETCH(QString, surname);
        QFETCH(QString, name);
        ChiamataCalcolaCF chiamata;
        chiamata.cognome = surname;
        chiamata.nome = name;
        frmCalcolaCF& cf = shown(chiamata);
        QCOMPARE(cf.txtCognome->text(), surname);
        QCOMPARE(cf.txtNome->text(), name);
        QTEST(cf.cmdElabora->isEnabled(), "enabled");
    }

    void theInvoiceWindowReceivesTheCodeWhileTheCalculatorIsOpen()
    {
        env->openDatabase();
        Holders().txtProfessione->setText(QStringLiteral("Rivalsa"));
        frmBrevalto& f = shownInvoiceWindow();
        f.SbloccaAnagrafica();
        f.txtNuovoInserimento->setText(QStringLiteral("NEW"));
        f.txtAnagrafica[Anagrafica::Cognome]->setText(QStringLiteral("Rossi"));
        f.txtNome->setText(QStringLiteral("Mario"));
        f.txtAnagrafica[Anagrafica::CodiceFiscale]->setText(QString());
        QVERIFY(!f.ShapeAnagrafica[Anagrafica::CodiceFiscale]->isVisible());
        QVERIFY(f.cmdCalcolaCF->isEnabled());

        modal->push([&f](QWidget* w) {
            auto* cf = qobject_cast<frmCalcolaCF*>(w);
            QVERIFY(cf);
            QCOMPARE(cf->txtCognome->text(), QString("Rossi"));
            QCOMPARE(cf->txtNome->text(), QString("Mario"));
            QCOMPARE(cf->txtparam->text(), QString("Fatture"));
            QVERIFY(cf->cmdElabora->isEnabled());
            // Centred on the screen.
            const QPoint centre = cf->screen()->availableGeometry().center();
            QVERIFY((cf->frameGeometry().center() - centre).manhattanLength() <= 2);
            cf->DTPicker1->setDate(QDate(1980, 1, 1));
            cf->txtComune->setFocus();
            type(cf->txtComune, QStringLiteral("roma"));
            QTest::mouseClick(cf->cmdElabora, Qt::LeftButton);
            QCOMPARE(f.txtAnagrafica[Anagrafica::CodiceFiscale]->text(), QString("RSSMRA80A01H501U"));
            // The box's own change handling ran: its highlight frame shows.
            QVERIFY(f.ShapeAnagrafica[Anagrafica::CodiceFiscale]->isVisible());
            QVERIFY(cf->isVisible());
            ClickButton(cf, "cmdExit");
        });
        QTest::mouseClick(f.cmdCalcolaCF, Qt::LeftButton);
        QCOMPARE(modal->seen(), QStringList{"frmCalcolaCF"});
        QVERIFY(!frmCalcolaCF::isLoaded());
        QCOMPARE(f.txtAnagrafica[Anagrafica::CodiceFiscale]->text(), QString("RSSMRA80A01H501U"));
        // The names were only read.
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString("Rossi"));
        QCOMPARE(f.txtNome->text(), QString("Mario"));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void anOpeningWithoutTagCopiesNothing()
    {
        env->openDatabase();
        frmBrevalto& f = frmBrevalto::instance();
        f.txtAnagrafica[Anagrafica::CodiceFiscale]->setText(QStringLiteral("VECCHIO"));
        modal->push([](QWidget* w) {
            auto* cf = qobject_cast<frmCalcolaCF*>(w);
            QVERIFY(cf);
            QCOMPARE(cf->txtCognome->text(), QString());
            QCOMPARE(cf->txtparam->text(), QString("Text1"));
            QVERIFY(!cf->cmdElabora->isEnabled());
            fillRossi(*cf);
            QTest::mouseClick(cf->cmdElabora, Qt::LeftButton);
            QCOMPARE(cf->txtCodiceFiscale->text(), QString("RSSMRA80A01H501U"));
            // The title bar's close box.
            cf->close();
        });
        MostraCalcolaCF();
        QCOMPARE(modal->seen(), QStringList{"frmCalcolaCF"});
        QVERIFY(!frmCalcolaCF::isLoaded());
        QCOMPARE(f.txtAnagrafica[Anagrafica::CodiceFiscale]->text(), QString("VECCHIO"));
    }

    void eachOpeningStartsAfresh()
    {
        for (int opening = 0; opening < 2; ++opening) {
            modal->push([](QWidget* w) {
                auto* cf = qobject_cast<frmCalcolaCF*>(w);
                QVERIFY(cf);
                QCOMPARE(cf->txtCognome->text(), QString());
                QCOMPARE(cf->txtComune->text(), QString());
                QCOMPARE(cf->txtCodice->text(), QString());
                QCOMPARE(cf->txtCodiceFiscale->text(), QString());
                QCOMPARE(cf->txtparam->text(), QString("Text1"));
                QCOMPARE(cf->DTPicker1->date(), QDate(2005, 2, 2));
                QCOMPARE(cf->cboSesso->currentText(), QString("Maschio"));
                QVERIFY(!cf->cmdElabora->isEnabled());
                // A text out of the list in a fresh window gives no warning.
                cf->txtComune->setFocus();
                type(cf->txtComune, QStringLiteral("x"));
                QCOMPARE(MsgBoxSeam::shown().size(), 0);
                type(cf->txtComune, QStringLiteral("<rom"));
                QCOMPARE(cf->txtCodice->text(), QString("H501"));
                cf->txtCognome->setText(QStringLiteral("Rossi"));
                SelectEntry(cf->cboSesso, 1);
                cf->DTPicker1->setDate(QDate(1970, 5, 5));
                QTest::mouseClick(cf->cmdElabora, Qt::LeftButton);
                ClickButton(cf, "cmdExit");
            });
            MostraCalcolaCF();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(modal->seen().size(), 2);
        // The towns database is closed with the last calculator.
        QVERIFY(!cnComuni.isOpen());
    }

    // The towns are read through the program's one towns connection, open while a calculator is
    // loaded.
    void theTownsAreTheSharedConnection()
    {
        frmCalcolaCF& cf = shown();
        QVERIFY(cnComuni.isOpen());
        QVERIFY(cnComuni.isReadOnly());
        QCOMPARE(cnComuni.path(), QFileInfo(comuniPath()).absoluteFilePath());
        cf.cmdExit_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!cnComuni.isOpen());
    }

    void aCalculatorDiscardedLateLeavesTheNextOneItsTowns()
    {
        frmCalcolaCF::instance();
        frmCalcolaCF::unload();
        // The next one loads before the first is deleted.
        frmCalcolaCF& cf = shown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cf.txtComune->setFocus();
        type(cf.txtComune, QStringLiteral("mil"));
        QCOMPARE(cf.txtCodice->text(), QString("F205"));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    // A towns database that cannot be used is reported at load and, while a town is typed, on
    // every key; the window still computes, with an empty town code.
    void unusableTownsDatabase_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("atLoad");
        QTest::addColumn<QString>("onKey");

        QTest::newRow("missing") << QByteArray() << "QelMsg: 3024 Impossibile trovare il file '<path>'."
                                 << "QelMsg: 91 L'elenco dei comuni non è aperto.";
        QTest::newRow("not a database") << QByteArray("COMU_DESCR;COMU_PROV;COMU_COD\nROMA;RM;H501\n")
                                        << "QelMsg: 3343 Impossibile aprire l'elenco dei comuni: file is not a "
                                           "database"
                                        << "QelMsg: 91 L'elenco dei comuni non è aperto.";
    }

    void unusableTownsDatabase()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, atLoad);
        QFETCH(QString, onKey);
        QFile::remove(comuniPath());
        if (!file.isEmpty())
            TestEnv::writeFile(comuniPath(), file);

        frmCalcolaCF& cf = shown();
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        const ShownMessage load = MsgBoxSeam::shown()[0];
        QCOMPARE(load.text, atLoad.replace("<path>", comuniPath()));
        QVERIFY(!cnComuni.isOpen());
        QCOMPARE(load.style, int(vbOKOnly));
        QCOMPARE(load.title, QString("Brevalto 4"));
        // A missing file is not made.
        QCOMPARE(QFile::exists(comuniPath()), !file.isEmpty());

        MsgBoxSeam::clear();
        cf.txtCognome->setText(QStringLiteral("Rossi"));
        cf.txtNome->setText(QStringLiteral("Mario"));
        cf.DTPicker1->setDate(QDate(1980, 1, 1));
        cf.txtComune->setFocus();
        type(cf.txtComune, QStringLiteral("ro"));
        QCOMPARE(messages(), QStringList({onKey + " [0] Brevalto 4", onKey + " [0] Brevalto 4"}));
        QCOMPARE(cf.txtComune->text(), QString("ro"));
        QCOMPARE(cf.txtProvincia->text(), QString());
        QCOMPARE(cf.txtCodice->text(), QString());

        // An empty text looks nothing up; a release whose key was pressed elsewhere (in the
        // message box just closed) neither.
        MsgBoxSeam::clear();
        type(cf.txtComune, QStringLiteral("<<"));
        QCOMPARE(cf.txtComune->text(), QString());
        QCOMPARE(messages(), QStringList{onKey + " [0] Brevalto 4"});
        MsgBoxSeam::clear();
        cf.txtComune->setText(QStringLiteral("Roma"));
        QTest::sendKeyEvent(QTest::Release, cf.txtComune, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
        QVERIFY(MsgBoxSeam::shown().isEmpty());

        QTest::mouseClick(cf.cmdElabora, Qt::LeftButton);
        QCOMPARE(cf.txtCodiceFiscale->text(), CalcoloCodFis("Rossi", "Mario", QDate(1980, 1, 1), "Maschio", ""));
        QCOMPARE(cf.txtCodiceFiscale->text().size(), 12);
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void aTownRowWithoutItsCodeIsReported()
    {
        // A towns database whose row for MILANO lacks its code: that lookup is reported and
        // changes nothing, the other towns still complete.
        QFile::remove(comuniPath());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(comuniPath());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("CREATE TABLE Comuni (COMU_DESCR TEXT, COMU_PROV TEXT, COMU_COD TEXT)"));
            QVERIFY(q.exec("CREATE INDEX COMUNI2L ON Comuni (upper(COMU_DESCR))"));
            QVERIFY(q.exec("INSERT INTO Comuni VALUES ('MILANO', 'MI', NULL), ('ROMA', 'RM', 'H501')"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        frmCalcolaCF& cf = shown();
        cf.txtComune->setFocus();
        type(cf.txtComune, QStringLiteral("mi"));
        QCOMPARE(messages(), QStringList({"QelMsg: 3343 Utilizzo non valido di Null [0] Brevalto 4",
                                          "QelMsg: 3343 Utilizzo non valido di Null [0] Brevalto 4"}));
        QCOMPARE(cf.txtComune->text(), QString("mi"));
        QCOMPARE(cf.txtCodice->text(), QString());
        MsgBoxSeam::clear();
        cf.txtComune->clear();
        type(cf.txtComune, QStringLiteral("r"));
        QCOMPARE(cf.txtComune->text(), QString("ROMA"));
        QCOMPARE(cf.txtCodice->text(), QString("H501"));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }
};

BREVALTO_TEST_MAIN(TestCalcolaCF)
#include "tst_calcolacf.moc"
