// Folders of the program's own that only the effective user can enter, so that no other
// user can plant a socket or file there or take one away. The superuser's folders lie
// only in memory: the disk being scanned may be the one that holds /run.
#ifndef FENNICK_PLATFORM_APP_PRIVATERUNTIMEFOLDER_H
#define FENNICK_PLATFORM_APP_PRIVATERUNTIMEFOLDER_H

#include <string>

namespace platform {
namespace app {

// The folder the private folders are made in. For the superuser only a memory file
// system (tmpfs or ramfs, asked of the open folder with fstatfs): "/run" when it is one,
// else "/dev/shm" (both below the system root, SystemFacts.h), each a real folder of
// root's that others cannot fill (/dev/shm: sticky); "" (and the reason) when neither is.
// For anyone else the user's private XDG_RUNTIME_DIR, else /tmp.
std::string PrivateRuntimeBase(std::string* error = nullptr);

// "<base>/fennick-<euid>", created with mode 0700 when missing. Returns "" (and the
// reason in *error) when there is no base, or the path is not a real folder owned by the
// effective user with no access for group or others (for the superuser: or not in
// memory); the caller then goes without it.
std::string PrivateRuntimeFolder(std::string* error = nullptr);

// "<private folder>/<name>" (one component), created with mode 0700 when missing; ""
// (and the reason) unless it is a real folder of the effective user with no access
// for group or others (for the superuser: in memory).
std::string PrivateRuntimeSubfolder(const std::string& name, std::string* error = nullptr);

// "<base>/fennick-<euid>-tmp", created with mode 0700 when missing: the process's
// temporary files, which nobody else may enter (what the login user is to read, such as
// preview copies, lies in that user's own folders in memory). "" (and the reason) unless
// it is a real folder of the effective user with no access for group or others (for the
// superuser: in memory).
std::string PrivateTempFolder(std::string* error = nullptr);

// For the superuser when there is no memory folder to be had, or the private folder's
// name is taken: a tmpfs of the process's own, mounted nowhere (only this process reaches
// it, through "/proc/self/fd/<n>/."), mode 0700, made once and kept for the life of the
// process. What lies in it is gone at
// exit unless copied out. "" (and the reason) when it cannot be made or the process is
// not the superuser.
std::string DetachedMemoryFolder(std::string* error = nullptr);

// The private runtime folder, and for the superuser, where that cannot be had (no memory
// folder on the machine, or its name there taken first by someone else), the process's
// own memory file system (DetachedMemoryFolder) instead: for root in memory either way,
// never on a disk. "" (and the reason) when neither can be had.
std::string PrivateOrDetachedFolder(std::string* error = nullptr);

// "<PrivateOrDetachedFolder()>/<name>" (one component) likewise: the private runtime
// folder's subfolder, else for the superuser a folder of the process's own memory file
// system, created with mode 0700 when missing.
std::string PrivateOrDetachedSubfolder(const std::string& name, std::string* error = nullptr);

// The name of the folder below the private folder that stands in for the Log folder of
// the program in `programFolder` while it runs: "Log-" and 16 hex digits of a hash of
// the path, so that copies of the program in different bundles keep their logs apart.
std::string RuntimeLogFolderName(const std::string& programFolder);

// Test seam: the base folder, taken as it is, memory or not ("" returns to the default;
// the superuser's default is found below platform::SystemRoot()).
void SetRuntimeBaseForTests(const std::string& base);

}  // namespace app
}  // namespace platform

#endif
