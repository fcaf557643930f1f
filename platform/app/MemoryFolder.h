// Where the program may keep throwaway files for the person at the machine without
// writing to any disk: a folder held in memory (tmpfs). A disk-backed /tmp, or a folder
// that TMPDIR names, could lie on the very disk whose free space is being searched for
// deleted files; a file written there may overwrite what the user wants back.
#ifndef FENNICK_PLATFORM_APP_MEMORYFOLDER_H
#define FENNICK_PLATFORM_APP_MEMORYFOLDER_H

#include <QString>

#include <sys/types.h>

namespace platform {
namespace app {

// Whether the file system that holds `path` (followed as the calling thread may) keeps
// its files in memory: statfs answers TMPFS_MAGIC.
bool IsMemoryFileSystem(const QString& path);
// The same for an open file or folder.
bool IsMemoryFileSystem(int fd);

// The memory folder in which the user `uid` may make folders of their own:
// "/run/user/<uid>" when it is a real folder owned by that user (not a link) on tmpfs,
// else "/dev/shm" when it is a folder on tmpfs; empty when neither is there. The
// runtime folder is looked up by uid, never through XDG_RUNTIME_DIR, which names the
// calling process's own (root's) folder, not the login user's.
QString MemoryFolderFor(uid_t uid);

// Test seam: the folder that holds the users' runtime folders ("/run/user") and the
// shared memory folder ("/dev/shm"); empty restores the real one.
void SetMemoryFoldersForTests(const QString& runtimeRoot, const QString& shared);

}  // namespace app
}  // namespace platform

#endif
