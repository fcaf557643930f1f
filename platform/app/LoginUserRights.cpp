#include "LoginUserRights.h"

#include "SystemFacts.h"
#include "UserFolders.h"

#include <QFile>

#include <fcntl.h>
#include <grp.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

namespace platform {
namespace {

// How deep this thread is inside guards that changed its identity.
thread_local int tDepth = 0;

// The supplementary groups of a user, looked up once per (uid, gid): the account
// database is read on the first save, not on every file.
std::vector<gid_t> GroupsOf(uid_t uid, gid_t gid)
{
    static std::mutex mutex;
    static std::map<std::pair<uid_t, gid_t>, std::vector<gid_t>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    const auto key = std::make_pair(uid, gid);
    const auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    std::vector<gid_t> groups{gid};
    Account account;
    if (LookUpAccountById(uid, &account) && !account.name.empty()) {
        int count = 32;
        for (int attempt = 0; attempt < 4; ++attempt) {
            std::vector<gid_t> list(static_cast<size_t>(count));
            int n = count;
            if (getgrouplist(account.name.c_str(), gid, list.data(), &n) >= 0) {
                list.resize(static_cast<size_t>(n));
                groups = std::move(list);
                break;
            }
            count = std::max(n, count * 2);
        }
    }
    cache.emplace(key, groups);
    return groups;
}

// The raw calls: glibc's setgroups() would change every thread of the process.
bool SetThreadGroups(const std::vector<gid_t>& groups)
{
    return syscall(SYS_setgroups, groups.size(), groups.empty() ? nullptr : groups.data()) == 0;
}

bool ThreadGroups(std::vector<gid_t>* groups)
{
    const long count = syscall(SYS_getgroups, 0, nullptr);
    if (count < 0)
        return false;
    groups->resize(static_cast<size_t>(count));
    if (count == 0)
        return true;
    const long got = syscall(SYS_getgroups, count, groups->data());
    if (got < 0)
        return false;
    groups->resize(static_cast<size_t>(got));
    return true;
}

// setfsuid() and setfsgid() answer with the old value and say nothing of failure; an
// invalid id changes nothing and reads the current one.
uid_t ThreadFsUid() { return static_cast<uid_t>(setfsuid(static_cast<uid_t>(-1))); }
gid_t ThreadFsGid() { return static_cast<gid_t>(setfsgid(static_cast<gid_t>(-1))); }

// The permission bits of `st` for the user, as the kernel weighs them without ACLs.
bool ModeAllows(const struct stat& st, uid_t uid, const std::vector<gid_t>& groups, int mode)
{
    mode_t bits = 0;
    if (st.st_uid == uid)
        bits = (st.st_mode >> 6) & 7;
    else if (std::find(groups.begin(), groups.end(), st.st_gid) != groups.end())
        bits = (st.st_mode >> 3) & 7;
    else
        bits = st.st_mode & 7;
    return (static_cast<int>(bits) & mode) == mode;
}

}  // namespace

LoginUserRights::LoginUserRights()
{
    if (tDepth > 0) {
        m_nested = true;
        return;
    }
    if (geteuid() != 0)
        return;
    uid_t uid = 0;
    gid_t gid = 0;
    if (!ConsoleUserIds(&uid, &gid)) {
        m_ok = false;
        errno = EPERM;
        return;
    }
    if (uid == 0)
        return;
    const std::vector<gid_t> groups = GroupsOf(uid, gid);
    m_oldUid = ThreadFsUid();
    m_oldGid = ThreadFsGid();
    if (!ThreadGroups(&m_oldGroups) || !SetThreadGroups(groups)) {
        m_ok = false;
        errno = EPERM;
        return;
    }
    setfsgid(gid);
    setfsuid(uid);
    if (ThreadFsGid() != gid || ThreadFsUid() != uid) {
        setfsuid(m_oldUid);
        setfsgid(m_oldGid);
        SetThreadGroups(m_oldGroups);
        m_ok = false;
        errno = EPERM;
        return;
    }
    m_changed = true;
    ++tDepth;
}

LoginUserRights::~LoginUserRights()
{
    if (!m_changed)
        return;
    const int saved = errno;
    setfsuid(m_oldUid);
    setfsgid(m_oldGid);
    SetThreadGroups(m_oldGroups);
    --tDepth;
    errno = saved;
}

bool LoginUserKnown()
{
    uid_t uid = 0;
    gid_t gid = 0;
    return geteuid() != 0 || ConsoleUserIds(&uid, &gid);
}


namespace {

// What the permission bits of `st` allow the current file-system user and groups.
bool BitsAllow(const struct stat& st, int mode)
{
    const uid_t uid = CurrentFileSystemUid();
    if (uid == 0)
        return (mode & X_OK) == 0 || S_ISDIR(st.st_mode) || (st.st_mode & 0111) != 0;
    std::vector<gid_t> groups;
    ThreadGroups(&groups);
    groups.push_back(ThreadFsGid());
    return ModeAllows(st, uid, groups, mode);
}

}  // namespace

bool LoginUserCanAccess(const QString& path, int mode)
{
    LoginUserRights rights;
    if (!rights.Ok())
        return false;
    const QByteArray native = QFile::encodeName(path);
    // With AT_EACCESS the kernel weighs the file-system ids of this thread, which the
    // guard has just set; plain access() would weigh the real uid, root.
    const long result = syscall(SYS_faccessat2, AT_FDCWD, native.constData(), mode, AT_EACCESS);
    if (result == 0)
        return true;
    if (errno != ENOSYS)
        return false;
    // A kernel without faccessat2: the permission bits and a read-only mount, looked up
    // with the user's rights (the folders on the way are searched as the user).
    struct stat st;
    if (stat(native.constData(), &st) != 0)
        return false;
    if ((mode & W_OK) != 0) {
        struct statvfs volume;
        if (statvfs(native.constData(), &volume) == 0 && (volume.f_flag & ST_RDONLY) != 0)
            return false;
    }
    return BitsAllow(st, mode);
}

bool LoginUserCanAccessFd(int fd, int mode)
{
    LoginUserRights rights;
    if (!rights.Ok() || fd < 0)
        return false;
    const long result = syscall(SYS_faccessat2, fd, "", mode, AT_EACCESS | AT_EMPTY_PATH);
    if (result == 0)
        return true;
    if (errno != ENOSYS && errno != EINVAL)
        return false;
    // A kernel without faccessat2 (or without AT_EMPTY_PATH there): the permission bits
    // and a read-only mount, as for a path.
    struct stat st;
    if (fstat(fd, &st) != 0)
        return false;
    if ((mode & W_OK) != 0) {
        struct statvfs volume;
        if (fstatvfs(fd, &volume) == 0 && (volume.f_flag & ST_RDONLY) != 0)
            return false;
    }
    return BitsAllow(st, mode);
}

uid_t CurrentFileSystemUid() { return ThreadFsUid(); }

}  // namespace platform
