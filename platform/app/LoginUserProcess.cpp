/*
 * Prepares commands that run under a chosen identity, but starts none of them. For the login user,
 * LoginUser settles the ids, LoginUserEnvironment builds the variables from them, and
 * PrepareAsLoginUser puts both into a QProcess, going through setpriv when ids must change or the
 * child must end with its parent. PrepareUnprivileged instead fills a command record that takes
 * root's rights away and bars regaining any. Both environments start empty and receive named
 * variables only, so the rest of this process's environment stays behind.
 */
#include "LoginUserProcess.h"

#include "TemporaryFolders.h"
#include "SystemFacts.h"
#include "UserFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace app {
namespace {

const char kSetpriv[] = "/usr/bin/setpriv";
const QStringList kUserPath = {QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin"), QStringLiteral("/bin")};

// lstat judges the entry itself, so a link to a socket fails, as does a socket owned by somebody
// else.
bool IsSocketOf(const QString& path, uid_t uid)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == uid;
}

bool IsFolderOf(const QString& path, uid_t uid)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid;
}

}  // namespace

// On false the identity is left untouched.
bool LoginUser(LoginIdentity* identity)
{
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    // Only root can start a program as somebody else; any other process starts it as
    // itself.
    if (::geteuid() == 0 && !ConsoleUserIds(&uid, &gid))
        return false;
    identity->uid = uid;
    identity->gid = gid;
    Account account;
    // An account missing from the database is no failure: uid 1234 then gets the name "1234" and
    // the home "/".
    identity->inAccountDatabase = LookUpAccountById(uid, &account);
    identity->name = identity->inAccountDatabase ? QString::fromStdString(account.name) : QString::number(uid);
    identity->home = identity->inAccountDatabase && !account.home.empty() ? QString::fromStdString(account.home)
                                                                          : QStringLiteral("/");
    return true;
}

QProcessEnvironment LoginUserEnvironment(const LoginIdentity& identity)
{
    const QProcessEnvironment mine = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), identity.home);
    env.insert(QStringLiteral("USER"), identity.name);
    env.insert(QStringLiteral("LOGNAME"), identity.name);
    env.insert(QStringLiteral("PATH"), kUserPath.join(QLatin1Char(':')));
    for (const char* name : {"DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES",
                             "LC_CTYPE"}) {
        const QString key = QString::fromLatin1(name);
        // A variable that is set but empty is treated like one that is not set.
        if (mine.contains(key) && !mine.value(key).isEmpty())
            env.insert(key, mine.value(key));
    }
    // The program's own tmpfs folders (RootFiles.h) are of use only to a program that
    // runs as this process's user: root, when root is the login user. Only folders of the
    // program's own making pass (private to it, in memory, and reached by their path, not
    // through this process's own memory file system); any other, which may lie on a disk
    // being scanned, is left for the child's own start (TemporaryFolders.h).
    const auto ownMemoryFolder = [&](const QString& path) {
        return identity.uid == ::geteuid() && IsPrivateMemoryFolder(QFile::encodeName(path).toStdString(), identity.uid);
    };
    for (const char* name : {"TMPDIR", "XDG_CACHE_HOME"}) {
        const QString key = QString::fromLatin1(name);
        if (ownMemoryFolder(mine.value(key)))
            env.insert(key, mine.value(key));
    }
    // The user's session folder only when it lies in memory; without it, the program
    // makes a runtime folder of its own in memory (TemporaryFolders.h).
    const QString runtime = QStringLiteral("/run/user/%1").arg(identity.uid);
    const QString ownRuntime = mine.value(QStringLiteral("XDG_RUNTIME_DIR"));
    // The user's own session folder comes first, this process's runtime folder second; if neither
    // qualifies, the variable stays unset.
    if (IsPrivateMemoryFolder(QFile::encodeName(runtime).toStdString(), identity.uid))
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    else if (ownMemoryFolder(ownRuntime))
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), ownRuntime);
    // The address is given only when both the folder and the socket belong to the user. For uid
    // 1000 it is "unix:path=/run/user/1000/bus".
    if (IsFolderOf(runtime, identity.uid) && IsSocketOf(runtime + QStringLiteral("/bus"), identity.uid))
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=%1/bus").arg(runtime));
    return env;
}

bool PrepareAsLoginUser(QProcess& process, const QString& program, const QStringList& arguments,
                        const LaunchOptions& options, QString* error)
{
    LoginIdentity identity;
    if (!LoginUser(&identity)) {
        if (error != nullptr)
            *error = QStringLiteral("no login user is known");
        return false;
    }
    QProcessEnvironment env = LoginUserEnvironment(identity);
    // Inserted last, so the caller's values replace those chosen above.
    for (const QString& key : options.extra.keys())
        env.insert(key, options.extra.value(key));

    // Real and effective ids both count. Root starting a program for uid 1000 must switch; an
    // ordinary user, or root as its own login user, normally need not.
    const bool switchIds = ::geteuid() != identity.uid || ::getegid() != identity.gid || ::getuid() != identity.uid;
    if (!switchIds && !options.endWithParent) {
        process.setProgram(program);
        process.setArguments(arguments);
    } else {
        // Checked before the process object is changed, so a missing tool is reported here with a
        // reason and not as a failed start later.
        if (!QFileInfo(QString::fromLatin1(kSetpriv)).isExecutable()) {
            if (error != nullptr)
                *error = QStringLiteral("%1 is missing (Debian package util-linux)").arg(QLatin1String(kSetpriv));
            return false;
        }
        QStringList wrapped;
        // setpriv accepts a new group id only together with a decision on the supplementary
        // groups. Without one, root's groups could stay with the child.
        if (switchIds) {
            wrapped << QStringLiteral("--reuid=%1").arg(identity.uid) << QStringLiteral("--regid=%1").arg(identity.gid)
                    // The account's groups; a user the database does not know gets none.
                    << (identity.inAccountDatabase ? QStringLiteral("--init-groups") : QStringLiteral("--clear-groups"));
        }
        // setpriv replaces itself with the program, so the program itself receives SIGTERM when
        // its parent dies.
        if (options.endWithParent)
            wrapped << QStringLiteral("--pdeathsig=TERM");
        // The "--" ends setpriv's own options, so nothing in the program's arguments is read as
        // one.
        wrapped << QStringLiteral("--") << program << arguments;
        process.setProgram(QString::fromLatin1(kSetpriv));
        process.setArguments(wrapped);
    }
    process.setProcessEnvironment(env);
    // A child that stayed in this process's folder could keep a mounted volume busy.
    process.setWorkingDirectory(QStringLiteral("/"));
    return true;
}

bool PrepareUnprivileged(const QString& program, const QStringList& arguments, UnprivilegedCommand* command,
                         QString* error)
{
    if (!QFileInfo(QString::fromLatin1(kSetpriv)).isExecutable()) {
        if (error != nullptr)
            *error = QStringLiteral("%1 is missing (Debian package util-linux)").arg(QLatin1String(kSetpriv));
        return false;
    }
    const bool root = ::geteuid() == 0;
    Account account;
    // Without root the ids stay as they are, since an ordinary process cannot change to another
    // user; such a child only loses the means to gain rights.
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (root) {
        // Never the login user: a program gone wrong on a hostile file would have all of
        // that person's files and groups.
        if (LookUpAccount("nobody", &account)) {
            uid = account.uid;
            gid = account.gid;
        } else {
            // Without that account these fixed ids still take the child away from root. `account`
            // stays empty, so its name becomes "65534" and its home "/".
            uid = 65534;
            gid = 65534;
        }
    } else {
        LookUpAccountById(uid, &account);
    }

    QStringList wrapped;
    if (root) {
        // Changing ids is not enough by itself: supplementary groups and inheritable capabilities
        // are separate and are cleared too. Emptying the bounding set keeps a later exec from
        // gaining capabilities from a file.
        wrapped << QStringLiteral("--reuid=%1").arg(uid) << QStringLiteral("--regid=%1").arg(gid)
                << QStringLiteral("--clear-groups") << QStringLiteral("--inh-caps=-all")
                << QStringLiteral("--bounding-set=-all");
    }
    // Applies with and without root. The setting passes to all descendants and cannot be undone,
    // so set-user-ID programs give them no extra rights.
    wrapped << QStringLiteral("--no-new-privs") << QStringLiteral("--") << program << arguments;

    const QString name = account.name.empty() ? QString::number(uid) : QString::fromStdString(account.name);
    const QString home = account.home.empty() ? QStringLiteral("/") : QString::fromStdString(account.home);
    const QProcessEnvironment mine = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("USER"), name);
    env.insert(QStringLiteral("LOGNAME"), name);
    env.insert(QStringLiteral("PATH"), kUserPath.join(QLatin1Char(':')));
    // Only language settings are copied; the display and session bus variables that a login user's
    // program may get are left out.
    for (const char* variable : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE"}) {
        const QString key = QString::fromLatin1(variable);
        if (mine.contains(key) && !mine.value(key).isEmpty())
            env.insert(key, mine.value(key));
    }

    // The record is filled only here, after the one check that can fail, so a false result leaves
    // it unchanged.
    command->program = QString::fromLatin1(kSetpriv);
    command->arguments = wrapped;
    command->environment = env;
    command->uid = uid;
    command->gid = gid;
    return true;
}

QString FindForLoginUser(const QString& program)
{
    if (program.startsWith(QLatin1Char('/')))
        return QFileInfo(program).isExecutable() ? program : QString();
    // Searches the folders that the child gets as its PATH, not this process's own PATH, and the
    // first match wins: /usr/local/bin comes before /usr/bin.
    for (const QString& dir : kUserPath) {
        const QFileInfo candidate(dir + QLatin1Char('/') + program);
        // Folders usually carry the execute bit too, so isFile is needed to rule them out.
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.filePath();
    }
    return QString();
}

}  // namespace app
}  // namespace platform
