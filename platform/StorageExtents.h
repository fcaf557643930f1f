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

struct StorageExtents {
    enum Kind {
        OnDisks,     // the extents say where
        InMemory,    // on no disk at all (tmpfs, ramfs)
        CannotTell,  // the chain could not be followed; assume it lies anywhere
    };
    Kind kind = CannotTell;
    std::vector<DiskExtent> extents;
};

// The walk from a file system's device number. `path` is a folder on it (for a btrfs
// subvolume, whose number the mount table does not list); it may be empty.
StorageExtents ExtentsOfDevice(uint64_t device, const std::string& path);

// Where a disk or partition of the unit table ("diskN", "diskNsM") lies: its node's range
// on its whole disk (a whole disk reaches to the end), and for an APFS container disk or
// volume the ranges of its physical stores. False when the name has no block device.
bool ExtentsOfMedia(const std::string& bsdName, std::vector<DiskExtent>* extents);

// The test seam for the paths the walk stats (loop backing files, overlay upper folders):
// the device number of the file system holding `path`, or, for a block device node, the
// device's own number with `block` set. Empty goes back to stat(2).
using PathDevice = std::function<bool(const std::string& path, uint64_t* device, bool* block)>;
void SetPathDeviceForTests(PathDevice seam);

}  // namespace platform

#endif
