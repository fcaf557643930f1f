// The VDI reader: dynamic and fixed images of format version 1.1 with 1 MiB blocks. A
// block-map entry is the block's index in the data area; 0xFFFFFFFF (not allocated) and
// 0xFFFFFFFE (zero block) read as zeros. Images with a parent are not read.
#ifndef TARNWELL_VDIDISK_H
#define TARNWELL_VDIDISK_H

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "VirtualDisk.h"

class CVdiDisk : public CVirtualDisk {
public:
    static constexpr uint32_t kSignature = 0xBEDA107F;
    static constexpr uint32_t kVersion = 0x00010001;
    static constexpr uint32_t kBlockSize = 1048576;
    static constexpr uint32_t kSectorsPerBlock = 2048;
    static constexpr unsigned kHeaderSize = 512;

    explicit CVdiDisk(std::string path);
    ~CVdiDisk() override;

    // Opens the file, checks the header and reads the block map: 0; 6 when the file
    // cannot be opened; -4098 a bad signature; -45 an unsupported header value; -27 a
    // block map larger than the file; -5 an unreadable header or block map. On failure
    // the reader is closed.
    int Open(const char* path, int mode) override;
    bool IsOpen() override;
    // count sectors from sector (sectorSize a multiple of 512, 0 meaning 512): the bytes
    // delivered; 10 when not open; -5 beyond the block map or a failed read.
    int ReadSector(unsigned long long sector, void* buffer, unsigned count, unsigned sectorSize) override;
    // Frees the block map, then closes the file.
    void CloseIO() override;

private:
    int OpenImage();

    std::vector<uint32_t> m_vecBlockMap;
    uint32_t m_nBlockSize = 0;
    uint32_t m_nSectorsPerBlock = 0;
    uint32_t m_nBlockMapSector = 0;
    uint32_t m_nDataOffset = 0;             // bytes
    unsigned char m_header[kHeaderSize] = {};
    std::mutex m_tableLock;
};

#endif
