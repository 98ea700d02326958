#include "ControlSettings.h"

#include "base/platform/Convert.h"
#include "base/platform/Settings.h"

#include <QCheckBox>
#include <QLineEdit>

void SaveTextSetting(const QString& appName, QLineEdit* holder)
{
    SaveSetting(appName, holder->objectName(), QStringLiteral("text"), holder->text());
}

void GetTextSetting(const QString& appName, QLineEdit* holder)
{
    QString value;
    if (ReadSetting(appName, holder->objectName(), QStringLiteral("text"), &value))
        holder->setText(value);
}

void SaveValueSetting(const QString& appName, QCheckBox* holder)
{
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
    SaveSetting(appName, holder->objectName(), QStringLiteral("value"), QString::number(state));
}

void GetValueSetting(const QString& appName, QCheckBox* holder)
{
    QString text;
    if (!ReadSetting(appName, holder->objectName(), QStringLiteral("value"), &text))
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
    if (wordings.contains(holder->text(), Qt::CaseSensitive))
        holder->setText(defaultText);
}
