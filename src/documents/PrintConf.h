#pragma once

#include <QString>

#include <optional>

// print.conf names the template the invoice documents are made from: one line holding the full
// path of the chosen template (program's folder + "/modelli/" + its file name), ended by CR LF and
// written in UTF-8. It lies in the template folder and is rewritten whole by each choice; the
// program does not ship one, so until the user's first choice there is none.

// The file's path: modelli/print.conf in the program's folder.
QString PercorsoPrintConf();

// The first line of print.conf without its line end (CR LF, LF or CR). nullopt when the file is
// missing or cannot be read; an existing file whose first line is empty gives an empty text.
std::optional<QString> LeggiPrintConf();

// Writes `percorsoModello` as the file's one line, followed by CR LF, in UTF-8. The text goes to a
// temporary file beside print.conf that is renamed over it only when complete, so a failed write
// leaves the former choice in place. On failure returns false with the reason in `errore`.
bool ScriviPrintConf(const QString& percorsoModello, QString* errore);
