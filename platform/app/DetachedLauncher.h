// Starting a program that outlives the caller. The program and each argument are handed
// over as an argument vector; nothing passes through a shell.
#ifndef FENNICK_PLATFORM_APP_DETACHEDLAUNCHER_H
#define FENNICK_PLATFORM_APP_DETACHEDLAUNCHER_H

#include <string>
#include <vector>

namespace platform {
namespace app {

class DetachedLauncher {
public:
    virtual ~DetachedLauncher() = default;
    // Starts `program` with `arguments` detached from the caller; false when it could
    // not be started.
    virtual bool Start(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

// The launcher in use: the real one unless a test put its own in place.
DetachedLauncher& CurrentDetachedLauncher();

// Test seam: replaces the launcher (null restores the real one). The caller keeps
// ownership and keeps the object alive while it is in place.
void SetDetachedLauncherForTests(DetachedLauncher* launcher);

}  // namespace app
}  // namespace platform

#endif
