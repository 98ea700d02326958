#pragma once

#include <QProcess>
#include <QString>

// Another run of the program, writing `target` through its temporary file, that can be cut short
// as a power cut or kill -9 cuts it: killed, it leaves its temporary file beside the target.
// While it runs, its write is in progress. The test fails when it does not start its write.
class InterruptedWrite {
public:
    explicit InterruptedWrite(const QString& target);
    ~InterruptedWrite();
    InterruptedWrite(const InterruptedWrite&) = delete;
    InterruptedWrite& operator=(const InterruptedWrite&) = delete;

    // The temporary file it writes; empty when it did not start.
    QString temporaryFile() const { return m_temporaryFile; }

    // Kills it at once (SIGKILL) and waits for its end.
    void kill();

private:
    QProcess m_writer;
    QString m_temporaryFile;
};
