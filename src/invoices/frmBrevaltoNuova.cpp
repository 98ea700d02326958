// The invoice window's new invoice: starting it with a proposed number, manual numbering, the
// new-billing-year question, the date check, and storing it.

#include "invoices/frmBrevalto.h"

#include "base/invoices/ArchivioFatture.h"
#include "base/platform/Convert.h"
#include "base/platform/Database.h"
#include "base/platform/Regional.h"
#include "platform/MsgBox.h"
#include "platform/SettingsHolders.h"

#include <QAction>

#include <limits>
#include <optional>

qint16 AnnoCorrenteFatture = 0;

namespace {
// A stored date in the form of the messages: the date when it reads as one, else as stored.
QString testoData(const QString& stored)
{
    const QDate d = ReadDate(stored);
    return d.isValid() ? FormatDate(d) : stored;
}

// The same day and month in another year; 29 February becomes 28 February in a common year.
QDate nellAnno(const QDate& date, int year)
{
    const QDate same(year, date.month(), date.day());
    return same.isValid() ? same : QDate(year, date.month(), 1).addMonths(1).addDays(-1);
}
} // namespace

void frmBrevalto::CollegaComandiFattura()
{
    for (size_t i = 0; i < cmdNavigazione.size(); ++i)
        connect(cmdNavigazione[i], &QPushButton::clicked, this, [this, i] { cmdNavigazione_Click(int(i)); });
    connect(cmdEliminaFattura, &QPushButton::clicked, this, &frmBrevalto::cmdEliminaFattura_Click);
    connect(cmdNuovoAnnoFatturazione, &QPushButton::clicked, this, &frmBrevalto::cmdNuovoAnnoFatturazione_Click);
}

qint32 frmBrevalto::IdCorrente() const
{
    return CLng(Val(txtCurrent_ID->text())).value_or(0);
}

void frmBrevalto::MostraErroreArchivio(const QString& operazione, const DbError& error)
{
    MsgBox(operazione + vbCrLf + error.text(), vbCritical);
}

void frmBrevalto::cmdNuovaFattura_Click()
{
    NascondiRicerca();
    if (ModoFatturaDa(cmdNuovaFattura->text()) == ModoFattura::NuovaFattura)
        IniziaNuovaFattura();
    else
        SalvaNuovaFattura();
}

void frmBrevalto::IniziaNuovaFattura()
{
    // The newest invoice's number is read before anything changes: when it cannot be read the
    // window stays as it was, in browse mode.
    std::optional<QString> ultimo;
    try {
        ultimo = ArchivioFatture::NumeroUltima();
    } catch (const DbError& e) {
        MostraErroreArchivio(QStringLiteral("Impossibile iniziare una nuova fattura."), e);
        return;
    }
    qint32 last = 0;
    if (ultimo) {
        const std::optional<qint32> n = CLng(Val(*ultimo));
        if (!n || *n == std::numeric_limits<qint32>::max()) {
            MsgBox(QStringLiteral("Impossibile iniziare una nuova fattura.") + vbCrLf
                       + QStringLiteral("Il numero dell'ultima fattura non consente di proporre il successivo: ")
                       + *ultimo,
                   vbCritical);
            return;
        }
        last = *n;
    }

    // The window cleared and opened for input, in new mode.
    SetToolbarImage(1, 9);
    PulisciFattura();
    SbloccaFattura();
    cmdCalcola->setEnabled(true);
    txtNumeroFattura->setReadOnly(true);
    ImpostaPulsanti(ModoFattura::SalvaFattura);
    cmdNuovaFattura->setText(Didascalia(ModoFattura::SalvaFattura));
    ToolbarButton(1)->setText(Didascalia(ModoFattura::SalvaFattura));
    AbilitaNuovoAnno();
    SetComboText(ComboIVAApplicata, Holders().txt_IVA_default->text());
    CheckRivalsa->setText(Holders().txtProfessione->text());
    cmdCercaCliente->setFocus();

    // The proposed number: the newest invoice's plus one, whatever its year. The first invoice
    // ever is numbered by hand, and its date can no longer be changed.
    if (!ultimo) {
        MsgBox(QStringLiteral("Attenzione: inserire manualmente il numero di fattura da cui iniziare la numerazione.")
                   + vbCrLf,
               vbInformation);
        cmdNuovoAnnoFatturazione_Click();
        FrameData->setEnabled(false);
    }
    ProssimoNumeroFattura(last);
}

void frmBrevalto::ProssimoNumeroFattura(qint32& number)
{
    number = number + 1;
    txtNumeroFattura->setText(QString::number(number));
}

void frmBrevalto::cmdNuovoAnnoFatturazione_Click()
{
    if (!OwnEnabled(cmdNuovoAnnoFatturazione))
        return;
    cmdNuovoAnnoFatturazione->setEnabled(false);
    cmdNuovaFattura->setEnabled(true);
    txtNumeroFattura->setReadOnly(false);
    txtNumeroFattura->setText(QString());
    txtNumeroFattura->setFocus();
}

bool frmBrevalto::DTPicker1_LostFocus()
{
    // The billing year follows the newest invoice's date.
    bool vuota = true;
    QDate corrente = DTPicker_CURRENT_YEAR->date();
    try {
        const std::optional<QString> ultima = ArchivioFatture::DataUltima();
        vuota = !ultima;
        const QDate newest = ultima ? ReadDate(*ultima) : QDate();
        if (newest.isValid()) {
            DTPicker_CURRENT_YEAR->setDate(newest);
            corrente = newest;
        }
    } catch (const DbError& e) {
        MostraErroreArchivio(QStringLiteral("Impossibile controllare l'anno di fatturazione."), e);
        return false;
    }
    AnnoCorrenteFatture = qint16(corrente.year());

    // The question is for a new invoice while its number is still proposed, and not for the
    // first invoice ever.
    if (!OwnEnabled(cmdNuovoAnnoFatturazione) || vuota)
        return true;
    if (!DTPicker1->hasDate() || DTPicker1->date().year() <= AnnoCorrenteFatture)
        return true;

    const int answer = MsgBox(QStringLiteral("Si è selezionato un nuovo anno di fatturazione.") + vbCrLf
                                  + QStringLiteral("Si desidera iniziare un nuovo anno di fatturazione?"),
                              vbYesNo | vbQuestion);
    if (answer != vbYes) {
        // The date goes back into the current billing year.
        DTPicker1->setDate(nellAnno(DTPicker1->date(), AnnoCorrenteFatture));
        DTPicker1->setFocus();
        return false;
    }
    MsgBox(QStringLiteral("Inserire manualmente il numero di fattura da cui si desidera iniziare la numerazione delle "
                          "fatture (normalmente n°1).")
               + vbCrLf
               + QStringLiteral("Il calendiario verrà ora bloccato. Se si è indicata una data errata sarà necessario "
                                "premere il comando 'Annulla' e quindi ripetere la procedura di fatturazione per il "
                                "nuovo anno."),
           vbInformation);
    cmdNuovoAnnoFatturazione_Click();
    FrameData->setEnabled(false);
    return false;
}

bool frmBrevalto::ControllaDataFattura(int mode)
{
    // An invoice without a date would be stored without its year: it is never stored so.
    if (!DTPicker1->hasDate()) {
        MsgBox(QStringLiteral("ERRORE INSERIMENTO DATA.") + vbCrLf + QStringLiteral("La data non è indicata.")
                   + vbCrLf + vbCrLf + QStringLiteral("Modificare la data."),
               vbExclamation);
        return false;
    }
    // A number typed by hand starts a numbering of its own: any date goes.
    if (!txtNumeroFattura->isReadOnly())
        return true;

    const QDate inserita = DTPicker1->date();
    try {
        if (mode != DataFatturaModificata) {
            // A new invoice may not be dated before the newest one; the first may have any date.
            const std::optional<QString> last = ArchivioFatture::DataUltima();
            if (!last)
                return true;
            const QDate lastDate = ReadDate(*last);
            if (lastDate.isValid() && inserita < lastDate) {
                MsgBox(QStringLiteral("ERRORE INSERIMENTO DATA.") + vbCrLf
                           + QStringLiteral("La data indicata è precedente a quella dell'ultima fattura emessa.")
                           + vbCrLf + QStringLiteral("Data ultima fattura emessa: ") + testoData(*last) + vbCrLf
                           + QStringLiteral("Data inserita: ") + FormatDate(inserita) + vbCrLf + vbCrLf
                           + QStringLiteral("Modificare la data."),
                       vbExclamation);
                return false;
            }
            return true;
        }

        // An edited invoice stays between the invoices before and after it by ID; the first one
        // may not move before its own stored date, the newest one is not checked. One whose row
        // is not in the open database has no neighbours: storing it tells the user so.
        const qint64 id = IdCorrente();
        if (id == 0)
            return true;
        std::optional<QString> previous = ArchivioFatture::DataPrecedente(id);
        if (!previous)
            previous = ArchivioFatture::DataPerId(id);
        const std::optional<QString> next = ArchivioFatture::DataSuccessiva(id);
        if (!next)
            return true;
        const QDate prevDate = previous ? ReadDate(*previous) : QDate();
        const QDate nextDate = ReadDate(*next);
        const bool dopoPrecedente = !prevDate.isValid() || prevDate <= inserita;
        const bool primaSuccessiva = !nextDate.isValid() || inserita <= nextDate;
        if (dopoPrecedente && primaSuccessiva)
            return true;
        MsgBox(QStringLiteral("ERRORE INSERIMENTO DATA.") + vbCrLf
                   + QStringLiteral("La data indicata deve essere compresa tra la precedente e la successiva.") + vbCrLf
                   + QStringLiteral("Data fattura precedente: ") + (previous ? testoData(*previous) : QString())
                   + vbCrLf + QStringLiteral("Data fattura successiva: ") + testoData(*next) + vbCrLf
                   + QStringLiteral("Data inserita: ") + FormatDate(inserita) + vbCrLf + vbCrLf
                   + QStringLiteral("Modificare la data."),
               vbExclamation);
        return false;
    } catch (const DbError& e) {
        MostraErroreArchivio(QStringLiteral("Impossibile controllare la data della fattura."), e);
        return false;
    }
}

void frmBrevalto::SalvaNuovaFattura()
{
    // A step that stops leaves the window in new mode with everything as typed.
    if (!ControllaDatiFattura() || !ControllaNumeroFattura())
        return;
    if (!ControllaDataFattura(DataNuovaFattura))
        return;
    txtAnagrafica_LostFocus(Anagrafica::CodiceFiscale);
    if (MsgBox(vbCrLf + QStringLiteral("Salvare la fattura?"), vbYesNo | vbQuestion) != vbYes)
        return;
    if (!RegistraCalcolaESalva(ModoFattura::SalvaFattura))
        return;

    // Stored: back to browse mode.
    BloccaAnagrafica();
    BloccaFattura();
    DisabilitaNuovoAnno();
    ImpostaPulsanti(ModoFattura::SalvaFattura);
    cmdNuovaFattura->setText(Didascalia(ModoFattura::NuovaFattura));
    ToolbarButton(1)->setText(Didascalia(ModoFattura::NuovaFattura));
    SetToolbarImage(1, 1);
    txtNumeroFattura->setReadOnly(true);
}

bool frmBrevalto::RegistraCalcolaESalva(ModoFattura mode)
{
    // A new client and its invoice are stored together or not at all: an invoice that cannot be
    // stored leaves no client behind, and the window keeps the client as typed, "NEW" included.
    const QString id = txtCurrent_ID->text();
    try {
        cnDatabase.beginTransaction();
    } catch (const DbError& e) {
        MostraErroreArchivio(QStringLiteral("Impossibile salvare la fattura."), e);
        return false;
    }
    // The amounts are computed again before they are stored; an invoice whose amounts could not
    // all be computed is not stored.
    if (RegistraNuovoCliente() && cmdCalcola_Click() && SalvaFattura(mode)) {
        try {
            cnDatabase.commit();
            return true;
        } catch (const DbError& e) {
            MostraErroreArchivio(QStringLiteral("Impossibile salvare la fattura."), e);
        }
    }
    cnDatabase.rollback();
    AnnullaRegistrazioneCliente();
    txtCurrent_ID->setText(id);
    return false;
}
