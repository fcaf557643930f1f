// The login user's own places as their desktop session names them: the XDG user
// folders of ~/.config/user-dirs.dirs below the login user's home (UserFolders.h), never
// root's. A key the file does not set gives the usual folder below that home.
#ifndef FENNICK_PLATFORM_APP_USERPLACES_H
#define FENNICK_PLATFORM_APP_USERPLACES_H

#include <QByteArray>
#include <QString>

namespace platform {

QString UserDesktopDir();

// The folder that the login user's user-dirs file gives for `key` ("XDG_DESKTOP_DIR"),
// or their home + "/" + `fallback` when the file, or the key in it, is missing, refused
// or unusable.
QString UserDir(const char* key, const QString& fallback);

// The same from the text of a user-dirs file of `home`.
QString UserDirFromText(const QByteArray& text, const QString& home, const char* key, const QString& fallback);

}  // namespace platform

#endif
