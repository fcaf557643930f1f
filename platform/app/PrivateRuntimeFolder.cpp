#include "PrivateRuntimeFolder.h"

#include "RootMemory.h"

#include <fcntl.h>
#include <linux/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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
    if (uid == 0) return Base{RootMemoryBase(error), true};
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/' && IsPrivateFolderOf(runtime, uid)) return Base{runtime, false};
    return Base{"/tmp", false};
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

std::string PrivateOrDetachedFolder(std::string* error) {
    const std::string folder = PrivateRuntimeFolder(error);
    if (!folder.empty() || geteuid() != 0) return folder;
    // No memory folder on the machine, or our name in it taken first: the process's own
    // memory file system, never the disk defaults of whoever asked.
    std::string detachedError;
    const std::string own = DetachedMemoryFolder(&detachedError);
    if (own.empty() && error) *error += "; " + detachedError;
    return own;
}

std::string PrivateOrDetachedSubfolder(const std::string& name, std::string* error) {
    const std::string folder = PrivateRuntimeSubfolder(name, error);
    if (!folder.empty() || geteuid() != 0 || name.empty() || name == "." || name == ".." ||
        name.find('/') != std::string::npos)
        return folder;
    std::string detachedError;
    const std::string own = DetachedMemoryFolder(&detachedError);
    if (own.empty()) {
        if (error) *error += "; " + detachedError;
        return std::string();
    }
    // The tmpfs is the process's alone (mode 0700, reached only through its descriptor).
    const std::string path = own + "/" + name;
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        if (error) *error = Reason(path, errno);
        return std::string();
    }
    return path;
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
