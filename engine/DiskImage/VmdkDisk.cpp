/*
 * Reads virtual sectors out of a sparse VMDK extent. Open goes through OpenSparse, which picks a
 * header parser by the first four bytes; the parser checks the geometry, fills a VmdkExtent and
 * gives it to LoadExtent, which loads the grain directory and appends the extent to m_context.
 * ReadSector then cuts a request into runs inside one grain, asks FindGrain where the grain lies,
 * and fills zeros, reads the file directly or goes through ReadGrain to inflate. The grain table
 * cache, the last inflated grain and the last extent index are shared state that reads change too,
 * so even a read holds m_tableLock throughout.
 */
#include "VmdkDisk.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "ByteOrder.h"
#include "Logger.h"

namespace {

const char kUnit[] = "VmdkDisk";

// Open's answer whenever the sparse extent cannot be read.
constexpr int kSparseOpenFailed = 12;
constexpr unsigned kSector = 512;
constexpr unsigned long long kDirectoryAtEnd = ~0ULL;
// Three sectors: a marker at byte 0, a copy of the header at 512 and a sector starting with zeros
// at 1024.
constexpr unsigned kFooterBytes = 1536;
constexpr uint32_t kMarkerFooter = 3;
constexpr uint32_t kFlagRedundantTable = 1u << 1;
constexpr uint32_t kFlagZeroGrain = 1u << 2;
constexpr uint32_t kFlagMarkers = 1u << 17;
constexpr unsigned kMarkerHeader = 12;   // LBA (u64) and compressed size (u32)
// COWD extents have fixed grain tables of 4,096 entries.
constexpr int kCowdL2Size = 4096;

// v & (v - 1) clears the lowest set bit: 128 & 127 is 0, while 96 & 95 leaves 64. Zero would pass
// that test, so it is excluded by itself.
bool IsPowerOfTwo(unsigned long long v) { return v != 0 && (v & (v - 1)) == 0; }

}  // namespace

CVmdkDisk::CVmdkDisk(std::string path) : CVirtualDisk(std::move(path)) { m_bFormatSized = true; }

// The tables must go here: once the base destructor runs, a virtual CloseIO can no longer reach
// this class.
CVmdkDisk::~CVmdkDisk() { CVmdkDisk::CloseIO(); }

// Stays false while Open is still parsing, because the extent is appended only as the last step of
// LoadExtent.
bool CVmdkDisk::IsOpen() {
    std::lock_guard<std::recursive_mutex> guard(m_tableLock);
    return CVirtualDisk::IsOpen() && !m_context.vecExtent.empty();
}

void CVmdkDisk::FreeTables() {
    m_context.vecExtent.clear();
    m_context.vecExtent.shrink_to_fit();
    m_context.nSectorSize = 0;
    m_nLastExtent = 0;
    // Grains are cached by file offset alone, so a value kept here could serve the previous
    // image's data for the next one.
    m_llInflatedOffset = -1;
    // Swapping with an empty temporary releases the memory, which clear() would keep as capacity.
    std::vector<unsigned char>().swap(m_vecInflated);
    std::vector<unsigned char>().swap(m_vecCompressed);
    m_ullSectorCount = 0;
}

void CVmdkDisk::CloseIO() {
    // Open calls this with the lock already held, which is why the mutex is recursive.
    std::lock_guard<std::recursive_mutex> guard(m_tableLock);
    FreeTables();
    CVirtualDisk::CloseIO();
}

int CVmdkDisk::Open(const char* path, int mode) {
    std::lock_guard<std::recursive_mutex> guard(m_tableLock);
    // An image that was open before is dropped even if the new one then fails to open.
    CloseIO();
    // Stays 0 when the base Open fails, so a non-zero result with a last error of 0 points at the
    // file and not at its format.
    m_nLastOpenError = 0;
    int result = CVirtualDisk::Open(path, mode);
    if (result != 0) return result;
    result = OpenSparse();
    if (result != 0) {
        // The caller only gets kSparseOpenFailed; the precise reason survives here, as CloseIO
        // does not reset it.
        m_nLastOpenError = result;
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "open sparse extent failed:%d %s\n", result,
               path ? path : m_strImagePath.c_str());
        CloseIO();
        return kSparseOpenFailed;
    }
    m_context.nSectorSize = kSector;
    m_ullSectorCount = m_context.vecExtent.back().ullEndSector;
    return 0;
}

int CVmdkDisk::OpenSparse() {
    unsigned char magic[4] = {};
    if (Read(0, magic, sizeof(magic), kSector) != static_cast<int>(sizeof(magic))) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "magic unreadable\n");
        return TW_ERR_IO;
    }
    if (memcmp(magic, "KDMV", 4) == 0) return OpenHosted();
    if (memcmp(magic, "COWD", 4) == 0) return OpenCowd();
    TW_LOG(LOG_LEVEL_ERROR, kUnit, "not a sparse extent: magic %02x%02x%02x%02x\n", magic[0],
           magic[1], magic[2], magic[3]);
    return TW_ERR_BAD_MAGIC;
}

int CVmdkDisk::OpenCowd() {
    unsigned char h[44] = {};
    // Read to h + 4 so that indexes into h equal file offsets; OpenSparse has already checked the
    // first four bytes.
    if (Read(4, h + 4, 40, kSector) != 40) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "COWD header unreadable\n");
        return TW_ERR_IO;
    }
    const uint32_t sectors = LE32(h + 12);
    const uint32_t granularity = LE32(h + 16);
    const uint32_t directory = LE32(h + 20);
    const uint32_t entries = LE32(h + 24);
    // The cap also keeps nL1EntrySectors within int: 4,096 x 32,768 is 134,217,728.
    if (!IsPowerOfTwo(granularity) || granularity > kMaxSectorsPerGrain) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "bad grain size %u\n", granularity);
        return TW_ERR_MALFORMED;
    }
    // ReadTable needs entries x 4 bytes to fit an int: the limit of 536,870,911 entries gives
    // 2,147,483,644 bytes.
    if (entries > static_cast<uint32_t>(INT_MAX / 4)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "grain directory of %u entries too large\n", entries);
        return TW_ERR_TOO_LARGE;
    }
    // The fields not set here keep their defaults: no backup directory, no compression, no markers
    // and no zero-grain entries, so ReadSector reads these grains directly.
    VmdkExtent extent;
    extent.ullSectors = sectors;
    extent.llL1TableOffset = static_cast<long long>(directory) * kSector;
    extent.nL1Size = static_cast<int>(entries);
    extent.nL2Size = kCowdL2Size;
    extent.nSectorsPerGrain = granularity;
    extent.nL1EntrySectors = kCowdL2Size * static_cast<int>(granularity);
    return LoadExtent(extent);
}

int CVmdkDisk::OpenHosted() {
    // 4 + 75 bytes reach just past the 16-bit algorithm field at 77. The array is a full sector so
    // that the footer's copy can replace it whole.
    unsigned char h[512] = {};
    memcpy(h, "KDMV", 4);
    if (Read(4, h + 4, 75, kSector) != 75) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "header unreadable\n");
        return TW_ERR_IO;
    }
    if (LE64(h + 12) == 0 && LE64(h + 28) != 0) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "descriptor file without data, unsupported\n");
        return kSparseOpenFailed;
    }
    if (LE64(h + 56) == kDirectoryAtEnd) {
        // Stream optimised: the footer's copy of the header holds the directory.
        const long long length = GetFileLength();
        // The footer plus at least the front header's sector, 2,048 bytes in all. The limit is
        // cast to signed so that a negative length fails here too, instead of turning into a huge
        // unsigned one.
        if (length < static_cast<long long>(kFooterBytes + kSector)) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "bad footer: file of %lld bytes\n", length);
            return TW_ERR_MALFORMED;
        }
        unsigned char f[kFooterBytes];
        if (Read(length - kFooterBytes, f, kFooterBytes, kSector) != static_cast<int>(kFooterBytes)) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "footer unreadable\n");
            return TW_ERR_IO;
        }
        static const unsigned char kZero[16] = {};
        if (LE32(f + 8) != 0 || LE32(f + 12) != kMarkerFooter || memcmp(f + 512, "KDMV", 4) != 0 ||
            memcmp(f + 1024, kZero, sizeof(kZero)) != 0) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "bad footer\n");
            return TW_ERR_MALFORMED;
        }
        // From here on every field, not just the directory, comes from the footer's copy.
        memcpy(h, f + 512, sizeof(h));
        if (LE64(h + 56) == kDirectoryAtEnd) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "bad footer: no grain directory\n");
            return TW_ERR_MALFORMED;
        }
    }
    const uint32_t version = LE32(h + 4);
    const uint32_t flags = LE32(h + 8);
    const uint64_t capacity = LE64(h + 12);
    const uint64_t grain = LE64(h + 20);
    const uint32_t tableEntries = LE32(h + 44);
    const uint64_t redundant = LE64(h + 48);
    const uint64_t directory = LE64(h + 56);
    const uint16_t algorithm = LE16(h + 77);
    // Version 3 marks stream-optimised extents (deflated grains with markers); any other
    // extent of version 3 or above is refused.
    const bool streamOptimised = algorithm == 1 && (flags & kFlagMarkers) != 0;
    if (version > 3 || (version == 3 && !streamOptimised)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "unsupported version %u\n", version);
        return TW_ERR_UNSUPPORTED;
    }
    // Must come before the divisions by perEntry, which a zero in either field would make zero.
    if (grain == 0 || tableEntries == 0) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "zero grain geometry: grain %llu, table %u\n",
               static_cast<unsigned long long>(grain), tableEntries);
        return TW_ERR_MALFORMED;
    }
    // These limits bound the buffers: a grain is at most 16 MiB, so ReadGrain reads at most 32
    // MiB, and a table is at most 256 KiB, so the 16 cached ones take at most 4 MiB.
    if (!IsPowerOfTwo(grain) || grain > kMaxSectorsPerGrain || tableEntries > kMaxL2Size) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "bad grain geometry: grain %llu, table %u\n",
               static_cast<unsigned long long>(grain), tableEntries);
        return TW_ERR_MALFORMED;
    }
    if (algorithm > 1) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "unsupported compression %u\n", algorithm);
        return TW_ERR_UNSUPPORTED;
    }
    // At most 2^15 x 2^16 sectors per directory entry: the product fits 64 bits.
    const uint64_t perEntry = grain * tableEntries;
    // Rounds up without adding to capacity, which could wrap. With 128-sector grains and 512-entry
    // tables an entry covers 65,536 sectors, so 100,000 sectors need 1 + 1 = 2 entries.
    const uint64_t l1Size = capacity / perEntry + (capacity % perEntry != 0);
    // Both geometry maxima together give 2^31, one more than an int holds, so perEntry still needs
    // its own check. The sector limits keep the multiplications by kSector below from overflowing.
    if (perEntry > static_cast<uint64_t>(INT_MAX) || l1Size > static_cast<uint64_t>(INT_MAX / 4) ||
        directory > static_cast<uint64_t>(LLONG_MAX / kSector) ||
        redundant > static_cast<uint64_t>(LLONG_MAX / kSector)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "grain directory too large: %llu entries at sector %llu\n",
               static_cast<unsigned long long>(l1Size), static_cast<unsigned long long>(directory));
        return TW_ERR_TOO_LARGE;
    }
    VmdkExtent extent;
    extent.ullSectors = capacity;
    extent.llL1TableOffset = static_cast<long long>(directory) * kSector;
    // 0 tells LoadExtent that there is no second directory to read.
    extent.llL1BackupOffset =
        (flags & kFlagRedundantTable) ? static_cast<long long>(redundant) * kSector : 0;
    extent.nL1Size = static_cast<int>(l1Size);
    extent.nL2Size = static_cast<int>(tableEntries);
    extent.nSectorsPerGrain = static_cast<uint32_t>(grain);
    extent.nL1EntrySectors = static_cast<int>(perEntry);
    extent.bCompressed = algorithm == 1;
    extent.bHasMarkers = (flags & kFlagMarkers) != 0;
    extent.bHasZeroGrain = (flags & kFlagZeroGrain) != 0;
    extent.nVersion = static_cast<int>(version);
    return LoadExtent(extent);
}

namespace {

// Reads entries x 4 bytes at offset into table; 0, -27 beyond the file, -5 unreadable.
int ReadTable(CVirtualDisk& disk, long long offset, int entries, std::vector<uint32_t>& table) {
    const long long length = disk.GetFileLength();
    const long long bytes = static_cast<long long>(entries) * 4;
    // The order matters: once offset <= length is known, length - offset cannot be negative, and
    // no sum of offset and bytes is formed that could overflow.
    if (offset < 0 || length < 0 || offset > length || bytes > length - offset) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "grain directory at %lld (%lld bytes) beyond the file\n",
               offset, bytes);
        return TW_ERR_TOO_LARGE;
    }
    std::vector<unsigned char> raw(static_cast<size_t>(bytes));
    // With no entries nothing is read and the table ends up empty, which counts as success.
    if (bytes && disk.Read(offset, raw.data(), static_cast<unsigned>(bytes), kSector) !=
                     static_cast<int>(bytes)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "grain directory at %lld unreadable\n", offset);
        return TW_ERR_IO;
    }
    table.resize(static_cast<size_t>(entries));
    for (int i = 0; i < entries; ++i) table[static_cast<size_t>(i)] = LE32(raw.data() + 4 * i);
    return 0;
}

}  // namespace

// Nothing is appended unless every step succeeds, so a failure leaves m_context as it was. A
// backup directory that is announced but cannot be read fails the load as well.
int CVmdkDisk::LoadExtent(VmdkExtent& extent) {
    int result = ReadTable(*this, extent.llL1TableOffset, extent.nL1Size, extent.vecL1Table);
    if (result == 0 && extent.llL1BackupOffset != 0)
        result = ReadTable(*this, extent.llL1BackupOffset, extent.nL1Size, extent.vecL1BackupTable);
    if (result != 0) return result;   // the extent and its tables go with it
    // One flat array in which slot i starts at i x nL2Size; 512-entry tables make it 8,192
    // entries.
    extent.vecL2Cache.assign(static_cast<size_t>(VmdkExtent::kL2CacheSize) *
                                 static_cast<size_t>(extent.nL2Size), 0);
    const unsigned long long previous =
        m_context.vecExtent.empty() ? 0 : m_context.vecExtent.back().ullEndSector;
    // Tested by subtraction before the addition, so that the running total cannot wrap.
    if (extent.ullSectors > ~0ULL - previous) return TW_ERR_TOO_LARGE;
    extent.ullEndSector = previous + extent.ullSectors;
    m_context.vecExtent.push_back(std::move(extent));
    return 0;
}

// With 128-sector grains and 512-entry tables, sector 70,000 falls under directory entry 1 (65,536
// sectors each); its grain number is 546, which is entry 34 of that table. A result of 0 makes the
// caller deliver zeros. The caller holds m_tableLock, since the cache changes here.
long long CVmdkDisk::FindGrain(VmdkExtent& extent, unsigned long long sectorInExtent) {
    const unsigned long long l1Index = sectorInExtent / static_cast<unsigned>(extent.nL1EntrySectors);
    if (l1Index >= static_cast<unsigned long long>(extent.nL1Size)) return 0;
    const uint32_t l2Sector = extent.vecL1Table[static_cast<size_t>(l1Index)];
    // Besides meaning that the whole range is unallocated, 0 marks an empty cache slot, so looking
    // it up would match a slot that holds no table.
    if (l2Sector == 0) return 0;
    const size_t l2Size = static_cast<size_t>(extent.nL2Size);
    int slot = -1;
    for (int i = 0; i < VmdkExtent::kL2CacheSize; ++i) {
        if (extent.aL2CacheOffset[i] == l2Sector) {
            slot = i;
            break;
        }
    }
    if (slot >= 0) {
        // Halving all the counts keeps their order roughly intact; letting this one wrap to 0
        // would make the busiest table the next to be replaced.
        if (extent.aL2CacheCounts[slot] == UINT32_MAX)
            for (uint32_t& count : extent.aL2CacheCounts) count >>= 1;
        ++extent.aL2CacheCounts[slot];
    } else {
        // The lowest count loses, and the lowest slot among equals. Unused slots start at 0 and a
        // loaded table at 1, so the cache first fills from slot 0 upwards.
        slot = 0;
        for (int i = 1; i < VmdkExtent::kL2CacheSize; ++i)
            if (extent.aL2CacheCounts[i] < extent.aL2CacheCounts[slot]) slot = i;
        const long long at = static_cast<long long>(l2Sector) * kSector;
        std::vector<unsigned char> raw(l2Size * 4);
        // The slot counts as empty until the new table is completely in place. After a failed read
        // it stays free, and the next look-up of that table tries the file again.
        extent.aL2CacheOffset[slot] = 0;
        extent.aL2CacheCounts[slot] = 0;
        if (Read(at, raw.data(), static_cast<unsigned>(raw.size()), kSector) !=
            static_cast<int>(raw.size())) {
            // An unreadable grain table leaves its grains unallocated.
            TW_LOG(LOG_LEVEL_WARN, kUnit, "grain table at %lld unreadable\n", at);
            return 0;
        }
        uint32_t* table = extent.vecL2Cache.data() + static_cast<size_t>(slot) * l2Size;
        for (size_t i = 0; i < l2Size; ++i) table[i] = LE32(raw.data() + 4 * i);
        extent.aL2CacheOffset[slot] = l2Sector;
        extent.aL2CacheCounts[slot] = 1;
    }
    const uint32_t* table = extent.vecL2Cache.data() + static_cast<size_t>(slot) * l2Size;
    const uint32_t entry = table[(sectorInExtent / extent.nSectorsPerGrain) % l2Size];
    // Entry 1 stands for a grain of zeros only if the header's flag says so; otherwise it is an
    // ordinary sector number.
    if (entry == 0 || (entry == 1 && extent.bHasZeroGrain)) return 0;
    // Widened before multiplying: entry 10,000,000 lies at byte 5,120,000,000, beyond 32 bits.
    return static_cast<long long>(entry) * kSector;
}

int CVmdkDisk::ReadGrain(VmdkExtent& extent, long long grainOffset, unsigned inGrainSector,
                         unsigned sectors, unsigned char* out) {
    const size_t grainBytes = static_cast<size_t>(extent.nSectorsPerGrain) * kSector;
    const size_t need = (static_cast<size_t>(inGrainSector) + sectors) * kSector;
    // The size test matters for a grain that inflated short: it may satisfy one request and still
    // be too small for a later one that reaches further.
    if (m_llInflatedOffset != grainOffset || m_vecInflated.size() < need) {
        // Cleared before the buffers are touched, so that a failure below cannot leave the old
        // offset naming overwritten data.
        m_llInflatedOffset = -1;
        // Incompressible data deflates to a little more than a grain: two grains are read.
        const size_t bufBytes = 2 * grainBytes;
        m_vecCompressed.resize(bufBytes);
        // A short read is accepted, since a grain near the end of the file has less than two
        // grains of bytes after it.
        const int got = Read(grainOffset, m_vecCompressed.data(), static_cast<unsigned>(bufBytes), kSector);
        if (got <= 0 || static_cast<size_t>(got) > bufBytes) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "compressed grain at %lld unreadable\n", grainOffset);
            return TW_ERR_IO;
        }
        const unsigned char* data = m_vecCompressed.data();
        size_t available = static_cast<size_t>(got);
        // Without markers the compressed size is not known, so up to one grain of bytes is
        // offered; uncompress stops where the zlib stream ends.
        size_t length = std::min(grainBytes, available);
        if (extent.bHasMarkers) {
            if (available < kMarkerHeader) {
                TW_LOG(LOG_LEVEL_ERROR, kUnit, "compressed grain at %lld unreadable\n", grainOffset);
                return TW_ERR_IO;
            }
            // The size is at byte 8 of the marker and the data follows at byte 12. For a 64 KiB
            // grain, 131,072 bytes read leave 131,060 that the size may claim.
            length = LE32(data + 8);
            data += kMarkerHeader;
            available -= kMarkerHeader;
        }
        // The compressed size stays within what was read: the grain's two-grain window
        // and the end of the file.
        if (length == 0 || length > available) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "compressed grain at %lld: bad size %zu (%zu available)\n",
                   grainOffset, length, available);
            return TW_ERR_MALFORMED;
        }
        // Room for exactly one grain: a stream that inflates to more makes uncompress fail.
        m_vecInflated.resize(grainBytes);
        uLongf inflated = static_cast<uLongf>(grainBytes);
        const int rc = uncompress(m_vecInflated.data(), &inflated, data, static_cast<uLong>(length));
        if (rc != Z_OK) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "compressed grain at %lld does not inflate: %d\n",
                   grainOffset, rc);
            return TW_ERR_MALFORMED;
        }
        // Cut to what was really produced, so that the check below and later cache hits compare
        // against real data.
        m_vecInflated.resize(static_cast<size_t>(inflated));
        if (m_vecInflated.size() < need) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "compressed grain at %lld inflates to %zu bytes only\n",
                   grainOffset, m_vecInflated.size());
            return TW_ERR_MALFORMED;
        }
        m_llInflatedOffset = grainOffset;
    }
    memcpy(out, m_vecInflated.data() + static_cast<size_t>(inGrainSector) * kSector,
           static_cast<size_t>(sectors) * kSector);
    return 0;
}

int CVmdkDisk::ReadSector(unsigned long long sector, void* buffer, unsigned count,
                          unsigned sectorSize) {
    std::lock_guard<std::recursive_mutex> guard(m_tableLock);
    if (!IsOpen()) return TW_ERR_IMAGE_NOT_OPEN;
    if (count == 0) return 0;
    unsigned long long first = 0, remaining = 0;
    if (!SectorSpan(kUnit, sector, buffer, count, sectorSize, &first, &remaining)) return TW_ERR_IO;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    unsigned long long s = first;
    int delivered = 0;
    RunTally tally;
    // Each pass handles one run inside a single grain. With 128-sector grains, 20 sectors from
    // sector 120 take two passes, of 8 and 12. A failure ends the whole request with an error,
    // though earlier runs have already been written to buffer.
    while (remaining > 0) {
        // The extent holding s, searching on from the last one used.
        const size_t extents = m_context.vecExtent.size();
        size_t index = extents;
        for (size_t k = 0; k < extents; ++k) {
            const size_t i = (m_nLastExtent + k) % extents;
            const VmdkExtent& e = m_context.vecExtent[i];
            // An extent covers its start up to but not including ullEndSector, so one with no
            // sectors never matches.
            if (s < e.ullEndSector && s >= e.ullEndSector - e.ullSectors) {
                index = i;
                break;
            }
        }
        if (index == extents) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "sector %llu beyond the extents (%llu sectors)\n", s,
                   m_ullSectorCount);
            return TW_ERR_IO;
        }
        m_nLastExtent = index;
        VmdkExtent& extent = m_context.vecExtent[index];
        const unsigned long long within = s - (extent.ullEndSector - extent.ullSectors);
        const unsigned inGrain = static_cast<unsigned>(within % extent.nSectorsPerGrain);
        unsigned long long run64 = std::min<unsigned long long>(remaining, extent.nSectorsPerGrain - inGrain);
        // The last grain may reach past the extent: with 100 sectors and a grain of 128, a run
        // from sector 96 stops after 4.
        run64 = std::min(run64, extent.ullEndSector - s);
        const unsigned run = static_cast<unsigned>(run64);
        const size_t bytes = static_cast<size_t>(run) * kSector;
        const long long grain = FindGrain(extent, within);
        // Unallocated grains, zero grains and sectors past the end of the directory all arrive
        // here as 0.
        if (grain == 0) {
            memset(out, 0, bytes);
            tally.data = true;
        } else if (!extent.bCompressed) {
            // An uncompressed grain is stored as it is, so the run can be read from its middle; a
            // compressed one has to be inflated from its start, hence ReadGrain.
            const long long at = grain + static_cast<long long>(inGrain) * kSector;
            if (!ReadRun(at, out, static_cast<unsigned>(bytes), &tally)) {
                TW_LOG(LOG_LEVEL_ERROR, kUnit, "grain at %lld unreadable (sector %llu)\n", grain, s);
                return TW_ERR_IO;
            }
        } else {
            const int result = ReadGrain(extent, grain, inGrain, run, out);
            if (result != 0) return result;
            tally.data = true;
        }
        out += bytes;
        delivered += static_cast<int>(bytes);
        s += run;
        remaining -= run;
    }
    return tally.Result(static_cast<unsigned long long>(delivered));
}
