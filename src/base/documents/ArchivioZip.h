#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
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

// The entries of the archive `dati`, each read whole once, without being kept; nullopt when the
// archive cannot be read whole, or goes past the limits of a template (see FormatoDocumento.h):
// its end records and directory read as those of one archive on one disk (zip64 ones included),
// listing its entries one after the other up to its end, within VociMassimeArchivio entries; each
// entry's data within the file, before the directory and apart from every other entry's, stored
// or deflated, not encrypted, as large as declared and true to its check value; the sizes declared
// within DimensioneMassimaArchivio in all, of what may be XML within
// DimensioneMassimaTestoArchivio in all, and of a large entry at most RapportoMassimoCompressione
// times its compressed size. The sizes are checked as declared before any data is inflated, so
// that inflating is bounded by them.
std::optional<std::vector<VoceArchivio>> LeggiArchivio(QByteArrayView dati);
