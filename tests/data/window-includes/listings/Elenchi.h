#pragma once

#include <base/clients/Record.h>
#include <invoices/Fattura.h>
#include <platform/Aiuto.h>
#include <QWidget>
