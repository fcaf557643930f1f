/*
 * Recognises file systems from raw sectors, fills one partition record from the fields it finds
 * and grades the find; it also searches a device for another file system and turns partition
 * tables into ranges. CheckDBR resets the shared record, asks the recognisers in a fixed order,
 * passes the buffer to the matching fill method and adds the general points once that method
 * accepts the geometry. The fill methods rely on the start and length CheckDBR stores first, and
 * test positions through Inside. The device search and the table functions leave the checker's own
 * record untouched.
 */
#include "DBRChecker.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "ApfsChecksum.h"
#include "ComFun.h"
#include "ByteOrder.h"
#include "DiskIO.h"
#include "Disks.h"
#include "GptTypes.h"
#include "Logger.h"
#include "PartitionTableReader.h"
#include "std_string.h"

namespace {

const char* const kUnit = "DBRChecker";

// Subtracts only after offset <= length is known, so nothing wraps, even for a huge offset. With
// length 512, offset 510 and n 2 pass, while offset 511 and n 2 fail because one byte is left.
bool Has(const unsigned char* buf, size_t length, size_t offset, const void* bytes, size_t n)
{
    return offset <= length && n <= length - offset && memcmp(buf + offset, bytes, n) == 0;
}

// The mark is looked for at byte 510 whatever the sector size, so a buffer under 512 bytes fails.
bool Has55AA(const unsigned char* buf, size_t length)
{
    return length >= 512 && buf[510] == 0x55 && buf[511] == 0xAA;
}

// The three bytes are an x86 short jump over the boot record's fields and a no-op. The distance
// differs by file system: EB 58 lands at 2 + 0x58 = byte 90 for FAT32, EB 76 at byte 120 for
// exFAT, so the jump alone hints at the type.
bool Starts3(const unsigned char* buf, size_t length, unsigned char a, unsigned char b, unsigned char c)
{
    return length >= 3 && buf[0] == a && buf[1] == b && buf[2] == c;
}

// a x b when it fits in a signed 64-bit number.
bool MulFits(uint64_t a, uint64_t b, uint64_t& out)
{
    // The limit is the signed maximum because the products end up in signed record fields. out is
    // written even when the answer is false, so it may be used only after true.
    return !__builtin_mul_overflow(a, b, &out) && out <= static_cast<uint64_t>(INT64_MAX);
}

// Same contract as MulFits: a sum above the signed maximum is refused, and out counts only after
// true.
bool AddFits(uint64_t a, uint64_t b, uint64_t& out)
{
    return !__builtin_add_overflow(a, b, &out) && out <= static_cast<uint64_t>(INT64_MAX);
}

// FillNTFS and FillExFat compare this with the place where they expect an up-case table. A match
// earns points; a mismatch never refuses a find.
const unsigned char kUpcaseStart[16] = {0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0};

// chars counts 16-bit units, not bytes, so 2 x chars bytes must be readable at p. Units are read
// one by one as little-endian, which needs no alignment of p.
std::string Utf16LeToUtf8(const unsigned char* p, size_t chars)
{
    STD_U16String units;
    units.reserve(chars);
    for (size_t i = 0; i < chars; ++i)
        units.push_back(LE16(p + 2 * i));
    return STD_CU2A(units);
}

void CopyText(char* dst, size_t size, const std::string& text)
{
    // size includes the terminator and must be at least 1, or size - 1 wraps. Longer text is cut:
    // a field of 12 bytes takes 11 and the zero.
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    memcpy(dst, text.data(), n);
    dst[n] = '\0';
}

}  // namespace

// ---------------------------------------------------------------------------------
// Recognisers

bool IsNTFS(const void* buffer, size_t length)
{
    const auto* b = static_cast<const unsigned char*>(buffer);
    if (b == nullptr)
        return false;
    // Either the usual jump or the name at byte 3 is enough, but both forms need the 55 AA mark. A
    // boot record with one of the two damaged is still recognised.
    if (Starts3(b, length, 0xEB, 0x52, 0x90) && Has55AA(b, length))
        return true;
    if (Has(b, length, 3, "NTFS", 4) && Has55AA(b, length))
        return true;
    // Two file records 1,024 bytes apart also count as NTFS, so a hit need not be a boot record.
    // This form has no 55 AA test and cannot match in a single 512-byte sector.
    return Has(b, length, 0, "FILE0", 5) && Has(b, length, 1024, "FILE0", 5);
}

bool IsFat32(const void* buffer, size_t length)
{
    const auto* b = static_cast<const unsigned char*>(buffer);
    if (b == nullptr)
        return false;
    const bool fat32At82 = Has(b, length, 82, "FAT32", 5);
    // The FAT32 jump with the end mark is accepted without the type text at byte 82, so a record
    // with that text lost still passes.
    if (Starts3(b, length, 0xEB, 0x58, 0x90) && Has55AA(b, length))
        return true;
    // The EB 5A jump also occurs in IsFat12, so here it counts only with the FAT32 text. In
    // exchange the 55 AA mark is not required.
    if ((Starts3(b, length, 0xEB, 0x5A, 0x90) || Has(b, length, 3, "MSDOS", 5)) && fat32At82)
        return true;
    // RRaA opens the FSInfo sector, which normally follows the boot sector, so this form also
    // matches a sector that is not the boot record itself.
    if (Has(b, length, 0, "RRaA", 4) && Has55AA(b, length))
        return true;
    return fat32At82 && Has55AA(b, length);
}

bool IsFat16(const void* buffer, size_t length)
{
    const auto* b = static_cast<const unsigned char*>(buffer);
    if (b == nullptr)
        return false;
    // An MSDOS name stands in for both the jump and the end mark. Neither lead is enough alone:
    // the text FAT16 at byte 54 must be there too.
    const bool lead = (Starts3(b, length, 0xEB, 0x3C, 0x90) && Has55AA(b, length)) ||
                      Has(b, length, 3, "MSDOS", 5);
    return lead && Has(b, length, 54, "FAT16", 5);
}

bool IsFat12(const void* buffer, size_t length)
{
    const auto* b = static_cast<const unsigned char*>(buffer);
    if (b == nullptr)
        return false;
    // The exclusion of the FAT32 text keeps this test apart from IsFat32, which claims the same
    // jump when that text is present.
    if (Starts3(b, length, 0xEB, 0x5A, 0x90) && Has55AA(b, length) && !Has(b, length, 82, "FAT32", 5))
        return true;
    // Three letters match FAT16 as well as FAT12, so a caller that wants to tell them apart must
    // ask IsFat16 first, as CheckDBR does.
    return Has(b, length, 3, "MSDOS", 5) && Has(b, length, 54, "FAT", 3);
}

bool IsExFat(const void* buffer, size_t length)
{
    const auto* b = static_cast<const unsigned char*>(buffer);
    if (b == nullptr)
        return false;
    if (Starts3(b, length, 0xEB, 0x76, 0x90) && Has55AA(b, length))
        return true;
    if (Has(b, length, 3, "EXFAT", 5) && Has55AA(b, length))
        return true;
    // A root-directory cluster: label, bitmap, up-case table, then a file entry.
    return length >= 97 && (b[0] == 0x83 || b[0] == 0x03) && b[32] == 0x81 && b[64] == 0x82 &&
           b[96] == 0x85;
}

bool IsHFSPlus(const void* header, size_t length)
{
    const auto* b = static_cast<const unsigned char*>(header);
    if (b == nullptr || length < 4)
        return false;
    // Signature and version must agree: H+ goes with version 4 and HX with version 5, both
    // big-endian. The pointer is to the volume header, which lies 1,024 bytes into the volume, not
    // to the volume's start.
    return (b[0] == 'H' && b[1] == '+' && b[2] == 0 && b[3] == 4) ||
           (b[0] == 'H' && b[1] == 'X' && b[2] == 0 && b[3] == 5);
}

bool IsAPFS(const void* buffer, size_t length, bool verify)
{
    const auto* b = static_cast<const unsigned char*>(buffer);
    if (b == nullptr)
        return false;
    // The magic follows the 32-byte object header. With verify set, fewer than 4,096 bytes means
    // false, since the checksum cannot be computed. The NXPA form below is accepted without a
    // checksum in either mode.
    if (Has(b, length, 32, "NXSB", 4))
        return !verify || (length >= 4096 && VerifyBlock(b, 4096));
    return Has(b, length, 32, "NXPA", 4);
}

STHFSPlusForkData DecodeHFSPlusForkData(const unsigned char* data)
{
    STHFSPlusForkData fork{};
    fork.logicalSize = BE64(data);
    fork.clumpSize = BE32(data + 8);
    fork.totalBlocks = BE32(data + 12);
    // Eight extents of 8 bytes follow the 16 bytes of sizes; the last block count sits at 20 + 56
    // = 76 and ends exactly at byte 80.
    for (int i = 0; i < 8; ++i) {
        fork.extents[i].startBlock = BE32(data + 16 + 8 * i);
        fork.extents[i].blockCount = BE32(data + 20 + 8 * i);
    }
    return fork;
}

bool ValidHFSPlusForkData(const STHFSPlusForkData& fork, uint32_t blockSize)
{
    // The product is taken in 64 bits because block size times block count easily passes 2^32.
    if (fork.logicalSize != static_cast<uint64_t>(blockSize) * fork.totalBlocks)
        return false;
    uint64_t sum = fork.extents[0].blockCount;
    // The first empty extent ends the list. With 10 total blocks and extents of 6, 4 and 0 the sum
    // is 10 and the fork is valid. An all-zero fork passes too, while one continued beyond its
    // eight extents falls short and fails.
    for (int i = 1; i < 8 && fork.extents[i].blockCount != 0; ++i)
        sum += fork.extents[i].blockCount;
    return sum == fork.totalBlocks;
}

uint32_t CalcFatCount(const void* fat, size_t length)
{
    const auto* b = static_cast<const unsigned char*>(fat);
    // The first two bytes must look like the start of a FAT; otherwise unrelated data would be
    // counted as used entries.
    if (b == nullptr || length < 2 || (b[0] != 0xF0 && b[0] != 0xF8) || b[1] != 0xFF)
        return 0;
    uint32_t count = 0;
    const size_t entries = length / 2;
    // Counting stops at the first zero entry, not at the last used one. The bytes F8 FF FF FF 03
    // 00 00 00 give the entries FFF8, FFFF, 0003 and 0000, so the count is 3. An odd last byte is
    // left out by the halving above.
    while (count < 0x200000 && count < entries && LE16(b + 2 * count) != 0)
        ++count;
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "CalcFatCount:%d\n", static_cast<int>(count));
    return count;
}

// ---------------------------------------------------------------------------------
// CDBRChecker

CDBRChecker::CDBRChecker() : m_pInfo(new STPartitionInfo())
{
    memset(m_pInfo, 0, sizeof(*m_pInfo));
}

CDBRChecker::~CDBRChecker()
{
    delete m_pInfo;
}

// The record belongs to the checker: the pointer dies with it, and the next CheckDBR overwrites
// what it shows.
STPartitionInfo* CDBRChecker::GetPartitionInfo()
{
    return m_pInfo;
}

bool CDBRChecker::Inside(uint64_t offset, uint64_t size) const
{
    // Offsets come from fields on disk, so offset + size could wrap; comparing size with what is
    // left cannot. In a buffer of 4,096 bytes, offset 4,092 with size 4 passes and offset 4,093
    // fails.
    return offset <= m_llLength && size <= m_llLength - offset;
}

int CDBRChecker::CheckDBR(const void* buffer, uint64_t start, uint64_t length)
{
    m_llStart = start;
    m_llLength = length;
    // The fill methods add their points to the integrity already in the record and leave some
    // fields unset, so values from an earlier check would leak into this one.
    memset(m_pInfo, 0, sizeof(*m_pInfo));
    memset(&m_apfsDetails, 0, sizeof(m_apfsDetails));
    const auto* buf = static_cast<const unsigned char*>(buffer);
    if (buf == nullptr || length == 0)
        return DBR_NONE;

    int found = DBR_NONE;
    bool usable = false;
    // Order matters where the tests overlap: IsFat12 would also take an MSDOS record marked FAT16,
    // so IsFat16 goes first. The first match decides, and a refusal by its fill method is not
    // followed by trying the rest.
    if (IsNTFS(buf, length)) {
        found = DBR_NTFS;
        usable = FillNTFS(buf);
    } else if (IsFat32(buf, length)) {
        found = DBR_FAT32;
        usable = FillFat32(buf);
    } else if (IsFat16(buf, length)) {
        found = DBR_FAT16;
        usable = FillFat16or12(buf, false);
    } else if (IsFat12(buf, length)) {
        found = DBR_FAT12;
        usable = FillFat16or12(buf, true);
    } else if (IsExFat(buf, length)) {
        found = DBR_EXFAT;
        // 1,536 is the 1,024 bytes before the volume header plus its 512 bytes. The length test
        // also keeps length - 1024 from wrapping.
        usable = FillExFat(buf);
    } else if (length >= 1536 && IsHFSPlus(buf + 1024, length - 1024)) {
        found = DBR_HFSPLUS;
        usable = FillHFSPlus(buf);
    } else if (IsAPFS(buf, length, false)) {
        // The checksum is not demanded here. FillAPFS turns it into points instead, so a damaged
        // superblock is still reported, only with a lower grade.
        found = DBR_APFS;
        usable = FillAPFS(buf);
    }
    if (found == DBR_NONE)
        return DBR_NONE;
    // Leaves an empty record behind, so that GetPartitionInfo agrees with the DBR_NONE answer.
    if (!usable) {
        memset(m_pInfo, 0, sizeof(*m_pInfo));
        memset(&m_apfsDetails, 0, sizeof(m_apfsDetails));
        return DBR_NONE;
    }
    // Must come after the fill method, since it judges the start, geometry and label that method
    // stored.
    CalcPartitionIntegrityScale();
    return found;
}

// FAT keeps its 11-byte labels padded with blanks; the label is the name without them.
void CDBRChecker::SetVolumeLabel(const std::string& label)
{
    const size_t end = label.find_last_not_of(' ');
    CopyText(m_pInfo->szVolumeLabel, sizeof(m_pInfo->szVolumeLabel),
             end == std::string::npos ? std::string() : label.substr(0, end + 1));
}

void CDBRChecker::SetPartitionVolumeName(const unsigned char* entry)
{
    // Only an entry whose attribute byte is exactly 0x08 is a label. Long-name entries also carry
    // that bit but have the value 0x0F, so a test of the bit alone would take them for labels. The
    // caller makes sure the 32-byte entry is readable.
    if (entry[0] == 0 || entry[11] != 0x08)
        return;
    char name[12] = {};
    memcpy(name, entry, 11);
    if (name[0] == '\0')
        return;
    const std::string text = STD_CG2A(std::string(name));
    if (!text.empty())
        SetVolumeLabel(text);
}

void CDBRChecker::CalcPartitionIntegrityScale()
{
    // Sums in a wider type so that the cap at 255 works before the value goes back into 8 bits. A
    // named NTFS volume at byte 1,048,576 with 512-byte sectors, 8 per cluster, gains 10 + 10 + 10
    // + 10 + 20 = 60; with all 40 points of FillNTFS it reaches 100.
    unsigned score = m_pInfo->nIntegrity;
    if (m_pInfo->nStartOffset > 0)
        score += 10;
    if (m_pInfo->nSectorCount > 0)
        score += 10;
    if (m_pInfo->nSectorsPerCluster > 1)
        score += 10;
    if (m_pInfo->nBytesPerSector > 511)
        score += 10;
    if (m_pInfo->szVolumeLabel[0] != '\0')
        score += 20;
    m_pInfo->nIntegrity = static_cast<uint8_t>(score > 255 ? 255 : score);
}

bool CDBRChecker::FillNTFS(const unsigned char* buf)
{
    STPartitionInfo& r = *m_pInfo;
    if (!Inside(0, 80))
        return false;
    const uint32_t bps = LE16(buf + 11);
    const uint32_t spc = buf[13];
    const uint64_t total = LE64(buf + 40);
    r.nBytesPerSector = static_cast<int32_t>(bps);
    r.nSectorsPerCluster = static_cast<int32_t>(spc);
    r.nStartOffset = static_cast<int64_t>(m_llStart);
    // The total at byte 40 leaves out the volume's last sector, which holds the copy of the boot
    // record, so one is added.
    r.nSectorCount = static_cast<int64_t>(total + 1);
    r.eType = PARTITION_NTFS;
    r.nVolumeSerial = LE32(buf + 72);
    CopyText(r.szFileSystem, sizeof(r.szFileSystem), "NTFS");
    uint64_t bytes = 0;
    // If the size does not fit, size and free bytes stay 0 and the find is still accepted. The
    // allocation bitmap is not read, so the whole volume is counted as free.
    if (MulFits(bps, total, bytes) && AddFits(bytes, 512, bytes)) {
        r.nSize = static_cast<int64_t>(bytes);
        r.nFreeBytes = r.nSize;
    }
    r.nFreeSectors = static_cast<int64_t>(total);

    uint64_t mft = 0;
    // The MFT position is its cluster number times the cluster size: 786,432 x 8 x 512 = byte
    // 3,221,225,472. It often lies far beyond the buffer; then the record keeps its geometry and
    // just earns no points here. 4,096 bytes cover the first four file records.
    if (!MulFits(static_cast<uint64_t>(bps) * spc, LE64(buf + 48), mft) || !Inside(mft, 4096))
        return true;
    unsigned score = 0;
    if (memcmp(buf + mft, "FILE0", 5) == 0)
        score += 20;
    // The fourth MFT record ($Volume) holds the volume name.
    const unsigned char* rec = buf + mft + 3072;
    const uint32_t kRecord = 1024;
    if (memcmp(rec, "FILE", 4) == 0) {
        uint32_t pos = LE16(rec + 20);
        // Walks the attributes of the record. The round limit and the checks on pos and len keep a
        // damaged record from looping or leading outside its 1,024 bytes.
        for (int n = 0; n < 17; ++n) {
            // Eight bytes are needed for the type and length read next, so pos may be at most
            // 1,016.
            if (pos < 24 || pos > kRecord - 8)
                break;
            // Read as signed, the end mark 0xFFFFFFFF is -1, so one test stops at the end mark and
            // at empty space.
            const int32_t type = static_cast<int32_t>(LE32(rec + pos));
            if (type <= 0)
                break;
            const uint32_t len = LE32(rec + pos + 4);
            // A length under 8 could not even hold the type and length fields, and 0 would leave
            // pos where it is.
            if (len < 8 || len > kRecord - pos)
                break;
            if (type == 0x60) {
                // A zero at byte 8 means the value is stored inside the record. The 24 bytes are
                // the header of such an attribute, which must be complete before the value's
                // length and offset are read.
                if (len >= 24 && rec[pos + 8] == 0) {
                    const uint32_t valueLen = LE32(rec + pos + 16);
                    const uint32_t valueOff = LE16(rec + pos + 20);
                    // valueOff is checked first so that len - valueOff cannot wrap; the name then
                    // lies wholly inside the attribute, and so inside the record.
                    if (valueLen != 0 && valueOff <= len && valueLen <= len - valueOff)
                        SetVolumeLabel(Utf16LeToUtf8(rec + pos + valueOff, valueLen / 2));
                }
                score += 10;
                break;
            }
            pos += len;
        }
    }
    if (Inside(mft + 4096, 16) && memcmp(buf + mft + 4096, kUpcaseStart, 16) == 0)
        score += 10;
    r.nIntegrity = static_cast<uint8_t>(r.nIntegrity + score);
    return true;
}

bool CDBRChecker::FillFat32(const unsigned char* buf)
{
    STPartitionInfo& r = *m_pInfo;
    if (!Inside(0, 90))
        return false;
    const uint32_t bps = LE16(buf + 11);
    const uint32_t spc = buf[13];
    // FAT32 normally uses the 32-bit sector count, so the 16-bit one is only the fallback.
    // FillFat16or12 tries them the other way round.
    uint64_t count = LE32(buf + 32);
    if (count == 0)
        count = LE16(buf + 19);
    r.nBytesPerSector = static_cast<int32_t>(bps);
    r.nSectorsPerCluster = static_cast<int32_t>(spc);
    r.nStartOffset = static_cast<int64_t>(m_llStart);
    r.nSectorCount = static_cast<int64_t>(count);
    r.eType = PARTITION_FAT32;
    r.nVolumeSerial = LE32(buf + 67);
    CopyText(r.szFileSystem, sizeof(r.szFileSystem), "FAT32");
    r.nSize = static_cast<int64_t>(bps * count);

    unsigned score = 0;
    // Byte 48 gives the FSInfo sector's number; 0 is taken as its usual place, sector 1.
    uint64_t fsinfo = LE16(buf + 48);
    if (fsinfo == 0)
        fsinfo = 1;
    fsinfo *= bps;
    // 492 bytes reach just past the free-cluster count at 488.
    if (Inside(fsinfo, 492) && memcmp(buf + fsinfo, "RRaA", 4) == 0) {
        uint64_t freeSectors = static_cast<uint64_t>(spc) * LE32(buf + fsinfo + 488);
        // The count is only a hint and may be 0xFFFFFFFF for unknown. The cap keeps the free space
        // from exceeding the volume.
        if (freeSectors > count)
            freeSectors = count;
        r.nFreeSectors = static_cast<int64_t>(freeSectors);
        r.nFreeBytes = static_cast<int64_t>(freeSectors * bps);
        score += 10;
    }
    const uint64_t reserved = LE16(buf + 14);
    uint64_t perFat = LE32(buf + 36);
    if (perFat == 0)
        perFat = LE16(buf + 22);
    // The label is looked for where the data area starts, behind all the FATs. With 32 reserved
    // sectors and 2 FATs of 1,000 sectors that is sector 2,032, or byte 1,040,384 at 512 bytes per
    // sector.
    uint64_t root = reserved + buf[16] * perFat;
    if (root == 0)
        root = 1;
    root *= bps;
    if (Inside(root, 32))
        SetPartitionVolumeName(buf + root);
    static const unsigned char kFat32Start[4] = {0xF8, 0xFF, 0xFF, 0x0F};
    const uint64_t firstFat = (reserved == 0 ? 1 : reserved) * bps;
    if (Inside(firstFat, 4) && memcmp(buf + firstFat, kFat32Start, 4) == 0)
        score += 20;
    uint64_t second = reserved + LE32(buf + 36);
    if (second == 0)
        second = 1;
    second *= bps;
    if (Inside(second, 4) && memcmp(buf + second, kFat32Start, 4) == 0)
        score += 10;
    r.nIntegrity = static_cast<uint8_t>(r.nIntegrity + score);
    return true;
}

bool CDBRChecker::FillFat16or12(const unsigned char* buf, bool fat12)
{
    STPartitionInfo& r = *m_pInfo;
    if (!Inside(0, 64))
        return false;
    const uint32_t bps = LE16(buf + 11);
    const uint32_t spc = buf[13];
    uint64_t count = LE16(buf + 19);
    if (count == 0)
        count = LE32(buf + 32);
    r.nBytesPerSector = static_cast<int32_t>(bps);
    r.nSectorsPerCluster = static_cast<int32_t>(spc);
    r.nStartOffset = static_cast<int64_t>(m_llStart);
    r.nSectorCount = static_cast<int64_t>(count);
    r.eType = fat12 ? PARTITION_FAT12 : PARTITION_FAT16;
    r.nVolumeSerial = LE32(buf + 39);
    CopyText(r.szFileSystem, sizeof(r.szFileSystem), fat12 ? "FAT12" : "FAT16");
    r.bEFI = 0;
    r.nSize = static_cast<int64_t>(bps * count);

    static const unsigned char kFat16Start[4] = {0xF8, 0xFF, 0xFF, 0xFF};
    static const unsigned char kFat12Start[4] = {0xF0, 0xFF, 0xFF, 0xFF};
    const unsigned char* want = fat12 ? kFat12Start : kFat16Start;
    unsigned score = 0;
    uint32_t used = 0;
    const uint64_t reserved = LE16(buf + 14);
    const uint64_t perFat = LE16(buf + 22);
    const uint64_t firstFat = (reserved == 0 ? 1 : reserved) * bps;
    if (Inside(firstFat, 4)) {
        // Inside has just shown that firstFat is within the buffer, so the length handed over
        // cannot wrap.
        used = CalcFatCount(buf + firstFat, m_llLength - firstFat);
        if (memcmp(buf + firstFat, want, 4) == 0)
            score += 20;
    }
    uint64_t second = reserved + perFat;
    if (second == 0)
        second = 1;
    second *= bps;
    if (Inside(second, 4) && memcmp(buf + second, want, 4) == 0)
        score += 20;

    const int64_t system = static_cast<int64_t>(reserved + perFat * buf[16]);
    // A root directory entry takes 32 bytes: 512 entries at 512 bytes per sector need 32 sectors.
    // The test for 0 avoids a division by zero with a damaged record.
    const int64_t rootSectors = bps != 0 ? static_cast<int64_t>(LE16(buf + 17)) * 32 / bps : 0;
    // An estimate from the leading used FAT entries. With 40,000 sectors, 1 reserved, 2 FATs of
    // 40, 32 root sectors, 4 sectors per cluster and 100 used entries, 40,000 - 81 - 32 - 400 =
    // 39,487. Signed numbers let a damaged record go below zero, which then becomes 0.
    int64_t freeSectors = static_cast<int64_t>(count) - system - rootSectors -
                          static_cast<int64_t>(spc) * used;
    if (freeSectors < 0)
        freeSectors = 0;
    r.nFreeSectors = freeSectors;
    r.nFreeBytes = freeSectors * bps;

    // On FAT12 and FAT16 the root directory has a fixed place right behind the FATs, so its first
    // entry can be read without following a chain.
    uint64_t root = reserved + perFat * buf[16];
    if (root == 0)
        root = 1;
    root *= bps;
    if (Inside(root, 32))
        SetPartitionVolumeName(buf + root);
    r.nIntegrity = static_cast<uint8_t>(r.nIntegrity + score);
    return true;
}

bool CDBRChecker::FillExFat(const unsigned char* buf)
{
    STPartitionInfo& r = *m_pInfo;
    if (!Inside(0, 120))
        return false;
    // Sectors of 512 bytes to 4 KiB, clusters of at most 32 MiB.
    const unsigned bpsShift = buf[108];
    const unsigned spcShift = buf[109];
    // Checked before the shifts below, which are undefined for a count of 64 or more. The shifts 9
    // and 3 mean 512-byte sectors and 4 KiB clusters; with 9 the cluster shift may reach 16,
    // giving 32 MiB.
    if (bpsShift < 9 || bpsShift > 12 || spcShift > 25 - bpsShift)
        return false;
    const uint64_t bps = 1ull << bpsShift;
    const uint64_t spc = 1ull << spcShift;
    const uint64_t volumeLength = LE64(buf + 72);
    uint64_t size = 0;
    // Unlike FillNTFS, a size that does not fit refuses the find.
    if (!MulFits(volumeLength, bps, size))
        return false;
    r.nBytesPerSector = static_cast<int32_t>(bps);
    r.nSectorsPerCluster = static_cast<int32_t>(spc);
    // The volume's own partition-offset field is often 0; where it was found counts.
    r.nStartOffset = static_cast<int64_t>(m_llStart);
    r.nSectorCount = static_cast<int64_t>(volumeLength);
    r.eType = PARTITION_EXFAT;
    r.nVolumeSerial = LE32(buf + 100);
    CopyText(r.szFileSystem, sizeof(r.szFileSystem), "ExFAT");
    r.nSize = static_cast<int64_t>(size);
    const unsigned percent = buf[112];
    // 0xFF means the used percentage is unknown; anything above 100 leaves the free fields at 0.
    if (percent <= 100) {
        // ceil(length x (100 - percent) / 100) without overflow.
        const unsigned __int128 num = static_cast<unsigned __int128>(volumeLength) * (100 - percent) + 99;
        // Rounds up: 1,001 sectors at 50 percent give (50,050 + 99) / 100 = 501.
        const uint64_t freeSectors = static_cast<uint64_t>(num / 100);
        r.nFreeSectors = static_cast<int64_t>(freeSectors);
        r.nFreeBytes = static_cast<int64_t>(freeSectors * bps);
    }

    unsigned score = 0;
    static const unsigned char kFatStart[4] = {0xF8, 0xFF, 0xFF, 0xFF};
    const uint64_t fat = static_cast<uint64_t>(LE32(buf + 80)) * bps;
    if (Inside(fat, 4) && memcmp(buf + fat, kFatStart, 4) == 0)
        score += 20;

    const uint64_t rootCluster = LE32(buf + 96);
    const uint64_t heap = LE32(buf + 88);
    // Clusters are numbered from 2, so a smaller value is no cluster and would make the
    // subtraction wrap.
    if (rootCluster >= 2) {
        // Sector of the root directory. Root cluster 5 with 8 sectors per cluster and a heap at
        // sector 2,048 gives 3 x 8 + 2,048 = 2,072.
        const uint64_t m = (rootCluster - 2) * spc + heap;
        uint64_t rootPos = 0;
        if (MulFits(m, bps, rootPos) && Inside(rootPos, 96)) {
            const unsigned char* dir = buf + rootPos;
            // The high bit marks an entry in use. IsExFat also accepts 0x03, a label entry not in
            // use, but no name is taken from it.
            if (dir[0] == 0x83) {
                unsigned chars = dir[1];
                if (chars > 11)
                    chars = 11;   // the label holds at most 11 characters
                SetVolumeLabel(Utf16LeToUtf8(dir + 2, chars));
            }
            // Cluster t lies at sector m - spc x (root - t).
            auto clusterPos = [&](uint64_t t, uint64_t& pos) {
                // Works back from the root directory in signed numbers, since t may be lower or
                // higher than the root. In the example of root 5 at sector 2,072, cluster 2 lies
                // at 2,072 - 8 x 3 = 2,048, the start of the heap.
                const int64_t sector = static_cast<int64_t>(m) -
                                       static_cast<int64_t>(spc) *
                                           (static_cast<int64_t>(rootCluster) - static_cast<int64_t>(t));
                if (sector < 0)
                    return false;
                return MulFits(static_cast<uint64_t>(sector), bps, pos);
            };
            uint64_t pos = 0;
            const uint32_t bitmap = LE32(dir + 32 + 20);
            // The bitmap must show the first 8 clusters in use and either the next 4 or the next
            // 8. pos is set by clusterPos, so the order of these conditions matters.
            if (dir[32] == 0x81 && bitmap > 0 && clusterPos(bitmap, pos) && Inside(pos, 2) &&
                buf[pos] == 0xFF && (buf[pos + 1] == 0x0F || buf[pos + 1] == 0xFF))
                score += 10;
            const uint32_t upcase = LE32(dir + 64 + 20);
            if (dir[64] == 0x82 && upcase > 0 && clusterPos(upcase, pos) && Inside(pos, 16) &&
                memcmp(buf + pos, kUpcaseStart, 16) == 0)
                score += 10;
        }
    }
    r.nIntegrity = static_cast<uint8_t>(r.nIntegrity + score);
    return true;
}

bool CDBRChecker::FillHFSPlus(const unsigned char* buf)
{
    STPartitionInfo& r = *m_pInfo;
    if (!Inside(1024, 512))
        return false;
    const unsigned char* h = buf + 1024;
    const uint32_t blockSize = BE32(h + 40);
    // A block size that is not a whole number of sectors cannot be scanned.
    if (blockSize == 0 || blockSize % 512 != 0)
        return false;
    const uint32_t totalBlocks = BE32(h + 44);
    const uint32_t freeBlocks = BE32(h + 48);
    // Here the sector size field holds the allocation block size and the sector counts are in
    // blocks, so size is their product. The next field gives the 512-byte sectors in a block, such
    // as 8 for 4,096.
    r.nBytesPerSector = static_cast<int32_t>(blockSize);
    r.nSectorsPerCluster = static_cast<int32_t>(blockSize / 512);
    r.nStartOffset = static_cast<int64_t>(m_llStart);
    r.nSectorCount = totalBlocks;
    r.eType = PARTITION_HFSP;
    r.nVolumeSerial = BE32(h + 8);
    CopyText(r.szFileSystem, sizeof(r.szFileSystem), "HFS+");
    r.nSize = static_cast<int64_t>(static_cast<uint64_t>(blockSize) * totalBlocks);
    r.nFreeSectors = freeBlocks;
    r.nFreeBytes = static_cast<int64_t>(static_cast<uint64_t>(freeBlocks) * blockSize);

    unsigned score = 0;
    if (memcmp(h + 8, "HFSJ", 4) == 0 || memcmp(h + 8, "10.0", 4) == 0)
        score += 10;
    // Four fork records of 80 bytes in the volume header; the last ends at 352 + 80 = 432, within
    // the 512 bytes checked above. Each valid one earns 10 points.
    for (unsigned offset : {112u, 272u, 192u, 352u}) {
        if (ValidHFSPlusForkData(DecodeHFSPlusForkData(h + offset), blockSize))
            score += 10;
    }
    r.nIntegrity = static_cast<uint8_t>(r.nIntegrity + score);
    return true;
}

bool CDBRChecker::FillAPFS(const unsigned char* buf)
{
    STPartitionInfo& r = *m_pInfo;
    // 112 + 983 = 1,095 bytes, which covers all the superblock fields copied below.
    if (!Inside(0, 112 + sizeof(m_apfsDetails.rest)))
        return false;
    const uint32_t blockSize = LE32(buf + 36);
    const uint64_t blockCount = LE64(buf + 40);
    uint64_t size = 0;
    if (blockSize == 0 || blockSize % 512 != 0 || !MulFits(blockSize, blockCount, size))
        return false;
    unsigned score = 0;
    if (Inside(0, 4096) && VerifyBlock(buf, 4096))
        score += 20;
    // CalcPartitionIntegrityScale rewards only a start above 0, so a container at the start of its
    // source gets its points here.
    if (m_llStart == 0)
        score += 20;
    r.nBytesPerSector = static_cast<int32_t>(blockSize);
    r.nSectorsPerCluster = static_cast<int32_t>(blockSize / 512);
    r.nStartOffset = static_cast<int64_t>(m_llStart);
    r.nSectorCount = static_cast<int64_t>(blockCount);
    r.eType = PARTITION_APFS;
    r.nVolumeSerial = LE32(buf + 16);
    memcpy(r.volumeUUID, buf + 72, 16);
    m_apfsDetails.nNextObjectId = LE64(buf + 88);
    m_apfsDetails.nNextXid = LE64(buf + 96);
    m_apfsDetails.nXpDescBlocks = LE32(buf + 104);
    m_apfsDetails.nXpDataBlocks = LE32(buf + 108);
    memcpy(m_apfsDetails.rest, buf + 112, sizeof(m_apfsDetails.rest));
    CopyText(r.szFileSystem, sizeof(r.szFileSystem), "APFS");
    r.nSize = static_cast<int64_t>(size);
    const uint64_t reserved = static_cast<uint64_t>(m_apfsDetails.nXpDescBlocks) + m_apfsDetails.nXpDataBlocks;
    // Free space is first estimated as the blocks outside the two checkpoint areas. The comparison
    // avoids wrapping, and the result never exceeds blockCount, whose byte size is already known
    // to fit.
    const uint64_t freeBlocks = blockCount > reserved ? blockCount - reserved : 0;
    r.nFreeBytes = static_cast<int64_t>(freeBlocks * blockSize);
    r.nFreeSectors = static_cast<int64_t>(freeBlocks);

    // Volume superblocks are sought only when the buffer starts at byte 0, at steps of 4,096
    // bytes. The first block with the APSB magic ends the search; a valid checksum adds points but
    // is not required.
    if (m_llStart == 0) {
        for (uint64_t pos = 0; Inside(pos, 4096); pos += 4096) {
            const unsigned char* block = buf + pos;
            if (memcmp(block + 32, "APSB", 4) != 0)
                continue;
            if (VerifyBlock(block, 4096))
                score += 20;
            uint64_t bytes = 0;
            if (MulFits(blockSize, LE64(block + 232), bytes))
                r.nFreeBytes = static_cast<int64_t>(bytes);
            // One byte more than is copied, so the name ends in a zero even when the field is
            // full.
            char name[281] = {};
            memcpy(name, block + 704, 280);
            SetVolumeLabel(name);
            break;
        }
    }
    r.nIntegrity = static_cast<uint8_t>(r.nIntegrity + score);
    return true;
}

// ---------------------------------------------------------------------------------
// Search for an older file system

int CDBRChecker::FindPartitionType(STPartitionInfo* record)
{
    if (record == nullptr)
        return TW_ERR_RAW_DEVICE_OPEN;
    char path[64];
    snprintf(path, sizeof(path), "/dev/r%s", record->szDeviceName);
    return FindPartitionTypeAt(path, record);
}

int CDBRChecker::FindPartitionTypeAt(const std::string& path, STPartitionInfo* record)
{
    if (record == nullptr)
        return TW_ERR_RAW_DEVICE_OPEN;
    // The reader is given up through Release instead of delete, on every way out of the method.
    std::unique_ptr<CDiskIO, void (*)(CDiskIO*)> reader(new CDiskIO(), [](CDiskIO* io) { io->Release(); });
    if (reader->Open(path.c_str(), 0) != 0) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Can't Open:%s.\n", path.c_str());
        return TW_ERR_RAW_DEVICE_OPEN;
    }
    // A record without a sector size would never move on.
    const uint64_t step = record->nBytesPerSector > 0 ? static_cast<uint64_t>(record->nBytesPerSector) : 512;
    // The read size is a multiple of the system's minimum allocation block.
    const uint64_t chunk = static_cast<uint64_t>(GetSystemMinAllocBlock()) * 1000;
    const uint64_t kLimit = 2147483648ull;
    std::vector<unsigned char> buffer(chunk);

    int result = TW_ERR_OLD_FS_NOTHING;
    uint64_t tested = 0;
    uint64_t offset = 0;
    bool done = false;
    while (!done) {
        const int got = reader->ReadEx(static_cast<long long>(offset), buffer.data(),
                                       static_cast<unsigned>(chunk), 512);
        if (got <= 0) {
            TW_LOG(LOG_LEVEL_DEBUG, kUnit, "diskIO Read failed.\n");
            break;
        }
        const uint64_t length = static_cast<uint64_t>(got);
        for (uint64_t pos = 0; pos < length; pos += step) {
            const unsigned char* p = buffer.data() + pos;
            // rest shrinks towards the end of the chunk, so the recognisers never look past the
            // bytes really read.
            const size_t rest = static_cast<size_t>(length - pos);
            const ETPartitionType current = record->eType;
            ETPartitionType hit = PARTITION_UNKNOWN;
            // The record's present type is passed over, because the search is for a different file
            // system; an untyped record allows all six. The first hit at the lowest position wins.
            if (current != PARTITION_NTFS && IsNTFS(p, rest))
                hit = PARTITION_NTFS;
            else if (current != PARTITION_FAT32 && IsFat32(p, rest))
                hit = PARTITION_FAT32;
            else if (current != PARTITION_HFSP && rest >= 1536 && IsHFSPlus(p + 1024, rest - 1024))
                hit = PARTITION_HFSP;
            else if (current != PARTITION_APFS && IsAPFS(p, rest, true))
                hit = PARTITION_APFS;
            else if (current != PARTITION_FAT16 && IsFat16(p, rest))
                hit = PARTITION_FAT16;
            else if (current != PARTITION_EXFAT && IsExFat(p, rest))
                hit = PARTITION_EXFAT;
            if (hit != PARTITION_UNKNOWN) {
                record->eType = hit;
                result = TW_OLD_FS_FOUND;
                done = true;
                break;
            }
        }
        if (done)
            break;
        tested += length;
        offset += length;
        // Tested after each chunk, so the search covers slightly more than 2 GiB before it gives
        // up.
        if (tested > kLimit) {
            TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Can't find AnyOther PartitionType.\n");
            break;
        }
        if (length < chunk) {
            // The source ended inside this chunk: nothing more to read.
            TW_LOG(LOG_LEVEL_DEBUG, kUnit, "diskIO Read failed.\n");
            break;
        }
    }
    // Reached after a hit, a failed read or an exhausted search alike, so the label below always
    // matches the type the record ends up with. Only a failed open leaves the record alone.
    if (record->eType == PARTITION_UNKNOWN)
        record->eType = BeyondOSXVersion(13) ? PARTITION_APFS : PARTITION_HFSP;
    CopyText(record->szFileSystem, sizeof(record->szFileSystem), GetSystemPartitionLabel(record->eType));
    return result;
}

int CDBRChecker::GetPartitionTypeFromDBR(const std::string& path)
{
    // A device path reaches its node the way the device reader opens it.
    const std::string node = platform::DeviceNodeForPath(path);
    // The e flag keeps the descriptor from being inherited by a program the process starts.
    FILE* file = node.empty() ? nullptr : fopen(node.c_str(), "rbe");
    if (file == nullptr) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Open diskPath failed:%s\n", path.c_str());
        return PARTITION_UNKNOWN;
    }
    unsigned char sector[512];
    const size_t got = fread(sector, 1, sizeof(sector), file);
    fclose(file);
    // A source shorter than one sector counts as having no file system.
    if (got != sizeof(sector))
        return PARTITION_UNKNOWN;
    // Same order as CheckDBR. HFS+ cannot be tested from this sector because its header starts at
    // byte 1,024.
    if (IsNTFS(sector, sizeof(sector)))
        return PARTITION_NTFS;
    if (IsFat32(sector, sizeof(sector)))
        return PARTITION_FAT32;
    if (IsFat16(sector, sizeof(sector)))
        return PARTITION_FAT16;
    if (IsFat12(sector, sizeof(sector)))
        return PARTITION_FAT12;
    if (IsExFat(sector, sizeof(sector)))
        return PARTITION_EXFAT;
    return PARTITION_UNKNOWN;
}

// ---------------------------------------------------------------------------------
// Ranges of a partition table

int CDBRChecker::AnalyseGPT(const void* buffer, uint64_t length, std::vector<STPartitionItem>& items)
{
    const auto* buf = static_cast<const unsigned char*>(buffer);
    GptHeader header;
    const int rc = ReadGptHeader(buf, length, &header);
    if (rc == -1) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Not Found GPT Header!\n");
        return TW_ERR_NO_GPT_HEADER;
    }
    const uint64_t firstUsable = header.firstUsable;
    const uint64_t lastUsable = header.lastUsable;
    // The upper limit keeps sector numbers within the signed fields of the ranges.
    if (rc == -2 || lastUsable > static_cast<uint64_t>(INT64_MAX)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Bad GPT partition, invalid LBA start/end location.\n\n");
        return TW_ERR_GPT_ENTRY;
    }
    for (uint64_t i = 0; i < header.count; ++i) {
        const unsigned char* e = GptEntryAt(buf, length, header, i);
        // No entry pointer means the table is not readable any further, so the loop ends and the
        // ranges found so far are kept.
        if (e == nullptr)
            break;
        static const unsigned char kZero[16] = {};
        // An all-zero type GUID marks an unused slot; used entries may still follow it.
        if (memcmp(e, kZero, 16) == 0)
            continue;
        const uint64_t first = LE64(e + 32);
        const uint64_t last = LE64(e + 40);
        if (first >= last || last > static_cast<uint64_t>(INT64_MAX))
            continue;
        // The end sector of a GPT entry belongs to the partition. One ending at 409,639 followed
        // by one starting at 409,640 leaves no gap, since 409,640 < 409,640 is false. Ranges are
        // appended without sorting, so gaps are measured against the entry listed before.
        if (!items.empty() && static_cast<uint64_t>(items.back().nEndSector) + 1 < first)
            items.push_back({0, items.back().nEndSector, static_cast<int64_t>(first)});
        items.push_back({0, static_cast<int64_t>(first), static_cast<int64_t>(last)});
    }
    // With nothing before it, the tail covers the whole usable range.
    if (items.empty())
        items.push_back({0, static_cast<int64_t>(firstUsable), static_cast<int64_t>(lastUsable)});
    else if (static_cast<uint64_t>(items.back().nEndSector) < lastUsable)
        items.push_back({0, items.back().nEndSector + 1, static_cast<int64_t>(lastUsable)});
    return 0;
}

int CDBRChecker::AnalyseMBR(const void* sector, uint32_t base, uint64_t end, std::vector<STPartitionItem>& items)
{
    const auto* buf = static_cast<const unsigned char*>(sector);
    if (buf == nullptr)
        return -1;
    bool used = false;
    static const unsigned char kZero[16] = {};
    for (int i = 0; i < 4; ++i) {
        // Four entries of 16 bytes from byte 446 end at 510, so a whole 512-byte sector must be
        // readable.
        const unsigned char* e = buf + 446 + 16 * i;
        if (memcmp(e, kZero, 16) == 0)
            continue;
        used = true;
        const uint32_t startLba = LE32(e + 8);
        // 64-bit: base + start + count can pass 2^32 on large disks.
        const int64_t start = static_cast<int64_t>(base) + startLba;
        // Start plus count is the first sector after the partition, unlike the inclusive end of
        // GPT ranges: start 2,048 with 409,600 sectors gives 411,648.
        const int64_t itemEnd = start + LE32(e + 12);
        if (items.empty() && start != 0)
            items.push_back({0, static_cast<int64_t>(base), static_cast<int64_t>(startLba)});
        else if (!items.empty() && items.back().nEndSector + 1 < start)
            items.push_back({0, items.back().nEndSector, start});
        items.push_back({e[4], start, itemEnd});
    }
    if (!items.empty() && static_cast<uint64_t>(items.back().nEndSector) < end)
        items.push_back({0, items.back().nEndSector, static_cast<int64_t>(end)});
    // Tells a table with entries from an empty one, whatever ranges were already in items.
    return used ? 0 : -1;
}
