#pragma once

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QtEndian>

#include <zlib.h>

// Templates of every kind as other programs lay them out, made in memory: ZIP archives
// (OpenDocument, Office Open XML) with their entries in any order, stored or compressed, with or
// without extra fields, and compound files (binary Word) holding a stream.
namespace templatefiles {

inline void le16(QByteArray& b, quint32 v)
{
    b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

inline void le32(QByteArray& b, quint32 v)
{
    le16(b, v & 0xFFFF);
    le16(b, v >> 16);
}

inline void le64(QByteArray& b, quint64 v)
{
    le32(b, quint32(v & 0xFFFFFFFF));
    le32(b, quint32(v >> 32));
}

// `v` written over the four bytes at `position` of `b`.
inline void putLe32(QByteArray& b, qsizetype position, quint32 v)
{
    QByteArray bytes;
    le32(bytes, v);
    b.replace(position, 4, bytes);
}

// An entry of an archive: its name and data, compressed (deflate) or stored, with the extra
// field of its local header and of the central directory, and the size of its data its headers
// declare when that is not the data's own (declaredSize >= 0; 0xFFFFFFFF says the size is in a
// 64-bit extra field, see zip64Extra). With `zip64` its headers say that its sizes, and its
// directory record that its header's place, are in its zip64 extra field, which holds them.
struct ZipEntry {
    QByteArray name;
    QByteArray data;
    bool compressed = false;
    QByteArray localExtra;
    QByteArray centralExtra;
    qint64 declaredSize = -1;
    bool zip64 = false;
};

// The extra field of an entry larger than 32 bits can say: its size, in 64 bits.
inline QByteArray zip64Extra(quint64 size)
{
    QByteArray extra;
    le16(extra, 0x0001);
    le16(extra, 8);
    le64(extra, size);
    return extra;
}

// Raw deflate data, as a ZIP entry holds it.
inline QByteArray deflated(const QByteArray& data)
{
    z_stream s{};
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&s, uLong(data.size()))), Qt::Uninitialized);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    s.avail_in = uInt(data.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    out.truncate(qsizetype(s.total_out));
    deflateEnd(&s);
    return out;
}

// The archive of `entries` in their order, as any ZIP tool writes it; with `zip64End`, its end
// record says that its counts and the directory's place are in the zip64 end record, which a
// locator names, before it.
inline QByteArray zip(const QList<ZipEntry>& entries, bool zip64End = false)
{
    QByteArray archive;
    QByteArray directory;
    for (const ZipEntry& e : entries) {
        const QByteArray body = e.compressed ? deflated(e.data) : e.data;
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(e.data.constData()), uInt(e.data.size())));
        const quint32 offset = quint32(archive.size());
        const quint64 size = quint64(e.declaredSize >= 0 ? e.declaredSize : e.data.size());
        QByteArray zip64Sizes;
        le16(zip64Sizes, 0x0001);
        le16(zip64Sizes, 16);
        le64(zip64Sizes, size);
        le64(zip64Sizes, quint64(body.size()));
        QByteArray zip64Central = zip64Sizes;
        zip64Central[2] = 24;
        le64(zip64Central, offset);
        auto common = [&](QByteArray& b) {
            le16(b, e.zip64 ? 45 : 20);       // version needed
            le16(b, 0);                       // flags
            le16(b, e.compressed ? 8 : 0);    // method
            le16(b, 0);                       // time
            le16(b, 0x5A21);                  // date
            le32(b, crc);
            le32(b, e.zip64 ? 0xFFFFFFFF : quint32(body.size()));
            le32(b, e.zip64 ? 0xFFFFFFFF : quint32(size));
            le16(b, quint32(e.name.size()));
        };
        const QByteArray localExtra = e.zip64 ? zip64Sizes + e.localExtra : e.localExtra;
        const QByteArray centralExtra = e.zip64 ? zip64Central + e.centralExtra : e.centralExtra;
        le32(archive, 0x04034b50);
        common(archive);
        le16(archive, quint32(localExtra.size()));
        archive += e.name + localExtra + body;

        le32(directory, 0x02014b50);
        le16(directory, 0x031E); // made by: Unix
        common(directory);
        le16(directory, quint32(centralExtra.size()));
        le16(directory, 0); // comment
        le16(directory, 0); // disk
        le16(directory, 0); // internal attributes
        le32(directory, 0); // external attributes
        le32(directory, e.zip64 ? 0xFFFFFFFF : offset);
        directory += e.name + centralExtra;
    }
    const quint32 directoryOffset = quint32(archive.size());
    archive += directory;
    if (zip64End) {
        const quint64 record = quint64(archive.size());
        le32(archive, 0x06064b50);
        le64(archive, 44); // the record's size after this field
        le16(archive, 45); // made by
        le16(archive, 45); // version needed
        le32(archive, 0);  // this disk
        le32(archive, 0);  // the directory's disk
        le64(archive, quint64(entries.size()));
        le64(archive, quint64(entries.size()));
        le64(archive, quint64(directory.size()));
        le64(archive, directoryOffset);
        le32(archive, 0x07064b50);
        le32(archive, 0); // the zip64 end record's disk
        le64(archive, record);
        le32(archive, 1); // disks
    }
    le32(archive, 0x06054b50);
    le16(archive, 0);
    le16(archive, 0);
    le16(archive, zip64End ? 0xFFFF : quint32(entries.size()));
    le16(archive, zip64End ? 0xFFFF : quint32(entries.size()));
    le32(archive, zip64End ? 0xFFFFFFFF : quint32(directory.size()));
    le32(archive, zip64End ? 0xFFFFFFFF : directoryOffset);
    le16(archive, 0);
    return archive;
}

// Where zip() lays out the fields of the end record that the damaged archives below change,
// counted from the end of an archive without comment.
namespace zipend {
constexpr qsizetype Record = 22;                            // the record's length
constexpr qsizetype Disk = 4, DirectoryDisk = 6;            // the disks: this one, the directory's
constexpr qsizetype EntriesHere = 8, Entries = 10;          // the entries: on this disk, in all
constexpr qsizetype DirectorySize = 12, DirectoryStart = 16;
constexpr qsizetype CommentLength = 20;
inline qsizetype at(const QByteArray& archive, qsizetype field)
{
    return archive.size() - Record + field;
}
} // namespace zipend

// The extra fields Info-ZIP writes by default: a time stamp ("UT") and the owner ("ux"), longer
// in the local header than in the directory.
inline QByteArray infoZipLocalExtra()
{
    return QByteArray("UT\x09\x00\x03\x10\x20\x30\x40\x10\x20\x30\x40"
                      "ux\x0b\x00\x01\x04\xe8\x03\x00\x00\x04\xe8\x03\x00\x00",
                      28);
}

inline QByteArray infoZipCentralExtra()
{
    return QByteArray("UT\x05\x00\x03\x10\x20\x30\x40" "ux\x0b\x00\x01\x04\xe8\x03\x00\x00\x04\xe8\x03\x00\x00", 24);
}

// The entries of a minimal OpenDocument text, "mimetype" first and stored as the format asks.
inline QList<ZipEntry> odtEntries(const QByteArray& mimetype = "application/vnd.oasis.opendocument.text")
{
    return {
        {"mimetype", mimetype, false, {}, {}},
        {"content.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\"><office:body>"
         "<office:text><text:p>%Nome%</text:p></office:text></office:body></office:document-content>",
         true, {}, {}},
        {"META-INF/manifest.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
         "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
         "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
         "manifest:media-type=\"" + mimetype + "\"/>"
         "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
         "</manifest:manifest>",
         true, {}, {}},
    };
}

// The entries of a minimal Office Open XML word-processing document.
inline QList<ZipEntry> docxEntries()
{
    return {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
         "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>",
         true, {}, {}},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"word/document.xml\"/></Relationships>",
         true, {}, {}},
        {"word/document.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document "
         "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>%Nome%"
         "</w:t></w:r></w:p></w:body></w:document>",
         true, {}, {}},
    };
}

// `entries` with `part` added, and `declaration` added to the entry that declares the parts of the
// archive: META-INF/manifest.xml of an OpenDocument text, [Content_Types].xml of a Word document.
inline QList<ZipEntry> withPart(QList<ZipEntry> entries, const ZipEntry& part, const QByteArray& declaration = {})
{
    for (ZipEntry& e : entries) {
        if (e.name == "META-INF/manifest.xml")
            e.data.replace("</manifest:manifest>", declaration + "</manifest:manifest>");
        else if (e.name == "[Content_Types].xml")
            e.data.replace("</Types>", declaration + "</Types>");
    }
    entries.append(part);
    return entries;
}

// The declarations of a part: in an OpenDocument manifest, and in Office Open XML's content
// types, for the part's name or for every part of an extension.
inline QByteArray manifestEntry(const QByteArray& path, const QByteArray& mediaType)
{
    return "<manifest:file-entry manifest:full-path=\"" + path + "\" manifest:media-type=\"" + mediaType + "\"/>";
}

inline QByteArray contentTypeOverride(const QByteArray& partName, const QByteArray& contentType)
{
    return "<Override PartName=\"" + partName + "\" ContentType=\"" + contentType + "\"/>";
}

inline QByteArray contentTypeDefault(const QByteArray& extension, const QByteArray& contentType)
{
    return "<Default Extension=\"" + extension + "\" ContentType=\"" + contentType + "\"/>";
}

// A scanned letterhead as a 24-bit BMP picture of `width` x `height` pixels: white, with a dark
// logo and lines of text at the top. Its data compresses hundreds of times.
inline QByteArray bmpLetterhead(int width, int height)
{
    const qsizetype row = (qsizetype(width) * 3 + 3) / 4 * 4;
    QByteArray bmp("BM");
    le32(bmp, quint32(54 + row * height));
    le32(bmp, 0);
    le32(bmp, 54);
    le32(bmp, 40);
    le32(bmp, quint32(width));
    le32(bmp, quint32(height));
    le16(bmp, 1);
    le16(bmp, 24);
    le32(bmp, 0);
    le32(bmp, quint32(row * height));
    le32(bmp, 2835);
    le32(bmp, 2835);
    le32(bmp, 0);
    le32(bmp, 0);
    QByteArray pixels(row * height, '\xFF');
    for (int y = height / 20; y < height / 5; ++y) {
        for (int x = width / 20; x < width / 4; ++x)
            pixels.replace(y * row + x * 3, 3, "\x80\x30\x20", 3);
        for (int x = width / 3; x < width - width / 10 && y % 16 < 8; ++x) {
            if (x % 9 != 0)
                pixels.replace(y * row + x * 3, 3, "\x20\x20\x20", 3);
        }
    }
    return bmp + pixels;
}

// A logo as an SVG picture of at least `size` bytes, traced into small paths whose coordinates
// compress little; the same each time.
inline QByteArray svgLogo(qsizetype size)
{
    QRandomGenerator random(20240601);
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                     "width=\"600\" height=\"200\" viewBox=\"0 0 600 200\">\n";
    while (svg.size() < size) {
        double x = random.bounded(600.0), y = random.bounded(200.0);
        svg += "<path d=\"M" + QByteArray::number(x, 'f', 3) + ' ' + QByteArray::number(y, 'f', 3);
        for (int i = 0; i < 40; ++i) {
            x += random.bounded(6.0) - 3;
            y += random.bounded(6.0) - 3;
            svg += " L" + QByteArray::number(x, 'f', 3) + ' ' + QByteArray::number(y, 'f', 3);
        }
        svg += " Z\" fill=\"#" + QByteArray::number(random.bounded(0x1000000), 16).rightJustified(6, '0') + "\"/>\n";
    }
    return svg + "</svg>\n";
}

// `size` bytes that compress little (a font, an embedded object), starting with `first`; the same
// each time.
inline QByteArray binaryPart(qsizetype size, char first)
{
    QRandomGenerator random(20240602);
    QByteArray data;
    data.reserve(size);
    while (data.size() < size)
        data.append(char(random.bounded(256)));
    data[0] = first;
    return data;
}

// A flat OpenDocument text whose body holds `body` after a paragraph with a placeholder and the
// picture `picture` embedded in base64, in indented lines as LibreOffice writes it.
inline QByteArray flatOdt(const QByteArray& picture, const QByteArray& body = {})
{
    const QByteArray base64 = picture.toBase64();
    QByteArray lines;
    for (qsizetype i = 0; i < base64.size(); i += 72)
        lines += "\n       " + base64.mid(i, 72);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document "
           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
           "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
           "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" office:version=\"1.3\" "
           "office:mimetype=\"application/vnd.oasis.opendocument.text\"><office:body><office:text><text:p>"
           "<draw:frame draw:name=\"Logo\" text:anchor-type=\"paragraph\" svg:width=\"16cm\" svg:height=\"6cm\">"
           "<draw:image><office:binary-data>"
           + lines + "\n      </office:binary-data></draw:image></draw:frame></text:p><text:p>Spett.le %Nome%</text:p>"
           + body + "</office:text></office:body></office:document>\n";
}

// A compound file of 512-byte sectors whose root storage holds one stream, `name` with `data`:
// from a sector of its own when it is 4096 bytes or more, otherwise from the mini stream. Laid
// out as header, allocation table, directory, then the stream or the mini stream with its table.
// Beside a stream "WordDocument" the root holds an empty table stream "0Table", which the header
// of a Word 97 document names, as its right sibling.
inline QByteArray compoundFile(const QString& name, const QByteArray& data)
{
    constexpr quint32 End = 0xFFFFFFFE, Free = 0xFFFFFFFF, FatSector = 0xFFFFFFFD, NoStream = 0xFFFFFFFF;
    const bool mini = data.size() < 4096;
    auto sectorsFor = [](qsizetype bytes) { return quint32((bytes + 511) / 512); };
    // Sector 0: the table; 1: the directory; 2: the mini table when there is one; then the data
    // (the stream itself, or the mini stream of 64-byte pieces).
    const QByteArray stored = mini ? data.leftJustified((data.size() + 63) / 64 * 64, '\0') : data;
    const quint32 first = mini ? 3 : 2;
    const quint32 count = sectorsFor(stored.size());
    QList<quint32> fat{FatSector, End};
    if (mini)
        fat << End;
    for (quint32 i = 0; i < count; ++i)
        fat << (i + 1 < count ? first + i + 1 : End);
    while (fat.size() < 128)
        fat << Free;

    QByteArray file;
    file += QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    file += QByteArray(16, '\0'); // class id
    le16(file, 0x3E);             // minor version
    le16(file, 3);                // major version: 512-byte sectors
    le16(file, 0xFFFE);           // byte order
    le16(file, 9);                // sector shift
    le16(file, 6);                // mini sector shift
    file += QByteArray(6, '\0');
    le32(file, 0);                   // directory sectors (none counted in version 3)
    le32(file, 1);                   // table sectors
    le32(file, 1);                   // first directory sector
    le32(file, 0);                   // transaction
    le32(file, 4096);                // mini stream cutoff
    le32(file, mini ? 2 : End);      // first mini table sector
    le32(file, mini ? 1 : 0);        // mini table sectors
    le32(file, End);                 // first further table list sector
    le32(file, 0);                   // further table list sectors
    le32(file, 0);                   // the table's sector
    for (int i = 1; i < 109; ++i)
        le32(file, Free);

    for (const quint32 entry : fat)
        le32(file, entry);

    auto entry = [](const QString& entryName, quint8 type, quint32 child, quint32 start, quint32 size) {
        QByteArray e;
        for (const QChar c : entryName)
            le16(e, c.unicode());
        e = e.leftJustified(64, '\0');
        le16(e, quint32((entryName.size() + 1) * 2));
        e.append(char(type)).append(char(1)); // type, black
        le32(e, NoStream);                    // left
        le32(e, NoStream);                    // right
        le32(e, child);
        e += QByteArray(16 + 4 + 16, '\0'); // class id, state, times
        le32(e, start);
        le32(e, size);
        le32(e, 0);
        return e;
    };
    const bool tableStream = name == QLatin1String("WordDocument");
    file += entry(QStringLiteral("Root Entry"), 5, 1, mini ? first : End, mini ? quint32(stored.size()) : 0);
    QByteArray stream = entry(name, 2, NoStream, mini ? 0 : first, quint32(data.size()));
    if (tableStream)
        stream.replace(72, 4, QByteArray("\x02\0\0\0", 4)); // right sibling
    file += stream;
    file += tableStream ? entry(QStringLiteral("0Table"), 2, NoStream, End, 0) : QByteArray(128, '\0');
    file += QByteArray(128, '\0');
    for (int i = tableStream ? 3 : 2; i < 4; ++i)
        file.replace(512 + 512 + i * 128 + 68, 12, QByteArray(12, '\xFF'));

    if (mini) {
        QByteArray miniFat;
        const quint32 pieces = quint32(stored.size() / 64);
        for (quint32 i = 0; i < pieces; ++i)
            le32(miniFat, i + 1 < pieces ? i + 1 : End);
        file += miniFat.leftJustified(512, '\xFF');
    }
    file += stored.leftJustified(qsizetype(count) * 512, '\0');
    return file;
}

// The start of a Word document's main stream: its mark and format version, then zeros.
inline QByteArray wordHeader(quint16 mark, quint16 version, qsizetype size)
{
    QByteArray header;
    le16(header, mark);
    le16(header, version);
    return header.leftJustified(size, '\0');
}

// Where compoundFile() lays out what the damaged files below change: fields of the header, and
// sector n of the file.
namespace compound {
constexpr qsizetype DirectorySectors = 40; // counted in version 4 only
constexpr qsizetype TableSectors = 44;     // how many sectors the allocation table takes
constexpr qsizetype FirstDirectory = 48;   // the directory's first sector
constexpr qsizetype FirstTableList = 68;   // the chain of sectors listing the table's further sectors
constexpr qsizetype TableListSectors = 72; // how many sectors that chain takes
constexpr qsizetype HeaderTableList = 76;  // the table's first 109 sectors
constexpr qsizetype Left = 68, Right = 72, Child = 76, Start = 116, Size = 120; // in a directory entry
constexpr qsizetype Type = 66, NameLength = 64;
constexpr qsizetype FirstMiniTable = 60; // the mini table's first sector
inline qsizetype sector(quint32 n)
{
    return (qsizetype(n) + 1) * 512;
}
// The table's entry for sector n (the table is sector 0), and the directory's entry i (sector 1).
inline qsizetype tableEntry(quint32 n)
{
    return sector(0) + qsizetype(n) * 4;
}
inline qsizetype directoryEntry(int i)
{
    return sector(1) + i * 128;
}
} // namespace compound

// A good Word 97 document, from which the damaged ones below are made: sector 0 the table, 1 the
// directory (the root, the main stream, the empty table stream, an unused entry), 2 to 9 the main
// stream.
inline QByteArray word97File()
{
    return compoundFile(QStringLiteral("WordDocument"), wordHeader(0xA5EC, 0x00C1, 4096));
}

// A compound file of 4096-byte sectors and 450 KB, as a tester made it: the header names sector
// 0 as the directory's first and as each of the 109 sectors of the allocation table; sector 0,
// read as the table, sends sector 0 on to itself, and read as the directory holds a root storage
// without children (its name is empty: its first four bytes are the table's entry naming 0).
// With `ownTableSectors` the table takes sectors 1 to 109 instead, all zeros: it sends every
// sector on to sector 0.
inline QByteArray compoundFileLoopingOnSectorZero(bool ownTableSectors = false)
{
    QByteArray file = word97File().left(512);
    file[26] = 4;  // version 4:
    file[30] = 12; // 4096-byte sectors
    putLe32(file, compound::DirectorySectors, 1);
    putLe32(file, compound::TableSectors, 109);
    putLe32(file, compound::FirstDirectory, 0);
    for (int i = 0; i < 109; ++i)
        putLe32(file, compound::HeaderTableList + 4 * i, ownTableSectors ? quint32(i + 1) : 0);
    file = file.leftJustified(4096, '\0');
    QByteArray root(128, '\0');
    root[66] = 5;                                 // a root storage,
    root.replace(68, 12, QByteArray(12, '\xFF')); // without siblings or children
    file += root;
    return file.leftJustified(ownTableSectors ? (1 + 1 + 109) * 4096 : 450 * 1024, '\0');
}

// The good Word 97 document whose table's sectors are listed further in a chain of one sector,
// which names itself as the next: the header counts 237 table sectors, lists 109 of them, and
// two sectors of the chain; sector 10 lists 127 more and names sector 10 again.
inline QByteArray compoundFileWithLoopingTableList()
{
    QByteArray file = word97File();
    putLe32(file, compound::TableSectors, 237);
    putLe32(file, compound::FirstTableList, 10);
    putLe32(file, compound::TableListSectors, 2);
    for (int i = 1; i < 109; ++i)
        putLe32(file, compound::HeaderTableList + 4 * i, quint32(137 + i));
    QByteArray list;
    for (quint32 s = 11; s < 138; ++s)
        le32(list, s);
    le32(list, 10);
    file += list;
    // The further table sectors, every entry free.
    return file + QByteArray(512 * (246 - 11), '\xFF');
}

} // namespace templatefiles
