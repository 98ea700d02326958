/*
 * Holds the one registered Finestre record in a static instance, and emits cambiato each time
 * registra replaces it.
 */
#include "RegistroFinestre.h"

RegistroFinestre& RegistroFinestre::instance()
{
    static RegistroFinestre registro;
    return registro;
}

const Finestre& RegistroFinestre::finestre()
{
    return instance().m_finestre;
}

void RegistroFinestre::registra(const Finestre& finestre)
{
    instance().m_finestre = finestre;
    emit instance().cambiato();
}
