// The engine's entry point, the one symbol the programs look up.
#include "DiskManager.h"
#include "Logger.h"
#include "SystemFacts.h"

static void stopSleep() {
    // The display stays awake for the life of the process; the assertion is never
    // released and a failure is ignored.
    if (platform::PreventDisplaySleep()) TW_LOG(LOG_LEVEL_DEBUG, "Tarnwell", "stopSleep succ\n");
}

TARNWELL_EXPORT int InitTarnwell(IDiskManager** out) {
    Log_Init(LOG_LEVEL_DEBUG, "Tarnwell", "./Log");
    TW_LOG(LOG_LEVEL_DEBUG, "Tarnwell", "******LibVersion:(%s)******\n", TARNWELL_VERSION);
    stopSleep();
    if (!out) return -1;
    *out = CDiskManager::GetInstance();
    return 0;
}
