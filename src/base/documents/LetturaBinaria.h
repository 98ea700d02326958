#pragma once

#include <QByteArrayView>
#include <QtEndian>

// Numbers of a file held in memory, as the readers of archives and compound files take them. The
// file is read through a view: a QByteArray's own accessors may point at a shared empty string,
// which compilers then take for the array being read past.
namespace binario {

// Little-endian numbers at `posizione` of `dati`; the caller has checked that they are there.
inline quint16 u16(QByteArrayView dati, qsizetype posizione)
{
    return qFromLittleEndian<quint16>(dati.constData() + posizione);
}

inline quint32 u32(QByteArrayView dati, qsizetype posizione)
{
    return qFromLittleEndian<quint32>(dati.constData() + posizione);
}

inline quint64 u64(QByteArrayView dati, qsizetype posizione)
{
    return qFromLittleEndian<quint64>(dati.constData() + posizione);
}

// Whether the `quanti` bytes from `posizione` lie within `dati`.
inline bool dentro(QByteArrayView dati, qint64 posizione, qint64 quanti)
{
    return posizione >= 0 && quanti >= 0 && posizione <= dati.size() && quanti <= dati.size() - posizione;
}

} // namespace binario
