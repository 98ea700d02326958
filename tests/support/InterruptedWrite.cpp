/*
 * Runs the interrupted writer on the target, takes the temporary file's path from its first output
 * line and checks that file exists; destruction kills a writer still running.
 */
#include "InterruptedWrite.h"

#include "support/BaseTestEnv.h"

#include <QFileInfo>
#include <QTest>

InterruptedWrite::InterruptedWrite(const QString& target)
{
    m_writer.start(QStringLiteral(BREVALTO_INTERRUPTED_WRITER_PATH), {target});
    const int wait = BaseTestEnv::longestWaitMs();
    // The writer prints the path only after starting its write, so a whole line proves the write
    // is under way.
    if (!m_writer.waitForStarted(wait) || !m_writer.waitForReadyRead(wait) || !m_writer.canReadLine()) {
        QTest::qFail("the interrupted writer does not start its write", __FILE__, __LINE__);
        return;
    }
    m_temporaryFile = QString::fromLocal8Bit(m_writer.readLine()).trimmed();
    if (!QFileInfo(m_temporaryFile).isFile())
        QTest::qFail(qPrintable(QStringLiteral("no temporary file ") + m_temporaryFile), __FILE__, __LINE__);
}

InterruptedWrite::~InterruptedWrite()
{
    kill();
}

void InterruptedWrite::kill()
{
    if (m_writer.state() == QProcess::NotRunning)
        return;
    m_writer.kill();
    m_writer.waitForFinished();
}
