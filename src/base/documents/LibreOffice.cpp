#include "LibreOffice.h"

#include "base/platform/Processi.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

namespace {
constexpr int TempoMassimoMs = 60'000;

// LibreOffice's memory for a conversion: what it allocates (RLIMIT_DATA: its heap and every
// private writable mapping, not the libraries it maps, nor the address space it only reserves),
// 1 GiB. A real template takes a few hundred MB (a one-page letter 160 MB, one with a 48 MB
// picture 350 MB); a file that inflates beyond that makes LibreOffice fail, not the desktop.
constexpr rlim_t MemoriaMassima = rlim_t(1) << 30;

QString& programmaImposto()
{
    static QString programma;
    return programma;
}

int& tempoMassimo()
{
    static int ms = TempoMassimoMs;
    return ms;
}

bool eseguibile(const QString& percorso)
{
    const QFileInfo info(percorso);
    return info.isFile() && info.isExecutable();
}

bool scriviFile(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size() && f.flush();
}

// The import filter of each kind of file. Named, LibreOffice reads a file only as that kind: left
// to guess, it takes a damaged Word document for plain text and converts that.
QString filtroImportazione(const QString& estensione)
{
    static const QHash<QString, QString> filtri = {
        {QStringLiteral("doc"), QStringLiteral("MS Word 97")},
        {QStringLiteral("docx"), QStringLiteral("MS Word 2007 XML")},
        {QStringLiteral("odt"), QStringLiteral("writer8")},
        {QStringLiteral("fodt"), QStringLiteral("OpenDocument Text Flat XML")},
        {QStringLiteral("rtf"), QStringLiteral("Rich Text Format")},
    };
    return filtri.value(estensione);
}

// The working folders of the conversions, in the system's temporary folder: "<program>-conversione-"
// followed by the process number of the program that made it, "-" and a random part.
QString prefissoCartelle()
{
    QString programma = QCoreApplication::applicationName();
    if (programma.isEmpty())
        programma = QStringLiteral("brevalto");
    return programma + QStringLiteral("-conversione-");
}

// The conversion running now, which the program's end stops.
struct ConversioneInCorso {
    QEventLoop* attesa = nullptr;
    pid_t gruppo = 0;
    bool interrotta = false;
};
ConversioneInCorso* conversioneInCorso = nullptr;

// The address of the profile of the conversion in `cartella`, as LibreOffice's option takes it.
// Encoded: a blank left as it is (the temporary folder is named after "Brevalto 4") makes
// LibreOffice fail to start and hang.
QString indirizzoProfilo(const QString& cartella)
{
    return QUrl::fromLocalFile(QDir(cartella).filePath(QStringLiteral("profilo"))).toString(QUrl::FullyEncoded);
}

// Removes the socket LibreOffice listened on with the profile at `profilo`, by which a second
// start on that profile would find it. LibreOffice removes it when it ends, but not when it is
// stopped or fails: it lies in /tmp (or /var/tmp) whatever TMPDIR says, named after the
// profile's address (the MD5 of its UTF-16 text, each byte in hexadecimal without leading zeros).
void rimuoviPresaLibreOffice(const QString& profilo)
{
    QByteArray utf16;
    for (const QChar c : profilo)
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    QString impronta;
    for (const char byte : QCryptographicHash::hash(utf16, QCryptographicHash::Md5))
        impronta += QString::number(uchar(byte), 16);
    const QString nome = QStringLiteral("OSL_PIPE_%1_SingleOfficeIPC_%2").arg(::getuid()).arg(impronta);
    for (const char* cartella : {"/tmp/", "/var/tmp/"}) {
        const QByteArray percorso = cartella + QFile::encodeName(nome);
        struct stat info {};
        if (::lstat(percorso.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == ::getuid())
            ::unlink(percorso.constData());
    }
}

// Stops every process that works in `cartella` (LibreOffice and the processes it started all run
// there), whichever program started them.
void fermaProcessiIn(const QString& cartella)
{
    const QStringList processi = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& nome : processi) {
        bool numero = false;
        const pid_t pid = pid_t(nome.toInt(&numero));
        if (!numero || pid <= 0)
            continue;
        const QString dove = QFile::symLinkTarget(QStringLiteral("/proc/%1/cwd").arg(nome));
        if (dove == cartella || dove.startsWith(cartella + QLatin1Char('/')))
            ::kill(pid, SIGKILL);
    }
}
} // namespace

void SetLibreOfficeProgram(const QString& programma)
{
    programmaImposto() = programma;
}

void SetLibreOfficeTimeout(int millisecondi)
{
    tempoMassimo() = millisecondi > 0 ? millisecondi : TempoMassimoMs;
}

QString ProgrammaLibreOffice()
{
    if (!programmaImposto().isEmpty())
        return eseguibile(programmaImposto()) ? programmaImposto() : QString();
    for (const char* nome : {"soffice", "libreoffice"}) {
        const QString trovato = QStandardPaths::findExecutable(QString::fromLatin1(nome));
        if (!trovato.isEmpty())
            return trovato;
    }
    const QString solito = QStringLiteral("/usr/lib/libreoffice/program/soffice");
    return eseguibile(solito) ? solito : QString();
}

ErroreDocumento ConvertiConLibreOffice(const QByteArray& documento, const QString& estensione, const QString& filtro,
                                       QByteArray* risultato, bool filtroDelTipo)
{
    risultato->clear();
    const QString programma = ProgrammaLibreOffice();
    if (programma.isEmpty())
        return ErroreDocumento::LibreOfficeAssente;
    const QString filtroIngresso = filtroImportazione(estensione);
    if (filtroIngresso.isEmpty())
        return ErroreDocumento::ConversioneNonRiuscita;

    QTemporaryDir cartella(QDir(QDir::tempPath()).filePath(prefissoCartelle()
                                                           + QString::number(QCoreApplication::applicationPid())
                                                           + QStringLiteral("-XXXXXX")));
    if (!cartella.isValid())
        return ErroreDocumento::ConversioneNonRiuscita;
    const QDir dir(cartella.path());
    // A fixed name of our own: LibreOffice reads no option from it and names its output after it.
    const QString sorgente = dir.filePath(QStringLiteral("documento.") + estensione);
    const QString uscita = dir.filePath(QStringLiteral("uscita"));
    if (!scriviFile(sorgente, documento) || !dir.mkpath(uscita))
        return ErroreDocumento::ConversioneNonRiuscita;

    const QString profilo = indirizzoProfilo(cartella.path());
    QStringList argomenti{
        QStringLiteral("-env:UserInstallation=") + profilo,
        QStringLiteral("--headless"),
        QStringLiteral("--invisible"),
        QStringLiteral("--nologo"),
        QStringLiteral("--norestore"),
        QStringLiteral("--nolockcheck"),
    };
    if (filtroDelTipo)
        argomenti << QStringLiteral("--infilter=") + filtroIngresso;
    argomenti << QStringLiteral("--convert-to") << filtro << QStringLiteral("--outdir") << uscita << sorgente;
    // LibreOffice's own temporary files (a folder "lu....tmp" holding what it unpacks of the
    // document) go into the conversion's folder, so that they go with it even when LibreOffice is
    // stopped, or the program killed, before LibreOffice removes them itself.
    const QString temporanei = dir.filePath(QStringLiteral("tmp"));
    if (!dir.mkpath(temporanei))
        return ErroreDocumento::ConversioneNonRiuscita;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* variabile : {"TMPDIR", "TMP", "TEMP"})
        ambiente.insert(QString::fromLatin1(variabile), temporanei);

    // Once LibreOffice is over (the process is stopped first: declared after this), whatever
    // the outcome.
    const auto presa = qScopeGuard([&profilo] { rimuoviPresaLibreOffice(profilo); });
    QProcess processo;
    processo.setProgram(programma);
    processo.setArguments(argomenti);
    processo.setProcessEnvironment(ambiente);
    processo.setWorkingDirectory(cartella.path());
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.setStandardOutputFile(QProcess::nullDevice());
    processo.setStandardErrorFile(QProcess::nullDevice());
    processo.setChildProcessModifier([] {
        // Its own process group, so that a conversion past its time is stopped with every process
        // LibreOffice's launcher started.
        ::setpgid(0, 0);
        // The memory limit, which every process LibreOffice starts inherits. Only lowered (a lower
        // limit of the user's stays), so it cannot fail; if it did, LibreOffice would not run.
        rlimit memoria{};
        if (::getrlimit(RLIMIT_DATA, &memoria) != 0)
            ::_exit(127);
        memoria.rlim_cur = std::min(memoria.rlim_cur, MemoriaMassima);
        memoria.rlim_max = std::min(memoria.rlim_max, MemoriaMassima);
        if (::setrlimit(RLIMIT_DATA, &memoria) != 0)
            ::_exit(127);
    });

    bool scaduto = false;
    QEventLoop attesa;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &attesa, [&] {
        scaduto = true;
        attesa.quit();
    });
    QObject::connect(&processo, &QProcess::finished, &attesa, &QEventLoop::quit);
    QObject::connect(&processo, &QProcess::errorOccurred, &attesa, [&](QProcess::ProcessError errore) {
        if (errore == QProcess::FailedToStart)
            attesa.quit();
    });

    processo.start();
    if (!processo.waitForStarted(-1))
        return ErroreDocumento::ConversioneNonRiuscita;
    ConversioneInCorso questa{&attesa, pid_t(processo.processId())};
    ConversioneInCorso* const precedente = std::exchange(conversioneInCorso, &questa);
    limite.start(tempoMassimo());
    if (QCoreApplication::instance()) {
        if (processo.state() != QProcess::NotRunning)
            attesa.exec(QEventLoop::ExcludeUserInputEvents);
    } else if (!processo.waitForFinished(tempoMassimo())) {
        scaduto = true;
    }
    conversioneInCorso = precedente;
    if (questa.interrotta) {
        processo.waitForFinished(5'000);
        return ErroreDocumento::ConversioneNonRiuscita;
    }
    if (scaduto && processo.state() != QProcess::NotRunning) {
        ::kill(-questa.gruppo, SIGKILL);
        processo.waitForFinished(5'000);
        return ErroreDocumento::ConversioneScaduta;
    }
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
        return ErroreDocumento::ConversioneNonRiuscita;

    QFile convertito(QDir(uscita).filePath(QStringLiteral("documento.") + filtro.section(QLatin1Char(':'), 0, 0)));
    if (!convertito.open(QIODevice::ReadOnly))
        return ErroreDocumento::ConversioneNonRiuscita;
    *risultato = convertito.readAll();
    if (risultato->isEmpty())
        return ErroreDocumento::ConversioneNonRiuscita;
    return ErroreDocumento::Nessuno;
}

void InterrompiConversione()
{
    ConversioneInCorso* const questa = conversioneInCorso;
    if (!questa || questa->interrotta)
        return;
    questa->interrotta = true;
    ::kill(-questa->gruppo, SIGKILL);
    questa->attesa->quit();
}

void RimuoviConversioniAbbandonate()
{
    const QString prefisso = prefissoCartelle();
    const QFileInfoList cartelle =
        QDir(QDir::tempPath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& info : cartelle) {
        if (!info.fileName().startsWith(prefisso) || info.isSymLink() || info.ownerId() != ::getuid())
            continue;
        bool numero = false;
        const pid_t pid = pid_t(info.fileName().mid(prefisso.size()).section(QLatin1Char('-'), 0, 0).toInt(&numero));
        if (!numero || pid <= 0 || ProcessoVivo(pid))
            continue;
        const QString percorso = info.canonicalFilePath();
        fermaProcessiIn(percorso);
        QDir(percorso).removeRecursively();
        rimuoviPresaLibreOffice(indirizzoProfilo(info.absoluteFilePath()));
        if (percorso != info.absoluteFilePath())
            rimuoviPresaLibreOffice(indirizzoProfilo(percorso));
    }
}
