#include "FileSystem/FAT/exfat/ExFatParseSector.h"

#include <unordered_set>

#include "FileInfo.h"

bool ExFatGeometry::Allocated(uint32_t cluster) const {
    if (!bitmap || !InHeap(cluster)) return true;
    const uint64_t bit = cluster - 2;
    if (bit / 8 >= bitmap->size()) return true;
    return ((*bitmap)[bit / 8] >> (bit % 8)) & 1;
}

std::vector<uint32_t> CExFatParseSector::FollowChain(const ExFatGeometry& g, uint32_t first, uint64_t want) {
    std::vector<uint32_t> chain;
    if (!g.fat || !g.InHeap(first)) return chain;
    std::unordered_set<uint32_t> seen;
    for (uint32_t c = first; chain.size() < want;) {
        if (!g.InHeap(c) || c >= g.fat->size() || !seen.insert(c).second) break;
        chain.push_back(c);
        const uint32_t next = (*g.fat)[c];
        if (next >= exfat::kBadCluster || next < 2) break;
        c = next;
    }
    return chain;
}

std::vector<uint32_t> CExFatParseSector::Clusters(const ExFatGeometry& g, const exfat::EntrySet& set, uint64_t want) {
    if (!g.InHeap(set.firstCluster) || want == 0) return {};
    if (!set.deleted && !set.NoFatChain() && g.fat) return FollowChain(g, set.firstCluster, want);
    std::vector<uint32_t> run;
    const uint64_t room = g.clusterCount - (set.firstCluster - 2);
    for (uint64_t i = 0; i < want && i < room; ++i) run.push_back(static_cast<uint32_t>(set.firstCluster + i));
    return run;
}

std::vector<uint32_t> CExFatParseSector::DeletedClusters(const ExFatGeometry& g, const exfat::EntrySet& set,
                                                        uint64_t want, bool* unsure) {
    std::vector<uint32_t> list;
    bool doubt = false;
    if (g.InHeap(set.firstCluster) && want > 0) {
        const uint64_t room = g.clusterCount - (set.firstCluster - 2);
        const bool inOneRun = set.NoFatChain() || !g.bitmap || g.Allocated(set.firstCluster);
        if (inOneRun) {
            // A file that was in one run, or whose start is taken: read in a row.
            for (uint64_t i = 0; i < want && i < room; ++i) {
                const uint32_t c = static_cast<uint32_t>(set.firstCluster + i);
                if (g.bitmap && g.Allocated(c)) doubt = true;
                list.push_back(c);
            }
            if (list.size() < want) doubt = true;
        } else {
            // The first cluster, then the next free ones, as the chain most likely ran.
            const uint64_t end = static_cast<uint64_t>(g.clusterCount) + 2;
            const std::vector<unsigned char>& bits = *g.bitmap;
            list.push_back(set.firstCluster);
            for (uint64_t c = static_cast<uint64_t>(set.firstCluster) + 1; c < end && list.size() < want; ++c) {
                const uint64_t bit = c - 2;
                if (bit % 8 == 0 && bit / 8 < bits.size() && bits[bit / 8] == 0xFF) {
                    c += 7;   // eight clusters in use
                    continue;
                }
                if (!g.Allocated(static_cast<uint32_t>(c))) list.push_back(static_cast<uint32_t>(c));
            }
            if (list.size() < want) {
                doubt = true;
                for (uint64_t c = static_cast<uint64_t>(list.back()) + 1; c < end && list.size() < want; ++c)
                    list.push_back(static_cast<uint32_t>(c));
            }
        }
    }
    if (unsure) *unsure = doubt;
    return list;
}

_File_Content_Extent* CExFatParseSector::BuildExtents(const ExFatGeometry& g, const exfat::EntrySet& set,
                                                      bool* unsure) {
    if (unsure) *unsure = false;
    if (!g.InHeap(set.firstCluster) || g.spc == 0) return nullptr;
    const uint64_t clusterBytes = g.ClusterBytes();
    auto single = [&]() {
        auto* link = new _File_Content_Extent;
        link->ullStartSector = g.ClusterStart(set.firstCluster);
        link->nUnitLength = static_cast<int32_t>(clusterBytes);
        link->ullSectorInfo = g.unit;
        return link;
    };
    if (set.dataLength == 0) return single();
    const uint64_t want = (set.dataLength + clusterBytes - 1) / clusterBytes;
    if (want > g.clusterCount) {
        // Larger than the volume: no list of clusters can be right.
        if (unsure) *unsure = set.deleted;
        return single();
    }
    std::vector<uint32_t> chain;
    if (set.deleted)
        chain = DeletedClusters(g, set, want, unsure);
    else if (!set.NoFatChain() && g.fat)
        chain = FollowChain(g, set.firstCluster, want);
    // Runs of consecutive clusters.
    std::vector<std::pair<uint32_t, uint64_t>> runs;
    for (uint32_t c : chain) {
        if (!runs.empty() && runs.back().first + runs.back().second == c)
            ++runs.back().second;
        else
            runs.emplace_back(c, 1);
    }
    if (runs.size() <= 1) return single();
    _File_Content_Extent* first = nullptr;
    _File_Content_Extent* last = nullptr;
    for (const auto& run : runs) {
        auto* link = new _File_Content_Extent;
        link->ullStartSector = g.ClusterStart(run.first);
        link->ullUnitCount = run.second * clusterBytes / 512;
        link->nUnitLength = static_cast<int32_t>(clusterBytes);
        link->ullSectorInfo = g.unit;
        if (last) {
            last->nMoreFollows = 1;
            last->pNext = link;
        } else {
            first = link;
        }
        last = link;
    }
    return first;
}
