// Helpers shared by the disk providers (not part of the platform interface).
#ifndef FENNICK_PLATFORM_DISKINTERNAL_H
#define FENNICK_PLATFORM_DISKINTERNAL_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace diskinternal {

// Small file helpers of the /sys and /proc readers.
// A whole file's bytes; empty when it cannot be read.
std::string ReadText(const std::string& path);
// The text without white space at either end.
std::string Trim(const std::string& s);
// A decimal number making up the whole file (white space around it aside); false for
// anything else, also for a number past 64 bits.
bool ReadNumber(const std::string& path, uint64_t* value);
bool Exists(const std::string& path);
// The names in a folder, without "." and ".."; none when it cannot be read.
std::vector<std::string> ListDir(const std::string& path);
// The path with every link resolved; empty when it cannot be.
std::string RealPath(const std::string& path);
// Whether a mount's comma-separated options hold `option` itself.
bool HasOption(const std::string& options, const std::string& option);
// The device numbers ("major:minor") of every device of the mounted btrfs file system
// that the device `number` belongs to, as root/sys/fs/btrfs/<uuid>/devices/ lists them
// (the mount table names one device only); just `number` when none lists it. A mount
// of one of them makes all of them mounted.
std::vector<std::string> BtrfsDevices(const std::string& root, const std::string& number);

// "disk3" gives unit 3 and partition 0; "disk3s2" unit 3 and partition 2. False for
// anything else (no digits, a sign, leading junk, partition 0, numbers past int).
bool ParseBsdName(const std::string& name, int* unit, int* partition);

// "disk3" for partition 0, else "disk3s2".
std::string BsdName(int unit, int partition);

// The path without trailing slashes ("/" stays "/"); empty stays empty.
std::string NormaliseMountPath(const std::string& path);

// Whether path lies at or below the mount point, component by component
// ("/mnt/a" holds "/mnt/a" and "/mnt/a/b", not "/mnt/ab"; "/" holds every
// absolute path). Both are normalised first.
bool PathIsUnder(const std::string& path, const std::string& mountPoint);

// A mount as far as the name look-ups need it: where, and the BSD name of what is
// mounted there (empty when it is not a known disk or partition). Later entries hide
// earlier ones at the same mount point, as in the mount table.
struct MountRef {
    std::string mountPoint;
    std::string bsdName;
};

// The BSD name mounted exactly at path (the visible mount there); empty when none.
std::string LookUpMountPoint(const std::vector<MountRef>& mounts, const std::string& path);
// The BSD name of the mount holding path: the longest mount point that holds it (the
// visible one on a tie); empty when that mount is not a known disk.
std::string LookUpPath(const std::vector<MountRef>& mounts, const std::string& path);

// Volume UUID text ("1B4E28BA-2FA1-11D2-883F-B19F4A3E7A0B", "ABCD-1234", a plain run
// of hex digits) into bytes: the hex digits in order, dashes and braces skipped, up to
// 16 bytes. False (and the bytes zeroed) for any other character, an odd number of
// digits, none at all or more than 16 bytes.
bool ParseUuidBytes(const std::string& text, uint8_t bytes[16]);

// One line of /proc/self/mountinfo, escapes (\040 for a blank and so on) undone.
struct MountEntry {
    std::string majorMinor;   // "8:1"; "0:NN" for FUSE and other device-less mounts
    std::string root;         // the folder of the file system mounted ("/" for all of it)
    std::string mountPoint;
    std::string fsType;
    std::string source;       // "/dev/loop0p1", "tmpfs", ...
    std::string superOptions; // "rw,user_id=0,group_id=0" (per file system)
};

// The entries of a mount table text, in its order; malformed lines are skipped.
std::vector<MountEntry> ParseMountInfo(const std::string& text);

// The block device a mount comes from, by device number: its "major:minor" and node;
// false when it comes from none. A kernel mount's device number tells. A mount with an
// anonymous number (0:N) counts only when root made it, as a FUSE mount (user_id=0) or
// btrfs, from a block device node: then that node's own number is the device's. The
// source text alone never names a device, since any user may write any source.
bool MountedBlockDevice(const MountEntry& m, std::string* number, std::string* node);

// Description values from what libblkid reports.
// Whole-disk content from the partition table type: "gpt" gives
// "GUID_partition_scheme", "dos" "FDisk_partition_scheme", "mac"
// "Apple_partition_scheme"; anything else (or none) empty.
std::string SchemeContent(const std::string& ptType);
// Partition content from its table's type and the entry's type: the GPT type GUID in
// upper case; a name for an MBR type byte ("DOS_FAT_32", "Windows_NTFS", ...; "0x%02X"
// for others); the APM type name ("Apple_HFS" when there is none).
std::string PartitionContent(const std::string& scheme, int typeByte, const std::string& typeString);
// "msdos", "exfat", "ntfs", "hfs", "apfs", or the file-system type itself.
std::string VolumeKind(const std::string& fsType);
// "MS-DOS (FAT32)", "ExFAT", "Windows NT File System (NTFS)", "Mac OS Extended", ...;
// empty for file systems without such a name.
std::string VolumeTypeName(const std::string& fsType, const std::string& version);

}  // namespace diskinternal
}  // namespace platform

#endif
