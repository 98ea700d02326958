#include "Pura.h"
#include "shell/Finestra.h"
#include <platform/Pura.h>
#include <shell/Finestra.h>

#include <QColor>
#include <QtWidgets/QLineEdit>
