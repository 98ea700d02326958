#pragma once

#include <QString>

#include <functional>
#include <optional>

// The per-user settings store: application, section, key, text value. A section is the name
// (objectName) of the control that holds the setting while the program runs, compared without
// regard to case; the key is "text" for a text box and "value" for a check box. Every value is
// a text; reading a missing value gives "False". ControlSettings.h copies a holder control to the
// store and back.

QString GetSetting(const QString& appName, const QString& section, const QString& key);

// Stores the value: true only when the store's file, read back from the disk, holds it and every
// other setting it held. False when the file could not be written (read only, its folder on a full
// disk); the file then stays as it was, with every other setting in it.
bool SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);

// What the user is told where settings could not be saved.
QString AvvisoImpostazioniNonSalvate();

// GetSetting that tells a store that cannot be read (false) from a value: a caller that must then
// leave its holder as it is uses this one.
bool ReadSetting(const QString& appName, const QString& section, const QString& key, QString* value);

// The state of the check box whose setting is kept under `section` (key "value"): a number that
// rounds to 0, 1 or 2. Nothing when the store cannot be read or holds anything else (such as the
// "False" of a missing value). A setting is read from here, never through a window's check box.
std::optional<Qt::CheckState> ReadCheckSetting(const QString& appName, const QString& section);

// The store's file: a per-user INI file. Tests point the store at a folder of their own with
// QSettings::setPath.
QString SettingsFilePath();

// Test seam: runs after every save of a value to the store, stored or not, with its section, key
// and value, so that a test can follow the order of the writes.
void SetSettingSavedHook(std::function<void(const QString& section, const QString& key, const QString& value)> hook);
