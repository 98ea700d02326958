/*
 * Builds an invoice's Word document. CreaDocumentoFattura wraps CreaDocumento against memory
 * exhaustion. CreaDocumento checks the letterhead, reads the print data, turns it into placeholder
 * pairs and asks for a file name. CompilaModello then opens the template, replaces each pair
 * through InserisciVariabileWord and saves. CompilaModello shows the engine's errors itself and
 * returns an Esito, which CreaDocumento maps to a message, closing the wait window on every path
 * once it is open.
 */
#include "GeneratoreDocumento.h"

#include "DatiStampa.h"
#include "base/documents/DocumentoRtf.h"
#include "base/documents/PrintConf.h"
#include "base/documents/SegnapostiFattura.h"

#include "base/platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/FileProtetti.h"
#include "platform/MsgBox.h"
#include "platform/RegistroFinestre.h"
#include "platform/SettingsHolders.h"
#include "platform/frmAttesa.h"

#include <QFileInfo>

#include <new>
#include <optional>

namespace {

void MostraErroreDocumento(ErroreDocumento errore)
{
    // The error number is appended directly after the description, with no separator.
    MsgBox(QStringLiteral("Errore: ") + DescrizioneErrore(errore) + QString::number(NumeroErrore(errore)), vbCritical);
}

// ModelloNonImpostato is kept apart from Fallito because it sends the user to the letterhead
// window instead of showing only the generic failure.
enum class Esito { Fatto, ModelloNonImpostato, Fallito };

// Fills the template named in print.conf and saves it as `file`. Failures of the template engine
// are told here; the caller tells the rest.
Esito CompilaModello(const QString& file, const QList<std::pair<QString, QString>>& valori)
{
    // A missing print.conf means no template is set. A print.conf whose template path cannot be
    // read counts as a failure instead.
    if (!QFileInfo::exists(PercorsoPrintConf()))
        return Esito::ModelloNonImpostato;
    const std::optional<QString> modello = PercorsoModelloPrintConf();
    if (!modello)
        return Esito::Fallito;
    // The user agreed to replace a file of its name, but not these.
    if (FileProtetto(file)) {
        MsgBox(AvvisoFileProtetto(), vbCritical);
        return Esito::Fallito;
    }

    DocumentoRtf documento;
    if (!documento.Apri(*modello)) {
        MostraErroreDocumento(documento.Errore());
        return Esito::Fallito;
    }
    for (const auto& [segnaposto, valore] : valori) {
        // Stops at the first placeholder that cannot be replaced, so Salva is never reached.
        // InserisciVariabileWord has already shown the engine's error.
        if (!InserisciVariabileWord(segnaposto, valore, documento))
            return Esito::Fallito;
    }
    if (!documento.Salva(file)) {
        MostraErroreDocumento(documento.Errore());
        return Esito::Fallito;
    }
    return Esito::Fatto;
}

void MostraFallimento()
{
    MsgBox(QStringLiteral("Impossibile creare il file Word."), vbCritical);
    ChiudiRecordsetCondivisi();
}

} // namespace

bool InserisciVariabileWord(const QString& segnaposto, const QString& valore, DocumentoRtf& documento)
{
    if (documento.Sostituisci(segnaposto, valore))
        return true;
    MostraErroreDocumento(documento.Errore());
    return false;
}

namespace {
void CreaDocumento(QWidget* finestra, const QDate& data, qint64 id)
{
    // VerificaIntestazione has already told the user why, so this returns with no further message.
    if (!VerificaIntestazione())
        return;
    const std::optional<DatiStampa> dati = LeggiDatiStampa(id);
    // A missing or unreadable invoice or letterhead gets the generic failure message.
    if (!dati) {
        MostraFallimento();
        return;
    }
    const QList<std::pair<QString, QString>> valori =
        ValoriSegnapostiFattura(dati->fattura, dati->intestazione, data, Holders().txtProfessione->text());

    const QString file = FileSaveDialog(
        finestra, QStringLiteral("Crea Documento di Microsoft Word"),
        QStringLiteral("Documenti di Microsoft Word (*.rtf)|*.rtf |Documenti di Microsoft Word (*.doc)|*.doc"),
        QString(), QStringLiteral("rtf"), ReplaceQuestion::Ask);
    // An empty name ends the command with no message.
    if (file.isEmpty())
        return;

    frmAttesa::Mostra(QStringLiteral("Preparazione stampa su file in corso...attendere..."));
    const Esito esito = CompilaModello(file, valori);
    switch (esito) {
    case Esito::ModelloNonImpostato:
        MsgBox(QStringLiteral("Il modello per la stampa delle fatture non è impostato correttamente.") + vbCrLf
                   + QStringLiteral("Selezionarne uno nella finesta 'Intestazione' e ripetere la stampa."),
               vbExclamation);
        // The wait window closes first. The letterhead window is then opened only if the registry
        // holds a callable for it.
        frmAttesa::unload();
        // The template is chosen in the letterhead window.
        if (const std::function<void()> intestazione = RegistroFinestre::finestre().intestazione)
            intestazione();
        return;
    case Esito::Fallito:
        frmAttesa::unload();
        MostraFallimento();
        return;
    case Esito::Fatto:
        frmAttesa::unload();
        MsgBox(QStringLiteral("File di Microsoft Word correttamente compilato.") + vbCrLf + vbCrLf
                   + QStringLiteral("La fattura è stata salvata in: ") + vbCrLf + file,
               vbInformation);
        return;
    }
}
} // namespace

void CreaDocumentoFattura(QWidget* finestra, const QDate& data, qint64 id)
{
    // A template too large for the memory left ends the command, not the program.
    try {
        CreaDocumento(finestra, data, id);
    } catch (const std::bad_alloc&) {
        // bad_alloc can arise after the wait window was shown, so it is unloaded before the
        // failure message.
        frmAttesa::unload();
        MostraFallimento();
    }
}
