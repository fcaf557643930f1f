#include "UnreadableBytes.h"

#include "CController.h"
#include "MainWindowGlobals.h"
#include "TarnwellInterface.h"

#include <atomic>

namespace UnreadableBytes {

namespace {
std::atomic<Counter> s_forTests{nullptr};

unsigned long long FromEngine()
{
    IDiskManager* manager = gController ? gController->GetDiskManager() : nullptr;
    return manager ? manager->GetThreadUnreadableBytes() : 0;
}
}  // namespace

Counter EngineCounter()
{
    if (Counter counter = s_forTests.load())
        return counter;
    if (!gController || !gController->GetDiskManager())
        return nullptr;
    return &FromEngine;
}

void SetCounterForTests(Counter counter)
{
    s_forTests.store(counter);
}

}  // namespace UnreadableBytes
