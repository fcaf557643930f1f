#include "PrivateRuntimeFolder.h"

#include <sys/stat.h>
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

bool IsPrivateFolderOf(const std::string& path, uid_t uid) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & 077) == 0;
}

// Where nobody else can make our folder first: /run for the superuser (only root may
// create there), the user's own runtime folder otherwise, and /tmp as the last resort
// (where a folder planted by someone else is then refused).
std::string DefaultBase(uid_t uid) {
    struct stat st;
    if (uid == 0 && lstat("/run", &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == 0 && (st.st_mode & 022) == 0)
        return "/run";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/' && IsPrivateFolderOf(runtime, uid)) return runtime;
    return "/tmp";
}

std::string Base(uid_t uid) {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_base.empty() ? DefaultBase(uid) : g_base;
}

// Makes `folder` with `mode` when missing and returns it when it is a real folder of
// `uid` that grants nothing of `forbidden` to group and others.
std::string OwnFolder(const std::string& folder, mode_t mode, mode_t forbidden, uid_t uid, std::string* error) {
    if (mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) {
        if (error) *error = folder + ": " + std::strerror(errno);
        return std::string();
    }
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0) {
        if (error) *error = folder + ": " + std::strerror(errno);
        return std::string();
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != uid || (st.st_mode & forbidden) != 0) {
        if (error) *error = folder + ": not a private folder of this user";
        return std::string();
    }
    return folder;
}

}  // namespace

std::string PrivateRuntimeFolder(std::string* error) {
    const uid_t uid = geteuid();
    // Whoever made the folder first, it must be ours alone: lstat, so that a planted
    // link to some other folder is refused rather than followed.
    return OwnFolder(Base(uid) + "/fennick-" + std::to_string(uid), 0700, 077, uid, error);
}

std::string PrivateRuntimeSubfolder(const std::string& name, std::string* error) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        if (error) *error = "not a folder name: " + name;
        return std::string();
    }
    const std::string parent = PrivateRuntimeFolder(error);
    if (parent.empty()) return std::string();
    return OwnFolder(parent + "/" + name, 0700, 077, geteuid(), error);
}

std::string PrivateTempFolder(std::string* error) {
    const uid_t uid = geteuid();
    const std::string folder = Base(uid) + "/fennick-" + std::to_string(uid) + "-tmp";
    // A folder an earlier version left open to passing through (0711) is closed again:
    // nobody else could have written in it.
    std::string made = OwnFolder(folder, 0700, 022, uid, error);
    if (!made.empty() && chmod(made.c_str(), 0700) != 0) {
        if (error) *error = made + ": " + std::strerror(errno);
        return std::string();
    }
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
