#pragma once

#include "base/clients/Record.h"
#include "clients/Elenco.h"
#include "shell/Principale.h"
