/*
 * Opens an exFAT volume, holds its FAT and allocation bitmap in memory, and walks the folder tree
 * to turn directory entry sets into file records. OpenDisk has to come first: it decodes the boot
 * sector and fills the tables that WalkGeometry later bundles for GetDiskFiles. The walk keeps a
 * queue of folders, reads one folder whole, builds a record per accepted entry set and passes it
 * to AddAndReport, which stores or frees it and tells the callback about wanted files. A missing
 * FAT or bitmap does not stop the walk; it only leaves less to go on.
 */
#include "FileSystem/FAT/exfat/ExFatFunction.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <new>
#include <unordered_set>

#include "ByteOrder.h"
#include "ComFun.h"
#include "DiskIO.h"
#include "FileInfo.h"
#include "FileSystem/FAT/FileMethod.h"
#include "FileSystem/FAT/exfat/ExFatFileSystem.h"
#include "FileSystem/FAT/exfat/ExFatRead.h"
#include "Logger.h"
#include "ReadDamage.h"
#include "ScanParam.h"

namespace {

const char kUnit[] = "ExFatFunction";
// The largest directory exFAT allows.
constexpr uint64_t kMaxDirectoryBytes = 256ull << 20;
// A FAT larger than this is not copied; the walk then reads files as contiguous.
constexpr uint64_t kMaxFatBytes = 512ull << 20;

}  // namespace

CExFatFunction::CExFatFunction(CExFatFileSystem* owner, CScanParam* param, ICallBack* cb,
                               const STPartitionInfo* info)
    : m_pOwner(owner), m_pScanParam(param), m_pCallBack(cb), m_pFileMethod(CFileMethod::GetInstance()) {
    m_pFileMethod->init();
    // Without a partition description the sizes stay zero, so m_ullPartitionBytes becomes 0 and
    // the checks against the partition's end are switched off.
    memset(&m_info, 0, sizeof m_info);
    if (info) m_info = *info;
    m_pFileMethod->SetImageReader(m_info.bImageBacked != 0);
}

CExFatFunction::~CExFatFunction() { Release(); }

// Gives kOpened even when the boot sector does not decode or the FAT is not copied, so success
// here does not mean the folders can be walked. GetDiskFiles tests m_bBoot itself, and
// WalkGeometry tests m_nFatPresent.
int CExFatFunction::OpenDisk() {
    m_pDiskIO = m_pOwner ? m_pOwner->GetDiskIo() : nullptr;
    if (!m_pDiskIO || !m_pDiskIO->IsOpen()) return TW_ERR_EXFAT_OPEN;
    m_strVolumeName = m_pOwner->GetVolumeName();
    m_strLostName = m_pOwner->GetLostLocationName();
    if (m_strLostName.empty()) m_strLostName = "Lost Location";
    m_ullPartitionBytes = m_info.nSize > 0 ? static_cast<unsigned long long>(m_info.nSize)
                                           : static_cast<unsigned long long>(m_info.nSectorCount) * 512;
    m_pFileMethod->SetDiskHandle(m_pDiskIO);
    // Image-backed partitions read through the image at their offset: the reader's base
    // offset already puts sector 0 at the partition's start.
    m_pFileMethod->SetImageReader(false);
    m_pFileMethod->SetCallback(m_pCallBack);
    if (!m_pList) m_pList.reset(new CFileInfoList(false));

    const long long got = m_pFileMethod->ReadBuf(m_bootSector, 0, 512, 512);
    // An empty read and a failed read are told apart: zero bytes gives the boot error, a negative
    // result the volume read error.
    if (got == 0) return TW_ERR_EXFAT_BOOT_READ;
    if (got < 0) return TW_ERR_VOLUME_READ;
    m_bBoot = exfat::DecodeBoot(m_bootSector, m_boot);
    // Tables from an earlier open are dropped before the boot sector is judged, so the early
    // returns below cannot leave another volume's FAT in use.
    m_fat.clear();
    m_bitmap.clear();
    m_nFatPresent = 0;
    if (!m_bBoot) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "Init Not Found FatTable\n");
        return kOpened;
    }
    // Only the entries of existing clusters are kept.
    const uint64_t entries = static_cast<uint64_t>(m_boot.clusterCount) + 2;
    // Rounded up to whole sectors because the table is read by the sector. With 1000 clusters
    // there are 1002 entries, since cluster numbers start at 2, which is 4008 bytes, or 4096 with
    // 512-byte sectors.
    const uint64_t bytes = (entries * 4 + m_boot.SectorSize() - 1) / m_boot.SectorSize() * m_boot.SectorSize();
    if (bytes > kMaxFatBytes) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "FAT of %llu bytes not copied\n", static_cast<unsigned long long>(bytes));
        return kOpened;
    }
    std::vector<unsigned char> raw;
    try {
        raw.resize(bytes);
        m_fat.resize(entries);
    } catch (const std::bad_alloc&) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "no memory for a FAT of %llu bytes\n", static_cast<unsigned long long>(bytes));
        m_fat.clear();
        return kOpened;
    }
    // Where the first FAT cannot be read, a second one (when the volume keeps two) serves;
    // what neither gives reads as free entries.
    const fatread::Outcome fatGot = fatread::ReadTable(exfat::SectorReader(m_pFileMethod),
                                                       exfat::FatCopies(m_boot, m_bootSector), raw.data(), raw.size());
    if (fatGot == fatread::READ_NOTHING) return TW_ERR_VOLUME_READ;
    if (fatGot != fatread::READ_WHOLE) TW_LOG(LOG_LEVEL_WARN, kUnit, "parts of the FAT are unreadable\n");
    // Entries are stored little-endian on disk. The index is the cluster number itself, so no
    // offset of 2 is applied when following a chain.
    for (uint64_t i = 0; i < entries; ++i) m_fat[i] = LE32(raw.data() + i * 4);
    // Set only once the table is decoded: m_fat already has its full size before the read, so its
    // size alone does not show that it holds real entries.
    m_nFatPresent = 1;
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "FatTable Size = %d , Device SectorSize = %d \n", static_cast<int>(bytes),
           static_cast<int>(m_boot.SectorSize()));
    // Comes after the FAT is filled, because the bitmap's geometry points at m_fat.
    LoadWalkBitmap();
    return kOpened;
}

// Reads the root directory's first cluster and has LoadBitmap work from it. If memory or the read
// fails, m_bitmap stays empty and WalkGeometry passes a null bitmap instead.
void CExFatFunction::LoadWalkBitmap() {
    m_bitmap.clear();
    // The same geometry in 512-byte sectors, as the bitmap reader counts.
    const uint32_t ratio = m_boot.SectorSize() / 512;
    // Sector counts are scaled while cluster numbers are not. With 4096-byte sectors the ratio is
    // 8, so a heap offset of 1000 becomes 8000 and 8 sectors per cluster become 64, still 32768
    // bytes.
    ExFatFullGeometry fg;
    fg.g.heap = static_cast<uint64_t>(m_boot.heapOffset) * ratio;
    fg.g.spc = m_boot.SectorsPerCluster() * ratio;
    fg.g.unit = 512;
    fg.g.clusterCount = m_boot.clusterCount;
    fg.g.rootCluster = m_boot.rootCluster;
    fg.g.fat = m_fat.empty() ? nullptr : &m_fat;
    std::vector<unsigned char> root;
    try {
        root.resize(fg.g.ClusterBytes());
    } catch (const std::bad_alloc&) {
        return;
    }
    if (m_pFileMethod->ReadSector(fg.g.ClusterStart(m_boot.rootCluster), root.data(), root.size()) !=
        static_cast<long long>(root.size()))
        return;
    LoadBitmap(fg, root.data());
    m_bitmap.swap(fg.bitmap);
}

// Counts in the volume's own sectors, unlike LoadWalkBitmap. The result points into m_fat and
// m_bitmap, so it must not be used after FreeObject, Release or another OpenDisk has cleared them.
ExFatGeometry CExFatFunction::WalkGeometry() const {
    ExFatGeometry g;
    g.heap = m_boot.heapOffset;
    g.spc = m_boot.SectorsPerCluster();
    g.unit = m_boot.SectorSize();
    g.clusterCount = m_boot.clusterCount;
    g.rootCluster = m_boot.rootCluster;
    g.fat = m_nFatPresent ? &m_fat : nullptr;
    g.bitmap = m_bitmap.empty() ? nullptr : &m_bitmap;
    return g;
}

// True means the callback wants the scan to stop.
bool CExFatFunction::Progress(unsigned long long done, unsigned long long total) {
    return NotifyAndCheckStop(m_pCallBack, NOTIFY_PROGRESS, done, total);
}

// Refuses an entry whose valid data would end past the partition. In a partition of 1048576 bytes,
// data starting at sector 2000 of 512 bytes (1024000) fits with 20000 valid bytes but not with
// 30000. An entry with no cluster in the heap, or a partition of unknown size, gives nothing to
// compare and passes.
bool CExFatFunction::FitsPartition(const exfat::EntrySet& set, const ExFatGeometry& g) const {
    if (!g.InHeap(set.firstCluster) || m_ullPartitionBytes == 0) return true;
    const unsigned long long start = g.ClusterStart(set.firstCluster) * g.unit;
    unsigned long long end = 0;
    // The addition is checked because validLength comes from disk, and a huge value could wrap
    // round to a small end that seems to fit.
    return !__builtin_add_overflow(start, set.validLength, &end) && end <= m_ullPartitionBytes;
}

// The record is allocated here and belongs to no list yet; the caller has to pass it to
// AddAndReport, which keeps or frees it.
CFatFileInfo* CExFatFunction::MakeRecord(const exfat::EntrySet& set, const ExFatGeometry& g,
                                         const std::string& path, const std::string& parentKind,
                                         IFileInfo* parent) {
    auto* record = new CFatFileInfo;
    record->SetDiskIO(m_pDiskIO);
    CExFatFileInfo::AnalysisFileStorage(*record, parentKind, set);
    record->SetPathA(path.c_str());
    record->SetFileNameA(set.name.c_str());
    // A length too large for a signed 64-bit value is recorded as 0, as the cast would otherwise
    // make it negative.
    record->SetSize(static_cast<long long>(set.dataLength > static_cast<uint64_t>(LLONG_MAX) ? 0 : set.dataLength));
    // The 32-bit stamp is split into its low half, passed first, and its high half: 0x5A2F8B40
    // goes in as 0x8B40 and 0x5A2F.
    record->SetCreateTime(static_cast<long>(
        m_pFileMethod->ParseDate(static_cast<unsigned short>(set.created), static_cast<unsigned short>(set.created >> 16))));
    record->SetModifyTime(static_cast<long>(m_pFileMethod->ParseDate(static_cast<unsigned short>(set.modified),
                                                                     static_cast<unsigned short>(set.modified >> 16))));
    bool unsure = false;
    _File_Content_Extent* extents = CExFatParseSector::BuildExtents(g, set, &unsure);
    // A deleted file whose clusters may hold another file's bytes by now.
    if (unsure) record->SetValidityLevel(2);
    record->SetFileExtent(extents);
    if (extents) record->SetFileOffset(extents->ullStartSector * g.unit);
    record->SetParent(parent);
    record->SetDiskFilebufSize(static_cast<int>(g.unit));
    record->SetIsPathOk(true);
    return record;
}

// Takes over the record: it either stays in m_pList or is freed here. True means only that the
// callback asked to stop; a refused record, a folder and a quiet report all give false.
bool CExFatFunction::AddAndReport(CFatFileInfo* record, bool quiet) {
    const long long id = ++m_llCounter;
    record->SetFileID(id);
    // Folders are kept as the parents of what they hold; a file the filter refuses is
    // never handed out, so it is not kept either.
    const bool report = !record->IsDir() && m_pScanParam && m_pScanParam->CheckFileValid(record, false);
    // The order of the tests matters: a refused file never reaches AddFile. A nonzero result from
    // AddFile means the list did not keep the record, so its extents and then the record itself
    // are freed here.
    if ((!report && !record->IsDir()) || m_pList->AddFile(record, id)) {
        FreeFileContentExtents(record->GetFileExtent());
        delete record;
        return false;
    }
    if (!report) return false;
    if (quiet) {
        if (m_pCallBack) m_pCallBack->notify(NOTIFY_FILE_FOUND, 0, 0, record);
        return false;
    }
    return NotifyAndCheckStop(m_pCallBack, NOTIFY_FILE_FOUND, 0, 0, record);
}

// Walks the live directory tree from the root. Mode 100 sends no progress, and so can be stopped
// only through the file reports. On a stop, the records added so far remain in m_pList.
int CExFatFunction::GetDiskFiles(int mode) {
    if (!m_bBoot) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "no usable boot sector: only the full scan reads this volume\n");
        return TW_ERR_EXFAT_BOOT_READ;
    }
    const ExFatGeometry g = WalkGeometry();
    const unsigned long long total = m_ullPartitionBytes;
    const uint64_t clusterBytes = g.ClusterBytes();
    // Caps how many clusters are read for one folder, so a damaged chain or length cannot fill
    // memory. With 32768-byte clusters the cap is 8192; it is never below 1.
    const uint64_t maxClusters = std::max<uint64_t>(1, kMaxDirectoryBytes / clusterBytes);

    auto* root = new CFatFileInfo;
    root->SetDiskIO(m_pDiskIO);
    root->SetAttribute(FILE_ATTR_DIR);
    root->SetFileNameA(m_strVolumeName.c_str());
    root->SetPathA(m_strVolumeName.c_str());
    auto* rootExtent = new _File_Content_Extent;
    rootExtent->ullStartSector = g.ClusterStart(g.rootCluster);
    rootExtent->nUnitLength = static_cast<int32_t>(clusterBytes);
    rootExtent->ullSectorInfo = g.unit;
    root->SetFileExtent(rootExtent);
    root->SetIsPathOk(true);
    // The root is a folder, so this only numbers and stores it, and the callback is not told.
    AddAndReport(root, true);

    struct Pending {
        STFileInfo info;
        std::vector<uint32_t> clusters;
    };
    // Ordered by first cluster; the root goes first under key 0.
    std::map<uint64_t, Pending> queue;
    // Holds the folders already walked. The root is in from the start, so an entry that points
    // back at it is not queued.
    std::unordered_set<uint32_t> seen{g.rootCluster};
    Pending start;
    start.info = {kExFatKindLocal, m_strVolumeName, g.rootCluster, root};
    // Without a FAT the root's chain cannot be followed, and only its first cluster is read.
    start.clusters = g.fat ? CExFatParseSector::FollowChain(g, g.rootCluster, maxClusters)
                           : std::vector<uint32_t>{g.rootCluster};
    queue.emplace(0, std::move(start));

    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "Scan Device...\n");
    std::vector<unsigned char> dir;
    unsigned long long position = 0;
    // Always takes the lowest key, so this is neither depth-first nor breadth-first: a folder
    // found at cluster 40 is walked before one already waiting at cluster 90.
    while (!queue.empty()) {
        // Moved out and erased before the entries are read, because child folders are added to the
        // queue meanwhile.
        Pending folder = std::move(queue.begin()->second);
        queue.erase(queue.begin());
        // The folder's clusters in order, read whole, so an entry set that crosses from
        // one cluster into the next is read as one.
        // A cluster that cannot be read (in part) costs only the entries it held: it reads
        // as zeros, and a zero there does not end the folder.
        dir.clear();
        std::vector<bool> damaged;   // per cluster read into dir
        for (uint32_t c : folder.clusters) {
            const uint64_t sector = g.ClusterStart(c);
            // The first cluster that would end past the partition cuts off the rest of the
            // folder's list. A total of 0 turns the check off.
            if (sector * g.unit + clusterBytes > total && total) break;
            const size_t at = dir.size();
            dir.resize(at + clusterBytes);
            // The cluster lies inside the partition: a read that fails or comes back
            // short met sectors that cannot be read.
            const unsigned long long before = tw::ThreadUnreadableBytes();
            const long long got = m_pFileMethod->ReadBuf(dir.data() + at, sector, clusterBytes, static_cast<int>(g.unit));
            // A full byte count is not enough: the thread's count of unreadable bytes must not
            // have moved during the read either.
            const bool whole = got == static_cast<long long>(clusterBytes) && tw::ThreadUnreadableBytes() == before;
            if (!whole) {
                TW_LOG(LOG_LEVEL_WARN, kUnit, "folder cluster %u unreadable, at sector %llu\n", c,
                       static_cast<unsigned long long>(sector));
                // What a short read did deliver is kept. If 8192 of 32768 bytes arrive, only the
                // last 24576 are zeroed; a negative result keeps nothing.
                const size_t kept = got > 0 ? static_cast<size_t>(got) : 0;
                memset(dir.data() + at + kept, 0, static_cast<size_t>(clusterBytes) - kept);
            }
            damaged.push_back(!whole);
        }
        const uint64_t firstSector = folder.clusters.empty() ? 0 : g.ClusterStart(folder.clusters.front());
        for (size_t pos = 0; pos + 32 <= dir.size();) {
            // Only feeds the progress display. It counts on from the folder's first cluster as if
            // the others followed it directly, and is held to the partition size.
            position = std::min<unsigned long long>(total, firstSector * g.unit + pos);
            if (mode != 100 && Progress(position, total)) {
                TW_LOG(LOG_LEVEL_NOTICE, kUnit, "Read Device stop\n");
                return TW_ERR_STOPPED;
            }
            const unsigned char type = dir[pos];
            if (type == 0) {
                // Each cluster in dir has its flag in damaged at the same index: with 32768-byte
                // clusters, offset 40000 lies in cluster 1.
                const size_t cluster = static_cast<size_t>(pos / clusterBytes);
                if (cluster < damaged.size() && damaged[cluster]) {
                    pos += 32;
                    continue;
                }
                break;   // end of the directory
            }
            exfat::EntrySet set;
            if (!exfat::IsFileEntry(type) || exfat::ParseSet(dir.data() + pos, dir.size() - pos, set) != exfat::SET_OK) {
                // Moves on by a single 32-byte entry, so a broken set does not hide a good one
                // that starts just after it.
                pos += 32;
                continue;
            }
            // Steps over the whole set, 96 bytes for three entries. It has to happen before the
            // checks below, whose continue would otherwise parse the same set again without end.
            pos += 32u * set.entries;
            // First cluster 0 means no data is allocated, and such an entry is kept. Any other
            // number outside the heap drops it.
            if (set.firstCluster != 0 && !g.InHeap(set.firstCluster)) continue;
            if (!FitsPartition(set, g)) continue;
            CFatFileInfo* record = MakeRecord(set, g, folder.info.path, folder.info.kind, folder.info.record);
            if (set.IsFolder() && set.firstCluster != 0 && set.dataLength != 0 && seen.count(set.firstCluster) == 0) {
                Pending child;
                child.info.kind = CExFatFileInfo::FolderKind(folder.info.kind, set);
                child.info.path = CExFatFileInfo::ChildPath(folder.info.path, set.name);
                child.info.firstCluster = set.firstCluster;
                child.info.record = record;
                // The cluster limit is the folder's length rounded up: 70000 bytes in 32768-byte
                // clusters gives 3, unless maxClusters is lower.
                child.clusters = CExFatParseSector::Clusters(
                    g, set, std::min<uint64_t>(maxClusters, (set.dataLength + clusterBytes - 1) / clusterBytes));
                // Keyed by first cluster, so two entries naming the same one share a slot. Apart
                // from the case below, the one found first stays.
                auto it = queue.find(set.firstCluster);
                // A live folder wins over a deleted entry that names the same clusters.
                if (it == queue.end()) {
                    queue.emplace(set.firstCluster, std::move(child));
                } else if (child.info.kind == kExFatKindDir && it->second.info.kind != kExFatKindDir) {
                    it->second = std::move(child);
                }
            }
            if (AddAndReport(record, false)) {
                TW_LOG(LOG_LEVEL_NOTICE, kUnit, "Read Device stop\n");
                return TW_ERR_STOPPED;
            }
        }
        // Marked only after the walk, so several entries can name a folder while it waits; the
        // queue's key keeps them to one.
        seen.insert(folder.info.firstCluster);
        // Folders still queued whose clusters were walked meanwhile are not walked again.
        for (auto it = queue.begin(); it != queue.end();)
            it = seen.count(it->second.info.firstCluster) ? queue.erase(it) : std::next(it);
    }
    if (mode != 100) {
        // The last report gives the volume's own length as both done and total, so it shows as
        // complete. A stop requested here still returns TW_ERR_STOPPED, though the walk is over.
        const unsigned long long end = static_cast<unsigned long long>(m_boot.volumeLength) * g.unit;
        if (Progress(end, end)) return TW_ERR_STOPPED;
    }
    return TW_OK;
}

bool CExFatFunction::GetDataIsEmpty() const { return !m_pList || m_pList->IsEmpty(); }

// Gives back the memory of the FAT and bitmap but leaves the records in m_pList, so files already
// found can still be used.
int CExFatFunction::FreeObject() {
    m_fat.clear();
    m_bitmap.clear();
    m_nFatPresent = 0;
    return 0;
}

void CExFatFunction::Release() {
    if (m_pList) {
        m_pList->FreeObject();
        m_pList.reset();
    }
    m_sets.clear();
    m_geometries.clear();
    m_fat.clear();
    m_bitmap.clear();
    // The handle is detached only if it is still this object's, because m_pFileMethod comes from
    // GetInstance and may have been given another disk since. The disk object itself is not closed
    // or deleted here.
    if (m_pFileMethod->GetDiskHandle() == m_pDiskIO) m_pFileMethod->SetDiskHandle(nullptr);
    m_pDiskIO = nullptr;
}
