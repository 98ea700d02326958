#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QLineEdit;

// The per-user settings store: application, section, key, text value. A section is the name
// (objectName) of the control that holds the setting while the program runs, compared without
// regard to case; the key is "text" for a text box and "value" for a check box. Every value is
// a text; reading a missing value gives "False".

QString GetSetting(const QString& appName, const QString& section, const QString& key);
void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);

// Copy one holder to the store or back. Setting a holder runs its change handling, as a user's
// edit would (a text box's textChanged, a check box's toggled).
void SaveTextSetting(const QString& appName, QLineEdit* holder);
void GetTextSetting(const QString& appName, QLineEdit* holder);
void SaveValueSetting(const QString& appName, QCheckBox* holder);
// A stored state that is not 0, 1 or 2 (such as "False") leaves the box as it is.
void GetValueSetting(const QString& appName, QCheckBox* holder);

// GetTextSetting, then the default when the loaded text equals one of `wordings` exactly.
void GetTextSettingWithDefault(const QString& appName, QLineEdit* holder, const QStringList& wordings,
                               const QString& defaultText);

// The store's file: a per-user INI file. Tests point the store at a folder of their own with
// QSettings::setPath.
QString SettingsFilePath();

// Test seam: runs after every value written to the store, with its section, key and value, so
// that a test can follow the order of the writes.
void SetSettingSavedHook(std::function<void(const QString& section, const QString& key, const QString& value)> hook);
