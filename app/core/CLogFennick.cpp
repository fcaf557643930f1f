#include "CLogFennick.h"

#include "ExecutablePath.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

CLogFennick g_FennickLog;

namespace {

QString CompactTime(const QDateTime& time) {
    QString text = time.toString("yyyy-MM-dd hh:mm:ss");
    text.remove('-').remove(' ').remove(':');
    return text;
}

// Every line stays one line, whatever a caller passes on from outside (names read from
// disks, command output): a line feed becomes "\n", any other control character (C0,
// DEL, C1) "\xHH", and the Unicode line and paragraph separators "\u2028"/"\u2029".
QString OneLine(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\n')
            out += QLatin1String("\\n");
        else if (u < 0x20 || (u >= 0x7f && u <= 0x9f))
            out += QString("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else if (u == 0x2028 || u == 0x2029)
            out += QString("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

// The log folder, opened without following a link; every file below is reached from
// this descriptor, so no path is resolved twice.
class FolderFd {
public:
    explicit FolderFd(const QString& folder)
        : m_fd(folder.isEmpty() ? -1 : open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) {}
    ~FolderFd() {
        if (m_fd >= 0) close(m_fd);
    }
    FolderFd(const FolderFd&) = delete;
    FolderFd& operator=(const FolderFd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Opens a log file for appending as the engine's logger does: a link planted under its
// name is not followed, and a FIFO, device or second name of another file is refused.
int OpenLogAt(int dirfd, const QByteArray& name) {
    const int fd = openat(dirfd, name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return -1;
    struct stat st;
    const int status = fcntl(fd, F_GETFL);
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || status < 0 ||
        fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Size of the entry `name` itself (a link is not followed); 0 when it does not exist.
qint64 SizeAt(int dirfd, const QByteArray& name) {
    struct stat st;
    if (fstatat(dirfd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return 0;
    return static_cast<qint64>(st.st_size);
}

// Creation time of the open file; file systems without one give the last change, so
// that the rotated name still carries a date the purge can read.
QDateTime BornAt(int fd) {
    struct statx sx;
    if (statx(fd, "", AT_EMPTY_PATH, STATX_BTIME | STATX_MTIME, &sx) == 0) {
        const auto& t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
        return QDateTime::fromSecsSinceEpoch(t.tv_sec);
    }
    return QDateTime::currentDateTime();
}

// Moves an entry to a new name in the same folder without replacing anything there (a
// link planted under the new name stays as it is and the move fails).
bool MoveAside(int dirfd, const QByteArray& from, const QByteArray& to) {
    if (renameat2(dirfd, from.constData(), dirfd, to.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without an exclusive rename: a second name, then the first one goes.
    if (linkat(dirfd, from.constData(), dirfd, to.constData(), 0) != 0) return false;
    unlinkat(dirfd, from.constData(), 0);
    return true;
}

// Copies the plain file `name` of one folder to a new file `to` in another; neither a
// link as the source nor anything existing under the target name is followed.
bool CopyAt(int fromDir, const QByteArray& name, int toDir, const QByteArray& to) {
    const int in = openat(fromDir, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st;
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(in);
        return false;
    }
    const int out = openat(toDir, to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) {
        close(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < got;) {
            const ssize_t put = write(out, buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            ok = put > 0;
            done += put > 0 ? put : 0;
        }
        if (!ok) break;
    }
    close(in);
    if (close(out) != 0) ok = false;
    if (!ok) unlinkat(toDir, to.constData(), 0);
    return ok;
}

}  // namespace

CLogFennick::CLogFennick() : QObject(nullptr) {}

CLogFennick::~CLogFennick() { Close(); }

bool CLogFennick::InitFolder(const char* folder, int sizeLimit, const char* prefix, const char* suffix) {
    if (!folder || !*folder) return false;
    // A relative folder lies below the application folder; an absolute one is taken as it
    // is (the main program, as root, logs into its runtime folder).
    const QString named = QString::fromUtf8(folder);
    const QString absolute = named.startsWith('/') ? named
                                                   : QString::fromStdString(platform::app::ExecutableFolder()) + "/" + named;
    QDir dir(absolute);
    if (!dir.exists()) dir.mkpath(".");
    QMutexLocker locker(&m_lock);
    m_folder = absolute;
    m_prefix = prefix ? QString::fromUtf8(prefix) : QString();
    m_suffix = suffix ? QString::fromUtf8(suffix) : QString();
    m_sizeLimit = qMax<qint64>(sizeLimit, 1024);
    m_dateText = GetCurrDate();
    m_currentPath = m_folder + "/" + m_prefix + "_" + m_dateText + m_suffix;
    return true;
}

QString CLogFennick::GetCurrDate() { return QDate::currentDate().toString("yyyy-MM-dd").remove('-'); }

QString CLogFennick::CurrentPath() {
    QMutexLocker locker(&m_lock);
    return m_currentPath;
}

bool CLogFennick::LogExt(const QString& text) {
    const QString line = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss.zzz") + ": " + text;
    QMutexLocker locker(&m_lock);
    return WriteLog(line);
}

bool CLogFennick::Log(const QString& text) {
    QMutexLocker locker(&m_lock);
    return WriteLog(text);
}

void CLogFennick::Close() {
    if (m_file.isOpen()) {
        m_file.flush();
        m_file.close();
    }
}

bool CLogFennick::OpenCurrent(int dirfd) {
    if (m_currentPath.isEmpty() || dirfd < 0) return false;
    const int fd = OpenLogAt(dirfd, QFile::encodeName(QFileInfo(m_currentPath).fileName()));
    if (fd < 0) return false;
    if (!m_file.open(fd, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        close(fd);
        return false;
    }
    return true;
}

bool CLogFennick::WriteLog(const QString& line) {
    if (m_currentPath.isEmpty()) return false;
    const FolderFd folder(m_folder);
    if (!OpenCurrent(folder.get())) return false;
    if (m_file.size() > m_sizeLimit) {
        const QString now = CompactTime(QDateTime::currentDateTime());
        const QString created = CompactTime(BornAt(m_file.handle()));
        m_dateText = GetCurrDate();
        const QString rotated = m_prefix + "_" + created + "_" + now + m_suffix + ".bak";
        MoveAside(folder.get(), QFile::encodeName(QFileInfo(m_currentPath).fileName()), QFile::encodeName(rotated));
        m_file.flush();
        m_file.close();
        m_currentPath = m_folder + "/" + m_prefix + "_" + m_dateText + m_suffix;
        const auto sizeOf = [&](const QString& path) { return SizeAt(folder.get(), QFile::encodeName(QFileInfo(path).fileName())); };
        if (sizeOf(m_currentPath) > m_sizeLimit) {
            // The day's file is still full: it could not be moved aside (a rotated name
            // of the same second exists, for instance), now or at an earlier rotation
            // that sent the log to a file of its own. Go on in such a file rather than
            // growing the full one and trying the same rename again at every line.
            const QString base = m_folder + "/" + m_prefix + "_" + m_dateText + "_" +
                                 QTime::currentTime().toString("hhmmsszzz");
            m_currentPath = base + m_suffix;
            for (int n = 1; n < 1000 && sizeOf(m_currentPath) > m_sizeLimit; ++n)
                m_currentPath = base + "_" + QString::number(n) + m_suffix;
        }
        if (!OpenCurrent(folder.get())) return false;
    }
    m_stream.setDevice(&m_file);
    m_stream << OneLine(line) << '\n';
    m_stream.flush();
    m_stream.setDevice(nullptr);
    m_file.close();
    return true;
}

bool CLogFennick::IsOwnLogName(const QString& name) const {
    // The names this log writes: the day's file, the file begun after a failed rotation,
    // and a rotated file. Anything else in the folder (the engine's log, other programs'
    // files) is not ours to delete.
    const QString prefix = QRegularExpression::escape(m_prefix);
    const QString suffix = QRegularExpression::escape(m_suffix);
    const QRegularExpression own(QString("\\A%1_(\\d{8}(_\\d{9}(_\\d+)?)?%2|\\d{14}_\\d{14}%2\\.bak)\\z").arg(prefix, suffix));
    return own.match(name).hasMatch();
}

void CLogFennick::KeepDays(int days, const QString& backupFolder) {
    if (m_prefix.isEmpty() || m_keepDays < 0) return;
    m_keepDays = days;
    if (days == 0) return;
    LogExt(QString("Process KeepDays(%1), begin....").arg(days));
    if (!backupFolder.isEmpty()) {
        QDir backup(backupFolder);
        if (!backup.exists()) backup.mkpath(".");
    }
    ClearLogFolder(backupFolder);
    LogExt("Process KeepDays end.");
}

bool CLogFennick::ClearLogFolder(const QString& backupFolder) {
    if (m_keepDays < 1) return false;
    m_keepDays = -m_keepDays;
    const QDate cutoff = QDate::currentDate().addDays(m_keepDays);
    const int dateLength = m_dateText.size();

    const QStringList names = QDir(m_folder).entryList(QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
    QStringList outdated;
    for (const QString& name : names) {
        if (name.size() < m_prefix.size() + dateLength) continue;
        if (!IsOwnLogName(name)) continue;
        QString date = name.mid(m_prefix.size() + 1, dateLength);
        if (date.size() != 8) continue;
        date.insert(6, '-').insert(4, '-');
        const QDate day = QDate::fromString(date, "yyyy-MM-dd");
        if (day.isValid() && day < cutoff) outdated << name;
    }

    // Each file is deleted or copied by its name in the opened folder, never through a
    // link: a link planted under an outdated name is removed itself, its target untouched.
    const FolderFd folder(m_folder);
    const FolderFd backup(backupFolder);
    if (folder.get() < 0) return true;
    for (const QString& name : outdated) {
        const QByteArray source = QFile::encodeName(name);
        if (backupFolder.isEmpty()) {
            const bool removed = unlinkat(folder.get(), source.constData(), 0) == 0;
            LogExt(QString("No Backup delete outdate file(%1):(%2)").arg(name, removed ? "true" : "false"));
            continue;
        }
        bool copied = backup.get() >= 0 && CopyAt(folder.get(), source, backup.get(), source);
        LogExt(QString("First Backup copy outdate file(%1):(%2)").arg(name, copied ? "true" : "false"));
        if (copied) {
            const bool removed = unlinkat(folder.get(), source.constData(), 0) == 0;
            LogExt(QString("First Backup delete outdate file(%1):(%2)").arg(name, removed ? "true" : "false"));
            continue;
        }
        const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
        copied = backup.get() >= 0 && CopyAt(folder.get(), source, backup.get(), QFile::encodeName(name + stamp));
        LogExt(QString("Sencond Backup copy outdate file(%1):(%2)").arg(name, copied ? "true" : "false"));
        // Without a copy anywhere, the file stays where it is: a purge never loses a log.
        const bool removed = copied && unlinkat(folder.get(), source.constData(), 0) == 0;
        LogExt(QString("Sencond Backup delete outdate file(%1):(%2)").arg(name, removed ? "true" : "false"));
    }
    return true;
}
