// The engine's entry points: InitTarnwell, the one the programs start from, and the
// count of what the calling thread could not read.
#include "DiskManager.h"
#include "Logger.h"
#include "ReadDamage.h"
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

TARNWELL_EXPORT unsigned long long TarnwellThreadUnreadableBytes() {
    return tw::ThreadUnreadableBytes();
}
