#include "UnprivilegedUser.h"

#include <QFile>
#include <QList>
#include <QtGlobal>

#include <utility>

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

UnprivilegedUser::UnprivilegedUser(const QString& folder)
{
    if (::geteuid() != 0)
        return;
    uid_t uid = 65534;
    gid_t gid = 65534;
    if (const passwd* nobody = ::getpwnam("nobody")) {
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
    }
    m_folder = folder;
    m_folderPermissions = QFile::permissions(folder);
    const int count = ::getgroups(0, nullptr);
    m_groups.resize(count > 0 ? count : 0);
    m_switched = true;
    // Groups first: once the user is nobody, they can no longer be changed.
    m_ok = QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                             | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                             | QFile::WriteOther | QFile::ExeOther)
           && (count <= 0 || ::getgroups(count, m_groups.data()) == count) && ::setgroups(0, nullptr) == 0
           && ::setresgid(gid, gid, 0) == 0 && ::setresuid(uid, uid, 0) == 0;
    if (!m_ok) {
        restore();
        qWarning("cannot run as the user nobody");
    }
}

UnprivilegedUser::~UnprivilegedUser()
{
    restore();
}

void UnprivilegedUser::restore()
{
    if (!m_switched)
        return;
    m_switched = false;
    // The saved user is root's: it takes back root's rights, then the groups.
    if (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0
        || ::setgroups(std::size_t(m_groups.size()), m_groups.data()) != 0)
        qFatal("cannot run as root again");
    QFile::setPermissions(m_folder, m_folderPermissions);
}

gid_t AnotherGroupOfTheUser()
{
    if (::geteuid() == 0) {
        const group* users = ::getgrnam("users");
        return users ? users->gr_gid : 100;
    }
    const int count = ::getgroups(0, nullptr);
    QList<gid_t> groups(count > 0 ? count : 0);
    if (count > 0 && ::getgroups(count, groups.data()) == count) {
        for (const gid_t other : std::as_const(groups)) {
            if (other != ::getegid())
                return other;
        }
    }
    return ::getegid();
}

namespace {
// Writes `text` into the process's own file `file` (under /proc/self).
bool writeOwn(const char* file, const QByteArray& text)
{
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    const bool written = fd >= 0 && ::write(fd, text.constData(), size_t(text.size())) == ssize_t(text.size());
    if (fd >= 0)
        ::close(fd);
    return written;
}
} // namespace

std::optional<bool> InOwnGroupOnly(const std::function<bool()>& run)
{
    constexpr int kNoNamespace = 2;
    // Made before the fork: the child runs alone in a copy of a process with other threads.
    const QByteArray users = QByteArray::number(::geteuid()) + ' ' + QByteArray::number(::geteuid()) + " 1\n";
    const QByteArray groups = QByteArray::number(::getegid()) + ' ' + QByteArray::number(::getegid()) + " 1\n";
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        // Groups may be mapped only once setgroups is denied, so that no group can be dropped.
        if (::unshare(CLONE_NEWUSER) != 0 || !writeOwn("/proc/self/setgroups", "deny")
            || !writeOwn("/proc/self/uid_map", users) || !writeOwn("/proc/self/gid_map", groups))
            ::_exit(kNoNamespace);
        ::_exit(run() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoNamespace)
        return std::nullopt;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
