// Build tool: makes a new SQLite database file from an SQL script of statements separated by
// semicolons. It refuses to touch a file that already exists.
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: brevalto-makedb SCRIPT.sql TARGET\n");
        return 2;
    }
    const QString script = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    // An existing target exits with 0, so rerunning the build keeps the data already there and is
    // no error.
    if (QFile::exists(target)) {
        std::fprintf(stderr, "brevalto-makedb: %s exists, left unchanged\n", argv[2]);
        return 0;
    }
    QFile file(script);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "brevalto-makedb: cannot read %s\n", argv[1]);
        return 1;
    }
    QString sql;
    // Only whole lines starting with "--" are dropped as comments.
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (const QString& line : lines) {
        if (!line.trimmed().startsWith("--"))
            sql += line + '\n';
    }
    bool ok = true;
    {
        // A named connection lets removeDatabase run once db and every query have gone out of
        // scope.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "makedb");
        db.setDatabaseName(target);
        if (!db.open()) {
            std::fprintf(stderr, "brevalto-makedb: %s\n", qPrintable(db.lastError().text()));
            return 1;
        }
        db.transaction();
        for (const QString& statement : sql.split(';')) {
            if (statement.trimmed().isEmpty())
                continue;
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                std::fprintf(stderr, "brevalto-makedb: %s\n", qPrintable(query.lastError().text()));
                ok = false;
                break;
            }
        }
        // On any failed statement the transaction is rolled back and the new file is deleted
        // below, so no half-made database is left.
        if (ok)
            ok = db.commit();
        else
            db.rollback();
        db.close();
    }
    // Must come after the block closes, while no QSqlDatabase copy of the connection remains.
    QSqlDatabase::removeDatabase("makedb");
    if (!ok)
        QFile::remove(target);
    return ok ? 0 : 1;
}
