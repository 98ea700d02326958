// Build tool: makes the towns database from the list of towns and foreign states (CSV with the
// header "name,province,code"). The new database is written beside the target and renamed over
// it, so the target is always a complete file.
//
// A town is found by typing the start of its name, so every name must occur once: the rows of a
// name that the list holds more than once carry their province in brackets ("CASTRO (BG)",
// "CASTRO (LE)") or, when they share the province (a foreign state with several codes), their
// code ("ARMENIA (Z137)", "ARMENIA (Z252)").
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <cstdio>
#include <utility>

namespace {
struct Riga {
    QString nome;
    QString provincia;
    QString codice;
};

void errore(const QString& testo)
{
    std::fprintf(stderr, "brevalto-makecomuni: %s\n", qPrintable(testo));
}

bool maiuscolo(const QString& testo)
{
    for (const QChar c : testo) {
        if (c.toUpper() != c)
            return false;
    }
    return true;
}

// The rows of the list, or an error naming the first bad line.
bool leggi(const QString& percorso, QList<Riga>& righe)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        errore(QStringLiteral("cannot read %1").arg(percorso));
        return false;
    }
    const QStringList linee = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (linee.isEmpty() || linee.first().trimmed() != QLatin1String("name,province,code")) {
        errore(QStringLiteral("%1: the first line must be name,province,code").arg(percorso));
        return false;
    }
    for (int i = 1; i < linee.size(); ++i) {
        QString linea = linee[i];
        if (linea.endsWith(QLatin1Char('\r')))
            linea.chop(1);
        if (linea.isEmpty())
            continue;
        const QStringList campi = linea.split(QLatin1Char(','));
        const bool buona = campi.size() == 3 && !campi[0].trimmed().isEmpty() && !campi[1].trimmed().isEmpty()
                           && !campi[2].trimmed().isEmpty() && maiuscolo(campi[0]);
        if (!buona) {
            errore(QStringLiteral("%1:%2: expected an upper-case name, a province and a code").arg(percorso).arg(i + 1));
            return false;
        }
        righe.append({campi[0], campi[1], campi[2]});
    }
    return true;
}

// Gives each name that occurs more than once its province, or its code when the province does not
// tell the rows apart; fails when names still repeat.
bool distingui(QList<Riga>& righe)
{
    QHash<QString, QList<int>> perNome;
    for (int i = 0; i < righe.size(); ++i)
        perNome[righe[i].nome].append(i);
    for (const QList<int>& gruppo : std::as_const(perNome)) {
        if (gruppo.size() < 2)
            continue;
        QSet<QString> province;
        for (int i : gruppo)
            province.insert(righe[i].provincia);
        const bool perProvincia = province.size() == gruppo.size();
        for (int i : gruppo)
            righe[i].nome += QStringLiteral(" (%1)").arg(perProvincia ? righe[i].provincia : righe[i].codice);
    }
    QSet<QString> nomi;
    for (const Riga& r : std::as_const(righe)) {
        if (nomi.contains(r.nome)) {
            errore(QStringLiteral("the name %1 occurs more than once").arg(r.nome));
            return false;
        }
        nomi.insert(r.nome);
    }
    return true;
}

bool scrivi(const QString& percorso, const QList<Riga>& righe)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("makecomuni"));
        db.setDatabaseName(percorso);
        if (!db.open()) {
            errore(db.lastError().text());
            return false;
        }
        QSqlQuery query(db);
        ok = db.transaction()
             && query.exec(QStringLiteral("CREATE TABLE Comuni (COMU_DESCR TEXT NOT NULL, COMU_PROV TEXT NOT NULL, "
                                          "COMU_COD TEXT NOT NULL)"))
             && query.prepare(QStringLiteral("INSERT INTO Comuni (COMU_DESCR, COMU_PROV, COMU_COD) VALUES (?, ?, ?)"));
        for (int i = 0; ok && i < righe.size(); ++i) {
            query.bindValue(0, righe[i].nome);
            query.bindValue(1, righe[i].provincia);
            query.bindValue(2, righe[i].codice);
            ok = query.exec();
        }
        ok = ok && query.exec(QStringLiteral("CREATE INDEX COMUNI2L ON Comuni (upper(COMU_DESCR))"));
        if (!ok)
            errore(query.lastError().text());
        else if (!(ok = db.commit()))
            errore(db.lastError().text());
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("makecomuni"));
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: brevalto-makecomuni LIST.csv TARGET\n");
        return 2;
    }
    const QString elenco = QString::fromLocal8Bit(argv[1]);
    const QString destinazione = QString::fromLocal8Bit(argv[2]);
    const QString temporaneo = destinazione + QStringLiteral(".new");

    QList<Riga> righe;
    if (!leggi(elenco, righe) || !distingui(righe))
        return 1;
    QFile::remove(temporaneo);
    if (!scrivi(temporaneo, righe)) {
        QFile::remove(temporaneo);
        return 1;
    }
    if (std::rename(QFile::encodeName(temporaneo).constData(), QFile::encodeName(destinazione).constData()) != 0) {
        errore(QStringLiteral("cannot replace %1").arg(destinazione));
        QFile::remove(temporaneo);
        return 1;
    }
    return 0;
}
