#include "DiskIdentity.h"

#include "DiskInternal.h"
#include "Disks.h"
#include "Volumes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <set>
#include <sstream>

namespace platform {

namespace {

std::string ReadSmallFile(const std::string& path)
{
    return diskinternal::Trim(diskinternal::ReadText(path));
}

std::string KernelName(const std::string& node)
{
    const size_t cut = node.rfind('/');
    return cut == std::string::npos ? node : node.substr(cut + 1);
}

std::string Hex(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

bool Unhex(const std::string& text, std::string* out)
{
    if (text.size() % 2)
        return false;
    out->clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        auto value = [](char c) {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            return -1;
        };
        const int hi = value(text[i]), lo = value(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out->push_back(static_cast<char>(hi * 16 + lo));
    }
    return true;
}

// Device numbers "major:minor" of a sysfs block entry and of the devices built on it
// (its holders: device mapper, md), recursively, with its partitions when asked.
void CollectDevices(const std::string& sysDir, bool withPartitions, int depth, std::set<std::string>* out)
{
    if (depth > 8)
        return;
    const std::string dev = ReadSmallFile(sysDir + "/dev");
    if (!dev.empty())
        out->insert(dev);
    if (DIR* holders = opendir((sysDir + "/holders").c_str())) {
        while (dirent* e = readdir(holders)) {
            if (e->d_name[0] == '.')
                continue;
            CollectDevices("/sys/class/block/" + std::string(e->d_name), false, depth + 1, out);
        }
        closedir(holders);
    }
    if (!withPartitions)
        return;
    if (DIR* dir = opendir(sysDir.c_str())) {
        while (dirent* e = readdir(dir)) {
            if (e->d_name[0] == '.')
                continue;
            const std::string child = sysDir + "/" + e->d_name;
            if (access((child + "/partition").c_str(), F_OK) == 0)
                CollectDevices(child, false, depth + 1, out);
        }
        closedir(dir);
    }
}

// Each mount with the number ("major:minor") of the block device it comes from (one line
// per device of a btrfs file system); a mount from no block device is left out.
struct MountLine {
    std::string device;
    std::string mountPoint;
};

std::vector<MountLine> ReadMounts()
{
    std::ifstream in("/proc/self/mountinfo");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<MountLine> mounts;
    for (const diskinternal::MountEntry& m : diskinternal::ParseMountInfo(text)) {
        std::string number, node;
        if (!diskinternal::MountedBlockDevice(m, &number, &node))
            continue;
        // The mount table names one device of a btrfs file system; all of them are in use.
        const std::vector<std::string> devices =
            m.fsType == "btrfs" ? diskinternal::BtrfsDevices(std::string(), number) : std::vector<std::string>{number};
        for (const std::string& device : devices)
            mounts.push_back({device, m.mountPoint});
    }
    return mounts;
}

bool IsSystemFolder(const std::string& point)
{
    static const char* const folders[] = {"/", "/boot", "/boot/efi", "/efi", "/usr", "/var", "/home",
                                          "/opt", "/srv", "/root", "/etc", "/tmp", "/var/log", "/usr/local"};
    for (const char* folder : folders)
        if (point == folder)
            return true;
    return false;
}

std::set<std::string> SwapDevices()
{
    std::set<std::string> devices;
    std::ifstream in("/proc/swaps");
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string path;
        struct stat st;
        if (fields >> path && stat(path.c_str(), &st) == 0 && S_ISBLK(st.st_mode))
            devices.insert(std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev)));
    }
    return devices;
}

}  // namespace

bool ParseDiskPath(const std::string& path, std::string* whole, std::string* name)
{
    const std::string prefix = "/dev/disk";
    if (path.compare(0, prefix.size(), prefix) != 0)
        return false;
    size_t i = prefix.size();
    const size_t unitStart = i;
    while (i < path.size() && isdigit(static_cast<unsigned char>(path[i])))
        ++i;
    if (i == unitStart || i - unitStart > 6)
        return false;
    const size_t unitEnd = i;
    if (i < path.size()) {
        if (path[i] != 's')
            return false;
        const size_t partStart = ++i;
        while (i < path.size() && isdigit(static_cast<unsigned char>(path[i])))
            ++i;
        if (i == partStart || i != path.size() || i - partStart > 4)
            return false;
    }
    *whole = path.substr(5, unitEnd - 5);
    *name = path.substr(5);
    return true;
}

bool IdentifyDisk(const std::string& bsdName, DiskIdentity* identity, std::string* error)
{
    std::string whole, name;
    if (!ParseDiskPath("/dev/" + bsdName, &whole, &name) || whole != name) {
        *error = "not a whole disk name: " + bsdName;
        return false;
    }
    DiskDescription description;
    const std::string node = Disks().DeviceNode(bsdName);
    if (node.empty() || !Disks().Describe(bsdName, &description)) {
        *error = "no disk " + bsdName + " on this machine";
        return false;
    }
    struct stat st;
    if (stat(node.c_str(), &st) != 0 || !S_ISBLK(st.st_mode)) {
        *error = node + " is not a block device";
        return false;
    }
    DiskIdentity id;
    id.bsdName = bsdName;
    id.node = node;
    id.major = major(st.st_rdev);
    id.minor = minor(st.st_rdev);
    const std::string sys = "/sys/class/block/" + KernelName(node);
    const std::string dev = ReadSmallFile(sys + "/dev");
    if (dev != std::to_string(id.major) + ":" + std::to_string(id.minor)) {
        *error = node + " does not match its system entry";
        return false;
    }
    id.sequence = std::strtoull(ReadSmallFile(sys + "/diskseq").c_str(), nullptr, 10);
    id.size = std::strtoull(ReadSmallFile(sys + "/size").c_str(), nullptr, 10) * 512ULL;
    id.protocol = description.deviceProtocol;
    for (const char* file : {"/device/serial", "/device/wwid", "/serial", "/loop/backing_file"}) {
        id.serial = ReadSmallFile(sys + file);
        if (!id.serial.empty())
            break;
    }
    *identity = id;
    return true;
}

bool SameDisk(const DiskIdentity& a, const DiskIdentity& b)
{
    return a.bsdName == b.bsdName && a.node == b.node && a.major == b.major && a.minor == b.minor &&
           a.sequence == b.sequence && a.size == b.size && a.protocol == b.protocol && a.serial == b.serial;
}

bool IsSystemDisk(const std::string& bsdName, std::string* why)
{
    if (bsdName == "disk0") {
        *why = "disk0 holds the running system";
        return true;
    }
    const std::string node = Disks().DeviceNode(bsdName);
    if (node.empty())
        return false;
    const std::string kernel = KernelName(node);
    if (const char* seam = getenv("FENNICK_SYSTEM_DISK_NODES")) {
        std::stringstream list(seam);
        std::string item;
        while (std::getline(list, item, ','))
            if (item == kernel) {
                *why = bsdName + " (" + node + ") holds the running system";
                return true;
            }
    }
    std::set<std::string> devices;
    CollectDevices("/sys/class/block/" + kernel, true, 0, &devices);
    for (const MountLine& mount : ReadMounts())
        if (devices.count(mount.device) && IsSystemFolder(mount.mountPoint)) {
            *why = bsdName + " (" + node + ") holds the system folder " + mount.mountPoint;
            return true;
        }
    for (const std::string& swap : SwapDevices())
        if (devices.count(swap)) {
            *why = bsdName + " (" + node + ") holds the system's swap";
            return true;
        }
    return false;
}

std::vector<std::string> MountPointsOfDevice(const std::string& node, bool withPartitions)
{
    std::set<std::string> devices;
    struct stat st;
    if (stat(node.c_str(), &st) != 0 || !S_ISBLK(st.st_mode))
        return {};
    const std::string kernel = KernelName(node);
    devices.insert(std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev)));
    if (withPartitions)
        CollectDevices("/sys/class/block/" + kernel, true, 0, &devices);
    std::vector<std::string> points;
    for (const MountLine& mount : ReadMounts())
        if (devices.count(mount.device) && std::find(points.begin(), points.end(), mount.mountPoint) == points.end())
            points.push_back(mount.mountPoint);
    return points;
}

std::string VolumesMountFolder()
{
    const std::string root = VolumesRoot();
    return root.empty() ? std::string("/run/fennick-volumes") : root;
}

std::string FormatDiskTable(const std::vector<DiskIdentity>& disks)
{
    std::string text;
    for (const DiskIdentity& d : disks)
        text += d.bsdName + "\t" + Hex(d.node) + "\t" + std::to_string(d.major) + ":" + std::to_string(d.minor) +
                "\t" + std::to_string(d.sequence) + "\t" + std::to_string(d.size) + "\t" + Hex(d.protocol) + "\t" +
                Hex(d.serial) + "\n";
    return text;
}

bool ParseDiskTable(const std::string& text, std::vector<DiskIdentity>* disks)
{
    disks->clear();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> f;
        std::stringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '\t'))
            f.push_back(field);
        if (f.size() != 7)
            return false;
        DiskIdentity d;
        d.bsdName = f[0];
        if (!Unhex(f[1], &d.node) || !Unhex(f[5], &d.protocol) || !Unhex(f[6], &d.serial) ||
            sscanf(f[2].c_str(), "%u:%u", &d.major, &d.minor) != 2)
            return false;
        d.sequence = std::strtoull(f[3].c_str(), nullptr, 10);
        d.size = std::strtoull(f[4].c_str(), nullptr, 10);
        disks->push_back(d);
    }
    return true;
}

bool ReadDiskTableFile(const std::string& path, std::vector<DiskIdentity>* disks, std::string* error)
{
    const size_t cut = path.rfind('/');
    if (path.empty() || path[0] != '/' || cut == std::string::npos) {
        *error = "the disk table must be named by an absolute path";
        return false;
    }
    const std::string folder = cut == 0 ? "/" : path.substr(0, cut);
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & 022)) {
        *error = "the disk table's folder " + folder + " is not a private folder of this user";
        return false;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *error = "cannot open the disk table " + path + ": " + strerror(errno);
        return false;
    }
    std::string text;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 022) ||
        st.st_size > (1 << 20)) {
        close(fd);
        *error = "the disk table " + path + " is not a private file of this user";
        return false;
    }
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(fd);
    if (!ParseDiskTable(text, disks)) {
        *error = "the disk table " + path + " cannot be read";
        return false;
    }
    return true;
}

}  // namespace platform
