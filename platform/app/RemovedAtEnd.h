// Folders a process makes for itself alone in a shared memory folder, under a fresh name
// that nobody can have taken first, and removes again when it ends: at exit, and when
// SIGTERM, SIGINT or SIGHUP end it before the program has a way out of its own (a signal
// the program ignores or catches is left to it; its way out ends in exit). A process
// killed outright (SIGKILL) leaves the folder in memory, never on a disk.
#ifndef FENNICK_PLATFORM_APP_REMOVEDATEND_H
#define FENNICK_PLATFORM_APP_REMOVEDATEND_H

#include <string>

namespace platform {
namespace app {

// Makes "<base>/<prefix>XXXXXX" (mode 0700) and returns it when it is a real folder of
// the effective user in memory; "" and why otherwise (nothing is left made then). A few
// folders per process at most.
std::string MakeFolderRemovedAtEnd(const std::string& base, const std::string& prefix, std::string* why);

}  // namespace app
}  // namespace platform

#endif
