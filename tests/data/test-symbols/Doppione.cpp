// A test's code as the check of the tests' symbols must judge it (cmake/CheckTestSymbols.cmake).
// Built, never linked into anything.

#include "base/platform/Database.h"

#include <QStringList>

// A helper with the name and signature of a program function: linked into a test, it would take
// the program's place in the program's own code.
inline bool ProcessoVivo(qint64 pid)
{
    return pid == 1;
}
bool (*helperOfTheTest)(qint64) = &ProcessoVivo;

// What a test shares with the program, defined weak in both: a function the compiler makes from
// a program header (the destructor of a connection, as the program's own global connection
// needs it) and Qt's inline functions (those of a list of texts).
Connection connectionOfTheTest(QStringLiteral("prova"), QStringList{QStringLiteral("Fatture")});
