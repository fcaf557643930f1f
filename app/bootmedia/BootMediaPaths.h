// Where the boot media builder finds its tools and files, and what host it counts as.
//
// The disk tools are the bundle's own stand-ins (SystemTools beside the executable), run
// by absolute path. The download folder is a private folder of the program's own user
// (owner-only, no link on the way), not a folder every user can reach. Each has a setter
// for tests; an empty text returns to the default.
#ifndef FENNICK_BOOTMEDIA_BOOTMEDIAPATHS_H
#define FENNICK_BOOTMEDIA_BOOTMEDIAPATHS_H

#include <QString>

namespace BootMediaPaths {

// The folder holding the "diskutil" and "asr" stand-ins.
QString ToolFolder();
void SetToolFolder(const QString& folder);

// The application folder: the one holding the executable and its "MacPE" folder.
QString ApplicationFolder();
void SetApplicationFolder(const QString& folder);

// The download folder of the recovery image and its version file, made owner-only when
// missing; empty (with a log line) when it is not a private folder of this user.
QString DownloadFolder();
void SetDownloadFolder(const QString& folder);
// The same folder's path, without making or checking it.
QString DownloadFolderPath();

// The host's system version as major*100 + minor (1014 for 10.14). A host whose version
// cannot be read counts as 10.14: below 10.15, so no Recovery volume is searched.
int HostVersion();
void SetHostVersion(int version);  // 0 returns to the system's

}  // namespace BootMediaPaths

#endif
