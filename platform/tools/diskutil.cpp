// diskutil: the subset of the target's disk utility that the boot-media builder runs,
// with the same command lines, exit codes and output format, done with Linux means.
//
//   diskutil list -plist
//   diskutil unmountDisk /dev/diskN
//   diskutil eraseDisk HFS+ NAME /dev/diskN
//   diskutil mount /dev/diskNsM
//   diskutil rename /dev/diskNsM NAME
//   diskutil umount /dev/diskNsM
//
// Linux cannot make HFS+: eraseDisk writes a GUID partition table with an EFI system
// partition s1 (FAT) and a data partition s2 formatted exFAT with the given name.
// Volumes are mounted in the volumes folder (DiskIdentity.h, VolumesMountFolder), each
// at its volume name. Every command that changes a disk goes through MayChangeDisk.
//
// eraseDisk writes through one descriptor of the disk, opened exclusively and checked to
// be the disk that was checked (OpenCheckedDevice): the partition map and both file
// systems are made by the system's tools in memory files of the sizes they will have,
// and what the tools wrote is copied onto the disk through that descriptor. No tool opens
// the disk by name to write to it.
//
// rename and mount hold the volume open from the check on, checked the same way, and act
// on that device only: the label tools and blkid are given the descriptor's path, a
// kernel mount too; a FUSE mounter gets the node's name, checked to name the held device
// just before and after it runs (a mount made meanwhile on another device is undone).
#include "DiskIdentity.h"
#include "DiskInternal.h"
#include "Disks.h"
#include "StandIn.h"
#include "Volumes.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kTool[] = "diskutil";

std::string Xml(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default:
            if (c < 0x20 && c != '\t' && c != '\n')
                out += "?";
            else
                out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

void Key(const std::string& indent, const char* key, const std::string& value)
{
    printf("%s<key>%s</key>\n%s<string>%s</string>\n", indent.c_str(), key, indent.c_str(), Xml(value).c_str());
}

void KeyInt(const std::string& indent, const char* key, unsigned long long value)
{
    printf("%s<key>%s</key>\n%s<integer>%llu</integer>\n", indent.c_str(), key, indent.c_str(), value);
}

void PrintVolume(const platform::DiskDescription& v)
{
    printf("\t\t\t\t<dict>\n");
    Key("\t\t\t\t\t", "Content", v.mediaContent);
    Key("\t\t\t\t\t", "DeviceIdentifier", v.mediaBsdName);
    if (!v.volumePath.empty())
        Key("\t\t\t\t\t", "MountPoint", v.volumePath);
    KeyInt("\t\t\t\t\t", "Size", v.mediaSize);
    if (!v.volumeName.empty())
        Key("\t\t\t\t\t", "VolumeName", v.volumeName);
    printf("\t\t\t\t</dict>\n");
}

int List(const std::vector<std::string>& args)
{
    if (args.size() != 1 || args[0] != "-plist") {
        fprintf(stderr, "%s: only \"list -plist\" is answered here\n", kTool);
        return 1;
    }
    platform::DiskProvider& disks = platform::Disks();
    std::vector<std::string> wholeNames;
    printf("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n\t<key>AllDisksAndPartitions</key>\n\t<array>\n");
    for (int unit : disks.WholeDiskUnits()) {
        const std::string name = "disk" + std::to_string(unit);
        platform::DiskDescription disk;
        if (!disks.Describe(name, &disk))
            continue;
        wholeNames.push_back(name);
        const bool container = !disk.apfsPhysicalStores.empty();
        printf("\t\t<dict>\n");
        if (container) {
            printf("\t\t\t<key>APFSPhysicalStores</key>\n\t\t\t<array>\n");
            for (const std::string& store : disk.apfsPhysicalStores)
                printf("\t\t\t\t<dict>\n\t\t\t\t\t<key>DeviceIdentifier</key>\n\t\t\t\t\t<string>%s</string>\n"
                       "\t\t\t\t</dict>\n", Xml(store).c_str());
            printf("\t\t\t</array>\n\t\t\t<key>APFSVolumes</key>\n\t\t\t<array>\n");
            for (const platform::DiskDescription& v : disks.Children(unit))
                PrintVolume(v);
            printf("\t\t\t</array>\n");
        }
        Key("\t\t\t", "Content", disk.mediaContent);
        Key("\t\t\t", "DeviceIdentifier", name);
        KeyInt("\t\t\t", "OSInternal", 0);
        printf("\t\t\t<key>Partitions</key>\n\t\t\t<array>\n");
        if (!container)
            for (const platform::DiskDescription& v : disks.Children(unit))
                PrintVolume(v);
        printf("\t\t\t</array>\n");
        KeyInt("\t\t\t", "Size", disk.mediaSize);
        printf("\t\t</dict>\n");
    }
    printf("\t</array>\n\t<key>WholeDisks</key>\n\t<array>\n");
    for (const std::string& name : wholeNames)
        printf("\t\t<string>%s</string>\n", name.c_str());
    printf("\t</array>\n</dict>\n</plist>\n");
    return 0;
}

// The device path argument as a disk the tool may change; prints why not.
bool Resolve(const std::string& path, bool wantWhole, std::string* name, std::string* node,
             platform::DiskIdentity* checked = nullptr)
{
    std::string whole;
    if (!platform::ParseDiskPath(path, &whole, name) || (wantWhole && whole != *name)) {
        fprintf(stderr, "%s: Could not find disk: %s\n", kTool, path.c_str());
        return false;
    }
    platform::DiskIdentity identity;
    if (!standin::MayChangeDisk(kTool, whole, &identity))
        return false;
    if (checked)
        *checked = identity;
    *node = platform::Disks().DeviceNode(*name);
    if (node->empty()) {
        fprintf(stderr, "%s: Could not find disk: %s\n", kTool, path.c_str());
        return false;
    }
    return true;
}

// A volume name as the tool accepts it: one path component of at most 15 characters
// (exFAT's limit), no control characters.
bool ValidVolumeName(const std::string& name)
{
    if (name.empty() || name.size() > 15 || name == "." || name == "..")
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/')
            return false;
    return true;
}

// A descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    // Closes what it held and holds `fd` instead.
    void reset(int fd)
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// A volume (or a whole disk without partitions) checked for a rename or a mount, held
// open from the check to the end: what the tools act on is the checked device. Tools
// that take a path are given the descriptor's; a FUSE mounter is given the node's name
// (its mount is found again by that name), and the node is checked to name the held
// device just before and just after it runs.
struct HeldVolume {
    std::string name, node;
    platform::DiskIdentity checked;
    int partition = 0;
    Descriptor held;
    std::string path() const { return standin::DescriptorPath(held.get()); }
    bool StillHeld() const { return standin::NodeStillHeld(kTool, node, held.get(), checked, partition); }
};

// Mounts the held volume at the volumes folder's `name`. False with a message.
bool MountAt(const HeldVolume& volume, const std::string& name)
{
    const std::string& node = volume.node;
    const std::string folder = platform::VolumesMountFolder();
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        fprintf(stderr, "%s: cannot make %s: %s\n", kTool, folder.c_str(), strerror(errno));
        return false;
    }
    const int dirfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirfd < 0) {
        fprintf(stderr, "%s: cannot open %s\n", kTool, folder.c_str());
        return false;
    }
    bool made = mkdirat(dirfd, name.c_str(), 0755) == 0;
    struct stat st;
    const bool usable = fstatat(dirfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
    close(dirfd);
    const std::string point = folder + "/" + name;
    if (!usable || !volume.StillHeld() || !platform::MountPointsOfDevice(node, false).empty()) {
        if (made)
            rmdir(point.c_str());
        fprintf(stderr, "%s: cannot mount at %s\n", kTool, point.c_str());
        return false;
    }
    const std::string type = standin::FileSystemType(volume.path());
    int status;
    if (type == "exfat")
        status = standin::RunTool("mount.exfat-fuse", {node, point});
    else if (type == "ntfs")
        status = standin::RunTool("ntfs-3g", {node, point});
    else if (!type.empty())
        // The kernel finds the device through the descriptor's path; the mount is found
        // again by its device number.
        status = standin::RunTool("mount", {"-t", type, volume.path(), point});
    else
        status = 1;
    // What was mounted by the node's name must have been the held device: undone if the
    // node names another one now.
    if (status == 0 && !volume.StillHeld()) {
        umount2(point.c_str(), UMOUNT_NOFOLLOW);
        status = 1;
    }
    if (status != 0) {
        if (made)
            rmdir(point.c_str());
        fprintf(stderr, "%s: mounting %s at %s failed\n", kTool, node.c_str(), point.c_str());
        return false;
    }
    return true;
}

// Removes the empty mount folders the tool made in the volumes folder for the node.
void UnmountAndTidy(const std::string& node, bool withPartitions, bool* ok)
{
    const std::string folder = platform::VolumesMountFolder() + "/";
    const std::vector<std::string> points = platform::MountPointsOfDevice(node, withPartitions);
    *ok = standin::UnmountDevice(node, withPartitions);
    for (const std::string& point : points)
        if (point.compare(0, folder.size(), folder) == 0 && point.find('/', folder.size()) == std::string::npos)
            rmdir(point.c_str());
}

int UnmountDisk(const std::vector<std::string>& args)
{
    std::string name, node;
    if (args.size() != 1 || !Resolve(args[0], true, &name, &node))
        return 1;
    bool ok;
    UnmountAndTidy(node, true, &ok);
    if (!ok) {
        printf("Unmount of %s failed: at least one volume could not be unmounted\n", name.c_str());
        return 1;
    }
    printf("Unmount of all volumes on %s was successful\n", name.c_str());
    return 0;
}

// A file in memory of `size` bytes, all holes, for a tool to lay out what goes onto the
// disk; -1 when none can be made.
int MemoryFile(const char* name, uint64_t size)
{
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd >= 0 && ftruncate(fd, static_cast<off_t>(size)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Copies what a tool wrote into the memory file (its data, not its holes) onto the disk
// at `at`.
bool CopyWritten(int from, uint64_t length, int disk, uint64_t at)
{
    std::vector<char> buffer(1 << 20);
    off_t position = 0;
    while (static_cast<uint64_t>(position) < length) {
        const off_t data = lseek(from, position, SEEK_DATA);
        if (data < 0)
            return errno == ENXIO;   // only holes are left
        off_t hole = lseek(from, data, SEEK_HOLE);
        if (hole < 0)
            return false;
        hole = std::min<off_t>(hole, static_cast<off_t>(length));
        for (off_t p = data; p < hole;) {
            const size_t want = static_cast<size_t>(std::min<off_t>(hole - p, static_cast<off_t>(buffer.size())));
            const ssize_t got = pread(from, buffer.data(), want, p);
            if (got <= 0 || !standin::WriteAllAt(disk, buffer.data(), static_cast<size_t>(got), at + static_cast<uint64_t>(p)))
                return false;
            p += got;
        }
        position = hole;
    }
    return true;
}

uint64_t Le(const unsigned char* p, int bytes)
{
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | p[i];
    return value;
}

struct Range {
    uint64_t offset = 0, length = 0;   // bytes
};

// The byte ranges of the first two partitions of the GUID partition table in the
// memory file (512-byte sectors); false when it holds no such table.
bool ReadTwoPartitions(int fd, uint64_t size, Range* first, Range* second)
{
    unsigned char header[92];
    if (pread(fd, header, sizeof header, 512) != static_cast<ssize_t>(sizeof header) ||
        memcmp(header, "EFI PART", 8) != 0)
        return false;
    const uint64_t entriesLba = Le(header + 72, 8);
    const uint64_t count = Le(header + 80, 4), entrySize = Le(header + 84, 4);
    if (count < 2 || entrySize < 128 || entrySize > 4096 || entriesLba == 0 || entriesLba > size / 512)
        return false;
    Range* ranges[] = {first, second};
    for (uint64_t i = 0; i < 2; ++i) {
        unsigned char entry[48];
        const uint64_t at = entriesLba * 512 + i * entrySize;
        if (pread(fd, entry, sizeof entry, static_cast<off_t>(at)) != static_cast<ssize_t>(sizeof entry))
            return false;
        const uint64_t firstLba = Le(entry + 32, 8), lastLba = Le(entry + 40, 8);
        if (firstLba == 0 || lastLba < firstLba || lastLba >= size / 512)
            return false;
        ranges[i]->offset = firstLba * 512;
        ranges[i]->length = (lastLba - firstLba + 1) * 512;
    }
    return true;
}

// Makes a file system with the tool in a memory file of the partition's size and copies
// it onto the disk at the partition.
bool Format(int disk, const Range& partition, const std::string& tool, std::vector<std::string> args)
{
    Descriptor scratch(MemoryFile("diskutil-volume", partition.length));
    if (scratch.get() < 0)
        return false;
    args.push_back(standin::DescriptorPath(scratch.get()));
    return standin::RunTool(tool, args) == 0 && CopyWritten(scratch.get(), partition.length, disk, partition.offset);
}

int EraseDisk(const std::vector<std::string>& args)
{
    std::string name, node;
    if (args.size() != 3)
        return 1;
    const std::string& format = args[0];
    const std::string& label = args[1];
    if (format != "HFS+" && format != "JHFS+" && format != "ExFAT") {
        fprintf(stderr, "%s: %s is not a file system this tool makes\n", kTool, format.c_str());
        return 1;
    }
    if (!ValidVolumeName(label)) {
        fprintf(stderr, "%s: %s is not a valid volume name\n", kTool, label.c_str());
        return 1;
    }
    platform::DiskIdentity checked;
    if (!Resolve(args[2], true, &name, &node, &checked))
        return 1;
    standin::HoldAfterCheckForTests();
    // Held from here to the end: while it is open the node cannot come to name another
    // attachment of a loop device, and the checks below see what it names now.
    Descriptor held(standin::OpenCheckedDevice(kTool, node, checked, 0, O_RDONLY));
    if (held.get() < 0) {
        printf("Error: -69877: Couldn't open device\n");
        return 1;
    }
    printf("Started erase on %s\nUnmounting disk\n", name.c_str());
    fflush(stdout);
    bool ok;
    UnmountAndTidy(node, true, &ok);
    if (!ok) {
        printf("Error: -69888: Couldn't unmount disk\n");
        return 1;
    }
    // Exclusive: nothing mounts the disk or a partition of it while it is written.
    Descriptor disk(standin::OpenCheckedDevice(kTool, standin::DescriptorPath(held.get()), checked, 0,
                                               O_RDWR | O_EXCL));
    uint64_t size = 0;
    int sectorSize = 0;
    if (disk.get() < 0 || ioctl(disk.get(), BLKGETSIZE64, &size) != 0 ||
        ioctl(disk.get(), BLKSSZGET, &sectorSize) != 0) {
        printf("Error: -69877: Couldn't open device\n");
        return 1;
    }
    if (sectorSize != 512) {
        fprintf(stderr, "%s: %s has %d-byte sectors; only 512-byte sectors are laid out here\n", kTool,
                node.c_str(), sectorSize);
        printf("Error: -69760: Unable to write to the last block of the device\n");
        return 1;
    }
    const uint64_t mib = 1024ULL * 1024ULL;
    const uint64_t efi = size >= 1024 * mib ? 200 : 4;
    if (size < (efi + 4) * mib) {
        printf("Error: -69519: The target disk is too small\n");
        return 1;
    }
    printf("Creating the partition map\n");
    fflush(stdout);
    // The first and the last mebibyte start out as zeros: no older partition map or
    // volume signature there outlives the erase.
    Descriptor map(MemoryFile("diskutil-map", size));
    const std::vector<char> zeros(mib, 0);
    Range efiRange, dataRange;
    if (map.get() < 0 || !standin::WriteAllAt(map.get(), zeros.data(), zeros.size(), 0) ||
        !standin::WriteAllAt(map.get(), zeros.data(), zeros.size(), size - mib) ||
        standin::RunTool("sgdisk", {"-n", "1:2048:+" + std::to_string(efi) + "M", "-t", "1:EF00", "-c", "1:EFI",
                                    "-n", "2:0:0", "-t", "2:0700", "-c", "2:" + label,
                                    standin::DescriptorPath(map.get())}) != 0 ||
        !ReadTwoPartitions(map.get(), size, &efiRange, &dataRange) ||
        !CopyWritten(map.get(), size, disk.get(), 0) || fsync(disk.get()) != 0) {
        printf("Error: -69760: Unable to write to the last block of the device\n");
        return 1;
    }
    printf("Formatting %ss2 as Mac OS Extended with name %s\n", name.c_str(), label.c_str());
    fflush(stdout);
    if (!Format(disk.get(), efiRange, "mkfs.fat", {"-n", "EFI", "-h", std::to_string(efiRange.offset / 512)}) ||
        !Format(disk.get(), dataRange, "mkfs.exfat", {"-L", label}) || fsync(disk.get()) != 0) {
        printf("Error: -69832: File system formatter failed\n");
        return 1;
    }
    // The kernel learns of the partitions once their volumes are written: nothing of the
    // old contents is cached for a partition device made now.
    standin::RunTool("partx", {"-u", standin::DescriptorPath(disk.get())});
    printf("Waiting for partitions to activate\n");
    fflush(stdout);
    const std::string efiNode = platform::Disks().DeviceNode(name + "s1");
    const std::string dataNode = platform::Disks().DeviceNode(name + "s2");
    struct stat st;
    if (efiNode.empty() || dataNode.empty() || stat(dataNode.c_str(), &st) != 0 || !S_ISBLK(st.st_mode)) {
        printf("Error: -69723: The new partitions did not appear\n");
        return 1;
    }
    printf("Finished erase on %s\n", name.c_str());
    return 0;
}

// Resolves the volume argument, checks it may be changed and holds it open as the
// device that was checked. False (with the reason printed) when it cannot be held.
bool HoldVolume(const std::string& path, HeldVolume* volume, bool* resolved)
{
    *resolved = Resolve(path, false, &volume->name, &volume->node, &volume->checked);
    if (!*resolved)
        return false;
    platform::diskinternal::ParseBsdName(volume->name, nullptr, &volume->partition);
    standin::HoldAfterCheckForTests();
    // Held from here to the end: while it is open the node cannot come to name another
    // attachment of a loop device.
    volume->held.reset(standin::OpenCheckedDevice(kTool, volume->node, volume->checked, volume->partition, O_RDONLY));
    return volume->held.get() >= 0;
}

int Mount(const std::vector<std::string>& args)
{
    HeldVolume volume;
    bool resolved = false;
    if (args.size() != 1 || !HoldVolume(args[0], &volume, &resolved)) {
        if (resolved)
            printf("Volume on %s failed to mount\n", volume.name.c_str());
        return 1;
    }
    std::string label;
    standin::RunTool("blkid", {"-p", "-o", "value", "-s", "LABEL", volume.path()}, &label);
    while (!label.empty() && label.back() == '\n')
        label.pop_back();
    const std::string mountName = platform::SafeVolumeName(label, volume.name);
    if (!MountAt(volume, mountName)) {
        printf("Volume on %s failed to mount\n", volume.name.c_str());
        return 1;
    }
    printf("Volume %s on %s mounted\n", mountName.c_str(), volume.name.c_str());
    return 0;
}

int Rename(const std::vector<std::string>& args)
{
    if (args.size() != 2)
        return 1;
    const std::string& label = args[1];
    if (!ValidVolumeName(label)) {
        fprintf(stderr, "%s: %s is not a valid volume name\n", kTool, label.c_str());
        return 1;
    }
    HeldVolume volume;
    bool resolved = false;
    if (!HoldVolume(args[0], &volume, &resolved)) {
        if (resolved)
            printf("Volume on %s failed to rename\n", volume.name.c_str());
        return 1;
    }
    const std::string& name = volume.name;
    // The mounts are found by the node's device, which must be the held one.
    bool ok = volume.StillHeld();
    if (ok)
        UnmountAndTidy(volume.node, false, &ok);
    if (!ok) {
        printf("Volume on %s could not be unmounted to rename it\n", name.c_str());
        return 1;
    }
    // The label tools open the held device through the descriptor's path.
    const std::string device = volume.path();
    const std::string type = standin::FileSystemType(device);
    int status = 1;
    if (type == "exfat")
        status = standin::RunTool("exfatlabel", {device, label});
    else if (type == "vfat")
        status = standin::RunTool("fatlabel", {device, label});
    else if (type == "ntfs")
        status = standin::RunTool("ntfslabel", {device, label});
    if (status != 0) {
        printf("Volume on %s failed to rename\n", name.c_str());
        return 1;
    }
    if (!MountAt(volume, label)) {
        printf("Volume on %s was renamed to %s but failed to mount\n", name.c_str(), label.c_str());
        return 1;
    }
    printf("Volume on %s renamed to %s\n", name.c_str(), label.c_str());
    return 0;
}

int Umount(const std::vector<std::string>& args)
{
    std::string name, node;
    if (args.size() != 1 || !Resolve(args[0], false, &name, &node))
        return 1;
    bool ok;
    UnmountAndTidy(node, false, &ok);
    if (!ok) {
        printf("Volume on %s failed to unmount\n", name.c_str());
        return 1;
    }
    printf("Volume on %s unmounted\n", name.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: diskutil list -plist | unmountDisk DEV | eraseDisk FORMAT NAME DEV | mount DEV | "
                        "rename DEV NAME | umount DEV\n");
        return 1;
    }
    const std::string verb = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (verb == "list")
        return List(args);
    if (verb == "unmountDisk")
        return UnmountDisk(args);
    if (verb == "eraseDisk")
        return EraseDisk(args);
    if (verb == "mount")
        return Mount(args);
    if (verb == "rename")
        return Rename(args);
    if (verb == "umount" || verb == "unmount")
        return Umount(args);
    fprintf(stderr, "%s: %s is not a verb this tool answers\n", kTool, verb.c_str());
    return 1;
}
