// Where the running program lies: the full path of its executable and the folder that
// holds it. Tests point both at a folder of their own.
#ifndef FENNICK_PLATFORM_APP_EXECUTABLEPATH_H
#define FENNICK_PLATFORM_APP_EXECUTABLEPATH_H

#include <string>

namespace platform {
namespace app {

// Full path of the running executable (/proc/self/exe); empty when unknown.
std::string ExecutablePath();

// ExecutablePath() cut before its last "/", without a trailing separator.
std::string ExecutableFolder();

// Test seam: makes ExecutablePath() answer `path` ("" returns to the real one).
void SetExecutablePathForTests(const std::string& path);

}  // namespace app
}  // namespace platform

#endif
