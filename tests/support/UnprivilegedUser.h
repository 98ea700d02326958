#pragma once

#include <QFileDevice>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include <sys/types.h>

// The superuser reads and writes every file whatever its permissions, and CI runs the tests as
// root: a test about a file the user may not read or write would prove nothing there. While this
// object lives, a process running as root runs as the unprivileged user "nobody" (user and group
// 65534 on Debian): real and effective user and group become nobody's, the supplementary groups
// are dropped, and only the saved user and group stay root's, to come back when it goes. `folder`
// (the test's own) is opened to every user meanwhile, so that nobody reaches the files in it and
// only their own permissions decide. A process that is not root is unprivileged already and stays
// as it is.
//
//   UnprivilegedUser user(env->folder());
//   QVERIFY(user.ok());
class UnprivilegedUser {
public:
    explicit UnprivilegedUser(const QString& folder);
    ~UnprivilegedUser();
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

    // False when the process runs as root and could not become nobody.
    bool ok() const { return m_ok; }

private:
    void restore();

    QString m_folder;
    QFileDevice::Permissions m_folderPermissions;
    QList<gid_t> m_groups;
    bool m_switched = false;
    bool m_ok = true;
};

// A group this process may give a file, other than the one its new files get where there is one:
// for the superuser any ("users"); for another user one of its other groups, or its own group when
// it has no other (a test can then only see that group kept).
gid_t AnotherGroupOfTheUser();

// Runs `run` in a child process inside a new user namespace where only this process's own user
// and group are mapped: its other groups are out of its reach there, and a file can be given no
// group but its own, as by a user who is in no other group. What `run` answered; nullopt when the
// system makes no user namespace for this process (inside a chroot, say).
std::optional<bool> InOwnGroupOnly(const std::function<bool()>& run);
