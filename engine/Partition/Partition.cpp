#include "Partition.h"

#include <cstring>
#include <string>

#include "ComFun.h"
#include "DiskIO.h"
#include "DriverManager.h"
#include "Logger.h"
#include "ScanParam.h"

static const char* const kUnit = "Partition";

CPartition::CPartition()
{
    memset(&m_info, 0, sizeof(m_info));
}

CPartition::CPartition(const STPartitionInfo& info)
{
    memset(&m_info, 0, sizeof(m_info));
    SetPartitionInfo(info);
}

CPartition::~CPartition()
{
    Release();
}

void CPartition::SetPartitionInfo(const STPartitionInfo& info)
{
    m_info = info;
    if (m_info.szVolumeLabel[0] == '\0')
        strcpy(m_info.szVolumeLabel, "Unknown");
}

bool CPartition::IsPartitionNeedCloseSIP()
{
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    if (m_info.bFoundBySearch || m_info.bImageBacked)
        return false;
    if (!BeyondSierra())
        return false;
    // The record's device name is a fixed 16-byte field: never read past it.
    const std::string device(m_info.szDeviceName, strnlen(m_info.szDeviceName, sizeof(m_info.szDeviceName)));
    CDiskIO* reader = new CDiskIO();
    const bool refused = reader->Open(("/dev/r" + device).c_str(), 0) != 0;
    reader->Release();
    return refused;
}

bool CPartition::LoadDriver()
{
    return CDriverManager::LoadDriver();
}

int CPartition::GetPasswordHint(char* buffer, int size)
{
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    if (!m_info.bEncrypted) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Not encrypted, but attempt to get password hint.\n");
        return 0;
    }
    if (buffer == nullptr || size <= 0)
        return 0;
    if (!InitFileSystem())
        return 0;
    // The scanner's hint goes here: at most size - 1 bytes of it, then a zero.
    return 0;
}

bool CPartition::CheckPartitionPassword(const char* /*password*/)
{
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    if (!InitFileSystem())
        return false;
    return true;
}

CScanParam* CPartition::GetScanParamObject()
{
    if (m_pScanParam == nullptr)
        m_pScanParam = new CScanParam();
    return m_pScanParam;
}

int CPartition::GetScanParam(IScanParam** out)
{
    return CScanParam::HandOut(m_pScanParam, out);
}

int CPartition::GetScanData(ICallBack* cb)
{
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin(%lld)\n",
           static_cast<long long>(reinterpret_cast<intptr_t>(this)));
    ResetGlobalVars();
    STStatisticalTime timing("GetScanData");
    if (m_pScanParam == nullptr) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Not Set Scan Param\n");
        return TW_ERR_NO_SCAN_PARAM;
    }
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "partition:(%s) fileSystem:(%s) scanType:(%d)\n",
           m_info.szDeviceName, m_info.szFileSystem, m_pScanParam->GetScanType());
    const int result = GetDeleteScanData(cb, true);
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end:(%d)\n", result);
    return result;
}

int CPartition::GetDeleteScanData(ICallBack* cb, bool sendBeginEnd)
{
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    if (cb != nullptr && sendBeginEnd)
        gbIsNeedStop = cb->notify(NOTIFY_SCAN_BEGIN, 0, 0, nullptr) != 0;
    // A pause waits here; a pending stop is seen by the scanner at its first check.
    CheckPauseAndStop();
    CScanParam* param = GetScanParamObject();
    if (m_info.bFoundBySearch) {
        param->SetScanType(SCAN_TYPE_FULL);
        param->SetScanExistFile(true);
    }
    param->SetPartitionFileSystem(m_info.eType);
    int result = TW_ERR_NO_FILE_SYSTEM;
    if (InitFileSystem()) {
        // The scanner's GetData(param, cb) gives the result.
    }
    if (cb != nullptr && sendBeginEnd)
        cb->notify(NOTIFY_SCAN_END, static_cast<unsigned long long>(static_cast<long long>(result)), 0,
                   nullptr);
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end:(%d)\n", result);
    return result;
}

bool CPartition::InitFileSystem()
{
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    ResetGlobalVars();
    if (m_bInitialized) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Aready initialized.\n");
        return true;
    }
    // The scanner follows the type: FAT (1, 6, 14, 11, 12), NTFS (7), HFS+ (175, 191),
    // exFAT (176), APFS (241); 218 is only ever carved. None is built in yet.
    TW_LOG(LOG_LEVEL_ERROR, kUnit, "No filesystem found:VolumeLabel(%s) type(%d)\n",
           m_info.szVolumeLabel, static_cast<int>(m_info.eType));
    return false;
}

void CPartition::InitTypes()
{
    for (ETPartitionType type : {PARTITION_HFSP, PARTITION_APFS, PARTITION_NTFS, PARTITION_FAT32,
                                 PARTITION_EXFAT, PARTITION_FAT16})
        m_vecTypes.push_back(type);
}

bool CPartition::CheckScanType(int bits)
{
    return m_pScanParam != nullptr && (m_pScanParam->GetScanType() & bits) != 0;
}

void CPartition::PauseScan()
{
    gbIsNeedPause = true;
}

void CPartition::ContinueScan()
{
    gbIsNeedPause = false;
}

void CPartition::StopScan()
{
    gbIsNeedStopEx = true;
}

void CPartition::Release()
{
    delete m_pScanParam;
    m_pScanParam = nullptr;
    m_bInitialized = false;
}
