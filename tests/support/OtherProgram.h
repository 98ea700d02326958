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

    // What another program killed in the middle of a save leaves at `path`, a database of a few
    // hundred clients at least (addClients): the file with part of a rewrite of every client's
    // notes with `letter` already in it, and beside it the rollback journal that undoes it (a hot
    // journal), which the next program to open the file rolls back. The test fails when no part of
    // the save reached the file.
    static void leaveHalfSave(const QString& path, QChar letter);
    // What another program killed while it kept the database at `path` in write-ahead-log mode
    // leaves: the file, and beside it the log holding its last save (every client's notes
    // rewritten with `letter`) and the log's shared memory.
    static void leaveLog(const QString& path, QChar letter);

    // The first column of every row of `sql`, as this program reads it; a single
    // "<error: ...>" when it cannot read (the program holding the file, for one).
    QStringList column(const QString& sql, const QVariantList& values = {}) const;

private:
    QString m_name;
};

Q_DECLARE_METATYPE(OtherProgram::Hold)
