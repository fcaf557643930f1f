/*
 * Answers where the builder's tools and files are and which host version it works with. A getter
 * returns the value its setter stored and otherwise derives the default again on each call.
 * DownloadFolder is the one getter that touches the disk: it makes and checks the folder that
 * DownloadFolderPath only names.
 */
#include "BootMediaPaths.h"

#include "CLogFennick.h"
#include "SystemFacts.h"

#include <QDebug>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace BootMediaPaths {

namespace {

QString g_toolFolder;
QString g_appFolder;
QString g_downloadFolder;
int g_hostVersion = 0;

// Makes each missing folder of an absolute path and checks the last one is a real
// folder of this user that nobody else may enter; every component is opened without
// following links.
bool MakePrivateFolder(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A relative path, "/" alone and a path with a ".." component are refused before anything is
    // made.
    if (!path.startsWith(QLatin1Char('/')) || parts.isEmpty() || parts.contains(QStringLiteral("..")))
        return false;
    int fd = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // One descriptor is open at a time, and each step works relative to the parent just opened, so
    // a folder renamed or swapped higher up cannot redirect the walk.
    for (int i = 0; fd >= 0 && i < parts.size(); ++i) {
        const QByteArray part = parts[i].toUtf8();
        const bool last = i == parts.size() - 1;
        // An existing folder passes here; its type is tested by the openat below.
        if (mkdirat(fd, part.constData(), last ? 0700 : 0755) != 0 && errno != EEXIST) {
            close(fd);
            return false;
        }
        const int next = openat(fd, part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(fd);
        fd = next;
    }
    if (fd < 0)
        return false;
    struct stat st;
    // Any group or other bit refuses the folder: 0700 & 077 is 0, but 0750 & 077 is 050.
    const bool ok = fstat(fd, &st) == 0 && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
    close(fd);
    return ok;
}

}  // namespace

QString ToolFolder()
{
    if (!g_toolFolder.isEmpty())
        return g_toolFolder;
    return QString::fromStdString(platform::ExecutableDir()) + QStringLiteral("/SystemTools");
}

void SetToolFolder(const QString& folder) { g_toolFolder = folder; }

QString ApplicationFolder()
{
    if (!g_appFolder.isEmpty())
        return g_appFolder;
    return QString::fromStdString(platform::ExecutableDir());
}

void SetApplicationFolder(const QString& folder) { g_appFolder = folder; }

QString DownloadFolderPath()
{
    if (!g_downloadFolder.isEmpty())
        return g_downloadFolder;
    return geteuid() == 0 ? QStringLiteral("/var/cache/fennick/Fennick_temp")
                          : QString::fromStdString(platform::UserHomeDir(platform::LoginUserName())) +
                                QStringLiteral("/.cache/fennick/Fennick_temp");
}

QString DownloadFolder()
{
    const QString folder = DownloadFolderPath();
    if (!MakePrivateFolder(folder)) {
        g_FennickLog.Log(QStringLiteral("the download folder %1 is not a private folder; not used").arg(folder));
        return QString();
    }
    return folder;
}

void SetDownloadFolder(const QString& folder) { g_downloadFolder = folder; }

int HostVersion()
{
    if (g_hostVersion > 0)
        return g_hostVersion;
    const QStringList parts = QString::fromStdString(platform::SystemProductVersion()).split(QLatin1Char('.'));
    bool okMajor = false, okMinor = false;
    const int major = parts.value(0).toInt(&okMajor);
    const int minor = parts.value(1).toInt(&okMinor);
    // The minor number is needed only for 10: "10.14.6" gives 1014, while "11.2" gives 1100.
    if (!okMajor || major < 10 || (major == 10 && !okMinor))
        return 1014;
    return major * 100 + (major == 10 ? minor : 0);
}

void SetHostVersion(int version) { g_hostVersion = version; }

}  // namespace BootMediaPaths
