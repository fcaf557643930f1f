/*
 * Guards the disk tools against acting on a device other than the one that was checked, and gives
 * them helpers to run system programs, unmount and write. MayChangeDisk comes first and fills in
 * the identity; OpenCheckedDevice and NodeStillHeld then compare an open descriptor with it
 * through IsCheckedDevice. That comparison starts from the descriptor's own device number, so a
 * node that changes later does not alter what is being judged. Refusals go to standard error under
 * the tool's name.
 */
#include "StandIn.h"

#include "DiskIdentity.h"
#include "DiskInternal.h"
#include "Disks.h"
#include "Process.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace standin {

namespace {

std::string ReadSysFile(const std::string& path)
{
    return platform::diskinternal::Trim(platform::diskinternal::ReadText(path));
}

std::string NumberText(dev_t device)
{
    return std::to_string(major(device)) + ":" + std::to_string(minor(device));
}

// Whether the open descriptor is the checked disk (or its partition); `why` says how it
// differs when it is not.
bool IsCheckedDevice(int fd, const platform::DiskIdentity& checked, int partition, std::string* why)
{
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISBLK(st.st_mode)) {
        *why = "not a block device";
        return false;
    }
    const std::string own = "/sys/dev/block/" + NumberText(st.st_rdev);
    std::string disk = NumberText(st.st_rdev);
    if (partition > 0) {
        // A partition's system entry lies inside its disk's.
        if (ReadSysFile(own + "/partition") != std::to_string(partition)) {
            *why = "device " + disk + " is not partition " + std::to_string(partition);
            return false;
        }
        // The /sys/dev/block entry is a link into the device tree, so ".." leads to the disk's
        // folder: for partition 8:1 of disk 8:0 this reads 8:0.
        disk = ReadSysFile(own + "/../dev");
    }
    const std::string wanted = std::to_string(checked.major) + ":" + std::to_string(checked.minor);
    if (disk != wanted) {
        *why = "device " + disk + ", checked " + wanted;
        return false;
    }
    // The sequence number changes with every attachment and every new medium; asked of
    // the descriptor, it is the one of the device this descriptor holds.
    unsigned long long sequence = 0;
    uint64_t value = 0;
    if (ioctl(fd, BLKGETDISKSEQ, &value) == 0)
        sequence = value;
    else
        sequence = std::strtoull(ReadSysFile("/sys/dev/block/" + disk + "/diskseq").c_str(), nullptr, 10);
    // A checked sequence of 0 leaves nothing to compare. A known one against a current value that
    // cannot be read, and so parses as 0, is refused.
    if (checked.sequence != 0 && sequence != checked.sequence) {
        *why = "attachment " + std::to_string(sequence) + ", checked " + std::to_string(checked.sequence);
        return false;
    }
    // The size file counts units of 512 bytes whatever the disk's sector size: 2048 there means
    // 1048576 bytes.
    const uint64_t size = std::strtoull(ReadSysFile("/sys/dev/block/" + disk + "/size").c_str(), nullptr, 10) * 512ULL;
    if (size != checked.size) {
        *why = "size " + std::to_string(size) + ", checked " + std::to_string(checked.size);
        return false;
    }
    return true;
}

}  // namespace

bool MayChangeDisk(const char* tool, const std::string& whole, platform::DiskIdentity* checked)
{
    platform::DiskIdentity now;
    std::string error;
    if (!platform::IdentifyDisk(whole, &now, &error)) {
        fprintf(stderr, "%s: %s\n", tool, error.c_str());
        return false;
    }
    std::string why;
    // Asked before the table is read, so an entry in the table cannot permit the system disk.
    if (platform::IsSystemDisk(whole, &why)) {
        fprintf(stderr, "%s: refused: %s\n", tool, why.c_str());
        return false;
    }
    const char* table = getenv("FENNICK_DISK_TABLE");
    if (!table || !*table) {
        fprintf(stderr, "%s: acting on %s (%s)\n", tool, now.node.c_str(), whole.c_str());
        *checked = now;
        return true;
    }
    std::vector<platform::DiskIdentity> disks;
    // A table that is named but cannot be read refuses the disk; there is no fallback to working
    // without one.
    if (!platform::ReadDiskTableFile(table, &disks, &error)) {
        fprintf(stderr, "%s: refused: %s\n", tool, error.c_str());
        return false;
    }
    for (const platform::DiskIdentity& known : disks)
        if (known.bsdName == whole) {
            // The first entry with this name decides. On a match the caller gets the table's
            // record rather than the fresh one, so later checks still measure against the table.
            if (platform::SameDisk(known, now)) {
                *checked = known;
                return true;
            }
            fprintf(stderr, "%s: refused: %s is no longer the device it was (%s)\n", tool, whole.c_str(),
                    now.node.c_str());
            return false;
        }
    fprintf(stderr, "%s: refused: %s is not in the disk table\n", tool, whole.c_str());
    return false;
}

int OpenCheckedDevice(const char* tool, const std::string& node, const platform::DiskIdentity& checked,
                      int partition, int flags)
{
    const int fd = open(node.c_str(), flags | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        fprintf(stderr, "%s: cannot open %s: %s\n", tool, node.c_str(), strerror(errno));
        return -1;
    }
    std::string why;
    // The check runs on the open descriptor, because the name could move to another device between
    // a check and an open. On success the caller must close the descriptor.
    if (!IsCheckedDevice(fd, checked, partition, &why)) {
        close(fd);
        fprintf(stderr, "%s: refused: %s is no longer the device that was checked (%s)\n", tool, node.c_str(),
                why.c_str());
        return -1;
    }
    return fd;
}

bool NodeStillHeld(const char* tool, const std::string& node, int held, const platform::DiskIdentity& checked,
                   int partition)
{
    std::string why;
    struct stat named, kept;
    if (stat(node.c_str(), &named) != 0 || !S_ISBLK(named.st_mode))
        why = "no block device there now";
    else if (fstat(held, &kept) != 0 || named.st_rdev != kept.st_rdev)
        why = "it names device " + NumberText(named.st_rdev) + " now";
    else
        IsCheckedDevice(held, checked, partition, &why);
    // An empty text is the sign of success, which relies on IsCheckedDevice filling it whenever it
    // returns false.
    if (why.empty())
        return true;
    fprintf(stderr, "%s: refused: %s is no longer the device that was checked (%s)\n", tool, node.c_str(),
            why.c_str());
    return false;
}

std::string DescriptorPath(int fd)
{
    // The process number is spelled out because /proc/self would mean the child when the child
    // opens it. The path works only while this process keeps fd open.
    return "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(fd);
}

void HoldAfterCheckForTests()
{
    const char* hold = getenv("FENNICK_STANDIN_HOLD_AFTER_CHECK");
    if (!hold || !*hold)
        return;
    printf("checked\n");
    // Output to a pipe is buffered, so without the flush a test would wait for the word while this
    // side waits for its line.
    fflush(stdout);
    char c;
    // Single-byte reads leave whatever follows the newline for later readers of standard input;
    // end of input also ends the wait.
    while (read(STDIN_FILENO, &c, 1) == 1 && c != '\n') {
    }
}

std::string SystemProgram(const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos)
        return std::string();
    for (const char* folder : {"/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/"}) {
        const std::string path = folder + name;
        if (access(path.c_str(), X_OK) == 0)
            return path;
    }
    return std::string();
}

int RunTool(const std::string& name, const std::vector<std::string>& args, std::string* output)
{
    const std::string program = SystemProgram(name);
    if (program.empty())
        return -1;
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> lines;
    const int status = platform::RunProgram(argv, &lines);
    if (output) {
        output->clear();
        for (const std::string& line : lines)
            *output += line + "\n";
    }
    return status;
}

bool UnmountDevice(const std::string& node, bool withPartitions)
{
    bool all = true;
    // Innermost mounts last in the table: take them off first.
    std::vector<std::string> points = platform::MountPointsOfDevice(node, withPartitions);
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        if (umount2(it->c_str(), UMOUNT_NOFOLLOW) != 0)
            all = false;
    // Reading the mounts again catches one that remained or appeared meanwhile; a node with none
    // to begin with gives true.
    return all && platform::MountPointsOfDevice(node, withPartitions).empty();
}

std::string FileSystemType(const std::string& node)
{
    std::string out;
    // With -p blkid probes the device itself rather than answering from its cache.
    if (RunTool("blkid", {"-p", "-o", "value", "-s", "TYPE", node}, &out) != 0)
        return std::string();
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

bool WriteAllAt(int fd, const char* data, size_t size, uint64_t at)
{
    while (size > 0) {
        const ssize_t n = pwrite(fd, data, size, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
        // If 600 of 1000 bytes at 4096 go out, the next round writes 400 at 4696.
        at += static_cast<uint64_t>(n);
    }
    return true;
}

}  // namespace standin
