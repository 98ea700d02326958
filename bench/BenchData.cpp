/*
 * Builds a synthetic SQLite invoice database for the benchmarks, and times and reports the steps
 * they measure. GeneraDatabase copies the empty template database, then fills it through prepared
 * statements inside one transaction on a connection of its own. That connection is removed only
 * after the block holding the database and query objects has closed. MedianMs runs an untimed
 * setup before each timed step and returns the middle of the sorted times. Report prints one
 * aligned line and returns whether the median met its target.
 */
#include "BenchData.h"

#include "base/platform/Regional.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <cstdio>

void GeneraDatabase(const QString& path, int fatture, int anni, int clienti)
{
    // QFile::copy does not overwrite an existing destination, so any old file is removed first.
    QFile::remove(path);
    QFile::copy(QStringLiteral(BREVALTO_EMPTY_DB_PATH), path);
    // Makes the copy writable by its owner, whatever permissions the template file carried.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // A fixed seed gives the same client choices and amounts on every run.
    QRandomGenerator rng(4242);
    {
        // The block scope ends db and every query before removeDatabase below; removing a
        // connection still in use only draws a Qt warning.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("benchgen"));
        db.setDatabaseName(path);
        db.open();
        // One transaction for every insert; without it each insert would commit on its own.
        db.transaction();
        QSqlQuery c(db);
        c.prepare(QStringLiteral("INSERT INTO Clienti (Cognome_Ragione_Sociale,Nome,Codice_Fiscale,Partita_IVA,"
                                 "Indirizzo,CAP,Provincia,\"Città\",Telefono,Fax,email,Appunti) "
                                 "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"));
        for (int i = 1; i <= clienti; ++i) {
            c.addBindValue(QStringLiteral("Cognome%1").arg(i));
            c.addBindValue(QStringLiteral("Nome%1").arg(i));
            // Zero-padded to 14 digits, e.g. i=7 gives "CF00000000000007", and the Partita IVA
            // below gives "00000000007".
            c.addBindValue(QStringLiteral("CF%1").arg(i, 14, 10, QChar('0')));
            c.addBindValue(QStringLiteral("%1").arg(i, 11, 10, QChar('0')));
            c.addBindValue(QStringLiteral("Via Roma %1").arg(i));
            c.addBindValue(QStringLiteral("00100"));
            c.addBindValue(QStringLiteral("RM"));
            c.addBindValue(QStringLiteral("Roma"));
            c.addBindValue(QString());
            c.addBindValue(QString());
            c.addBindValue(QStringLiteral("cliente%1@example.it").arg(i));
            c.addBindValue(QString());
            c.exec();
        }
        QSqlQuery f(db);
        f.prepare(QStringLiteral(
            "INSERT INTO Fatture (Numero_Fattura,Data_Fattura,Anno,Numero_Cliente,Codice_Fiscale,Partita_IVA,Nome,"
            "Cognome_Ragione_Sociale,Indirizzo,CAP,Provincia,\"Città\",Prestazione1,Importo1,Prestazione2,Importo2,"
            "Prestazione3,Importo3,Prestazione4,Importo4,Prestazione5,Importo5,Rivalsa,Dicitura_Rivalsa,"
            "Percentuale_Rivalsa,Importo_Rivalsa,Imponibile,Aliquota_IVA,Imposta_IVA,Spese,IVA_Spese,Importo_Spese,"
            "Articolo_Esenzione,Totale_Fattura,Ritenuta,Importo_Ritenuta,Percentuale_Ritenuta,Ritenuta_Su,"
            "Importo_Netto,Check_Pagamento,Pagamento) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
            "?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        const int firstYear = QDate::currentDate().year() - anni + 1;
        // With 100000 invoices over 20 years this is 5000 a year; max keeps it at least 1 when
        // there are fewer invoices than years.
        const int perYear = std::max(1, fatture / anni);
        for (int i = 0; i < fatture; ++i) {
            // min puts the remainder into the last year: 10 invoices over 3 years give perYear 3,
            // and i=9 would be year 3, clamped to year 2.
            const int year = std::min(firstYear + i / perYear, firstYear + anni - 1);
            // Numbering restarts at 1 each year: i=5000 with perYear 5000 is number 1 of the
            // second year, and the clamped i=9 above is number 4.
            const int numero = i - (year - firstYear) * perYear + 1;
            // Spreads numbers over the year in order, so dates rise with the ID: number 5000 of
            // 5000 is day 364, and the clamped number 4 of 3 would be day 365, capped at 364.
            const int dayOfYear = std::min(364, (numero - 1) * 365 / perYear);
            const QDate date = QDate(year, 1, 1).addDays(dayOfYear);
            // bounded gives 0 to clienti-1, so +1 matches the 1-based numbers of the client loop.
            const int cliente = int(rng.bounded(clienti)) + 1;
            // Cents from 10000 to 499999, i.e. 100.00 to 4999.99.
            const double importo = double(rng.bounded(10000, 500000)) / 100.0;
            // Importo 1000 gives rivalsa 40, imponibile 1040, IVA 208 and ritenuta 208, so the
            // total is 1248 and the net is 1040.
            const double rivalsa = importo * 4 / 100;
            const double imponibile = importo + rivalsa;
            const double iva = imponibile * 20 / 100;
            const double ritenuta = imponibile * 20 / 100;
            // One value per placeholder, in the order of the column list above.
            const QVariantList values = {
                QString::number(numero), FormatDate(date), year, cliente, QStringLiteral("CF%1").arg(cliente),
                QString(), QStringLiteral("Nome%1").arg(cliente), QStringLiteral("Cognome%1").arg(cliente),
                QStringLiteral("Via Roma %1").arg(cliente), QStringLiteral("00100"), QStringLiteral("RM"),
                QStringLiteral("Roma"), QStringLiteral("Consulenza professionale"), FormatMoney(importo), QString(),
                QString(), QString(), QString(), QString(), QString(), QString(), QString(), QStringLiteral("Sì"),
                QStringLiteral("Rivalsa"), QStringLiteral("4"), FormatMoney(rivalsa), FormatMoney(imponibile),
                QStringLiteral("20"), FormatMoney(iva), QString(), QStringLiteral("0"), QString(), QString(),
                FormatMoney(imponibile + iva), QStringLiteral("Sì"), FormatMoney(ritenuta), QStringLiteral("20"),
                QStringLiteral("100"), FormatMoney(imponibile + iva - ritenuta), QString(), QString()};
            for (const QVariant& v : values)
                f.addBindValue(v);
            f.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("benchgen"));
}

double MedianMs(int runs, const std::function<void()>& step)
{
    return MedianMs(runs, [] {}, step);
}

double MedianMs(int runs, const std::function<void()>& setup, const std::function<void()>& step)
{
    std::vector<double> times;
    times.reserve(size_t(runs));
    for (int i = 0; i < runs; ++i) {
        setup();
        const auto start = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    // For an odd count such as 201 this is exactly the 101st time; for an even count it is the
    // upper of the two middle times.
    return times[times.size() / 2];
}

bool Report(const char* what, double medianMs, double targetMs)
{
    // A median equal to the target counts as met.
    const bool met = medianMs <= targetMs;
    std::printf("%-44s median %9.3f ms   target %7.1f ms   %s\n", what, medianMs, targetMs, met ? "ok" : "MISSED");
    return met;
}
