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
#include "DiskIdentity.h"
#include "Disks.h"
#include "StandIn.h"
#include "Volumes.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
bool Resolve(const std::string& path, bool wantWhole, std::string* name, std::string* node)
{
    std::string whole;
    if (!platform::ParseDiskPath(path, &whole, name) || (wantWhole && whole != *name)) {
        fprintf(stderr, "%s: Could not find disk: %s\n", kTool, path.c_str());
        return false;
    }
    if (!standin::MayChangeDisk(kTool, whole))
        return false;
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

// Mounts the node at the volumes folder's `name`. False with a message.
bool MountAt(const std::string& node, const std::string& name)
{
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
    if (!usable || !platform::MountPointsOfDevice(node, false).empty()) {
        fprintf(stderr, "%s: cannot mount at %s\n", kTool, point.c_str());
        return false;
    }
    const std::string type = standin::FileSystemType(node);
    int status;
    if (type == "exfat")
        status = standin::RunTool("mount.exfat-fuse", {node, point});
    else if (type == "ntfs")
        status = standin::RunTool("ntfs-3g", {node, point});
    else if (!type.empty())
        status = standin::RunTool("mount", {"-t", type, node, point});
    else
        status = 1;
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
    if (!Resolve(args[2], true, &name, &node))
        return 1;
    printf("Started erase on %s\nUnmounting disk\n", name.c_str());
    fflush(stdout);
    bool ok;
    UnmountAndTidy(node, true, &ok);
    if (!ok) {
        printf("Error: -69888: Couldn't unmount disk\n");
        return 1;
    }
    platform::DiskIdentity identity;
    std::string error;
    platform::IdentifyDisk(name, &identity, &error);
    const unsigned long long mib = 1024ULL * 1024ULL;
    const unsigned long long efi = identity.size >= 1024 * mib ? 200 : 4;
    if (identity.size < (efi + 4) * mib) {
        printf("Error: -69519: The target disk is too small\n");
        return 1;
    }
    printf("Creating the partition map\n");
    fflush(stdout);
    if (standin::RunTool("sgdisk", {"--zap-all", node}) > 2 ||
        standin::RunTool("sgdisk", {"-n", "1:2048:+" + std::to_string(efi) + "M", "-t", "1:EF00", "-c", "1:EFI",
                                    "-n", "2:0:0", "-t", "2:0700", "-c", "2:" + label, node}) != 0) {
        printf("Error: -69760: Unable to write to the last block of the device\n");
        return 1;
    }
    standin::RunTool("partx", {"-u", node});
    printf("Waiting for partitions to activate\n");
    fflush(stdout);
    const std::string efiNode = platform::Disks().DeviceNode(name + "s1");
    const std::string dataNode = platform::Disks().DeviceNode(name + "s2");
    struct stat st;
    if (efiNode.empty() || dataNode.empty() || stat(dataNode.c_str(), &st) != 0 || !S_ISBLK(st.st_mode)) {
        printf("Error: -69723: The new partitions did not appear\n");
        return 1;
    }
    printf("Formatting %ss2 as Mac OS Extended with name %s\n", name.c_str(), label.c_str());
    fflush(stdout);
    if (standin::RunTool("mkfs.fat", {"-n", "EFI", efiNode}) != 0 ||
        standin::RunTool("mkfs.exfat", {"-L", label, dataNode}) != 0) {
        printf("Error: -69832: File system formatter failed\n");
        return 1;
    }
    printf("Finished erase on %s\n", name.c_str());
    return 0;
}

int Mount(const std::vector<std::string>& args)
{
    std::string name, node;
    if (args.size() != 1 || !Resolve(args[0], false, &name, &node))
        return 1;
    std::string label;
    standin::RunTool("blkid", {"-p", "-o", "value", "-s", "LABEL", node}, &label);
    while (!label.empty() && label.back() == '\n')
        label.pop_back();
    const std::string volume = platform::SafeVolumeName(label, name);
    if (!MountAt(node, volume)) {
        printf("Volume on %s failed to mount\n", name.c_str());
        return 1;
    }
    printf("Volume %s on %s mounted\n", volume.c_str(), name.c_str());
    return 0;
}

int Rename(const std::vector<std::string>& args)
{
    std::string name, node;
    if (args.size() != 2)
        return 1;
    const std::string& label = args[1];
    if (!ValidVolumeName(label)) {
        fprintf(stderr, "%s: %s is not a valid volume name\n", kTool, label.c_str());
        return 1;
    }
    if (!Resolve(args[0], false, &name, &node))
        return 1;
    bool ok;
    UnmountAndTidy(node, false, &ok);
    if (!ok) {
        printf("Volume on %s could not be unmounted to rename it\n", name.c_str());
        return 1;
    }
    const std::string type = standin::FileSystemType(node);
    int status = 1;
    if (type == "exfat")
        status = standin::RunTool("exfatlabel", {node, label});
    else if (type == "vfat")
        status = standin::RunTool("fatlabel", {node, label});
    else if (type == "ntfs")
        status = standin::RunTool("ntfslabel", {node, label});
    if (status != 0) {
        printf("Volume on %s failed to rename\n", name.c_str());
        return 1;
    }
    if (!MountAt(node, label)) {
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
