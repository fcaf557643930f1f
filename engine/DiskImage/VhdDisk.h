// The VHD reader: fixed images (the data, then a 512-byte footer) and dynamic images (a
// footer copy at the start, a dynamic header, a block allocation table and blocks, each
// a sector bitmap followed by its data). Differencing images, which need a parent
// disk, are refused. All fields of the format are big-endian.
#ifndef TARNWELL_VHDDISK_H
#define TARNWELL_VHDDISK_H

#include <cstdint>
#include <string>
#include <vector>

#include "VirtualDisk.h"

// What an open VHD image keeps.
struct VHDContext {
    unsigned char footer[512] = {};     // as read
    int32_t nBatEntries = 0;
    std::vector<uint32_t> bat;          // host order; 0xFFFFFFFF = not allocated; empty while closed
    int64_t llBatOffset = 0;
    int64_t llFreeDataOffset = 0;       // end of the BAT or of the last block (kept, not read)
    int64_t llLastBitmapOffset = -1;
    uint32_t nBlockSize = 0;            // bytes
    uint32_t nBitmapSize = 0;           // bytes
};

class CVhdDisk : public CVirtualDisk {
public:
    static constexpr uint32_t kDiskTypeFixed = 2;
    static constexpr uint32_t kDiskTypeDynamic = 3;
    static constexpr uint32_t kDiskTypeDifferencing = 4;
    static constexpr uint32_t kUnallocated = 0xFFFFFFFF;
    // 65,535 x 255 x 255 - 1: the largest geometry accepted.
    static constexpr unsigned long long kMaxSectors = 4261413374ULL;

    explicit CVhdDisk(std::string path);
    ~CVhdDisk() override;

    // Opens the image and reads its footer, dynamic header and BAT: 0, the base open's
    // code (6), -4098 without a footer, -22 for a malformed header or table, -27 for a
    // disk too large, -45 for a differencing image. A failure leaves the reader closed.
    int Open(const char* path, int mode) override;
    // Bytes delivered (count x sectorSize); 10 when not open; -1 when the file does not
    // hold an allocated run. Unallocated blocks and sectors beyond the BAT read as zeros.
    int ReadSector(unsigned long long sector, void* buffer, unsigned count, unsigned sectorSize) override;
    // Frees the BAT, then closes the file.
    void CloseIO() override;
    int LoadPartition(ICallBack* cb) override;

    const VHDContext& GetContext() const { return m_ctx; }
    uint32_t GetDiskType() const;

    // The footer checksum: the one's complement of the byte sum of the 512 bytes with
    // the checksum field (bytes 64-67) counted as zero.
    static uint32_t FooterChecksum(const unsigned char* footer);

private:
    int OpenDynamic(long long fileLength);
    // Reads length bytes at offset of the file; true when all arrived.
    bool ReadFully(long long offset, void* buffer, unsigned long long length);

    VHDContext m_ctx;
    bool m_bFixed = false;
};

#endif
