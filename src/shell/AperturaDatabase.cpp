#include "AperturaDatabase.h"

#include "base/platform/Database.h"
#include "platform/MsgBox.h"

#include <QFileInfo>

bool ApriDatabaseConAvviso(const QString& path)
{
    if (!ApriDatabase(path)) {
        // Something that is no file where SQLite keeps the database's journal or log would keep
        // the database closed at every try, without the user knowing why: told.
        const QString nonFile = path.isEmpty() ? QString() : NonFileAccanto(QFileInfo(path).absoluteFilePath());
        if (!nonFile.isEmpty())
            MsgBox(AvvisoNonFileAccanto(nonFile), vbCritical);
        return false;
    }
    if (cnDatabase.isReadOnly())
        MsgBox(cnDatabase.notice(), vbExclamation);
    return true;
}
