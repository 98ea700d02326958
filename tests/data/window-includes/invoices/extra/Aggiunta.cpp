#include <invoices/Fattura.h>
#include <shell/Principale.h>
