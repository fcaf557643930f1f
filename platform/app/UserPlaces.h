// The login user's own places as their desktop session names them: the XDG user
// folders of ~/.config/user-dirs.dirs below the login user's home (UserFolders.h), never
// root's. A key the file does not set gives the usual folder below that home.
#ifndef FENNICK_PLATFORM_APP_USERPLACES_H
#define FENNICK_PLATFORM_APP_USERPLACES_H

#include <QString>

namespace platform {

QString UserDesktopDir();

// The folder that the user-dirs file of `home` gives for `key` ("XDG_DESKTOP_DIR"), or
// `home` + "/" + `fallback` when the file, or the key in it, is missing or unusable.
QString UserDirFromHome(const QString& home, const char* key, const QString& fallback);

}  // namespace platform

#endif
