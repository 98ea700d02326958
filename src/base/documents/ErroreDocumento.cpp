/*
 * Turns each ErroreDocumento into the Italian sentence that a caller shows beside its number. Each
 * description of a limit failure writes in its limit, read from the constants of DocumentoRtf and
 * FormatoDocumento.h, so changing a limit changes its message with it. Counts are written with no
 * decimals, and sizes in whole megabytes.
 */
#include "ErroreDocumento.h"

#include "DocumentoRtf.h"
#include "FormatoDocumento.h"

#include "base/platform/Regional.h"

namespace {
// A number as the messages write it: "262.144".
QString numero(qint64 n)
{
    return FormatNumber(double(n), 0);
}

QString megabyte(qint64 byte)
{
    // Integer division truncates, so DimensioneMassimaModello (64 * 1024 * 1024 bytes) becomes 64
    // and is written "64 MB". A limit that is not a whole number of megabytes would be shown
    // rounded down.
    return numero(byte / (1024 * 1024)) + QStringLiteral(" MB");
}
} // namespace

QString DescrizioneErrore(ErroreDocumento errore)
{
    // There is no default case, so a compiler can warn about an enumerator left out. The return
    // after the switch handles any value outside the enumerators.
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
        // The 60 seconds is literal text, not read from the conversion's time limit, so changing
        // that limit means changing this message too.
        return QStringLiteral("LibreOffice non ha concluso la conversione del modello entro 60 secondi.");
    case ErroreDocumento::SegnapostoVuoto:
        return QStringLiteral("Il testo da sostituire è vuoto.");
    case ErroreDocumento::NessunModelloAperto:
        return QStringLiteral("Nessun modello aperto.");
    case ErroreDocumento::SalvataggioNonRiuscito:
        return QStringLiteral("Impossibile salvare il documento.");
    case ErroreDocumento::ModelloTroppoGrande:
        // This is the same constant that DocumentoRtf publishes as its limit, so the message names
        // the size above which a template is refused.
        return QStringLiteral("Il modello supera %1, la dimensione massima di un modello.")
            .arg(megabyte(DocumentoRtf::DimensioneMassimaModello));
    case ErroreDocumento::ModelloDanneggiato:
        return QStringLiteral("Il modello è danneggiato o incompleto: il file non può essere letto per intero.");
    case ErroreDocumento::TroppeParti:
        return QStringLiteral("Il modello contiene più di %1 parti (i file del suo archivio), il massimo per un "
                              "modello.")
            .arg(numero(VociMassimeArchivio));
    case ErroreDocumento::ContenutoTroppoGrande:
        return QStringLiteral("Il contenuto del modello supera %1 una volta decompresso, il massimo per un modello.")
            .arg(megabyte(DimensioneMassimaArchivio));
    case ErroreDocumento::TestoTroppoGrande:
        return QStringLiteral("Il testo del modello (il suo XML, immagini escluse) supera %1, il massimo per un "
                              "modello.")
            .arg(megabyte(DimensioneMassimaTestoArchivio));
    case ErroreDocumento::TestoTroppoCompresso:
        return QStringLiteral("Una parte di testo del modello si decomprime a più di %1 volte le sue dimensioni, il "
                              "massimo per un modello.")
            .arg(numero(RapportoMassimoCompressione));
    case ErroreDocumento::TroppiCaratteri:
        return QStringLiteral("Il testo del modello supera %1 caratteri, il massimo per un modello.")
            .arg(numero(CaratteriMassimiWord97));
    }
    // Reached only by a value outside the listed enumerators, such as one cast from an int; it
    // then gets an empty description, as Nessuno does.
    return {};
}
