#pragma once

// Backup destinations that name one of the program's own files, however the name reaches it,
// shared by the exit backup's test and the tools window's "Salva": the program's files laid out in
// the test's folder, one table of destinations, and every file there with its bytes.

#include "support/TestEnv.h"

#include "base/clients/Comuni.h"
#include "base/documents/PrintConf.h"
#include "base/platform/AppInfo.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTest>

namespace backupdestinations {

// What the user is told for each of them (after the backup's error, at the exit).
inline QString refusal()
{
    return QStringLiteral("Il backup non può sostituire il modello o il database in uso, il database dei comuni o i "
                          "file che SQLite tiene accanto a un database, né avere un nome che termina in -journal, -wal "
                          "o -shm, anche scritto con altre maiuscole: scegliere un'altra destinazione.");
}

// In the program's folder (the test's): the database (brevalto.mdb, the test's own), the template
// named in print.conf (modelli/fattura.rtf), the towns database (Comuni.mdb) and an empty folder
// "cartella", each file holding bytes of its own.
inline void layOutTheProgramsFiles()
{
    QVERIFY(QDir().mkpath(ProgramPath(QStringLiteral("modelli"))));
    QVERIFY(QDir().mkpath(ProgramPath(QStringLiteral("cartella"))));
    TestEnv::writeFile(ProgramPath(QStringLiteral("modelli/fattura.rtf")), "{\\rtf1 modello}");
    QString error;
    QVERIFY2(ScriviPrintConf(ProgramPath(QStringLiteral("modelli/fattura.rtf")), &error), qPrintable(error));
    TestEnv::writeFile(PercorsoComuni(), "comuni");
}

// The destinations, relative to the program's folder. "<link>" and "<hard link>" followed by a name
// make a link or a second name "collegamento.bak" of that file; "<chain>" followed by a name makes
// "collegamento.bak" a link to the link "anello.bak", which leads to that name; "<separate>" followed by a name
// makes a file of its own under that name first (on a drive that tells capitals apart it is
// another file; on a FAT drive read through a driver that gives each spelling its own inode, it is
// the file whose name differs only in case, which the identity does not tell).
inline void addRows()
{
    QTest::addColumn<QString>("destination");
    QTest::newRow("the database by another spelling") << "cartella/../brevalto.mdb";
    QTest::newRow("the database's folder (the backup under the database's name)") << "<folder>";
    QTest::newRow("a hard link to the database") << "<hard link>brevalto.mdb";
    QTest::newRow("a link to the database") << "<link>brevalto.mdb";
    QTest::newRow("the database's journal") << "brevalto.mdb-journal";
    QTest::newRow("the database's write-ahead log") << "brevalto.mdb-wal";
    QTest::newRow("a link to where the database's log would be") << "<link>brevalto.mdb-wal";
    QTest::newRow("a chain of links to where the database's log would be") << "<chain>brevalto.mdb-wal";
    QTest::newRow("the towns database") << "Comuni.mdb";
    QTest::newRow("the towns database in capitals") << "COMUNI.MDB";
    QTest::newRow("the template in use") << "modelli/fattura.rtf";
    QTest::newRow("a hard link to the template") << "<hard link>modelli/fattura.rtf";
    QTest::newRow("a separate file named like the database in capitals") << "<separate>BREVALTO.MDB";
    QTest::newRow("a separate file named like the towns database in capitals, by another spelling")
        << "<separate>cartella/../comuni.MDB";
    QTest::newRow("a separate file named like the template in capitals") << "<separate>modelli/Fattura.RTF";
    QTest::newRow("a name SQLite takes for a leftover journal") << "copie.bak-journal";
    QTest::newRow("a name SQLite takes for a leftover log, in capitals") << "copie.bak-SHM";
}

// Makes what the row's destination needs and gives the destination to set, as an absolute path.
inline QString prepare(const QString& destination)
{
    const QDir folder(ProgramFolder());
    const QLatin1String link("<link>");
    const QLatin1String hardLink("<hard link>");
    const QLatin1String chain("<chain>");
    const QLatin1String separate("<separate>");
    if (destination == QLatin1String("<folder>"))
        return folder.path();
    if (destination.startsWith(chain)) {
        const QString path = folder.filePath(QStringLiteral("collegamento.bak"));
        if (!QFile::link(folder.filePath(destination.mid(chain.size())), folder.filePath(QStringLiteral("anello.bak")))
            || !QFile::link(folder.filePath(QStringLiteral("anello.bak")), path))
            QTest::qFail("cannot make the links", __FILE__, __LINE__);
        return path;
    }
    if (destination.startsWith(link)) {
        const QString path = folder.filePath(QStringLiteral("collegamento.bak"));
        if (!QFile::link(folder.filePath(destination.mid(link.size())), path))
            QTest::qFail("cannot make the link", __FILE__, __LINE__);
        return path;
    }
    if (destination.startsWith(hardLink)) {
        const QString path = folder.filePath(QStringLiteral("collegamento.bak"));
        TestEnv::hardLink(folder.filePath(destination.mid(hardLink.size())), path);
        return path;
    }
    if (destination.startsWith(separate)) {
        const QString path = folder.filePath(destination.mid(separate.size()));
        TestEnv::writeFile(path, "un altro file");
        return path;
    }
    return folder.filePath(destination);
}

// Every file of the program's folder, of "modelli" and of "cartella", with its bytes.
inline QMap<QString, QByteArray> files()
{
    QMap<QString, QByteArray> result;
    const QDir folder(ProgramFolder());
    for (const QString& name : {QString(), QStringLiteral("modelli"), QStringLiteral("cartella")}) {
        const QDir dir(folder.filePath(name));
        for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            result.insert(folder.relativeFilePath(dir.filePath(f)), TestEnv::readFile(dir.filePath(f)));
    }
    return result;
}

} // namespace backupdestinations
