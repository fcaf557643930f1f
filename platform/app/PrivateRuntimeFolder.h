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

// Test seam: the base folder ("" returns to the default).
void SetRuntimeBaseForTests(const std::string& base);

}  // namespace app
}  // namespace platform

#endif
