#pragma once

#include <QString>

// The failures of the template engine (DocumentoRtf) and of its conversions through LibreOffice,
// each with its own number and Italian description. A caller reporting one writes
// "Errore: " + DescrizioneErrore(e) + QString::number(NumeroErrore(e)).
//
//   1001  the template does not exist (or is a folder)
//   1002  the template cannot be read
//   1003  the template is neither RTF nor a Word (.doc, .docx) or OpenDocument (.odt) document,
//         or a container of one damaged beyond reading (FormatoDocumento::Danneggiato)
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
};

inline int NumeroErrore(ErroreDocumento errore)
{
    return static_cast<int>(errore);
}

// The Italian description of a failure; empty for Nessuno.
QString DescrizioneErrore(ErroreDocumento errore);
