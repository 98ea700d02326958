/*
 * Builds, for one invoice, the placeholder-and-value pairs of the invoice document from two column
 * readers, the date shown and the rivalsa wording, and derives the bare list of placeholder names
 * from that same builder. The names and their order therefore live in one place:
 * SegnapostiFattura() runs the builder once on readers that return empty text, so it always yields
 * the same 45 names in the same order, because no pair is ever skipped; only its value can be
 * empty.
 */
#include "SegnapostiFattura.h"

namespace {
// `prefisso` + `valore`, or nothing when the value is empty.
QString conPrefisso(const QString& prefisso, const QString& valore)
{
    // An empty value stays empty, so a missing telephone prints nothing rather than a lone "Tel.
    // ".
    return valore.isEmpty() ? QString() : prefisso + valore;
}
} // namespace

QList<std::pair<QString, QString>> ValoriSegnapostiFattura(const LettoreColonne& fattura,
                                                           const LettoreColonne& intestazione, const QDate& data,
                                                           const QString& professione)
{
    // Each reader is called with the column's UTF-8 name: `f` reads the invoice's row, `i` the
    // letterhead's.
    const auto f = [&fattura](const char* colonna) { return fattura(QString::fromUtf8(colonna)); };
    const auto i = [&intestazione](const char* colonna) { return intestazione(QString::fromUtf8(colonna)); };
    // Any non-empty text in the column counts as set; its content is not looked at.
    const bool spese = !f("Spese").isEmpty();
    const bool ritenuta = !f("Ritenuta").isEmpty();
    // Kept empty when there is no withholding, so that %PerRitenuta% comes out empty too.
    const QString percentualeRitenuta = ritenuta ? f("Percentuale_Ritenuta") : QString();

    QList<std::pair<QString, QString>> v;
    // 9 letterhead and date pairs, 10 client and number pairs, 5 descriptions, 5 amounts and 16
    // totals make the 45 reserved.
    v.reserve(45);
    const auto metti = [&v](const char* segnaposto, const QString& valore) {
        v.append({QString::fromUtf8(segnaposto), valore});
    };
    // A date of 5 March 2006 gives "5/3/2006"; an invalid QDate gives empty text.
    metti("%Data%", data.isValid() ? QStringLiteral("%1/%2/%3").arg(data.day()).arg(data.month()).arg(data.year())
                                   : QString());
    metti("%NomeDitta%", i("Nome_Azienda"));
    metti("%DescrizioneAttività%", i("Descrizione_Attività"));
    metti("%TelefonoDitta%", conPrefisso(QStringLiteral("Tel. "), i("Telefono")));
    metti("%FaxDitta%", conPrefisso(QStringLiteral("Fax. "), i("Fax")));
    metti("%e-mail%", conPrefisso(QStringLiteral("e-mail: "), i("email")));
    metti("%IndirizzoDitta%", i("Indirizzo"));
    metti("%CodiceFiscaleDitta%", conPrefisso(QStringLiteral("C.F. "), i("Codice_Fiscale")));
    metti("%PIDitta%", conPrefisso(QStringLiteral("P.I. "), i("Partita_IVA")));
    metti("%NomeCliente%", f("Nome"));
    metti("%CogRagSoc%", f("Cognome_Ragione_Sociale"));
    metti("%IndirizzoCliente%", f("Indirizzo"));
    metti("%CAPCliente%", f("CAP"));
    metti("%Pro%", f("Provincia"));
    metti("%CittàClt%", f("Città"));
    metti("%CodiceFiscaleCliente%", conPrefisso(QStringLiteral("C.F. "), f("Codice_Fiscale")));
    metti("%PICliente%", conPrefisso(QStringLiteral("P.I. "), f("Partita_IVA")));
    metti("%NumeroFattura%", f("Numero_Fattura"));
    metti("%Anno%", f("Anno"));
    // All five descriptions come before all five amounts, from the columns Prestazione1..5 and
    // Importo1..5.
    for (int n = 1; n <= 5; ++n)
        v.append({QStringLiteral("%Descrizione%1%").arg(n), fattura(QStringLiteral("Prestazione%1").arg(n))});
    for (int n = 1; n <= 5; ++n)
        v.append({QStringLiteral("%Importo%1%").arg(n), fattura(QStringLiteral("Importo%1").arg(n))});
    // The "%" is added even to an empty rate: a blank Aliquota_IVA gives "%" alone, "22" gives
    // "22%".
    metti("%IVA%", f("Aliquota_IVA") + QLatin1Char('%'));
    metti("%ArtEs%", conPrefisso(QStringLiteral("esenti IVA "), f("Articolo_Esenzione")));
    metti("%Rivalsa%", professione);
    metti("%AliquotaRivalsa%", f("Percentuale_Rivalsa") + QLatin1Char('%'));
    metti("%ImportoRivalsa%", f("Importo_Rivalsa"));
    metti("%Imponibile%", f("Imponibile"));
    metti("%ImpostaIVA%", f("Imposta_IVA"));
    metti("%TotaleFattura%", f("Totale_Fattura"));
    metti("%SpeseAnticipate%", spese ? QStringLiteral("Spese Anticipate") : QString());
    metti("%ImportoSpeseAnticipate%", spese ? f("Importo_Spese") : QString());
    metti("%ImportoRitenutaAcconto%", ritenuta ? f("Importo_Ritenuta") : QString());
    metti("%RitenutaAcconto%", QStringLiteral("Dedotta R.A."));
    // With Percentuale_Ritenuta "20" and Ritenuta_Su "100" this reads "20% su 100% Imponibile".
    metti("%PerRitenuta%", percentualeRitenuta.isEmpty()
                               ? QString()
                               : percentualeRitenuta + QStringLiteral("% su ") + f("Ritenuta_Su")
                                     + QStringLiteral("% Imponibile"));
    metti("%TotaleDovuto%", f("Importo_Netto"));
    const QString pagamento = f("Pagamento");
    // The bank label shows only when a payment text follows it in %Pagamento2%.
    metti("%Pagamento1%", pagamento.isEmpty() ? QString() : QStringLiteral("Banca d'appoggio: "));
    metti("%Pagamento2%", pagamento);
    return v;
}

const QStringList& SegnapostiFattura()
{
    // Built once, on the first call. The empty readers and the invalid date still go through every
    // pair.
    static const QStringList segnaposti = [] {
        const LettoreColonne vuoto = [](const QString&) { return QString(); };
        QStringList l;
        for (const auto& [segnaposto, valore] : ValoriSegnapostiFattura(vuoto, vuoto, QDate(), QString()))
            l.append(segnaposto);
        return l;
    }();
    return segnaposti;
}
