#pragma once

#include "Application.h"
#include "clients/Scelta.h"
#include "platform/Aiuto.h"
