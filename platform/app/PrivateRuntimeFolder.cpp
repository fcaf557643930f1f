#include "PrivateRuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

std::string PrivateRuntimeFolder(std::string* error) {
    const uid_t uid = geteuid();
    std::string base;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        base = g_base.empty() ? DefaultBase(uid) : g_base;
    }
    const std::string folder = base + "/fennick-" + std::to_string(uid);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        if (error) *error = folder + ": " + std::strerror(errno);
        return std::string();
    }
    // Whoever made the folder first, it must be ours alone: lstat so that a planted
    // link to some other folder is refused rather than followed.
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0) {
        if (error) *error = folder + ": " + std::strerror(errno);
        return std::string();
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != uid || (st.st_mode & 077) != 0) {
        if (error) *error = folder + ": not a private folder of this user";
        return std::string();
    }
    return folder;
}

void SetRuntimeBaseForTests(const std::string& base) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_base = base;
}

}  // namespace app
}  // namespace platform
