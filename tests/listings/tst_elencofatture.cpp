#include "support/ColumnHeadings.h"
#include "support/InvoiceWindow.h"
#include "support/ModalDriver.h"
#include "support/TestEnv.h"

#include "base/listings/ModelloElencoFatture.h"
#include "base/platform/Database.h"
#include "invoices/InvoiceRows.h"
#include "listings/FatturaCompleta.h"
#include "listings/frmRisultatiRicercaFatture.h"
#include "listings/frmSelectYear.h"
#include "platform/FormUtil.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

// The listing choice of the invoice window's toolbar, the listings it starts with their totals,
// and the results window: its list, its layout and the invoice chosen there coming back to the
// invoice window.
class TestElencoFatture : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    ModalDriver* modal = nullptr;
    QMap<QString, qint64> id;   // fixture invoices by letter

    QString letteraDi(qint64 chiave) const { return id.key(chiave, QStringLiteral("?")); }

    static frmRisultatiRicercaFatture* risultati(QWidget* w)
    {
        auto* r = qobject_cast<frmRisultatiRicercaFatture*>(w);
        if (!r)
            QTest::qFail("not the results window", __FILE__, __LINE__);
        return r;
    }

    QStringList elencate(const frmRisultatiRicercaFatture* r) const
    {
        QStringList lettere;
        for (int i = 0; i < r->Elenco->rowCount(); ++i)
            lettere << letteraDi(r->Elenco->idFattura(i));
        return lettere;
    }

    // The cells of a row as the list shows them.
    static QStringList celle(const QTableView* l, int riga)
    {
        QStringList c;
        for (int i = 0; i < l->model()->columnCount(); ++i)
            c << l->model()->index(riga, i).data().toString();
        return c;
    }

    // Opens the listing choice from the toolbar, picks `voce` (nothing when empty) and closes the
    // dialog with "OK" or its close box; `risultati` then acts on the results window.
    void scegli(frmBrevalto& f, const QString& voce, bool conOK = true, ModalDriver::Action risultati = {})
    {
        modal->push([voce, conOK](QWidget* w) {
            auto* scelta = w->findChild<QComboBox*>("Combo1");
            QVERIFY(scelta);
            if (!voce.isEmpty()) {
                const int i = scelta->findText(voce);
                QVERIFY2(i >= 0, qPrintable(voce));
                scelta->setCurrentIndex(i);
            }
            if (conOK)
                ClickButton(w, "Command1");
            else
                w->close();
        });
        if (risultati)
            modal->push(risultati);
        clickToolbar(f, "Show");
    }

    static QStringList testiMostrati()
    {
        QStringList testi;
        for (const ShownMessage& m : MsgBoxSeam::shown())
            testi << m.text;
        return testi;
    }

private slots:
    void init()
    {
        env = invoiceTestEnv(QStringLiteral("Cassa previdenza"));
        modal = &env->modal();
        id.clear();
        cnDatabase.beginTransaction();
        id["p"] = insertInvoiceRow({{"Anno", "2005"}, {"Numero_Fattura", "7"}, {"Data_Fattura", "01/12/2005"},
                                    {"Cognome_Ragione_Sociale", "Verdi"}});
        id["q"] = insertInvoiceRow(fatturaCompleta());
        // Rates still stored without their amounts.
        id["r"] = insertInvoiceRow({{"Anno", "2006"}, {"Numero_Fattura", "2"}, {"Data_Fattura", "20/03/2006"},
                                    {"Cognome_Ragione_Sociale", "Rossi"}, {"Percentuale_Rivalsa", "4"},
                                    {"Importo_Rivalsa", ""}, {"Percentuale_Ritenuta", "20"},
                                    {"Importo_Ritenuta", ""}, {"Totale_Fattura", "€ 100,00"}});
        // The same number in the same year as r.
        id["s"] = insertInvoiceRow({{"Anno", "2006"}, {"Numero_Fattura", "2"}, {"Data_Fattura", "21/03/2006"},
                                    {"Cognome_Ragione_Sociale", "Bianchi"}});
        id["t"] = insertInvoiceRow({{"Anno", "2007"}, {"Numero_Fattura", "1"}, {"Data_Fattura", "05/02/2007"},
                                    {"Cognome_Ragione_Sociale", "Neri"}});
        cnDatabase.commit();
    }

    void cleanup() { env.reset(); }

    void choiceAtOpening()
    {
        frmBrevalto& f = shownInvoiceWindow();
        modal->push([](QWidget* w) {
            auto* d = qobject_cast<frmSelectYear*>(w);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QString("Selezionare Anno Fatturazione"));
            QCOMPARE(d->size(), QSize(Twips(4725), Twips(2820)));
            QCOMPARE(d->Label1->text(),
                     QString("Selezionare l'anno del quale si desidera visualizzare l'elenco fatture."));
            QCOMPARE(d->Command1->text(), QString("OK"));
            QCOMPARE(d->Combo1->toolTip(), QString("Anno del quale si desiderano consulatare le fatture"));
            QVERIFY(!d->Picture1->pixmap().isNull());
            QCOMPARE(d->Shape1->geometry(), TwipsRect(120, 120, 4455, 615));
            QStringList voci;
            for (int i = 0; i < d->Combo1->count(); ++i)
                voci << d->Combo1->itemText(i);
            QCOMPARE(voci.mid(0, 5), (QStringList{"Annulla", "Elenca tutte le fatture",
                                                  "Elenca fatture anno corrente", "2004", "2005"}));
            // The years to the same last year as the search offers, not only to 2020.
            QVERIFY(voci.contains("2021"));
            QCOMPARE(voci.last(), QString("2099"));
            QCOMPARE(voci.size(), 3 + 96);
            // Nothing chosen, and the choice is where the keyboard is.
            QCOMPARE(d->Combo1->currentText(), QString());
            QCOMPARE(QApplication::focusWidget(), d->Combo1);
            w->close();
        });
        clickToolbar(f, "Show");
        QCOMPARE(modal->seen(), QStringList{"frmSelectYear"});
        QVERIFY(!frmSelectYear::isLoaded());
    }

    // Each listing with its caption, heading and total, newest invoice first, whichever way the
    // choice is closed.
    void listings_data()
    {
        QTest::addColumn<QString>("voce");
        QTest::addColumn<bool>("conOK");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("intestazione");
        QTest::addColumn<QStringList>("elencate");
        QTest::newRow("every invoice") << "Elenca tutte le fatture" << true << "Tabella Fatture" << "Elenco Fatture"
                                       << QStringList{"t", "s", "r", "q", "p"};
        QTest::newRow("current billing year")
            << "Elenca fatture anno corrente" << true << "Tabella Fatture (anno  2007)"
            << "Elenco Fatture dell'anno  2007 - Totale Fatture:  1" << QStringList{"t"};
        QTest::newRow("a year") << "2006" << true << "Tabella Fatture (anno  2006)"
                                << "Elenco Fatture dell'anno  2006 - Totale Fatture:  3"
                                << QStringList{"s", "r", "q"};
        QTest::newRow("a year, closed with the close box")
            << "2005" << false << "Tabella Fatture (anno  2005)"
            << "Elenco Fatture dell'anno  2005 - Totale Fatture:  1" << QStringList{"p"};
        QTest::newRow("a year without invoices")
            << "2010" << true << "Tabella Fatture (anno  2010)"
            << "Elenco Fatture dell'anno  2010 - Totale Fatture:  0" << QStringList{};
    }

    void listings()
    {
        QFETCH(QString, voce);
        QFETCH(bool, conOK);
        QFETCH(QString, titolo);
        QFETCH(QString, intestazione);
        QFETCH(QStringList, elencate);
        frmBrevalto& f = shownInvoiceWindow();
        QStringList viste;
        scegli(f, voce, conOK, [&](QWidget* w) {
            frmRisultatiRicercaFatture* r = risultati(w);
            QVERIFY(r);
            QCOMPARE(r->windowTitle(), titolo);
            QCOMPARE(r->Label1->text(), intestazione);
            viste = this->elencate(r);
            // The listing choice waits behind the results window.
            QVERIFY(frmSelectYear::isLoaded() && frmSelectYear::instance().isVisible());
            w->close();
        });

        QCOMPARE(modal->seen(), (QStringList{"frmSelectYear", "frmRisultatiRicercaFatture"}));
        QCOMPARE(viste, elencate);
        QVERIFY(!frmSelectYear::isLoaded());
        QVERIFY(!frmRisultatiRicercaFatture::isLoaded());
        QVERIFY(testiMostrati().isEmpty());
        // The invoice of the first row is shown; with no row, the window keeps its invoice.
        const QString attesa = elencate.isEmpty() ? QStringLiteral("t") : elencate.first();
        QCOMPARE(letteraDi(f.txtCurrent_ID->text().toLongLong()), attesa);
    }

    void nothingListed_data()
    {
        QTest::addColumn<QString>("voce");
        QTest::addColumn<bool>("conOK");
        QTest::newRow("Annulla") << "Annulla" << true;
        QTest::newRow("nothing chosen") << "" << true;
        QTest::newRow("nothing chosen, close box") << "" << false;
    }

    void nothingListed()
    {
        QFETCH(QString, voce);
        QFETCH(bool, conOK);
        frmBrevalto& f = shownInvoiceWindow();
        scegli(f, voce, conOK);
        QCOMPARE(modal->seen(), QStringList{"frmSelectYear"});
        QVERIFY(!frmRisultatiRicercaFatture::isLoaded());
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(id["t"]));
    }

    // A listing that cannot be read is said with the database's text: never an empty list with a
    // total of 0.
    void failingListing_data()
    {
        QTest::addColumn<QString>("voce");
        QTest::newRow("every invoice") << "Elenca tutte le fatture";
        QTest::newRow("a year") << "2006";
    }

    void failingListing()
    {
        QFETCH(QString, voce);
        frmBrevalto& f = shownInvoiceWindow();
        cnDatabase.execute(QStringLiteral("ALTER TABLE Fatture RENAME TO Fatture_vecchie"));
        scegli(f, voce);
        QCOMPARE(modal->seen(), QStringList{"frmSelectYear"});
        QCOMPARE(testiMostrati(), QStringList{"Impossibile elencare le fatture.\r\nno such table: Fatture"});
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        QVERIFY(!frmRisultatiRicercaFatture::isLoaded());
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(id["t"]));
    }

    // The list: 27 columns one inch wide under their headers, the rivalsa's with the wording of
    // the moment, each cell the stored text, the rates shown only with their amounts.
    void listContents()
    {
        frmBrevalto& f = shownInvoiceWindow();
        scegli(f, "2006", true, [this](QWidget* w) {
            frmRisultatiRicercaFatture* r = risultati(w);
            QVERIFY(r);
            QTableView* l = r->ListView1;
            QAbstractItemModel* m = l->model();
            QCOMPARE(m->columnCount(), 27);
            QStringList intestazioni;
            for (int c = 0; c < 27; ++c) {
                intestazioni << m->headerData(c, Qt::Horizontal).toString();
                QCOMPARE(l->columnWidth(c), Twips(1440));
            }
            QCOMPARE(intestazioni,
                     (QStringList{"n° fattura",    "Anno",          "Data",           "Cognome / Rag. Sociale",
                                  "Nome",          "C.F.",          "P.I.",           "Prestazione 1",
                                  "Importo 1",     "Prestazione 2", "Importo 2",      "Prestazione 3",
                                  "Importo 3",     "Prestazione 4", "Importo 4",      "Prestazione 5",
                                  "Importo 5",     "% Cassa previdenza", "Cassa previdenza", "Imponibile",
                                  "% IVA",         "Imposta IVA",   "Spese Anticipate", "Totale",
                                  "% Dedotta R.A.", "Dedotta R.A.", "Importo Netto"}));
            QCOMPARE(elencate(r), (QStringList{"s", "r", "q"}));
            const QStringList attese = celleCompleta();
            const QStringList riga = celle(l, 2);
            for (int c = 0; c < 27; ++c) {
                QVERIFY2(riga[c] == attese[c], qPrintable(QStringLiteral("cell %1: %2").arg(c + 1).arg(riga[c])));
                // Texts on the left, amounts and rates on the right.
                const bool destra = c == 8 || c == 10 || c == 12 || c == 14 || c >= 16;
                QCOMPARE(Qt::Alignment(m->index(2, c).data(Qt::TextAlignmentRole).toInt())
                             & Qt::AlignHorizontal_Mask,
                         destra ? Qt::AlignRight : Qt::AlignLeft);
            }
            const QStringList senzaImporti = celle(l, 1);
            QCOMPARE(senzaImporti[17], QString());
            QCOMPARE(senzaImporti[24], QString());
            QCOMPARE(senzaImporti[23], QString("€ 100,00"));
            QCOMPARE(celle(l, 0).mid(0, 4), (QStringList{"2", "2006", "21/03/2006", "Bianchi"}));
            w->close();
        });
        QCOMPARE(modal->seen(), (QStringList{"frmSelectYear", "frmRisultatiRicercaFatture"}));
    }

    // Every heading readable in its one-inch column, also a long rivalsa wording: a heading that
    // does not fit keeps its start and ends with an ellipsis, and shows whole in its tooltip, so
    // that the rivalsa's rate and amount can be told apart.
    void headingsReadable()
    {
        Holders().txtProfessione->setText(QStringLiteral("Contributo Cassa Forense"));
        frmBrevalto& f = shownInvoiceWindow();
        scegli(f, "Elenca tutte le fatture", true, [](QWidget* w) {
            frmRisultatiRicercaFatture* r = risultati(w);
            QVERIFY(r);
            QHeaderView* header = r->ListView1->horizontalHeader();
            QCOMPARE(header->model()->headerData(17, Qt::Horizontal).toString(), QString("% Contributo Cassa Forense"));
            expectReadableHeadings(header);
            if (QTest::currentTestFailed())
                return;
            const QMap<int, DrawnHeading> drawn = drawnHeadings(header);
            QVERIFY(drawn[17].text.startsWith("% "));
            QVERIFY(!drawn[18].text.startsWith("% "));
            w->close();
        });
        QCOMPARE(modal->seen(), (QStringList{"frmSelectYear", "frmRisultatiRicercaFatture"}));
    }

    // The choice: the first row is selected from the start; Enter and Esc close nothing, clicking
    // a header sorts nothing; a click writes the row's year with its blank.
    void choosing()
    {
        frmBrevalto& f = shownInvoiceWindow();
        scegli(f, "Elenca tutte le fatture", true, [this](QWidget* w) {
            frmRisultatiRicercaFatture* r = risultati(w);
            QVERIFY(r);
            QTableView* l = r->ListView1;
            QCOMPARE(l->selectionModel()->selectedRows().value(0).row(), 0);
            QVERIFY(!r->cmdVisualizza->isDefault());
            QVERIFY(!r->cmdVisualizza->autoDefault());
            l->setFocus();
            QTest::keyClick(l, Qt::Key_Return);
            QTest::keyClick(l, Qt::Key_Escape);
            QVERIFY(r->isVisible());

            QVERIFY(!l->horizontalHeader()->sectionsClickable());
            QVERIFY(!l->isSortingEnabled());
            const QHeaderView* h = l->horizontalHeader();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(3) + 5, 5));
            QCOMPARE(elencate(r), (QStringList{"t", "s", "r", "q", "p"}));

            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->model()->index(4, 0)).center());
            QCOMPARE(r->txtAnnoDiRicerca->text(), QString(" 2005"));
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->model()->index(1, 0)).center());
            QCOMPARE(r->txtAnnoDiRicerca->text(), QString(" 2006"));
            // The keyboard moves the choice on: of the two invoices numbered 2 in 2006, the one
            // of the row reached.
            QTest::keyClick(l, Qt::Key_Down);
            QTest::mouseClick(r->cmdVisualizza, Qt::LeftButton);
        });
        QCOMPARE(letteraDi(f.txtCurrent_ID->text().toLongLong()), QString("r"));
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString("Rossi"));
        QCOMPARE(f.txtNumeroFattura->text(), QString("2 - 2006"));
        // Browsing, as before the listing.
        QCOMPARE(f.cmdNuovaFattura->text(), QString("Nuova Fattura"));
        QVERIFY(f.cmdNavigazione[0]->isEnabled());
        QVERIFY(!rsFatture.isOpen());
    }

    // The list follows the window's size; a window too small for it leaves it as it was while the
    // button keeps to the corner.
    void layout()
    {
        frmBrevalto& f = shownInvoiceWindow();
        scegli(f, "2006", true, [](QWidget* w) {
            frmRisultatiRicercaFatture* r = risultati(w);
            QVERIFY(r);
            const QSize cornice = SpessoreCornice(r);
            auto esterno = [&](int larghezza, int altezza) {
                r->resize(QSize(Twips(larghezza), Twips(altezza)) - cornice);
                QCoreApplication::processEvents();
            };
            esterno(9000, 6000);
            int wt = LarghezzaEsterna(r);
            int ht = AltezzaEsterna(r);
            QCOMPARE(r->ListView1->geometry(), TwipsRect(80, 460, wt - 300, ht - 1600));
            QCOMPARE(r->cmdVisualizza->geometry(), QRect(Twips(wt - 1560), Twips(ht - 940), Twips(1335), Twips(375)));
            const QRect lista = r->ListView1->geometry();
            esterno(3000, 1200);
            wt = LarghezzaEsterna(r);
            ht = AltezzaEsterna(r);
            QCOMPARE(r->ListView1->geometry(), lista);
            QCOMPARE(r->cmdVisualizza->pos(), QPoint(Twips(wt - 1560), Twips(ht - 940)));
            w->close();
        });
    }
};

BREVALTO_TEST_MAIN(TestElencoFatture)
#include "tst_elencofatture.moc"
