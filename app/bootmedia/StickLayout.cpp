#include "StickLayout.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

const char kStickLanguagePreference[] = "private/var/root/.config/Ostrel/com.Ostrel.Fennick.language.plist";

namespace {

const int kMaxDepth = 64;

struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    ~Fd() { if (fd >= 0) close(fd); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd(other.fd) { other.fd = -1; }
    Fd& operator=(Fd&& other) noexcept
    {
        if (this != &other) {
            if (fd >= 0)
                close(fd);
            fd = other.fd;
            other.fd = -1;
        }
        return *this;
    }
};

QString Errno() { return QString::fromLocal8Bit(strerror(errno)); }

// Opens the folder `relative` below `root` component by component, no links followed;
// missing folders are made when `make` is set. Fd(-1) with the reason on failure.
Fd OpenFolder(int root, const QString& relative, bool make, QString* error)
{
    Fd current(fcntl(root, F_DUPFD_CLOEXEC, 0));
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QByteArray name = part.toUtf8();
        if (part == QLatin1String("..") || part == QLatin1String(".")) {
            *error = relative + QStringLiteral(": not a plain path");
            return Fd();
        }
        if (make && mkdirat(current.fd, name.constData(), 0755) != 0 && errno != EEXIST) {
            *error = relative + QStringLiteral(": ") + Errno();
            return Fd();
        }
        Fd next(openat(current.fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.fd < 0) {
            *error = relative + QStringLiteral(": ") + (errno == ELOOP || errno == ENOTDIR
                                                        ? QStringLiteral("not a folder (a link is not followed)")
                                                        : Errno());
            return Fd();
        }
        current = std::move(next);
    }
    return current;
}

bool CopyFileData(int in, int out)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t n = write(out, buffer + done, static_cast<size_t>(got - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += n;
        }
    }
}

// Removes `name` in the folder: a file or link itself, a folder with everything in it.
// Nothing there is success.
bool RemoveEntry(int dir, const char* name, int depth)
{
    struct stat st;
    if (fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return unlinkat(dir, name, 0) == 0;
    if (depth > kMaxDepth)
        return false;
    const int sub = openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0)
        return false;
    DIR* listing = fdopendir(sub);
    if (!listing) {
        close(sub);
        return false;
    }
    std::vector<std::string> names;
    while (dirent* e = readdir(listing))
        if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0)
            names.push_back(e->d_name);
    bool ok = true;
    for (const std::string& child : names)
        ok = RemoveEntry(dirfd(listing), child.c_str(), depth + 1) && ok;
    closedir(listing);
    return ok && unlinkat(dir, name, AT_REMOVEDIR) == 0;
}

// Copies the entry `srcName` of folder `srcDir` to `dstName` in `dstDir` (which must not
// hold it): files, folders and links as they are, nothing followed.
bool CopyEntry(int srcDir, const char* srcName, int dstDir, const char* dstName, int depth)
{
    struct stat st;
    if (depth > kMaxDepth || fstatat(srcDir, srcName, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    const mode_t mode = st.st_mode & 0755;
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t n = readlinkat(srcDir, srcName, target, sizeof target - 1);
        if (n < 0)
            return false;
        target[n] = '\0';
        return symlinkat(target, dstDir, dstName) == 0;
    }
    if (S_ISREG(st.st_mode)) {
        Fd in(openat(srcDir, srcName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        Fd out(openat(dstDir, dstName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode | 0600));
        return in.fd >= 0 && out.fd >= 0 && CopyFileData(in.fd, out.fd) && fsync(out.fd) == 0;
    }
    if (!S_ISDIR(st.st_mode))
        return false;
    if (mkdirat(dstDir, dstName, mode | 0700) != 0)
        return false;
    const int src = openat(srcDir, srcName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    Fd dst(openat(dstDir, dstName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (src < 0 || dst.fd < 0) {
        if (src >= 0)
            close(src);
        return false;
    }
    DIR* listing = fdopendir(src);
    if (!listing) {
        close(src);
        return false;
    }
    bool ok = true;
    while (dirent* e = readdir(listing)) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0)
            continue;
        ok = CopyEntry(dirfd(listing), e->d_name, dst.fd, e->d_name, depth + 1) && ok;
    }
    closedir(listing);
    return ok;
}

class Layout {
public:
    Layout(int root, const std::function<void(const QString&)>& log) : m_root(root), m_log(log) {}

    // Puts a copy of the host path `source` at `folder`/`name` on the stick, replacing
    // what is there. The folder must exist unless `make`.
    void Copy(const QString& source, const QString& folder, const QString& name, bool make = false)
    {
        const QString where = folder + QLatin1Char('/') + name;
        const int cut = source.lastIndexOf(QLatin1Char('/'));
        QString error;
        Fd srcDir(open(cut <= 0 ? "/" : source.left(cut).toUtf8().constData(),
                       O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        const QByteArray srcName = source.mid(cut + 1).toUtf8();
        if (srcDir.fd < 0) {
            m_failures << QStringLiteral("%1: cannot read %2").arg(where, source);
            return;
        }
        Fd dst = OpenFolder(m_root, folder, make, &error);
        if (dst.fd < 0) {
            m_failures << error;
            return;
        }
        const QByteArray dstName = name.toUtf8();
        if (!RemoveEntry(dst.fd, dstName.constData(), 0) ||
            !CopyEntry(srcDir.fd, srcName.constData(), dst.fd, dstName.constData(), 0)) {
            m_failures << QStringLiteral("%1: cannot copy %2: %3").arg(where, source, Errno());
            return;
        }
        m_log(QStringLiteral("copied %1 to %2").arg(source, where));
    }

    void Write(const QByteArray& bytes, const QString& folder, const QString& name)
    {
        const QString where = folder + QLatin1Char('/') + name;
        QString error;
        Fd dst = OpenFolder(m_root, folder, true, &error);
        if (dst.fd < 0) {
            m_failures << error;
            return;
        }
        const QByteArray dstName = name.toUtf8();
        bool ok = RemoveEntry(dst.fd, dstName.constData(), 0);
        Fd out(ok ? openat(dst.fd, dstName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)
                  : -1);
        ok = out.fd >= 0 && write(out.fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size() &&
             fsync(out.fd) == 0;
        if (!ok) {
            m_failures << QStringLiteral("%1: cannot write: %2").arg(where, Errno());
            return;
        }
        m_log(QStringLiteral("wrote %1").arg(where));
    }

    void Remove(const QString& folder, const QString& name)
    {
        const QString where = folder + QLatin1Char('/') + name;
        QString error;
        Fd dir = OpenFolder(m_root, folder, false, &error);
        if (dir.fd < 0) {
            if (errno == ENOENT) {
                m_log(QStringLiteral("nothing to remove at %1").arg(where));
                return;
            }
            m_failures << error;
            return;
        }
        if (!RemoveEntry(dir.fd, name.toUtf8().constData(), 0)) {
            m_failures << QStringLiteral("%1: cannot remove: %2").arg(where, Errno());
            return;
        }
        m_log(QStringLiteral("removed %1").arg(where));
    }

    QStringList failures() const { return m_failures; }

private:
    int m_root;
    const std::function<void(const QString&)>& m_log;
    QStringList m_failures;
};

}  // namespace

QStringList LayOutStick(const QString& volumePath, const StickLayoutSources& sources,
                        const std::function<void(const QString&)>& log)
{
    Fd root(open(volumePath.toUtf8().constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (root.fd < 0)
        return {QStringLiteral("%1: cannot open the volume: %2").arg(volumePath, Errno())};
    Layout layout(root.fd, log);
    const QString pe = sources.macPeFolder + QLatin1Char('/');
    const QString coreServices = QStringLiteral("System/Library/CoreServices");

    struct stat st;
    if (!sources.framework.isEmpty() && lstat(sources.framework.toUtf8().constData(), &st) == 0)
        layout.Copy(sources.framework, QStringLiteral("System/Library/Frameworks"),
                    sources.framework.mid(sources.framework.lastIndexOf(QLatin1Char('/')) + 1));
    else
        log(QStringLiteral("%1 is not on this system; not copied").arg(sources.framework));
    layout.Copy(pe + (sources.startScriptV13 ? QStringLiteral("rc_v13.install") : QStringLiteral("rc.install")),
                QStringLiteral("private/etc"), QStringLiteral("rc.install"));
    layout.Remove(coreServices, QStringLiteral("Installer Progress.app"));
    layout.Copy(pe + QStringLiteral("Wickmere.app"), QStringLiteral("Applications"), QStringLiteral("Wickmere.app"));
    if (sources.hasLanguagePreference) {
        const QString target = QString::fromLatin1(kStickLanguagePreference);
        const int cut = target.lastIndexOf(QLatin1Char('/'));
        layout.Write(sources.languagePreference, target.left(cut), target.mid(cut + 1));
    } else {
        log(QStringLiteral("no language preference of the user; the rescue copier picks its own"));
    }
    for (const char* label : {".disk_label", ".disk_label_2x", ".disk_label.contentDetails"})
        layout.Copy(pe + QLatin1String(label), coreServices, QLatin1String(label));
    return layout.failures();
}
