/*
 * Tests CFileInfo: the text FormatFileSize gives for a table of sizes, and what an object reports
 * after setFullPathName for a plain file, a relative name, a wildcard, a folder, a file past 4 GiB
 * and a name that no longer exists. Each test gets a fresh TestEnv from init, dropped again in
 * cleanup. make writes files of an exact byte count into that environment's folder, so the
 * reported sizes can be compared to known numbers.
 */
#include "support/TestEnv.h"

#include "platform/CFileInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>

class TestFileInfo : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // Writes `bytes` copies of 'x' into `name` in the test folder and returns the path; if the
    // file cannot be opened nothing is written, but the path is still returned.
    QString make(const QString& name, int bytes)
    {
        const QString p = env->folder() + '/' + name;
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(bytes, 'x'));
        return p;
    }

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    // The rows walk the thresholds: under 1024 only bytes, with a dot between thousands; from 1024
    // the unit with two decimals, from 10 units one decimal, from 100 none, always followed by the
    // exact count in brackets. 1023999 bytes is 999.999 KB and rounds to 1000KB; 10239 is 9.999 KB
    // and rounds to 10,00KB while still keeping two decimals.
    void formatFileSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0 bytes";
        QTest::newRow("700") << 700 << "700 bytes";
        QTest::newRow("1023") << 1023 << "1.023 bytes";
        QTest::newRow("negative") << -5 << "-5 bytes";
        QTest::newRow("1024") << 1024 << "1,00KB (1.024 bytes)";
        QTest::newRow("just below 10KB") << 10239 << "10,00KB (10.239 bytes)";
        QTest::newRow("10KB") << 10240 << "10,0KB (10.240 bytes)";
        QTest::newRow("100KB") << 102400 << "100KB (102.400 bytes)";
        QTest::newRow("rounds up to 1000KB") << 1023999 << "1000KB (1.023.999 bytes)";
        QTest::newRow("1MB") << 1048576 << "1,00MB (1.048.576 bytes)";
        QTest::newRow("10MB") << 10485760 << "10,0MB (10.485.760 bytes)";
        QTest::newRow("100MB") << 104857600 << "100MB (104.857.600 bytes)";
        QTest::newRow("largest") << 2147483647 << "2,00GB (2.147.483.647 bytes)";
    }

    void formatFileSize()
    {
        QFETCH(int, size);
        QFETCH(QString, text);
        QCOMPARE(CFileInfo::FormatFileSize(size), text);
    }

    // A 700-byte file: the high part of its size is 0, the short name is upper case, the archive
    // attribute is set and the modification time carries no milliseconds.
    void describesAFile()
    {
        const QString p = make("copia.bak", 700);
        CFileInfo info;
        info.setFullPathName(p);
        QVERIFY(info.FileExists());
        QVERIFY(info.PathExists());
        QCOMPARE(info.FileSize(), 700);
        QCOMPARE(info.FileSizeHigh(), 0);
        QCOMPARE(info.FileName(), QString("copia.bak"));
        QCOMPARE(info.FilePath(), QDir(env->folder()).absolutePath() + '/');
        QCOMPARE(info.FullPathName(), QDir(env->folder()).absoluteFilePath("copia.bak"));
        QCOMPARE(info.FileExtension(), QString("bak"));
        QCOMPARE(info.ShortName(), QString("COPIA.BAK"));
        QVERIFY(info.attrArchive());
        QVERIFY(!(info.Attributes() & CFileInfo::AttributeDirectory));
        QVERIFY(info.ModifyTime().isValid());
        QCOMPARE(info.ModifyTime().time().msec(), 0);
        QVERIFY(!info.TypeName().isEmpty());
    }

    // The name is resolved against the current folder when it is set: that folder is restored
    // before the checks, and FullPathName still points into the test folder.
    void relativePathsResolveAgainstTheCurrentFolder()
    {
        make("rel.bak", 3);
        const QString previous = QDir::currentPath();
        QDir::setCurrent(env->folder());
        CFileInfo info;
        info.setFullPathName("rel.bak");
        QDir::setCurrent(previous);
        QVERIFY(info.FileExists());
        QCOMPARE(info.FullPathName(), QDir(env->folder()).absoluteFilePath("rel.bak"));
    }

    // Only the text after the last dot is the extension; a name with no dot has none and is typed
    // as "File".
    void namesAndTypes()
    {
        CFileInfo info;
        info.setFullPathName(make("a.b.c", 1));
        QCOMPARE(info.FileExtension(), QString("c"));
        info.setFullPathName(make("senzaestensione", 1));
        QCOMPARE(info.FileExtension(), QString());
        QCOMPARE(info.TypeName(), QString("File"));
    }

    // b.bak is written first, yet the pattern gives a.bak. For a folder, FilePath is its parent
    // folder with a trailing slash.
    void wildcardsAndFolders()
    {
        make("b.bak", 2);
        make("a.bak", 1);
        CFileInfo info;
        info.setFullPathName(env->folder() + "/*.bak");
        QCOMPARE(info.FileName(), QString("a.bak"));
        QCOMPARE(info.FullPathName(), QDir(env->folder()).absoluteFilePath("a.bak"));
        QDir(env->folder()).mkdir("cartella");
        info.setFullPathName(env->folder() + "/cartella");
        QVERIFY(info.Attributes() & CFileInfo::AttributeDirectory);
        QCOMPARE(info.FilePath(), QDir(env->folder()).absolutePath() + '/');
    }

    // 3 GiB is 0xC0000000: it fits in the low 32 bits, which read as signed make FileSize negative
    // with a high part of 0. Refresh rereads the file after it grows to 2^32 + 5 bytes, which
    // splits into 5 low and 1 high.
    void sizesOfLargeFilesSplitIntoTwoParts()
    {
        const QString p = env->folder() + "/grande.bak";
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (!f.resize(qint64(3) << 30)) // sparse: takes no room on disk
            QSKIP("the file system cannot hold a sparse 3 GiB file");
        f.close();
        CFileInfo info;
        info.setFullPathName(p);
        QCOMPARE(info.FileSize(), qint32(0xC0000000u)); // low 32 bits read as signed: negative
        QVERIFY(info.FileSize() < 0);
        QCOMPARE(info.FileSizeHigh(), 0);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize((qint64(1) << 32) + 5));
        f.close();
        info.Refresh();
        QCOMPARE(info.FileSize(), 5);
        QCOMPARE(info.FileSizeHigh(), 1);
    }

    // After an existing file, a missing name clears only FileExists: path and size (700) keep the
    // earlier file's values, and an empty name leaves everything as it was.
    void missingFileOnlyClearsFileExists()
    {
        CFileInfo info;
        info.setFullPathName(make("c.bak", 700));
        info.setFullPathName(env->folder() + "/manca.bak");
        QVERIFY(!info.FileExists());
        QVERIFY(info.PathExists());
        QCOMPARE(info.FileSize(), 700);
        info.setFullPathName(QString()); // nothing to resolve: nothing changes
        QVERIFY(!info.FileExists());
        QCOMPARE(info.FileName(), QString("c.bak"));
    }

    // The date is written in Italian: the month by name and the time to the second on a 24-hour
    // clock.
    void formatFileDate()
    {
        const QString text = CFileInfo::FormatFileDate(QDateTime(QDate(2006, 3, 5), QTime(14, 7, 9)));
        QVERIFY2(text.contains("2006") && text.contains("marzo") && text.endsWith("14:07:09"), qPrintable(text));
    }
};

BREVALTO_TEST_MAIN(TestFileInfo)
#include "tst_fileinfo.moc"
