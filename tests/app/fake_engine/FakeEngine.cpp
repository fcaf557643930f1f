#include "FakeEngine.h"

extern "C" __attribute__((visibility("default"))) fake::Manager* FakeEngineInstance()
{
    static fake::Manager manager;
    return &manager;
}

TARNWELL_EXPORT int InitTarnwell(IDiskManager** out)
{
    if (!out)
        return -1;
    *out = FakeEngineInstance();
    return 0;
}
