#pragma once

#include <QString>

// The failures of the template engine (DocumentoRtf) and of its conversions through LibreOffice,
// each with its number and its own Italian description. A caller reporting one writes
// "Errore: " + DescrizioneErrore(e) + QString::number(NumeroErrore(e)).
//
//   1001  the template does not exist (or is a folder)
//   1002  the template cannot be read (ModelloIlleggibile), or is larger than any template
//         (ModelloTroppoGrande)
//   1003  the template is refused as read, before any conversion: it is neither RTF nor a Word
//         (.doc, .docx) or OpenDocument (.odt) document (FormatoSconosciuto); it is a container
//         that cannot be read whole (ModelloDanneggiato); or it goes past one of the limits of a
//         template (FormatoDocumento.h), each told by its own description (TroppeParti,
//         ContenutoTroppoGrande, TestoTroppoGrande, TestoTroppoCompresso, TroppiCaratteri)
//   1004  the template is RTF but damaged (unbalanced groups, truncated data)
//   1005  the template needs LibreOffice to be converted, and LibreOffice is not installed
//   1006  LibreOffice did not convert the template
//   1007  LibreOffice did not finish the conversion within its time limit (60 s)
//   1008  the text to replace is empty
//   1009  replace or save without an open template
//   1010  the document could not be saved (any file already there is left as it was)
enum class ErroreDocumento {
    Nessuno = 0,
    ModelloNonTrovato = 1001,
    ModelloIlleggibile = 1002,
    FormatoSconosciuto = 1003,
    RtfNonValido = 1004,
    LibreOfficeAssente = 1005,
    ConversioneNonRiuscita = 1006,
    ConversioneScaduta = 1007,
    SegnapostoVuoto = 1008,
    NessunModelloAperto = 1009,
    SalvataggioNonRiuscito = 1010,
    // Failures that share their number with others of their kind, and have a description of their
    // own: their values are no numbers (NumeroErrore gives theirs).
    ModelloTroppoGrande = 2002,
    ModelloDanneggiato = 2003,
    TroppeParti,
    ContenutoTroppoGrande,
    TestoTroppoGrande,
    TestoTroppoCompresso,
    TroppiCaratteri,
};

inline int NumeroErrore(ErroreDocumento errore)
{
    switch (errore) {
    case ErroreDocumento::ModelloTroppoGrande:
        return NumeroErrore(ErroreDocumento::ModelloIlleggibile);
    case ErroreDocumento::ModelloDanneggiato:
    case ErroreDocumento::TroppeParti:
    case ErroreDocumento::ContenutoTroppoGrande:
    case ErroreDocumento::TestoTroppoGrande:
    case ErroreDocumento::TestoTroppoCompresso:
    case ErroreDocumento::TroppiCaratteri:
        return NumeroErrore(ErroreDocumento::FormatoSconosciuto);
    default:
        return static_cast<int>(errore);
    }
}

// The Italian description of a failure; empty for Nessuno.
QString DescrizioneErrore(ErroreDocumento errore);
