/*
 * A process-wide notifier: annuncia emits aggiornate on the one static instance that every
 * listener connects to.
 */
#include "AvvisoFattureCliente.h"

AvvisoFattureCliente& AvvisoFattureCliente::instance()
{
    static AvvisoFattureCliente avviso;
    return avviso;
}

void AvvisoFattureCliente::annuncia(qint32 numeroCliente)
{
    emit instance().aggiornate(numeroCliente);
}
