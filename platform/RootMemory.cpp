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

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

std::string Reason(const std::string& what, int code) { return what + ": " + std::strerror(code); }

void Tell(std::string* to, const std::string& text)
{
    if (to != nullptr)
        *to = text;
}

// The folder `path` (not a link) when it is root's, in memory, and nobody else can take
// away or replace what root makes in it: not writable by others, or sticky.
bool IsRootMemoryBase(const std::string& path, std::string* why)
{
    const Fd fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (fd.get() < 0 || fstat(fd.get(), &st) != 0) {
        *why = Reason(path, errno);
        return false;
    }
    if (st.st_uid != 0 || ((st.st_mode & 022) != 0 && (st.st_mode & S_ISVTX) == 0)) {
        *why = path + ": not a folder of root's alone";
        return false;
    }
    if (!InMemory(fd.get())) {
        *why = path + ": not a memory file system";
        return false;
    }
    return true;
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
    const Fd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (fd.get() < 0 && (errno == ELOOP || errno == ENOTDIR)) {
        Tell(error, folder + ": not a private folder of this user");
        return std::string();
    }
    if (fd.get() < 0 || fstat(fd.get(), &st) != 0) {
        Tell(error, Reason(folder, errno));
        return std::string();
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != uid || (st.st_mode & forbidden) != 0) {
        Tell(error, folder + ": not a private folder of this user");
        return std::string();
    }
    if (memoryOnly && !InMemory(fd.get())) {
        Tell(error, folder + ": not a memory file system");
        return std::string();
    }
    return folder;
}

}  // namespace platform
