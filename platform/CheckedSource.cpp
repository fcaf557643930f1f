#include "CheckedSource.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

int Fail(int err, std::string* why, const std::string& text)
{
    if (why)
        *why = text;
    errno = err;
    return -1;
}

bool ProcMounted()
{
    struct statfs fs;
    return statfs("/proc/self/fd", &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

}  // namespace

int OpenCheckedSource(const std::string& path, std::string* why)
{
    if (path.empty())
        return Fail(ENOENT, why, "no path given");
    // Without /proc what was checked cannot be reopened; opening by name again could
    // reach another node, so nothing is opened at all.
    if (!ProcMounted())
        return Fail(ENOSYS, why, "/proc is not mounted, so " + path + " cannot be opened safely");
    const int held = open(path.c_str(), O_PATH | O_CLOEXEC);
    if (held < 0) {
        const int err = errno;
        return Fail(err, why, path + ": " + strerror(err));
    }
    struct stat seen;
    if (fstat(held, &seen) != 0) {
        const int err = errno;
        close(held);
        return Fail(err, why, path + ": " + strerror(err));
    }
    if (S_ISDIR(seen.st_mode)) {
        close(held);
        return Fail(EISDIR, why, path + " is a folder");
    }
    if (!S_ISREG(seen.st_mode) && !S_ISBLK(seen.st_mode)) {
        close(held);
        char mode[16];
        snprintf(mode, sizeof mode, "0%o", static_cast<unsigned>(seen.st_mode & S_IFMT));
        return Fail(EINVAL, why,
                    path + " is not a regular file or a block device (mode " + mode + "): refused unopened");
    }
    // O_NONBLOCK as before: a removable drive without its medium answers at once.
    const std::string self = "/proc/self/fd/" + std::to_string(held);
    const int fd = open(self.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    const int openErr = errno;
    close(held);
    if (fd < 0) {
        if (openErr == ENOENT && !ProcMounted())
            return Fail(ENOSYS, why, "/proc is not mounted, so " + path + " cannot be opened safely");
        return Fail(openErr, why, path + ": " + strerror(openErr));
    }
    struct stat opened;
    if (fstat(fd, &opened) != 0 || opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino ||
        opened.st_rdev != seen.st_rdev) {
        close(fd);
        return Fail(EIO, why, path + ": the opened node is not the one checked");
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int err = errno;
        close(fd);
        return Fail(err, why, path + ": " + strerror(err));
    }
    return fd;
}

}  // namespace platform
