#include "AperturaDatabase.h"

#include "base/platform/CopiaDatabaseSQLite.h"
#include "base/platform/Database.h"
#include "platform/MsgBox.h"

#include <QFileInfo>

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

bool NienteNonFileAccanto(const QString& file)
{
    const QString nonFile = NonFileAccanto(QFileInfo(file).absoluteFilePath());
    if (nonFile.isEmpty())
        return true;
    MsgBox(AvvisoNonFileAccanto(nonFile), vbCritical);
    return false;
}
