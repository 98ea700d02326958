/*
 * Tests the client register rules as plain functions, with no window and no database: each
 * data-driven slot feeds rows of input to one rule and compares its result. cliente() builds a
 * client that passes every check and then applies the overrides a row asks for. checks() hands
 * ControllaCliente a lookup lambda that answers from the row's list of registered codes instead of
 * a database and records every code it is asked about. failingLookup makes that lambda throw, to
 * show that the DbError reaches the caller.
 */
#include "support/BaseTestEnv.h"
#include "support/CodeBlanks.h"

#include "base/clients/RegoleCliente.h"
#include "base/platform/Database.h"

#include <QMap>
#include <QTest>

// The rules of the client register without a window: the case of each field, the checks before
// storing, the keys each box takes, the search pattern and the client number.
class TestRegoleCliente : public QObject {
    Q_OBJECT

    // A client that passes every check; `cambia` overrides some of its fields ("a=b;c=d").
    static Cliente cliente(const QString& cambia)
    {
        // The default client has a fiscal code and an empty VAT number, so clearing the fiscal
        // code leaves it with no code at all.
        QMap<QString, QString> c = {{"Cognome_Ragione_Sociale", "Rossi"}, {"Nome", "Mario"},
                                    {"Codice_Fiscale", "RSSMRA80A01H501U"}, {"Partita_IVA", ""},
                                    {"Indirizzo", "Via Roma 1"}, {"CAP", "00100"}, {"Provincia", "RM"},
                                    {"Città", "Roma"}};
        // SkipEmptyParts lets "" mean no change and tolerates a trailing ';'.
        for (const QString& coppia : cambia.split(';', Qt::SkipEmptyParts)) {
            // The split happens at the first '=', so "Codice_Fiscale=" sets that field to empty
            // and a value may itself hold '='.
            const int uguale = coppia.indexOf('=');
            c[coppia.left(uguale)] = coppia.mid(uguale + 1);
        }
        Cliente record;
        // QMap iterates in key order, so imposta is called field by field in alphabetical order.
        for (auto it = c.cbegin(); it != c.cend(); ++it)
            record.imposta(it.key(), it.value());
        return record;
    }

private slots:
    void formOfEachField_data()
    {
        QTest::addColumn<QString>("colonna");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("forma");
        QTest::newRow("fiscal code") << "Codice_Fiscale" << "rssmra80a01h501u" << "RSSMRA80A01H501U";
        QTest::newRow("VAT number") << "Partita_IVA" << "it0123" << "IT0123";
        QTest::newRow("postal code") << "CAP" << "ab1" << "AB1";
        QTest::newRow("province") << "Provincia" << "rm" << "RM";
        // Address, town and notes get a capital only at the start of each word. A word starts
        // after a blank or a line break, but not after an apostrophe, hyphen or slash
        // ("D'annunzio", "12/b").
        QTest::newRow("address in capitals") << "Indirizzo" << "VIA D'ANNUNZIO 12/B" << "Via D'annunzio 12/b";
        QTest::newRow("address hyphen") << "Indirizzo" << "piazza santa-maria" << "Piazza Santa-maria";
        // Double blanks are kept and the accented capital becomes È followed by lower case.
        QTest::newRow("town accented") << "Città" << "ÈRBA  sul LAGO" << "Èrba  Sul Lago";
        QTest::newRow("notes, line break") << "Appunti" << "PAGA\r\nA 30 GIORNI" << "Paga\r\nA 30 Giorni";
        // Surname, first name and e-mail come back exactly as typed.
        QTest::newRow("surname as typed") << "Cognome_Ragione_Sociale" << "d'AMICO s.r.l." << "d'AMICO s.r.l.";
        QTest::newRow("first name as typed") << "Nome" << "mARIO" << "mARIO";
        QTest::newRow("e-mail as typed") << "email" << "Rossi@Example.ORG" << "Rossi@Example.ORG";
        // ß stays ß instead of becoming "SS", so the result has as many characters as the input.
        QTest::newRow("sharp s keeps its length") << "Codice_Fiscale" << "straße" << "STRAßE";
    }

    void formOfEachField()
    {
        QFETCH(QString, colonna);
        QFETCH(QString, testo);
        QFETCH(QString, forma);
        QCOMPARE(FormaCampoCliente(colonna, testo), forma);
    }

    void checks_data()
    {
        QTest::addColumn<bool>("nuovo");
        QTest::addColumn<QString>("cambia");
        QTest::addColumn<QString>("registrati");   // codes already in the register
        QTest::addColumn<QString>("messaggio");     // empty: every check passes
        QTest::addColumn<QString>("colonna");

        const QString codici = "Inserire Codice Fiscale o Partita IVA del Cliente.";
        const QString cfPresente = "Il Codice Fiscale che si sta cercando di inserire è già presente nel database.";
        const QString piPresente = "La Partita IVA che si sta cercando di inserire è già presente nel database.";
        const QString cap = "Il CAP inserito non è valido. Controllare il CAP";
        // Every case runs twice, as a new client and as a change, with rows named like "new: all
        // good".
        for (bool nuovo : {true, false}) {
            const char* tipo = nuovo ? "new" : "edit";
            auto riga = [&](const char* nome) -> QTestData& { return QTest::addRow("%s: %s", tipo, nome); };
            // An empty message and column mean that ControllaCliente returned no error.
            riga("all good") << nuovo << "" << "" << "" << "";
            // Clearing the fiscal code while the VAT number is already empty leaves no code, and
            // the error points at Codice_Fiscale.
            riga("no codes") << nuovo << "Codice_Fiscale=" << "" << codici << "Codice_Fiscale";
            riga("VAT number only") << nuovo << "Codice_Fiscale=;Partita_IVA=01234567890" << "" << "" << "";
            // Blanks count as a code for a new client only.
            riga("blank codes") << nuovo << "Codice_Fiscale=   ;Partita_IVA= " << ""
                                << (nuovo ? QString() : codici) << (nuovo ? QString() : QString("Codice_Fiscale"));
            // Each (name, character) pair from codeBlanks() repeats the blank-codes row with that
            // character, twice as the fiscal code and once as the VAT number, expecting the same
            // outcome.
            for (const auto& [nome, bianco] : codeBlanks())
                QTest::addRow("%s: codes of %s alone", tipo, nome)
                    << nuovo << QStringLiteral("Codice_Fiscale=%1%1;Partita_IVA=%1").arg(bianco) << ""
                    << (nuovo ? QString() : codici) << (nuovo ? QString() : QString("Codice_Fiscale"));
            riga("surname of blanks") << nuovo << "Cognome_Ragione_Sociale=  " << ""
                                      << "Inserire il Cognome o Ragione Sociale del Cliente." << "Cognome_Ragione_Sociale";
            riga("no address") << nuovo << "Indirizzo=" << "" << "Inserire l'Indirizzo." << "Indirizzo";
            // A CAP of one blank counts as missing, not as invalid.
            riga("no postal code") << nuovo << "CAP= " << "" << "Inserire il CAP." << "CAP";
            // Four digits are refused, yet "0010 " with a blank passes, so the length check counts
            // the CAP as typed.
            riga("postal code of four") << nuovo << "CAP=0010" << "" << cap << "CAP";
            riga("postal code of four and a blank") << nuovo << "CAP=0010 " << "" << "" << "";
            riga("no province") << nuovo << "Provincia=" << "" << "Inserire la Provincia." << "Provincia";
            // A one-letter province gets the same message as a missing one.
            riga("province of one letter") << nuovo << "Provincia=R" << "" << "Inserire la Provincia." << "Provincia";
            riga("no town") << nuovo << "Città= " << "" << "Inserire la Città." << "Città";
            // The first failing check wins.
            riga("address and town missing") << nuovo << "Indirizzo=;Città=" << "" << "Inserire l'Indirizzo."
                                             << "Indirizzo";
            // For a change, "registered" means held by another client.
            riga("fiscal code registered") << nuovo << "" << "RSSMRA80A01H501U" << cfPresente << "Codice_Fiscale";
            // Only the VAT number is registered here, so the fiscal code lookup answers no and the
            // VAT lookup answers yes.
            riga("VAT number registered") << nuovo << "Partita_IVA=01234567890" << "01234567890" << piPresente
                                          << "Partita_IVA";
            // The registered-code check runs before the surname check, so the duplicate code is
            // reported even though the surname is missing.
            riga("registered code before a missing surname")
                << nuovo << "Cognome_Ragione_Sociale=" << "RSSMRA80A01H501U" << cfPresente << "Codice_Fiscale";
        }
    }

    void checks()
    {
        QFETCH(bool, nuovo);
        QFETCH(QString, cambia);
        QFETCH(QString, registrati);
        QFETCH(QString, messaggio);
        QFETCH(QString, colonna);
        const Cliente c = cliente(cambia);
        QStringList chiesti;
        const auto esiste = [&](const QString& col, const QString& testo) {
            chiesti << col + '=' + testo;
            // An empty registrati list splits into one empty string, so a lookup of an empty code
            // would answer true. The loop below proves no such lookup is made.
            return registrati.split(',').contains(testo);
        };
        // Nuovo and Modifica select how blank codes are judged, as the "blank codes" rows show.
        const std::optional<ErroreCliente> errore =
            ControllaCliente(nuovo ? ControlloCliente::Nuovo : ControlloCliente::Modifica, c, esiste);
        QCOMPARE(errore ? errore->messaggio : QString(), messaggio);
        QCOMPARE(errore ? errore->colonna : QString(), colonna);
        // Only the codes the client has are looked up.
        for (const QString& chiesto : chiesti)
            QVERIFY2(!chiesto.endsWith('='), qPrintable(chiesto));
    }

    // A lookup that cannot run decides nothing: its error passes through.
    void failingLookup()
    {
        for (ControlloCliente tipo : {ControlloCliente::Nuovo, ControlloCliente::Modifica}) {
            const auto nonRisponde = [](const QString&, const QString&) -> bool { throw DbError("database is locked"); };
            // cliente("") has a fiscal code, so the lookup is reached and its exception must pass
            // out of ControllaCliente for both kinds of check.
            QVERIFY_THROWS_EXCEPTION(DbError, ControllaCliente(tipo, cliente(""), nonRisponde));
        }
    }

    void deleteQuestion()
    {
        // Emptied fields leave only the " - " between them, lines end in CR LF, and the last data
        // line joins address, CAP, province and town with " - ".
        QCOMPARE(DomandaEliminazioneCliente(cliente("Nome=;Codice_Fiscale=;Indirizzo=Via dell'Orso 2")),
                 QString("Dati Cliente:\r\n - \r\nVia dell'Orso 2 - 00100 - RM - Roma\r\n\r\n"
                         "Sei sicuro di voler cancellare questo Cliente?"));
    }

    void keys_data()
    {
        QTest::addColumn<QString>("colonna");
        QTest::addColumn<QString>("carattere");
        QTest::addColumn<int>("cursore");
        QTest::addColumn<bool>("preso");
        QTest::newRow("CAP digit") << "CAP" << "7" << 0 << true;
        QTest::newRow("CAP letter") << "CAP" << "a" << 0 << false;
        QTest::newRow("CAP blank") << "CAP" << " " << 0 << false;
        // "\b" is the Backspace character, accepted in CAP and province wherever the cursor is.
        QTest::newRow("CAP Backspace") << "CAP" << "\b" << 3 << true;
        QTest::newRow("province letter") << "Provincia" << "r" << 0 << true;
        QTest::newRow("province digit") << "Provincia" << "5" << 0 << false;
        QTest::newRow("province Backspace") << "Provincia" << "\b" << 1 << true;
        QTest::newRow("VAT digit inside") << "Partita_IVA" << "3" << 5 << true;
        QTest::newRow("VAT letter") << "Partita_IVA" << "I" << 0 << false;
        // A VAT digit is refused at cursor 11, and so is Backspace, but both are accepted at 10
        // and a digit again at 12.
        QTest::newRow("VAT twelfth digit") << "Partita_IVA" << "3" << 11 << false;
        QTest::newRow("VAT Backspace at the twelfth place") << "Partita_IVA" << "\b" << 11 << false;
        QTest::newRow("VAT Backspace inside") << "Partita_IVA" << "\b" << 10 << true;
        QTest::newRow("VAT digit beyond") << "Partita_IVA" << "3" << 12 << true;
        QTest::newRow("surname anything") << "Cognome_Ragione_Sociale" << "7" << 0 << true;
    }

    void keys()
    {
        QFETCH(QString, colonna);
        QFETCH(QString, carattere);
        QFETCH(int, cursore);
        QFETCH(bool, preso);
        // Each row holds a single character, passed with the cursor position.
        QCOMPARE(TastoAccettatoCliente(colonna, carattere.at(0), cursore), preso);
    }

    void searchPattern_data()
    {
        QTest::addColumn<QString>("voce");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("colonna");
        QTest::addColumn<QString>("modello");
        // Fiscal code and VAT number text is upper-cased and wrapped in '%' for a LIKE search.
        QTest::newRow("fiscal code") << "Codice Fiscale" << "rss" << "Codice_Fiscale" << "%RSS%";
        QTest::newRow("VAT number") << "Partita IVA" << "it01" << "Partita_IVA" << "%IT01%";
        // Surname and first name keep their case, their trailing blank and any '%' or '_' typed,
        // which then act as LIKE wildcards.
        QTest::newRow("surname") << "Cognome/Ragione Sociale" << "d'Am%co " << "Cognome_Ragione_Sociale"
                                 << "%d'Am%co %";
        QTest::newRow("first name") << "Nome" << "ma_io" << "Nome" << "%ma_io%";
    }

    void searchPattern()
    {
        QFETCH(QString, voce);
        QFETCH(QString, testo);
        QFETCH(QString, colonna);
        QFETCH(QString, modello);
        QCOMPARE(ColonnaRicercaClienti(voce), colonna);
        QCOMPARE(ModelloRicercaClienti(voce, testo), modello);
        // Each search item tested must also be one that VociRicercaClienti offers.
        QVERIFY(VociRicercaClienti().contains(voce));
    }

    void clientNumber_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<qint32>("numero");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("small") << "7" << 7;
        // 40000 checks that the number is not held in 16 bits.
        QTest::newRow("beyond 16 bits") << "40000" << 40000;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        // 4294967303 is 2^32 + 7. It gives 0, not 7, so an overflowing number does not wrap.
        QTest::newRow("beyond 32 bits") << "4294967303" << 0;
    }

    void clientNumber()
    {
        QFETCH(QString, testo);
        QFETCH(qint32, numero);
        QCOMPARE(NumeroClienteDaTesto(testo), numero);
    }
};

BREVALTO_BASE_TEST_MAIN(TestRegoleCliente)
#include "tst_regolecliente.moc"
