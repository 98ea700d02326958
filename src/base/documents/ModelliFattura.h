#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The invoice templates: the files of the template folder `modelli` in the program's folder, among
// them the base template Standard.doc and print.conf (PrintConf.h); and the working folder `temp`
// beside it, where a template is copied to be shown to the user. The program creates neither
// folder: the build and the installation lay them out.

// <program's folder>/modelli and <program's folder>/temp.
QString CartellaModelli();
QString CartellaLavoro();

// The full path of a template of the template folder, by its file name; as print.conf names it.
QString PercorsoModello(const QString& nome);

// The base template, from which a new template starts.
extern const QString ModelloBase; // "Standard.doc"

// The file names of the template folder ending in "." + `estensione`, the case of either not
// considered ("*.rtf" lists FATTURA.RTF), sorted without regard to case. nullopt, with the reason
// in `errore`, when the folder cannot be listed.
std::optional<QStringList> ElencoModelli(const QString& estensione, QString* errore);

// True when `nome` names a file directly inside the template folder: not empty, neither "." nor
// "..", without a folder separator and without control characters (a line break would end the
// line of print.conf early). A name typed by the user passes this before any path is built on it.
bool NomeModelloValido(const QString& nome);

// True when a file of that name may be imported as a template: a valid name (NomeModelloValido)
// ending in ".rtf" or ".doc", the case not considered. print.conf, the database or any other file
// never lands in the template folder this way.
bool NomeModelloImportabile(const QString& nome);

// Where the copy of a template shown to the user lies: the working folder, `nomeCopia` and the
// template's own extension, so that the desktop knows the kind of file ("fattura.rtf" copied as
// "anteprima" gives temp/anteprima.rtf; a template without extension gives temp/anteprima).
QString PercorsoCopiaDiLavoro(const QString& modello, const QString& nomeCopia);
