// The template engine on small templates: what it finds, what it writes, and that every byte
// outside the replaced text stays as it was.

#include "support/AllocationLimit.h"
#include "support/BaseTestEnv.h"
#include "support/FileSizeLimit.h"
#include "support/PeakMemory.h"

#include "TemplateFiles.h"
#include "base/documents/DocumentoRtf.h"
#include "base/documents/LettoreRtf.h"
#include "base/documents/LibreOffice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using Sostituzioni = QList<std::pair<QString, QString>>;
using Modifiche = QList<std::pair<QByteArray, QByteArray>>;

// Registered so these types can serve as QTest data columns and QFETCH can read them back out of
// each row.
Q_DECLARE_METATYPE(Sostituzioni)
Q_DECLARE_METATYPE(Modifiche)
Q_DECLARE_METATYPE(ErroreDocumento)

namespace {
// Path of a fixture under the documents folder of the test data directory.
QString fixture(const QString& nome)
{
    return QDir(BaseTestEnv::testDataDir()).filePath(QStringLiteral("documents/") + nome);
}

// The whole content of a file, or an empty array when it cannot be opened. An empty file gives the
// same result, so callers that need content check isEmpty.
QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A Word 97 document whose small main stream starts in the second sector of the mini stream,
// after a Word 6 header in its first.
QByteArray wordInMiniStream()
{
    using namespace templatefiles;
    // Two Word headers back to back in one stream: first 512 bytes of the Word 6 one, then 128
    // bytes of the Word 97 one.
    QByteArray file = compoundFile("WordDocument", wordHeader(0xA5DC, 0x0065, 512) + wordHeader(0xA5EC, 0x00C1, 128));
    // Mini-stream sectors are 64 bytes, so start 8 is byte 8 × 64 = 512, the first byte of the
    // second header. Size 128 then covers that header alone.
    putLe32(file, compound::directoryEntry(1) + compound::Start, 8);
    putLe32(file, compound::directoryEntry(1) + compound::Size, 128);
    return file;
}

// `v` written over the two bytes at `position` of `b`.
void putLe16(QByteArray& b, qsizetype position, quint16 v)
{
    // Little-endian: the low byte goes first, then the high byte.
    b[position] = char(v & 0xFF);
    b[position + 1] = char(v >> 8);
}

// Where the directory record of entry `i` of an archive made by templatefiles::zip() starts.
qsizetype directoryRecord(const QByteArray& archive, int i)
{
    using namespace templatefiles;
    // The first record's offset is read from the end record, so with i = 0 it is returned
    // unchanged.
    qsizetype p = qFromLittleEndian<quint32>(archive.constData() + zipend::at(archive, zipend::DirectoryStart));
    // Each central directory record is 46 fixed bytes followed by its name, extra field and
    // comment. Their lengths are the 16-bit fields at offsets 28, 30 and 32, so each step skips
    // one whole record.
    for (; i > 0; --i)
        p += 46 + qFromLittleEndian<quint16>(archive.constData() + p + 28)
             + qFromLittleEndian<quint16>(archive.constData() + p + 30)
             + qFromLittleEndian<quint16>(archive.constData() + p + 32);
    return p;
}

// `size` bytes of XML paragraphs, which compress as real text does.
QByteArray paragrafi(qsizetype size)
{
    QByteArray xml;
    // The 64 spare bytes hold the last paragraph appended, which may run past size before the loop
    // stops.
    xml.reserve(size + 64);
    // Whole paragraphs are appended until size is reached. The truncate below then cuts the last
    // one, possibly mid-tag, so the result is exactly size bytes.
    for (int i = 0; xml.size() < size; ++i)
        xml += "<text:p>Riga " + QByteArray::number(i) + "</text:p>";
    xml.truncate(size);
    return xml;
}

// The entries of an OpenDocument text with `count` XML entries more, each of `size` bytes.
QList<templatefiles::ZipEntry> odtWithParts(int count, qsizetype size)
{
    QList<templatefiles::ZipEntry> entries = templatefiles::odtEntries();
    for (int i = 0; i < count; ++i)
        entries.append({"Configurations2/parte" + QByteArray::number(i) + ".xml", paragrafi(size), true, {}, {}});
    return entries;
}

// The good Word 97 document with entry 3 of its directory made a storage named "Dati" whose child
// is `child`, the left sibling of the main stream.
QByteArray word97WithStorage(quint32 child, quint8 type = 1)
{
    using namespace templatefiles;
    QByteArray file = word97File();
    // Entry 3 is rewritten in place: its name, type, child and position in the tree all change
    // below.
    const qsizetype storage = compound::directoryEntry(3);
    // The name is written in UTF-16LE, the form in which compound file directory names are stored.
    file.replace(storage, 8, QByteArray("D\0a\0t\0i\0", 8));
    // The name length counts bytes including the terminating null: (4 characters + 1) × 2 = 10.
    putLe16(file, storage + compound::NameLength, 10);
    // Callers pass 1 for a storage, 2 for a stream and 0 for an unused entry, as the row names
    // show.
    file[storage + compound::Type] = char(type);
    putLe32(file, storage + compound::Child, child);
    // Making entry 3 the main stream's left sibling hangs it in the directory tree, so a reader
    // walking the tree reaches it and then its child.
    putLe32(file, compound::directoryEntry(1) + compound::Left, 3);
    return file;
}

// Containers that cannot be read whole: refused as damaged as soon as read.
QList<std::pair<const char*, QByteArray>> contenitoriDanneggiati()
{
    using namespace templatefiles;
    using compound::tableEntry;
    QByteArray cartellaCircolare = word97File();
    // Sector 1 becomes its own successor in the sector table, so a chain that enters it never
    // ends; the row name ties it to the directory.
    putLe32(cartellaCircolare, tableEntry(1), 1);
    QByteArray tabellaDiZeri = word97File();
    // Sector 0, which holds the sector table, is zeroed, so every one of its entries names sector
    // 0.
    tabellaDiZeri.replace(compound::sector(0), 512, QByteArray(512, '\0'));
    QByteArray tabellaDueVolte = word97File();
    // The header claims two table sectors, and the second slot of its list is set to 0, the sector
    // the first slot already names.
    putLe32(tabellaDueVolte, compound::TableSectors, 2);
    putLe32(tabellaDueVolte, compound::HeaderTableList + 4, 0);
    // The root's child an unused entry, its own sibling.
    QByteArray vociCircolari = word97File();
    putLe32(vociCircolari, compound::directoryEntry(0) + compound::Child, 2);
    putLe32(vociCircolari, compound::directoryEntry(2) + compound::Right, 2);
    // The mini stream's sectors: 3, then 4, where the main stream starts.
    QByteArray miniCircolare = wordInMiniStream();
    // Entry 3 pointing at 3 closes the loop before sector 4 is ever reached.
    putLe32(miniCircolare, tableEntry(3), 3);

    // The main stream (sectors 2 to 9) and the chains it may run into.
    const auto word97 = [](qsizetype position, quint32 value) {
        QByteArray file = word97File();
        putLe32(file, position, value);
        return file;
    };
    QByteArray miniSuSeStessa = wordInMiniStream();
    // The first ten entries of sector 2, which holds the mini table here, are each set to their
    // own index, so entry i names i as its next mini sector.
    for (quint32 i = 0; i < 10; ++i)
        putLe32(miniSuSeStessa, compound::sector(2) + 4 * qsizetype(i), i);
    QByteArray miniOltre = wordInMiniStream();
    // The two headers fill mini sectors 0 to 9 (640 bytes). Starting at 9, the 128-byte stream
    // would also need sector 10.
    putLe32(miniOltre, compound::directoryEntry(1) + compound::Start, 9);
    QByteArray senzaTabella = word97File();
    // The first character of entry 2's name changes to '2'. The sound 1Table row further down
    // writes '1' there instead, so with '2' the name matches no table stream.
    senzaTabella[compound::directoryEntry(2)] = '2';
    QByteArray tabellaUno = word97File();
    // 0x02 at byte 11 of the Word header names 1Table as the table stream, as the sound 1Table row
    // further down shows. This file has no such stream.
    tabellaUno[compound::sector(2) + 11] = 0x02;
    QByteArray mainCorto = wordInMiniStream();
    // The stream is cut to 100 bytes, less than the 128-byte header it holds.
    putLe32(mainCorto, compound::directoryEntry(1) + compound::Size, 100);
    QByteArray dueNomi = word97WithStorage(0xFFFFFFFF, 2);
    // Entry 3 becomes a stream named 0Table: seven UTF-16 units with the null make 14 bytes. The
    // root then holds two streams of that name.
    dueNomi.replace(compound::directoryEntry(3), 14, QByteArray("0\0T\0a\0b\0l\0e\0\0", 14));
    putLe16(dueNomi, compound::directoryEntry(3) + compound::NameLength, 14);

    QList<ZipEntry> senza64Bit = odtEntries();
    // A size of 0xFFFFFFFF says the real size lies in a zip64 extra field, and this entry has
    // none.
    senza64Bit[1].declaredSize = 0xFFFFFFFF;

    // End records and directories that do not describe one archive.
    const QByteArray odt = zip(odtEntries());
    // The odt with one or two 16-bit fields of its end record set to value. The second field lets
    // disk numbers or both entry counts change together.
    const auto fine = [&odt](qsizetype field, quint16 value, qsizetype field2 = -1) {
        QByteArray archive = odt;
        putLe16(archive, zipend::at(archive, field), value);
        if (field2 >= 0)
            putLe16(archive, zipend::at(archive, field2), value);
        return archive;
    };
    // The end record is appended a second time, so the archive ends with two.
    QByteArray dueFini = odt + odt.right(zipend::Record);
    QByteArray fineNelCommento = odt;
    // The comment length is made as long as an end record, and a copy of the end record is then
    // appended as that comment.
    putLe16(fineNelCommento, zipend::at(fineNelCommento, zipend::CommentLength), zipend::Record);
    fineNelCommento += odt.right(zipend::Record);
    QByteArray zip64Discorde = zip(odtEntries(), true);
    // The archive holds three entries. Its 16-bit counts now say 2, while the zip64 end record
    // still counts the real entries.
    putLe16(zip64Discorde, zipend::at(zip64Discorde, zipend::Entries), 2);
    putLe16(zip64Discorde, zipend::at(zip64Discorde, zipend::EntriesHere), 2);
    QByteArray zip64Altrove = zip(odtEntries(), true);
    // With no comment, the archive ends with the zip64 end record (56 bytes), its locator (20) and
    // the end record (22). The locator's offset field lies 12 bytes before the end record, and the
    // value written is one byte before where the zip64 end record starts.
    putLe32(zip64Altrove, zipend::at(zip64Altrove, 0) - 12, quint32(zip64Altrove.size() - 22 - 20 - 56 - 1));
    QByteArray senzaZip64 = odt;
    // A directory start of 0xFFFFFFFF says the real offset is in a zip64 end record, which this
    // plain archive lacks.
    putLe32(senzaZip64, zipend::at(senzaZip64, zipend::DirectoryStart), 0xFFFFFFFF);
    // Entries whose data cannot be read as declared.
    const auto voce = [&odt](int entry, qsizetype field, quint32 value, int bytes = 4) {
        QByteArray archive = odt;
        const qsizetype p = directoryRecord(archive, entry) + field;
        if (bytes == 4)
            putLe32(archive, p, value);
        else
            putLe16(archive, p, quint16(value));
        return archive;
    };
    QList<ZipEntry> piuDelDichiarato = odtEntries();
    // The declared size is one byte less than what content.xml inflates to.
    piuDelDichiarato[1].declaredSize = piuDelDichiarato[1].data.size() - 1;
    QList<ZipEntry> menoDelDichiarato = odtEntries();
    // The declared size is one byte more than what content.xml inflates to.
    menoDelDichiarato[1].declaredSize = menoDelDichiarato[1].data.size() + 1;
    QList<ZipEntry> memorizzataDiversa = odtEntries();
    // The mimetype entry is stored rather than compressed, yet declares 10 bytes.
    memorizzataDiversa[0].declaredSize = 10;

    // Each pair is a row name and the file. errori, aggiungiArchiviEFileComposti and
    // memoriaDelFormato all take rows from this list, each expecting its own outcome.
    return {
        {"450 KB of table sectors all sector 0, directory looping on it", compoundFileLoopingOnSectorZero()},
        {"450 KB, directory looping on sector 0 through a table of zeros", compoundFileLoopingOnSectorZero(true)},
        {"directory chain looping", cartellaCircolare},
        {"table naming sector 0 everywhere", tabellaDiZeri},
        {"table sector listed twice", tabellaDueVolte},
        {"chain listing the table's sectors looping", compoundFileWithLoopingTableList()},
        {"mini stream chain looping", miniCircolare},
        {"directory entry its own sibling", vociCircolari},
        {"main stream's chain on itself", word97(tableEntry(2), 2)},
        {"main stream's chain into the directory's sector", word97(tableEntry(9), 1)},
        {"main stream's chain ending on a free sector", word97(tableEntry(9), 0xFFFFFFFF)},
        {"main stream beyond the file", word97(compound::directoryEntry(1) + compound::Start, 400)},
        {"main stream declaring 4 GB", word97(compound::directoryEntry(1) + compound::Size, 0xFFFFFFFF)},
        {"main stream declaring more than its chain holds", word97(compound::directoryEntry(1) + compound::Size, 4097)},
        {"header claiming 5,000,000 table sectors", word97(compound::TableSectors, 5'000'000)},
        {"every mini table entry on itself", miniSuSeStessa},
        {"small main stream beyond the mini stream", miniOltre},
        {"a storage whose child is the root", word97WithStorage(0)},
        {"an unused entry in the tree", word97WithStorage(0xFFFFFFFF, 0)},
        {"Word 97 without its table stream", senzaTabella},
        {"Word 97 naming a table stream it lacks", tabellaUno},
        {"two streams of one name in the root", dueNomi},
        {"Word 97 main stream shorter than its header", mainCorto},
        {"Word stream of no Word header", compoundFile("WordDocument", QByteArray(4096, '\0'))},
        {"compound file cut short", compoundFile("WordDocument", wordHeader(0xA5DC, 0x65, 4096)).left(1500)},
        {"odt, a size in 64 bits missing", zip(senza64Bit)},
        {"odt cut short", odt.chopped(30)},
        {"odt, end record on disk 1", fine(zipend::Disk, 1, zipend::DirectoryDisk)},
        {"odt, end record's comment beyond the file", fine(zipend::CommentLength, 5)},
        {"odt, bytes after the end record it does not count", odt + "xyz"},
        {"odt, 65,535 entries without a zip64 end record", fine(zipend::Entries, 0xFFFF, zipend::EntriesHere)},
        {"odt, entries on this disk not all of them", fine(zipend::EntriesHere, 2)},
        {"odt, a second end record after the first", dueFini},
        {"odt, an end record in the comment of another", fineNelCommento},
        {"odt, directory listing fewer entries than it holds", fine(zipend::Entries, 2, zipend::EntriesHere)},
        {"odt, directory listing more entries than it holds", fine(zipend::Entries, 4, zipend::EntriesHere)},
        {"odt, zip64 end record counting other entries than the end record", zip64Discorde},
        {"odt, zip64 locator naming another place", zip64Altrove},
        {"odt, end record saying zip64 without a zip64 record", senzaZip64},
        {"odt, two directory records naming one entry", voce(2, 42, 0)},
        {"odt, an entry's header on another disk", voce(1, 34, 1, 2)},
        {"odt, content.xml inflating to more than declared", zip(piuDelDichiarato)},
        {"odt, content.xml inflating to less than declared", zip(menoDelDichiarato)},
        {"odt, content.xml of another check value", voce(1, 16, 0x12345678)},
        {"odt, content.xml compressed by another method", voce(1, 10, 12, 2)},
        {"odt, content.xml encrypted", voce(1, 8, 1, 2)},
        {"odt, stored mimetype declaring another size than it holds", zip(memorizzataDiversa)},
    };
}

// Templates that go past a limit of a template, each refused as soon as read, told which limit.
QList<std::tuple<const char*, QByteArray, ErroreDocumento>> modelliOltreILimiti()
{
    using namespace templatefiles;
    // More characters in its stories than any template holds: in the main text, or in all.
    QByteArray troppoTesto = word97File();
    // The 32-bit character count at offset 0x4C of the main stream's header is set one above what
    // a template may hold.
    putLe32(troppoTesto, compound::sector(2) + 0x4C, CaratteriMassimiWord97 + 1);
    QByteArray troppeStorie = word97File();
    // Eight consecutive counts from 0x4C, each an eighth of the maximum, with one more on the
    // last. With the maximum a multiple of 8, as 262,144 is, they add up to maximum + 1, while
    // none alone comes near it.
    for (int storia = 0; storia < 8; ++storia)
        putLe32(troppeStorie, compound::sector(2) + 0x4C + 4 * storia, CaratteriMassimiWord97 / 8 + (storia == 7));

    QList<ZipEntry> contenutoEnorme = odtEntries();
    // The declared 2,100,000,000 bytes lie far beyond the inflated content a template may have.
    contenutoEnorme[1].declaredSize = 2'100'000'000;
    QList<ZipEntry> sommaOltre = docxEntries();
    for (ZipEntry& v : sommaOltre)
        v.declaredSize = DimensioneMassimaArchivio / 3 + 1;
    QList<ZipEntry> in64Bit = odtEntries();
    in64Bit[1].declaredSize = 0xFFFFFFFF;
    // The 32-bit size defers to the zip64 field, which gives 5,000,000,000 bytes.
    in64Bit[1].localExtra = in64Bit[1].centralExtra = zip64Extra(5'000'000'000);

    // Text is what the name or the declared type of a part says is XML, whatever its bytes; a part
    // that no declaration tells is counted as text too.
    const QByteArray oltre = paragrafi(DimensioneMassimaTestoArchivio + 1);
    // The part is stored, not compressed, and begins with two bytes that start no XML declaration.
    // Its .xml name still makes it text.
    const QList<ZipEntry> memorizzata =
        withPart(odtEntries(), {"Configurations2/accelerator/current.xml", "\xFF\xFE" + oltre, false, {}, {}});
    const QList<ZipEntry> senzaTipo = withPart(docxEntries(), {"word/document.dat", oltre, true, {}, {}});
    // The .bin name says nothing, but the override declares the part a styles part, whose type
    // ends in +xml.
    const QList<ZipEntry> dichiarataXml =
        withPart(docxEntries(), {"word/stili.bin", oltre, true, {}, {}},
                 contentTypeOverride("/word/stili.bin",
                                     "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"));
    // The manifest gives manifest.rdf an XML media type, so it is counted as text.
    const QList<ZipEntry> rdf = withPart(odtEntries(), {"manifest.rdf", oltre, true, {}, {}},
                                         manifestEntry("manifest.rdf", "application/rdf+xml"));
    // Beyond what real XML inflates to.
    const QList<ZipEntry> troppoGonfia =
        withPart(odtEntries(), {"settings.xml", QByteArray(SogliaRapportoCompressione + 1, ' '), true, {}, {}});
    // A flat text's XML, outside the pictures it embeds and inside them when they are not binary
    // data alone.
    const QByteArray piatto = flatOdt("logo", "<!--" + oltre + "-->");
    // At four characters per three bytes, (L + 3) / 4 × 3 bytes encode to at least L characters,
    // where L is DimensioneMassimaTestoArchivio. The embedded data alone therefore reaches the
    // text limit once it counts as text.
    QByteArray elementiNeiDati = flatOdt(QByteArray((DimensioneMassimaTestoArchivio + 3) / 4 * 3, 'x'));
    // A paragraph element inside the binary data means it is no longer binary data alone, so its
    // characters are counted as text.
    elementiNeiDati.replace("<office:binary-data>", "<office:binary-data><text:p/>");

    const ErroreDocumento testo = ErroreDocumento::TestoTroppoGrande;
    return {
        {"Word 97 of more characters than a template holds", troppoTesto, ErroreDocumento::TroppiCaratteri},
        {"Word 97 of more characters than a template holds in all its stories", troppeStorie,
         ErroreDocumento::TroppiCaratteri},
        {"odt whose content.xml declares 2.1 GB", zip(contenutoEnorme), ErroreDocumento::ContenutoTroppoGrande},
        {"docx whose entries declare more than the limit together", zip(sommaOltre),
         ErroreDocumento::ContenutoTroppoGrande},
        {"odt, 5 GB in 64 bits", zip(in64Bit), ErroreDocumento::ContenutoTroppoGrande},
        {"odt of one entry too many", zip(odtWithParts(VociMassimeArchivio - 2, 10)), ErroreDocumento::TroppeParti},
        {"odt, a text part inflating more than 1,000 times beyond 1 MB", zip(troppoGonfia),
         ErroreDocumento::TestoTroppoCompresso},
        {"odt, text just beyond its limit in eight parts", zip(odtWithParts(8, DimensioneMassimaTestoArchivio / 8)),
         testo},
        {"odt, stored XML part beyond the text's limit, whatever its first bytes", zip(memorizzata), testo},
        {"docx, text beyond its limit in a part no content type declares", zip(senzaTipo), testo},
        {"docx, text beyond its limit in a part declared XML under another name", zip(dichiarataXml), testo},
        {"odt, text beyond its limit in a part the manifest declares XML", zip(rdf), testo},
        {"flat odt, text beyond its limit", piatto, testo},
        {"flat odt, text beyond its limit in binary data holding elements", elementiNeiDati, testo},
    };
}

// Sound templates as Word and LibreOffice write them, which the limits once refused: a picture
// that compresses hundreds of times, an SVG picture, Word's style parts, binary parts whatever their
// first byte, a picture embedded in a flat text. Pictures, fonts and other binary parts count
// toward the archive's total only.
QList<std::tuple<const char*, QByteArray, FormatoDocumento>> modelliSani()
{
    using namespace templatefiles;
    // 2480 × 1000 pixels at three bytes each is about 7.4 MB, as the rows say.
    const QByteArray bmp = bmpLetterhead(2480, 1000);
    const QByteArray svg = svgLogo(1'250'000);
    // Declared image/bmp in the manifest, so its size counts only toward the archive's total.
    const QByteArray odtBmp = zip(withPart(odtEntries(), {"Pictures/100000000000.bmp", bmp, true, {}, {}},
                                           manifestEntry("Pictures/100000000000.bmp", "image/bmp")));
    const QByteArray docxBmp = zip(withPart(docxEntries(), {"word/media/image1.bmp", bmp, true, {}, {}},
                                            contentTypeOverride("/word/media/image1.bmp", "image/bmp")));
    const QByteArray odtSvg = zip(withPart(odtEntries(), {"Pictures/10130000.svg", svg, true, {}, {}},
                                           manifestEntry("Pictures/10130000.svg", "image/svg+xml")));
    // Word keeps the SVG with a PNG stand-in, each declared by its extension.
    QList<ZipEntry> docxSvg = withPart(docxEntries(),
                                       {"word/media/image1.png", binaryPart(60'000, '\x89'), false, {}, {}},
                                       contentTypeDefault("png", "image/png"));
    docxSvg = withPart(docxSvg, {"word/media/image2.svg", svg, true, {}, {}},
                       contentTypeDefault("svg", "image/svg+xml"));
    // Word 2010's two style parts, 1.08 MB together.
    QByteArray stili;
    // Style elements are appended until there are at least 540,000 bytes. Once wrapped below, each
    // of the two parts is a little over that, about 1.08 MB for both.
    for (int i = 0; stili.size() < 540'000; ++i)
        stili += "<w:style w:type=\"paragraph\" w:customStyle=\"1\" w:styleId=\"Stile" + QByteArray::number(i)
                 + "\"><w:name w:val=\"Stile " + QByteArray::number(i) + "\"/><w:basedOn w:val=\"Normal\"/><w:qFormat/>"
                 "<w:rPr><w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\"/><w:sz w:val=\"22\"/></w:rPr></w:style>";
    stili = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:styles "
            "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">" + stili + "</w:styles>";
    const QByteArray tipoStili = "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
    QList<ZipEntry> docxStili = withPart(docxEntries(), {"word/styles.xml", stili, true, {}, {}},
                                         contentTypeOverride("/word/styles.xml", tipoStili));
    // The same styles are also kept under Word's second style part, declared with its own content
    // type.
    docxStili = withPart(docxStili, {"word/stylesWithEffects.xml", stili, true, {}, {}},
                         contentTypeOverride("/word/stylesWithEffects.xml",
                                             "application/vnd.ms-word.stylesWithEffects+xml"));
    // Binary parts beginning with "L" (EBCDIC's "<").
    const QByteArray docxFont = zip(withPart(
        docxEntries(), {"word/fonts/font1.odttf", binaryPart(1'100'000, 'L'), true, {}, {}},
        contentTypeDefault("odttf", "application/vnd.openxmlformats-officedocument.obfuscatedFont")));
    // An object's replacement picture of 1.1 MB beginning with 'L', declared with a GDI metafile
    // media type.
    const QByteArray odtOggetto = zip(withPart(
        odtEntries(), {"ObjectReplacements/Object 1", binaryPart(1'100'000, 'L'), true, {}, {}},
        manifestEntry("ObjectReplacements/Object 1",
                      "application/x-openoffice-gdimetafile;windows_formatname=&quot;GDIMetaFile&quot;")));
    // A picture larger than the text may be, whatever its first bytes.
    QByteArray finto = "<?xml version=\"1.0\"?><svg>" + QByteArray(DimensioneMassimaTestoArchivio, ' ') + "</svg>";
    // Stored (the false), larger than the text limit and starting like XML, yet a picture by its
    // name and declared type.
    const QByteArray odtFinto = zip(withPart(odtEntries(), {"Pictures/logo.png", finto, false, {}, {}},
                                             manifestEntry("Pictures/logo.png", "image/png")));
    return {
        {"odt, a BMP letterhead of 7.4 MB compressing past 200:1", odtBmp, FormatoDocumento::Odt},
        {"docx, a BMP letterhead of 7.4 MB compressing past 200:1", docxBmp, FormatoDocumento::Docx},
        {"odt, an SVG logo of 1.25 MB", odtSvg, FormatoDocumento::Odt},
        {"docx, an SVG logo of 1.25 MB with its PNG stand-in", zip(docxSvg), FormatoDocumento::Docx},
        {"docx, Word 2010's two style parts of 1.08 MB together", zip(docxStili), FormatoDocumento::Docx},
        {"docx, an embedded font of 1.1 MB beginning with L", docxFont, FormatoDocumento::Docx},
        {"odt, an object's picture of 1.1 MB beginning with L", odtOggetto, FormatoDocumento::Odt},
        {"odt, a stored picture beyond the text's limit beginning with an XML declaration", odtFinto,
         FormatoDocumento::Odt},
        {"flat odt, a picture embedded beyond the text's limit",
         flatOdt(bmpLetterhead(4000, int(DimensioneMassimaTestoArchivio / 12'000 + 1))), FormatoDocumento::Fodt},
    };
}

// Archives and compound files as other programs lay them out: the kind is read from what they
// hold, wherever it lies in them.
void aggiungiArchiviEFileComposti()
{
    using namespace templatefiles;
    // Adds Info-ZIP style extra fields to every entry, in both its local and central headers.
    const auto conExtra = [](QList<ZipEntry> voci) {
        for (ZipEntry& v : voci) {
            v.localExtra = infoZipLocalExtra();
            v.centralExtra = infoZipCentralExtra();
        }
        return voci;
    };
    QList<ZipEntry> compresso = odtEntries();
    // The mimetype entry is stored in the other rows; here it is compressed.
    compresso[0].compressed = true;
    QList<ZipEntry> nonPrimo = odtEntries();
    // Mimetype moves from first to third, the last of the three.
    nonPrimo.move(0, 2);
    QList<ZipEntry> docxInfoZip = conExtra(docxEntries());
    docxInfoZip.move(0, 2);
    // The format column is an int, so the enum is converted to fill it.
    const auto formato = [](FormatoDocumento f) { return int(f); };
    QTest::newRow("odt by Info-ZIP, extra fields") << zip(conExtra(odtEntries())) << formato(FormatoDocumento::Odt);
    QTest::newRow("odt, mimetype compressed") << zip(compresso) << formato(FormatoDocumento::Odt);
    QTest::newRow("odt, mimetype not first") << zip(nonPrimo) << formato(FormatoDocumento::Odt);
    // Mimetype compressed, with extra fields, and last.
    QTest::newRow("odt, all of them") << zip(conExtra(compresso).mid(1) + conExtra(compresso).mid(0, 1))
                                      << formato(FormatoDocumento::Odt);
    QTest::newRow("ott") << zip(odtEntries("application/vnd.oasis.opendocument.text-template"))
                         << formato(FormatoDocumento::Odt);
    // A sound archive with a spreadsheet's mimetype is of no kind the program takes.
    QTest::newRow("ods") << zip(odtEntries("application/vnd.oasis.opendocument.spreadsheet"))
                         << formato(FormatoDocumento::Sconosciuto);
    QTest::newRow("docx, whole") << zip(docxEntries()) << formato(FormatoDocumento::Docx);
    QTest::newRow("docx by Info-ZIP, [Content_Types].xml last") << zip(docxInfoZip) << formato(FormatoDocumento::Docx);
    QTest::newRow("zip of other files") << zip({{"leggimi.txt", "%Nome%", true, {}, {}}})
                                        << formato(FormatoDocumento::Sconosciuto);
    QList<ZipEntry> tutto64 = odtEntries();
    for (ZipEntry& v : tutto64)
        v.zip64 = true;
    // Zip64 records for every entry and a zip64 end record: the kind is still found.
    QTest::newRow("odt in zip64 throughout") << zip(tutto64, true) << formato(FormatoDocumento::Odt);
    QTest::newRow("docx with a zip64 end record") << zip(docxEntries(), true) << formato(FormatoDocumento::Docx);
    QByteArray conCommento = zip(odtEntries()) + "commento";
    // "commento" is 8 bytes long, and the end record's comment length is its last 2 bytes, so the
    // field sits at size − 8 − 2 and is set to 8.
    putLe16(conCommento, conCommento.size() - 2 - 8, 8);
    QTest::newRow("odt with a comment") << conCommento << formato(FormatoDocumento::Odt);
    // A folder's entry said to be deflated, without any data, as some tools write it.
    QList<ZipEntry> cartella = odtEntries();
    // A folder entry with no data, stored.
    cartella.append({"Pictures/", "", false, {}, {}});
    QByteArray conCartella = zip(cartella);
    // Record 3 is the folder, coming after the three of odtEntries().
    const qsizetype record = directoryRecord(conCartella, 3);
    // Offset 10 of the central record is the method; 8 says deflated.
    putLe16(conCartella, record + 10, 8);
    // The local header's offset lies at 42 of the central record, and the method is 8 bytes into
    // the local header, so both headers now say deflated.
    putLe16(conCartella, qFromLittleEndian<quint32>(conCartella.constData() + record + 42) + 8, 8);
    QTest::newRow("odt with an empty folder entry said to be deflated")
        << conCartella << formato(FormatoDocumento::Odt);

    // The Word header's two numbers decide between Word97 and Word95. The same result comes
    // whether the stream is 4096 bytes or a small one of 600.
    QTest::newRow("Word 97") << compoundFile("WordDocument", wordHeader(0xA5EC, 0x00C1, 4096))
                             << formato(FormatoDocumento::Word97);
    QTest::newRow("Word 2003, small main stream") << compoundFile("WordDocument", wordHeader(0xA5EC, 0x010C, 600))
                                                  << formato(FormatoDocumento::Word97);
    QTest::newRow("Word 6") << compoundFile("WordDocument", wordHeader(0xA5DC, 0x0065, 4096))
                            << formato(FormatoDocumento::Word95);
    QTest::newRow("Word 95, small main stream") << compoundFile("WordDocument", wordHeader(0xA5DC, 0x0068, 600))
                                                << formato(FormatoDocumento::Word95);
    // A compound file whose stream is not WordDocument holds no Word document.
    QTest::newRow("compound file of a spreadsheet") << compoundFile("Workbook", QByteArray(4096, '\x09'))
                                                    << formato(FormatoDocumento::Sconosciuto);
    QTest::newRow("small main stream in the mini stream's second sector") << wordInMiniStream()
                                                                          << formato(FormatoDocumento::Word97);
    QByteArray tabellaUno = word97File();
    tabellaUno[compound::sector(2) + 11] = 0x02;
    // Entry 2 renamed to begin with '1', together with the flag, puts the tables in 1Table, which
    // now exists.
    tabellaUno[compound::directoryEntry(2)] = '1';
    QTest::newRow("Word 97 keeping its tables in 1Table") << tabellaUno << formato(FormatoDocumento::Word97);
    // 0xFFFFFFFF as the storage's child means it has none.
    QTest::newRow("Word 97 with a storage") << word97WithStorage(0xFFFFFFFF) << formato(FormatoDocumento::Word97);
    QByteArray testoAlLimite = word97File();
    // Exactly the maximum is accepted; the row one above it is refused as past a limit.
    putLe32(testoAlLimite, compound::sector(2) + 0x4C, CaratteriMassimiWord97);
    QTest::newRow("Word 97 of as many characters as may be") << testoAlLimite << formato(FormatoDocumento::Word97);

    // Archives as large as those of templates may be: text, each entry's inflation, pictures,
    // the number of entries; and beyond.
    QTest::newRow("odt, text just within its limit in seven parts")
        << zip(odtWithParts(7, DimensioneMassimaTestoArchivio / 8)) << formato(FormatoDocumento::Odt);
    // VociMassimeArchivio − 3 added parts plus the three of odtEntries() make exactly the maximum;
    // the refused row adds one more.
    QTest::newRow("odt of as many entries as may be") << zip(odtWithParts(VociMassimeArchivio - 3, 10))
                                                      << formato(FormatoDocumento::Odt);
    // A PNG signature followed by L zero bytes, stored. It is larger than the text may be, but it
    // is a picture.
    const QByteArray png = "\x89PNG\r\n\x1a\n" + QByteArray(DimensioneMassimaTestoArchivio, '\0');
    const QList<ZipEntry> immagine = withPart(odtEntries(), {"Pictures/logo.png", png, false, {}, {}},
                                              manifestEntry("Pictures/logo.png", "image/png"));
    QTest::newRow("odt, stored picture larger than the text may be") << zip(immagine) << formato(FormatoDocumento::Odt);
    QList<ZipEntry> in64Bit = odtEntries();
    in64Bit[1].declaredSize = 0xFFFFFFFF;
    // The zip64 field carries the true size, so it matches the data.
    in64Bit[1].localExtra = in64Bit[1].centralExtra = zip64Extra(quint64(in64Bit[1].data.size()));
    QTest::newRow("odt, a size in 64 bits") << zip(in64Bit) << formato(FormatoDocumento::Odt);

    // The shared lists map to kinds here: damaged containers to Danneggiato, templates past any
    // limit to OltreLimite, and sound ones to their own kind.
    for (const auto& [nome, contenuto] : contenitoriDanneggiati())
        QTest::newRow(nome) << contenuto << formato(FormatoDocumento::Danneggiato);
    for (const auto& [nome, contenuto, limite] : modelliOltreILimiti())
        QTest::newRow(nome) << contenuto << formato(FormatoDocumento::OltreLimite);
    for (const auto& [nome, contenuto, tipo] : modelliSani())
        QTest::newRow(nome) << contenuto << formato(tipo);
}

// The template with each raw byte sequence replaced, every occurrence of it.
QByteArray atteso(QByteArray modello, const Modifiche& modifiche)
{
    // Modifications apply in order, each to the result of those before it, and each replaces every
    // occurrence.
    for (const auto& [da, a] : modifiche) {
        // A sequence the fixture lacks yields a text no document equals, so the comparison fails
        // and shows what is missing instead of passing with nothing replaced.
        if (!modello.contains(da))
            return "<fixture without " + da + '>';
        modello.replace(da, a);
    }
    return modello;
}

// Braces, a backslash, two accented letters, the euro, a line break, ª, and U+1D11E beyond U+FFFF.
const QString Speciale = QStringLiteral("a{b}c\\d àé €\r\n2ª riga 𝄞");
const QByteArray SpecialeRtf = "a\\{b\\}c\\\\d \\u224?\\u233? \\u8364?\\par 2\\u170? riga \\u-10188?\\u-8930?";
} // namespace

// Each test opens a template with DocumentoRtf or checks RiconosciFormato directly, then compares
// bytes, error codes, files left on disk or peak memory.
class TestDocumentoRtf : public QObject {
    Q_OBJECT

private slots:
    // Points the LibreOffice seam at a program that does not exist, so any template needing
    // conversion ends in LibreOfficeAssente, as errori expects.
    void init() { SetLibreOfficeProgram(QStringLiteral("/nonexistent/soffice")); }
    // Clears the override so it does not carry into the next test.
    void cleanup() { SetLibreOfficeProgram({}); }

    void sostituzioni_data()
    {
        QTest::addColumn<QString>("modello");
        QTest::addColumn<Sostituzioni>("sostituzioni");
        QTest::addColumn<Modifiche>("modifiche");

        QTest::newRow("plain placeholder") << "semplice.rtf" << Sostituzioni{{"%Nome%", "ACME S.r.l."}}
                                           << Modifiche{{"%Nome%", "ACME S.r.l."}};
        // Sostituisci succeeds even when the placeholder is absent, and the document stays byte
        // for byte as it was.
        QTest::newRow("absent placeholder") << "semplice.rtf" << Sostituzioni{{"%Assente%", "x"}} << Modifiche{};
        QTest::newRow("value with braces, backslash, accents, euro, line break, beyond U+FFFF")
            << "semplice.rtf" << Sostituzioni{{"%Nome%", Speciale}} << Modifiche{{"%Nome%", SpecialeRtf}};
        // An empty value removes the placeholder and adds nothing.
        QTest::newRow("empty value") << "semplice.rtf" << Sostituzioni{{"%Nome%", ""}} << Modifiche{{"%Nome%", ""}};
        // The value takes the formatting of the placeholder's first character; the groups and
        // control words the placeholder spanned stay, so what follows keeps its formatting.
        QTest::newRow("split across groups and control words")
            << "diviso.rtf" << Sostituzioni{{"%NomeDitta%", "ACME"}}
            << Modifiche{{"%Nome{\\rtlch\\insrsid123 Ditta}%", "ACME{\\rtlch\\insrsid123 }"},
                         {"{\\b %Nome}Ditta%", "{\\b ACME}"},
                         {"\\i%NomeDitta\\i0%e", "\\i ACME\\i0 e"}};
        // Where a removed character kept two tokens apart, nothing may join them now.
        QTest::newRow("tokens kept apart, digit") << "giunture.rtf" << Sostituzioni{{"%NomeDitta%", "5"}}
                                                  << Modifiche{{"\\i%NomeDitta%", "\\i 5"},
                                                               {"{\\v-%NomeDitta%}", "{\\v-{}5}"},
                                                               {"{\\'4%NomeDitta%}", "{\\'4{}5}"},
                                                               {"\\u224%NomeDitta%", "\\u224 5"},
                                                               {"{%NomeDitta\\b0%7}", "{5\\b0 7}"}};
        QTest::newRow("tokens kept apart, letter") << "giunture.rtf" << Sostituzioni{{"%NomeDitta%", "ACME"}}
                                                   << Modifiche{{"\\i%NomeDitta%", "\\i ACME"},
                                                                {"{\\v-%NomeDitta%}", "{\\v-ACME}"},
                                                                {"{\\'4%NomeDitta%}", "{\\'4{}ACME}"},
                                                                {"\\u224%NomeDitta%", "\\u224 ACME"},
                                                                {"{%NomeDitta\\b0%7}", "{ACME\\b0 7}"}};
        QTest::newRow("accented placeholder, \\'hh, \\uN, other case, \\uc2 and \\uc0")
            << "accenti.rtf" << Sostituzioni{{"%CittàClt%", "Müller"}}
            << Modifiche{{"%Citt\\'e0Clt%", "M\\u252?ller"},
                         {"%Citt\\u224?Clt%", "M\\u252?ller"},
                         {"%CITT\\'c0CLT%", "M\\u252?ller"},
                         {"%Citt\\u224\\'e0\\'e0Clt%", "{\\uc1 M\\u252?ller}"},
                         {"%Citt\\u224 Clt%", "{\\uc1 M\\u252?ller}"}};
        QTest::newRow("ASCII value where \\uc0 is in force")
            << "accenti.rtf" << Sostituzioni{{"%CittàClt%", "5"}}
            << Modifiche{{"%Citt\\'e0Clt%", "5"},
                         {"%Citt\\u224?Clt%", "5"},
                         {"%CITT\\'c0CLT%", "5"},
                         {"%Citt\\u224\\'e0\\'e0Clt%", "5"},
                         {"%Citt\\u224 Clt%", "5"}};
        // Matching ignores case, and every occurrence is replaced.
        QTest::newRow("several occurrences, any case")
            << "ripetuto.rtf" << Sostituzioni{{"%anno%", "2006"}}
            << Modifiche{{"%Anno%", "2006"}, {"%anno%", "2006"}, {"%ANNO%", "2006"}};
        // ^ is matched as itself, not as a special sequence.
        QTest::newRow("^ taken literally") << "ripetuto.rtf" << Sostituzioni{{"%A^p%", "X"}}
                                           << Modifiche{{"%A^p%", "X"}};
        // ? is matched as itself, not as a wildcard.
        QTest::newRow("? taken literally") << "ripetuto.rtf" << Sostituzioni{{"%A?%", "Y"}}
                                           << Modifiche{{"%A?%", "Y"}};
        // Made in order on the template's text: the first placeholder takes its occurrences, a
        // value is never searched again.
        QTest::newRow("in order, values not searched")
            << "ripetuto.rtf"
            << Sostituzioni{{"%Anno%%Anno%", "[%A*%]"}, {"%Anno%", "2006"}, {"%A*%", "Z"}, {"%A*%", "W"}}
            << Modifiche{{"%Anno%%Anno%", "[%A*%]"}, {"%Anno%", "2006"}, {"%anno%", "2006"},
                         {"%ANNO%", "2006"}, {" %A*%", " Z"}};
        // The placeholders in pictures, binary data and ignorable destinations stay. The one in a
        // field's result and the one split by a bookmark end are replaced, with the bookmark kept
        // after the value.
        QTest::newRow("pictures, binary data, fields, bookmarks, tables and ignorable destinations skipped")
            << "nontesto.rtf" << Sostituzioni{{"%Nome%", "ACME"}}
            << Modifiche{{"{\\fldrslt {%Nome%}}", "{\\fldrslt {ACME}}"},
                         {"%No{\\*\\bkmkend x}me%", "ACME{\\*\\bkmkend x}"}};
        // Each story is searched on its own: a placeholder in a header, footer, footnote or text
        // box is replaced there, and none is matched across into the next story.
        QTest::newRow("headers, footers, footnotes and text boxes; never across stories")
            << "storie.rtf" << Sostituzioni{{"%Nome%", "ACME"}}
            << Modifiche{{"Intestazione %Nome%", "Intestazione ACME"},
                         {"20 %Nome% pagina", "20 ACME pagina"},
                         {"Nota %Nome%", "Nota ACME"},
                         {"\\pard\\plain %Nome%\\par}}", "\\pard\\plain ACME\\par}}"}};
        // \'e8 is read in the template's code page, where it is č, so %Città% finds nothing and
        // %Cittč% matches.
        QTest::newRow("the template's code page") << "codepage.rtf"
                                                  << Sostituzioni{{"%Città%", "x"}, {"%Cittč%", "Ok"}}
                                                  << Modifiche{{"%Citt\\'e8%", "Ok"}};
    }

    // Placeholders are replaced one after another. In the in-order row, %Anno%%Anno% becomes
    // [%A*%] and the single %Anno% of each case become 2006. Then %A*% replaces only the
    // template's own " %A*%", not the one just inserted, and the last %A*% finds nothing yet still
    // succeeds.
    void sostituzioni()
    {
        QFETCH(QString, modello);
        QFETCH(Sostituzioni, sostituzioni);
        QFETCH(Modifiche, modifiche);

        const QByteArray originale = leggi(fixture(modello));
        // Catches a missing fixture, which leggi would return as empty.
        QVERIFY(!originale.isEmpty());
        DocumentoRtf documento;
        QVERIFY(documento.Apri(fixture(modello)));
        for (const auto& [segnaposto, valore] : sostituzioni)
            QVERIFY(documento.Sostituisci(segnaposto, valore));
        const QByteArray risultato = documento.Documento();
        // The whole output is compared byte for byte, so any change outside the listed sequences
        // fails.
        QCOMPARE(risultato, atteso(originale, modifiche));
        // The result must still parse as RTF.
        QVERIFY(LeggiRtf(risultato).valido);
    }

    // What a reader sees: the value in place of the placeholder, nothing else changed.
    void testoLetto()
    {
        DocumentoRtf documento;
        QVERIFY(documento.Apri(fixture(QStringLiteral("diviso.rtf"))));
        const QString prima = TestoVisibile(LeggiRtf(documento.Documento()));
        // The lower-case placeholder matches %NomeDitta% in all three of its split forms in
        // diviso.rtf.
        QVERIFY(documento.Sostituisci(QStringLiteral("%nomeditta%"), Speciale));
        const QString dopo = TestoVisibile(LeggiRtf(documento.Documento()));
        QString valore = Speciale;
        // The reader sees the value's \r\n as one line break, written \n.
        valore.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(dopo, QString(prima).replace(QStringLiteral("%NomeDitta%"), valore));
        // Three occurrences beforehand, so the comparison above checks real replacements.
        QCOMPARE(prima.count(QStringLiteral("%NomeDitta%")), 3);
    }

    void valori_data()
    {
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QByteArray>("rtf");
        // CRLF, LF and CR each become one \par.
        QTest::newRow("line breaks of every kind") << "a\r\nb\nc\rd" << QByteArray("a\\par b\\par c\\par d");
        // A tab becomes \tab; 0x01, 0x1F and 0x7F are dropped.
        QTest::newRow("tab, control characters left out") << QString("a\tb\x01\x1f\x7f" "c") << QByteArray("a\\tab bc");
        QTest::newRow("RTF syntax taken as text") << "{\\rtf1 \\par}" << QByteArray("\\{\\\\rtf1 \\\\par\\}");
        // U+8000 is 32768 − 65536 = −32768, and U+FFFD is 65533 − 65536 = −3.
        QTest::newRow("signed 16-bit numbers") << QString::fromUtf8("\u00FF\u7FFF\u8000\uFFFD")
                                               << QByteArray("\\u255?\\u32767?\\u-32768?\\u-3?");
        QTest::newRow("a lone surrogate") << QString(QChar(0xD800)) + "x" << QByteArray("\\u-3?x");
    }

    void valori()
    {
        QFETCH(QString, valore);
        QFETCH(QByteArray, rtf);
        DocumentoRtf documento;
        QVERIFY(documento.Apri(fixture(QStringLiteral("semplice.rtf"))));
        QVERIFY(documento.Sostituisci(QStringLiteral("%Nome%"), valore));
        QCOMPARE(documento.Documento(), atteso(leggi(fixture(QStringLiteral("semplice.rtf"))), {{"%Nome%", rtf}}));
    }

    void valoreSenzaLimite()
    {
        const QString lungo = QString(100'000, QLatin1Char('x')) + QStringLiteral("€");
        DocumentoRtf documento;
        QVERIFY(documento.Apri(fixture(QStringLiteral("semplice.rtf"))));
        QVERIFY(documento.Sostituisci(QStringLiteral("%Nome%"), lungo));
        QVERIFY(TestoVisibile(LeggiRtf(documento.Documento())).contains(lungo));
    }

    void errori_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<ErroreDocumento>("errore");
        const ErroreDocumento nessunDocumento = ErroreDocumento::FormatoSconosciuto;
        // Neither an empty file nor plain text is of any kind the program takes.
        QTest::newRow("empty file") << QByteArray() << nessunDocumento;
        QTest::newRow("plain text") << QByteArray("%Nome%\r\n") << nessunDocumento;
        const ErroreDocumento rtfNonValido = ErroreDocumento::RtfNonValido;
        // A group left open, \bin data running past the end and a trailing backslash each make the
        // RTF unreadable.
        QTest::newRow("group left open") << QByteArray("{\\rtf1\\ansi {\\b %Nome%}\\par") << rtfNonValido;
        QTest::newRow("binary data past the end") << QByteArray("{\\rtf1 {\\pict\\bin99 xx}}") << rtfNonValido;
        QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 \\") << rtfNonValido;
        // Binary Word, without LibreOffice (the seam points at no program).
        QTest::newRow("Word 97 without LibreOffice") << templatefiles::word97File()
                                                     << ErroreDocumento::LibreOfficeAssente;
        QTest::newRow("docx without LibreOffice") << templatefiles::zip(templatefiles::docxEntries())
                                                  << ErroreDocumento::LibreOfficeAssente;
        // Archives and compound files that hold no document of a kind the program takes.
        QTest::newRow("OpenDocument spreadsheet")
            << templatefiles::zip(templatefiles::odtEntries("application/vnd.oasis.opendocument.spreadsheet"))
            << nessunDocumento;
        QTest::newRow("zip of other files") << templatefiles::zip({{"leggimi.txt", "%Nome%", false, {}, {}}})
                                            << nessunDocumento;
        QTest::newRow("compound file of a spreadsheet")
            << templatefiles::compoundFile("Workbook", QByteArray(4096, '\x09')) << nessunDocumento;
        // Damaged containers and templates beyond a limit, refused as what they are before
        // LibreOffice (not installed here) is looked for.
        for (const auto& [nome, contenuto] : contenitoriDanneggiati())
            QTest::newRow(nome) << contenuto << ErroreDocumento::ModelloDanneggiato;
        // Each template past a limit expects the error of that very limit.
        for (const auto& [nome, contenuto, limite] : modelliOltreILimiti())
            QTest::newRow(nome) << contenuto << limite;
        // Sound templates get as far as LibreOffice.
        for (const auto& [nome, contenuto, tipo] : modelliSani())
            QTest::newRow(nome) << contenuto << ErroreDocumento::LibreOfficeAssente;
    }

    void errori()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(ErroreDocumento, errore);
        QTemporaryDir dir;
        // Every content is saved as modello.rtf, so the extension does not decide the kind.
        const QString percorso = dir.filePath(QStringLiteral("modello.rtf"));
        BaseTestEnv::writeFile(percorso, contenuto);
        DocumentoRtf documento;
        // After a failed Apri no template is open: Sostituisci then reports NessunModelloAperto
        // and Salva writes nothing.
        QVERIFY(!documento.Apri(percorso));
        QCOMPARE(documento.Errore(), errore);
        QVERIFY(!DescrizioneErrore(documento.Errore()).isEmpty());
        QVERIFY(!documento.Sostituisci(QStringLiteral("%Nome%"), QStringLiteral("x")));
        QCOMPARE(documento.Errore(), ErroreDocumento::NessunModelloAperto);
        QVERIFY(!documento.Salva(dir.filePath(QStringLiteral("uscita.rtf"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("uscita.rtf"))));
    }

    void erroriApertura()
    {
        QTemporaryDir dir;
        DocumentoRtf documento;
        QVERIFY(!documento.Apri(dir.filePath(QStringLiteral("manca.rtf"))));
        QCOMPARE(documento.Errore(), ErroreDocumento::ModelloNonTrovato);
        // A directory also counts as no template found.
        QVERIFY(!documento.Apri(dir.path()));
        QCOMPARE(documento.Errore(), ErroreDocumento::ModelloNonTrovato);
        const QString tubo = dir.filePath(QStringLiteral("tubo.rtf"));
        // A POSIX FIFO exists but cannot be read as a file, so it gives ModelloIlleggibile, not
        // ModelloNonTrovato.
        QCOMPARE(::mkfifo(QFile::encodeName(tubo).constData(), 0600), 0);
        QVERIFY(!documento.Apri(tubo));
        QCOMPARE(documento.Errore(), ErroreDocumento::ModelloIlleggibile);
        QVERIFY(documento.Apri(fixture(QStringLiteral("semplice.rtf"))));
        // An empty placeholder is refused even with a template open.
        QVERIFY(!documento.Sostituisci(QString(), QStringLiteral("x")));
        QCOMPARE(documento.Errore(), ErroreDocumento::SegnapostoVuoto);
    }

    // A file far larger than any template is refused before it is read: reading it would take many
    // times its size in memory. (A sparse file: it takes no room on the disk.)
    void modelloTroppoGrande()
    {
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("enorme.rtf"));
        BaseTestEnv::writeFile(percorso, leggi(fixture(QStringLiteral("semplice.rtf"))));
        // Grown one byte past the maximum, with the added bytes left as a hole.
        QVERIFY(QFile::resize(percorso, DocumentoRtf::DimensioneMassimaModello + 1));
        DocumentoRtf documento;
        QVERIFY(!documento.Apri(percorso));
        QCOMPARE(documento.Errore(), ErroreDocumento::ModelloTroppoGrande);
        QCOMPARE(NumeroErrore(documento.Errore()), 1002);
    }

    // A template refused as read is told why, under the number 1003: none of the kinds taken,
    // damaged, or which limit it passed; one beyond the size of any template under 1002.
    void descrizioneDelRifiuto_data()
    {
        QTest::addColumn<ErroreDocumento>("errore");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("descrizione");
        // The texts are compared exactly, thousands separators included.
        QTest::newRow("no document") << ErroreDocumento::FormatoSconosciuto << 1003
                                     << "Il modello non è un documento RTF, Word (.doc, .docx) o OpenDocument (.odt).";
        QTest::newRow("damaged") << ErroreDocumento::ModelloDanneggiato << 1003
                                 << "Il modello è danneggiato o incompleto: il file non può essere letto per intero.";
        QTest::newRow("parts") << ErroreDocumento::TroppeParti << 1003
                               << "Il modello contiene più di 1.000 parti (i file del suo archivio), il massimo per un "
                                  "modello.";
        QTest::newRow("content") << ErroreDocumento::ContenutoTroppoGrande << 1003
                                 << "Il contenuto del modello supera 64 MB una volta decompresso, il massimo per un "
                                    "modello.";
        QTest::newRow("text") << ErroreDocumento::TestoTroppoGrande << 1003
                              << "Il testo del modello (il suo XML, immagini escluse) supera 16 MB, il massimo per un "
                                 "modello.";
        QTest::newRow("compression") << ErroreDocumento::TestoTroppoCompresso << 1003
                                     << "Una parte di testo del modello si decomprime a più di 1.000 volte le sue "
                                        "dimensioni, il massimo per un modello.";
        QTest::newRow("characters") << ErroreDocumento::TroppiCaratteri << 1003
                                    << "Il testo del modello supera 262.144 caratteri, il massimo per un modello.";
        QTest::newRow("file") << ErroreDocumento::ModelloTroppoGrande << 1002
                              << "Il modello supera 64 MB, la dimensione massima di un modello.";
    }

    void descrizioneDelRifiuto()
    {
        QFETCH(ErroreDocumento, errore);
        QFETCH(int, numero);
        QFETCH(QString, descrizione);
        QCOMPARE(NumeroErrore(errore), numero);
        QCOMPARE(DescrizioneErrore(errore), descrizione);
    }

    // Pictures take no memory for the text: the memory the text needs follows the text, not the
    // size of the document.
    void immaginiSenzaTesto()
    {
        // 1 MiB of hex digits in a \pict group, followed by the placeholder.
        const QByteArray rtf = "{\\rtf1 {\\pict\\pngblip " + QByteArray(1 << 20, 'f') + "}%Nome%}";
        TestoRtf testo;
        {
            // Allocations are capped at 1 MiB while LeggiRtf runs, less than the picture's data,
            // so reading succeeds only if that data is not held as text.
            AllocationLimit memoria(1 << 20);
            testo = LeggiRtf(rtf);
        }
        QVERIFY(testo.valido);
        QCOMPARE(TestoVisibile(testo), QStringLiteral("%Nome%"));
    }

    // The kind of a container is read in memory of the order of its size, whatever its structure
    // says: no chain of sectors is followed further than the file's own sectors, and of an
    // archive only the first bytes of an entry are inflated, however much its data holds.
    void memoriaDelFormato_data()
    {
        using namespace templatefiles;
        QTest::addColumn<QByteArray>("contenuto");
        for (const auto& [nome, contenuto] : contenitoriDanneggiati())
            QTest::newRow(nome) << contenuto;
        for (const auto& [nome, contenuto, limite] : modelliOltreILimiti())
            QTest::newRow(nome) << contenuto;
        for (const auto& [nome, contenuto, tipo] : modelliSani())
            QTest::newRow(nome) << contenuto;
        QList<ZipEntry> tipoEnorme = odtEntries();
        // 64 << 20 is 67,108,864 bytes of 'a'. They compress to little, and the entry declares 39.
        tipoEnorme[0] = {"mimetype", QByteArray(64 << 20, 'a'), true, {}, {}, 39};
        QTest::newRow("mimetype declaring 39 bytes, inflating to 64 MB") << zip(tipoEnorme);
    }

    void memoriaDelFormato()
    {
        QFETCH(QByteArray, contenuto);
        // Only the growth of the process's peak memory during RiconosciFormato is measured.
        const qint64 picco = PeakMemoryGrowth([&] { RiconosciFormato(contenuto); });
        QVERIFY2(picco >= 0, "the process's peak memory cannot be read");
        // Twice the input plus 16 MiB. The 64 MB mimetype row's archive is small, so inflating
        // that entry whole would pass this limit.
        const qint64 limite = 2 * contenuto.size() + (16 << 20);
        QVERIFY2(picco <= limite,
                 qPrintable(QStringLiteral("%1 bytes at the peak, at most %2").arg(picco).arg(limite)));
    }

    // RTF is told by its content: an RTF template named .doc (as the shipped one is), with a
    // byte-order mark and blanks before it, is read directly, LibreOffice or not.
    void rtfConAltroNome()
    {
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("Standard.doc"));
        // A UTF-8 byte-order mark and a line break come before the RTF.
        BaseTestEnv::writeFile(percorso, "\xEF\xBB\xBF\r\n" + leggi(fixture(QStringLiteral("semplice.rtf"))));
        DocumentoRtf documento;
        QVERIFY(documento.Apri(percorso));
        // Upper-case %NOME% matches %Nome%.
        QVERIFY(documento.Sostituisci(QStringLiteral("%NOME%"), QStringLiteral("ACME")));
        QVERIFY(documento.Documento().contains("Spett.le ACME, grazie."));
    }

    void salva()
    {
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("fattura.doc"));
        // An existing 100,000-byte file, to be replaced whole.
        BaseTestEnv::writeFile(percorso, QByteArray(100'000, 'v'));
        DocumentoRtf documento;
        QVERIFY(documento.Apri(fixture(QStringLiteral("semplice.rtf"))));
        QVERIFY(documento.Sostituisci(QStringLiteral("%Nome%"), QStringLiteral("ACME")));
        QVERIFY(documento.Salva(percorso));
        QCOMPARE(leggi(percorso), documento.Documento());
        // Only the saved file is left, with no temporary file beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("fattura.doc")});
    }

    // A failed save leaves nothing under the chosen name, and no temporary file either.
    void salvataggioFallito()
    {
        QTemporaryDir dir;
        DocumentoRtf documento;
        QVERIFY(documento.Apri(fixture(QStringLiteral("semplice.rtf"))));
        // The target's folder does not exist.
        QVERIFY(!documento.Salva(dir.filePath(QStringLiteral("manca/fattura.rtf"))));
        QCOMPARE(documento.Errore(), ErroreDocumento::SalvataggioNonRiuscito);
        const QString cartella = dir.filePath(QStringLiteral("fattura.rtf"));
        QVERIFY(QDir().mkpath(cartella));
        // A folder already has the target's name, and it must stay a folder.
        QVERIFY(!documento.Salva(cartella));
        QCOMPARE(documento.Errore(), ErroreDocumento::SalvataggioNonRiuscito);
        QVERIFY(QFileInfo(cartella).isDir());
        // An empty path fails too.
        QVERIFY(!documento.Salva(QString()));
        // Hidden files are listed as well, so a leftover temporary file would show up.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // On a full disk the document is cut short; the file already there stays as it was, and no
    // temporary file is left.
    void salvataggioSuDiscoPieno()
    {
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("esistente.rtf"));
        BaseTestEnv::writeFile(percorso, "documento precedente");
        DocumentoRtf documento;
        QVERIFY(documento.Apri(fixture(QStringLiteral("semplice.rtf"))));
        bool salvato = true;
        {
            // Writes past 64 bytes fail while the limit is in scope.
            FileSizeLimit disco(64);
            salvato = documento.Salva(percorso);
        }
        QVERIFY(!salvato);
        QCOMPARE(documento.Errore(), ErroreDocumento::SalvataggioNonRiuscito);
        // The earlier content is still intact after the failed save.
        QCOMPARE(leggi(percorso), QByteArray("documento precedente"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("esistente.rtf")});
    }

    void formato_data()
    {
        QTest::addColumn<QByteArray>("inizio");
        QTest::addColumn<int>("formato");
        QTest::newRow("rtf") << QByteArray("{\\rtf1\\ansi}") << int(FormatoDocumento::Rtf);
        QTest::newRow("rtf after BOM and blanks") << QByteArray("\xEF\xBB\xBF \r\n{\\rtf1}") << int(FormatoDocumento::Rtf);
        // A group starting with a control word other than \rtf is not RTF.
        QTest::newRow("not rtf: other group") << QByteArray("{\\rtx1}") << int(FormatoDocumento::Sconosciuto);
        // A signature alone is a container that cannot be read.
        QTest::newRow("word 97 signature") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10)
                                           << int(FormatoDocumento::Danneggiato);
        QTest::newRow("odt") << templatefiles::zip(templatefiles::odtEntries()) << int(FormatoDocumento::Odt);
        // A zip local header signature with nothing readable after it is damaged, not unknown.
        QTest::newRow("zip signature") << QByteArray("PK\x03\x04[Content_Types].xml")
                                       << int(FormatoDocumento::Danneggiato);
        // %1 is the namespace prefix, and %2 the document kind in the mimetype.
        const QByteArray piatto = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- modello -->\n"
                                  "<%1:document xmlns:%1=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                                  "%1:version=\"1.3\" %1:mimetype=\"application/vnd.oasis.opendocument.%2\">";
        QTest::newRow("flat odt") << QString::fromLatin1(piatto).arg("office", "text").toUtf8()
                                  << int(FormatoDocumento::Fodt);
        // The prefix does not matter; the namespace and mimetype do.
        QTest::newRow("flat odt, another prefix") << QString::fromLatin1(piatto).arg("o", "text").toUtf8()
                                                  << int(FormatoDocumento::Fodt);
        QTest::newRow("flat ods") << QString::fromLatin1(piatto).arg("office", "spreadsheet").toUtf8()
                                  << int(FormatoDocumento::Sconosciuto);
        // The right mimetype without the office namespace does not make a flat ODT.
        QTest::newRow("other xml") << QByteArray("<?xml version=\"1.0\"?><document mimetype=\"application/"
                                                 "vnd.oasis.opendocument.text\"/>")
                                   << int(FormatoDocumento::Sconosciuto);
        QTest::newRow("empty") << QByteArray() << int(FormatoDocumento::Sconosciuto);
        // Adds the archive and compound-file rows, with their formats as ints.
        aggiungiArchiviEFileComposti();
    }

    void formato()
    {
        QFETCH(QByteArray, inizio);
        QFETCH(int, formato);
        // The enum is compared as an int, the type of the column.
        QCOMPARE(int(RiconosciFormato(inizio)), formato);
    }
};

BREVALTO_BASE_TEST_MAIN(TestDocumentoRtf)
#include "tst_documentortf.moc"
