/*
 * Qt Test case for the invoice window's client picker, which the invoice window shows modally.
 * Each test opens the invoice window with composingInvoice and pushes a handler onto the
 * ModalDriver to act on the picker while it is shown. It then opens the picker with a click or a
 * key, and checks the invoice's client boxes, the "NEW" mark, rsClienti and any message boxes
 * afterwards. The handler is pushed before the opening click because the picker runs inside that
 * click. init gives every test a fresh environment holding exactly two clients, and cleanup tears
 * both the picker and the environment down.
 */
#include "support/InvoiceWindow.h"
#include "support/ModalDriver.h"
#include "support/TestEnv.h"

#include "base/platform/Convert.h"
#include "clients/ClientRows.h"
#include "clients/frmCercaCliente.h"
#include "invoices/frmBrevalto.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

// The client picker of the invoice window: it lists every client, hands the one taken to the
// invoice window, or prepares the invoice window for a new client typed by hand.
class TestCercaCliente : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Points into env, so it is valid only from init until cleanup resets env.
    ModalDriver* modal = nullptr;
    // Client numbers returned by insertClientRow, compared with the first column of the picker's
    // list.
    qint64 rossi = 0;
    qint64 damico = 0;

    // findChild yields nullptr when no QTreeWidget carries the object name "ListView1".
    static QTreeWidget* list(QWidget* picker) { return picker->findChild<QTreeWidget*>("ListView1"); }

    // The line of the list whose first column holds `number`.
    static QTreeWidgetItem* line(QWidget* picker, qint64 number)
    {
        // Linear scan over top-level rows comparing column 0 with the decimal text of the number;
        // a deleted or never-listed client gives nullptr.
        QTreeWidget* l = list(picker);
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            if (l->topLevelItem(i)->text(0) == QString::number(number))
                return l->topLevelItem(i);
        }
        return nullptr;
    }

    // The invoice window's client: number, then the eight boxes in the order of the hand-over.
    static QStringList clientOf(const frmBrevalto& f)
    {
        // Index 0 is the number box, and the rest follow the same order putClient uses, so a list
        // written with putClient reads back equal.
        return {f.ComboNumeroCliente->text(),
                f.txtAnagrafica[Anagrafica::CodiceFiscale]->text(),
                f.txtAnagrafica[Anagrafica::Indirizzo]->text(),
                f.txtAnagrafica[Anagrafica::CAP]->text(),
                f.txtAnagrafica[Anagrafica::Provincia]->text(),
                f.txtAnagrafica[Anagrafica::Citta]->text(),
                f.txtAnagrafica[Anagrafica::Cognome]->text(),
                f.txtNome->text(),
                f.txtAnagrafica[Anagrafica::PartitaIVA]->text()};
    }

    // values must hold at least nine entries, in the order clientOf reads them.
    static void putClient(frmBrevalto& f, const QStringList& values)
    {
        f.ComboNumeroCliente->setText(values[0]);
        f.txtAnagrafica[Anagrafica::CodiceFiscale]->setText(values[1]);
        f.txtAnagrafica[Anagrafica::Indirizzo]->setText(values[2]);
        f.txtAnagrafica[Anagrafica::CAP]->setText(values[3]);
        f.txtAnagrafica[Anagrafica::Provincia]->setText(values[4]);
        f.txtAnagrafica[Anagrafica::Citta]->setText(values[5]);
        f.txtAnagrafica[Anagrafica::Cognome]->setText(values[6]);
        f.txtNome->setText(values[7]);
        f.txtAnagrafica[Anagrafica::PartitaIVA]->setText(values[8]);
    }

    // The state left by "Nuovo Cliente": the number box greyed and disabled, the mark "NEW".
    static void markNew(frmBrevalto& f)
    {
        // Rebuilds the "Nuovo Cliente" state by hand, so tests can check that taking a client
        // undoes it or that a failed selection keeps it.
        SetBackColor(f.ComboNumeroCliente, QApplication::palette().color(QPalette::Button));
        f.ComboNumeroCliente->setEnabled(false);
        f.txtNuovoInserimento->setText(QStringLiteral("NEW"));
    }

private slots:
    // Runs before each test, so each test sees only Rossi and D'Amico, inserted in that order.
    void init()
    {
        env = invoiceTestEnv();
        modal = &env->modal();
        rossi = insertClientRow({{"Cognome_Ragione_Sociale", "Rossi"}, {"Nome", "Mario"},
                                 {"Codice_Fiscale", "RSSMRA80A01H501U"}, {"Partita_IVA", "01234567890"},
                                 {"Indirizzo", "Via Roma, 1"}, {"CAP", "00100"}, {"Provincia", "RM"},
                                 {"Città", "Roma"}, {"Telefono", "06 123"}, {"Fax", "06 124"},
                                 {"email", "rossi@example.org"}, {"Appunti", "Paga a 30 giorni"}});
        // No e-mail address, some columns without a value, an apostrophe.
        damico = insertClientRow({{"Cognome_Ragione_Sociale", "D'Amico S.r.l."}, {"Partita_IVA", "09876543210"},
                                  {"Indirizzo", "Piazza dell'Unità, 2"}, {"CAP", "40100"}, {"Provincia", "BO"},
                                  {"Città", "Bologna"}, {"Appunti", "Cliente storico"}});
    }

    void cleanup()
    {
        // The picker is not among the registered windows.
        frmCercaCliente::discard();
        // Done after the picker is discarded; modal dangles until the next init.
        env.reset();
    }

    void listsEveryClientInThirteenColumns()
    {
        frmBrevalto& f = composingInvoice();
        // The handler receives the shown picker and must close it itself, or the opening click
        // would not return.
        modal->push([this](QWidget* w) {
            auto* picker = qobject_cast<frmCercaCliente*>(w);
            QVERIFY(picker);
            QCOMPARE(picker->windowTitle(), QString("Cerca Cliente"));
            // 7860 by 5070 twips, converted to pixels by Twips.
            QCOMPARE(picker->size(), QSize(Twips(7860), Twips(5070)));
            QCOMPARE(picker->Label1->text(),
                     QString("Selezionare un cliente dall'elenco oppure premere il tasto \"Nuovo Cliente\" per "
                             "inserire un nuovo cliente non presente in elenco"));
            QCOMPARE(picker->cmdNuovoCliente->text(), QString("Nuovo Cliente"));
            QCOMPARE(picker->cmdSelect->text(), QString("OK"));

            QTreeWidget* l = picker->ListView1;
            QStringList headers;
            for (int i = 0; i < l->columnCount(); ++i) {
                headers << l->headerItem()->text(i);
                // Each of the thirteen columns starts 1440 twips wide.
                QCOMPARE(l->columnWidth(i), Twips(1440));
            }
            QCOMPARE(headers, (QStringList{"n° cliente", "Cognome / Rag. Sociale", "Nome", "C.F.", "P.I.",
                                           "Indirizzo", "CAP", "Provincia", "Città", "Telefono", "Fax", "e-mail",
                                           "Note"}));
            // Header clicks are off, so the rows stay in insertion order: Rossi first, D'Amico
            // second.
            QVERIFY(!l->header()->sectionsClickable());
            QCOMPARE(l->topLevelItemCount(), 2);
            QStringList first;
            QStringList second;
            for (int i = 0; i < 13; ++i) {
                first << l->topLevelItem(0)->text(i);
                second << l->topLevelItem(1)->text(i);
            }
            QCOMPARE(first, (QStringList{QString::number(rossi), "Rossi", "Mario", "RSSMRA80A01H501U", "01234567890",
                                         "Via Roma, 1", "00100", "RM", "Roma", "06 123", "06 124",
                                         "rossi@example.org", "Paga a 30 giorni"}));
            // Cells without a value are empty; the notes stay in their column.
            QCOMPARE(second, (QStringList{QString::number(damico), "D'Amico S.r.l.", "", "", "09876543210",
                                          "Piazza dell'Unità, 2", "40100", "BO", "Bologna", "", "", "",
                                          "Cliente storico"}));
            // The client recordset is already closed while the filled list is on screen.
            QVERIFY(!rsClienti.isOpen());
            w->close();
        });
        QTest::mouseClick(f.cmdCercaCliente, Qt::LeftButton);
        // Exactly one modal window, the picker, was opened by the click.
        QCOMPARE(modal->seen(), QStringList{"frmCercaCliente"});
    }

    void takingAClientCopiesItIntoTheInvoice_data()
    {
        // Three ways of taking the selected line, each expected to give the same result.
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << "OK";
        QTest::newRow("double-click") << "double-click";
        QTest::newRow("Enter in the list") << "Enter";
    }

    void takingAClientCopiesItIntoTheInvoice()
    {
        QFETCH(QString, how);
        frmBrevalto& f = composingInvoice();
        // After "Nuovo Cliente" in an earlier showing.
        markNew(f);
        // A stale number, together with the "NEW" mark, that taking a client must overwrite.
        f.ComboNumeroCliente->setText(QStringLiteral("99"));
        modal->push([this, how](QWidget* w) {
            QTreeWidgetItem* item = line(w, damico);
            QVERIFY(item);
            QTreeWidget* l = list(w);
            // Selects D'Amico's line first so every way of taking acts on it.
            l->setCurrentItem(item);
            if (how == "Enter") {
                l->setFocus();
                QTest::keyClick(l, Qt::Key_Return);
            } else if (how == "double-click") {
                // A double-click: press, release, the second press and its release.
                const QPoint at(Twips(300), l->visualItemRect(item).center().y());
                QTest::mousePress(l->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, at);
            } else
                ClickButton(w, "cmdSelect");
        });
        QTest::mouseClick(f.cmdCercaCliente, Qt::LeftButton);

        // D'Amico has no Codice_Fiscale and no Nome, so index 1 and index 7 come back empty, while
        // the others are copied from the row.
        QCOMPARE(clientOf(f), (QStringList{QString::number(damico), "", "Piazza dell'Unità, 2", "40100", "BO",
                                           "Bologna", "D'Amico S.r.l.", "", "09876543210"}));
        QCOMPARE(f.txtNuovoInserimento->text(), QString());
        // Taking a client clears "NEW", turns the number box white again and re-enables it.
        QCOMPARE(BackColor(f.ComboNumeroCliente), ColoreBianco);
        QVERIFY(OwnEnabled(f.ComboNumeroCliente));
        // The boxes written show their frames; the empty ones none.
        QVERIFY(f.ShapeAnagrafica[Anagrafica::Cognome]->isVisibleTo(&f));
        QVERIFY(!f.ShapeAnagrafica[Anagrafica::CodiceFiscale]->isVisibleTo(&f));
        // The picker is unloaded once the client has been copied.
        QVERIFY(!frmCercaCliente::isLoaded());
        QVERIFY(!rsClienti.isOpen());
        // "Seleziona Cliente" then opens the boxes for changes and moves to the date.
        QVERIFY(!f.txtAnagrafica[Anagrafica::Cognome]->isReadOnly());
        QVERIFY(!f.txtNome->isReadOnly());
        QVERIFY(f.FrameData->isEnabled());
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.DTPicker1));
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void newClientEmptiesAndUnlocksTheClientBoxes()
    {
        frmBrevalto& f = composingInvoice();
        // A client taken before.
        putClient(f, {QString::number(rossi), "RSSMRA80A01H501U", "Via Roma, 1", "00100", "RM", "Roma", "Rossi",
                      "Mario", "01234567890"});
        // With the boxes in this state, the checks after the picker show what "Nuovo Cliente"
        // leaves behind.
        f.BloccaAnagrafica();
        modal->push([](QWidget* w) { ClickButton(w, "cmdNuovoCliente"); });
        // A key typed into a client box opens the picker too; nothing else follows it there.
        f.txtAnagrafica[Anagrafica::Cognome]->setFocus();
        // The B is swallowed: later typing "Bianchi" gives "Bianchi", not "BBianchi".
        QTest::keyClick(f.txtAnagrafica[Anagrafica::Cognome], Qt::Key_B);

        QCOMPARE(f.txtNuovoInserimento->text(), QString("NEW"));
        // Only the number survives; the other eight boxes are emptied.
        QCOMPARE(clientOf(f), (QStringList{QString::number(rossi), "", "", "", "", "", "", "", ""}));
        for (QLineEdit* box : f.txtAnagrafica)
            QVERIFY(!box->isReadOnly());
        QVERIFY(!f.txtNome->isReadOnly());
        // The number box keeps the earlier number, greyed and disabled.
        QVERIFY(!OwnEnabled(f.ComboNumeroCliente));
        QCOMPARE(BackColor(f.ComboNumeroCliente), QApplication::palette().color(QPalette::Button));
        QVERIFY(!frmCercaCliente::isLoaded());

        // Now the keys reach the boxes.
        QTest::keyClicks(f.txtAnagrafica[Anagrafica::Cognome], QStringLiteral("Bianchi"));
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString("Bianchi"));
        // Typing into the now unlocked box did not open the picker a second time.
        QCOMPARE(modal->seen().size(), 1);
    }

    void closingThePickerChangesNothing()
    {
        frmBrevalto& f = composingInvoice();
        const QStringList client = {QString::number(rossi), "RSSMRA80A01H501U", "Via Roma, 1", "00100", "RM",
                                    "Roma", "Rossi", "Mario", "01234567890"};
        putClient(f, client);
        modal->push([](QWidget* w) {
            // Esc does not close it; the close box does.
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY(w->isVisible());
            w->close();
        });
        QTest::mouseClick(f.cmdCercaCliente, Qt::LeftButton);
        // All nine values match what putClient wrote before the picker opened.
        QCOMPARE(clientOf(f), client);
        QCOMPARE(f.txtNuovoInserimento->text(), QString());
        // The button still opens the boxes and moves to the date.
        QVERIFY(!f.txtAnagrafica[Anagrafica::CodiceFiscale]->isReadOnly());
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.DTPicker1));
        QVERIFY(!frmCercaCliente::isLoaded());
    }

    void withoutAClientToTakeNothingChanges_data()
    {
        // Three ways for the OK button to find no readable client.
        QTest::addColumn<QString>("situation");
        QTest::newRow("no line selected") << "unselected";
        QTest::newRow("client deleted meanwhile") << "deleted";
        QTest::newRow("database closed meanwhile") << "closed";
    }

    void withoutAClientToTakeNothingChanges()
    {
        QFETCH(QString, situation);
        frmBrevalto& f = composingInvoice();
        markNew(f);
        f.ComboNumeroCliente->setText(QStringLiteral("5"));
        modal->push([this, situation](QWidget* w) {
            // "deleted" removes Rossi, the first line, while it is still listed; "closed" shuts
            // the database under the open picker.
            if (situation == "unselected")
                list(w)->clearSelection();
            else if (situation == "deleted")
                cnDatabase.execute(QStringLiteral("DELETE FROM Clienti WHERE Numero_Cliente=?"), {rossi});
            else
                ChiudiDatabase();
            ClickButton(w, "cmdSelect");
        });
        QTest::mouseClick(f.cmdCercaCliente, Qt::LeftButton);
        // The earlier state survives: number "5", empty boxes, "NEW" mark and disabled number box.
        QCOMPARE(clientOf(f), (QStringList{"5", "", "", "", "", "", "", "", ""}));
        QCOMPARE(f.txtNuovoInserimento->text(), QString("NEW"));
        QVERIFY(!OwnEnabled(f.ComboNumeroCliente));
        QVERIFY(!frmCercaCliente::isLoaded());
        QVERIFY(!rsClienti.isOpen());
        // Only a client that cannot be read is reported.
        if (situation == "closed") {
            // Only the closed database produces a message; an unselected or vanished line is
            // passed over silently.
            QCOMPARE(MsgBoxSeam::shown().size(), 1);
            QCOMPARE(MsgBoxSeam::shown()[0].text,
                     QString("Impossibile leggere i dati del cliente.\r\nNessun database aperto."));
            QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        } else {
            QVERIFY(MsgBoxSeam::shown().isEmpty());
        }
    }

    void emptyRegisterStillOffersANewClient()
    {
        // Empties the register before the invoice window opens, so the picker lists no rows.
        cnDatabase.execute(QStringLiteral("DELETE FROM Clienti"));
        frmBrevalto& f = composingInvoice();
        modal->push([](QWidget* w) {
            QCOMPARE(list(w)->topLevelItemCount(), 0);
            ClickButton(w, "cmdNuovoCliente");
        });
        QTest::mouseClick(f.cmdCercaCliente, Qt::LeftButton);
        QCOMPARE(f.txtNuovoInserimento->text(), QString("NEW"));
    }

    void unreadableRegisterIsReportedWithAnEmptyList()
    {
        frmBrevalto& f = composingInvoice();
        // Closed after the invoice window is open but before the picker loads its list.
        ChiudiDatabase();
        modal->push([](QWidget* w) {
            QCOMPARE(list(w)->topLevelItemCount(), 0);
            ClickButton(w, "cmdNuovoCliente");
        });
        QTest::mouseClick(f.cmdCercaCliente, Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown()[0].text,
                 QString("Impossibile leggere l'elenco dei clienti.\r\nNessun database aperto."));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        // "Nuovo Cliente" still works after the list could not be read.
        QCOMPARE(f.txtNuovoInserimento->text(), QString("NEW"));
    }
};

// Entry point for this test class; the .moc include below is needed because the Q_OBJECT class is
// declared in this .cpp file.
BREVALTO_TEST_MAIN(TestCercaCliente)
#include "tst_cercacliente.moc"
