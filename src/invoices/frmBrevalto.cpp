// The invoice window: loading and closing, the locking, unlocking and clearing of its groups of
// controls, the search and note panels, and the keyboard.

#include "invoices/frmBrevalto.h"

#include "base/clients/ArchivioClienti.h"
#include "base/invoices/ArchivioFatture.h"
#include "base/platform/Convert.h"
#include "base/platform/Database.h"
#include "platform/FormUtil.h"
#include "platform/SettingsHolders.h"

#include <QKeyEvent>

#include <limits>

namespace {
// The window's client area: its outer size less a fixed single border and the caption.
constexpr int BorderTwips = 60;
constexpr int CaptionTwips = 330;
} // namespace

void frmBrevalto::Form_Load()
{
    // 1. Place, size and caption.
    setFixedSize(Twips(LarghezzaTwips - 2 * BorderTwips), Twips(AltezzaTwips - 2 * BorderTwips - CaptionTwips));
    move(0, 0);
    setWindowTitle(QStringLiteral("Fatture"));

    // 2. The search panel closed.
    SetHeightTwips(FrameRicerca, 540);

    // 3. The arrows: left, right and down.
    cmdNavigazione[1]->setText(QStringLiteral("\u21E6"));
    cmdNavigazione[2]->setText(QStringLiteral("\u21E8"));
    cmdNota->setText(QStringLiteral("\u21E9"));

    // 4. No new client pending.
    txtNuovoInserimento->setText(QString());

    // 5. Everything locked, browse mode.
    BloccaFattura();
    ImpostaListeAliquote();
    txtNumeroFattura->setReadOnly(true);
    BloccaAnagrafica();
    DisabilitaNuovoAnno();

    // 6. The rivalsa wording.
    const QString wording = Holders().txtProfessione->text();
    CheckRivalsa->setText(wording);
    if (wording.isEmpty() || wording == QLatin1String("False") || wording == QLatin1String("Falso"))
        CheckRivalsa->setText(QStringLiteral("Rivalsa"));

    // 7. The newest invoice. Without an open database the window opens empty.
    try {
        CaricaUltimaFattura();
    } catch (const DbError&) {
    }

    // 8. The date shown at opening (today's when the newest invoice has none to show).
    const QDate shown = DTPicker1->hasDate() ? DTPicker1->date() : DatePicker::today();
    txtfield_CURRENT_YEAR->setText(QString::number(shown.year()));
    txtfield_CURRENT_MONTH->setText(QString::number(shown.month()));
    txtfield_CURRENT_DAY->setText(QString::number(shown.day()));
}

bool frmBrevalto::CaricaUltimaFattura()
{
    const std::optional<Fattura> ultima = ArchivioFatture::Ultima();
    if (ultima)
        MostraFattura(*ultima);
    return ultima.has_value();
}

void frmBrevalto::MostraUltimaFattura()
{
    PulisciFattura();
    if (!CaricaUltimaFattura()) {
        txtCurrent_ID->setText(QString());
        txtNumeroFattura->setText(QString());
    }
}

void frmBrevalto::DatabaseSostituito()
{
    const bool nuova = ModoFatturaDa(cmdNuovaFattura->text()) != ModoFattura::NuovaFattura;
    const bool modificata = ModoFatturaDa(cmdModificaDati->text()) != ModoFattura::ModificaDati;
    if (!nuova && !modificata) {
        try {
            MostraUltimaFattura();
        } catch (const DbError&) {
            // Nothing of the former database stays on screen.
            PulisciFattura();
            txtCurrent_ID->setText(QString());
            txtNumeroFattura->setText(QString());
        }
        return;
    }
    // What was typed stays; the links into the former database stay only where the open one
    // holds the same thing under them.
    if (nuova)
        NumeraNelDatabaseAperto();
    else
        VerificaRigaModificata();
    VerificaClienteRegistrato();
}

void frmBrevalto::NumeraNelDatabaseAperto()
{
    std::optional<qint32> ultimo;
    QString id;
    try {
        if (const std::optional<Fattura> ultima = ArchivioFatture::Ultima()) {
            id = ultima->valore(QStringLiteral("ID"));
            ultimo = CLng(Val(ultima->valore(QStringLiteral("Numero_Fattura"))));
        }
    } catch (const DbError&) {
    }
    // "Annulla" shows the open database's newest invoice.
    txtCurrent_ID->setText(id);
    // A proposed number follows that invoice's; without one the number is typed by hand.
    if (!txtNumeroFattura->isReadOnly())
        return;
    if (ultimo && *ultimo < std::numeric_limits<qint32>::max()) {
        qint32 numero = *ultimo;
        ProssimoNumeroFattura(numero);
    } else {
        cmdNuovoAnnoFatturazione_Click();
    }
}

void frmBrevalto::VerificaRigaModificata()
{
    bool stessa = false;
    try {
        const std::optional<Fattura> salvata = ArchivioFatture::PerId(IdCorrente());
        stessa = salvata
                 && NumeroConAnno(salvata->valore(QStringLiteral("Numero_Fattura")),
                                  salvata->valore(QStringLiteral("Data_Fattura")))
                        == txtNumeroFattura->text();
    } catch (const DbError&) {
    }
    // Another invoice under the same ID is never rewritten: without its row the edited invoice
    // cannot be stored, and the user is told so.
    if (!stessa)
        txtCurrent_ID->setText(QString());
}

void frmBrevalto::VerificaClienteRegistrato()
{
    if (txtNuovoInserimento->text() == MarcaNuovoCliente || ComboNumeroCliente->text().isEmpty())
        return;
    bool stesso = false;
    try {
        stesso = ArchivioClienti::Registrato(Val(ComboNumeroCliente->text()), ClienteMostrato());
    } catch (const DbError&) {
    }
    if (stesso)
        return;
    // As after "Nuovo Cliente": saving registers the client in the open database, or asks for
    // the one registered there with its fiscal code or VAT number.
    ComboNumeroCliente->setText(QString());
    SegnaNuovoCliente();
}

bool frmBrevalto::Form_QueryUnload()
{
    // Nothing is asked: an invoice being composed or edited is dropped.
    Form_Unload();
    return true;
}

void frmBrevalto::Form_Unload()
{
    ChiudiRecordset();
}

void frmBrevalto::ChiudiRecordset()
{
    ChiudiRecordsetCondivisi();
}

void frmBrevalto::ImpostaListeAliquote()
{
    if (ComboIVASpeseAnticipate->count() == 0)
        ComboIVASpeseAnticipate->addItem(QStringLiteral("0"));
    else
        ComboIVASpeseAnticipate->setItemText(0, QStringLiteral("0"));
    ComboIVAApplicata->setItemText(0, QStringLiteral("20"));
    ComboIVAApplicata->setItemText(1, QStringLiteral("10"));
}

void frmBrevalto::SbloccaAnagrafica()
{
    txtNome->setReadOnly(false);
    for (QLineEdit* box : txtAnagrafica)
        box->setReadOnly(false);
    cmdCalcolaCF->setEnabled(true);
    DTPicker1->setEnabled(true);
    FrameData->setEnabled(true);
}

void frmBrevalto::BloccaAnagrafica()
{
    txtNome->setReadOnly(true);
    for (QLineEdit* box : txtAnagrafica)
        box->setReadOnly(true);
    cmdCalcolaCF->setEnabled(false);
    // The frame makes the date unusable; the picker keeps its own state.
    FrameData->setEnabled(false);
}

void frmBrevalto::SbloccaFattura()
{
    cmdCalcola->setEnabled(true);
    cmdCercaCliente->setEnabled(true);
    for (size_t i = 0; i < PrestazioneSingola.size(); ++i) {
        PrestazioneSingola[i]->setReadOnly(false);
        txtImportoPrestazioni[i]->setReadOnly(false);
    }
    FrameBloccaFattura->setEnabled(true);
    txtPagamento->setReadOnly(false);
}

void frmBrevalto::BloccaFattura()
{
    cmdCalcola->setEnabled(false);
    cmdCercaCliente->setEnabled(false);
    for (size_t i = 0; i < PrestazioneSingola.size(); ++i) {
        PrestazioneSingola[i]->setReadOnly(true);
        txtImportoPrestazioni[i]->setReadOnly(true);
    }
    FrameBloccaFattura->setEnabled(false);
    txtPagamento->setReadOnly(true);
}

void frmBrevalto::PulisciFattura()
{
    for (QLineEdit* box : txtAnagrafica)
        box->setText(QString());
    txtNome->setText(QString());
    ComboNumeroCliente->setText(QString());

    for (size_t i = 0; i < PrestazioneSingola.size(); ++i) {
        PrestazioneSingola[i]->setText(QString());
        txtImportoPrestazioni[i]->setText(QString());
        ShapeImporto[i]->hide();
        ShapePrestazioneSingola[i]->hide();
    }

    txtArticoloEsenzione->setText(QString());
    ComboPercentualeRivalsa->setEditText(QString());
    SelectEntry(ComboIVASpeseAnticipate, 0);

    // Unticking runs each box's own clearing of the fields that belong to it.
    CheckRivalsa->setChecked(false);
    CheckSpese->setChecked(false);
    CheckRitenuta->setChecked(false);

    txtImponibile->setText(QString());
    LabelImponibile->setText(QString());
    txtIVA->setText(QString());
    txtTotaleFattura->setText(QString());
    txtImportoSpeseAnticipate->setText(QString());
    txtRitenutaAcconto->setText(QString());
    LabelRitenuta->setText(QString());
    txtImportoNetto->setText(QString());
    txtPagamento->setText(QString());

    CheckPagamento->setChecked(false);
}

void frmBrevalto::MostraRicerca()
{
    SetHeightTwips(FrameRicerca, 2580);
    Combo1->setEnabled(true);
    Combo3->setEnabled(true);
    Text2->setEnabled(true);
}

void frmBrevalto::NascondiRicerca()
{
    Combo3->setEnabled(false);
    Combo1->setEnabled(false);
    Text2->setEnabled(false);
    SetHeightTwips(FrameRicerca, 540);
}

void frmBrevalto::AbilitaNavigazione()
{
    for (QPushButton* b : cmdNavigazione)
        b->setEnabled(true);
}

void frmBrevalto::DisabilitaNavigazione()
{
    for (QPushButton* b : cmdNavigazione)
        b->setEnabled(false);
}

void frmBrevalto::AbilitaNuovoAnno()
{
    cmdNuovoAnnoFatturazione->setEnabled(true);
}

void frmBrevalto::DisabilitaNuovoAnno()
{
    cmdNuovoAnnoFatturazione->setEnabled(false);
}

void frmBrevalto::cmdNota_Click()
{
    if (HasHeightTwips(FrameNota, 2655))
        SetHeightTwips(FrameNota, 580);
    else if (HasHeightTwips(FrameNota, 580))
        SetHeightTwips(FrameNota, 2655);
}

bool frmBrevalto::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter in a text box moves to the next field and is dropped; Ctrl+Enter is a line feed,
    // which a multi-line box takes as a new line.
    if (enter && !(key->modifiers() & Qt::ControlModifier)) {
        focusNextChild();
        return true;
    }
    if (enter) {
        if (auto* box = qobject_cast<MultiLineTextBox*>(watched)) {
            if (!box->isReadOnly())
                box->insertPlainText(QStringLiteral("\n"));
            return true;
        }
    }
    if (watched == Text2 && key->key() == Qt::Key_Backspace)
        Text2_KeyPress();
    return QWidget::eventFilter(watched, event);
}

void frmBrevalto::Text2_KeyPress()
{
    const int caret = Text2->hasSelectedText() ? Text2->selectionStart() : Text2->cursorPosition();
    if (caret <= 0)
        return;
    Text2->setText(Text2->text().left(caret));
    Text2->end(false);
}
