// The geometry searches of the volume reader: they recover sectors per cluster, the
// start of the data area or cluster heap and the root directory of a FAT or exFAT volume
// whose boot record cannot be trusted, by trying candidate geometries against what a
// folder or root directory must look like on disk. Every search reports progress and
// honours pause and stop through the geometry's callback; a read that fails counts as a
// miss; every candidate range is bounded by the volume where the caller gives its size.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_set>
#include <vector>

#include "ByteOrder.h"
#include "ComFun.h"
#include "FileHeader.h"
#include "FileInfo.h"
#include "FileSystem/FAT/FileMethod.h"
#include "Logger.h"

namespace {

const char kUnit[] = "FileMethod";
// The unit of every bulk read in the searches; divided by 512 it gives 8192 sectors for each
// piece.
constexpr unsigned long long kPiece = 0x400000;          // 4 MiB
constexpr unsigned long long kPieceSectors = kPiece / 512;
// How far below the entry SearchFatTable looks for a FAT: 1,024,000 sectors, or 125 pieces of 4
// MiB.
constexpr unsigned long long kFatSearchBack = 0x1F400000; // 500 MiB
// The highest heap start tried, in 512-byte sectors and itself included, which is why the count in
// LowestHeapStart adds 1.
constexpr unsigned long long kHeapCandidates = 131072;
// Caps the bitmap and up-case lists at 65,536 sectors each, so a volume full of lookalikes cannot
// make them grow without end.
constexpr size_t kMaxCandidates = 1 << 16;
// An up-case table maps each UTF-16 unit to its capital; units 0 to 7 map to themselves, stored
// low byte first.
const unsigned char kUpCaseStart[16] = {0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0};
// The last long-name entry of a root folder named "System Volume Information".
const unsigned char kSystemVolumeName[16] = {0x42, 0x20, 0x00, 0x49, 0x00, 0x6E, 0x00, 0x66,
                                             0x00, 0x6F, 0x00, 0x0F, 0x00, 0x72, 0x72, 0x00};
// The 11-byte short name of the "." entry, which a FAT subfolder carries first and the root folder
// does not.
const char kDotName[11] = {'.', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// exFAT clears the top bit of an entry's type when it is deleted, so this test and the two below
// accept live and deleted entries alike.
bool IsFileEntry(unsigned char t) { return t == 0x85 || t == 0x05; }
bool IsStreamEntry(unsigned char t) { return t == 0xC0 || t == 0x40; }
bool IsNameEntry(unsigned char t) { return t == 0xC1 || t == 0x41; }

// A label, an allocation bitmap and an up-case entry: the first sector of a root.
bool LooksLikeRoot(const unsigned char* s) {
    // Directory entries are 32 bytes, so offsets 0, 32 and 64 are the first three types. 0x03
    // stands for a label entry that is not in use. The caller must supply at least 65 readable
    // bytes.
    return (s[0] == 0x83 || s[0] == 0x03) && s[32] == 0x81 && s[64] == 0x82;
}

bool IsDotFolder(const unsigned char* s) { return memcmp(s, kDotName, sizeof kDotName) == 0; }

// Computes a x b + c and answers false when 64 bits cannot hold it. `out` may then contain a
// wrapped value, so it may be used only after a true answer.
bool MulAddSector(unsigned long long a, unsigned long long b, unsigned long long c, unsigned long long& out) {
    return !__builtin_mul_overflow(a, b, &out) && !__builtin_add_overflow(out, c, &out);
}

// Reads `count` sectors from `first` in 4 MiB pieces and hands each 512-byte sector to
// `visit(sector, bytes)` until it answers true; the sector or ~0 when none did. What
// cannot be read is passed over as zeros (a piece of which nothing reads is skipped);
// the walk ends where the source does.
template <class Visit>
unsigned long long WalkSectors(CFileMethod* reader, unsigned long long first, unsigned long long count,
                               Visit visit) {
    // One buffer serves the whole walk, so the bytes given to `visit` last only until the next
    // piece is read. A failed allocation looks like "nothing found" to the caller.
    std::unique_ptr<unsigned char[]> buf(new (std::nothrow) unsigned char[kPiece]);
    if (!buf) return ~0ull;
    const uint64_t end = reader->SourceEnd();
    for (unsigned long long done = 0; done < count;) {
        const unsigned long long n = std::min(kPieceSectors, count - done);
        const uint64_t at = (first + done) * 512;
        // The read is clipped to the end of the source. With an unknown end of UINT64_MAX the
        // whole piece is requested.
        const uint64_t room = end <= at ? 0 : std::min<uint64_t>(n * 512, end - at);
        const long long got = room == 0 ? 0 : reader->ReadSector(first + done, buf.get(), room);
        if (got == 0) break;
        // A failed read is negative and gives 0 whole sectors, so the loop below does nothing and
        // the walk moves on to the next piece. A trailing part of a sector is never visited.
        const unsigned long long whole = got > 0 ? static_cast<unsigned long long>(got) / 512 : 0;
        for (unsigned long long i = 0; i < whole; ++i)
            if (visit(first + done + i, buf.get() + i * 512)) return first + done + i;
        // A short read ends the walk after its sectors were visited. If the source ends 100
        // sectors into a piece, those 100 are offered and nothing beyond them is tried.
        if (got > 0 && whole < n) break;
        done += n;
    }
    return ~0ull;
}

// The lowest heap start whose candidate sector satisfies `accept`. Each cluster size of
// the list puts the sector of `cluster` at heap + size x (cluster - 2), so for one size
// the candidates of heap starts lowestHeap .. kHeapCandidates are one run of sectors,
// read in pieces; the first hit of each run counts, then the lowest heap start wins and
// the list order breaks ties. `tick` is asked every 4096 sectors and answers true to
// stop. Returns 2 when stopped, 0 with the heap start and the size's index when found,
// 1 when not.
template <class Accept, class Tick>
int LowestHeapStart(CFileMethod* reader, const std::vector<unsigned long long>& sizes, unsigned long long cluster,
                    unsigned long long lowestHeap, unsigned long long partitionSize, Accept accept, Tick tick,
                    unsigned long long* heap, size_t* sizeIndex) {
    // All ones means that no size has produced a hit yet.
    unsigned long long bestHeap = ~0ull;
    for (size_t i = 0; i < sizes.size(); ++i) {
        // `cluster` must be at least 2 or this subtraction wraps; both callers raise smaller
        // numbers to 2. For size 8 and cluster 10 the offset is 64, so heap start 200 is tested at
        // sector 264.
        const unsigned long long offset = sizes[i] * (cluster - 2);
        const unsigned long long first = lowestHeap + offset;
        unsigned long long count = kHeapCandidates - lowestHeap + 1;
        // A partition size of 0 means unknown and leaves the run unbounded. Otherwise a size whose
        // first candidate is already past the volume is dropped and the run is cut at the volume's
        // end.
        if (partitionSize) {
            const unsigned long long sectors = partitionSize / 512;
            if (first >= sectors) continue;
            count = std::min(count, sectors - first);
        }
        // Later sizes need to look only at heap starts below the best one so far. This saves reads
        // and also keeps the earlier size on a tie; with the best already at lowestHeap the count
        // becomes 0.
        if (bestHeap != ~0ull) count = std::min(count, bestHeap > lowestHeap ? bestHeap - lowestHeap : 0);
        bool stopped = false;
        unsigned long long seen = 0;
        const unsigned long long hit = WalkSectors(reader, first, count, [&](unsigned long long, const unsigned char* b) {
            // Answering true is the only way to leave WalkSectors early, so a stop also comes back
            // as a sector. The flag tells it apart from a real hit and has to be checked first.
            if (++seen % 4096 == 0 && tick()) {
                stopped = true;
                return true;
            }
            return accept(b);
        });
        if (stopped) return 2;
        // Taking the offset off the sector that matched gives back the heap start it stands for.
        if (hit != ~0ull && hit - offset < bestHeap) {
            bestHeap = hit - offset;
            *sizeIndex = i;
        }
    }
    if (bestHeap == ~0ull) return 1;
    *heap = bestHeap;
    return 0;
}

}  // namespace

// Sectors here are 512 bytes whatever the volume's own sector size, and the sector shift is not
// applied because ReadSector leaves it out.
bool CFileMethod::ReadOne(unsigned long long sector, unsigned char* buf) {
    return ReadSector(sector, buf, 512) == 512;
}

// 64 bytes cover the first two directory entries, in a FAT subfolder "." and "..", whose cluster
// numbers make the start of one folder differ from another's.
bool CFileMethod::SameFolderStart(unsigned long long sector, const unsigned char* folder) {
    unsigned char s[512];
    return ReadOne(sector, s) && memcmp(s, folder, 64) == 0;
}

// Passes on the position and total already stored in `info` without advancing them. The answer 2
// means stop, and the searches hand it up unchanged as their own result.
int CFileMethod::InvokeCallback(_tFolderInfo* info) {
    if (!info) return -1;
    return NotifyAndCheckStop(info->pCallBack, NOTIFY_PROGRESS, info->ullProgressPos, info->ullProgressTotal)
               ? 2
               : 0;
}

// ---------------------------------------------------------------------------------
// exFAT
// ---------------------------------------------------------------------------------

int CFileMethod::ParseExFatCluster(std::vector<_Exfat_RootDirInfo*>* found, STParam* param, _tFolderInfo* out) {
    // The roots already found are tried first since they need at most one FAT read each; the slow
    // search through the sectors before the entry runs only when none of them contains it. The
    // result is 0 found, 2 stopped or -1.
    if (!found || !param || !out) return -1;
    if (GetExFatClusterByDBR(found, param, out) == 0) return 0;
    return GetExFatClusterByFlag(param, out);
}

int CFileMethod::GetExFatClusterByDBR(std::vector<_Exfat_RootDirInfo*>* found, STParam* param,
                                      _tFolderInfo* out) {
    if (!found || !param || !out) return -1;
    for (_Exfat_RootDirInfo* info : *found) {
        // A zero sector size would divide by zero below, and zero sectors per cluster would leave
        // no range to match.
        if (!info || info->nSectorsPerCluster == 0 || info->nSectorSize == 0) continue;
        // The chain is read once and stored in `info`, so later calls reuse it. If the read fails
        // the list stays empty and the loop below has nothing to test.
        if (info->vecDirClusters.empty()) GetExFatRootDirClusterFromFatTable(info);
        // The heap start counts from the volume's start, so the volume's offset is turned into
        // sectors and added.
        const unsigned long long base = info->ullVolumeOffset / info->nSectorSize + info->ullHeapStart;
        for (uint32_t c : info->vecDirClusters) {
            // Cluster numbers start at 2; anything lower would wrap in c - 2.
            if (c < 2) continue;
            unsigned long long start = 0;
            if (!MulAddSector(info->nSectorsPerCluster, c - 2, base, start)) continue;
            // The entry may lie anywhere in a root cluster. With base 4096, 8 sectors per cluster
            // and cluster 5, the range is 4120 up to but not including 4128.
            if (param->ullEntrySector >= start && param->ullEntrySector < start + info->nSectorsPerCluster) {
                out->ullVolumeOffset = info->ullVolumeOffset;
                out->nSectorsPerCluster = info->nSectorsPerCluster;
                out->nSectorSize = static_cast<uint16_t>(info->nSectorSize);
                out->ullHeapStart = info->ullHeapStart;
                out->nFound = 1;
                return 0;
            }
        }
    }
    return -1;
}

// Reads as many bytes of the FAT as one cluster holds, at most 32 MiB, and lists the root's
// clusters from them. True means the piece was read, even when the list holds the root's first
// cluster alone.
bool CFileMethod::GetExFatRootDirClusterFromFatTable(_Exfat_RootDirInfo* info) {
    if (!info || info->nSectorSize < 512 || info->nSectorSize > 4096 || info->nSectorsPerCluster == 0) return false;
    unsigned long long bytes = 0;
    if (__builtin_mul_overflow(static_cast<unsigned long long>(info->nSectorsPerCluster), info->nSectorSize,
                               &bytes) ||
        bytes > (32ull << 20))
        return false;
    std::unique_ptr<unsigned char[]> fat(new (std::nothrow) unsigned char[bytes]);
    if (!fat) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "CFileMethod::GetExFatRootDirClusterFromFatTable() bad_alloc where size = %d\n",
               static_cast<int>(bytes));
        return false;
    }
    const unsigned long long sector = info->ullVolumeOffset / info->nSectorSize + info->ullFatOffset;
    // Nothing less than the full piece is accepted, so the chain is never followed into bytes that
    // were not read.
    if (ReadBuf(fat.get(), sector, bytes, static_cast<int>(info->nSectorSize)) != static_cast<long long>(bytes))
        return false;
    const unsigned long long entries = bytes / 4;
    info->vecDirClusters.clear();
    info->vecDirClusters.push_back(info->nRootCluster);
    // Follow the root's chain inside the piece read; it ends at a free or end entry, at
    // the end of the piece and at a cluster already listed.
    std::unordered_set<uint32_t> seen{info->nRootCluster};
    // Entry c sits at byte 4 x c. With root 5, byte 20 holding 6 and byte 24 holding 0xFFFFFFFF,
    // the list becomes 5, 6.
    for (uint32_t c = info->nRootCluster; c < entries;) {
        const uint32_t next = LE32(fat.get() + 4ull * c);
        // 0xFFFFFFF7 marks a bad cluster and higher values end a chain. The set refuses a number
        // already listed, without which a looping chain would never end.
        if (next < 2 || next >= 0xFFFFFFF7u || !seen.insert(next).second) break;
        info->vecDirClusters.push_back(next);
        c = next;
    }
    return true;
}

// An exFAT FAT opens with entry 0 = 0xFFFFFFF8 and entry 1 = 0xFFFFFFFF, compared here as one
// 64-bit number. Only sector starts are tested, and `first` is the sector of the buffer's first
// byte.
bool CFileMethod::GetFatTable(const unsigned char* buffer, unsigned long long length, unsigned long long first,
                              unsigned long long* out) {
    if (!buffer || !out) return false;
    for (unsigned long long at = 0; at + 8 <= length; at += 512)
        if (LE64(buffer + at) == 0xFFFFFFFFFFFFFFF8ull) {
            *out = first + at / 512;
            return true;
        }
    return false;
}

// The lowest three bits stand for clusters 2, 3 and 4. On a volume where bitmap, up-case table and
// root folder come first, all three are in use. Plenty of other data passes this test, so a hit is
// only a candidate.
bool CFileMethod::GetBitmap(const unsigned char* buffer, unsigned long long length, unsigned long long first,
                            unsigned long long* out) {
    if (!buffer || !out) return false;
    for (unsigned long long at = 0; at < length; at += 512)
        if ((buffer[at] & 7) == 7) {
            *out = first + at / 512;
            return true;
        }
    return false;
}

bool CFileMethod::GetUpCase(const unsigned char* buffer, unsigned long long length, unsigned long long first,
                            unsigned long long* out) {
    if (!buffer || !out) return false;
    for (unsigned long long at = 0; at + sizeof kUpCaseStart <= length; at += 512)
        if (memcmp(buffer + at, kUpCaseStart, sizeof kUpCaseStart) == 0) {
            *out = first + at / 512;
            return true;
        }
    return false;
}

// Each test needs the first three entries, 96 bytes, to lie inside the buffer.
bool CFileMethod::GetRootDir(const unsigned char* buffer, unsigned long long length, unsigned long long first,
                             unsigned long long* out) {
    if (!buffer || !out) return false;
    for (unsigned long long at = 0; at + 96 <= length; at += 512)
        if (LooksLikeRoot(buffer + at)) {
            *out = first + at / 512;
            return true;
        }
    return false;
}

// Adds the number of entries up to and including the first end mark. `count` is not reset, so a
// chain that crosses sectors can be summed over several calls. Entries are counted one after
// another, so the result is a chain's length only when its clusters are contiguous.
bool CFileMethod::SearchClusterInFatTable(const unsigned char* buffer, unsigned long long length,
                                          unsigned long long* count) {
    if (!buffer || !count) return false;
    for (unsigned long long at = 0; at + 4 <= length; at += 4) {
        ++*count;
        if (LE32(buffer + at) == 0xFFFFFFFFu) return true;
    }
    return false;
}

// After a successful search the front piece's ullFirstSector is the FAT's start. An entry from
// that sector to 16 sectors past it answers false: with a FAT at 1000, the entries 1000 to 1016
// do. Without a stored piece the answer is true.
bool CFileMethod::IsSearch(STParam* param) {
    if (!param || m_vecFatMemory.empty() || !m_vecFatMemory.front()) return true;
    return param->ullEntrySector > m_vecFatMemory.front()->ullFirstSector + 16 ||
           param->ullEntrySector < m_vecFatMemory.front()->ullFirstSector;
}

int CFileMethod::SearchFatTable(STParam* param, _tFolderInfo* out, unsigned long long* fatSector) {
    if (!param || !out || !fatSector) return -1;
    if (!IsSearch(param)) return -1;
    FatFileSystemVectorRelease(&m_vecFatMemory);
    const unsigned long long end = param->ullEntrySector;
    // The lower limit stops at sector 0 when the entry lies less than 500 MiB into the source.
    const unsigned long long lowest = end > kFatSearchBack / 512 ? end - kFatSearchBack / 512 : 0;
    for (unsigned long long top = end; top > lowest;) {
        // Pieces run downwards and touch without overlapping. For an entry at sector 10000 they
        // are 1808 to 9999 and then 0 to 1807. The FAT's mark lies at a sector start, so no piece
        // border can split it.
        const unsigned long long first = std::max(lowest, top > kPieceSectors ? top - kPieceSectors : 0);
        const unsigned long long bytes = (top - first) * 512;
        auto* piece = new (std::nothrow) _tFatFileSystemMemory;
        unsigned char* buf = new (std::nothrow) unsigned char[bytes];
        if (!piece || !buf) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "CFileMethod::GetExFatClusterByFlag Bad alloc where size = %d\n\n",
                   static_cast<int>(bytes));
            // Either allocation may have succeeded alone, and deleting null is harmless. Pieces
            // from earlier rounds stay in the list.
            delete piece;
            delete[] buf;
            return -1;
        }
        piece->ullSize = bytes;
        piece->ullFirstSector = first;
        piece->pBuffer = buf;
        // From here the list owns the piece and its buffer, so no later return has to free them;
        // FatFileSystemVectorRelease does.
        m_vecFatMemory.push_back(piece);
        const long long got = ReadSector(first, buf, bytes);
        // Only the bytes really read are searched. The piece nearest the entry is tried first, but
        // inside a piece the lowest matching sector wins.
        if (got > 0 && GetFatTable(buf, static_cast<unsigned long long>(got), first, fatSector)) {
            // Keep the piece that holds the FAT's start first, so a search for an entry
            // close by reuses the answer.
            std::swap(m_vecFatMemory.front(), m_vecFatMemory.back());
            // From now on this field holds the FAT's start, which IsSearch compares with, and no
            // longer the sector where the buffer's data begins.
            m_vecFatMemory.front()->ullFirstSector = *fatSector;
            return 0;
        }
        if (InvokeCallback(out) == 2) return 2;
        top = first;
    }
    FatFileSystemVectorRelease(&m_vecFatMemory);
    return -1;
}

int CFileMethod::GetExFatClusterByFlag(STParam* param, _tFolderInfo* out) {
    if (!param || !out) return -1;
    unsigned long long fat = 0;
    const int searched = SearchFatTable(param, out, &fat);
    if (searched == 2) return 2;
    if (searched != 0) return -1;

    // Cluster 2 starts the allocation bitmap's chain and the up-case table's follows; the
    // root directory is the next cluster after both.
    unsigned char sector[512];
    unsigned long long bitmapClusters = 0, upcaseClusters = 0;
    // FAT entries are 4 bytes and the first two belong to no cluster, so the first chain starts at
    // byte 8.
    unsigned long long at = fat * 512 + 8;   // entry 2
    bool inUpcase = false;
    // Each round handles the rest of one sector, or the part up to an end mark, and the limit
    // keeps a table without end marks from being read for ever.
    for (unsigned long long limit = 0; limit < kPieceSectors; ++limit) {
        if (ReadSector(at / 512, sector, 512) != 512) return -1;
        unsigned long long& count = inUpcase ? upcaseClusters : bitmapClusters;
        const unsigned off = static_cast<unsigned>(at % 512);
        unsigned long long before = count;
        bool ended = SearchClusterInFatTable(sector + off, 512 - off, &count);
        // Moves past exactly the entries just counted. After an end mark the next round reads the
        // same sector again and starts the second chain at the entry behind it.
        at += (count - before) * 4;
        if (!ended) continue;
        if (inUpcase) break;
        inUpcase = true;
    }
    if (bitmapClusters == 0 || upcaseClusters == 0) return -1;
    // The two chains fill the clusters from 2 on. A bitmap of 2 clusters and an up-case table of 1
    // take clusters 2 to 4, which puts the root at 5.
    const unsigned long long root = bitmapClusters + upcaseClusters + 2;
    // Rounded up to the first sector after the counted entries, where the search for the bitmap
    // begins.
    const unsigned long long fatUsed = (at + 511) / 512;
    // An entry inside or before the FAT cannot belong to this volume's root, and the subtraction
    // below would wrap.
    if (param->ullEntrySector <= fatUsed) return -1;

    // Every sector between the FAT's used part and the entry that could start the bitmap,
    // and every one that starts like the up-case table.
    std::vector<unsigned long long> bitmaps, upcases;
    bool stopped = false;
    unsigned long long seen = 0;
    // The walk goes upwards, so both lists come out sorted, which upper_bound below depends on.
    WalkSectors(this, fatUsed, param->ullEntrySector - fatUsed, [&](unsigned long long s, const unsigned char* b) {
        if ((b[0] & 7) == 7 && bitmaps.size() < kMaxCandidates) bitmaps.push_back(s);
        if (memcmp(b, kUpCaseStart, sizeof kUpCaseStart) == 0 && upcases.size() < kMaxCandidates)
            upcases.push_back(s);
        if (++seen % kPieceSectors == 0 && InvokeCallback(out) == 2) {
            stopped = true;
            return true;
        }
        return false;
    });
    if (stopped) return 2;
    for (unsigned long long bitmap : bitmaps) {
        // Pairs the bitmap with the nearest up-case start after it. Bitmaps rise through the loop,
        // so once one has no partner the later ones have none either and the loop can end.
        auto up = std::upper_bound(upcases.begin(), upcases.end(), bitmap);
        if (up == upcases.end()) break;
        const unsigned long long distance = *up - bitmap;
        // The up-case table follows the bitmap directly, so their distance must be a whole number
        // of bitmap lengths, and the quotient is the sectors per cluster.
        if (distance % bitmapClusters != 0) continue;
        const unsigned long long spc = distance / bitmapClusters;
        // A cluster is a power of two sectors; spc & (spc - 1) is 0 for those alone.
        if (spc == 0 || spc > 65536 || (spc & (spc - 1)) != 0) continue;
        // For a bitmap at 4096, an up-case table at 4112 and 2 bitmap clusters, spc is 8; with the
        // root at cluster 5 its sector is 4096 + 8 x 3 = 4120.
        const unsigned long long rootSector = bitmap + spc * (root - 2);
        // The entry has to lie in the root's first cluster. This cheap test comes before the disk
        // read that confirms the candidate.
        if (param->ullEntrySector < rootSector || param->ullEntrySector >= rootSector + spc) continue;
        if (!ReadOne(rootSector, sector) || !LooksLikeRoot(sector)) continue;
        out->ullVolumeOffset = 0;
        out->nSectorsPerCluster = static_cast<uint32_t>(spc);
        out->nSectorSize = 512;
        // The bitmap occupies cluster 2, so its sector is the heap start. It already counts from
        // the start of the source, which fits the volume offset of 0.
        out->ullHeapStart = bitmap;
        out->nDirCluster = static_cast<uint32_t>(root);
        out->ullFoundSector = rootSector;
        out->nFound = 1;
        return 0;
    }
    return -1;
}

int CFileMethod::FindLostExfatFolderCluster(STParam param, _tFolderInfo& out, _tFolderInfo* progress, int) {
    // The first cluster is taken as the root's; a number below 2 is replaced by 2, the lowest that
    // exists.
    const unsigned long long root = param.nFirstCluster >= 2 ? param.nFirstCluster : 2;
    // Only clusters of 4, 32 and 128 KiB are tried, counted in 512-byte sectors.
    const std::vector<unsigned long long> sizes = {8, 64, 256};
    unsigned long long bestHeap = 0;
    size_t index = 0;
    // Heap starts from sector 200 up are tested. Without `progress` the callback is not asked, so
    // the search then runs to its end.
    const int found = LowestHeapStart(
        this, sizes, root, 200, param.ullPartitionSize, LooksLikeRoot,
        [&] { return progress && InvokeCallback(progress) == 2; }, &bestHeap, &index);
    if (found != 0) return found;
    const unsigned bestSize = static_cast<unsigned>(sizes[index]);
    out.nSectorsPerCluster = bestSize;
    out.ullHeapStart = bestHeap;
    out.ullFoundSector = bestHeap + bestSize * (root - 2);
    out.nDirCluster = static_cast<uint32_t>(root);
    out.nFound = 1;
    return 0;
}

int CFileMethod::JudgeExfarCluster(STParam param, _tFolderInfo info, int type) {
    unsigned long long sector = 0;
    if (type == 2 && param.nFirstCluster >= 2 &&
        !MulAddSector(info.nSectorsPerCluster, param.nFirstCluster - 2, info.ullHeapStart + 32, sector))
        return 1;
    unsigned char s[512];
    if (!ReadOne(sector, s)) return 1;
    // An exFAT file is described by a file entry, a stream entry and name entries in this order,
    // so all three types must match. 0 means the geometry fits and 1 that it does not.
    return IsFileEntry(s[0]) && IsStreamEntry(s[32]) && IsNameEntry(s[64]) ? 0 : 1;
}

// 1 means a match here and 0 none, the reverse of FindLostExfatFolderCluster; 2 still means
// stopped. Names without a known extension end the work before anything is read.
int CFileMethod::LostexfatClusterFind(STParam param, _tFolderInfo& out, int type) {
    std::vector<ENFileType> types;
    if (type == 3) {
        if (PraseFileType(param.strName.c_str(), types) != 0) return 0;
        unsigned long long last = param.ullFirstSector + param.ullSize / 512;
        // A size that fills its last sector exactly would point one sector too far. From sector
        // 100, 1000 bytes end in 101 and 1024 bytes also in 101; an empty file stays at 100.
        if (param.ullSize % 512 == 0 && last > param.ullFirstSector) --last;
        unsigned char s[512];
        if (!ReadOne(last, s)) return 0;
        int offset = 0;
        return CFileHeader::FindFileHeaderFlag(s, 512, &offset) != FILE_TYPE_NONE ? 1 : 0;
    }
    if (type != 2) return 0;
    if (PraseFileType(param.strName.c_str(), types) != 0) return 0;
    // Holds 2 while the search runs and keeps it after a stop; a finished search sets 1 or 0.
    out.nFound = 2;
    const unsigned long long cluster = param.nFirstCluster >= 2 ? param.nFirstCluster : 2;
    std::vector<unsigned long long> sizes;
    // Entry k is 1 << k sectors, so the index that LowestHeapStart returns is also the shift
    // stored in nShift below.
    for (unsigned k = 0; k <= 16; ++k) sizes.push_back(1ull << k);
    unsigned long long bestHeap = 0;
    size_t bestShift = 0;
    const int found = LowestHeapStart(
        this, sizes, cluster, 256, param.ullPartitionSize,
        [](const unsigned char* b) {
            int at = 0;
            const ENFileType type = CFileHeader::FindFileHeaderFlag(b, 512, &at);
            // A text match is not enough to accept a candidate; the sector must start another
            // recognised format.
            return type != FILE_TYPE_NONE && type != FILE_TYPE_TEXT;
        },
        [&] { return InvokeCallback(&out) == 2; }, &bestHeap, &bestShift);
    if (found == 2) return 2;
    if (found != 0) {
        out.nFound = 0;
        return 0;
    }
    out.nSectorsPerCluster = 1u << bestShift;
    out.nShift = static_cast<uint32_t>(bestShift);
    out.ullHeapStart = bestHeap;
    out.ullFoundSector = bestHeap + (1ull << bestShift) * (cluster - 2);
    out.nFound = 1;
    return 1;
}

int CFileMethod::ParseCluster(STParam param, _tFolderInfo& out, int type, void*) {
    // Types 0 and 1 go to the FAT searches and higher ones to exFAT, where `out` also carries the
    // progress. Their 0 for found becomes 1 for this method's callers, and a stop stays 2.
    const int r = type <= 1 ? FindLostFolderCluster(param, out, type)
                            : FindLostExfatFolderCluster(param, out, &out, type);
    if (r == 2) return 2;
    return r == 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------------
// FAT12/16/32
// ---------------------------------------------------------------------------------

uint32_t CFileMethod::ParseStartCluster(const unsigned char* entry) {
    if (!entry) return 0;
    // A FAT entry keeps the cluster's high half at byte 20 and the low half at byte 26. High 1 and
    // low 5 give 65541.
    const uint32_t cluster = (static_cast<uint32_t>(LE16(entry + 20)) << 16) | LE16(entry + 26);
    // These end-of-chain marks are no place where data can start, so they are reported as 0, like
    // an entry without a cluster.
    return cluster == 0x0FFFFFF8u || cluster == 0x0FFFFFFFu ? 0 : cluster;
}

int CFileMethod::FindLostFolderCluster(STParam param, _tFolderInfo& out, int type) {
    if (type == 0) return FindLostFolderClusterFat32(param, out, type);
    if (type != 1) return 1;
    unsigned char folder[512];
    // Without a folder that starts with "." there is nothing to compare candidates with, so the
    // search ends before the loops.
    if (param.nFirstCluster < 2 || !ReadOne(param.ullFirstSector, folder) || !IsDotFolder(folder)) return 1;
    // The second entry is "..", whose start cluster is the parent's. Only the low 16 bits are
    // read, all that FAT16 uses; 0 means the parent is the root folder.
    const uint32_t parent = LE16(folder + 32 + 26);
    const unsigned long long sectors = param.ullPartitionSize ? param.ullPartitionSize / 512 : ~0ull;
    unsigned char s[512];
    for (unsigned b = 1; b <= 320; ++b) {
        if (b % 32 == 0 && InvokeCallback(&out) == 2) return 2;
        for (unsigned d = 2; d <= 8; d += 2) {
            // Adds d leading sectors, two FATs of b sectors and a root folder of 32 sectors,
            // enough for 512 entries. With b = 100 and d = 4 the data area starts at 236.
            const unsigned long long data = 2ull * b + d + 32;
            for (unsigned k = 1; k <= 7; ++k) {
                const unsigned long long spc = 1ull << k;
                const unsigned long long candidate = data + spc * (param.nFirstCluster - 2);
                // Larger clusters only move the candidate further out, so the remaining sizes can
                // be skipped.
                if (candidate >= sectors) break;
                // The computed sector must be the folder itself or begin with the same two
                // entries. The equality test comes first and saves a read.
                if (candidate != param.ullFirstSector && !SameFolderStart(candidate, folder)) continue;
                if (parent >= 2) {
                    // A second folder has to fit the same geometry: the parent's cluster must
                    // start with "." too. Without this check one chance match would settle the
                    // result.
                    if (!ReadOne(data + spc * (parent - 2), s) || !IsDotFolder(s)) continue;
                } else {
                    // The root folder has no "." entry. Its first sector lies 32 sectors before
                    // the data area, and the known long-name entry must be its first or second.
                    if (!ReadOne(data - 32, s) ||
                        (memcmp(s, kSystemVolumeName, 16) != 0 && memcmp(s + 32, kSystemVolumeName, 16) != 0))
                        continue;
                }
                out.nSectorsPerCluster = static_cast<uint32_t>(spc);
                out.nSpare = d;
                out.ullHeapStart = data;
                out.ullFoundSector = param.ullFirstSector;
                out.nFound = 1;
                return 0;
            }
        }
    }
    return 1;
}

// Works backwards from a known sector and its cluster to the possible heap starts, one for each
// size from 8 to 1024 sectors. For sector 10000 and cluster 102, size 8 gives 9200 and size 64
// gives 3600.
std::vector<std::pair<uint64_t, uint32_t>> CFileMethod::PareFileClusterPostion(unsigned long long sector,
                                                                               unsigned long long cluster) {
    std::vector<std::pair<uint64_t, uint32_t>> candidates;
    if (cluster < 2) return candidates;
    for (unsigned k = 3; k <= 10; ++k) {
        unsigned long long back = 0;
        // A size that would put the heap before sector 0 is left out; in the example above, 128 x
        // 100 = 12800 is too much.
        if (__builtin_mul_overflow(cluster - 2, 1ull << k, &back) || back > sector) continue;
        candidates.emplace_back(sector - back, 1u << k);
    }
    // The lowest heap start comes first, so the largest cluster that fits is tried first. For
    // cluster 2 all starts are equal and the smallest size leads.
    std::sort(candidates.begin(), candidates.end());
    return candidates;
}

int CFileMethod::FindLostFolderClusterFat32(STParam param, _tFolderInfo& out, int) {
    unsigned char folder[512];
    if (param.nFirstCluster < 2 || !ReadOne(param.ullFirstSector, folder) || !IsDotFolder(folder)) return 1;
    const unsigned char* dotdot = folder + 32;
    // FAT32 needs both halves of the cluster number; 0 again means that the parent is the root.
    const uint32_t parent = (static_cast<uint32_t>(LE16(dotdot + 20)) << 16) | LE16(dotdot + 26);
    unsigned char s[512];
    for (const auto& candidate : PareFileClusterPostion(param.ullFirstSector, param.nFirstCluster)) {
        if (InvokeCallback(&out) == 2) return 2;
        const unsigned long long heap = candidate.first;
        const unsigned long long spc = candidate.second;
        bool ok = false;
        if (parent >= 2) {
            unsigned long long at = 0;
            if (MulAddSector(spc, parent - 2, heap, at) && ReadOne(at, s) && IsDotFolder(s)) {
                const uint32_t self = (static_cast<uint32_t>(LE16(s + 20)) << 16) | LE16(s + 26);
                // The "." entry of a folder names its own cluster. Finding the parent's number
                // there confirms heap start and cluster size together.
                ok = self == parent;
            }
        } else {
            // A parent of 0 gives no number to check, so the root is expected at cluster 2, the
            // first sector of the heap.
            ok = ReadOne(heap, s) &&
                 (memcmp(s, kSystemVolumeName, 16) == 0 || memcmp(s + 32, kSystemVolumeName, 16) == 0);
        }
        if (!ok) continue;
        out.nSectorsPerCluster = static_cast<uint32_t>(spc);
        out.ullHeapStart = heap;
        out.ullFoundSector = param.ullFirstSector;
        out.nFound = 1;
        return 0;
    }
    return 1;
}

int CFileMethod::JudgeCluster(STParam param, _tFolderInfo info, int type) {
    if (param.nFirstCluster < 2) return 1;
    unsigned long long sector = 0;
    if (type == 1) {
        if (!MulAddSector(info.nSectorsPerCluster, param.nFirstCluster - 2, info.ullHeapStart + 32, sector))
            return 1;
    } else if (type == 0) {
        if (!MulAddSector(info.nSectorsPerCluster, param.nFirstCluster - 2, info.ullHeapStart, sector)) return 1;
    }
    unsigned char folder[512], s[512];
    // The folder read from its known sector must reappear at the computed one, at least in its
    // first two entries. Failed reads count as a mismatch; 0 means a fit and 1 none.
    if (!ReadOne(param.ullFirstSector, folder) || !ReadOne(sector, s) || memcmp(s, folder, 64) != 0) return 1;
    return IsDotFolder(s) ? 0 : 1;
}

unsigned long long CFileMethod::FindLostDirPostion(unsigned long long cluster, unsigned long long heap,
                                                   unsigned long long spc, unsigned int limit) {
    if (cluster < 2 || spc == 0) return 0;
    unsigned char s[512];
    unsigned long long at = 0;
    // The number already leads to a folder, so there is nothing to search for. 0 therefore covers
    // both this case and "not found".
    if (MulAddSector(spc, cluster - 2, heap, at) && ReadOne(at, s) && IsDotFolder(s)) return 0;
    if (cluster > 0xFFFF || limit <= 0x1FFFF) return 0;
    // Treats `cluster` as the low 16 bits of a larger number and tries the possible high halves.
    // For cluster 5 and a limit of 0x50000 these are 0x10005 to 0x40005.
    for (unsigned long long k = 1; cluster + 0x10000 * k < limit && k < limit / 0x10000; ++k) {
        const unsigned long long c = cluster + 0x10000 * k;
        if (!MulAddSector(spc, c - 2, heap, at) || !ReadOne(at, s) || !IsDotFolder(s)) continue;
        const uint32_t self = (static_cast<uint32_t>(LE16(s + 20)) << 16) | LE16(s + 26);
        // Another folder may happen to start at this sector; only one whose "." entry names
        // cluster c is accepted.
        if (self == c) return at;
    }
    return 0;
}

int CFileMethod::LostClusterFind(STParam param, _tFolderInfo& out, int type) {
    if (type == 1) {
        // The FAT16 candidates without the volume's end as a bound.
        STParam unbounded = param;
        // 0 makes FindLostFolderCluster drop its upper bound. The change is made to a copy, which
        // leaves `param` as it came.
        unbounded.ullPartitionSize = 0;
        return FindLostFolderCluster(unbounded, out, 1);
    }
    if (type != 0 || param.nFirstCluster < 2) return 1;
    unsigned char s[512];
    if (!ReadOne(param.ullFirstSector, s) || !IsDotFolder(s)) return 1;
    const uint32_t self = (static_cast<uint32_t>(LE16(s + 20)) << 16) | LE16(s + 26);
    for (unsigned long long b = 0; b < 100; ++b) {
        if (InvokeCallback(&out) == 2) return 2;
        // Tries up to 100 high halves for the folder's cluster number, beginning with the number
        // as given.
        const unsigned long long cluster = param.nFirstCluster + b * 0x10000;
        // Adding multiples of 0x10000 leaves the low half alone, so it must agree with the
        // folder's own "." entry.
        if ((self & 0xFFFF) != (cluster & 0xFFFF)) continue;
        for (unsigned k = 0; k <= 7; ++k) {
            const unsigned long long spc = 1ull << k;
            unsigned long long back = 0;
            if (__builtin_mul_overflow(spc, cluster - 2, &back) || back > param.ullFirstSector) continue;
            const unsigned long long heap = param.ullFirstSector - back;
            // Only a heap start within the first 65,536 sectors is accepted. For a folder at
            // sector 530000 with cluster 10, b = 0 leaves the heap too high at every size; b = 1
            // and 8 sectors per cluster give 530000 - 8 x 65544 = 5648.
            if (heap > 65536) continue;
            out.nSectorsPerCluster = static_cast<uint32_t>(spc);
            out.ullHeapStart = heap;
            out.ullFoundSector = param.ullFirstSector;
            out.nFound = 1;
            return 0;
        }
    }
    return 1;
}

int CFileMethod::GetLostFileExtent(const unsigned char* entry, _File_Content_Extent** out, _tFolderInfo info,
                                   int type) {
    // Null arguments and success both return 0, and with null nothing is stored, so the caller
    // should set its pointer to null beforehand.
    if (!entry || !out) return 0;
    const unsigned long long spc = info.nSectorsPerCluster;
    // An unset sector size counts as 512, which also keeps the division below from failing.
    const unsigned long long sectorSize = info.nSectorSize ? info.nSectorSize : 512;
    const unsigned long long volume = info.ullVolumeOffset / sectorSize;
    unsigned long long start = 0;
    if (type == 2) {
        const unsigned long long c = LE32(entry + 20);
        start = volume + spc * (c < 3 ? c : c - 2) + info.ullHeapStart;
    } else if (type == 1) {
        const unsigned long long c = ParseStartCluster(entry);
        start = spc * (c >= 2 ? c - 2 : 0) + volume + 32;
    } else {
        const unsigned long long c = ParseStartCluster(entry);
        const unsigned long long dir = spc * info.nDirCluster;
        const unsigned long long at = volume + spc * c;
        // Stays at 0 when the subtraction would fall below it, as the unsigned result would
        // otherwise wrap to a huge sector.
        start = at > dir ? at - dir : 0;
    }
    // A new extent is made for each call and no pointer to it is kept here, so the caller must
    // delete it.
    auto* extent = new _File_Content_Extent;
    extent->ullStartSector = start;
    extent->ullUnitCount = spc;
    extent->nUnitLength = static_cast<int32_t>(spc * sectorSize);
    extent->ullSectorInfo = sectorSize;
    *out = extent;
    return 0;
}
