#pragma once

#include "../clients/Scelta.h"
#include "../base/clients/Record.h"
