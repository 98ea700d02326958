/*
 * Moves text boxes and check boxes to and from the settings store, keyed by each control's
 * objectName. A read changes a control only when a value was found.
 */
#include "ControlSettings.h"

#include "MsgBox.h"
#include "base/platform/Settings.h"

#include <QCheckBox>
#include <QLineEdit>

bool SaveTextSetting(const QString& appName, QLineEdit* holder)
{
    return SaveSetting(appName, holder->objectName(), QStringLiteral("text"), holder->text());
}

void GetTextSetting(const QString& appName, QLineEdit* holder)
{
    QString value;
    if (ReadSetting(appName, holder->objectName(), QStringLiteral("text"), &value))
        holder->setText(value);
}

bool SaveValueSetting(const QString& appName, QCheckBox* holder)
{
    // The check state is stored as 0 for unchecked, 1 for checked and 2 for partly checked.
    int state = 0;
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
    return SaveSetting(appName, holder->objectName(), QStringLiteral("value"), QString::number(state));
}

void GetValueSetting(const QString& appName, QCheckBox* holder)
{
    const std::optional<Qt::CheckState> state = ReadCheckSetting(appName, holder->objectName());
    if (!state)
        return;
    if (*state == Qt::PartiallyChecked)
        holder->setTristate(true);
    holder->setCheckState(*state);
}

void GetTextSettingWithDefault(const QString& appName, QLineEdit* holder, const QStringList& wordings,
                               const QString& defaultText)
{
    GetTextSetting(appName, holder);
    // The match is against the whole text and is case-sensitive. It also runs when nothing was
    // stored, checking the text the box already had. An empty text is replaced only if the list
    // holds an empty string.
    if (wordings.contains(holder->text(), Qt::CaseSensitive))
        holder->setText(defaultText);
}

void AvvisaImpostazioniNonSalvate()
{
    MsgBox(AvvisoImpostazioniNonSalvate(), vbCritical);
}
