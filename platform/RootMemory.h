// Where the superuser's own files may lie: on a memory file system only, never on a disk
// (the disk being scanned may be the one that holds /run). Used by the private folders
// of the programs (PrivateRuntimeFolder.h) and by the machine's file of disk units
// (SharedUnits.h), which the engine keeps.
#ifndef FENNICK_PLATFORM_ROOTMEMORY_H
#define FENNICK_PLATFORM_ROOTMEMORY_H

#include <sys/types.h>

#include <string>

namespace platform {

// Whether the open file or folder keeps its files in memory: fstatfs answers tmpfs or
// ramfs.
bool InMemory(int fd);

// For the superuser, the folder that root's own files shared between processes lie in:
// "/run" when it is a memory file system of root's that nobody else may write in, else
// "/dev/shm" when it is one of root's that others may write in but not take from
// (sticky); both below the system root (SystemFacts.h), each opened without following a
// link. "" (and the reason in *why) when neither is.
std::string RootMemoryBase(std::string* why = nullptr);

// Makes `folder` with `mode` when missing, and returns it when it is a real folder (not a
// link) of `uid` that grants nothing of `forbidden` to group and others and, with
// `memoryOnly`, lies in memory; whoever made it first. "" (and the reason) otherwise.
std::string OwnFolder(const std::string& folder, mode_t mode, mode_t forbidden, uid_t uid, bool memoryOnly,
                      std::string* error = nullptr);

}  // namespace platform

#endif
