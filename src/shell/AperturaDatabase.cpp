#include "AperturaDatabase.h"

#include "base/platform/Database.h"
#include "platform/MsgBox.h"

bool ApriDatabaseConAvviso(const QString& path)
{
    if (!ApriDatabase(path)) {
        // Something that is no file where SQLite keeps the database's journal or log would keep
        // the database closed at every try, without the user knowing why: told.
        if (!cnDatabase.nonFileAccanto().isEmpty())
            MsgBox(cnDatabase.openError(), vbCritical);
        return false;
    }
    if (cnDatabase.isReadOnly())
        MsgBox(cnDatabase.notice(), vbExclamation);
    return true;
}
