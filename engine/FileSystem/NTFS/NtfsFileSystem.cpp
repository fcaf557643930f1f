#include "FileSystem/NTFS/NtfsFileSystem.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "ByteOrder.h"
#include "ComFun.h"
#include "DiskIO.h"
#include "FileSystem/NTFS/DirParse.h"
#include "FileSystem/NTFS/LogParseEx.h"
#include "FileSystem/NTFS/MFTItem.h"
#include "FileSystem/NTFS/NtfsComFun.h"
#include "Logger.h"
#include "ReadDamage.h"
#include "RecycleBin.h"
#include "ScanParam.h"
#include "std_string.h"

namespace {

const char* const kUnit = "CNtfsFileSystem.cpp";

// The MFT window of the fast scan and the read chunk of the full scan. Reads of a few
// dozen KiB already run near the device's speed; bigger ones only add to the scan's
// memory, which is counted per file found.
constexpr uint64_t kWindowBytes = 64u * 1024;
// Pieces in which the journals are read.
constexpr uint64_t kJournalPiece = 4u * 1024 * 1024;
// A $LogFile bigger than this is not read (the system makes them 64 MiB at most).
constexpr uint64_t kMaxLogFile = 256ull * 1024 * 1024;
constexpr uint64_t kRootRecord = 5;
constexpr uint64_t kExtendRecord = 11;
constexpr uint64_t kLogFileRecord = 2;
constexpr uint64_t kFirstUserRecord = 16;
// $MFTMirr holds copies of the MFT's first four records.
constexpr uint64_t kMirroredRecords = 4;
constexpr uint64_t kNextSequence = 1ull << 48;
// Records between two progress reports of the MFT walk.
constexpr uint64_t kProgressEvery = 256;
constexpr const char* kRecycleFolder = "$Recycle.Bin";
// FullScanParse: the source ended inside the chunk.
constexpr int kSourceEnded = 1;

bool IsPowerOfTwo(uint64_t v) { return v != 0 && (v & (v - 1)) == 0; }

}  // namespace

CNtfsFileSystem::CNtfsFileSystem(IPartition* partition) : CBaseFileSystem(partition) {}

CNtfsFileSystem::~CNtfsFileSystem() {
    ReleaseData();
}

void CNtfsFileSystem::Release() {
    CBaseFileSystem::Release();
    ReleaseData();
}

void CNtfsFileSystem::Dispose() {
    CBaseFileSystem::Dispose();
    ReleaseData();
}

void CNtfsFileSystem::ReleaseData() {
    FolderMap().swap(m_fastDirs);
    m_fullDirs.clear();
    std::vector<unsigned char>().swap(m_record);
    std::vector<unsigned char>().swap(m_window);
    std::vector<unsigned char>().swap(m_fullBuffer);
    m_nWindowBytes = 0;
    m_usnJrnl.ReleaseData();
    delete m_pLogFile;
    m_pLogFile = nullptr;
    delete m_pUsnJrnl;
    m_pUsnJrnl = nullptr;
    delete m_pMft;
    m_pMft = nullptr;
    m_pParser.reset();
}

std::string CNtfsFileSystem::GetRecycleBinPath() {
    const std::string mounted = CBaseFileSystem::GetRecycleBinPath();
    if (!mounted.empty() || !m_bRecordTrash) return mounted;
    return kRecycleFolder;
}

uint64_t CNtfsFileSystem::PartitionBytes() const {
    // The reader knows what is there; a partition table may name less.
    uint64_t bytes = 0;
    CDiskIO* io = GetDiskIo();
    const long long source = io != nullptr ? io->GetSourceLength() : -1;
    if (source > 0) bytes = static_cast<uint64_t>(source);
    if (m_pPartitionInfo != nullptr && m_pPartitionInfo->nSize > 0) {
        const uint64_t listed = static_cast<uint64_t>(m_pPartitionInfo->nSize);
        if (bytes == 0 || listed < bytes) bytes = listed;
    }
    return bytes;
}

bool CNtfsFileSystem::QueryFileName(const STNtfsMftReference_& reference, std::string& name) {
    return m_usnJrnl.QueryName(reference, name);
}

int CNtfsFileSystem::GetData(IScanParam* param, ICallBack* cb) {
    if (param == nullptr || cb == nullptr) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "pScanParam is NULL or pCallBack is NULL\n");
        return -1;
    }
    if (param != GetScanParam()) SetScanParam(param);
    if (m_pScanParam == nullptr) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "pScanParam is NULL or pCallBack is NULL\n");
        return -1;
    }
    SetCallback(cb);
    m_nScanFlags = m_pScanParam->GetScanType();
    SetCancel(false);
    int result = Scan();
    if (IsCancel() || result == TW_ERR_STOPPED) {
        SendCallback(NOTIFY_SCAN_STOPPED, 0, 0, nullptr);
        return TW_ERR_STOPPED;
    }
    return result;
}

int CNtfsFileSystem::Scan() {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    STStatisticalTime timing("Scan");
    CDiskIO* io = GetDiskIo();
    if (io == nullptr || io->ReadEx(0, m_bootSector, sizeof(m_bootSector), 512) != static_cast<int>(sizeof(m_bootSector))) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "ReadData failed\n");
        return TW_ERR_NTFS_BOOT_READ;
    }
    const ENNtfsBootResult boot = NtfsParseBootSector(m_bootSector, sizeof(m_bootSector), m_geometry);
    if (boot == NTFS_BOOT_NOT_NTFS) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "Not NTFS\n");
        return TW_ERR_NTFS_NOT_NTFS;
    }
    if (boot != NTFS_BOOT_OK) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "Not NTFS: cluster %u or record %u bytes out of bounds\n",
               m_geometry.clusterSize, m_geometry.recordSize);
        return TW_ERR_NTFS_NOT_NTFS;
    }
    if (!m_geometry.sectorSizeIs512) TW_LOG(LOG_LEVEL_WARN, kUnit, "Sector size is not 512\n");
    const uint64_t claimed = m_geometry.volumeSize;
    const uint64_t available = PartitionBytes();
    if (NtfsBoundVolume(m_geometry, available))
        TW_LOG(LOG_LEVEL_WARN, kUnit, "The boot sector gives %llu bytes, the partition holds %llu: read up to %llu\n",
               static_cast<unsigned long long>(claimed), static_cast<unsigned long long>(available),
               static_cast<unsigned long long>(m_geometry.volumeSize));
    SetVolumeSize(m_geometry.volumeSize);
    m_pParser.reset(new CMFTItem(this));
    m_pParser->SetMftRecordSize(m_geometry.recordSize);

    const bool trashOnly = (m_nScanFlags & SCAN_TYPE_TRASH) != 0 &&
                           (m_nScanFlags & (SCAN_TYPE_DELETED | SCAN_TYPE_DELETED_ALT | SCAN_TYPE_FULL)) == 0;
    const bool mounted = !CBaseFileSystem::GetRecycleBinPath().empty();
    int result = TW_OK;
    if (trashOnly && mounted) {
        // The running system shows the mounted volume's trash as it is now; the MFT on
        // the device may lag behind it.
        InitCurrentProgress(0.0f, 1.0f);
        result = GetRecycleBin() != nullptr ? GetRecycleBin()->Scan() : TW_OK;
        if (result == TW_OK && !IsCancel()) ProcessPathNotOkFiles();
        ReleaseData();
        return result;
    }
    m_bRecordTrash = trashOnly;

    if (!GetMftFileInfo()) {
        InitCurrentProgress(0.0f, 1.0f);
        result = FullScan();
        GetAllFilePath();
        ProcessPathNotOkFiles();
        ReleaseData();
        m_bRecordTrash = false;
        return result == TW_ERR_STOPPED ? result : TW_ERR_NTFS_MFT;
    }
    if (m_nScanFlags & SCAN_TYPE_FULL) {
        result = FastScan();
        if (result != TW_OK) {
            m_bRecordTrash = false;
            return result;
        }
        GetAllFilePath();
        ProcessPathNotOkFiles();
        if (GetRecycleBin() != nullptr) GetRecycleBin()->ProcessAllFiles();
        InitCurrentProgress(0.3f, 1.0f);
        result = FullScan();
    } else {
        InitCurrentProgress(0.0f, 1.0f);
        result = FastScan();
    }
    GetAllFilePath();
    ProcessPathNotOkFiles();
    if (GetRecycleBin() != nullptr) GetRecycleBin()->ProcessAllFiles();
    const size_t count = GetSentFileCount();
    ReleaseData();
    m_bRecordTrash = false;
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end:(%d) fileCount(%d)\n", result, static_cast<int>(count));
    return result;
}

bool CNtfsFileSystem::GetMftFileInfo() {
    delete m_pMft;
    m_pMft = nullptr;
    std::vector<unsigned char> bytes;
    if (ReadMftRecordDataByNum(0, bytes) != 0) return false;
    if (LE32(bytes.data()) != kNtfsSigFile || !NtfsCheckMftRecordSerial(bytes.data(), bytes.size())) return false;
    CMFTItem parser(this);
    parser.SetMftRecordSize(m_geometry.recordSize);
    CNtfsFileInfo* mft = parser.Parse(bytes.data());
    if (mft == nullptr) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "mft Parse failed\n");
        return false;
    }
    if (mft->GetSize() <= 0 || mft->GetDataRun().empty()) {
        delete mft;
        return false;
    }
    m_pMft = mft;
    return true;
}

// ---------------------------------------------------------------------------------
// Records by number
// ---------------------------------------------------------------------------------

int CNtfsFileSystem::ReadMftRecordDataByNum(uint64_t number, std::vector<unsigned char>& bytes) {
    const uint32_t size = m_geometry.recordSize;
    if (size == 0) return -1;
    uint64_t position = 0;
    if (__builtin_mul_overflow(number, static_cast<uint64_t>(size), &position)) return -1;
    bytes.assign(size, 0);
    if (m_pMft == nullptr) {
        // Before the $MFT record is known (its own attribute list), the MFT's first
        // extent is read where the boot sector puts it.
        uint64_t at = 0;
        if (__builtin_add_overflow(m_geometry.mftStartSector * 512, position, &at) ||
            at + size > m_geometry.volumeSize)
            return -1;
        const unsigned long long lost = tw::ThreadUnreadableBytes();
        if (GetDiskIo()->ReadEx(static_cast<long long>(at), bytes.data(), size, 512) == static_cast<int>(size) &&
            tw::ThreadUnreadableBytes() == lost)
            return 0;
        return ReadMirroredRecord(number, bytes);
    }
    // Served from the window only where the window's last read really delivered it.
    if (!m_window.empty() && position >= m_ullWindowStart && position - m_ullWindowStart <= m_nWindowBytes &&
        m_nWindowBytes - (position - m_ullWindowStart) >= size) {
        const size_t index = static_cast<size_t>((position - m_ullWindowStart) / size);
        if (index < m_windowUnreadable.size() && m_windowUnreadable[index] != 0)
            return ReadMirroredRecord(number, bytes);
        memcpy(bytes.data(), m_window.data() + (position - m_ullWindowStart), size);
        return 0;
    }
    if (position >= static_cast<uint64_t>(m_pMft->GetSize())) return -1;
    std::vector<char> unreadable;
    const unsigned long long lost = tw::ThreadUnreadableBytes();
    if (ReadMftBytes(position, bytes.data(), size, unreadable) != size) return -1;
    if (unreadable.empty() || unreadable[0] != 0 || tw::ThreadUnreadableBytes() != lost)
        return ReadMirroredRecord(number, bytes);
    return 0;
}

int CNtfsFileSystem::ReadMirroredRecord(uint64_t number, std::vector<unsigned char>& bytes) {
    const uint64_t size = m_geometry.recordSize;
    uint64_t at = 0;
    if (number >= kMirroredRecords || m_geometry.mftMirrCluster == 0 ||
        __builtin_mul_overflow(m_geometry.mftMirrCluster, static_cast<uint64_t>(m_geometry.clusterSize), &at) ||
        __builtin_add_overflow(at, number * size, &at) || at > m_geometry.volumeSize ||
        m_geometry.volumeSize - at < size)
        return -1;
    bytes.assign(static_cast<size_t>(size), 0);
    const unsigned long long lost = tw::ThreadUnreadableBytes();
    if (GetDiskIo()->ReadEx(static_cast<long long>(at), bytes.data(), static_cast<unsigned>(size), 512) !=
            static_cast<int>(size) ||
        tw::ThreadUnreadableBytes() != lost) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "MFT record %llu unreadable in $MFT and in $MFTMirr\n",
               static_cast<unsigned long long>(number));
        return -1;
    }
    TW_LOG(LOG_LEVEL_WARN, kUnit, "MFT record %llu read from $MFTMirr\n", static_cast<unsigned long long>(number));
    return 0;
}

size_t CNtfsFileSystem::ReadMftBytes(uint64_t position, unsigned char* out, size_t length,
                                     std::vector<char>& unreadable) {
    const uint64_t recordSize = m_geometry.recordSize;
    const uint64_t cluster = m_geometry.clusterSize;
    memset(out, 0, length);
    unreadable.assign(recordSize != 0 ? length / recordSize : 0, 0);
    CDiskIO* io = GetDiskIo();
    if (m_pMft == nullptr || io == nullptr || recordSize == 0 || cluster == 0) return 0;
    size_t done = 0;
    uint64_t runStart = 0;   // where the run begins in the MFT
    for (const STNtfsDataRun_& run : m_pMft->GetDataRun()) {
        if (done >= length) break;
        uint64_t runEnd = 0;
        if (run.llClusterCount <= 0 ||
            __builtin_mul_overflow(static_cast<uint64_t>(run.llClusterCount), cluster, &runEnd) ||
            __builtin_add_overflow(runEnd, runStart, &runEnd))
            break;
        const uint64_t at = position + done;
        if (at >= runEnd) {
            runStart = runEnd;
            continue;
        }
        const size_t n = static_cast<size_t>(std::min<uint64_t>(runEnd - at, length - done));
        uint64_t device = 0;
        if (run.llStartCluster != kNtfsHoleCluster &&
            !__builtin_mul_overflow(static_cast<uint64_t>(run.llStartCluster), cluster, &device) &&
            !__builtin_add_overflow(device, at - runStart, &device)) {
            const unsigned long long lost = tw::ThreadUnreadableBytes();
            const int got = io->ReadEx(static_cast<long long>(device), out + done, static_cast<unsigned>(n), 512);
            const bool whole = got == static_cast<int>(n);
            if (tw::ThreadUnreadableBytes() != lost) {
                RereadMftPiece(device, at, out + done, n, position, unreadable, !whole);
            } else if (!whole) {
                // Not unreadable sectors: the source ends here or the run points past it.
                // The $MFT ends with what arrived; going on run by run would walk a
                // hostile volume's claimed terabytes window by window.
                return done + static_cast<size_t>(std::max(got, 0));
            }
        }
        done += n;
        runStart = runEnd;
    }
    return done;
}

int CNtfsFileSystem::ReadNearbyMftRecord(uint64_t number, uint64_t baseNumber, uint32_t recordSize,
                                         std::vector<unsigned char>& bytes) {
    if (recordSize == 0 || number == baseNumber || GetDiskIo() == nullptr) return -1;
    const uint64_t distance = number > baseNumber ? number - baseNumber : baseNumber - number;
    uint64_t span = 0;
    if (__builtin_mul_overflow(distance, static_cast<uint64_t>(recordSize), &span)) return -1;
    uint64_t at = 0;
    if (number > baseNumber) {
        if (__builtin_add_overflow(m_ullRecordOffset, span, &at)) return -1;
    } else {
        if (span > m_ullRecordOffset) return -1;
        at = m_ullRecordOffset - span;
    }
    if (at > m_geometry.volumeSize || m_geometry.volumeSize - at < recordSize) return -1;
    bytes.assign(recordSize, 0);
    return GetDiskIo()->ReadEx(static_cast<long long>(at), bytes.data(), recordSize, 512) == static_cast<int>(recordSize)
               ? 0
               : -1;
}

CNtfsFileInfo* CNtfsFileSystem::ParseMftRecordByNum(uint64_t number, bool mustBeFolder, bool mustBeInUse,
                                                    CMFTItem* parser) {
    if (ReadMftRecordDataByNum(number, m_record) != 0) return nullptr;
    const unsigned char* record = m_record.data();
    if (LE64(record + 0x20) != 0) return nullptr;
    const uint16_t flags = LE16(record + 0x16);
    if (mustBeFolder && (flags & 2) == 0) return nullptr;
    if (mustBeInUse && (flags & 1) == 0) return nullptr;
    std::unique_ptr<CMFTItem> own;
    if (parser == nullptr) {
        own.reset(new CMFTItem(this));
        own->SetMftRecordSize(m_geometry.recordSize);
        parser = own.get();
    }
    // The parser may read further records by number into m_record; parse a copy.
    std::vector<unsigned char> copy = m_record;
    return parser->Parse(copy.data());
}

int CNtfsFileSystem::ReadDataRunData(const std::vector<STNtfsDataRun_>& runs, std::vector<unsigned char>& bytes,
                                     uint64_t maxBytes) {
    bytes.clear();
    const uint64_t cluster = m_geometry.clusterSize;
    uint64_t total = 0;
    for (const STNtfsDataRun_& run : runs) {
        if (run.llClusterCount <= 0) return -1;
        uint64_t b = 0;
        if (__builtin_mul_overflow(static_cast<uint64_t>(run.llClusterCount), cluster, &b) ||
            __builtin_add_overflow(total, b, &total) || total > maxBytes)
            return -1;
    }
    bytes.assign(static_cast<size_t>(total), 0);
    size_t done = 0;
    for (const STNtfsDataRun_& run : runs) {
        const uint64_t length = static_cast<uint64_t>(run.llClusterCount) * cluster;
        if (run.llStartCluster != kNtfsHoleCluster) {
            const uint64_t at = static_cast<uint64_t>(run.llStartCluster) * cluster;
            for (uint64_t piece = 0; piece < length;) {
                const unsigned want = static_cast<unsigned>(std::min<uint64_t>(length - piece, kJournalPiece));
                const int got = GetDiskIo()->ReadEx(static_cast<long long>(at + piece), bytes.data() + done + piece,
                                                    want, 512);
                if (got != static_cast<int>(want)) {
                    TW_LOG(LOG_LEVEL_WARN, kUnit, "Read data failed.\n");
                    bytes.resize(done + piece + (got > 0 ? static_cast<size_t>(got) : 0));
                    return -1;
                }
                piece += want;
            }
        }
        done += static_cast<size_t>(length);
    }
    return 0;
}

void CNtfsFileSystem::RereadMftPiece(uint64_t device, uint64_t at, unsigned char* out, size_t n, uint64_t position,
                                     std::vector<char>& unreadable, bool nothingCame) {
    // The reader has counted the piece's unreadable sectors once; this second look must
    // not count them again. It reads record by record, so that a piece across a bad
    // stretch keeps the records beside it, also those the reader passed over untried.
    tw::ReadDamageScope uncounted(nullptr);
    CDiskIO* io = GetDiskIo();
    const uint64_t recordSize = m_geometry.recordSize;
    const bool single = n <= recordSize - at % recordSize;
    for (size_t off = 0; off < n;) {
        const uint64_t mftAt = at + off;
        const size_t k = static_cast<size_t>(std::min<uint64_t>(n - off, recordSize - mftAt % recordSize));
        unsigned char* piece = out + off;
        // Where the piece came with zeros in it, a record whose sector ends all carry its
        // update sequence number came whole.
        const bool retry = nothingCame || k != recordSize || !NtfsCheckMftRecordSerial(piece, k);
        bool bad = nothingCame && single;
        if (retry && !bad) {
            const unsigned long long lost = tw::ThreadUnreadableBytes();
            bad = io->ReadEx(static_cast<long long>(device + off), piece, static_cast<unsigned>(k), 512) !=
                      static_cast<int>(k) ||
                  tw::ThreadUnreadableBytes() != lost;
        }
        if (bad) {
            memset(piece, 0, k);
            const size_t index = static_cast<size_t>((mftAt - position) / recordSize);
            if (index < unreadable.size()) unreadable[index] = 1;
        }
        off += k;
    }
}

uint64_t CNtfsFileSystem::MftRecordVolumeOffset(uint64_t number) const {
    if (m_pMft == nullptr || m_geometry.clusterSize == 0) return 0;
    const uint64_t cluster = m_geometry.clusterSize;
    const uint64_t byte = number * m_geometry.recordSize;
    uint64_t vcn = byte / cluster;
    for (const STNtfsDataRun_& run : m_pMft->GetDataRun()) {
        const uint64_t count = static_cast<uint64_t>(run.llClusterCount);
        if (vcn < count) {
            if (run.llStartCluster == kNtfsHoleCluster) return 0;
            return (static_cast<uint64_t>(run.llStartCluster) + vcn) * cluster + byte % cluster;
        }
        vcn -= count;
    }
    return 0;
}

bool CNtfsFileSystem::InLiveMft(uint64_t cluster, uint64_t& runEnd) const {
    if (m_pMft == nullptr) return false;
    for (const STNtfsDataRun_& run : m_pMft->GetDataRun()) {
        if (run.llStartCluster == kNtfsHoleCluster) continue;
        const uint64_t start = static_cast<uint64_t>(run.llStartCluster);
        const uint64_t end = start + static_cast<uint64_t>(run.llClusterCount);
        if (cluster >= start && cluster < end) {
            runEnd = end;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------
// Records found
// ---------------------------------------------------------------------------------

bool CNtfsFileSystem::CheckBeforeParse(const unsigned char* record) {
    if (LE32(record) != kNtfsSigFile || LE64(record + 0x20) != 0) return false;
    const uint32_t number = LE32(record + 0x2C);
    const uint16_t flags = LE16(record + 0x16);
    // The system's own records are never reported; of them only $Extend, a folder,
    // serves the paths of the files below it.
    if (number < kFirstUserRecord) return m_bFastScan && number == kExtendRecord && (flags & 3) == 3;
    if (!m_bFastScan) return true;
    // An all-round scan reports the live files too; so does a scan that asks for them.
    return (flags & 2) != 0 || (flags & 1) == 0 || m_pScanParam == nullptr || m_pScanParam->GetScanExistFile() ||
           (m_nScanFlags & SCAN_TYPE_FULL) != 0;
}

void CNtfsFileSystem::ParseMftRecord(unsigned char* record) {
    CNtfsFileInfo* file = m_pParser->Parse(record);
    if (file == nullptr) return;
    if (!m_bFastScan) file->AppendAttribute(FILE_ATTR_DELETED);
    // Named streams are files of their own, live or deleted with their record; a scan
    // that leaves out live files leaves out a live folder's streams too.
    std::vector<CMFTItem::STNamedStream_> streams;
    if (!m_bRecordTrash && file->GetMftNum() >= kFirstUserRecord &&
        (file->IsDelete() || m_pScanParam == nullptr || m_pScanParam->GetScanExistFile() ||
         (m_nScanFlags & SCAN_TYPE_FULL) != 0))
        m_pParser->GetNamedStreams(streams);
    m_nResidentRecordSize = m_pParser->GetMftRecordSize();
    m_nResidentValueOffset = m_pParser->GetResidentValueOffset();
    ProcessFileInfo(file);
    for (const CMFTItem::STNamedStream_& stream : streams) {
        m_nResidentValueOffset = stream.residentValueOffset;
        ProcessFileInfo(stream.file);
    }
    m_nResidentValueOffset = 0;
}

void CNtfsFileSystem::ProcessFileInfo(CNtfsFileInfo* file) {
    if (file == nullptr) return;
    file->SetIsFastScannedFile(m_bFastScan);
    if (file->IsDir()) {
        if (!m_bFastScan) file->SetBaseOffset(m_ullFullBaseOffset);
        StoreDirFileInfo(file);
        return;
    }
    if (!m_bFastScan) file->SetBaseOffset(m_ullFullBaseOffset);
    if (BelowExtend(file)) {
        delete file;
        m_nResidentValueOffset = 0;
        return;
    }
    const std::vector<STNtfsDataRun_>& runs = file->GetDataRun();
    uint64_t offset = 0;
    bool placed = false;
    for (const STNtfsDataRun_& run : runs) {
        if (run.llStartCluster == kNtfsHoleCluster) continue;
        offset = static_cast<uint64_t>(run.llStartCluster) * (m_bFastScan ? m_geometry.clusterSize : m_nFullClusterSize);
        placed = true;
        break;
    }
    if (!m_bFastScan) {
        offset += m_ullRecordOffset;
    } else if (!placed) {
        // Content kept in the record itself: the record's place tells two such files of
        // one name and size apart.
        offset = MftRecordVolumeOffset(file->GetMftNum());
    }
    file->SetFileOffset(offset);
    if (m_bFastScan) {
        file->SetClusterSize(m_geometry.clusterSize);
        GetFilePath(file);
    } else {
        file->SetBaseOffset(m_ullFullBaseOffset);
        file->SetClusterSize(m_nFullClusterSize);
        file->SetPathA(GetLostLocationName().c_str());
        file->SetIsPathOk(false);
    }
    // Content held in the record itself is read from the record again when asked for;
    // a scan would otherwise hold up to a record's size for every such file.
    if (m_nResidentValueOffset != 0 && !placed && runs.empty() && offset != 0)
        file->KeepResidentOnDisk(m_nResidentValueOffset, m_nResidentRecordSize);
    m_nResidentValueOffset = 0;
    if (m_bRecordTrash && file->IsPathOk() && GetRecycleBin() != nullptr && GetRecycleBin()->AddFile(file)) return;
    SendFile(file);
}

bool CNtfsFileSystem::BelowExtend(CNtfsFileInfo* file) const {
    std::set<uint64_t> visited{static_cast<uint64_t>(file->GetFileID())};
    uint64_t parentId = file->GetParentId();
    bool fastScanned = file->IsFastScannedFile();
    uint64_t baseOffset = file->GetBaseOffset();
    for (;;) {
        const uint64_t number = NtfsRecordNumber(parentId);
        if (number == kExtendRecord) return true;
        if (number == kRootRecord) return false;
        const STNtfsFolder_* parent = FindParentDir(parentId, fastScanned, baseOffset);
        if (parent == nullptr || !visited.insert(parent->ullFileId).second) return false;
        parentId = parent->ullParentId;
        fastScanned = parent->bFastScanned;
        baseOffset = parent->ullBaseOffset;
    }
}

void CNtfsFileSystem::StoreDirFileInfo(CNtfsFileInfo* folder) {
    const uint64_t id = static_cast<uint64_t>(folder->GetFileID());
    FolderMap& map = m_bFastScan ? m_fastDirs : m_fullDirs[m_ullFullBaseOffset];
    STNtfsFolder_& kept = map[id];
    kept.ullParentId = folder->GetParentId();
    kept.ullFileId = id;
    kept.ullBaseOffset = folder->GetBaseOffset();
    kept.bFastScanned = folder->IsFastScannedFile();
    kept.bDeleted = folder->IsDelete();
    kept.name.Assign(folder->GetFileNameA());
    delete folder;
}

const STNtfsFolder_* CNtfsFileSystem::FindParentDir(uint64_t parentId, bool fastScanned, uint64_t baseOffset) const {
    const uint64_t keys[2] = {parentId, parentId + kNextSequence};
    // The next sequence number stands for the parent only while its record is free, as
    // NTFS leaves a deleted folder: a record in use under that number was freed and
    // given to another file, which is not where the child ever was.
    auto find = [&](const FolderMap& map) -> const STNtfsFolder_* {
        for (int i = 0; i < 2; ++i) {
            auto it = map.find(keys[i]);
            if (it != map.end() && (i == 0 || it->second.bDeleted)) return &it->second;
        }
        return nullptr;
    };
    if (!fastScanned) {
        auto volume = m_fullDirs.find(baseOffset);
        if (volume != m_fullDirs.end()) {
            if (const STNtfsFolder_* found = find(volume->second)) return found;
        }
    }
    return find(m_fastDirs);
}

void CNtfsFileSystem::GetFilePath(CFileInfo* record) {
    CNtfsFileInfo* file = dynamic_cast<CNtfsFileInfo*>(record);
    if (file == nullptr || file->IsPathOk()) return;
    std::set<uint64_t> visited{static_cast<uint64_t>(file->GetFileID())};
    bool resolved = false;
    uint64_t parentId = file->GetParentId();
    bool fastScanned = file->IsFastScannedFile();
    uint64_t baseOffset = file->GetBaseOffset();
    std::vector<const char*> names;
    for (;;) {
        if (NtfsRecordNumber(parentId) == kRootRecord) {
            names.push_back(GetVolumeName().c_str());
            resolved = true;
            break;
        }
        const STNtfsFolder_* parent = FindParentDir(parentId, fastScanned, baseOffset);
        if (parent == nullptr || !visited.insert(parent->ullFileId).second) {
            names.push_back(GetLostLocationName().c_str());
            break;
        }
        names.push_back(parent->name.CStr());
        parentId = parent->ullParentId;
        fastScanned = parent->bFastScanned;
        baseOffset = parent->ullBaseOffset;
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += *it;
    }
    file->SetPathA(path.c_str());
    file->SetIsPathOk(resolved);
}

// ---------------------------------------------------------------------------------
// Fast scan
// ---------------------------------------------------------------------------------

int CNtfsFileSystem::FastScan() {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    m_pParser->SetIsFastScan(true);
    m_bFastScan = true;
    const bool allRound = (m_nScanFlags & SCAN_TYPE_FULL) != 0;
    const float start = m_fProgressStart;
    const float span = m_fProgressEnd - m_fProgressStart;
    auto band = [&](float a, float b) { InitCurrentProgress(start + span * a, start + span * b); };

    band(0.0f, allRound ? 0.1f : 0.2f);
    // A volume that is not mounted has no trash folder the running system can list.
    if (!CBaseFileSystem::GetRecycleBinPath().empty() && GetRecycleBin() != nullptr &&
        GetRecycleBin()->Scan() == TW_ERR_STOPPED)
        return TW_ERR_STOPPED;
    band(allRound ? 0.1f : 0.2f, allRound ? 0.2f : 0.4f);
    ParseUsnJrnlFile();
    if (CheckPauseAndStop()) return TW_ERR_STOPPED;
    ParseLogFile();
    if (CheckPauseAndStop()) return TW_ERR_STOPPED;
    m_pParser->SetIsFastScan(true);
    m_bFastScan = true;
    band(allRound ? 0.2f : 0.4f, allRound ? 0.3f : 1.0f);

    const uint64_t mftSize = static_cast<uint64_t>(m_pMft->GetSize());
    const uint32_t recordSize = m_geometry.recordSize;
    uint64_t windowSize = std::min<uint64_t>(kWindowBytes, mftSize);
    windowSize -= windowSize % recordSize;
    if (windowSize == 0) return TW_OK;
    m_window.assign(static_cast<size_t>(windowSize), 0);
    m_record.assign(recordSize, 0);
    std::vector<unsigned char> record(recordSize);
    m_ullWindowStart = 0;
    uint64_t seen = 0;
    uint64_t unreadable = 0;   // records the device would not deliver
    int result = TW_OK;
    while (m_ullWindowStart < mftSize) {
        const uint64_t want = std::min<uint64_t>(windowSize, mftSize - m_ullWindowStart);
        m_nWindowBytes = 0;
        const size_t got = ReadMftBytes(m_ullWindowStart, m_window.data(), static_cast<size_t>(want), m_windowUnreadable);
        if (got < recordSize) {
            TW_LOG(LOG_LEVEL_WARN, kUnit, "MFT runs end at %llu of %llu bytes\n",
                   static_cast<unsigned long long>(m_ullWindowStart), static_cast<unsigned long long>(mftSize));
            break;
        }
        m_nWindowBytes = got;
        for (size_t at = 0; at + recordSize <= m_nWindowBytes; at += recordSize) {
            if (CheckPauseAndStop()) {
                result = TW_ERR_STOPPED;
                break;
            }
            const unsigned char* raw = m_window.data() + at;
            if (m_windowUnreadable[at / recordSize] != 0) {
                ++unreadable;
            } else if (CheckBeforeParse(raw) && NtfsCheckMftRecordSerial(raw, recordSize)) {
                memcpy(record.data(), raw, recordSize);
                ParseMftRecord(record.data());
            }
            if (++seen % kProgressEvery == 0) CallProgress(m_ullWindowStart + at + recordSize, mftSize);
        }
        if (result != TW_OK || CheckPauseAndStop()) {
            result = TW_ERR_STOPPED;
            break;
        }
        m_ullWindowStart += static_cast<uint64_t>(got);
    }
    std::vector<unsigned char>().swap(m_window);
    std::vector<char>().swap(m_windowUnreadable);
    m_nWindowBytes = 0;
    if (unreadable != 0)
        TW_LOG(LOG_LEVEL_WARN, kUnit, "%llu MFT records unreadable, their files are not listed\n",
               static_cast<unsigned long long>(unreadable));
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end\n");
    return result;
}

// ---------------------------------------------------------------------------------
// Full scan
// ---------------------------------------------------------------------------------

int CNtfsFileSystem::FullScan() {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    m_pParser->SetIsFastScan(false);
    m_bFastScan = false;
    // Until a record 0 tells otherwise, records belong to the scanned volume itself.
    m_ullFullBaseOffset = 0;
    m_nFullClusterSize = m_geometry.clusterSize;
    const uint64_t volume = m_geometry.volumeSize;
    const uint64_t cluster = m_geometry.clusterSize;
    m_fullBuffer.assign(static_cast<size_t>(std::min<uint64_t>(kWindowBytes, volume)), 0);
    uint64_t position = 0;
    uint64_t chunkStart = 0;
    uint64_t chunkLength = 0;
    int result = TW_OK;
    while (position < volume) {
        if (CheckPauseAndStop()) {
            result = TW_ERR_STOPPED;
            break;
        }
        uint64_t runEnd = 0;
        if (InLiveMft(position / cluster, runEnd)) {
            if (chunkLength != 0 && FullScanParse(chunkStart, static_cast<uint32_t>(chunkLength)) == TW_ERR_STOPPED) {
                result = TW_ERR_STOPPED;
                break;
            }
            position = std::max(runEnd * cluster, position + 1);
            position -= position % cluster;
            chunkStart = position;
            chunkLength = 0;
            continue;
        }
        const uint64_t step = std::min(cluster - position % cluster, volume - position);
        chunkLength += step;
        position += step;
        if (chunkLength >= kWindowBytes) {
            const int parsed = FullScanParse(chunkStart, static_cast<uint32_t>(chunkLength));
            if (parsed == TW_ERR_STOPPED) {
                result = TW_ERR_STOPPED;
                break;
            }
            chunkStart = position;
            chunkLength = 0;
            if (parsed == kSourceEnded) break;   // nothing lies beyond
        }
    }
    if (result == TW_OK && chunkLength != 0 &&
        FullScanParse(chunkStart, static_cast<uint32_t>(chunkLength)) == TW_ERR_STOPPED)
        result = TW_ERR_STOPPED;
    std::vector<unsigned char>().swap(m_fullBuffer);
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end\n");
    return result;
}

int CNtfsFileSystem::FullScanParse(uint64_t offset, uint32_t length) {
    if (length > m_fullBuffer.size()) length = static_cast<uint32_t>(m_fullBuffer.size());
    const int got = GetDiskIo()->ReadEx(static_cast<long long>(offset), m_fullBuffer.data(), length, 512);
    // Nothing of the chunk could be read: the reader has logged and counted its
    // sectors; the scan goes on after it.
    if (got <= 0) return -1;
    const size_t have = static_cast<size_t>(got);
    size_t position = 0;
    size_t lastReport = 0;
    while (position + 1024 <= have) {
        m_ullRecordOffset = offset + position;
        unsigned char* raw = m_fullBuffer.data() + position;
        const size_t left = have - position;
        size_t step = 512;
        if (LE32(raw) == kNtfsSigFile && LE64(raw + 0x20) == 0 && LE32(raw + 0x2C) == 0) {
            GetFullScanBaseOffset(raw, left);
        } else if (CheckBeforeParse(raw) && NtfsCheckMftRecordSerial(raw, left)) {
            const uint32_t recordSize = (LE16(raw + 6) - 1u) * 512u;
            m_record.assign(raw, raw + recordSize);
            m_pParser->SetMftRecordSize(recordSize);
            ParseMftRecord(m_record.data());
            if (CheckPauseAndStop()) return TW_ERR_STOPPED;
            step = recordSize;
        }
        position += step;
        if (position - lastReport >= (4u << 20)) {
            lastReport = position;
            CallProgress(offset + position, m_geometry.volumeSize);
        }
    }
    CallProgress(offset + have, m_geometry.volumeSize);
    // A short read is the source's end.
    return have < length ? kSourceEnded : TW_OK;
}

void CNtfsFileSystem::GetFullScanBaseOffset(unsigned char* raw, size_t available) {
    // The scanned volume's own MFT mirror holds a copy of record 0 that points at the
    // MFT, not at itself.
    if (m_ullRecordOffset == m_geometry.mftMirrCluster * m_geometry.clusterSize) return;
    if (!NtfsCheckMftRecordSerial(raw, std::min<size_t>(available, m_geometry.recordSize))) return;
    const uint32_t recordSize = (LE16(raw + 6) - 1u) * 512u;
    std::vector<unsigned char> copy(raw, raw + recordSize);
    CMFTItem parser(this);
    parser.SetMftRecordSize(recordSize);
    parser.SetIsFastScan(false);
    std::unique_ptr<CNtfsFileInfo> mft(parser.Parse(copy.data()));
    if (!mft || mft->GetDataRun().empty() || mft->GetSize() <= 0) return;
    uint64_t clusters = 0;
    for (const STNtfsDataRun_& run : mft->GetDataRun()) clusters += static_cast<uint64_t>(run.llClusterCount);
    const STNtfsDataRun_& first = mft->GetDataRun().front();
    if (clusters == 0 || first.llStartCluster == kNtfsHoleCluster) return;
    // The data size lies within one cluster of the runs' total: round the quotient up
    // to the power of two it stands for.
    uint64_t size = (static_cast<uint64_t>(mft->GetSize()) + clusters - 1) / clusters;
    uint64_t cluster = kNtfsMinClusterSize;
    while (cluster < size && cluster < kNtfsMaxClusterSize) cluster <<= 1;
    if (!IsPowerOfTwo(cluster) || cluster > kNtfsMaxClusterSize) return;
    const uint64_t start = static_cast<uint64_t>(first.llStartCluster) * cluster;
    if (start > m_ullRecordOffset) return;
    m_ullFullBaseOffset = m_ullRecordOffset - start;
    m_nFullClusterSize = static_cast<uint32_t>(cluster);
}

// ---------------------------------------------------------------------------------
// Journals
// ---------------------------------------------------------------------------------

CNtfsFileInfo* CNtfsFileSystem::GetUsnJrnlFile() {
    CDirParse lister(this);
    NtfsIndexList files;
    lister.GetDirList(static_cast<long long>(kExtendRecord), files);
    for (const STNtfsIndexFileInfo_& entry : files) {
        if (STD_CompareNoCaseA(entry.strName, "$UsnJrnl") != 0) continue;
        m_ullUsnJrnlNum = NtfsRecordNumber(entry.ullFileRef);
        return ParseMftRecordByNum(m_ullUsnJrnlNum, false, false, nullptr);
    }
    return nullptr;
}

int CNtfsFileSystem::ParseUsnJrnlFile() {
    if (m_pMft == nullptr) return 0;
    delete m_pUsnJrnl;
    m_pUsnJrnl = GetUsnJrnlFile();
    if (m_pUsnJrnl == nullptr) return 0;
    m_usnJrnl.ReleaseData();
    // $J is sparse and can be many GiB: only its allocated runs are read, in pieces.
    const uint64_t size = static_cast<uint64_t>(std::max<long long>(m_pUsnJrnl->GetSize(), 0));
    const uint64_t cluster = m_geometry.clusterSize;
    std::vector<unsigned char> buffer;
    uint64_t vcnBytes = 0;
    for (const STNtfsDataRun_& run : m_pUsnJrnl->GetDataRun()) {
        const uint64_t length = static_cast<uint64_t>(run.llClusterCount) * cluster;
        const uint64_t begin = vcnBytes;
        vcnBytes += length;
        if (run.llStartCluster == kNtfsHoleCluster || begin >= size) continue;
        const uint64_t end = std::min(vcnBytes, size);
        buffer.clear();
        for (uint64_t at = begin; at < end;) {
            if (CheckPauseAndStop()) return TW_ERR_STOPPED;
            const size_t carried = buffer.size();
            const uint64_t want = std::min<uint64_t>(kJournalPiece, end - at);
            buffer.resize(carried + static_cast<size_t>(want));
            int got = 0;
            if (m_pUsnJrnl->ReadFile(buffer.data() + carried, static_cast<int>(want), static_cast<long long>(at), &got) !=
                    0 ||
                got != static_cast<int>(want)) {
                // A piece that cannot be read is passed over with the part of a record
                // carried into it; the records after it are read as before.
                TW_LOG(LOG_LEVEL_WARN, kUnit, "$UsnJrnl:$J unreadable at %llu, %llu bytes passed over\n",
                       static_cast<unsigned long long>(at), static_cast<unsigned long long>(want));
                buffer.clear();
                at += want;
                continue;
            }
            at += want;
            const size_t used = m_usnJrnl.Feed(buffer.data(), buffer.size(), at >= end);
            buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(used));
        }
    }
    delete m_pUsnJrnl;
    m_pUsnJrnl = nullptr;
    return 0;
}

int CNtfsFileSystem::ParseLogFile() {
    if (m_pMft == nullptr) return 0;
    CNtfsFileInfo* log = ParseMftRecordByNum(kLogFileRecord, false, true, nullptr);
    if (log != nullptr) {
        delete m_pLogFile;
        m_pLogFile = log;
    }
    if (m_pLogFile == nullptr) return 0;
    m_bFastScan = true;
    const long long size = m_pLogFile->GetSize();
    if (size <= 0 || static_cast<uint64_t>(size) > kMaxLogFile) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "Can not read $LogFile\n");
        return 0;
    }
    // A log that does not start with a restart page (a fresh or cleanly emptied one is
    // all 0xFF) holds nothing: it is not read further.
    unsigned char first[4] = {};
    int count = 0;
    if (m_pLogFile->ReadFile(first, sizeof(first), 0, &count) != 0 || count != sizeof(first) ||
        LE32(first) != kNtfsSigRstr) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "$LogFile has no restart page\n");
        return 1;
    }
    // The parser reads the log through its record, a few pages at a time.
    CLogParseEx parser(this);
    parser.SetLogFile(m_pLogFile);
    return parser.Parse();
}
