#include "DiskManager.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cstring>

#include "ComFun.h"
#include "DiskInfo.h"
#include "DiskIO.h"
#include "DiskListener.h"
#include "DiskQueries.h"
#include "FixedDisk.h"
#include "HddDisk.h"
#include "VdiDisk.h"
#include "VhdDisk.h"
#include "VhdxDisk.h"
#include "VmdkDisk.h"
#include "Disks.h"
#include "Logger.h"
#include "ReadDamage.h"
#include "ScanParam.h"
#include "WinDisk.h"
#include "std_string.h"
#include "ScanDamage.h"

static const char* const kUnit = "CDiskManager";

CDiskManager* CDiskManager::GetInstance() {
    // Created once, thread-safely, on first use; lives until the process exits.
    static CDiskManager* instance = new CDiskManager();
    return instance;
}

CDiskManager::~CDiskManager() = default;

// The list may change on the hot-plug listener's thread: every read takes the lock.
IDisk* CDiskManager::GetDisk(int index) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < 0 || index >= static_cast<int>(m_vecDisk.size())) return nullptr;
    return m_vecDisk[static_cast<size_t>(index)];
}

int CDiskManager::GetDiskCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_vecDisk.size());
}

IDisk* CDiskManager::GetDiskFromDiskNumber(int unit) {
    // A gone disk keeps its unit while its object stays listed, and the unit may already
    // name another device: the disk made from the device there now answers first.
    IDisk* first = nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (IDisk* disk : m_vecDisk) {
        CWinDisk* listed = static_cast<CWinDisk*>(disk);
        if (listed->GetDiskPhysicalNum() != unit) continue;
        if (listed->IsSameDevice()) return disk;
        if (!first) first = disk;
    }
    return first;
}

int CDiskManager::ListeningDisk(PFN_DiskNotify fn, void* user) {
    CDiskListener::GetInstance()->StartListener(fn, user);
    return 0;
}

void CDiskManager::RefreshBsdUnits() {
    m_vecBsdUnit.clear();
    GetDisksBSDUnit(m_vecBsdUnit);
}

std::vector<IDisk*> CDiskManager::CopyDiskList() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_vecDisk;
}

CWinDisk* CDiskManager::BuildDisk(int unit, const std::vector<IDisk*>& listed) {
    CWinDisk* disk = new CWinDisk(STD_FormatA("/dev/rdisk%d", unit));
    disk->SetDiskPhysicalNum(unit);
    CDiskInfo* info = static_cast<CDiskInfo*>(disk->GetDiskInfo());
    // A device gone between the listing and its description is no disk: kept, it would
    // stand (with no size and no attachment number) for whatever device gets its unit
    // next, and that device would never be listed.
    if (!info->IsDescribed()) {
        TW_LOG(LOG_LEVEL_NOTICE, kUnit, "disk%d left before it was described\n", unit);
        delete disk;
        return nullptr;
    }
    disk->RememberMediaSequence();
    disk->LoadPartition(nullptr, false);
    if (disk->IsInstallDmg()) {
        delete disk;
        return nullptr;
    }
    // A CoreStorage logical volume joins the disk that holds its physical volume, when
    // that disk is already listed.
    const std::string& lvg = info->GetCoreStorageLVGUUID();
    if (!lvg.empty()) {
        for (IDisk* other : listed) {
            CWinDisk* physical = static_cast<CWinDisk*>(other);
            if (physical->GetCoreStorageLVGUUID() != lvg) continue;
            IPartition* volume = disk->DetachPartition(0);
            physical->AddCoreStoragePartition(volume);
            delete disk;
            return nullptr;
        }
    }
    return disk;
}

CWinDisk* CDiskManager::OpenDisk(int unit, const std::vector<IDisk*>& listed) {
    std::string path = STD_FormatA("/dev/rdisk%d", unit);
    CDiskIO probe;
    if (probe.Open(path.c_str(), 0) != 0) return nullptr;
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "OpenDisk %s\n", path.c_str());
    CWinDisk* disk = BuildDisk(unit, listed);
    probe.Close();
    return disk;
}

// Two locks. m_buildMutex is held by whoever makes or frees disks (a load, a refresh, a
// hot-plug arrival, the release): that is slow (every disk is probed and its partitions
// read) and they must not run into each other. m_mutex guards the list itself and is
// held only for moments, so the program's reads of the list never wait on a probe.
// Order: m_buildMutex, then m_mutex.
int CDiskManager::LoadDisk() {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    ResetGlobalVars();
    std::lock_guard<std::mutex> build(m_buildMutex);
    platform::OneDiskLook look;   // every disk as the system shows it at one moment
    // The old disks go first, as their devices may be read again by the new ones. A
    // report of one of them that the listener has looked up and not yet delivered is
    // dropped at its delivery (HoldsDisk).
    std::vector<IDisk*> old;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        old.swap(m_vecDisk);
    }
    for (IDisk* disk : old) delete disk;
    RefreshBsdUnits();
    std::vector<IDisk*> fresh;
    for (int unit : m_vecBsdUnit) {
        CWinDisk* disk = BuildDisk(unit, fresh);
        if (disk) fresh.push_back(disk);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vecDisk.swap(fresh);
    }
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end\n");
    return 0;
}

int CDiskManager::RefreshDisk() {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    ResetGlobalVars();
    if (GetDiskCount() == 0) return LoadDisk();
    std::lock_guard<std::mutex> build(m_buildMutex);
    platform::OneDiskLook look;   // every disk as the system shows it at one moment
    RefreshBsdUnits();
    // Only builders change the list, and this one holds the build lock: the copy stays
    // true while the new disks are opened.
    std::vector<IDisk*> listed = CopyDiskList();
    std::vector<IDisk*> vanished = listed;
    std::vector<IDisk*> added;
    for (int unit : m_vecBsdUnit) {
        auto it = std::find_if(vanished.begin(), vanished.end(), [unit](IDisk* disk) {
            CWinDisk* known = static_cast<CWinDisk*>(disk);
            return known->GetDiskPhysicalNum() == unit && known->IsSameDevice();
        });
        if (it != vanished.end()) {
            vanished.erase(it);
            continue;
        }
        CWinDisk* disk = OpenDisk(unit, listed);
        if (!disk) continue;
        added.push_back(disk);
        listed.push_back(disk);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vecDisk.insert(m_vecDisk.end(), added.begin(), added.end());
        for (IDisk* disk : vanished) RemoveDeviceLocked(disk, false);
    }
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end\n");
    return 0;
}

void CDiskManager::RemoveDevice(void* object, bool isDisk) {
    std::lock_guard<std::mutex> lock(m_mutex);
    RemoveDeviceLocked(object, isDisk);
}

void CDiskManager::RemoveDeviceLocked(void* object, bool isDisk) {
    if (isDisk) {
        auto it = std::find(m_vecDisk.begin(), m_vecDisk.end(), static_cast<IDisk*>(object));
        if (it == m_vecDisk.end()) return;
        m_vecRemovedDisk.push_back(*it);
        m_vecDisk.erase(it);
        return;
    }
    for (auto it = m_vecDisk.begin(); it != m_vecDisk.end(); ++it) {
        CWinDisk* disk = static_cast<CWinDisk*>(*it);
        if (!disk->RemovePartition(object)) continue;
        if (disk->GetPartitionCount() == 0) {
            m_vecRemovedDisk.push_back(disk);
            m_vecDisk.erase(it);
        }
        return;
    }
}

bool CDiskManager::HoldsDisk(const void* object) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const std::vector<IDisk*>* list : {&m_vecDisk, &m_vecRemovedDisk})
        for (IDisk* disk : *list)
            if (static_cast<const void*>(disk) == object) return true;
    return false;
}

void CDiskManager::AddDevice(IDisk* disk) {
    if (!disk) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_vecDisk.push_back(disk);
}

void* CDiskManager::GetArrivedDevice(bool, const char* path, ENDiskObjectType& kind) {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    // The build lock keeps the disk from being freed by a reload until this is done.
    std::lock_guard<std::mutex> build(m_buildMutex);
    platform::OneDiskLook look;   // every disk as the system shows it at one moment
    const std::vector<IDisk*> listed = CopyDiskList();
    if (listed.empty()) return nullptr;
    int number = GetDiskNumberFromMountPoint(path);
    if (number <= 0) number = GetDiskNumberFromBsdName(path);
    if (number <= 0) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "GetDiskNumber error:%d!\n", number);
        return nullptr;
    }
    // A disk whose unit now names another device is not that device: the new one gets
    // a disk of its own, and the old one is reported gone in its turn.
    CWinDisk* disk = nullptr;
    for (IDisk* known : listed) {
        CWinDisk* candidate = static_cast<CWinDisk*>(known);
        if (candidate->GetDiskPhysicalNum() == number && candidate->IsSameDevice()) {
            disk = candidate;
            break;
        }
    }
    if (disk) {
        // The old partition objects stay allocated: the caller may still hold them.
        disk->LoadPartition(nullptr, false);
    } else {
        disk = OpenDisk(number, listed);
        if (!disk) return nullptr;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vecDisk.push_back(disk);
    }
    IPartition* partition = path ? disk->GetPartitionFromMountPoint(path) : nullptr;
    if (partition) {
        kind = DISK_OBJECT_PARTITION;
        return partition;
    }
    kind = DISK_OBJECT_DISK;
    return static_cast<IDisk*>(disk);
}

void* CDiskManager::GetRemovedDevice(const char* path, ENDiskObjectType& kind) {
    // The build lock keeps the disks from being freed while they are looked at (opening
    // each one to see whether it is still there is slow); the list lock is held only to
    // copy the lists, so the program's reads of them never wait on that.
    std::lock_guard<std::mutex> build(m_buildMutex);
    platform::OneDiskLook look;   // every disk as the system shows it at one moment
    std::vector<IDisk*> listed, aside;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        listed = m_vecDisk;
        aside = m_vecRemovedDisk;
    }
    for (IDisk* known : listed) {
        CWinDisk* disk = static_cast<CWinDisk*>(known);
        if (path) {
            IPartition* partition = disk->GetPartitionFromMountPoint(path);
            if (partition) {
                kind = DISK_OBJECT_PARTITION;
                return partition;
            }
        } else if (!disk->GoneReported() && !disk->IsAlive()) {
            disk->MarkGoneReported();
            kind = DISK_OBJECT_DISK;
            return static_cast<IDisk*>(disk);
        }
    }
    // A refresh that ran before the system said the disk had gone has already set it
    // aside; it is still reported, once.
    if (!path) {
        for (IDisk* known : aside) {
            CWinDisk* disk = static_cast<CWinDisk*>(known);
            if (disk->GoneReported() || disk->IsAlive()) continue;
            disk->MarkGoneReported();
            kind = DISK_OBJECT_DISK;
            return known;
        }
    }
    return nullptr;
}

std::vector<IDisk*> CDiskManager::GetRemovedDisks() {
    // One look at each disk: opening every disk once per gone disk would cost minutes
    // with many devices leaving at once.
    std::lock_guard<std::mutex> build(m_buildMutex);
    platform::OneDiskLook look;   // every disk as the system shows it at one moment
    std::vector<IDisk*> candidates;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        candidates = m_vecDisk;
        candidates.insert(candidates.end(), m_vecRemovedDisk.begin(), m_vecRemovedDisk.end());
    }
    std::vector<IDisk*> gone;
    for (IDisk* known : candidates) {
        CWinDisk* disk = static_cast<CWinDisk*>(known);
        if (disk->GoneReported() || disk->IsAlive()) continue;
        disk->MarkGoneReported();
        gone.push_back(known);
    }
    return gone;
}

// Disks the whole-computer operations leave alone: removable sticks, optical and
// reserved kinds, and disks of no kind.
static bool SkippedByWholeComputerScans(ENDiskType type) {
    return type == DISK_TYPE_NONE || type == DISK_TYPE_USB_REMOVABLE || type == DISK_TYPE_OPTICAL ||
           type == DISK_TYPE_RESERVED;
}

bool CDiskManager::BeginWholeComputerOperation(ICallBack* cb) {
    return NotifyAndCheckStop(cb, NOTIFY_SCAN_BEGIN);
}

int CDiskManager::GetPCLostPartition(ENScanBlockSize blockSize, ICallBack* cb) {
    tw::ScanDamage damage;
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "GetPCLostPartition beign\n");
    if (m_vecDisk.empty()) LoadDisk();
    // A stop asked of an earlier operation must not end this one before it begins.
    ResetGlobalVars();
    if (BeginWholeComputerOperation(cb)) return TW_ERR_STOPPED;
    // A copy taken under the lock: a hot-plug refresh may change the list meanwhile.
    const std::vector<IDisk*> disks = CopyDiskList();
    // Progress runs over the sum of all disk sizes, the skipped disks included; each
    // disk is searched within its own size.
    unsigned long long total = 0;
    for (IDisk* disk : disks) {
        const long long size = disk->GetDiskInfo()->GetDiskSize();
        if (size > 0) total += static_cast<unsigned long long>(size);
    }
    int result = TW_OK;
    unsigned long long done = 0;
    for (IDisk* listed : disks) {
        CWinDisk* disk = static_cast<CWinDisk*>(listed);
        IDiskInfo* info = disk->GetDiskInfo();
        const long long size = std::max(0LL, info->GetDiskSize());
        const ENDiskType type = info->GetDiskType();
        if (SkippedByWholeComputerScans(type)) {
            TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Disk:%d Type:%d Scan Skip!\n", disk->GetDiskPhysicalNum(),
                   static_cast<int>(type));
            done += static_cast<unsigned long long>(size);
            continue;
        }
        result = disk->ScanLostPartition(blockSize, static_cast<unsigned long long>(size), cb, false, done, total);
        done += static_cast<unsigned long long>(size);
        if (result == TW_ERR_STOPPED) break;
    }
    NotifyScanEnd(cb, result);
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "GetPCLostPartition finish:%d\n", result);
    return result;
}

int CDiskManager::GetPCScanParam(IScanParam** out) { return CScanParam::HandOut(m_pPCScanParam, out); }

int CDiskManager::GetPCTrashData(ICallBack* cb) {
    tw::ScanDamage damage;
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "****** GetPCTrashData Begin ******!\n");
    if (m_vecDisk.empty()) LoadDisk();
    ResetGlobalVars();
    if (BeginWholeComputerOperation(cb)) return TW_ERR_STOPPED;
    int result = TW_OK;
    // A copy taken under the lock: a hot-plug refresh may change the list meanwhile.
    for (IDisk* listed : CopyDiskList()) {
        CWinDisk* disk = static_cast<CWinDisk*>(listed);
        const ENDiskType type = disk->GetDiskInfo()->GetDiskType();
        if (SkippedByWholeComputerScans(type)) {
            TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Disk:%d Type:%d Skip!\n", disk->GetDiskPhysicalNum(),
                   static_cast<int>(type));
            continue;
        }
        result = disk->GetTrashData(cb, false, m_pPCScanParam);
        if (result == TW_ERR_STOPPED) break;
    }
    NotifyScanEnd(cb, result);
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "****** GetPCTrashData End:%d******!\n", result);
    return result;
}

// A fixed VHD keeps its only footer in the last 512 bytes, behind data that starts like
// any disk; its first 4 KiB alone do not tell it from a raw image.
static bool HasFixedVhdFooter(const char* path) {
    FILE* file = OpenSourceStream(path);   // never waits on a FIFO
    if (!file) return false;
    unsigned char footer[512];
    bool found = fseeko(file, -512, SEEK_END) == 0 && fread(footer, 1, sizeof footer, file) == sizeof footer &&
                 memcmp(footer, "conectix", 8) == 0 && footer[60] == 0 && footer[61] == 0 && footer[62] == 0 &&
                 footer[63] == 2;
    fclose(file);
    return found;
}

IDisk* CDiskManager::GetDiskImage(const char* path, ICallBack* cb) {
    // The images given back since the last opening are freed now; their callers forgot
    // them with their Release.
    CVirtualDisk::FreeReleasedImages();
    if (!FileExsit(path)) return nullptr;
    int kind = DISK_IMAGE_UNKNOWN;
    {
        CVirtualDisk probe(path);
        kind = probe.GetDiskImageHeader();
    }
    CVirtualDisk* disk = nullptr;
    switch (kind) {
    case DISK_IMAGE_VHD: disk = new CVhdDisk(path); break;
    case DISK_IMAGE_VHDX: disk = new CVhdxDisk(path); break;
    case DISK_IMAGE_VMDK: disk = new CVmdkDisk(path); break;
    case DISK_IMAGE_VDI: disk = new CVdiDisk(path); break;
    case DISK_IMAGE_PARALLELS: disk = new CHddDisk(path); break;
    case DISK_IMAGE_UNKNOWN:
    case DISK_IMAGE_GPT:
    case DISK_IMAGE_MBR:
        if (HasFixedVhdFooter(path)) {
            disk = new CVhdDisk(path);
            break;
        }
        disk = new CFixedDisk(path);
        break;
    default: disk = new CFixedDisk(path); break;
    }
    if (disk->LoadPartition(cb) != 0)
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "DiskImage Load NO Partition:%s.\n", path);
    // The disk is not listed: the caller uses it until it gives it back with Release
    // (or deletes it), and the shell goes at the next opening.
    disk->MarkHandedOut();
    return disk;
}

bool CDiskManager::GetVolumeDevId(const char* path, void* buffer, int size) {
    if (!path || !buffer) return false;
    struct statvfs st;
    bool mounted = statvfs(path, &st) == 0;
    std::string name = platform::Disks().BsdNameForPath(path);
    // The name is copied with its terminating zero, so the buffer must be longer.
    if (name.empty() || size <= static_cast<int>(name.size())) return false;
    memcpy(buffer, name.c_str(), name.size() + 1);
    return mounted;
}

unsigned long long CDiskManager::GetThreadUnreadableBytes() { return tw::ThreadUnreadableBytes(); }

int CDiskManager::Release() {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "****** DiskManager Release ******!\n");
    delete m_pPCScanParam;
    m_pPCScanParam = nullptr;
    std::lock_guard<std::mutex> build(m_buildMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    for (IDisk* disk : m_vecDisk) delete disk;
    for (IDisk* disk : m_vecRemovedDisk) delete disk;
    m_vecDisk.clear();
    m_vecRemovedDisk.clear();
    m_mapDriveLabel.clear();
    CVirtualDisk::FreeReleasedImages();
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
