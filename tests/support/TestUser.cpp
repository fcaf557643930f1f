#include "TestUser.h"

#include "TestSupport.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace testsupport {
namespace {

std::atomic<int> g_count{0};

// useradd and userdel lock the account files; tests running side by side take turns.
int RunWithRetries(const std::vector<std::string>& argv)
{
    int status = -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        status = RunQuiet(argv);
        if (status != 1 && status != 10)   // 1: cannot lock or update the files
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return status;
}

}  // namespace

TestUser::TestUser()
{
    if (::geteuid() != 0) {
        m_reason = "making a user needs root";
        return;
    }
    if (!HaveTool("useradd") && access("/usr/sbin/useradd", X_OK) != 0) {
        m_reason = "useradd is missing (Debian package passwd)";
        return;
    }
    m_name = "fnkt" + std::to_string(::getpid()) + "x" + std::to_string(g_count++);
    const int status = RunWithRetries({"/usr/sbin/useradd", "--no-create-home", "--no-user-group", "--home-dir",
                                       "/nonexistent", "--shell", "/usr/sbin/nologin", m_name});
    struct passwd* pw = getpwnam(m_name.c_str());
    if (status != 0 || pw == nullptr) {
        m_reason = "useradd " + m_name + " failed with status " + std::to_string(status);
        return;
    }
    m_uid = pw->pw_uid;
    m_gid = pw->pw_gid;
    m_made = true;
}

TestUser::~TestUser()
{
    if (!m_made)
        return;
    // What programs run as the user made in the temporary folders: Qt's runtime folder
    // where the user has none ("runtime-<name>"), the program's private folders
    // ("fennick-<uid>", "fennick-<uid>-tmp"). Removed only when the user owns it: the
    // account is ours for as long as it exists, and so is all it owns.
    const std::string uid = std::to_string(m_uid);
    for (const std::string& root : {TempRoot(), std::string("/tmp")}) {
        for (const std::string& name : {"runtime-" + m_name, "fennick-" + uid, "fennick-" + uid + "-tmp"}) {
            const std::string path = root + "/" + name;
            struct stat st;
            if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == m_uid)
                RunQuiet({"rm", "-rf", "--", path});
        }
    }
    RunWithRetries({"/usr/sbin/userdel", "--force", m_name});
}

}  // namespace testsupport
