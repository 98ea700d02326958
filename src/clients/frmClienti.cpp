// The client window: loading and closing, the boxes, the modes and the commands.

#include "clients/frmClienti.h"

#include "base/clients/ArchivioClienti.h"
#include "base/clients/RegoleCliente.h"
#include "base/platform/AppInfo.h"
#include "base/platform/Database.h"
#include "clients/frmCalcolaCF.h"
#include "platform/FormUtil.h"
#include "platform/Launcher.h"
#include "platform/MsgBox.h"
#include "platform/TypingLimit.h"

#include <QAction>
#include <QKeyEvent>
#include <QMdiSubWindow>

namespace {
const QString Titolo = QStringLiteral("Clienti");

// The window's client area: its outer size less a fixed single border and the caption.
constexpr int BorderTwips = 60;
constexpr int CaptionTwips = 330;


bool proprioAbilitato(const QWidget* w)
{
    return !w->testAttribute(Qt::WA_Disabled);
}

void inverti(QWidget* w)
{
    w->setEnabled(!proprioAbilitato(w));
}
} // namespace

const std::array<QString, 13> frmClienti::Colonne = {
    QStringLiteral("Codice_Fiscale"), QStringLiteral("Nome"),           QStringLiteral("Indirizzo"),
    QStringLiteral("CAP"),            QStringLiteral("Provincia"),      QStringLiteral("Città"),
    QStringLiteral("Telefono"),       QStringLiteral("Fax"),            QStringLiteral("email"),
    QStringLiteral("Appunti"),        QStringLiteral("Numero_Cliente"), QStringLiteral("Cognome_Ragione_Sociale"),
    QStringLiteral("Partita_IVA"),
};

int frmClienti::IndiceColonna(const QString& colonna)
{
    for (size_t i = 0; i < Colonne.size(); ++i) {
        if (Colonne[i] == colonna)
            return int(i);
    }
    return -1;
}

void frmClienti::Form_Load()
{
    // 1. Place and size.
    setFixedSize(Twips(LarghezzaTwips - 2 * BorderTwips), Twips(AltezzaTwips - 2 * BorderTwips - CaptionTwips));
    move(0, 0);
    // 2. The arrows: left and right.
    cmd[ComandoCliente::Precedente]->setText(QStringLiteral("\u21E6"));
    cmd[ComandoCliente::Successivo]->setText(QStringLiteral("\u21E8"));
    // 3. The search panel closed.
    ChiudiPannelloRicerca();
    // 4. "Annulla" has nothing to cancel in browse mode.
    inverti(cmd[ComandoCliente::Annulla]);
    // 5. The caption.
    setWindowTitle(Titolo);
    // 6. The newest client.
    try {
        if (const std::optional<Cliente> cliente = ArchivioClienti::Ultimo())
            CaricaDatiCliente(*cliente);
        else
            AggiornaNomeCorrente();
    } catch (const DbError& e) {
        MsgBox(e.text(), vbOKOnly, AppName);
    }
}

bool frmClienti::Form_QueryUnload()
{
    // Nothing is asked: what was typed and not saved is dropped.
    ChiudiRecordset();
    return true;
}

void frmClienti::ChiudiRecordset()
{
    ChiudiRecordsetCondivisi();
}

// ---- The boxes --------------------------------------------------------------------------------

QString frmClienti::Testo(int index) const
{
    const QWidget* box = txtfields.at(size_t(index));
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    return static_cast<const MultiLineTextBox*>(box)->text();
}

void frmClienti::ImpostaTesto(int index, const QString& testo)
{
    QWidget* box = txtfields.at(size_t(index));
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(testo);
    else
        static_cast<MultiLineTextBox*>(box)->setText(testo);
}

bool frmClienti::Bloccato(int index) const
{
    const QWidget* box = txtfields.at(size_t(index));
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->isReadOnly();
    return static_cast<const MultiLineTextBox*>(box)->isReadOnly();
}

void frmClienti::CaricaDatiCliente(const Cliente& cliente)
{
    // In the order the boxes are written; a column the record lacks leaves its box as it was, and
    // a column without a value (read as the empty text) empties it.
    using namespace CampoCliente;
    for (int index : {CodiceFiscale, PartitaIVA, Nome, Indirizzo, CAP, Provincia, Citta, Telefono, Fax, Email, Appunti,
                      NumeroCliente, Cognome}) {
        const QString& colonna = Colonne[size_t(index)];
        if (cliente.contiene(colonna))
            ImpostaTesto(index, cliente.valore(colonna));
    }
    AggiornaNomeCorrente();
}

void frmClienti::AggiornaNomeCorrente()
{
    txtCurrentClient->setText(Testo(CampoCliente::Nome) + QLatin1Char(' ') + Testo(CampoCliente::Cognome));
}

Cliente frmClienti::ClienteMostrato() const
{
    Cliente cliente;
    for (const QString& colonna : Cliente::Clienti().colonne)
        cliente.imposta(colonna, Testo(IndiceColonna(colonna)));
    return cliente;
}

void frmClienti::PulisciCampi()
{
    for (int i = 0; i < int(txtfields.size()); ++i)
        ImpostaTesto(i, QString());
    txtCurrentClient->setText(QString());
}

void frmClienti::BloccaSbloccaCampi()
{
    for (QWidget* box : txtfields) {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->setReadOnly(!line->isReadOnly());
        else if (auto* note = qobject_cast<MultiLineTextBox*>(box))
            note->setReadOnly(!note->isReadOnly());
    }
    inverti(cmdCalcolaCF);
    static_cast<QLineEdit*>(txtfields[CampoCliente::NumeroCliente])->setReadOnly(true);
}

qint32 frmClienti::NumeroCorrente() const
{
    return NumeroClienteDaTesto(Testo(CampoCliente::NumeroCliente));
}

void frmClienti::txtfields_Change(int index)
{
    if (ShapeWidget* frame = ShapeAnagrafica.at(size_t(index)))
        frame->setVisible(!Testo(index).isEmpty());
}

void frmClienti::txtfields_GotFocus(int index)
{
    if (ShapeWidget* frame = ShapeAnagrafica.at(size_t(index)))
        frame->show();
}

void frmClienti::txtfields_LostFocus(int index)
{
    if (ShapeWidget* frame = ShapeAnagrafica.at(size_t(index))) {
        if (Testo(index).isEmpty())
            frame->hide();
    }
}

bool frmClienti::txtfields_KeyPress(int index, const QKeyEvent* key) const
{
    // Keys that type no character (arrows, Delete, whose X11 text is DEL) are not filtered.
    const QString text = key->text();
    if (text.isEmpty() || text == QLatin1String("\x7f"))
        return false;
    // A control combination types a control character, whatever letter it carries.
    const QChar carattere = key->modifiers() & Qt::ControlModifier ? QChar(1) : text.at(0);
    int cursore = 0;
    if (const auto* line = qobject_cast<const QLineEdit*>(txtfields.at(size_t(index))))
        cursore = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    return !TastoAccettatoCliente(Colonne.at(size_t(index)), carattere, cursore);
}

// ---- Commands and modes -----------------------------------------------------------------------

void frmClienti::cmd_Click(int Index)
{
    AllUpperCase();
    const qint32 numero = NumeroCorrente();
    switch (Index) {
    case ComandoCliente::Primo:
    case ComandoCliente::Precedente:
    case ComandoCliente::Successivo:
    case ComandoCliente::Ultimo:
        Naviga(Index);
        break;
    case ComandoCliente::EliminaCliente:
        EliminaCliente();
        break;
    case ComandoCliente::ModificaDati:
        ComandoModifica(numero);
        break;
    case ComandoCliente::NuovoCliente:
        ComandoNuovo(numero);
        break;
    case ComandoCliente::Annulla:
        ComandoAnnulla();
        break;
    case ComandoCliente::CercaCliente:
        ComandoCerca();
        break;
    case ComandoCliente::Chiudi:
        Chiudi();
        break;
    default:
        break;
    }
}

void frmClienti::Chiudi()
{
    // Closing asks nothing, whatever the mode. Inside the main window the child window's frame
    // closes with it.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void frmClienti::Naviga(int Index)
{
    if (!DatabaseFlag::isOn()) {
        MsgBox(QStringLiteral("Nessun database connesso."), vbInformation, Titolo);
        Chiudi();
        return;
    }
    ChiudiPannelloRicerca();
    const qint64 numero = NumeroCorrente();
    switch (Index) {
    case ComandoCliente::Primo:
        MostraCliente(&ArchivioClienti::Primo);
        break;
    case ComandoCliente::Precedente:
        MostraCliente([numero] { return ArchivioClienti::Precedente(numero); });
        break;
    case ComandoCliente::Successivo:
        MostraCliente([numero] { return ArchivioClienti::Successivo(numero); });
        break;
    default:
        MostraCliente(&ArchivioClienti::Ultimo);
        break;
    }
}

void frmClienti::MostraCliente(const std::function<std::optional<Cliente>()>& leggi)
{
    std::optional<Cliente> cliente;
    try {
        cliente = leggi();
    } catch (const DbError& e) {
        MostraErrore(QStringLiteral("Impossibile leggere i dati del cliente."), e);
        return;
    }
    // With no client found the boxes stay as they were.
    if (cliente)
        CaricaDatiCliente(*cliente);
    else
        AggiornaNomeCorrente();
}

void frmClienti::ComandoModifica(qint32 numero)
{
    if (ModoClienteDa(cmd[ComandoCliente::ModificaDati]->text()) == ModoCliente::ModificaDati) {
        BloccaSbloccaCampi();
        txtfields[CampoCliente::Cognome]->setFocus();
        AggiornaPulsanti(ModoCliente::ModificaDati);
        cmd[ComandoCliente::ModificaDati]->setText(Didascalia(ModoCliente::AggiornaDati));
        ToolbarButton(2)->setText(Didascalia(ModoCliente::AggiornaDati));
        SetToolbarImage(2, 7);
        return;
    }
    if (ModoClienteDa(cmd[ComandoCliente::ModificaDati]->text()) != ModoCliente::AggiornaDati)
        return;
    if (!ValidaModificaCliente())
        return;
    const int risposta = MsgBox(
        QStringLiteral("Apportare le modifiche anche a tutte le fatture emesse a nome del cliente?"), vbYesNo | vbQuestion,
        Titolo);
    // The client alone, or the client and its invoices together; a failure keeps the edit.
    const bool salvato = risposta == vbYes ? AggiornaFattureCliente() : SalvaCliente(ModoCliente::ModificaDati, numero);
    if (!salvato)
        return;
    BloccaSbloccaCampi();
    AggiornaPulsanti(ModoCliente::ModificaDati);
    cmd[ComandoCliente::ModificaDati]->setText(Didascalia(ModoCliente::ModificaDati));
    ToolbarButton(2)->setText(Didascalia(ModoCliente::ModificaDati));
    SetToolbarImage(2, 2);
}

void frmClienti::ComandoNuovo(qint32 numero)
{
    ChiudiPannelloRicerca();
    if (ModoClienteDa(cmd[ComandoCliente::NuovoCliente]->text()) == ModoCliente::NuovoCliente) {
        PulisciCampi();
        BloccaSbloccaCampi();
        cmd[ComandoCliente::NuovoCliente]->setText(Didascalia(ModoCliente::Salva));
        ToolbarButton(1)->setText(Didascalia(ModoCliente::Salva));
        SetToolbarImage(1, 7);
    } else if (ModoClienteDa(cmd[ComandoCliente::NuovoCliente]->text()) == ModoCliente::Salva) {
        // A client that fails a check or is not stored stays on screen as typed, in new mode.
        if (!ValidaNuovoCliente() || !SalvaCliente(ModoCliente::Salva, numero))
            return;
        BloccaSbloccaCampi();
        cmd[ComandoCliente::NuovoCliente]->setText(Didascalia(ModoCliente::NuovoCliente));
        ToolbarButton(1)->setText(Didascalia(ModoCliente::NuovoCliente));
        SetToolbarImage(1, 1);
    } else {
        return;
    }
    AggiornaPulsanti(ModoCliente::Salva);
}

void frmClienti::ComandoAnnulla()
{
    SetToolbarImage(1, 1);
    SetToolbarImage(2, 2);
    if (ModoClienteDa(cmd[ComandoCliente::ModificaDati]->text()) == ModoCliente::AggiornaDati) {
        PulisciCampi();
        BloccaSbloccaCampi();
        ToolbarButton(2)->setText(Didascalia(ModoCliente::ModificaDati));
        cmd[ComandoCliente::ModificaDati]->setText(Didascalia(ModoCliente::ModificaDati));
        AggiornaPulsanti(ModoCliente::ModificaDati);
        MostraCliente(&ArchivioClienti::Ultimo);
    }
    if (ModoClienteDa(cmd[ComandoCliente::NuovoCliente]->text()) == ModoCliente::Salva) {
        PulisciCampi();
        BloccaSbloccaCampi();
        ToolbarButton(1)->setText(Didascalia(ModoCliente::NuovoCliente));
        cmd[ComandoCliente::NuovoCliente]->setText(Didascalia(ModoCliente::NuovoCliente));
        AggiornaPulsanti(ModoCliente::Salva);
        MostraCliente(&ArchivioClienti::Ultimo);
    }
    if (ModoClienteDa(cmd[ComandoCliente::CercaCliente]->text()) == ModoCliente::OK) {
        PulisciCampi();
        BloccaSbloccaCampi();
        ChiudiPannelloRicerca();
        AggiornaPulsanti(ModoCliente::OK);
        cmd[ComandoCliente::CercaCliente]->setText(Didascalia(ModoCliente::CercaCliente));
        MostraCliente(&ArchivioClienti::Primo);
    }
}

void frmClienti::ComandoCerca()
{
    if (ModoClienteDa(cmd[ComandoCliente::CercaCliente]->text()) == ModoCliente::CercaCliente) {
        PulisciCampi();
        BloccaSbloccaCampi();
        ApriPannelloRicerca();
        AggiornaPulsanti(ModoCliente::CercaCliente);
        cmd[ComandoCliente::CercaCliente]->setText(Didascalia(ModoCliente::OK));
    } else if (ModoClienteDa(cmd[ComandoCliente::CercaCliente]->text()) == ModoCliente::OK) {
        if (!EseguiRicerca())
            return;
        BloccaSbloccaCampi();
        ChiudiPannelloRicerca();
        AggiornaPulsanti(ModoCliente::OK);
        cmd[ComandoCliente::CercaCliente]->setText(Didascalia(ModoCliente::CercaCliente));
    }
}

void frmClienti::AggiornaPulsanti(ModoCliente mode)
{
    // Entering and leaving a mode name the same set, so the second call undoes the first.
    int proprio = -1;
    QList<int> barra;
    if (mode == ModoCliente::Salva) {
        proprio = ComandoCliente::NuovoCliente;
        barra = {2, 3, 5, 6};
    } else if (mode == ModoCliente::ModificaDati) {
        proprio = ComandoCliente::ModificaDati;
        barra = {1, 3, 5, 6};
    } else if (mode == ModoCliente::CercaCliente || mode == ModoCliente::OK) {
        proprio = ComandoCliente::CercaCliente;
        barra = {1, 2, 3, 5, 6};
    } else {
        return;
    }
    for (int i = 0; i < int(cmd.size()); ++i) {
        if (i != proprio)
            inverti(cmd[size_t(i)]);
    }
    inverti(cmdmail);
    inverti(cmdSendmail);
    for (int i : barra)
        ToolbarButton(i)->setVisible(!ToolbarButton(i)->isVisible());
}

QAction* frmClienti::ToolbarButton(int index) const
{
    return m_toolbarButtons.at(size_t(index - 1));
}

void frmClienti::SetToolbarImage(int index, int image)
{
    QAction* a = ToolbarButton(index);
    a->setIcon(ImageList1.at(size_t(image - 1)));
    a->setProperty("image", image);
}

int frmClienti::ToolbarImage(int index) const
{
    return ToolbarButton(index)->property("image").toInt();
}

void frmClienti::Toolbar1_ButtonClick(QAction* button)
{
    // By the key, which stays when a caption changes: button 1 captioned "Salva" still runs
    // command 6, which tells the meaning of the click from its own caption.
    const QString key = button ? button->data().toString() : QString();
    if (key == QLatin1String("Nuovo Cliente"))
        cmd_Click(6);
    else if (key == QLatin1String("Modifica Dati"))
        cmd_Click(5);
    else if (key == QLatin1String("Invia e-mail"))
        cmdSendmail_Click();
    else if (key == QLatin1String("Annulla"))
        cmd_Click(7);
    else if (key == QLatin1String("Show"))
        MostraElencoClienti();
    else if (key == QLatin1String("Chiudi"))
        cmd_Click(9);
}

void frmClienti::cmdCalcolaCF_Click()
{
    // The calculator starts from the client's surname and first name; each code computed there
    // arrives in the fiscal-code box while the calculator is still open.
    try {
        ChiamataCalcolaCF chiamata;
        chiamata.cognome = Testo(CampoCliente::Cognome);
        chiamata.nome = Testo(CampoCliente::Nome);
        chiamata.tag = Titolo;
        chiamata.ricevi = [this](const QString& codice) { ImpostaTesto(CampoCliente::CodiceFiscale, codice); };
        MostraCalcolaCF(chiamata);
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbCritical, Titolo);
    }
}

void frmClienti::cmdSendmail_Click()
{
    // The address as typed, blanks included: the mail program decides what it makes of it.
    const QString indirizzo = Testo(CampoCliente::Email);
    if (indirizzo.isEmpty()) {
        MsgBox(QStringLiteral("Indirizzo e-mail assente."), vbInformation, Titolo);
        return;
    }
    InviaEmailOAvvisa(indirizzo, Titolo);
}

void frmClienti::DatabaseSostituito()
{
    const bool sfoglia = ModoClienteDa(cmd[ComandoCliente::ModificaDati]->text()) == ModoCliente::ModificaDati
                         && ModoClienteDa(cmd[ComandoCliente::NuovoCliente]->text()) == ModoCliente::NuovoCliente
                         && ModoClienteDa(cmd[ComandoCliente::CercaCliente]->text()) == ModoCliente::CercaCliente;
    if (sfoglia) {
        // Nothing of the former database stays on screen.
        PulisciCampi();
        MostraCliente(&ArchivioClienti::Ultimo);
    } else if (ModoClienteDa(cmd[ComandoCliente::ModificaDati]->text()) == ModoCliente::AggiornaDati) {
        // The number named a client of the former database: the change can no longer be stored
        // over it, nor over the client the open database holds under that number. What was typed
        // stays, for the user to keep elsewhere or cancel.
        ImpostaTesto(CampoCliente::NumeroCliente, QString());
    }
}

void frmClienti::MostraErrore(const QString& operazione, const DbError& error)
{
    MsgBox(operazione + vbCrLf + error.text(), vbCritical, Titolo);
}

// ---- Events -----------------------------------------------------------------------------------

bool frmClienti::eventFilter(QObject* watched, QEvent* event)
{
    const int index = int(std::find(txtfields.begin(), txtfields.end(), watched) - txtfields.begin());
    const bool casella = index < int(txtfields.size());
    switch (event->type()) {
    case QEvent::FocusIn:
        if (casella)
            txtfields_GotFocus(index);
        break;
    case QEvent::FocusOut: {
        // Another window's activation or a popup is no leaving of the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (casella && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtfields_LostFocus(index);
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter in a text box moves to the next field and is dropped; Ctrl+Enter starts a new line
        // in the notes.
        if (enter && !(key->modifiers() & Qt::ControlModifier)) {
            focusNextChild();
            return true;
        }
        if (enter) {
            if (auto* note = qobject_cast<MultiLineTextBox*>(watched)) {
                if (!note->isReadOnly())
                    note->insertPlainText(QStringLiteral("\n"));
            }
            return true;
        }
        if (casella && txtfields_KeyPress(index, key))
            return true;
        if (watched == Text1 && key->key() == Qt::Key_Backspace)
            Text1_KeyPress();
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
