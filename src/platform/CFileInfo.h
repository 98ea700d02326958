#pragma once

#include <QDateTime>
#include <QIcon>
#include <QString>

// Describes one file: its names and path forms, sizes, time stamps, attributes, and the display
// name, type name and icon the desktop gives it. Setting FullPathName finds the file and reads
// everything; a file that is not found only clears FileExists, the rest keeps the values of the
// last successful refresh.
class CFileInfo {
public:
    void setFullPathName(const QString& path);
    QString FullPathName() const;

    QString FileName() const { return m_fileName; }
    QString FilePath() const { return m_filePath; } // the folder, ending with "/"
    QString FileExtension() const { return m_extension; }
    // Linux file systems keep no separate short names: the short forms are the long ones, the
    // short name in upper case as a short name would be.
    QString ShortPathName() const { return m_shortPathName; }
    QString ShortName() const { return m_shortName; }
    QString ShortPath() const { return m_shortPath; }
    QString DisplayName() const { return m_displayName; }
    QString TypeName() const { return m_typeName; }
    bool FileExists() const { return m_fileExists; }
    bool PathExists() const { return m_pathExists; }
    // The size in bytes split into its low 32 bits (read as signed) and its high 32 bits.
    qint32 FileSize() const { return m_fileSize; }
    qint32 FileSizeHigh() const { return m_fileSizeHigh; }
    // Space the file takes on disk.
    qint32 CompressedFileSize() const { return m_compressedSize; }
    qint32 CompressedFileSizeHigh() const { return m_compressedSizeHigh; }
    QDateTime CreationTime() const { return m_creationTime; }
    QDateTime LastAccessTime() const { return m_lastAccessTime; }
    QDateTime ModifyTime() const { return m_modifyTime; }
    quint32 Attributes() const { return m_attributes; }
    bool attrReadOnly() const { return m_attributes & 0x1; }
    bool attrHidden() const { return m_attributes & 0x2; }
    bool attrSystem() const { return m_attributes & 0x4; }
    bool attrArchive() const { return m_attributes & 0x20; }
    bool attrTemporary() const { return m_attributes & 0x100; }
    bool attrCompressed() const { return m_attributes & 0x800; }
    QIcon hIcon() const { return m_icon; }

    void Refresh();

    // The date in the long date form and the time in the long time form of the regional settings.
    static QString FormatFileDate(const QDateTime& dateTime);
    // A size as text: "700 bytes", "1,00KB (1.024 bytes)", "2,00GB (2.147.483.647 bytes)" with
    // Italian separators.
    static QString FormatFileSize(qint32 size);

    static constexpr quint32 AttributeDirectory = 0x10;

private:
    QString m_fullPathName;
    QString m_fileName;
    QString m_filePath;
    QString m_extension;
    QString m_shortPathName;
    QString m_shortName;
    QString m_shortPath;
    QString m_displayName;
    QString m_typeName;
    bool m_fileExists = false;
    bool m_pathExists = false;
    qint32 m_fileSize = 0;
    qint32 m_fileSizeHigh = 0;
    qint32 m_compressedSize = 0;
    qint32 m_compressedSizeHigh = 0;
    QDateTime m_creationTime;
    QDateTime m_lastAccessTime;
    QDateTime m_modifyTime;
    quint32 m_attributes = 0;
    QIcon m_icon;
};
