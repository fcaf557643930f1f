// The FAT full scan: the data area outside the folders the fast scan walked is read in
// large chunks and searched for stray directory entries, folder starts ("." and ".."
// at a sector start) and file signatures. Afterwards the folder starts tell which
// cluster geometries the area held (an earlier volume may have used another cluster
// size), and every found entry is placed with the geometry of the region it lies in.
#include <algorithm>
#include <cstring>

#include "ByteOrder.h"
#include "ComFun.h"
#include "DiskIO.h"
#include "FileSystem/FAT/CFatFileSystem.h"
#include "Logger.h"
#include "ReadDamage.h"

static const char* const kUnit = "CFatFileSystem.cpp";

// Walks the data area one cluster at a time and gathers neighbouring clusters the fast scan did
// not cover into one run. A run goes to FullScanParse when it reaches kFullScanChunk, meets a
// walked cluster or comes to the volume's end. Any nonzero result, such as TW_ERR_STOPPED, ends
// the scan at once.
int CFatFileSystem::FullScan()
{
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    m_bFullScan = true;
    m_bCurLive = false;
    const uint64_t cs = m_nClusterSize != 0 ? m_nClusterSize : 4096;
    const uint64_t end = m_ullVolumeSize;
    // With no data area there is nothing to search, and the unsigned subtraction that sizes the
    // buffer would wrap.
    if (end <= m_ullDataStart) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end\n");
        return 0;
    }
    m_fullBuffer.resize(static_cast<size_t>(std::min<uint64_t>(kFullScanChunk, end - m_ullDataStart)));
    uint64_t chunkStart = m_ullDataStart, chunkLength = 0;
    m_bSourceEnded = false;
    for (uint64_t at = m_ullDataStart; at < end && !m_bSourceEnded;) {
        if (CheckPauseAndStop() || IsCancel()) return TW_ERR_STOPPED;
        const uint64_t next = std::min(end, at + cs);
        // With 4096-byte clusters from 1048576 and only the third one walked, the first run is
        // 8192 bytes at 1048576 and the next starts at 1060864.
        if (IsOffsetFastScanned(at)) {
            if (chunkLength != 0) {
                const int result = FullScanParse(chunkStart, chunkLength);
                if (result != 0) return result;
            }
            chunkLength = 0;
        } else {
            if (chunkLength == 0) chunkStart = at;
            chunkLength += next - at;
            if (chunkLength >= kFullScanChunk) {
                const int result = FullScanParse(chunkStart, chunkLength);
                if (result != 0) return result;
                chunkLength = 0;
            }
        }
        at = next;
    }
    // The last run ends at the volume's end without having filled a chunk, so it is parsed here.
    // Once the source has ended there is nothing behind it to read.
    if (chunkLength != 0 && !m_bSourceEnded) {
        const int result = FullScanParse(chunkStart, chunkLength);
        if (result != 0) return result;
    }
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end\n");
    return 0;
}

// Fills the front of m_fullBuffer and returns how many bytes may be parsed. `length` must not
// exceed the buffer's size, which FullScanParse sees to. Delivering less than asked sets
// m_bSourceEnded, and that stops the loop in FullScan.
uint64_t CFatFileSystem::ReadFullChunk(uint64_t offset, uint64_t length)
{
    // Where the source ends, as this reader counts offsets.
    uint64_t end = UINT64_MAX;
    const long long source = m_pDiskIO->GetSourceLength();
    // Read offsets count from the disk base offset: a source of 10 MiB with a base of 1 MiB ends
    // at 9 MiB here. When the length is negative or lies below the base, the end stays unlimited.
    if (source >= 0 && source >= m_pDiskIO->GetDiskBaseOffset())
        end = static_cast<uint64_t>(source - m_pDiskIO->GetDiskBaseOffset());
    // The reader reads around unreadable sectors: they are zeros, which hold no entry and
    // no signature.
    const uint64_t room = end <= offset ? 0 : std::min<uint64_t>(length, end - offset);
    // Unreadable sectors do not show in the byte count, so damage is told by this thread's counter
    // having moved during the read.
    const unsigned long long before = tw::ThreadUnreadableBytes();
    const long long got = room == 0 ? 0
                                    : m_pDiskIO->ReadEx(static_cast<long long>(offset), m_fullBuffer.data(),
                                                        static_cast<unsigned>(room), 512);
    const bool damaged = got < 0 || tw::ThreadUnreadableBytes() != before;
    if (damaged)
        TW_LOG(LOG_LEVEL_WARN, kUnit, "Parts of %llu bytes at %llu unreadable\n", static_cast<unsigned long long>(length),
               static_cast<unsigned long long>(offset));
    // A failed read is not the end of the source: the piece counts as full of zeros, so the scan
    // carries on with the next chunk.
    if (got < 0) {
        memset(m_fullBuffer.data(), 0, static_cast<size_t>(length));
        return length;
    }
    if (static_cast<uint64_t>(got) < length) m_bSourceEnded = true;
    return static_cast<uint64_t>(got);
}

// Steps through the chunk entry by entry, carrying two pieces of state: the run of long-name
// entries waiting for their short entry, and the "." slot waiting for its "..". Found files and
// folders go to ProcessFileInfo, signatures and folder starts into maps keyed by volume offset.
int CFatFileSystem::FullScanParse(uint64_t offset, uint64_t length)
{
    length = std::min<uint64_t>(length, m_fullBuffer.size());
    unsigned char* buf = m_fullBuffer.data();
    // What lies past the end of the source or cannot be read is skipped; the scan goes on.
    length = ReadFullChunk(offset, length);
    if (m_bSourceEnded)
        TW_LOG(LOG_LEVEL_WARN, kUnit, "the source ends at %llu, before the volume's end %llu\n",
               static_cast<unsigned long long>(offset + length), static_cast<unsigned long long>(m_ullVolumeSize));
    // Until a volume label or a folder start turns up, the chunk's own offset serves as the parent
    // id of what is found.
    m_ullCurParentId = offset;
    size_t setStart = 0, setLength = 0;
    uint64_t dotOffset = 0;
    uint32_t dotCluster = 0;
    bool afterDot = false;
    size_t pos = 0;
    while (pos + FAT_ENTRY_SIZE <= length) {
        const uint64_t at = offset + pos;
        m_ullFullScanPos = at;
        const bool sectorStart = at % 512 == 0;
        const size_t sectorBytes = static_cast<size_t>(std::min<uint64_t>(512, length - pos));
        if (sectorStart) {
            // Stopping and progress are handled once per sector rather than once per entry.
            if (CheckPauseAndStop() || IsCancel()) return TW_ERR_STOPPED;
            const ENFileType type = SectorType(buf + pos, sectorBytes);
            if (type != FILE_TYPE_NONE) m_mapSignatures[at] = type;
            CallProgress(at, m_ullVolumeSize);
        }
        const unsigned char* e = buf + pos;
        const ENFatEntryType type = FatGetEntryType(e, length - pos);
        bool reject = false;
        bool wasDot = false;
        switch (type) {
        case FAT_ENTRY_VOLUME:
            m_ullCurParentId = at;
            if (m_nRootDirOffset == 0) m_nRootDirOffset = at;
            setLength = 0;
            break;
        case FAT_ENTRY_DOT:
            // A folder's "." is the first entry of its first cluster, so one in the middle of a
            // sector is not a folder start.
            if (!sectorStart) {
                reject = true;
                break;
            }
            dotOffset = at;
            dotCluster = LE16(e + FAT_SE_CLUSTER_LO);
            // The start cluster has a high half only on FAT32: high 0x0001 and low 0x2345 give
            // cluster 0x12345.
            if (m_nFatType == FAT_TYPE_32) dotCluster |= static_cast<uint32_t>(LE16(e + FAT_SE_CLUSTER_HI)) << 16;
            wasDot = true;
            setLength = 0;
            break;
        case FAT_ENTRY_DOTDOT:
            // A ".." counts only in the slot right after an accepted ".". The pair together proves
            // a folder start.
            if (!afterDot) {
                reject = true;
                break;
            }
            m_ullCurParentId = dotOffset;
            // The folder's place on the volume paired with its own cluster number is what
            // GetOffsetInfo later solves the geometry from.
            m_mapFolderClusters[dotOffset] = dotCluster;
            setLength = 0;
            break;
        case FAT_ENTRY_SHORT: {
            if (LE16(e + FAT_SE_CLUSTER_HI) > m_nClusterEndHigh ||
                (sectorStart && !FatIsSectorOk(e, sectorBytes))) {
                reject = true;
                break;
            }
            // Long-name entries lie directly before their short entry, so the set is one unbroken
            // stretch. Three of them from position 64 give setStart 64 and setLength 96; with the
            // short entry at 160 the set is 128 bytes.
            const unsigned char* set = setLength != 0 ? buf + setStart : e;
            const size_t setBytes = setLength + FAT_ENTRY_SIZE;
            m_ullEntrySetOffset = offset + (setLength != 0 ? setStart : pos);
            m_ullEntryOffset = at;
            if (FatCheckFileData(set, setBytes)) ProcessFileInfo(ParseFileData(set, setBytes));
            setLength = 0;
            break;
        }
        case FAT_ENTRY_LONG:
            if (setLength == 0) setStart = pos;
            setLength += FAT_ENTRY_SIZE;
            break;
        default:
            reject = true;
            break;
        }
        afterDot = wasDot;
        if (reject) {
            setLength = 0;
            // What is no valid entry drops the rest of its sector: with the chunk at 1048576, a
            // reject at position 544 moves on to position 1024. The division is done on the volume
            // offset, so the jump lands on a sector of the volume.
            pos = static_cast<size_t>((at / 512 + 1) * 512 - offset);
        } else {
            pos += FAT_ENTRY_SIZE;
        }
    }
    return 0;
}

// llBase is where cluster 0 would lie and may be negative, hence the signed arithmetic. With base
// 1040384 and size 4096, cluster 5 lies at 1060864. On false, `offset` is left untouched.
bool CFatFileSystem::PlaceCluster(uint32_t cluster, const STFatOffsetInfo_& info, uint64_t& offset) const
{
    const int64_t at = static_cast<int64_t>(cluster) * info.nClusterSize + info.llBase;
    if (at < 0 || static_cast<uint64_t>(at) >= m_ullVolumeSize) return false;
    offset = static_cast<uint64_t>(at);
    return true;
}

// Finds the first folder start behind `after` that this geometry does not explain, meaning its
// cluster number does not land on its own offset. 0 can mean "none", because a result is larger
// than `after`.
uint64_t CFatFileSystem::GetNextUnmatchDirOffset(uint64_t after, const STFatOffsetInfo_& info) const
{
    for (auto it = m_mapFolderClusters.upper_bound(after); it != m_mapFolderClusters.end(); ++it) {
        uint64_t placed = 0;
        if (!PlaceCluster(it->second, info, placed) || placed != it->first) return it->first;
    }
    return 0;
}

// Solves a geometry from a folder start and the next one: both share one base, so their distance
// is the cluster size times the difference of their numbers. False when the offset is no folder
// start or is the last one.
bool CFatFileSystem::GetOffsetInfo(uint64_t offset, STFatOffsetInfo_& info) const
{
    auto here = m_mapFolderClusters.find(offset);
    if (here == m_mapFolderClusters.end()) return false;
    auto next = std::next(here);
    if (next == m_mapFolderClusters.end()) return false;
    const int64_t number = here->second;
    const int64_t nextNumber = next->second;
    const int64_t distance = static_cast<int64_t>(next->first - offset);
    info.ullStart = offset;
    info.nClusterSize = 512;
    info.llBase = static_cast<int64_t>(offset) - 512 * number;
    if (nextNumber > number && distance == 512 * (nextNumber - number)) return true;
    // Cluster 5 at 1060864 and cluster 9 at 1077248 are 16384 bytes and 4 clusters apart, so 4096
    // fits, with base 1040384. If no size fits, the 512-byte values set above remain.
    for (int64_t size = 1024; size <= 65536; size *= 2) {
        const int64_t base = static_cast<int64_t>(offset) - size * number;
        if (nextNumber * size + base == static_cast<int64_t>(next->first)) {
            info.nClusterSize = static_cast<uint32_t>(size);
            info.llBase = base;
            return true;
        }
    }
    return true;
}

// Moves the region's start back to the first key in m_mapFullFolders below it that holds a folder
// pointing at that start, so that this parent falls into the same region.
void CFatFileSystem::MinOffsetInfo(STFatOffsetInfo_& info) const
{
    for (const auto& kv : m_mapFullFolders) {
        if (kv.first >= info.ullStart) break;
        for (CFatFileInfoEx* folder : kv.second) {
            uint64_t placed = 0;
            if (PlaceCluster(folder->GetStartClusterNum(), info, placed) && placed == info.ullStart) {
                info.ullStart = kv.first;
                return;
            }
        }
    }
}

// Runs on what FullScan collected and leaves both maps empty. The geometries are worked out first,
// as a list of regions with rising starts, and then folders and files are placed by them.
void CFatFileSystem::AnalyzeFullScanFiles()
{
    if (m_mapFullFolders.empty() && m_mapFullFiles.empty()) return;
    // The start clusters are settled before anything else, since both the search for regions and
    // the placing work from them.
    if (m_nFatType == FAT_TYPE_32) {
        for (auto& kv : m_mapFullFolders)
            for (CFatFileInfoEx* f : kv.second) GetFat32StartCluster(f->GetFileNameA(), f);
        for (auto& kv : m_mapFullFiles)
            for (CFatFileInfoEx* f : kv.second) GetFat32StartCluster(f->GetFileNameA(), f);
    }

    const uint64_t cs = m_nClusterSize != 0 ? m_nClusterSize : 4096;
    std::vector<STFatOffsetInfo_> geometries;
    STFatOffsetInfo_ first;
    first.ullStart = 0;
    // Data clusters are numbered from 2, so cluster 0 would lie two clusters before the data area:
    // 1048576 - 8192 = 1040384 for 4096-byte clusters.
    first.llBase = static_cast<int64_t>(m_ullDataStart) - 2 * static_cast<int64_t>(cs);
    first.nClusterSize = static_cast<uint32_t>(cs);
    geometries.push_back(first);
    if (m_mapFolderClusters.size() > 1) {
        for (;;) {
            // Each round looks behind the newest region's start and adds a region that starts
            // later, so the loop ends. It also ends when the unmatched folder start has no
            // successor to measure against.
            const uint64_t unmatched = GetNextUnmatchDirOffset(geometries.back().ullStart, geometries.back());
            STFatOffsetInfo_ info;
            if (unmatched == 0 || !GetOffsetInfo(unmatched, info)) break;
            if (geometries.size() == 1) {
                MinOffsetInfo(info);
                if (info.ullStart <= geometries.back().ullStart) info.ullStart = unmatched;
            }
            geometries.push_back(info);
        }
    }

    // Folders first, in every region, so that the files' paths can use them.
    for (size_t g = 0; g < geometries.size(); ++g) {
        const bool last = g + 1 == geometries.size();
        const uint64_t to = last ? UINT64_MAX : geometries[g + 1].ullStart;
        for (auto it = m_mapFullFolders.lower_bound(geometries[g].ullStart);
             it != m_mapFullFolders.end() && it->first < to;) {
            for (CFatFileInfoEx* folder : it->second) {
                uint64_t placed = 0;
                bool ok = PlaceCluster(folder->GetStartClusterNum(), geometries[g], placed);
                // Near a border an entry may belong to the geometry that follows. If the content
                // at the computed place does not fit the name, the next region's geometry is used,
                // without a second check.
                if (!last && (!ok || !CheckFileHeader(placed, folder->GetFileNameA(), true)))
                    ok = PlaceCluster(folder->GetStartClusterNum(), geometries[g + 1], placed);
                if (!ok) {
                    delete folder;
                    continue;
                }
                // A FAT folder entry stores no size, so the folder gets a single cluster as its
                // extent.
                const STFatExtent_ start{static_cast<int64_t>(placed), static_cast<int64_t>(cs)};
                folder->SetExtents(&start, 1);
                StoreFolder(folder);
            }
            it = m_mapFullFolders.erase(it);
        }
    }
    for (size_t g = 0; g < geometries.size(); ++g) {
        const bool last = g + 1 == geometries.size();
        const uint64_t to = last ? UINT64_MAX : geometries[g + 1].ullStart;
        for (auto it = m_mapFullFiles.lower_bound(geometries[g].ullStart);
             it != m_mapFullFiles.end() && it->first < to;) {
            for (CFatFileInfoEx* file : it->second) {
                uint64_t placed = 0;
                bool ok = PlaceCluster(file->GetStartClusterNum(), geometries[g], placed);
                if (!last && (!ok || !CheckFileHeader(placed, file->GetFileNameA(), false)))
                    ok = PlaceCluster(file->GetStartClusterNum(), geometries[g + 1], placed);
                const uint64_t size = static_cast<uint64_t>(std::max<long long>(file->GetSize(), 0));
                // A file that cannot be placed, is empty or would run past the volume's end is
                // left without extents. Otherwise its content is taken as one unbroken run from
                // the start cluster.
                file->ClearExtents();
                if (ok && size != 0 && placed + size <= m_ullVolumeSize) {
                    const STFatExtent_ whole{static_cast<int64_t>(placed), static_cast<int64_t>(size)};
                    file->SetExtents(&whole, 1);
                }
                if (ok) file->SetFileOffset(placed);
                GetFilePath(file);
            }
            it = m_mapFullFiles.erase(it);
        }
    }
    // Whatever no geometry's range held (nothing, as the first starts at 0).
    for (auto& kv : m_mapFullFolders)
        for (CFatFileInfoEx* f : kv.second) delete f;
    m_mapFullFolders.clear();
    m_mapFullFiles.clear();
}
