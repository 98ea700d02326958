#pragma once

#include <QString>
#include <QStringList>

class QCheckBox;
class QLineEdit;

// Copies one holder control to the settings store (Settings.h) or back: its objectName is the
// section, "text" the key of a text box and "value" that of a check box. Setting a holder runs its
// change handling, as a user's edit would (a text box's textChanged, a check box's toggled). A save
// answers whether the store's file holds the value (SaveSetting).

bool SaveTextSetting(const QString& appName, QLineEdit* holder);
void GetTextSetting(const QString& appName, QLineEdit* holder);
bool SaveValueSetting(const QString& appName, QCheckBox* holder);
// A stored state that is not 0, 1 or 2 (such as "False") leaves the box as it is.
void GetValueSetting(const QString& appName, QCheckBox* holder);

// GetTextSetting, then the default when the loaded text equals one of `wordings` exactly.
void GetTextSettingWithDefault(const QString& appName, QLineEdit* holder, const QStringList& wordings,
                               const QString& defaultText);

// Tells the user, with the critical icon, that settings could not be saved.
void AvvisaImpostazioniNonSalvate();
