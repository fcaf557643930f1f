/*
 * Reads a Parallels image by turning virtual-disk positions into file positions through a block
 * catalog. Open checks the header, loads and decodes the catalog in a local array, and sets the
 * members as its last step. IsOpen depends on that catalog, so a half-finished open still counts
 * as closed. ReadSector then splits a byte range at block boundaries, fills unallocated parts with
 * zeros and reads the rest from the file through ReadRun. CloseIO drops the catalog before the
 * base class closes the file, and each failed check in Open goes through it.
 */
#include "HddDisk.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "ByteOrder.h"
#include "Logger.h"

namespace {

const char kUnit[] = "HddDisk";
const char kMagic[] = "WithoutFreeSpace";
// The magic of the variant whose catalog counts in blocks instead of sectors.
const char kMagicExt[] = "WithouFreSpacExt";
// Both magics are exactly 16 characters long, so comparing this many bytes leaves out their
// terminating zeros.
constexpr size_t kMagicLength = 16;
constexpr unsigned long long kSector = 512;
// Blocks larger than this (about 2 GiB) are not taken from a header.
constexpr uint32_t kMaxSectorsPerBlock = static_cast<uint32_t>(INT32_MAX) / 512;
// The catalog is read in pieces of this many bytes.
constexpr unsigned long long kCatalogChunk = 64ULL << 20;


}  // namespace

CHddDisk::CHddDisk(std::string path) : CVirtualDisk(std::move(path)) { m_bFormatSized = true; }

CHddDisk::~CHddDisk() {
    // The base destructor no longer reaches this class's CloseIO.
    FreeCatalog();
}

int CHddDisk::LoadPartition(ICallBack* cb) { return CVirtualDisk::LoadPartition(cb); }

// Resets the block size to zero, which ReadSector would divide by; the null catalog is what makes
// its IsOpen check stop it first. Calling this on a closed reader changes nothing.
void CHddDisk::FreeCatalog() {
    m_pCatalog.reset();
    m_nCatalogEntries = 0;
    m_nSectorsPerBlock = 0;
    m_ullSectorCount = 0;
    m_bLoggedBeyondCatalog = false;
}

void CHddDisk::CloseIO() {
    FreeCatalog();
    CVirtualDisk::CloseIO();
}

// The catalog pointer is non-null even for an image with zero entries, because Open allocates at
// least one element. Such an image is therefore open and reads as zeros throughout.
bool CHddDisk::IsOpen() { return m_pCatalog != nullptr && CVirtualDisk::IsOpen(); }

// The returned pointer is borrowed: the reader keeps ownership, and CloseIO or another Open leaves
// it dangling.
ParallelsContext CHddDisk::GetParallelsContext() const {
    ParallelsContext context;
    context.pCatalog = m_pCatalog.get();
    context.nCatalogEntries = m_nCatalogEntries;
    context.nSectorsPerBlock = m_nSectorsPerBlock;
    return context;
}

int CHddDisk::Open(const char* path, int mode) {
    // A second open starts from a clean reader.
    CloseIO();
    int result = CVirtualDisk::Open(path, mode);
    if (result != 0) return result;

    unsigned char header[kHeaderBytes] = {};
    const int got = CVirtualDisk::Read(0, header, kHeaderBytes, 512);
    // A negative result is the read's own error and is passed on; a short but successful read
    // means the file cannot hold a header and is reported as a bad magic.
    if (got < 0) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "read header failed:%d\n", got);
        CloseIO();
        return got;
    }
    if (got != static_cast<int>(kHeaderBytes)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "the file is too short for a header (%d bytes)\n", got);
        CloseIO();
        return TW_ERR_BAD_MAGIC;
    }
    // The second comparison only picks the log text; both cases are refused with the same code.
    if (memcmp(header, kMagic, kMagicLength) != 0) {
        if (memcmp(header, kMagicExt, kMagicLength) == 0)
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "unsupported magic WithouFreSpacExt\n");
        else
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "bad magic: not a Parallels image\n");
        CloseIO();
        return TW_ERR_BAD_MAGIC;
    }
    const uint32_t version = LE32(header + 16);
    if (version != kVersion) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "unsupported version %u\n", version);
        CloseIO();
        return TW_ERR_BAD_MAGIC;
    }
    const uint32_t sectorsPerBlock = LE32(header + 28);
    const uint32_t entries = LE32(header + 32);
    const uint32_t sectorCount = LE32(header + 36);
    // ReadSector divides positions by the block size in bytes, so zero must never reach the
    // members.
    if (sectorsPerBlock == 0) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "zero sectors per block\n");
        CloseIO();
        return TW_ERR_MALFORMED;
    }
    // The limit is 2147483647 / 512 = 4194303 sectors, which also keeps the later cast to int32_t
    // from turning negative.
    if (sectorsPerBlock > kMaxSectorsPerBlock) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "%u sectors per block is too large\n", sectorsPerBlock);
        CloseIO();
        return TW_ERR_TOO_LARGE;
    }
    // The catalog must lie inside the file before it sizes a buffer.
    const unsigned long long catalogBytes = 4ULL * entries;
    // The length is tested against the header size first, so a negative length is refused and the
    // unsigned subtraction cannot wrap.
    const long long fileLength = GetFileLength();
    if (fileLength < static_cast<long long>(kHeaderBytes) ||
        catalogBytes > static_cast<unsigned long long>(fileLength) - kHeaderBytes) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "catalog of %u entries runs past the end of the file (%lld bytes)\n",
               entries, fileLength);
        CloseIO();
        return TW_ERR_TOO_LARGE;
    }
    std::unique_ptr<uint32_t[]> catalog(new (std::nothrow) uint32_t[std::max<uint32_t>(entries, 1)]());
    if (!catalog) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "no memory for a catalog of %u entries\n", entries);
        CloseIO();
        return TW_ERR_TOO_LARGE;
    }
    // Read as bytes into the array, then decoded in place.
    unsigned char* bytes = reinterpret_cast<unsigned char*>(catalog.get());
    // Each piece is at most 64 MiB, so its size fits the int that Read returns. With no entries
    // the loop does not run.
    for (unsigned long long done = 0; done < catalogBytes;) {
        const unsigned piece = static_cast<unsigned>(std::min(kCatalogChunk, catalogBytes - done));
        const int read = CVirtualDisk::Read(static_cast<long long>(kHeaderBytes + done), bytes + done, piece, 512);
        // A short read is an error here as well: a partly filled catalog would show its missing
        // entries as 0, and allocated blocks would silently read as zeros.
        if (read != static_cast<int>(piece)) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "read catalog failed at byte %llu:%d\n", kHeaderBytes + done, read);
            CloseIO();
            return read < 0 ? read : TW_ERR_IO;
        }
        done += piece;
    }
    // Decoding in place works because each entry is built from its own four bytes before they are
    // overwritten.
    for (uint32_t i = 0; i < entries; ++i) catalog[i] = LE32(bytes + 4ULL * i);

    m_pCatalog = std::move(catalog);
    m_nCatalogEntries = entries;
    m_nSectorsPerBlock = static_cast<int32_t>(sectorsPerBlock);
    m_ullSectorCount = sectorCount;
    m_bLoggedBeyondCatalog = false;
    return 0;
}

int CHddDisk::ReadSector(unsigned long long sector, void* buffer, unsigned count,
                         unsigned sectorSize) {
    if (!IsOpen()) return TW_ERR_IMAGE_NOT_OPEN;
    // The request is a byte range of the virtual disk, mapped block by block; any
    // sector size maps the same way as 512.
    const unsigned long long size = sectorSize ? sectorSize : kSector;
    // The value of end is not used later; computing it proves that start + done cannot overflow in
    // the loop. A null buffer is accepted when the length is zero.
    unsigned long long start = 0, length = 0, end = 0;
    if (__builtin_mul_overflow(sector, size, &start) ||
        __builtin_mul_overflow(static_cast<unsigned long long>(count), size, &length) ||
        length > static_cast<unsigned long long>(INT_MAX) ||
        __builtin_add_overflow(start, length, &end) || (!buffer && length)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "bad request: sector %llu count %u size %u\n", sector, count, sectorSize);
        return -1;
    }
    unsigned char* out = static_cast<unsigned char*>(buffer);
    const unsigned long long blockBytes = static_cast<unsigned long long>(m_nSectorsPerBlock) * kSector;
    unsigned long long done = 0;
    RunTally tally;
    while (done < length) {
        const unsigned long long pos = start + done;
        // With 63 sectors per block (32256 bytes), sector 100 is byte 51200: block 1, 18944 bytes
        // in, leaving at most 13312 bytes (26 sectors) for this run.
        unsigned long long block = pos / blockBytes;
        const unsigned long long within = pos % blockBytes;
        unsigned long long run = std::min(length - done, blockBytes - within);
        if (block >= m_nCatalogEntries || m_pCatalog[block] == 0) {
            // The flag limits this notice to one per open, since a scan past the catalog would
            // otherwise repeat it for each block.
            if (block >= m_nCatalogEntries && !m_bLoggedBeyondCatalog) {
                TW_LOG(LOG_LEVEL_NOTICE, kUnit, "sector %llu lies beyond the catalog (%u blocks): read as zeros\n",
                       pos / kSector, m_nCatalogEntries);
                m_bLoggedBeyondCatalog = true;
            }
            memset(out + done, 0, static_cast<size_t>(run));
            tally.data = true;
            done += run;
            continue;
        }
        // Catalog entries count 512-byte sectors from the start of the file, whatever sector size
        // the caller uses. The 64-bit kSector keeps the product from overflowing 32 bits.
        const unsigned long long fileOffset = m_pCatalog[block] * kSector + within;
        // Blocks that follow each other in the file are read in one go.
        while (done + run < length && block + 1 < m_nCatalogEntries &&
               m_pCatalog[block + 1] != 0 &&
               m_pCatalog[block + 1] * kSector == m_pCatalog[block] * kSector + blockBytes) {
            // While bytes remain, the run ends exactly on a block boundary, so the next block
            // joins from its first byte. With 2048 sectors per block, entries 2048 and 4096 are
            // neighbours: 2048 x 512 + 1048576 = 4096 x 512. An unallocated block ends the run.
            ++block;
            run = std::min(length - done, run + blockBytes);
        }
        if (!ReadRun(static_cast<long long>(fileOffset), out + done, static_cast<unsigned>(run), &tally)) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "sector %llu: %llu bytes at file byte %llu could not be read\n",
                   pos / kSector, run, fileOffset);
            // Earlier runs may already have filled part of the buffer, but the caller gets only
            // the error, not a partial count.
            return -1;
        }
        done += run;
    }
    return tally.Result(length);
}
