// Where the main program finds its own files and the files of the person at the
// machine. The program runs as the superuser (it reads raw disks), so "the user" is the
// login user of the session, never root's own home; whatever is written for that user
// is handed to them. Each answer has a seam for tests.
#ifndef FENNICK_PLATFORM_APP_USERFOLDERS_H
#define FENNICK_PLATFORM_APP_USERFOLDERS_H

#include <QString>

#include <sys/types.h>

namespace platform {

// The folder of the running executable. Tests point it at a staged folder.
QString ApplicationDir();
void SetApplicationDirForTests(const QString& dir);   // empty = the real one

// The login user's numeric identity; false when no login user can be told (then
// nothing is handed over). Tests set their own (uid, gid) pair.
bool ConsoleUserIds(uid_t* uid, gid_t* gid);
void SetConsoleUserForTests(uid_t uid, gid_t gid);
// As on a machine where no login user can be told (no sudo or pkexec caller, no session).
void SetNoConsoleUserForTests();
void ClearConsoleUserForTests();

// The login user's home folder (from the account database, not $HOME, which is root's
// own under sudo); falls back to $HOME when no login user is known.
QString ConsoleHome();
void SetConsoleHomeForTests(const QString& home);      // empty = the real one

// The folder that holds the per-user preference files: ~/.config/Ostrel of the login user,
// and the same below the home folder (for UserFiles.h).
QString PreferencesDir();
QString PreferencesRelativeDir();

// Gives `path` (and with `recursive` everything below it) to the login user and makes
// sure the owner may read and write it (and enter folders); other bits are kept, no
// permission is added for anybody else. Links are changed themselves and never followed,
// and the walk never leaves the tree through one. Returns 0 when everything was changed,
// 1 when something could not be (or no login user is known).
int HandToConsoleUser(const QString& path, bool recursive);
// The same for the open folder `folderFd` itself.
int HandToConsoleUserAt(int folderFd, bool recursive);

// Creates `dir` and its missing parents. Below the login user's home it walks there as
// UserFiles.h does (no link followed, only the user's folders, new ones handed over);
// elsewhere the folders are the process's own. True when the folder exists afterwards.
bool MakeUserFolder(const QString& dir);

}  // namespace platform

#endif
