#include "RawScanEntry.h"

#include "RawRecover.h"

int RunRawScan(void* scanObject, CScanParam* param, int type, ICallBack* cb)
{
    return CRawRecover::GetInstacne()->ScanData(scanObject, param, type, cb);
}

void FreeRawScanData()
{
    CRawRecover::GetInstacne()->FreeData();
}
