/*
 * Finds the volumes of a disk image and lists each as a CPartition. LoadPartitions lets the image
 * classify its first 4,096 bytes and picks a reader: GPT, MBR, Apple partition map, a bare volume,
 * or a search sector by sector. The table readers turn entries into byte ranges for
 * ParsePartitionInfo, which recognises the volume and fills a record; the search gets its records
 * from CDBRChecker. The records then pass through AddPartitionToVec, which drops duplicates,
 * completes the rest and notifies the callback. The list holds raw pointers, to be freed or
 * detached explicitly.
 */
#include "PartitionTable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <string>

#include "ComFun.h"
#include "DBRChecker.h"
#include "ForeignFileSystem.h"
#include "FileSystem/APFS/ApfsContainer.h"
#include "Logger.h"
#include "Partition.h"
#include "PartitionTableReader.h"
#include "ReadDamage.h"
#include "VirtualDisk.h"
#include "std_string.h"

namespace {

const char kUnit[] = "PartitionTable";

constexpr unsigned kSector = 512;
constexpr unsigned kBootBytes = 4096;
const char kNewVolume[] = "NEW VOLUME";

// ---------------------------------------------------------------------------------
// Byte access, always against the length of the buffer at hand.

struct Bytes {
    const unsigned char* data;
    size_t size;

    // The length is compared with what is left after off, since off + len could wrap. The number
    // readers below answer 0 out of range, so a 0 can mean a stored zero or missing bytes.
    bool Has(size_t off, size_t len) const { return off <= size && len <= size - off; }
    uint8_t U8(size_t off) const { return Has(off, 1) ? data[off] : 0; }
    uint16_t U16(size_t off) const {
        return Has(off, 2) ? static_cast<uint16_t>(data[off] | data[off + 1] << 8) : 0;
    }
    uint32_t U32(size_t off) const {
        if (!Has(off, 4)) return 0;
        uint32_t v = 0;
        // Goes from the last byte to the first so that the first ends up lowest: 01 02 00 00 gives
        // 0x00000201.
        for (int i = 3; i >= 0; --i) v = v << 8 | data[off + static_cast<size_t>(i)];
        return v;
    }
    uint64_t U64(size_t off) const {
        return Has(off, 8) ? static_cast<uint64_t>(U32(off)) | static_cast<uint64_t>(U32(off + 4)) << 32 : 0;
    }
    uint32_t BE32(size_t off) const {
        if (!Has(off, 4)) return 0;
        return static_cast<uint32_t>(data[off]) << 24 | static_cast<uint32_t>(data[off + 1]) << 16 |
               static_cast<uint32_t>(data[off + 2]) << 8 | data[off + 3];
    }
    // Compares just the characters of text, so this is a prefix test: "Apple_HFS" also matches a
    // field that says "Apple_HFSX".
    bool Is(size_t off, const char* text) const {
        size_t n = strlen(text);
        return Has(off, n) && memcmp(data + off, text, n) == 0;
    }
};

void CopyText(char* dest, size_t capacity, const std::string& text) {
    // The capacity must be at least 1, or capacity - 1 wraps. Longer text is cut to leave room for
    // the terminator.
    size_t n = std::min(text.size(), capacity - 1);
    memcpy(dest, text.data(), n);
    dest[n] = '\0';
}

bool AllZero(const void* data, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    return std::all_of(p, p + size, [](unsigned char c) { return c == 0; });
}

// Reads exactly length bytes at byte offset of the image; false on a short read.
bool ReadExact(CVirtualDisk* image, long long offset, void* buffer, unsigned length) {
    if (offset < 0) return false;
    return image->ReadDataEx(offset, buffer, length, kSector) == static_cast<int>(length);
}

// start + a x b x c, false on overflow or a negative product.
bool OffsetOf(long long start, uint64_t a, uint64_t b, uint64_t c, long long* out) {
    uint64_t ab = 0, abc = 0;
    long long r = 0;
    // The result is written only on success. A start of 1,048,576 with 8 sectors a cluster,
    // cluster 786,432 and 512 bytes a sector gives 1,048,576 + 3,221,225,472 = 3,222,274,048.
    if (__builtin_mul_overflow(a, b, &ab) || __builtin_mul_overflow(ab, c, &abc) ||
        abc > static_cast<uint64_t>(INT64_MAX) ||
        __builtin_add_overflow(start, static_cast<long long>(abc), &r))
        return false;
    *out = r;
    return true;
}

// A partition whose volume is not recognised: its range and the type its table gives.
STPartitionInfo PlainRecord(long long start, long long sectors, ETPartitionType type) {
    STPartitionInfo rec;
    memset(&rec, 0, sizeof(rec));
    rec.nStartOffset = start;
    rec.nSectorCount = sectors;
    rec.eType = type;
    CopyText(rec.szFileSystem, sizeof(rec.szFileSystem), GetSystemPartitionLabel(type));
    rec.nBytesPerSector = kSector;
    // A count that is negative, or whose bytes would not fit, gives size 0 while nSectorCount
    // keeps the raw value. Fields left at zero, such as the label and the integrity, are filled by
    // the callers or by AddPartitionToVec.
    rec.nSize = sectors >= 0 && sectors <= INT64_MAX / kSector ? sectors * kSector : 0;
    return rec;
}

// The file system that the engine does not read but knows by name, found at `start`
// of the image; empty when there is none (or the bytes cannot be read).
std::string ForeignAt(CVirtualDisk* image, long long start) {
    if (start < 0) return std::string();
    std::unique_ptr<unsigned char[]> head(new (std::nothrow) unsigned char[kForeignProbeBytes]());
    if (!head) return std::string();
    const int got = image->ReadDataEx(start, head.get(), static_cast<unsigned>(kForeignProbeBytes), kSector);
    // A short read is still useful: got limits the probe, so XFS, F2FS and ext can be recognised
    // on a volume too small to reach the btrfs magic.
    return got > 0 ? ForeignFileSystemName(head.get(), static_cast<size_t>(got)) : std::string();
}

// The file system a GPT entry's type names, where it names exactly one. Basic data may
// be FAT, exFAT or NTFS; an APFS container's volumes are not known without it.
ETPartitionType GptEntryPartitionType(const gpt_ent_t& entry) {
    return guid_cmp(entry.ent_type, GPT_ENT_TYPE_MAC_HFS) == 0 ? PARTITION_HFSP : PARTITION_UNKNOWN;
}

// ---------------------------------------------------------------------------------
// FAT volume label from the first root-directory entry, else the boot record's.

std::string TrimRight(std::string s, const char* chars) {
    size_t end = s.find_last_not_of(chars);
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// The entry needs 12 readable bytes and bootLabel 11. Byte 11 is the FAT attribute byte: 0x08
// marks a volume label, 0x28 one with the archive bit. A first byte of 0 means an unused entry, so
// a zeroed one leads to the boot record's label. Blanks in the chosen place become NEW VOLUME,
// without a look at the other place.
void SetFatLabel(STPartitionInfo& rec, const unsigned char* entry, const unsigned char* bootLabel) {
    std::string label;
    // A deleted entry (E5) no longer names the volume.
    if (entry[0] != 0 && entry[0] != 0xE5 && (entry[11] == 0x08 || entry[11] == 0x28)) {
        std::string name = STD_CG2A(std::string(reinterpret_cast<const char*>(entry), 11));
        std::string trimmed = TrimRight(name, " ");
        label = trimmed.empty() ? kNewVolume : trimmed;
    } else {
        std::string name(reinterpret_cast<const char*>(bootLabel), 11);
        name = std::string(name.c_str());   // up to a NUL
        std::string trimmed = TrimRight(name, " \t\f\v\n\r");
        label = trimmed.empty() ? kNewVolume : STD_CG2A(trimmed);
    }
    CopyText(rec.szVolumeLabel, sizeof(rec.szVolumeLabel), label);
}

// ---------------------------------------------------------------------------------
// Fills of ParsePartitionInfo. Each answers 0, or 10 when a structure it must read
// cannot be read.

int FillNTFS(CVirtualDisk* image, long long start, const Bytes& b, STPartitionInfo& rec) {
    uint32_t bps = b.U16(11) ? b.U16(11) : kSector;
    rec.nBytesPerSector = static_cast<int32_t>(bps);
    rec.nSectorsPerCluster = b.U8(13);
    rec.eType = PARTITION_NTFS;
    rec.nVolumeSerial = b.U32(72);
    CopyText(rec.szFileSystem, sizeof(rec.szFileSystem), "NTFS");
    uint64_t size = 0;
    if (!__builtin_mul_overflow(static_cast<uint64_t>(bps), b.U64(40), &size) && size <= INT64_MAX)
        rec.nSize = static_cast<int64_t>(size);

    // Record 3 of the MFT ($Volume) holds the volume name.
    long long at = 0;
    // Byte 48 holds the first cluster of the MFT, and 3072 is the place of record 3 at 1,024 bytes
    // a record. A position that overflows costs just the label, as the other fields are already
    // filled.
    if (!OffsetOf(start, b.U8(13), b.U64(48), bps, &at) || at > INT64_MAX - 3072) return 0;
    unsigned char mft[kSector];
    const unsigned long long lost = tw::ThreadUnreadableBytes();
    if (!ReadExact(image, at + 3072, mft, sizeof(mft))) {
        // The count of unreadable bytes tells two failures apart. Unchanged, the read failed for
        // another reason and the volume is refused; grown, there are damaged sectors and the
        // mirror is worth a try.
        if (tw::ThreadUnreadableBytes() == lost) return TW_ERR_IMAGE_NOT_OPEN;
        // Unreadable sectors there: its copy in $MFTMirr, else a volume without a name.
        long long mirror = 0;
        // $MFTMirr repeats the first MFT records in the same order, so record 3 lies 3072 bytes
        // into it as well.
        if (!OffsetOf(start, b.U8(13), b.U64(56), bps, &mirror) || mirror > INT64_MAX - 3072 ||
            !ReadExact(image, mirror + 3072, mft, sizeof(mft)))
            return 0;
    }
    Bytes r{mft, sizeof(mft)};
    if (!r.Is(0, "FILE")) return 0;
    size_t off = r.U16(20);
    // Walks the attributes from the offset stored at byte 20. The limit of 17 and the Has test
    // stop a damaged chain; the buffer holds the first 512 bytes of the record, and nothing beyond
    // them is looked at.
    for (int i = 0; i < 17 && r.Has(off, 24); ++i) {
        int32_t type = static_cast<int32_t>(r.U32(off));
        uint32_t len = r.U32(off + 4);
        // The end marker 0xFFFFFFFF reads as -1 when signed, so this ends the walk on it as well
        // as on type 0.
        if (type <= 0) break;
        if (type == 0x60) {
            uint32_t valueLen = r.U32(off + 16);
            size_t valueOff = off + r.U16(off + 20);
            // Byte 8 is 0 for a resident attribute, whose value lies in the record itself. The
            // length is in bytes, hence half as many UTF-16 characters.
            if (r.U8(off + 8) == 0 && valueLen != 0 && r.Has(valueOff, valueLen)) {
                CopyText(rec.szVolumeLabel, sizeof(rec.szVolumeLabel),
                         get_unicode_name(mft + valueOff, static_cast<int>(valueLen / 2)));
            }
            break;
        }
        // A zero length would keep off at the same attribute for the rest of the rounds.
        if (len == 0) break;
        off += len;
    }
    return 0;
}

// Reads the first root-directory entry at byte offset and sets the label from it; an
// unreadable root leaves the boot record's label (the volume is still listed).
int FatRootLabel(CVirtualDisk* image, long long at, const unsigned char* bootLabel, STPartitionInfo& rec) {
    unsigned char root[kSector];
    // Zeros look like an unused entry to SetFatLabel, which then takes the boot record's label.
    if (!ReadExact(image, at, root, sizeof(root))) memset(root, 0, sizeof(root));
    SetFatLabel(rec, root, bootLabel);
    return 0;
}

int FillFat(CVirtualDisk* image, long long start, const Bytes& b, STPartitionInfo& rec, bool fat32) {
    uint32_t bps = b.U16(11) ? b.U16(11) : kSector;
    rec.nBytesPerSector = static_cast<int32_t>(bps);
    rec.nSectorsPerCluster = b.U8(13);
    // The 16-bit sector count is used when it is set, else the 32-bit one. Fewer than 2^32 sectors
    // of at most 65,535 bytes stay below 2^48, so the product below cannot overflow.
    uint64_t total = b.U16(19) ? b.U16(19) : b.U32(32);
    rec.nSize = static_cast<int64_t>(total * bps);
    uint64_t reserved = b.U16(14);
    uint64_t fats = b.U8(16);
    uint64_t rootSector = 0;
    size_t labelAt = 0;
    if (fat32) {
        rec.eType = PARTITION_FAT32;
        rec.nVolumeSerial = b.U32(67);
        CopyText(rec.szFileSystem, sizeof(rec.szFileSystem), "FAT32");
        uint64_t spf = b.U32(36) ? b.U32(36) : b.U16(22);
        // The data area follows the reserved sectors and the FATs. With 32 reserved sectors and 2
        // FATs of 1,000 it starts at sector 2032; root cluster 5 at 8 sectors a cluster then lies
        // at 2032 + 3 x 8 = 2056.
        rootSector = reserved + fats * spf;
        // The root folder is the cluster the boot record names (2 on a fresh volume).
        uint32_t rootCluster = b.U32(44);
        if (rootCluster > 2) rootSector += static_cast<uint64_t>(rootCluster - 2) * b.U8(13);
        labelAt = 71;
    } else {
        rec.eType = PARTITION_FAT16;
        rec.nVolumeSerial = b.U32(39);
        CopyText(rec.szFileSystem, sizeof(rec.szFileSystem), "FAT16");
        // On FAT12 and FAT16 the root folder has a fixed place right after the FATs, so no cluster
        // is added.
        rootSector = reserved + fats * b.U16(22);
        labelAt = 43;
    }
    // Sector 0 is the boot record itself, which must not be read as a folder.
    if (rootSector == 0) rootSector = 1;
    long long at = 0;
    if (!OffsetOf(start, bps, rootSector, 1, &at)) return TW_ERR_IMAGE_NOT_OPEN;
    return FatRootLabel(image, at, b.data + labelAt, rec);
}

int FillExFat(CVirtualDisk* image, long long start, const Bytes& b, STPartitionInfo& rec) {
    unsigned bpsShift = b.U8(108), spcShift = b.U8(109);
    // The boot record stores both sizes as powers of two: shifts 9 and 3 mean 512-byte sectors, 8
    // to a cluster. Shifts out of range fall back to 512 bytes and 1 sector, which also keeps them
    // below the width of the shifted number.
    uint64_t bps = (bpsShift >= 9 && bpsShift <= 12) ? 1ull << bpsShift : kSector;
    uint64_t spc = spcShift <= 25 ? 1ull << spcShift : 1;
    rec.nBytesPerSector = static_cast<int32_t>(bps);
    rec.nSectorsPerCluster = static_cast<int32_t>(spc);
    rec.eType = PARTITION_EXFAT;
    rec.nVolumeSerial = b.U32(100);
    CopyText(rec.szFileSystem, sizeof(rec.szFileSystem), "ExFAT");
    uint64_t length = b.U64(72);
    uint64_t size = 0;
    if (!__builtin_mul_overflow(length, bps, &size) && size <= INT64_MAX) rec.nSize = static_cast<int64_t>(size);
    unsigned percent = b.U8(112);
    // The byte is the share in use. The format stores 255 for unknown, which fails this test and
    // leaves the free counts at 0. With 1,001 sectors at 33 percent, 330 are used and 671 free.
    if (percent <= 100 && length <= INT64_MAX / 100) {
        uint64_t used = length * percent / 100;   // rounded down, so free is rounded up
        uint64_t freeSectors = length - used;
        rec.nFreeSectors = static_cast<int64_t>(freeSectors);
        uint64_t freeBytes = 0;
        if (!__builtin_mul_overflow(freeSectors, bps, &freeBytes) && freeBytes <= INT64_MAX)
            rec.nFreeBytes = static_cast<int64_t>(freeBytes);
    }
    uint32_t rootCluster = b.U32(96);
    if (rootCluster < 2) return 0;
    uint64_t sector = 0;
    if (__builtin_mul_overflow(static_cast<uint64_t>(rootCluster - 2), spc, &sector) ||
        __builtin_add_overflow(sector, static_cast<uint64_t>(b.U32(88)), &sector))
        return TW_ERR_IMAGE_NOT_OPEN;
    long long at = 0;
    if (!OffsetOf(start, bps, sector, 1, &at)) return TW_ERR_IMAGE_NOT_OPEN;
    unsigned char root[kSector];
    // Unlike in the FAT fill, an unreadable root folder fails the whole fill here, and the caller
    // gets no exFAT record.
    if (!ReadExact(image, at, root, sizeof(root))) return TW_ERR_IMAGE_NOT_OPEN;
    // Type 0x83 is the volume label entry, looked for in the first place of the folder. Byte 1
    // counts its characters and the text starts at byte 2.
    if (root[0] == 0x83) {
        int count = std::min<int>(root[1], 15);   // 15 UTF-16 characters fit the entry
        CopyText(rec.szVolumeLabel, sizeof(rec.szVolumeLabel), get_unicode_name(root + 2, count));
    }
    return 0;
}

void FillHFSPlus(const Bytes& b, STPartitionInfo& rec) {
    // The volume header lies 1,024 bytes in. The subtraction would wrap on a shorter buffer; the
    // caller's test for 1536 bytes prevents that.
    Bytes h{b.data + 1024, b.size - 1024};
    uint32_t blockSize = h.BE32(40) ? h.BE32(40) : 4096;
    uint64_t spc = blockSize / kSector;
    // nBytesPerSector takes the allocation block size here, while nSectorsPerCluster counts
    // 512-byte sectors in a block: a block of 4,096 bytes gives 4096 and 8.
    rec.nBytesPerSector = static_cast<int32_t>(blockSize);
    rec.nSectorsPerCluster = static_cast<int32_t>(spc);
    // 32-bit block counts times at most 2^23 sectors per block: no overflow in 64 bits
    // before the byte sizes, which are checked.
    const uint64_t sectors = h.BE32(44) * spc;
    const uint64_t freeSectors = std::min<uint64_t>(h.BE32(48) * spc, sectors);
    rec.nSectorCount = static_cast<int64_t>(sectors);
    rec.eType = PARTITION_HFSP;
    rec.nVolumeSerial = h.BE32(8);
    CopyText(rec.szFileSystem, sizeof(rec.szFileSystem), "HFS+");
    rec.nFreeSectors = static_cast<int64_t>(freeSectors);
    if (sectors <= static_cast<uint64_t>(INT64_MAX) / kSector) {
        rec.nSize = static_cast<int64_t>(sectors * kSector);
        rec.nFreeBytes = static_cast<int64_t>(freeSectors * kSector);
    }
}

// ---------------------------------------------------------------------------------
// APFS: one record per volume of a container, by the container reader itself (newest
// checkpoint state, object map, volume superblocks).

int ListApfsVolumes(CVirtualDisk* image, long long start, long long sectors, std::list<STPartitionInfo>& records) {
    const long long saved = image->GetDiskBaseOffset();
    const uint64_t size =
        sectors > 0 && sectors <= INT64_MAX / static_cast<long long>(kSector) ? static_cast<uint64_t>(sectors) * kSector : 0;
    // The caller's list may already hold records, so a container without volumes is recognised by
    // a list that did not grow.
    const size_t before = records.size();
    int result = 0;
    {
        // The container reads relative to its start: the image's base offset moves
        // there for the listing and comes back afterwards.
        APFSContainer container(image, static_cast<uint64_t>(start), size);
        result = container.Init(false, nullptr);
        if (result == 0) container.ParsePartitionInfo(records);
    }
    // Done after the container is gone, and after a failure too, because the reads for the
    // following partitions go through the same image.
    image->SetDiskBaseOffset(saved);
    if (result == TW_ERR_APFS_READ) return TW_ERR_IMAGE_NOT_OPEN;
    if (result != 0 || records.size() == before) return TW_ERR_NO_FILE_SYSTEM;
    return 0;
}

// The start-within-100-bytes test of two records.
bool NearStart(const STPartitionInfo& a, const STPartitionInfo& b) {
    return std::llabs(a.nStartOffset - b.nStartOffset) < 101;
}

}  // namespace

// ---------------------------------------------------------------------------------

CPartitionTable::CPartitionTable(CVirtualDisk* image) : m_pImage(image) {}

// The listed partitions are raw pointers that this does not delete: call FreePartitions first, or
// DetachPartitions to take them over.
CPartitionTable::~CPartitionTable() = default;

bool CPartitionTable::Notify(ENNotifyType type, unsigned long long a, unsigned long long b, void* object) {
    return m_pCallBack && m_pCallBack->notify(type, a, b, object) != 0;
}

int CPartitionTable::GetPartitionCount() {
    int count = static_cast<int>(m_vecPartition.size());
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Partition count = [%d]\n", count);
    return count;
}

IPartition* CPartitionTable::GetPartition(int index) {
    if (index < 0 || index >= static_cast<int>(m_vecPartition.size())) return nullptr;
    return m_vecPartition[static_cast<size_t>(index)];
}

void CPartitionTable::FreePartitions() {
    for (IPartition* partition : m_vecPartition) delete partition;
    m_vecPartition.clear();
}

std::vector<IPartition*> CPartitionTable::DetachPartitions() {
    std::vector<IPartition*> out;
    // After the swap the list is empty and the caller owns the partitions, so a later
    // FreePartitions does not touch them.
    out.swap(m_vecPartition);
    return out;
}

int CPartitionTable::LoadPartitions() {
    // The callback's answer sets the global stop flag; without a callback the flag keeps its
    // earlier value. Leaving early from the tests below sends no end notice.
    if (m_pCallBack) gbIsNeedStop = Notify(NOTIFY_SCAN_BEGIN, 0, 0, nullptr);
    if (CheckPauseAndStop()) return TW_ERR_STOPPED;
    if (!m_pImage) return TW_ERR_IMAGE_NOT_OPEN;

    std::unique_ptr<unsigned char[]> header(new unsigned char[kBootBytes]());
    if (!ReadExact(m_pImage, 0, header.get(), kBootBytes)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "ReadFile failed\n");
        // Bytes of a partial read are wiped, so that the header check sees zeros rather than part
        // of a header. Loading goes on with whatever kind it then reports.
        memset(header.get(), 0, kBootBytes);
    }
    int result = 0;
    switch (m_pImage->CheckDiskImageHeader(header.get())) {
    case DISK_IMAGE_UNKNOWN:
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Check DiskImage Header Unknown\n");
        result = LoadRawPartitions();
        break;
    case DISK_IMAGE_GPT:
        result = LoadGptPartitions(0);
        break;
    case DISK_IMAGE_MBR:
        result = LoadDptPartitions(0);
        break;
    case DISK_IMAGE_APM:
        result = LoadApmPartitions(0);
        break;
    case DISK_IMAGE_ENCRYPTED:
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Find Encrypt DiskImage\n");
        result = TW_ERR_IMAGE_ENCRYPTED;
        break;
    default:
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Find Dynamic Type DiskImage\n");
        result = LoadImagePartitions();
        break;
    }
    Notify(NOTIFY_SCAN_END, static_cast<unsigned long long>(static_cast<long long>(result)), 0, nullptr);
    return result;
}

// ---------------------------------------------------------------------------------
// Table readers

int CPartitionTable::LoadGptPartitions(long long base) {
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[kGptBytes]());
    int got = base < 0 ? -1 : m_pImage->ReadDataEx(base, buffer.get(), kGptBytes, kSector);
    // A small image may end before the 51,200 bytes: what arrived bounds the entries.
    if (got < static_cast<int>(2 * kSector)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "ReadFile GPT failed\n");
        return TW_ERR_IMAGE_NOT_OPEN;
    }
    std::vector<gpt_ent_t> entries;
    GetGPTPartition(buffer.get(), static_cast<uint64_t>(got), entries);
    for (const gpt_ent_t& entry : entries) {
        if (!isAppleAPFSPartition(entry.ent_type) && !isAppleHFSPartition(entry.ent_type) &&
            !isMsBasicDataPartition(entry.ent_type))
            continue;
        // An entry from LBA 2048 to 4095 has 4095 - 2048 + 1 = 2048 sectors and starts at base +
        // 1,048,576. An end before the start would wrap in the unsigned subtraction, so it is
        // skipped first.
        long long start = 0;
        if (entry.ent_lba_end < entry.ent_lba_start ||
            !OffsetOf(base, entry.ent_lba_start, kSector, 1, &start))
            continue;
        // Both ends are inclusive.
        const long long sectors = static_cast<long long>(entry.ent_lba_end - entry.ent_lba_start + 1);
        // An entry longer than any disk can be (its count does not fit) names nothing.
        if (sectors <= 0) continue;
        std::list<STPartitionInfo> records;
        if (ParsePartitionInfo(m_pImage, start, sectors, records) != 0) {
            // The space after the last partition (no unique GUID) is only a candidate;
            // a real entry whose volume is damaged or not recognised stays listed with
            // its type and range, so that it can still be scanned.
            if (AllZero(&entry.ent_uuid, sizeof(entry.ent_uuid))) continue;
            records.push_back(PlainRecord(start, sectors, GptEntryPartitionType(entry)));
        }
        for (STPartitionInfo& rec : records) {
            // A volume's own UUID is kept where there is one, otherwise the entry's unique GUID
            // takes its place. AddPartitionToVec tells APFS records apart by this field.
            if (AllZero(rec.volumeUUID, sizeof(rec.volumeUUID)))
                memcpy(rec.volumeUUID, &entry.ent_uuid, sizeof(rec.volumeUUID));
            if (rec.szVolumeLabel[0] == '\0') {
                int count = 0;
                while (count < 30 && entry.ent_name[count] != 0) ++count;
                CopyText(rec.szVolumeLabel, sizeof(rec.szVolumeLabel), get_unicode_name(entry.ent_name, count));
            }
            AddPartitionToVec(rec);
        }
    }
    return 0;
}

int CPartitionTable::LoadDptPartitions(long long base) {
    m_llExtendedStart = 0;
    int result = MBRDpt2Partition(0, base);
    if (result != 0) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "MBR failed(%d)\n", result);
        return TW_ERR_IMAGE_MBR;
    }
    if (m_llExtendedStart <= 0) return 0;
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "LoadPartitions Read EMBR :%lld \n", m_llExtendedStart);
    std::set<long long> visited;
    long long record = m_llExtendedStart;
    // The links are data from the image and can point back: visited catches a repeated sector, and
    // kMaxExtendedRecords bounds a chain that is merely very long.
    for (int depth = 0;; ++depth) {
        if (depth >= kMaxExtendedRecords || !visited.insert(record).second) {
            TW_LOG(LOG_LEVEL_WARN, kUnit, "EMBR chain ends in a loop at sector %lld\n", record);
            break;
        }
        result = MBRDpt2Partition(record, base);
        if (result != 0) {
            // A damaged or unreadable record ends the chain; the primary partitions and
            // the logical ones before it stay listed.
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "EMBR parse failed(%d) at sector %lld; the chain ends there\n", result,
                   record);
            break;
        }
        if (m_llNextExtended <= 0) break;
        // Links count from the start of the extended partition, not from the record that holds
        // them: if it starts at sector 1,000,000, a link of 204,800 leads to 1,204,800 and the
        // next one of 409,600 to 1,409,600.
        if (__builtin_add_overflow(m_llExtendedStart, m_llNextExtended, &record)) break;
    }
    return 0;
}

int CPartitionTable::MBRDpt2Partition(long long sector, long long base) {
    unsigned char mbr[kSector];
    long long at = 0;
    if (sector < 0 || !OffsetOf(base, static_cast<uint64_t>(sector), kSector, 1, &at) ||
        !ReadExact(m_pImage, at, mbr, sizeof(mbr))) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "ReadFile failed\n");
        return TW_ERR_IMAGE_NOT_OPEN;
    }
    // Reset for each record, so that a record without a link ends the chain instead of repeating
    // the last one.
    m_llNextExtended = 0;
    // An extended boot record without its signature is not one (a link into free space
    // or data): nothing in it is believed.
    if (sector != 0 && (mbr[510] != 0x55 || mbr[511] != 0xAA)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "EMBR at sector %lld has no boot signature\n", sector);
        return TW_ERR_IMAGE_EXT_MBR;
    }
    std::vector<DPT> entries;
    GetDPTPartition(mbr, entries);
    for (const DPT& entry : entries) {
        const uint8_t type = entry.partitionType;
        // These type bytes mark an extended partition. In sector 0 such an entry gives its start;
        // in a later record it is the link to the next one. Neither is listed as a volume.
        if (type == 0x05 || type == 0x0F || type == 0x85) {
            if (sector == 0)
                m_llExtendedStart = entry.startLBA;
            else
                m_llNextExtended = entry.startLBA;
            continue;
        }
        if (type == 0 || entry.sectorCount == 0) continue;
        long long start = 0;
        // A logical partition counts from its own record: the record at sector 1,204,800 with a
        // start of 63 gives sector 1,204,863. For the MBR the sector is 0, so the start is taken
        // as it is.
        if (!OffsetOf(base, static_cast<uint64_t>(sector) + entry.startLBA, kSector, 1, &start)) continue;
        std::list<STPartitionInfo> records;
        if (ParsePartitionInfo(m_pImage, start, entry.sectorCount, records) != 0) {
            records.push_back(PlainRecord(start, entry.sectorCount, static_cast<ETPartitionType>(type)));
            const std::string foreign = ForeignAt(m_pImage, start);
            if (!foreign.empty())
                CopyText(records.back().szFileSystem, sizeof(records.back().szFileSystem), foreign);
        }
        for (STPartitionInfo& rec : records) AddPartitionToVec(rec);
    }
    return 0;
}

int CPartitionTable::LoadApmPartitions(long long base) {
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[kApmBytes]());
    int got = base < 0 ? -1 : m_pImage->ReadDataEx(base, buffer.get(), kApmBytes, kSector);
    if (got < static_cast<int>(2 * kSector)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "ReadFile AMP failed\n");
        return TW_ERR_IMAGE_NOT_OPEN;
    }
    std::vector<APMPartition> entries;
    GetAPMPartition(buffer.get(), static_cast<uint64_t>(got), entries);
    for (const APMPartition& entry : entries) {
        Bytes e{reinterpret_cast<const unsigned char*>(&entry), sizeof(entry)};
        if (!e.Is(48, "Apple_HFS") && !e.Is(48, "Windows_NTFS") && !e.Is(48, "DOS_FAT_32")) continue;
        long long start = 0;
        // Start and length are big-endian numbers at bytes 8 and 12, taken as counts of 512-byte
        // sectors.
        if (!OffsetOf(base, e.BE32(8), kSector, 1, &start)) continue;
        std::list<STPartitionInfo> records;
        // Unlike GPT and MBR entries, one whose volume is not recognised is not listed as a plain
        // record.
        if (ParsePartitionInfo(m_pImage, start, e.BE32(12), records) != 0) continue;
        for (STPartitionInfo& rec : records) {
            if (rec.szVolumeLabel[0] == '\0') {
                // The 32-byte name field may be full and without a NUL, hence the fixed length
                // first and the cut at a NUL afterwards.
                std::string name(reinterpret_cast<const char*>(e.data + 16), 32);
                CopyText(rec.szVolumeLabel, sizeof(rec.szVolumeLabel), std::string(name.c_str()));
            }
            AddPartitionToVec(rec);
        }
    }
    return 0;
}

int CPartitionTable::LoadRawPartitions() {
    long long length = m_pImage->GetLength();
    if (length < 0) return TW_ERR_IMAGE_NOT_OPEN;
    std::list<STPartitionInfo> records;
    int result = ParsePartitionInfo(m_pImage, 0, length / kSector, records);
    if (records.empty()) {
        // A volume of a file system the engine does not read is still listed, named for
        // what it is: scanned, it says so; its files are found by their contents.
        const std::string foreign = ForeignAt(m_pImage, 0);
        if (!foreign.empty()) {
            records.push_back(PlainRecord(0, length / kSector, PARTITION_UNKNOWN));
            CopyText(records.back().szFileSystem, sizeof(records.back().szFileSystem), foreign);
            result = 0;
        }
    }
    for (STPartitionInfo& rec : records) AddPartitionToVec(rec);
    return result;
}

int CPartitionTable::LoadImagePartitions() {
    const long long total = m_pImage->GetLength();
    if (total < 0) return TW_ERR_IMAGE_NOT_OPEN;
    const long long fullWindow = static_cast<long long>(GetSystemMinAllocBlock()) * 1000;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[static_cast<size_t>(fullWindow)]);
    if (!buffer) return TW_ERR_IMAGE_NOT_OPEN;
    CDBRChecker checker;
    long long offset = 0;
    while (offset < total) {
        long long window = fullWindow;
        const long long remaining = total - offset;
        if (remaining < window) {
            if (remaining <= 2048) break;
            // The last window holds only what is left of the image.
            window = remaining;
        }
        // Rounds up, so that a last partial sector is examined too: 2,660 bytes give 6 positions,
        // the last with 100 bytes. Bytes answers 0 for what lies beyond them.
        const long long positions = (window + kSector - 1) / kSector;
        const unsigned long long unreadableBefore = tw::ThreadUnreadableBytes();
        if (m_pImage->ReadDataEx(offset, buffer.get(), static_cast<unsigned>(window), kSector) !=
            static_cast<int>(window)) {
            // At offset 0, or when the count of unreadable bytes did not grow, the failure ends
            // the search with an error. Volumes found before it stay listed.
            if (tw::ThreadUnreadableBytes() > unreadableBefore && offset > 0) {
                // Not one sector of the window would read: the search passes over it.
                TW_LOG(LOG_LEVEL_WARN, kUnit, "window at %lld unreadable; passed over\n", offset);
                offset += window;
                continue;
            }
            TW_LOG(LOG_LEVEL_DEBUG, kUnit, "ReadFile failed:%lld!\n", offset);
            return TW_ERR_IMAGE_NOT_OPEN;
        }
        // Progress and stop are handled several times a window: 10 positions give a quarter of 2
        // and so five notices. The minimum of 1 keeps the remainder below from dividing by zero.
        const long long quarter = std::max<long long>(positions / 4, 1);
        for (long long i = 0; i < positions; ++i) {
            if (i % quarter == 0) {
                if (m_pCallBack)
                    gbIsNeedStop = Notify(NOTIFY_PROGRESS, static_cast<unsigned long long>(offset),
                                          static_cast<unsigned long long>(total), nullptr);
                if (CheckPauseAndStop()) {
                    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "GetLostPartition Cancel!\n");
                    return TW_ERR_STOPPED;
                }
            }
            const long long pos = i * kSector;
            const Bytes p{buffer.get() + pos, static_cast<size_t>(window - pos)};
            // Cheap tests pick the candidates for the full check. The two empty branches keep at
            // as it is: a boot sector with the jump EB xx 90 and the signature 55 AA, or an APFS
            // container with NXSB at byte 32. The middle jump byte is not compared because it
            // differs between file systems.
            long long at = pos;
            if (p.U8(0) == 0xEB && p.U8(2) == 0x90 && p.U8(510) == 0x55 && p.U8(511) == 0xAA) {
            } else if (p.Is(32, "NXSB")) {
            } else if (IsHFSPlus(p.data, p.size)) {
                // The volume header lies 1,024 bytes into its volume.
                if (pos < 1024) continue;
                // The guard above keeps this from going negative, which would point before the
                // buffer. A header at 4,096 means a volume at 3,072.
                at = pos - 1024;
            } else {
                continue;
            }
            TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Find PartitionType at offset:%lld!\n", offset + at);
            if (!checker.CheckDBR(buffer.get() + at, static_cast<uint64_t>(offset + at),
                                  static_cast<uint64_t>(window - at)))
                continue;
            STPartitionInfo rec = *checker.GetPartitionInfo();
            // Candidates are dropped if they have no length, if the checker rates them below 50,
            // or if their label begins with EFISECTOR.
            if (rec.nSectorCount > 0 && rec.nIntegrity >= 50 &&
                strncmp(rec.szVolumeLabel, "EFISECTOR", 9) != 0)
                AddPartitionToVec(rec);
        }
        offset += window;
    }
    return 0;
}

// ---------------------------------------------------------------------------------

int CPartitionTable::ParsePartitionInfo(CVirtualDisk* image, long long start, long long sectors,
                                        std::list<STPartitionInfo>& records) {
    // The first matching test below decides the file system. Records are appended on success, and
    // a non-zero result means that none was added, so callers can put a plain record in its place.
    if (!image || start < 0) return TW_ERR_IMAGE_NOT_OPEN;
    std::unique_ptr<unsigned char[]> buf(new unsigned char[kBootBytes]());
    int got = image->ReadDataEx(start, buf.get(), kBootBytes, kSector);
    // A volume at the very end of a small image may hold less than 4,096 bytes; the
    // tests look only at what arrived.
    if (got < static_cast<int>(kSector)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "ReadFile DBR failed\n");
        return TW_ERR_IMAGE_NOT_OPEN;
    }
    const Bytes b{buf.get(), static_cast<size_t>(got)};
    STPartitionInfo rec;
    memset(&rec, 0, sizeof(rec));
    rec.nStartOffset = start;
    rec.nSectorCount = sectors;
    int result = 0;
    if (IsNTFS(b.data, b.size)) {
        result = FillNTFS(image, start, b, rec);
    } else if (IsFat32(b.data, b.size)) {
        result = FillFat(image, start, b, rec, true);
    } else if (IsFat16(b.data, b.size)) {
        result = FillFat(image, start, b, rec, false);
    } else if (IsFat12(b.data, b.size)) {
        result = FillFat(image, start, b, rec, false);
        // FillFat has just written FAT16, whose layout FAT12 shares, so type and name must be
        // replaced after the call.
        rec.eType = PARTITION_FAT12;
        CopyText(rec.szFileSystem, sizeof(rec.szFileSystem), "FAT12");
    } else if (IsExFat(b.data, b.size)) {
        result = FillExFat(image, start, b, rec);
    } else if (b.size >= 1536 && IsHFSPlus(b.data + 1024, b.size - 1024)) {
        FillHFSPlus(b, rec);
    } else if (b.size >= kBootBytes && IsAPFS(b.data, b.size, true) && b.Is(32, "NXSB")) {
        return ListApfsVolumes(image, start, sectors, records);
    } else {
        return TW_ERR_NO_FILE_SYSTEM;
    }
    if (result != 0) return result;
    records.push_back(rec);
    return 0;
}

bool CPartitionTable::AddPartitionToVec(STPartitionInfo& record) {
    for (IPartition* listed : m_vecPartition) {
        const STPartitionInfo& other = *listed->GetPartitionInfo();
        // An APFS record and one of another type are not compared further, so both stay even at
        // the same start. Zero UUIDs prove nothing, so two records that have them must also start
        // close together to count as one.
        if (record.eType == PARTITION_APFS || other.eType == PARTITION_APFS) {
            // Volumes of one container share its start: the volume UUID tells them apart.
            if (record.eType == other.eType &&
                memcmp(record.volumeUUID, other.volumeUUID, sizeof(record.volumeUUID)) == 0 &&
                (!AllZero(record.volumeUUID, sizeof(record.volumeUUID)) || NearStart(record, other)))
                return false;
            continue;
        }
        // Starts up to 100 bytes apart count as one volume. The test after it catches backup boot
        // records: a volume at 1,048,576 with 2048 sectors covers 1,048,576 bytes, so a copy in
        // its last sector, 1,048,064 bytes further on, is dropped if the serial is the same.
        if (NearStart(record, other)) return false;
        // A backup boot record inside a listed volume (same serial) is that volume again;
        // an equal copy of a volume elsewhere on the image is a volume of its own.
        if (record.nVolumeSerial != 0 && record.nVolumeSerial == other.nVolumeSerial &&
            record.nStartOffset > other.nStartOffset &&
            record.nStartOffset - other.nStartOffset < other.nSectorCount * static_cast<long long>(kSector))
            return false;
    }
    // The character 'd' is the number 100, given to records that come without a rating, such as
    // those of PlainRecord; others keep theirs.
    if (record.nIntegrity == 0) record.nIntegrity = 'd';
    // The caller's record is changed here, and the CPartition then takes a copy of it. The image
    // is stored as a bare pointer, so it must outlive the partitions that read through it.
    record.pParentIO = m_pImage;
    record.bImageBacked = 1;
    record.nIndex = static_cast<int32_t>(m_vecPartition.size());
    if (record.szVolumeLabel[0] == '\0') CopyText(record.szVolumeLabel, sizeof(record.szVolumeLabel), kNewVolume);
    CopyText(record.szMountPath, sizeof(record.szMountPath), m_pImage->GetStrDiskPath());
    CPartition* partition = new CPartition();
    partition->SetPartitionInfo(record);
    m_vecPartition.push_back(partition);
    // Sent after the push, so that the callback can already find the partition in the list, which
    // goes on owning it.
    Notify(NOTIFY_PARTITION_FOUND, 0, 0, static_cast<IPartition*>(partition));
    return true;
}
