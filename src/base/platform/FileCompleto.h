#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <optional>

// A file that replaces another only when it is complete. What is written goes to a temporary file
// beside the destination, "<destination>.~brevalto.<machine>.<process number>.<six random
// characters>"; Concludi renames it over the destination only when every write and the final
// flush succeeded, the file holds exactly the bytes written, and the caller's check (if any)
// accepts it. Otherwise the temporary file is removed and the destination stays as it was, or
// stays missing. A temporary file that a run cut short (a power cut, the process killed) could
// not remove goes at the next write to the same destination on the same machine: Apri removes
// the program's temporary files of that destination whose process no longer runs, with what
// SQLite left beside them, and never another file.
//
// Qt's QSaveFile is not enough for this: its commit does not report a failing final flush of
// buffered data (a full disk), so a cut or empty file would replace the old one.
//
//   FileCompleto file(percorso);
//   if (!file.Apri() || !file.Scrivi(dati) || !file.Concludi()) ...file.Errore()...
class FileCompleto {
public:
    explicit FileCompleto(const QString& destinazione);
    // A temporary file not renamed over the destination is removed.
    ~FileCompleto();
    FileCompleto(const FileCompleto&) = delete;
    FileCompleto& operator=(const FileCompleto&) = delete;

    // Creates the temporary file. Where it will replace a file, it gets that file's permission
    // bits and group (the group where the user may give it; where not, no one gets rights the
    // former file did not give them); a new file gets `permessi` when given, else those of a new
    // file.
    bool Apri(std::optional<QFileDevice::Permissions> permessi = std::nullopt);

    // Appends `dati`. False when not all of it was written; Concludi then fails too.
    bool Scrivi(const QByteArray& dati);

    // The temporary file's path, for a writer that writes the file by its name (a printer). Its
    // size cannot be compared with what was written here: the check given to Concludi must judge
    // the file. Nothing is written through Scrivi after this.
    QString PercorsoPerScrittore();

    // Flushes, checks the size, syncs the file to disk and runs `verifica` on the temporary file's
    // path: the file is then complete and checked, still under its temporary name, for the caller
    // to read (a database to write into the destination through SQLite, say) before Concludi
    // renames it or the object goes and removes it. False, with the reason in Errore, when any
    // step fails or `verifica` answers false.
    bool Completa(const std::function<bool(const QString& temporaneo)>& verifica = {});

    // Completa, unless it has run, then renames the file over the destination and syncs its folder,
    // so that after a power cut the name leads to the new file, not the former one. False, with
    // the reason in Errore, when any step fails or `verifica` answers false.
    bool Concludi(const std::function<bool(const QString& temporaneo)>& verifica = {});

    // The file the temporary file replaces: the destination, or the file its links lead to.
    QString Destinazione() const { return m_destinazione; }

    // Why the last step failed, for the user.
    QString Errore() const { return m_errore; }

private:
    QString nonScritto(const QString& motivo = QString()) const;
    bool fallito(const QString& errore);
    void rimuovi();

    QString m_destinazione;
    QFile m_file;
    qint64 m_scritti = 0;
    bool m_scrittoreEsterno = false;
    bool m_completo = false;
    bool m_fallito = false;
    QString m_errore;
};

// Removes what writes to `destinazione` left when they were cut short, as Apri does before a
// write: the temporary files of earlier runs of the program on this machine, by this user, whose
// process no longer runs, with what SQLite left beside them; never another file. Links are
// followed, as a write follows them.
void RimuoviTemporaneiAbbandonati(const QString& destinazione);

// A name for a temporary file beside `destinazione`, as FileCompleto names its own: its name, the
// program's mark, the machine, the process and six random characters. The caller checks that no
// file holds it.
QString NomeTemporaneo(const QString& destinazione);

// Writes `dati` as the whole content of `percorso` through FileCompleto. False, with the reason in
// `errore`, when it could not; the file there before is then as it was.
bool ScriviFileCompleto(const QString& percorso, const QByteArray& dati, QString* errore = nullptr);
