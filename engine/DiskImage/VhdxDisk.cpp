/*
 * Opens VHDX images and answers sector reads through the block allocation table. Open calls
 * OpenImage, which checks the file identifier and then runs ReadHeaders, ReadRegionTable,
 * ReadMetadata and ReadBat. The order is needed: the region table locates the metadata and the
 * BAT, and the metadata supplies the disk size, block size and chunk ratio from which ReadBat
 * derives the number of entries. The steps share m_ctx, the first failure ends the chain, and Open
 * then closes the image. ReadSector uses the shifts and the table left there. Numbers in the
 * format are little-endian.
 */
#include "VhdxDisk.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "ByteOrder.h"
#include "ComFun.h"
#include "Logger.h"

namespace {

const char kUnit[] = "VhdxDisk";
constexpr unsigned kSector = 512;
// The two header copies; ReadHeaders decides which of them is current.
constexpr long long kHeaderAt[2] = {64 * 1024, 128 * 1024};
constexpr long long kRegionTableAt = 192 * 1024;
constexpr unsigned kRegionTableSize = 64 * 1024;
constexpr unsigned kMaxRegions = 2047;
constexpr unsigned kMetadataTableSize = 64 * 1024;
constexpr unsigned kMaxMetadataEntries = 2047;
constexpr uint32_t kRegionRequired = 1;
constexpr uint32_t kItemRequired = 4;
constexpr unsigned long long kReadStep = 64ULL * 1024 * 1024;
// Clears the low 20 bits of a BAT entry, which hold the state and not the address. What remains is
// already a byte offset in the file, a multiple of 1 MiB, so no shift is needed.
constexpr uint64_t kBatOffsetMask = ~0xFFFFFULL;

struct Guid {
    unsigned char b[16];
};

// A character that is no hex digit counts as 0, so a mistyped GUID text gives a wrong GUID and no
// error.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

// The on-disk bytes of a GUID written "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX": the first
// three fields little-endian, the last eight bytes as written.
Guid GuidFromText(const char* text) {
    unsigned char v[16] = {};
    int n = 0;
    // n counts digits without the dashes, so two digits share one byte of v, the first in the high
    // half. Stopping at 32 keeps n / 2 inside the 16 bytes.
    for (const char* p = text; *p && n < 32; ++p) {
        if (*p == '-') continue;
        v[n / 2] = static_cast<unsigned char>((v[n / 2] << 4) | HexDigit(*p));
        ++n;
    }
    Guid g;
    // Reverses the first three fields separately: a text starting 2DC27766-F623 is stored as 66 77
    // C2 2D 23 F6.
    const int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int i = 0; i < 16; ++i) g.b[i] = v[order[i]];
    return g;
}

bool SameGuid(const unsigned char* at, const Guid& g) { return memcmp(at, g.b, 16) == 0; }

const Guid& BatGuid() {
    // Built once, on the first call, and then shared by later ones.
    static const Guid g = GuidFromText("2DC27766-F623-4200-9D64-115E9BFD4A08");
    return g;
}
const Guid& MetadataGuid() {
    static const Guid g = GuidFromText("8B7CA206-4790-4B9A-B8FE-575F050F886E");
    return g;
}
// Indexed by VHDXContext::ENItem.
const Guid* ItemGuids() {
    static const Guid g[VHDXContext::ITEM_COUNT] = {
        GuidFromText("CAA16737-FA36-4D43-B3B6-33F0AA44E76B"),
        GuidFromText("2FA54224-CD1B-4876-B211-5DBED83BF4B8"),
        GuidFromText("BECA12AB-B2E6-4523-93EF-C309E000C746"),
        GuidFromText("8141BF1D-A96F-4709-BA47-F233A8FAAB5F"),
        GuidFromText("CDA348C7-445D-4471-9CC9-E9885251C556"),
        GuidFromText("A8D35F2D-B30B-454D-ABF7-D3D84834AB0C"),
    };
    return g;
}

// Must keep the order of ItemGuids: the index found there also selects the name here, the slot in
// m_ctx.items and the bit in nPresentItems. A new item has to be added at the same place in both
// lists and the enum.
const char* const kItemNames[VHDXContext::ITEM_COUNT] = {
    "file parameters", "virtual disk size", "page 83 data", "logical sector size", "physical sector size",
    "parent locator",
};

bool IsPowerOfTwo(unsigned long long v) { return v != 0 && (v & (v - 1)) == 0; }
// Exact for powers of two only, and undefined for 0; ReadMetadata checks its values before calling
// it. 2,097,152 gives 21.
int Log2(unsigned long long v) { return __builtin_ctzll(v); }

// The CRC-32C of size bytes with the checksum field (bytes 4-7) counted as zero.
uint32_t ChecksumWithoutField(const unsigned char* data, unsigned size) {
    const unsigned char zero[4] = {0, 0, 0, 0};
    // The sum is chained over bytes 0-3, four zeros and bytes 8 onward, so the caller's buffer
    // stays unchanged. The first two results are inverted before they seed the next piece; the
    // last is returned as it comes. size must be at least 8, or size - 8 wraps.
    unsigned crc = ~crc32c(0xFFFFFFFFu, data, 4);
    crc = ~crc32c(crc, zero, 4);
    return crc32c(crc, data + 8, size - 8);
}

}  // namespace

CVhdxDisk::CVhdxDisk(std::string path) : CVirtualDisk(std::move(path)) { m_bFormatSized = true; }

CVhdxDisk::~CVhdxDisk() { CVhdxDisk::CloseIO(); }

int CVhdxDisk::LoadPartition(ICallBack* cb) { return CVirtualDisk::LoadPartition(cb); }

// The whole context is replaced, including nPresentItems. ReadMetadata finds duplicates by those
// bits, so if they survived, a reopened image would have its first known item refused as listed
// twice.
void CVhdxDisk::CloseIO() {
    std::vector<uint64_t> none;
    none.swap(m_ctx.bat);
    m_ctx = VHDXContext();
    CVirtualDisk::CloseIO();
}

bool CVhdxDisk::ReadFully(long long offset, void* buffer, unsigned long long length) {
    // Offsets are cast from unsigned 64-bit values, and one above the signed range arrives here as
    // negative.
    if (offset < 0) return false;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    unsigned long long done = 0;
    while (done < length) {
        const unsigned step = static_cast<unsigned>(std::min(length - done, kReadStep));
        if (Read(offset + static_cast<long long>(done), out + done, step, kSector) != static_cast<int>(step))
            return false;
        done += step;
    }
    return true;
}

int CVhdxDisk::Open(const char* path, int mode) {
    CloseIO();
    int result = CVirtualDisk::Open(path, mode);
    if (result != 0) return result;
    result = OpenImage();
    // The steps below OpenImage return an error without closing anything; this is where their
    // failures are cleaned up.
    if (result != 0) CloseIO();
    return result;
}

int CVhdxDisk::OpenImage() {
    const char* name = GetPath().c_str();
    unsigned char ident[8];
    // The eight identifier bytes are compared without a terminating zero, which the file does not
    // have.
    if (!ReadFully(0, ident, sizeof(ident)) || memcmp(ident, "vhdxfile", 8) != 0) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: '%s' has no file identifier\n", name);
        return TW_ERR_MALFORMED;
    }
    const long long length = GetFileLength();
    int result = ReadHeaders();
    if (result == 0) result = ReadRegionTable(length);
    if (result == 0) result = ReadMetadata(length);
    if (result == 0) result = ReadBat();
    return result;
}

// Chooses the current header from the two copies and leaves its index in nCurrentHeader. One valid
// copy is enough, so damage to the other does not stop the open.
int CVhdxDisk::ReadHeaders() {
    const char* name = GetPath().c_str();
    bool valid[2] = {false, false};
    uint64_t sequence[2] = {0, 0};
    std::vector<unsigned char> header(kHeaderSize);
    for (int i = 0; i < 2; ++i) {
        // An unreadable copy keeps valid[i] false and is treated like one with a bad checksum.
        if (!ReadFully(kHeaderAt[i], header.data(), kHeaderSize)) continue;
        memcpy(m_ctx.headers[i], header.data(), sizeof(m_ctx.headers[i]));
        const bool checksum = ChecksumWithoutField(header.data(), kHeaderSize) == LE32(header.data() + 4);
        // Besides the checksum, the signature must match and the format version at byte 66 must be
        // 1.
        valid[i] = checksum && memcmp(header.data(), "head", 4) == 0 && LE16(header.data() + 66) == 1;
        sequence[i] = LE64(header.data() + 8);
    }
    if (valid[0] && valid[1]) {
        // With equal numbers nothing tells which copy is newer, so neither is chosen.
        if (sequence[0] == sequence[1]) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: both headers of '%s' carry sequence number %llu\n", name,
                   static_cast<unsigned long long>(sequence[0]));
            return TW_ERR_MALFORMED;
        }
        // The higher sequence number is the later write: with 7 and 8, the second header is
        // current.
        m_ctx.nCurrentHeader = sequence[1] > sequence[0] ? 1 : 0;
    } else if (valid[0] || valid[1]) {
        m_ctx.nCurrentHeader = valid[1] ? 1 : 0;
    } else {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: no valid header in '%s'\n", name);
        return TW_ERR_MALFORMED;
    }
    // A log GUID in the current header means the log holds writes that may not have
    // reached the BAT, metadata or data blocks yet (the image was not closed cleanly).
    // The log is not replayed here: reading past it would give stale data without a
    // word, so the image is refused instead.
    static const unsigned char kNoGuid[16] = {};
    // Bytes 48-63 hold the log GUID. Just the current header is asked, since the older copy may
    // still name a log that is no longer in use.
    if (memcmp(m_ctx.headers[m_ctx.nCurrentHeader] + 48, kNoGuid, sizeof(kNoGuid)) != 0) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit,
               "block-vhdx: '%s' has a log that is not empty (it was not closed cleanly); its log is not "
               "replayed, so it is not read\n",
               name);
        return TW_ERR_UNSUPPORTED;
    }
    return 0;
}

int CVhdxDisk::ReadRegionTable(long long fileLength) {
    const char* name = GetPath().c_str();
    std::vector<unsigned char> table(kRegionTableSize);
    // The checksum covers the whole 64 KiB, including the part behind the last entry, so the full
    // table has to be read first.
    if (!ReadFully(kRegionTableAt, table.data(), kRegionTableSize) || memcmp(table.data(), "regi", 4) != 0 ||
        ChecksumWithoutField(table.data(), kRegionTableSize) != LE32(table.data() + 4)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: the region table of '%s' is invalid\n", name);
        return TW_ERR_MALFORMED;
    }
    const uint32_t count = LE32(table.data() + 8);
    // The limit keeps the loop inside the buffer: 16 + 2047 x 32 = 65,520 of 65,536 bytes.
    if (count > kMaxRegions) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: %u regions in '%s'\n", count, name);
        return TW_ERR_MALFORMED;
    }
    bool haveBat = false, haveMetadata = false;
    for (uint32_t i = 0; i < count; ++i) {
        const unsigned char* e = table.data() + 16 + static_cast<size_t>(i) * 32;
        VHDXRegion region;
        region.llOffset = LE64(e + 16);
        region.nLength = LE32(e + 24);
        const uint32_t flags = LE32(e + 28);
        // seen and slot point at the flag and the context field of the region that matched, so the
        // duplicate check and the store below serve both kinds.
        bool* seen = nullptr;
        VHDXRegion* slot = nullptr;
        if (SameGuid(e, BatGuid())) {
            seen = &haveBat;
            slot = &m_ctx.batRegion;
        } else if (SameGuid(e, MetadataGuid())) {
            seen = &haveMetadata;
            slot = &m_ctx.metadataRegion;
        } else {
            // The required flag says the image cannot be understood without this region. An
            // unknown region without it is passed over.
            if (flags & kRegionRequired) {
                TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: '%s' requires an unknown region (entry %u)\n", name, i);
                return TW_ERR_UNSUPPORTED;
            }
            continue;
        }
        // With two entries of one kind, nothing here would tell which is right, so the image is
        // refused.
        if (*seen) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: '%s' lists a region twice (entry %u)\n", name, i);
            return TW_ERR_MALFORMED;
        }
        *seen = true;
        *slot = region;
    }
    if (!haveBat || !haveMetadata) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: '%s' lacks its %s region\n", name, haveBat ? "metadata" : "BAT");
        return TW_ERR_MALFORMED;
    }
    // Later steps add to these offsets and size a buffer by the BAT region. The length is compared
    // with what is left after the offset, because offset + length could wrap.
    for (const VHDXRegion* r : {&m_ctx.batRegion, &m_ctx.metadataRegion}) {
        if (fileLength < 0 || r->llOffset > static_cast<unsigned long long>(fileLength) ||
            r->nLength > static_cast<unsigned long long>(fileLength) - r->llOffset) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit,
                   "block-vhdx: the %s region of '%s' (%u bytes at %llu) runs past the end of the file (%lld)\n",
                   r == &m_ctx.batRegion ? "BAT" : "metadata", name, r->nLength,
                   static_cast<unsigned long long>(r->llOffset), fileLength);
            return TW_ERR_MALFORMED;
        }
    }
    return 0;
}

// Reads the first need bytes of an item; a longer item is accepted and a shorter one refused. Item
// offsets count from the start of the metadata region. ReadMetadata has kept the item inside that
// region and ReadRegionTable the region inside the file, so the sum cannot wrap.
bool CVhdxDisk::ReadItem(int item, unsigned char* out, unsigned need) {
    const VHDXMetadataItem& it = m_ctx.items[item];
    if (it.nLength < need) return false;
    return ReadFully(static_cast<long long>(m_ctx.metadataRegion.llOffset + it.nOffset), out, need);
}

int CVhdxDisk::ReadMetadata(long long) {
    const char* name = GetPath().c_str();
    const VHDXRegion& region = m_ctx.metadataRegion;
    std::vector<unsigned char> table(kMetadataTableSize);
    // The region must hold the full 64 KiB table. The entry limit fits it exactly: 32 + 2047 x 32
    // = 65,536.
    if (region.nLength < kMetadataTableSize ||
        !ReadFully(static_cast<long long>(region.llOffset), table.data(), kMetadataTableSize) ||
        memcmp(table.data(), "metadata", 8) != 0 || LE16(table.data() + 10) > kMaxMetadataEntries) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: the metadata table of '%s' is invalid\n", name);
        return TW_ERR_MALFORMED;
    }
    m_ctx.llMetadataSignature = LE64(table.data());
    m_ctx.nMetadataEntries = LE16(table.data() + 10);

    const Guid* guids = ItemGuids();
    for (unsigned i = 0; i < m_ctx.nMetadataEntries; ++i) {
        const unsigned char* e = table.data() + 32 + static_cast<size_t>(i) * 32;
        VHDXMetadataItem item;
        item.nOffset = LE32(e + 16);
        item.nLength = LE32(e + 20);
        item.nFlags = LE32(e + 24);
        // Stays -1 when none of the known GUIDs matches.
        int which = -1;
        for (int k = 0; k < VHDXContext::ITEM_COUNT; ++k)
            if (SameGuid(e, guids[k])) which = k;
        if (which < 0) {
            if (item.nFlags & kItemRequired) {
                TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: '%s' requires an unknown metadata item (entry %u)\n",
                       name, i);
                return TW_ERR_UNSUPPORTED;
            }
            continue;
        }
        // Each known item owns one bit: item 3 is bit value 8. It is tested here and set only
        // after the bounds check below has passed.
        if (m_ctx.nPresentItems & (1u << which)) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: '%s' lists the %s item twice\n", name, kItemNames[which]);
            return TW_ERR_MALFORMED;
        }
        // Offset and length are both 32-bit, so the sum is taken in 64 bits; otherwise a large
        // pair could wrap and seem to fit.
        if (static_cast<unsigned long long>(item.nOffset) + item.nLength > region.nLength) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit,
                   "block-vhdx: the %s item of '%s' (%u bytes at %u) lies outside its region (%u bytes)\n",
                   kItemNames[which], name, item.nLength, item.nOffset, region.nLength);
            return TW_ERR_MALFORMED;
        }
        m_ctx.nPresentItems |= 1u << which;
        m_ctx.items[which] = item;
    }
    // Checks the items before the parent locator, which may be missing because only an image with
    // a parent needs it. This relies on the locator coming last in the enum.
    for (int k = 0; k < VHDXContext::ITEM_PARENT_LOCATOR; ++k) {
        if (!(m_ctx.nPresentItems & (1u << k))) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: '%s' has no %s item\n", name, kItemNames[k]);
            return TW_ERR_UNSUPPORTED;
        }
    }

    // One buffer serves the four reads below, so each value has to be decoded before the next
    // ReadItem overwrites it.
    unsigned char value[8];
    if (!ReadItem(VHDXContext::ITEM_FILE_PARAMETERS, value, 8)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: the file parameters of '%s' cannot be read\n", name);
        return TW_ERR_MALFORMED;
    }
    m_ctx.nBlockSize = LE32(value);
    m_ctx.nFileParameterFlags = LE32(value + 4);
    // An image with a parent is refused either way; the locator decides the code, unsupported when
    // it is there and malformed when it is not.
    if (m_ctx.nFileParameterFlags & kHasParent) {
        const bool locator = (m_ctx.nPresentItems & (1u << VHDXContext::ITEM_PARENT_LOCATOR)) != 0;
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: '%s' has a parent%s; differencing images are not read\n", name,
               locator ? "" : " but no parent locator");
        return locator ? TW_ERR_UNSUPPORTED : TW_ERR_MALFORMED;
    }
    if (!ReadItem(VHDXContext::ITEM_VIRTUAL_DISK_SIZE, value, 8)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: the virtual disk size of '%s' cannot be read\n", name);
        return TW_ERR_MALFORMED;
    }
    m_ctx.llVirtualDiskSize = LE64(value);
    if (!ReadItem(VHDXContext::ITEM_LOGICAL_SECTOR_SIZE, value, 4)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: the logical sector size of '%s' cannot be read\n", name);
        return TW_ERR_MALFORMED;
    }
    m_ctx.nLogicalSectorSize = LE32(value);
    if (!ReadItem(VHDXContext::ITEM_PHYSICAL_SECTOR_SIZE, value, 4)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: the physical sector size of '%s' cannot be read\n", name);
        return TW_ERR_MALFORMED;
    }
    m_ctx.nPhysicalSectorSize = LE32(value);

    const unsigned long long blockSize = m_ctx.nBlockSize;
    const unsigned long long logical = m_ctx.nLogicalSectorSize;
    // The power-of-two tests come before the divisions so that a zero size never divides. The 0
    // used instead is no power of two and is refused below.
    const unsigned long long perBlock = IsPowerOfTwo(logical) ? blockSize / logical : 0;
    // One sector-bitmap block covers 2^23 logical sectors, and the ratio is how many data blocks
    // fit into that span. With 512-byte sectors and 32 MiB blocks this is 4 GiB / 32 MiB = 128,
    // with 65,536 sectors per block.
    const unsigned long long ratio = IsPowerOfTwo(blockSize) ? ((1ULL << 23) * logical) / blockSize : 0;
    if (!IsPowerOfTwo(logical) || !IsPowerOfTwo(blockSize) || !IsPowerOfTwo(perBlock) || !IsPowerOfTwo(ratio) ||
        perBlock > UINT32_MAX) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: invalid block size %u or logical sector size %u in '%s'\n",
               m_ctx.nBlockSize, m_ctx.nLogicalSectorSize, name);
        return TW_ERR_MALFORMED;
    }
    // ReadBat computes dataBlocks - 1, which would wrap for an empty disk.
    if (m_ctx.llVirtualDiskSize == 0) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: the virtual disk of '%s' is empty\n", name);
        return TW_ERR_MALFORMED;
    }
    m_ctx.nSectorsPerBlock = static_cast<uint32_t>(perBlock);
    m_ctx.llChunkRatio = ratio;
    // All three values are proven powers of two here, so ReadSector can use shifts and masks in
    // place of division.
    m_ctx.nBlockSizeBits = Log2(blockSize);
    m_ctx.nSectorsPerBlockBits = Log2(perBlock);
    m_ctx.nChunkRatioBits = Log2(ratio);
    return 0;
}

int CVhdxDisk::ReadBat() {
    const char* name = GetPath().c_str();
    const unsigned long long size = m_ctx.llVirtualDiskSize;
    const unsigned long long blockSize = m_ctx.nBlockSize;
    // A partial last block counts as a whole one. Testing the remainder avoids size + blockSize -
    // 1, which could wrap.
    const unsigned long long dataBlocks = size / blockSize + (size % blockSize ? 1 : 0);
    // One bitmap entry follows each full group of llChunkRatio data entries, but none is needed
    // after the last data block. A 10 GiB disk with 32 MiB blocks and ratio 128 has 320 blocks and
    // 319 / 128 = 2 bitmap entries, 322 in all.
    const unsigned long long entries = dataBlocks + (dataBlocks - 1) / m_ctx.llChunkRatio;
    // The region already lies inside the file, so this check also bounds the buffer allocated
    // next.
    if (entries > m_ctx.batRegion.nLength / 8) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: the BAT region of '%s' (%u bytes) holds fewer than %llu entries\n",
               name, m_ctx.batRegion.nLength, entries);
        return TW_ERR_MALFORMED;
    }
    std::vector<unsigned char> raw(static_cast<size_t>(entries) * 8);
    if (!ReadFully(static_cast<long long>(m_ctx.batRegion.llOffset), raw.data(), raw.size())) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: the BAT of '%s' could not be read\n", name);
        return TW_ERR_MALFORMED;
    }
    m_ctx.bat.resize(static_cast<size_t>(entries));
    for (size_t i = 0; i < m_ctx.bat.size(); ++i) m_ctx.bat[i] = LE64(raw.data() + i * 8);
    m_ctx.llBatEntries = entries;
    m_ctx.llBatOffset = m_ctx.batRegion.llOffset;
    // The base keeps the size in 512-byte sectors.
    m_ullSectorCount = size / kSector;
    return 0;
}

int CVhdxDisk::ReadSector(unsigned long long sector, void* buffer, unsigned count, unsigned sectorSize) {
    // A successful open leaves at least one entry, so an empty table means no image is loaded.
    if (!IsOpen() || m_ctx.bat.empty()) return TW_ERR_IMAGE_NOT_OPEN;
    if (count == 0) return 0;
    if (m_ctx.nFileParameterFlags & kHasParent) return TW_ERR_UNSUPPORTED;
    const unsigned long long size = sectorSize ? sectorSize : kSector;
    unsigned long long pos = 0, total = 0;
    // The total must fit the int that is returned. The position only has to stay within 64 bits,
    // because places past the virtual size are filled with zeros and never become a file offset.
    if (!buffer || __builtin_mul_overflow(sector, size, &pos) ||
        __builtin_mul_overflow(static_cast<unsigned long long>(count), size, &total) ||
        total > static_cast<unsigned long long>(INT_MAX) || pos + total < pos) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "sector %llu x %u of %llu bytes is out of range\n", sector, count, size);
        return -1;
    }
    unsigned char* out = static_cast<unsigned char*>(buffer);
    const unsigned long long blockSize = m_ctx.nBlockSize;
    unsigned long long done = 0;
    RunTally tally;
    while (done < total) {
        const unsigned long long at = pos + done;
        // With 32 MiB blocks and ratio 128, byte 4 GiB + 4096 is in block 128 at 4096. Its table
        // index is 128 + 1 = 129, since entry 128 belongs to the sector bitmap.
        const unsigned long long block = at >> m_ctx.nBlockSizeBits;
        const unsigned long long inBlock = at & (blockSize - 1);
        const unsigned long long run = std::min(total - done, blockSize - inBlock);
        // Every chunk-ratio payload entries one sector-bitmap entry is skipped.
        const unsigned long long index = block + (block >> m_ctx.nChunkRatioBits);
        // Past the virtual size (and so past the BAT) the disk reads as zeros.
        const uint64_t entry = at < m_ctx.llVirtualDiskSize && index < m_ctx.bat.size()
                                   ? m_ctx.bat[static_cast<size_t>(index)]
                                   : kBlockNotPresent;
        // The low three bits are the state: entry 0x500006 has state 6 and file offset 0x500000,
        // which is 5 MiB.
        const unsigned state = static_cast<unsigned>(entry & 7);
        switch (state) {
        // In these states the file holds no data to use for the block, so its part of the request
        // is filled with zeros and counts as data in the tally.
        case kBlockNotPresent:
        case kBlockUndefined:
        case kBlockZero:
        case kBlockUnmapped:
        case kBlockUnmappedOld:
            memset(out + done, 0, static_cast<size_t>(run));
            tally.data = true;
            break;
        case kBlockFullyPresent: {
            // Unlike in a VHD, no bitmap stands before the block's data, so the position in the
            // block is added directly.
            const unsigned long long fileAt = (entry & kBatOffsetMask) + inBlock;
            // Tested while still unsigned, because a larger value would turn negative in the cast.
            if (fileAt > static_cast<unsigned long long>(LLONG_MAX) ||
                !ReadRun(static_cast<long long>(fileAt), out + done, static_cast<unsigned>(run), &tally)) {
                TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: block %llu of '%s' at %llu could not be read\n", block,
                       GetPath().c_str(), fileAt);
                return -1;
            }
            break;
        }
        // A partially present block, for example, takes some of its sectors from a parent disk.
        // The whole request fails, so the caller does not get invented zeros for such a block.
        default:
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "block-vhdx: block %llu of '%s' is in state %u, which is not read\n",
                   block, GetPath().c_str(), state);
            return TW_ERR_IO;
        }
        done += run;
    }
    return tally.Result(total);
}
