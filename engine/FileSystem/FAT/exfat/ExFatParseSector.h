// Cluster chains and content extents of exFAT files: follows the FAT (bounded by the
// cluster count and cut at the first cluster seen twice) and turns a file's clusters into
// the extent chain its record reads through.
#ifndef TARNWELL_EXFATPARSESECTOR_H
#define TARNWELL_EXFATPARSESECTOR_H

#include <cstdint>
#include <vector>

#include "FileSystem/FAT/exfat/ExFatFormat.h"

struct _File_Content_Extent;

// Where clusters lie: cluster n starts at heap + spc x (n - 2), counted in units of
// `unit` bytes from the start of what the reader reads.
struct ExFatGeometry {
    uint64_t heap = 0;
    uint32_t spc = 0;
    uint32_t unit = 512;
    uint32_t clusterCount = 0;
    uint32_t rootCluster = 0;
    const std::vector<uint32_t>* fat = nullptr;        // may be null
    const std::vector<unsigned char>* bitmap = nullptr; // may be null

    uint64_t ClusterBytes() const { return static_cast<uint64_t>(spc) * unit; }
    bool InHeap(uint32_t cluster) const { return cluster >= 2 && cluster - 2 < clusterCount; }
    uint64_t ClusterStart(uint32_t cluster) const { return heap + static_cast<uint64_t>(spc) * (cluster - 2); }
    // Whether the allocation bitmap marks the cluster in use; true without a bitmap.
    bool Allocated(uint32_t cluster) const;
};

class CExFatParseSector {
public:
    // Up to `want` clusters of the chain from `first`; it ends at the end mark, at a free,
    // bad or out-of-heap entry, and at a cluster already listed. Without a FAT: nothing.
    static std::vector<uint32_t> FollowChain(const ExFatGeometry& g, uint32_t first, uint64_t want);
    // The clusters a directory or file occupies: its FAT chain when it has one and is in
    // use, else `want` clusters in a row from its first, cut at the heap's end.
    static std::vector<uint32_t> Clusters(const ExFatGeometry& g, const exfat::EntrySet& set, uint64_t want);
    // The `want` clusters of a deleted file. Its FAT chain is gone, so, with the
    // allocation bitmap, they are its first cluster and then the next clusters the bitmap
    // marks free (a file that was in one run: that run). *unsure is set when the bytes
    // there may belong to another file now: the first cluster (or, for a file in one run,
    // any of them) is in use again, or the free clusters ran out before `want`, in which
    // case the list goes on in a row from its last. Without a bitmap: `want` in a row.
    static std::vector<uint32_t> DeletedClusters(const ExFatGeometry& g, const exfat::EntrySet& set, uint64_t want,
                                                 bool* unsure);
    // The extent chain of a file's content: one link when its clusters lie in one run,
    // else one link per run with the run's length in 512-byte sectors. Null for a file
    // without clusters. Freed with FreeFileContentExtents. With `unsure`, it is set when
    // a deleted file's bytes may have been overwritten (DeletedClusters).
    static _File_Content_Extent* BuildExtents(const ExFatGeometry& g, const exfat::EntrySet& set,
                                              bool* unsure = nullptr);
};

#endif
