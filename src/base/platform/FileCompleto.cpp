#include "FileCompleto.h"

#include "IdentitaFile.h"
#include "Processi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString nativo(const QString& percorso)
{
    return QDir::toNativeSeparators(percorso);
}

// The temporary files are named after their destination, the program, the machine and the
// process that writes them: "<destination>.~brevalto.<machine>.<process>.<6 random characters>".
// No other program makes such a name, so that what a write cut short leaves can be told from a
// user's file and removed by a later run.
const QLatin1String kMarcaTemporanei(".~brevalto.");

// The machine's name as it can stand in a file name, without the dots that separate its parts.
QString nomeMacchina()
{
    QString nome = QSysInfo::machineHostName().left(32);
    for (QChar& c : nome) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    }
    return nome;
}

// The start of the names of this machine's temporary files for `destinazione`.
QString prefissoTemporanei(const QString& destinazione)
{
    return destinazione + kMarcaTemporanei + nomeMacchina() + QLatin1Char('.');
}

// Removes what writes to `destinazione` by earlier runs of the program on this machine, by this
// user, left when they were cut short (a power cut, the process killed): their temporary files,
// and the journal, log and shared memory SQLite keeps beside a database it writes. A file is
// removed only when its whole name is one the program makes and the process named in it no longer
// runs: a write in progress, and any other file, stay.
void rimuoviAbbandonati(const QString& destinazione)
{
    static const QRegularExpression resto(
        QStringLiteral("^([0-9]{1,10})\\.[A-Za-z0-9]{6}(-journal|-wal|-shm)?$"));
    const QFileInfo info(destinazione);
    const QString prefisso = prefissoTemporanei(info.fileName());
    const QFileInfoList files = info.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : files) {
        if (!file.fileName().startsWith(prefisso) || file.ownerId() != ::geteuid())
            continue;
        const QRegularExpressionMatch nome = resto.match(file.fileName().mid(prefisso.size()));
        if (!nome.hasMatch())
            continue;
        const qint64 pid = nome.captured(1).toLongLong();
        if (pid == QCoreApplication::applicationPid() || ProcessoVivo(pid))
            continue;
        QFile::remove(file.absoluteFilePath());
    }
}

// Gives the new file open on `fd` what the file it replaces (`precedente`) had, and a rename would
// lose: its permission bits, and its group where the user may give it (one of the user's groups;
// the superuser any). Where the group cannot be kept, the new file has another group, and the
// rights the former gave its group would go to other people: then the new file's group and every
// other user get only what the former granted both, so that no one may do with the new file what
// they could not do with the former (a backup kept at 0640 for its group becomes 0600). False,
// with errno, when the permission bits cannot be set.
bool prendiModoEGruppo(int fd, const struct stat& precedente)
{
    mode_t modo = precedente.st_mode & 0777;
    if (::fchown(fd, uid_t(-1), precedente.st_gid) != 0) {
        struct stat nuovo {};
        if (::fstat(fd, &nuovo) != 0 || nuovo.st_gid != precedente.st_gid) {
            const mode_t comuni = (modo >> 3) & modo & 07;
            modo = (modo & 0700) | (comuni << 3) | comuni;
        }
    }
    return ::fchmod(fd, modo) == 0;
}

// Syncs the folder at `cartella` to disk, so that a name just given to a new file leads to it
// after a power cut too.
void sincronizzaCartella(const QString& cartella)
{
    const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The file a write to `percorso` replaces: a link is followed, so that it goes on naming the file.
QString destinazioneReale(const QString& percorso)
{
    // Every link of a chain: replacing one in its middle would cut the chain and leave the file
    // it leads to as it was.
    return QFileInfo(percorso).isSymLink() ? FileRaggiunto(percorso) : percorso;
}
} // namespace

void RimuoviTemporaneiAbbandonati(const QString& destinazione)
{
    if (!destinazione.isEmpty())
        rimuoviAbbandonati(QFileInfo(destinazioneReale(destinazione)).absoluteFilePath());
}

QString NomeTemporaneo(const QString& destinazione)
{
    static const char caratteri[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString nome = prefissoTemporanei(destinazione) + QString::number(QCoreApplication::applicationPid())
                   + QLatin1Char('.');
    for (int k = 0; k < 6; ++k)
        nome += QLatin1Char(caratteri[QRandomGenerator::global()->bounded(int(sizeof caratteri) - 1)]);
    return nome;
}

FileCompleto::FileCompleto(const QString& destinazione)
    : m_destinazione(destinazione.isEmpty() ? destinazione : destinazioneReale(destinazione))
{
}

FileCompleto::~FileCompleto()
{
    rimuovi();
}

QString FileCompleto::nonScritto(const QString& motivo) const
{
    return QStringLiteral("Impossibile scrivere il file \"%1\"").arg(nativo(m_destinazione))
           + (motivo.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + motivo);
}

bool FileCompleto::fallito(const QString& errore)
{
    m_fallito = true;
    m_errore = errore;
    rimuovi();
    return false;
}

void FileCompleto::rimuovi()
{
    if (m_file.fileName().isEmpty())
        return;
    m_file.close();
    QFile::remove(m_file.fileName());
    m_file.setFileName(QString());
}

bool FileCompleto::Apri(std::optional<QFileDevice::Permissions> permessi)
{
    const QFileInfo destinazione(m_destinazione);
    if (m_fallito || m_destinazione.isEmpty() || destinazione.isDir() || !m_file.fileName().isEmpty())
        return fallito(nonScritto());
    // A file the user may not write is not replaced either.
    if (destinazione.exists() && !destinazione.isWritable())
        return fallito(nonScritto(QStringLiteral("il file è in sola lettura")));
    rimuoviAbbandonati(destinazione.absoluteFilePath());
    // A name another file holds is never taken: another one is drawn.
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        const QString nome = NomeTemporaneo(destinazione.absoluteFilePath());
        if (QFileInfo::exists(nome) || QFileInfo(nome).isSymLink())
            continue;
        m_file.setFileName(nome);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QString motivo = m_file.errorString();
            m_file.setFileName(QString());
            return fallito(QStringLiteral("Impossibile creare un file nella cartella \"%1\": %2")
                               .arg(nativo(destinazione.absolutePath()), motivo));
        }
        // A file replaced keeps its permissions and group, whatever a new file would get.
        struct stat precedente {};
        if (::stat(QFile::encodeName(m_destinazione).constData(), &precedente) == 0) {
            if (!prendiModoEGruppo(m_file.handle(), precedente)) {
                const int codice = errno;
                return fallito(nonScritto(QString::fromLocal8Bit(std::strerror(codice))));
            }
        } else if (permessi && !m_file.setPermissions(*permessi)) {
            return fallito(nonScritto(m_file.errorString()));
        }
        return true;
    }
    return fallito(QStringLiteral("Impossibile creare un file nella cartella \"%1\".")
                       .arg(nativo(destinazione.absolutePath())));
}

bool FileCompleto::Scrivi(const QByteArray& dati)
{
    if (m_fallito)
        return false;
    if (m_scrittoreEsterno || !m_file.isOpen())
        return fallito(nonScritto());
    const qint64 scritti = m_file.write(dati);
    if (scritti != dati.size())
        return fallito(nonScritto(m_file.errorString()));
    m_scritti += scritti;
    return true;
}

QString FileCompleto::PercorsoPerScrittore()
{
    m_scrittoreEsterno = true;
    m_file.close();
    return m_file.fileName();
}

bool FileCompleto::Completa(const std::function<bool(const QString&)>& verifica)
{
    if (m_fallito)
        return false;
    if (m_file.fileName().isEmpty() || m_completo)
        return fallito(nonScritto());
    // Data still in the buffer reaches the file only now: a full disk shows here.
    if (m_scrittoreEsterno ? !m_file.open(QIODevice::ReadOnly) : !m_file.flush())
        return fallito(nonScritto(m_file.errorString()));
    const QString incompleto =
        nonScritto(QStringLiteral("il file scritto è incompleto, il disco potrebbe essere pieno"));
    if (!m_scrittoreEsterno && m_file.size() != m_scritti)
        return fallito(incompleto);
    // On the disk before its name is: a crash right after the rename cannot leave an empty file.
    if (::fsync(m_file.handle()) != 0 && errno != EINVAL) {
        const int codice = errno;
        return fallito(nonScritto(QString::fromLocal8Bit(std::strerror(codice))));
    }
    m_file.close();
    if (verifica && !verifica(m_file.fileName()))
        return fallito(incompleto);
    m_completo = true;
    return true;
}

bool FileCompleto::Concludi(const std::function<bool(const QString&)>& verifica)
{
    if (!m_completo && !Completa(verifica))
        return false;
    if (std::rename(QFile::encodeName(m_file.fileName()).constData(), QFile::encodeName(m_destinazione).constData())
        != 0) {
        const int codice = errno;
        return fallito(QStringLiteral("Impossibile sostituire il file \"%1\": %2")
                           .arg(nativo(m_destinazione), QString::fromLocal8Bit(std::strerror(codice))));
    }
    m_file.setFileName(QString());
    // The file is under its name: a folder that cannot be synced (a drive that does not sync
    // folders) undoes nothing, and is no failure of the write.
    sincronizzaCartella(QFileInfo(m_destinazione).absolutePath());
    return true;
}

bool ScriviFileCompleto(const QString& percorso, const QByteArray& dati, QString* errore)
{
    FileCompleto file(percorso);
    const bool scritto = file.Apri() && file.Scrivi(dati) && file.Concludi();
    if (!scritto && errore)
        *errore = file.Errore();
    return scritto;
}
