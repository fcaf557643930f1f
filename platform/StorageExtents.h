// Where the bytes of a mounted file system lie on the machine's disks.
//
// A folder's device number (st_dev) is followed down to the disks below it: a partition
// to its range on its disk; device-mapper and md devices through their slaves; a loop
// device through its backing file to the volume holding that file; an overlay through
// its upper folder; a FUSE mount that root made from a block device, and btrfs, to that
// device (btrfs to every device of its file system). Each device met on the way that is
// a whole disk or a partition of one gives an extent, so a file system on a loop device
// over an image file lies both on the loop device and on the disk holding the image.
//
// A loop device's own offset and size limit narrow the stretch of what lies below it, and
// the backing file met on the way is named too (its file system's device and its inode,
// with the stretch of it the loop device shows), so that a save folder on a loop device
// over an image file is known to lie in that file wherever the file is read as an image.
//
// What a scan reads is walked down the same way (ExtentsReadThrough, ExtentsReadFromPath),
// except that a loop device over a file reads that file only: reading it reads none of the
// rest of the volume that holds the file, and writing elsewhere on that volume changes none
// of the file's bytes.
//
// A memory file system (tmpfs, ramfs) lies on no disk. Anything the walk cannot follow (a
// FUSE mount with no block device such as bindfs, a network file system, a device sysfs
// does not know, a backing file that has gone, a chain deeper than the limit or one that
// comes back to itself) makes the whole answer "cannot tell": whoever asks must then
// assume the worst.
//
// Every /sys and /proc file is read below the system root (SetSystemRoot), so tests can
// describe a machine in a folder; paths the walk stats (backing files, upper folders) go
// through a seam for the same reason.
#ifndef FENNICK_PLATFORM_STORAGEEXTENTS_H
#define FENNICK_PLATFORM_STORAGEEXTENTS_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// A stretch of a disk: the disk's device number (a dev_t, whole disk), the first byte
// and the length in bytes. A whole device reaches to the largest offset.
struct DiskExtent {
    uint64_t disk = 0;
    uint64_t offset = 0;
    uint64_t length = 0;
};

bool operator==(const DiskExtent& a, const DiskExtent& b);

// Whether two extents share a byte (same disk, overlapping ranges).
bool ExtentsOverlap(const DiskExtent& a, const DiskExtent& b);

// A stretch of a file: the device number of the file system holding it, its inode, the
// first byte and the length (a whole file reaches to the largest offset).
struct FileExtent {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t offset = 0;
    uint64_t length = 0;
};

bool operator==(const FileExtent& a, const FileExtent& b);
bool ExtentsOverlap(const FileExtent& a, const FileExtent& b);

struct StorageExtents {
    enum Kind {
        OnDisks,     // the extents say where
        InMemory,    // on no disk at all (tmpfs, ramfs)
        CannotTell,  // the chain could not be followed; assume it lies anywhere
    };
    Kind kind = CannotTell;
    std::vector<DiskExtent> extents;
    std::vector<FileExtent> files;   // the files met as loop devices' backing files
};

// Whether two answers may share a byte: false when either lies in memory (nothing there
// is on a disk), true when either cannot tell, else whether a disk extent or a file extent of one overlaps one of the
// other.
bool MayOverlap(const StorageExtents& a, const StorageExtents& b);

// The walk from a file system's device number. `path` is a folder on it (for a btrfs
// subvolume, whose number the mount table does not list); it may be empty.
StorageExtents ExtentsOfDevice(uint64_t device, const std::string& path);

// Where a disk or partition of the unit table ("diskN", "diskNsM") lies: its node's range
// on its whole disk (a whole disk reaches to the end), and for an APFS container disk or
// volume the ranges of its physical stores. False when the name has no block device.
bool ExtentsOfMedia(const std::string& bsdName, std::vector<DiskExtent>* extents);

// What reading the given stretches of whole disks reads, all the way down: the stretches
// themselves, and below each, what its device is made of (device-mapper and md members
// whole, a loop device's backing device at the loop device's offset, or its backing file).
// CannotTell when a layer cannot be followed.
StorageExtents ExtentsReadThrough(const std::vector<DiskExtent>& extents);

// What reading the file at `path` as a disk image reads: a block device node is walked as
// a disk (ExtentsReadThrough of all of it); a regular file is that whole file. CannotTell
// for anything else, or when `path` cannot be examined. Links are followed: the image
// reader opens the path as given.
StorageExtents ExtentsReadFromPath(const std::string& path);

// The test seam for the paths the walk stats (loop backing files, overlay upper folders,
// image files): the device number of the file system holding `path` and the file's inode,
// or, for a block device node, the device's own number with `block` set. Empty goes back
// to stat(2).
using PathDevice = std::function<bool(const std::string& path, uint64_t* device, uint64_t* inode, bool* block)>;
void SetPathDeviceForTests(PathDevice seam);

}  // namespace platform

#endif
