// The boot-record checker against volumes made by the real formatting tools and by a
// Mac (the shared fixtures), its search for an older file system in a reformatted
// volume, the MBR/GPT range lists, and crafted records whose counts and offsets point
// past their buffers (run under AddressSanitizer in CI: every buffer here is a heap
// block of exactly the length handed over).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ApfsChecksum.h"
#include "DBRChecker.h"
#include "TestSupport.h"

namespace {

using testsupport::HaveTool;
using testsupport::ReadFile;
using testsupport::Run;
using testsupport::TempDir;
using testsupport::WriteFile;

const std::string kFixtures = std::string(FENNICK_SHARED_DIR) + "/fixtures/";

std::vector<unsigned char> Bytes(const std::string& s, size_t max = std::string::npos)
{
    const size_t n = s.size() < max ? s.size() : max;
    return std::vector<unsigned char>(s.begin(), s.begin() + static_cast<long>(n));
}

// Makes an image file of the given size and runs the formatting tool on it; empty when
// the tool is missing or fails.
std::string MakeDbrVolume(const TempDir& dir, const std::string& name, long long size,
                       std::vector<std::string> argv)
{
    const std::string path = dir.file(name);
    if (!HaveTool(argv[0]))
        return std::string();
    int status = -1;
    testsupport::Run({"truncate", "-s", std::to_string(size), path}, &status);
    if (status != 0)
        return std::string();
    argv.push_back(path);
    Run(argv, &status);
    return status == 0 ? path : std::string();
}

// The value of KEY="..." in blkid -p output.
std::string BlkidValue(const std::string& path, const std::string& key)
{
    const std::string out = Run({"blkid", "-p", "-o", "value", "-s", key, path});
    return out.substr(0, out.find('\n'));
}

std::string Label(const STPartitionInfo* info)
{
    return info->szVolumeLabel;
}

void PutLE16(unsigned char* p, uint16_t v) { p[0] = v & 0xFF; p[1] = v >> 8; }
void PutLE32(unsigned char* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = (v >> (8 * i)) & 0xFF; }
void PutLE64(unsigned char* p, uint64_t v) { for (int i = 0; i < 8; ++i) p[i] = (v >> (8 * i)) & 0xFF; }
void PutBE32(unsigned char* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = (v >> (24 - 8 * i)) & 0xFF; }

// ---------------------------------------------------------------------------------
// Volumes made by the Linux formatting tools

struct ToolVolume {
    const char* name;
    long long size;
    std::vector<std::string> argv;
    int bit;
    ETPartitionType type;
    const char* fileSystem;
    const char* label;   // as blkid reports it; FAT labels keep their trailing spaces
};

// Test output names a volume by its image, not by its bytes.
void PrintTo(const ToolVolume& v, std::ostream* out) { *out << v.name; }

class DBRCheckerTools : public ::testing::TestWithParam<ToolVolume> {};

TEST_P(DBRCheckerTools, RecognisesVolumeAndFillsRecord)
{
    const ToolVolume& v = GetParam();
    TempDir dir;
    const std::string path = MakeDbrVolume(dir, v.name, v.size, v.argv);
    if (path.empty())
        GTEST_SKIP() << v.argv[0] << " is not usable here";
    // The whole volume: every structure the checker looks at lies inside.
    std::vector<unsigned char> buf = Bytes(ReadFile(path));
    ASSERT_EQ(buf.size(), static_cast<size_t>(v.size));

    CDBRChecker checker;
    // Found 1 MiB into a disk: the record starts there, whatever the volume says of itself.
    const uint64_t start = 1 << 20;
    ASSERT_EQ(checker.CheckDBR(buf.data(), start, buf.size()), v.bit);
    const STPartitionInfo* info = checker.GetPartitionInfo();
    EXPECT_EQ(info->eType, v.type);
    EXPECT_STREQ(info->szFileSystem, v.fileSystem);
    EXPECT_EQ(info->nStartOffset, static_cast<int64_t>(start));
    EXPECT_EQ(info->nBytesPerSector, 512);
    EXPECT_GE(info->nSectorsPerCluster, 1);

    std::string label = Label(info);
    label.erase(label.find_last_not_of(' ') + 1);
    EXPECT_EQ(label, v.label);

    // blkid's serial: FAT and exFAT "ABCD-EF01", NTFS 16 hex digits (the low half is kept).
    std::string uuid = BlkidValue(path, "UUID");
    uuid.erase(std::remove(uuid.begin(), uuid.end(), '-'), uuid.end());
    ASSERT_GE(uuid.size(), 8u);
    EXPECT_EQ(info->nVolumeSerial, std::stoul(uuid.substr(uuid.size() - 8), nullptr, 16));

    // Sector count: the whole image (NTFS: its boot record's count + 1, the backup
    // boot sector).
    const int64_t sectors = v.size / 512;
    EXPECT_EQ(info->nSectorCount, sectors);
    EXPECT_GT(info->nFreeSectors, 0);
    EXPECT_LE(info->nFreeSectors, sectors);

    // Every structure checked is in place: the full score of each type.
    // NTFS: FILE0 20 + volume name 10; FAT32: FSInfo 10 + both FATs 30; FAT16: both
    // FATs 40; exFAT: FAT 20 + up-case 10 (the bitmap of a fresh volume begins 0F 00,
    // not the FF it scores for). Common: start, count, bps, label.
    int expected = 10 + 10 + 10 + 20 + (info->nSectorsPerCluster > 1 ? 10 : 0);
    switch (v.type) {
    case PARTITION_NTFS: expected += 30; break;
    case PARTITION_FAT32: expected += 40; break;
    case PARTITION_FAT16: expected += 40; break;
    case PARTITION_EXFAT: expected += 30; break;
    default: break;
    }
    EXPECT_EQ(info->nIntegrity, expected);

    // The first sector alone types it the same way.
    EXPECT_EQ(CDBRChecker::GetPartitionTypeFromDBR(path), v.type);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DBRCheckerTools,
    ::testing::Values(
        ToolVolume{"fat32.img", 64 << 20, {"mkfs.fat", "-F", "32", "-n", "LABEL32", "-i", "12345678"},
                   DBR_FAT32, PARTITION_FAT32, "FAT32", "LABEL32"},
        ToolVolume{"fat16.img", 32 << 20, {"mkfs.fat", "-F", "16", "-n", "LABEL16", "-i", "0A0B0C0D"},
                   DBR_FAT16, PARTITION_FAT16, "FAT16", "LABEL16"},
        ToolVolume{"exfat.img", 32 << 20, {"mkfs.exfat", "-L", "EXLBL"}, DBR_EXFAT, PARTITION_EXFAT,
                   "ExFAT", "EXLBL"},
        ToolVolume{"ntfs.img", 32 << 20, {"mkntfs", "-F", "-f", "-Q", "-L", "NTFSLBL"}, DBR_NTFS,
                   PARTITION_NTFS, "NTFS", "NTFSLBL"}),
    [](const ::testing::TestParamInfo<ToolVolume>& p) {
        std::string n = p.param.name;
        return n.substr(0, n.find('.'));
    });

TEST(DBRChecker, ExFatSizeAndFreeSpaceFollowTheBootRegion)
{
    TempDir dir;
    const std::string path = MakeDbrVolume(dir, "exfat.img", 32 << 20, {"mkfs.exfat"});
    if (path.empty())
        GTEST_SKIP() << "mkfs.exfat is not usable here";
    std::vector<unsigned char> buf = Bytes(ReadFile(path));
    CDBRChecker checker;
    ASSERT_EQ(checker.CheckDBR(buf.data(), 0, buf.size()), DBR_EXFAT);
    const STPartitionInfo* info = checker.GetPartitionInfo();
    EXPECT_EQ(info->nStartOffset, 0);   // found at 0: no start points
    EXPECT_EQ(info->nSize, 32 << 20);
    // Fresh volume: only the bitmap, up-case table and root are used (a few percent).
    EXPECT_GT(info->nFreeSectors, (32 << 20) / 512 * 9 / 10);
    EXPECT_TRUE(Label(info).empty());
}

// ---------------------------------------------------------------------------------
// Volumes made on a Mac

class DBRCheckerMacFixtures : public ::testing::Test {
protected:
    std::vector<unsigned char> Load(const std::string& name)
    {
        const std::string src = kFixtures + name;
        if (ReadFile(src).empty())
            return {};
        // The fixtures are read-only and shared: work on a copy.
        WriteFile(m_dir.file(name), ReadFile(src));
        return Bytes(ReadFile(m_dir.file(name)));
    }
    TempDir m_dir;
};

TEST_F(DBRCheckerMacFixtures, HfsPlusHeader)
{
    std::vector<unsigned char> all = Load("hfsplus.raw");
    if (all.empty())
        GTEST_SKIP() << "fixture hfsplus.raw missing";
    CDBRChecker checker;
    std::vector<unsigned char> head(all.begin(), all.begin() + 1536);
    ASSERT_EQ(checker.CheckDBR(head.data(), 0, head.size()), DBR_HFSPLUS);
    const STPartitionInfo* info = checker.GetPartitionInfo();
    EXPECT_EQ(info->eType, PARTITION_HFSP);
    EXPECT_STREQ(info->szFileSystem, "HFS+");
    // fsstat/blkid: 4 KiB blocks; the header holds 1,014 blocks, 971 free, "10.0".
    EXPECT_EQ(info->nBytesPerSector, 4096);
    EXPECT_EQ(info->nSectorsPerCluster, 8);
    EXPECT_EQ(info->nSectorCount, 1014);
    EXPECT_EQ(info->nFreeSectors, 971);
    EXPECT_EQ(info->nSize, 1014LL * 4096);
    EXPECT_EQ(info->nFreeBytes, 971LL * 4096);
    EXPECT_EQ(info->nVolumeSerial, 0x31302E30u);   // "10.0"
    // "10.0" 10 + four valid forks 40 + count, spc, bps 30 (HFS+ gives no label).
    EXPECT_EQ(info->nIntegrity, 80);
    // A broken catalog fork costs its 10 points.
    head[1024 + 272 + 7] ^= 0x01;
    ASSERT_EQ(checker.CheckDBR(head.data(), 0, head.size()), DBR_HFSPLUS);
    EXPECT_EQ(info->nIntegrity, 70);

    // The header needs 1,536 bytes: 1,024 are not enough.
    std::vector<unsigned char> small(all.begin(), all.begin() + 1024);
    EXPECT_EQ(checker.CheckDBR(small.data(), 0, small.size()), DBR_NONE);
}

TEST_F(DBRCheckerMacFixtures, ApfsContainerAtStartAndElsewhere)
{
    std::vector<unsigned char> all = Load("apfs.raw");
    if (all.empty())
        GTEST_SKIP() << "fixture apfs.raw missing";
    ASSERT_TRUE(VerifyBlock(all.data(), 4096));
    EXPECT_TRUE(IsAPFS(all.data(), 4096, true));

    CDBRChecker checker;
    ASSERT_EQ(checker.CheckDBR(all.data(), 0, all.size()), DBR_APFS);
    const STPartitionInfo* info = checker.GetPartitionInfo();
    EXPECT_EQ(info->eType, PARTITION_APFS);
    EXPECT_STREQ(info->szFileSystem, "APFS");
    EXPECT_EQ(info->nBytesPerSector, 4096);
    EXPECT_EQ(info->nSectorsPerCluster, 8);
    EXPECT_EQ(info->nSize, static_cast<int64_t>(all.size()));
    EXPECT_EQ(info->nSectorCount, static_cast<int64_t>(all.size() / 4096));
    EXPECT_EQ(Label(info), "apfs_test");
    // blkid: UUID d08a9fa0-d5a5-458b-813e-ebf9bf5d5338 (the container UUID, as stored).
    static const unsigned char kUuid[16] = {0xd0, 0x8a, 0x9f, 0xa0, 0xd5, 0xa5, 0x45, 0x8b,
                                            0x81, 0x3e, 0xeb, 0xf9, 0xbf, 0x5d, 0x53, 0x38};
    EXPECT_EQ(memcmp(info->volumeUUID, kUuid, 16), 0);
    // checksum 20 + at start 20 + volume checksum 20 + count, spc, bps 30 + label 20.
    EXPECT_EQ(info->nIntegrity, 110);
    EXPECT_NE(checker.GetApfsVolumeDetails().nNextXid, 0u);

    // At a non-zero start no volume superblock is looked for.
    ASSERT_EQ(checker.CheckDBR(all.data(), 1 << 20, 4096), DBR_APFS);
    EXPECT_TRUE(Label(info).empty());
    EXPECT_EQ(info->nIntegrity, 20 + 10 + 10 + 10 + 10);

    // A broken checksum still finds the container (without its 20 points), but not
    // the verifying recogniser.
    all[100] ^= 0xFF;
    EXPECT_FALSE(IsAPFS(all.data(), 4096, true));
    ASSERT_EQ(checker.CheckDBR(all.data(), 1 << 20, 4096), DBR_APFS);
    EXPECT_EQ(info->nIntegrity, 40);
}

TEST(ApfsChecksum, Fletcher64)
{
    std::vector<unsigned char> block(4096, 0);
    EXPECT_FALSE(VerifyBlock(block.data(), block.size()));   // stored 0
    memset(block.data(), 0xFF, 8);
    EXPECT_FALSE(VerifyBlock(block.data(), block.size()));   // all bits set

    std::string random = testsupport::RandomBytes(4096, 7);
    block.assign(random.begin(), random.end());
    PutLE64(block.data(), ComputeBlockChecksum(block.data(), block.size()));
    EXPECT_TRUE(VerifyBlock(block.data(), block.size()));
    for (size_t at : {8u, 9u, 2000u, 4095u}) {
        std::vector<unsigned char> changed = block;
        changed[at] ^= 0x01;
        EXPECT_FALSE(VerifyBlock(changed.data(), changed.size())) << "byte " << at;
    }
    EXPECT_FALSE(VerifyBlock(block.data(), 6));
}

// ---------------------------------------------------------------------------------
// The search for an older file system

TEST(DBRChecker, FindsNtfsUnderReformattedExFat)
{
    TempDir dir;
    const std::string path = MakeDbrVolume(dir, "vol.img", 32 << 20, {"mkntfs", "-F", "-f", "-Q"});
    if (path.empty() || !HaveTool("mkfs.exfat"))
        GTEST_SKIP() << "mkntfs or mkfs.exfat is not usable here";
    int status = -1;
    testsupport::Run({"mkfs.exfat", path}, &status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(CDBRChecker::GetPartitionTypeFromDBR(path), PARTITION_EXFAT);

    STPartitionInfo record{};
    record.eType = PARTITION_EXFAT;
    record.nBytesPerSector = 512;
    CDBRChecker checker;
    EXPECT_EQ(checker.FindPartitionTypeAt(path, &record), TW_OLD_FS_FOUND);
    EXPECT_EQ(record.eType, PARTITION_NTFS);
    EXPECT_STREQ(record.szFileSystem, "NTFS");
}

TEST(DBRChecker, FindPartitionTypeEndsOnBlankSourcesAndZeroSectorSize)
{
    TempDir dir;
    const std::string path = dir.file("blank.img");
    WriteFile(path, std::string(3 << 20, '\0'));

    CDBRChecker checker;
    // A zero sector size steps by 512 and still reaches the end.
    STPartitionInfo record{};
    record.nBytesPerSector = 0;
    EXPECT_EQ(checker.FindPartitionTypeAt(path, &record), TW_ERR_OLD_FS_NOTHING);
    // An untyped record becomes APFS or HFS+ and gets that label.
    EXPECT_TRUE(record.eType == PARTITION_APFS || record.eType == PARTITION_HFSP);
    EXPECT_STRNE(record.szFileSystem, "");

    STPartitionInfo missing{};
    strcpy(missing.szDeviceName, "nodisk99s9");
    missing.eType = PARTITION_NTFS;
    EXPECT_EQ(checker.FindPartitionType(&missing), TW_ERR_RAW_DEVICE_OPEN);
    EXPECT_EQ(missing.eType, PARTITION_NTFS);
    EXPECT_EQ(CDBRChecker::GetPartitionTypeFromDBR(dir.file("absent.img")), PARTITION_UNKNOWN);
    EXPECT_EQ(CDBRChecker::GetPartitionTypeFromDBR(path), PARTITION_UNKNOWN);
}

// ---------------------------------------------------------------------------------
// Recognisers and fills on crafted sectors

std::vector<unsigned char> Sector(size_t length = 512)
{
    std::vector<unsigned char> s(length, 0);
    s[510] = 0x55;
    s[511] = 0xAA;
    return s;
}

TEST(DBRChecker, RecogniserOrderAndFatLabelAttribute)
{
    CDBRChecker checker;
    // NTFS boot sector that also says FAT32 at 82: NTFS wins.
    std::vector<unsigned char> s = Sector();
    memcpy(s.data() + 3, "NTFS    ", 8);
    memcpy(s.data() + 82, "FAT32", 5);
    EXPECT_EQ(checker.CheckDBR(s.data(), 0, s.size()), DBR_NTFS);

    // FAT16 with a label entry of attribute 0x28 (label + archive): no label; 0x08: label.
    std::vector<unsigned char> f = Sector(4096);
    f[0] = 0xEB; f[1] = 0x3C; f[2] = 0x90;
    memcpy(f.data() + 54, "FAT16", 5);
    PutLE16(f.data() + 11, 512);
    f[13] = 4;
    PutLE16(f.data() + 14, 1);    // reserved
    f[16] = 2;                    // FATs
    PutLE16(f.data() + 19, 20000);
    PutLE16(f.data() + 22, 2);    // sectors per FAT -> root directory at sector 5
    memcpy(f.data() + 5 * 512, "OLDLABEL   ", 11);
    f[5 * 512 + 11] = 0x28;
    ASSERT_EQ(checker.CheckDBR(f.data(), 0, f.size()), DBR_FAT16);
    EXPECT_TRUE(Label(checker.GetPartitionInfo()).empty());
    f[5 * 512 + 11] = 0x08;
    ASSERT_EQ(checker.CheckDBR(f.data(), 0, f.size()), DBR_FAT16);
    EXPECT_EQ(Label(checker.GetPartitionInfo()), "OLDLABEL");  // without FAT's padding
}

// Crafted records whose fields point far outside: each returns without reading past the
// exact-length heap buffer (AddressSanitizer would stop the test) and gives sane values.
TEST(DBRChecker, CraftedFieldsStayInsideTheBuffer)
{
    CDBRChecker checker;
    {
        // NTFS: MFT at cluster 1 inside a 5,000-byte buffer (MFT + 4,096 outside) ...
        std::vector<unsigned char> s = Sector(5000);
        memcpy(s.data() + 3, "NTFS    ", 8);
        PutLE16(s.data() + 11, 512);
        s[13] = 1;
        PutLE64(s.data() + 48, 1);
        EXPECT_EQ(checker.CheckDBR(s.data(), 0, s.size()), DBR_NTFS);
        // ... and a huge MFT cluster whose product overflows.
        PutLE64(s.data() + 48, ~0ull / 3);
        EXPECT_EQ(checker.CheckDBR(s.data(), 0, s.size()), DBR_NTFS);
    }
    {
        // NTFS $Volume record whose attributes have lengths and offsets past the record.
        const size_t mft = 1024;
        for (uint32_t attrLen : {0u, 4u, 1000u, 0xFFFFFFF0u}) {
            std::vector<unsigned char> s = Sector(mft + 4096);
            memcpy(s.data() + 3, "NTFS    ", 8);
            PutLE16(s.data() + 11, 512);
            s[13] = 2;
            PutLE64(s.data() + 48, 1);
            unsigned char* rec = s.data() + mft + 3072;
            memcpy(rec, "FILE0", 5);
            PutLE16(rec + 20, 56);
            PutLE32(rec + 56, 0x10);
            PutLE32(rec + 60, 24);
            PutLE32(rec + 80, 0x60);           // volume name at 80, length past the record
            PutLE32(rec + 84, attrLen);
            PutLE32(rec + 96, 0xFFFF);         // value length
            PutLE16(rec + 100, 0xFFF0);        // value offset
            EXPECT_EQ(checker.CheckDBR(s.data(), 0, s.size()), DBR_NTFS) << attrLen;
            EXPECT_TRUE(Label(checker.GetPartitionInfo()).empty());
        }
    }
    {
        // exFAT with shifts of 200: refused.
        std::vector<unsigned char> s = Sector();
        s[0] = 0xEB; s[1] = 0x76; s[2] = 0x90;
        memcpy(s.data() + 3, "EXFAT   ", 8);
        s[108] = 200;
        s[109] = 200;
        EXPECT_EQ(checker.CheckDBR(s.data(), 0, s.size()), DBR_NONE);
        s[108] = 9;
        EXPECT_EQ(checker.CheckDBR(s.data(), 0, s.size()), DBR_NONE);
        // Sane shifts, but root directory, FAT and cluster heap far outside.
        s[109] = 3;
        PutLE64(s.data() + 72, ~0ull);      // length x 512 overflows: refused
        EXPECT_EQ(checker.CheckDBR(s.data(), 0, s.size()), DBR_NONE);
        PutLE64(s.data() + 72, 65536);
        PutLE32(s.data() + 80, 0xFFFFFFFF);
        PutLE32(s.data() + 88, 0xFFFFFFFF);
        PutLE32(s.data() + 96, 0xFFFFFFFF);
        s[112] = 0xFF;                      // percent in use unknown
        ASSERT_EQ(checker.CheckDBR(s.data(), 4096, s.size()), DBR_EXFAT);
        EXPECT_EQ(checker.GetPartitionInfo()->nStartOffset, 4096);
        EXPECT_EQ(checker.GetPartitionInfo()->nSectorsPerCluster, 8);
    }
    {
        // HFS+ with block size 0: refused; the valid form is accepted.
        std::vector<unsigned char> s(1536, 0);
        memcpy(s.data() + 1024, "H+\0\4", 4);
        PutBE32(s.data() + 1024 + 44, 100);
        EXPECT_EQ(checker.CheckDBR(s.data(), 0, s.size()), DBR_NONE);
        PutBE32(s.data() + 1024 + 40, 4096);
        EXPECT_EQ(checker.CheckDBR(s.data(), 0, s.size()), DBR_HFSPLUS);
    }
    {
        // APFS whose block size x block count overflows: refused; short buffer: refused.
        std::vector<unsigned char> s(4096, 0);
        memcpy(s.data() + 32, "NXSB", 4);
        PutLE32(s.data() + 36, 4096);
        PutLE64(s.data() + 40, ~0ull / 2);
        EXPECT_EQ(checker.CheckDBR(s.data(), 0, s.size()), DBR_NONE);
        PutLE64(s.data() + 40, 1000);
        PutLE32(s.data() + 104, 0xFFFFFFFF);   // more checkpoint blocks than blocks
        ASSERT_EQ(checker.CheckDBR(s.data(), 0, s.size()), DBR_APFS);
        EXPECT_EQ(checker.GetPartitionInfo()->nFreeBytes, 0);
        EXPECT_EQ(checker.CheckDBR(s.data(), 0, 600), DBR_NONE);
    }
    {
        // FAT32 with FSInfo, FAT and root directory sectors far beyond the buffer.
        std::vector<unsigned char> s = Sector();
        s[0] = 0xEB; s[1] = 0x58; s[2] = 0x90;
        PutLE16(s.data() + 11, 0xFFFF);
        s[13] = 0xFF;
        PutLE16(s.data() + 14, 0xFFFF);
        s[16] = 0xFF;
        PutLE32(s.data() + 36, 0xFFFFFFFF);
        PutLE16(s.data() + 48, 0xFFFF);
        EXPECT_EQ(checker.CheckDBR(s.data(), 0, s.size()), DBR_FAT32);
    }
    // Short buffers around every magic: nothing is read past them.
    for (size_t len : {1u, 3u, 8u, 40u, 100u, 511u}) {
        std::vector<unsigned char> s(len, 0xEB);
        EXPECT_EQ(checker.CheckDBR(s.data(), 0, s.size()), DBR_NONE) << len;
        EXPECT_FALSE(IsNTFS(s.data(), s.size()));
        EXPECT_FALSE(IsAPFS(s.data(), s.size(), true));
    }
    // Random sectors with each magic planted, at lengths that cut structures in half.
    const char* magics[] = {"NTFS    ", "MSDOS5.0", "EXFAT   "};
    for (unsigned seed = 0; seed < 60; ++seed) {
        const std::string r = testsupport::RandomBytes(512 + seed * 97, seed);
        std::vector<unsigned char> s(r.begin(), r.end());
        memcpy(s.data() + 3, magics[seed % 3], 8);
        s[510] = 0x55;
        s[511] = 0xAA;
        if (seed % 3 == 2) {
            s[108] = static_cast<unsigned char>(9 + seed % 4);
            s[109] = static_cast<unsigned char>(seed % 8);
        }
        checker.CheckDBR(s.data(), seed, s.size());
    }
}

// ---------------------------------------------------------------------------------
// Ranges of MBR and GPT disks

TEST(DBRChecker, AnalyseMbrRangesWithGaps)
{
    std::vector<unsigned char> mbr(512, 0);
    unsigned char* e = mbr.data() + 446;
    e[4] = 0x07;
    PutLE32(e + 8, 2048);
    PutLE32(e + 12, 100000);
    std::vector<STPartitionItem> items;
    ASSERT_EQ(CDBRChecker::AnalyseMBR(mbr.data(), 0, 1000000, items), 0);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].nType, 0);
    EXPECT_EQ(items[0].nStartSector, 0);
    EXPECT_EQ(items[0].nEndSector, 2048);
    EXPECT_EQ(items[1].nType, 7);
    EXPECT_EQ(items[1].nStartSector, 2048);
    EXPECT_EQ(items[1].nEndSector, 102048);
    EXPECT_EQ(items[2].nStartSector, 102048);
    EXPECT_EQ(items[2].nEndSector, 1000000);

    // Sums that pass 2^32 stay exact.
    items.clear();
    PutLE32(e + 8, 0xFFFFF000u);
    PutLE32(e + 12, 0xFFFFFFFFu);
    ASSERT_EQ(CDBRChecker::AnalyseMBR(mbr.data(), 0x10000000u, 0, items), 0);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].nStartSector, 0x10000000LL + 0xFFFFF000LL);
    EXPECT_EQ(items[1].nEndSector, 0x10000000LL + 0xFFFFF000LL + 0xFFFFFFFFLL);

    items.clear();
    std::vector<unsigned char> empty(512, 0);
    EXPECT_EQ(CDBRChecker::AnalyseMBR(empty.data(), 0, 1000, items), -1);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(CDBRChecker::AnalyseMBR(nullptr, 0, 1000, items), -1);
}

TEST(DBRChecker, AnalyseGptOfSgdiskImage)
{
    if (!HaveTool("sgdisk"))
        GTEST_SKIP() << "sgdisk missing";
    TempDir dir;
    const std::string path = dir.file("gpt.img");
    int status = -1;
    testsupport::Run({"truncate", "-s", "64M", path}, &status);
    testsupport::Run({"sgdisk", "-n", "1:2048:+8M", "-n", "2:32768:+8M", path}, &status);
    ASSERT_EQ(status, 0);
    std::vector<unsigned char> buf = Bytes(ReadFile(path), 1024 + 128 * 128);
    std::vector<STPartitionItem> items;
    ASSERT_EQ(CDBRChecker::AnalyseGPT(buf.data(), buf.size(), items), 0);
    // 64 MiB: 131,072 sectors, last usable 131,038.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].nStartSector, 2048);
    EXPECT_EQ(items[0].nEndSector, 2048 + 16384 - 1);
    EXPECT_EQ(items[1].nStartSector, items[0].nEndSector);   // the gap between them
    EXPECT_EQ(items[1].nEndSector, 32768);
    EXPECT_EQ(items[2].nStartSector, 32768);
    EXPECT_EQ(items[3].nStartSector, 32768 + 16384);
    EXPECT_EQ(items[3].nEndSector, 131038);

    // Header missing; first usable >= last usable.
    std::vector<unsigned char> bad = buf;
    bad[512] = 'X';
    EXPECT_EQ(CDBRChecker::AnalyseGPT(bad.data(), bad.size(), items), TW_ERR_NO_GPT_HEADER);
    bad = buf;
    PutLE64(bad.data() + 552, 200000);
    EXPECT_EQ(CDBRChecker::AnalyseGPT(bad.data(), bad.size(), items), TW_ERR_GPT_ENTRY);
    // 100,000 entries in a buffer of 128: stops at the buffer's end.
    bad = buf;
    PutLE32(bad.data() + 592, 100000);
    items.clear();
    EXPECT_EQ(CDBRChecker::AnalyseGPT(bad.data(), bad.size(), items), 0);
    EXPECT_EQ(items.size(), 4u);
}

}  // namespace
