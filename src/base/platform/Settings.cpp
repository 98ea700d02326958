#include "Settings.h"

#include "Convert.h"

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

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value)
{
    QSettings store = openStore(appName);
    store.beginGroup(storedSectionName(store, section));
    store.setValue(key, value);
    store.endGroup();
    store.sync();
    if (savedHook())
        savedHook()(section, key, value);
}

void SetSettingSavedHook(std::function<void(const QString&, const QString&, const QString&)> hook)
{
    savedHook() = std::move(hook);
}
