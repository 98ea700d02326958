/*
 * Opens a read-only SQLite list of comuni under a named Qt connection, closes it again, and finds
 * the first comune whose upper-case name is not before a given key. ApriComuni must run before
 * CercaComune on the same connection name, and ChiudiComuni frees that name. ChiaveComune turns
 * typed text into a key for the search. Errors from Qt SQL reach callers as DbError, with the
 * database's own text when there is one.
 */
#include "clients/Comuni.h"

#include "platform/Database.h"
#include "platform/TextCase.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {
QString testoErrore(const QSqlError& errore)
{
    QString testo = errore.databaseText();
    // The driver's text is used when the database gives none.
    if (testo.isEmpty())
        testo = errore.text();
    return testo;
}

// The plain vowel of a final accented one, or a null character.
QChar vocaleSenzaAccento(QChar c)
{
    switch (c.unicode()) {
    case u'à':
    case u'À':
        return QLatin1Char('A');
    case u'è':
    case u'È':
    case u'é':
    case u'É':
        return QLatin1Char('E');
    case u'ì':
    case u'Ì':
        return QLatin1Char('I');
    case u'ò':
    case u'Ò':
        return QLatin1Char('O');
    case u'ù':
    case u'Ù':
        return QLatin1Char('U');
    default:
        return QChar();
    }
}
} // namespace

QString ChiaveComune(const QString& testo)
{
    // Example: "Città " is trimmed and upper-cased to "CITTÀ", and its final À becomes "A'",
    // giving "CITTA'".
    QString chiave = UCase(testo.trimmed());
    if (!chiave.isEmpty()) {
        const QChar vocale = vocaleSenzaAccento(chiave.back());
        if (!vocale.isNull()) {
            chiave.back() = vocale;
            chiave += QLatin1Char('\'');
        }
    }
    return chiave;
}

void ApriComuni(const QString& percorso, const QString& connessione)
{
    // Any earlier connection under this name is closed first, so addDatabase does not replace one
    // that is still open.
    ChiudiComuni(connessione);
    // SQLite would make a missing file; the read-only open below would refuse it too.
    const QFileInfo info(percorso);
    if (!info.isFile())
        throw DbError(QStringLiteral("Impossibile trovare il file '%1'.").arg(percorso));
    bool aperto = false;
    QString errore;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connessione);
        db.setDatabaseName(info.absoluteFilePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            errore = testoErrore(db.lastError());
        } else {
            // A file that is not a database fails at its first statement.
            QSqlQuery prova(db);
            // LIMIT 0 returns no rows but still fails when the table or its columns are missing.
            aperto = prova.exec(QStringLiteral("SELECT COMU_DESCR, COMU_PROV, COMU_COD FROM Comuni LIMIT 0"));
            if (!aperto)
                errore = testoErrore(prova.lastError());
        }
    }
    if (!aperto) {
        // The failed connection is removed before throwing, so the name can be used again.
        ChiudiComuni(connessione);
        throw DbError(QStringLiteral("Impossibile aprire l'elenco dei comuni: %1").arg(errore));
    }
}

void ChiudiComuni(const QString& connessione)
{
    if (!QSqlDatabase::contains(connessione))
        return;
    {
        // Passing false gets the handle without opening the connection.
        QSqlDatabase db = QSqlDatabase::database(connessione, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connessione);
}

QString CercaComuneSql()
{
    // Comparing with ">=" and keeping one row in order gives the first name that does not sort
    // before the key.
    return QStringLiteral("SELECT COMU_DESCR, COMU_PROV, COMU_COD FROM Comuni WHERE upper(COMU_DESCR) >= ? "
                          "ORDER BY upper(COMU_DESCR) LIMIT 1");
}

EsitoRicercaComune CercaComune(const QString& connessione, const QString& chiave)
{
    const QSqlDatabase db = QSqlDatabase::database(connessione, false);
    if (!db.isOpen())
        throw DbError(QStringLiteral("L'elenco dei comuni non è aperto."));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(CercaComuneSql()))
        throw DbError(testoErrore(query.lastError()));
    query.addBindValue(chiave);
    if (!query.exec())
        throw DbError(testoErrore(query.lastError()));
    EsitoRicercaComune esito;
    if (!query.next()) {
        // No row means every name sorts before the key, unless the step itself failed.
        if (query.lastError().isValid())
            throw DbError(testoErrore(query.lastError()));
        return esito;
    }
    // A missing province or code throws, but a missing name just reads as the empty text.
    if (query.value(1).isNull() || query.value(2).isNull())
        throw DbError(QStringLiteral("Utilizzo non valido di Null"));
    esito.trovato = true;
    esito.comune = {query.value(0).toString(), query.value(1).toString(), query.value(2).toString()};
    // Tells whether the name found begins with the key, or only follows it in order.
    esito.iniziaConChiave = UCase(esito.comune.nome).startsWith(chiave);
    return esito;
}
