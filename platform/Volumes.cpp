// The folder of mounted volumes over the mount table, sysfs and libblkid.
#include "Volumes.h"

#include <blkid/blkid.h>
#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "DiskInternal.h"
#include "SystemFacts.h"

namespace platform {

namespace {

// Guards the two override strings below; each is read or written only while this lock is held.
std::mutex g_seamLock;
std::string g_volumesRoot;
std::string g_mountInfoPath;

// Text set from code wins over the environment, and a variable set to nothing counts as unset.
// Callers pass a guarded global by reference, so they hold g_seamLock during the call.
std::string Seam(const std::string& set, const char* variable)
{
    if (!set.empty())
        return set;
    const char* value = getenv(variable);
    return value ? std::string(value) : std::string();
}

std::string MountInfoPath()
{
    std::lock_guard<std::mutex> lock(g_seamLock);
    std::string path = Seam(g_mountInfoPath, "FENNICK_MOUNTINFO");
    return path.empty() ? std::string("/proc/self/mountinfo") : path;
}

// A file that cannot be opened reads as empty text, so callers see an unreadable mount table as
// one without mounts.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Follows every symbolic link. An entry such as /sys/dev/block/8:17 is a link, and its target path
// names the buses and parent disks of the device. Empty when the path does not exist.
std::string RealPath(const std::string& path)
{
    char buffer[PATH_MAX];
    if (!realpath(path.c_str(), buffer))
        return std::string();
    return buffer;
}

std::string LastComponent(const std::string& path)
{
    std::string trimmed = diskinternal::NormaliseMountPath(path);
    if (trimmed == "/")
        return trimmed;
    size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

// Builds the form that mountinfo and the names in /sys/dev/block use, so the numbers compare as
// plain text: major 8, minor 17 gives "8:17".
std::string DeviceNumber(dev_t dev)
{
    return std::to_string(major(dev)) + ":" + std::to_string(minor(dev));
}

using diskinternal::HasOption;

// Whether the device's sysfs path runs through a USB bus, or names a loop device
// that the tests marked as USB.
bool DeviceIsUsb(const std::string& number)
{
    std::string sys = RealPath("/sys/dev/block/" + number);
    if (sys.empty())
        return false;
    if (sys.find("/usb") != std::string::npos)
        return true;
    const char* marked = getenv("FENNICK_USB_LOOP_DEVICES");
    if (!marked)
        return false;
    std::set<std::string> names;
    std::stringstream list{std::string(marked)};
    std::string entry;
    while (std::getline(list, entry, ','))
        names.insert(entry);
    // Whole path components are compared, so a partition below .../loop3/loop3p1 matches the entry
    // "loop3", while a device loop31 does not.
    std::stringstream parts(sys);
    while (std::getline(parts, entry, '/'))
        if (entry.compare(0, 4, "loop") == 0 && names.count(entry))
            return true;
    return false;
}

// One value of a device's file-system superblock as libblkid reads it ("LABEL", "TYPE");
// empty when there is none.
std::string SuperblockValue(const std::string& node, int flags, const char* key)
{
    blkid_probe probe = blkid_new_probe_from_filename(node.c_str());
    if (!probe)
        return std::string();
    std::string value;
    blkid_probe_enable_superblocks(probe, 1);
    // The flags choose which values the probe collects, so they must include the one that `key`
    // asks for.
    blkid_probe_set_superblocks_flags(probe, flags);
    const char* data = nullptr;
    size_t length = 0;
    // Only a result of 0 counts; finding nothing, an ambiguous result and an error all leave the
    // value empty. The data belongs to the probe, so it is copied before the probe is freed, and
    // strnlen drops a terminating NUL without reading past `length`.
    if (blkid_do_safeprobe(probe) == 0 && blkid_probe_lookup_value(probe, key, &data, &length) == 0 && data)
        value.assign(data, strnlen(data, length));
    blkid_free_probe(probe);
    return value;
}

std::string LabelOf(const std::string& node) { return SuperblockValue(node, BLKID_SUBLKS_LABEL, "LABEL"); }

std::string TypeOf(const std::string& node) { return SuperblockValue(node, BLKID_SUBLKS_TYPE, "TYPE"); }

// Compares device numbers rather than paths, so it also holds for a folder deep inside the mount.
// If either path cannot be read the answer is false.
bool SameFileSystem(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev;
}

// The first holder keeps its name and later ones get a number. Given names are recorded too, so
// "DISK", "DISK", "DISK 2" become "DISK", "DISK 2", "DISK 2 2".
void MakeNamesUnique(std::vector<MountedVolume>* volumes)
{
    std::set<std::string> taken;
    for (MountedVolume& v : *volumes) {
        std::string name = v.name;
        for (int n = 2; taken.count(name); ++n)
            name = v.name + " " + std::to_string(n);
        v.name = name;
        taken.insert(name);
    }
}

std::vector<MountedVolume> VolumesInFolder(const std::string& root)
{
    std::vector<MountedVolume> volumes;
    DIR* dir = opendir(root.c_str());
    if (!dir)
        return volumes;
    while (struct dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.empty() || name[0] == '.')
            continue;
        std::string path = diskinternal::NormaliseMountPath(root) + "/" + name;
        struct stat st;
        // lstat does not follow links, so a symbolic link to a folder is not listed as a volume.
        if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        MountedVolume v;
        v.name = SafeVolumeName(name, "_");
        v.path = path;
        v.usb = IsUsbVolume(path);
        volumes.push_back(v);
    }
    closedir(dir);
    // readdir returns entries in no particular order; sorting by bytes makes the list repeatable,
    // with "Z" before "a".
    std::sort(volumes.begin(), volumes.end(),
              [](const MountedVolume& a, const MountedVolume& b) { return a.name < b.name; });
    return volumes;
}

}  // namespace

void SetVolumesRoot(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_seamLock);
    g_volumesRoot = folder;
}

void SetMountInfoPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_seamLock);
    g_mountInfoPath = path;
}

std::string VolumesRoot()
{
    std::lock_guard<std::mutex> lock(g_seamLock);
    return Seam(g_volumesRoot, "FENNICK_VOLUMES_ROOT");
}

std::string SafeVolumeName(const std::string& name, const std::string& fallback)
{
    std::string safe;
    for (char c : name) {
        // "AC/DC" becomes "AC:DC". The cast matters where char is signed: without it, bytes from
        // 0x80 up would be negative, and each byte of a UTF-8 letter would turn into "_".
        if (c == '/')
            safe.push_back(':');
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            safe.push_back('_');
        else
            safe.push_back(c);
    }
    // The fallback is returned as it stands, so callers pass one that is already a usable
    // component.
    if (safe.empty() || safe == "." || safe == "..")
        return fallback;
    return safe;
}

std::vector<MountedVolume> MountedVolumes()
{
    const std::string root = VolumesRoot();
    if (!root.empty())
        return VolumesInFolder(root);

    std::vector<MountedVolume> volumes;
    std::set<std::string> seen;
    const std::string programFolder = ExecutableDir();
    for (const diskinternal::MountEntry& m : diskinternal::ParseMountInfo(ReadText(MountInfoPath()))) {
        // A mount root other than "/" means that only a folder of the file system is mounted
        // there, as with a bind mount.
        if (m.root != "/" || m.mountPoint.empty() || m.mountPoint[0] != '/')
            continue;
        std::string number, node;
        // The first mount of a device wins; later ones with the same number are passed over.
        if (!diskinternal::MountedBlockDevice(m, &number, &node) || seen.count(number))
            continue;
        seen.insert(number);
        // Skips the program's own volume by device number, wherever it is mounted. When the
        // program's folder is unknown, nothing is skipped here.
        if (!programFolder.empty() && SameFileSystem(programFolder, m.mountPoint))
            continue;
        MountedVolume v;
        std::string fallback = SafeVolumeName(LastComponent(m.mountPoint), "_");
        // An empty label makes SafeVolumeName return the fallback, so an unlabelled disk mounted
        // at /media/stick is shown as "stick".
        v.name = SafeVolumeName(LabelOf(node), fallback);
        v.path = diskinternal::NormaliseMountPath(m.mountPoint);
        v.device = node;
        v.usb = DeviceIsUsb(number);
        volumes.push_back(v);
    }
    // Runs once the list is complete, because two disks may carry the same label.
    MakeNamesUnique(&volumes);
    return volumes;
}

bool FindMountedVolume(const std::string& path, MountedVolume* volume)
{
    // Only the normalised text is compared and links are not resolved: "/media/stick/" finds
    // "/media/stick", a link to it does not. Each call builds the whole list anew, reading the
    // labels again.
    const std::string wanted = diskinternal::NormaliseMountPath(path);
    for (const MountedVolume& v : MountedVolumes()) {
        if (v.path == wanted) {
            if (volume)
                *volume = v;
            return true;
        }
    }
    return false;
}

std::string VolumeDisplayName(const std::string& path)
{
    MountedVolume v;
    if (FindMountedVolume(path, &v))
        return v.name;
    return SafeVolumeName(LastComponent(path), "_");
}

bool IsUsbVolume(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return false;
    const std::string number = DeviceNumber(st.st_dev);
    // The mount that gives the path its device number, seen last when stacked.
    std::string device;
    for (const diskinternal::MountEntry& m : diskinternal::ParseMountInfo(ReadText(MountInfoPath()))) {
        if (m.majorMinor != number)
            continue;
        std::string blockNumber, node;
        // Each later match replaces the earlier result, also with nothing when it has no block
        // device. For a FUSE mount numbered 0:45 this yields the number of the underlying disk,
        // which sysfs can look up.
        device = diskinternal::MountedBlockDevice(m, &blockNumber, &node) ? blockNumber : std::string();
    }
    return !device.empty() && DeviceIsUsb(device);
}

std::string VolumeFileSystemType(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return std::string();
    return VolumeFileSystemTypeOfDevice(st.st_dev);
}

std::string VolumeFileSystemTypeOfDevice(dev_t device)
{
    const std::string number = DeviceNumber(device);
    // The mount that gives the path its device number, seen last when stacked.
    const diskinternal::MountEntry* found = nullptr;
    // The list is kept in a variable because `found` points into it until the return.
    const std::vector<diskinternal::MountEntry> mounts = diskinternal::ParseMountInfo(ReadText(MountInfoPath()));
    for (const diskinternal::MountEntry& m : mounts)
        if (m.majorMinor == number)
            found = &m;
    if (found == nullptr)
        return std::string();
    std::string blockNumber, node;
    // A FUSE type names the driver's interface, not the format on the disk, so the device itself
    // is asked. If libblkid recognises nothing, the mount table's type is returned after all.
    if (found->fsType.compare(0, 4, "fuse") == 0 && diskinternal::MountedBlockDevice(*found, &blockNumber, &node)) {
        const std::string type = TypeOf(node);
        if (!type.empty())
            return type;
    }
    return found->fsType;
}

namespace diskinternal {

// The outputs are written only when the result is true.
bool MountedBlockDevice(const MountEntry& m, std::string* number, std::string* node)
{
    // A major number other than 0 is a real device's own number and needs no look-up through the
    // source. If the source is no /dev path, the node comes from sysfs: .../sdb/sdb1 gives
    // "/dev/sdb1".
    if (m.majorMinor.compare(0, 2, "0:") != 0) {
        std::string sys = RealPath("/sys/dev/block/" + m.majorMinor);
        if (sys.empty())
            return false;
        *number = m.majorMinor;
        *node = m.source.compare(0, 5, "/dev/") == 0 ? m.source : "/dev/" + LastComponent(sys);
        return true;
    }
    // An anonymous number: only a FUSE mount that root made, or btrfs (which shows an
    // anonymous number in place of its device's and which only root mounts), names its
    // device by its source. Any user may give a FUSE mount any source text, and a
    // tmpfs or other device-less mount comes from no device whatever its source says.
    if (m.source.compare(0, 5, "/dev/") != 0)
        return false;
    const bool fuse = m.fsType.compare(0, 4, "fuse") == 0;
    // A FUSE mount passes only with user_id=0 among its super options; of all other types only
    // btrfs passes.
    if (fuse ? !HasOption(m.superOptions, "user_id=0") : m.fsType != "btrfs")
        return false;
    // The source must be a block device node at this moment. The number is taken from st_rdev, the
    // device the node stands for; st_dev would be the file system that holds the node.
    struct stat st;
    if (stat(m.source.c_str(), &st) != 0 || !S_ISBLK(st.st_mode))
        return false;
    *number = DeviceNumber(st.st_rdev);
    *node = m.source;
    return true;
}

}  // namespace diskinternal

}  // namespace platform
