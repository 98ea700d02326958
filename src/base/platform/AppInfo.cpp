/*
 * Gives the version text and the program folder: a folder set by SetProgramFolder stands in for
 * the executable's folder until it is set back to empty.
 */
#include "AppInfo.h"

#include <QCoreApplication>

const QString AppName = QStringLiteral("Brevalto 4");

namespace {
QString& programFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString VersionText()
{
    return QStringLiteral("%1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionRevision);
}

QString ProgramFolder()
{
    const QString& folder = programFolderOverride();
    if (!folder.isEmpty())
        return folder;
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder)
{
    QString f = folder;
    // A lone "/" is kept, while "/tmp/x//" becomes "/tmp/x".
    while (f.size() > 1 && f.endsWith('/'))
        f.chop(1);
    programFolderOverride() = f;
}

QString ProgramPath(const QString& name)
{
    return ProgramFolder() + '/' + name;
}
