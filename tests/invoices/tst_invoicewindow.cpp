/*
 * Exercises the invoice window frmBrevalto directly through its public controls and procedures.
 * Several tests check its state on opening from an empty or filled Fatture table, and the lists of
 * its combos. Others check the procedures that lock and unlock the client fields and the invoice
 * body, clear the invoice, open the search and note panels, switch navigation and close the shared
 * recordsets. The rest drive it with simulated Enter, Tab and Backspace keys, measure drawing,
 * layout and fonts through support helpers, and host it in a QMdiArea. Tests that insert rows or
 * change settings do so before their first window() call, since the window shows what it reads
 * when it opens.
 */
#include "support/InvoiceWindow.h"
#include "support/LongText.h"
#include "support/TestEnv.h"
#include "support/WindowLayout.h"

#include "base/platform/Convert.h"
#include "invoices/InvoiceRows.h"
#include "invoices/frmArticoloEsenzione.h"
#include "invoices/frmBrevalto.h"
#include "invoices/frmImpostazioni.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>

// The invoice window: its controls, its opening state, the procedures that lock, unlock and
// clear its groups of controls, its panels and its keyboard.
class TestInvoiceWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // Gives the window, opening it if it is not loaded;
    // closingUnloadsAndTheNextOpeningStartsAfresh shows that a call after closing builds it again
    // with fresh content.
    static frmBrevalto& window() { return frmBrevalto::instance(); }

    // Returns an empty name when no widget has focus, so comparisons fail with a readable value
    // instead of dereferencing null.
    static QString focusName()
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

private slots:
    void init()
    {
        // Each test function gets a new environment from invoiceTestEnv, and cleanup destroys it.
        env = invoiceTestEnv();
    }

    void cleanup() { env.reset(); }

    void emptyTableOpensEmptyInBrowseMode()
    {
        frmBrevalto& f = window();
        const QDate today = QDate::currentDate();

        QCOMPARE(f.windowTitle(), QString("Fatture"));
        QCOMPARE(f.txtCurrent_ID->text(), QString());
        QCOMPARE(f.txtNumeroFattura->text(), QString());
        QVERIFY(f.txtNumeroFattura->isReadOnly());
        QCOMPARE(f.DTPicker1->date(), today);
        // The date boxes hold unpadded numbers: 5 March, for example, gives month "3" and day "5".
        QCOMPARE(f.txtfield_CURRENT_YEAR->text(), QString::number(today.year()));
        QCOMPARE(f.txtfield_CURRENT_MONTH->text(), QString::number(today.month()));
        QCOMPARE(f.txtfield_CURRENT_DAY->text(), QString::number(today.day()));

        for (QLineEdit* box : f.txtAnagrafica) {
            QCOMPARE(box->text(), QString());
            QVERIFY(box->isReadOnly());
        }
        QCOMPARE(f.txtNome->text(), QString());
        QCOMPARE(f.ComboNumeroCliente->text(), QString());
        for (size_t i = 0; i < 5; ++i) {
            QCOMPARE(f.PrestazioneSingola[i]->text(), QString());
            QCOMPARE(f.txtImportoPrestazioni[i]->text(), QString());
            QVERIFY(f.PrestazioneSingola[i]->isReadOnly());
            QVERIFY(f.txtImportoPrestazioni[i]->isReadOnly());
            // isVisibleTo(&f) asks whether each frame would show if the window were shown, so the
            // check holds even when the window is off screen.
            QVERIFY(!f.ShapePrestazioneSingola[i]->isVisibleTo(&f));
            QVERIFY(!f.ShapeImporto[i]->isVisibleTo(&f));
        }
        for (QLineEdit* amount : {f.txtImportoRivalsa, f.txtImponibile, f.txtIVA, f.txtImportoSpeseAnticipate,
                                  f.txtTotaleFattura, f.txtRitenutaAcconto, f.txtImportoNetto})
            QCOMPARE(amount->text(), QString());
        for (QCheckBox* option : {f.CheckRivalsa, f.CheckSpese, f.CheckRitenuta, f.CheckPagamento})
            QCOMPARE(option->checkState(), Qt::Unchecked);
        // The exemption article reads six dashes; the two labels read five.
        QCOMPARE(f.txtArticoloEsenzione->text(), QString("------"));
        QCOMPARE(f.LabelImponibile->text(), QString("-----"));
        QCOMPARE(f.LabelRitenuta->text(), QString("-----"));
        QCOMPARE(f.ComboIVAApplicata->currentText(), QString());
        QCOMPARE(f.ComboPercentualeRivalsa->currentText(), QString());
        QCOMPARE(f.txtPagamento->text(), QString());
        QCOMPARE(f.CheckRivalsa->text(), QString("Rivalsa"));

        // Locked for browsing.
        QVERIFY(!f.FrameData->isEnabled());
        // The picker reads disabled because isEnabled() also reflects its disabled FrameData
        // container.
        QVERIFY(!f.DTPicker1->isEnabled());
        QVERIFY(!f.FrameBloccaFattura->isEnabled());
        QVERIFY(!f.cmdCalcola->isEnabled());
        QVERIFY(!f.cmdCercaCliente->isEnabled());
        QVERIFY(!f.cmdCalcolaCF->isEnabled());
        QVERIFY(f.txtPagamento->isReadOnly());
        // OwnEnabled reads a control's own enabled flag, apart from its containers. At opening,
        // the VAT rate and the advances amount have it set; the rivalsa and withholding controls
        // do not.
        QVERIFY(OwnEnabled(f.ComboIVAApplicata));
        QVERIFY(!OwnEnabled(f.ComboPercentualeRivalsa));
        QVERIFY(!OwnEnabled(f.txtImportoRivalsa));
        QVERIFY(!OwnEnabled(f.ComboRitenuta));
        QVERIFY(!OwnEnabled(f.ComboRitenutaSu));
        QVERIFY(OwnEnabled(f.txtImportoSpeseAnticipate));
        // The advances amount is writable at opening, unlike the service lines and the client
        // boxes.
        QVERIFY(!f.txtImportoSpeseAnticipate->isReadOnly());

        // The search panel closed, its inputs disabled.
        QCOMPARE(f.FrameRicerca->height(), Twips(540));
        QCOMPARE(f.cmdCerca->text(), QString("Cerca Fattura"));
        for (QWidget* w : {static_cast<QWidget*>(f.Combo3), static_cast<QWidget*>(f.Combo1),
                           static_cast<QWidget*>(f.Text2)})
            QVERIFY(!w->isEnabled());

        // Browse mode.
        for (QPushButton* b : f.cmdNavigazione)
            QVERIFY(b->isEnabled());
        // QVERIFY2 names the button that fails.
        for (QPushButton* b : {f.cmdNuovaFattura, f.cmdModificaDati, f.StampaWord, f.cmdStampaFattura, f.CheckEmail,
                               f.cmdAnnulla, f.cmdChiudi, f.cmdEliminaFattura, f.cmdCerca})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(!f.cmdNuovoAnnoFatturazione->isEnabled());
        QCOMPARE(f.cmdNuovaFattura->text(), QString("Nuova Fattura"));
        QCOMPARE(f.cmdModificaDati->text(), QString("Modifica Dati"));
        // ToolbarButton and ToolbarImage count from 1, and each of the eight buttons shows the
        // image with its own number.
        for (int i = 1; i <= 8; ++i) {
            QVERIFY(f.ToolbarButton(i)->isVisible());
            QVERIFY(f.ToolbarButton(i)->isEnabled());
            QCOMPARE(f.ToolbarImage(i), i);
        }
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void listsOfTheRatesAndYears()
    {
        frmBrevalto& f = window();
        // Collects the item texts in list order, so whole lists compare at once.
        auto items = [](QComboBox* c) {
            QStringList list;
            for (int i = 0; i < c->count(); ++i)
                list << c->itemText(i);
            return list;
        };
        QCOMPARE(items(f.ComboIVAApplicata), QStringList({"20", "10", "Esente"}));
        QCOMPARE(items(f.ComboPercentualeRivalsa), QStringList({"4", "2"}));
        QCOMPARE(items(f.ComboRitenuta), QStringList({"20", "10"}));
        QCOMPARE(items(f.ComboRitenutaSu), QStringList({"100", "75", "50"}));
        // The advances' VAT list holds a single item, "0", which is also its current text;
        // PulisciFattura brings that text back.
        QCOMPARE(items(f.ComboIVASpeseAnticipate), QStringList({"0"}));
        QCOMPARE(f.ComboIVASpeseAnticipate->currentText(), QString("0"));
        QCOMPARE(items(f.Combo1), QStringList({"Numero Fattura", "Codice Fiscale", "Partita IVA", "Nome",
                                               "Cognome/Ragione Sociale"}));
        // The years searched reach every year the date accepts, this one included.
        const QStringList years = items(f.Combo3);
        QCOMPARE(years.first(), QString("2004"));
        QCOMPARE(years.last(), QString("2099"));
        // The current year must be in the list, so this check depends on the clock falling within
        // 2004–2099.
        QVERIFY(years.contains(QString::number(QDate::currentDate().year())));
    }

    void rivalsaWording_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("caption");
        // Empty, "False" and "Falso" keep the default caption "Rivalsa". The comparison is
        // case-sensitive, so "FALSE" and "falso" become the caption like any other text.
        QTest::newRow("empty") << "" << "Rivalsa";
        QTest::newRow("False") << "False" << "Rivalsa";
        QTest::newRow("Falso") << "Falso" << "Rivalsa";
        QTest::newRow("FALSE is a wording") << "FALSE" << "FALSE";
        QTest::newRow("falso is a wording") << "falso" << "falso";
        QTest::newRow("own wording") << "Contributo integrativo 4%" << "Contributo integrativo 4%";
    }

    void rivalsaWording()
    {
        QFETCH(QString, setting);
        QFETCH(QString, caption);
        // The setting is written before this test's first window() call, and the caption is
        // compared on the window opened afterwards.
        Holders().txtProfessione->setText(setting);
        QCOMPARE(window().CheckRivalsa->text(), caption);
    }

    void opensOnTheInvoiceWithTheGreatestId()
    {
        insertInvoiceRow({{"Numero_Fattura", "30"}, {"Data_Fattura", "20/12/2023"}, {"Anno", "2023"}});
        const qint64 newest = insertInvoiceRow({{"Numero_Fattura", "4"}, {"Data_Fattura", "02/03/2022"},
                                                {"Anno", "2022"}, {"Cognome_Ragione_Sociale", "Bianchi"}});
        insertInvoiceRow({{"Numero_Fattura", "99"}, {"Data_Fattura", "31/12/2024"}, {"Anno", "2024"}});
        // The IDs run first row, newest, then newest + 1 for the 99/2024 row, which is deleted
        // here. Newest is then the greatest remaining ID even though its number and date are the
        // lowest, so the window picks by ID alone.
        cnDatabase.execute(QStringLiteral("DELETE FROM Fatture WHERE ID=?"), {newest + 1});

        frmBrevalto& f = window();
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(newest));
        // The number box joins Numero_Fattura and Anno with " - ".
        QCOMPARE(f.txtNumeroFattura->text(), QString("4 - 2022"));
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString("Bianchi"));
        // "02/03/2022" is read day first, giving 2 March 2022, which the unpadded boxes show as
        // "3" and "2".
        QCOMPARE(f.DTPicker1->date(), QDate(2022, 3, 2));
        QCOMPARE(f.txtfield_CURRENT_YEAR->text(), QString("2022"));
        QCOMPARE(f.txtfield_CURRENT_MONTH->text(), QString("3"));
        QCOMPARE(f.txtfield_CURRENT_DAY->text(), QString("2"));
        // Opening the window leaves the shared rsFatture closed.
        QVERIFY(!rsFatture.isOpen());
    }

    void opensOnANewestInvoiceWhoseDateCannotBeShown()
    {
        insertInvoiceRow({{"Numero_Fattura", "3"}, {"Data_Fattura", "02/03/2022"}, {"Anno", "2022"}});
        // This row has an unreadable date and no Anno. The number shows alone as "4", the picker
        // holds no date, and the three boxes fall back to today.
        insertInvoiceRow({{"Numero_Fattura", "4"}, {"Data_Fattura", "sconosciuta"}});
        frmBrevalto& f = window();
        QCOMPARE(f.txtNumeroFattura->text(), QString("4"));
        QVERIFY(!f.DTPicker1->hasDate());
        const QDate today = QDate::currentDate();
        QCOMPARE(f.txtfield_CURRENT_YEAR->text(), QString::number(today.year()));
        QCOMPARE(f.txtfield_CURRENT_MONTH->text(), QString::number(today.month()));
        QCOMPARE(f.txtfield_CURRENT_DAY->text(), QString::number(today.day()));
    }

    void opensEmptyWithoutDatabase()
    {
        // A row is stored, but the connection is closed and DatabaseFlag is false, so the window
        // opens empty and shows no message.
        insertInvoiceRow({{"Numero_Fattura", "1"}, {"Data_Fattura", "02/03/2022"}});
        ChiudiDatabase();
        DatabaseFlag::set(false);
        frmBrevalto& f = window();
        QCOMPARE(f.txtCurrent_ID->text(), QString());
        QCOMPARE(f.txtNumeroFattura->text(), QString());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void datePickerAcceptsTheYearsOfTheProgram()
    {
        frmBrevalto& f = window();
        // Dates outside the range are clamped: 1 June 2000 becomes 1 January 2001, and 1 January
        // 2100 becomes 31 December 2099.
        QCOMPARE(f.DTPicker1->minimumDate(), QDate(2001, 1, 1));
        QCOMPARE(f.DTPicker1->maximumDate(), QDate(2099, 12, 31));
        QCOMPARE(f.DTPicker1->displayFormat(), QString("dd/MM/yyyy"));
        f.DTPicker1->setDate(QDate(2000, 6, 1));
        QCOMPARE(f.DTPicker1->date(), QDate(2001, 1, 1));
        f.DTPicker1->setDate(QDate(2100, 1, 1));
        QCOMPARE(f.DTPicker1->date(), QDate(2099, 12, 31));
    }

    void unlockAndLockTheClientFields()
    {
        frmBrevalto& f = window();
        f.SbloccaAnagrafica();
        QVERIFY(!f.txtNome->isReadOnly());
        for (QLineEdit* box : f.txtAnagrafica)
            QVERIFY(!box->isReadOnly());
        // Unlocking the client fields also enables cmdCalcolaCF, the date frame and the picker.
        QVERIFY(f.cmdCalcolaCF->isEnabled());
        QVERIFY(f.FrameData->isEnabled());
        QVERIFY(f.DTPicker1->isEnabled());

        f.BloccaAnagrafica();
        QVERIFY(f.txtNome->isReadOnly());
        for (QLineEdit* box : f.txtAnagrafica)
            QVERIFY(box->isReadOnly());
        QVERIFY(!f.cmdCalcolaCF->isEnabled());
        QVERIFY(!f.FrameData->isEnabled());
        // Only the frame holds the date back: the picker's own state stays.
        QVERIFY(OwnEnabled(f.DTPicker1));
    }

    void unlockAndLockTheInvoiceBody()
    {
        frmBrevalto& f = window();
        // The colours are read before unlocking, so the comparison afterwards proves that
        // SbloccaFattura leaves them alone.
        const QColor amountColour = BackColor(f.txtImportoPrestazioni[0]);
        const QColor noteColour = BackColor(f.txtPagamento);
        f.SbloccaFattura();
        QVERIFY(f.cmdCalcola->isEnabled());
        QVERIFY(f.cmdCercaCliente->isEnabled());
        QVERIFY(f.FrameBloccaFattura->isEnabled());
        QVERIFY(!f.txtPagamento->isReadOnly());
        for (size_t i = 0; i < 5; ++i) {
            QVERIFY(!f.PrestazioneSingola[i]->isReadOnly());
            QVERIFY(!f.txtImportoPrestazioni[i]->isReadOnly());
        }
        // Only locks and enabled states change; the colours follow the option boxes.
        QCOMPARE(BackColor(f.txtImportoPrestazioni[0]), amountColour);
        QCOMPARE(BackColor(f.txtPagamento), noteColour);
        // ComboPercentualeRivalsa stays disabled after unlocking; tabGoesRoundTheFieldsInOrder
        // enables it by hand for that reason.
        QVERIFY(!OwnEnabled(f.ComboPercentualeRivalsa));

        f.BloccaFattura();
        QVERIFY(!f.cmdCalcola->isEnabled());
        QVERIFY(!f.cmdCercaCliente->isEnabled());
        QVERIFY(!f.FrameBloccaFattura->isEnabled());
        QVERIFY(f.txtPagamento->isReadOnly());
        for (size_t i = 0; i < 5; ++i) {
            QVERIFY(f.PrestazioneSingola[i]->isReadOnly());
            QVERIFY(f.txtImportoPrestazioni[i]->isReadOnly());
        }
    }

    void clearingEmptiesTheInvoiceAndKeepsItsFrame()
    {
        frmBrevalto& f = window();
        // Fills everything PulisciFattura is expected to empty, with all four option boxes ticked.
        for (QLineEdit* box : f.txtAnagrafica)
            box->setText(QStringLiteral("x"));
        f.txtNome->setText(QStringLiteral("Anna"));
        f.ComboNumeroCliente->setText(QStringLiteral("7"));
        for (size_t i = 0; i < 5; ++i) {
            f.PrestazioneSingola[i]->setText(QStringLiteral("Consulenza"));
            f.txtImportoPrestazioni[i]->setText(QStringLiteral("€ 10,00"));
            f.ShapePrestazioneSingola[i]->show();
            f.ShapeImporto[i]->show();
        }
        f.txtArticoloEsenzione->setText(QStringLiteral("(Art. 15 D.p.r. 633/72)"));
        f.ComboPercentualeRivalsa->setEditText(QStringLiteral("4"));
        f.ComboIVASpeseAnticipate->setEditText(QStringLiteral("9"));
        for (QCheckBox* option : {f.CheckRivalsa, f.CheckSpese, f.CheckRitenuta, f.CheckPagamento})
            option->setChecked(true);
        for (QLineEdit* amount : {f.txtImponibile, f.txtIVA, f.txtTotaleFattura, f.txtImportoSpeseAnticipate,
                                  f.txtRitenutaAcconto, f.txtImportoNetto})
            amount->setText(QStringLiteral("€ 1,00"));
        f.LabelImponibile->setText(QStringLiteral("€ 1,00"));
        f.LabelRitenuta->setText(QStringLiteral("€ 1,00"));
        f.txtPagamento->setText(QStringLiteral("Bonifico"));
        // What the clearing leaves alone.
        f.txtCurrent_ID->setText(QStringLiteral("5"));
        f.txtNumeroFattura->setText(QStringLiteral("3 - 2024"));
        f.DTPicker1->setDate(QDate(2024, 5, 6));
        f.ComboIVAApplicata->setEditText(QStringLiteral("10"));
        f.ComboRitenuta->setEditText(QStringLiteral("20"));
        f.ComboRitenutaSu->setEditText(QStringLiteral("75"));
        f.txtImportoRivalsa->setText(QStringLiteral("€ 2,00"));
        f.txtNuovoInserimento->setText(QStringLiteral("NEW"));
        f.ShapeAnagrafica[Anagrafica::CodiceFiscale]->show();
        // The spy counts toggles of CheckRivalsa only; the other option boxes are not watched.
        QSignalSpy rivalsaClicks(f.CheckRivalsa, &QCheckBox::toggled);

        f.PulisciFattura();

        for (QLineEdit* box : f.txtAnagrafica)
            QCOMPARE(box->text(), QString());
        QCOMPARE(f.txtNome->text(), QString());
        QCOMPARE(f.ComboNumeroCliente->text(), QString());
        for (size_t i = 0; i < 5; ++i) {
            QCOMPARE(f.PrestazioneSingola[i]->text(), QString());
            QCOMPARE(f.txtImportoPrestazioni[i]->text(), QString());
            QVERIFY(!f.ShapePrestazioneSingola[i]->isVisibleTo(&f));
            QVERIFY(!f.ShapeImporto[i]->isVisibleTo(&f));
        }
        QCOMPARE(f.txtArticoloEsenzione->text(), QString());
        QCOMPARE(f.ComboPercentualeRivalsa->currentText(), QString());
        // The advances' VAT rate goes back to "0", its opening text, not to empty.
        QCOMPARE(f.ComboIVASpeseAnticipate->currentText(), QString("0"));
        for (QCheckBox* option : {f.CheckRivalsa, f.CheckSpese, f.CheckRitenuta, f.CheckPagamento})
            QCOMPARE(option->checkState(), Qt::Unchecked);
        // One toggle: the clearing unticked CheckRivalsa exactly once.
        QCOMPARE(rivalsaClicks.count(), 1);
        for (QLineEdit* amount : {f.txtImponibile, f.txtIVA, f.txtTotaleFattura, f.txtImportoSpeseAnticipate,
                                  f.txtRitenutaAcconto, f.txtImportoNetto})
            QCOMPARE(amount->text(), QString());
        QCOMPARE(f.LabelImponibile->text(), QString());
        QCOMPARE(f.LabelRitenuta->text(), QString());
        QCOMPARE(f.txtPagamento->text(), QString());

        // The ID, number, date, VAT rate, withholding settings and the new-entry mark all survive
        // the clearing.
        QCOMPARE(f.txtCurrent_ID->text(), QString("5"));
        QCOMPARE(f.txtNumeroFattura->text(), QString("3 - 2024"));
        QCOMPARE(f.DTPicker1->date(), QDate(2024, 5, 6));
        QCOMPARE(f.ComboIVAApplicata->currentText(), QString("10"));
        QCOMPARE(f.ComboRitenuta->currentText(), QString("20"));
        QCOMPARE(f.ComboRitenutaSu->currentText(), QString("75"));
        QCOMPARE(f.txtNuovoInserimento->text(), QString("NEW"));
        // The rivalsa was ticked: unticking it cleared its amount too.
        QCOMPARE(f.txtImportoRivalsa->text(), QString());
        // The client frames are not touched by the clearing itself; emptying a box hides its frame.
        QVERIFY(!f.ShapeAnagrafica[Anagrafica::CodiceFiscale]->isVisibleTo(&f));

        // Unticking a box that is not ticked runs nothing: the rivalsa amount stays.
        f.txtImportoRivalsa->setText(QStringLiteral("€ 2,00"));
        f.PulisciFattura();
        QCOMPARE(rivalsaClicks.count(), 1);
        QCOMPARE(f.txtImportoRivalsa->text(), QString("€ 2,00"));
    }

    // An input box shows its light grey edge on the white ground, empty or not, while a
    // computed amount stays a borderless grey box on its own rectangle.
    void inputBoxesHaveAVisibleEdge()
    {
        frmBrevalto& f = shownInvoiceWindow();
        // Both groups are unlocked first, so the inputs are drawn in their editable state.
        f.SbloccaFattura();
        f.SbloccaAnagrafica();
        // Grabs the box as an image and samples the midpoint of its left, top, right and bottom
        // edges.
        auto edgeOf = [](QWidget* box) {
            const QImage image = box->grab().toImage();
            return QList<QColor>{image.pixelColor(0, image.height() / 2), image.pixelColor(image.width() / 2, 0),
                                 image.pixelColor(image.width() - 1, image.height() / 2),
                                 image.pixelColor(image.width() / 2, image.height() - 1)};
        };
        // The inputs are the client boxes, the first name, the advances amount and the five
        // description and amount boxes.
        QList<QLineEdit*> inputs(f.txtAnagrafica.begin(), f.txtAnagrafica.end());
        inputs << f.txtNome << f.txtImportoSpeseAnticipate;
        inputs << QList<QLineEdit*>(f.PrestazioneSingola.begin(), f.PrestazioneSingola.end());
        inputs << QList<QLineEdit*>(f.txtImportoPrestazioni.begin(), f.txtImportoPrestazioni.end());
        // All four samples of each input must equal ColoreArgento; those of the computed amounts
        // below must equal ColoreGrigio.
        const QList<QColor> edge(4, ColoreArgento);
        for (QLineEdit* box : std::as_const(inputs))
            QVERIFY2(edgeOf(box) == edge, qPrintable(box->objectName()));
        for (QLineEdit* box : {f.txtImponibile, f.txtIVA, f.txtTotaleFattura, f.txtImportoNetto})
            QVERIFY2(edgeOf(box) == QList<QColor>(4, ColoreGrigio), qPrintable(box->objectName()));
    }

    void searchPanelOpensAndCloses()
    {
        frmBrevalto& f = window();
        f.MostraRicerca();
        // Opening gives 2580 twips and enables the three search inputs; closing returns to 540 and
        // disables them again.
        QCOMPARE(f.FrameRicerca->height(), Twips(2580));
        QVERIFY(f.Combo3->isEnabled());
        QVERIFY(f.Combo1->isEnabled());
        QVERIFY(f.Text2->isEnabled());
        f.NascondiRicerca();
        QCOMPARE(f.FrameRicerca->height(), Twips(540));
        QVERIFY(!f.Combo3->isEnabled());
        QVERIFY(!f.Combo1->isEnabled());
        QVERIFY(!f.Text2->isEnabled());
    }

    // Every control inside its parent and clear of the others, but where the window's design lays
    // them so: the left column, the tool band and three picture boxes reach a little beyond their
    // container, the note panel lies below the window's visible area, the number strip lies over
    // the left column's top, the invoice frame over its right edge, the client button's box over
    // the date's frame and the number over its label's lower edge. The closed search and note
    // panels show only their top: what lies below is cut off until they open.
    void controlsInsideAndApart()
    {
        frmBrevalto& f = shownInvoiceWindow();
        const QStringList designed = {"Frame3", "Picture4", "Picture5", "Picture6", "CoolBar1", "FrameNota"};
        const QStringList belowClosedSearch = {"Label7", "Combo3", "Label8", "Combo1", "Label4", "Text2"};
        const QStringList belowClosedNote = {"Text1"};
        const QStringList overlaps = {"Frame3 / Picture2", "Frame3 / frameFattura", "FrameData / Picture3",
                                      "Label10 / txtNumeroFattura"};
        // Sorted copies make the outside-of-parent comparison independent of the helper's order.
        // The overlap list is compared as returned, so its order is part of the expectation.
        const auto sorted = [](QStringList l) {
            l.sort();
            return l;
        };
        QCOMPARE(sorted(ControlsOutsideTheirParent(&f)), sorted(designed + belowClosedSearch + belowClosedNote));
        QCOMPARE(OverlappingControls(&f), overlaps);
        // The search panel opens through MostraRicerca and the note panel through a click on
        // cmdNota. With both open, the controls beneath them fall inside their parents, while the
        // designed exceptions and overlaps stay.
        f.MostraRicerca();
        QTest::mouseClick(f.cmdNota, Qt::LeftButton);
        QCOMPARE(sorted(ControlsOutsideTheirParent(&f)), sorted(designed));
        QCOMPARE(OverlappingControls(&f), overlaps);
    }

    // Every control drawn in one of the program's fonts, whatever else the machine has installed.
    void controlsInTheProgramsFonts() { QCOMPARE(ControlsInOtherFonts(&shownInvoiceWindow()), QStringList()); }

    void navigationAndNewYearSwitches()
    {
        frmBrevalto& f = window();
        // Each pair of procedures is checked in both directions, so a switch that only disables,
        // or only enables, would fail.
        f.DisabilitaNavigazione();
        for (QPushButton* b : f.cmdNavigazione)
            QVERIFY(!b->isEnabled());
        f.AbilitaNavigazione();
        for (QPushButton* b : f.cmdNavigazione)
            QVERIFY(b->isEnabled());
        f.AbilitaNuovoAnno();
        QVERIFY(f.cmdNuovoAnnoFatturazione->isEnabled());
        f.DisabilitaNuovoAnno();
        QVERIFY(!f.cmdNuovoAnnoFatturazione->isEnabled());
    }

    void notePanelOpensAndClosesKeepingItsText()
    {
        frmBrevalto& f = window();
        // The note panel is 580 twips closed and 2655 open; cmdNota toggles between the two, and
        // Text1's text survives both changes.
        QCOMPARE(f.FrameNota->height(), Twips(580));
        QCOMPARE(f.cmdNota->text(), QString("\u21E9"));
        f.Text1->setText(QStringLiteral("Telefonare al cliente"));
        QTest::mouseClick(f.cmdNota, Qt::LeftButton);
        QCOMPARE(f.FrameNota->height(), Twips(2655));
        QTest::mouseClick(f.cmdNota, Qt::LeftButton);
        QCOMPARE(f.FrameNota->height(), Twips(580));
        QCOMPARE(f.Text1->text(), QString("Telefonare al cliente"));
    }

    void enterMovesToTheNextField_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");   // after leaving: amounts become money, names proper case
        // Amounts become money when the box is left ("12" shows "€ 12,00"), and client names
        // become proper case ("ab" shows "Ab"). Descriptions and the payment note stay as typed.
        QTest::newRow("description to amount") << "PrestazioneSingola_0" << "txtImportoPrestazioni_0" << "ab" << "ab";
        QTest::newRow("amount to next description")
            << "txtImportoPrestazioni_0" << "PrestazioneSingola_1" << "12" << "€ 12,00";
        QTest::newRow("surname to first name") << "txtAnagrafica_5" << "txtNome" << "ab" << "Ab";
        QTest::newRow("first name to fiscal code") << "txtNome" << "txtAnagrafica_0" << "ab" << "Ab";
        QTest::newRow("payment note to client button") << "txtPagamento" << "cmdCercaCliente" << "ab" << "ab";
        QTest::newRow("last amount to rivalsa") << "txtImportoPrestazioni_4" << "CheckRivalsa" << "12" << "€ 12,00";
    }

    void enterMovesToTheNextField()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        frmBrevalto& f = shownInvoiceWindow();
        // Both groups are unlocked, so every source and target box can take the focus.
        f.SbloccaAnagrafica();
        f.SbloccaFattura();
        // A new client typed by hand: the client boxes take the keys.
        f.txtNuovoInserimento->setText(QStringLiteral("NEW"));
        // findChild looks the box up by its object name, the same kind of name the expected focus
        // is compared against.
        auto* box = f.findChild<QWidget*>(from);
        QVERIFY(box);
        box->setFocus();
        // QTRY waits for the focus to arrive through events before any key is sent.
        QTRY_COMPARE(focusName(), from);
        QTest::keyClicks(box, typed);
        // After Return, the focus is compared at once, with no wait.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(focusName(), to);
        // The Enter started no new line.
        if (auto* line = qobject_cast<QLineEdit*>(box))
            QCOMPARE(line->text(), shown);
        else
            QCOMPARE(qobject_cast<MultiLineTextBox*>(box)->text(), shown);
    }

    void enterInARateListLeavesTheListAsItIs()
    {
        frmBrevalto& f = shownInvoiceWindow();
        f.SbloccaFattura();
        f.ComboIVAApplicata->setFocus();
        QTRY_VERIFY(f.ComboIVAApplicata->hasFocus());
        // Typing "22" and pressing Return keeps "22" as the text without adding it to the list:
        // the count stays at the three items "20", "10" and "Esente".
        QTest::keyClicks(f.ComboIVAApplicata, QStringLiteral("22"));
        QTest::keyClick(f.ComboIVAApplicata, Qt::Key_Return);
        QCOMPARE(f.ComboIVAApplicata->currentText(), QString("22"));
        QCOMPARE(f.ComboIVAApplicata->count(), 3);
    }

    void enterPressesAFocusedButton()
    {
        frmBrevalto& f = shownInvoiceWindow();
        f.SbloccaFattura();
        // The spy on clicked shows that Return on a focused button presses it exactly once.
        QSignalSpy clicks(f.cmdCalcola, &QPushButton::clicked);
        f.cmdCalcola->setFocus();
        QTRY_COMPARE(focusName(), QString("cmdCalcola"));
        QTest::keyClick(f.cmdCalcola, Qt::Key_Return);
        QCOMPARE(clicks.count(), 1);
    }

    void tabGoesRoundTheFieldsInOrder()
    {
        frmBrevalto& f = shownInvoiceWindow();
        f.SbloccaAnagrafica();
        f.SbloccaFattura();
        f.MostraRicerca();
        // SbloccaFattura leaves these three disabled, so they are enabled by hand to take their
        // places in the order.
        for (QWidget* w : {static_cast<QWidget*>(f.ComboPercentualeRivalsa), static_cast<QWidget*>(f.ComboRitenuta),
                           static_cast<QWidget*>(f.ComboRitenutaSu)})
            w->setEnabled(true);
        // The chain ends back at cmdNavigazione_0, so a full round is checked. Controls absent
        // from it, such as ComboIVASpeseAnticipate and txtImportoRivalsa, are never reached by
        // Tab.
        const QStringList expected = {
            "cmdNavigazione_0", "cmdNavigazione_1", "cmdNavigazione_2", "cmdNavigazione_3", "DTPicker1",
            "txtAnagrafica_5", "txtNome", "txtAnagrafica_0", "cmdCalcolaCF", "txtAnagrafica_6", "txtAnagrafica_1",
            "txtAnagrafica_2", "txtAnagrafica_3", "txtAnagrafica_4", "cmdCerca", "Combo3", "Combo1", "Text2",
            "PrestazioneSingola_0", "txtImportoPrestazioni_0", "PrestazioneSingola_1", "txtImportoPrestazioni_1",
            "PrestazioneSingola_2", "txtImportoPrestazioni_2", "PrestazioneSingola_3", "txtImportoPrestazioni_3",
            "PrestazioneSingola_4", "txtImportoPrestazioni_4", "CheckRivalsa", "ComboPercentualeRivalsa",
            "ComboIVAApplicata", "CheckSpese", "txtImportoSpeseAnticipate", "CheckRitenuta", "ComboRitenuta",
            "cmdCalcola", "CheckPagamento", "txtPagamento", "cmdCercaCliente", "cmdEliminaFattura",
            "ComboNumeroCliente", "cmdNavigazione_4", "cmdNavigazione_5", "ComboRitenutaSu", "cmdNavigazione_0"};
        f.cmdNavigazione[0]->setFocus();
        QTRY_COMPARE(focusName(), expected.first());
        QStringList visited = {focusName()};
        // Each Tab is sent to whichever widget holds the focus, and the name of the next focus
        // holder is recorded after it.
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << focusName();
        }
        QCOMPARE(visited, expected);
    }

    void tabSkipsWhatIsDisabled()
    {
        frmBrevalto& f = shownInvoiceWindow();
        // Browse mode: the date, the client's buttons and the invoice body cannot take the focus.
        f.cmdNavigazione[3]->setFocus();
        QTRY_COMPARE(focusName(), QString("cmdNavigazione_3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // From cmdNavigazione_3, Tab goes straight to the surname box, passing over DTPicker1.
        QCOMPARE(focusName(), QString("txtAnagrafica_5"));
    }

    void backspaceInTheSearchTextDropsWhatFollowsTheCaret_data()
    {
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("left");
        // Backspace removes the character before the caret and all text after it. "ROSSI" with the
        // caret at 2 keeps "R", and at 5 it keeps "ROSS"; at 0 nothing lies before the caret, so
        // the text stays whole.
        QTest::newRow("caret after RO") << 2 << "R";
        QTest::newRow("caret at the end") << 5 << "ROSS";
        QTest::newRow("caret at the start") << 0 << "ROSSI";
    }

    void backspaceInTheSearchTextDropsWhatFollowsTheCaret()
    {
        QFETCH(int, caret);
        QFETCH(QString, left);
        frmBrevalto& f = shownInvoiceWindow();
        f.MostraRicerca();
        f.Text2->setText(QStringLiteral("ROSSI"));
        f.Text2->setFocus();
        f.Text2->setCursorPosition(caret);
        QTest::keyClick(f.Text2, Qt::Key_Backspace);
        QCOMPARE(f.Text2->text(), left);
        // The caret ends at the end of what is left, or stays at 0 when it started there.
        QCOMPARE(f.Text2->cursorPosition(), caret == 0 ? 0 : int(left.size()));
    }

    void typingIsLimitedButStoredTextsAreNotCut()
    {
        frmBrevalto& f = shownInvoiceWindow();
        f.SbloccaAnagrafica();
        QLineEdit* cap = f.txtAnagrafica[Anagrafica::CAP];
        cap->setFocus();
        // Typing stops at five characters, so "0012345" leaves "00123".
        QTest::keyClicks(cap, QStringLiteral("0012345"));
        QCOMPARE(cap->text(), QString("00123"));
        // setText is not cut to the limit, so all seven digits stay.
        cap->setText(QStringLiteral("1234567"));
        QCOMPARE(cap->text(), QString("1234567"));
        cap->end(false);
        // Backspace still works on the over-long text and leaves six digits, but typing adds
        // nothing while the text is above the limit.
        QTest::keyClick(cap, Qt::Key_Backspace);
        QCOMPARE(cap->text(), QString("123456"));
        QTest::keyClicks(cap, QStringLiteral("9"));
        QCOMPARE(cap->text(), QString("123456"));

        f.SbloccaFattura();
        // The payment note follows the same rule at 250: setText keeps all 250 characters, a typed
        // "b" is refused, and Backspace leaves 249.
        f.txtPagamento->setText(QString(250, QLatin1Char('a')));
        QCOMPARE(f.txtPagamento->text().size(), 250);
        f.txtPagamento->setFocus();
        f.txtPagamento->moveCursor(QTextCursor::End);
        QTest::keyClicks(f.txtPagamento, QStringLiteral("b"));
        QCOMPARE(f.txtPagamento->text().size(), 250);
        QTest::keyClick(f.txtPagamento, Qt::Key_Backspace);
        QCOMPARE(f.txtPagamento->text().size(), 249);
    }

    void closeRecordsetClosesTheSharedOnes()
    {
        frmBrevalto& f = window();
        insertInvoiceRow({{"Numero_Fattura", "1"}});
        rsFatture.Open(QStringLiteral("SELECT * FROM Fatture"));
        rsClienti.Open(QStringLiteral("SELECT * FROM Clienti"));
        rsIntestazione.Open(QStringLiteral("SELECT * FROM DatiIntestazione"));
        rsFattureStampa.Open(QStringLiteral("SELECT * FROM Fatture"));
        // ChiudiRecordset closes all four shared recordsets but leaves cnDatabase open.
        f.ChiudiRecordset();
        QVERIFY(!rsFatture.isOpen());
        QVERIFY(!rsClienti.isOpen());
        QVERIFY(!rsIntestazione.isOpen());
        QVERIFY(!rsFattureStampa.isOpen());
        QVERIFY(cnDatabase.isOpen());
        // A second call, with everything already closed, shows no message.
        f.ChiudiRecordset();
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void asAChildWindowItSitsTopLeftWithAFixedBorder()
    {
        QMdiArea area;
        area.resize(1200, 900);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // addSubWindow wraps the window in a QMdiSubWindow; WA_DeleteOnClose makes closing the
        // frame delete it.
        QMdiSubWindow* frame = area.addSubWindow(&window());
        frame->setAttribute(Qt::WA_DeleteOnClose);
        window().show();
        frame->show();
        QCOMPARE(frame->pos(), QPoint(0, 0));
        QCOMPARE(frame->windowTitle(), QString("Fatture"));
        QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(frame->windowFlags() & Qt::WindowCloseButtonHint);
        // The outer size, frame included, is about the window's own.
        QVERIFY(qAbs(frame->width() - Twips(frmBrevalto::LarghezzaTwips)) <= 10);
        QVERIFY(qAbs(frame->height() - Twips(frmBrevalto::AltezzaTwips)) <= 20);

        // Its "Chiudi" closes the frame and unloads the window.
        QPointer<QMdiSubWindow> watched = frame;
        window().cmdChiudi_Click();
        // Objects posted for deletion are destroyed only when DeferredDelete events are
        // dispatched, so those events are sent before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmBrevalto::isLoaded());
        QVERIFY(watched.isNull());
        QVERIFY(area.subWindowList().isEmpty());
    }

    void closingUnloadsAndTheNextOpeningStartsAfresh()
    {
        insertInvoiceRow({{"Numero_Fattura", "1"}, {"Data_Fattura", "10/01/2024"}, {"Anno", "2024"}});
        // Before closing, the window is set to the new-invoice state, with an unsaved description
        // and rsFatture open.
        frmBrevalto* f = &shownInvoiceWindow();
        f->ImpostaPulsanti(ModoFattura::SalvaFattura);
        f->PulisciFattura();
        f->SbloccaFattura();
        f->PrestazioneSingola[0]->setText(QStringLiteral("non salvata"));
        rsFatture.Open(QStringLiteral("SELECT * FROM Fatture"));
        // Closing succeeds with no message shown and nothing saved (the table still holds one
        // row), and it closes rsFatture.
        QVERIFY(f->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmBrevalto::isLoaded());
        QVERIFY(!rsFatture.isOpen());
        QCOMPARE(invoiceCount(), 1);
        QVERIFY(MsgBoxSeam::shown().isEmpty());

        // The next window() opens afresh on the stored invoice: the unsaved text is gone,
        // navigation is enabled and toolbar button 8 is visible.
        frmBrevalto& again = window();
        QCOMPARE(again.txtNumeroFattura->text(), QString("1 - 2024"));
        QCOMPARE(again.PrestazioneSingola[0]->text(), QString());
        QVERIFY(again.cmdNavigazione[0]->isEnabled());
        QVERIFY(again.ToolbarButton(8)->isVisible());
    }

    // No one-line box of the invoice windows cuts a stored text (Qt's default length is 32,767).
    void noOneLineBoxCutsALongText()
    {
        // The invoice window and the two other windows are each checked with OneLineBoxesThatCut;
        // an empty list means the check passes.
        QCOMPARE(OneLineBoxesThatCut(&window()), QStringList());
        QCOMPARE(OneLineBoxesThatCut(&frmArticoloEsenzione::instance()), QStringList());
        QCOMPARE(OneLineBoxesThatCut(&frmImpostazioni::instance()), QStringList());
    }
};

BREVALTO_TEST_MAIN(TestInvoiceWindow)
#include "tst_invoicewindow.moc"
