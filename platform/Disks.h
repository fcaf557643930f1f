// Disks of the machine as the engine sees them.
//
// Inside the engine disks keep BSD-style names: diskN for a whole disk, diskNsM for its
// M-th partition, raw paths /dev/rdiskN and /dev/rdiskNsM. This layer keeps the unit
// table that maps them to Linux block devices: unit 0 is the disk that holds "/"; every
// other whole block device (sd*, nvme*, vd*, xvd*, hd*, mmcblk*, loop* with a backing
// file) gets the lowest free unit from 1 up, kept for as long as the device exists.
// Partition M of a disk is the device's partition number M.
//
// It also builds the disk descriptions the engine reads (the fields of the target's
// disk description, named after its keys), from /sys/block, libblkid and
// /proc/self/mountinfo. A provider that reads the same records from a JSON file stands
// in for the machine in tests. A loop device named in the environment variable
// FENNICK_USB_LOOP_DEVICES ("loop3,loop7") is described as a USB disk (protocol "USB",
// not removable) instead of a virtual one: the test seam of the disk kind.
#ifndef FENNICK_PLATFORM_DISKS_H
#define FENNICK_PLATFORM_DISKS_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct DiskDescription {
    // Device
    std::string deviceModel;          // DADeviceModel ("Disk Image" for a loop device)
    std::string deviceVendor;         // DADeviceVendor
    std::string deviceProtocol;       // DADeviceProtocol: "USB", "SATA", "Virtual", "PCI-Express", ...
    std::string deviceSerial;         // the device's serial number, where the system tells it
    // Media
    std::string mediaName;            // DAMediaName: vendor and model, with the serial number when
                                      // known; for a disk image the name of its file
    std::string mediaBsdName;         // DAMediaBSDName: diskN or diskNsM
    int mediaBsdUnit = -1;            // DAMediaBSDUnit (-1: absent)
    // Which attachment of the device this is: the kernel numbers every disk it sets up anew
    // (a unit is handed out again once its device has gone); 0 when the system cannot tell.
    unsigned long long mediaSequence = 0;
    std::string mediaContent;         // DAMediaContent: scheme of a whole disk
                                      // ("GUID_partition_scheme", "FDisk_partition_scheme",
                                      // "Apple_partition_scheme", or empty/"" for none),
                                      // GPT type GUID (upper case) or MBR/APM type name
                                      // ("DOS_FAT_32", "Windows_NTFS", "Apple_HFS", ...) of a partition
    std::string mediaPath;            // DAMediaPath: where the media comes from (the device's
                                      // path in the system's device tree)
    std::string mediaImagePath;       // for a disk image, the file it shows; empty otherwise
    bool mediaRemovableKnown = false; // DAMediaRemovable present
    bool mediaRemovable = false;      // DAMediaRemovable
    bool mediaWhole = false;          // DAMediaWhole
    bool mediaWritable = true;        // DAMediaWritable: false for a device attached read-only
    uint64_t mediaSize = 0;           // DAMediaSize, bytes
    uint32_t mediaBlockSize = 0;      // DAMediaBlockSize (0: absent)
    // Volume (empty when the media holds no recognised file system)
    std::string volumeKind;           // DAVolumeKind: "msdos", "exfat", "ntfs", "hfs", "apfs", ...
    std::string volumeType;           // DAVolumeType: "MS-DOS (FAT16)", "MS-DOS (FAT32)", "ExFAT",
                                      // "Windows NT File System (NTFS)", "Mac OS Extended", ...
    std::string volumeName;           // DAVolumeName
    std::string volumePath;           // DAVolumePath as a file-system path; empty when not mounted
    bool volumeUuidKnown = false;
    uint8_t volumeUuid[16] = {};      // DAVolumeUUID
    // Registry properties of the media
    bool coreStorage = false;             // "CoreStorage": a CoreStorage logical volume
    bool coreStorageEncrypted = false;    // "CoreStorage Encrypted"
    std::string coreStorageLvgUuid;       // "CoreStorage LVG UUID" of a logical volume
    std::string coreStoragePhysicalLvgUuid;  // "com.apple.corestorage.lvg.uuid" of the
                                             // CoreStoragePhysical child of a physical volume
    // An APFS container disk (synthesized from its physical stores): the BSD names of
    // its stores (the main one first, then the second tier of a Fusion pair).
    std::vector<std::string> apfsPhysicalStores;
    bool apfsFusion = false;
};

class DiskProvider {
public:
    virtual ~DiskProvider() = default;
    // Units of the whole disks, in ascending order.
    virtual std::vector<int> WholeDiskUnits() = 0;
    // The description of diskN or diskNsM; false when there is no such media.
    virtual bool Describe(const std::string& bsdName, DiskDescription* out) = 0;
    // The partitions directly below diskN, in partition-number order.
    virtual std::vector<DiskDescription> Children(int unit) = 0;
    // The BSD name of the volume mounted exactly at path; empty when none.
    virtual std::string BsdNameForMountPoint(const std::string& path) = 0;
    // The BSD name of the volume that holds path (the mount with the longest matching
    // mount point); empty when it is not on a known disk.
    virtual std::string BsdNameForPath(const std::string& path) = 0;
    // The node to open for diskN or diskNsM (a Linux device node, or a file for the
    // JSON provider); empty when unknown.
    virtual std::string DeviceNode(const std::string& bsdName) = 0;
};

// The provider in force: the machine's own unless a test installed another.
DiskProvider& Disks();
// Installs a provider (tests); null goes back to the machine's own.
void SetDiskProvider(std::unique_ptr<DiskProvider> provider);

// The machine's provider, over /sys/block, libblkid and /proc/self/mountinfo. The
// system root prefix (SetSystemRoot) applies to the /sys and /proc files it reads.
std::unique_ptr<DiskProvider> MakeSystemDiskProvider();

// For its life, the machine's provider answers this thread's questions from one look at
// the disks instead of a new look per question (each probes every device): a caller
// that asks about every disk in turn sees them all as they were at one moment. Scopes
// nest; the outermost takes the look.
class OneDiskLook {
public:
    OneDiskLook();
    ~OneDiskLook();
    OneDiskLook(const OneDiskLook&) = delete;
    OneDiskLook& operator=(const OneDiskLook&) = delete;

private:
    const void* m_look = nullptr;
};
// A provider reading the descriptions from a JSON file; null when it cannot be read.
std::unique_ptr<DiskProvider> MakeJsonDiskProvider(const std::string& path);

// Turns an engine device path into the node to open: "/dev/rdisk3s2" and "/dev/disk3s2"
// become the node of disk3s2 (for example /dev/loop0p2); any other path (an image
// file) comes back unchanged. An unknown diskN gives an empty string.
std::string DeviceNodeForPath(const std::string& path);

}  // namespace platform

#endif
