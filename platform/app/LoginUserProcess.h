// Starting programs for the person at the machine. The main program runs as the
// superuser; whatever it starts for that person (the preview, the file manager, a web
// browser, its private message bus) runs with the login user's uid, primary group and
// supplementary groups, in a clean environment of that user. Only when root is the login
// user does such a program run as root.
//
// The switch is made by util-linux's setpriv, started from an argument vector: it sets
// the groups and ids in the child just before the program is executed, so the calling
// process (which has threads) never changes its own credentials.
#ifndef FENNICK_PLATFORM_APP_LOGINUSERPROCESS_H
#define FENNICK_PLATFORM_APP_LOGINUSERPROCESS_H

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <sys/types.h>

class QProcess;

namespace platform {
namespace app {

struct LoginIdentity {
    uid_t uid = 0;
    gid_t gid = 0;
    QString name;   // from the account database; the uid in decimal when it has no entry
    QString home;   // "/" when the account is unknown
    bool inAccountDatabase = false;
};

// Whom programs are started as: for root the login user (platform::ConsoleUserIds), and
// false when none is known (nothing is started for an unknown person); any other
// process can only start programs as itself.
bool LoginUser(LoginIdentity* identity);

// HOME, USER, LOGNAME, a fixed PATH, the display variables (DISPLAY, XAUTHORITY,
// WAYLAND_DISPLAY) and the locale variables where this process has them,
// XDG_RUNTIME_DIR=/run/user/UID when that is the user's private folder in memory, and the
// user's session bus when it exists. When the login user is this process's own user,
// also this process's TMPDIR, XDG_CACHE_HOME and (without such a /run/user/UID)
// XDG_RUNTIME_DIR where each is a private folder in memory that the child reaches by its
// path; another user never gets those. A program of the suite started without a runtime
// folder makes its own in memory (TemporaryFolders.h).
QProcessEnvironment LoginUserEnvironment(const LoginIdentity& identity);

struct LaunchOptions {
    // Added to (or replacing in) the user's environment.
    QProcessEnvironment extra;
    // The program is sent SIGTERM when the thread that started it ends.
    bool endWithParent = false;
};

// Sets up `process` (not started) to run `program` with `arguments` as the login user:
// through setpriv when the ids must change, directly otherwise. False (and the reason
// in *error) when there is no login user or setpriv is missing.
bool PrepareAsLoginUser(QProcess& process, const QString& program, const QStringList& arguments,
                        const LaunchOptions& options = LaunchOptions(), QString* error = nullptr);

// A program that reads data nobody vouches for (such as bytes from a scanned disk) and
// needs no one's files runs with no privileges: as root, as the account "nobody" (65534
// when the account database has none) with no supplementary groups, never as the login
// user, whose files it would otherwise reach; every capability is dropped from its
// inheritable and bounding sets, and it runs with no new privileges (setpriv
// --no-new-privs), so that nothing it executes can gain any. A process that is not root
// cannot change its identity: it runs the program as itself, with no new privileges.
// Its environment is clean: PATH, HOME, USER, LOGNAME and the locale. (Resource limits
// and any further confinement, such as not being dumpable and opening no file once it
// reads data, are the program's own to set, first thing, before it reads any data.)
struct UnprivilegedCommand {
    QString program;        // what to execute: setpriv, with `arguments` ending in the program's
    QStringList arguments;
    QProcessEnvironment environment;
    uid_t uid = 0;          // whom the program runs as
    gid_t gid = 0;
};

// The command for `program` with `arguments`; false (and the reason in *error) when
// setpriv is missing.
bool PrepareUnprivileged(const QString& program, const QStringList& arguments, UnprivilegedCommand* command,
                         QString* error = nullptr);

// The program looked up on the user's PATH; empty when none is found. An absolute path
// is taken as it is when it is executable.
QString FindForLoginUser(const QString& program);

}  // namespace app
}  // namespace platform

#endif
