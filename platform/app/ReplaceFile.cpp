/*
 * Replaces a file's contents as a whole: the bytes go into a new temporary file in the target's
 * folder, which is renamed over the target only once they are written and synced. ReplaceFile
 * opens the folder and passes its descriptor to ReplaceFileAt, so creating, renaming and cleaning
 * up stay in that one folder even if its path changes meanwhile. A failed step leaves the old file
 * as it was.
 */
#include "ReplaceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

bool Fail(QString* error, const QString& what, int code)
{
    if (error != nullptr)
        *error = what + QStringLiteral(": ") + QString::fromLocal8Bit(strerror(code));
    return false;
}

bool IsPlainName(const QByteArray& name)
{
    // A slash could lead out of dirfd's folder, and a null byte would cut the name short in the
    // system calls.
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t done = write(fd, data, static_cast<size_t>(left));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        data += done;
        left -= done;
    }
    return true;
}

}  // namespace

bool ReplaceFileAt(int dirfd, const QByteArray& name, const QByteArray& bytes, mode_t mode,
                   const FileOwner& owner, QString* error)
{
    if (!IsPlainName(name)) {
        if (error != nullptr)
            *error = QStringLiteral("not a plain file name");
        return false;
    }
    // A fresh name each time: O_EXCL refuses anything already there, a link included.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // At most 1 + 64 + 1 + 16 = 82 bytes, however long the target's name is.
        temporary = "." + name.left(64) + "." + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
        fd = openat(dirfd, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            return Fail(error, QStringLiteral("cannot create a temporary file"), errno);
    }
    if (fd < 0)
        return Fail(error, QStringLiteral("cannot create a temporary file"), EEXIST);

    // Holds the first failure; the steps after it are skipped, except close.
    int code = 0;
    // Comes before fchmod because a change of owner can clear the set-user-ID and set-group-ID
    // bits.
    if (owner.hand && fchown(fd, owner.uid, owner.gid) != 0)
        code = errno;
    // The mode asked for, whatever the process's umask took away or added.
    if (code == 0 && fchmod(fd, mode) != 0)
        code = errno;
    if (code == 0 && !WriteAll(fd, bytes))
        code = errno != 0 ? errno : EIO;
    if (code == 0 && fsync(fd) != 0)
        code = errno;
    if (close(fd) != 0 && code == 0)
        code = errno;
    if (code == 0 && renameat(dirfd, temporary.constData(), dirfd, name.constData()) != 0)
        code = errno;
    if (code != 0) {
        unlinkat(dirfd, temporary.constData(), 0);
        return Fail(error, QStringLiteral("cannot write the file"), code);
    }
    return true;
}

bool ReplaceFile(const QString& path, const QByteArray& bytes, mode_t mode, QString* error)
{
    // "a.txt" gives the folder "."; a path ending in a slash gives an empty file name, which
    // ReplaceFileAt refuses.
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.path());
    const int dirfd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd < 0)
        return Fail(error, QStringLiteral("cannot open the folder"), errno);
    const bool ok = ReplaceFileAt(dirfd, QFile::encodeName(info.fileName()), bytes, mode, FileOwner(), error);
    close(dirfd);
    return ok;
}

}  // namespace platform
