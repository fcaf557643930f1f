// The login user's own places as their desktop session names them: the XDG user
// folders of ~/.config/user-dirs.dirs below the login user's home (UserFolders.h), never
// root's. A key the file does not set gives the usual folder below that home.
#ifndef FENNICK_PLATFORM_APP_USERPLACES_H
#define FENNICK_PLATFORM_APP_USERPLACES_H

#include <QByteArray>
#include <QString>
#include <QVector>

namespace platform {

QString UserDesktopDir();

// The folder that the login user's user-dirs file gives for `key` ("XDG_DESKTOP_DIR"),
// or their home + "/" + `fallback` when the file, or the key in it, is missing, refused
// or unusable.
QString UserDir(const char* key, const QString& fallback);

// The same from the text of a user-dirs file of `home`.
QString UserDirFromText(const QByteArray& text, const QString& home, const char* key, const QString& fallback);

// A place a folder chooser offers: a folder, and the text it is shown by (empty: its own
// name).
struct ChooserPlace {
    QString path;
    QString label;
};

// The places the program's choosers offer the login user, in this order: their home,
// Desktop and Documents folders (those that exist), then the mounted volumes a user
// looks for (UserVolumeMount), each shown by its volume name (Volumes.h). Root's own home
// is among them only when root is the login user. A volumes folder set by the seam of
// Volumes.h gives all its volumes.
QVector<ChooserPlace> ChooserPlaces();

// Whether a volume mounted at `mountPoint` is one of the user's own disks (a stick, a
// card, a data disk) rather than a part of the system: below /media, /run/media or /mnt,
// below the login user's `home`, or at a folder of its own outside the system's folders
// (/boot, /usr, /var, /home, /run, /snap and the like). No folder on the way may be hidden.
bool UserVolumeMount(const QString& mountPoint, const QString& home);

}  // namespace platform

#endif
