// What the disk tools share: the check that a disk may be touched, the system programs
// they run (by absolute path from the system folders only), and unmounting.
#ifndef FENNICK_PLATFORM_TOOLS_STANDIN_H
#define FENNICK_PLATFORM_TOOLS_STANDIN_H

#include <string>
#include <vector>

namespace standin {

// Whether the tool may change the whole disk `whole` (diskN). With a disk table
// (FENNICK_DISK_TABLE) the disk must be in it and still be the device it names; without
// one the device acted on is printed to standard error first. The disk holding the
// running system is always refused. On refusal the reason is printed and false returned.
bool MayChangeDisk(const char* tool, const std::string& whole);

// A program of the system's own folders (/usr/sbin, /sbin, /usr/bin, /bin); empty when
// none of them holds it.
std::string SystemProgram(const std::string& name);

// Runs a system program with its arguments; its output is collected into *output (when
// given). Returns the exit status, -1 when it cannot start.
int RunTool(const std::string& name, const std::vector<std::string>& args, std::string* output = nullptr);

// Unmounts every mount of the node (and of its partitions when asked). False when one
// stays mounted.
bool UnmountDevice(const std::string& node, bool withPartitions);

// The file-system type libblkid sees on the node ("exfat", "vfat", ...); empty when none.
std::string FileSystemType(const std::string& node);

}  // namespace standin

#endif
