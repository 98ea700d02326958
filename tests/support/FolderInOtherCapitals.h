#pragma once

// A FAT drive read through a driver that gives each spelling of a name its own file number (the
// FUSE driver fusefat), folders included: there "PROG" is the folder "prog", under an identity of
// its own. Two real folders side by side stand for it on any drive. Shared by the tests of what a
// name the user chose must never replace: the PDF file, the invoice's document and the backup.

#include "support/TestEnv.h"

#include "base/clients/Comuni.h"
#include "base/documents/PrintConf.h"
#include "base/platform/AppInfo.h"
#include "base/platform/Database.h"
#include "platform/SettingsHolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTest>

namespace othercapitals {

// The program's folder becomes "prog" in the test's folder, holding the program's own files, each
// with bytes of its own: the database db.mdb (a copy of the test's, open and named in the
// settings), the towns database, the template modelli/fattura.rtf named in print.conf and the
// backup copia.bak named in the settings. Beside it "PROG", without a folder "modelli", and
// "PROGS".
inline void layOut(const TestEnv& env)
{
    const QDir folder(env.folder());
    for (const char* name : {"prog/modelli", "PROG", "PROGS"})
        QVERIFY(folder.mkpath(QLatin1String(name)));
    SetProgramFolder(folder.filePath(QStringLiteral("prog")));
    const QString database = ProgramPath(QStringLiteral("db.mdb"));
    ChiudiDatabase();
    QVERIFY(QFile::copy(env.dbPath(), database));
    QVERIFY(ApriDatabase(database));
    Holders().txtDatabaseRoute->setText(database);
    TestEnv::writeFile(ProgramPath(QStringLiteral("modelli/fattura.rtf")), "{\\rtf1 modello}");
    QString error;
    QVERIFY2(ScriviPrintConf(ProgramPath(QStringLiteral("modelli/fattura.rtf")), &error), qPrintable(error));
    TestEnv::writeFile(PercorsoComuni(), "comuni");
    TestEnv::writeFile(ProgramPath(QStringLiteral("copia.bak")), "backup");
    Holders().txtDestinazioneBackup->setText(ProgramPath(QStringLiteral("copia.bak")));
}

// The destinations, relative to the test's folder, and whether each is refused. With `backup`,
// for a backup, which may be written under the backup's own name but not into "PROG" as a folder
// (there it takes the database's name); for a document or a PDF file, the backup is refused too.
// "<separate>" followed by a name makes a file of its own under that name first (on a FAT drive
// it is the program's file itself).
inline void addRows(bool backup)
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("refused");
    QTest::newRow("the database through PROG") << "PROG/db.mdb" << true;
    QTest::newRow("a file of its own in PROG named like the database") << "<separate>PROG/db.mdb" << true;
    QTest::newRow("the database through PROG, named with ..") << "PROGS/../PROG/db.mdb" << true;
    QTest::newRow("the database through Prog, a folder not made") << "Prog/db.mdb" << true;
    QTest::newRow("the database's journal through PROG, in capitals") << "PROG/DB.MDB-journal" << true;
    QTest::newRow("the towns database through PROG") << "PROG/Comuni.mdb" << true;
    QTest::newRow("the template through PROG, its folder not made there") << "PROG/modelli/fattura.rtf" << true;
    if (backup) {
        QTest::newRow("PROG as the backup's folder") << "PROG" << true;
        QTest::newRow("the backup's own name through PROG") << "PROG/copia.bak" << false;
    } else {
        QTest::newRow("the backup through PROG") << "PROG/copia.bak" << true;
    }
    // A real office's own destinations.
    QTest::newRow("another folder, whose name differs by more than case") << "PROGS/db.mdb" << false;
    QTest::newRow("another name in PROG") << "PROG/db2.mdb" << false;
}

// Makes what the row's destination needs and gives the destination as an absolute path.
inline QString prepare(const TestEnv& env, const QString& destination)
{
    const QLatin1String separate("<separate>");
    const QDir folder(env.folder());
    if (destination.startsWith(separate)) {
        const QString path = folder.filePath(destination.mid(separate.size()));
        TestEnv::writeFile(path, "un altro file");
        return path;
    }
    return folder.filePath(destination);
}

// Every file in "prog", "PROG", "PROGS" and "Prog" and below, with its bytes.
inline QMap<QString, QByteArray> files(const TestEnv& env)
{
    QMap<QString, QByteArray> result;
    const QDir folder(env.folder());
    for (const char* name : {"prog", "PROG", "PROGS", "Prog"}) {
        QDirIterator it(folder.filePath(QLatin1String(name)), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            result.insert(folder.relativeFilePath(path), TestEnv::readFile(path));
        }
    }
    return result;
}

} // namespace othercapitals
