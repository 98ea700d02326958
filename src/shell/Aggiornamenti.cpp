#include "Aggiornamenti.h"

#include "DialogAggiornamento.h"
#include "Oggi.h"
#include "base/platform/Convert.h"
#include "base/platform/Regional.h"
#include "platform/FormUtil.h"
#include "platform/SettingsHolders.h"

void ControlloAvvisoAggiornamenti()
{
    const QDate oggi = Oggi();
    SettingsHolders& h = Holders();
    CaricaImpostazioniAggiornamento();

    // Days from today to the last visit: negative when it lies in the past. A text that is not a
    // date means no reminder.
    qint64 differenza = 0;
    const QDate ultimaVisita = ReadDate(h.txtDataUltimoAggiornamento->text());
    if (ultimaVisita.isValid())
        differenza = oggi.daysTo(ultimaVisita);

    qint16 giorniInPiu = 0;
    if (const std::optional<qint16> n = CInt(Val(h.txtGiorniTraCuiAvvisare->text())))
        giorniInPiu = *n;

    if (differenza < -30 - giorniInPiu) {
        MostraModale<DialogAggiornamento>();
    }
    SalvaImpostazioniAggiornamento();
}
