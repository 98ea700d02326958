/*
 * Opens the read-only towns database and seeks a typed town in it. ChiaveComune writes the typed
 * text the way the list writes names, and ApriComuni opens cnComuni and checks that the table's
 * columns exist. CercaComune then runs CercaComuneSql's seek for the first name at or after the
 * key. ApriComuni must come first, because CercaComune refuses a closed connection.
 */
#include "Comuni.h"

#include "base/platform/AppInfo.h"
#include "base/platform/Database.h"
#include "base/platform/TextCase.h"

#include <QFileInfo>

namespace {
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
    QString chiave = UCase(testo.trimmed());
    if (!chiave.isEmpty()) {
        const QChar vocale = vocaleSenzaAccento(chiave.back());
        if (!vocale.isNull()) {
            // The last character is swapped for its plain vowel and an apostrophe is appended:
            // "Forlì" is upper-cased to "FORLÌ" and then becomes "FORLI'".
            chiave.back() = vocale;
            chiave += QLatin1Char('\'');
        }
    }
    return chiave;
}

QString PercorsoComuni()
{
    return ProgramPath(QStringLiteral("Comuni.mdb"));
}

void ApriComuni(const QString& percorso)
{
    // Closing first means a failed open never leaves an earlier database open under cnComuni.
    cnComuni.close();
    const QString inApertura = QStringLiteral("Impossibile aprire l'elenco dei comuni: ");
    if (!cnComuni.open(percorso)) {
        // A missing file is reported as the connection words it; a file that is there, as a towns
        // database that cannot be opened.
        const QString perche = cnComuni.openError();
        throw DbError(QFileInfo(percorso).isFile() ? inApertura + perche : perche);
    }
    // The table is there: its three columns must be too.
    try {
        Recordset prova(cnComuni);
        // LIMIT 0 reads no rows, so the statement only has to prepare, and preparing fails when
        // the table or one of its three columns is missing.
        prova.Open(QStringLiteral("SELECT COMU_DESCR, COMU_PROV, COMU_COD FROM Comuni LIMIT 0"));
    } catch (const DbError& e) {
        cnComuni.close();
        throw DbError(inApertura + e.text());
    }
}

QString CercaComuneSql()
{
    // The >= test together with ORDER BY and LIMIT 1 returns the first name not before the key.
    // "FORLI'" finds that town itself, while "FOR" finds the first name from "FOR" onward.
    return QStringLiteral("SELECT COMU_DESCR, COMU_PROV, COMU_COD FROM Comuni WHERE upper(COMU_DESCR) >= ? "
                          "ORDER BY upper(COMU_DESCR) LIMIT 1");
}

EsitoRicercaComune CercaComune(const QString& chiave)
{
    if (!cnComuni.isOpen())
        throw DbError(QStringLiteral("L'elenco dei comuni non è aperto."));
    Recordset rs(cnComuni);
    rs.Open(CercaComuneSql(), {chiave});
    EsitoRicercaComune esito;
    if (rs.EOF_())
        return esito;
    const QVariant nome = rs.ValueAt(0);
    const QVariant provincia = rs.ValueAt(1);
    const QVariant codice = rs.ValueAt(2);
    // A null name is read as the empty text, but a row without a province or a code is refused.
    if (provincia.isNull() || codice.isNull())
        throw DbError(QStringLiteral("Utilizzo non valido di Null"));
    esito.trovato = true;
    esito.comune = {nome.toString(), provincia.toString(), codice.toString()};
    // The key "FOR" landing on "FORLI'" sets this to true; if the key "FORX" lands on a name that
    // does not begin with it, the flag is false.
    esito.iniziaConChiave = UCase(esito.comune.nome).startsWith(chiave);
    return esito;
}
