#pragma once

#include <QString>

#include <optional>

// print.conf in the template folder names the template the invoice documents are made from: one
// line, the template's full path, ended by CR LF, in UTF-8. The letterhead window writes it; the
// document generator and the letterhead window read it, only its first 16 KB: no path reaches
// further.

// <program's folder>/modelli/print.conf
QString PercorsoPrintConf();

// The file's first line, without its line end. nullopt when the file is missing, is not a plain
// file, or cannot be read; a file whose first line is empty gives the empty text.
std::optional<QString> LeggiPrintConf();

// The template the invoice documents are made from: every line of the file joined with nothing
// between them (a file the program writes holds one). nullopt as above.
std::optional<QString> LeggiModelloPrintConf();

// The template the invoice documents are made from as a path: LeggiModelloPrintConf's text, a name
// without its folder taken in the template folder. nullopt as LeggiModelloPrintConf.
std::optional<QString> PercorsoModelloPrintConf();

// Writes `percorsoModello` as the file's one line, replacing the whole file: a temporary file beside
// it is renamed over it only when complete, so a failure leaves the former choice as it was. False,
// with the reason for the user in `errore`, when it cannot be written; also for a path holding a
// line break, which the file cannot keep as one line.
bool ScriviPrintConf(const QString& percorsoModello, QString* errore);
