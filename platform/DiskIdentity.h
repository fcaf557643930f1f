// Who a disk is, right now: what tells the stick the user picked from any other device
// that later takes the same name, and whether a disk holds the running system.
//
// The main program hands the disk tools its disk table (one line per whole disk: its
// name, device node, device number, kernel sequence number, size, bus and serial) in a
// file that only the superuser can write, named by the environment variable
// FENNICK_DISK_TABLE. A tool then acts on a disk only while the disk's identity is
// still the one in the table.
//
// Test seam: the kernel names in FENNICK_SYSTEM_DISK_NODES ("loop3,loop7") count as
// disks holding the running system.
#ifndef FENNICK_PLATFORM_DISKIDENTITY_H
#define FENNICK_PLATFORM_DISKIDENTITY_H

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct DiskIdentity {
    std::string bsdName;          // diskN
    std::string node;             // /dev/loop3, /dev/sdb
    unsigned major = 0, minor = 0;
    unsigned long long sequence = 0;  // the kernel's attachment number (0: unknown)
    uint64_t size = 0;            // bytes
    std::string protocol;         // bus as the disk descriptions name it ("USB", "Virtual", ...)
    std::string serial;           // device serial; a loop device's backing file
};

// The identity of a whole disk (diskN) as it is now; false with the reason when the
// name is not a whole disk of this machine.
bool IdentifyDisk(const std::string& bsdName, DiskIdentity* identity, std::string* error);

// Whether two identities name the same attachment of the same device.
bool SameDisk(const DiskIdentity& a, const DiskIdentity& b);

// Whether the whole disk holds the running system: unit 0, or a disk any of whose
// partitions (or the disk itself, or a device built on them) is mounted at "/", at
// another system folder (/boot, /usr, /var, /home, ...) or used as swap. `why` gets one
// line saying so.
bool IsSystemDisk(const std::string& bsdName, std::string* why);

// The disk table file: one tab-separated line per disk.
std::string FormatDiskTable(const std::vector<DiskIdentity>& disks);
bool ParseDiskTable(const std::string& text, std::vector<DiskIdentity>* disks);

// Reads the table from `path`: a plain file (no link) owned by the effective user, in a
// folder of the effective user, neither writable by anybody else. False with the reason.
bool ReadDiskTableFile(const std::string& path, std::vector<DiskIdentity>* disks, std::string* error);

// The whole disk named in a device path "/dev/diskN" or "/dev/diskNsM" ("diskN"), and
// the full name ("diskN" or "diskNsM"); false when the path names no engine disk.
bool ParseDiskPath(const std::string& path, std::string* whole, std::string* name);

// Mount points of a block device node and of every partition on it (when it is a whole
// disk), from the mount table, in table order. A mount counts by the device number it
// comes from, never by its source text (see diskinternal::MountedBlockDevice).
std::vector<std::string> MountPointsOfDevice(const std::string& node, bool withPartitions);

// The folder the disk tools mount volumes in, each at its volume name: the volumes
// folder of the seam (Volumes.h) when one is set, else /run/fennick-volumes.
std::string VolumesMountFolder();

}  // namespace platform

#endif
