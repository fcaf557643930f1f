// The copy of a found file that is still on its volume. A record's folder path is text
// read from the disk (a volume labelled "/" holding etc/shadow gives "//etc/shadow"), so
// it is never opened as a path of this machine. The live file is used only when the
// scanned partition is mounted here: it is opened below the mount point's descriptor,
// with no link anywhere on the way, no way out of the volume and nothing but a regular
// file at the end, and only when the file system's inode number proves it is the very
// record the engine found. Everything else is saved from the engine's own reads.
#ifndef FENNICK_RECOVERY_LIVEORIGIN_H
#define FENNICK_RECOVERY_LIVEORIGIN_H

#include "SafeOutput.h"
#include "TarnwellInterface.h"

#include <QString>
#include <QStringList>

#include <string>

#include <sys/stat.h>

namespace LiveOrigin {

// Opens the file at `components` below the open folder rootFd for reading: every
// component is an ordinary name (no "", "." or ".."), none is a link, all lie on the
// folder's own mount, and the end is a regular file (no device, pipe or socket is ever
// opened). openat2 with RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_XDEV where the
// kernel has it, otherwise a walk of O_NOFOLLOW opens. *st receives the file's status.
SafeOutput::UniqueFd OpenBeneath(int rootFd, const QStringList& components, struct stat* st);
// Tests take the component walk even where openat2 exists.
void SetWalkOnlyForTests(bool walkOnly);

// The components of a record's place below its volume's root: the origin path (folder
// path, "/", name) without the volume name the engine put in front. Empty when the path
// does not begin with that name or holds a component that is not an ordinary name.
QStringList ComponentsBelowVolume(const QString& originPath, const QString& volumeName);

// Whether the inode number of a file on a volume of that kind (the disk description's
// volume kind) is the engine's id of the record: NTFS gives the MFT record number (the
// id's low 48 bits; the high 16 are the sequence number). Other kinds number their inodes
// on their own here (exFAT and FAT through FUSE or the kernel), so nothing proves there
// that a live file is the record; they answer false.
bool InodeIsRecord(const std::string& volumeKind, ino_t inode, long long fileId);

// Opens the live file of a record of the partition, or an invalid descriptor when there
// is none that can be trusted (not mounted, a deleted or folder record, a path that
// leaves the volume or meets a link, another file there, an identity that cannot be
// checked). *path receives the machine path it was found at (mount point and the
// components), for showing only.
SafeOutput::UniqueFd Open(IPartition* partition, IFileInfo* record, QString* path = nullptr);

}  // namespace LiveOrigin

#endif
