/*
 * Turns a found file's record into a readable descriptor of the file still on its mounted volume,
 * or an invalid one when a check fails. Open takes the mount point from the disk lookup,
 * ComponentsBelowVolume cuts the recorded path into names, OpenBeneath resolves them below the
 * mount point, and InodeIsRecord compares the result with the record's id. Resolution goes through
 * openat2 or a component walk; both yield an O_PATH descriptor that is checked before the file is
 * opened for reading.
 */
#include "LiveOrigin.h"

#include "CLogFennick.h"
#include "Disks.h"
#include "EngineText.h"

#include <QByteArray>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

using SafeOutput::UniqueFd;

namespace LiveOrigin {

namespace {

std::atomic<bool> gWalkOnly{false};

// The NTFS record number in an engine id (the top 16 bits hold the sequence number).
constexpr unsigned long long kNtfsRecordMask = 0xFFFFFFFFFFFFull;

// A NUL is refused because the name ends up as a C string: "a", NUL, "b" would open "a".
bool OrdinaryName(const QString& component)
{
    return !component.isEmpty() && component != QLatin1String(".") && component != QLatin1String("..") &&
           !component.contains(QLatin1Char('/')) && !component.contains(QChar(0));
}

// An O_PATH descriptor of the file, or invalid; `tried` is false when the kernel does
// not have openat2 (or a filter refuses it), so the walk has to do.
UniqueFd PathByOpenat2(int rootFd, const QByteArray& relative, bool* tried)
{
    *tried = false;
#ifdef SYS_openat2
    // The empty braces zero the whole struct; openat2 rejects a call whose mode is not zero when
    // no file is being created.
    struct open_how how {};
    how.flags = O_PATH | O_NOFOLLOW | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | RESOLVE_NO_XDEV;
    const long fd = syscall(SYS_openat2, rootFd, relative.constData(), &how, sizeof how);
    // Other errors, such as ENOENT or ELOOP, are real answers: `tried` becomes true and the walk
    // does not repeat the lookup.
    if (fd < 0 && (errno == ENOSYS || errno == EPERM))
        return UniqueFd();
    *tried = true;
    return UniqueFd(static_cast<int>(fd));
#else
    (void)rootFd;
    (void)relative;
    return UniqueFd();
#endif
}

// The same by hand: one O_NOFOLLOW open per component, each on the root's device.
UniqueFd PathByWalk(int rootFd, const QStringList& components, dev_t device)
{
    // Works on a duplicate, since each step closes the descriptor it replaces and rootFd belongs
    // to the caller.
    UniqueFd current(fcntl(rootFd, F_DUPFD_CLOEXEC, 0));
    for (int i = 0; current.Valid() && i < components.size(); ++i) {
        const bool last = i + 1 == components.size();
        const QByteArray name = QFile::encodeName(components.at(i));
        // For a/b/c, "a" and "b" must be folders, so a link there fails. A link as the last name
        // still opens as the link itself and is left to OpenBeneath's regular-file test.
        UniqueFd next(openat(current.Get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC | (last ? 0 : O_DIRECTORY)));
        struct stat st;
        // A changed device number means that the name crossed onto another file system.
        if (!next.Valid() || fstat(next.Get(), &st) != 0 || st.st_dev != device)
            return UniqueFd();
        current = std::move(next);
    }
    return current;
}

}  // namespace

void SetWalkOnlyForTests(bool walkOnly) { gWalkOnly.store(walkOnly); }

UniqueFd OpenBeneath(int rootFd, const QStringList& components, struct stat* st)
{
    struct stat root;
    if (rootFd < 0 || components.isEmpty() || fstat(rootFd, &root) != 0)
        return UniqueFd();
    // Checked before joining, so that the joined text splits into exactly these names.
    for (const QString& component : components) {
        if (!OrdinaryName(component))
            return UniqueFd();
    }
    bool tried = false;
    UniqueFd path;
    if (!gWalkOnly.load())
        path = PathByOpenat2(rootFd, QFile::encodeName(components.join(QLatin1Char('/'))), &tried);
    if (!tried)
        path = PathByWalk(rootFd, components, root.st_dev);
    struct stat found;
    if (!path.Valid() || fstat(path.Get(), &found) != 0 || !S_ISREG(found.st_mode) || found.st_dev != root.st_dev)
        return UniqueFd();
    // Only now, with a regular file in hand, is it opened for reading: the same inode,
    // through the descriptor, never by its name again.
    char self[64];
    // An O_PATH descriptor cannot be read from. The /proc entry is itself a link, so O_NOFOLLOW
    // would make this open fail.
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", path.Get());
    UniqueFd file(open(self, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat now;
    if (!file.Valid() || fstat(file.Get(), &now) != 0 || now.st_dev != found.st_dev || now.st_ino != found.st_ino)
        return UniqueFd();
    // Written on success only; callers must test the descriptor before using the status.
    if (st)
        *st = now;
    return file;
}

QStringList ComponentsBelowVolume(const QString& originPath, const QString& volumeName)
{
    if (!originPath.startsWith(volumeName))
        return QStringList();
    // With volume "DATA", "DATA/docs/a.txt" gives "docs" and "a.txt", while "DATA2/a.txt" leaves
    // "2/a.txt" and is refused for lacking the slash.
    const QString rest = originPath.mid(volumeName.size());
    if (!rest.startsWith(QLatin1Char('/')))
        return QStringList();
    const QStringList components = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& component : components) {
        if (!OrdinaryName(component))
            return QStringList();
    }
    return components;
}

bool InodeIsRecord(const std::string& volumeKind, ino_t inode, long long fileId)
{
    // Id 0x0005000000000027 masks to 0x27, so it matches inode 39. A negative id matches nothing.
    if (volumeKind == "ntfs")
        return fileId >= 0 && static_cast<unsigned long long>(inode) ==
                                  (static_cast<unsigned long long>(fileId) & kNtfsRecordMask);
    return false;
}

UniqueFd Open(IPartition* partition, IFileInfo* record, QString* path)
{
    const STPartitionInfo* info = partition ? partition->GetPartitionInfo() : nullptr;
    if (info == nullptr || record == nullptr || record->IsDir() || record->IsDelete() || info->bImageBacked)
        return UniqueFd();
    // Where the scanned partition is mounted comes from this machine's own mount table,
    // never from the disk.
    platform::DiskDescription description;
    const std::string bsd = enginetext::Field(info->szDeviceName).toStdString();
    if (bsd.empty() || !platform::Disks().Describe(bsd, &description) || description.volumePath.empty())
        return UniqueFd();
    const QString origin = enginetext::Utf8(record->GetPathA()) + QLatin1Char('/') + enginetext::Utf8(record->GetFileNameA());
    const QStringList components = ComponentsBelowVolume(origin, QString::fromUtf8(enginetext::Field(info->szVolumeLabel)));
    if (components.isEmpty())
        return UniqueFd();
    const QByteArray mountPoint = QByteArray::fromStdString(description.volumePath);
    UniqueFd root(open(mountPoint.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st;
    UniqueFd file = root.Valid() ? OpenBeneath(root.Get(), components, &st) : UniqueFd();
    if (!file.Valid())
        return UniqueFd();
    // The path proves only the place: another file may have taken the name since, so the inode
    // decides.
    if (!InodeIsRecord(description.volumeKind, st.st_ino, record->GetFileID())) {
        g_FennickLog.LogExt(QStringLiteral("Live origin: %1 is not the file found there (inode %2)")
                                .arg(components.join(QLatin1Char('/')))
                                .arg(static_cast<qulonglong>(st.st_ino)));
        return UniqueFd();
    }
    if (path)
        *path = QFile::decodeName(mountPoint) + QLatin1Char('/') + components.join(QLatin1Char('/'));
    return file;
}

}  // namespace LiveOrigin
