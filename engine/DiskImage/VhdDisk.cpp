/*
 * Opens VHD images and answers sector reads by turning a disk position into a file position. Open
 * takes the footer from the start or the end of the file, works out the disk size and, unless the
 * image counts as fixed, lets OpenDynamic load the block table into m_ctx. ReadSector relies on
 * that state: m_bFixed selects a straight read of the file, otherwise the table, block size and
 * bitmap size locate the bytes. CloseIO resets the table state and runs at the start of Open, so
 * nothing of an earlier image's table survives a reopen.
 */
#include "VhdDisk.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "ByteOrder.h"
#include "Logger.h"
#include "ReadDamage.h"

namespace {

const char kUnit[] = "VhdDisk";
const char kFooterCookie[] = "conectix";
const char kDynamicCookie[] = "cxsparse";
constexpr unsigned kFooterSize = 512;
constexpr unsigned kSector = 512;
// Large tables are read in steps of this size.
constexpr unsigned long long kReadStep = 64ULL * 1024 * 1024;

// Zero is excluded separately: 0 & (0 - 1) is 0, so it would pass the bit test.
bool IsPowerOfTwo(unsigned long long v) { return v != 0 && (v & (v - 1)) == 0; }

}  // namespace

CVhdDisk::CVhdDisk(std::string path) : CVirtualDisk(std::move(path)) { m_bFormatSized = true; }

CVhdDisk::~CVhdDisk() { CVhdDisk::CloseIO(); }

// Decoded from the raw footer at each call. CloseIO leaves those bytes alone, so after a close
// this still reflects the last footer read.
uint32_t CVhdDisk::GetDiskType() const { return BE32(m_ctx.footer + 60); }

uint32_t CVhdDisk::FooterChecksum(const unsigned char* footer) {
    uint32_t sum = 0;
    // At most 508 x 255 = 129,540 is added up, so the 32-bit sum cannot wrap.
    for (unsigned i = 0; i < kFooterSize; ++i)
        if (i < 64 || i >= 68) sum += footer[i];
    return ~sum;
}

// Splits a long read so that each step fits Read's unsigned count and int result: 150 MiB goes as
// 64, 64 and 22 MiB. The first short step fails the whole read, and the buffer may then be partly
// filled. A length of 0 succeeds without touching the file.
bool CVhdDisk::ReadFully(long long offset, void* buffer, unsigned long long length) {
    unsigned char* out = static_cast<unsigned char*>(buffer);
    unsigned long long done = 0;
    while (done < length) {
        const unsigned step = static_cast<unsigned>(std::min(length - done, kReadStep));
        if (Read(offset + static_cast<long long>(done), out + done, step, kSector) !=
            static_cast<int>(step))
            return false;
        done += step;
    }
    return true;
}

int CVhdDisk::LoadPartition(ICallBack* cb) { return CVirtualDisk::LoadPartition(cb); }

void CVhdDisk::CloseIO() {
    // Swapping with an empty temporary releases the table's memory; clear() would keep the
    // capacity.
    std::vector<uint32_t>().swap(m_ctx.bat);
    m_ctx.nBatEntries = 0;
    m_ctx.llBatOffset = 0;
    m_ctx.llFreeDataOffset = 0;
    m_ctx.llLastBitmapOffset = -1;
    m_ctx.nBlockSize = 0;
    m_ctx.nBitmapSize = 0;
    m_bFixed = false;
    CVirtualDisk::CloseIO();
}

int CVhdDisk::Open(const char* path, int mode) {
    CloseIO();
    int result = CVirtualDisk::Open(path, mode);
    if (result != 0) return result;
    const char* name = GetPath().c_str();

    const long long length = GetFileLength();
    unsigned char* footer = m_ctx.footer;
    // A dynamic image starts with a copy of its footer; a fixed one has it only at the
    // end. A copy at the start that calls itself fixed is the disk's own data.
    bool atStart = ReadFully(0, footer, kFooterSize) && memcmp(footer, kFooterCookie, 8) == 0 &&
                   BE32(footer + 60) != kDiskTypeFixed;
    if (!atStart) {
        // Keeps length - 512 below from going negative; ReadFully does not check the sign of its
        // offset.
        if (length < static_cast<long long>(kFooterSize)) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vpc: '%s' is too short for a footer (%lld bytes)\n", name,
                   length);
            CloseIO();
            return TW_ERR_MALFORMED;
        }
        // This overwrites whatever the probe at offset 0 left in the footer, so the fields used
        // from here on come from the copy that was accepted. In a file of 1,049,088 bytes it is
        // read at 1,048,576.
        if (!ReadFully(length - kFooterSize, footer, kFooterSize) || memcmp(footer, kFooterCookie, 8) != 0) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vpc: '%s' has no footer\n", name);
            CloseIO();
            return TW_ERR_BAD_MAGIC;
        }
    }

    // A wrong checksum is logged at debug level and does not stop the open.
    if (FooterChecksum(footer) != BE32(footer + 64))
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "block-vpc: The header checksum of '%s' is incorrect.\n\n", name);

    const uint32_t type = BE32(footer + 60);
    if (type == kDiskTypeDifferencing) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vpc: '%s' is a differencing image; its parent is not read\n", name);
        CloseIO();
        return TW_ERR_UNSUPPORTED;
    }

    // Cylinders x heads x sectors per track, widened first because the product can exceed a 32-bit
    // int. 1024 x 16 x 63 gives 1,032,192 sectors. The limit below turns away just one geometry,
    // 65,535 x 255 x 255.
    const unsigned long long sectors =
        static_cast<unsigned long long>(BE16(footer + 56)) * footer[58] * footer[59];
    if (sectors > kMaxSectors) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vpc: '%s' is too large (%llu sectors)\n", name, sectors);
        CloseIO();
        return TW_ERR_TOO_LARGE;
    }
    // Provisional: the geometry's size stands until the amount of data the image can hold is
    // known, at the end.
    m_ullSectorCount = sectors;

    // A footer found only at the end belongs to a fixed image, unless it names the
    // dynamic type (whose header its data offset then points at).
    m_bFixed = !atStart && type != kDiskTypeDynamic;
    if (!m_bFixed) {
        result = OpenDynamic(length);
        if (result != 0) {
            CloseIO();
            return result;
        }
    }
    // The geometry cannot describe more than about 127 GiB and is rounded down; the
    // footer's current size is the disk's size. It counts as far as the image can hold
    // data (the BAT's blocks, or a fixed image's data before its footer), and never
    // makes the disk smaller than its geometry.
    const unsigned long long current = BE64(footer + 48) / kSector;
    // 40 table entries with 2 MiB blocks hold 40 x 4096 = 163,840 sectors. For a fixed image the
    // table is empty, so this gives 0 and is replaced below.
    unsigned long long held = m_ctx.bat.size() * static_cast<unsigned long long>(m_ctx.nBlockSize / kSector);
    if (m_bFixed) {
        const long long data = length - static_cast<long long>(kFooterSize);
        held = data > 0 ? static_cast<unsigned long long>(data) / kSector : 0;
    }
    // With a geometry of 1,032,192 sectors and a current size of 1,048,576, an image holding
    // 1,050,624 gets 1,048,576, one holding 1,040,000 gets 1,040,000, and one holding 1,000,000
    // keeps the geometry's 1,032,192.
    m_ullSectorCount = std::max(sectors, std::min(current, held));
    return 0;
}

// Needs the accepted footer in m_ctx.footer. Its failure returns all come before the first write
// to m_ctx, and closing the file is left to Open.
int CVhdDisk::OpenDynamic(long long fileLength) {
    const char* name = GetPath().c_str();
    const unsigned long long dataOffset = BE64(m_ctx.footer + 16);
    unsigned char header[kFooterSize];
    // The order matters: the length test keeps the subtraction from going negative, and the offset
    // is compared as unsigned before it is cast to a signed file position.
    if (fileLength < static_cast<long long>(kFooterSize) ||
        dataOffset > static_cast<unsigned long long>(fileLength - kFooterSize) ||
        !ReadFully(static_cast<long long>(dataOffset), header, sizeof(header)) ||
        memcmp(header, kDynamicCookie, 8) != 0) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vpc: '%s' has no dynamic header at %llu\n", name, dataOffset);
        return TW_ERR_MALFORMED;
    }
    const unsigned long long tableOffset = BE64(header + 16);
    const uint32_t entries = BE32(header + 28);
    const uint32_t blockSize = BE32(header + 32);
    // A power of two of at least 512 is a whole number of sectors, so the division by kSector in
    // Open is exact and ReadSector never divides by zero.
    if (!IsPowerOfTwo(blockSize) || blockSize < kSector) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vpc: invalid block size %u in '%s'\n", blockSize, name);
        return TW_ERR_MALFORMED;
    }
    const unsigned long long tableBytes = static_cast<unsigned long long>(entries) * 4;
    // The entry count must fit the signed nBatEntries. The offset is tested before it is
    // subtracted, so the remainder cannot wrap, and a table bounded by the file also bounds the
    // allocation below.
    if (entries > static_cast<uint32_t>(INT32_MAX) || tableOffset > static_cast<unsigned long long>(fileLength) ||
        tableBytes > static_cast<unsigned long long>(fileLength) - tableOffset) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit,
               "block-vpc: the BAT of '%s' (%u entries at %llu) runs past the end of the file (%lld)\n", name,
               entries, tableOffset, fileLength);
        return TW_ERR_MALFORMED;
    }

    std::vector<unsigned char> raw(static_cast<size_t>(tableBytes));
    if (!ReadFully(static_cast<long long>(tableOffset), raw.data(), tableBytes)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vpc: the BAT of '%s' could not be read\n", name);
        return TW_ERR_MALFORMED;
    }
    m_ctx.bat.resize(entries);
    m_ctx.nBlockSize = blockSize;
    // One bit per 512-byte sector is one byte per 4096 bytes of block, rounded up to whole
    // sectors: a 2 MiB block needs 512 bytes, and a 512 KiB block needs 128, which becomes 512.
    m_ctx.nBitmapSize = (blockSize / 4096 + 511) & ~511u;
    m_ctx.nBatEntries = static_cast<int32_t>(entries);
    m_ctx.llBatOffset = static_cast<int64_t>(tableOffset);
    // Starts at the end of the table, rounded up to a sector, and then moves to the furthest block
    // end. A table of 40 entries at 1536 ends at 1696, which gives 2048.
    unsigned long long freeData = (tableOffset + tableBytes + 511) & ~511ULL;
    for (uint32_t i = 0; i < entries; ++i) {
        const uint32_t entry = BE32(raw.data() + static_cast<size_t>(i) * 4);
        m_ctx.bat[i] = entry;
        // Taken as a sector number, the unallocated mark would push the end of the data to about 2
        // TiB.
        if (entry == kUnallocated) continue;
        const unsigned long long end =
            static_cast<unsigned long long>(entry) * kSector + m_ctx.nBitmapSize + blockSize;
        freeData = std::max(freeData, end);
    }
    m_ctx.llFreeDataOffset = static_cast<int64_t>(freeData);
    m_ctx.llLastBitmapOffset = -1;
    return 0;
}

int CVhdDisk::ReadSector(unsigned long long sector, void* buffer, unsigned count, unsigned sectorSize) {
    if (!IsOpen()) return TW_ERR_IMAGE_NOT_OPEN;
    if (count == 0) return 0;
    const unsigned long long size = sectorSize ? sectorSize : kSector;
    unsigned long long pos = 0, total = 0;
    // Both products are checked before use: the position must fit a signed file offset and the
    // total the int that is returned. With both bounded first, pos + total cannot wrap.
    if (!buffer || __builtin_mul_overflow(sector, size, &pos) || pos > static_cast<unsigned long long>(LLONG_MAX) ||
        __builtin_mul_overflow(static_cast<unsigned long long>(count), size, &total) ||
        total > static_cast<unsigned long long>(INT_MAX) || pos + total > static_cast<unsigned long long>(LLONG_MAX)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "sector %llu x %u of %llu bytes is out of range\n", sector, count, size);
        return -1;
    }
    unsigned char* out = static_cast<unsigned char*>(buffer);

    if (m_bFixed) {
        // The data ends where the footer begins.
        const long long length = GetFileLength();
        const unsigned long long dataEnd = length > kFooterSize ? static_cast<unsigned long long>(length) - kFooterSize : 0;
        // At or past the footer nothing is delivered. A request of 4096 bytes that starts 1024
        // before it is cut to 1024.
        if (pos >= dataEnd) return 0;
        const unsigned want = static_cast<unsigned>(std::min(total, dataEnd - pos));
        // The bytes that arrived (fewer only at a truncated end); -1 when none would read.
        const unsigned long long before = tw::ThreadUnreadableBytes();
        // A result of 0 alone does not tell a file that ends early from one that cannot be read;
        // growth of the thread's counter during this call does.
        const int got = Read(static_cast<long long>(pos), out, want, kSector);
        return got == 0 && tw::ThreadUnreadableBytes() > before ? -1 : got;
    }

    const unsigned long long blockSize = m_ctx.nBlockSize;
    if (blockSize == 0) return -1;
    unsigned long long done = 0;
    RunTally tally;
    while (done < total) {
        const unsigned long long at = pos + done;
        const unsigned long long block = at / blockSize;
        const unsigned long long inBlock = at % blockSize;
        // A run stops at the block boundary because the next block may lie anywhere in the file.
        // With 2 MiB blocks, 4096 bytes at 2,095,104 become 2048 bytes at the end of block 0 and
        // 2048 at the start of block 1.
        const unsigned long long run = std::min(total - done, blockSize - inBlock);
        const uint32_t entry = block < m_ctx.bat.size() ? m_ctx.bat[static_cast<size_t>(block)] : kUnallocated;
        if (entry == kUnallocated) {
            memset(out + done, 0, static_cast<size_t>(run));
            tally.data = true;
        } else {
            // The entry is the sector where the block's bitmap starts, and the data follows the
            // bitmap: entry 4 with a 512-byte bitmap puts the data at 2048 + 512 = 2560. The entry
            // is widened first, since from 8,388,608 on the product no longer fits 32 bits.
            const unsigned long long fileAt =
                static_cast<unsigned long long>(entry) * kSector + m_ctx.nBitmapSize + inBlock;
            if (!ReadRun(static_cast<long long>(fileAt), out + done, static_cast<unsigned>(run), &tally)) {
                TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vpc: block %llu of '%s' at %llu could not be read\n", block,
                       GetPath().c_str(), fileAt);
                // One failed run fails the whole request, even when earlier runs have already
                // filled part of the buffer.
                return -1;
            }
        }
        done += run;
    }
    return tally.Result(total);
}
