// Names the file systems that the engine finds but does not read (ext2/3/4, btrfs, XFS,
// F2FS), so that a volume holding one can be told for what it is: its files can then be
// found only by their contents.
#ifndef TARNWELL_PARTITION_FOREIGNFILESYSTEM_H
#define TARNWELL_PARTITION_FOREIGNFILESYSTEM_H

#include <cstddef>
#include <string>

// Bytes from the start of a volume that the probe looks at (the btrfs superblock lies
// at 64 KiB).
constexpr size_t kForeignProbeBytes = 65536 + 4096;

// The name of the file system whose superblock starts the volume whose first `size`
// bytes are `head` ("ext4", "btrfs", ...), empty when none of them is there. Reads
// nothing beyond `size`.
std::string ForeignFileSystemName(const unsigned char* head, size_t size);

// Whether `name` (as this probe or the system's volume description gives it: "ext4",
// "btrfs", "LVM2_member", ...) is a file system or volume format that the engine knows
// it cannot read. Case does not matter; null is no name.
bool IsForeignFileSystemName(const char* name);

#endif
