#include "PrivateRuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace platform {
namespace app {
namespace {

std::mutex g_lock;
std::string g_base;

}  // namespace

std::string PrivateRuntimeFolder(std::string* error) {
    std::string base;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        base = g_base.empty() ? std::string("/tmp") : g_base;
    }
    const uid_t uid = geteuid();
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
