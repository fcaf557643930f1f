// Working on the file system with the login user's rights. The main program runs as the
// superuser (it reads raw disks), but whatever it makes for the person at the machine (the
// saved files and their folders, a new folder made from the save dialog) and every path it
// looks up for them is made and resolved as that person: a folder they cannot write stays
// closed, a link they planted leads nowhere they could not go themselves, and what is made
// belongs to them from the start.
//
// Linux keeps the file-system identity per thread: a guard sets the calling thread's
// file-system uid and gid and its supplementary groups (the raw system calls, which
// change this thread alone) and gives the old ones back when it goes. Other threads, and
// reading the source disk, keep root's rights. When the program is not root, or when root
// is the login user (a session of root's own), the guard changes nothing. When the program
// is root and no login user can be told, the guard refuses: nothing is made or looked up
// with root's rights for a person nobody knows.
#ifndef FENNICK_PLATFORM_APP_LOGINUSERRIGHTS_H
#define FENNICK_PLATFORM_APP_LOGINUSERRIGHTS_H

#include <QString>

#include <sys/types.h>

#include <vector>

namespace platform {

class LoginUserRights {
public:
    LoginUserRights();
    ~LoginUserRights();
    LoginUserRights(const LoginUserRights&) = delete;
    LoginUserRights& operator=(const LoginUserRights&) = delete;

    // False when the rights were needed but could not be taken: the caller must not go
    // on (nothing may be made with root's rights instead). errno is EPERM then.
    bool Ok() const { return m_ok; }
    // Whether this guard (or one further out on this thread) changed the identity.
    bool Changed() const { return m_changed || m_nested; }

private:
    bool m_ok = true;
    bool m_changed = false;
    bool m_nested = false;
    uid_t m_oldUid = 0;
    gid_t m_oldGid = 0;
    std::vector<gid_t> m_oldGroups;
};

// Whether anything may be written for the person at the machine: always when the program
// is not root (it writes as itself); as root only when a login user is known (root itself
// when root is the login user). Saving asks this first and refuses with a clear message.
bool LoginUserKnown();

// Whether the login user may reach `path` for `mode` (R_OK, W_OK, X_OK, as access(2)):
// asked of the kernel with the login user's rights, so permissions, ACLs, read-only
// mounts and the folders on the way all count; nothing is created or changed. False when
// the rights cannot be taken.
bool LoginUserCanAccess(const QString& path, int mode);
// The same for the open file or folder `fd` (an O_PATH descriptor will do): only the
// file itself is asked of, the folders on the way were searched when it was opened.
bool LoginUserCanAccessFd(int fd, int mode);

// The calling thread's file-system uid: the login user's inside a guard, the process's
// own otherwise.
uid_t CurrentFileSystemUid();

}  // namespace platform

#endif
