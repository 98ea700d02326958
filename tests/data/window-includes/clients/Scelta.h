#pragma once

#include "Elenco.h"
#include "base/clients/Record.h"
#include "invoices/Fattura.h"
#include "platform/Aiuto.h"
#include "shell/Principale.h"
#include "ui_Generato.h"

#include <QWidget>
