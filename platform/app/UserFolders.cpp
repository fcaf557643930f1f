/*
 * Works out which person the program acts for and where their home and preferences lie, and makes
 * files and folders belong to them. Answers come first from overrides held in globals, then from
 * the session's login name and the account database. Both hand-over calls get the uid and gid from
 * ConsoleUserIds and pass them to HandOver, a recursive walk that works on descriptors relative to
 * an open parent. MakeUserFolder sends paths below the home to MakeUserFolderBelowHome and leaves
 * other paths to Qt.
 */
#include "UserFolders.h"

#include "ExecutablePath.h"
#include "SystemFacts.h"
#include "UserFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace platform {

namespace {

QString gApplicationDir;
QString gConsoleHome;
bool gConsoleUserSet = false;
bool gNoConsoleUser = false;
uid_t gConsoleUid = 0;
gid_t gConsoleGid = 0;

// A save folder a few hundred levels deep is already absurd; the bound keeps a
// hostile tree from using up the process's file descriptors.
constexpr int kMaxDepth = 256;

bool HandOver(int dirfd, const char* name, uid_t uid, gid_t gid, bool recursive, int depth)
{
    struct stat st;
    if (fstatat(dirfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    const bool isDir = S_ISDIR(st.st_mode);
    if (!isDir && !S_ISREG(st.st_mode)) {
        // Links, sockets, pipes and device nodes: the entry itself changes hands, its
        // target (or device) is never touched.
        return fchownat(dirfd, name, uid, gid, AT_SYMLINK_NOFOLLOW) == 0;
    }

    // O_NONBLOCK keeps the open from hanging should a pipe have taken the name since the fstatat,
    // and O_DIRECTORY makes it fail if a folder has become something else.
    const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (isDir ? O_DIRECTORY : 0);
    const int fd = openat(dirfd, name, flags);
    if (fd < 0)
        return false;
    struct stat now;
    // The name is looked up twice, so device and inode must agree; an entry swapped in between is
    // left unchanged and counts as a failure.
    bool ok = fstat(fd, &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino;
    if (ok) {
        ok = fchown(fd, uid, gid) == 0;
        // Owner permissions only: the owner may read and write (and enter a folder),
        // an owner's execute bit stays; group, others and the special bits go.
        const mode_t mode = (now.st_mode & S_IXUSR) | S_IRUSR | S_IWUSR | (isDir ? S_IXUSR : 0);
        // A file at 0644 ends at 0600, one at 0755 at 0700; a mode that already fits is not
        // written again.
        if ((now.st_mode & 07777) != mode && fchmod(fd, mode) != 0)
            ok = false;
    }
    if (ok && isDir && recursive) {
        // A folder at depth 256 is itself handed over, but its contents are not, and the result is
        // a failure.
        if (depth >= kMaxDepth) {
            ok = false;
        } else {
            // closedir closes the descriptor it works on, while fd must stay open as the base for
            // the entries below, so the listing gets a duplicate.
            const int listFd = dup(fd);
            DIR* dir = listFd >= 0 ? fdopendir(listFd) : nullptr;
            if (dir == nullptr) {
                if (listFd >= 0)
                    close(listFd);
                ok = false;
            } else {
                while (struct dirent* entry = readdir(dir)) {
                    if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
                        continue;
                    // One failed entry marks the whole result, but its siblings are still handed
                    // over.
                    if (!HandOver(fd, entry->d_name, uid, gid, true, depth + 1))
                        ok = false;
                }
                closedir(dir);
            }
        }
    }
    close(fd);
    return ok;
}

bool UnderFolder(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString base = QDir::cleanPath(folder);
    const QString clean = QDir::cleanPath(path);
    // The added slash keeps /home/ab from counting as below /home/a.
    return clean == base || clean.startsWith(base + QLatin1Char('/'));
}

}  // namespace

QString ApplicationDir()
{
    if (!gApplicationDir.isEmpty())
        return gApplicationDir;
    return QString::fromStdString(app::ExecutableFolder());
}

void SetApplicationDirForTests(const QString& dir) { gApplicationDir = dir; }

bool ConsoleUserIds(uid_t* uid, gid_t* gid)
{
    if (gNoConsoleUser)
        return false;
    if (gConsoleUserSet) {
        *uid = gConsoleUid;
        *gid = gConsoleGid;
        return true;
    }
    // Every file a save makes asks for the login user: the account database is read
    // once per login name, not once per file.
    static std::mutex mutex;
    static bool known = false, found = false;
    static std::string name;
    static Account account;
    const std::string now = LoginUserName();
    std::lock_guard<std::mutex> lock(mutex);
    // A failed lookup is remembered too, and is tried again only when the login name changes.
    if (!known || now != name) {
        found = LookUpAccount(now, &account);
        name = now;
        known = true;
    }
    if (!found)
        return false;
    *uid = account.uid;
    *gid = account.gid;
    return true;
}

void SetConsoleUserForTests(uid_t uid, gid_t gid)
{
    gConsoleUserSet = true;
    gNoConsoleUser = false;
    gConsoleUid = uid;
    gConsoleGid = gid;
}

void SetNoConsoleUserForTests()
{
    gConsoleUserSet = false;
    gNoConsoleUser = true;
}

void ClearConsoleUserForTests()
{
    gConsoleUserSet = false;
    gNoConsoleUser = false;
}

QString ConsoleHome()
{
    if (!gConsoleHome.isEmpty())
        return gConsoleHome;
    const std::string home = UserHomeDir(LoginUserName());
    if (!home.empty())
        return QString::fromStdString(home);
    return QDir::homePath();
}

void SetConsoleHomeForTests(const QString& home) { gConsoleHome = home; }

QString PreferencesDir() { return ConsoleHome() + QLatin1Char('/') + PreferencesRelativeDir(); }

QString PreferencesRelativeDir() { return QStringLiteral(".config/Ostrel"); }

int HandToConsoleUser(const QString& path, bool recursive)
{
    uid_t uid = 0;
    gid_t gid = 0;
    if (path.isEmpty() || !ConsoleUserIds(&uid, &gid))
        return 1;
    const QByteArray native = QFile::encodeName(path);
    return HandOver(AT_FDCWD, native.constData(), uid, gid, recursive, 0) ? 0 : 1;
}

int HandToConsoleUserAt(int folderFd, bool recursive)
{
    uid_t uid = 0;
    gid_t gid = 0;
    if (folderFd < 0 || !ConsoleUserIds(&uid, &gid))
        return 1;
    // Looking up "." from the descriptor reaches the open folder itself, whatever its path names
    // by now; a descriptor of a plain file fails here.
    return HandOver(folderFd, ".", uid, gid, recursive, 0) ? 0 : 1;
}

bool MakeUserFolder(const QString& dir)
{
    const QString home = QDir::cleanPath(ConsoleHome());
    const QString clean = QDir::cleanPath(dir);
    if (clean == home)
        return QFileInfo(home).isDir();
    // With home /home/u (7 characters), /home/u/a/b is cut at 8 and passes on a/b, relative to the
    // home.
    if (UnderFolder(clean, home))
        return MakeUserFolderBelowHome(clean.mid(home.size() + 1));
    return QDir().mkpath(dir);
}

}  // namespace platform
