#include "RootFiles.h"

#include "PrivateRuntimeFolder.h"
#include "TemporaryFolders.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace RootFiles {
namespace {

QMutex g_permissionLock;
LogCopyPermission g_permission;

QString Reason(const QString& what, int error)
{
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Copies the regular file `name` of `from` into `to` under a fresh name, then renames
// it over `name`: a reader of the Log folder sees the old file or the whole new one.
// 1 when copied, 0 when `name` is no regular file, -1 on a failure.
int CopyOne(int from, int to, const char* name, QString* error)
{
    const Fd in(::openat(from, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (in.get() < 0 || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;   // not a file of ours: nothing to copy
    const std::string staging = std::string(".copy-") + name;
    ::unlinkat(to, staging.c_str(), 0);
    const Fd out(::openat(to, staging.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (out.get() < 0) {
        *error = Reason(QFile::decodeName(name), errno);
        return -1;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0 && errno == EINTR)
            continue;
        ssize_t done = 0;
        while (got > 0 && done < got) {
            const ssize_t put = ::write(out.get(), buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                done = -1;
                break;
            }
            done += put;
        }
        if (got < 0 || done < 0) {
            *error = Reason(QFile::decodeName(name), errno);
            ::unlinkat(to, staging.c_str(), 0);
            return -1;
        }
    }
    if (::renameat(to, staging.c_str(), to, name) != 0) {
        *error = Reason(QFile::decodeName(name), errno);
        ::unlinkat(to, staging.c_str(), 0);
        return -1;
    }
    return 1;
}

}  // namespace

bool KeepProcessFilesOffDisks(QString* error)
{
    QString failures;
    const auto folder = [&](const std::string& made, const std::string& reason) {
        if (made.empty())
            failures += (failures.isEmpty() ? QString() : QStringLiteral("; ")) + QString::fromStdString(reason);
        return QByteArray::fromStdString(made);
    };
    std::string reason;
    if (!platform::app::KeepTemporaryFoldersInMemory(&reason))
        folder(std::string(), reason);
    if (::geteuid() == 0) {
        const QByteArray cache = folder(platform::app::PrivateOrDetachedSubfolder("cache", &reason), reason);
        if (!cache.isEmpty())
            qputenv("XDG_CACHE_HOME", cache);
        // Qt's own settings ("QtProject": the file dialog's visited folders and sidebar).
        // The program's preferences are files of the login user's, named in full
        // (UserSettings.h), and are not affected.
        const QByteArray settings = folder(platform::app::PrivateOrDetachedSubfolder("settings", &reason), reason);
        if (!settings.isEmpty()) {
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QFile::decodeName(settings));
            QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QFile::decodeName(settings));
        }
    }
    if (error != nullptr)
        *error = failures;
    return failures.isEmpty();
}

QString LogFolderForRun(const QString& appFolder)
{
    if (::geteuid() != 0) {
        const QString folder = appFolder + QStringLiteral("/Log");
        return QDir().mkpath(folder) ? folder : QString();
    }
    const std::string name = platform::app::RuntimeLogFolderName(QFile::encodeName(appFolder).toStdString());
    std::string reason;
    const QByteArray folder = QByteArray::fromStdString(platform::app::PrivateOrDetachedSubfolder(name, &reason));
    // Without a folder in memory the engine keeps no log file either: its own default
    // is the working directory, the bundle, which may lie on a disk being scanned.
    qputenv("TARNWELL_LOG_FOLDER", folder);
    if (folder.isEmpty())
        return QString();
    return QFile::decodeName(folder);
}

bool TakeBackLogFolder(const QString& appFolder, QString* error)
{
    const QByteArray path = QFile::encodeName(appFolder + QStringLiteral("/Log"));
    const Fd fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        // Missing, or a link or file in its place: nothing of ours to take back.
        if (errno == ENOENT || errno == ELOOP || errno == ENOTDIR)
            return true;
        if (error != nullptr)
            *error = Reason(QFile::decodeName(path), errno);
        return false;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) {
        if (error != nullptr)
            *error = Reason(QFile::decodeName(path), errno);
        return false;
    }
    const uid_t me = ::geteuid();
    if (st.st_uid == me && st.st_gid == ::getegid() && (st.st_mode & 022) == 0)
        return true;
    if (::fchown(fd.get(), me, ::getegid()) != 0 || ::fchmod(fd.get(), st.st_mode & 0755) != 0) {
        if (error != nullptr)
            *error = Reason(QFile::decodeName(path), errno);
        return false;
    }
    return true;
}

void SetLogCopyPermission(LogCopyPermission permission)
{
    QMutexLocker locker(&g_permissionLock);
    g_permission = std::move(permission);
}

int CopyLogsToBundle(const QString& runFolder, const QString& appFolder, QString* error)
{
    QString reason;
    if (error == nullptr)
        error = &reason;
    const QString target = appFolder + QStringLiteral("/Log");
    if (runFolder.isEmpty() || QDir(runFolder).absolutePath() == QDir(target).absolutePath())
        return 0;
    LogCopyPermission permission;
    {
        QMutexLocker locker(&g_permissionLock);
        permission = g_permission;
    }
    if (!permission || !permission(target))
        return 0;

    const QByteArray targetPath = QFile::encodeName(target);
    if (::mkdir(targetPath.constData(), 0755) != 0 && errno != EEXIST) {
        *error = Reason(target, errno);
        return -1;
    }
    const Fd to(::open(targetPath.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (to.get() < 0 || ::fstat(to.get(), &st) != 0) {
        *error = Reason(target, errno);
        return -1;
    }
    // Taken back at start: a folder someone else could still change gets nothing.
    if (st.st_uid != ::geteuid() || (st.st_mode & 022) != 0) {
        *error = target + QStringLiteral(": writable by someone else");
        return -1;
    }
    const int fromFd = ::open(QFile::encodeName(runFolder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR* from = fromFd >= 0 ? ::fdopendir(fromFd) : nullptr;
    if (from == nullptr) {
        *error = Reason(runFolder, errno);
        if (fromFd >= 0)
            ::close(fromFd);
        return -1;
    }
    int copied = 0;
    bool failed = false;
    while (const dirent* entry = ::readdir(from)) {
        if (entry->d_name[0] == '.')
            continue;
        const int one = CopyOne(::dirfd(from), to.get(), entry->d_name, error);
        if (one < 0)
            failed = true;
        else
            copied += one;
    }
    ::closedir(from);
    return failed ? -1 : copied;
}

}  // namespace RootFiles
