#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Another program with the database file open at the same time, through a connection of its own:
// it sees only what the program has committed, and it can hold the file so that the program must
// wait for it (the program's wait is shortened by DatabaseSeam::setBusyTimeout).
class OtherProgram {
public:
    enum class Hold {
        Reading,  // a read transaction: the program may write, but its commit is refused
        Writing,  // a write lock: the program may read, but not write
        Whole,    // an exclusive lock: the program may not even read
    };

    explicit OtherProgram(const QString& path);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Holds the file as `how` says until letGo(); the test fails when it cannot.
    void hold(Hold how);
    void letGo();

    // Runs a change and commits it. False when it was not committed: the program holding the
    // file, for one.
    bool execute(const QString& sql, const QVariantList& values = {});

    // Puts the database in write-ahead-log mode, as some tools leave it: what this program commits
    // from now on stays in the log beside the file for as long as it has the file open.
    void keepInLog();

    // The saves of a program that rewrites a whole table: `rows` clients whose notes are 1,000
    // times `letter`, some megabytes, and the notes of every client rewritten with another letter,
    // which changes the same pages in place. The test fails when the clients cannot be added;
    // a rewrite answers whether it was committed.
    void addClients(int rows, QChar letter);
    bool rewriteClients(QChar letter);

    // The letters the clients' notes of the database at `path` begin with, each once: one letter
    // for a database that holds one save whole.
    static QStringList noteLetters(const QString& path);

    // The first column of every row of `sql`, as this program reads it; a single
    // "<error: ...>" when it cannot read (the program holding the file, for one).
    QStringList column(const QString& sql, const QVariantList& values = {}) const;

private:
    QString m_name;
};

Q_DECLARE_METATYPE(OtherProgram::Hold)
