#include "PrivateRuntimeFolder.h"

#include "SystemFacts.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <linux/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform {
namespace app {
namespace {

std::mutex g_lock;
std::string g_base;

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0) close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

std::string Reason(const std::string& what, int code) { return what + ": " + std::strerror(code); }

bool IsPrivateFolderOf(const std::string& path, uid_t uid) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & 077) == 0;
}

// Whether the open file or folder keeps its files in memory.
bool InMemory(int fd) {
    struct statfs fs;
    if (fstatfs(fd, &fs) != 0) return false;
    const unsigned long type = static_cast<unsigned long>(fs.f_type);
    return type == TMPFS_MAGIC || type == RAMFS_MAGIC;
}

// The folder `path` (not a link) when it is root's, in memory, and nobody else can take
// away or replace what root makes in it: not writable by others, or sticky.
bool IsRootMemoryBase(const std::string& path, std::string* why) {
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

// Where nobody else can make our folder first: for the superuser a memory folder only
// (/run when it is tmpfs, where only root may create, else the shared memory folder,
// where a folder planted by someone else is then refused); for anyone else the user's
// own runtime folder, and /tmp as the last resort (again refusing a planted folder).
struct Base {
    std::string path;
    bool memoryOnly = false;
};

Base FindBase(uid_t uid, std::string* error) {
    {
        std::lock_guard<std::mutex> guard(g_lock);
        if (!g_base.empty()) return Base{g_base, false};
    }
    if (uid == 0) {
        const std::string root = SystemRoot();
        std::string run;
        std::string shared;
        if (IsRootMemoryBase(root + "/run", &run)) return Base{root + "/run", true};
        if (IsRootMemoryBase(root + "/dev/shm", &shared)) return Base{root + "/dev/shm", true};
        if (error) *error = "no memory folder for root's files (" + run + "; " + shared + ")";
        return Base{std::string(), true};
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/' && IsPrivateFolderOf(runtime, uid)) return Base{runtime, false};
    return Base{"/tmp", false};
}

// Makes `folder` with `mode` when missing and returns it when it is a real folder of
// `uid` that grants nothing of `forbidden` to group and others (and, with `memoryOnly`,
// lies in memory). Opened without following a link, so a planted link to some other
// folder is refused rather than followed.
std::string OwnFolder(const std::string& folder, mode_t mode, mode_t forbidden, uid_t uid, bool memoryOnly,
                      std::string* error) {
    if (mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) {
        if (error) *error = Reason(folder, errno);
        return std::string();
    }
    const Fd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (fd.get() < 0 && (errno == ELOOP || errno == ENOTDIR)) {
        if (error) *error = folder + ": not a private folder of this user";
        return std::string();
    }
    if (fd.get() < 0 || fstat(fd.get(), &st) != 0) {
        if (error) *error = Reason(folder, errno);
        return std::string();
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != uid || (st.st_mode & forbidden) != 0) {
        if (error) *error = folder + ": not a private folder of this user";
        return std::string();
    }
    if (memoryOnly && !InMemory(fd.get())) {
        if (error) *error = folder + ": not a memory file system";
        return std::string();
    }
    return folder;
}

}  // namespace

std::string PrivateRuntimeBase(std::string* error) { return FindBase(geteuid(), error).path; }

std::string PrivateRuntimeFolder(std::string* error) {
    const uid_t uid = geteuid();
    // Whoever made the folder first, it must be ours alone.
    const Base base = FindBase(uid, error);
    if (base.path.empty()) return std::string();
    return OwnFolder(base.path + "/fennick-" + std::to_string(uid), 0700, 077, uid, base.memoryOnly, error);
}

std::string PrivateRuntimeSubfolder(const std::string& name, std::string* error) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        if (error) *error = "not a folder name: " + name;
        return std::string();
    }
    const uid_t uid = geteuid();
    const Base base = FindBase(uid, error);
    if (base.path.empty()) return std::string();
    const std::string parent =
        OwnFolder(base.path + "/fennick-" + std::to_string(uid), 0700, 077, uid, base.memoryOnly, error);
    if (parent.empty()) return std::string();
    return OwnFolder(parent + "/" + name, 0700, 077, uid, base.memoryOnly, error);
}

std::string PrivateTempFolder(std::string* error) {
    const uid_t uid = geteuid();
    const Base base = FindBase(uid, error);
    if (base.path.empty()) return std::string();
    const std::string folder = base.path + "/fennick-" + std::to_string(uid) + "-tmp";
    // A folder an earlier version left open to passing through (0711) is closed again:
    // nobody else could have written in it.
    std::string made = OwnFolder(folder, 0700, 022, uid, base.memoryOnly, error);
    if (!made.empty() && chmod(made.c_str(), 0700) != 0) {
        if (error) *error = Reason(made, errno);
        return std::string();
    }
    return made;
}

std::string DetachedMemoryFolder(std::string* error) {
    static std::mutex lock;
    static std::string made;
    static std::string failure;
    std::lock_guard<std::mutex> guard(lock);
    if (made.empty() && failure.empty()) {
        if (geteuid() != 0) {
            failure = "a memory folder of its own needs root";
        } else {
            // A tmpfs of our own, with a size limit: the logs cannot fill the memory.
            const Fd context(static_cast<int>(syscall(SYS_fsopen, "tmpfs", FSOPEN_CLOEXEC)));
            int mount = -1;
            if (context.get() >= 0 &&
                syscall(SYS_fsconfig, context.get(), FSCONFIG_SET_STRING, "mode", "0700", 0) == 0 &&
                syscall(SYS_fsconfig, context.get(), FSCONFIG_SET_STRING, "size", "256m", 0) == 0 &&
                syscall(SYS_fsconfig, context.get(), FSCONFIG_CMD_CREATE, nullptr, nullptr, 0) == 0)
                mount = static_cast<int>(syscall(SYS_fsmount, context.get(), FSMOUNT_CLOEXEC, 0));
            if (mount < 0) {
                failure = Reason("no memory file system of its own", errno);
            } else {
                // Kept open until exit: the descriptor is the only way in.
                made = "/proc/self/fd/" + std::to_string(mount) + "/.";
            }
        }
    }
    if (made.empty() && error) *error = failure;
    return made;
}

std::string RuntimeLogFolderName(const std::string& programFolder) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const unsigned char c : programFolder) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return "Log-" + std::string(text);
}

void SetRuntimeBaseForTests(const std::string& base) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_base = base;
}

}  // namespace app
}  // namespace platform
