#include "FileSystem/HFSP/HfsFileSystem.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "Common/ComFun.h"
#include "Common/std_lib/std_path.h"
#include "FileInfo/FileInfo.h"
#include "FileSystem/Decmpfs/DecmpfsFile.h"
#include "FileSystem/FAT/FileMethod.h"
#include "FileSystem/HFSP/HfsLookup.h"
#include "FileSystem/HFSP/HfsNameMatch.h"
#include "FileSystem/HFSP/HfsVolume.h"
#include "Logger.h"
#include "RecycleBin.h"
#include "ScanParam.h"

namespace {
const char kUnit[] = "HfsPFileSystem";
constexpr unsigned long long kWrappedShiftSectors = 40;
// Trash records are listed under keys above every 32-bit file ID, so that neither a
// catalog nor a journal record is taken for a duplicate of one of them.
constexpr long long kTrashKeyBase = 1ll << 32;
constexpr unsigned long long kSectorStep = 512;
constexpr unsigned long long kFolderStep = 65536;
// The catalog's key compare type on a case-sensitive HFSX volume.
constexpr uint8_t kBinaryCompare = 0xBC;
// The validity level of a record whose bytes cannot be read back.
constexpr int kUnreadableLevel = 3;
constexpr unsigned kMaxLinks = 1u << 20;

// Whether a record's extent chain holds at least size bytes (a file without extents
// holds nothing).
bool ExtentsCoverSize(const _File_Content_Extent* list, long long size) {
    unsigned long long bytes = 0;
    unsigned links = 0;
    for (const _File_Content_Extent* link = list; link && bytes < static_cast<unsigned long long>(size);
         link = link->pNext) {
        if (++links > kMaxLinks) return true;   // not a chain this check can judge
        unsigned long long n = 0;
        if (link->nUnitLength <= 0 ||
            __builtin_mul_overflow(link->ullUnitCount, static_cast<unsigned long long>(link->nUnitLength), &n) ||
            __builtin_add_overflow(bytes, n, &bytes))
            return true;   // not a chain this check can judge
    }
    return size <= 0 || bytes >= static_cast<unsigned long long>(size);
}
}  // namespace

CHfsPFileSystem::CHfsPFileSystem(IPartition* partition)
    : CBaseFileSystem(partition), m_pFileMethod(CFileMethod::GetInstance()) {
    m_pFileMethod->init();
    memset(&m_info, 0, sizeof m_info);
    if (partition && partition->GetPartitionInfo()) m_info = *partition->GetPartitionInfo();
}

CHfsPFileSystem::~CHfsPFileSystem() { Release(); }

bool CHfsPFileSystem::Init() {
    if (!CBaseFileSystem::Init()) return false;
    if (!m_pList) m_pList.reset(new CFileInfoList(false));
    m_strDiskName = GetVolumeName();
    m_strLostName = GetLostLocationName();
    if (m_strLostName.empty()) m_strLostName = "Lost Location";
    m_ullPartitionBytes = m_info.nSize > 0 ? static_cast<unsigned long long>(m_info.nSize)
                                           : static_cast<unsigned long long>(m_info.nSectorCount) * 512;
    return true;
}

int CHfsPFileSystem::OpenVolume() {
    CDiskIO* io = GetDiskIo();
    if (!io) return TW_ERR_VOLUME_READ;
    m_pFileMethod->init();
    m_pFileMethod->SetDiskHandle(io);
    m_pFileMethod->SetCallback(GetCallback());
    // Image-backed partitions read through the image at their offset: the reader's base
    // offset already puts sector 0 at the partition's start.
    m_pFileMethod->SetImageReader(false);
    // A partition that is its whole disk (no partition table) is read in the disk's
    // own read unit.
    if (!m_info.bImageBacked) {
        char partitionPath[64];
        char diskPath[64];
        snprintf(partitionPath, sizeof partitionPath, "/dev/r%.16s", m_info.szDeviceName);
        snprintf(diskPath, sizeof diskPath, "/dev/rdisk%d", m_info.nDiskNumber);
        m_pFileMethod->SetWholeDisk(m_info.szDeviceName[0] != '\0' && strcmp(partitionPath, diskPath) == 0);
    }
    m_pVolume.reset(new CHfsVolume(m_pFileMethod, m_ullPartitionBytes));
    m_folders = CHfsFolderMap();
    m_liveFiles.clear();
    m_bLiveLoaded = false;
    const int result = m_pVolume->Open();
    if (result != TW_OK) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "no usable HFS+ volume header on %s: %d\n", m_info.szDeviceName, result);
        m_pVolume.reset();
        return result;
    }
    if (m_strDiskName.empty()) m_strDiskName = "NEW VOLUME";
    return TW_OK;
}

int CHfsPFileSystem::GetData(IScanParam* param, ICallBack* cb) {
    if (param && param != GetScanParam()) SetScanParam(param);
    SetCallback(cb);
    CScanParam* scan = GetScanParamObject();
    if (!scan || !m_pList) return TW_ERR_NO_SCAN_PARAM;
    const int type = scan->GetScanType();
    int result = OpenVolume();
    if (result != TW_OK) return result;
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "Scan:[%s] , ScanType = %d, DiskFile = %lld\n", m_info.szDeviceName, type,
           static_cast<long long>(m_info.nSize));
    m_ullPosition = 0;
    PrepareFolderFilter(scan);
    const std::string filter = scan->GetFilterPathAsGiven();

    if ((type & SCAN_TYPE_TRASH) == 0 && !filter.empty()) {
        result = GetSelectPathFiles();
    } else if (type & SCAN_TYPE_DELETED_ALT) {
        result = RunJournalScan();
    } else if (type & SCAN_TYPE_FULL) {
        if (type == (SCAN_TYPE_FULL | SCAN_TYPE_TRASH)) {
            TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Trash full..\n");
            scan->SetScanExistFile(true);
            if (ScanTrash() == TW_ERR_STOPPED) return TW_ERR_STOPPED;
        }
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "full..\n");
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "m_strDiskName = %s\n", m_strDiskName.c_str());
        result = FullScan();
        if (result == TW_ERR_STOPPED) {
            FreeScanState();
            return result;
        }
        // An unreadable catalog leaves the journal scan to do what it can.
        result = RunJournalScan();
    } else if (type & SCAN_TYPE_DELETED) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Scan del...\n");
        result = RunJournalScan();
    } else if (type & SCAN_TYPE_TRASH) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Scan trash...\n");
        scan->SetScanExistFile(true);
        if (ScanTrash() == TW_ERR_STOPPED) return TW_ERR_STOPPED;
        result = RunJournalScan();
    } else {
        return 1;
    }
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "FileSize  = %d\n", static_cast<int>(m_pList->GetSize()));
    return result;
}

void CHfsPFileSystem::PrepareFolderFilter(CScanParam* scan) {
    const bool binary = m_pVolume->Header().signature == hfsp::kSignatureHfsX && m_pVolume->LoadCatalogHeader() &&
                        m_pVolume->CatalogHeader().keyCompareType == kBinaryCompare;
    scan->SetFolderMatch([binary](const std::string& path, const std::string& folder) {
        return hfsp::HfsPathInFolder(path, folder, binary);
    });
    const std::string chosen = scan->GetFilterPathAsGiven();
    if ((scan->GetScanType() & SCAN_TYPE_TRASH) == 0 && !chosen.empty() && STD_PATH_ExistA(chosen))
        scan->SetFilterDisplayPath(SystemPathToDisplayPath(chosen));
}

int CHfsPFileSystem::RunJournalScan() {
    if (m_pVolume->Header().journalInfoBlock == 0) {
        // Most volumes have no journal: they are read all the same, and the search for
        // older catalog copies simply finds none.
        TW_LOG(LOG_LEVEL_NOTICE, kUnit, "the volume has no journal\n");
        if (!m_pVolume->LoadCatalogHeader()) return TW_ERR_HFS_CATALOG;
        m_ullPosition = m_ullPartitionBytes;
        return Progress(m_ullPartitionBytes, m_ullPartitionBytes) ? TW_ERR_STOPPED : TW_OK;
    }
    return GetDiskFiles();
}

bool CHfsPFileSystem::Advance(unsigned long long step) {
    const unsigned long long size = m_ullPartitionBytes;
    m_ullPosition = size - m_ullPosition > step ? m_ullPosition + step : size;
    return Progress(m_ullPosition, size);
}

CHFSFileInfo* CHfsPFileSystem::MakeLiveRecord(const STlocalFile& file, int attribute) {
    auto* record = new CHFSFileInfo();
    record->SetParentId(0);
    record->SetCatalogFileId(static_cast<uint32_t>(file.ullInode));
    record->SetFileID(static_cast<uint32_t>(file.ullInode));
    record->SetAttribute(attribute);
    record->SetValidityLevel(0);
    record->SetSize(file.llSize);
    record->SetFileNameA(file.strName.c_str());
    record->SetCreateTime(static_cast<long>(m_pFileMethod->ParseLocalDate(static_cast<unsigned long long>(file.llChangeTime))));
    record->SetPathA(SystemPathToDisplayPath(file.strParentPath).c_str());
    record->SetModifyTime(static_cast<long>(m_pFileMethod->ParseLocalDate(static_cast<unsigned long long>(file.llModifyTime))));
    record->SetLiveFile(1);
    std::string system = STD_PATH_CombinA(file.strParentPath, file.strName);
    record->SetSystemPath(system);
    record->SetIsPathOk(true);
    return record;
}

int CHfsPFileSystem::GetSelectPathFiles() {
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "ScanSelectPath\n");
    CScanParam* scan = GetScanParamObject();
    const std::string filter = scan ? scan->GetFilterPathAsGiven() : std::string();
    // A folder that cannot be opened on this machine leaves the journal to search.
    if (GetSystemFileInodeID(filter.c_str()) == 0) return RunJournalScan();
    std::unordered_map<int, STlocalFile> files;
    bool stop = false;
    m_pFileMethod->SetCallback(GetCallback());
    const int listed = m_pFileMethod->ReadFileList(filter, files, stop);
    if (listed == TW_ERR_STOPPED || stop) return TW_ERR_STOPPED;
    if (listed != 0) return TW_OK;
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "ScanSelect path FileSize : %d\n", static_cast<int>(files.size()));
    // The listing's keys count the files in the order they were met.
    std::map<int, const STlocalFile*> ordered;
    for (const auto& entry : files) ordered.emplace(entry.first, &entry.second);
    for (const auto& entry : ordered) {
        CHFSFileInfo* record = MakeLiveRecord(*entry.second, FILE_ATTR_02);
        m_selectRecords.emplace_back(record);
        if (scan->CheckFileValid(record, false) && SendCallback(NOTIFY_FILE_FOUND, 0, 0, record))
            return TW_ERR_STOPPED;
    }
    return RunJournalScan();
}

int CHfsPFileSystem::ScanTrash() {
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "ScanTrash\n");
    // Only a mounted volume has a trash folder on this machine.
    const std::string folder = GetRecycleBinPath();
    if (folder.empty()) return 1;
    std::unordered_map<int, STlocalFile> files;
    bool stop = false;
    m_pFileMethod->SetCallback(GetCallback());
    const int listed = m_pFileMethod->ReadFileList(folder, files, stop);
    if (listed == TW_ERR_STOPPED || stop) return TW_ERR_STOPPED;
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "ScanTrash path FileSize : %d\n", static_cast<int>(files.size()));
    CScanParam* scan = GetScanParamObject();
    std::map<int, const STlocalFile*> ordered;
    for (const auto& entry : files) ordered.emplace(entry.first, &entry.second);
    for (const auto& entry : ordered) {
        CHFSFileInfo* record = MakeLiveRecord(*entry.second, FILE_ATTR_DELETED | FILE_ATTR_TRASH);
        if (m_pList->AddFile(record, kTrashKeyBase + static_cast<long long>(m_pList->GetSize()) + 1)) {
            delete record;   // a key of an earlier scan's trash record
            continue;
        }
        if (scan && scan->CheckFileValid(record, false) && SendCallback(NOTIFY_FILE_FOUND, 0, 0, record))
            return TW_ERR_STOPPED;
    }
    return listed;
}

int CHfsPFileSystem::LoadLiveCatalog(bool advance) {
    if (m_bLiveLoaded) return TW_OK;
    m_pVolume->LoadExtentsOverflow();
    if (!m_pVolume->LoadCatalogHeader()) return TW_ERR_HFS_CATALOG;
    m_compression.Load(*m_pVolume);
    m_pVolume->LoadBitmap();
    ChfspNodeParse parser(*m_pVolume);
    const int result = parser.WalkLeaves(
        [this](const hfsp::CatalogRecord& r) {
            if (r.type == hfsp::kFolderRecord)
                m_folders.Add(r.folder.folderID, r.parentID, hfsp::CatalogName(r));
            else if (r.type == hfsp::kFileRecord)
                m_liveFiles.emplace(r.file.fileID, r);
            return false;
        },
        [this, advance](unsigned long long, unsigned long long) {
            return advance ? Advance(kSectorStep) : Progress(m_ullPosition, m_ullPartitionBytes);
        });
    if (result == TW_OK) m_bLiveLoaded = true;
    return result;
}

CHFSFileInfo* CHfsPFileSystem::MakeRecord(const hfsp::CatalogRecord& r) {
    const uint32_t blockSize = m_pVolume->BlockSize();
    _File_Content_Extent* list = nullptr;
    const bool empty = r.file.dataFork.logicalSize == 0 && r.file.dataFork.extents[0].blockCount == 0;
    if (!empty &&
        m_pVolume->Extents().GetFileExtent(r.file.dataFork, r.file.fileID, &list, blockSize, m_ullPartitionBytes) != 0)
        return nullptr;
    // A wrapped volume starts 40 sectors into the partition; the records read through
    // the partition's reader, so their chains carry the shift.
    if (m_pVolume->Wrapped())
        for (_File_Content_Extent* link = list; link; link = link->pNext) link->ullStartSector += kWrappedShiftSectors;
    auto* record = new CHFSFileInfo();
    record->SetDiskIO(GetDiskIo());
    record->SetDiskFilebufSize(512);
    record->SetFileID(r.file.fileID);
    record->SetCatalogFileId(r.file.fileID);
    record->SetParentFolderId(r.parentID);
    record->SetParentId(r.parentID);
    record->SetFileExtent(list);
    record->SetSize(static_cast<long long>(r.file.dataFork.logicalSize));
    // A compressed file keeps its bytes in its attribute or resource fork, its data
    // fork empty: its size is the one its compression header declares.
    if (auto content = m_compression.ContentOf(r, *m_pVolume, GetDiskIo(),
                                               m_pVolume->Wrapped() ? kWrappedShiftSectors : 0)) {
        record->SetSize(static_cast<long long>(std::min<uint64_t>(content->Size(), INT64_MAX)));
        record->SetCompressed(std::move(content));
    }
    record->SetFileNameA(hfsp::CatalogName(r).c_str());
    record->SetCreateTime(static_cast<long>(m_pFileMethod->ParseDate(r.file.createDate)));
    record->SetModifyTime(static_cast<long>(m_pFileMethod->ParseDate(r.file.contentModDate)));
    record->SetIsPathOk(true);
    return record;
}

CHFSFileInfo* CHfsPFileSystem::MakeLiveFileRecord(const hfsp::CatalogRecord& r, bool* unreadable) {
    *unreadable = false;
    if (!IsFileHardLink(r)) return MakeRecord(r);
    hfsp::CatalogRecord target;
    if (!ChfsFormat(*m_pVolume).ResolveHardLink(r, target)) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "hard link %u: no target iNode%u\n", r.file.fileID, r.file.linkReference);
        *unreadable = true;
        return MakeRecord(r);
    }
    // The target's extents are looked up under its own ID (its overflow extents are
    // keyed by it); the record then takes the link's place in the tree.
    CHFSFileInfo* record = MakeRecord(target);
    if (!record) return nullptr;
    record->SetFileID(r.file.fileID);
    record->SetCatalogFileId(r.file.fileID);
    record->SetParentFolderId(r.parentID);
    record->SetParentId(r.parentID);
    record->SetFileNameA(hfsp::CatalogName(r).c_str());
    return record;
}

bool CHfsPFileSystem::AddAndReport(CHFSFileInfo* record) {
    // A compressed file that cannot be decoded is listed as damaged, never as empty.
    decmpfs::CDecmpfsFile* content = record->GetCompressed();
    if (content && !content->Probe()) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "compressed file %u damaged: %s\n", record->GetCatalogFileId(),
               content->Problem().c_str());
        record->SetValidityLevel(3);
    } else if (!content && !ExtentsCoverSize(record->GetFileExtent(), record->GetSize())) {
        // Extents lost with an overflow node that could not be read: the file would
        // read short, so it is listed as damaged, never as complete.
        TW_LOG(LOG_LEVEL_WARN, kUnit, "file %u: its extents do not cover its size\n", record->GetCatalogFileId());
        record->SetValidityLevel(kUnreadableLevel);
    }
    if (m_pList->AddFile(record, record->GetFileID())) {
        FreeFileContentExtents(record->GetFileExtent());
        record->SetFileExtent(nullptr);
        delete record;
        return false;
    }
    CScanParam* scan = GetScanParamObject();
    if (scan && scan->CheckFileValid(record, false)) return SendCallback(NOTIFY_FILE_FOUND, 0, 0, record);
    return false;
}

bool CHfsPFileSystem::Progress(unsigned long long done, unsigned long long total) {
    return SendCallback(NOTIFY_PROGRESS, done, total, nullptr);
}

int CHfsPFileSystem::FullScan() {
    if (!m_pVolume) return TW_ERR_VOLUME_READ;
    CScanParam* scan = GetScanParamObject();
    if (scan) scan->SetScanExistFile(true);
    const int loaded = LoadLiveCatalog(true);
    if (loaded != TW_OK) return loaded;
    // Catalog order is (parent, name): report in file-ID order for a stable listing.
    std::map<uint32_t, const hfsp::CatalogRecord*> files;
    for (const auto& entry : m_liveFiles) files.emplace(entry.first, &entry.second);
    for (const auto& entry : files) {
        const hfsp::CatalogRecord& r = *entry.second;
        bool unreadable = false;
        CHFSFileInfo* record = MakeLiveFileRecord(r, &unreadable);
        if (!record) continue;
        record->SetAttribute(FILE_ATTR_01);
        record->SetValidityLevel(unreadable ? kUnreadableLevel : 0);
        record->SetFullScan(1);
        record->SetPathA(SystemPathToDisplayPath(m_folders.PathOf(r.parentID, m_strDiskName, m_strLostName)).c_str());
        if (AddAndReport(record) || Progress(m_ullPosition, m_ullPartitionBytes)) return TW_ERR_STOPPED;
    }
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "ScanVolume FileSize  = %d\n", static_cast<int>(m_pList->GetSize()));
    return TW_OK;
}

int CHfsPFileSystem::GetDiskFiles() {
    if (!m_pVolume) return TW_ERR_VOLUME_READ;
    // The live catalog gives the folders that journal copies may lack, and the current
    // record of every file that still exists.
    const int loaded = LoadLiveCatalog(false);
    if (loaded == TW_ERR_STOPPED) return loaded;
    if (loaded != TW_OK && !m_pVolume->LoadCatalogHeader()) return TW_ERR_HFS_CATALOG;
    std::map<uint32_t, hfsp::CatalogRecord> found;   // first copy per file ID
    const unsigned long long size = m_ullPartitionBytes;
    const int scanned = ScanJournalNodes(
        *m_pVolume,
        [&](const hfsp::CatalogRecord& r) {
            if (r.type == hfsp::kFolderRecord)
                m_folders.Add(r.folder.folderID, r.parentID, hfsp::CatalogName(r));
            else if (r.type == hfsp::kFileRecord)
                found.emplace(r.file.fileID, r);
            return Progress(m_ullPosition, size);
        },
        [this, size](unsigned long long position, unsigned long long) {
            m_ullPosition = position;
            return Progress(position, size);
        });
    if (scanned != TW_OK) return scanned;
    // Folder paths, in ascending folder ID.
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Sort LocalInfo...\n");
    std::unordered_map<uint32_t, std::pair<std::string, bool>> paths;
    for (uint32_t id : m_folders.Ids()) {
        if (Advance(kFolderStep)) return TW_ERR_STOPPED;
        bool rooted = false;
        std::string path = m_folders.PathOf(id, m_strDiskName, m_strLostName, &rooted);
        paths.emplace(id, std::make_pair(std::move(path), rooted));
    }
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Sort JounalInfo...\n");
    for (const auto& entry : found) {
        if (m_pList->GetFile(entry.first)) continue;
        if (Advance(kSectorStep)) return TW_ERR_STOPPED;
        auto live = m_liveFiles.find(entry.first);
        const hfsp::CatalogRecord& r = live != m_liveFiles.end() ? live->second : entry.second;
        if (r.file.dataFork.extents[0].blockCount == 0) continue;   // nothing to recover
        CHFSFileInfo* record = MakeRecord(r);
        if (!record) continue;
        const int inUse = m_pVolume->BlockInUse(r.file.dataFork.extents[0].startBlock);
        if (inUse == 2) {
            FreeFileContentExtents(record->GetFileExtent());
            record->SetFileExtent(nullptr);
            delete record;
            continue;
        }
        const bool deleted = inUse == 0 && live == m_liveFiles.end();
        record->SetAttribute(deleted ? FILE_ATTR_DELETED : FILE_ATTR_01);
        record->SetValidityLevel(deleted ? 1 : 0);
        auto known = paths.find(r.parentID);
        std::string path = known != paths.end() ? known->second.first
                                                : m_folders.PathOf(r.parentID, m_strDiskName, m_strLostName);
        const size_t trashes = path.find("/.Trashes");
        if (trashes != std::string::npos && trashes != 0) {
            // Deleted for the user; still in the trash unless its blocks were given up.
            record->SetAttribute(deleted ? FILE_ATTR_DELETED : FILE_ATTR_DELETED | FILE_ATTR_TRASH);
            record->SetValidityLevel(1);
        }
        record->SetPathA(SystemPathToDisplayPath(path).c_str());
        if (AddAndReport(record)) return TW_ERR_STOPPED;
    }
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "Scan FileSize  = %d\n", static_cast<int>(m_pList->GetSize()));
    m_ullPosition = size;
    if (Progress(size, size)) return TW_ERR_STOPPED;
    return TW_OK;
}

int CHfsPFileSystem::ScanVolumeByLookup() {
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "ScanVolume..\n");
    if (!m_pVolume) {
        const int opened = OpenVolume();
        if (opened != TW_OK) return opened;
    }
    CScanParam* scan = GetScanParamObject();
    if (scan) scan->SetScanExistFile(true);
    m_pVolume->LoadExtentsOverflow();
    if (!m_pVolume->LoadCatalogHeader()) return TW_ERR_HFS_CATALOG;
    m_compression.Load(*m_pVolume);
    ChfsFormat format(*m_pVolume);
    hfsp::CatalogRecord root;
    uint32_t cnid = 0;
    if (!format.GetRecordFromPath("/", root, &cnid)) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "Scan Fail!\n");
        return TW_OK;
    }
    const int listed = format.DisplayFolder(
        hfsp::kRootFolderId, m_strDiskName, [this](const hfsp::CatalogRecord& r, const std::string& path) {
            // The position moves before the record is made: a stop here adds nothing.
            if (Advance(kSectorStep)) return 2;
            CHFSFileInfo* record = MakeRecord(r);
            if (!record) return 0;
            record->SetAttribute(FILE_ATTR_01);
            record->SetValidityLevel(0);
            record->SetFullScan(1);
            record->SetPathA(SystemPathToDisplayPath(path).c_str());
            return AddAndReport(record) ? 2 : 0;
        });
    if (listed == 2) return TW_ERR_STOPPED;
    if (Advance(kSectorStep)) return TW_ERR_STOPPED;
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "FileSize  = %d\n", static_cast<int>(m_pList->GetSize()));
    return TW_OK;
}

bool CHfsPFileSystem::GetDataIsEmpty() { return !m_pList || m_pList->IsEmpty(); }

void CHfsPFileSystem::FreeScanState() {
    m_ullPosition = 0;
    m_liveFiles.clear();
    m_compression.Clear();
    m_folders = CHfsFolderMap();
    m_bLiveLoaded = false;
    m_pVolume.reset();
}

void CHfsPFileSystem::Release() {
    CBaseFileSystem::Release();   // runs Dispose
    FreeScanState();
    if (m_pFileMethod->GetDiskHandle() == GetDiskIo()) m_pFileMethod->SetDiskHandle(nullptr);
}

void CHfsPFileSystem::Dispose() {
    CBaseFileSystem::Dispose();
    m_selectRecords.clear();
    if (m_pList) {
        m_pList->FreeObject();
        m_pList.reset();
    }
}
