// One town lookup on the full towns database, as it runs on every key typed in a town's name, and
// computing a fiscal code. Prints each median against its target
// and exits with 1 when one is missed.

#include "BenchData.h"

#include "base/clients/CodiceFiscale.h"
#include "base/clients/Comuni.h"
#include "base/platform/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {
constexpr int Runs = 2001;
constexpr double LookupTargetMs = 0.2;
constexpr int CodesPerRun = 1000;
constexpr double CodeTargetMs = 0.005;

// What a user types on the way to each of a spread of towns: every prefix of its name, in lower
// case.
QStringList testiDigitati()
{
    QStringList testi;
    QSqlQuery q(QSqlDatabase::database(cnComuni.connectionName()));
    q.exec(QStringLiteral("SELECT COMU_DESCR FROM Comuni WHERE rowid % 97 = 0"));
    while (q.next()) {
        const QString nome = q.value(0).toString().toLower();
        for (int n = 1; n <= nome.size(); ++n)
            testi << nome.left(n);
    }
    return testi;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Comuni.mdb"));
    if (!QFile::copy(QStringLiteral(BREVALTO_COMUNI_DB_PATH), path)) {
        std::fprintf(stderr, "cannot copy %s\n", BREVALTO_COMUNI_DB_PATH);
        return 2;
    }
    try {
        ApriComuni(path);
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }

    bool ok = true;

    const QStringList testi = testiDigitati();
    std::printf("%lld texts typed on the way to a spread of towns\n", qlonglong(testi.size()));
    int i = 0;
    int completati = 0;
    ok &= Report("one town lookup", MedianMs(Runs, [&] {
                     const QString& testo = testi[i++ % testi.size()];
                     completati += CercaComune(ChiaveComune(testo)).iniziaConChiave;
                 }),
                 LookupTargetMs);
    if (completati != Runs) {
        std::printf("only %d of %d lookups completed the town\n", completati, Runs);
        ok = false;
    }

    const QDate nascita(1980, 1, 1);
    const QString cognomi[] = {"Rossi", "De Luca", "D'Angelo", "Fo", "Bianchi"};
    const QString nomi[] = {"Mario", "Giuseppe", "Anna-Maria", "Al", "Nicolò"};
    int lunghezze = 0;
    ok &= Report("1,000 fiscal codes (5 us each)", MedianMs(Runs / 10, [&] {
                     for (int k = 0; k < CodesPerRun; ++k)
                         lunghezze += CalcoloCodFis(cognomi[k % 5], nomi[k % 5], nascita.addDays(k),
                                                    (k % 2) ? QStringLiteral("Femmina") : QStringLiteral("Maschio"),
                                                    QStringLiteral("H501"))
                                          .size();
                 }),
                 CodeTargetMs * CodesPerRun);
    if (lunghezze != Runs / 10 * CodesPerRun * 16) {
        std::printf("a code is not 16 characters long\n");
        ok = false;
    }

    cnComuni.close();
    std::printf(ok ? "All targets met.\n" : "Some targets missed.\n");
    return ok ? 0 : 1;
}
