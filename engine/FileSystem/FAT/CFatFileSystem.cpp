// The FAT scanner's driver, its fast scan (the walk of the folder tree from the root and
// of the deleted folders whose first cluster still holds them), folder paths, and the
// analysis that gives deleted files their guessed extents.
#include "FileSystem/FAT/CFatFileSystem.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "ByteOrder.h"
#include "ComFun.h"
#include "DiskIO.h"
#include "Logger.h"
#include "FileSystem/RecycleBin.h"
#include "ScanParam.h"
#include "std_lib/std_string.h"

static const char* const kUnit = "CFatFileSystem.cpp";

namespace {

// A FAT folder holds at most 65,536 entries; more bytes than that are damage.
const uint64_t kMaxFolderBytes = 65536ull * 32;
// Folders deeper than this are taken for a damaged chain of parents.
const size_t kMaxPathDepth = 4096;

// One name as one path component: "/" and "\" cannot add levels, "." and ".." cannot
// climb, an empty name still takes a place.
std::string PathComponent(const std::string& name)
{
    std::string out = name;
    for (char& c : out)
        if (c == '/' || c == '\\') c = '_';
    if (out.empty()) return "_";
    if (out == "." || out == "..") return "_" + out;
    return out;
}

// Cuts a folder's extents to the most bytes a folder can hold.
void CapFolderExtents(std::vector<STFatExtent_>& extents)
{
    uint64_t total = 0;
    for (size_t i = 0; i < extents.size(); ++i) {
        const uint64_t len = static_cast<uint64_t>(extents[i].llLength);
        if (total + len >= kMaxFolderBytes) {
            extents[i].llLength = static_cast<int64_t>(kMaxFolderBytes - total);
            extents.resize(i + 1);
            return;
        }
        total += len;
    }
}

}  // namespace

struct STFatFolderWalk_ {
    std::vector<STFatExtent_> extents;
    bool live = true;
};

CFatFileSystem::CFatFileSystem(IPartition* partition) : CBaseFileSystem(partition) {}

CFatFileSystem::~CFatFileSystem()
{
    ReleaseData();
}

int CFatFileSystem::GetData(IScanParam* param, ICallBack* cb)
{
    if (param == nullptr || cb == nullptr) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "pScanParam is NULL or pCallBack is NULL\n");
        return -1;
    }
    if (param != GetScanParam()) SetScanParam(param);
    SetCallback(cb);
    SetCancel(false);
    int result = Scan();
    if (result == TW_ERR_STOPPED || IsCancel()) {
        SendCallback(NOTIFY_SCAN_STOPPED, 0, 0, nullptr);
        result = TW_ERR_STOPPED;
    }
    return result;
}

void CFatFileSystem::Release()
{
    // The scan's own lists go first: the pending list points at records the base class
    // frees in its Release.
    ReleaseData();
    CBaseFileSystem::Release();
}

void CFatFileSystem::Dispose()
{
    ReleaseData();
    CBaseFileSystem::Dispose();
}

void CFatFileSystem::ReleaseData()
{
    for (auto& kv : m_mapFolders) delete kv.second;
    m_mapFolders.clear();
    for (auto& kv : m_mapFullFolders)
        for (CFatFileInfoEx* f : kv.second) delete f;
    m_mapFullFolders.clear();
    // Files of the pending list belong to the base class; its folders are ours.
    for (CFatFileInfoEx* f : m_pending)
        if (f != nullptr && f->IsDir()) delete f;
    std::deque<CFatFileInfoEx*>().swap(m_pending);
    m_mapFullFiles.clear();
    m_mapFolderClusters.clear();
    m_mapLostDirNames.clear();
    m_mapSignatures.clear();
    m_setFastScanned.Clear();
    m_fat.Clear();
    m_dates.Clear();
    m_guessed.clear();
    m_guessed.shrink_to_fit();
    m_fullBuffer.clear();
    m_fullBuffer.shrink_to_fit();
    std::vector<STFatExtent_>().swap(m_scratchExtents);
    m_bootSector.clear();
}

int CFatFileSystem::Scan()
{
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    STStatisticalTime timing("Scan");
    // What an earlier scan that ended early left behind.
    ReleaseData();
    InitBootSector();
    InitFileSystemData();
    m_ullProgressTotal = 0;
    m_nLostDirCount = 0;
    m_ullFullScanPos = 0;
    m_ullEntryOffset = 0;
    m_ullEntrySetOffset = 0;
    m_mapLostDirNames.clear();

    CScanParam* param = GetScanParamObject();
    const int scanType = param != nullptr ? param->GetScanType() : 0;
    int result = -1;
    if (scanType & SCAN_TYPE_FULL) {
        if (m_nFatType != FAT_TYPE_NONE) {
            InitCurrentProgress(0.0f, 0.3f);
            result = FastScan();
            if (result != 0) return result;
            if (m_pRecycleBin != nullptr) m_pRecycleBin->ProcessAllFiles();
        }
        InitCurrentProgress(0.3f, 1.0f);
        result = FullScan();
    } else if (m_nFatType != FAT_TYPE_NONE) {
        InitCurrentProgress(0.0f, 1.0f);
        result = FastScan();
    }
    AnalyzeFastScanFiles();
    AnalyzeFullScanFiles();
    ProcessPathNotOkFiles();
    if (m_pRecycleBin != nullptr) m_pRecycleBin->ProcessAllFiles();
    ReleaseData();
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end:(%d) fileCount(%d)\n", result, static_cast<int>(GetSentFileCount()));
    return result;
}

uint64_t CFatFileSystem::GetFirstDirOffsetAfter(uint64_t offset) const
{
    auto it = m_mapFolderClusters.upper_bound(offset);
    return it == m_mapFolderClusters.end() ? 0 : it->first;
}

bool CFatFileSystem::IsOffsetClusterHeader(uint64_t offset) const
{
    return m_nClusterSize != 0 && offset >= m_ullDataStart && (offset - m_ullDataStart) % m_nClusterSize == 0;
}

bool CFatFileSystem::IsOffsetFastScanned(uint64_t offset) const { return m_setFastScanned.Contains(offset); }

uint64_t CFatFileSystem::NextClusterOffset(uint64_t offset) const
{
    const uint64_t cs = m_nClusterSize != 0 ? m_nClusterSize : 4096;
    if (offset < m_ullDataStart) return (offset + cs) / cs * cs;
    return m_ullDataStart + ((offset - m_ullDataStart) / cs + 1) * cs;
}

bool CFatFileSystem::MarkFastScanned(const std::vector<STFatExtent_>& extents)
{
    if (extents.empty() || m_setFastScanned.Contains(static_cast<uint64_t>(extents[0].llOffset))) return false;
    const uint64_t cs = m_nClusterSize != 0 ? m_nClusterSize : 4096;
    for (const STFatExtent_& x : extents)
        for (uint64_t at = 0; at < static_cast<uint64_t>(x.llLength); at += cs)
            m_setFastScanned.Insert(static_cast<uint64_t>(x.llOffset) + at);
    return true;
}

int CFatFileSystem::FastScan()
{
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    m_bFullScan = false;
    if (m_pRecycleBin != nullptr && m_pRecycleBin->Scan() == TW_ERR_STOPPED) return TW_ERR_STOPPED;

    STFatFolderWalk_ root;
    if (m_nFatType == FAT_TYPE_16) {
        if (m_nFat16RootSize != 0 && m_nFat16RootOffset + m_nFat16RootSize <= m_ullVolumeSize)
            root.extents.push_back(STFatExtent_{static_cast<int64_t>(m_nFat16RootOffset),
                                                static_cast<int64_t>(m_nFat16RootSize)});
    } else if (!GetExtentsFromClusterNum(m_nRootCluster, root.extents, 0, true)) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "Get root extents failed\n");
    }
    CapFolderExtents(root.extents);
    if (root.extents.empty()) return -1;

    std::list<STFatFolderWalk_> queue;
    queue.push_back(root);
    int result = WalkFolders(queue);
    if (result == 0) result = WalkDeletedFolders();
    if (result == 0) TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end\n");
    return result;
}

int CFatFileSystem::WalkFolders(std::list<STFatFolderWalk_>& queue)
{
    std::vector<unsigned char> buffer;
    while (!queue.empty()) {
        if (CheckPauseAndStop() || IsCancel()) return TW_ERR_STOPPED;
        STFatFolderWalk_ folder = std::move(queue.front());
        queue.pop_front();
        // A folder met a second time (an entry naming an ancestor or a folder already
        // walked) is not read again.
        if (!MarkFastScanned(folder.extents)) continue;
        m_ullCurParentId = static_cast<uint64_t>(folder.extents[0].llOffset);
        m_bCurLive = folder.live;
        const uint64_t size = FatGetExtentsSize(folder.extents);
        buffer.resize(size);
        // A folder that cannot be read (in part) loses only the entries it cannot give.
        if (ReadData(buffer.data(), folder.extents) < 0) continue;
        const int result = ParseDirData(buffer.data(), buffer.size(), &queue);
        if (result != 0) return result;
    }
    return 0;
}

int CFatFileSystem::ParseDirData(const unsigned char* data, size_t length, std::list<STFatFolderWalk_>* queue)
{
    size_t setStart = 0, setLength = 0;
    size_t pos = 0;
    while (pos + FAT_ENTRY_SIZE <= length) {
        if (CheckPauseAndStop() || IsCancel()) return TW_ERR_STOPPED;
        const ENFatEntryType type = FatGetEntryType(data + pos, length - pos);
        if (type == FAT_ENTRY_LONG) {
            if (setLength == 0) setStart = pos;
            setLength += FAT_ENTRY_SIZE;
        } else if (type == FAT_ENTRY_SHORT) {
            m_ullEntryOffset = m_ullCurParentId + pos;
            const unsigned char* set = setLength != 0 ? data + setStart : data + pos;
            const size_t setBytes = setLength + FAT_ENTRY_SIZE;
            CFatFileInfoEx* file = ParseFileData(set, setBytes);
            if (file->IsDir() && !file->IsDelete() && IsRecycleBinDir(file)) {
                // The recycle bin's entries are the trash scanner's: its clusters count as
                // walked, so that the full scan passes over them too.
                std::vector<STFatExtent_> bin = file->GetExtents();
                CapFolderExtents(bin);
                MarkFastScanned(bin);
            } else if (file->IsDir() && file->HasExtents() && !file->IsDelete() && queue != nullptr) {
                STFatFolderWalk_ next;
                next.extents = file->GetExtents();
                CapFolderExtents(next.extents);
                next.live = true;
                queue->push_back(std::move(next));
            }
            if (!file->IsDelete()) {
                m_ullProgressTotal += FatGetExtentsSize(*file);
                CallProgress(m_ullProgressTotal, m_ullDataSize);
            }
            ProcessFileInfo(file);
            setLength = 0;
        } else {
            setLength = 0;
        }
        pos += type != FAT_ENTRY_NONE ? FAT_ENTRY_SIZE : FAT_ENTRY_SIZE / 2;
    }
    return 0;
}

CFatFileInfoEx* CFatFileSystem::ParseFileData(const unsigned char* set, size_t length)
{
    // The pieces stand last first before the short entry; their characters are joined
    // before conversion, so that a pair of surrogates split across two pieces survives.
    STD_U16String units;
    const unsigned char* shortEntry = set + length - FAT_ENTRY_SIZE;
    static const int kOffsets[13] = {1, 3, 5, 7, 9, 14, 16, 18, 20, 22, 24, 28, 30};
    for (size_t pos = 0; pos + FAT_ENTRY_SIZE < length; pos += FAT_ENTRY_SIZE) {
        const unsigned char* e = set + pos;
        if (e[FAT_SE_ATTR] != FAT_ATTR_LONG_NAME) continue;
        STD_U16String piece;
        for (int off : kOffsets) piece.push_back(LE16(e + off));
        units = piece + units;
    }
    std::string name;
    if (!units.empty()) {
        const size_t nul = units.find(static_cast<unsigned short>(0));
        if (nul != STD_U16String::npos) units.resize(nul);
        name = FatUtf16ToUtf8(units.data(), units.size());
    } else {
        name = FatGetShortName(shortEntry);
    }
    const size_t nul = name.find('\0');
    if (nul != std::string::npos) name.resize(nul);
    CFatFileInfoEx* file = CFatFileInfoEx::Create(name.c_str());
    file->SetDiskIO(m_pDiskIO);
    file->SetParentId(m_ullCurParentId);

    const bool deleted = FatIsEntryDeleted(shortEntry);
    if (FatIsDirEntry(shortEntry)) {
        file->AppendAttribute(FILE_ATTR_DIR);
    } else {
        file->SetCreateTime(static_cast<long>(m_dates.TimeStamp(LE16(shortEntry + FAT_SE_CDATE),
                                                                LE16(shortEntry + FAT_SE_CTIME),
                                                                shortEntry[FAT_SE_CTIME_10MS])));
        file->SetModifyTime(static_cast<long>(
            m_dates.TimeStamp(LE16(shortEntry + FAT_SE_MDATE), LE16(shortEntry + FAT_SE_MTIME), 0)));
        file->SetSize(LE32(shortEntry + FAT_SE_SIZE));
    }
    if (deleted || !m_bCurLive) file->AppendAttribute(FILE_ATTR_DELETED);
    file->SetHasDeleteFlag(deleted);
    file->SetStartClusterNum(FatGetStartCluster(shortEntry));
    if (!file->IsDelete()) {
        m_scratchExtents.clear();
        GetExtentsFromClusterNum(file->GetStartClusterNum(), m_scratchExtents, static_cast<uint64_t>(file->GetSize()),
                                 true);
        file->SetExtents(m_scratchExtents);
    }
    return file;
}

bool CFatFileSystem::IsRecycleBinDir(CFatFileInfoEx* file) const
{
    return file->GetParentId() == m_nRootDirOffset && STD_CompareNoCaseA(file->GetFileNameA(), "$RECYCLE.BIN") == 0;
}

bool CFatFileSystem::IsOwnAncestor(uint64_t key, uint64_t parent) const
{
    std::set<uint64_t> seen;
    while (parent != m_nRootDirOffset && seen.insert(parent).second) {
        if (parent == key) return true;
        auto it = m_mapFolders.find(parent);
        if (it == m_mapFolders.end()) return false;
        parent = it->second->GetParentId();
    }
    return false;
}

void CFatFileSystem::StoreFolder(CFatFileInfoEx* folder)
{
    // A stored folder serves paths and is looked up by its first extent; the walk has
    // its own copy of the rest.
    const STFatExtent_ first = folder->GetExtent(0);
    if (folder->GetExtentCount() > 1) folder->SetExtents(&first, 1);
    const uint64_t key = static_cast<uint64_t>(first.llOffset);
    auto it = m_mapFolders.find(key);
    if (it == m_mapFolders.end()) {
        m_mapFolders[key] = folder;
        return;
    }
    if (it->second == folder) return;
    // An entry inside a folder's own subtree that names the folder's cluster again (a
    // loop in the tree) does not take the place of the folder it loops back to.
    if (IsOwnAncestor(key, folder->GetParentId())) {
        delete folder;
        return;
    }
    delete it->second;
    it->second = folder;
}

void CFatFileSystem::ProcessFileInfo(CFatFileInfoEx* file)
{
    if (!m_bFullScan) {
        if (!file->IsDir()) {
            if (file->HasExtents()) {
                file->SetFileOffset(static_cast<uint64_t>(file->GetExtent(0).llOffset));
                file->SetValidityLevel(0);
            } else {
                file->SetFileOffset(m_ullEntryOffset);
            }
            GetFilePath(file);
            const bool deleted = file->IsDelete();
            if (SendFile(file) && deleted) m_pending.push_back(file);
        } else if (file->HasExtents()) {
            StoreFolder(file);
        } else {
            m_pending.push_back(file);
        }
        return;
    }
    const uint64_t sector = m_ullEntrySetOffset / 512 * 512;
    if (!file->IsDir()) {
        GetFilePath(file);
        file->SetFileOffset(m_ullEntrySetOffset);
        if (SendFile(file)) m_mapFullFiles[sector].push_back(file);
    } else {
        m_mapFullFolders[sector].push_back(file);
    }
}

void CFatFileSystem::GetFilePath(CFatFileInfoEx* file)
{
    if (file == nullptr || file->IsPathOk()) return;
    std::vector<std::string> components;   // bottom first
    bool resolved = false;
    uint64_t parent = file->GetParentId();
    std::set<uint64_t> seen;
    for (;;) {
        if (parent == m_nRootDirOffset) {
            components.push_back(GetVolumeName());
            resolved = true;
            break;
        }
        auto it = m_mapFolders.find(parent);
        if (it == m_mapFolders.end()) {
            if (parent != 0) {
                auto lost = m_mapLostDirNames.find(parent);
                if (lost == m_mapLostDirNames.end())
                    lost = m_mapLostDirNames.emplace(parent, m_nLostDirCount++).first;
                components.push_back(STD_FormatA("LOST_DIR_%d", static_cast<int>(lost->second)));
            }
            components.push_back(GetLostLocationName());
            break;
        }
        // A folder met again on the way up (its own parent, or a longer loop) ends the
        // walk: the chain of parents does not reach the root.
        if (!seen.insert(parent).second || seen.size() > kMaxPathDepth) {
            components.push_back(GetLostLocationName());
            break;
        }
        components.push_back(PathComponent(it->second->GetFileNameA()));
        if (it->second->GetParentId() == parent) {
            components.push_back(GetLostLocationName());
            break;
        }
        parent = it->second->GetParentId();
    }
    std::string path;
    for (auto c = components.rbegin(); c != components.rend(); ++c) {
        if (!path.empty()) path += "/";
        path += *c;
    }
    file->SetPathA(path.c_str());
    file->SetIsPathOk(resolved);
}

void CFatFileSystem::GuessDeletedExtents(CFatFileInfoEx* file)
{
    if (m_nFatType == FAT_TYPE_32) GetFat32StartCluster(file->GetFileNameA(), file);
    m_scratchExtents.clear();
    GetExtentsFromClusterNum(file->GetStartClusterNum(), m_scratchExtents,
                             file->IsDir() ? 0 : static_cast<uint64_t>(file->GetSize()), false);
    file->SetExtents(m_scratchExtents);
}

int CFatFileSystem::WalkDeletedFolders()
{
    // A deleted folder whose first cluster still starts with its "." and ".." entries
    // still lists what it held; its sub-folders join the walk in turn.
    std::set<CFatFileInfoEx*> tried;
    for (;;) {
        std::list<STFatFolderWalk_> queue;
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            CFatFileInfoEx* f = *it;
            if (f == nullptr || !f->IsDir() || !f->IsDelete() || !tried.insert(f).second) continue;
            GuessDeletedExtents(f);
            const bool usable = f->HasExtents() &&
                                !IsOffsetFastScanned(static_cast<uint64_t>(f->GetExtent(0).llOffset)) &&
                                CheckFileHeader(static_cast<uint64_t>(f->GetExtent(0).llOffset),
                                                f->GetFileNameA(), true);
            if (!usable) continue;
            STFatFolderWalk_ walk;
            walk.extents = f->GetExtents();
            walk.live = false;
            queue.push_back(std::move(walk));
            // Taken out of the list (a gap, so that the walk below may add to the list).
            *it = nullptr;
            StoreFolder(f);
        }
        if (queue.empty()) break;
        const int result = WalkFolders(queue);
        if (result != 0) return result;
    }
    return 0;
}

void CFatFileSystem::AnalyzeFastScanFiles()
{
    if (m_nFatType == FAT_TYPE_NONE) {
        for (CFatFileInfoEx* f : m_pending)
            if (f != nullptr && f->IsDir()) delete f;
        std::deque<CFatFileInfoEx*>().swap(m_pending);
        return;
    }
    for (CFatFileInfoEx* f : m_pending) {
        if (f == nullptr) continue;
        if (f->IsDir()) {
            // Deleted folders tried by the walk of deleted folders keep their guess.
            if (f->IsDelete() && !f->HasExtents()) GuessDeletedExtents(f);
            if (f->HasExtents())
                StoreFolder(f);
            else
                delete f;
            continue;
        }
        if (!f->IsDelete()) continue;
        GuessDeletedExtents(f);
        std::vector<STFatExtent_> extents = f->GetExtents();
        const uint64_t have = FatGetExtentsSize(extents);
        const uint64_t size = static_cast<uint64_t>(f->GetSize());
        if (have < size) {
            if (!extents.empty()) {
                extents.back().llLength += static_cast<int64_t>(size - have);
                f->SetValidityLevel(2);
            } else {
                extents.push_back(STFatExtent_{0, static_cast<int64_t>(size)});
                f->SetValidityLevel(3);
            }
            f->SetExtents(extents);
        }
        if (!extents.empty()) f->SetFileOffset(static_cast<uint64_t>(extents[0].llOffset));
    }
    std::deque<CFatFileInfoEx*>().swap(m_pending);
}
