#include "FileSystem/HFSP/HfsFileSystem.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "Common/ComFun.h"
#include "FileInfo/FileInfo.h"
#include "FileSystem/FAT/FileMethod.h"
#include "FileSystem/HFSP/HfsVolume.h"
#include "Logger.h"
#include "RecycleBin.h"
#include "ScanParam.h"

namespace {
const char kUnit[] = "HfsPFileSystem";
constexpr unsigned long long kWrappedShiftSectors = 40;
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
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "Scan:[%s] , ScanType = %d, DiskFile = %lld\n", m_info.szDeviceName, type,
           static_cast<long long>(m_info.nSize));
    const bool wantFull = (type & SCAN_TYPE_FULL) != 0;
    const bool wantJournal = wantFull || (type & (SCAN_TYPE_DELETED | SCAN_TYPE_DELETED_ALT)) != 0;
    const bool wantTrash = (type & SCAN_TYPE_TRASH) != 0;
    if (!wantJournal && !wantTrash) return 1;
    int result = OpenVolume();
    if (result != TW_OK) return result;

    if (wantTrash) {
        InitCurrentProgress(0.0f, 1.0f);
        int trash = GetRecycleBin() != nullptr ? GetRecycleBin()->Scan() : TW_OK;
        if (trash != TW_ERR_STOPPED && !IsCancel()) ProcessPathNotOkFiles();
        if (trash == TW_ERR_STOPPED || IsCancel()) return TW_ERR_STOPPED;
    }
    if (wantFull) {
        result = FullScan();
        if (result == TW_ERR_STOPPED) {
            FreeScanState();
            return result;
        }
        if (result == TW_ERR_HFS_CATALOG) result = TW_OK;   // the journal scan still runs
    }
    if (wantJournal) {
        if (m_pVolume->Header().journalInfoBlock == 0) {
            // Without a journal the catalog is all there is: a full scan that read it
            // has done its work, a search for deleted files alone has nothing to read.
            TW_LOG(LOG_LEVEL_WARN, kUnit, "the volume has no journal\n");
            return wantFull ? result : TW_ERR_HFS_NO_JOURNAL;
        }
        result = GetDiskFiles();
    }
    return result;
}

int CHfsPFileSystem::LoadLiveCatalog() {
    if (m_bLiveLoaded) return TW_OK;
    m_pVolume->LoadExtentsOverflow();
    if (!m_pVolume->LoadCatalogHeader()) return TW_ERR_HFS_CATALOG;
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
        [this](unsigned long long done, unsigned long long total) { return Progress(done, total); });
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
    record->SetFileNameA(hfsp::CatalogName(r).c_str());
    record->SetCreateTime(static_cast<long>(m_pFileMethod->ParseDate(r.file.createDate)));
    record->SetModifyTime(static_cast<long>(m_pFileMethod->ParseDate(r.file.contentModDate)));
    record->SetIsPathOk(true);
    return record;
}

bool CHfsPFileSystem::AddAndReport(CHFSFileInfo* record) {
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
    const int loaded = LoadLiveCatalog();
    if (loaded != TW_OK) return loaded;
    // Catalog order is (parent, name): report in file-ID order for a stable listing.
    std::map<uint32_t, const hfsp::CatalogRecord*> files;
    for (const auto& entry : m_liveFiles) files.emplace(entry.first, &entry.second);
    for (const auto& entry : files) {
        const hfsp::CatalogRecord& r = *entry.second;
        CHFSFileInfo* record = MakeRecord(r);
        if (!record) continue;
        record->SetAttribute(FILE_ATTR_01);
        record->SetValidityLevel(0);
        record->SetFullScan(1);
        record->SetPathA(SystemPathToDisplayPath(m_folders.PathOf(r.parentID, m_strDiskName, m_strLostName)).c_str());
        if (AddAndReport(record)) return TW_ERR_STOPPED;
    }
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "ScanVolume FileSize  = %d\n", static_cast<int>(m_pList->GetSize()));
    return TW_OK;
}

int CHfsPFileSystem::GetDiskFiles() {
    if (!m_pVolume) return TW_ERR_VOLUME_READ;
    // The live catalog gives the folders that journal copies may lack, and the current
    // record of every file that still exists.
    const int loaded = LoadLiveCatalog();
    if (loaded == TW_ERR_STOPPED) return loaded;
    if (loaded != TW_OK && !m_pVolume->LoadCatalogHeader()) return TW_ERR_HFS_CATALOG;
    std::map<uint32_t, hfsp::CatalogRecord> found;   // first copy per file ID
    const int scanned = ScanJournalNodes(
        *m_pVolume,
        [&](const hfsp::CatalogRecord& r) {
            if (r.type == hfsp::kFolderRecord)
                m_folders.Add(r.folder.folderID, r.parentID, hfsp::CatalogName(r));
            else if (r.type == hfsp::kFileRecord)
                found.emplace(r.file.fileID, r);
            return false;
        },
        [this](unsigned long long done, unsigned long long total) { return Progress(done, total); });
    if (scanned != TW_OK) return scanned;
    for (const auto& entry : found) {
        if (m_pList->GetFile(entry.first)) continue;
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
        bool rooted = false;
        std::string path = m_folders.PathOf(r.parentID, m_strDiskName, m_strLostName, &rooted);
        const size_t trashes = path.find("/.Trashes");
        if (trashes != std::string::npos && trashes != 0) {
            record->SetAttribute(FILE_ATTR_DELETED);
            record->SetValidityLevel(1);
        }
        record->SetPathA(SystemPathToDisplayPath(path).c_str());
        if (AddAndReport(record)) return TW_ERR_STOPPED;
    }
    const unsigned long long size = m_ullPartitionBytes;
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "Scan FileSize  = %d\n", static_cast<int>(m_pList->GetSize()));
    if (Progress(size, size)) return TW_ERR_STOPPED;
    return TW_OK;
}

bool CHfsPFileSystem::GetDataIsEmpty() { return !m_pList || m_pList->IsEmpty(); }

void CHfsPFileSystem::FreeScanState() {
    m_liveFiles.clear();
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
    if (m_pList) {
        m_pList->FreeObject();
        m_pList.reset();
    }
}
