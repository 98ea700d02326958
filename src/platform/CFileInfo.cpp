/*
 * Reads one file's details from QFileInfo, stat and the MIME database into CFileInfo's fields, and
 * formats dates and sizes for display. setFullPathName makes the path absolute and clean, then
 * calls Refresh. Refresh resolves a wildcard name to its first match. Only for a file that exists
 * does it fill the 32-bit size halves, attribute bits, whole-second times, name forms, on-disk
 * size, type name and icon. FormatFileDate and FormatFileSize are static and rely on the regional
 * settings and FormatNumber.
 */
#include "CFileInfo.h"

#include "base/platform/Regional.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QApplication>
#include <QMimeDatabase>

#include <sys/stat.h>

namespace {
// Converts to local time and drops the milliseconds, so 10:15:30.742 becomes 10:15:30. An invalid
// time stays invalid.
QDateTime wholeSeconds(const QDateTime& t)
{
    if (!t.isValid())
        return QDateTime();
    QDateTime local = t.toLocalTime();
    local.setTime(QTime(local.time().hour(), local.time().minute(), local.time().second()));
    return local;
}

bool hasWildcards(const QString& name)
{
    return name.contains('*') || name.contains('?');
}
} // namespace

void CFileInfo::setFullPathName(const QString& path)
{
    if (path.isEmpty())
        return; // nothing to resolve: nothing changes
    // A relative path resolves against the process's current folder, and cleanPath removes "." and
    // ".." parts and doubled separators.
    m_fullPathName = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    Refresh();
}

QString CFileInfo::FullPathName() const
{
    return m_fullPathName;
}

void CFileInfo::Refresh()
{
    QFileInfo info(m_fullPathName);
    // A name containing * or ? is matched within its folder, sorted by name. For example, "*.txt"
    // describes the first text file in that order.
    if (hasWildcards(info.fileName())) {
        // A pattern describes its first match.
        const QDir folder = info.absoluteDir();
        const QStringList matches = folder.entryList(
            QStringList{info.fileName()}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDir::Name);
        if (matches.isEmpty()) {
            m_fileExists = false;
            return;
        }
        info = QFileInfo(folder.filePath(matches.constFirst()));
    }
    // A missing file only clears m_fileExists. Every other field, m_pathExists included, keeps its
    // value from the last successful refresh.
    if (!info.exists()) {
        m_fileExists = false;
        return;
    }

    const qint64 size = info.isDir() ? 0 : info.size();
    // The size is split into 32-bit halves: 5,000,000,000 bytes gives a high half of 1 and a low
    // half of 705,032,704.
    m_fileSize = qint32(quint32(quint64(size) & 0xFFFFFFFFu));
    m_fileSizeHigh = qint32(quint64(size) >> 32);
    quint32 attributes = 0;
    if (info.isDir())
        attributes |= AttributeDirectory;
    else
        attributes |= 0x20; // a new or changed file carries the archive bit
    // These bits match the attr accessors: 0x1 (read-only) when this user cannot write the file,
    // and 0x2 (hidden) for a name starting with a dot.
    if (!info.isWritable())
        attributes |= 0x1;
    if (info.fileName().startsWith('.'))
        attributes |= 0x2;
    m_attributes = attributes;
    m_fileExists = true;
    m_pathExists = true;

    // When birthTime is invalid, as on a file system that does not record it, the metadata change
    // time is used instead.
    QDateTime created = info.birthTime();
    if (!created.isValid())
        created = info.metadataChangeTime();
    m_creationTime = wholeSeconds(created);
    m_lastAccessTime = wholeSeconds(info.lastRead());
    m_modifyTime = wholeSeconds(info.lastModified());

    m_fileName = info.fileName();
    QString folder = info.absolutePath();
    // absolutePath ends with "/" only for the root, so the check leaves m_filePath ending in
    // exactly one slash.
    if (!folder.endsWith('/'))
        folder += '/';
    m_filePath = folder;
    m_fullPathName = m_filePath + m_fileName;

    // The extension is what follows the last dot, and is empty when there is no dot. For example,
    // ".bashrc" gives "bashrc".
    const int dot = int(m_fileName.lastIndexOf('.'));
    m_extension = dot >= 0 ? m_fileName.mid(dot + 1) : QString();
    m_shortName = m_fileName.toUpper();
    m_shortPathName = m_fullPathName;
    // Taking the name's length off the full path leaves the folder with its trailing slash.
    m_shortPath = m_shortPathName.left(m_shortPathName.size() - m_shortName.size());

    struct stat st;
    const QByteArray native = QFile::encodeName(m_fullPathName);
    if (::stat(native.constData(), &st) == 0) {
        // st_blocks counts 512-byte units, so this is the space allocated on disk rather than the
        // file's length.
        const quint64 onDisk = quint64(st.st_blocks) * 512u;
        m_compressedSize = qint32(quint32(onDisk & 0xFFFFFFFFu));
        m_compressedSizeHigh = qint32(onDisk >> 32);
    } else {
        // -1 in the low half means stat failed.
        m_compressedSize = -1;
        m_compressedSizeHigh = 0;
    }

    m_displayName = m_fileName;
    m_typeName.clear();
    if (!info.isDir()) {
        // MatchExtension decides the type from the name alone, without reading the file. The
        // default type, application/octet-stream, gives no type name.
        const QMimeType mime = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        if (mime.isValid() && !mime.isDefault())
            m_typeName = mime.comment();
    }
    // Fallback type name: "TXT File" for a .txt file with no MIME comment, or "File" alone, after
    // trimming, when there is no extension.
    if (m_typeName.trimmed().isEmpty())
        m_typeName = (m_extension.toUpper() + QStringLiteral(" File")).trimmed();
    // Icons need a widget application; without one there is none.
    m_icon = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QFileIconProvider().icon(info) : QIcon();
}

QString CFileInfo::FormatFileDate(const QDateTime& dateTime)
{
    const QLocale& locale = Regional::current().locale;
    // In Qt time formats "t" is the time zone, so removing it shows the time without its zone.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QStringLiteral(" t")).remove('t');
    return locale.toString(dateTime.date(), QLocale::LongFormat) + ' ' + dateTime.time().toString(timeFormat.trimmed());
}

// Below 1024 bytes only the byte count is shown. Above that, a rounded figure is followed by the
// byte count in brackets. The unit and number of decimals depend on the whole kilobytes k:
// 1,024,000 bytes has k = 1000, so it shows 0.98 in MB with two decimals.
QString CFileInfo::FormatFileSize(qint32 size)
{
    const QString bytes = FormatNumber(size, 0) + QStringLiteral(" bytes");
    if (size < 1024)
        return bytes;
    const qint32 k = size / 1024;
    const double kb = double(size) / 1024.0;
    const double mb = double(size) / 1048576.0;
    QString shown;
    if (k < 10)
        shown = FormatNumber(kb, 2, false) + QStringLiteral("KB");
    else if (k < 100)
        shown = FormatNumber(kb, 1, false) + QStringLiteral("KB");
    else if (k < 1000)
        shown = FormatNumber(kb, 0, false) + QStringLiteral("KB");
    else if (k < 10000)
        shown = FormatNumber(mb, 2, false) + QStringLiteral("MB");
    else if (k < 100000)
        shown = FormatNumber(mb, 1, false) + QStringLiteral("MB");
    else if (k < 1000000)
        shown = FormatNumber(mb, 0, false) + QStringLiteral("MB");
    else
        shown = FormatNumber(mb / 1024.0, 2, false) + QStringLiteral("GB");
    return shown + QStringLiteral(" (") + bytes + ')';
}
