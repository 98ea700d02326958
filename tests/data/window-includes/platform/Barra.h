#pragma once

#include <clients/Elenco.h>
#include <platform/Aiuto.h>
