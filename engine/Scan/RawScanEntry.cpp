#include "RawScanEntry.h"

#include "Logger.h"

int RunRawScan(void*, CScanParam*, int type, ICallBack*)
{
    TW_LOG(LOG_LEVEL_ERROR, "RawScan", "Signature carving is not available (type %d)\n", type);
    return TW_ERR_NO_FILE_SYSTEM;
}

void FreeRawScanData()
{
}
