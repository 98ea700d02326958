// The invoice's client: chosen in the client picker or typed in as a new client, which is added
// to Clienti when the invoice is saved; and the e-mail to the client.

#include "invoices/frmBrevalto.h"

#include "base/clients/ArchivioClienti.h"
#include "base/invoices/ArchivioFatture.h"
#include "base/platform/Convert.h"
#include "base/platform/Database.h"
#include "base/platform/FunzioniTesto.h"
#include "platform/Launcher.h"
#include "platform/MsgBox.h"
#include "platform/RegistroFinestre.h"

namespace {
QString attenzione(const char* sentence)
{
    return QStringLiteral("ATTENZIONE") + vbCrLf + vbCrLf + QString::fromUtf8(sentence);
}
} // namespace

QList<frmBrevalto::CasellaCliente> frmBrevalto::CaselleCliente() const
{
    return {
        {txtAnagrafica[Anagrafica::CodiceFiscale], QStringLiteral("Codice_Fiscale")},
        {txtAnagrafica[Anagrafica::PartitaIVA], QStringLiteral("Partita_IVA")},
        {txtNome, QStringLiteral("Nome")},
        {txtAnagrafica[Anagrafica::Indirizzo], QStringLiteral("Indirizzo")},
        {txtAnagrafica[Anagrafica::CAP], QStringLiteral("CAP")},
        {txtAnagrafica[Anagrafica::Provincia], QStringLiteral("Provincia")},
        {txtAnagrafica[Anagrafica::Citta], QStringLiteral("Città")},
        {txtAnagrafica[Anagrafica::Cognome], QStringLiteral("Cognome_Ragione_Sociale")},
    };
}

void frmBrevalto::MostraCliente(const Cliente& cliente)
{
    // Read whole first: a client that cannot be read changes nothing.
    const QString numero = cliente.valore(QStringLiteral("Numero_Cliente"));
    QStringList testi;
    for (const CasellaCliente& c : CaselleCliente())
        testi << cliente.valore(c.colonna);

    // A client from the register: no longer a new one, and its number is the invoice's.
    txtNuovoInserimento->setText(QString());
    SetBackColor(ComboNumeroCliente, ColoreBianco);
    ComboNumeroCliente->setEnabled(true);
    ComboNumeroCliente->setText(numero);
    const QList<CasellaCliente> caselle = CaselleCliente();
    for (int i = 0; i < caselle.size(); ++i)
        caselle[i].casella->setText(testi[i]);
}

Cliente frmBrevalto::ClienteMostrato() const
{
    Cliente cliente;
    for (const CasellaCliente& c : CaselleCliente())
        cliente.imposta(c.colonna, SenzaBianchi(c.casella->text()));
    return cliente;
}

void frmBrevalto::ScegliCliente()
{
    const SceltaCliente scelta = RegistroFinestre::finestre().cercaCliente(window());
    switch (scelta.esito) {
    case SceltaCliente::Esito::Cliente:
        MostraCliente(scelta.cliente);
        break;
    case SceltaCliente::Esito::NuovoCliente:
        SegnaNuovoCliente();
        for (QLineEdit* box : txtAnagrafica) {
            box->setText(QString());
            box->setReadOnly(false);
        }
        txtNome->setText(QString());
        txtNome->setReadOnly(false);
        break;
    case SceltaCliente::Esito::Nessuna:
        break;
    }
}

void frmBrevalto::SegnaNuovoCliente()
{
    // The number box keeps its text, greyed, until the new client is registered.
    SetBackColor(ComboNumeroCliente, palette().color(QPalette::Button));
    ComboNumeroCliente->setEnabled(false);
    txtNuovoInserimento->setText(MarcaNuovoCliente);
}

void frmBrevalto::cmdCercaCliente_Click()
{
    ScegliCliente();
    // Whatever happened in the picker, the client boxes can now be typed into.
    SbloccaAnagrafica();
    DTPicker1->setFocus();
}

void frmBrevalto::cmdCalcolaCF_Click()
{
    // The calculator starts from the client's surname and first name; each code computed there
    // arrives in the fiscal-code box while the calculator is still open.
    try {
        ChiamataCalcolaCF chiamata;
        chiamata.cognome = txtAnagrafica[Anagrafica::Cognome]->text();
        chiamata.nome = txtNome->text();
        chiamata.tag = QStringLiteral("Fatture");
        chiamata.ricevi = [this](const QString& codice) {
            txtAnagrafica[Anagrafica::CodiceFiscale]->setText(codice);
        };
        RegistroFinestre::finestre().calcolaCF(chiamata);
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbCritical);
    }
}

bool frmBrevalto::RegistraNuovoCliente()
{
    m_registrazione = StatoRegistrazione();
    if (txtNuovoInserimento->text() != MarcaNuovoCliente)
        return true;

    const QString codiceFiscale = txtAnagrafica[Anagrafica::CodiceFiscale]->text();
    const QString partitaIva = txtAnagrafica[Anagrafica::PartitaIVA]->text();
    try {
        // A client already registered is taken with the picker, not typed again. Clients stored
        // without a fiscal code or a VAT number never block one that has it.
        if (!codiceFiscale.isEmpty() && ArchivioClienti::EsisteCodiceFiscale(codiceFiscale)) {
            MsgBox(attenzione("Il Codice Fiscale utilizzato risulta già inserito nell'anagrafica. Controllare il "
                              "codice fiscale o selezionare un cliente con l'apposito pulsante."),
                   vbInformation);
            txtAnagrafica[Anagrafica::CodiceFiscale]->setFocus();
            return false;
        }
        if (!partitaIva.isEmpty() && ArchivioClienti::EsistePartitaIva(partitaIva)) {
            MsgBox(attenzione("La partita IVA utilizzata risulta già inserita nell'anagrafica. Controllare la partita "
                              "IVA o selezionare un cliente con l'apposito pulsante."),
                   vbInformation);
            txtAnagrafica[Anagrafica::PartitaIVA]->setFocus();
            return false;
        }

        // The boxes as they stand (cased when left), without the blanks at their ends: the client
        // holds what its invoice holds. The insert and the read-back of the new number succeed or
        // fail together.
        const QString numero = ArchivioClienti::Inserisci(ClienteMostrato());

        // What a rollback of the caller's transaction must put back.
        m_registrazione.daAnnullare = true;
        m_registrazione.numero = ComboNumeroCliente->text();
        m_registrazione.colore = BackColor(ComboNumeroCliente);
        m_registrazione.abilitato = OwnEnabled(ComboNumeroCliente);
        m_registrazione.mark = txtNuovoInserimento->text();

        ComboNumeroCliente->setText(numero);
        SetBackColor(ComboNumeroCliente, ColoreBianco);
        ComboNumeroCliente->setEnabled(true);
        txtNuovoInserimento->setText(QString());
        return true;
    } catch (const DbError& e) {
        MostraErroreArchivio(QStringLiteral("Impossibile registrare il cliente."), e);
        return false;
    }
}

void frmBrevalto::AnnullaRegistrazioneCliente()
{
    if (!m_registrazione.daAnnullare)
        return;
    ComboNumeroCliente->setText(m_registrazione.numero);
    SetBackColor(ComboNumeroCliente, m_registrazione.colore);
    ComboNumeroCliente->setEnabled(m_registrazione.abilitato);
    txtNuovoInserimento->setText(m_registrazione.mark);
    m_registrazione = StatoRegistrazione();
}

void frmBrevalto::FattureClienteAggiornate(qint32 numeroCliente)
{
    const bool sfoglia = ModoFatturaDa(cmdNuovaFattura->text()) == ModoFattura::NuovaFattura
                         && ModoFatturaDa(cmdModificaDati->text()) == ModoFattura::ModificaDati
                         && ModoFatturaDa(cmdCerca->text()) == ModoFattura::CercaFattura;
    if (!sfoglia || IdCorrente() == 0)
        return;
    try {
        const std::optional<Fattura> fattura = ArchivioFatture::PerId(IdCorrente());
        if (fattura && Val(fattura->valore(QStringLiteral("Numero_Cliente"))) == numeroCliente)
            MostraFattura(*fattura);
    } catch (const DbError&) {
        // The invoice stays as shown; a later edit reads its client from the boxes as before.
    }
}

void frmBrevalto::CheckEmail_Click()
{
    const QString address = LeggiEmailCliente();
    if (address.isEmpty()) {
        MsgBox(QStringLiteral("Indirizzo e-mail assente."), vbInformation);
        return;
    }
    InviaEmailOAvvisa(address);
}

QString frmBrevalto::LeggiEmailCliente()
{
    try {
        return ArchivioClienti::Email(Val(ComboNumeroCliente->text())).value_or(QString());
    } catch (const DbError&) {
        return QString();
    }
}
