// Disks of the machine as the engine sees them. Inside the engine disks keep BSD-style
// names: diskN for a whole disk, diskNsM for its M-th partition, raw paths /dev/rdiskN
// and /dev/rdiskNsM. This layer keeps the unit table that maps them to Linux block
// devices and builds the disk descriptions that the engine's disk and volume queries
// read. Its implementation arrives with disk support; the engine's queries go through
// nothing else.
#ifndef FENNICK_PLATFORM_DISKS_H
#define FENNICK_PLATFORM_DISKS_H

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// What the system's disk description says of a disk or partition.
struct DiskDescription {
    std::string model;
    std::string vendor;
    std::string protocol;        // "SATA", "USB", "Virtual", ...
    std::string mediaName;
    bool removable = false;
    bool whole = false;          // a whole disk, not a partition
    std::string content;         // partition-type or scheme name
    uint64_t size = 0;           // bytes
    uint32_t blockSize = 0;      // bytes per sector
    int unit = -1;               // N of diskN
    std::string bsdName;         // diskN or diskNsM
    std::string volumeKind;      // file-system name, e.g. "msdos", "exfat", "ntfs"
    std::string volumeName;
    std::string volumePath;      // mount point, empty when not mounted
    std::string volumeUUID;
};

}  // namespace platform

#endif
