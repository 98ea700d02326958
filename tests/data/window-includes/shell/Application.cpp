#include "Application.h"
#include "Principale.h"
#include "clients/Scelta.h"
#include "invoices/Fattura.h"
