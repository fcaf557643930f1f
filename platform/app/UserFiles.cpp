/*
 * Each public function splits the relative path, lets a Walker settle whose files these are, and
 * walks folder by folder from the home with openat, so that every step starts from a descriptor
 * already checked. Init must come before Walk, which compares owners with its uid and relies on
 * any rights it took. The Walker lives to the end of the function, so the final open or
 * replacement happens while those rights are held. Its `error` is also read as a state flag, so
 * one Walker serves one walk.
 */
#include "UserFiles.h"

#include "LoginUserRights.h"
#include "ReplaceFile.h"
#include "UserFolders.h"

#include <QDebug>
#include <QFile>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace platform {

namespace {

// Preference files are small; anything larger is not one of ours.
constexpr qint64 kMaxRead = 4 * 1024 * 1024;

// Whose files these are. When the program is root and they are another user's, the walk
// runs with that user's rights (LoginUserRights.h): what is made is theirs from the
// start, and what they could not make or reach themselves is refused.
struct Walker {
    uid_t uid = 0;
    gid_t gid = 0;
    std::unique_ptr<LoginUserRights> rights;
    QString error;

    bool Refuse(const QString& reason)
    {
        error = reason;
        return false;
    }
    bool RefuseErrno(const QString& what, int code)
    {
        return Refuse(what + QStringLiteral(": ") + QString::fromLocal8Bit(strerror(code)));
    }

    bool Init()
    {
        if (!ConsoleUserIds(&uid, &gid)) {
            // No login user to be told: the files are the process's own user's.
            uid = geteuid();
            gid = getegid();
        }
        // Three outcomes: the same user, with nothing to take on; root working for another user,
        // whose rights are taken; any other mismatch, refused, because only root can act for
        // somebody else.
        if (geteuid() == uid)
            return true;
        if (geteuid() != 0)
            return Refuse(QStringLiteral("the login user is not this process's user"));
        rights.reset(new LoginUserRights);
        if (!rights->Ok())
            return Refuse(QStringLiteral("the login user's rights cannot be taken"));
        return true;
    }

    // The checks every folder on the way passes: a real folder, the user's own.
    bool Accept(int fd, const QString& shown)
    {
        // Asks the open descriptor and not the path, so the folder tested is the one used
        // afterwards, whatever its name is turned into meanwhile.
        struct stat st;
        if (fstat(fd, &st) != 0)
            return RefuseErrno(shown, errno);
        if (!S_ISDIR(st.st_mode))
            return Refuse(shown + QStringLiteral(" is not a folder"));
        if (st.st_uid != uid)
            return Refuse(shown + QStringLiteral(" does not belong to the user (owner %1)").arg(st.st_uid));
        return true;
    }

    int OpenHome()
    {
        const QString home = ConsoleHome();
        if (!home.startsWith(QLatin1Char('/'))) {
            Refuse(QStringLiteral("no home folder"));
            return -1;
        }
        const int fd = open(QFile::encodeName(home).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            RefuseErrno(home, errno);
            return -1;
        }
        if (!Accept(fd, home)) {
            close(fd);
            return -1;
        }
        return fd;
    }

    // Opens the folder `name` in `dirfd` (making it when `create`); closes `dirfd`.
    int Step(int dirfd, const QByteArray& name, const QString& shown, bool create, bool* missing)
    {
        const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int fd = openat(dirfd, name.constData(), flags);
        if (fd < 0 && errno == ENOENT && create) {
            // EEXIST means the name appeared after the openat above; it is then opened with the
            // same flags and must pass the same owner check as an older folder. Mode 0700 keeps a
            // new folder to its owner.
            if (mkdirat(dirfd, name.constData(), 0700) != 0 && errno != EEXIST)
                RefuseErrno(shown, errno);
            fd = error.isEmpty() ? openat(dirfd, name.constData(), flags) : -1;
        }
        // Saved first, since close may overwrite errno.
        const int code = errno;
        close(dirfd);
        if (fd < 0) {
            if (!error.isEmpty())
                return -1;
            // O_NOFOLLOW with O_DIRECTORY makes a link fail with one of these codes, so both share
            // a message.
            if (code == ELOOP || code == ENOTDIR)
                Refuse(shown + QStringLiteral(" is a link or not a folder"));
            else
                RefuseErrno(shown, code);
            // Lets a reader treat an absent parent folder like an absent file.
            if (missing != nullptr)
                *missing = code == ENOENT;
            return -1;
        }
        if (!Accept(fd, shown)) {
            close(fd);
            return -1;
        }
        return fd;
    }

    // Walks to the folder that holds the last of `parts` (or, with `all`, to the last
    // part itself); the descriptor of that folder, or -1.
    int Walk(const QStringList& parts, bool all, bool create, bool* missing = nullptr)
    {
        // Step closes the descriptor it is given on success and failure alike, so the caller has
        // one to close, or none on -1. For a/b/file without `all`, the walk opens ~, ~/a and
        // ~/a/b.
        int fd = OpenHome();
        QString shown = QStringLiteral("~");
        const int count = all ? parts.size() : parts.size() - 1;
        for (int i = 0; i < count && fd >= 0; ++i) {
            shown += QLatin1Char('/') + parts[i];
            fd = Step(fd, QFile::encodeName(parts[i]), shown, create, missing);
        }
        return fd;
    }
};

bool SplitRelative(const QString& relative, QStringList* parts, QString* error)
{
    *parts = relative.split(QLatin1Char('/'));
    // split keeps empty parts, so "a//b", "a/" and "" fail along with "..", and an accepted path
    // has at least one part for parts.last().
    bool ok = !relative.isEmpty() && !relative.startsWith(QLatin1Char('/'));
    for (const QString& part : *parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            ok = false;
    }
    if (!ok && error != nullptr)
        *error = QStringLiteral("not a path below the home folder: ") + relative;
    return ok;
}

bool Report(const char* action, const QString& relative, const QString& reason, QString* error)
{
    qWarning().noquote() << "User file" << relative << action << "refused:" << reason;
    if (error != nullptr)
        *error = reason;
    return false;
}

}  // namespace

bool WriteUserFile(const QString& relative, const QByteArray& bytes, QString* error)
{
    QStringList parts;
    QString reason;
    if (!SplitRelative(relative, &parts, &reason))
        return Report("write", relative, reason, error);
    Walker walker;
    if (!walker.Init())
        return Report("write", relative, walker.error, error);
    const int dirfd = walker.Walk(parts, false, true);
    if (dirfd < 0)
        return Report("write", relative, walker.error, error);
    // The default FileOwner hands nothing over: the walker still holds the user's rights, or the
    // process is that user, so the new file is already theirs.
    const bool ok = ReplaceFileAt(dirfd, QFile::encodeName(parts.last()), bytes, 0600, FileOwner(), &reason);
    close(dirfd);
    return ok ? true : Report("write", relative, reason, error);
}

bool ReadUserFile(const QString& relative, QByteArray* bytes, QString* error, bool* missing)
{
    bool absent = false;
    if (missing != nullptr)
        *missing = false;
    QStringList parts;
    QString reason;
    if (!SplitRelative(relative, &parts, &reason))
        return Report("read", relative, reason, error);
    Walker walker;
    if (!walker.Init())
        return Report("read", relative, walker.error, error);
    const int dirfd = walker.Walk(parts, false, false, &absent);
    int fd = -1;
    if (dirfd >= 0) {
        // O_NONBLOCK keeps the open from waiting on a FIFO under this name; the type check below
        // then refuses it.
        fd = openat(dirfd, QFile::encodeName(parts.last()).constData(),
                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            absent = errno == ENOENT;
            walker.RefuseErrno(QStringLiteral("~/") + relative, errno);
        }
        close(dirfd);
    }
    if (fd < 0) {
        // An absent file is an ordinary answer, so it bypasses Report and its log line; `error`
        // still gets the text.
        if (absent) {
            if (missing != nullptr)
                *missing = true;
            if (error != nullptr)
                *error = walker.error;
            return false;
        }
        return Report("read", relative, walker.error, error);
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != walker.uid || st.st_size > kMaxRead) {
        close(fd);
        return Report("read", relative, QStringLiteral("not a plain file of the user's"), error);
    }
    QByteArray data;
    data.resize(static_cast<int>(st.st_size));
    qint64 got = 0;
    // Reads at most the size seen by fstat: bytes appended later are left out, and a file cut
    // shorter meanwhile ends the loop at 0 and is truncated to what arrived.
    while (got < data.size()) {
        const ssize_t n = read(fd, data.data() + got, static_cast<size_t>(data.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    close(fd);
    data.truncate(static_cast<int>(got));
    *bytes = data;
    return true;
}

bool MakeUserFolderBelowHome(const QString& relative, QString* error)
{
    QStringList parts;
    QString reason;
    if (!SplitRelative(relative, &parts, &reason))
        return Report("folder", relative, reason, error);
    Walker walker;
    if (!walker.Init())
        return Report("folder", relative, walker.error, error);
    // The last part is a folder here, so the walk includes it. One that already exists is accepted
    // when it is the user's.
    const int fd = walker.Walk(parts, true, true);
    if (fd < 0)
        return Report("folder", relative, walker.error, error);
    close(fd);
    return true;
}

}  // namespace platform
