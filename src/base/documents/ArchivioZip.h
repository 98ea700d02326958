#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// The reader of ZIP archives, the containers of OpenDocument and Office Open XML documents.

// An entry of the archive as its central directory lists it: the directory, not the header before
// each entry's data, is what every tool keeps right (the sizes of an entry written as a stream
// are known only after its data, and the extra fields of the two headers may differ).
struct VoceArchivio {
    QByteArrayView nome;
    quint16 opzioni = 0;
    quint16 metodo = 0;
    quint32 crc = 0;
    quint64 dimensioneCompressa = 0;
    quint64 dimensione = 0; // of the data once inflated, as declared
    quint64 inizioIntestazione = 0;
    qint64 inizioDati = 0;  // after the local header
    QByteArray inizio;      // the first bytes of the data, once inflated
};

// What reading an archive came to.
enum class EsitoArchivio {
    Letto,        // read whole
    Danneggiato,  // it cannot be read whole
    TroppeVoci,   // its directory lists more entries than allowed
    TroppoGrande, // its entries declare more data than allowed, in all
};

// Reads the archive `dati` whole, within bounds, and gives its entries in `voci` when it is Letto.
// Its end records and directory must read as those of one archive on one disk (zip64 ones
// included), listing at most `vociMassime` entries one after the other up to its end; each entry's
// data must lie within the file, before the directory and apart from every other entry's, stored
// or deflated, not encrypted, and inflate to the size and check value its directory record
// declares; the sizes declared must be within `dimensioneMassima` in all. The counts and sizes are
// checked as declared before any data is inflated, so that inflating is bounded by them; every
// entry is then inflated once, a piece at a time, without being kept but for its first bytes
// (VoceArchivio::inizio).
EsitoArchivio LeggiArchivio(QByteArrayView dati, int vociMassime, quint64 dimensioneMassima,
                            std::vector<VoceArchivio>& voci);

// The data of `voce`, an entry of the archive `dati` that LeggiArchivio read, inflated whole: as
// much memory as the entry declares.
QByteArray DatiVoce(QByteArrayView dati, const VoceArchivio& voce);
