// The invoice's client: chosen in the client picker or typed in as a new client, which is added
// to Clienti when the invoice is saved; and the e-mail to the client.

#include "invoices/frmBrevalto.h"

#include "clients/frmCalcolaCF.h"
#include "clients/frmCercaCliente.h"
#include "invoices/InvoiceRecord.h"
#include "platform/Convert.h"
#include "platform/Database.h"
#include "platform/Launcher.h"
#include "platform/MsgBox.h"

namespace {
const QString MarcaNuovo = QStringLiteral("NEW");

// True when a client with `value` in `column` is already in Clienti, compared as the database
// compares texts.
bool giaInAnagrafica(const char* column, const QString& value)
{
    ChiudiRecordsetCondivisi();
    rsClienti.Open(QStringLiteral("SELECT Numero_Cliente FROM Clienti WHERE \"%1\"=?").arg(QLatin1String(column)),
                   {value});
    const bool found = !rsClienti.EOF_();
    ChiudiRecordsetCondivisi();
    return found;
}

QString attenzione(const char* sentence)
{
    return QStringLiteral("ATTENZIONE") + vbCrLf + vbCrLf + QString::fromUtf8(sentence);
}
} // namespace

void frmBrevalto::cmdCercaCliente_Click()
{
    MostraCercaCliente(window());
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
        chiamata.cognome = txtAnagrafica[5]->text();
        chiamata.nome = txtNome->text();
        chiamata.tag = QStringLiteral("Fatture");
        chiamata.ricevi = [this](const QString& codice) { txtAnagrafica[0]->setText(codice); };
        MostraCalcolaCF(chiamata);
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbCritical);
    }
}

bool frmBrevalto::RegistraNuovoCliente()
{
    m_registrazione = StatoRegistrazione();
    if (txtNuovoInserimento->text() != MarcaNuovo)
        return true;

    const QString codiceFiscale = txtAnagrafica[0]->text();
    const QString partitaIva = txtAnagrafica[6]->text();
    try {
        // A client already registered is taken with the picker, not typed again. Clients stored
        // without a fiscal code or a VAT number never block one that has it.
        if (!codiceFiscale.isEmpty() && giaInAnagrafica("Codice_Fiscale", codiceFiscale)) {
            MsgBox(attenzione("Il Codice Fiscale utilizzato risulta già inserito nell'anagrafica. Controllare il "
                              "codice fiscale o selezionare un cliente con l'apposito pulsante."),
                   vbInformation);
            txtAnagrafica[0]->setFocus();
            return false;
        }
        if (!partitaIva.isEmpty() && giaInAnagrafica("Partita_IVA", partitaIva)) {
            MsgBox(attenzione("La partita IVA utilizzata risulta già inserita nell'anagrafica. Controllare la partita "
                              "IVA o selezionare un cliente con l'apposito pulsante."),
                   vbInformation);
            txtAnagrafica[6]->setFocus();
            return false;
        }

        // The boxes as they stand (cased when left, not trimmed); telephone, fax, e-mail and notes
        // empty. The insert and the read-back of the new number succeed or fail together.
        const QVariantList values = {txtAnagrafica[5]->text(), txtNome->text(),          codiceFiscale,
                                     partitaIva,               txtAnagrafica[1]->text(), txtAnagrafica[2]->text(),
                                     txtAnagrafica[3]->text(), txtAnagrafica[4]->text(), QString(""),
                                     QString(""),              QString(""),              QString("")};
        QString numero;
        cnDatabase.inSavepoint(QStringLiteral("RegistraNuovoCliente"), [&] {
            ChiudiRecordsetCondivisi();
            rsClienti.Open(QStringLiteral("INSERT INTO Clienti (Cognome_Ragione_Sociale,Nome,Codice_Fiscale,"
                                          "Partita_IVA,Indirizzo,CAP,Provincia,\"Città\",Telefono,Fax,email,Appunti) "
                                          "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
                           values);
            ChiudiRecordsetCondivisi();
            rsClienti.Open(QStringLiteral("SELECT Numero_Cliente FROM Clienti ORDER BY Numero_Cliente DESC LIMIT 1"));
            numero = rsClienti.Field(QStringLiteral("Numero_Cliente"));
            ChiudiRecordsetCondivisi();
        });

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
        ChiudiRecordsetCondivisi();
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
    const bool sfoglia = cmdNuovaFattura->text() == QLatin1String("Nuova Fattura")
                         && cmdModificaDati->text() == QLatin1String("Modifica Dati")
                         && cmdCerca->text() == QLatin1String("Cerca Fattura");
    if (!sfoglia || IdCorrente() == 0)
        return;
    try {
        ChiudiRecordset();
        rsFatture.Open(QStringLiteral("SELECT * FROM Fatture WHERE ID=? AND Numero_Cliente=?"),
                       {qint64(IdCorrente()), qint64(numeroCliente)});
        if (!rsFatture.EOF_())
            CaricaFattura();
    } catch (const DbError&) {
        // The invoice stays as shown; a later edit reads its client from the boxes as before.
    }
    ChiudiRecordset();
}

void frmBrevalto::CheckEmail_Click()
{
    const QString address = LeggiEmailCliente();
    if (address.isEmpty()) {
        MsgBox(QStringLiteral("Indirizzo e-mail assente."), vbInformation);
        return;
    }
    InviaEmail(address);
}

QString frmBrevalto::LeggiEmailCliente()
{
    QString address;
    ChiudiRecordset();
    try {
        rsClienti.Open(QStringLiteral("SELECT email FROM Clienti WHERE Numero_Cliente=?"),
                       {QVariant(Val(ComboNumeroCliente->text()))});
        if (!rsClienti.EOF_())
            address = rsClienti.Field(QStringLiteral("email"));
    } catch (const DbError&) {
    }
    ChiudiRecordset();
    return address;
}
