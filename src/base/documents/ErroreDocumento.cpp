#include "ErroreDocumento.h"

QString DescrizioneErrore(ErroreDocumento errore)
{
    switch (errore) {
    case ErroreDocumento::Nessuno:
        return {};
    case ErroreDocumento::ModelloNonTrovato:
        return QStringLiteral("Il modello non esiste.");
    case ErroreDocumento::ModelloIlleggibile:
        return QStringLiteral("Impossibile leggere il modello.");
    case ErroreDocumento::FormatoSconosciuto:
        return QStringLiteral("Il modello non è un documento RTF, Word (.doc, .docx) o OpenDocument (.odt).");
    case ErroreDocumento::RtfNonValido:
        return QStringLiteral("Il modello non è un documento RTF valido: il file è danneggiato o incompleto.");
    case ErroreDocumento::LibreOfficeAssente:
        return QStringLiteral("Il modello è un documento Word o OpenDocument: per usarlo occorre LibreOffice, che non "
                              "è installato. Installare LibreOffice oppure salvare il modello in formato RTF.");
    case ErroreDocumento::ConversioneNonRiuscita:
        return QStringLiteral("LibreOffice non è riuscito a convertire il modello in formato RTF.");
    case ErroreDocumento::ConversioneScaduta:
        return QStringLiteral("LibreOffice non ha concluso la conversione del modello entro 60 secondi.");
    case ErroreDocumento::SegnapostoVuoto:
        return QStringLiteral("Il testo da sostituire è vuoto.");
    case ErroreDocumento::NessunModelloAperto:
        return QStringLiteral("Nessun modello aperto.");
    case ErroreDocumento::SalvataggioNonRiuscito:
        return QStringLiteral("Impossibile salvare il documento.");
    }
    return {};
}
