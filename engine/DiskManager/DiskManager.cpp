#include "DiskManager.h"

#include "ComFun.h"
#include "Logger.h"
#include "ScanParam.h"

static const char* const kUnit = "CDiskManager";

CDiskManager* CDiskManager::GetInstance() {
    // Created once, thread-safely, on first use; lives until the process exits.
    static CDiskManager* instance = new CDiskManager();
    return instance;
}

CDiskManager::~CDiskManager() = default;

IDisk* CDiskManager::GetDisk(int index) {
    if (index < 0 || index >= static_cast<int>(m_vecDisk.size())) return nullptr;
    return m_vecDisk[static_cast<size_t>(index)];
}

int CDiskManager::GetDiskCount() { return static_cast<int>(m_vecDisk.size()); }

IDisk* CDiskManager::GetDiskFromDiskNumber(int unit) {
    for (IDisk* disk : m_vecDisk) {
        IDiskInfo* info = disk ? disk->GetDiskInfo() : nullptr;
        STDiskGeometry* geometry = info ? info->GetDriveGeometry() : nullptr;
        if (geometry && geometry->nDiskNumber == unit) return disk;
    }
    return nullptr;
}

int CDiskManager::ListeningDisk(PFN_DiskNotify fn, void* user) {
    // Only the first registration counts.
    if (!m_pfnNotify) {
        m_pfnNotify = fn;
        m_pNotifyUser = user;
    }
    return 0;
}

int CDiskManager::LoadDisk() {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    ResetGlobalVars();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (IDisk* disk : m_vecDisk) delete disk;
    m_vecDisk.clear();
    m_vecBsdUnit.clear();
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end\n");
    return 0;
}

int CDiskManager::RefreshDisk() {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    ResetGlobalVars();
    if (m_vecDisk.empty()) return LoadDisk();
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end\n");
    return 0;
}

bool CDiskManager::BeginWholeComputerOperation(ICallBack* cb) {
    if (cb) gbIsNeedStop = cb->notify(NOTIFY_SCAN_BEGIN, 0, 0, nullptr) != 0;
    return CheckPauseAndStop();
}

int CDiskManager::GetPCLostPartition(ENScanBlockSize blockSize, ICallBack* cb) {
    (void)blockSize;
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "GetPCLostPartition beign\n");
    if (m_vecDisk.empty()) LoadDisk();
    if (BeginWholeComputerOperation(cb)) return TW_ERR_STOPPED;
    int result = TW_OK;
    if (cb) cb->notify(NOTIFY_SCAN_END, static_cast<unsigned long long>(result), 0, nullptr);
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "GetPCLostPartition finish:%d\n", result);
    return result;
}

int CDiskManager::GetPCScanParam(IScanParam** out) {
    if (!m_pPCScanParam) m_pPCScanParam = new CScanParam();
    if (!out) return 0;
    *out = m_pPCScanParam;
    return TW_SCAN_PARAM_HANDED_OUT;
}

int CDiskManager::GetPCTrashData(ICallBack* cb) {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "****** GetPCTrashData Begin ******!\n");
    if (m_vecDisk.empty()) LoadDisk();
    if (BeginWholeComputerOperation(cb)) return TW_ERR_STOPPED;
    int result = TW_OK;
    if (cb) cb->notify(NOTIFY_SCAN_END, static_cast<unsigned long long>(result), 0, nullptr);
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "****** GetPCTrashData End:%d******!\n", result);
    return result;
}

IDisk* CDiskManager::GetDiskImage(const char* path, ICallBack* cb) {
    (void)cb;
    if (!FileExsit(path)) return nullptr;
    return nullptr;
}

bool CDiskManager::GetVolumeDevId(const char* path, void* buffer, int size) {
    (void)size;
    if (!path || !buffer) return false;
    return false;
}

int CDiskManager::Release() {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "****** DiskManager Release ******!\n");
    delete m_pPCScanParam;
    m_pPCScanParam = nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (IDisk* disk : m_vecDisk) delete disk;
    for (IDisk* disk : m_vecRemovedDisk) delete disk;
    m_vecDisk.clear();
    m_vecRemovedDisk.clear();
    m_mapDriveLabel.clear();
    return 0;
}

int CDiskManager::QueryDriveLable(long long key, int part) {
    auto it = m_mapDriveLabel.find(std::make_pair(key, part));
    return it == m_mapDriveLabel.end() ? 0 : it->second;
}

bool CDiskManager::IsExsitDiskLabel(int label) {
    for (const auto& entry : m_mapDriveLabel)
        if (entry.second == label) return true;
    return false;
}
