// The Parallels disk-image reader ("WithoutFreeSpace" images, version 2).
//
// The file starts with a 64-byte little-endian header: magic (16 bytes), version (u32 at
// 16), heads (u32 at 20), cylinders (u32 at 24), sectors per block (u32 at 28), catalog
// entries (u32 at 32) and the virtual sector count (u32 at 36). The block catalog
// follows at byte 64: one u32 per block, the 512-byte sector of the file where the block
// starts, 0 for a block that was never written. Unwritten blocks, and blocks beyond the
// catalog, read as zeros.
//
// Images with the other magic ("WithouFreSpacExt", whose catalog counts in blocks) and
// other versions are refused with -4098; the format recognition does not take them for
// Parallels images either.
#ifndef TARNWELL_HDDDISK_H
#define TARNWELL_HDDDISK_H

#include <cstdint>
#include <memory>
#include <string>

#include "VirtualDisk.h"

// The block map of an open Parallels image.
struct ParallelsContext {
    const uint32_t* pCatalog = nullptr;   // null while closed
    uint32_t nCatalogEntries = 0;
    int32_t nSectorsPerBlock = 0;
};

class CHddDisk : public CVirtualDisk {
public:
    static constexpr unsigned kHeaderBytes = 64;
    static constexpr uint32_t kVersion = 2;

    explicit CHddDisk(std::string path);
    ~CHddDisk() override;

    // The base listing of the partitions inside the image.
    int LoadPartition(ICallBack* cb) override;
    // Opens the image (path, or the stored path when null) and loads the catalog: 0, 6
    // when the file does not open, -4098 for a header that is not a version-2
    // "WithoutFreeSpace" one, -22 for zero sectors per block, -27 for a block or a
    // catalog too large for the file, or the read's error. On failure the reader is
    // closed.
    int Open(const char* path, int mode) override;
    // Open and the catalog loaded.
    bool IsOpen() override;
    // Reads count sectors of sectorSize bytes (0 means 512) at sector through the
    // catalog: the bytes delivered, 10 when not open, -1 when an allocated block's data
    // cannot be read whole from the file.
    int ReadSector(unsigned long long sector, void* buffer, unsigned count, unsigned sectorSize) override;
    // Frees the catalog, then closes the file.
    void CloseIO() override;

    ParallelsContext GetParallelsContext() const;

private:
    void FreeCatalog();

    std::unique_ptr<uint32_t[]> m_pCatalog;
    uint32_t m_nCatalogEntries = 0;
    int32_t m_nSectorsPerBlock = 0;
    // Whether a read past the catalog has been logged since the last open.
    bool m_bLoggedBeyondCatalog = false;
};

#endif
