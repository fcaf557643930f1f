/*
 * Runs the recycle bin scanner when the scan type has the trash bit set, then the base class's
 * ProcessPathNotOkFiles, and refuses a call without that bit before progress is set up.
 */
#include "MountedTrashFileSystem.h"

#include "Logger.h"
#include "RecycleBin.h"
#include "ScanParam.h"

int CMountedTrashFileSystem::GetData(IScanParam* param, ICallBack* cb)
{
    if (param != nullptr && param != GetScanParam())
        SetScanParam(param);
    SetCallback(cb);
    CScanParam* scan = GetScanParamObject();
    if (scan == nullptr || (scan->GetScanType() & SCAN_TYPE_TRASH) == 0) {
        TW_LOG(LOG_LEVEL_ERROR, "CMountedTrashFileSystem", "No reader for file system %d, scan type %d\n",
               static_cast<int>(GetFileSystemType()), scan != nullptr ? scan->GetScanType() : 0);
        return TW_ERR_NO_FILE_SYSTEM;
    }
    InitCurrentProgress(0.0f, 1.0f);
    int result = GetRecycleBin() != nullptr ? GetRecycleBin()->Scan() : TW_OK;
    // A cancel may come while Scan returns another code, so both are tested, here and after the
    // pass.
    if (result != TW_ERR_STOPPED && !IsCancel())
        ProcessPathNotOkFiles();
    if (result == TW_ERR_STOPPED || IsCancel()) {
        SendCallback(NOTIFY_SCAN_STOPPED, 0, 0, nullptr);
        result = TW_ERR_STOPPED;
    }
    return result;
}
