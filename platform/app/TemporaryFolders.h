// Qt's runtime folder (XDG_RUNTIME_DIR) and the temporary folder (TMPDIR) for every
// program of the suite: the main program, the preview, the rescue copier and the tools.
// Left without a runtime folder (root under sudo, a preview started for a user who has no
// session folder), Qt makes "runtime-<user>" in the temporary folder, which like /tmp
// itself lies on a disk that may be the one being scanned, and leaves it there.
#ifndef FENNICK_PLATFORM_APP_TEMPORARYFOLDERS_H
#define FENNICK_PLATFORM_APP_TEMPORARYFOLDERS_H

#include <sys/types.h>

#include <string>

namespace platform {
namespace app {

// Whether `path` names a real folder (not a link) of `uid` that nobody else may enter,
// on a memory file system, by a path every process of that user reaches (not one below
// /proc, such as a process's own memory file system).
bool IsPrivateMemoryFolder(const std::string& path, uid_t uid);

// Before the application object is made: makes XDG_RUNTIME_DIR and TMPDIR name folders of
// this process's user alone in memory. One that already does is kept.
// For the superuser: the private runtime folder's "runtime" and the private temporary
// folder (PrivateRuntimeFolder.h); where a name there is taken, the runtime folder lies
// in the process's own memory file system and the temporary folder under a fresh name
// beside the taken one (RemovedAtEnd.h), and without a memory folder on the machine both
// lie in the process's own memory file system.
// For anyone else: the user's /run/user/<uid> as the runtime folder when it is such a
// folder; otherwise, and for the temporary folder, folders made for this process under
// fresh names in the user's memory folder (MemoryFolder.h: /run/user/<uid> when it is
// theirs in memory, else the shared memory folder), removed at its end (RemovedAtEnd.h).
// Where there is no memory folder at all, XDG_RUNTIME_DIR names a folder that nobody can
// make and TMPDIR /proc, where nothing can be made, so that Qt (whose fallback for the
// runtime folder is the temporary folder) and everything else goes without rather than
// make them on a disk; false (and the reason) then.
bool KeepTemporaryFoldersInMemory(std::string* error = nullptr);

}  // namespace app
}  // namespace platform

#endif
