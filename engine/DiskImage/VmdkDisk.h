// The VMDK reader: a single sparse extent, hosted ("KDMV", monolithic sparse and stream
// optimised with deflate-compressed grains) or the older "COWD" layout. Descriptor files,
// split extents and images with a parent are not read.
//
// A virtual sector is found through the extent's grain directory (L1) and one of its
// grain tables (L2). Grain tables are read on demand into a cache of 16 tables with a
// least-used replacement; the last inflated grain is kept, so that sector-by-sector
// readers inflate each compressed grain once.
#ifndef TARNWELL_VMDKDISK_H
#define TARNWELL_VMDKDISK_H

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "VirtualDisk.h"

struct VmdkExtent {
    bool bFlat = false;
    long long llFlatStartOffset = 0;
    unsigned long long ullSectors = 0;
    unsigned long long ullEndSector = 0;     // running total over the extents
    long long llL1TableOffset = 0;           // bytes
    long long llL1BackupOffset = 0;          // bytes; 0 when absent
    std::vector<uint32_t> vecL1Table;
    std::vector<uint32_t> vecL1BackupTable;
    int nL1Size = 0;                         // entries
    int nL1EntrySectors = 0;                 // L2 size x sectors per grain
    int nL2Size = 0;                         // entries
    static constexpr int kL2CacheSize = 16;
    std::vector<uint32_t> vecL2Cache;        // kL2CacheSize tables of nL2Size entries
    uint32_t aL2CacheOffset[kL2CacheSize] = {};
    uint32_t aL2CacheCounts[kL2CacheSize] = {};
    bool bCompressed = false;
    bool bHasMarkers = false;
    bool bHasZeroGrain = false;
    int nVersion = 0;
    uint32_t nSectorsPerGrain = 0;
};

struct VmdkContext {
    unsigned nSectorSize = 0;                // 512 once open
    std::vector<VmdkExtent> vecExtent;
};

class CVmdkDisk : public CVirtualDisk {
public:
    // Largest grain accepted (sectors) and largest grain table (entries): far above any
    // real image, small enough that a crafted header cannot ask for huge buffers.
    static constexpr uint32_t kMaxSectorsPerGrain = 0x8000;
    static constexpr uint32_t kMaxL2Size = 0x10000;

    explicit CVmdkDisk(std::string path);
    ~CVmdkDisk() override;

    // Opens the file and loads the extent's grain directory: 0; 6 when the file cannot
    // be opened; 12 when it is not a readable sparse extent (the reader is closed, and
    // the reason is logged and kept in GetLastOpenError).
    int Open(const char* path, int mode) override;
    bool IsOpen() override;
    // count sectors from sector (sectorSize a multiple of 512, 0 meaning 512): the bytes
    // delivered; 10 when not open; -5 beyond the extents or a failed grain read; -22 a
    // compressed grain that does not inflate.
    int ReadSector(unsigned long long sector, void* buffer, unsigned count, unsigned sectorSize) override;
    // Frees the extents and their tables, then closes the file.
    void CloseIO() override;

    // Why the last Open failed: -5, -22, -27, -45, -4098, or 12 for a descriptor file.
    int GetLastOpenError() const { return m_nLastOpenError; }

private:
    int OpenSparse();
    int OpenHosted();
    int OpenCowd();
    // Reads the extent's L1 tables and allocates its L2 cache, then appends it.
    int LoadExtent(VmdkExtent& extent);
    // The grain's byte offset in the file, 0 when not allocated, -1 when its grain
    // table cannot be read.
    long long FindGrain(VmdkExtent& extent, unsigned long long sectorInExtent);
    int ReadGrain(VmdkExtent& extent, long long grainOffset, unsigned inGrainSector,
                  unsigned sectors, unsigned char* out);
    void FreeTables();

    VmdkContext m_context;
    size_t m_nLastExtent = 0;
    int m_nLastOpenError = 0;
    // The last inflated grain (file offset, -1 when none).
    long long m_llInflatedOffset = -1;
    std::vector<unsigned char> m_vecInflated;
    std::vector<unsigned char> m_vecCompressed;
    // Guards the tables and caches; taken before the file's own lock.
    std::recursive_mutex m_tableLock;
};

#endif
