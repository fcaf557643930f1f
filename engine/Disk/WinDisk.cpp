#include "WinDisk.h"

#include <sys/statfs.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "ComFun.h"
#include "DBRChecker.h"
#include "DiskIO.h"
#include "DiskInfo.h"
#include "DiskQueries.h"
#include "DriverManager.h"
#include "GptTypes.h"
#include "Logger.h"
#include "Partition.h"
#include "RawScanEntry.h"
#include "ScanParam.h"
#include "ScanDamage.h"

static const char* const kUnit = "WinDisk";

namespace {

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Copies at most capacity - 1 bytes of text and always terminates the field.
void CopyText(char* field, size_t capacity, const std::string& text)
{
    const size_t count = std::min(text.size(), capacity - 1);
    memcpy(field, text.data(), count);
    field[count] = '\0';
}

std::string FieldText(const char* field, size_t capacity)
{
    return std::string(field, strnlen(field, capacity));
}

std::string MountPathOf(IPartition* partition)
{
    STPartitionInfo* info = partition != nullptr ? partition->GetPartitionInfo() : nullptr;
    if (info == nullptr)
        return std::string();
    return FieldText(info->szMountPath, sizeof(info->szMountPath));
}

// A sector size read from a description is used only within sane bounds.
int SaneSectorSize(long long bytes)
{
    return bytes < 1 || bytes > (1 << 20) ? 512 : static_cast<int>(bytes);
}

}  // namespace

CWinDisk::CWinDisk(const std::string& devicePath) : m_strDevicePath(devicePath) {}

CWinDisk::~CWinDisk()
{
    Release();
}

CDiskInfo* CWinDisk::GetDiskInfoObject()
{
    if (m_pDiskInfo == nullptr)
        m_pDiskInfo = new CDiskInfo(m_strDevicePath);
    return m_pDiskInfo;
}

IDiskInfo* CWinDisk::GetDiskInfo()
{
    return GetDiskInfoObject();
}

int CWinDisk::GetPartitionCount()
{
    std::lock_guard<std::mutex> guard(m_partitionListLock);
    const int count = static_cast<int>(m_vecPartition.size());
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Partition count [%d]\n", count);
    return count;
}

IPartition* CWinDisk::GetPartition(int index)
{
    std::lock_guard<std::mutex> guard(m_partitionListLock);
    if (index < 0 || index >= static_cast<int>(m_vecPartition.size()))
        return nullptr;
    return m_vecPartition[static_cast<size_t>(index)];
}

int CWinDisk::GetScanParam(IScanParam** out)
{
    return CScanParam::HandOut(m_pScanParam, out);
}

int CWinDisk::GetScanData(ICallBack* cb)
{
    tw::ScanDamage damage;
    ResetGlobalVars();
    if (cb == nullptr) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "the pCallBack is null!\n");
        return TW_ERR_NO_CALLBACK;
    }
    if (m_pScanParam == nullptr) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Not Set Scan Param\n");
        return TW_ERR_NO_SCAN_PARAM;
    }
    if (m_pScanParam->GetScanType() == SCAN_TYPE_RAW)
        return GetRawScanData(cb);
    return GetTrashData(cb, true, m_pScanParam);
}

int CWinDisk::GetRawScanData(ICallBack* cb)
{
    if (NotifyAndCheckStop(cb, NOTIFY_SCAN_BEGIN))
        return TW_ERR_STOPPED;
    const int result = RunRawScan(static_cast<IDisk*>(this), m_pScanParam, RAW_OBJECT_WHOLE_DISK, cb);
    NotifyScanEnd(cb, result);
    return result;
}

int CWinDisk::GetTrashData(ICallBack* cb, bool sendBeginEnd, CScanParam* params)
{
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "****** GetTrashData Begin ******!\n");
    if (NotifyAndCheckStop(sendBeginEnd ? cb : nullptr, NOTIFY_SCAN_BEGIN))
        return TW_ERR_STOPPED;
    int result = TW_OK;
    for (IPartition* item : m_vecPartition) {
        CPartition* partition = static_cast<CPartition*>(item);
        if (NotifyAndCheckStop(cb, NOTIFY_PARTITION_SCAN_BEGIN, static_cast<unsigned long long>(result), 0,
                               partition)) {
            result = TW_ERR_STOPPED;
            break;
        }
        CScanParam* own = partition->GetScanParamObject();
        if (params != nullptr)
            own->SetScanParam(params);
        else
            own->SetScanType(SCAN_TYPE_TRASH);
        result = partition->GetDeleteScanData(cb, false);
        if (NotifyAndCheckStop(cb, NOTIFY_PARTITION_SCAN_END, static_cast<unsigned long long>(result), 0,
                               partition)) {
            result = TW_ERR_STOPPED;
            break;
        }
    }
    if (sendBeginEnd)
        NotifyScanEnd(cb, result);
    return result;
}

void CWinDisk::PauseScan()
{
    gbIsNeedPause = true;
}

void CWinDisk::ContinueScan()
{
    gbIsNeedPause = false;
}

void CWinDisk::StopScan()
{
    gbIsNeedStopEx = true;
}

bool CWinDisk::IsDiskNeedCloseSIP()
{
    if (m_pDiskInfo != nullptr) {
        const ENDiskType type = m_pDiskInfo->GetDiskType();
        if (type != DISK_TYPE_SATA && type != DISK_TYPE_SSD)
            return false;   // only internal disks are protected
    }
    if (!BeyondSierra())
        return false;
    CDiskIO* reader = new CDiskIO();
    const bool refused = reader->Open(m_strDevicePath.c_str(), 0) != 0;
    reader->Release();
    return refused;
}

bool CWinDisk::LoadDriver()
{
    return CDriverManager::LoadDriver();
}

// Partition objects of physical disks outlive their disk's lists: the caller may still
// hold them, so they are kept here for the life of the process.
static void RetainPartitions(const std::vector<IPartition*>& partitions)
{
    static std::mutex lock;
    static std::vector<IPartition*>* retained = new std::vector<IPartition*>();
    std::lock_guard<std::mutex> guard(lock);
    retained->insert(retained->end(), partitions.begin(), partitions.end());
}

void CWinDisk::Release()
{
    Close();
    delete m_pScanParam;
    m_pScanParam = nullptr;
    delete m_pDiskInfo;
    m_pDiskInfo = nullptr;
    // Partition objects stay alive for the caller; only their scan state goes.
    for (std::vector<IPartition*>* list : {&m_vecPartition, &m_vecRemovedPartition, &m_vecFoundPartition}) {
        for (IPartition* partition : *list)
            if (partition != nullptr)
                partition->Release();
        RetainPartitions(*list);
        list->clear();
    }
}

int CWinDisk::LoadPartition(IDiskIO* reader, bool keep)
{
    CDiskInfo* info = GetDiskInfoObject();
    // The list is read anew beside the old one and swapped in at once: the hot-plug
    // listener reloads a listed disk on its own thread while the program may be reading
    // the disk's partitions.
    std::vector<IPartition*> fresh;
    if (keep) {
        std::lock_guard<std::mutex> guard(m_partitionListLock);
        fresh = m_vecPartition;
    }
    IOCtrl(CONTROL_LIST_PARTITIONS, &fresh, reader);
    const int count = static_cast<int>(fresh.size());
    {
        std::lock_guard<std::mutex> guard(m_partitionListLock);
        if (!keep) {
            // The old partition objects stay valid for whoever still holds them; they are
            // kept aside so that releasing the disk also frees what they found.
            m_vecRemovedPartition.insert(m_vecRemovedPartition.end(), m_vecPartition.begin(),
                                         m_vecPartition.end());
        }
        m_vecPartition.swap(fresh);
    }
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "DiskInfo:%s PartCount:%d\n", info->ToString().c_str(), count);
    return count;
}

int CWinDisk::IOCtrl(int code, std::vector<IPartition*>* list, IDiskIO* /*reader*/)
{
    if (code != CONTROL_LIST_PARTITIONS || list == nullptr)
        return 0;
    CDiskInfo* info = GetDiskInfoObject();
    const ENDiskScheme scheme = info->GetDiskScheme();

    if (scheme == DISK_SCHEME_CORESTORAGE || scheme == DISK_SCHEME_NONE) {
        // The whole disk is one volume.
        platform::DiskDescription desc;
        if (!GetDiskCopyDescription(m_nDiskNumber, &desc))
            return TW_ERR_WHOLE_DISK_PARTITION;
        STPartitionInfo record;
        memset(&record, 0, sizeof(record));
        if (!ConvertStruct(desc, &record, *list))
            return TW_ERR_WHOLE_DISK_PARTITION;
        record.bEncrypted = info->IsEncryptedDisk() ? 1 : 0;
        AddPartition(list, record);
        return TW_OK;
    }

    std::vector<platform::DiskDescription> children = GetIODiskChildren(m_nDiskNumber, true);
    if (children.empty()) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "GetDiskChildren Failed:%d.\n", m_nDiskNumber);
        return TW_ERR_NO_PARTITION_LIST;
    }
    for (size_t i = 0; i < children.size(); ++i) {
        STPartitionInfo record;
        memset(&record, 0, sizeof(record));
        if (!ConvertStruct(children[i], &record, *list) || record.eType == PARTITION_APFS_CONTAINER)
            continue;
        if (record.eType == PARTITION_APFS)
            record.nIndex = static_cast<int32_t>(i);
        AddPartition(list, record);
    }
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "GetDiskChildren End:%d\n", static_cast<int>(children.size()));
    return TW_OK;
}

void CWinDisk::AddPartition(std::vector<IPartition*>* list, STPartitionInfo& record)
{
    const std::string mountPath = FieldText(record.szMountPath, sizeof(record.szMountPath));
    if (!mountPath.empty() && IsDiskPartitionExsit(*list, mountPath.c_str())) {
        printf("partition:%s exsit.\n", FieldText(record.szDeviceName, sizeof(record.szDeviceName)).c_str());
        return;
    }
    record.nIntegrity = 100;
    list->push_back(new CPartition(record));
}

bool CWinDisk::IsDiskPartitionExsit(const std::vector<IPartition*>& list, const char* mountPath)
{
    if (mountPath == nullptr)
        return false;
    for (IPartition* partition : list)
        if (partition != nullptr && MountPathOf(partition) == mountPath)
            return true;
    return false;
}

bool CWinDisk::IsUsbDisk()
{
    const ENDiskType type = GetDiskInfoObject()->GetDiskType();
    return type == DISK_TYPE_USB_FIXED || type == DISK_TYPE_USB_REMOVABLE;
}

ETPartitionType CWinDisk::GetDiskPartitionType(int scheme, const platform::DiskDescription& desc)
{
    const std::string& content = desc.mediaContent;
    std::string kind = desc.volumeKind;
    for (char& c : kind)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "scheme(%d)content(%s)volumeKind(%s)\n", scheme, content.c_str(),
           kind.c_str());

    switch (scheme) {
    case DISK_SCHEME_GPT:
    case DISK_SCHEME_APFS:
        switch (GetGPTVolumeType(content.c_str())) {
        case GPT_VOLUME_EFI:
            return PARTITION_EFI;
        case GPT_VOLUME_MAC_HFS:
            return PARTITION_HFSP;
        case GPT_VOLUME_MAC_CORESTORAGE:
            return PARTITION_CORESTORAGE;
        case GPT_VOLUME_MAC_APFS_CONTAIN:
            return PARTITION_APFS_CONTAINER;
        case GPT_VOLUME_MAC_APFS_VOLUME:
            return PARTITION_APFS;
        case GPT_VOLUME_MS_BASIC_DATA:
            if (Contains(kind, "ntfs"))
                return PARTITION_NTFS;
            if (Contains(kind, "exfat"))
                return PARTITION_EXFAT;
            if (Contains(kind, "msdos")) {
                if (!desc.volumeType.empty())
                    return Contains(desc.volumeType, "FAT16") ? PARTITION_FAT16 : PARTITION_FAT32;
                return static_cast<ETPartitionType>(GetPartitionTypeFromDBR(desc.mediaBsdName));
            }
            return PARTITION_UNKNOWN;
        default:
            return PARTITION_UNKNOWN;
        }
    case DISK_SCHEME_MBR:
    case DISK_SCHEME_APM:
    case DISK_SCHEME_CORESTORAGE:
    case DISK_SCHEME_NONE:
        if (Contains(kind, "hfs"))
            return PARTITION_HFSP;
        if (Contains(kind, "apfs"))
            return PARTITION_APFS;
        if (Contains(kind, "ntfs"))
            return PARTITION_NTFS;
        if (Contains(kind, "exfat"))
            return PARTITION_EXFAT;
        if (Contains(kind, "msdos")) {
            if (Contains(content, "FAT_16"))
                return PARTITION_FAT16;
            if (Contains(content, "FAT_32"))
                return PARTITION_FAT32;
            return Contains(desc.volumeType, "FAT16") ? PARTITION_FAT16 : PARTITION_FAT32;
        }
        return scheme == DISK_SCHEME_NONE ? PARTITION_UNRECOGNISED : PARTITION_UNKNOWN;
    default:
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Disk Scheme Unknown:%s volumeKind:%s\n", content.c_str(),
               kind.c_str());
        return GetSystemPartitionType(kind.c_str());
    }
}

bool CWinDisk::ConvertStruct(const platform::DiskDescription& desc, STPartitionInfo* record,
                             const std::vector<IPartition*>& listed)
{
    CDiskInfo* info = GetDiskInfoObject();
    const ETPartitionType type = GetDiskPartitionType(info->GetDiskScheme(), desc);
    const bool diskImage = Contains(info->GetDiskModel(), "Disk Image");

    // A disk image or loop device without a partition table is one volume of whatever
    // file system it holds, read by Deep Scan when it is not one of ours. Not offered:
    // one that holds no file system at all (there is nothing to choose; the whole disk is
    // still there), and an installer image the system mounted read-only.
    if (type == PARTITION_UNRECOGNISED && diskImage &&
        (desc.volumeKind.empty() || (!desc.mediaWritable && !desc.volumePath.empty())))
        return false;
    if (type == PARTITION_APFS_CONTAINER) {
        record->eType = PARTITION_APFS_CONTAINER;
        return true;
    }
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "partitionType(%d)diskType(%d)\n", static_cast<int>(type),
           static_cast<int>(info->GetDiskType()));
    if (type == PARTITION_UNKNOWN && !IsUsbDisk())
        return false;
    if (type == PARTITION_CORESTORAGE) {
        // The physical volume is not listed; it names the volume group of this disk.
        m_strCoreStorageName = desc.mediaBsdName;
        std::string lvg = GetIODiskCoreStoreInfo(desc.mediaBsdName.c_str());
        if (!lvg.empty())
            m_strCoreStorageLVGUUID = lvg;
        return false;
    }

    const std::string& mountPath = desc.volumePath;
    if (diskImage && isCompressedDmg(desc.mediaPath)) {
        m_bInstallDmg = true;
        return false;
    }
    if (!mountPath.empty() &&
        (Contains(mountPath, "/private/var/vm") || IsDiskPartitionExsit(listed, mountPath.c_str())))
        return false;

    record->nDiskNumber = m_nDiskNumber;
    record->nIntegrity = 100;
    record->eType = type;
    record->bEFI = type == PARTITION_EFI ? 1 : 0;
    // A file system the engine does not read is still named for what it is ("ext4");
    // only a volume without any file system is unformatted.
    const bool unread = type == PARTITION_UNKNOWN || type == PARTITION_UNRECOGNISED;
    CopyText(record->szFileSystem, sizeof(record->szFileSystem),
             unread && !desc.volumeKind.empty() ? desc.volumeKind : GetSystemPartitionLabel(type));
    CopyText(record->szMountPath, sizeof(record->szMountPath), mountPath);
    if (mountPath == "/")
        record->bSystemVolume = 1;
    record->nBytesPerSector = static_cast<int32_t>(std::min<uint32_t>(desc.mediaBlockSize, 1u << 20));
    record->nSize = static_cast<int64_t>(std::min<uint64_t>(desc.mediaSize, INT64_MAX));
    if (desc.volumeUuidKnown)
        memcpy(record->volumeUUID, desc.volumeUuid, sizeof(record->volumeUUID));
    CopyText(record->szDeviceName, sizeof(record->szDeviceName), desc.mediaBsdName);

    std::string label = desc.volumeName;
    if (label.empty()) {
        const size_t volumes = mountPath.find("/Volumes/");
        label = volumes == std::string::npos ? mountPath : mountPath.substr(volumes + 9);
    }
    if ((label == "Preboot" || label == "Recovery") && mountPath.empty() && !IsUsbDisk())
        return false;
    CopyText(record->szVolumeLabel, sizeof(record->szVolumeLabel), label);

    if (Contains(desc.volumeType, "Encrypted"))
        record->bEncrypted = 1;

    struct statfs fs;
    if (!mountPath.empty() && statfs(mountPath.c_str(), &fs) == 0) {
        const long long blockSize = static_cast<long long>(fs.f_bsize);
        record->nSectorsPerCluster = static_cast<int32_t>(blockSize >> 9);
        record->nFreeBytes = blockSize * static_cast<long long>(fs.f_bavail);
        if (record->nSize <= 0)
            record->nSize = blockSize * static_cast<long long>(fs.f_blocks);
    } else {
        record->nFreeBytes = record->nSize;
    }

    if (record->nBytesPerSector <= 0)
        record->nBytesPerSector = info->GetDriveGeometry()->nBytesPerSector;
    // A disk without a description has no sector size either; count in 512s then.
    if (record->nBytesPerSector <= 0)
        record->nBytesPerSector = 512;
    record->nSectorCount = record->nSize / record->nBytesPerSector;
    record->nFreeSectors = record->nFreeBytes / record->nBytesPerSector;
    return true;
}

int CWinDisk::GetPartitionTypeFromDBR(const std::string& bsdName)
{
    if (bsdName.empty())
        return PARTITION_UNKNOWN;
    return CDBRChecker::GetPartitionTypeFromDBR("/dev/r" + bsdName);
}

void CWinDisk::AddCoreStoragePartition(IPartition* partition)
{
    if (partition == nullptr)
        return;
    const std::string mountPath = MountPathOf(partition);
    if (!mountPath.empty() && IsDiskPartitionExsit(m_vecPartition, mountPath.c_str()))
        return;
    STPartitionInfo* info = partition->GetPartitionInfo();
    if (info != nullptr) {
        info->nDiskNumber = m_nDiskNumber;
        info->nIndex = static_cast<int32_t>(m_vecPartition.size());
    }
    m_vecPartition.push_back(partition);
}

IPartition* CWinDisk::DetachPartition(int index)
{
    if (index < 0 || index >= static_cast<int>(m_vecPartition.size()))
        return nullptr;
    IPartition* partition = m_vecPartition[static_cast<size_t>(index)];
    m_vecPartition.erase(m_vecPartition.begin() + index);
    return partition;
}

bool CWinDisk::RemovePartition(void* object)
{
    if (object != static_cast<void*>(this))
        return false;
    m_vecRemovedPartition.insert(m_vecRemovedPartition.end(), m_vecPartition.begin(), m_vecPartition.end());
    m_vecPartition.clear();
    return true;
}

IPartition* CWinDisk::GetPartitionFromMountPoint(const char* path)
{
    if (path == nullptr || *path == '\0')
        return nullptr;
    for (IPartition* partition : m_vecPartition)
        if (partition != nullptr && MountPathOf(partition) == path)
            return partition;
    return nullptr;
}

void CWinDisk::RememberMediaSequence()
{
    m_mediaSequence = GetDiskInfoObject()->GetMediaSequence();
}

bool CWinDisk::IsSameDevice()
{
    const unsigned long long made = m_mediaSequence;
    if (made == 0)
        return true;
    platform::DiskDescription now;
    if (!platform::Disks().Describe(GetDiskInfoObject()->GetDiskName(), &now))
        return false;
    return now.mediaSequence == 0 || now.mediaSequence == made;
}

bool CWinDisk::IsAlive()
{
    if (!IsSameDevice())
        return false;
    const std::string node = platform::DeviceNodeForPath(m_strDevicePath);
    if (node.empty())
        return false;
    FILE* stream = fopen(node.c_str(), "rbe");
    if (stream == nullptr) {
        // A disk the system refuses to open (a protected internal disk) is still there;
        // only a device that is gone counts as removed.
        return errno == EPERM || errno == EACCES;
    }
    const int sectorSize = SaneSectorSize(GetDiskInfoObject()->GetDriveGeometry()->nBytesPerSector);
    std::vector<unsigned char> sector(static_cast<size_t>(sectorSize));
    const size_t got = fread(sector.data(), 1, sector.size(), stream);
    fclose(stream);
    return got == sector.size();
}

bool CWinDisk::IsOpen()
{
    if (m_pStream == nullptr) {
        const std::string node = platform::DeviceNodeForPath(m_strDevicePath);
        m_pStream = node.empty() ? nullptr : fopen(node.c_str(), "rbe");
        if (m_pStream == nullptr)
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "Open disk:%s error:%s!\n", m_strDevicePath.c_str(),
                   strerror(node.empty() ? ENOENT : errno));
    }
    return m_pStream != nullptr;
}

void CWinDisk::Close()
{
    if (m_pStream != nullptr) {
        fclose(m_pStream);
        m_pStream = nullptr;
    }
}
