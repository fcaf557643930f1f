#include "TemporaryFolders.h"

#include "MemoryFolder.h"
#include "PrivateRuntimeFolder.h"
#include "RemovedAtEnd.h"
#include "RootMemory.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {
namespace app {
namespace {

// Where there is no folder in memory: a runtime folder that nobody can make (only the
// kernel makes names in /proc), and a temporary folder that is there but takes nothing
// (one that is not there would leave Qt, which resolves the temporary folder's path, at
// the root folder, and so would its fallback for the runtime folder).
const char kNoRuntimeFolder[] = "/proc/fennick-no-memory-folder";
const char kNoTempFolder[] = "/proc";

// The superuser's temporary folder: the private one, else (its name taken) one under a
// fresh name beside it, else (no memory folder on the machine) one in the process's own
// memory file system, which a child process cannot reach: its temporary files then fail
// rather than land on a disk.
std::string RootTempFolder(std::string* why)
{
    std::string folder = PrivateTempFolder(why);
    const std::string base = PrivateRuntimeBase();
    if (folder.empty() && !base.empty())
        folder = MakeFolderRemovedAtEnd(base, "fennick-0-tmp-", why);
    if (folder.empty())
        folder = PrivateOrDetachedSubfolder("tmp", why);
    return folder;
}

// Points `variable` at `folder`, or where there is none at `none`; false (and the reason
// added to *error) then.
bool Point(const char* variable, const std::string& folder, const char* none, const std::string& why,
           std::string* error)
{
    ::setenv(variable, folder.empty() ? none : folder.c_str(), 1);
    if (folder.empty() && error != nullptr)
        *error += (error->empty() ? "" : "; ") + std::string(variable) + " in memory: " + why;
    return !folder.empty();
}

}  // namespace

bool IsPrivateMemoryFolder(const std::string& path, uid_t uid)
{
    if (path.empty() || path[0] != '/' || path.compare(0, 6, "/proc/") == 0)
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    const bool ok = fd >= 0 && ::fstat(fd, &st) == 0 && st.st_uid == uid && (st.st_mode & 077) == 0 && InMemory(fd);
    if (fd >= 0)
        ::close(fd);
    return ok;
}

bool KeepTemporaryFoldersInMemory(std::string* error)
{
    const uid_t uid = ::geteuid();
    const auto kept = [uid](const char* variable) {
        const char* given = std::getenv(variable);
        return given != nullptr && IsPrivateMemoryFolder(given, uid);
    };
    const std::string base = uid == 0 ? std::string() : QFile::encodeName(MemoryFolderFor(uid)).toStdString();
    const std::string noBase = "no memory folder for this user";
    bool ok = true;
    if (!kept("XDG_RUNTIME_DIR")) {
        std::string why = noBase;
        std::string folder;
        if (uid == 0)
            folder = PrivateOrDetachedSubfolder("runtime", &why);
        else if (IsPrivateMemoryFolder(base, uid))
            folder = base;   // the user's own session folder
        else if (!base.empty())
            folder = MakeFolderRemovedAtEnd(base, "fennick-" + std::to_string(uid) + "-run-", &why);
        ok = Point("XDG_RUNTIME_DIR", folder, kNoRuntimeFolder, why, error) && ok;
    }
    if (!kept("TMPDIR")) {
        std::string why = noBase;
        std::string folder;
        if (uid == 0)
            folder = RootTempFolder(&why);
        else if (!base.empty())
            folder = MakeFolderRemovedAtEnd(base, "fennick-" + std::to_string(uid) + "-tmp-", &why);
        ok = Point("TMPDIR", folder, kNoTempFolder, why, error) && ok;
    }
    return ok;
}

}  // namespace app
}  // namespace platform
