#pragma once

#include <QString>

// The word processor's part in the template commands: a template is opened, a copy of it is saved
// in the working folder, and the copy is shown to the user in the desktop's own program for that
// kind of file (LibreOffice Writer, say), where the user reads or edits it. The user's word
// processor is their own program: nothing here closes it or reaches into it.
//
// Each step returns the description of its failure for the user, empty when it succeeded.
namespace Videoscrittura {

// Opens the template, read-only: an existing file that can be read.
QString Apri(const QString& modello);

// Saves a copy of the template in the working folder as `nomeCopia` with the template's extension
// (PercorsoCopiaDiLavoro), replacing an earlier copy only with a complete one; the copy's path goes
// to `copia`.
QString SalvaCopia(const QString& modello, const QString& nomeCopia, QString* copia);

// Shows a file to the user with the desktop's program for its kind.
QString Mostra(const QString& file);

} // namespace Videoscrittura
