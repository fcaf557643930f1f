#include "LocationPlace.h"

#include <QFile>

#include "CheckedSource.h"
#include "DebugCategories.h"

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
    // The type is checked before anything is opened: a FIFO, a watchdog or a tape named
    // as the image (or behind a link of that name) is refused untouched.
    std::string why;
    const int fd = platform::OpenCheckedSource(native.toStdString(), &why);
    if (fd < 0) {
        qCDebug(fennickDebug) << "The disk image cannot be opened:" << QString::fromStdString(why);
        return false;
    }
    close(fd);
    return true;
}

}  // namespace locationplace
