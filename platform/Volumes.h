// The folder of mounted volumes: what the target lists under its one volumes folder.
//
// Here volumes are mounted wherever the system puts them, so the list is made from the
// mount table: every file system mounted from a block device (a kernel mount whose
// device number is a block device's, a FUSE block mount, or a FUSE mount made by root
// from a block device node), once per device, for the whole file system (no bind
// mounts of a folder). Proc, sys, tmpfs, overlay and other device-less mounts are not
// volumes, and neither is the volume the running program lies on (the rescue stick).
// Each volume is shown by its label, or by its mount point's name when it has none.
//
// Test seams: a volumes folder set with SetVolumesRoot or named by the environment
// variable FENNICK_VOLUMES_ROOT makes the folders directly inside it the volumes, each
// named by its folder name, as the target's volumes folder would; the mount table read
// is the one SetMountInfoPath or FENNICK_MOUNTINFO names (default
// /proc/self/mountinfo). A loop device named in FENNICK_USB_LOOP_DEVICES ("loop3,loop7")
// counts as a USB disk, as the disk descriptions do.
#ifndef FENNICK_PLATFORM_VOLUMES_H
#define FENNICK_PLATFORM_VOLUMES_H

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

struct MountedVolume {
    std::string name;    // label or mount-point name, one safe path component, unique in the list
    std::string path;    // where it is mounted (absolute)
    std::string device;  // the block device node it comes from ("/dev/sdb1"); empty in a volumes folder
    bool usb = false;    // on an external USB disk
};

// Seams (empty text: back to the machine's own).
void SetVolumesRoot(const std::string& folder);
void SetMountInfoPath(const std::string& path);

// The volumes folder set by a seam; empty when the mount table is used.
std::string VolumesRoot();

// The mounted volumes in mount-table order (in a volumes folder: by name).
std::vector<MountedVolume> MountedVolumes();

// The volume whose path is exactly `path` (trailing slashes ignored); false when none.
bool FindMountedVolume(const std::string& path, MountedVolume* volume);

// The name a folder is shown by as a volume: its volume name when it is one, else its
// last path component, made one safe component (the root "/" gives ":").
std::string VolumeDisplayName(const std::string& path);

// Whether the file system holding `path` comes from a disk on a USB bus (sysfs), or
// from a loop device marked so for tests.
bool IsUsbVolume(const std::string& path);

// The file-system type of the volume holding `path` as the volume itself says: for a
// FUSE mount from a block device ("fuseblk" of ntfs-3g, exfat-fuse) the type libblkid
// reads from the device ("ntfs", "exfat"), for any other mount the mount table's type;
// empty when the path or its mount is not found.
std::string VolumeFileSystemType(const std::string& path);
// The same for the file system whose device number is `device` (an open folder's st_dev).
std::string VolumeFileSystemTypeOfDevice(dev_t device);

// A name read from a disk made one path component: "/" becomes ":", control bytes "_",
// and an empty name, "." or ".." gives `fallback`.
std::string SafeVolumeName(const std::string& name, const std::string& fallback);

}  // namespace platform

#endif
