/*
 * Exercises the invoice calculation through CalcolaFattura, BaseRitenuta and LeggiAliquota by
 * filling a DatiCalcolo, passing it with an ImpostazioniCalcolo, and comparing each optional
 * output text of the RisultatoCalcolo with expected euro amounts. Most cases start from esempio()
 * and change one input, so every expected figure can be traced from the same worked invoice. A
 * settings object built by impostazioni() counts how often the calculation asks for the include
 * option, and several tests check that count. Tests near the end call CalcolaFattura with no
 * settings, so the options come from the stored settings and the main window's holders. Each test
 * function runs with its own TestEnv, built in init() and destroyed in cleanup().
 */
#include "support/TestEnv.h"

#include "base/invoices/CalcoloFattura.h"
#include "base/platform/AppInfo.h"
#include "base/platform/Settings.h"
#include "invoices/frmBrevalto.h"
#include "invoices/frmImpostazioni.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

using Uscita = std::optional<QString> RisultatoCalcolo::*;
using Entrata = QString DatiCalcolo::*;

namespace {
// Lines of € 1.000,00 and € 250,50; rivalsa at "4"; VAT "20"; advances of € 30,00 at VAT "0";
// withholding at "20" on "100".
DatiCalcolo esempio()
{
    // The lines add up to 1.250,50. Rivalsa at 4 is 50,02, which makes a taxable amount of
    // 1.300,52. VAT at 20 is 260,104, shown as 260,10. The total is 1.300,52 + 260,10 + 30,00 =
    // 1.590,62.
    DatiCalcolo d;
    // The service amounts always take five entries, and empty texts count as no line.
    d.txtImportoPrestazioni = {"€ 1.000,00", "€ 250,50", "", "", ""};
    d.CheckRivalsa = true;
    d.ComboPercentualeRivalsa = "4";
    d.ComboIVAApplicata = "20";
    d.CheckSpese = true;
    d.txtImportoSpeseAnticipate = "€ 30,00";
    d.ComboIVASpeseAnticipate = "0";
    d.CheckRitenuta = true;
    d.ComboRitenuta = "20";
    d.ComboRitenutaSu = "100";
    return d;
}

// One line, no options: the plainest invoice.
DatiCalcolo riga(const QString& importo, const QString& iva)
{
    // Index 0 is set directly, so txtImportoPrestazioni must already hold five entries; the
    // rivalsa, advances and withholding flags keep the values DatiCalcolo is built with.
    DatiCalcolo d;
    d.txtImportoPrestazioni[0] = importo;
    d.ComboIVAApplicata = iva;
    return d;
}

// The include option is given as a callable rather than a bool so that each read of it can be
// counted; pass letture only where the number of reads is checked.
ImpostazioniCalcolo impostazioni(bool includi, bool escludi, int* letture = nullptr)
{
    ImpostazioniCalcolo i;
    // The lambda captures letture by value, so the counter it points to must outlive every
    // calculation made with these settings.
    i.includiRivalsaRA = [includi, letture] {
        if (letture)
            ++*letture;
        return includi;
    };
    i.escludiRivalsaImponibile = escludi;
    // The professione text is placed into the rivalsa error message; unreadableAmountsAreReported
    // overrides it to check the wording.
    i.professione = "Rivalsa";
    return i;
}

// The table maps the name of each RisultatoCalcolo output to its member pointer, so a test can
// loop over every output or pick one by name from its data rows. The names match the ones used in
// the "scritti" columns.
const QList<std::pair<const char*, Uscita>>& uscite()
{
    // A QList is used rather than a hash so that the outputs keep this order when failures are
    // reported by name.
    static const QList<std::pair<const char*, Uscita>> all = {
        {"txtImportoRivalsa", &RisultatoCalcolo::txtImportoRivalsa},
        {"txtImponibile", &RisultatoCalcolo::txtImponibile},
        {"LabelImponibile", &RisultatoCalcolo::LabelImponibile},
        {"txtIVA", &RisultatoCalcolo::txtIVA},
        {"txtTotaleFattura", &RisultatoCalcolo::txtTotaleFattura},
        {"txtRitenutaAcconto", &RisultatoCalcolo::txtRitenutaAcconto},
        {"LabelRitenuta", &RisultatoCalcolo::LabelRitenuta},
        {"txtImportoNetto", &RisultatoCalcolo::txtImportoNetto},
    };
    return all;
}

// Returns a null member pointer for a name missing from uscite(), so data rows must spell names
// exactly as listed.
Uscita uscita(const QString& nome)
{
    for (const auto& [n, u] : uscite()) {
        if (nome == QLatin1String(n))
            return u;
    }
    return nullptr;
}

// QHash::value gives a default-constructed, null member pointer for an unknown name; only the six
// rate and advances inputs can be looked up here.
Entrata entrata(const QString& nome)
{
    static const QHash<QString, Entrata> all = {
        {"ComboPercentualeRivalsa", &DatiCalcolo::ComboPercentualeRivalsa},
        {"ComboIVAApplicata", &DatiCalcolo::ComboIVAApplicata},
        {"ComboIVASpeseAnticipate", &DatiCalcolo::ComboIVASpeseAnticipate},
        {"txtImportoSpeseAnticipate", &DatiCalcolo::txtImportoSpeseAnticipate},
        {"ComboRitenuta", &DatiCalcolo::ComboRitenuta},
        {"ComboRitenutaSu", &DatiCalcolo::ComboRitenutaSu},
    };
    return all.value(nome);
}

// An output left as nullopt means the calculation did not touch that box. Mapping it to
// "<unchanged>" keeps it distinct from an emptied box, which compares as "".
QString mostra(const std::optional<QString>& t)
{
    return t ? *t : QStringLiteral("<unchanged>");
}

// What the window would show after writing the results over its boxes.
DatiCalcolo riscritto(DatiCalcolo d, const RisultatoCalcolo& r)
{
    // Only the five boxes that exist in both DatiCalcolo and RisultatoCalcolo are copied back.
    // LabelImponibile, LabelRitenuta and txtImportoNetto are not carried over, and a nullopt
    // result keeps the old box text.
    d.txtImportoRivalsa = r.txtImportoRivalsa.value_or(d.txtImportoRivalsa);
    d.txtImponibile = r.txtImponibile.value_or(d.txtImponibile);
    d.txtIVA = r.txtIVA.value_or(d.txtIVA);
    d.txtTotaleFattura = r.txtTotaleFattura.value_or(d.txtTotaleFattura);
    d.txtRitenutaAcconto = r.txtRitenutaAcconto.value_or(d.txtRitenutaAcconto);
    return d;
}
} // namespace

// The slots come in pairs, where each *_data slot fills a table and its partner runs once for each
// row through QFETCH.
class TestCalcoloFattura : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    // QtTest calls init before each test function and cleanup after it, so stored settings and
    // holder states saved by one test never reach the next.
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    // The rows vary the settings and rates applied to the two lines of esempio(). The last column
    // lists the outputs in the order computesEveryAmount builds ottenuti.
    void computesEveryAmount_data()
    {
        QTest::addColumn<QStringList>("righe");
        QTest::addColumn<bool>("includi");
        QTest::addColumn<bool>("escludi");
        QTest::addColumn<QString>("aliquotaRivalsa");
        QTest::addColumn<QString>("ivaSpese");
        QTest::addColumn<QString>("ritenutaSu");
        // rivalsa, taxable amount, VAT, total, withholding, its base, net
        QTest::addColumn<QStringList>("attesi");
        const QStringList righe = {"€ 1.000,00", "€ 250,50"};
        // With the include option on, the withholding base is the taxable amount 1.300,52, and 20%
        // of it is 260,10. The net is 1.590,62 - 260,10 = 1.330,52.
        QTest::newRow("worked example")
            << righe << true << false << "4" << "0" << "100"
            << QStringList{"€ 50,02", "€ 1.300,52", "€ 260,10", "€ 1.590,62", "€ 260,10", "€ 1.300,52", "€ 1.330,52"};
        // The displayed amounts stay the same, but the withholding base falls back to the lines
        // alone, 1.250,50, which gives 250,10. The net is 1.590,62 - 250,10 = 1.340,52.
        QTest::newRow("include option off")
            << righe << false << false << "4" << "0" << "100"
            << QStringList{"€ 50,02", "€ 1.300,52", "€ 260,10", "€ 1.590,62", "€ 250,10", "€ 1.250,50", "€ 1.340,52"};
        // The rivalsa 50,02 is still shown but counts in neither the taxable amount nor the total.
        // The total is 1.250,50 + 250,10 + 30,00 = 1.530,60, and the net is 1.530,60 - 250,10 =
        // 1.280,50.
        QTest::newRow("rivalsa excluded")
            << righe << true << true << "4" << "0" << "100"
            << QStringList{"€ 50,02", "€ 1.250,50", "€ 250,10", "€ 1.530,60", "€ 250,10", "€ 1.250,50", "€ 1.280,50"};
        // The base is 75% of 1.300,52, which is 975,39, and 20% of that is 195,078, shown as
        // 195,08. The net is 1.590,62 - 195,08 = 1.395,54.
        QTest::newRow("withholding on 75")
            << righe << true << false << "4" << "0" << "75"
            << QStringList{"€ 50,02", "€ 1.300,52", "€ 260,10", "€ 1.590,62", "€ 195,08", "€ 975,39", "€ 1.395,54"};
        // A 2% rivalsa on 1.250,50 is 25,01. Even with the include option on, the withholding base
        // stays 1.250,50 and gives 250,10; only a rivalsa at 4 enters the base.
        QTest::newRow("rivalsa at 2 stays out of the base")
            << righe << true << false << "2" << "0" << "100"
            << QStringList{"€ 25,01", "€ 1.275,51", "€ 255,10", "€ 1.560,61", "€ 250,10", "€ 1.250,50", "€ 1.310,51"};
        // Advances charged with VAT are added to the withholding base: 1.300,52 + 30,00 =
        // 1.330,52, which gives 266,10. The total and the VAT shown do not change.
        QTest::newRow("advances with VAT enter the base")
            << righe << true << false << "4" << "20" << "100"
            << QStringList{"€ 50,02", "€ 1.300,52", "€ 260,10", "€ 1.590,62", "€ 266,10", "€ 1.330,52", "€ 1.324,52"};
        // Texts without the euro sign or thousands points are read too, and a line may sit in any
        // of the five slots: "250,5" in the fifth gives the same results as the worked example.
        QTest::newRow("typed plain numbers, fifth line")
            << QStringList{"1000", "", "", "", "250,5"} << true << false << "4" << "0" << "100"
            << QStringList{"€ 50,02", "€ 1.300,52", "€ 260,10", "€ 1.590,62", "€ 260,10", "€ 1.300,52", "€ 1.330,52"};
    }

    void computesEveryAmount()
    {
        QFETCH(QStringList, righe);
        QFETCH(bool, includi);
        QFETCH(bool, escludi);
        QFETCH(QString, aliquotaRivalsa);
        QFETCH(QString, ivaSpese);
        QFETCH(QString, ritenutaSu);
        QFETCH(QStringList, attesi);
        // The lines from the row replace the whole array; righe.value(i) gives an empty text past
        // the end of the row list.
        DatiCalcolo d = esempio();
        for (int i = 0; i < 5; ++i)
            d.txtImportoPrestazioni[i] = righe.value(i);
        d.ComboPercentualeRivalsa = aliquotaRivalsa;
        d.ComboIVASpeseAnticipate = ivaSpese;
        d.ComboRitenutaSu = ritenutaSu;
        int letture = 0;
        // Over a full calculation the include option must be read exactly once, even in rows where
        // it changes nothing.
        const RisultatoCalcolo r = CalcolaFattura(d, impostazioni(includi, escludi, &letture));
        QVERIFY(r.messaggi.isEmpty());
        QVERIFY(!r.focus);
        QVERIFY(r.completo);
        QCOMPARE(letture, 1);
        const QStringList ottenuti = {mostra(r.txtImportoRivalsa), mostra(r.txtImponibile), mostra(r.txtIVA),
                                      mostra(r.txtTotaleFattura),  mostra(r.txtRitenutaAcconto), mostra(r.LabelRitenuta),
                                      mostra(r.txtImportoNetto)};
        QCOMPARE(ottenuti, attesi);
        // LabelImponibile must show the same text as txtImponibile, so it is checked against the
        // same expected entry.
        QCOMPARE(mostra(r.LabelImponibile), attesi[1]);

        // The base worked out again from the invoice as stored, with its rivalsa amount: the
        // one shown; the option is read only when a rivalsa at 4 could enter it.
        DatiCalcolo salvata = d;
        // The rivalsa the calculation produced is put into the stored copy, because BaseRitenuta
        // works from the stored boxes rather than from a new calculation.
        salvata.txtImportoRivalsa = *r.txtImportoRivalsa;
        letture = 0;
        QCOMPARE(mostra(BaseRitenuta(salvata, impostazioni(includi, escludi, &letture))), attesi[5]);
        // BaseRitenuta asks for the option only when the rivalsa is at 4 and not excluded; in
        // every other row it must not read it.
        QCOMPARE(letture, !escludi && aliquotaRivalsa == "4" ? 1 : 0);
    }

    // A stored invoice's base is the one its stored withholding was computed on, whatever the
    // settings are when it is shown. The settings decide only where the withholding cannot tell:
    // where both bases give it, or neither does (a rate or an amount changed by hand, a text that
    // cannot be read).
    void storedBaseOutlivesTheSettings_data()
    {
        QTest::addColumn<QStringList>("righe");
        QTest::addColumn<QString>("ritenutaSu");
        QTest::addColumn<bool>("includiPrima");
        QTest::addColumn<bool>("escludiPrima");
        QTest::addColumn<bool>("includiOra");
        QTest::addColumn<bool>("escludiOra");
        QTest::addColumn<QString>("ritenuta");   // as computed and stored
        QTest::addColumn<QString>("campo");      // a stored text changed afterwards...
        QTest::addColumn<QString>("testo");      // ...to this
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("letture");        // of the option, while showing
        const QStringList righe = {"€ 1.000,00", "€ 250,50"};
        // A single line of 1.300,52, computed with the option off, gives 260,10. Taking the
        // current include setting would give a base of 1.352,54, which does not match 260,10; only
        // 1.300,52 does, so the option is not read.
        QTest::newRow("included since") << QStringList{"€ 1.300,52"} << "100" << false << false << true << false
                                        << "€ 260,10" << "" << "" << "€ 1.300,52" << 0;
        // The withholding 260,10 only fits the base with the rivalsa, 1.300,52, so turning the
        // option off does not lower the base to 1.250,50.
        QTest::newRow("no longer included") << righe << "100" << true << false << false << false << "€ 260,10" << ""
                                            << "" << "€ 1.300,52" << 0;
        QTest::newRow("excluded from the taxable amount since")
            << righe << "100" << true << false << true << true << "€ 260,10" << "" << "" << "€ 1.300,52" << 0;
        // Computed with the exclusion on, 250,10 only fits 1.250,50, even though rivalsa and
        // inclusion are both active now.
        QTest::newRow("no longer excluded from the taxable amount")
            << righe << "100" << true << true << true << false << "€ 250,10" << "" << "" << "€ 1.250,50" << 0;
        // Taken on 75 without rivalsa, 75% of 1.250,50 is 937,875, shown as 937,88, and 20% of
        // that is 187,575, shown as 187,58. With rivalsa the withholding would be 195,08, so the
        // base 937,88 is the one kept.
        QTest::newRow("on 75, included since") << righe << "75" << false << false << true << false << "€ 187,58"
                                               << "" << "" << "€ 937,88" << 0;
        QTest::newRow("unchanged, included") << righe << "100" << true << false << true << false << "€ 260,10"
                                             << "" << "" << "€ 1.300,52" << 0;
        QTest::newRow("unchanged, not included") << righe << "100" << false << false << false << false
                                                 << "€ 250,10" << "" << "" << "€ 1.250,50" << 0;
        // Both bases give € 0,10.
        QTest::newRow("both bases give it, included now") << QStringList{"€ 0,50"} << "100" << false << false
                                                          << true << false << "€ 0,10" << "" << "" << "€ 0,52" << 1;
        // With 0,50 of service plus 0,02 of rivalsa, 20% of 0,52 and 20% of 0,50 both round to
        // 0,10. The stored withholding cannot settle it, so the option is read once and decides:
        // off gives 0,50.
        QTest::newRow("both bases give it, not included now") << QStringList{"€ 0,50"} << "100" << true << false
                                                              << false << false << "€ 0,10" << "" << ""
                                                              << "€ 0,50" << 1;
        // A withholding of 1,00 typed by hand fits neither 260,10's base nor 250,10's base, so the
        // current option is read and decides: included gives 1.300,52.
        QTest::newRow("neither gives it, included now") << righe << "100" << false << false << true << false
                                                        << "€ 250,10" << "txtRitenutaAcconto" << "€ 1,00"
                                                        << "€ 1.300,52" << 1;
        QTest::newRow("neither gives it, not included now") << righe << "100" << true << false << false << false
                                                            << "€ 260,10" << "txtRitenutaAcconto" << "€ 1,00"
                                                            << "€ 1.250,50" << 1;
        // An unreadable or empty withholding cannot settle the base either, so these rows also
        // read the option once and follow it.
        QTest::newRow("withholding unreadable") << righe << "100" << true << false << false << false << "€ 260,10"
                                                << "txtRitenutaAcconto" << "x" << "€ 1.250,50" << 1;
        QTest::newRow("withholding empty") << righe << "100" << true << false << false << false << "€ 260,10"
                                           << "txtRitenutaAcconto" << "" << "€ 1.250,50" << 1;
        QTest::newRow("rivalsa unreadable, not included now") << righe << "100" << true << false << false << false
                                                              << "€ 260,10" << "txtImportoRivalsa" << "x"
                                                              << "€ 1.250,50" << 1;
        // With inclusion on, the base needs the rivalsa amount. An unreadable rivalsa leaves no
        // base, so LabelRitenuta is not produced, while the row above with inclusion off still
        // gets 1.250,50.
        QTest::newRow("rivalsa unreadable, included now") << righe << "100" << true << false << true << false
                                                          << "€ 260,10" << "txtImportoRivalsa" << "x"
                                                          << "<unchanged>" << 1;
    }

    void storedBaseOutlivesTheSettings()
    {
        QFETCH(QStringList, righe);
        QFETCH(QString, ritenutaSu);
        QFETCH(bool, includiPrima);
        QFETCH(bool, escludiPrima);
        QFETCH(bool, includiOra);
        QFETCH(bool, escludiOra);
        QFETCH(QString, ritenuta);
        QFETCH(QString, campo);
        QFETCH(QString, testo);
        QFETCH(QString, base);
        QFETCH(int, letture);
        DatiCalcolo d = esempio();
        for (int i = 0; i < 5; ++i)
            d.txtImportoPrestazioni[i] = righe.value(i);
        d.ComboRitenutaSu = ritenutaSu;
        // The first calculation uses the settings at the time the invoice was made; its reads of
        // the option are not counted.
        const RisultatoCalcolo r = CalcolaFattura(d, impostazioni(includiPrima, escludiPrima));
        QVERIFY(r.completo);
        QCOMPARE(mostra(r.txtRitenutaAcconto), ritenuta);
        // Where the withholding tells, the base is the one the calculation showed.
        if (campo.isEmpty() && letture == 0)
            QCOMPARE(mostra(r.LabelRitenuta), base);

        // The stored invoice is the input with the results written over its boxes, and then at
        // most one box is changed as the row asks.
        DatiCalcolo salvata = riscritto(d, r);
        if (campo == "txtRitenutaAcconto")
            salvata.txtRitenutaAcconto = testo;
        else if (campo == "txtImportoRivalsa")
            salvata.txtImportoRivalsa = testo;
        int lette = 0;
        // The base is worked out again under the current settings and compared with the one from
        // the stored withholding, together with the number of option reads.
        QCOMPARE(mostra(BaseRitenuta(salvata, impostazioni(includiOra, escludiOra, &lette))), base);
        QCOMPARE(lette, letture);
    }

    void secondCalculationGivesTheSameTexts_data()
    {
        QTest::addColumn<bool>("escludi");
        QTest::addColumn<QString>("ritenutaSu");
        QTest::newRow("worked example") << false << "100";
        QTest::newRow("rivalsa excluded") << true << "100";
        QTest::newRow("withholding on 75") << false << "75";
    }

    void secondCalculationGivesTheSameTexts()
    {
        QFETCH(bool, escludi);
        QFETCH(QString, ritenutaSu);
        DatiCalcolo d = esempio();
        d.ComboRitenutaSu = ritenutaSu;
        const RisultatoCalcolo primo = CalcolaFattura(d, impostazioni(true, escludi));
        QVERIFY(primo.completo);
        // A second run on its own written-back boxes must give the same texts in every output, so
        // no old box text feeds back into the new figures.
        const RisultatoCalcolo secondo = CalcolaFattura(riscritto(d, primo), impostazioni(true, escludi));
        QVERIFY(secondo.completo);
        // QVERIFY2 reports the output's name when a pair of optionals differs.
        for (const auto& [nome, u] : uscite())
            QVERIFY2(primo.*u == secondo.*u, nome);
    }

    void ratesAreReadFromTheirStart_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("atteso");
        // Rates are read from the start of their text: "10%" is 10, which gives 130,052 and shows
        // as 130,05 on 1.300,52.
        QTest::newRow("VAT 10%") << "ComboIVAApplicata" << "10%" << "txtIVA" << "€ 130,05";
        QTest::newRow("VAT Esente") << "ComboIVAApplicata" << "Esente" << "txtIVA" << "€ 0,00";
        // With "Esente" the VAT is zero, so the total is 1.300,52 + 30,00 = 1.330,52.
        QTest::newRow("total without VAT") << "ComboIVAApplicata" << "Esente" << "txtTotaleFattura" << "€ 1.330,52";
        // A leading blank is skipped, and a point or a comma both act as the decimal mark: 4,5% of
        // 1.300,52 is 58,52.
        QTest::newRow("VAT with decimal point") << "ComboIVAApplicata" << " 4.5" << "txtIVA" << "€ 58,52";
        QTest::newRow("VAT with decimal comma") << "ComboIVAApplicata" << "4,5" << "txtIVA" << "€ 58,52";
        QTest::newRow("withholding 10%") << "ComboRitenuta" << "10%" << "txtRitenutaAcconto" << "€ 130,05";
        QTest::newRow("withholding rate empty") << "ComboRitenuta" << "" << "txtRitenutaAcconto" << "€ 0,00";
        // An empty share of the base gives a zero withholding, and LabelRitenuta is then written
        // as € 0,00 rather than left alone.
        QTest::newRow("withholding share empty") << "ComboRitenutaSu" << "" << "txtRitenutaAcconto" << "€ 0,00";
        QTest::newRow("its base empty too") << "ComboRitenutaSu" << "" << "LabelRitenuta" << "€ 0,00";
        QTest::newRow("rivalsa rate empty") << "ComboPercentualeRivalsa" << "" << "txtImportoRivalsa" << "€ 0,00";
    }

    void ratesAreReadFromTheirStart()
    {
        QFETCH(QString, combo);
        QFETCH(QString, testo);
        QFETCH(QString, box);
        QFETCH(QString, atteso);
        DatiCalcolo d = esempio();
        // The named member of the worked invoice is overwritten with the row's text; the name must
        // be one listed in entrata().
        d.*entrata(combo) = testo;
        const RisultatoCalcolo r = CalcolaFattura(d, impostazioni(true, false));
        QVERIFY(r.completo);
        QCOMPARE(mostra(r.*uscita(box)), atteso);
    }

    // A rate reads as an Italian user writes it, or not at all: never as another number.
    void rateReader_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("letta");
        QTest::addColumn<double>("valore");
        // Rows with letta false expect nullopt, and the value column is then ignored.
        QTest::newRow("20") << "20" << true << 20.0;
        QTest::newRow("10%") << "10%" << true << 10.0;
        QTest::newRow("Esente") << "Esente" << true << 0.0;
        // An empty text and "Esente" both read as 0, but "esente" in lower case is not read at
        // all.
        QTest::newRow("empty") << "" << true << 0.0;
        // Blanks around the number, a percent sign and a trailing line break are allowed, and
        // nothing else may surround the digits.
        QTest::newRow("leading blanks") << "  4.5 %" << true << 4.5;
        QTest::newRow("decimal comma") << "4,5" << true << 4.5;
        QTest::newRow("decimal comma and percent") << "22,75 %" << true << 22.75;
        QTest::newRow("point first") << ".5" << true << 0.5;
        QTest::newRow("comma first") << ",5" << true << 0.5;
        QTest::newRow("blanks and a line break around") << " 22\n" << true << 22.0;
        // Any word, inner blank, sign, exponent or thousands separator makes the rate unreadable
        // rather than giving a partial number.
        QTest::newRow("words before") << "IVA 22" << false << 0.0;
        QTest::newRow("words after") << "22 IVA" << false << 0.0;
        QTest::newRow("inner blank") << "1 0" << false << 0.0;
        QTest::newRow("sign") << "-5" << false << 0.0;
        QTest::newRow("exponent") << "1e3" << false << 0.0;
        QTest::newRow("grouped") << "1.000,5" << false << 0.0;
        // A decimal mark needs digits after it, although a leading mark without digits before it
        // is accepted, as in ".5".
        QTest::newRow("comma without decimals") << "4," << false << 0.0;
        QTest::newRow("percent alone") << "%" << false << 0.0;
        QTest::newRow("another word") << "esente" << false << 0.0;
    }

    void rateReader()
    {
        QFETCH(QString, testo);
        QFETCH(bool, letta);
        QFETCH(double, valore);
        // An exact QCOMPARE on doubles works here because every expected value can be written
        // exactly or is parsed from the same short decimal.
        const std::optional<double> aliquota = LeggiAliquota(testo);
        QCOMPARE(aliquota.has_value(), letta);
        if (letta)
            QCOMPARE(*aliquota, valore);
    }

    void halfCentsGoUpInMagnitude_data()
    {
        QTest::addColumn<QString>("importo");
        QTest::addColumn<QString>("aliquota");
        QTest::addColumn<QString>("iva");
        QTest::addColumn<QString>("totale");
        // 10% of 0,25 is 0,025, which rounds up to 0,03, so the total is 0,28.
        QTest::newRow("0,025") << "€ 0,25" << "10" << "€ 0,03" << "€ 0,28";
        // Negative half cents round away from zero, giving -0,03 and not -0,02.
        QTest::newRow("-0,025") << "-€ 0,25" << "10" << "-€ 0,03" << "-€ 0,28";
        // 50% of 1,05 is 0,525, which gives 0,53; the row below, at 0,52 exactly, shows no
        // rounding.
        QTest::newRow("0,525") << "€ 1,05" << "50" << "€ 0,53" << "€ 1,58";
        QTest::newRow("below the half") << "€ 1,04" << "50" << "€ 0,52" << "€ 1,56";
    }

    void halfCentsGoUpInMagnitude()
    {
        QFETCH(QString, importo);
        QFETCH(QString, aliquota);
        QFETCH(QString, iva);
        QFETCH(QString, totale);
        // With both options off and only one line, no withholding is subtracted, so the net must
        // equal the total.
        const RisultatoCalcolo r = CalcolaFattura(riga(importo, aliquota), impostazioni(false, false));
        QVERIFY(r.completo);
        QCOMPARE(mostra(r.txtIVA), iva);
        QCOMPARE(mostra(r.txtTotaleFattura), totale);
        QCOMPARE(mostra(r.txtImportoNetto), totale);
    }

    void optionsOffLeaveTheirBoxes()
    {
        // With rivalsa and withholding flags left as riga() sets them, their old box texts test
        // what a switched-off option does.
        DatiCalcolo d = riga("", "20");
        d.txtImportoPrestazioni[4] = "€ 100,00";
        // The old rivalsa 9,99 is ignored, so the taxable amount stays 100,00 and the VAT at 20
        // makes the total 120,00.
        d.txtImportoRivalsa = "€ 9,99";
        d.ComboRitenuta = "20";
        d.ComboRitenutaSu = "100";
        d.txtRitenutaAcconto = "€ 20,00";
        int letture = 0;
        const RisultatoCalcolo r = CalcolaFattura(d, impostazioni(true, false, &letture));
        QVERIFY(r.completo);
        QVERIFY(!r.txtImportoRivalsa);                 // not written...
        QCOMPARE(mostra(r.txtImponibile), "€ 100,00"); // ...nor counted
        QCOMPARE(mostra(r.txtTotaleFattura), "€ 120,00");
        // The withholding box is emptied, not left at € 20,00, and the include option is never
        // asked for.
        QCOMPARE(mostra(r.txtRitenutaAcconto), "");    // emptied
        QVERIFY(!r.LabelRitenuta);
        QCOMPARE(mostra(r.txtImportoNetto), "€ 120,00");
        QCOMPARE(letture, 0);
    }

    void preChecksStopEverything_data()
    {
        QTest::addColumn<bool>("spese");
        QTest::addColumn<QString>("importoSpese");
        QTest::addColumn<QString>("importo");
        QTest::addColumn<QString>("iva");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<CampoCalcolo>("focus");
        // All three rows break every check at once, except where noted, so the order of the checks
        // shows. Advances without an amount are reported even when there is no amount and no VAT
        // rate.
        QTest::newRow("advances without amount, first of all")
            << true << "" << "" << "" << "Inserire l'importo relativo alle spese anticipate."
            << CampoCalcolo::ImportoSpeseAnticipate;
        QTest::newRow("no amount") << true << "€ 1,00" << "" << "" << "Inserire almeno un importo!"
                                   << CampoCalcolo::PrimaPrestazione;
        QTest::newRow("no VAT rate") << false << "" << "€ 1,00" << ""
                                     << "Impossibile calcolare l'imposta IVA.Selezionare l'aliquota IVA"
                                     << CampoCalcolo::AliquotaIVA;
    }

    void preChecksStopEverything()
    {
        QFETCH(bool, spese);
        QFETCH(QString, importoSpese);
        QFETCH(QString, importo);
        QFETCH(QString, iva);
        QFETCH(QString, messaggio);
        QFETCH(CampoCalcolo, focus);
        DatiCalcolo d = esempio();
        // The only possible amount sits in the fifth slot, so an empty row means no line at all.
        d.txtImportoPrestazioni = {"", "", "", "", importo};
        d.CheckSpese = spese;
        d.txtImportoSpeseAnticipate = importoSpese;
        d.ComboIVAApplicata = iva;
        int letture = 0;
        const RisultatoCalcolo r = CalcolaFattura(d, impostazioni(true, false, &letture));
        QCOMPARE(r.messaggi.size(), 1);
        QCOMPARE(r.messaggi[0].testo, messaggio);
        // The message style is the Visual Basic style flag value vbOKOnly | vbExclamation,
        // compared as an int.
        QCOMPARE(r.messaggi[0].stile, int(vbOKOnly | vbExclamation));
        QVERIFY(r.focus == focus);
        QVERIFY(!r.completo);
        // A failed pre-check writes no box and never reads the include option.
        for (const auto& [nome, u] : uscite())
            QVERIFY2(!(r.*u), nome);
        QCOMPARE(letture, 0);
    }

    void unreadableAmountsAreReported_data()
    {
        QTest::addColumn<QString>("entrataNome");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("rivalsa");
        QTest::addColumn<QStringList>("messaggi");
        QTest::addColumn<QStringList>("scritti"); // the boxes written; every other stays as it was
        const QString riv = "Errore nell'inserimento dell'aliquota Contributo. Controllare l'aliquota Contributo";
        const QString ivaMsg = "Errore nell'inserimento dell'aliquota IVA. COntrollare l'aliquota IVA.";
        // With rivalsa on, a bad line first fails the rivalsa step and then the taxable amount, so
        // two messages come out in that order and nothing is written.
        QTest::newRow("service amount, with rivalsa")
            << "riga" << "12,5x" << true
            << QStringList{riv, "Errore nel calcolo dell'imponibile. L'importo \"12,5x\" non è valido.\r\n"
                                "Controllare gli importi inseriti."}
            << QStringList{};
        // A line made only of blanks counts as a missing amount, not as an empty slot.
        QTest::newRow("service amount of blanks")
            << "riga" << "  " << false
            << QStringList{"Errore nel calcolo dell'imponibile. Manca un importo.\r\nControllare gli importi inseriti."}
            << QStringList{};
        // The bad advances amount stops only the total, so the boxes computed before it are
        // written and the later ones keep their old texts.
        QTest::newRow("advances")
            << "txtImportoSpeseAnticipate" << "trenta" << true
            << QStringList{"Errore nel calcolo del totale della fattura. L'importo \"trenta\" non è valido.\r\n"
                           "Controllare gli importi inseriti."}
            << QStringList{"txtImportoRivalsa", "txtImponibile", "LabelImponibile", "txtIVA"};
        // Every amount stays within 999.999.999.999,99, where each cent is exact.
        QTest::newRow("lines adding up beyond the largest amount")
            << "riga" << "999.999.999.999,99" << false
            << QStringList{"Errore nel calcolo dell'imponibile. L'importo è troppo grande.\r\n"
                           "Controllare gli importi inseriti."}
            << QStringList{};
        QTest::newRow("total beyond the largest amount")
            << "riga" << "900.000.000.000,00" << false
            << QStringList{"Errore nel calcolo del totale della fattura. L'importo è troppo grande.\r\n"
                           "Controllare gli importi inseriti."}
            << QStringList{"txtImponibile", "LabelImponibile", "txtIVA"};
        // The rivalsa step fails but does not stop the rest: later steps reuse the old rivalsa €
        // 7,00 written into the box below.
        QTest::newRow("rivalsa rate beyond any amount: later steps use the old rivalsa")
            << "ComboPercentualeRivalsa" << "99999999999999999999" << true << QStringList{riv}
            << QStringList{"txtImponibile", "LabelImponibile", "txtIVA", "txtTotaleFattura", "txtRitenutaAcconto",
                           "LabelRitenuta", "txtImportoNetto"};
        // The VAT box is not written, and the total reuses the old VAT € 2,00.
        QTest::newRow("VAT rate beyond any amount: later steps use the old VAT")
            << "ComboIVAApplicata" << "99999999999999999999" << true << QStringList{ivaMsg}
            << QStringList{"txtImportoRivalsa", "txtImponibile", "LabelImponibile", "txtTotaleFattura",
                           "txtRitenutaAcconto", "LabelRitenuta", "txtImportoNetto"};
        // A rate that is no number stops its step as an amount does: never computed as 0 or
        // as the digits it starts with.
        QTest::newRow("rivalsa rate in words")
            << "ComboPercentualeRivalsa" << "quattro" << true << QStringList{riv}
            << QStringList{"txtImponibile", "LabelImponibile", "txtIVA", "txtTotaleFattura", "txtRitenutaAcconto",
                           "LabelRitenuta", "txtImportoNetto"};
        QTest::newRow("VAT rate with a word before")
            << "ComboIVAApplicata" << "IVA 22" << true << QStringList{ivaMsg}
            << QStringList{"txtImportoRivalsa", "txtImponibile", "LabelImponibile", "txtTotaleFattura",
                           "txtRitenutaAcconto", "LabelRitenuta", "txtImportoNetto"};
        const QStringList finoAlTotale = {"txtImportoRivalsa", "txtImponibile", "LabelImponibile", "txtIVA",
                                          "txtTotaleFattura"};
        // A bad withholding rate or share stops only the withholding: the steps up to the total
        // are written, and the withholding, its base and the net are not.
        QTest::newRow("withholding rate with a blank inside")
            << "ComboRitenuta" << "2 0" << true
            << QStringList{"Errore nel calcolo della ritenuta d'acconto. L'aliquota \"2 0\" non è valida.\r\n"
                           "Controllare gli importi inseriti."}
            << finoAlTotale;
        QTest::newRow("withholding share in words")
            << "ComboRitenutaSu" << "metà" << true
            << QStringList{"Errore nel calcolo della ritenuta d'acconto. L'aliquota \"metà\" non è valida.\r\n"
                           "Controllare gli importi inseriti."}
            << finoAlTotale;
    }

    void unreadableAmountsAreReported()
    {
        QFETCH(QString, entrataNome);
        QFETCH(QString, testo);
        QFETCH(bool, rivalsa);
        QFETCH(QStringList, messaggi);
        QFETCH(QStringList, scritti);
        DatiCalcolo d = esempio();
        d.CheckRivalsa = rivalsa;
        // Texts left by an earlier calculation.
        d.txtImportoRivalsa = "€ 7,00";
        d.txtImponibile = "€ 1,00";
        d.txtIVA = "€ 2,00";
        d.txtTotaleFattura = "€ 3,00";
        d.txtRitenutaAcconto = "€ 4,00";
        // "riga" puts the text into the second service line, and any other name must be one that
        // entrata() knows.
        if (entrataNome == "riga")
            d.txtImportoPrestazioni[1] = testo;
        else
            d.*entrata(entrataNome) = testo;
        // The professione is changed so that the rivalsa message in the expected list shows
        // "Contributo".
        ImpostazioniCalcolo imp = impostazioni(true, false);
        imp.professione = "Contributo";
        const RisultatoCalcolo r = CalcolaFattura(d, imp);
        QStringList testi;
        for (const MessaggioCalcolo& m : r.messaggi) {
            testi << m.testo;
            QCOMPARE(m.stile, int(vbOKOnly | vbExclamation));
        }
        QCOMPARE(testi, messaggi);
        QVERIFY(!r.focus);
        QVERIFY(!r.completo);
        // Each output must be set exactly when it appears in the row's "scritti" list; every other
        // output stays nullopt.
        for (const auto& [nome, u] : uscite())
            QVERIFY2(bool(r.*u) == scritti.contains(nome), nome);
        // The old € 2,00 VAT is added in place of a new VAT: 1.300,52 + 2,00 + 30,00 = 1.332,52.
        if (entrataNome == "ComboIVAApplicata")
            QCOMPARE(mostra(r.txtTotaleFattura), "€ 1.332,52"); // 1.300,52 + the old € 2,00 + 30,00
        // The old rivalsa € 7,00 is added to the lines in place of a new one: 7,00 + 1.250,50 =
        // 1.257,50.
        if (entrataNome == "ComboPercentualeRivalsa")
            QCOMPARE(mostra(r.txtImponibile), "€ 1.257,50"); // the old € 7,00 + 1.250,50
    }

    // The calculation as the window runs it: settings from the main window's holders and the store.
    void settingsComeFromHoldersAndStore_data()
    {
        QTest::addColumn<QString>("inclusioneSalvata");
        QTest::addColumn<bool>("escludi");
        QTest::addColumn<QString>("imponibile");
        QTest::addColumn<QString>("ritenuta");
        // The stored "Check1" value acts as the include option: "1" gives the base 1.300,52 and
        // 260,10, and "0" or nothing stored gives 250,10.
        QTest::newRow("include stored") << "1" << false << "€ 1.300,52" << "€ 260,10";
        QTest::newRow("include stored off") << "0" << false << "€ 1.300,52" << "€ 250,10";
        QTest::newRow("nothing stored") << "" << false << "€ 1.300,52" << "€ 250,10";
        // The exclusion comes from the holder's check box: ticked, it removes the rivalsa from the
        // taxable amount, so 1.250,50 and 250,10.
        QTest::newRow("exclusion held") << "1" << true << "€ 1.250,50" << "€ 250,10";
    }

    void settingsComeFromHoldersAndStore()
    {
        QFETCH(QString, inclusioneSalvata);
        QFETCH(bool, escludi);
        QFETCH(QString, imponibile);
        QFETCH(QString, ritenuta);
        // An empty row value means no setting is saved at all, which is different from saving "0".
        if (!inclusioneSalvata.isEmpty())
            SaveSetting(AppName, "Check1", "value", inclusioneSalvata);
        Holders().CheckEscludiRivalsaImponibile->setChecked(escludi);
        QVERIFY(!frmImpostazioni::isLoaded());
        // Without an ImpostazioniCalcolo argument, the one-argument CalcolaFattura gathers the
        // options itself.
        const RisultatoCalcolo r = CalcolaFattura(esempio());
        QVERIFY(r.completo);
        QCOMPARE(mostra(r.txtImponibile), imponibile);
        QCOMPARE(mostra(r.txtRitenutaAcconto), ritenuta);
        // The store is read without the tax settings window.
        QVERIFY(!frmImpostazioni::isLoaded());
    }

    // The rivalsa exclusion the tax settings window changed acts at once, saved or not: reading
    // the stored options for a withholding never puts back the stored exclusion.
    void unsavedExclusionOutlivesTheWithholding()
    {
        // The stored exclusion is on while the holder is off; the holder must win.
        SaveSetting(AppName, "CheckEscludiRivalsaImponibile", "value", "1");
        // Unticked in the tax settings window, which was closed without saving.
        Holders().CheckEscludiRivalsaImponibile->setChecked(false);
        // The calculation is run twice so that a first read of stored options could not turn the
        // exclusion back on for the second run.
        for (int volta = 0; volta < 2; ++volta)
            QCOMPARE(mostra(CalcolaFattura(esempio()).txtImponibile), "€ 1.300,52");
        QVERIFY(!Holders().CheckEscludiRivalsaImponibile->isChecked());
    }

    void includeOptionIsReadBackBeforeEachWithholding()
    {
        // The stored include option is saved before a calculation whose withholding is off.
        SaveSetting(AppName, "Check1", "value", "1");
        DatiCalcolo d = esempio();
        d.CheckRitenuta = false;
        CalcolaFattura(d);
        QVERIFY(!frmImpostazioni::isLoaded()); // no withholding, nothing read

        // With the option stored as "1" the withholding is 260,10, and after saving "0" the next
        // calculation gives 250,10 without anything else changing.
        QCOMPARE(mostra(CalcolaFattura(esempio()).txtRitenutaAcconto), "€ 260,10");
        SaveSetting(AppName, "Check1", "value", "0");
        QCOMPARE(mostra(CalcolaFattura(esempio()).txtRitenutaAcconto), "€ 250,10");
        QVERIFY(!frmImpostazioni::isLoaded());
    }

    void rivalsaMessageNamesTheWording()
    {
        // The rivalsa message takes its wording from the holder's professione text.
        Holders().txtProfessione->setText("Contributo Integrativo");
        DatiCalcolo d = esempio();
        d.ComboPercentualeRivalsa = "99999999999999999999";
        d.txtImportoRivalsa = "€ 1,00";
        // The huge rate fails the rivalsa step, so its message is the first one returned.
        const RisultatoCalcolo r = CalcolaFattura(d);
        QVERIFY(!r.messaggi.isEmpty());
        QCOMPARE(r.messaggi[0].testo, "Errore nell'inserimento dell'aliquota Contributo Integrativo. "
                                      "Controllare l'aliquota Contributo Integrativo");
    }
};

// The macro builds the test executable's main function for this class, and the .moc include
// supplies the Q_OBJECT code for a class declared in a .cpp file.
BREVALTO_TEST_MAIN(TestCalcoloFattura)
#include "tst_calcolofattura.moc"
