/*
 * Ignores SIGXFSZ and lowers the soft file size limit while the object lives; the destructor
 * restores the saved limit, then the saved signal action.
 */
#include "FileSizeLimit.h"

#include <QTest>

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    rlimit limit{};
    if (::sigaction(SIGXFSZ, &ignore, &m_signal) != 0 || ::getrlimit(RLIMIT_FSIZE, &m_before) != 0)
        QTest::qFail("cannot set the file size limit", __FILE__, __LINE__);
    limit = m_before;
    // Only the soft limit drops, so restoring it afterwards needs no privilege.
    limit.rlim_cur = rlim_t(bytes);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        QTest::qFail("cannot set the file size limit", __FILE__, __LINE__);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &m_before);
    ::sigaction(SIGXFSZ, &m_signal, nullptr);
}
