#include "RootMemory.h"

#include "SystemFacts.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

std::string Reason(const std::string& what, int code) { return what + ": " + std::strerror(code); }

void Tell(std::string* to, const std::string& text)
{
    if (to != nullptr)
        *to = text;
}

// Why the open folder `fd` (of `path`, open as `error` tells) may not take root's files in
// memory; "" when it may: root's, in memory, and nobody else can take away or replace what
// root makes in it (not writable by others, or sticky).
std::string RootMemoryBaseProblem(const std::string& path, int fd, int error)
{
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0)
        return Reason(path, fd < 0 ? error : errno);
    if (st.st_uid != 0 || ((st.st_mode & 022) != 0 && (st.st_mode & S_ISVTX) == 0))
        return path + ": not a folder of root's alone";
    if (!InMemory(fd))
        return path + ": not a memory file system";
    return std::string();
}

bool IsRootMemoryBase(const std::string& path, std::string* why)
{
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    *why = RootMemoryBaseProblem(path, fd, errno);
    if (fd >= 0)
        close(fd);
    return why->empty();
}

// Why the open folder `fd` (of `folder`, open as `error` tells) is not what OwnFolder
// returns; "" when it is.
std::string OwnFolderProblem(const std::string& folder, int fd, int error, mode_t forbidden, uid_t uid,
                             bool memoryOnly)
{
    struct stat st;
    if (fd < 0 && (error == ELOOP || error == ENOTDIR))
        return folder + ": not a private folder of this user";
    if (fd < 0 || fstat(fd, &st) != 0)
        return Reason(folder, fd < 0 ? error : errno);
    if (!S_ISDIR(st.st_mode) || st.st_uid != uid || (st.st_mode & forbidden) != 0)
        return folder + ": not a private folder of this user";
    if (memoryOnly && !InMemory(fd))
        return folder + ": not a memory file system";
    return std::string();
}

}  // namespace

bool InMemory(int fd)
{
    struct statfs fs;
    if (fd < 0 || fstatfs(fd, &fs) != 0)
        return false;
    const unsigned long type = static_cast<unsigned long>(fs.f_type);
    return type == TMPFS_MAGIC || type == RAMFS_MAGIC;
}

std::string RootMemoryBase(std::string* why)
{
    const std::string root = SystemRoot();
    std::string run;
    std::string shared;
    if (IsRootMemoryBase(root + "/run", &run))
        return root + "/run";
    if (IsRootMemoryBase(root + "/dev/shm", &shared))
        return root + "/dev/shm";
    Tell(why, "no memory folder for root's files (" + run + "; " + shared + ")");
    return std::string();
}

std::string OwnFolder(const std::string& folder, mode_t mode, mode_t forbidden, uid_t uid, bool memoryOnly,
                      std::string* error)
{
    if (mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) {
        Tell(error, Reason(folder, errno));
        return std::string();
    }
    // Opened without following a link, so that a planted link to some other folder is
    // refused rather than followed.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const std::string problem = OwnFolderProblem(folder, fd, errno, forbidden, uid, memoryOnly);
    if (fd >= 0)
        close(fd);
    if (!problem.empty()) {
        Tell(error, problem);
        return std::string();
    }
    return folder;
}

}  // namespace platform
