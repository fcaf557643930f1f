// The full scan: every 512-byte sector of the partition is read once, in 4 MiB chunks.
// Boot sectors, up-case tables and root directories met on the way give geometries;
// every valid entry set is kept. After the pass each set is placed: its folder is the
// folder (or root) whose clusters hold it, its path follows those folders up, and a set
// whose folders do not reach a root lands under "Lost Location". A set that runs from
// the end of one cluster of its folder into the next is joined across them by the FAT.
// A file counts as live only when its set is in use, every folder above it is live and
// reaches a root (or its folder is not known but the bitmap marks the cluster that holds
// its set in use), and the allocation bitmap marks its first cluster in use.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <new>

#include "ByteOrder.h"
#include "ComFun.h"
#include "FileInfo.h"
#include "FileSystem/FAT/FileMethod.h"
#include "FileSystem/FAT/exfat/ExFatFunction.h"
#include "FileSystem/FAT/exfat/ExFatRead.h"
#include "Logger.h"
#include "ReadDamage.h"
#include "ScanParam.h"

namespace {

const char kUnit[] = "ExFatFullScan";
constexpr unsigned long long kChunk = 0x400000;
constexpr unsigned long long kSpill = 19 * 32 + 32;   // the longest set beyond a chunk's end
constexpr uint64_t kMaxFatBytes = 512ull << 20;
constexpr uint64_t kMaxDirectoryBytes = 256ull << 20;
constexpr size_t kMaxGeometries = 64;
constexpr int kMaxDepth = 256;
constexpr size_t kMaxSetBytes = 19 * 32;        // a file entry and 18 secondaries
constexpr size_t kMaxSplitHeads = 1u << 20;

}  // namespace

int CExFatFunction::FullScan() {
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "Fullscan ..\n");
    const unsigned long long total = m_ullPartitionBytes;
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "Full Scan...\n");
    if (total == 0) return -1;
    if (!m_pDiskIO || !m_pList) return TW_ERR_EXFAT_OPEN;
    m_pFileMethod->SetDiskHandle(m_pDiskIO);
    m_sets.clear();
    m_upcases.clear();
    m_roots.clear();
    m_bootOffsets.clear();
    m_geometries.clear();
    m_splitHeads.clear();
    m_nGuessed = 0;

    std::unique_ptr<unsigned char[]> chunk(new (std::nothrow) unsigned char[kChunk + kSpill]);
    if (!chunk) return TW_ERR_VOLUME_READ;
    int result = TW_OK;
    unsigned long long skipUntil = 0;
    // Where the source ends, as the reader counts offsets.
    const uint64_t end = m_pFileMethod->SourceEnd();
    for (unsigned long long done = 0; done < total;) {
        const unsigned long long first = done / 512;
        const unsigned long long owned = std::min(kChunk, total - done);
        const unsigned long long want = std::min(kChunk + kSpill, total - done);
        // The reader reads around unreadable sectors: they are zeros (no structure starts
        // there) and the scan goes on. Only a source of which
        // nothing at all can be read from the start fails the scan.
        const uint64_t at = first * 512;
        const uint64_t room = end <= at ? 0 : std::min<uint64_t>(want, end - at);
        const unsigned long long before = tw::ThreadUnreadableBytes();
        long long got = room == 0 ? 0 : m_pFileMethod->ReadSector(first, chunk.get(), room);
        const bool damaged = got < 0 || tw::ThreadUnreadableBytes() != before;
        if (damaged) TW_LOG(LOG_LEVEL_WARN, kUnit, "chunk at sector %llu read in part\n", first);
        if (got < 0 && done != 0) {
            memset(chunk.get(), 0, static_cast<size_t>(want));
            got = static_cast<long long>(want);
        }
        if (got <= 0) {
            const int err = errno;
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "Read Device err: %d(%s),Pos = %llu\n", err, strerror(err), first);
            result = got == 0 ? TW_ERR_EXFAT_FULL_READ : TW_ERR_VOLUME_READ;
            break;
        }
        const size_t have = static_cast<size_t>(got);
        const size_t mine = static_cast<size_t>(std::min<unsigned long long>(owned, have));
        bool stopped = false;
        for (size_t at = 0; at + 512 <= mine; at += 512) {
            if ((at / 512) % 25 == 0 && Progress(std::min(total, done + at), total)) {
                stopped = true;
                break;
            }
            ScanSector(chunk.get(), have, at, first + at / 512, skipUntil);
        }
        if (stopped) {
            TW_LOG(LOG_LEVEL_NOTICE, kUnit, "full Scan stop\n");
            result = TW_ERR_STOPPED;
            break;
        }
        done += owned;
        if (Progress(done, total)) {
            result = TW_ERR_STOPPED;
            break;
        }
        if (have < owned) break;   // the source ended early
    }
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "Fullscan end..local\n");
    // What was found before a stop or a failed read is still placed and reported; the
    // answers to those reports no longer matter then.
    const int reported = ResolveAndReport(result != TW_OK);
    if (result == TW_OK) result = reported;
    if (result == TW_OK && Progress(total, total)) result = TW_ERR_STOPPED;
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "Fullscan end\n");
    return result;
}

void CExFatFunction::ScanSector(const unsigned char* chunk, size_t chunkBytes, size_t at, unsigned long long sector,
                                unsigned long long& skipUntil) {
    const unsigned char* s = chunk + at;
    if (exfat::LooksLikeBootSector(s)) {
        exfat::Boot boot;
        if (exfat::DecodeBoot(s, boot)) LoadBootGeometry(sector * 512, boot, s);
        return;
    }
    if (s[510] == 0x55 && s[511] == 0xAA) return;
    if (exfat::LooksLikeUpCase(s)) {
        if (m_upcases.size() < 4096) m_upcases.push_back(sector);
        return;
    }
    if (exfat::LooksLikeRootStart(s) && m_roots.size() < 4096) m_roots.push_back(sector);
    for (size_t off = 0; off < 512; off += 32) {
        const unsigned long long byte = sector * 512 + off;
        if (byte < skipUntil || !exfat::IsFileEntry(s[off])) continue;
        ExFatFoundSet found;
        if (exfat::ParseSet(s + off, chunkBytes - at - off, found.set) != exfat::SET_OK) {
            // A set that runs past its sector and does not read whole from the sectors
            // after it may go on in the folder's next cluster, elsewhere on the disk: it
            // is tried again once the folders' chains are known.
            exfat::EntrySet head;
            if (exfat::ParseSet(s + off, 512 - off, head) == exfat::SET_SHORT && m_splitHeads.size() < kMaxSplitHeads)
                m_splitHeads.push_back(byte);
            continue;
        }
        found.sector = sector;
        skipUntil = byte + 32ull * found.set.entries;
        m_sets.push_back(std::move(found));
    }
}

void CExFatFunction::LoadBitmap(ExFatFullGeometry& fg, const unsigned char* root) {
    const ExFatGeometry& g = fg.g;
    const unsigned long long rootBytes = g.ClusterBytes();
    for (unsigned long long off = 0; off + 32 <= rootBytes; off += 32) {
        if (root[off] == 0) break;
        if (root[off] != 0x81) continue;
        exfat::EntrySet bitmap;
        bitmap.firstCluster = LE32(root + off + 20);
        bitmap.dataLength = LE64(root + off + 24);
        bitmap.streamFlags = 1;
        const uint64_t need = (static_cast<uint64_t>(g.clusterCount) + 7) / 8;
        if (bitmap.dataLength < need || !g.InHeap(bitmap.firstCluster)) return;
        const uint64_t clusters = (need + g.ClusterBytes() - 1) / g.ClusterBytes();
        std::vector<uint32_t> list = CExFatParseSector::Clusters(g, bitmap, clusters);
        try {
            fg.bitmap.resize(list.size() * g.ClusterBytes());
        } catch (const std::bad_alloc&) {
            fg.bitmap.clear();
            return;
        }
        // A bitmap cluster that cannot be read says nothing: its clusters count as in
        // use, as they do where there is no bitmap at all.
        const fatread::ReadFn read = exfat::SectorReader(m_pFileMethod);
        for (size_t i = 0; i < list.size(); ++i) {
            unsigned char* part = fg.bitmap.data() + i * g.ClusterBytes();
            if (fatread::ReadOnce(read, g.ClusterStart(list[i]) * 512, part, g.ClusterBytes()) != fatread::READ_WHOLE)
                memset(part, 0xFF, g.ClusterBytes());
        }
        fg.bitmap.resize(need);
        return;
    }
}

void CExFatFunction::LoadBootGeometry(unsigned long long found, const exfat::Boot& boot,
                                      const unsigned char* bootSector) {
    const uint64_t ratio = boot.SectorSize() / 512;
    // The backup boot region lies 12 sectors after the main one, with the same contents.
    // A boot sector describes the volume that starts where it lies, or, when it is the
    // backup, 12 sectors earlier: the one whose root directory is where it says wins.
    unsigned long long byteOffset = found;
    const unsigned long long backupDistance = 12ull * boot.SectorSize();
    if (found >= backupDistance) {
        unsigned char s[512];
        auto rootAt = [&](unsigned long long base) {
            const uint64_t sector = base / 512 + (boot.heapOffset + static_cast<uint64_t>(boot.SectorsPerCluster()) *
                                                                        (boot.rootCluster - 2)) * ratio;
            return m_pFileMethod->ReadSector(sector, s, 512) == 512 && exfat::LooksLikeRootStart(s);
        };
        if (!rootAt(found) && rootAt(found - backupDistance)) byteOffset = found - backupDistance;
    }
    for (unsigned long long known : m_bootOffsets)
        if (byteOffset == known) return;
    if (m_geometries.size() >= kMaxGeometries) return;
    m_bootOffsets.push_back(byteOffset);
    std::unique_ptr<ExFatFullGeometry> fg(new ExFatFullGeometry);
    const uint64_t base = byteOffset / 512;
    fg->byteOffset = byteOffset;
    fg->bootSectorSize = boot.SectorSize();
    fg->g.heap = base + boot.heapOffset * ratio;
    fg->g.spc = static_cast<uint32_t>(boot.SectorsPerCluster() * ratio);
    fg->g.unit = 512;
    fg->g.clusterCount = boot.clusterCount;
    fg->g.rootCluster = boot.rootCluster;
    // The FAT, for the entries of existing clusters only.
    const uint64_t bytes = (static_cast<uint64_t>(boot.clusterCount) + 2) * 4;
    if (bytes <= kMaxFatBytes) {
        std::vector<unsigned char> raw;
        try {
            raw.resize((bytes + 511) / 512 * 512);
            fg->fat.resize(boot.clusterCount + 2ull);
        } catch (const std::bad_alloc&) {
            raw.clear();
            fg->fat.clear();
        }
        // A FAT of which no copy can be read at all is not used; an unreadable part of
        // one reads as free entries.
        if (!raw.empty() &&
            fatread::ReadTable(exfat::SectorReader(m_pFileMethod), exfat::FatCopies(boot, bootSector, byteOffset),
                               raw.data(), raw.size()) != fatread::READ_NOTHING) {
            for (size_t i = 0; i < fg->fat.size(); ++i) fg->fat[i] = LE32(raw.data() + 4 * i);
        } else {
            fg->fat.clear();
        }
    }
    fg->g.fat = fg->fat.empty() ? nullptr : &fg->fat;
    std::vector<unsigned char> root(fg->g.ClusterBytes());
    if (m_pFileMethod->ReadSector(fg->g.ClusterStart(boot.rootCluster), root.data(), root.size()) ==
        static_cast<long long>(root.size()))
        LoadBitmap(*fg, root.data());
    fg->g.bitmap = fg->bitmap.empty() ? nullptr : &fg->bitmap;
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "boot sector at byte %llu: heap %llu, %u sectors per cluster\n", byteOffset,
           static_cast<unsigned long long>(fg->g.heap), fg->g.spc);
    m_geometries.push_back(std::move(fg));
}

// Without a boot sector: a root directory's first sector names the clusters of the
// up-case table and its length. For the cluster size that is right, the up-case table
// found on disk, counted back to cluster 2, gives the heap, and the root follows the
// table's last cluster.
void CExFatFunction::GeometryFromRoot() {
    unsigned char s[512];
    const unsigned long long sectors = m_ullPartitionBytes / 512;
    for (unsigned long long r : m_roots) {
        if (m_geometries.size() >= kMaxGeometries) break;
        if (m_pFileMethod->ReadSector(r, s, 512) != 512) continue;
        const uint32_t upCluster = LE32(s + 64 + 20);
        const uint64_t upLength = LE64(s + 64 + 24);
        if (upCluster < 2 || upLength == 0 || upLength > (1u << 20)) continue;
        bool placed = false;
        for (unsigned long long u : m_upcases) {
            if (u >= r || placed) break;
            for (unsigned k = 0; k <= 16 && !placed; ++k) {
                const uint64_t spc = 1ull << k;
                const uint64_t back = spc * (upCluster - 2);
                if (back > u) break;
                const uint64_t heap = u - back;
                const uint64_t rootCluster = upCluster + (upLength + spc * 512 - 1) / (spc * 512);
                if (heap + spc * (rootCluster - 2) != r || heap >= sectors) continue;
                std::unique_ptr<ExFatFullGeometry> fg(new ExFatFullGeometry);
                fg->g.heap = heap;
                fg->g.spc = static_cast<uint32_t>(spc);
                fg->g.unit = 512;
                fg->g.clusterCount = static_cast<uint32_t>(std::min<uint64_t>((sectors - heap) / spc, 0xFFFFFFF5u));
                fg->g.rootCluster = static_cast<uint32_t>(rootCluster);
                std::vector<unsigned char> root(fg->g.ClusterBytes());
                if (m_pFileMethod->ReadSector(r, root.data(), root.size()) == static_cast<long long>(root.size()))
                    LoadBitmap(*fg, root.data());
                fg->g.bitmap = fg->bitmap.empty() ? nullptr : &fg->bitmap;
                TW_LOG(LOG_LEVEL_NOTICE, kUnit, "root at sector %llu: heap %llu, %llu sectors per cluster\n", r,
                       static_cast<unsigned long long>(heap), static_cast<unsigned long long>(spc));
                m_geometries.push_back(std::move(fg));
                placed = true;
            }
        }
    }
}

int CExFatFunction::GeometryFor(const ExFatFoundSet& found) {
    for (size_t i = 0; i < m_geometries.size(); ++i) {
        const ExFatFullGeometry& fg = *m_geometries[i];
        if (!fg.guessed && found.sector >= fg.g.heap && found.sector < fg.HeapEnd()) return static_cast<int>(i);
    }
    // A set outside every known heap: its folder is taken to lie in the cluster just
    // before the file's own, with the largest cluster size the sector is aligned to.
    const uint64_t sector = found.sector;
    const uint64_t dir = found.set.firstCluster > 0 ? found.set.firstCluster - 1 : 0;
    uint64_t spc = 0;
    for (int k = 16; k >= 0; --k) {
        const uint64_t size = 1ull << k;
        if (sector % size == 0 && sector / size > 3 && dir >= 2 && (dir - 2) * size < sector) {
            spc = size;
            break;
        }
    }
    if (spc == 0) return -1;
    const uint64_t heap = sector - (dir - 2) * spc;
    for (size_t i = 0; i < m_geometries.size(); ++i) {
        const ExFatFullGeometry& fg = *m_geometries[i];
        if (fg.guessed && fg.g.heap == heap && fg.g.spc == spc) return static_cast<int>(i);
    }
    if (m_nGuessed >= kMaxGuessedGeometries) return -1;
    ++m_nGuessed;
    std::unique_ptr<ExFatFullGeometry> fg(new ExFatFullGeometry);
    fg->guessed = true;
    fg->g.heap = heap;
    fg->g.spc = static_cast<uint32_t>(spc);
    fg->g.unit = 512;
    const unsigned long long sectors = m_ullPartitionBytes / 512;
    fg->g.clusterCount = static_cast<uint32_t>(std::min<uint64_t>(sectors > heap ? (sectors - heap) / spc : 0, 0xFFFFFFF5u));
    m_geometries.push_back(std::move(fg));
    return static_cast<int>(m_geometries.size() - 1);
}

// A set that reaches the end of a folder's cluster goes on at the start of the folder's
// next cluster, which the FAT names. Only a known geometry's FAT is followed, and only
// where its entry names another cluster than the one after: a folder whose chain was
// cleared, or that runs in a row, has nothing more to give.
void CExFatFunction::JoinSplitSets() {
    std::vector<ExFatFoundSet> joined;
    std::vector<unsigned char> bytes;
    unsigned char sector[512];
    for (unsigned long long byte : m_splitHeads) {
        const unsigned long long first = byte / 512;
        const ExFatGeometry* g = nullptr;
        for (const auto& fg : m_geometries)
            if (!fg->guessed && fg->g.fat && first >= fg->g.heap && first < fg->HeapEnd()) {
                g = &fg->g;
                break;
            }
        if (!g || g->spc == 0) continue;
        uint32_t cluster = static_cast<uint32_t>((first - g->heap) / g->spc + 2);
        const unsigned long long end = (g->ClusterStart(cluster) + g->spc) * 512;
        if (end - byte >= kMaxSetBytes || cluster >= g->fat->size()) continue;
        const uint32_t next = (*g->fat)[cluster];
        if (!g->InHeap(next) || next == cluster + 1) continue;
        bytes.clear();
        unsigned long long pos = byte;
        bool read = true;
        for (int jumps = 0; bytes.size() < kMaxSetBytes && read;) {
            if (m_pFileMethod->ReadSector(pos / 512, sector, 512) != 512) {
                read = false;
                break;
            }
            const size_t from = static_cast<size_t>(pos % 512);
            const size_t take = std::min(512 - from, kMaxSetBytes - bytes.size());
            bytes.insert(bytes.end(), sector + from, sector + from + take);
            pos += take;
            if (pos == (g->ClusterStart(cluster) + g->spc) * 512) {
                const uint32_t after = cluster < g->fat->size() ? (*g->fat)[cluster] : 0;
                if (!g->InHeap(after) || ++jumps > 2) break;
                cluster = after;
                pos = g->ClusterStart(cluster) * 512;
            }
        }
        ExFatFoundSet found;
        if (!read || exfat::ParseSet(bytes.data(), bytes.size(), found.set) != exfat::SET_OK) continue;
        found.sector = first;
        joined.push_back(std::move(found));
    }
    m_splitHeads.clear();
    if (joined.empty()) return;
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "%zu entry sets joined across clusters\n", joined.size());
    for (ExFatFoundSet& f : joined) m_sets.push_back(std::move(f));
    std::stable_sort(m_sets.begin(), m_sets.end(),
                     [](const ExFatFoundSet& a, const ExFatFoundSet& b) { return a.sector < b.sector; });
}

bool CExFatFunction::InUseDirectoryCluster(const ExFatFoundSet& found) const {
    if (found.geometry < 0 || found.set.deleted) return false;
    const ExFatFullGeometry& fg = *m_geometries[static_cast<size_t>(found.geometry)];
    if (fg.guessed || !fg.g.bitmap || fg.g.spc == 0 || found.sector < fg.g.heap) return false;
    const uint64_t cluster = (found.sector - fg.g.heap) / fg.g.spc + 2;
    return cluster <= UINT32_MAX && fg.g.InHeap(static_cast<uint32_t>(cluster)) &&
           fg.g.Allocated(static_cast<uint32_t>(cluster));
}

int CExFatFunction::ResolveAndReport(bool quiet) {
    if (m_geometries.empty()) GeometryFromRoot();
    JoinSplitSets();
    for (ExFatFoundSet& f : m_sets) f.geometry = GeometryFor(f);

    // Which folder owns each directory cluster: key = the cluster's first sector. A live
    // folder (or a root) wins over a deleted one naming the same clusters.
    struct Owner {
        unsigned long long end;
        long long owner;   // set index, or -2 - geometry for a root
        bool live;
    };
    std::map<unsigned long long, Owner> owners;
    auto claim = [&](const ExFatGeometry& g, const std::vector<uint32_t>& clusters, long long owner, bool live) {
        for (uint32_t c : clusters) {
            const unsigned long long start = g.ClusterStart(c);
            auto it = owners.find(start);
            if (it == owners.end())
                owners.emplace(start, Owner{start + g.spc, owner, live});
            else if (live && !it->second.live)
                it->second = Owner{start + g.spc, owner, live};
        }
    };
    for (size_t gi = 0; gi < m_geometries.size(); ++gi) {
        const ExFatFullGeometry& fg = *m_geometries[gi];
        if (fg.guessed) continue;
        const uint64_t most = std::max<uint64_t>(1, kMaxDirectoryBytes / fg.g.ClusterBytes());
        std::vector<uint32_t> root = fg.g.fat ? CExFatParseSector::FollowChain(fg.g, fg.g.rootCluster, most)
                                              : std::vector<uint32_t>{fg.g.rootCluster};
        claim(fg.g, root, -2 - static_cast<long long>(gi), true);
    }
    for (size_t i = 0; i < m_sets.size(); ++i) {
        const ExFatFoundSet& f = m_sets[i];
        if (!f.set.IsFolder() || f.geometry < 0 || f.set.dataLength == 0) continue;
        const ExFatGeometry& g = m_geometries[static_cast<size_t>(f.geometry)]->g;
        const uint64_t want = std::min<uint64_t>((f.set.dataLength + g.ClusterBytes() - 1) / g.ClusterBytes(),
                                                 std::max<uint64_t>(1, kMaxDirectoryBytes / g.ClusterBytes()));
        claim(g, CExFatParseSector::Clusters(g, f.set, want), static_cast<long long>(i), !f.set.deleted);
    }
    for (size_t i = 0; i < m_sets.size(); ++i) {
        ExFatFoundSet& f = m_sets[i];
        auto it = owners.upper_bound(f.sector);
        if (it == owners.begin()) continue;
        --it;
        if (f.sector < it->second.end && it->second.owner != static_cast<long long>(i)) f.parent = it->second.owner;
    }

    // Paths and liveness of folders, memoised; a chain that loops or runs too deep ends
    // under "Lost Location".
    std::vector<std::string> dirPath(m_sets.size());
    std::vector<signed char> dirLive(m_sets.size(), -1);   // -1 unknown
    std::vector<char> busy(m_sets.size(), 0);
    std::function<std::pair<std::string, bool>(long long, int)> folderOf = [&](long long owner, int depth)
        -> std::pair<std::string, bool> {
        if (owner <= -2) return {m_strVolumeName, true};
        if (owner < 0 || depth > kMaxDepth) return {m_strLostName, false};
        const size_t i = static_cast<size_t>(owner);
        if (dirLive[i] >= 0) return {dirPath[i], dirLive[i] == 1};
        if (busy[i]) return {m_strLostName, false};
        busy[i] = 1;
        const ExFatFoundSet& f = m_sets[i];
        auto up = folderOf(f.parent, depth + 1);
        busy[i] = 0;
        dirPath[i] = CExFatFileInfo::ChildPath(up.first, f.set.name);
        const bool live = (up.second || (f.parent == -1 && InUseDirectoryCluster(f))) && !f.set.deleted &&
                          !CExFatFileInfo::IsTrashName(f.set.name);
        dirLive[i] = live ? 1 : 0;
        return {dirPath[i], live};
    };

    // A folder is reported before what it holds, so that their records can point at it.
    bool stop = false;
    std::vector<char> reported(m_sets.size(), 0);
    std::function<void(size_t, int)> report = [&](size_t i, int depth) {
        if (reported[i] || stop) return;
        reported[i] = 1;
        ExFatFoundSet& f = m_sets[i];
        if (f.parent >= 0 && depth < kMaxDepth) report(static_cast<size_t>(f.parent), depth + 1);
        if (stop || f.geometry < 0) return;
        const ExFatFullGeometry& fg = *m_geometries[static_cast<size_t>(f.geometry)];
        if (f.set.firstCluster != 0 && !fg.g.InHeap(f.set.firstCluster)) return;
        if (f.set.firstCluster == 0 && f.set.dataLength != 0) return;
        if (!FitsPartition(f.set, fg.g)) return;
        auto where = folderOf(f.parent, 0);
        // A set whose folder is not known (its own set may be lost) still counts as live
        // when it is in use in a directory cluster the bitmap marks in use.
        const bool placedLive = where.second || (f.parent == -1 && InUseDirectoryCluster(f));
        const bool live = placedLive && !f.set.deleted && fg.g.Allocated(f.set.firstCluster);
        IFileInfo* parent = f.parent >= 0 ? m_sets[static_cast<size_t>(f.parent)].record : nullptr;
        CFatFileInfo* record = MakeRecord(f.set, fg.g, where.first, live ? kExFatKindDir : kExFatKindDeleted, parent);
        if (!f.set.IsFolder() && !live) {
            record->SetAttribute(FILE_ATTR_DELETED);
            record->SetValidityLevel(std::max(1, record->GetValidityLevel()));
        }
        record->SetIsFastScannedFile(false);
        if (_File_Content_Extent* first = record->GetFileExtent()) {
            first->ullWord1 = f.set.firstCluster;
            first->ullWord2 = f.sector;
        }
        // Only folders are parents; a file record may be dropped by AddAndReport.
        if (f.set.IsFolder()) f.record = record;
        stop = AddAndReport(record, quiet);
    };
    for (size_t i = 0; i < m_sets.size() && !stop; ++i) report(i, 0);
    return stop ? TW_ERR_STOPPED : TW_OK;
}
