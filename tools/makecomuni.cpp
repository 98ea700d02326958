// Build tool: makes the towns database from the list of towns and foreign states (CSV with the
// header "name,province,code"). The new database is written beside the target and renamed over
// it, so the target is always a complete file.
//
// The list is read as the CSV a spreadsheet writes: a field may stand in double quotes (a quote
// inside it written twice), and blanks around a field are no part of it, so "ROMA" , ROMA and
// ROMA followed by a tab all give the town ROMA. A town stored with its quotes or blanks would
// never be found by its name.
//
// A damaged list never replaces a good database: the build stops, naming the line and the reason,
// unless the text is valid UTF-8, its quotes are where CSV puts them, and every row has a name in
// capitals without control characters, a province of two capital letters ("EE" for a foreign
// state) and a code of a capital letter and three digits, and the list is long enough to hold
// every Italian municipality.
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
#include <QStringDecoder>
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

// The fields of one line, read as CSV (RFC 4180) and trimmed of blanks. False, with the reason
// in `perche`, when its quotes are misplaced: a quoted field not closed, text after the closing
// quote, or a quote inside a field that does not start with one.
bool campiCsv(const QString& linea, QStringList& campi, QString& perche)
{
    campi.clear();
    const qsizetype n = linea.size();
    qsizetype i = 0;
    for (;;) {
        while (i < n && linea[i].isSpace())
            ++i;
        QString campo;
        if (i < n && linea[i] == QLatin1Char('"')) {
            bool chiuso = false;
            for (++i; i < n; ++i) {
                if (linea[i] != QLatin1Char('"')) {
                    campo += linea[i];
                } else if (i + 1 < n && linea[i + 1] == QLatin1Char('"')) {
                    campo += QLatin1Char('"');
                    ++i;
                } else {
                    chiuso = true;
                    ++i;
                    break;
                }
            }
            if (!chiuso) {
                perche = QStringLiteral("a quoted field is not closed");
                return false;
            }
            while (i < n && linea[i].isSpace())
                ++i;
            if (i < n && linea[i] != QLatin1Char(',')) {
                perche = QStringLiteral("a field has text after its closing quote");
                return false;
            }
        } else {
            const qsizetype inizio = i;
            for (; i < n && linea[i] != QLatin1Char(','); ++i) {
                if (linea[i] == QLatin1Char('"')) {
                    perche = QStringLiteral("a double quote inside a field that is not in quotes");
                    return false;
                }
            }
            campo = linea.mid(inizio, i - inizio);
        }
        campi.append(campo.trimmed());
        if (i >= n)
            return true;
        ++i; // the comma
    }
}

bool maiuscolo(const QString& testo)
{
    for (const QChar c : testo) {
        if (c.toUpper() != c)
            return false;
    }
    return true;
}

bool lettera(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool cifra(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Two capital letters: a province, or "EE" for a foreign state.
bool provinciaValida(const QString& testo)
{
    return testo.size() == 2 && lettera(testo[0]) && lettera(testo[1]);
}

// A cadastral code: a capital letter and three digits ("H501"; "Z..." for a foreign state).
bool codiceValido(const QString& testo)
{
    return testo.size() == 4 && lettera(testo[0]) && cifra(testo[1]) && cifra(testo[2]) && cifra(testo[3]);
}

// What is wrong with a line of the list, or the empty text for a good row.
QString difetto(const QStringList& campi)
{
    if (campi.size() != 3)
        return QStringLiteral("expected three fields, name,province,code");
    if (campi[0].isEmpty())
        return QStringLiteral("the name is empty");
    if (!maiuscolo(campi[0]))
        return QStringLiteral("the name must be upper case");
    for (const QChar c : campi[0]) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("the name holds a control character");
    }
    if (!provinciaValida(campi[1]))
        return QStringLiteral("the province must be two capital letters");
    if (!codiceValido(campi[2]))
        return QStringLiteral("the code must be a capital letter and three digits");
    return QString();
}

// A complete list holds every Italian municipality, some 7,900: fewer than this means a cut or
// emptied file, which must not replace a good towns database.
constexpr int MinimoComuni = 7000;

// The rows of the list, or an error naming the first bad line.
bool leggi(const QString& percorso, QList<Riga>& righe)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        errore(QStringLiteral("cannot read %1").arg(percorso));
        return false;
    }
    const QList<QByteArray> linee = file.readAll().split('\n');
    for (int i = 0; i < linee.size(); ++i) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString linea = utf8.decode(linee[i]);
        if (utf8.hasError()) {
            errore(QStringLiteral("%1:%2: the text is not valid UTF-8").arg(percorso).arg(i + 1));
            return false;
        }
        if (linea.endsWith(QLatin1Char('\r')))
            linea.chop(1);
        QStringList campi;
        QString perche;
        const bool letta = campiCsv(linea, campi, perche);
        if (i == 0) {
            const QStringList intestazione{QStringLiteral("name"), QStringLiteral("province"), QStringLiteral("code")};
            if (!letta || campi != intestazione) {
                errore(QStringLiteral("%1: the first line must be name,province,code").arg(percorso));
                return false;
            }
            continue;
        }
        if (linea.isEmpty())
            continue;
        if (letta)
            perche = difetto(campi);
        if (!perche.isEmpty()) {
            errore(QStringLiteral("%1:%2: %3").arg(percorso).arg(i + 1).arg(perche));
            return false;
        }
        righe.append({campi[0], campi[1], campi[2]});
    }
    if (righe.size() < MinimoComuni) {
        errore(QStringLiteral("%1: only %2 rows; a complete list holds at least %3")
                   .arg(percorso)
                   .arg(righe.size())
                   .arg(MinimoComuni));
        return false;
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
