#include "LocationPlace.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace locationplace {

bool CanOpen(const QString& path, bool file)
{
    if (path.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (stat(native.constData(), &st) != 0)
        return false;
    if (!file) {
        if (!S_ISDIR(st.st_mode))
            return false;
        DIR* dir = opendir(native.constData());
        if (dir == nullptr)
            return false;
        closedir(dir);
        return true;
    }
    if (S_ISDIR(st.st_mode))
        return false;
    // O_NONBLOCK: a pipe or a device that is not ready must not hold the page.
    const int fd = open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

}  // namespace locationplace
