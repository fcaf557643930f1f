#include "FileSystem/FAT/exfat/ExFatFileSystem.h"

#include <cstring>

#include "FileSystem/FAT/exfat/ExFatFunction.h"
#include "Logger.h"
#include "ScanParam.h"

namespace {
const char kUnit[] = "ExFatFileSystem";
}

CExFatFileSystem::CExFatFileSystem(IPartition* partition) : CBaseFileSystem(partition) {
    memset(&m_info, 0, sizeof m_info);
    if (partition && partition->GetPartitionInfo()) m_info = *partition->GetPartitionInfo();
}

CExFatFileSystem::~CExFatFileSystem() { Release(); }

bool CExFatFileSystem::Init() {
    if (!CBaseFileSystem::Init()) return false;
    if (!m_pWork) m_pWork.reset(new CExFatFunction(this, GetScanParamObject(), GetCallback(), &m_info));
    return m_pWork->OpenDisk() == CExFatFunction::kOpened;
}

int CExFatFileSystem::GetData(IScanParam* param, ICallBack* cb) {
    if (param && param != GetScanParam()) SetScanParam(param);
    SetCallback(cb);
    CScanParam* scan = GetScanParamObject();
    if (!m_pWork || !scan) return TW_ERR_NO_SCAN_PARAM;
    m_pWork->SetScanParam(scan);
    m_pWork->SetCallback(cb);
    const int type = scan->GetScanType();
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "Scan:[%s] , ScanType = %d, DiskFile = %lld\n", m_info.szDeviceName, type,
           static_cast<long long>(m_info.nSize));
    if (m_info.bFullScanRequest && (type & (SCAN_TYPE_DELETED_ALT | SCAN_TYPE_DELETED | SCAN_TYPE_TRASH | SCAN_TYPE_FULL)))
        return m_pWork->FullScan();
    if (type & (SCAN_TYPE_DELETED_ALT | SCAN_TYPE_DELETED | SCAN_TYPE_TRASH)) return m_pWork->GetDiskFiles(0);
    if (type & SCAN_TYPE_FULL) return m_pWork->FullScan();
    return 1;
}

bool CExFatFileSystem::GetDataIsEmpty() { return !m_pWork || m_pWork->GetDataIsEmpty(); }

void CExFatFileSystem::Release() {
    CBaseFileSystem::Release();
    if (m_pWork) {
        m_pWork->Release();
        m_pWork.reset();
    }
}

void CExFatFileSystem::Dispose() {
    CBaseFileSystem::Dispose();
    if (m_pWork) {
        m_pWork->Release();
        m_pWork.reset();
    }
}
