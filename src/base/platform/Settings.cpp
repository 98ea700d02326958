#include "Settings.h"

#include "Convert.h"
#include "FileCompleto.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

#include <unistd.h>

namespace {
QSettings openStore(const QString& appName)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Brevalto"), appName);
}

// Sections compare without regard to case, so two holders that differ only in case share one
// entry: an existing section keeps the spelling it was first written with.
QString storedSectionName(QSettings& store, const QString& section)
{
    const QStringList groups = store.childGroups();
    for (const QString& g : groups) {
        if (g.compare(section, Qt::CaseInsensitive) == 0)
            return g;
    }
    return section;
}

QMap<QString, QVariant> Contenuto(QSettings& store)
{
    QMap<QString, QVariant> valori;
    const QStringList chiavi = store.allKeys();
    for (const QString& chiave : chiavi)
        valori.insert(chiave, store.value(chiave));
    return valori;
}

// A name beside `file` that no file holds.
QString NomeLibero(const QString& file)
{
    QString nome;
    do
        nome = NomeTemporaneo(file);
    while (QFileInfo::exists(nome) || QFileInfo(nome).isSymLink());
    return nome;
}

// The file `da` under the new name `a` as well: a link, which takes no room on a full disk, or a
// copy where the file system has no links.
bool Duplica(const QString& da, const QString& a)
{
    return ::link(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) == 0 || QFile::copy(da, a);
}

std::function<void(const QString&, const QString&, const QString&)>& savedHook()
{
    static std::function<void(const QString&, const QString&, const QString&)> hook;
    return hook;
}
} // namespace

bool ReadSetting(const QString& appName, const QString& section, const QString& key, QString* value)
{
    QSettings store = openStore(appName);
    if (store.status() != QSettings::NoError)
        return false;
    store.beginGroup(storedSectionName(store, section));
    const QVariant v = store.value(key);
    store.endGroup();
    *value = v.isValid() ? v.toString() : QStringLiteral("False");
    return true;
}

std::optional<Qt::CheckState> ReadCheckSetting(const QString& appName, const QString& section)
{
    QString text;
    if (!ReadSetting(appName, section, QStringLiteral("value"), &text))
        return std::nullopt;
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const std::optional<qint16> state = CInt(number);
    if (!state || *state < 0 || *state > 2)
        return std::nullopt;
    return *state == 2 ? Qt::PartiallyChecked : *state == 1 ? Qt::Checked : Qt::Unchecked;
}

QString SettingsFilePath()
{
    return openStore(QStringLiteral("Brevalto 4")).fileName();
}

QString GetSetting(const QString& appName, const QString& section, const QString& key)
{
    QString value;
    if (!ReadSetting(appName, section, key, &value))
        return QStringLiteral("False");
    return value;
}

// Qt cannot be trusted to write the store's file itself. A write cut short by a full disk is
// reported done (its QSaveFile does not check the final flush), and the file, cut, replaces the
// whole store. A write it does see fail stays pending in its store for the rest of the run: every
// later use of the store tries it again, fails, and makes the reads of every setting fail too. So
// the new file is written under a name of its own, starting from the store's file, read back from
// the disk under yet another name, and only then renamed over the store's file; a failure leaves
// the store as it was, its pending write on a name no one reads again.
bool SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value)
{
    // A store's file that is a link goes on being one: the file it leads to is replaced.
    const QFileInfo store(openStore(appName).fileName());
    const QString file = store.isSymLink() ? store.symLinkTarget() : store.filePath();
    const bool esisteva = QFileInfo::exists(file);
    const QDateTime modificato = QFileInfo(file).lastModified();
    const QString nuovo = NomeLibero(file);
    const QString riletto = NomeLibero(file);
    QMap<QString, QVariant> atteso;
    bool salvato = !esisteva || Duplica(file, nuovo);
    if (salvato) {
        QSettings scritto(nuovo, QSettings::IniFormat);
        scritto.beginGroup(storedSectionName(scritto, section));
        scritto.setValue(key, value);
        scritto.endGroup();
        atteso = Contenuto(scritto);
        scritto.sync();
        salvato = scritto.status() != QSettings::AccessError;
    }
    if (salvato && Duplica(nuovo, riletto)) {
        QSettings letto(riletto, QSettings::IniFormat);
        salvato = Contenuto(letto) == atteso;
    } else {
        salvato = false;
    }
    if (salvato) {
        QFile scritto(nuovo);
        // A new store is the user's own, as Qt makes it.
        if (!esisteva)
            salvato = scritto.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // A store already read in this run is read again only when its file's size or time
        // changed: the new file's time is later than the former's even within one millisecond.
        if (salvato && esisteva && QFileInfo(nuovo).lastModified() <= modificato)
            salvato = scritto.open(QIODevice::ReadOnly)
                      && scritto.setFileTime(modificato.addMSecs(1), QFileDevice::FileModificationTime);
        scritto.close();
        salvato = salvato
                  && std::rename(QFile::encodeName(nuovo).constData(), QFile::encodeName(file).constData()) == 0;
    }
    QFile::remove(nuovo);
    QFile::remove(riletto);
    if (savedHook())
        savedHook()(section, key, value);
    return salvato;
}

QString AvvisoImpostazioniNonSalvate()
{
    return QStringLiteral("Impossibile salvare le impostazioni: il file \"%1\" non può essere scritto (è in sola "
                          "lettura o il disco è pieno).")
        .arg(QDir::toNativeSeparators(SettingsFilePath()));
}

void SetSettingSavedHook(std::function<void(const QString&, const QString&, const QString&)> hook)
{
    savedHook() = std::move(hook);
}
