#include "support/TestEnv.h"

#include "base/platform/AppInfo.h"
#include "base/platform/Regional.h"
#include "base/platform/Settings.h"
#include "platform/Artwork.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>

// `cmake --install` of this build, as a user installs the program for the desktop's menu: the
// program folder under lib/brevalto, the command in bin, the desktop entry and the icons under
// share.
class TestInstallazione : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The prefix every test but those installing elsewhere reads.
    QString m_prefix;

    // Installs the build at `prefix` (a relative one is in the test's folder), below `stage`
    // (DESTDIR) when one is given.
    void install(const QString& prefix, const QString& stage = QString())
    {
        QProcess cmake;
        cmake.setWorkingDirectory(m_dir.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DESTDIR"));
        if (!stage.isEmpty())
            environment.insert(QStringLiteral("DESTDIR"), stage);
        cmake.setProcessEnvironment(environment);
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral(BREVALTO_CMAKE_COMMAND),
                    {QStringLiteral("--install"), QStringLiteral(BREVALTO_BUILD_DIR), QStringLiteral("--prefix"), prefix});
        QVERIFY(cmake.waitForFinished(BaseTestEnv::longestWaitMs()));
        const QByteArray output = cmake.readAll();
        QVERIFY2(cmake.exitStatus() == QProcess::NormalExit && cmake.exitCode() == 0, output.constData());
    }

    static QString programFolder(const QString& root) { return root + QStringLiteral("/lib/brevalto"); }
    static QString desktopEntry(const QString& root)
    {
        return root + QStringLiteral("/share/applications/brevalto.desktop");
    }

    // The value of a key of the group [Desktop Entry], as the file holds it.
    static QString entryValue(const QString& entry, const QString& key)
    {
        QString group;
        const QStringList lines = QString::fromUtf8(TestEnv::readFile(entry)).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1Char('[')))
                group = line;
            else if (group == QLatin1String("[Desktop Entry]") && line.startsWith(key + QLatin1Char('=')))
                return line.mid(key.size() + 1);
        }
        return QStringLiteral("<missing>");
    }

    // The arguments of an Exec value, read as a desktop reads them: the value's escapes first,
    // then the command line's quoting, then "%%" as a percent sign.
    static QStringList execArguments(const QString& value)
    {
        QString line;
        for (int i = 0; i < value.size(); ++i) {
            if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
                line += value[i];
                continue;
            }
            const QChar next = value[++i];
            line += next == QLatin1Char('s')   ? QChar(' ')
                    : next == QLatin1Char('t') ? QChar('\t')
                    : next == QLatin1Char('n') ? QChar('\n')
                    : next == QLatin1Char('r') ? QChar('\r')
                                               : next;
        }
        QStringList arguments;
        QString argument;
        bool quoted = false;
        bool started = false;
        for (int i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (quoted && c == QLatin1Char('\\') && i + 1 < line.size()
                && QStringLiteral("\"`$\\").contains(line[i + 1])) {
                argument += line[++i];
            } else if (c == QLatin1Char('"')) {
                quoted = !quoted;
                started = true;
            } else if (!quoted && c == QLatin1Char(' ')) {
                if (started)
                    arguments << argument;
                argument.clear();
                started = false;
            } else {
                argument += c;
                started = true;
            }
        }
        if (started)
            arguments << argument;
        for (QString& a : arguments)
            a.replace(QStringLiteral("%%"), QStringLiteral("%"));
        return arguments;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_prefix = m_dir.filePath(QStringLiteral("prefisso"));
        install(m_prefix);
    }

    // The entry is valid and starts the installed program, also from a folder whose name holds
    // spaces, quotes and signs a command line gives a meaning to, from a folder given by a relative
    // path, and from a package's staging folder, where everything lands below the staging folder
    // and nothing outside it.
    void desktopEntryStartsTheInstalledProgram_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<bool>("staged");
        QTest::newRow("cartella semplice") << "semplice" << false << false;
        QTest::newRow("cartella con spazi e segni") << "Mario Rossi/studio \"A\"\t$HOME `x` 100% c'è" << false << false;
        QTest::newRow("cartella relativa") << "relativa" << true << false;
        QTest::newRow("radice di un pacchetto") << "pacchetto/usr" << false << true;
    }

    void desktopEntryStartsTheInstalledProgram()
    {
        QFETCH(QString, prefix);
        QFETCH(bool, relative);
        QFETCH(bool, staged);
        const QString stage = staged ? m_dir.filePath(QStringLiteral("radice")) : QString();
        install(relative ? prefix : m_dir.filePath(prefix), stage);
        prefix = m_dir.filePath(prefix);
        const QString root = stage + prefix;
        if (staged)
            QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("pacchetto"))));

        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        QVERIFY2(!validator.isEmpty(), "desktop-file-validate is missing: scripts/deps.sh --tests installs it");
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(validator, {desktopEntry(root)});
        QVERIFY(validate.waitForFinished(BaseTestEnv::longestWaitMs()));
        const QByteArray complaints = validate.readAll();
        QVERIFY2(validate.exitCode() == 0 && complaints.isEmpty(), complaints.constData());

        const QString program = prefix + QStringLiteral("/lib/brevalto/brevalto");
        QCOMPARE(execArguments(entryValue(desktopEntry(root), QStringLiteral("Exec"))), QStringList{program});
        const QFileInfo executable(stage + program);
        QVERIFY(executable.isFile());
        QVERIFY(executable.isExecutable());
        // The command links to the executable by a path relative to itself, so it holds in the
        // staging folder and wherever the package puts it.
        const QFileInfo command(root + QStringLiteral("/bin/brevalto"));
        QVERIFY(command.isSymLink());
        QCOMPARE(command.canonicalFilePath(), executable.canonicalFilePath());
        // The desktop links the program's windows to the entry by their class, the program's name.
        QCOMPARE(entryValue(desktopEntry(root), QStringLiteral("StartupWMClass")), AppName);
    }

    // Each icon of the entry is the emblem the program draws for its windows, at its size.
    void iconIsTheProgramsEmblem_data()
    {
        QTest::addColumn<int>("side");
        for (int side : {16, 32, 48, 64, 128, 256})
            QTest::addRow("%dx%d", side, side) << side;
    }

    void iconIsTheProgramsEmblem()
    {
        QFETCH(int, side);
        const QString icon = entryValue(desktopEntry(m_prefix), QStringLiteral("Icon"));
        const QString path =
            QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png").arg(m_prefix).arg(side).arg(icon);
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage image = reader.read();
        QCOMPARE(image.size(), QSize(side, side));
        const QImage emblem = EmblemaBrevalto(QSize(side, side)).toImage();
        QVERIFY(image.convertToFormat(QImage::Format_ARGB32) == emblem.convertToFormat(QImage::Format_ARGB32));
    }

    void programFolderHoldsItsFiles()
    {
        const QString folder = programFolder(m_prefix);
        QCOMPARE(TestEnv::readFile(folder + QStringLiteral("/brevalto.mdb")),
                 TestEnv::readFile(TestEnv::emptyDatabasePath()));
        QCOMPARE(TestEnv::readFile(folder + QStringLiteral("/modelli/Standard.doc")),
                 TestEnv::readFile(QStringLiteral(BREVALTO_SOURCE_DIR "/data/modelli/Standard.doc")));
        QCOMPARE(TestEnv::readFile(folder + QStringLiteral("/Comuni.mdb")),
                 TestEnv::readFile(QStringLiteral(BREVALTO_COMUNI_DB_PATH)));
        QCOMPARE(TestEnv::readFile(folder + QStringLiteral("/comuni-README.md")),
                 TestEnv::readFile(QStringLiteral(BREVALTO_SOURCE_DIR "/data/comuni-README.md")));
        QVERIFY(QFileInfo(folder + QStringLiteral("/temp")).isDir());
    }

    // Installing again (a new version) keeps the user's invoices and template and replaces the
    // towns database.
    void secondInstallKeepsTheUsersFiles()
    {
        const QString prefix = m_dir.filePath(QStringLiteral("aggiornamento"));
        install(prefix);
        const QString folder = programFolder(prefix);
        TestEnv::writeFile(folder + QStringLiteral("/brevalto.mdb"), "le fatture dell'utente");
        TestEnv::writeFile(folder + QStringLiteral("/modelli/Standard.doc"), "il modello dell'utente");
        TestEnv::writeFile(folder + QStringLiteral("/Comuni.mdb"), "un elenco vecchio");
        install(prefix);
        QCOMPARE(TestEnv::readFile(folder + QStringLiteral("/brevalto.mdb")), QByteArray("le fatture dell'utente"));
        QCOMPARE(TestEnv::readFile(folder + QStringLiteral("/modelli/Standard.doc")),
                 QByteArray("il modello dell'utente"));
        QCOMPARE(TestEnv::readFile(folder + QStringLiteral("/Comuni.mdb")),
                 TestEnv::readFile(QStringLiteral(BREVALTO_COMUNI_DB_PATH)));
    }

    // Started by its command, the program keeps its files in its own folder, not in bin: with no
    // database chosen yet it opens the one there and stores that path at its end.
    void commandStartsTheProgramInItsFolder()
    {
        TestEnv env;
        // A later start, without the reminders of a first one.
        SaveSetting(AppName, "txtDataUltimoAggiornamento", "text", FormatDate(QDate::currentDate()));
        SaveSetting(AppName, "txtContatoreAccessi", "text", " 5");
        QProcess program;
        QVERIFY(env.startProgram(program, m_prefix + QStringLiteral("/bin/brevalto")));
        QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
        QVERIFY(program.waitForFinished(BaseTestEnv::longestWaitMs()));
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(GetSetting(AppName, "txtDatabaseRoute", "text"), programFolder(m_prefix) + "/brevalto.mdb");
    }
};

BREVALTO_TEST_MAIN(TestInstallazione)
#include "tst_installazione.moc"
