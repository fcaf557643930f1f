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
// A file (an image, a backing file) is known by its file system's device number and its
// inode, which only the file system that holds its bytes gives: another mount that merely
// shows it (an overlay, bindfs, sshfs, a network file system) gives it another number. An
// overlay's file is followed to the layer that holds it (the upper folder's file, else the
// lower one it shows). A file on a file system the walk cannot see through is marked
// unseen: whatever meets a file as a layer of its own (a loop device's backing file) may
// then be that very file, and the answer between the two is "cannot tell". Saving onto the
// file system that merely holds such a file never overwrites its bytes, so a walk that
// meets no file is not affected.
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
    // A file met whose bytes could not be followed to the file system that holds them.
    bool unseenFiles = false;
};

// How two answers meet: sharing no byte, sharing some, or that cannot be told (either
// cannot tell, or one holds an unseen file and the other meets files). Either lying in
// memory is apart: nothing there is on a disk.
enum class Meeting { Apart, Overlap, CannotTell };
Meeting Meet(const StorageExtents& a, const StorageExtents& b);

// Whether two answers may share a byte: Meet is not Apart.
bool MayOverlap(const StorageExtents& a, const StorageExtents& b);

// `more` added to `into`; either one that cannot be told makes the whole so.
void Merge(StorageExtents* into, const StorageExtents& more);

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

// What a disk image open for reading is, as its descriptor tells (never as a path names it
// later): a block device by its own number, or a regular file by its file system's device
// number and inode, with the name the kernel gives the open file (used only to find the
// layer of an overlay that holds it; empty when the file has no name any more).
struct OpenSource {
    bool block = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    std::string path;
};

// The open descriptor `fd` described; false for anything but a regular file or a block
// device.
bool DescribeOpenSource(int fd, OpenSource* source);

// What reading that source reads: a block device is walked as a disk (ExtentsReadThrough
// of all of it); a regular file is that whole file, followed to the layer holding it.
StorageExtents ExtentsReadFromSource(const OpenSource& source);

// The same for the file `path` names now (links followed). CannotTell for anything but a
// regular file or a block device, or when `path` cannot be examined. Only for a file
// nobody holds open yet: what a scan reads is told by its descriptor.
StorageExtents ExtentsReadFromPath(const std::string& path);

// The test seam for the paths the walk stats (loop backing files, overlay upper folders
// and layer files, image files): the device number of the file system holding `path` and the file's inode,
// or, for a block device node, the device's own number with `block` set. Empty goes back
// to stat(2).
using PathDevice = std::function<bool(const std::string& path, uint64_t* device, uint64_t* inode, bool* block)>;
void SetPathDeviceForTests(PathDevice seam);

}  // namespace platform

#endif
