// The values an invoice gives the 45 placeholders of its document, and the base template that
// holds them.

#include "support/BaseTestEnv.h"

#include "base/documents/DocumentoRtf.h"
#include "base/documents/SegnapostiFattura.h"

#include <QDir>
#include <QHash>
#include <QTest>

using Colonne = QHash<QString, QString>;
// Registers the hash type so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Colonne)

namespace {
// An invoice with every part: rivalsa, expenses, withholding and payment.
Colonne fattura()
{
    // Rivalsa, Spese, Ritenuta and Check_Pagamento are all "Sì". Only two service lines are
    // filled, so Prestazione3 to 5 and Importo3 to 5 are absent.
    return {
        {"ID", "7"},
        {"Numero_Fattura", "12"},
        {"Anno", "2006"},
        {"Data_Fattura", "04/03/2006"},
        {"Codice_Fiscale", "RSSMRA70A01H501U"},
        {"Partita_IVA", "01234567890"},
        {"Nome", "Mario"},
        {"Cognome_Ragione_Sociale", "Rossi"},
        {"Indirizzo", "Via Roma 1"},
        {"CAP", "00100"},
        {"Provincia", "RM"},
        {"Città", "Roma"},
        {"Prestazione1", "Consulenza"},
        {"Importo1", "€ 1.000,00"},
        {"Prestazione2", "Sopralluogo"},
        {"Importo2", "€ 250,50"},
        {"Rivalsa", "Sì"},
        {"Dicitura_Rivalsa", "Cassa stored"},
        {"Percentuale_Rivalsa", "4"},
        {"Importo_Rivalsa", "€ 50,02"},
        {"Imponibile", "€ 1.300,52"},
        {"Aliquota_IVA", "20"},
        {"Imposta_IVA", "€ 260,10"},
        {"Spese", "Sì"},
        {"IVA_Spese", "0"},
        {"Importo_Spese", "€ 30,00"},
        {"Articolo_Esenzione", "Art. 15"},
        {"Totale_Fattura", "€ 1.590,62"},
        {"Ritenuta", "Sì"},
        {"Percentuale_Ritenuta", "20"},
        {"Ritenuta_Su", "100"},
        {"Importo_Ritenuta", "€ 260,10"},
        {"Importo_Netto", "€ 1.330,52"},
        {"Check_Pagamento", "Sì"},
        {"Pagamento", "Banca X - ABI 01005 CAB 03200 C/C 1234"},
    };
}

Colonne intestazione()
{
    return {
        {"Nome_Azienda", "Studio Bianchi"},
        {"Indirizzo", "Piazza Garibaldi 3, Milano"},
        {"Telefono", "02 123456"},
        {"Fax", "02 654321"},
        {"Codice_Fiscale", "BNCLRA60B41F205X"},
        {"Partita_IVA", "09876543210"},
        {"email", "studio@example.com"},
        {"Descrizione_Attività", "Architettura e urbanistica"},
        {"Banca", "Banca X"},
    };
}

// Takes the columns by value and returns a changed copy, so the shared fixture stays intact.
// Setting "" here differs from senza, which removes the column.
Colonne con(Colonne colonne, const QString& colonna, const QString& valore)
{
    colonne.insert(colonna, valore);
    return colonne;
}

Colonne senza(Colonne colonne, const QString& colonna)
{
    colonne.remove(colonna);
    return colonne;
}

LettoreColonne lettore(const Colonne& colonne)
{
    // The hash is captured by copy. QHash::value returns an empty QString for an absent column, so
    // absent and empty columns both read as "".
    return [colonne](const QString& colonna) { return colonne.value(colonna); };
}

QString valore(const QList<std::pair<QString, QString>>& valori, const QString& segnaposto)
{
    for (const auto& [s, v] : valori) {
        if (s == segnaposto)
            return v;
    }
    // Returns "<missing>" rather than "" so that a placeholder absent from the list is not
    // confused with one whose value is empty.
    return QStringLiteral("<missing>");
}
} // namespace

class TestSegnaposti : public QObject {
    Q_OBJECT

private slots:
    // The placeholders the templates hold, in the order they are replaced.
    void ordine()
    {
        // 45 placeholders, matching the count that valori checks.
        const QStringList attesi = {
            "%Data%", "%NomeDitta%", "%DescrizioneAttività%", "%TelefonoDitta%", "%FaxDitta%", "%e-mail%",
            "%IndirizzoDitta%", "%CodiceFiscaleDitta%", "%PIDitta%", "%NomeCliente%", "%CogRagSoc%",
            "%IndirizzoCliente%", "%CAPCliente%", "%Pro%", "%CittàClt%", "%CodiceFiscaleCliente%", "%PICliente%",
            "%NumeroFattura%", "%Anno%", "%Descrizione1%", "%Descrizione2%", "%Descrizione3%", "%Descrizione4%",
            "%Descrizione5%", "%Importo1%", "%Importo2%", "%Importo3%", "%Importo4%", "%Importo5%", "%IVA%",
            "%ArtEs%", "%Rivalsa%", "%AliquotaRivalsa%", "%ImportoRivalsa%", "%Imponibile%", "%ImpostaIVA%",
            "%TotaleFattura%", "%SpeseAnticipate%", "%ImportoSpeseAnticipate%", "%ImportoRitenutaAcconto%",
            "%RitenutaAcconto%", "%PerRitenuta%", "%TotaleDovuto%", "%Pagamento1%", "%Pagamento2%",
        };
        // The declared list and the pairs produced must have the same order, not just the same
        // members.
        QCOMPARE(SegnapostiFattura(), attesi);
        QStringList dati;
        for (const auto& [s, v] : ValoriSegnapostiFattura(lettore(fattura()), lettore(intestazione()),
                                                          QDate(2006, 3, 5), QStringLiteral("Rivalsa")))
            dati.append(s);
        QCOMPARE(dati, attesi);
    }

    void valori_data()
    {
        QTest::addColumn<Colonne>("fattura");
        QTest::addColumn<Colonne>("intestazione");
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QString>("segnaposto");
        QTest::addColumn<QString>("atteso");

        const Colonne f = fattura();
        const Colonne i = intestazione();
        const QDate d(2006, 3, 5);
        // The date has no zero padding: 5 March 2006 gives "5/3/2006".
        QTest::newRow("date without leading zeros") << f << i << d << "%Data%" << "5/3/2006";
        QTest::newRow("date with two-digit day and month") << f << i << QDate(2006, 12, 31) << "%Data%" << "31/12/2006";
        QTest::newRow("year as stored, no blank") << f << i << d << "%Anno%" << "2006";
        QTest::newRow("number as stored") << f << i << d << "%NumeroFattura%" << "12";
        QTest::newRow("VAT rate with %") << f << i << d << "%IVA%" << "20%";
        // The % is appended to any stored rate, even a non-numeric one.
        QTest::newRow("exempt VAT still gets %") << con(f, "Aliquota_IVA", "Esente") << i << d << "%IVA%" << "Esente%";
        QTest::newRow("rivalsa rate with %") << f << i << d << "%AliquotaRivalsa%" << "4%";
        // An empty rate still gets its %, leaving "%" on its own.
        QTest::newRow("no rivalsa rate: % alone") << con(f, "Percentuale_Rivalsa", "") << i << d << "%AliquotaRivalsa%"
                                                  << "%";
        // The wording comes from the fourth argument, "Cassa previdenza", and not from
        // Dicitura_Rivalsa.
        QTest::newRow("rivalsa wording from the setting, not the invoice") << f << i << d << "%Rivalsa%"
                                                                           << "Cassa previdenza";
        // The text is built from Percentuale_Ritenuta "20" and Ritenuta_Su "100". A rate already
        // ending in % gets a second one.
        QTest::newRow("withholding text") << f << i << d << "%PerRitenuta%" << "20% su 100% Imponibile";
        QTest::newRow("withholding rate with its own %") << con(f, "Percentuale_Ritenuta", "20%") << i << d
                                                         << "%PerRitenuta%" << "20%% su 100% Imponibile";
        QTest::newRow("withholding amount") << f << i << d << "%ImportoRitenutaAcconto%" << "€ 260,10";
        const Colonne senzaRitenuta = con(f, "Ritenuta", "");
        // The caption "Dedotta R.A." stays even when Ritenuta is empty, while the rate text and
        // the amount go blank.
        QTest::newRow("no withholding: Dedotta R.A. all the same") << senzaRitenuta << i << d << "%RitenutaAcconto%"
                                                                   << "Dedotta R.A.";
        QTest::newRow("no withholding: no text") << senzaRitenuta << i << d << "%PerRitenuta%" << "";
        QTest::newRow("no withholding: no amount") << senzaRitenuta << i << d << "%ImportoRitenutaAcconto%" << "";
        QTest::newRow("withholding without rate: no text") << con(f, "Percentuale_Ritenuta", "") << i << d
                                                           << "%PerRitenuta%" << "";
        QTest::newRow("expenses") << f << i << d << "%SpeseAnticipate%" << "Spese Anticipate";
        QTest::newRow("expenses amount") << f << i << d << "%ImportoSpeseAnticipate%" << "€ 30,00";
        QTest::newRow("no expenses: no caption") << con(f, "Spese", "") << i << d << "%SpeseAnticipate%" << "";
        QTest::newRow("no expenses: no amount") << con(f, "Spese", "") << i << d << "%ImportoSpeseAnticipate%" << "";
        QTest::newRow("exemption article") << f << i << d << "%ArtEs%" << "esenti IVA Art. 15";
        QTest::newRow("no exemption article") << con(f, "Articolo_Esenzione", "") << i << d << "%ArtEs%" << "";
        QTest::newRow("payment caption") << f << i << d << "%Pagamento1%" << "Banca d'appoggio: ";
        QTest::newRow("payment text") << f << i << d << "%Pagamento2%" << "Banca X - ABI 01005 CAB 03200 C/C 1234";
        QTest::newRow("no payment: no caption") << con(f, "Pagamento", "") << i << d << "%Pagamento1%" << "";
        QTest::newRow("no payment: no text") << con(f, "Pagamento", "") << i << d << "%Pagamento2%" << "";
        QTest::newRow("telephone") << f << i << d << "%TelefonoDitta%" << "Tel. 02 123456";
        // Prefixes such as "Tel. ", "Fax. " and "C.F. " appear only with a non-empty value.
        QTest::newRow("no telephone, no prefix") << f << con(i, "Telefono", "") << d << "%TelefonoDitta%" << "";
        QTest::newRow("fax") << f << i << d << "%FaxDitta%" << "Fax. 02 654321";
        QTest::newRow("no fax, no prefix") << f << con(i, "Fax", "") << d << "%FaxDitta%" << "";
        QTest::newRow("e-mail") << f << i << d << "%e-mail%" << "e-mail: studio@example.com";
        // Removing the column entirely must give the same empty result as an empty value.
        QTest::newRow("no e-mail, no prefix") << f << senza(i, "email") << d << "%e-mail%" << "";
        QTest::newRow("issuer fiscal code") << f << i << d << "%CodiceFiscaleDitta%" << "C.F. BNCLRA60B41F205X";
        QTest::newRow("no issuer fiscal code") << f << con(i, "Codice_Fiscale", "") << d << "%CodiceFiscaleDitta%" << "";
        QTest::newRow("issuer VAT number") << f << i << d << "%PIDitta%" << "P.I. 09876543210";
        QTest::newRow("no issuer VAT number") << f << con(i, "Partita_IVA", "") << d << "%PIDitta%" << "";
        QTest::newRow("client fiscal code") << f << i << d << "%CodiceFiscaleCliente%" << "C.F. RSSMRA70A01H501U";
        QTest::newRow("no client fiscal code") << senza(f, "Codice_Fiscale") << i << d << "%CodiceFiscaleCliente%" << "";
        QTest::newRow("client VAT number") << f << i << d << "%PICliente%" << "P.I. 01234567890";
        QTest::newRow("no client VAT number") << con(f, "Partita_IVA", "") << i << d << "%PICliente%" << "";
        QTest::newRow("accented column of the client") << f << i << d << "%CittàClt%" << "Roma";
        QTest::newRow("accented column of the letterhead") << f << i << d << "%DescrizioneAttività%"
                                                           << "Architettura e urbanistica";
        QTest::newRow("empty service line") << f << i << d << "%Descrizione3%" << "";
        QTest::newRow("net amount") << f << i << d << "%TotaleDovuto%" << "€ 1.330,52";
        // An empty letterhead hash gives empty letterhead texts, not an error.
        QTest::newRow("no letterhead row: empty texts") << f << Colonne{} << d << "%NomeDitta%" << "";
    }

    void valori()
    {
        QFETCH(Colonne, fattura);
        QFETCH(Colonne, intestazione);
        QFETCH(QDate, data);
        QFETCH(QString, segnaposto);
        QFETCH(QString, atteso);
        const auto valori = ValoriSegnapostiFattura(lettore(fattura), lettore(intestazione), data,
                                                    QStringLiteral("Cassa previdenza"));
        // The full set of 45 values is produced for every data row, whichever columns are empty or
        // missing.
        QCOMPARE(valori.size(), 45);
        QCOMPARE(valore(valori, segnaposto), atteso);
    }

    // The template shipped with the program holds every placeholder in its visible text.
    void modelloStandard()
    {
        const QString percorso = QDir(BaseTestEnv::testDataDir()).filePath(QStringLiteral("../../data/modelli/Standard.doc"));
        DocumentoRtf documento;
        QVERIFY(documento.Apri(percorso));
        // Each placeholder is searched in the visible text of the re-read document, so a
        // placeholder split by formatting codes still counts as present.
        const QString testo = TestoVisibile(LeggiRtf(documento.Documento()));
        for (const QString& segnaposto : SegnapostiFattura())
            QVERIFY2(testo.contains(segnaposto), qPrintable(segnaposto));
    }
};

BREVALTO_BASE_TEST_MAIN(TestSegnaposti)
#include "tst_segnaposti.moc"
