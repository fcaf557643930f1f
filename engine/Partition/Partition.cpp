/*
 * Runs the scans of one partition from its own copy of the partition record. GetScanData reads the
 * scan type from the parameters, which must exist by then, and sends the work to the raw, format
 * or deleted-file scan. The last two get a scanner from InitFileSystem, which keeps it for later
 * calls. Scanners that found nothing in a format scan are retired rather than deleted, and Release
 * frees them with the rest. Pause and stop requests travel through global flags, not through
 * members.
 */
#include "Partition.h"

#include "ForeignFileSystem.h"

#include <cstring>
#include <string>

#include "BaseFileSystem.h"
#include "ComFun.h"
#include "DBRChecker.h"
#include "DiskIO.h"
#include "FileSystemFactory.h"
#include "DriverManager.h"
#include "Logger.h"
#include "RawScanEntry.h"
#include "ScanDamage.h"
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
    // The record is copied whole, but pParentIO still points to the same reader, which must
    // therefore live as long as this partition reads through it.
    m_info = info;
    if (m_info.szVolumeLabel[0] == '\0')
        strcpy(m_info.szVolumeLabel, "Unknown");
}

bool CPartition::GetImageSource(STImageSource* out)
{
    // The image that encloses it is its parent reader.
    IDisk* image = m_info.bImageBacked ? dynamic_cast<IDisk*>(m_info.pParentIO) : nullptr;
    // A null parent, or one that is no IDisk, leaves image null and the answer is false.
    return image != nullptr && image->GetImageSource(out);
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
    // Any failure to open counts as a refusal, whatever its cause. A device name of disk2s1 is
    // tried as /dev/rdisk2s1.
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
    // The terminator goes in before the scanner runs, and the scanner is told size - 1, so the
    // last byte lies outside its range. With a size of 1 it is offered 0 bytes.
    buffer[size - 1] = '\0';
    return m_pFileSystem->GetPasswordHint(buffer, size - 1);
}

bool CPartition::CheckPartitionPassword(const char* password)
{
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    if (!InitFileSystem())
        return false;
    return m_pFileSystem->CheckPartitionPassword(password != nullptr ? password : "");
}

// Creates the parameters on first use; they stay owned by the partition until Release. GetScanData
// tests the pointer itself instead of calling this, so a scan started there needs parameters made
// beforehand.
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
    tw::ScanDamage damage;
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin(%lld)\n",
           static_cast<long long>(reinterpret_cast<intptr_t>(this)));
    ResetGlobalVars();
    STStatisticalTime timing("GetScanData");
    if (m_pScanParam == nullptr) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Not Set Scan Param\n");
        return TW_ERR_NO_SCAN_PARAM;
    }
    const int scanType = m_pScanParam->GetScanType();
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "partition:(%s) fileSystem:(%s) scanType:(%d)\n",
           m_info.szDeviceName, m_info.szFileSystem, scanType);
    // The order decides mixed requests: raw wins over format, and format overrides the test for a
    // foreign name. A partition of unknown type gets the format scan even unasked, since the
    // deleted-file scan picks its scanner by the type.
    if (scanType & SCAN_TYPE_RAW)
        return GetRawScanData(cb);
    if (!(scanType & SCAN_TYPE_FORMAT) && IsForeignFileSystemName(m_info.szFileSystem)) {
        // A file system of another kind that no reader here understands: trying ours on
        // it would only report an empty volume. Its files are found by their contents.
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "No filesystem found: the volume holds %s\n", m_info.szFileSystem);
        if (NotifyAndCheckStop(cb, NOTIFY_SCAN_BEGIN))
            return TW_ERR_STOPPED;
        NotifyScanEnd(cb, TW_ERR_NO_FILE_SYSTEM);
        return TW_ERR_NO_FILE_SYSTEM;
    }
    if ((scanType & SCAN_TYPE_FORMAT) || m_info.eType == PARTITION_UNKNOWN)
        return GetFormatScanData(cb);
    const int result = GetDeleteScanData(cb, true);
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end:(%d)\n", result);
    return result;
}

int CPartition::GetRawScanData(ICallBack* cb)
{
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    if (NotifyAndCheckStop(cb, NOTIFY_SCAN_BEGIN))
        return TW_ERR_STOPPED;
    // Set before the run, so that Release frees the raw results even after a scan that failed or
    // was stopped. Release passes the same IPartition pointer that the run gets here.
    m_bRawScanned = true;
    const int result = RunRawScan(static_cast<IPartition*>(this), GetScanParamObject(), RAW_OBJECT_PARTITION, cb);
    NotifyScanEnd(cb, result);
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end:(%d)\n", result);
    return result;
}

int CPartition::GetFormatScanData(ICallBack* cb)
{
    if (NotifyAndCheckStop(cb, NOTIFY_SCAN_BEGIN))
        return TW_ERR_STOPPED;
    // The fall-back order is built once; each scan walks its own copy of it.
    if (m_vecTypes.empty())
        InitTypes();
    std::vector<ETPartitionType> remaining = m_vecTypes;
    // FindPartitionType gets a pointer to m_info and the loop below rewrites its type, so the
    // original is saved here and put back after the loop.
    m_eSavedType = m_info.eType;
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "FindPartitionType Begin:%d!\n", static_cast<int>(m_eSavedType));
    CDBRChecker checker;
    const int found = checker.FindPartitionType(&m_info);
    CScanParam* param = GetScanParamObject();
    param->SetScanExistFile(found != TW_ERR_OLD_FS_NOTHING);
    param->SetScanType(SCAN_TYPE_FULL);
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "FindPartitionType End:%d Start:%lld Length:%lld!\n",
           static_cast<int>(m_info.eType), static_cast<long long>(m_info.nStartOffset),
           static_cast<long long>(m_info.nSize));

    int result = TW_ERR_NO_FILE_SYSTEM;
    bool scanned = false;
    for (;;) {
        if (!InitFileSystem()) {
            // This type has no usable scanner here; the next one of the order may.
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "No Suitable FileSystem!\n");
            // A failed initialisation does not overwrite the result of a scanner that did run.
            if (!scanned)
                result = TW_ERR_NO_FILE_SYSTEM;
        } else {
            TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Scan FileSystem:%d!\n", static_cast<int>(m_info.eType));
            m_pFileSystem->SetScanParam(param);
            m_pFileSystem->SetCallback(cb);
            result = m_pFileSystem->GetData(param, cb);
            scanned = true;
            if (result == TW_ERR_STOPPED || !m_pFileSystem->GetDataIsEmpty())
                break;
            TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Release FileSystem Try Again:%d!\n", result);
            // Kept with whatever it holds: records it handed out stay valid.
            m_vecRetired.push_back(m_pFileSystem);
            m_pFileSystem = nullptr;
            m_bInitialized = false;
        }
        // Each round strikes its type off the list, which makes the loop end. If the boot record
        // shows NTFS, the order is NTFS, HFS+, APFS, FAT32, exFAT, FAT16; a first type outside the
        // list strikes nothing and is followed by all six.
        for (auto it = remaining.begin(); it != remaining.end(); ++it) {
            if (*it == m_info.eType) {
                remaining.erase(it);
                break;
            }
        }
        if (remaining.empty())
            break;
        // Cleared so that InitFileSystem builds a scanner for the new type; one left over from a
        // failed Init is deleted there.
        m_bInitialized = false;
        m_info.eType = remaining.front();
    }
    m_info.eType = m_eSavedType;
    NotifyScanEnd(cb, result);
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Scan Format Data End:%d!\n", result);
    return result;
}

// With sendBeginEnd false the begin and end notices are left to the caller, while the scanner
// itself still gets cb.
int CPartition::GetDeleteScanData(ICallBack* cb, bool sendBeginEnd)
{
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    // A pause waits here; a pending stop is seen by the scanner at its first check.
    NotifyAndCheckStop(sendBeginEnd ? cb : nullptr, NOTIFY_SCAN_BEGIN);
    CScanParam* param = GetScanParamObject();
    if (m_info.bFoundBySearch) {
        param->SetScanType(SCAN_TYPE_FULL);
        param->SetScanExistFile(true);
    }
    param->SetPartitionFileSystem(m_info.eType);
    int result = TW_ERR_NO_FILE_SYSTEM;
    if (InitFileSystem()) {
        m_pFileSystem->SetScanParam(param);
        m_pFileSystem->SetCallback(cb);
        result = m_pFileSystem->GetData(param, cb);
    }
    if (sendBeginEnd)
        NotifyScanEnd(cb, result);
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end:(%d)\n", result);
    return result;
}

bool CPartition::InitFileSystem()
{
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    ResetGlobalVars();
    if (m_bInitialized && m_pFileSystem != nullptr) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Aready initialized.\n");
        return true;
    }
    // A scanner whose Init failed is not kept.
    if (m_pFileSystem != nullptr) {
        m_pFileSystem->Release();
        delete m_pFileSystem;
        m_pFileSystem = nullptr;
    }
    m_pFileSystem = CreateFileSystem(m_info.eType, this);
    if (m_pFileSystem == nullptr) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "No filesystem found:VolumeLabel(%s) type(%d)\n",
               m_info.szVolumeLabel, static_cast<int>(m_info.eType));
        return false;
    }
    // After a failed Init the pointer stays set but m_bInitialized is false, so callers must go by
    // the returned value. The next call deletes that scanner and tries again.
    m_bInitialized = m_pFileSystem->Init();
    if (!m_bInitialized)
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "File system init failed.\n");
    return m_bInitialized;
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
    // The flag is global and not tied to this partition: another scan that polls it pauses as
    // well.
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
    if (m_pFileSystem != nullptr) {
        // The scanner is cancelled before it gives up its data. Records it handed out end with it
        // and must not be used after this.
        m_pFileSystem->SetCancel(true);
        m_pFileSystem->Release();
        delete m_pFileSystem;
        m_pFileSystem = nullptr;
    }
    m_bInitialized = false;
    for (CBaseFileSystem* retired : m_vecRetired) {
        retired->Release();
        delete retired;
    }
    m_vecRetired.clear();
    if (m_bRawScanned) {
        FreeRawScanData(static_cast<IPartition*>(this));
        m_bRawScanned = false;
    }
}
