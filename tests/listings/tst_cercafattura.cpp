#include "support/InvoiceWindow.h"
#include "support/ModalDriver.h"
#include "support/TestEnv.h"

#include "base/listings/ModelloElencoFatture.h"
#include "base/platform/Database.h"
#include "invoices/InvoiceRows.h"
#include "listings/frmRisultatiRicercaFatture.h"
#include "platform/FormUtil.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

// The invoice window's search panel: the search mode it sets up, the checks of what was chosen
// and typed, the search of each field within a year, and the invoice chosen among those found
// coming back to the invoice window.
class TestCercaFattura : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    ModalDriver* modal = nullptr;
    QMap<QString, qint64> id;   // fixture invoices by letter
    QString letteraDi(qint64 chiave) const { return id.key(chiave, QStringLiteral("?")); }

    void fattura(const QString& lettera, const QString& anno, const QString& numero, const QString& cognome,
                 const QString& nome, const QString& cf, const QString& piva)
    {
        id[lettera] = insertInvoiceRow({{"Anno", anno},
                                        {"Numero_Fattura", numero},
                                        {"Data_Fattura", QStringLiteral("10/05/") + anno},
                                        {"Cognome_Ragione_Sociale", cognome},
                                        {"Nome", nome},
                                        {"Codice_Fiscale", cf},
                                        {"Partita_IVA", piva}});
    }

    // Chooses a year and a field and types a text, as the user does in the open panel.
    static void scegli(frmBrevalto& f, const QString& anno, const QString& campo, const QString& testo)
    {
        f.Combo3->setCurrentIndex(f.Combo3->findText(anno));
        f.Combo1->setCurrentIndex(f.Combo1->findText(campo));
        f.Text2->clear();
        // QTest types only ASCII keys; other letters arrive as typed text does.
        for (const QChar c : testo) {
            if (c.unicode() < 128)
                QTest::keyClick(f.Text2, char(c.unicode()));
            else
                f.Text2->insert(QString(c));
        }
    }

    // The invoices the results window lists, by letter, in its order.
    QStringList elencate(QWidget* w) const
    {
        auto* r = qobject_cast<frmRisultatiRicercaFatture*>(w);
        QStringList lettere;
        for (int i = 0; r && i < r->Elenco->rowCount(); ++i)
            lettere << letteraDi(r->Elenco->idFattura(i));
        return lettere;
    }

    // The mode and the search panel as the user sees them.
    static QStringList pannello(const frmBrevalto& f)
    {
        QString toolbar;
        for (int i = 1; i <= 8; ++i)
            toolbar += f.ToolbarButton(i)->isVisible() ? '1' : '0';
        auto stato = [](const QWidget* w) { return w->isEnabled() ? QStringLiteral("E") : QStringLiteral("D"); };
        return {f.cmdCerca->text(),
                HasHeightTwips(f.FrameRicerca, 2580)  ? QStringLiteral("open")
                : HasHeightTwips(f.FrameRicerca, 540) ? QStringLiteral("closed")
                                                      : QStringLiteral("?"),
                stato(f.Combo3) + stato(f.Combo1) + stato(f.Text2),
                f.txtNumeroFattura->isReadOnly() ? QStringLiteral("number locked") : QStringLiteral("number open"),
                QStringLiteral("toolbar ") + toolbar,
                QStringLiteral("navigation ") + stato(f.cmdNavigazione[0])};
    }
    static QStringList inRicerca()
    {
        return {"OK", "open", "EEE", "number open", "toolbar 00000100", "navigation D"};
    }
    static QStringList consultazione()
    {
        return {"Cerca Fattura", "closed", "DDD", "number locked", "toolbar 11111111", "navigation E"};
    }

    static QStringList testiMostrati()
    {
        QStringList testi;
        for (const ShownMessage& m : MsgBoxSeam::shown())
            testi << m.text;
        return testi;
    }

    // The invoice window opened on the newest invoice, then set up for a search.
    static frmBrevalto& ricercaAperta()
    {
        frmBrevalto& f = shownInvoiceWindow();
        QTest::mouseClick(f.cmdCerca, Qt::LeftButton);
        return f;
    }

private slots:
    void init()
    {
        env = invoiceTestEnv();
        modal = &env->modal();
        id.clear();
        cnDatabase.beginTransaction();
        fattura("a", "2005", "1", "Rossi", "Mario", "RSSMRA80A01H501U", "01234567890");
        fattura("b", "2006", "1", "D'Angelo", "Nicolò", "DNGNCL80A01H501U", "11111111111");
        fattura("c", "2006", "10", "PERò S.r.l.", "", "", "02222222222");
        fattura("d", "2006", "2", "Rossi", "Anna Maria", "RSSNNM75B41F205X", "");
        fattura("e", "2006", "21", "100% Bio", "", "", "");
        // The same number in the same year as d.
        fattura("g", "2006", "2", "Bianchi", "Luca", "BNCLCU70A01F205Z", "");
        fattura("h", "2007", "1", "Rossi", "Marco", "RSSMRC90C01L219Y", "");
        cnDatabase.commit();
    }

    void cleanup() { env.reset(); }

    void panelAtOpening()
    {
        frmBrevalto& f = shownInvoiceWindow();
        QCOMPARE(pannello(f), consultazione());
        QCOMPARE(f.Combo1->count(), 5);
        QStringList campi;
        for (int i = 0; i < f.Combo1->count(); ++i)
            campi << f.Combo1->itemText(i);
        QCOMPARE(campi, (QStringList{"Numero Fattura", "Codice Fiscale", "Partita IVA", "Nome",
                                     "Cognome/Ragione Sociale"}));
        // The years to the same last year as the date and the listings.
        QCOMPARE(f.Combo3->itemText(0), QString("2004"));
        QCOMPARE(f.Combo3->itemText(f.Combo3->count() - 1), QString("2099"));
        // Nothing is chosen for the user.
        QCOMPARE(f.Combo3->currentText(), QString());
        QCOMPARE(f.Combo1->currentText(), QString());
    }

    // "Cerca Fattura" empties the invoice shown, keeps its number and date, and leaves only the
    // panel and "Annulla" usable.
    void searchModeEmptiesTheInvoice()
    {
        frmBrevalto& f = shownInvoiceWindow();
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(id["h"]));
        const QString numero = f.txtNumeroFattura->text();
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString("Rossi"));

        QTest::mouseClick(f.cmdCerca, Qt::LeftButton);
        QCOMPARE(pannello(f), inRicerca());
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString());
        QCOMPARE(f.txtNome->text(), QString());
        QCOMPARE(f.txtNumeroFattura->text(), numero);
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(id["h"]));
        QVERIFY(!f.cmdNuovaFattura->isEnabled());
        QVERIFY(!f.cmdEliminaFattura->isEnabled());
        QVERIFY(testiMostrati().isEmpty());
    }

    // The first check that fails is said, with the focus on its control, and then "Nessua
    // fattura trovata."; the window stays in its search mode with what was chosen and typed.
    void checks_data()
    {
        QTest::addColumn<QString>("anno");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("fuoco");
        QTest::newRow("nothing chosen") << "" << "" << "" << "Selezionare l'anno." << "Combo3";
        QTest::newRow("field and text without a year")
            << "" << "Nome" << "mario" << "Selezionare l'anno." << "Combo3";
        QTest::newRow("a year alone") << "2006" << "" << "" << "Selezionare il campo di ricerca" << "Combo1";
        QTest::newRow("year and text without a field")
            << "2006" << "" << "rossi" << "Selezionare il campo di ricerca" << "Combo1";
        QTest::newRow("no text")
            << "2006" << "Cognome/Ragione Sociale" << ""
            << "Inserire il testo da cercare o selezionare una voce dall'elenco." << "Text2";
    }

    void checks()
    {
        QFETCH(QString, anno);
        QFETCH(QString, campo);
        QFETCH(QString, testo);
        QFETCH(QString, messaggio);
        QFETCH(QString, fuoco);
        frmBrevalto& f = ricercaAperta();
        scegli(f, anno, campo, testo);
        QTest::mouseClick(f.cmdCerca, Qt::LeftButton);

        QCOMPARE(testiMostrati(), (QStringList{messaggio, "Nessua fattura trovata."}));
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbExclamation));
        QCOMPARE(MsgBoxSeam::shown()[1].icon(), int(vbInformation));
        QCOMPARE(MsgBoxSeam::shown()[1].title, QString("Brevalto 4"));
        QCOMPARE(focusedName(), fuoco);
        QCOMPARE(pannello(f), inRicerca());
        QCOMPARE(f.Combo3->currentText(), anno);
        QCOMPARE(f.Combo1->currentText(), campo);
        QCOMPARE(f.Text2->text(), testo);
        QVERIFY(!frmRisultatiRicercaFatture::isLoaded());
        QVERIFY(modal->seen().isEmpty());
    }

    // Each field within a year, with the user's wildcards, letters in any case and texts that
    // could be taken for SQL; the invoices found newest first.
    void searchEachField_data()
    {
        QTest::addColumn<QString>("anno");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QStringList>("trovate");
        const QString cognome = QStringLiteral("Cognome/Ragione Sociale");
        QTest::newRow("surname") << "2006" << cognome << "rossi" << QStringList{"d"};
        QTest::newRow("surname, another year") << "2005" << cognome << "ROSSI" << QStringList{"a"};
        QTest::newRow("surname with a quote") << "2006" << cognome << "d'angelo" << QStringList{"b"};
        QTest::newRow("accented capital typed small") << "2006" << cognome << "però" << QStringList{"c"};
        QTest::newRow("accented capital typed capital") << "2006" << cognome << "PERÒ" << QStringList{"c"};
        QTest::newRow("a blank") << "2006" << cognome << " " << QStringList{"e", "c"};
        QTest::newRow("percent alone: every invoice of the year")
            << "2006" << cognome << "%" << QStringList{"g", "e", "d", "c", "b"};
        QTest::newRow("percent typed as a wildcard") << "2006" << cognome << "r%s.r" << QStringList{"c"};
        QTest::newRow("underscore") << "2006" << cognome << "r_ss" << QStringList{"d"};
        QTest::newRow("percent sign in the name") << "2006" << cognome << "100%" << QStringList{"e"};
        QTest::newRow("first name") << "2006" << "Nome" << "anna" << QStringList{"d"};
        QTest::newRow("first name, accented") << "2006" << "Nome" << "NICOLÒ" << QStringList{"b"};
        QTest::newRow("fiscal code in lower case") << "2006" << "Codice Fiscale" << "rss" << QStringList{"d"};
        QTest::newRow("VAT number") << "2006" << "Partita IVA" << "0222" << QStringList{"c"};
        QTest::newRow("invoice number") << "2006" << "Numero Fattura" << "1" << QStringList{"e", "c", "b"};
        QTest::newRow("invoice number, another year") << "2007" << "Numero Fattura" << "1" << QStringList{"h"};
    }

    void searchEachField()
    {
        QFETCH(QString, anno);
        QFETCH(QString, campo);
        QFETCH(QString, testo);
        QFETCH(QStringList, trovate);
        frmBrevalto& f = ricercaAperta();
        scegli(f, anno, campo, testo);
        QStringList elenco;
        modal->push([&](QWidget* w) {
            elenco = elencate(w);
            QCOMPARE(w->windowTitle(), QString("Risultati Ricerca Fatture"));
            QCOMPARE(w->findChild<QLabel*>("Label1")->text(),
                     QString("La ricerca ha prodotto più di un risultato. Selezionare quello desiderato e premere "
                             "'Visualizza'"));
            // The year searched, as the search writes it.
            QCOMPARE(w->findChild<QLineEdit*>("txtAnnoDiRicerca")->text(), anno);
            w->close();
        });
        QTest::mouseClick(f.cmdCerca, Qt::LeftButton);

        QCOMPARE(elenco, trovate);
        QVERIFY(testiMostrati().isEmpty());
        // Back in browse mode with the first invoice found, which the list selects from the start.
        QCOMPARE(pannello(f), consultazione());
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(id[trovate.first()]));
        QVERIFY(f.txtAnagrafica[Anagrafica::Cognome]->isReadOnly());
        QVERIFY(!frmRisultatiRicercaFatture::isLoaded());
        QVERIFY(!rsFatture.isOpen());
        // The year, field and text stay for the next search.
        QTest::mouseClick(f.cmdCerca, Qt::LeftButton);
        QCOMPARE(f.Combo3->currentText(), anno);
        QCOMPARE(f.Combo1->currentText(), campo);
        QCOMPARE(f.Text2->text(), testo);
    }

    void nothingFound_data()
    {
        QTest::addColumn<QString>("anno");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("testo");
        QTest::newRow("no such surname") << "2006" << "Cognome/Ragione Sociale" << "Verdi";
        QTest::newRow("found only in another year") << "2006" << "Nome" << "mario";
        QTest::newRow("a year without invoices") << "2010" << "Cognome/Ragione Sociale" << "%";
        QTest::newRow("statement text") << "2006" << "Cognome/Ragione Sociale" << "'; DROP TABLE Fatture;--";
        QTest::newRow("backslash") << "2006" << "Cognome/Ragione Sociale" << "\\";
        QTest::newRow("an accent that is another letter") << "2006" << "Nome" << "nicolo";
    }

    // Nothing found: "Nessua fattura trovata."; the emptied invoice stays, in search mode, until
    // "Annulla" brings back the invoice shown before.
    void nothingFound()
    {
        QFETCH(QString, anno);
        QFETCH(QString, campo);
        QFETCH(QString, testo);
        frmBrevalto& f = ricercaAperta();
        scegli(f, anno, campo, testo);
        QTest::mouseClick(f.cmdCerca, Qt::LeftButton);

        QCOMPARE(testiMostrati(), QStringList{"Nessua fattura trovata."});
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbInformation));
        QCOMPARE(pannello(f), inRicerca());
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString());
        QVERIFY(!frmRisultatiRicercaFatture::isLoaded());
        QCOMPARE(invoiceCount(), 7);

        clickToolbar(f, "Annulla");
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(id["h"]));
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString("Rossi"));
        QCOMPARE(f.cmdCerca->text(), QString("Cerca Fattura"));
        QVERIFY(HasHeightTwips(f.FrameRicerca, 540));
    }

    // A search that cannot be read is said with the database's text, never as "Nessua fattura
    // trovata."; the window stays in its search mode.
    void failingSearch_data()
    {
        QTest::addColumn<QString>("guasto");
        QTest::addColumn<QString>("errore");
        QTest::newRow("table missing") << "table" << "no such table: Fatture";
        QTest::newRow("no database open") << "closed" << "Nessun database aperto.";
    }

    void failingSearch()
    {
        QFETCH(QString, guasto);
        QFETCH(QString, errore);
        frmBrevalto& f = ricercaAperta();
        scegli(f, "2006", "Cognome/Ragione Sociale", "rossi");
        if (guasto == QLatin1String("table"))
            cnDatabase.execute(QStringLiteral("ALTER TABLE Fatture RENAME TO Fatture_vecchie"));
        else
            ChiudiDatabase();
        QTest::mouseClick(f.cmdCerca, Qt::LeftButton);

        QCOMPARE(testiMostrati(), QStringList{"Impossibile cercare le fatture.\r\n" + errore});
        QCOMPARE(MsgBoxSeam::shown()[0].icon(), int(vbCritical));
        QCOMPARE(pannello(f), inRicerca());
        QVERIFY(!frmRisultatiRicercaFatture::isLoaded());
        QVERIFY(modal->seen().isEmpty());
    }

    // The invoice chosen among those found is the one shown, found by its ID: of two invoices
    // with the same number in the same year, the one whose row was chosen.
    void chosenInvoiceComesBack_data()
    {
        QTest::addColumn<QString>("come");
        QTest::addColumn<int>("riga");
        QTest::addColumn<QString>("attesa");
        QTest::newRow("first row, Visualizza at once") << "Visualizza" << 0 << "g";
        QTest::newRow("same year and number, arrow keys") << "keys" << 2 << "d";
        QTest::newRow("same year and number, double click") << "double click" << 2 << "d";
        QTest::newRow("a click, then the close box") << "close box" << 4 << "b";
    }

    void chosenInvoiceComesBack()
    {
        QFETCH(QString, come);
        QFETCH(int, riga);
        QFETCH(QString, attesa);
        frmBrevalto& f = ricercaAperta();
        scegli(f, "2006", "Cognome/Ragione Sociale", "%");
        modal->push([&](QWidget* w) {
            auto* r = qobject_cast<frmRisultatiRicercaFatture*>(w);
            QVERIFY(r);
            QCOMPARE(elencate(w), (QStringList{"g", "e", "d", "c", "b"}));
            QTableView* l = r->ListView1;
            const QRect cella = l->visualRect(l->model()->index(riga, 3));
            if (come == "keys") {
                l->setFocus();
                for (int i = 0; i < riga; ++i)
                    QTest::keyClick(l, Qt::Key_Down);
                QTest::mouseClick(r->cmdVisualizza, Qt::LeftButton);
            } else if (come == "double click") {
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, cella.center());
                QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, cella.center());
            } else if (come == "close box") {
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, cella.center());
                QCOMPARE(r->txtAnnoDiRicerca->text(), QString(" 2006"));
                w->close();
            } else {
                QTest::mouseClick(r->cmdVisualizza, Qt::LeftButton);
            }
        });
        QTest::mouseClick(f.cmdCerca, Qt::LeftButton);

        QCOMPARE(modal->seen(), QStringList{"frmRisultatiRicercaFatture"});
        QCOMPARE(letteraDi(f.txtCurrent_ID->text().toLongLong()), attesa);
        const QMap<QString, QVariant> riga_ = invoiceRow(id[attesa]);
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), riga_.value("Cognome_Ragione_Sociale").toString());
        QCOMPARE(f.txtNome->text(), riga_.value("Nome").toString());
        QCOMPARE(f.txtNumeroFattura->text(), riga_.value("Numero_Fattura").toString() + " - 2006");
        QCOMPARE(pannello(f), consultazione());
    }

    // With no row selected the results window hands no invoice back: the invoice shown before the
    // search comes back, so that no command acts on an invoice that is not on screen.
    void noRowChosen()
    {
        frmBrevalto& f = ricercaAperta();
        scegli(f, "2006", "Cognome/Ragione Sociale", "rossi");
        modal->push([](QWidget* w) {
            auto* r = qobject_cast<frmRisultatiRicercaFatture*>(w);
            QVERIFY(r);
            r->ListView1->clearSelection();
            QTest::mouseClick(r->cmdVisualizza, Qt::LeftButton);
        });
        QTest::mouseClick(f.cmdCerca, Qt::LeftButton);

        QCOMPARE(pannello(f), consultazione());
        QCOMPARE(f.txtCurrent_ID->text(), QString::number(id["h"]));
        QCOMPARE(f.txtNome->text(), QString("Marco"));
        QVERIFY(testiMostrati().isEmpty());
    }

    // The chosen invoice that cannot be read is said; the window shows the invoice it showed
    // before the search, or none at all when that cannot be read either.
    void chosenInvoiceUnreadable()
    {
        frmBrevalto& f = ricercaAperta();
        scegli(f, "2006", "Cognome/Ragione Sociale", "rossi");
        modal->push([](QWidget* w) {
            cnDatabase.execute(QStringLiteral("ALTER TABLE Fatture RENAME TO Fatture_vecchie"));
            ClickButton(w, "cmdVisualizza");
        });
        QTest::mouseClick(f.cmdCerca, Qt::LeftButton);

        QCOMPARE(testiMostrati(), QStringList{"Impossibile leggere la fattura scelta.\r\nno such table: Fatture"});
        QCOMPARE(pannello(f), consultazione());
        QCOMPARE(f.txtCurrent_ID->text(), QString());
        QCOMPARE(f.txtNumeroFattura->text(), QString());
        QCOMPARE(f.txtAnagrafica[Anagrafica::Cognome]->text(), QString());
    }
};

BREVALTO_TEST_MAIN(TestCercaFattura)
#include "tst_cercafattura.moc"
