#pragma once

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

// The invoice arithmetic: rivalsa, taxable amount, VAT, total, withholding tax (ritenuta
// d'acconto) and net amount, computed from the texts of the invoice window's boxes. Every amount is
// a money text in the regional currency format (FormatMoney/ReadMoney); each box's value enters
// the arithmetic rounded to cents, and each result is written rounded to cents, so the texts here
// are exactly what the window shows, stores and prints.
//
// The caller hands in the texts and check states of the boxes (DatiCalcolo, each member named
// after its control), shows the messages in their order, moves the focus to the input a failed
// pre-check names, and writes each result that is set into the box or label of its name; the
// invoice window does so in its cmdCalcola_Click (frmBrevaltoCalcolo.cpp), also while an invoice
// is saved.
//
// A result left empty (std::nullopt) means: leave that box as it is (its step did not run or
// failed). `completo` is false when a pre-check or any step failed; saving an invoice must then
// stop and store nothing, since some amounts would be stale. The messages are already in the
// program's own wording and style, so the window adds none of its own.
//
// The settings come from the caller (ImpostazioniCalcolo). The invoice window's overload
// CalcolaFattura(dati), in frmBrevalto.h, takes the program's current ones.

// The texts and check states of the invoice window's boxes that the arithmetic reads. A check box
// counts as ticked only when fully checked.
struct DatiCalcolo {
    std::array<QString, 5> txtImportoPrestazioni;
    bool CheckRivalsa = false;
    QString ComboPercentualeRivalsa;
    QString txtImportoRivalsa;
    QString txtImponibile;
    QString ComboIVAApplicata;
    QString txtIVA;
    bool CheckSpese = false;
    QString txtImportoSpeseAnticipate;
    QString ComboIVASpeseAnticipate;
    QString txtTotaleFattura;
    bool CheckRitenuta = false;
    QString ComboRitenuta;
    QString ComboRitenutaSu;
    QString txtRitenutaAcconto;
};

// The settings the arithmetic depends on.
struct ImpostazioniCalcolo {
    // CheckEscludiRivalsaImponibile of the main window: the rivalsa stays out of the taxable
    // amount (and so of the total and of the withholding base).
    bool escludiRivalsaImponibile = false;
    // The rivalsa wording (txtProfessione of the main window), named in the rivalsa step's message.
    QString professione;
    // Asked once per calculation, right before the withholding is computed and only then: whether
    // a rivalsa at "4" enters the withholding base. Empty counts as no.
    std::function<bool()> includiRivalsaRA;
};

// An input a failed pre-check sends the user back to: the advances' amount, the first service line
// (its description), the VAT rate. The invoice window maps each to its box.
enum class CampoCalcolo { ImportoSpeseAnticipate, PrimaPrestazione, AliquotaIVA };

// One message box to show: MsgBox(testo, stile).
struct MessaggioCalcolo {
    QString testo;
    int stile = 0;
};

struct RisultatoCalcolo {
    // Messages in the order the steps produced them.
    QList<MessaggioCalcolo> messaggi;
    // The input that takes the focus after a failed pre-check; nullopt otherwise.
    std::optional<CampoCalcolo> focus;
    // True only when the pre-checks passed and every step completed.
    bool completo = false;
    // The new texts of the result boxes and of the two labels; nullopt leaves the box unchanged.
    std::optional<QString> txtImportoRivalsa;
    std::optional<QString> txtImponibile;
    std::optional<QString> LabelImponibile;
    std::optional<QString> txtIVA;
    std::optional<QString> txtTotaleFattura;
    std::optional<QString> txtRitenutaAcconto;
    std::optional<QString> LabelRitenuta;
    std::optional<QString> txtImportoNetto;
};

// The calculation with the given settings.
RisultatoCalcolo CalcolaFattura(const DatiCalcolo& dati, const ImpostazioniCalcolo& impostazioni);

// The withholding base as the calculation shows it (LabelRitenuta), worked out again from the
// boxes of a stored invoice: the services, the rivalsa amount as it stands when a rivalsa at "4"
// enters the base, the advances subject to VAT, times the share ComboRitenutaSu. Whether a rivalsa
// at "4" entered it is read from the stored withholding txtRitenutaAcconto when exactly one of the
// two bases, with and without the rivalsa, gives it at the rate ComboRitenuta: the base is then
// the one it was computed on, whatever the settings are now. Otherwise the settings decide, and
// the option `includiRivalsaRA` is read only when a rivalsa at "4" could enter the base. Empty
// (nullopt) when an amount it needs cannot be read.
std::optional<QString> BaseRitenuta(const DatiCalcolo& dati, const ImpostazioniCalcolo& impostazioni);

// A rate typed or chosen in a combo box, as an Italian user writes it: digits with a decimal
// comma ("4,5" gives 4.5) or point ("4.5", as older invoices hold it), a "%" after them if the
// user likes ("10%", "22 %"), blanks around. "Esente" and an empty text give 0. Any other text is
// no rate (nullopt): "IVA 22", "1 0" or "-5" are never read as some other number.
std::optional<double> LeggiAliquota(const QString& testo);
