#include "MemoryFolder.h"

#include <QFile>

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <mutex>

namespace platform {
namespace app {
namespace {

std::mutex g_lock;
QString g_runtimeRoot;
QString g_shared;

bool IsTmpfs(const struct statfs& fs) { return static_cast<unsigned long>(fs.f_type) == TMPFS_MAGIC; }

}  // namespace

bool IsMemoryFileSystem(const QString& path)
{
    struct statfs fs {};
    return !path.isEmpty() && ::statfs(QFile::encodeName(path).constData(), &fs) == 0 && IsTmpfs(fs);
}

bool IsMemoryFileSystem(int fd)
{
    struct statfs fs {};
    return fd >= 0 && ::fstatfs(fd, &fs) == 0 && IsTmpfs(fs);
}

QString MemoryFolderFor(uid_t uid)
{
    QString runtimeRoot;
    QString shared;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        runtimeRoot = g_runtimeRoot.isEmpty() ? QStringLiteral("/run/user") : g_runtimeRoot;
        shared = g_shared.isEmpty() ? QStringLiteral("/dev/shm") : g_shared;
    }
    // The user's own runtime folder: made by the session manager for that user alone.
    // A link there is refused (lstat), so the folder is the one the user owns.
    const QString runtime = runtimeRoot + QLatin1Char('/') + QString::number(uid);
    struct stat st {};
    if (::lstat(QFile::encodeName(runtime).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid &&
        IsMemoryFileSystem(runtime))
        return runtime;
    // The shared memory folder is open to everyone; what is made in it is checked once
    // it is open (the caller's fstatfs and owner checks), not by this path.
    if (::stat(QFile::encodeName(shared).constData(), &st) == 0 && S_ISDIR(st.st_mode) && IsMemoryFileSystem(shared))
        return shared;
    return QString();
}

void SetMemoryFoldersForTests(const QString& runtimeRoot, const QString& shared)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_runtimeRoot = runtimeRoot;
    g_shared = shared;
}

}  // namespace app
}  // namespace platform
