#pragma once

#include <QDate>
#include <QString>

class DocumentoRtf;
class QWidget;

// The Word document of an invoice: the template named in print.conf filled with the invoice, the
// letterhead, the date shown and the rivalsa wording in force, saved under a name the user chooses.

// Makes the document of the stored invoice with this ID, dated `data` (the date the invoice window
// shows): checks the letterhead, reads the invoice and the letterhead, asks for the file, shows the
// wait window, fills the template and saves it, then says where. Every failure is told to the
// user; none leaves a partial file. `finestra` owns the dialogs.
void CreaDocumentoFattura(QWidget* finestra, const QDate& data, qint64 id);

// Replaces every occurrence of `segnaposto` in `documento` by `valore`. A failure is shown as
// "Errore: " + the engine's description + its number, and answers false.
bool InserisciVariabileWord(const QString& segnaposto, const QString& valore, DocumentoRtf& documento);
