/*
 * A fixed-size settings dialog with three tabs: the rivalsa's wording and rate, the default VAT
 * rate, and the default withholding rate with its base. Each change on a tab enables that tab's
 * "Salva", and a successful save greys it again. Saving writes the values into the shared holder
 * boxes returned by Holders(), which the invoice window reads when it proposes defaults. Only the
 * two rivalsa check boxes also go through SaveValueSetting. Form_Load fills the "currently used"
 * labels from the holders and must end by greying the three "Salva" buttons, because loading
 * itself fires handlers that enable them.
 */
#include "frmImpostazioni.h"

#include "base/invoices/CalcoloFattura.h"
#include "base/platform/AppInfo.h"
#include "base/platform/Convert.h"
#include "base/platform/Settings.h"
#include "platform/ControlSettings.h"
#include "platform/FormUtil.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"
#include "platform/TypingLimit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {
// Controls on a tab are placed in twips from the tab control's corner, as on the design; the tab
// page starts below the strip of tab captions.
constexpr int StrisciaSchede = 360;

// The labels of this window wrap their text.
QLabel* etichetta(QWidget* parent, const char* name, const QString& text, const QRect& twips)
{
    QLabel* l = Etichetta(parent, name, text, twips);
    l->setWordWrap(true);
    return l;
}

void grassetto(QWidget* w, qreal punti = 0)
{
    QFont f = w->font();
    f.setBold(true);
    // A size of zero or less keeps the inherited point size and only makes the font bold.
    if (punti > 0)
        f.setPointSizeF(punti);
    w->setFont(f);
}

// A drop-down combo that also takes a typed value, keeps the list as designed (a typed value is
// not added to it) and completes nothing on its own; it opens without text.
QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, const QRect& twips)
{
    QComboBox* c = Crea<QComboBox>(parent, name, twips);
    c->setEditable(true);
    KeepOnOneLine(c->lineEdit());
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->addItems(items);
    // No item is chosen, and the edit text is cleared as well, so the box shows nothing. The boxes
    // are filled before connectHandlers runs, so this fires none of the Change handlers.
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    return c;
}

// A default rate is stored only when the invoices can read it: otherwise every invoice it is
// proposed to would stop at its calculation. False, with the message and the focus on the box,
// for a text that is no rate.
bool aliquotaLeggibile(QComboBox* combo)
{
    if (LeggiAliquota(combo->currentText()))
        return true;
    MsgBox(QStringLiteral("L'aliquota \"%1\" non è valida.").arg(combo->currentText()) + vbCrLf
               + QStringLiteral("Indicare un numero, con la virgola per i decimali (per esempio 4,5)."),
           vbExclamation);
    // The focus returns to the rejected box so the rate can be corrected at once. The caller then
    // stops before writing anything.
    combo->setFocus();
    return false;
}
} // namespace

frmImpostazioni::frmImpostazioni()
{
    setObjectName(QStringLiteral("frmImpostazioni"));
    setWindowTitle(QStringLiteral("Impostazioni"));
    ImpostaDialogoFisso(this);
    setFont(FontTahoma());
    setFixedSize(Twips(6720), Twips(7920));

    // The tab control sits 120 twips in from the dialog's corner. "Chiudi" belongs to the dialog,
    // not to a tab, so it is visible on every tab.
    SSTab1 = Crea<QTabWidget>(this, "SSTab1", {120, 120, 6495, 7215});
    buildRivalsa(Scheda(SSTab1, "TabRivalsa", QStringLiteral("Rivalsa")));
    buildIVA(Scheda(SSTab1, "TabIVA", QStringLiteral("I.V.A.")));
    buildRitenuta(Scheda(SSTab1, "TabRitenuta", QStringLiteral("Ritenuta Acconto")));
    Command2 = Pulsante(this, "Command2", QStringLiteral("Chiudi"), {5400, 7440, 1215, 375});

    // Handlers are connected only after every control exists and holds its design values, so
    // building the window triggers none of them.
    connectHandlers();
}

void frmImpostazioni::buildRivalsa(QWidget* page)
{
    const int s = StrisciaSchede;
    // Design coordinates are measured from the tab control's corner. Subtracting the caption strip
    // gives, for example, 480 - 360 = 120 twips from the top of the page.
    Label2 = etichetta(page, "Label2", QStringLiteral("Impostazioni di Rivalsa"), {240, 480 - s, 5895, 255});
    grassetto(Label2, 9.75);

    Frame1 = Crea<QGroupBox>(page, "Frame1", {240, 840 - s, 6015, 2295});
    Frame1->setTitle(QStringLiteral("Dicitura Rivalsa"));
    Label1 = etichetta(
        Frame1, "Label1",
        QStringLiteral("E' possibile modificare la diciture \"Rivalsa\" in base alla propria professione "
                       "selezionando la casella \"Personalizza\"."),
        {120, 405, 5775, 435});
    Label12 = etichetta(Frame1, "Label12", QStringLiteral("Dicitura usata attualmente:"), {120, 900, 2055, 210});
    Label13 = etichetta(Frame1, "Label13", QStringLiteral("---"), {2220, 900, 3675, 210});
    grassetto(Label13);
    Option1 = Crea<QRadioButton>(Frame1, "Option1", {120, 1260, 3615, 255});
    Option1->setText(QStringLiteral("Usa la dicitura \"Rivalsa\""));
    Option2 = Crea<QRadioButton>(Frame1, "Option2", {120, 1680, 1455, 255});
    Option2->setText(QStringLiteral("Personalizza"));
    Text1 = Crea<QLineEdit>(Frame1, "Text1", {1680, 1650, 4215, 315});
    // The custom wording is at most 40 characters.
    LimitTyping(Text1, 40);
    // Text1 stays greyed until "Personalizza" is chosen. Command1_Click uses this enabled state to
    // choose between the typed wording and "Rivalsa".
    Text1->setEnabled(false);

    Frame2 = Crea<QGroupBox>(page, "Frame2", {240, 3240 - s, 6015, 2655});
    Frame2->setTitle(QStringLiteral("Aliquota Rivalsa"));
    Label11 = etichetta(
        Frame2, "Label11",
        QStringLiteral("E' possibile Impostare un'aliquota predefinita per la Rivalsa in modo da non "
                       "doverla digitare ogni volta che si compila una fattura."),
        {120, 405, 5775, 435});
    Label19 = etichetta(Frame2, "Label19", QStringLiteral("Aliquota usata attualmente:"), {120, 900, 2055, 210});
    Label18 = etichetta(Frame2, "Label18", QStringLiteral("---"), {2220, 900, 3675, 210});
    grassetto(Label18);
    ComboRivalsa = combo(Frame2, "ComboRivalsa", {QStringLiteral("4"), QStringLiteral("2")}, {120, 1260, 975, 315});
    Label9 = etichetta(Frame2, "Label9", QStringLiteral("%"), {1155, 1305, 255, 210});
    // Its state is stored under its own name, Check1, which LeggiIncludiRivalsaRA reads back.
    Check1 = Crea<QCheckBox>(Frame2, "Check1", {120, 1800, 5775, 255});
    Check1->setText(QStringLiteral("Includi Rivalsa 4% nel calcolo della R.A."));
    CheckEscludiRivalsaImponibile = Crea<QCheckBox>(Frame2, "CheckEscludiRivalsaImponibile", {120, 2160, 5775, 255});
    CheckEscludiRivalsaImponibile->setText(
        QStringLiteral("Esludi la rivalsa dal calcolo dell'imponibile (Rivalsa esente da IVA)"));

    Command1 = Pulsante(page, "Command1", QStringLiteral("Salva"), {5160, 6240 - s, 1095, 375});
    Command1->setEnabled(false);
}

void frmImpostazioni::buildIVA(QWidget* page)
{
    const int s = StrisciaSchede;
    Label3 = etichetta(page, "Label3", QStringLiteral("Impostazioni I.V.A."), {240, 480 - s, 5895, 255});
    grassetto(Label3, 9.75);

    Frame3 = Crea<QGroupBox>(page, "Frame3", {240, 840 - s, 6015, 1935});
    Frame3->setTitle(QStringLiteral("Aliquota IVA Predefinita"));
    Label4 = etichetta(
        Frame3, "Label4",
        QStringLiteral("E' possibile impostare un aliquota IVA predefinita in modo che non sia necessario "
                       "digitarla ogni volta quando si compila una fattura."),
        {120, 405, 5775, 435});
    Label15 = etichetta(Frame3, "Label15", QStringLiteral("Aliquota usata attualmente:"), {120, 900, 2055, 210});
    Label14 = etichetta(Frame3, "Label14", QStringLiteral("---"), {2220, 900, 3675, 210});
    grassetto(Label14);
    ComboIVAApplicata = combo(
        Frame3, "ComboIVAApplicata",
        {QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("Esente")},
        {120, 1260, 1215, 315});
    Label10 = etichetta(Frame3, "Label10", QStringLiteral("%"), {1395, 1305, 255, 210});

    Label7 = etichetta(page, "Label7", QStringLiteral("N.B."), {240, 3000 - s, 495, 210});
    grassetto(Label7);
    Label8 = etichetta(
        page, "Label8",
        QStringLiteral("Se si desidera utilizzare un'aliquota personalizzata basta inserire il valore di "
                       "tale aliquota senza il simbolo \"%\""),
        {735, 3000 - s, 5520, 435});

    // Unlike Command1, Command3 is not greyed here; Form_Load greys it.
    Command3 = Pulsante(page, "Command3", QStringLiteral("Salva"), {5160, 6240 - s, 1095, 375});
}

void frmImpostazioni::buildRitenuta(QWidget* page)
{
    const int s = StrisciaSchede;
    Label6 = etichetta(page, "Label6", QStringLiteral("Impostazioni Ritenuta Acconto"), {240, 480 - s, 5895, 255});
    grassetto(Label6, 9.75);

    Frame4 = Crea<QGroupBox>(page, "Frame4", {240, 840 - s, 6015, 2415});
    Frame4->setTitle(QStringLiteral("Aliquota Ritenuta Acconto Predefinita"));
    Label5 = etichetta(
        Frame4, "Label5",
        QStringLiteral("E' possibile impostare una liquota predefinita per la ritenuta d'acconto in modo "
                       "da non doverla digitare ogni volta che si compila una fattura"),
        {120, 405, 5775, 435});
    Label16 = etichetta(Frame4, "Label16", QStringLiteral("Aliquota usata attualmente:"), {120, 900, 2055, 210});
    Label17 = etichetta(Frame4, "Label17", QStringLiteral("---"), {2220, 900, 3675, 210});
    grassetto(Label17);
    Label20 = etichetta(Frame4, "Label20", QStringLiteral("Aliquota Ritenuta"), {120, 1320, 1695, 210});
    ComboRitenuta = combo(Frame4, "ComboRitenuta",
                          {QStringLiteral("20"), QStringLiteral("10")}, {1920, 1260, 975, 315});
    Label21 = etichetta(Frame4, "Label21", QStringLiteral("Calcolata sul"), {120, 1800, 1695, 210});
    ComboRitenutaSu = combo(
        Frame4, "ComboRitenutaSu",
        {QStringLiteral("50"), QStringLiteral("75"), QStringLiteral("100")},
        {1920, 1740, 975, 315});
    Label22 = etichetta(Frame4, "Label22", QStringLiteral("% dell'imponibile"), {2955, 1800, 1815, 210});

    Command4 = Pulsante(page, "Command4", QStringLiteral("Salva"), {5160, 6240 - s, 1095, 375});
}

void frmImpostazioni::connectHandlers()
{
    // toggled fires for the button turning off as well as the one turning on. Testing "on" makes a
    // switch between the two radios run one handler, not two.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click();
    });
    // A check box's click handling runs whenever its state changes, also from code.
    connect(Check1, &QCheckBox::stateChanged, this, [this] { Check1_Click(); });
    connect(CheckEscludiRivalsaImponibile, &QCheckBox::stateChanged, this,
            [this] { CheckEscludiRivalsaImponibile_Click(); });
    // editTextChanged covers both typing and a choice from the list. activated also fires when the
    // item already shown is chosen again, which then enables "Salva" with nothing changed.
    connect(ComboRivalsa, &QComboBox::editTextChanged, this, [this] { ComboRivalsa_Change(); });
    connect(ComboRivalsa, &QComboBox::activated, this, [this] { ComboRivalsa_Click(); });
    connect(ComboIVAApplicata, &QComboBox::editTextChanged, this, [this] { ComboIVAApplicata_Change(); });
    connect(ComboIVAApplicata, &QComboBox::activated, this, [this] { ComboIVAApplicata_Click(); });
    connect(ComboRitenuta, &QComboBox::editTextChanged, this, [this] { ComboRitenuta_Change(); });
    connect(ComboRitenuta, &QComboBox::activated, this, [this] { ComboRitenuta_Click(); });
    connect(ComboRitenutaSu, &QComboBox::editTextChanged, this, [this] { ComboRitenutaSu_Change(); });
    connect(ComboRitenutaSu, &QComboBox::activated, this, [this] { ComboRitenutaSu_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void frmImpostazioni::Form_Load()
{
    SettingsHolders& h = Holders();
    // This runs without checking Option1: it only greys Text1 and enables Command1, and the end of
    // Form_Load greys Command1 again.
    Option1_Click();
    // Loading a state can fire stateChanged, and so Check1_Click. That enables Command1 and, for a
    // ticked box, puts "4" in ComboRivalsa. For the other box, the handler copies the loaded state
    // into the holder.
    GetValueSetting(AppName, Check1);
    GetValueSetting(AppName, CheckEscludiRivalsaImponibile);
    Label13->setText(h.txtProfessione->text());
    // With no default set, the label keeps "---".
    if (!h.txt_IVA_default->text().isEmpty())
        Label14->setText(h.txt_IVA_default->text() + QStringLiteral(" %"));
    if (!h.txt_Ritenuta_default->text().isEmpty())
        Label17->setText(h.txt_Ritenuta_default->text() + QStringLiteral("% su ") + h.txt_RitenutaSu_default->text()
                         + QStringLiteral("% Imponibile"));
    const QString rivalsa = h.txt_RIVALSA_default->text();
    if (!rivalsa.isEmpty()) {
        // When Check1 is ticked, only a rate of "4" is shown. Any other rate, or a partly checked
        // box, leaves "---" in place.
        if (Check1->checkState() == Qt::Checked) {
            if (rivalsa == QLatin1String("4"))
                Label18->setText(QStringLiteral("4 % (Inclusa nel calcolo R.A.)"));
        } else if (Check1->checkState() == Qt::Unchecked) {
            Label18->setText(rivalsa + QStringLiteral(" %"));
        }
    }
    // These three lines must stay last: the calls above can enable "Salva" through the handlers
    // they fire, and the tabs must open with nothing to save.
    Command1->setEnabled(false);
    Command3->setEnabled(false);
    Command4->setEnabled(false);
}

void frmImpostazioni::Option1_Click()
{
    Text1->setEnabled(false);
    Command1->setEnabled(true);
}

void frmImpostazioni::Option2_Click()
{
    Command1->setEnabled(true);
    Text1->setEnabled(true);
    // Each switch to "Personalizza" replaces any wording typed earlier with this prompt.
    Text1->setText(QStringLiteral("Indicare la dicitura desiderata"));
}

void frmImpostazioni::Check1_Click()
{
    Command1->setEnabled(true);
    // Setting "4" fires ComboRivalsa_Change. That leaves the box ticked, because only "2" unticks
    // it.
    if (Check1->checkState() == Qt::Checked)
        ComboRivalsa->setEditText(QStringLiteral("4"));
}

void frmImpostazioni::CheckEscludiRivalsaImponibile_Click()
{
    Command1->setEnabled(true);
    // The calculation uses the main window's copy, so the choice acts at once, saved or not.
    Holders().CheckEscludiRivalsaImponibile->setCheckState(CheckEscludiRivalsaImponibile->checkState());
}

void frmImpostazioni::ComboRivalsa_Change()
{
    Command1->setEnabled(true);
    // Only a 4% rivalsa may enter the withholding base.
    if (ComboRivalsa->currentText() == QLatin1String("2"))
        Check1->setChecked(false);
}

void frmImpostazioni::ComboRivalsa_Click()
{
    ComboRivalsa_Change();
}

void frmImpostazioni::ComboIVAApplicata_Change()
{
    Command3->setEnabled(true);
}

void frmImpostazioni::ComboIVAApplicata_Click()
{
    ComboIVAApplicata_Change();
}

void frmImpostazioni::ComboRitenuta_Change()
{
    Command4->setEnabled(true);
}

void frmImpostazioni::ComboRitenuta_Click()
{
    ComboRitenuta_Change();
}

void frmImpostazioni::ComboRitenutaSu_Change()
{
    Command4->setEnabled(true);
}

void frmImpostazioni::ComboRitenutaSu_Click()
{
    ComboRitenutaSu_Change();
}

void frmImpostazioni::Command1_Click()
{
    if (!aliquotaLeggibile(ComboRivalsa))
        return;
    SettingsHolders& h = Holders();
    const bool salvato = SaveValueSetting(AppName, Check1);
    // The second save sits on the left of && so that it runs even when the first one failed. Both
    // outcomes are then combined.
    const bool salvate = SaveValueSetting(AppName, CheckEscludiRivalsaImponibile) && salvato;
    // The holders are updated even when the store could not be written, so the new wording and
    // rate apply for the rest of the session either way.
    h.txtProfessione->setText(Text1->isEnabled() ? Text1->text() : QStringLiteral("Rivalsa"));
    h.txt_RIVALSA_default->setText(ComboRivalsa->currentText());
    // A failed store keeps Command1 enabled and shows no success message.
    if (!salvate) {
        // "Salva" stays available, to save again once the store can be written.
        AvvisaImpostazioniNonSalvate();
        return;
    }
    MsgBox(QStringLiteral("Impostazioni rivalsa salvate correttamente."), vbInformation);
    Command1->setEnabled(false);
}

void frmImpostazioni::Command3_Click()
{
    if (!aliquotaLeggibile(ComboIVAApplicata))
        return;
    // The VAT default is written only to its holder box; nothing here passes it to
    // SaveValueSetting.
    Holders().txt_IVA_default->setText(ComboIVAApplicata->currentText());
    MsgBox(QStringLiteral("Impostazioni IVA salvate correttamente."), vbInformation);
    Command3->setEnabled(false);
}

void frmImpostazioni::Command4_Click()
{
    // && stops at the first unreadable rate, so only one message appears and the focus goes to
    // that box.
    if (!aliquotaLeggibile(ComboRitenuta) || !aliquotaLeggibile(ComboRitenutaSu))
        return;
    SettingsHolders& h = Holders();
    h.txt_Ritenuta_default->setText(ComboRitenuta->currentText());
    h.txt_RitenutaSu_default->setText(ComboRitenutaSu->currentText());
    MsgBox(QStringLiteral("Impostazioni Ritenuta d'Acconto salvate correttamente."), vbInformation);
    Command4->setEnabled(false);
}

void frmImpostazioni::Command2_Click()
{
    unload();
}

void frmImpostazioni::closeEvent(QCloseEvent* event)
{
    // The close box unloads the window like "Chiudi".
    event->accept();
    // Only the shared instance, and only while it is loaded, is unloaded. Any other instance
    // simply closes.
    if (isLoaded() && &instance() == this)
        unload();
}

// This reads the stored setting, not the dialog's box, so it reflects the last successful save.
bool LeggiIncludiRivalsaRA()
{
    // Kept under the name of the rivalsa tab's box Check1.
    return ReadCheckSetting(AppName, QStringLiteral("Check1")) == Qt::Checked;
}
