/*
 * Drives the letterhead window through Qt Test, one private slot per behaviour, covering the
 * issuer's letterhead data, the logo, the report layout and the invoice templates. Before every
 * test and data row, init builds a fresh TestEnv with its template and temp folders and an open
 * database, and cleanup drops it together with the issuer name. Rows go into DatiIntestazione
 * through inserisci and come back through righe in the order of Colonne, so a test can compare
 * what was saved with what the window's boxes, read by caselle, show. Message boxes, file dialogs,
 * the launcher and modal dialogs are answered through the seams and the ModalDriver, queued before
 * the click that opens them, because that click does not return until they close. Helpers such as
 * window, scegliModello and scegliTipo act where a user would, so the window's own event handling
 * runs.
 */
#include "support/FileSizeLimit.h"
#include "support/ModalDriver.h"
#include "support/OtherProgram.h"
#include "support/TestEnv.h"
#include "support/WindowLayout.h"

#include "LargePng.h"
#include "LogoCases.h"

#include "base/documents/RidimensionaImmagine.h"
#include "base/platform/AppInfo.h"
#include "base/platform/Convert.h"
#include "base/platform/Database.h"
#include "base/platform/Settings.h"
#include "clients/frmCalcolaCF.h"
#include "documents/AnteprimaLogo.h"
#include "documents/frmInfoModelli.h"
#include "documents/frmIntestazioneFatture.h"
#include "documents/frmRegister.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FileCopy.h"
#include "platform/Launcher.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"
#include "shell/frmHelp.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>

namespace {
// The twelve columns of DatiIntestazione in the order righe reports them. The tests index a row by
// position: 0 is the name, 1 the address and 8 the bank.
const QStringList Colonne = {"Nome_Azienda", "Indirizzo", "Telefono",             "Fax",   "Codice_Fiscale",
                             "Partita_IVA",  "email",     "Descrizione_Attività", "Banca", "ABI",
                             "CAB",          "CC"};

// A letterhead row: column -> text; a column left out is NULL.
using RigaProva = QMap<QString, QString>;

// Every one of the twelve columns is filled. The values include apostrophes and double quotes, so
// each save and load round trip has to carry quoting characters through unchanged.
RigaProva rigaCompleta()
{
    return {{"Nome_Azienda", "Nome registrato"},
            {"Indirizzo", "Via dell'Orso 3, Sant'Angelo"},
            {"Telefono", "06 1234567"},
            {"Fax", "06 7654321"},
            {"Codice_Fiscale", "RSSMRA70A01F205X"},
            {"Partita_IVA", "01234567890"},
            {"email", "studio@example.com"},
            {"Descrizione_Attività", "Consulenza legale \"civile\""},
            {"Banca", "Banca dell'Adriatico"},
            {"ABI", "01005"},
            {"CAB", "03200"},
            {"CC", "000012345678"}};
}

// Builds one INSERT that binds each value to a ? placeholder, with each column name in double
// quotes because Descrizione_Attività is not a plain identifier. Names, marks and values are
// filled in the same loop over the map, so they stay paired whatever order QMap iterates in.
void inserisci(const RigaProva& riga)
{
    QStringList nomi;
    QStringList segni;
    QVariantList valori;
    for (auto it = riga.cbegin(); it != riga.cend(); ++it) {
        nomi << '"' + it.key() + '"';
        segni << "?";
        valori << it.value();
    }
    cnDatabase.execute(QString("INSERT INTO DatiIntestazione (%1) VALUES (%2)").arg(nomi.join(','), segni.join(',')),
                       valori);
}

// Every row of DatiIntestazione, each column's text or "<NULL>".
QList<QStringList> righe()
{
    QList<QStringList> out;
    Recordset rs;
    rs.Open("SELECT * FROM DatiIntestazione");
    while (!rs.EOF_()) {
        QStringList riga;
        // Values are read by column name through Colonne rather than by position, so the list
        // order is Colonne's whatever the table's own order. A NULL becomes the marker "<NULL>" so
        // it can be told apart from an empty string.
        for (const QString& c : Colonne) {
            const QVariant v = rs.Value(c);
            riga << (v.isNull() ? QString("<NULL>") : v.toString());
        }
        out << riga;
        rs.MoveNext();
    }
    rs.Close();
    return out;
}

// Writes a solid red picture of the given size in the named format. QVERIFY inside a void helper
// returns only from the helper, so a failed save is recorded as a failure but the calling test
// goes on.
void salvaImmagine(const QString& path, const QSize& size, const char* formato)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::red);
    QVERIFY(img.save(path, formato));
}

// A GIF picture that tells a size of `larghezza` x `altezza` in a few bytes: one frame of almost
// no data.
QByteArray gifGrande(int larghezza, int altezza)
{
    QByteArray gif("GIF89a");
    // Appends a 16-bit value low byte first, so only sizes up to 65535 are written whole; the
    // 30000 x 30000 case fits.
    auto parola = [&gif](int n) {
        gif += char(n & 0xFF);
        gif += char((n >> 8) & 0xFF);
    };
    parola(larghezza);
    parola(altezza);
    // A table of two colours, black and white.
    gif += QByteArray::fromHex("800000000000ffffff");
    gif += ',';
    // The frame starts at 0,0 and is as large as the picture, so the header and the frame state
    // the same size.
    parola(0);
    parola(0);
    parola(larghezza);
    parola(altezza);
    gif += char(0);
    gif += QByteArray::fromHex("02024401003b");
    return gif;
}
} // namespace

// The letterhead window: the issuer's letterhead, the logo and report layout, the templates.
class TestIntestazione : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // Returns the single instance, showing it only when it is hidden, and then runs pending events
    // so the loading tied to showing is done before a test reads the boxes. Calling it on a window
    // that is already visible does nothing more, which is why eachShowingReadsTheRowAgain hides
    // the window before calling this again.
    static frmIntestazioneFatture& window()
    {
        frmIntestazioneFatture& w = frmIntestazioneFatture::instance();
        if (!w.isVisible()) {
            w.show();
            QCoreApplication::processEvents();
        }
        return w;
    }

    // The window's letterhead boxes, in the order of the table's columns after the name.
    static QStringList caselle(const frmIntestazioneFatture& w)
    {
        // Eleven texts in the order of Colonne[1] to Colonne[11], so the result compares directly
        // with a righe row minus its name. The name box is left out because it shows
        // NomeIntestatario rather than the stored name.
        return {w.Text1[CampoIntestazione::Indirizzo]->text(),  w.Text1[CampoIntestazione::Telefono]->text(),
                w.Text1[CampoIntestazione::Fax]->text(),        w.Text1[CampoIntestazione::CodiceFiscale]->text(),
                w.Text1[CampoIntestazione::PartitaIVA]->text(), w.Text1[CampoIntestazione::Email]->text(),
                w.txtDescrizione->text(),                       w.txtBanca[CampoBanca::NomeBanca]->text(),
                w.txtBanca[CampoBanca::ABI]->text(),            w.txtBanca[CampoBanca::CAB]->text(),
                w.txtBanca[CampoBanca::ContoCorrente]->text()};
    }

    // Clicks an option where the user does: on its round mark.
    static void scegliTipo(QRadioButton* opzione)
    {
        // x = 6, half way down, falls on the indicator at the button's left edge. The click goes
        // through the button's mouse handling, as a user's would, rather than through setChecked.
        QTest::mouseClick(opzione, Qt::LeftButton, {}, QPoint(6, opzione->height() / 2));
    }

    // Returns the object name of the widget that has focus, or an empty string when no widget has
    // focus; tests compare it with names such as Text1_1.
    static QString focused()
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    // The template folder that init creates under the test folder.
    QString modelli() const { return env->folder() + "/modelli"; }

    // Fails the calling test unless exactly one entry has exactly that text; QCOMPARE returns only
    // from this helper. Then it clicks the centre of the entry's rectangle on the viewport, which
    // is the widget that receives a list's mouse events.
    static void scegliModello(frmIntestazioneFatture& w, const QString& nome)
    {
        const QList<QListWidgetItem*> trovati = w.File1->findItems(nome, Qt::MatchExactly);
        QCOMPARE(trovati.size(), 1);
        const QRect r = w.File1->visualItemRect(trovati[0]);
        QTest::mouseClick(w.File1->viewport(), Qt::LeftButton, {}, r.center());
    }

    // Types into a box as X11 delivers the keys: Delete carries "\x7f".
    static void premiCanc(QWidget* box)
    {
        // Press and release are sent straight to the box with sendEvent, and each event carries
        // the DEL character as its text rather than an empty string. The window has to judge a
        // change by whether text was removed, not by the text the key carries.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
        QApplication::sendEvent(box, &release);
    }

private slots:
    // Another program holding the database keeps the window waiting only briefly.
    void initTestCase() { DatabaseSeam::setBusyTimeout(50); }

    // Runs before every test and every data row. It makes a new environment folder with the
    // modelli and temp subfolders the window reads, opens the database, and sets the issuer name
    // the loading tests expect in the name box.
    void init()
    {
        env = std::make_unique<TestEnv>();
        QDir dir(env->folder());
        QVERIFY(dir.mkpath("modelli"));
        QVERIFY(dir.mkpath("temp"));
        env->openDatabase();
        NomeIntestatario = "Studio Rossi";
    }

    // Runs after every test, also a failed one. The issuer name is cleared so that no test starts
    // with the name set by the one before.
    void cleanup()
    {
        NomeIntestatario.clear();
        env.reset();
    }

    // ---- Layout ----------------------------------------------------------------------------

    void layout()
    {
        // The window is checked for its title, its size, its three tabs and their labels.
        frmIntestazioneFatture& w = window();
        QCOMPARE(w.windowTitle(), QString("Intestazione"));
        QCOMPARE(w.size(), QSize(Twips(9990), Twips(8040)));
        QCOMPARE(w.SSTab1->count(), 3);
        QCOMPARE(w.SSTab1->tabText(0), QString("Dati Anagrafici"));
        QCOMPARE(w.SSTab1->tabText(1), QString("Impostazioni di Stampa"));
        QCOMPARE(w.SSTab1->tabText(2), QString("Impostazioni file WORD"));
        // Under the tabs, left to right: "Salva", "Aiuto", "Chiudi".
        const struct {
            int indice;
            const char* testo;
        } pulsanti[] = {{0, "Salva"}, {2, "&Aiuto ?"}, {1, "&Chiudi"}};
        QList<QWidget*> riga;
        for (const auto& p : pulsanti) {
            QPushButton* b = w.Command1[size_t(p.indice)];
            QCOMPARE(b->objectName(), QString("Command1_%1").arg(p.indice));
            QCOMPARE(b->text(), QString(p.testo));
            // A y beyond the bottom of the tab widget puts each button below the tabs rather than
            // on a tab page.
            QVERIFY(b->y() > w.SSTab1->geometry().bottom());
            riga.append(b);
        }
        QCOMPARE(OutOfReadingOrder(riga), QStringList());
        // On every tab, each control inside its parent and clear of the others.
        QCOMPARE(OnEveryTab(&w, [&w] { return ControlsOutsideTheirParent(&w) + OverlappingControls(&w); }),
                 QStringList());
        // The letterhead boxes top to bottom, which is also the tab order; the locked name box is
        // left out by Tab.
        using namespace CampoIntestazione;
        using namespace CampoBanca;
        // Command3, the name button, leads the chain, and Command2, the calculator, follows the
        // fiscal-code box. An empty result from TabOrderBreaks means Tab visits these in exactly
        // this order.
        const QList<QWidget*> ordine = {w.Command3,           w.Text1[CodiceFiscale], w.Command2,
                                        w.Text1[PartitaIVA],  w.Text1[Indirizzo],     w.Text1[Email],
                                        w.Text1[Telefono],    w.Text1[Fax],           w.txtDescrizione,
                                        w.txtBanca[NomeBanca], w.txtBanca[ABI],       w.txtBanca[CAB],
                                        w.txtBanca[ContoCorrente]};
        QCOMPARE(TabOrderBreaks(ordine), QStringList());
        // The name box is added for the reading-order check only: it stands above the others on
        // screen even though Tab skips it.
        QCOMPARE(OutOfReadingOrder(QList<QWidget*>{w.Text1[NomeAzienda]} + ordine), QStringList());
        // Salva starts disabled because loading alone is not a change.
        QVERIFY(!w.Command1[ComandoIntestazione::Salva]->isEnabled());

        QCOMPARE(w.Frame1->title(), QString("Dati Personali Intestazione Fatture"));
        QCOMPARE(w.Frame2->title(), QString("Coordinate Bancarie per i pagamenti"));
        QCOMPARE(w.Command3->text(), QString("Modifica Nome / Ragione Sociale"));
        QCOMPARE(w.Command2->text(), QString("Calcola Codice Fiscale"));
        // Text1 has no element 5.
        QVERIFY(!w.Text1[5]);
        QVERIFY(!w.findChild<QWidget*>("Text1_5"));
        // Text1 has slots 0 to 7 with a hole at 5, and every slot that exists is named after its
        // index.
        for (int i : {0, 1, 2, 3, 4, 6, 7})
            QCOMPARE(w.Text1[size_t(i)]->objectName(), QString("Text1_%1").arg(i));
        QVERIFY(w.Text1[CampoIntestazione::NomeAzienda]->isReadOnly());
        QVERIFY(!(w.Text1[CampoIntestazione::NomeAzienda]->focusPolicy() & Qt::TabFocus));
        QVERIFY(w.txtModelloAttuale->isReadOnly());

        // Two report layouts are listed and neither is selected when the window opens.
        QCOMPARE(w.ListModelliReport->count(), 2);
        QCOMPARE(w.ListModelliReport->item(0)->text(), QString("Arial (modello-1)"));
        QCOMPARE(w.ListModelliReport->item(1)->text(), QString("Thaoma (modello-2)"));
        QVERIFY(w.ListModelliReport->selectedItems().isEmpty());
        QCOMPARE(w.PicDest->size(), TwipsRect(0, 0, 2640, 2025).size());
        QCOMPARE(w.Option1->text(), QString("Rich Text Format (*.rtf)"));
        QCOMPARE(w.Option2->text(), QString("Word (*.doc)"));
        QVERIFY(w.Option1->isChecked());
        // Command5 (save the template choice), Command6 (save the layout) and Command8 (remove the
        // logo) all start disabled: no template is chosen, the layout is unchanged and no logo is
        // stored.
        QVERIFY(!w.Command5->isEnabled());
        QVERIFY(!w.Command6->isEnabled());
        QVERIFY(!w.Command8->isEnabled());
        QVERIFY(!w.CheckAdattaLogo->isEnabled());
        QVERIFY(!w.CheckAdattaLogo->isChecked());
        QVERIFY(w.PicDest->vuota());
        // Opening on an empty database shows no message at all.
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void typingLimits()
    {
        frmIntestazioneFatture& w = window();
        // The bank and line-of-business boxes take 250 characters; the others have no limit.
        const QString lungo(300, 'x');
        // keyClicks types one key at a time, so the box's length limit stops the 300 characters at
        // 250.
        w.txtBanca[CampoBanca::NomeBanca]->setFocus();
        QTest::keyClicks(w.txtBanca[CampoBanca::NomeBanca], lungo);
        QCOMPARE(w.txtBanca[CampoBanca::NomeBanca]->text().size(), 250);
        QTest::keyClicks(w.txtDescrizione, lungo);
        QCOMPARE(w.txtDescrizione->text().size(), 250);
        const QString moltoLungo(40000, 'y');
        // setText also cuts text to the box's maximum length, and QLineEdit's default maximum is
        // 32767. 40000 characters that survive unchanged show the address box's limit was raised.
        w.Text1[CampoIntestazione::Indirizzo]->setText(moltoLungo);
        QCOMPARE(w.Text1[CampoIntestazione::Indirizzo]->text(), moltoLungo);
    }

    // ---- Loading -------------------------------------------------------------------------------

    void loadWithoutRow()
    {
        frmIntestazioneFatture& w = window();
        // With the table empty, only the name box has text, and that text is the issuer name.
        // Loading does not enable Salva and shows no message.
        QCOMPARE(w.Text1[CampoIntestazione::NomeAzienda]->text(), QString("Studio Rossi"));
        for (const QString& t : caselle(w))
            QVERIFY(t.isEmpty());
        QVERIFY(!w.Command1[ComandoIntestazione::Salva]->isEnabled());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void loadWithRow()
    {
        RigaProva riga = rigaCompleta();
        // Dropping Fax from the map leaves that column out of the INSERT.
        riga.remove("Fax"); // NULL
        inserisci(riga);
        frmIntestazioneFatture& w = window();
        // The name box shows the issuer's name, not the stored one.
        QCOMPARE(w.Text1[CampoIntestazione::NomeAzienda]->text(), QString("Studio Rossi"));
        // The missing Fax comes back as an empty box, third in caselle's order. Apostrophes and
        // quotes come back exactly as stored.
        QCOMPARE(caselle(w), QStringList({"Via dell'Orso 3, Sant'Angelo", "06 1234567", "", "RSSMRA70A01F205X",
                                          "01234567890", "studio@example.com", "Consulenza legale \"civile\"",
                                          "Banca dell'Adriatico", "01005", "03200", "000012345678"}));
        QVERIFY(!w.Command1[ComandoIntestazione::Salva]->isEnabled());
    }

    void eachShowingReadsTheRowAgain()
    {
        // Loaded while no database was open (the issuer-name dialog at the first start, say).
        ChiudiDatabase();
        // instance() creates the window without showing it, so it is built while no database is
        // open and its boxes stay empty. No error appears: the check for an empty message list
        // comes after the later show.
        frmIntestazioneFatture& w = frmIntestazioneFatture::instance();
        QVERIFY(caselle(w).join("").isEmpty());
        env->openDatabase();
        inserisci(rigaCompleta());
        // The issuer name changes before the show, so the name box proves that the name is also
        // read again on each show.
        NomeIntestatario = "Studio Bianchi";
        window();
        QCOMPARE(w.Text1[CampoIntestazione::NomeAzienda]->text(), QString("Studio Bianchi"));
        QCOMPARE(w.Text1[CampoIntestazione::Indirizzo]->text(), QString("Via dell'Orso 3, Sant'Angelo"));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        // The window is hidden, not closed, so window() below shows this same instance again and
        // has to reread the now empty table.
        w.hide();

        // And a row gone since then is no longer shown.
        cnDatabase.execute("DELETE FROM DatiIntestazione");
        window();
        QVERIFY(caselle(w).join("").isEmpty());
    }

    void unreadableRowIsReportedAndNeverSaved_data()
    {
        // The two ways the read can fail: no connection at all, or a table that exists by name but
        // cannot be selected from.
        QTest::addColumn<bool>("nessunDatabase");
        QTest::newRow("no database open") << true;
        QTest::newRow("table unreadable") << false;
    }

    void unreadableRowIsReportedAndNeverSaved()
    {
        QFETCH(bool, nessunDatabase);
        inserisci(rigaCompleta());
        if (nessunDatabase) {
            ChiudiDatabase();
        } else {
            // The table as a broken file would present it: there, but not readable as the table.
            cnDatabase.execute("ALTER TABLE DatiIntestazione RENAME TO Vecchia");
            // A view over a table that does not exist keeps the name DatiIntestazione, but any
            // select on it fails.
            cnDatabase.execute("CREATE VIEW DatiIntestazione AS SELECT * FROM TabellaCheNonEsiste");
        }
        frmIntestazioneFatture& w = window();
        // QTRY_COMPARE processes events while it waits, because the report can appear after the
        // window has already been shown.
        QTRY_COMPARE(MsgBoxSeam::shown().size(), 1);
        const ShownMessage m = MsgBoxSeam::shown()[0];
        QVERIFY(m.text.startsWith("Impossibile leggere i dati di intestazione"));
        QCOMPARE(m.icon(), int(vbCritical));
        QCOMPARE(m.title, QString("Brevalto 4"));

        // Typing, the name button and the close question cannot bring "Salva" back.
        QTest::keyClicks(w.Text1[CampoIntestazione::Indirizzo], "Via Nuova");
        QVERIFY(!w.Command1[ComandoIntestazione::Salva]->isEnabled());
        // The queued handler runs when the name dialog opens. It queues Yes for the dialog's own
        // question and presses Command2, the path that cancels. In
        // nameButtonMarksAChangeEvenWhenCancelled that path enables Salva; here, after a failed
        // read, it must not.
        ModalDriver& driver = env->modal();
        driver.push([](QWidget* d) {
            MsgBoxSeam::pushAnswer(vbYes);
            QTest::mouseClick(static_cast<frmRegister*>(d)->Command2, Qt::LeftButton);
        });
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(driver.seen(), QStringList({"frmRegister"}));
        QVERIFY(!w.Command1[ComandoIntestazione::Salva]->isEnabled());
        QTest::mouseClick(w.Command1[ComandoIntestazione::Chiudi], Qt::LeftButton);
        // Chiudi asks nothing, because nothing counts as changed, and the window unloads at once.
        // The message count shows that no close question was added.
        QVERIFY(!frmIntestazioneFatture::isLoaded());
        QCOMPARE(MsgBoxSeam::shown().size(), 2); // the report, and the dialog's question

        // Opened again on a readable database, it works.
        env->discardWindows();
        if (nessunDatabase) {
            env->openDatabase();
        } else {
            // The view is dropped first, because the old table cannot take its name back while the
            // view holds it.
            cnDatabase.execute("DROP VIEW DatiIntestazione");
            cnDatabase.execute("ALTER TABLE Vecchia RENAME TO DatiIntestazione");
        }
        // Earlier messages are cleared, so the final check counts only what the new window shows.
        MsgBoxSeam::clear();
        frmIntestazioneFatture& again = window();
        QCOMPARE(again.Text1[CampoIntestazione::Indirizzo]->text(), QString("Via dell'Orso 3, Sant'Angelo"));
        // A single typed key now enables Salva, so the refusal stayed with the window that failed
        // to read.
        QTest::keyClicks(again.Text1[CampoIntestazione::Indirizzo], "!");
        QVERIFY(again.Command1[ComandoIntestazione::Salva]->isEnabled());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    // ---- Checks and saving ---------------------------------------------------------------------

    void validation_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("indirizzo");
        QTest::addColumn<QString>("cf");
        QTest::addColumn<QString>("piva");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("focus");
        // Each row leaves out one required item and names the box that should get focus: Text1_0
        // for the name, Text1_1 for the address, and Text1_3, the fiscal code, when both codes are
        // missing.
        QTest::newRow("no name") << "" << "Via Roma 1" << "RSSMRA70A01F205X" << "" << "Inserire nome della Ditta"
                                 << "Text1_0";
        QTest::newRow("no address") << "Studio Rossi" << "" << "RSSMRA70A01F205X" << ""
                                    << "Inserire indirizzo della Ditta" << "Text1_1";
        QTest::newRow("neither code") << "Studio Rossi" << "Via Roma 1" << "" << ""
                                      << "Inserire Codice Fiscale o Partita IVA" << "Text1_3";
    }

    void validation()
    {
        QFETCH(QString, nome);
        QFETCH(QString, indirizzo);
        QFETCH(QString, cf);
        QFETCH(QString, piva);
        QFETCH(QString, messaggio);
        QFETCH(QString, focus);
        inserisci(rigaCompleta());
        // The name box is filled from NomeIntestatario, so the no-name row blanks the name before
        // the window loads.
        NomeIntestatario = nome;
        frmIntestazioneFatture& w = window();
        // The test starts on the third tab to show that a failed check switches back to the first
        // tab, where the boxes are.
        w.SSTab1->setCurrentIndex(2);
        w.Text1[CampoIntestazione::Indirizzo]->setText(indirizzo);
        w.Text1[CampoIntestazione::CodiceFiscale]->setText(cf);
        w.Text1[CampoIntestazione::PartitaIVA]->setText(piva);
        // A typed key enables Salva so that the click below can reach the checks.
        QTest::keyClicks(w.Text1[CampoIntestazione::Telefono], "0");
        QTest::mouseClick(w.Command1[ComandoIntestazione::Salva], Qt::LeftButton);

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), messaggio);
        QCOMPARE(MsgBoxSeam::shown()[0].style, int(vbExclamation));
        QCOMPARE(MsgBoxSeam::shown()[0].title, QString("Brevalto 4"));
        QCOMPARE(w.SSTab1->currentIndex(), 0);
        QCOMPARE(focused(), focus);
        // Nothing written; "Salva" still there.
        QCOMPARE(righe().size(), 1);
        QCOMPARE(righe()[0][0], QString("Nome registrato"));
        QVERIFY(w.Command1[ComandoIntestazione::Salva]->isEnabled());
    }

    void saveLeavesExactlyOneRow()
    {
        inserisci(rigaCompleta());
        // A second row with every other column NULL. The save has to leave a single row, not
        // update one of the two.
        inserisci({{"Nome_Azienda", "Seconda riga"}});
        NomeIntestatario = "Studio D'Amico";
        frmIntestazioneFatture& w = window();
        // The spaces around the address are kept: the saved row shows them untrimmed.
        w.Text1[CampoIntestazione::Indirizzo]->setText(" Via dell'Orso 3 ");
        w.Text1[CampoIntestazione::Telefono]->clear();
        w.Text1[CampoIntestazione::CodiceFiscale]->clear(); // the VAT number alone is enough
        w.txtBanca[CampoBanca::ContoCorrente]->setText("IT60 X054 2811 1010 0000 0123 456");
        // The typed 9 is added to the end of the loaded fax, giving "06 76543219" in the saved
        // row. That key press is also what enables Salva.
        QTest::keyClicks(w.Text1[CampoIntestazione::Fax], "9");
        QVERIFY(w.Command1[ComandoIntestazione::Salva]->isEnabled());
        QTest::mouseClick(w.Command1[ComandoIntestazione::Salva], Qt::LeftButton);

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Dati Intestazione Salvati correttamente."));
        QCOMPARE(MsgBoxSeam::shown()[0].style, int(vbInformation));
        QVERIFY(!w.Command1[ComandoIntestazione::Salva]->isEnabled());
        // The connection was closed and opened again on the same file.
        QVERIFY(cnDatabase.isOpen());
        // DatabaseFlag stays on and the connection's path is the test database, so reopening
        // pointed the program back at the same file.
        QVERIFY(DatabaseFlag::isOn());
        QCOMPARE(cnDatabase.path(), env->dbPath());
        const QList<QStringList> dopo = righe();
        QCOMPARE(dopo.size(), 1);
        // The cleared telephone and fiscal code are stored as empty strings, not NULL, since righe
        // would report "<NULL>" for a NULL. The name saved is the issuer name, not either inserted
        // name.
        QCOMPARE(dopo[0], QStringList({"Studio D'Amico", " Via dell'Orso 3 ", "", "06 76543219", "", "01234567890",
                                       "studio@example.com", "Consulenza legale \"civile\"", "Banca dell'Adriatico",
                                       "01005", "03200", "IT60 X054 2811 1010 0000 0123 456"}));

        // Saved and read back, the window shows the same.
        const QStringList mostrate = caselle(w);
        env->discardWindows();
        QCOMPARE(caselle(window()), mostrate);
    }

    // A statement refused (a trigger), or another program reading the database (the commit is
    // refused) or writing it: the former row stays, for the program and for a third program, which
    // can read at once; once the database takes it, the same window saves for everyone.
    void failingSaveKeepsTheFormerRow_data()
    {
        QTest::addColumn<QString>("rifiuto");   // the statement refused, or what another program does
        QTest::addColumn<QString>("perche");
        const QString occupato = "Il database è in uso da un altro programma. Riprovare più tardi.";
        QTest::newRow("insert refused") << "INSERT" << "disco pieno";
        QTest::newRow("delete refused") << "DELETE" << "disco pieno";
        QTest::newRow("another program reading") << "reading" << occupato;
        QTest::newRow("another program writing") << "writing" << occupato;
    }

    void failingSaveKeepsTheFormerRow()
    {
        QFETCH(QString, rifiuto);
        QFETCH(QString, perche);
        // The INSERT and DELETE rows are refused by a trigger on the table. The other two rows use
        // a second program that holds the database while reading or writing.
        const bool trigger = rifiuto == "INSERT" || rifiuto == "DELETE";
        inserisci(rigaCompleta());
        const QList<QStringList> prima = righe();
        OtherProgram occupante(env->dbPath());
        // terzo is a further program that reads the address while the failure stands. Seeing the
        // former row shows the failed save left no partial change that others can see.
        OtherProgram terzo(env->dbPath());
        const QString indirizzi = "SELECT Indirizzo FROM DatiIntestazione";
        if (trigger)
            TestEnv::refuseWrites(rifiuto, "DatiIntestazione");
        else
            occupante.hold(rifiuto == "reading" ? OtherProgram::Hold::Reading : OtherProgram::Hold::Writing);
        frmIntestazioneFatture& w = window();
        QTest::keyClicks(w.Text1[CampoIntestazione::Indirizzo], " bis");
        QTest::mouseClick(w.Command1[ComandoIntestazione::Salva], Qt::LeftButton);

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        const ShownMessage m = MsgBoxSeam::shown()[0];
        // The message is a fixed first line, a CRLF, and then the reason: either the refused
        // statement's text or the busy notice.
        QCOMPARE(m.text, "Impossibile salvare i dati di intestazione.\r\n" + perche);
        QCOMPARE(m.icon(), int(vbCritical));
        QCOMPARE(terzo.column(indirizzi), QStringList{"Via dell'Orso 3, Sant'Angelo"});
        // letGo ends the other program's hold before righe reads, so this connection is not itself
        // kept waiting on it.
        occupante.letGo();
        QCOMPARE(righe(), prima);
        // The typed text stays in the box and Salva stays enabled, so the user can simply try
        // again.
        QCOMPARE(w.Text1[CampoIntestazione::Indirizzo]->text(), QString("Via dell'Orso 3, Sant'Angelo bis"));
        QVERIFY(w.Command1[ComandoIntestazione::Salva]->isEnabled());
        QVERIFY(cnDatabase.isOpen());

        // Once the database takes it, the same window saves.
        if (trigger)
            TestEnv::acceptWrites();
        MsgBoxSeam::clear();
        QTest::mouseClick(w.Command1[ComandoIntestazione::Salva], Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Dati Intestazione Salvati correttamente."));
        QCOMPARE(righe().size(), 1);
        // One row again, now holding the new address, which terzo also reads straight away.
        QCOMPARE(righe()[0][1], QString("Via dell'Orso 3, Sant'Angelo bis"));
        QCOMPARE(terzo.column(indirizzi), QStringList{"Via dell'Orso 3, Sant'Angelo bis"});
    }

    // ---- Pending changes and closing -----------------------------------------------------------

    void typingMarksTheLetterheadChanged_data()
    {
        QTest::addColumn<QString>("casella");
        QTest::addColumn<int>("tasto");
        QTest::addColumn<bool>("cambia");
        QTest::newRow("address letter") << "Text1_1" << int(Qt::Key_A) << true;
        QTest::newRow("fax digit") << "Text1_7" << int(Qt::Key_5) << true;
        QTest::newRow("description") << "txtDescrizione" << int(Qt::Key_A) << true;
        // txtBanca_3 is the account number box, and a digit there counts like a letter in the
        // address.
        QTest::newRow("account") << "txtBanca_3" << int(Qt::Key_1) << true;
        // Every key typed counts, also one that changes nothing.
        QTest::newRow("backspace in an empty box") << "txtBanca_1" << int(Qt::Key_Backspace) << true;
        // The name box is read-only, so a letter typed there is no change. Enter, Tab and arrow
        // keys move the focus or the cursor without editing.
        QTest::newRow("name box") << "Text1_0" << int(Qt::Key_A) << false;
        QTest::newRow("Enter") << "Text1_1" << int(Qt::Key_Return) << false;
        QTest::newRow("Tab") << "Text1_1" << int(Qt::Key_Tab) << false;
        QTest::newRow("arrow") << "Text1_1" << int(Qt::Key_Left) << false;
        // txtModello is on the templates tab, so typing there is not a letterhead change.
        QTest::newRow("template name") << "txtModello" << int(Qt::Key_A) << false;
    }

    void typingMarksTheLetterheadChanged()
    {
        QFETCH(QString, casella);
        QFETCH(int, tasto);
        QFETCH(bool, cambia);
        frmIntestazioneFatture& w = window();
        // The box is looked up by object name, so each row names it as the window names it;
        // QVERIFY stops the row if no such box exists.
        auto* box = w.findChild<QLineEdit*>(casella);
        QVERIFY(box);
        box->setFocus();
        QTest::keyClick(box, Qt::Key(tasto));
        QCOMPARE(w.Command1[ComandoIntestazione::Salva]->isEnabled(), cambia);
    }

    void x11DeleteCountsWhenItRemovesText()
    {
        frmIntestazioneFatture& w = window();
        w.Text1[CampoIntestazione::Indirizzo]->setText(QStringLiteral("Via Roma 1"));
        w.Text1[CampoIntestazione::Indirizzo]->setFocus();
        // Nothing after the cursor: nothing removed, nothing to save.
        w.Text1[CampoIntestazione::Indirizzo]->end(false);
        premiCanc(w.Text1[CampoIntestazione::Indirizzo]);
        QVERIFY(!w.Command1[ComandoIntestazione::Salva]->isEnabled());
        // A letter removed is a change, which closing must not drop unasked.
        w.Text1[CampoIntestazione::Indirizzo]->home(false);
        premiCanc(w.Text1[CampoIntestazione::Indirizzo]);
        QVERIFY(w.Command1[ComandoIntestazione::Salva]->isEnabled());
    }

    void anEditWithTheMouseMarksTheLetterheadChanged()
    {
        // A paste or a cut from the box's own menu reaches the box as an edit, not as a key.
        frmIntestazioneFatture& w = window();
        QApplication::clipboard()->setText(QStringLiteral("Via Nuova 2"));
        // paste() does what the box's own Paste menu entry does, without any key event.
        w.Text1[CampoIntestazione::Indirizzo]->paste();
        QVERIFY(w.Command1[ComandoIntestazione::Salva]->isEnabled());
    }

    // A one-line box stores what it shows: a line break or a tab pasted into it is a blank, and
    // one at either end of the text pasted (a line copied with its end) is dropped.
    void pastedLineBreaksAndTabsBecomeBlanks_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        // A CRLF counts as a single line break, so each break and each tab becomes one blank,
        // giving "Via Nuova 2 00100 Roma (RM)".
        QTest::newRow("inside") << "Via Nuova 2\r\n00100 Roma\t(RM)" << "Via Nuova 2 00100 Roma (RM)";
        QTest::newRow("a line copied with its end") << "Via Nuova 2\r\n" << "Via Nuova 2";
        QTest::newRow("a cell copied from a table") << "\tVia Nuova 2\t" << "Via Nuova 2";
        // The leading \n is dropped, the inner one becomes a blank, and both trailing \n are
        // dropped.
        QTest::newRow("two lines copied with their ends") << "\nVia Nuova 2\n00100 Roma\n\n"
                                                          << "Via Nuova 2 00100 Roma";
    }

    void pastedLineBreaksAndTabsBecomeBlanks()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        frmIntestazioneFatture& w = window();
        QLineEdit* indirizzo = w.Text1[CampoIntestazione::Indirizzo];
        indirizzo->setFocus();
        QApplication::clipboard()->setText(clipboard);
        // Ctrl+V goes through the box's key handling, unlike the call to paste() in the test
        // above.
        QTest::keyClick(indirizzo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(indirizzo->text(), after);
        QVERIFY(w.Command1[ComandoIntestazione::Salva]->isEnabled());
    }

    void enterMovesToTheNextField()
    {
        frmIntestazioneFatture& w = window();
        w.Text1[CampoIntestazione::PartitaIVA]->setFocus();
        // From the VAT box, Enter goes to Text1_1, the address, following the tab order checked in
        // layout rather than the index order.
        QTest::keyClick(w.Text1[CampoIntestazione::PartitaIVA], Qt::Key_Return);
        QCOMPARE(focused(), QString("Text1_1"));
        // A careless user presses it twice.
        QTest::keyClick(w.Text1[CampoIntestazione::Indirizzo], Qt::Key_Return);
        // Enter on the keypad works like Return: the second press moves from the e-mail box to
        // Text1_2, the telephone.
        QTest::keyClick(w.Text1[CampoIntestazione::Email], Qt::Key_Enter);
        QCOMPARE(focused(), QString("Text1_2"));
        QTest::keyClick(w.Text1[CampoIntestazione::Telefono], Qt::Key_Return);
        QCOMPARE(focused(), QString("Text1_7"));
        QTest::keyClick(w.Text1[CampoIntestazione::Fax], Qt::Key_Return);
        QCOMPARE(focused(), QString("txtDescrizione"));
        // Moving with Enter changes nothing, so Salva stays disabled and no message appears.
        QVERIFY(!w.Command1[ComandoIntestazione::Salva]->isEnabled());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void enterOnAButtonPressesIt()
    {
        inserisci(rigaCompleta());
        frmIntestazioneFatture& w = window();
        QTest::keyClicks(w.Text1[CampoIntestazione::Indirizzo], " bis");
        w.Command1[ComandoIntestazione::Salva]->setFocus();
        // Return on a focused button presses it, and here that saves just as a click would.
        QTest::keyClick(w.Command1[ComandoIntestazione::Salva], Qt::Key_Return);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Dati Intestazione Salvati correttamente."));
        QCOMPARE(righe()[0][1], QString("Via dell'Orso 3, Sant'Angelo bis"));
        QVERIFY(!w.Command1[ComandoIntestazione::Salva]->isEnabled());
    }

    void closeAsksAfterTyping_data()
    {
        QTest::addColumn<bool>("chiudiBox");
        QTest::addColumn<int>("risposta");
        QTest::newRow("Chiudi, No") << false << int(vbNo);
        QTest::newRow("Chiudi, Yes") << false << int(vbYes);
        QTest::newRow("close box, No") << true << int(vbNo);
        QTest::newRow("close box, Yes") << true << int(vbYes);
    }

    void closeAsksAfterTyping()
    {
        QFETCH(bool, chiudiBox);
        QFETCH(int, risposta);
        inserisci(rigaCompleta());
        frmIntestazioneFatture& w = window();
        QTest::keyClicks(w.txtBanca[CampoBanca::NomeBanca], " SpA");
        // The answer is queued before the close, because the question is modal and has to find its
        // answer already waiting.
        MsgBoxSeam::pushAnswer(risposta);
        // Chooses between the window's close box (close()) and the Chiudi button, so both paths
        // are tested with both answers.
        auto chiudi = [&] {
            if (chiudiBox)
                w.close();
            else
                QTest::mouseClick(w.Command1[ComandoIntestazione::Chiudi], Qt::LeftButton);
        };
        chiudi();
        const ShownMessage domanda = MsgBoxSeam::shown()[0];
        // The text is compared exactly as shown, with no space after the full stop.
        QCOMPARE(domanda.text, QString("Le impostazioni sono state modificate.Salvare le modifiche?"));
        QCOMPARE(domanda.style, int(vbYesNo | vbQuestion));
        QCOMPARE(domanda.title, QString("Brevalto 4"));
        // No closes without saving, so the stored bank is still the inserted one.
        if (risposta == vbNo) {
            QVERIFY(!frmIntestazioneFatture::isLoaded());
            QCOMPARE(righe()[0][8], QString("Banca dell'Adriatico"));
            return;
        }
        // Yes keeps the window open and saves; the next close asks nothing.
        QVERIFY(frmIntestazioneFatture::isLoaded());
        QVERIFY(w.isVisible());
        QCOMPARE(MsgBoxSeam::lastText(), QString("Dati Intestazione Salvati correttamente."));
        QCOMPARE(righe()[0][8], QString("Banca dell'Adriatico SpA"));
        chiudi();
        QVERIFY(!frmIntestazioneFatture::isLoaded());
        // The second close unloads the window; the two messages are the question and the save
        // notice, with no second question.
        QCOMPARE(MsgBoxSeam::shown().size(), 2);
    }

    void closeAsksNothingForTheOtherTabs()
    {
        frmIntestazioneFatture& w = window();
        // Layout, logo and template: none of them is a letterhead change.
        QTest::mouseClick(w.ListModelliReport->viewport(), Qt::LeftButton, {},
                          w.ListModelliReport->visualItemRect(w.ListModelliReport->item(1)).center());
        const QString logo = env->folder() + "/logo.jpg";
        salvaImmagine(logo, QSize(40, 20), "JPG");
        DialogSeam::pushFileName(logo);
        QTest::mouseClick(w.Command7, Qt::LeftButton);
        QTest::mouseClick(w.CheckAdattaLogo, Qt::LeftButton);
        TestEnv::writeFile(modelli() + "/fattura.rtf", "{\\rtf1 x}");
        // Switching the type to Word and back to RTF refills the list before the RTF template is
        // chosen.
        w.Option2->setChecked(true);
        w.Option1->setChecked(true);
        scegliModello(w, "fattura.rtf");
        QVERIFY(!w.Command1[ComandoIntestazione::Salva]->isEnabled());
        QTest::mouseClick(w.Command1[ComandoIntestazione::Chiudi], Qt::LeftButton);
        QVERIFY(!frmIntestazioneFatture::isLoaded());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        // The user's word processor is left alone: nothing was handed to the desktop.
        QVERIFY(LauncherSeam::launched().isEmpty());
    }

    // ---- Name, calculator, help ----------------------------------------------------------------

    void nameButtonOpensTheIssuerNameDialog()
    {
        frmIntestazioneFatture& w = window();
        ModalDriver& driver = env->modal();
        // The handler types a name, queues Yes for the dialog's confirmation and presses Command1,
        // the button that accepts.
        driver.push([](QWidget* d) {
            auto* dialog = static_cast<frmRegister*>(d);
            QTest::keyClicks(dialog->Text1, "Studio Verdi");
            MsgBoxSeam::pushAnswer(vbYes);
            QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        });
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(driver.seen(), QStringList({"frmRegister"}));
        // The new name reaches both the name box and NomeIntestatario, and it counts as a
        // letterhead change.
        QCOMPARE(w.Text1[CampoIntestazione::NomeAzienda]->text(), QString("Studio Verdi"));
        QCOMPARE(NomeIntestatario, QString("Studio Verdi"));
        QVERIFY(w.Command1[ComandoIntestazione::Salva]->isEnabled());
    }

    void nameButtonMarksAChangeEvenWhenCancelled()
    {
        frmIntestazioneFatture& w = window();
        ModalDriver& driver = env->modal();
        driver.push([](QWidget* d) {
            MsgBoxSeam::pushAnswer(vbYes);
            QTest::mouseClick(static_cast<frmRegister*>(d)->Command2, Qt::LeftButton);
        });
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        // The name is unchanged, yet Salva is enabled: opening the dialog and cancelling it still
        // counts as a change.
        QCOMPARE(w.Text1[CampoIntestazione::NomeAzienda]->text(), QString("Studio Rossi"));
        QVERIFY(w.Command1[ComandoIntestazione::Salva]->isEnabled());
    }

    void aSaveWritesTheNameTheWindowShows()
    {
        // A name typed in the issuer-name dialog and then cancelled is dropped: the letterhead
        // shows, and so stores, the name it showed, now and when it is opened again.
        inserisci(rigaCompleta());
        frmIntestazioneFatture& w = window();
        ModalDriver& driver = env->modal();
        driver.push([](QWidget* d) {
            auto* dialog = static_cast<frmRegister*>(d);
            QTest::keyClicks(dialog->Text1, "Stud");
            MsgBoxSeam::pushAnswer(vbYes);
            QTest::mouseClick(dialog->Command2, Qt::LeftButton);
        });
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(NomeIntestatario, QString("Studio Rossi"));
        // The name stored under the Text1 setting is also the former one, so the cancelled typing
        // reached neither the global name nor the stored setting.
        QCOMPARE(GetSetting(AppName, "Text1", "text"), QString("Studio Rossi"));
        QCOMPARE(w.Text1[CampoIntestazione::NomeAzienda]->text(), QString("Studio Rossi"));
        QTest::mouseClick(w.Command1[ComandoIntestazione::Salva], Qt::LeftButton);
        QCOMPARE(righe().size(), 1);
        QCOMPARE(righe()[0][0], QString("Studio Rossi"));
        // unload reports whether the window unloaded, and the new window shown after it displays
        // the name that was saved.
        QVERIFY(frmIntestazioneFatture::unload());
        QCOMPARE(window().Text1[CampoIntestazione::NomeAzienda]->text(), QString("Studio Rossi"));
    }

    void calculatorButtonChangesNothing()
    {
        // The town list the calculator looks up is copied into the test folder from the path that
        // the macro gives.
        QVERIFY(QFile::copy(QStringLiteral(BREVALTO_COMUNI_DB_PATH), env->folder() + "/Comuni.mdb"));
        frmIntestazioneFatture& w = window();
        w.Text1[CampoIntestazione::CodiceFiscale]->setText("VRDLGU80A01H501X");
        const QStringList prima = caselle(w);
        ModalDriver& driver = env->modal();
        QString tag;
        QString codice;
        driver.push([&](QWidget* d) {
            auto* cf = static_cast<frmCalcolaCF*>(d);
            // Opened without a tag and without names.
            tag = cf->txtparam->text();
            QVERIFY(cf->txtCognome->text().isEmpty() && cf->txtNome->text().isEmpty());
            cf->txtCognome->setText("Rossi");
            cf->txtNome->setText("Mario");
            cf->DTPicker1->setDate(QDate(1980, 1, 1));
            cf->txtComune->setFocus();
            // Each letter is sent with its upper-case key code and its lower-case text, the pair a
            // user's typing produces.
            for (const QChar c : QString("roma"))
                QTest::sendKeyEvent(QTest::Click, cf->txtComune, Qt::Key(c.toUpper().unicode()), QString(c),
                                    Qt::NoModifier);
            QTest::mouseClick(cf->cmdElabora, Qt::LeftButton);
            codice = cf->txtCodiceFiscale->text();
            QTest::mouseClick(cf->cmdExit, Qt::LeftButton);
        });
        // The calculator works out a code, which the handler captures for the check, yet the
        // window's boxes come back unchanged.
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QCOMPARE(driver.seen(), QStringList({"frmCalcolaCF"}));
        QCOMPARE(tag, QString("Text1"));
        QCOMPARE(codice, QString("RSSMRA80A01H501U"));
        // The code stayed in the calculator.
        QCOMPARE(caselle(w), prima);
        QVERIFY(!w.Command1[ComandoIntestazione::Salva]->isEnabled());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void helpButton()
    {
        frmIntestazioneFatture& w = window();
        ModalDriver& driver = env->modal();
        QString titolo;
        QString testo;
        driver.push([&](QWidget* d) {
            auto* help = static_cast<frmHelp*>(d);
            titolo = help->LabelTitolo->text();
            testo = help->LabelTesto->text();
            // Clicking Label2 is how the help dialog is closed here.
            QTest::mouseClick(help->Label2, Qt::LeftButton);
        });
        QTest::mouseClick(w.Command1[ComandoIntestazione::Aiuto], Qt::LeftButton);
        QCOMPARE(driver.seen(), QStringList({"frmHelp"}));
        QCOMPARE(titolo, QString(" Brevalto - Intestazione Fatture"));
        // The text is compared exactly, including its CRLF pairs and the blank lines they make.
        QCOMPARE(testo, QString("Per poter utilizzare le funzioni di stampa delle fatture è necessario impostare "
                                "correttamente i dati di intestazione seguendo la seguente procedura:\r\n\r\n"
                                "1) Inserire i propri dati personali. Questi dati saranno visualizzati nel campo di "
                                "intestazione delle fatture stampate.\r\n"
                                "2) Selezionare un modello di fattura tra quelli disponibili.\r\n"
                                "3) Premere il pulsante 'Salva Dati'\r\n\r\n\r\n"
                                "E' possibile inoltre creare modelli di fatture personalizzati o modificare quelli "
                                "esistenti."));
    }

    // ---- Logo ----------------------------------------------------------------------------------

    void choosingALogo()
    {
        frmIntestazioneFatture& w = window();
        // The pattern "*.JPG" meets a lower-case name: the file is what counts.
        const QString logo = env->folder() + "/logo.jpg";
        salvaImmagine(logo, QSize(40, 10), "JPG");
        DialogSeam::pushFileName(logo);
        QTest::mouseClick(w.Command7, Qt::LeftButton);
        // One open dialog is asked for. Its filter is written as description|pattern pairs, and
        // save is false.
        QCOMPARE(DialogSeam::askedFiles().size(), 1);
        QCOMPARE(DialogSeam::askedFiles()[0].title, QString("Seleziona Logo"));
        QCOMPARE(DialogSeam::askedFiles()[0].filter, QString("Formato jpg (*.jpg)|*.JPG|Formato GIF (*.gif)|*.gif"));
        QVERIFY(!DialogSeam::askedFiles()[0].save);

        // The chosen path is kept in the settings holder's box, not in the window.
        QCOMPARE(Holders().txtPercorsoLogo->text(), logo);
        QVERIFY(w.Command8->isEnabled());
        QVERIFY(w.CheckAdattaLogo->isEnabled());
        QVERIFY(!w.CheckAdattaLogo->isChecked());
        QCOMPARE(w.PicDest->dimensione(), QSize(40, 10));
        // At its own size, from the top-left corner.
        QCOMPARE(w.PicDest->riquadro(), QRectF(w.PicDest->contentsRect().topLeft(), QSizeF(40, 10)));
        QVERIFY(MsgBoxSeam::shown().isEmpty());

        // Fitted: the whole width of the box, centred in its height, and the option stored at once.
        QTest::mouseClick(w.CheckAdattaLogo, Qt::LeftButton);
        QCOMPARE(GetSetting(AppName, "CheckAdattaLogo", "value"), QString("1"));
        const QRect interno = w.PicDest->contentsRect();
        const QRectF adattata = w.PicDest->riquadro();
        QCOMPARE(adattata.width(), qreal(interno.width()));
        // Fitting a 40 x 10 picture to the inside width keeps its 4:1 proportion, so the height is
        // a quarter of the width; for example, an inside width of 176 gives a height of 44.
        QVERIFY(qAbs(adattata.height() - interno.width() / 4.0) < 0.01);
        QVERIFY(qAbs(adattata.center().y() - QRectF(interno).center().y()) < 0.01);
        // What is drawn: the red picture across the middle, the box's own colour above it.
        const QImage disegno = w.PicDest->grab().toImage();
        // Colours are tested within margins because the picture went through JPG, which is lossy,
        // so the grabbed red is not exactly pure red.
        auto rosso = [&disegno](int x, int y) {
            const QColor c = disegno.pixel(x, y);
            return c.red() > 200 && c.green() < 60 && c.blue() < 60;
        };
        QVERIFY(rosso(interno.center().x(), interno.center().y()));
        // Two pixels below the top edge lies above a band that is centred and a quarter of the
        // width tall.
        QVERIFY(!rosso(interno.center().x(), interno.top() + 2));

        // A new logo while fitting is ticked unticks it and stores 0.
        const QString gif = env->folder() + "/marchio.GIF";
        // The upper-case .GIF extension is taken just like the lower-case filter pattern.
        QVERIFY(QFile::copy(TestEnv::testDataDir() + "/documents/marchio.gif", gif));
        DialogSeam::pushFileName(gif);
        QTest::mouseClick(w.Command7, Qt::LeftButton);
        QCOMPARE(Holders().txtPercorsoLogo->text(), gif);
        QVERIFY(!w.CheckAdattaLogo->isChecked());
        QCOMPARE(GetSetting(AppName, "CheckAdattaLogo", "value"), QString("0"));
        // The GIF is shown at its own 10 x 30 size because the new choice unticked fitting.
        QCOMPARE(w.PicDest->riquadro().size(), QSizeF(10, 30));
    }

    void aFileThatIsNoPictureKeepsTheFormerLogo()
    {
        const QString logo = env->folder() + "/logo.jpg";
        salvaImmagine(logo, QSize(40, 10), "JPG");
        // The former logo is stored before the window opens, so it loads as the current logo that
        // a bad choice must leave in place.
        Holders().txtPercorsoLogo->setText(logo);
        frmIntestazioneFatture& w = window();
        const QString finto = env->folder() + "/finto.jpg";
        TestEnv::writeFile(finto, "non sono una fotografia\n");
        DialogSeam::pushFileName(finto);
        QTest::mouseClick(w.Command7, Qt::LeftButton);

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        // The message names the refused file, and the stored path and preview still belong to the
        // former logo.
        QVERIFY(MsgBoxSeam::lastText().contains(finto));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        QCOMPARE(Holders().txtPercorsoLogo->text(), logo);
        QCOMPARE(w.PicDest->riquadro().size(), QSizeF(40, 10));
        QVERIFY(w.Command8->isEnabled());
    }

    // Why a file cannot be the logo is told in the program's words: Qt's are in whatever language
    // its catalogues have.
    void anUnreadableLogoIsToldWhy_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QString>("messaggio"); // %1: the file
        const QString rifiuto = QStringLiteral("Impossibile usare \"%1\" come logo: ");
        // 30000 x 30000 is 900 million pixels, far above the 50 million limit, even though the
        // file is only a few bytes long.
        QTest::newRow("too large") << "logo.gif" << gifGrande(30000, 30000)
                                   << rifiuto + "l'immagine ha più di 50 milioni di pixel (30000 x 30000).";
        QTest::newRow("no picture") << "finto.jpg" << QByteArray("non sono una fotografia\n")
                                    << rifiuto + "il file non è in un formato di immagine riconosciuto.";
        QTest::newRow("cut off") << "tagliato.png" << logocases::pngCut(40)
                                 << rifiuto + "i dati dell'immagine sono danneggiati.";
    }

    void anUnreadableLogoIsToldWhy()
    {
        QFETCH(QString, nome);
        QFETCH(QByteArray, contenuto);
        QFETCH(QString, messaggio);
        const QString logo = env->folder() + "/logo.jpg";
        salvaImmagine(logo, QSize(40, 10), "JPG");
        Holders().txtPercorsoLogo->setText(logo);
        frmIntestazioneFatture& w = window();
        const QString illeggibile = env->folder() + "/" + nome;
        TestEnv::writeFile(illeggibile, contenuto);
        DialogSeam::pushFileName(illeggibile);
        QTest::mouseClick(w.Command7, Qt::LeftButton);

        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        // arg puts the refused file's path in place of %1.
        QCOMPARE(MsgBoxSeam::lastText(), messaggio.arg(illeggibile));
        QCOMPARE(Holders().txtPercorsoLogo->text(), logo);
    }

    // A picture as large as a logo may be is a logo like any other, also when Qt will not hold it
    // whole: the preview shows its top-left part at its own size and, fitted, the whole of it.
    void aLargeLogoPreviews_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("qtLimit"); // Qt's allocation limit in MB; 0: its own
        // 10000 x 5000 is exactly 50 million pixels, the most that is accepted; the next test's
        // 10000 x 5001 is one row over.
        QTest::newRow("10000 x 5000, the most pixels taken") << QSize(10000, 5000) << 0;
        // 8000 x 6000 is 48 million pixels, about 192 million bytes at 4 bytes a pixel, far above
        // a 16 MB allocation limit, so Qt's own reader cannot hold it whole.
        QTest::newRow("8000 x 6000, more than Qt holds whole") << QSize(8000, 6000) << 16;
    }

    void aLargeLogoPreviews()
    {
        QFETCH(QSize, size);
        QFETCH(int, qtLimit);
        const int qtOwnLimit = QImageReader::allocationLimit();
        // The allocation limit is process-wide, so the guard puts Qt's own value back however the
        // test ends.
        const auto restore = qScopeGuard([qtOwnLimit] { QImageReader::setAllocationLimit(qtOwnLimit); });
        if (qtLimit > 0)
            QImageReader::setAllocationLimit(qtLimit);
        const QString logo = env->folder() + "/logo.png";
        QVERIFY(largepng::write(logo, size, qRgb(255, 0, 0), qRgb(0, 0, 255)));
        // With the lower limit, this proves that Qt's own reader fails on the file, so a working
        // preview cannot rest on reading it whole.
        QVERIFY(qtLimit == 0 || QImageReader(logo).read().isNull());
        frmIntestazioneFatture& w = window();
        DialogSeam::pushFileName(logo);
        QTest::mouseClick(w.Command7, Qt::LeftButton);
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QCOMPARE(Holders().txtPercorsoLogo->text(), logo);
        QVERIFY(w.Command8->isEnabled());
        QCOMPARE(w.PicDest->dimensione(), size);
        const QRect interno = w.PicDest->contentsRect();
        QCOMPARE(w.PicDest->riquadro(), QRectF(interno.topLeft(), QSizeF(size)));
        // Grabs the box again on each call, so each colour comes from what is drawn at that
        // moment.
        auto colour = [&w](QPoint at) { return QColor(w.PicDest->grab().toImage().pixel(at)); };
        // The box holds only some of the left half: red all over.
        QCOMPARE(colour(interno.topLeft()), QColor(255, 0, 0));
        QCOMPARE(colour(interno.bottomRight()), QColor(255, 0, 0));

        // Fitted: as wide as the box, with the picture's proportions, red on the left, blue on
        // the right.
        QTest::mouseClick(w.CheckAdattaLogo, Qt::LeftButton);
        const QRectF adattata = w.PicDest->riquadro();
        QCOMPARE(adattata.width(), qreal(interno.width()));
        QVERIFY(qAbs(adattata.width() / adattata.height() - double(size.width()) / size.height()) < 0.001);
        // The row through the middle of the fitted picture, where the red half meets the blue
        // half.
        const int middle = int(adattata.center().y());
        QCOMPARE(colour(QPoint(int(adattata.left()) + 3, middle)), QColor(255, 0, 0));
        QCOMPARE(colour(QPoint(int(adattata.right()) - 3, middle)), QColor(0, 0, 255));

        // Opened again, the window shows the stored logo fitted.
        env->discardWindows();
        frmIntestazioneFatture& again = window();
        // Fitting was stored by the click, so the new window opens fitted with the picture's full
        // size.
        QVERIFY(again.PicDest->adattata());
        QCOMPARE(again.PicDest->dimensione(), size);
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    // A picture of more pixels than a logo may have, or whose header claims as many, is refused
    // from its header with a message that names it, before any of it is read: chosen, the former
    // logo stays; stored, the window opens without it.
    void aLogoOfTooManyPixelsIsRefused_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("rows"); // the rows written
        // 10000 x 5001 is 50,010,000 pixels, 10,000 over the limit, with every row written.
        QTest::newRow("10000 x 5001") << QSize(10000, 5001) << 5001;
        // Only 16 rows are written, so the refusal has to come from the header alone, before any
        // image data is read.
        QTest::newRow("a small file that claims 100000 x 100000") << QSize(100000, 100000) << 16;
    }

    void aLogoOfTooManyPixelsIsRefused()
    {
        QFETCH(QSize, size);
        QFETCH(int, rows);
        const QString former = env->folder() + "/logo.jpg";
        salvaImmagine(former, QSize(40, 10), "JPG");
        Holders().txtPercorsoLogo->setText(former);
        const QString huge = env->folder() + "/enorme.png";
        QVERIFY(largepng::write(huge, size, qRgb(255, 0, 0), qRgb(0, 0, 255), false, rows));
        // The expected message carries the path and the size the header states.
        const QString message = QStringLiteral("Impossibile usare \"%1\" come logo: l'immagine ha più di 50 milioni "
                                               "di pixel (%2 x %3).")
                                    .arg(huge)
                                    .arg(size.width())
                                    .arg(size.height());

        frmIntestazioneFatture& w = window();
        DialogSeam::pushFileName(huge);
        QTest::mouseClick(w.Command7, Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), message);
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        QCOMPARE(Holders().txtPercorsoLogo->text(), former);
        QCOMPARE(w.PicDest->riquadro().size(), QSizeF(40, 10));

        // Stored as the logo, it is refused as the window opens.
        Holders().txtPercorsoLogo->setText(huge);
        // Stored as the logo, the large file is refused when the window opens. The preview stays
        // empty, while Command8 stays enabled and the path stays, because a path is still stored.
        env->discardWindows();
        frmIntestazioneFatture& again = window();
        QCOMPARE(MsgBoxSeam::shown().size(), 2);
        QCOMPARE(MsgBoxSeam::lastText(), message);
        QVERIFY(again.PicDest->vuota());
        QVERIFY(again.Command8->isEnabled());
        QCOMPARE(Holders().txtPercorsoLogo->text(), huge);
    }

    // Whatever stands at the logo's path is taken, or refused at once for one reason in one
    // message, the same when it is chosen (the former logo stays) and when the window opens with
    // it stored (the preview stays empty, the path stays): a named pipe is never waited on.
    void eachLogoIsTakenOrRefusedAlike_data() { logocases::addRows(); }

    void eachLogoIsTakenOrRefusedAlike()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, reason);
        QFETCH(QSize, size);
        QFETCH(int, qtLimit);
        // Kept in a named local so it lives until the end of the test.
        const auto restore = logocases::QtImageLimit(qtLimit);
        const QString former = env->folder() + "/logo.jpg";
        salvaImmagine(former, QSize(40, 10), "JPG");
        Holders().txtPercorsoLogo->setText(former);
        const QString path = logocases::make(fixture, env->folder());
        // The watchdog is asked after each step whether it fired; firing would mean the window
        // waited on a named pipe.
        const logocases::FifoWatchdog watchdog(path);

        frmIntestazioneFatture& w = window();
        DialogSeam::pushFileName(path);
        QTest::mouseClick(w.Command7, Qt::LeftButton);
        QVERIFY2(!watchdog.fired(), "choosing the logo waited on a named pipe");
        // An empty reason means the row expects the file to be taken at its listed size.
        if (reason.isEmpty()) {
            QVERIFY2(MsgBoxSeam::shown().isEmpty(), qPrintable(MsgBoxSeam::lastText()));
            QCOMPARE(Holders().txtPercorsoLogo->text(), path);
            QCOMPARE(w.PicDest->dimensione(), size);
        } else {
            QCOMPARE(MsgBoxSeam::shown().size(), 1);
            QCOMPARE(MsgBoxSeam::lastText(), logocases::refusal(path, reason));
            QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
            QCOMPARE(Holders().txtPercorsoLogo->text(), former);
            QCOMPARE(w.PicDest->riquadro().size(), QSizeF(40, 10));
        }

        // The same file, now stored as the logo, is judged again when a new window opens.
        Holders().txtPercorsoLogo->setText(path);
        env->discardWindows();
        frmIntestazioneFatture& again = window();
        QVERIFY2(!watchdog.fired(), "opening the window waited on a named pipe");
        QVERIFY(again.Command8->isEnabled());
        QCOMPARE(Holders().txtPercorsoLogo->text(), path);
        if (reason.isEmpty()) {
            QVERIFY2(MsgBoxSeam::shown().isEmpty(), qPrintable(MsgBoxSeam::lastText()));
            QVERIFY(!again.PicDest->vuota());
            QCOMPARE(again.PicDest->dimensione(), size);
        } else {
            QCOMPARE(MsgBoxSeam::shown().size(), 2);
            QCOMPARE(MsgBoxSeam::lastText(), logocases::refusal(path, reason));
            // The second message is the one from opening, and it has the same text and icon as the
            // one from choosing.
            QCOMPARE(MsgBoxSeam::shown()[1].icon(), int(vbCritical));
            QVERIFY(again.PicDest->vuota());
        }
    }

    void cancellingTheLogoDialogChangesNothing()
    {
        const QString logo = env->folder() + "/logo.jpg";
        salvaImmagine(logo, QSize(40, 10), "JPG");
        frmIntestazioneFatture& w = window();
        DialogSeam::pushFileName(logo);
        QTest::mouseClick(w.Command7, Qt::LeftButton);
        // An empty name is what a cancelled file dialog returns; the former choice stays and
        // nothing is reported.
        DialogSeam::pushFileName(QString());
        QTest::mouseClick(w.Command7, Qt::LeftButton);
        QCOMPARE(Holders().txtPercorsoLogo->text(), logo);
        QCOMPARE(w.PicDest->riquadro().size(), QSizeF(40, 10));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void removingTheLogo()
    {
        const QString logo = env->folder() + "/logo.jpg";
        salvaImmagine(logo, QSize(40, 10), "JPG");
        Holders().txtPercorsoLogo->setText(logo);
        // Fitting is stored as on before the window opens, so the check box and preview load
        // fitted.
        SaveSetting(AppName, "CheckAdattaLogo", "value", "1");
        frmIntestazioneFatture& w = window();
        QVERIFY(w.CheckAdattaLogo->isChecked());
        QVERIFY(w.PicDest->adattata());
        // Command8 clears the stored path and disables itself and the fitting box, leaving the
        // preview empty.
        QTest::mouseClick(w.Command8, Qt::LeftButton);
        QCOMPARE(Holders().txtPercorsoLogo->text(), QString());
        QVERIFY(!w.Command8->isEnabled());
        QVERIFY(!w.CheckAdattaLogo->isEnabled());
        QVERIFY(w.PicDest->vuota());
        // The fitting option stays as it was, in the box and in the store.
        QVERIFY(w.CheckAdattaLogo->isChecked());
        QCOMPARE(GetSetting(AppName, "CheckAdattaLogo", "value"), QString("1"));
    }

    void storedLogoAtLoad_data()
    {
        QTest::addColumn<bool>("leggibile");
        QTest::addColumn<QString>("adatta");
        QTest::newRow("fitted") << true << "1";
        QTest::newRow("own size") << true << "0";
        // An empty adatta saves nothing, so no fitting setting exists and the window opens at the
        // logo's own size.
        QTest::newRow("nothing stored") << true << "";
        QTest::newRow("no longer a picture") << false << "1";
    }

    void storedLogoAtLoad()
    {
        QFETCH(bool, leggibile);
        QFETCH(QString, adatta);
        const QString logo = env->folder() + "/logo.jpg";
        // When leggibile is false, the file is never written, so the stored path names nothing.
        if (leggibile)
            salvaImmagine(logo, QSize(30, 30), "JPG");
        Holders().txtPercorsoLogo->setText(logo);
        if (!adatta.isEmpty())
            SaveSetting(AppName, "CheckAdattaLogo", "value", adatta);
        frmIntestazioneFatture& w = window();
        // Remove and fitting are enabled as soon as a path is stored, even one that cannot be
        // used.
        QVERIFY(w.Command8->isEnabled());
        QVERIFY(w.CheckAdattaLogo->isEnabled());
        if (!leggibile) {
            // Told as choosing it and printing it tell it.
            QCOMPARE(MsgBoxSeam::shown().size(), 1);
            QCOMPARE(MsgBoxSeam::lastText(), QStringLiteral("Impossibile usare \"%1\" come logo: il file non esiste.")
                                                 .arg(logo));
            QVERIFY(w.PicDest->vuota());
            // The fitting box stays unticked although 1 was stored, because there is no picture to
            // fit.
            QVERIFY(!w.CheckAdattaLogo->isChecked());
            return;
        }
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QCOMPARE(w.CheckAdattaLogo->isChecked(), adatta == "1");
        QCOMPARE(w.PicDest->adattata(), adatta == "1");
        QVERIFY(!w.PicDest->vuota());
    }

    // ---- Report layout -------------------------------------------------------------------------

    void reportLayoutChoice()
    {
        // txtModelloReport holds the layout number as text, and list entry 1 is layout 2.
        Holders().txtModelloReport->setText("1");
        frmIntestazioneFatture& w = window();
        QListWidget* lista = w.ListModelliReport;
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(1)).center());
        QCOMPARE(Holders().txtModelloReport->text(), QString("2"));
        QVERIFY(w.Command6->isEnabled());
        // Applies at once, stored only by "Salva".
        QCOMPARE(GetSetting(AppName, "txtModelloReport", "text"), QString("False"));
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QCOMPARE(GetSetting(AppName, "txtModelloReport", "text"), QString("2"));
        QVERIFY(!w.Command6->isEnabled());
        // With the keys, back to the first.
        lista->setFocus();
        // The Up key moves to entry 0 and so sets layout 1, which enables Command6 again without
        // storing anything.
        QTest::keyClick(lista, Qt::Key_Up);
        QCOMPARE(Holders().txtModelloReport->text(), QString("1"));
        QVERIFY(w.Command6->isEnabled());
        QCOMPARE(GetSetting(AppName, "txtModelloReport", "text"), QString("2"));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    // With the settings' folder on a full disk, a choice the user saves that the store does not
    // take is told, and its "Salva" stays available; the fitting option the window loads from the
    // store, and stores again, is not told.
    void aChoiceNotStoredIsTold_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::newRow("the report layout's Salva") << "layout";
        QTest::newRow("the logo fitting unticked") << "fitting";
    }

    void aChoiceNotStoredIsTold()
    {
        QFETCH(QString, choice);
        const QString logo = env->folder() + "/logo.jpg";
        salvaImmagine(logo, QSize(30, 30), "JPG");
        Holders().txtPercorsoLogo->setText(logo);
        Holders().txtModelloReport->setText("1");
        SaveSetting(AppName, "CheckAdattaLogo", "value", "1");
        SaveSetting(AppName, "txtModelloReport", "text", "1");
        // A copy of the settings file's bytes, compared at the end to show that nothing was
        // written.
        const QByteArray before = TestEnv::readFile(SettingsFilePath());

        // The limit is half the current file size, so writing the whole settings file again cannot
        // fit.
        FileSizeLimit disk(before.size() / 2);
        frmIntestazioneFatture& w = window();
        QVERIFY(w.CheckAdattaLogo->isChecked());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        if (choice == QLatin1String("layout")) {
            QListWidget* lista = w.ListModelliReport;
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                              lista->visualItemRect(lista->item(1)).center());
            QTest::mouseClick(w.Command6, Qt::LeftButton);
            // The failed store leaves Command6 enabled, so the user can save again.
            QVERIFY(w.Command6->isEnabled());
        } else {
            QTest::mouseClick(w.CheckAdattaLogo, Qt::LeftButton);
            QVERIFY(!w.CheckAdattaLogo->isChecked());
        }
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), AvvisoImpostazioniNonSalvate());
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        // The file is byte for byte what it was before the window opened.
        QCOMPARE(TestEnv::readFile(SettingsFilePath()), before);
    }

    // Reaching a list with the keys or by opening its tab chooses nothing: only a click or a key
    // pressed in the list does.
    void focusOnAListChoosesNothing_data()
    {
        QTest::addColumn<int>("scheda");
        QTest::newRow("report layouts") << 1;
        QTest::newRow("templates") << 2;
    }

    void focusOnAListChoosesNothing()
    {
        QFETCH(int, scheda);
        TestEnv::writeFile(modelli() + "/fattura.rtf", "{\\rtf1 x}");
        Holders().txtModelloReport->setText("2");
        frmIntestazioneFatture& w = window();
        QListWidget* lista = scheda == 1 ? w.ListModelliReport : w.File1;
        QPushButton* salva = scheda == 1 ? w.Command6 : w.Command5;
        w.SSTab1->setCurrentIndex(scheda);
        // TabFocusReason gives the list focus the way Tab would, without a click.
        lista->setFocus(Qt::TabFocusReason);
        QVERIFY(lista->hasFocus());
        QCOMPARE(Holders().txtModelloReport->text(), QString("2"));
        QCOMPARE(w.txtModello->text(), QString());
        QVERIFY(!salva->isEnabled());
        // Space then chooses the entry that bears the focus mark, the first.
        QTest::keyClick(lista, Qt::Key_Space);
        QVERIFY(salva->isEnabled());
        if (scheda == 1)
            QCOMPARE(Holders().txtModelloReport->text(), QString("1"));
        else
            QCOMPARE(w.txtModello->text(), QString("fattura.rtf"));
    }

    // ---- Templates -----------------------------------------------------------------------------

    void templateListByType()
    {
        // Every file has the same content, so only the extension decides the list: .rtf and .RTF
        // both count as RTF, and .txt is never listed.
        for (const char* nome : {"b.RTF", "a.rtf", "c.doc", "Standard.doc", "note.txt"})
            TestEnv::writeFile(modelli() + "/" + nome, "{\\rtf1 x}");
        frmIntestazioneFatture& w = window();
        auto elenco = [&w] {
            QStringList out;
            for (int i = 0; i < w.File1->count(); ++i)
                out << w.File1->item(i)->text();
            return out;
        };
        QCOMPARE(elenco(), QStringList({"a.rtf", "b.RTF"}));
        scegliModello(w, "b.RTF");
        QCOMPARE(w.txtModello->text(), QString("b.RTF"));
        QVERIFY(w.Command5->isEnabled());
        scegliTipo(w.Option2);
        // c.doc comes before Standard.doc, so the list ignores case when sorting; ordering by code
        // point would put the capital S first.
        QCOMPARE(elenco(), QStringList({"c.doc", "Standard.doc"}));
        // The name chosen before stays.
        QCOMPARE(w.txtModello->text(), QString("b.RTF"));
        QVERIFY(w.Command5->isEnabled());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void withoutTemplateFolderTheWindowStillOpens()
    {
        QVERIFY(QDir(modelli()).removeRecursively());
        frmIntestazioneFatture& w = window();
        QVERIFY(w.isVisible());
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        // The message names the missing folder, and the window still opens with an empty template
        // list.
        QVERIFY(MsgBoxSeam::lastText().contains(modelli()));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        QCOMPARE(w.File1->count(), 0);
    }

    void savingTheChoiceWritesPrintConf()
    {
        // The name has spaces and accented letters, which must reach print.conf intact.
        const QString nome = "fattura è più bella.rtf";
        TestEnv::writeFile(modelli() + "/" + nome, "{\\rtf1 x}");
        frmIntestazioneFatture& w = window();
        QCOMPARE(w.txtModelloAttuale->text(), QString());
        scegliModello(w, nome);
        QTest::mouseClick(w.Command5, Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(),
                 QString("Impostazioni modello fattura per stampa su file salvate correttamente."));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbInformation));
        const QString percorso = modelli() + "/" + nome;
        // print.conf holds a single line: the template's full path in UTF-8, ending with CRLF.
        QCOMPARE(TestEnv::readFile(modelli() + "/print.conf"), percorso.toUtf8() + "\r\n");
        QCOMPARE(w.txtModelloAttuale->text(), percorso);
        QVERIFY(!w.Command5->isEnabled());
        // The template choice is not a letterhead change, so the letterhead's Salva stays
        // disabled.
        QVERIFY(!w.Command1[ComandoIntestazione::Salva]->isEnabled());

        // The next opening shows it.
        env->discardWindows();
        QCOMPARE(window().txtModelloAttuale->text(), percorso);
    }

    void printConfWithAnEmptyFirstLine()
    {
        // Only the first line counts: because it is empty, no current template is shown even
        // though the second line names one.
        TestEnv::writeFile(modelli() + "/print.conf", "\r\n" + modelli().toUtf8() + "/a.rtf\r\n");
        frmIntestazioneFatture& w = window();
        QCOMPARE(w.txtModelloAttuale->text(), QString());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void savingTheChoiceFails()
    {
        TestEnv::writeFile(modelli() + "/a.rtf", "{\\rtf1 x}");
        TestEnv::writeFile(modelli() + "/print.conf", modelli().toUtf8() + "/vecchio.rtf\r\n");
        frmIntestazioneFatture& w = window();
        scegliModello(w, "a.rtf");
        // A folder now stands where print.conf was.
        QVERIFY(QFile::remove(modelli() + "/print.conf"));
        // print.conf is now a folder that has content, so it cannot be opened for writing as a
        // file.
        QVERIFY(QDir(modelli()).mkpath("print.conf/x"));
        QTest::mouseClick(w.Command5, Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Impossibile salvare le impostazioni."));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        // The template shown as current stays the one that print.conf named before, and Command5
        // stays enabled so the save can be tried again.
        QCOMPARE(w.txtModelloAttuale->text(), modelli() + "/vecchio.rtf");
        QVERIFY(w.Command5->isEnabled());
    }

    void aTypedTemplateNameNeverLeavesTheTemplateFolder_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("pulsante");
        // Names that reach outside the template folder through .., through an absolute path or
        // through a subfolder are refused for both buttons.
        QTest::newRow("Salva, up a folder") << "../brevalto.mdb" << "Command5";
        QTest::newRow("Salva, absolute") << "/etc/passwd" << "Command5";
        QTest::newRow("Anteprima, up a folder") << "../brevalto.mdb" << "cmdAnteprimaModelli";
        QTest::newRow("Anteprima, sub folder") << "x/a.rtf" << "cmdAnteprimaModelli";
        // A name emptied after a choice is refused too.
        QTest::newRow("Salva, emptied") << "" << "Command5";
    }

    void aTypedTemplateNameNeverLeavesTheTemplateFolder()
    {
        QFETCH(QString, nome);
        QFETCH(QString, pulsante);
        TestEnv::writeFile(modelli() + "/a.rtf", "{\\rtf1 x}");
        frmIntestazioneFatture& w = window();
        scegliModello(w, "a.rtf");
        w.txtModello->setText(nome);
        // The button is found and clicked by its object name, which is what each row gives.
        ClickButton(&w, qPrintable(pulsante));
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QVERIFY(MsgBoxSeam::lastText().startsWith("Il nome del modello non è valido"));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
        QVERIFY(!QFileInfo::exists(modelli() + "/print.conf"));
        // Nothing was written to print.conf or copied into temp, and nothing was launched.
        QVERIFY(QDir(env->folder() + "/temp").isEmpty());
        QVERIFY(LauncherSeam::launched().isEmpty());
    }

    void previewWithoutAChoice()
    {
        frmIntestazioneFatture& w = window();
        QTest::mouseClick(w.cmdAnteprimaModelli, Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Selezionare un modello dalla lista."));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbInformation));
        QVERIFY(LauncherSeam::launched().isEmpty());
    }

    void previewShowsACopyInTemp()
    {
        const QByteArray contenuto = "{\\rtf1 %NomeDitta% anteprima}";
        TestEnv::writeFile(modelli() + "/Fattura Studio.RTF", contenuto);
        // An earlier copy is already there, and the preview has to overwrite it.
        TestEnv::writeFile(env->folder() + "/temp/anteprima.RTF", "copia precedente");
        frmIntestazioneFatture& w = window();
        scegliModello(w, "Fattura Studio.RTF");
        QTest::mouseClick(w.cmdAnteprimaModelli, Qt::LeftButton);
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        // The copy is named anteprima and keeps the template's extension as written, here .RTF.
        const QString copia = env->folder() + "/temp/anteprima.RTF";
        QCOMPARE(TestEnv::readFile(copia), contenuto);
        QCOMPARE(LauncherSeam::launched(), QList<QUrl>({QUrl::fromLocalFile(copia)}));
        // The template itself is untouched and the button usable again.
        QCOMPARE(TestEnv::readFile(modelli() + "/Fattura Studio.RTF"), contenuto);
        QVERIFY(w.cmdAnteprimaModelli->isEnabled());
    }

    void previewFailures_data()
    {
        QTest::addColumn<bool>("senzaModello");
        QTest::addColumn<QString>("inizio");
        QTest::newRow("template gone") << true << "Il modello";
        QTest::newRow("no temp folder") << false << "Impossibile salvare la copia del modello";
    }

    void previewFailures()
    {
        QFETCH(bool, senzaModello);
        QFETCH(QString, inizio);
        TestEnv::writeFile(modelli() + "/a.rtf", "{\\rtf1 x}");
        frmIntestazioneFatture& w = window();
        scegliModello(w, "a.rtf");
        // One row removes the template itself, the other removes the temp folder the copy would go
        // into.
        if (senzaModello)
            QVERIFY(QFile::remove(modelli() + "/a.rtf"));
        else
            QVERIFY(QDir(env->folder() + "/temp").removeRecursively());
        QTest::mouseClick(w.cmdAnteprimaModelli, Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QVERIFY2(MsgBoxSeam::lastText().startsWith(inizio), qPrintable(MsgBoxSeam::lastText()));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
        QVERIFY(LauncherSeam::launched().isEmpty());
        QVERIFY(w.cmdAnteprimaModelli->isEnabled());
        // The program does not create the working folder.
        QCOMPARE(QFileInfo::exists(env->folder() + "/temp"), senzaModello);
    }

    void newTemplateStartsFromTheBaseTemplate()
    {
        const QByteArray base = "{\\rtf1 %NomeDitta% %Data%}";
        TestEnv::writeFile(modelli() + "/Standard.doc", base);
        frmIntestazioneFatture& w = window();
        const QString copia = env->folder() + "/temp/nuovo-modello.doc";
        // Runs while the notice is on screen: at that moment the copy does not exist yet and the
        // button is disabled.
        MsgBoxSeam::setOnShown([&](const ShownMessage&) {
            // The copy is saved once the notice is closed.
            QVERIFY(!QFileInfo::exists(copia));
            QVERIFY(!w.cmdNuovoModello->isEnabled());
        });
        QTest::mouseClick(w.cmdNuovoModello, Qt::LeftButton);
        // The callback is removed so it cannot run for later messages.
        MsgBoxSeam::setOnShown(nullptr);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(),
                 "Per creare un nuovo modello modificare la fattura che verrà visualizzata e poi salvarlo col nome "
                 "voluto nella cartella: "
                     + modelli() + "\r\nN.B.  Non omettere nessuna delle voci presenti nella fattura!");
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbInformation));
        // The copy in temp is named nuovo-modello.doc, holds the base template's bytes, and is the
        // file launched.
        QCOMPARE(TestEnv::readFile(copia), base);
        QCOMPARE(LauncherSeam::launched(), QList<QUrl>({QUrl::fromLocalFile(copia)}));
        QVERIFY(w.cmdNuovoModello->isEnabled());
    }

    void newTemplateWithoutTheBaseTemplate()
    {
        frmIntestazioneFatture& w = window();
        QTest::mouseClick(w.cmdNuovoModello, Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        // The message names Standard.doc, the base template that is missing; nothing is launched
        // and the button works again.
        QVERIFY(MsgBoxSeam::lastText().contains("Standard.doc"));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
        QVERIFY(LauncherSeam::launched().isEmpty());
        QVERIFY(w.cmdNuovoModello->isEnabled());
    }

    void importingATemplate_data()
    {
        QTest::addColumn<bool>("rtf");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("filtro");
        QTest::newRow("rtf") << true << "Fattura Nuova.RTF" << "Rich Text Format files (*.rtf)|*.rtf";
        QTest::newRow("doc") << false << "vecchia è.doc" << "Microsoft Word files (*.doc)|*.doc";
    }

    void importingATemplate()
    {
        QFETCH(bool, rtf);
        QFETCH(QString, nome);
        QFETCH(QString, filtro);
        QVERIFY(QDir(env->folder()).mkpath("altrove"));
        const QString origine = env->folder() + "/altrove/" + nome;
        TestEnv::writeFile(origine, "{\\rtf1 importato}");
        frmIntestazioneFatture& w = window();
        // For .doc the type is switched first, so the dialog's filter follows the current type.
        if (!rtf)
            scegliTipo(w.Option2);
        const int elencati = w.File1->count();
        DialogSeam::pushFileName(origine);
        QTest::mouseClick(w.ImportaModello, Qt::LeftButton);
        QCOMPARE(DialogSeam::askedFiles()[0].title, QString("Importa copia dei dati"));
        QCOMPARE(DialogSeam::askedFiles()[0].filter, filtro);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Importazione modello completata."));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbInformation));
        QCOMPARE(TestEnv::readFile(modelli() + "/" + nome), QByteArray("{\\rtf1 importato}"));
        // Listed once the list is read again.
        QCOMPARE(w.File1->count(), elencati);
        scegliTipo(rtf ? w.Option2 : w.Option1);
        scegliTipo(rtf ? w.Option1 : w.Option2);
        QCOMPARE(w.File1->findItems(nome, Qt::MatchExactly).size(), 1);
    }

    void importingOverAnExistingTemplate_data()
    {
        QTest::addColumn<int>("risposta");
        QTest::newRow("replace") << int(vbYes);
        QTest::newRow("keep") << int(vbNo);
    }

    void importingOverAnExistingTemplate()
    {
        QFETCH(int, risposta);
        QVERIFY(QDir(env->folder()).mkpath("altrove"));
        TestEnv::writeFile(env->folder() + "/altrove/a.rtf", "{\\rtf1 nuovo}");
        TestEnv::writeFile(modelli() + "/a.rtf", "{\\rtf1 vecchio}");
        frmIntestazioneFatture& w = window();
        DialogSeam::pushFileName(env->folder() + "/altrove/a.rtf");
        MsgBoxSeam::pushAnswer(risposta);
        QTest::mouseClick(w.ImportaModello, Qt::LeftButton);
        // MsgBoxButtonsMask keeps only the button bits of the style, which must be Yes/No.
        QCOMPARE(MsgBoxSeam::shown()[0].style & MsgBoxButtonsMask, int(vbYesNo));
        if (risposta == vbYes) {
            QCOMPARE(MsgBoxSeam::shown().size(), 2);
            QCOMPARE(MsgBoxSeam::lastText(), QString("Importazione modello completata."));
            QCOMPARE(TestEnv::readFile(modelli() + "/a.rtf"), QByteArray("{\\rtf1 nuovo}"));
        } else {
            // Declining is the user's choice, not a failure: nothing more is said.
            QCOMPARE(MsgBoxSeam::shown().size(), 1);
            QCOMPARE(TestEnv::readFile(modelli() + "/a.rtf"), QByteArray("{\\rtf1 vecchio}"));
        }
    }

    void aFailedImportSaysSo()
    {
        QVERIFY(QDir(env->folder()).mkpath("altrove"));
        TestEnv::writeFile(env->folder() + "/altrove/a.rtf", QByteArray(100, 'x'));
        TestEnv::writeFile(modelli() + "/a.rtf", "{\\rtf1 vecchio}");
        // The copy hook returns false whatever it is passed, so each copy through it fails.
        SetCopyFaultHook([](qint64) { return false; });
        frmIntestazioneFatture& w = window();
        DialogSeam::pushFileName(env->folder() + "/altrove/a.rtf");
        MsgBoxSeam::pushAnswer(vbYes);
        QTest::mouseClick(w.ImportaModello, Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::shown().size(), 2);
        QCOMPARE(MsgBoxSeam::lastText(), QString("Errore nella copia del file."));
        QCOMPARE(MsgBoxSeam::shown()[1].icon(), int(vbCritical));
        // The existing template is left unchanged after the failed copy.
        QCOMPARE(TestEnv::readFile(modelli() + "/a.rtf"), QByteArray("{\\rtf1 vecchio}"));
    }

    void importRefusesWhatIsNoTemplate_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("print.conf") << "print.conf";
        QTest::newRow("a database") << "brevalto.mdb";
        QTest::newRow("no extension") << "fattura";
    }

    void importRefusesWhatIsNoTemplate()
    {
        QFETCH(QString, nome);
        QVERIFY(QDir(env->folder()).mkpath("altrove"));
        TestEnv::writeFile(env->folder() + "/altrove/" + nome, "qualcosa");
        // A known content for print.conf, so the check below can show that it was not overwritten.
        TestEnv::writeFile(modelli() + "/print.conf", "/m/a.rtf\r\n");
        frmIntestazioneFatture& w = window();
        DialogSeam::pushFileName(env->folder() + "/altrove/" + nome);
        QTest::mouseClick(w.ImportaModello, Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QVERIFY(MsgBoxSeam::lastText().contains(nome));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
        QCOMPARE(TestEnv::readFile(modelli() + "/print.conf"), QByteArray("/m/a.rtf\r\n"));
        // For the print.conf row the file exists before the import, so for that row the content
        // check above is what counts.
        QVERIFY(!QFileInfo::exists(modelli() + "/" + nome) || nome == "print.conf");
    }

    void cancelledImportSaysNothing()
    {
        frmIntestazioneFatture& w = window();
        DialogSeam::pushFileName(QString());
        QTest::mouseClick(w.ImportaModello, Qt::LeftButton);
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    // ---- The templates' help -------------------------------------------------------------------

    void templatesHelp_data()
    {
        QTest::addColumn<QString>("come");
        QTest::newRow("Chiudi") << "Label3";
        QTest::newRow("X") << "Label6";
        QTest::newRow("a key") << "key";
    }

    void templatesHelp()
    {
        QFETCH(QString, come);
        frmIntestazioneFatture& w = window();
        ModalDriver& driver = env->modal();
        QString testo1;
        QString testo2;
        driver.push([&](QWidget* d) {
            auto* guida = static_cast<frmInfoModelli*>(d);
            testo1 = guida->Label1->text();
            testo2 = guida->Label2->text();
            // Title, the two format lines and the size in twips are checked while the guide is
            // open.
            QCOMPARE(guida->LabelTitolo->text(), QString(" Guida"));
            QCOMPARE(guida->Label4->text(), QString("1) Rich Text Format (RTF)"));
            QCOMPARE(guida->Label5->text(), QString("2) Microsoft Word Document (DOC)"));
            QCOMPARE(guida->size(), TwipsRect(0, 0, 4725, 4005).size());
            // The grey line under the text.
            const QImage nota = guida->grab().toImage();
            QCOMPARE(nota.pixel(guida->Line1->geometry().center()), VbColor(0x808080));
            // Hovering underlines Label3 or makes Label6 bold, and moving over the guide's own
            // surface undoes both.
            MoveMouseOver(guida->Label3);
            QVERIFY(guida->Label3->underline());
            MoveMouseOver(guida->Label6);
            QVERIFY(guida->Label6->font().bold());
            MoveMouseOver(guida);
            QVERIFY(!guida->Label3->underline());
            QVERIFY(!guida->Label6->font().bold());
            // The key row shows that any key closes the guide as well.
            if (come == "key")
                QTest::keyClick(guida, Qt::Key_A);
            else
                QTest::mouseClick(guida->findChild<QWidget*>(come), Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdInfoModelli, Qt::LeftButton);
        QCOMPARE(driver.seen(), QStringList({"frmInfoModelli"}));
        // The guide is unloaded after each way of closing it.
        QVERIFY(!frmInfoModelli::isLoaded());
        // Both texts are compared exactly, each ending with two CRLF pairs.
        QCOMPARE(testo1, QString("Scegliere il tipo (*.rtf) per salvare le fatture in un formato che permetta la "
                                 "portabilità dei documenti (è un formato riconosciuto dalla maggior parte degli "
                                 "editor di testo).Usare questo formato se si inviano fatture tramite e-mail a "
                                 "clienti che potrebbero non disporre di Microsoft Word.\r\n\r\n"));
        QCOMPARE(testo2, QString("E' il classico formato di Microsoft Word. Ideale se si prevede visualizzare i "
                                 "documenti su computer dotati di Microsoft Word.\r\n\r\n"));
    }
};

BREVALTO_TEST_MAIN(TestIntestazione)
#include "tst_intestazione.moc"
