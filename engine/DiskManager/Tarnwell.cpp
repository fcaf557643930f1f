// The engine's entry point, the one symbol the programs look up.
#include "DiskManager.h"
#include "Logger.h"
#include "SystemFacts.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

static void stopSleep() {
    // The display stays awake for the life of the process; the assertion is never
    // released and a failure is ignored.
    if (platform::PreventDisplaySleep()) TW_LOG(LOG_LEVEL_DEBUG, "Tarnwell", "stopSleep succ\n");
}

// The log folder: "./Log" below the working directory, unless the program that loads
// the engine names a folder of its own in TARNWELL_LOG_FOLDER (the main program, as
// root, keeps its logs off the disks in a folder of its runtime folder). A named folder
// is taken only when it is a real folder of this process's user that nobody else can
// write: the engine never logs into a folder someone else could fill with links. Set but
// empty, it asks for no log file at all (the main program, as root, where no memory
// folder can be had: the working directory may lie on a disk being scanned).
static std::string LogFolder() {
    const char* named = std::getenv("TARNWELL_LOG_FOLDER");
    if (named != nullptr && named[0] == '\0') return std::string();
    struct stat st;
    if (named != nullptr && named[0] == '/' && lstat(named, &st) == 0 && S_ISDIR(st.st_mode) &&
        st.st_uid == geteuid() && (st.st_mode & 022) == 0)
        return named;
    return "./Log";
}

TARNWELL_EXPORT int InitTarnwell(IDiskManager** out) {
    const std::string folder = LogFolder();
    if (!folder.empty()) Log_Init(LOG_LEVEL_DEBUG, "Tarnwell", folder.c_str());
    TW_LOG(LOG_LEVEL_DEBUG, "Tarnwell", "******LibVersion:(%s)******\n", TARNWELL_VERSION);
    stopSleep();
    if (!out) return -1;
    *out = CDiskManager::GetInstance();
    return 0;
}
