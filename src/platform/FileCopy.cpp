#include "FileCopy.h"

#include "MsgBox.h"
#include "base/platform/CopiaDatabaseSQLite.h"
#include "base/platform/Database.h"
#include "base/platform/FileCompleto.h"
#include "base/platform/IdentitaFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {
std::function<bool(qint64)>& faultHook()
{
    static std::function<bool(qint64)> hook;
    return hook;
}

constexpr qint64 kBlock = 1 << 20;
} // namespace

void SetCopyFaultHook(std::function<bool(qint64)> hook)
{
    faultHook() = std::move(hook);
}

QString FileDestinazione(const QString& origine, const QString& destinazione)
{
    const QFileInfo target(destinazione);
    if (target.isDir())
        return QDir(target.absoluteFilePath()).filePath(QFileInfo(origine).fileName());
    return destinazione;
}

namespace {
// What every copy does before it writes: the checks of source and target, the missing folder
// made and the replace question asked as the caller wants. The file the copy writes; empty when
// the copy is not to be made (`annullataDallUtente` tells whether by the user's choice).
QString PreparaCopia(const QString& origine, const QString& destinazione, bool mostraConferme,
                     bool* annullataDallUtente)
{
    *annullataDallUtente = false;
    const QFileInfo source(origine);
    if (origine.isEmpty() || destinazione.isEmpty() || !source.exists() || !source.isFile())
        return QString();

    const QFileInfo target(FileDestinazione(origine, destinazione));
    if (target.exists() && !target.isFile())
        return QString();
    if (StessaIdentita(target.filePath(), origine))
        return QString(); // a file cannot be copied onto itself

    const QDir folder = target.absoluteDir();
    if (!folder.exists()) {
        if (mostraConferme
            && MsgBox(QStringLiteral("La cartella \"%1\" non esiste.%2Crearla?")
                          .arg(QDir::toNativeSeparators(folder.absolutePath()), vbCrLf),
                      vbYesNo | vbQuestion)
                   != vbYes) {
            *annullataDallUtente = true;
            return QString();
        }
        if (!QDir().mkpath(folder.absolutePath()))
            return QString();
    }
    if (target.exists() && mostraConferme
        && MsgBox(QStringLiteral("Il file \"%1\" esiste già.%2Sostituirlo con quello che si sta copiando?")
                      .arg(QDir::toNativeSeparators(target.absoluteFilePath()), vbCrLf),
                  vbYesNo | vbQuestion)
               != vbYes) {
        *annullataDallUtente = true;
        return QString();
    }
    return target.absoluteFilePath();
}

// The progress window of a copy, when the caller asks for one, and the test seam's hook: both
// learn after each part how far the copy is.
class Avanzamento {
public:
    Avanzamento(const QString& origine, const QString& target, bool mostra, bool* annullataDallUtente)
        : m_annullata(annullataDallUtente)
    {
        if (!mostra)
            return;
        m_finestra = std::make_unique<QProgressDialog>(
            QStringLiteral("Copia di %1 in corso...").arg(QFileInfo(origine).fileName()), QStringLiteral("Annulla"),
            0, 100);
        m_finestra->setWindowTitle(QStringLiteral("Copia ") + QDir::toNativeSeparators(target));
        m_finestra->setWindowModality(Qt::ApplicationModal);
        m_finestra->setMinimumDuration(0);
        m_finestra->setValue(0);
    }

    // False when the copy is to stop here: the hook failed it, or the user cancelled it.
    bool operator()(qint64 scritti, qint64 totale)
    {
        if (faultHook() && !faultHook()(scritti))
            return false;
        if (m_finestra) {
            m_finestra->setValue(totale > 0 ? int(scritti * 100 / totale) : 100);
            QCoreApplication::processEvents();
            if (m_finestra->wasCanceled()) {
                *m_annullata = true;
                return false;
            }
        }
        return true;
    }

    void concludi()
    {
        if (m_finestra)
            m_finestra->setValue(100);
    }

private:
    std::unique_ptr<QProgressDialog> m_finestra;
    bool* m_annullata;
};
} // namespace

bool CopiaFile(const QString& origine, const QString& destinazione, bool mostraConferme, bool mostraAvanzamento,
               bool* annullataDallUtente, const std::function<bool(const QString&)>& verifica)
{
    bool annullata = false;
    if (!annullataDallUtente)
        annullataDallUtente = &annullata;
    const QString target = PreparaCopia(origine, destinazione, mostraConferme, annullataDallUtente);
    if (target.isEmpty())
        return false;

    QFile in(QFileInfo(origine).absoluteFilePath());
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // A new file gets the source's permissions; a file replaced keeps its own and its group, as
    // with a file copy (FileCompleto).
    FileCompleto out(target);
    if (!out.Apri(in.permissions()))
        return false;

    const qint64 total = in.size();
    Avanzamento avanzamento(origine, target, mostraAvanzamento, annullataDallUtente);
    QByteArray block;
    qint64 written = 0;
    while (!in.atEnd()) {
        block = in.read(kBlock);
        if (block.isEmpty() && in.error() != QFile::NoError)
            return false;
        if (!out.Scrivi(block))
            return false;
        written += block.size();
        if (!avanzamento(written, total))
            return false;
    }
    // A source that changed size while it was read gave no faithful copy.
    if (in.error() != QFile::NoError || written != total)
        return false;
    if (!out.Concludi(verifica))
        return false;
    avanzamento.concludi();
    return true;
}

namespace {
// How many names (hard links) the file at `percorso` has; 1 when it cannot be told.
quint64 NumeroNomi(const QString& percorso)
{
    struct stat info {};
    if (::stat(QFile::encodeName(percorso).constData(), &info) != 0)
        return 1;
    return quint64(info.st_nlink);
}
} // namespace

bool CopiaDatabase(const QString& origine, const QString& destinazione, bool mostraConferme, bool mostraAvanzamento,
                   bool* annullataDallUtente, EsitoCopia* esito)
{
    bool annullata = false;
    if (!annullataDallUtente)
        annullataDallUtente = &annullata;
    EsitoCopia nessunEsito = EsitoCopia::NonCopiata;
    if (!esito)
        esito = &nessunEsito;
    *esito = EsitoCopia::NonCopiata;
    *annullataDallUtente = false;
    // SQLite would open what lies under the journal's or log's name of either database, and wait
    // for ever on a named pipe: nothing is opened, not even for a question.
    if (!NonFileAccanto(QFileInfo(origine).absoluteFilePath()).isEmpty()
        || !NonFileAccanto(QFileInfo(FileDestinazione(origine, destinazione)).absoluteFilePath()).isEmpty())
        return false;
    const QString target = PreparaCopia(origine, destinazione, mostraConferme, annullataDallUtente);
    if (target.isEmpty())
        return false;

    // First the snapshot, to a file of its own beside the target, judged whole; then its way into
    // the target. Each takes half of the progress window.
    FileCompleto out(target);
    if (!out.Apri(QFileInfo(origine).permissions()))
        return false;
    Avanzamento avanzamento(origine, target, mostraAvanzamento, annullataDallUtente);
    qint64 istantanea = 0;
    const QString copia = out.PercorsoPerScrittore();
    if (!IstantaneaDatabase(origine, copia,
                            [&](qint64 copiati, qint64 totale) {
                                istantanea = totale;
                                return avanzamento(copiati, 2 * totale);
                            })
        || !out.Completa([](const QString& file) { return DatabaseDelProgramma(file, true); }))
        return false;

    // A database is written into through SQLite: what another program left beside it, or the
    // program that has it open, then cannot spoil the copy, as it would spoil a file renamed over
    // it. Not one with other names, which would all change: it takes the copy's name as a new file.
    const QString file = out.Destinazione();
    const ScritturaDatabase scrittura =
        NumeroNomi(file) > 1 ? ScritturaDatabase::NonDatabase
                             : ScriviNelDatabase(copia, file, [&](qint64 copiati, qint64 totale) {
                                   return avanzamento(istantanea + copiati, istantanea + totale);
                               });
    if (scrittura == ScritturaDatabase::Fallita)
        return false;
    if (scrittura == ScritturaDatabase::FallitaConGiornale) {
        *esito = EsitoCopia::NonCopiataGiornale;
        return false;
    }
    if (scrittura == ScritturaDatabase::Scritta) {
        // The target holds the copy: a cancel that came with the last step comes too late, and a
        // fresh reading that fails does not bring the former copy back.
        *annullataDallUtente = false;
        *esito = DatabaseDelProgramma(file, true) ? EsitoCopia::Copiata : EsitoCopia::CopiataNonVerificata;
        avanzamento.concludi();
        return true;
    }
    // Another kind of file, or none, takes the copy's name; not while a journal or log of a save
    // lies beside it, which SQLite would read into the copy.
    if (GiornaleSQLiteAccanto(file) || !out.Concludi())
        return false;
    *esito = EsitoCopia::Copiata;
    avanzamento.concludi();
    return true;
}

QString SpiegazioneCopia(EsitoCopia esito, const QString& origine, const QString& destinazione)
{
    const QString file = QDir::toNativeSeparators(QFileInfo(FileDestinazione(origine, destinazione)).absoluteFilePath());
    switch (esito) {
    case EsitoCopia::Copiata:
        return QString();
    case EsitoCopia::CopiataNonVerificata:
        return QStringLiteral("La copia è stata scritta in \"%1\", ma non è stato possibile rileggerla per "
                              "verificarla: il file potrebbe essere in uso da un altro programma.")
            .arg(file);
    case EsitoCopia::NonCopiataGiornale:
        return QStringLiteral("Il file \"%1\" è rimasto com'era solo insieme al file \"%1-journal\" che gli sta "
                              "accanto (non è stato possibile ricomporlo): non eliminare né separare i due file. Il "
                              "primo programma che aprirà il file per scriverci lo ricomporrà.")
            .arg(file);
    case EsitoCopia::NonCopiata:
        break;
    }
    for (const QString& database : {origine, destinazione.isEmpty() ? destinazione : file}) {
        const QString nonFile = database.isEmpty() ? database : NonFileAccanto(QFileInfo(database).absoluteFilePath());
        if (!nonFile.isEmpty())
            return AvvisoNonFileAccantoCopia(nonFile);
    }
    return QString();
}
