// The VHDX reader (images without a parent). The file starts with its identifier, two
// 4 KiB headers (the valid one with the larger sequence number is current) and a region
// table naming the block allocation table (BAT) and the metadata region; the metadata
// gives the block size, the virtual size and the sector sizes. BAT entries map each
// payload block (in 1 MiB units of the file); every chunk-ratio payload entries are
// followed by one sector-bitmap entry, which only differencing images use. The log is
// not replayed. All fields are little-endian; headers and the region table carry a
// CRC-32C.
#ifndef TARNWELL_VHDXDISK_H
#define TARNWELL_VHDXDISK_H

#include <cstdint>
#include <string>
#include <vector>

#include "VirtualDisk.h"

// A metadata item as the metadata table lists it.
struct VHDXMetadataItem {
    uint32_t nOffset = 0;   // within the metadata region
    uint32_t nLength = 0;
    uint32_t nFlags = 0;
};

struct VHDXRegion {
    uint64_t llOffset = 0;   // in the file
    uint32_t nLength = 0;
};

// What an open VHDX image keeps.
struct VHDXContext {
    enum ENItem : int {
        ITEM_FILE_PARAMETERS = 0,
        ITEM_VIRTUAL_DISK_SIZE,
        ITEM_PAGE83_DATA,
        ITEM_LOGICAL_SECTOR_SIZE,
        ITEM_PHYSICAL_SECTOR_SIZE,
        ITEM_PARENT_LOCATOR,
        ITEM_COUNT,
    };

    int nCurrentHeader = 0;                 // 0 or 1
    unsigned char headers[2][80] = {};      // the leading bytes of each header copy
    VHDXRegion batRegion;
    VHDXRegion metadataRegion;
    uint64_t llMetadataSignature = 0;       // metadata-table header
    uint16_t nMetadataEntries = 0;
    VHDXMetadataItem items[ITEM_COUNT];
    uint32_t nPresentItems = 0;             // bit (1 << ENItem) per item found
    uint32_t nBlockSize = 0;
    uint32_t nFileParameterFlags = 0;       // bit 1: has a parent
    uint64_t llVirtualDiskSize = 0;
    uint32_t nLogicalSectorSize = 0;
    uint32_t nPhysicalSectorSize = 0;
    uint32_t nSectorsPerBlock = 0;
    uint64_t llChunkRatio = 0;
    int nBlockSizeBits = 0;                 // base-2 logarithms of the three above
    int nSectorsPerBlockBits = 0;
    int nChunkRatioBits = 0;
    uint64_t llBatEntries = 0;
    std::vector<uint64_t> bat;              // empty while closed
    uint64_t llBatOffset = 0;
};

class CVhdxDisk : public CVirtualDisk {
public:
    static constexpr uint32_t kHasParent = 2;
    // BAT entry states.
    static constexpr unsigned kBlockNotPresent = 0;
    static constexpr unsigned kBlockUndefined = 1;
    static constexpr unsigned kBlockZero = 2;
    static constexpr unsigned kBlockUnmapped = 3;
    static constexpr unsigned kBlockUnmappedOld = 5;
    static constexpr unsigned kBlockFullyPresent = 6;

    explicit CVhdxDisk(std::string path);
    ~CVhdxDisk() override;

    // Opens the image, chooses the current header and reads the region table, the
    // metadata and the BAT: 0, the base open's code (6), -22 for a malformed header,
    // table or item, -45 for a parent or an unknown required region or item. A failure
    // leaves the reader closed.
    int Open(const char* path, int mode) override;
    // Bytes delivered (count x sectorSize, addressed in bytes of sector x sectorSize);
    // 10 when not open; -45 for an image with a parent; -5 for a block in a state that
    // is not read; -1 when the file does not hold a present block's run. Blocks not
    // present, zero or unmapped, and sectors past the virtual size, read as zeros.
    int ReadSector(unsigned long long sector, void* buffer, unsigned count, unsigned sectorSize) override;
    // Frees the BAT, then closes the file.
    void CloseIO() override;
    int LoadPartition(ICallBack* cb) override;

    const VHDXContext& GetContext() const { return m_ctx; }

private:
    int OpenImage();
    int ReadHeaders();
    int ReadRegionTable(long long fileLength);
    int ReadMetadata(long long fileLength);
    int ReadBat();
    // Reads length bytes at offset of the file; true when all arrived.
    bool ReadFully(long long offset, void* buffer, unsigned long long length);
    // The value of a metadata item: at least need bytes of it, inside the region.
    bool ReadItem(int item, unsigned char* out, unsigned need);

    VHDXContext m_ctx;
};

#endif
