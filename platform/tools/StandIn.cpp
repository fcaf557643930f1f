#include "StandIn.h"

#include "DiskIdentity.h"
#include "Disks.h"
#include "Process.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace standin {

bool MayChangeDisk(const char* tool, const std::string& whole)
{
    platform::DiskIdentity now;
    std::string error;
    if (!platform::IdentifyDisk(whole, &now, &error)) {
        fprintf(stderr, "%s: %s\n", tool, error.c_str());
        return false;
    }
    std::string why;
    if (platform::IsSystemDisk(whole, &why)) {
        fprintf(stderr, "%s: refused: %s\n", tool, why.c_str());
        return false;
    }
    const char* table = getenv("FENNICK_DISK_TABLE");
    if (!table || !*table) {
        fprintf(stderr, "%s: acting on %s (%s)\n", tool, now.node.c_str(), whole.c_str());
        return true;
    }
    std::vector<platform::DiskIdentity> disks;
    if (!platform::ReadDiskTableFile(table, &disks, &error)) {
        fprintf(stderr, "%s: refused: %s\n", tool, error.c_str());
        return false;
    }
    for (const platform::DiskIdentity& known : disks)
        if (known.bsdName == whole) {
            if (platform::SameDisk(known, now))
                return true;
            fprintf(stderr, "%s: refused: %s is no longer the device it was (%s)\n", tool, whole.c_str(),
                    now.node.c_str());
            return false;
        }
    fprintf(stderr, "%s: refused: %s is not in the disk table\n", tool, whole.c_str());
    return false;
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
    return all && platform::MountPointsOfDevice(node, withPartitions).empty();
}

std::string FileSystemType(const std::string& node)
{
    std::string out;
    if (RunTool("blkid", {"-p", "-o", "value", "-s", "TYPE", node}, &out) != 0)
        return std::string();
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

}  // namespace standin
