#pragma once

#include "ErroreDocumento.h"

#include <QByteArray>
#include <QString>

// LibreOffice, when installed, converts the documents the program cannot read itself.

// The program that starts LibreOffice ("soffice" on the PATH or in LibreOffice's usual folder);
// empty when LibreOffice is not installed.
QString ProgrammaLibreOffice();

// Converts `documento`, the bytes of a file of the kind `estensione` names ("doc", "docx",
// "odt", "fodt", "rtf"), with LibreOffice's output filter `filtro` as its --convert-to option
// takes it ("rtf", "doc:MS Word 97", "txt:Text (encoded):UTF8"), and gives the converted file's
// bytes. LibreOffice reads the file only as that kind: one that is not a good file of the kind
// fails, rather than being read as plain text. With `filtroDelTipo` false LibreOffice tells the
// kind itself, for a file whose content showed its kind but not which of LibreOffice's filters
// reads it (a Word 6 or 95 document).
//
// LibreOffice runs headless, with a profile of its own (so a LibreOffice the user has open is
// neither used nor disturbed), in a temporary folder removed afterwards, whose name carries this
// program's process number; LibreOffice's own temporary files go there too, and the socket it
// keeps in /tmp is removed after it, however it ends. Its memory is capped at 1 GiB of data, in
// every process it starts: a file that needs more makes it fail. While it runs, a local event
// loop keeps timers firing and windows painted but handles no user input; past the time limit,
// or when InterrompiConversione is called, LibreOffice is stopped together with every process it
// started. Errors: LibreOfficeAssente, ConversioneNonRiuscita (also when stopped, or out of
// memory), ConversioneScaduta.
ErroreDocumento ConvertiConLibreOffice(const QByteArray& documento, const QString& estensione, const QString& filtro,
                                       QByteArray* risultato, bool filtroDelTipo = true);

// Stops the conversion running now, if any, at once (the program is ending): it returns
// ConversioneNonRiuscita and removes its folder.
void InterrompiConversione();

// What conversions of an earlier run of the program that no longer runs (killed, say) left: their
// temporary folders, LibreOffice's temporary files within them and its socket, and LibreOffice
// still working in them. Run at start-up.
void RimuoviConversioniAbbandonate();

// Test seams: the program to run instead of looking for LibreOffice (empty: look for it; a path
// that is not an executable file: LibreOffice counts as not installed), and the time limit in
// milliseconds (60,000 unless set; 0 restores it).
void SetLibreOfficeProgram(const QString& programma);
void SetLibreOfficeTimeout(int millisecondi);
