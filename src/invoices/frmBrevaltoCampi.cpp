// The invoice window's data boxes while an invoice is typed: each shows its highlight frame while
// it has the focus or holds text; the client boxes take upper or proper case when left; the
// amounts become money amounts when left; and a character typed into a client box opens the
// client picker, unless the client is a new one being typed in.

#include "invoices/frmBrevalto.h"

#include "base/platform/Regional.h"
#include "base/platform/TextCase.h"
#include "platform/MsgBox.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {
// A highlight frame shown when its box holds text, hidden when the box is empty.
void frameByContent(ShapeWidget* frame, const QLineEdit* box)
{
    frame->setVisible(!box->text().isEmpty());
}

// Writing the text a box already has changes nothing and runs no change handler.
void rewrite(QLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
}

// The character the Delete key carries on X11; it deletes, it types nothing.
constexpr ushort DeleteCharacter = 0x7F;

// A key that types a character: letters, digits, punctuation, Backspace and control-key
// combinations. Tab, Enter and Esc move or close rather than type, and Delete deletes whatever
// text X11 gives it.
bool typesACharacter(const QKeyEvent* key)
{
    if (key->key() == Qt::Key_Backspace)
        return true;
    if (key->key() == Qt::Key_Delete)
        return false;
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    const ushort c = text.at(0).unicode();
    return c != '\t' && c != '\r' && c != '\n' && c != 0x1B;
}

// Only digits and control keys (Delete among them) can be typed as the withholding rate.
bool allowedInRate(const QKeyEvent* key)
{
    const QString text = key->text();
    if (text.isEmpty())
        return true;
    const ushort c = text.at(0).unicode();
    return c < 32 || c == DeleteCharacter || (c >= '0' && c <= '9');
}

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Leaving a box through Tab, Enter, a click or the program counts; a focus lost to a popup, a
// menu or another window does not.
bool leavesTheBox(const QFocusEvent* event)
{
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        return true;
    }
}

template <typename Array>
int indexOf(const Array& array, const QWidget* w)
{
    for (size_t i = 0; i < array.size(); ++i) {
        if (array[i] == w)
            return int(i);
    }
    return -1;
}

// Runs the focus, key and Enter handlers of the invoice window's boxes.
class GestoreCampi : public QObject {
public:
    explicit GestoreCampi(frmBrevalto* window)
        : QObject(window)
        , f(window)
    {
    }

    void watch(QWidget* w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            gotFocus(w);
            break;
        case QEvent::FocusOut:
            // A box of a window being hidden or closed is not left by the user, nor one whose
            // text "Annulla" is throwing away.
            if (w->isVisible() && !f->Annullando() && leavesTheBox(static_cast<QFocusEvent*>(event)))
                f->LasciaCasella(w);
            break;
        case QEvent::KeyPress:
            return keyPress(w, static_cast<QKeyEvent*>(event));
        default:
            break;
        }
        return false;
    }

private:
    void gotFocus(QWidget* w)
    {
        const int client = indexOf(f->txtAnagrafica, w);
        const int line = indexOf(f->PrestazioneSingola, w);
        const int amount = indexOf(f->txtImportoPrestazioni, w);
        if (client >= 0)
            f->txtAnagrafica_GotFocus(client);
        else if (w == f->txtNome)
            f->txtNome_GotFocus();
        else if (line >= 0)
            f->PrestazioneSingola_GotFocus(line);
        else if (amount >= 0)
            f->txtImportoPrestazioni_GotFocus(amount);
        else if (w == f->txtImportoSpeseAnticipate)
            f->txtImportoSpeseAnticipate_GotFocus();
    }

    bool keyPress(QWidget* w, QKeyEvent* key)
    {
        if (const int client = indexOf(f->txtAnagrafica, w); client >= 0)
            return typesACharacter(key) && f->txtAnagrafica_KeyPress(client);
        if (w == f->ComboRitenuta || w == f->ComboRitenuta->lineEdit())
            return !allowedInRate(key);
        // Enter toggles an option box.
        if (auto* option = qobject_cast<QCheckBox*>(w); option && isEnter(key) && !key->isAutoRepeat()) {
            option->setChecked(!option->isChecked());
            return true;
        }
        return false;
    }

    frmBrevalto* f;
};
} // namespace

void frmBrevalto::CollegaGestoriCampi()
{
    auto* gestore = new GestoreCampi(this);

    for (int i = 0; i < int(txtAnagrafica.size()); ++i) {
        connect(txtAnagrafica[size_t(i)], &QLineEdit::textChanged, this, [this, i] { txtAnagrafica_Change(i); });
        gestore->watch(txtAnagrafica[size_t(i)]);
    }
    connect(txtNome, &QLineEdit::textChanged, this, &frmBrevalto::txtNome_Change);
    gestore->watch(txtNome);
    for (int i = 0; i < int(PrestazioneSingola.size()); ++i) {
        connect(PrestazioneSingola[size_t(i)], &QLineEdit::textChanged, this, [this, i] { PrestazioneSingola_Change(i); });
        gestore->watch(PrestazioneSingola[size_t(i)]);
        connect(txtImportoPrestazioni[size_t(i)], &QLineEdit::textChanged, this,
                [this, i] { txtImportoPrestazioni_Change(i); });
        gestore->watch(txtImportoPrestazioni[size_t(i)]);
    }
    connect(txtImportoSpeseAnticipate, &QLineEdit::textChanged, this, &frmBrevalto::txtImportoSpeseAnticipate_Change);
    gestore->watch(txtImportoSpeseAnticipate);
    gestore->watch(DTPicker1);

    // The option boxes: their handlers run whenever the value changes, also when set by code.
    connect(CheckRivalsa, &QCheckBox::toggled, this, &frmBrevalto::CheckRivalsa_Click);
    connect(CheckRitenuta, &QCheckBox::toggled, this, &frmBrevalto::CheckRitenuta_Click);
    connect(CheckSpese, &QCheckBox::toggled, this, &frmBrevalto::CheckSpese_Click);
    connect(CheckPagamento, &QCheckBox::toggled, this, &frmBrevalto::CheckPagamento_Click);
    for (QCheckBox* option : {CheckRivalsa, CheckRitenuta, CheckSpese, CheckPagamento})
        gestore->watch(option);
    connect(ComboIVASpeseAnticipate, &QComboBox::currentIndexChanged, this,
            &frmBrevalto::ComboIVASpeseAnticipate_Click);
    gestore->watch(ComboRitenuta);
    gestore->watch(ComboRitenuta->lineEdit());

    connect(cmdCercaCliente, &QPushButton::clicked, this, &frmBrevalto::cmdCercaCliente_Click);
    connect(cmdCalcolaCF, &QPushButton::clicked, this, &frmBrevalto::cmdCalcolaCF_Click);
}

bool frmBrevalto::LasciaCasella(QWidget* box)
{
    // A message shown while a box is left takes the focus from it: that is no second leaving.
    if (!box || box == m_casellaInUscita)
        return true;
    QWidget* esterna = m_casellaInUscita;
    m_casellaInUscita = box;
    bool accettata = true;
    const int client = indexOf(txtAnagrafica, box);
    const int line = indexOf(PrestazioneSingola, box);
    const int amount = indexOf(txtImportoPrestazioni, box);
    if (client >= 0)
        txtAnagrafica_LostFocus(client);
    else if (box == txtNome)
        txtNome_LostFocus();
    else if (line >= 0)
        PrestazioneSingola_LostFocus(line);
    else if (amount >= 0)
        accettata = txtImportoPrestazioni_LostFocus(amount);
    else if (box == txtImportoSpeseAnticipate)
        accettata = txtImportoSpeseAnticipate_LostFocus();
    else if (box == DTPicker1)
        accettata = DTPicker1_LostFocus();
    m_casellaInUscita = esterna;
    return accettata;
}

// --- Client boxes

void frmBrevalto::txtAnagrafica_Change(int index)
{
    frameByContent(ShapeAnagrafica.at(size_t(index)), txtAnagrafica.at(size_t(index)));
}

void frmBrevalto::txtAnagrafica_GotFocus(int index)
{
    ShapeAnagrafica.at(size_t(index))->show();
}

void frmBrevalto::txtAnagrafica_LostFocus(int index)
{
    QLineEdit* box = txtAnagrafica.at(size_t(index));
    frameByContent(ShapeAnagrafica.at(size_t(index)), box);
    // Fiscal code, province and VAT number in upper case; address, postcode, town and surname
    // in proper case.
    const bool upper =
        index == Anagrafica::CodiceFiscale || index == Anagrafica::Provincia || index == Anagrafica::PartitaIVA;
    rewrite(box, upper ? UCase(box->text()) : ProperCase(box->text()));
}

bool frmBrevalto::txtAnagrafica_KeyPress(int /*index*/)
{
    // While the client comes from the register (or none is chosen yet) the boxes are not typed
    // into: a key opens the picker instead. A new client typed by hand takes the key.
    if (txtNuovoInserimento->text() == MarcaNuovoCliente || !OwnEnabled(cmdCercaCliente))
        return false;
    ScegliCliente();
    return true;
}

void frmBrevalto::txtNome_Change()
{
    frameByContent(ShapeNome, txtNome);
}

void frmBrevalto::txtNome_GotFocus()
{
    ShapeNome->show();
}

void frmBrevalto::txtNome_LostFocus()
{
    rewrite(txtNome, ProperCase(txtNome->text()));
    frameByContent(ShapeNome, txtNome);
}

// --- Service lines

void frmBrevalto::PrestazioneSingola_Change(int index)
{
    frameByContent(ShapePrestazioneSingola.at(size_t(index)), PrestazioneSingola.at(size_t(index)));
}

void frmBrevalto::PrestazioneSingola_GotFocus(int index)
{
    if (!PrestazioneSingola.at(size_t(index))->isReadOnly())
        ShapePrestazioneSingola.at(size_t(index))->show();
}

void frmBrevalto::PrestazioneSingola_LostFocus(int index)
{
    if (PrestazioneSingola.at(size_t(index))->text().isEmpty())
        ShapePrestazioneSingola.at(size_t(index))->hide();
}

void frmBrevalto::txtImportoPrestazioni_Change(int index)
{
    frameByContent(ShapeImporto.at(size_t(index)), txtImportoPrestazioni.at(size_t(index)));
}

void frmBrevalto::txtImportoPrestazioni_GotFocus(int index)
{
    if (!txtImportoPrestazioni.at(size_t(index))->isReadOnly())
        ShapeImporto.at(size_t(index))->show();
}

bool frmBrevalto::txtImportoPrestazioni_LostFocus(int index)
{
    QLineEdit* box = txtImportoPrestazioni.at(size_t(index));
    if (box->text().isEmpty()) {
        ShapeImporto.at(size_t(index))->hide();
        return true;
    }
    // A money amount reads back as its own value, so an amount left unchanged stays as it is.
    if (const std::optional<double> value = ReadMoney(box->text())) {
        rewrite(box, FormatMoney(*value));
        return true;
    }
    MsgBox(QStringLiteral("L'importo inserito non è valido!"), vbInformation);
    box->setText(QString());
    box->setFocus();
    return false;
}

// --- Expense advances

void frmBrevalto::txtImportoSpeseAnticipate_Change()
{
    frameByContent(ShapeImportoSpeseAnticipate, txtImportoSpeseAnticipate);
}

void frmBrevalto::txtImportoSpeseAnticipate_GotFocus()
{
    ShapeImportoSpeseAnticipate->show();
}

bool frmBrevalto::txtImportoSpeseAnticipate_LostFocus()
{
    if (txtImportoSpeseAnticipate->text().isEmpty()) {
        ShapeImportoSpeseAnticipate->hide();
        return true;
    }
    if (const std::optional<double> value = ReadMoney(txtImportoSpeseAnticipate->text())) {
        rewrite(txtImportoSpeseAnticipate, FormatMoney(*value));
        ShapeImportoSpeseAnticipate->show();
        return true;
    }
    // The text stays as typed, to be corrected.
    MsgBox(QStringLiteral("L'importo inserito non è valido"), vbExclamation);
    txtImportoSpeseAnticipate->setFocus();
    return false;
}
