#pragma once

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

/// Lets a child process run as "nobody" when the tests run as root, who reads a file of mode 0 anyway: made in the
/// parent (looking the user up is not safe between fork and exec), dropped in the child.
class Unprivileged
{
public:
    /// `wanted` false, or not root: the child keeps its user.
    explicit Unprivileged(bool wanted)
    {
        if (!wanted || ::geteuid() != 0)
            return;
        m_drop = true;
        if (const passwd* nobody = ::getpwnam("nobody")) {
            m_uid = nobody->pw_uid;
            m_gid = nobody->pw_gid;
            m_found = true;
        }
    }

    /// In the child, before exec: false when the user could not be changed.
    bool enter() const
    {
        return !m_drop || (m_found && ::setgroups(0, nullptr) == 0 && ::setgid(m_gid) == 0 && ::setuid(m_uid) == 0);
    }

private:
    bool m_drop = false;
    bool m_found = false;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
};
