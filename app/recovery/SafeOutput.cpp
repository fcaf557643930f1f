#include "SafeOutput.h"

#include "LoginUserRights.h"
#include "UserFolders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace SafeOutput {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    if (this != &other)
        Reset(other.Release());
    return *this;
}

int UniqueFd::Release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

int UniqueFd::Reset(int fd)
{
    int result = 0;
    if (m_fd >= 0)
        result = close(m_fd);
    m_fd = fd;
    return result;
}

namespace {

std::atomic<long long> gCreateAttempts{0};
std::function<HandOverResult(const QString&)> gHandOverForTests;
std::function<void(FreshFolderStep, int, const QString&)> gFreshFolderStepForTests;

// Whether the file system of the open folder keeps no owners of its own: every entry shows
// the owner it was mounted for (FAT, exFAT, NTFS through the kernel, FUSE mounts, SMB
// shares), whoever made it.
bool KeepsNoOwners(int fd)
{
    struct statfs volume;
    if (fstatfs(fd, &volume) != 0)
        return false;
    switch (static_cast<unsigned long>(volume.f_type)) {
    case 0x4d44UL:       // FAT
    case 0x2011bab0UL:   // exFAT
    case 0x7366746eUL:   // NTFS (ntfs3)
    case 0x5346544eUL:   // NTFS (ntfs)
    case 0x65735546UL:   // FUSE
    case 0x517bUL:       // SMB
    case 0xff534d42UL:   // CIFS
    case 0xfe534d42UL:   // SMB2
        return true;
    default:
        return false;
    }
}

// Whether the open folder holds no entry but "." and "..".
bool IsEmptyFolder(int fd)
{
    const int listFd = openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return false;
    DIR* dir = fdopendir(listFd);
    if (dir == nullptr) {
        close(listFd);
        return false;
    }
    bool empty = true;
    errno = 0;
    while (const struct dirent* entry = readdir(dir)) {
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0) {
            empty = false;
            break;
        }
    }
    if (empty && errno != 0)
        empty = false;
    closedir(dir);
    return empty;
}

QByteArray Native(const QString& text)
{
    return QFile::encodeName(text);
}

int ClampNameMax(long value)
{
    if (value <= 0 || value > kDefaultNameMax)
        return kDefaultNameMax;
    return static_cast<int>(value);
}

bool AllDots(const QString& text)
{
    for (QChar ch : text) {
        if (ch != QLatin1Char('.'))
            return false;
    }
    return true;
}

// The length in UTF-16 units of the code point that starts at i.
int UnitsAt(const QString& text, int i)
{
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return 2;
    return 1;
}

// The path with "." and ".." removed textually and its links resolved as far as it
// exists: the longest existing part goes through realpath(), the rest is appended.
QString Resolve(const QString& path)
{
    const QString clean = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    QString existing = clean;
    QString rest;
    for (;;) {
        struct stat st;
        if (lstat(Native(existing).constData(), &st) == 0)
            break;
        const int slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0) {
            rest = existing.mid(1) + (rest.isEmpty() ? QString() : QLatin1String("/") + rest);
            existing = QStringLiteral("/");
            break;
        }
        rest = existing.mid(slash + 1) + (rest.isEmpty() ? QString() : QLatin1String("/") + rest);
        existing = existing.left(slash);
    }
    char* real = realpath(Native(existing).constData(), nullptr);
    if (!real)
        return QString();
    QString resolved = QFile::decodeName(real);
    free(real);
    if (!rest.isEmpty())
        resolved = (resolved == QLatin1String("/") ? QString() : resolved) + QLatin1Char('/') + rest;
    return resolved;
}

bool Below(const QString& root, const QString& path)
{
    if (root.isEmpty() || path.isEmpty())
        return false;
    if (root == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

}  // namespace

int NameMaxBytes(int dirFd)
{
    if (dirFd < 0)
        return kDefaultNameMax;
    return ClampNameMax(fpathconf(dirFd, _PC_NAME_MAX));
}

int NameMaxBytes(const QString& folder)
{
    if (folder.isEmpty())
        return kDefaultNameMax;
    return ClampNameMax(pathconf(Native(folder).constData(), _PC_NAME_MAX));
}

int Utf8Length(const QString& text)
{
    return text.toUtf8().size();
}

QString CapUtf8(const QString& text, int maxBytes)
{
    if (maxBytes <= 0)
        return QString();
    if (Utf8Length(text) <= maxBytes)
        return text;
    int bytes = 0;
    int i = 0;
    while (i < text.size()) {
        const int units = UnitsAt(text, i);
        const int size = QStringView(text).mid(i, units).toUtf8().size();
        if (bytes + size > maxBytes)
            break;
        bytes += size;
        i += units;
    }
    return text.left(i);
}

QString SafeName(const QString& name, int maxBytes)
{
    if (maxBytes < 2)
        maxBytes = 2;
    QString safe = name;
    safe.replace(QLatin1Char('/'), QLatin1Char('_'));
    safe.replace(QChar(0), QLatin1Char('_'));
    if (AllDots(safe))
        safe.prepend(QLatin1Char('_'));
    safe = CapUtf8(safe, maxBytes);
    // Cutting may leave dots only ("..x" cut to two bytes).
    if (AllDots(safe))
        safe = QLatin1Char('_') + CapUtf8(safe, maxBytes - 1);
    return safe;
}

bool IsSafeName(const QString& name, int maxBytes)
{
    return !name.isEmpty() && !AllDots(name) && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) &&
           Utf8Length(name) <= maxBytes;
}

void TrimPoint(QString& path)
{
    const QString slashDot = QStringLiteral("/.");
    while (path.contains(slashDot))
        path.replace(slashDot, QStringLiteral("/"));
}

QString TrimLeadingDots(const QString& name)
{
    QString path = QLatin1Char('/') + name;
    TrimPoint(path);
    return path.mid(1);
}

QString NumberedName(const QString& name, int number, int maxBytes)
{
    if (maxBytes < 2)
        maxBytes = 2;
    // The numbering works on the safe form, so neither part can carry a "/".
    const QString safe = SafeName(name, INT_MAX);
    const QString tag = QLatin1Char('_') + QString::number(number);
    const int dot = safe.lastIndexOf(QLatin1Char('.'));
    QString base = dot < 0 ? safe : safe.left(dot);
    QString tail = tag;
    if (dot >= 0) {
        // A suffix too long to leave room for the number and one byte of base is cut.
        const QString suffix = CapUtf8(safe.mid(dot + 1), maxBytes - Utf8Length(tag) - 2);
        tail = tag + QLatin1Char('.') + suffix;
    }
    base = CapUtf8(base, maxBytes - Utf8Length(tail));
    QString result = base + tail;
    if (!IsSafeName(result, maxBytes))
        result = SafeName(result, maxBytes);
    return result;
}

QString DatedFolderName(const QDateTime& when)
{
    const QString name = QObject::tr("Fennick ") + when.toString(QStringLiteral("yyyy-MM-dd")) + QObject::tr(" at ") +
                         when.toString(QStringLiteral("hh.mm.ss"));
    return SafeName(name);
}

QString DatedOutputFolder(const QString& chosen, const QDateTime& when)
{
    QString folder = chosen + QLatin1Char('/') + DatedFolderName(when);
    while (folder.contains(QStringLiteral("//")))
        folder.replace(QStringLiteral("//"), QStringLiteral("/"));
    return folder;
}

QStringList SafeComponents(const QString& relative, int maxBytes)
{
    QString path = QLatin1Char('/') + relative;
    path.replace(QChar(0), QLatin1Char('_'));
    TrimPoint(path);
    QStringList components;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        components << SafeName(part, maxBytes);
    return components;
}

bool IsInside(const QString& root, const QString& path)
{
    if (root.isEmpty() || path.isEmpty())
        return false;
    auto absolute = [](const QString& p) {
        return QDir::cleanPath(QDir::isAbsolutePath(p) ? p : QDir::current().absoluteFilePath(p));
    };
    if (!Below(absolute(root), absolute(path)))
        return false;
    return Below(Resolve(root), Resolve(path));
}

UniqueFd OpenOutputFolder(const QString& folder)
{
    platform::LoginUserRights rights;   // errno is EPERM when they cannot be taken
    if (!rights.Ok())
        return UniqueFd();
    const QString clean = QDir::cleanPath(folder);
    if (clean.isEmpty()) {
        errno = ENOENT;
        return UniqueFd();
    }
    if (!QDir().mkpath(clean)) {
        const int error = errno != 0 ? errno : EACCES;
        // A file where a folder of the path should be makes mkdir answer "exists"; the
        // folder's own lookup tells the reason a user can act on ("not a folder").
        UniqueFd there(open(Native(clean).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        errno = !there.Valid() && errno != ENOENT ? errno : error;
        return UniqueFd();
    }
    if (clean == QLatin1String("/"))
        return UniqueFd(open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const QFileInfo info(clean);
    // Only searched, never listed: a parent the user may enter but not read will do.
    UniqueFd parent(open(Native(info.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!parent.Valid())
        return UniqueFd();
    return UniqueFd(openat(parent.Get(), Native(info.fileName()).constData(),
                           O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

namespace {

// Makes the new folder for one save in the open folder `parentFd` (see CreateFreshFolder).
UniqueFd FreshFolderIn(int parentFd, const QString& name, QString* madeName, mode_t mode)
{
    const int maxBytes = NameMaxBytes(parentFd);
    for (int n = 0; n <= kMaxClashNumber; ++n) {
        // The numbered forms keep the whole name (a dated name holds dots that are no
        // suffix) and shorten it only where the number would not fit.
        const QString tag = n == 0 ? QString() : QLatin1Char('_') + QString::number(n);
        const QString candidate = CapUtf8(name, maxBytes - Utf8Length(tag)) + tag;
        const QByteArray native = Native(candidate);
        if (gFreshFolderStepForTests)
            gFreshFolderStepForTests(FreshFolderStep::BeforeMaking, parentFd, candidate);
        // Only a folder this call has made counts: a name taken by anything (a folder of
        // an earlier save, one planted by somebody, the user's own) goes on to the next.
        if (mkdirat(parentFd, native.constData(), mode) != 0) {
            if (errno == EEXIST)
                continue;
            return UniqueFd();
        }
        if (gFreshFolderStepForTests)
            gFreshFolderStepForTests(FreshFolderStep::AfterMaking, parentFd, candidate);
        UniqueFd folder(openat(parentFd, native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat st;
        struct stat above;
        if (!folder.Valid() || fstat(folder.Get(), &st) != 0 || fstat(parentFd, &above) != 0)
            return UniqueFd();
        // The folder opened must still be the one just made: a folder, the maker's own,
        // and empty. Somebody who may write the parent can rename a folder of theirs over
        // the new one between making and opening it; that folder is theirs (the parent's
        // owner's, say) or holds something already, and is refused. Only on a volume that
        // keeps no owners (FAT, exFAT, FUSE) does every entry show the owner the volume
        // was mounted for, as the parent does.
        const bool owned = st.st_uid == platform::CurrentFileSystemUid() ||
                           (st.st_uid == above.st_uid && KeepsNoOwners(folder.Get()));
        if (!S_ISDIR(st.st_mode) || !owned || !IsEmptyFolder(folder.Get())) {
            errno = EEXIST;
            return UniqueFd();
        }
        if (madeName)
            *madeName = candidate;
        return folder;
    }
    errno = EEXIST;
    return UniqueFd();
}

}  // namespace

UniqueFd CreateFreshFolder(const QString& path, QString* madePath, mode_t mode)
{
    platform::LoginUserRights rights;   // errno is EPERM when they cannot be taken
    if (!rights.Ok())
        return UniqueFd();
    const QString clean = QDir::cleanPath(path);
    const QFileInfo info(clean);
    const QString name = info.fileName();
    if (clean.isEmpty() || name.isEmpty() || !IsSafeName(name, INT_MAX)) {
        errno = EINVAL;
        return UniqueFd();
    }
    UniqueFd parent = OpenOutputFolder(info.path());
    if (!parent.Valid())
        return UniqueFd();
    QString candidate;
    UniqueFd folder = FreshFolderIn(parent.Get(), name, &candidate, mode);
    if (folder.Valid() && madePath)
        *madePath = (info.path() == QLatin1String("/") ? QString() : info.path()) + QLatin1Char('/') + candidate;
    return folder;
}

UniqueFd CreateFreshFolderIn(const OutputPlace& place, const QString& name, QString* madeName, mode_t mode)
{
    platform::LoginUserRights rights;   // errno is EPERM when they cannot be taken
    if (!rights.Ok())
        return UniqueFd();
    if (!place.folder.Valid()) {
        errno = EBADF;
        return UniqueFd();
    }
    if (name.isEmpty() || !IsSafeName(name, INT_MAX)) {
        errno = EINVAL;
        return UniqueFd();
    }
    // Every step is one safe name opened with O_NOFOLLOW from the folder before it, so
    // no link anywhere below the kept folder is followed and nothing leads out of it.
    const UniqueFd parent = OpenFolderBelow(place.folder.Get(), place.below, true);
    if (!parent.Valid())
        return UniqueFd();
    return FreshFolderIn(parent.Get(), name, madeName, mode);
}

QString NewFolderPathIn(const QString& parent, const QString& name)
{
    platform::LoginUserRights rights;   // errno is EPERM when they cannot be taken
    if (!rights.Ok())
        return QString();
    const UniqueFd folder(open(Native(parent).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid())
        return QString();
    if (!IsSafeName(name, INT_MAX)) {
        errno = EINVAL;
        return QString();
    }
    if (Utf8Length(name) > NameMaxBytes(folder.Get())) {
        errno = ENAMETOOLONG;
        return QString();
    }
    struct stat st;
    if (fstatat(folder.Get(), Native(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return QString();
    }
    if (errno != ENOENT)
        return QString();
    const QString clean = QDir::cleanPath(parent);
    return (clean == QLatin1String("/") ? QString() : clean) + QLatin1Char('/') + name;
}

UniqueFd OpenFolderBelow(int rootFd, const QStringList& components, bool create, mode_t mode)
{
    platform::LoginUserRights rights;   // errno is EPERM when they cannot be taken
    if (!rights.Ok())
        return UniqueFd();
    UniqueFd current(fcntl(rootFd, F_DUPFD_CLOEXEC, 0));
    if (!current.Valid())
        return UniqueFd();
    for (const QString& component : components) {
        if (!IsSafeName(component, INT_MAX)) {
            errno = EINVAL;
            return UniqueFd();
        }
        const QByteArray name = Native(component);
        if (create && mkdirat(current.Get(), name.constData(), mode) != 0 && errno != EEXIST)
            return UniqueFd();
        UniqueFd next(openat(current.Get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.Valid())
            return UniqueFd();
        current = std::move(next);
    }
    return current;
}

QString ClashNumbers::Key(const struct stat& folder, const QString& first, const QString& numbered)
{
    return QStringLiteral("%1:%2/").arg(static_cast<qulonglong>(folder.st_dev)).arg(static_cast<qulonglong>(folder.st_ino)) +
           first + QChar(0) + numbered;
}

int ClashNumbers::Next(const struct stat& folder, const QString& first, const QString& numbered) const
{
    return m_next.value(Key(folder, first, numbered), 0);
}

void ClashNumbers::Used(const struct stat& folder, const QString& first, const QString& numbered, int number)
{
    m_next.insert(Key(folder, first, numbered), number + 1);
}

UniqueFd CreateUniqueFile(int dirFd, const QString& first, const QString& numbered, QString* usedName,
                          struct stat* made, mode_t mode, ClashNumbers* clashes)
{
    platform::LoginUserRights rights;   // errno is EPERM when they cannot be taken
    if (!rights.Ok())
        return UniqueFd();
    const int maxBytes = NameMaxBytes(dirFd);
    struct stat folder {};
    if (clashes && fstat(dirFd, &folder) != 0)
        clashes = nullptr;
    for (int n = clashes ? clashes->Next(folder, first, numbered) : 0; n <= kMaxClashNumber; ++n) {
        const QString candidate = n == 0 ? SafeName(first, maxBytes) : NumberedName(numbered, n, maxBytes);
        ++gCreateAttempts;
        UniqueFd fd(openat(dirFd, Native(candidate).constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!fd.Valid()) {
            if (errno == EEXIST)
                continue;
            return UniqueFd();
        }
        if (made && fstat(fd.Get(), made) != 0)
            return UniqueFd();
        if (clashes)
            clashes->Used(folder, first, numbered, n);
        if (usedName)
            *usedName = candidate;
        return fd;
    }
    errno = EEXIST;
    return UniqueFd();
}

long long CreateAttempts()
{
    return gCreateAttempts.load();
}

bool RemoveIfSame(int dirFd, const QString& name, const struct stat& made)
{
    platform::LoginUserRights rights;   // errno is EPERM when they cannot be taken
    if (!rights.Ok())
        return false;
    const QByteArray native = Native(name);
    struct stat now;
    if (fstatat(dirFd, native.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (now.st_dev != made.st_dev || now.st_ino != made.st_ino)
        return false;
    return unlinkat(dirFd, native.constData(), 0) == 0;
}

namespace {

// A save folder a few hundred levels deep is already absurd; the bound keeps a hostile
// tree from using up the descriptors.
constexpr int kMaxOpenDepth = 256;

// Opens the entry below the open folder for reading, with the calling thread's rights,
// and for a folder lists it and goes on below; links and special files are no saved
// files and are never opened.
bool OpensBelow(int dirFd, const char* name, int depth)
{
    struct stat st;
    if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    const bool isDir = S_ISDIR(st.st_mode);
    if (!isDir && !S_ISREG(st.st_mode))
        return true;
    UniqueFd fd(openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (isDir ? O_DIRECTORY : 0)));
    if (!fd.Valid())
        return false;
    if (!isDir)
        return true;
    // Listing takes read permission, looking inside takes search permission: "." is
    // looked up through the folder, so a folder the user may list but not enter fails.
    UniqueFd inside(openat(fd.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!inside.Valid() || depth >= kMaxOpenDepth)
        return false;
    DIR* dir = fdopendir(inside.Release());
    if (dir == nullptr)
        return false;
    bool ok = true;
    while (ok) {
        errno = 0;
        const struct dirent* entry = readdir(dir);
        if (entry == nullptr) {
            ok = errno == 0;
            break;
        }
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
            continue;
        ok = OpensBelow(dirfd(dir), entry->d_name, depth + 1);
    }
    closedir(dir);
    return ok;
}

}  // namespace

bool LoginUserCanOpenAll(const QString& folder)
{
    platform::LoginUserRights rights;
    if (!rights.Ok() || folder.isEmpty())
        return false;
    return OpensBelow(AT_FDCWD, Native(folder).constData(), 0);
}

bool LoginUserCanOpenAll(int folderFd)
{
    platform::LoginUserRights rights;
    if (!rights.Ok() || folderFd < 0)
        return false;
    return OpensBelow(folderFd, ".", 0);
}

namespace {

// The hand-over of the folder at `path`, or of the open folder `folderFd` when it is valid.
HandOverResult HandOverTo(const QString& path, int folderFd)
{
    if (gHandOverForTests)
        return gHandOverForTests(path);
    uid_t uid = 0;
    gid_t gid = 0;
    if (!platform::ConsoleUserIds(&uid, &gid))
        return NoLoginUser;
    // The save made everything with the login user's rights already; the walk only
    // confirms it, with those same rights, so whatever the user may have put into the
    // folder meanwhile is never changed by root.
    platform::LoginUserRights rights;   // errno is EPERM when they cannot be taken
    if (!rights.Ok())
        return HandOverFailed;
    if ((folderFd >= 0 ? platform::HandToConsoleUserAt(folderFd, true) : platform::HandToConsoleUser(path, true)) == 0)
        return HandedOver;
    // A file system without owners (exFAT, FAT, most FUSE mounts) refuses the owner and
    // the mode, and yet the user may open everything on it: only files the user cannot
    // open make a failed hand-over.
    return (folderFd >= 0 ? LoginUserCanOpenAll(folderFd) : LoginUserCanOpenAll(path)) ? HandedOver : HandOverFailed;
}

}  // namespace

HandOverResult HandToLoginUser(const QString& folder)
{
    return HandOverTo(folder, -1);
}

HandOverResult HandToLoginUser(int folderFd, const QString& shown)
{
    if (folderFd < 0 && !gHandOverForTests)
        return HandOverFailed;
    return HandOverTo(shown, folderFd);
}

QString HandOverFailedText()
{
    return QObject::tr("The recovered files could not be given to your user account. You may need administrator "
                       "rights to open \"%1\".");
}

void SetHandOverForTests(std::function<HandOverResult(const QString&)> handOver)
{
    gHandOverForTests = std::move(handOver);
}

void SetFreshFolderStepForTests(std::function<void(FreshFolderStep, int, const QString&)> step)
{
    gFreshFolderStepForTests = std::move(step);
}

namespace {

bool SetTimes(int dirFd, const char* name, qint64 seconds, int flags)
{
    if (dirFd < 0 || seconds <= 0)
        return false;
    platform::LoginUserRights rights;
    if (!rights.Ok())
        return false;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(seconds);
    times[1].tv_nsec = 0;
    return (name == nullptr ? futimens(dirFd, times) : utimensat(dirFd, name, times, flags)) == 0;
}

}  // namespace

bool SetModifiedTime(int fd, qint64 seconds)
{
    return SetTimes(fd, nullptr, seconds, 0);
}

bool SetModifiedTime(int dirFd, const QString& name, qint64 seconds)
{
    return SetTimes(dirFd, Native(name).constData(), seconds, AT_SYMLINK_NOFOLLOW);
}

bool WriteAll(int fd, const char* data, size_t length)
{
    while (length > 0) {
        const ssize_t written = write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace SafeOutput
