#include "UnprivilegedUser.h"

#include <QFile>
#include <QList>
#include <QtGlobal>

#include <utility>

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
