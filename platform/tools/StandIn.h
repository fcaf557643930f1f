// What the disk tools share: the check that a disk may be touched, the system programs
// they run (by absolute path from the system folders only), and unmounting.
#ifndef FENNICK_PLATFORM_TOOLS_STANDIN_H
#define FENNICK_PLATFORM_TOOLS_STANDIN_H

#include "DiskIdentity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

// Whether the tool may change the whole disk `whole` (diskN). With a disk table
// (FENNICK_DISK_TABLE) the disk must be in it and still be the device it names; without
// one the device acted on is printed to standard error first. The disk holding the
// running system is always refused. On refusal the reason is printed and false returned.
// `checked` gets the identity the check vouched for (the table's line, or the disk as it
// was seen without a table): what the device acted on must still be.
bool MayChangeDisk(const char* tool, const std::string& whole, platform::DiskIdentity* checked);

// Opens the device node with `flags` and checks that the descriptor is the checked disk
// (partition 0) or its partition number `partition`, of the same attachment: the device
// number (a partition's parent's), the kernel's attachment sequence of the disk and the
// disk's size. A node that has come to name another device since the check (a loop
// device attached anew, another stick under the same name) is refused. Returns the
// descriptor, or -1 after printing why.
int OpenCheckedDevice(const char* tool, const std::string& node, const platform::DiskIdentity& checked,
                      int partition, int flags);

// Whether `node` still names the device that the descriptor `held` (opened with
// OpenCheckedDevice) holds, and that device is still the checked disk's partition
// `partition` of the same attachment and medium. For a program that must be given the
// node's name rather than the descriptor's path (a FUSE mounter: the name it is given is
// the source by which its mount is found again): asked just before and just after the
// program runs, while the held descriptor keeps a loop device's attachment in place.
// Prints why not and returns false when the node has changed.
bool NodeStillHeld(const char* tool, const std::string& node, int held, const platform::DiskIdentity& checked,
                   int partition);

// A path under which a child process (of the same user) opens what this process's
// descriptor `fd` has open.
std::string DescriptorPath(int fd);

// Writes all of `size` bytes at byte `at` of `fd` (a short or interrupted write goes on).
bool WriteAllAt(int fd, const char* data, size_t size, uint64_t at);

// Test seam: with FENNICK_STANDIN_HOLD_AFTER_CHECK set, the tool prints "checked" on a
// line of its own and waits for a line on standard input before it acts, so that a test
// can change the device between the check and the act.
void HoldAfterCheckForTests();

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
