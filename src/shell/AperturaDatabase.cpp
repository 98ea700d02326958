#include "AperturaDatabase.h"

#include "base/platform/Database.h"
#include "platform/MsgBox.h"

bool ApriDatabaseConAvviso(const QString& path)
{
    if (!ApriDatabase(path))
        return false;
    if (cnDatabase.isReadOnly())
        MsgBox(cnDatabase.notice(), vbExclamation);
    return true;
}
