/*
 * Builds the paths of the template folder and the working folder from the program's folder. It
 * lists the templates of one kind and checks file names typed by the user before any path is built
 * on them. The name checks work on the text alone, and NomeModelloImportabile adds its extension
 * test on top of NomeModelloValido.
 */
#include "ModelliFattura.h"

#include "base/platform/AppInfo.h"

#include <QDir>
#include <QFileInfo>

const QString ModelloBase = QStringLiteral("Standard.doc");

QString CartellaModelli()
{
    return ProgramPath(QStringLiteral("modelli"));
}

QString CartellaLavoro()
{
    return ProgramPath(QStringLiteral("temp"));
}

QString PercorsoModello(const QString& nome)
{
    return CartellaModelli() + QLatin1Char('/') + nome;
}

std::optional<QStringList> ElencoModelli(const QString& estensione, QString* errore)
{
    const QDir cartella(CartellaModelli());
    // QDir::entryList gives an empty list for a folder it cannot read, so only this check lets the
    // caller tell an unreadable folder from one holding no templates.
    if (!cartella.exists() || !cartella.isReadable()) {
        if (errore)
            *errore = QStringLiteral("Impossibile leggere la cartella dei modelli \"%1\".")
                          .arg(QDir::toNativeSeparators(cartella.path()));
        return std::nullopt;
    }
    // Without QDir::CaseSensitive the pattern matches whatever the case.
    return cartella.entryList({QStringLiteral("*.") + estensione}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

bool NomeModelloValido(const QString& nome)
{
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return false;
    for (const QChar c : nome) {
        // Other_Control covers line feed, carriage return, tab and NUL, so a name holding any of
        // them fails.
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool NomeModelloImportabile(const QString& nome)
{
    return NomeModelloValido(nome)
           && (nome.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive)
               || nome.endsWith(QLatin1String(".doc"), Qt::CaseInsensitive));
}

QString PercorsoCopiaDiLavoro(const QString& modello, const QString& nomeCopia)
{
    // suffix() is the text after the last dot: "fattura.old.rtf" gives "rtf", and a name without a
    // dot gives empty text.
    const QString estensione = QFileInfo(modello).suffix();
    QString percorso = CartellaLavoro() + QLatin1Char('/') + nomeCopia;
    if (!estensione.isEmpty())
        percorso += QLatin1Char('.') + estensione;
    return percorso;
}
