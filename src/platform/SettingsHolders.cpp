/*
 * Keeps the settings while the program runs, in a hidden widget whose children are line edits and
 * check boxes. Each child is named after its settings section, so the Settings functions store and
 * load it by objectName. The widget is created on first use and destroyed by reset. The Carica
 * functions fill groups of holders from the store, replacing texts that mean no value with
 * defaults, and the Salva functions write holders back. PercorsoBackup derives the backup
 * destination from two of them.
 */
#include "SettingsHolders.h"

#include "base/platform/AppInfo.h"
#include "base/platform/Settings.h"
#include "platform/ControlSettings.h"
#include "platform/FileCopy.h"
#include "platform/TypingLimit.h"

#include <QDir>

#include <memory>

namespace {
std::unique_ptr<SettingsHolders>& holdersPtr()
{
    static std::unique_ptr<SettingsHolders> holders;
    return holders;
}
} // namespace

SettingsHolders& SettingsHolders::instance()
{
    std::unique_ptr<SettingsHolders>& p = holdersPtr();
    // reset deletes the widget with all its holders, so pointers to holders must not be kept
    // across it; the next call builds fresh, empty ones.
    if (!p)
        p.reset(new SettingsHolders());
    return *p;
}

void SettingsHolders::reset()
{
    holdersPtr().reset();
}

SettingsHolders::SettingsHolders()
{
    setObjectName(QStringLiteral("Picture2"));
    setVisible(false);
    txtDatabaseRoute = textHolder("txtDatabaseRoute");
    txtProfessione = textHolder("txtProfessione");
    txt_IVA_default = textHolder("txt_IVA_default");
    txt_Ritenuta_default = textHolder("txt_Ritenuta_default");
    txt_RitenutaSu_default = textHolder("txt_RitenutaSu_default");
    txt_RIVALSA_default = textHolder("txt_RIVALSA_default");
    txtPercorsoLogo = textHolder("txtPercorsoLogo");
    txtModelloReport = textHolder("txtModelloReport");
    txtContatoreAccessi = textHolder("txtContatoreAccessi");
    txtDataUltimoAggiornamento = textHolder("txtDataUltimoAggiornamento");
    txtGiorniTraCuiAvvisare = textHolder("txtGiorniTraCuiAvvisare");
    txtDestinazioneBackup = textHolder("txtDestinazioneBackup");
    CheckEscludiRivalsaImponibile = checkHolder("CheckEscludiRivalsaImponibile");
    CheckBoxBackup = checkHolder("CheckBoxBackup");
}

QLineEdit* SettingsHolders::textHolder(const char* name)
{
    auto* box = new QLineEdit(this);
    RaiseMaxLength(box);
    box->setObjectName(QLatin1String(name));
    return box;
}

QCheckBox* SettingsHolders::checkHolder(const char* name)
{
    auto* box = new QCheckBox(this);
    box->setObjectName(QLatin1String(name));
    return box;
}

QString DefaultDatabasePath()
{
    return ProgramPath(QStringLiteral("brevalto.mdb"));
}

QString DefaultBackupPath()
{
    return ProgramPath(QStringLiteral("brevalto.bak"));
}

QString PercorsoBackup()
{
    const QString destinazione = Holders().txtDestinazioneBackup->text();
    // A blank destination, spaces only included, means no backup path and gives an empty string.
    if (destinazione.trimmed().isEmpty())
        return QString();
    // A relative destination is taken from the program's folder, so "copie/x.bak" becomes that
    // file under ProgramFolder(); QDir::filePath leaves an absolute one as it is.
    return FileDestinazione(Holders().txtDatabaseRoute->text(), QDir(ProgramFolder()).filePath(destinazione));
}

void CaricaImpostazioniAvvio()
{
    SettingsHolders& h = Holders();
    const QString f = QStringLiteral("False");
    const QStringList falseWords = {QString(), f, QStringLiteral("false"), QStringLiteral("Falso"),
                                    QStringLiteral("falso")};
    // The logo and the default rates replace only "False", the missing value, with empty text; any
    // other stored text, other spellings of false included, is kept.
    GetTextSettingWithDefault(AppName, h.txtPercorsoLogo, {f}, QString());
    GetTextSettingWithDefault(AppName, h.txt_IVA_default, {f}, QString());
    GetTextSettingWithDefault(AppName, h.txt_Ritenuta_default, {f}, QString());
    GetTextSettingWithDefault(AppName, h.txt_RitenutaSu_default, {f}, QString());
    GetTextSettingWithDefault(AppName, h.txt_RIVALSA_default, {f}, QString());
    // These three get their default when empty or spelt as false in any of the listed ways.
    GetTextSettingWithDefault(AppName, h.txtModelloReport, falseWords, QStringLiteral("1"));
    GetTextSettingWithDefault(AppName, h.txtContatoreAccessi, falseWords, QStringLiteral("1"));
    GetTextSettingWithDefault(AppName, h.txtDatabaseRoute, falseWords, DefaultDatabasePath());
    // The profession defaults to "Rivalsa" on the same spellings except lower-case "falso", which
    // stays as loaded.
    GetTextSettingWithDefault(AppName, h.txtProfessione, {QString(), f, QStringLiteral("false"), QStringLiteral("Falso")},
                              QStringLiteral("Rivalsa"));
}

void CaricaImpostazioniBackup()
{
    SettingsHolders& h = Holders();
    // A check box whose stored state is missing or not 0, 1 or 2 keeps its current state.
    GetValueSetting(AppName, h.CheckBoxBackup);
    GetValueSetting(AppName, h.CheckEscludiRivalsaImponibile);
    GetTextSettingWithDefault(AppName, h.txtDestinazioneBackup, {QStringLiteral("False"), QString()},
                              DefaultBackupPath());
}

void CaricaImpostazioniAggiornamento()
{
    SettingsHolders& h = Holders();
    // Only the missing value "False" is replaced; an empty stored date or count stays empty.
    GetTextSettingWithDefault(AppName, h.txtDataUltimoAggiornamento, {QStringLiteral("False")},
                              QStringLiteral("01/01/2005"));
    GetTextSettingWithDefault(AppName, h.txtGiorniTraCuiAvvisare, {QStringLiteral("False")}, QStringLiteral("0"));
}

void SalvaImpostazioniAggiornamento()
{
    SettingsHolders& h = Holders();
    SaveTextSetting(AppName, h.txtDataUltimoAggiornamento);
    SaveTextSetting(AppName, h.txtGiorniTraCuiAvvisare);
}

bool SalvaImpostazioniUscita()
{
    // Writes the start-up text holders except the report model and the access counter; the update
    // holders are written by SalvaImpostazioniAggiornamento.
    SettingsHolders& h = Holders();
    bool salvate = true;
    for (QLineEdit* holder : {h.txtDatabaseRoute, h.txtProfessione, h.txt_IVA_default, h.txt_Ritenuta_default,
                              h.txt_RitenutaSu_default, h.txt_RIVALSA_default, h.txtPercorsoLogo})
        salvate = SaveTextSetting(AppName, holder) && salvate;
    return salvate;
}
