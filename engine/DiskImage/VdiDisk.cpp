/*
 * Reads a VDI image whose blocks are found through a block map held in memory. Open closes any
 * earlier image, opens the file through the base class and lets OpenImage check the header and
 * load the map; a failure there closes the file again. OpenImage does its file reads without the
 * table lock and takes it only to fill the members. ReadSector looks up each block in the map,
 * giving zeros for blocks without data and file bytes for the others. An empty map means closed,
 * and m_tableLock guards the map and its sizes in IsOpen, CloseIO, OpenImage and ReadSector.
 */
#include "VdiDisk.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "ByteOrder.h"
#include "Logger.h"

namespace {

const char kUnit[] = "VdiDisk";
constexpr unsigned kSector = 512;
// Block map entries from here up (0xFFFFFFFE zero, 0xFFFFFFFF free) have no data: they read as zeros.
constexpr uint32_t kBlockZero = 0xFFFFFFFE;

bool IsZero(const unsigned char* p, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (p[i]) return false;
    return true;
}

}  // namespace

CVdiDisk::CVdiDisk(std::string path) : CVirtualDisk(std::move(path)) { m_bFormatSized = true; }

// A virtual call made from the base destructor would not reach this class, so its own CloseIO is
// run here by name.
CVdiDisk::~CVdiDisk() { CVdiDisk::CloseIO(); }

// Takes m_tableLock, which is not recursive, so code already holding the lock must not call this.
// ReadSector repeats the test inline for that reason.
bool CVdiDisk::IsOpen() {
    std::lock_guard<std::mutex> guard(m_tableLock);
    return CVirtualDisk::IsOpen() && !m_vecBlockMap.empty();
}

void CVdiDisk::CloseIO() {
    {
        std::lock_guard<std::mutex> guard(m_tableLock);
        // Swapping with an empty vector releases the map's memory, which clear() need not do.
        std::vector<uint32_t>().swap(m_vecBlockMap);
        m_nBlockSize = 0;
        m_nSectorsPerBlock = 0;
        m_ullSectorCount = 0;
    }
    // The table lock is released before the base class closes the file, so it is not held across
    // that call.
    CVirtualDisk::CloseIO();
}

int CVdiDisk::Open(const char* path, int mode) {
    CloseIO();
    int result = CVirtualDisk::Open(path, mode);
    if (result != 0) return result;
    result = OpenImage();
    if (result != 0) CloseIO();
    return result;
}

// Returns 0 or an error and leaves closing the file to Open. The members are written after the
// last check, so a refused header leaves the map empty.
int CVdiDisk::OpenImage() {
    unsigned char h[kHeaderSize] = {};
    if (Read(0, h, kHeaderSize, kSector) != static_cast<int>(kHeaderSize)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "header unreadable\n");
        return TW_ERR_IO;
    }
    const uint32_t signature = LE32(h + 64);
    const uint32_t version = LE32(h + 68);
    const uint32_t mapOffset = LE32(h + 340);
    const uint32_t dataOffset = LE32(h + 344);
    const uint32_t sectorSize = LE32(h + 360);
    const uint64_t diskSizeRaw = LE64(h + 368);
    const uint32_t blockSize = LE32(h + 376);
    const uint32_t blockExtra = LE32(h + 380);
    const uint32_t blocks = LE32(h + 384);
    // Rounding up adds 511, so sizes within 511 of the 64-bit maximum are refused before they can
    // wrap to a small number.
    if (diskSizeRaw > ~0ULL - (kSector - 1)) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "unsupported disk size %llu B\n\n",
               static_cast<unsigned long long>(diskSizeRaw));
        return TW_ERR_UNSUPPORTED;
    }
    // A size that is not a whole number of sectors is rounded up: 1000 bytes become 1024, or 2
    // sectors.
    const uint64_t diskSize = (diskSizeRaw + kSector - 1) / kSector * kSector;
    if (signature != kSignature) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "bad vdi signature %08x\n\n", signature);
        return TW_ERR_BAD_MAGIC;
    }
    if (version != kVersion) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "unsupported version %u.%u\n\n", version >> 16, version & 0xFFFF);
        return TW_ERR_UNSUPPORTED;
    }
    if (mapOffset % kSector != 0) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "unsupported block map offset 0x%x B\n\n", mapOffset);
        return TW_ERR_UNSUPPORTED;
    }
    if (dataOffset % kSector != 0) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "unsupported data offset 0x%x B\n\n", dataOffset);
        return TW_ERR_UNSUPPORTED;
    }
    if (sectorSize != kSector) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "unsupported sector size %u B\n\n", sectorSize);
        return TW_ERR_UNSUPPORTED;
    }
    if (blockSize != kBlockSize) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "unsupported block size %u B\n\n", blockSize);
        return TW_ERR_UNSUPPORTED;
    }
    // Extra data before each block would move every block: not read.
    if (blockExtra != 0) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "unsupported block extra data %u B\n\n", blockExtra);
        return TW_ERR_UNSUPPORTED;
    }
    // The product is formed in 64 bits, as a 32-bit one could wrap. Spare blocks are accepted; too
    // few would leave the end of the disk without map entries.
    if (static_cast<uint64_t>(blocks) * kBlockSize < diskSize) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "%u blocks hold less than the disk size %llu B\n\n", blocks,
               static_cast<unsigned long long>(diskSize));
        return TW_ERR_UNSUPPORTED;
    }
    // A non-zero link or parent identifier ties the image to another one, and ReadSector has no
    // second image to take blocks from.
    if (!IsZero(h + 424, 16)) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "link uuid != 0, unsupported\n\n");
        return TW_ERR_UNSUPPORTED;
    }
    if (!IsZero(h + 440, 16)) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "parent uuid != 0, unsupported\n\n");
        return TW_ERR_UNSUPPORTED;
    }
    // A disk size of 0 lets zero blocks pass the capacity test above. They are refused here
    // because an empty map is how this class marks a closed image.
    if (blocks == 0) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "no blocks, unsupported\n\n");
        return TW_ERR_UNSUPPORTED;
    }
    // The block map must lie within the file before it sizes a buffer.
    const uint64_t mapBytes = (static_cast<uint64_t>(blocks) * 4 + kSector - 1) / kSector * kSector;
    const long long length = GetFileLength();
    // The offset is compared with the length first, so the subtraction that follows cannot wrap.
    if (length < 0 || mapOffset > static_cast<uint64_t>(length) ||
        mapBytes > static_cast<uint64_t>(length) - mapOffset || mapBytes > static_cast<uint64_t>(INT_MAX)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block map of %u entries at 0x%x beyond the file\n", blocks, mapOffset);
        return TW_ERR_TOO_LARGE;
    }
    std::vector<unsigned char> raw(static_cast<size_t>(mapBytes));
    if (Read(mapOffset, raw.data(), static_cast<unsigned>(mapBytes), kSector) != static_cast<int>(mapBytes)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block map unreadable\n");
        return TW_ERR_IO;
    }
    std::lock_guard<std::mutex> guard(m_tableLock);
    m_vecBlockMap.resize(blocks);
    // Only the entries are decoded; the padding from rounding up to a sector is left in raw.
    for (uint32_t i = 0; i < blocks; ++i) m_vecBlockMap[i] = LE32(raw.data() + 4 * static_cast<size_t>(i));
    memcpy(m_header, h, kHeaderSize);
    m_nBlockSize = kBlockSize;
    m_nSectorsPerBlock = kSectorsPerBlock;
    m_nBlockMapSector = mapOffset / kSector;
    m_nDataOffset = dataOffset;
    m_ullSectorCount = diskSize / kSector;
    return 0;
}

int CVdiDisk::ReadSector(unsigned long long sector, void* buffer, unsigned count, unsigned sectorSize) {
    // Held for the whole request, so a CloseIO on another thread cannot free the map in the middle
    // of a read. It also makes concurrent reads through this method take turns.
    std::lock_guard<std::mutex> guard(m_tableLock);
    if (!CVirtualDisk::IsOpen() || m_vecBlockMap.empty()) return TW_ERR_IMAGE_NOT_OPEN;
    // Tested after the open check, so an empty request on a closed image still returns the
    // not-open error.
    if (count == 0) return 0;
    unsigned long long first = 0, remaining = 0;
    if (!SectorSpan(kUnit, sector, buffer, count, sectorSize, &first, &remaining)) return TW_ERR_IO;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    unsigned long long s = first;
    int delivered = 0;
    RunTally tally;
    while (remaining > 0) {
        // Each pass stays inside one block. If a block held 2048 sectors, sector 5000 would fall
        // in block 2 at sector 904, and the run could cover at most 1144 sectors.
        const unsigned long long block = s / m_nSectorsPerBlock;
        const unsigned g = static_cast<unsigned>(s % m_nSectorsPerBlock);
        const unsigned run = static_cast<unsigned>(
            std::min<unsigned long long>(remaining, m_nSectorsPerBlock - g));
        const size_t bytes = static_cast<size_t>(run) * kSector;
        // Unlike an entry that marks a block as having no data, a position past the map is an
        // error and ends the request.
        if (block >= m_vecBlockMap.size()) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "sector %llu beyond the block map (%zu blocks)\n", s,
                   m_vecBlockMap.size());
            return TW_ERR_IO;
        }
        const uint32_t entry = m_vecBlockMap[static_cast<size_t>(block)];
        if (entry >= kBlockZero) {
            memset(out, 0, bytes);
            tally.data = true;
        } else {
            // The entry is the block's index in the data area, not a file sector, so it is scaled
            // by the block size and added to the data offset. The casts keep the sum in 64 bits,
            // since large images exceed 4 GiB.
            const long long at = static_cast<long long>(m_nDataOffset) +
                                 static_cast<long long>(entry) * m_nBlockSize +
                                 static_cast<long long>(g) * kSector;
            if (!ReadRun(at, out, static_cast<unsigned>(bytes), &tally)) {
                TW_LOG(LOG_LEVEL_ERROR, kUnit, "block %u at %lld unreadable (sector %llu)\n", entry, at, s);
                return TW_ERR_IO;
            }
        }
        out += bytes;
        delivered += static_cast<int>(bytes);
        s += run;
        // The buffer, the sector and the remaining count advance by the same run, so the next pass
        // starts at the first sector of the next block or the loop ends.
        remaining -= run;
    }
    return tally.Result(static_cast<unsigned long long>(delivered));
}
