// The invoice window's navigation by billing year: first, previous, next and last invoice of the
// year shown, and the neighbouring years. First, last, previous and next are by ID.

#include "invoices/frmBrevalto.h"

#include "base/invoices/ArchivioFatture.h"
#include "base/platform/Database.h"
#include "base/platform/Regional.h"
#include "platform/MsgBox.h"

void frmBrevalto::cmdNavigazione_Click(int Index)
{
    const qint32 id = IdCorrente();

    if (!DatabaseFlag::isOn()) {
        MsgBox(QStringLiteral("Nessun database connesso."), vbInformation);
        cmdChiudi_Click();
        return;
    }
    if (id == 0)
        return;

    try {
        // The year of the invoice shown: its date's, or, when the date cannot be shown, the year
        // it was stored with.
        qint64 y = DTPicker1->date().year();
        if (!DTPicker1->hasDate()) {
            const std::optional<qint64> stored = ArchivioFatture::AnnoPerId(id);
            if (!stored)
                return;
            y = *stored;
        }
        const QDate firstDay(int(y), 1, 1);
        const QDate lastDay(int(y), 12, 31);

        std::optional<Fattura> trovata;
        bool withinYear = true;
        switch (Index) {
        case 0:
            trovata = ArchivioFatture::PrimaDellAnno(y);
            break;
        case 3:
            trovata = ArchivioFatture::UltimaDellAnno(y);
            break;
        case 4:
            trovata = ArchivioFatture::UltimaDegliAnniPrecedenti(y);
            break;
        case 5:
            trovata = ArchivioFatture::PrimaDegliAnniSuccessivi(y);
            break;
        case 1:
        case 2:
            // The neighbour by ID, shown only when it is dated within the year.
            trovata = Index == 1 ? ArchivioFatture::Precedente(id) : ArchivioFatture::Successiva(id);
            if (trovata) {
                const QDate date = ReadDate(trovata->valore(QStringLiteral("Data_Fattura")));
                withinYear = date.isValid() && date >= firstDay && date <= lastDay;
            }
            break;
        default:
            return;
        }
        if (trovata && withinYear)
            MostraFattura(*trovata);
    } catch (const DbError& e) {
        MostraErroreArchivio(QStringLiteral("Impossibile mostrare la fattura richiesta."), e);
    }
}
