// The lost-partition search of a physical disk: partitions that the disk's partition
// table no longer lists (deleted, overwritten or reformatted ones) are found by reading
// the raw device and checking boot records, turned into partition objects named
// "Partition<n>" and reported with notification 5.
//
// Sectors the device will not deliver do not end a search: they are read as zeros, a
// window of nothing but unreadable sectors is passed over, and a volume whose first
// sectors are unreadable is found through the backup copy of its boot record (FAT32,
// exFAT, NTFS). Only a device that cannot be read at all fails the search.
//
// Three ways in: the quick GPT search (each range of the GPT checked once), the quick MBR
// search (a window at the start of each range of the MBR and of every extended chain) and
// the sector-by-sector search over the whole disk, which in quick mode skips over each
// volume it finds.
#include "WinDisk.h"

#include <sys/types.h>

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BootBackup.h"
#include "ByteOrder.h"
#include "ComFun.h"
#include "DBRChecker.h"
#include "DiskIO.h"
#include "DiskInfo.h"
#include "Logger.h"
#include "Partition.h"
#include "ReadDamage.h"
#include "ScanDamage.h"

static const char* const kUnit = "LostPartition";

namespace {

// Sector sizes outside this range are not believed; the search counts in 512s then.
const unsigned long long kMinSectorSize = 512;
const unsigned long long kMaxSectorSize = 65536;
// Largest step of the sector-by-sector search.
const long long kMaxSearchStep = 64LL << 20;
// Extended boot records followed in one chain at most.
const int kMaxChainLength = 256;
// Bytes of GPT entries read at most (the usual table is 16 KiB).
const unsigned long long kMaxGptEntryBytes = 1ULL << 20;
// Integrity score a find needs before the MBR and sector-by-sector searches believe it.
const int kMinIntegrity = 60;
// Finds whose start offsets are this close are one volume found twice.
const long long kSameStartDistance = 1000;
// Windows of the searches, in minimum allocation blocks.
const unsigned long long kQuickWindowBlocks = 500;

// MBR type bytes of extended partitions (CHS, LBA, Linux).
bool IsExtendedType(int type)
{
    return type == 0x05 || type == 0x0F || type == 0x85;
}

// File-system family of a partition type, for matching finds with listed partitions;
// 0 when the type says nothing about the file system.
int TypeFamily(int type)
{
    switch (type) {
    case PARTITION_FAT12:
    case PARTITION_FAT16:
    case PARTITION_FAT32:
    case PARTITION_FAT32_LBA:
    case PARTITION_FAT16_LBA:
    case PARTITION_EFI:
        return 1;
    case PARTITION_NTFS:
        return 2;
    case PARTITION_HFSP:
    case PARTITION_HFSX:
        return 3;
    case PARTITION_EXFAT:
        return 4;
    case PARTITION_APFS:
    case PARTITION_APFS_CONTAINER:
        return 5;
    default:
        return 0;
    }
}

// The cheap test before the checker: an x86 jump boot record, an APFS container
// superblock, or an HFS+/HFSX volume header 1,024 bytes in (so that the position is the
// volume's start, where the checker expects it).
bool MayHoldVolume(const unsigned char* p, size_t avail)
{
    static const unsigned char kHfsPlus[4] = {0x48, 0x2B, 0x00, 0x04};
    static const unsigned char kHfsX[4] = {0x48, 0x58, 0x00, 0x05};
    if (avail >= 512 && p[0] == 0xEB && p[2] == 0x90 && p[510] == 0x55 && p[511] == 0xAA)
        return true;
    if (avail >= 36 && memcmp(p + 32, "NXSB", 4) == 0)
        return true;
    if (avail >= 1028 && (memcmp(p + 1024, kHfsPlus, 4) == 0 || memcmp(p + 1024, kHfsX, 4) == 0))
        return true;
    return false;
}

// Sends a notification; a non-zero answer sets the stop flag. True when the search must
// stop now.
bool NotifyAndCheck(ICallBack* cb, ENNotifyType type, unsigned long long a, unsigned long long b,
                    void* object)
{
    if (cb != nullptr && cb->notify(type, a, b, object) != 0)
        gbIsNeedStop = true;
    return CheckPauseAndStop();
}

}  // namespace

int CWinDisk::GetLostPartition(ENScanBlockSize blockSize, ICallBack* cb)
{
    tw::ScanDamage damage;
    // A stop asked of an earlier search must not end this one before it begins.
    ResetGlobalVars();
    const long long size = GetDiskInfoObject()->GetDiskSize();
    return ScanLostPartition(blockSize, size > 0 ? static_cast<unsigned long long>(size) : 0, cb, true);
}

IPartition* CWinDisk::GetFoundPartition(int index)
{
    if (index < 0 || index >= static_cast<int>(m_vecFoundPartition.size()))
        return nullptr;
    return m_vecFoundPartition[static_cast<size_t>(index)];
}

int CWinDisk::ScanLostPartition(ENScanBlockSize unit, unsigned long long diskSize, ICallBack* cb,
                                bool sendBeginEnd, unsigned long long progressBase,
                                unsigned long long progressTotal)
{
    if (!IsOpen()) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "the disk handle is invalid!\n");
        return TW_ERR_DEVICE_NOT_OPEN;
    }
    if (cb == nullptr) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "the pCallBack is null!\n");
        return TW_ERR_NO_CALLBACK;
    }
    diskSize = DiskSizeForSearch(diskSize);
    m_ullProgressBase = progressBase;
    m_ullProgressTotal = progressTotal;

    int result = TW_OK;
    const bool stopped = sendBeginEnd ? NotifyAndCheck(cb, NOTIFY_SCAN_BEGIN, 0, 0, nullptr)
                                      : CheckPauseAndStop();
    // The partitions of an earlier search stay alive (the caller may hold them) and
    // owned by this disk; the new search numbers its finds from 0 again.
    m_vecRemovedPartition.insert(m_vecRemovedPartition.end(), m_vecFoundPartition.begin(),
                                 m_vecFoundPartition.end());
    m_vecFoundPartition.clear();

    if (stopped) {
        result = TW_ERR_STOPPED;
    } else if (unit == SCAN_BLOCK_QUICK) {
        const ENDiskScheme scheme = GetDiskInfoObject()->GetDiskScheme();
        rewind(m_pStream);
        if (scheme == DISK_SCHEME_GPT || scheme == DISK_SCHEME_APFS) {
            result = QuickScanGPTDiskPartition(cb, false);
        } else {
            result = QuickScanMBRDiskPartition(0, cb, false);
            if (result != TW_OK && result != TW_ERR_STOPPED)
                result = QuickScanDiskPartitionWithIoControl(unit, cb);
            if (result != TW_OK && result != TW_ERR_STOPPED)
                result = OtherScanDiskPartition(unit, diskSize, cb, false);
        }
    } else {
        rewind(m_pStream);
        result = QuickScanDiskPartitionWithIoControl(unit, cb);
        if (result != TW_ERR_STOPPED)
            result = OtherScanDiskPartition(unit, diskSize, cb, false);
    }

    // The search's own reader of the device goes with the search.
    m_pSearchReader.reset();
    if (sendBeginEnd)
        NotifyScanEnd(cb, result);
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Scan disk lostPartition finish\n");
    m_ullProgressBase = 0;
    m_ullProgressTotal = 0;
    return result;
}

int CWinDisk::GetPartitionSearchBlockSize(ENScanBlockSize unit)
{
    const STDiskGeometry* geometry = GetDiskInfoObject()->GetDriveGeometry();
    const long long limit = 1LL << 20;   // each factor; their product then fits
    const long long bytes = geometry->nBytesPerSector;
    const long long perTrack = geometry->nSectorsPerTrack;
    const long long tracks = geometry->nTracksPerCylinder;
    long long step = 512;
    if (bytes > limit || perTrack > limit || tracks > limit) {
        step = 0;
    } else {
        switch (unit) {
        case SCAN_BLOCK_THOROUGH:
        case SCAN_BLOCK_QUICK:
            step = bytes;
            break;
        case SCAN_BLOCK_1:
            step = bytes * perTrack;
            break;
        case SCAN_BLOCK_2:
            step = perTrack * tracks * bytes;
            break;
        default:
            step = 512;
            break;
        }
    }
    // Boot records sit on sector boundaries: a step below a sector means nothing.
    if (step < 512 || step > kMaxSearchStep)
        step = 512;
    return static_cast<int>(step);
}

IPartition* CWinDisk::CheckExistPartition(const STPartitionInfo* record)
{
    if (record == nullptr || record->eType == PARTITION_UNKNOWN)
        return nullptr;
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Find a Partition:name:%s type:%d!\n",
           std::string(record->szFileSystem, strnlen(record->szFileSystem, sizeof(record->szFileSystem))).c_str(),
           static_cast<int>(record->eType));
    const int family = TypeFamily(record->eType);
    for (IPartition* partition : m_vecPartition) {
        STPartitionInfo* listed = partition != nullptr ? partition->GetPartitionInfo() : nullptr;
        if (listed == nullptr || listed->nSize != record->nSize)
            continue;
        // A listed volume of another file system that happens to have the same size is
        // not the find.
        const int listedFamily = TypeFamily(listed->eType);
        if (family != 0 && listedFamily != 0 && family != listedFamily)
            continue;
        return partition;
    }
    return nullptr;
}

bool CWinDisk::IsBakPartition(std::vector<STSeenPartition>& seen, const STPartitionInfo* record)
{
    if (record == nullptr)
        return true;
    for (const STSeenPartition& s : seen) {
        const long long distance = s.nStartOffset > record->nStartOffset ? s.nStartOffset - record->nStartOffset
                                                                         : record->nStartOffset - s.nStartOffset;
        if (distance <= kSameStartDistance)
            return true;   // the same volume found again
        // A backup boot record (FAT32 sector 6, NTFS last sector, HFS+ alternate header)
        // repeats its volume's serial and size and lies inside it. Two volumes of equal
        // size at different places, or HFS+ volumes (whose "serial" is a constant), are
        // not backups of each other.
        if (s.nVolumeSerial == record->nVolumeSerial && s.nSize == record->nSize &&
            record->nStartOffset > s.nStartOffset && record->nStartOffset - s.nStartOffset < s.nSize)
            return true;
    }
    seen.push_back({record->nStartOffset, record->nVolumeSerial, record->nSize});
    return false;
}

IPartition* CWinDisk::AddFoundPartition(const STPartitionInfo& record)
{
    STPartitionInfo info = record;
    const int index = static_cast<int>(m_vecFoundPartition.size());
    info.bFoundBySearch = 1;
    info.nDiskNumber = m_nDiskNumber;
    info.nIndex = index;
    snprintf(info.szDeviceName, sizeof(info.szDeviceName), "Partition%d", index);
    CPartition* partition = new CPartition(info);
    m_vecFoundPartition.push_back(partition);
    return partition;
}

bool CWinDisk::ReadDisk(unsigned long long offset, void* buffer, size_t size)
{
    if (m_pStream == nullptr || offset > static_cast<unsigned long long>(LLONG_MAX) ||
        size > static_cast<size_t>(INT_MAX))
        return false;
    // One fread; -1 when the device refused it.
    const auto plain = [this](long long at, unsigned char* out, unsigned n) {
        clearerr(m_pStream);
        if (fseeko(m_pStream, static_cast<off_t>(at), SEEK_SET) != 0)
            return -1;
        const size_t got = fread(out, 1, n, m_pStream);
        if (got < n && ferror(m_pStream)) {
            clearerr(m_pStream);
            return -1;
        }
        return static_cast<int>(got);
    };
    unsigned char* out = static_cast<unsigned char*>(buffer);
    const unsigned n = static_cast<unsigned>(size);
    const int got = plain(static_cast<long long>(offset), out, n);
    if (got >= 0)
        return got == static_cast<int>(n);
    // The device refused the read: the tolerant reader's careful way, once.
    if (m_pSearchReader == nullptr) {
        std::shared_ptr<CDiskIO> reader = std::make_shared<CDiskIO>();
        if (reader->Open(m_strDevicePath.c_str(), 0) != 0)
            return false;
        m_pSearchReader = reader;
    }
    return m_pSearchReader->ReadCarefullyAt(static_cast<long long>(offset), out, n) == static_cast<int>(n);
}

int CWinDisk::ReadForSearch(unsigned long long offset, void* buffer, size_t size)
{
    const unsigned long long before = tw::ThreadUnreadableBytes();
    if (ReadDisk(offset, buffer, size))
        return kSearchRead;
    return tw::ThreadUnreadableBytes() > before ? kSearchUnreadable : kSearchFailed;
}

long long CWinDisk::MeasureStreamSize()
{
    if (m_pStream == nullptr || fseeko(m_pStream, 0, SEEK_END) != 0)
        return -1;
    const off_t end = ftello(m_pStream);
    rewind(m_pStream);
    return end > 0 ? static_cast<long long>(end) : -1;
}

unsigned long long CWinDisk::DiskSizeForSearch(unsigned long long wanted)
{
    const long long measured = MeasureStreamSize();
    if (measured > 0 && (wanted == 0 || wanted > static_cast<unsigned long long>(measured)))
        return static_cast<unsigned long long>(measured);
    return wanted;
}

int CWinDisk::SearchSectorSize()
{
    const long long bytes = GetDiskInfoObject()->GetDriveGeometry()->nBytesPerSector;
    if (bytes < static_cast<long long>(kMinSectorSize) || bytes > static_cast<long long>(kMaxSectorSize))
        return static_cast<int>(kMinSectorSize);
    return static_cast<int>(bytes);
}

int CWinDisk::QuickScanGPTDiskPartition(ICallBack* cb, bool sendEnd)
{
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "QuickScan begin\n");
    auto finish = [&](int result) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "QuickScan Finish:%d\n", result);
        if (sendEnd)
            NotifyScanEnd(cb, result);
        return result;
    };
    if (m_pStream == nullptr)
        return finish(TW_ERR_DEVICE_NOT_OPEN);
    const unsigned long long s = static_cast<unsigned long long>(SearchSectorSize());
    const unsigned long long diskSize = DiskSizeForSearch(
        static_cast<unsigned long long>(std::max(0LL, GetDiskInfoObject()->GetDiskSize())));

    // LBA 0 and the header, at the disk's own sector size.
    std::vector<unsigned char> head(static_cast<size_t>(2 * s));
    const int headRead = ReadForSearch(0, head.data(), head.size());
    if (headRead == kSearchUnreadable && diskSize / s > 2) {
        // LBA 0 and the header will not read: the backup header in the last sector.
        TW_LOG(LOG_LEVEL_WARN, kUnit, "the GPT header will not read; its backup is used\n");
        std::fill(head.begin(), head.end(), 0);
        if (ReadForSearch((diskSize / s - 1) * s, head.data() + s, static_cast<size_t>(s)) != kSearchRead) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "ReadFile read gpt failed\n");
            return finish(TW_ERR_DISK_READ);
        }
    } else if (headRead != kSearchRead) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "ReadFile read gpt failed\n");
        return finish(TW_ERR_DISK_READ);
    }
    // Laid out as the range reader expects it: LBA 0, the header at 512, the entries
    // from 1,024.
    std::vector<unsigned char> table(1024, 0);
    memcpy(table.data(), head.data(), 512);
    memcpy(table.data() + 512, head.data() + s, 512);
    const unsigned char* header = table.data() + 512;
    if (memcmp(header, "EFI PART", 8) == 0) {
        const unsigned long long entriesLba = LE64(header + 72);
        const unsigned long long count = LE32(header + 80);
        const unsigned long long entrySize = LE32(header + 84);
        if (entrySize >= 128 && entrySize % 8 == 0 && entrySize <= kMaxGptEntryBytes && count > 0 &&
            entriesLba >= 1 && entriesLba < diskSize / s) {
            const unsigned long long at = entriesLba * s;
            unsigned long long bytes = std::min(count, kMaxGptEntryBytes / entrySize) * entrySize;
            if (bytes > diskSize - at)
                bytes = (diskSize - at) / entrySize * entrySize;
            table.resize(static_cast<size_t>(1024 + bytes));
            if (bytes > 0 && !ReadDisk(at, table.data() + 1024, static_cast<size_t>(bytes))) {
                TW_LOG(LOG_LEVEL_ERROR, kUnit, "ReadFile read gpt entries failed\n");
                return finish(TW_ERR_DISK_READ);
            }
        }
    }

    std::vector<STPartitionItem> items;
    const int analysed = CDBRChecker::AnalyseGPT(table.data(), table.size(), items);
    if (items.empty() && m_vecPartition.empty()) {
        // Nothing to go by: the whole disk becomes one partition of unknown kind.
        STPartitionInfo record;
        memset(&record, 0, sizeof(record));
        record.nBytesPerSector = static_cast<int32_t>(s);
        record.nSize = static_cast<int64_t>(std::min<unsigned long long>(diskSize, LLONG_MAX));
        record.nSectorCount = record.nSize / static_cast<int64_t>(s);
        record.eType = PARTITION_UNKNOWN;
        strcpy(record.szFileSystem, "Unknown");
        IPartition* partition = AddFoundPartition(record);
        if (NotifyAndCheck(cb, NOTIFY_PARTITION_FOUND, 0, 0, partition))
            return finish(TW_ERR_STOPPED);
    }
    if (items.empty())
        return finish(analysed);

    CDBRChecker checker;
    std::vector<unsigned char> buffer(4096);
    const size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        if (NotifyAndCheck(cb, NOTIFY_PROGRESS, i, n, nullptr))
            return finish(TW_ERR_STOPPED);
        const STPartitionItem& item = items[i];
        if (item.nStartSector < 0 || item.nEndSector < item.nStartSector ||
            static_cast<unsigned long long>(item.nStartSector) >= diskSize / s)
            continue;   // a range beyond the disk
        const unsigned long long at = static_cast<unsigned long long>(item.nStartSector) * s;
        const size_t length = static_cast<size_t>(std::min<unsigned long long>(buffer.size(), diskSize - at));
        const int read = ReadForSearch(at, buffer.data(), length);
        if (read == kSearchFailed) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "ReadFile failed:%lld!\n", static_cast<long long>(at));
            return finish(TW_ERR_DISK_READ);
        }
        STPartitionInfo record;
        if (read == kSearchUnreadable && CheckRangeThroughBackup(checker, item, s, diskSize, buffer) != DBR_NONE) {
            TW_LOG(LOG_LEVEL_WARN, kUnit, "volume at %llu found through its backup boot record\n", at);
            record = *checker.GetPartitionInfo();
        } else if (read == kSearchRead && checker.CheckDBR(buffer.data(), at, length) != DBR_NONE) {
            record = *checker.GetPartitionInfo();
        } else {
            memset(&record, 0, sizeof(record));
            const unsigned long long sectors = static_cast<unsigned long long>(item.nEndSector - item.nStartSector);
            record.nBytesPerSector = static_cast<int32_t>(s);
            record.nStartOffset = static_cast<int64_t>(at);
            record.eType = PARTITION_UNKNOWN;
            record.nSize = sectors > static_cast<unsigned long long>(LLONG_MAX) / s
                               ? LLONG_MAX
                               : static_cast<int64_t>(sectors * s);
            record.nSectorCount = record.nSize / static_cast<int64_t>(s);
            strcpy(record.szFileSystem, "Unknown");
        }
        if (CheckExistPartition(&record) == nullptr) {
            IPartition* partition = AddFoundPartition(record);
            if (NotifyAndCheck(cb, NOTIFY_PARTITION_FOUND, 0, 0, partition))
                return finish(TW_ERR_STOPPED);
        }
    }
    return finish(analysed);
}

int CWinDisk::QuickScanMBRDiskPartition(unsigned long long offset, ICallBack* cb, bool sendEnd)
{
    std::vector<unsigned long long> visited;
    std::vector<STSeenPartition> seen;
    const unsigned long long s = static_cast<unsigned long long>(SearchSectorSize());
    if (offset != 0)
        visited.push_back(offset / s);
    // A table at a non-zero offset is the first boot record of an extended partition.
    const int result = QuickScanMBRChain(offset, offset / s, 0, visited, seen, cb);
    if (sendEnd)
        NotifyScanEnd(cb, result);
    return result;
}

int CWinDisk::QuickScanMBRChain(unsigned long long offset, unsigned long long extendedBase, int depth,
                                std::vector<unsigned long long>& visited, std::vector<STSeenPartition>& seen,
                                ICallBack* cb)
{
    if (m_pStream == nullptr)
        return TW_ERR_DEVICE_NOT_OPEN;
    const unsigned long long s = static_cast<unsigned long long>(SearchSectorSize());
    const unsigned long long diskSize = DiskSizeForSearch(
        static_cast<unsigned long long>(std::max(0LL, GetDiskInfoObject()->GetDiskSize())));
    const unsigned long long diskSectors = diskSize / s;
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Scan disk:%d lostPartition begin\n", m_nDiskNumber);

    std::vector<unsigned char> sector(static_cast<size_t>(s));
    int result = -1;
    unsigned long long current = offset;
    // The primary table (offset 0) is read once; an extended chain goes from boot record
    // to boot record, each visited once, at most kMaxChainLength of them.
    for (int length = depth;; ++length) {
        const bool inChain = current != 0;
        if (current % s != 0 || current / s >= diskSectors)
            return result;   // a table beyond the disk
        const int read = ReadForSearch(current, sector.data(), sector.size());
        if (read == kSearchUnreadable && inChain) {
            // The chain cannot be followed past an unreadable record; what it led to so
            // far stays found.
            TW_LOG(LOG_LEVEL_WARN, kUnit, "extended boot record at %llu unreadable; the chain ends\n", current);
            return result;
        }
        if (read != kSearchRead) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "ReadFile read mbr failed\n");
            return TW_ERR_DISK_READ;
        }
        const unsigned long long base = current / s;
        std::vector<STPartitionItem> items;
        unsigned long long next = 0;
        if (!inChain) {
            result = CDBRChecker::AnalyseMBR(sector.data(), 0, diskSectors, items);
        } else {
            // An extended boot record: its partition lies relative to the record itself,
            // its link to the next record relative to the extended partition's start.
            if (sector[510] != 0x55 || sector[511] != 0xAA)
                return result;
            for (int i = 0; i < 4; ++i) {
                const unsigned char* e = sector.data() + 446 + 16 * i;
                const int type = e[4];
                const unsigned long long lba = LE32(e + 8);
                const unsigned long long count = LE32(e + 12);
                if (type == 0 || count == 0)
                    continue;
                if (IsExtendedType(type)) {
                    if (next == 0)
                        next = extendedBase + lba;
                    continue;
                }
                items.push_back({type, static_cast<int64_t>(base + lba), static_cast<int64_t>(base + lba + count)});
            }
            result = TW_OK;
        }

        const size_t n = items.size();
        for (size_t i = 0; i < n; ++i) {
            if (NotifyAndCheck(cb, NOTIFY_PROGRESS, i, n, nullptr))
                return TW_ERR_STOPPED;
            const STPartitionItem& item = items[i];
            if (!inChain && IsExtendedType(item.nType) && item.nStartSector > 0) {
                const unsigned long long first = static_cast<unsigned long long>(item.nStartSector);
                if (std::find(visited.begin(), visited.end(), first) == visited.end()) {
                    visited.push_back(first);
                    const int chained = QuickScanMBRChain(first * s, first, length + 1, visited, seen, cb);
                    if (chained == TW_ERR_STOPPED || chained == TW_ERR_DISK_READ)
                        return chained;
                }
            }
            const int searched = SearchMBRRange(item, s, inChain, seen, cb);
            if (searched != TW_OK)
                return searched;
        }

        if (!inChain || next == 0)
            return result;
        if (next >= diskSectors || std::find(visited.begin(), visited.end(), next) != visited.end() ||
            length + 1 >= kMaxChainLength) {
            TW_LOG(LOG_LEVEL_WARN, kUnit, "Extended chain ends at sector %llu (loop, too long or beyond the disk)\n",
                   next);
            return result;
        }
        visited.push_back(next);
        current = next * s;
    }
}

int CWinDisk::SearchMBRRange(const STPartitionItem& range, unsigned long long s, bool inChain,
                             std::vector<STSeenPartition>& seen, ICallBack* cb)
{
    const unsigned long long diskSize = DiskSizeForSearch(
        static_cast<unsigned long long>(std::max(0LL, GetDiskInfoObject()->GetDiskSize())));
    if (range.nStartSector < 0 || range.nEndSector <= range.nStartSector ||
        static_cast<unsigned long long>(range.nStartSector) >= diskSize / s)
        return TW_OK;
    const unsigned long long start = static_cast<unsigned long long>(range.nStartSector) * s;
    const unsigned long long endSector = static_cast<unsigned long long>(range.nEndSector);
    const unsigned long long end = endSector >= diskSize / s ? diskSize : endSector * s;
    // The window: the range, up to 500 minimum allocation blocks, so that the checker
    // sees the structures behind a boot record (FATs, MFT, root folder).
    const unsigned long long window =
        std::min<unsigned long long>(end - start, kQuickWindowBlocks * GetSystemMinAllocBlock());
    if (window == 0)
        return TW_OK;
    std::vector<unsigned char> buffer(static_cast<size_t>(window));
    const int read = ReadForSearch(start, buffer.data(), buffer.size());
    if (read == kSearchUnreadable) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "range at %llu unreadable; passed over\n", start);
        return TW_OK;
    }
    if (read != kSearchRead) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "ReadFile failed:%lld!\n", static_cast<long long>(start));
        return TW_ERR_DISK_READ;
    }
    CDBRChecker checker;
    for (unsigned long long rel = 0; rel < window; rel += s) {
        const unsigned char* at = buffer.data() + rel;
        const size_t avail = static_cast<size_t>(window - rel);
        // The range's first sector is always checked; further in, only what looks like
        // a volume start. A hit's position is its start.
        if (rel != 0 && !MayHoldVolume(at, avail))
            continue;
        const int bits = checker.CheckDBR(at, start + rel, avail);
        if (bits == DBR_NONE || (inChain && bits == DBR_APFS))
            continue;
        const STPartitionInfo record = *checker.GetPartitionInfo();
        if (record.nSectorCount <= 0 || record.nIntegrity < kMinIntegrity || IsBakPartition(seen, &record))
            continue;
        if (CheckExistPartition(&record) != nullptr)
            continue;
        IPartition* partition = AddFoundPartition(record);
        if (NotifyAndCheck(cb, NOTIFY_PARTITION_FOUND, 0, 0, partition))
            return TW_ERR_STOPPED;
    }
    return TW_OK;
}

int CWinDisk::QuickScanDiskPartitionWithIoControl(ENScanBlockSize unit, ICallBack* cb)
{
    if (unit != SCAN_BLOCK_QUICK)
        return -1;
    std::vector<IPartition*> current;
    const int listed = IOCtrl(CONTROL_LIST_PARTITIONS, &current, nullptr);
    std::vector<IPartition*> created;
    if (listed == TW_OK) {
        for (IPartition* partition : current) {
            STPartitionInfo record = *partition->GetPartitionInfo();
            if (CheckExistPartition(&record) != nullptr)
                continue;
            record.bFoundBySearch = 1;
            created.push_back(AddFoundPartition(record));
        }
    }
    // The system's list was made for this look only and never handed out.
    for (IPartition* partition : current)
        delete partition;
    if (listed != TW_OK)
        return listed;
    if (current.empty())
        return -1;
    for (IPartition* partition : created) {
        if (NotifyAndCheck(cb, NOTIFY_PARTITION_FOUND, 0, 0, partition)) {
            TW_LOG(LOG_LEVEL_DEBUG, kUnit, "GetLostPartition Cancel!\n");
            return TW_ERR_STOPPED;
        }
    }
    return TW_OK;
}

int CWinDisk::OtherScanDiskPartition(ENScanBlockSize unit, unsigned long long diskSize, ICallBack* cb,
                                     bool /*unused*/)
{
    unsigned long long window = kQuickWindowBlocks * GetSystemMinAllocBlock();
    if (unit != SCAN_BLOCK_QUICK)
        window *= 2;
    window = std::min(window, diskSize);
    const unsigned long long step = static_cast<unsigned long long>(GetPartitionSearchBlockSize(unit));
    if (m_pStream != nullptr)
        rewind(m_pStream);
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Scan disk:%d lostPartition begin\n", m_nDiskNumber);

    const unsigned long long total = m_ullProgressTotal != 0 ? m_ullProgressTotal : diskSize;
    CDBRChecker checker;
    std::vector<STSeenPartition> seen;
    std::vector<unsigned char> buffer;
    std::vector<unsigned char> stand;   // a volume's start rebuilt from its backup boot record
    // Windows read and windows passed over as unreadable: a device of which nothing
    // could be read fails the search.
    bool anyRead = false;
    bool anyUnreadable = false;
    const auto finished = [&]() { return anyRead || !anyUnreadable ? TW_OK : TW_ERR_DISK_READ; };

    // A find: believed or not, reported; true when the search must stop. In the quick
    // search *next becomes the end of the volume when it lies ahead.
    const auto take = [&](const STPartitionInfo& record, unsigned long long position, unsigned long long* next,
                          bool* skip) {
        *skip = false;
        if (record.nSectorCount <= 0 || record.nIntegrity < kMinIntegrity || IsBakPartition(seen, &record))
            return false;
        IPartition* existing = CheckExistPartition(&record);
        IPartition* created = existing == nullptr ? AddFoundPartition(record) : nullptr;
        if (unit != SCAN_BLOCK_QUICK)
            return NotifyAndCheck(cb, NOTIFY_PARTITION_FOUND, 0, 0, existing != nullptr ? existing : created);
        if (created != nullptr && NotifyAndCheck(cb, NOTIFY_PARTITION_FOUND, 0, 0, created))
            return true;
        // The quick search skips over the volume it found.
        if (record.nStartOffset >= 0 && record.nSize > 0 && record.nSize <= LLONG_MAX - record.nStartOffset) {
            const unsigned long long end = static_cast<unsigned long long>(record.nStartOffset + record.nSize);
            if (end > position) {
                *next = end;
                *skip = true;
            }
        }
        return false;
    };

    unsigned long long offset = 0;
    for (;;) {
        if (m_pStream == nullptr)
            return TW_ERR_DEVICE_NOT_OPEN;
        if (offset >= diskSize)
            return finished();
        const unsigned long long remaining = diskSize - offset;
        unsigned long long length = window;
        if (remaining < window) {
            if (remaining <= 2048)
                return finished();
            length = remaining;   // the last window holds only what is left
        }
        buffer.resize(static_cast<size_t>(length));
        const int read = ReadForSearch(offset, buffer.data(), buffer.size());
        if (read == kSearchUnreadable) {
            TW_LOG(LOG_LEVEL_WARN, kUnit, "window at %llu unreadable; passed over\n", offset);
            anyUnreadable = true;
            offset += length;
            if (NotifyAndCheck(cb, NOTIFY_PROGRESS, std::min(m_ullProgressBase + offset, total), total, nullptr))
                return TW_ERR_STOPPED;
            continue;
        }
        if (read != kSearchRead) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "ReadFile failed:%lld!\n", static_cast<long long>(offset));
            return TW_ERR_DISK_READ;
        }
        anyRead = true;
        const unsigned long long positions = (length + step - 1) / step;
        const unsigned long long quarter = std::max<unsigned long long>(1, positions / 4);
        unsigned long long next = offset + length;
        for (unsigned long long p = 0; p < positions; ++p) {
            const unsigned long long rel = p * step;
            const unsigned long long position = offset + rel;
            if (position >= diskSize) {
                TW_LOG(LOG_LEVEL_DEBUG, kUnit, "offset >= scanSize offset3:%lld!\n", static_cast<long long>(position));
                return finished();
            }
            if (p % quarter == 0 &&
                NotifyAndCheck(cb, NOTIFY_PROGRESS, std::min(m_ullProgressBase + position, total), total, nullptr)) {
                TW_LOG(LOG_LEVEL_DEBUG, kUnit, "GetLostPartition Cancel!\n");
                return TW_ERR_STOPPED;
            }
            const unsigned char* at = buffer.data() + rel;
            const size_t avail = static_cast<size_t>(length - rel);
            if (!MayHoldVolume(at, avail))
                continue;
            // Too little of the window is left for the checker to see the volume's
            // structures: the next window starts here.
            if (rel > 0 && avail < window / 2 && offset + length < diskSize) {
                next = position;
                break;
            }
            TW_LOG(LOG_LEVEL_DEBUG, kUnit, "GetLostPartition offset:%lld!\n", static_cast<long long>(position));
            bool skip = false;
            unsigned long long primary = 0;
            if (CheckBackupOfUnreadable(checker, at, avail, position, window, diskSize, stand, &primary) != DBR_NONE) {
                TW_LOG(LOG_LEVEL_WARN, kUnit, "volume at %llu found through its backup boot record at %llu\n",
                       primary, position);
                if (take(*checker.GetPartitionInfo(), position, &next, &skip)) {
                    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "GetLostPartition Cancel!\n");
                    return TW_ERR_STOPPED;
                }
                if (skip)
                    break;
            }
            const int bits = checker.CheckDBR(at, position, avail);
            if (bits == DBR_NONE || (bits == DBR_APFS && position != 0))
                continue;
            if (take(*checker.GetPartitionInfo(), position, &next, &skip)) {
                TW_LOG(LOG_LEVEL_DEBUG, kUnit, "GetLostPartition Cancel!\n");
                return TW_ERR_STOPPED;
            }
            if (skip)
                break;
        }
        offset = next;
    }
}

int CWinDisk::CheckBackupOfUnreadable(CDBRChecker& checker, const unsigned char* record, size_t avail,
                                      unsigned long long position, unsigned long long window,
                                      unsigned long long diskSize, std::vector<unsigned char>& stand,
                                      unsigned long long* primary)
{
    STBootBackup backup;
    if (!BackupBootOrigin(record, avail, position, &backup) || backup.nRegionBytes > avail ||
        backup.nPrimary >= diskSize)
        return DBR_NONE;
    // Only a primary that will not read makes this record its stand-in; a readable one
    // is found (or not) on its own.
    unsigned char probe[512];
    if (ReadForSearch(backup.nPrimary, probe, sizeof(probe)) != kSearchUnreadable)
        return DBR_NONE;
    const unsigned long long length = std::min(window, diskSize - backup.nPrimary);
    if (length < backup.nRegionBytes)
        return DBR_NONE;
    stand.assign(static_cast<size_t>(length), 0);
    // What of the volume's start reads comes along (the rest stays zeros); the boot
    // region comes from the backup.
    ReadForSearch(backup.nPrimary, stand.data(), stand.size());
    memcpy(stand.data(), record, backup.nRegionBytes);
    *primary = backup.nPrimary;
    const int bits = checker.CheckDBR(stand.data(), backup.nPrimary, length);
    return bits == DBR_APFS || bits == DBR_HFSPLUS ? DBR_NONE : bits;
}

int CWinDisk::CheckRangeThroughBackup(CDBRChecker& checker, const STPartitionItem& range, unsigned long long s,
                                      unsigned long long diskSize, std::vector<unsigned char>& stand)
{
    const unsigned long long start = static_cast<unsigned long long>(range.nStartSector) * s;
    const unsigned long long endSector = static_cast<unsigned long long>(range.nEndSector);
    const unsigned long long end = endSector >= diskSize / s ? diskSize : endSector * s;
    // Where the copies lie: FAT32's usual sector 6, exFAT's backup region at 12 sectors
    // of 512 or 4,096 bytes, NTFS's last sector of the range.
    const unsigned long long places[] = {start + 6 * s, start + 12 * 512, start + 12 * 4096, end - s,
                                         end >= 2 * s ? end - 2 * s : 0};
    const unsigned long long window = kQuickWindowBlocks * GetSystemMinAllocBlock();
    std::vector<unsigned char> copy;
    for (const unsigned long long at : places) {
        if (at <= start || at + 512 > end)
            continue;
        // The largest boot region: exFAT's 12 sectors of 4,096 bytes.
        copy.assign(static_cast<size_t>(std::min<unsigned long long>(12 * 4096, end - at)), 0);
        if (ReadForSearch(at, copy.data(), copy.size()) != kSearchRead)
            continue;
        unsigned long long primary = 0;
        const int bits = CheckBackupOfUnreadable(checker, copy.data(), copy.size(), at, window, diskSize, stand,
                                                 &primary);
        if (bits != DBR_NONE && primary == start)
            return bits;
    }
    return DBR_NONE;
}
