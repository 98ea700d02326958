/*
 * Reads and writes a per-user INI store keyed by application, section and key. Every access opens
 * a fresh QSettings for the application. storedSectionName maps a section onto an existing one
 * that differs only in case, so reads and writes for one holder meet in one group. Reads go
 * through readSetting, which turns a missing value into "False". Writes sync at once and then run
 * the test hook.
 */
#include "Settings.h"

#include "Convert.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSettings>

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

std::function<void(const QString&, const QString&, const QString&)>& savedHook()
{
    static std::function<void(const QString&, const QString&, const QString&)> hook;
    return hook;
}

// Reads a value; false when the store cannot be read.
bool readSetting(const QString& appName, const QString& section, const QString& key, QString* value)
{
    QSettings store = openStore(appName);
    // Only reads check the store's status; on failure GetSetting answers "False", while the holder
    // loaders leave their holder unchanged.
    if (store.status() != QSettings::NoError)
        return false;
    store.beginGroup(storedSectionName(store, section));
    const QVariant v = store.value(key);
    store.endGroup();
    *value = v.isValid() ? v.toString() : QStringLiteral("False");
    return true;
}
} // namespace

QString SettingsFilePath()
{
    return openStore(QStringLiteral("Brevalto 4")).fileName();
}

QString GetSetting(const QString& appName, const QString& section, const QString& key)
{
    QString value;
    if (!readSetting(appName, section, key, &value))
        return QStringLiteral("False");
    return value;
}

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value)
{
    QSettings store = openStore(appName);
    store.beginGroup(storedSectionName(store, section));
    store.setValue(key, value);
    store.endGroup();
    store.sync();
    // Runs after sync, so a hook that reads the store finds the new value; it gets the section as
    // passed, not the spelling stored in the file.
    if (savedHook())
        savedHook()(section, key, value);
}

void SetSettingSavedHook(std::function<void(const QString&, const QString&, const QString&)> hook)
{
    savedHook() = std::move(hook);
}

void SaveTextSetting(const QString& appName, QLineEdit* holder)
{
    SaveSetting(appName, holder->objectName(), QStringLiteral("text"), holder->text());
}

void GetTextSetting(const QString& appName, QLineEdit* holder)
{
    QString value;
    if (readSetting(appName, holder->objectName(), QStringLiteral("text"), &value))
        holder->setText(value);
}

void SaveValueSetting(const QString& appName, QCheckBox* holder)
{
    int state = 0;
    // Stored as 0 unchecked, 1 checked, 2 partly checked, the numbers GetValueSetting reads back.
    switch (holder->checkState()) {
    case Qt::Checked:
        state = 1;
        break;
    case Qt::PartiallyChecked:
        state = 2;
        break;
    default:
        break;
    }
    SaveSetting(appName, holder->objectName(), QStringLiteral("value"), QString::number(state));
}

void GetValueSetting(const QString& appName, QCheckBox* holder)
{
    QString text;
    if (!readSetting(appName, holder->objectName(), QStringLiteral("value"), &text))
        return;
    // A state is a number that rounds to 0, 1 or 2; anything else leaves the box as it is.
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok)
        return;
    const std::optional<qint16> state = CInt(number);
    if (!state || *state < 0 || *state > 2)
        return;
    if (*state == 2) {
        holder->setTristate(true);
        holder->setCheckState(Qt::PartiallyChecked);
    } else {
        holder->setCheckState(*state == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

void GetTextSettingWithDefault(const QString& appName, QLineEdit* holder, const QStringList& wordings,
                               const QString& defaultText)
{
    GetTextSetting(appName, holder);
    // When the store cannot be read the holder keeps its text, and that text is still checked: an
    // empty holder meets an empty wording and gets the default.
    if (wordings.contains(holder->text(), Qt::CaseSensitive))
        holder->setText(defaultText);
}
