#include "RawScanEntry.h"

#include <mutex>

#include "RawRecover.h"

namespace {

// The object whose carving the records of the carving instance belong to.
std::mutex g_ownerLock;
void* g_lastObject = nullptr;

}  // namespace

int RunRawScan(void* scanObject, CScanParam* param, int type, ICallBack* cb)
{
    {
        std::lock_guard<std::mutex> lock(g_ownerLock);
        g_lastObject = scanObject;
    }
    return CRawRecover::GetInstacne()->ScanData(scanObject, param, type, cb);
}

void FreeRawScanData(void* scanObject)
{
    std::lock_guard<std::mutex> lock(g_ownerLock);
    if (scanObject == nullptr || scanObject != g_lastObject)
        return;
    g_lastObject = nullptr;
    CRawRecover::GetInstacne()->FreeData();
}
