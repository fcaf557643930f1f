// A folder for the program's local sockets that only the effective user can enter, so
// that no other user can plant a socket there or take one away.
#ifndef FENNICK_PLATFORM_APP_PRIVATERUNTIMEFOLDER_H
#define FENNICK_PLATFORM_APP_PRIVATERUNTIMEFOLDER_H

#include <string>

namespace platform {
namespace app {

// "<base>/fennick-<euid>", created with mode 0700 when missing; the base is /run for the
// superuser, else the user's private XDG_RUNTIME_DIR, else /tmp. Returns "" (and the
// reason in *error) when the path is not a real folder owned by the effective user with
// no access for group or others; the caller then goes without it.
std::string PrivateRuntimeFolder(std::string* error = nullptr);

// "<private folder>/<name>" (one component), created with mode 0700 when missing; ""
// (and the reason) unless it is a real folder of the effective user with no access
// for group or others.
std::string PrivateRuntimeSubfolder(const std::string& name, std::string* error = nullptr);

// "<base>/fennick-<euid>-tmp", created with mode 0700 when missing: the process's
// temporary files, which nobody else may enter (what the login user is to read, such as
// preview copies, lies in that user's own folders in memory). "" (and the reason) unless
// it is a real folder of the effective user with no access for group or others.
std::string PrivateTempFolder(std::string* error = nullptr);

// The name of the folder below the private folder that stands in for the Log folder of
// the program in `programFolder` while it runs: "Log-" and 16 hex digits of a hash of
// the path, so that copies of the program in different bundles keep their logs apart.
std::string RuntimeLogFolderName(const std::string& programFolder);

// Test seam: the base folder ("" returns to the default).
void SetRuntimeBaseForTests(const std::string& base);

}  // namespace app
}  // namespace platform

#endif
