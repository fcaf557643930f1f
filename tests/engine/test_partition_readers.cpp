// The MBR, GPT and Apple Partition Map readers on tables written by sfdisk, sgdisk and
// parted, compared with what mmls (The Sleuth Kit) reads from the same images; crafted
// tables whose counts and sizes point past the buffer; the GPT type-GUID tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PartitionTableReader.h"
#include "TestSupport.h"

namespace {

using testsupport::HaveTool;
using testsupport::ReadFile;
using testsupport::TempDir;

using Range = std::pair<uint64_t, uint64_t>;   // start sector, length in sectors

void StoreLE32(unsigned char* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = (v >> (8 * i)) & 0xFF; }
void PutLE64(unsigned char* p, uint64_t v) { for (int i = 0; i < 8; ++i) p[i] = (v >> (8 * i)) & 0xFF; }
void StoreBE32(unsigned char* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = (v >> (24 - 8 * i)) & 0xFF; }

std::vector<unsigned char> Head(const std::string& path, size_t bytes)
{
    const std::string s = ReadFile(path);
    return std::vector<unsigned char>(s.begin(), s.begin() + static_cast<long>(std::min(bytes, s.size())));
}

// The partitions mmls lists (its numbered slots), as start and length; descriptions
// containing skip are left out.
std::set<Range> MmlsRanges(const std::string& image, const std::string& skip = "")
{
    std::set<Range> out;
    std::istringstream lines(testsupport::Run({"mmls", image}));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream f(line);
        std::string index, slot, start, end, length;
        if (!(f >> index >> slot >> start >> end >> length))
            continue;
        if (index.size() != 4 || index[3] != ':' || slot == "Meta" || slot == "-------")
            continue;
        if (!skip.empty() && line.find(skip) != std::string::npos)
            continue;
        out.insert({std::stoull(start), std::stoull(length)});
    }
    return out;
}

bool MakeImage(const std::string& path, const char* size)
{
    int status = -1;
    testsupport::Run({"truncate", "-s", size, path}, &status);
    return status == 0;
}

std::string GptName(const gpt_ent_t& e)
{
    std::string s;
    for (uint16_t c : e.ent_name) {
        if (c == 0)
            break;
        s.push_back(static_cast<char>(c));
    }
    return s;
}

// ---------------------------------------------------------------------------------
// MBR

TEST(PartitionReaders, MbrFromSfdiskMatchesMmls)
{
    if (!HaveTool("sfdisk") || !HaveTool("mmls"))
        GTEST_SKIP() << "sfdisk or mmls missing";
    TempDir dir;
    const std::string img = dir.file("mbr.img");
    ASSERT_TRUE(MakeImage(img, "64M"));
    int status = -1;
    testsupport::Run({"sfdisk", "--no-reread", "--no-tell-kernel", img}, &status,
                     "label: dos\nstart=2048, size=20480, type=7\n"
                     "start=22528, size=40960, type=c, bootable\n,,83\n");
    ASSERT_EQ(status, 0);

    std::vector<unsigned char> sector = Head(img, 512);
    std::vector<DPT> entries;
    ASSERT_EQ(GetDPTPartition(sector.data(), entries), 0);
    ASSERT_EQ(entries.size(), 3u);
    std::set<Range> mine;
    for (const DPT& d : entries)
        mine.insert({d.startLBA, d.sectorCount});
    EXPECT_EQ(mine, MmlsRanges(img));
    EXPECT_EQ(entries[0].partitionType, 0x07);
    EXPECT_EQ(entries[1].partitionType, 0x0C);
    EXPECT_EQ(entries[1].bootIndicator, 0x80);
    EXPECT_EQ(entries[2].partitionType, 0x83);
    // CHS of LBA 2048 with 255 heads and 63 sectors: cylinder 0, head 32, sector 33.
    EXPECT_EQ(entries[0].startCylinder, 0);
    EXPECT_EQ(entries[0].startHead, 32);
    EXPECT_EQ(entries[0].startSector, 33);
}

TEST(PartitionReaders, MbrEntryRules)
{
    auto makeEntry = [](std::vector<unsigned char>& s, int i, uint8_t boot, uint8_t sectorBits, uint32_t lba) {
        unsigned char* e = s.data() + 446 + 16 * i;
        e[0] = boot;
        e[2] = sectorBits;
        e[3] = 0x12;
        e[4] = 0x83;
        StoreLE32(e + 8, lba);
        StoreLE32(e + 12, 1000);
    };
    // Second entry empty, third used: the empty one is skipped, the third is read.
    std::vector<unsigned char> s(512, 0);
    makeEntry(s, 0, 0x80, 0xC1, 63);
    makeEntry(s, 2, 0x00, 0x01, 5000);
    std::vector<DPT> entries;
    EXPECT_EQ(GetDPTPartition(s.data(), entries), 0);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].startSector, 1);
    EXPECT_EQ(entries[0].startCylinder, 0x312);   // high bits 11 from the sector byte
    EXPECT_EQ(entries[1].startLBA, 5000u);

    // A boot indicator of 0x01 ends with -1; the entries before it stay.
    makeEntry(s, 1, 0x01, 0x01, 2000);
    entries.clear();
    EXPECT_EQ(GetDPTPartition(s.data(), entries), -1);
    EXPECT_EQ(entries.size(), 1u);
}

TEST(PartitionReaders, MbrEntryIsEmptyByTypeStartAndCountNotChs)
{
    // Each case: the first entry as written, then a used entry behind it that must
    // always be read.
    struct Case {
        const char* what;
        uint8_t type, chsSector;
        uint32_t lba, count;
        bool listed;
    } cases[] = {
        {"CHS left zero by an LBA-only tool", 0x83, 0x00, 2048, 1000, true},
        {"CHS filled", 0x83, 0x21, 2048, 1000, true},
        {"no type", 0x00, 0x21, 2048, 1000, false},
        {"no start", 0x83, 0x21, 0, 1000, false},
        {"no length", 0x83, 0x21, 2048, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> s(512, 0);
        unsigned char* e = s.data() + 446;
        e[2] = c.chsSector;
        e[4] = c.type;
        StoreLE32(e + 8, c.lba);
        StoreLE32(e + 12, c.count);
        unsigned char* next = e + 16;   // CHS zero as well
        next[4] = 0x07;
        StoreLE32(next + 8, 10000);
        StoreLE32(next + 12, 500);
        std::vector<DPT> entries;
        EXPECT_EQ(GetDPTPartition(s.data(), entries), 0);
        ASSERT_EQ(entries.size(), c.listed ? 2u : 1u);
        if (c.listed) {
            EXPECT_EQ(entries[0].startLBA, c.lba);
        }
        EXPECT_EQ(entries.back().startLBA, 10000u);
        EXPECT_EQ(entries.back().sectorCount, 500u);
    }
}

// ---------------------------------------------------------------------------------
// GPT

class GptReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveTool("sgdisk") || !HaveTool("mmls"))
            GTEST_SKIP() << "sgdisk or mmls missing";
    }
    // A 64 MiB image (last usable LBA 131,038) with the partitions sgdisk makes.
    std::vector<unsigned char> Make(const std::vector<std::string>& args)
    {
        m_img = m_dir.file("gpt.img");
        EXPECT_TRUE(MakeImage(m_img, "64M"));
        std::vector<std::string> argv{"sgdisk"};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.push_back(m_img);
        int status = -1;
        testsupport::Run(argv, &status);
        EXPECT_EQ(status, 0);
        return Head(m_img, 34 * 512);
    }
    TempDir m_dir;
    std::string m_img;
};

TEST_F(GptReader, TailGapBecomesNewVolume)
{
    std::vector<unsigned char> buf = Make({"-n", "1:2048:+8M", "-t", "1:ef00", "-n", "2:0:+8M", "-t", "2:0700"});
    std::vector<gpt_ent_t> entries;
    ASSERT_EQ(GetGPTPartition(buf.data(), buf.size(), entries), 0);
    ASSERT_EQ(entries.size(), 3u);
    std::set<Range> mine;
    for (size_t i = 0; i < 2; ++i)
        mine.insert({entries[i].ent_lba_start, entries[i].ent_lba_end - entries[i].ent_lba_start + 1});
    EXPECT_EQ(mine, MmlsRanges(m_img));
    EXPECT_TRUE(isEFIPartition(entries[0].ent_type));
    EXPECT_TRUE(isMsBasicDataPartition(entries[1].ent_type));

    const gpt_ent_t& tail = entries[2];
    EXPECT_EQ(GptName(tail), "NEW VOLUME");
    EXPECT_TRUE(isMsBasicDataPartition(tail.ent_type));
    EXPECT_EQ(tail.ent_lba_start, entries[1].ent_lba_end + 1);
    EXPECT_EQ(tail.ent_lba_end, 131038u);
    EXPECT_EQ(guid_cmp(tail.ent_uuid, efi_guid_s{}), 0);
}

TEST_F(GptReader, NoTailWhenLastPartitionFillsTheDisk)
{
    std::vector<unsigned char> buf = Make({"-n", "1:2048:+8M", "-n", "2:0:0", "-t", "2:af0a"});
    std::vector<gpt_ent_t> entries;
    ASSERT_EQ(GetGPTPartition(buf.data(), buf.size(), entries), 0);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].ent_lba_end, 131038u);
    EXPECT_TRUE(isAppleAPFSPartition(entries[1].ent_type));
    std::set<Range> mine;
    for (const gpt_ent_t& e : entries)
        mine.insert({e.ent_lba_start, e.ent_lba_end - e.ent_lba_start + 1});
    EXPECT_EQ(mine, MmlsRanges(m_img));
}

TEST_F(GptReader, CraftedHeadersAndEntries)
{
    const std::vector<unsigned char> good = Make({"-n", "1:2048:+8M", "-n", "2:0:0"});
    unsigned char* header = nullptr;
    std::vector<gpt_ent_t> entries;
    struct Case {
        const char* what;
        uint32_t count;
        uint32_t size;
        size_t bufferBytes;
        size_t realEntries;   // partitions read before the tail entry
    } cases[] = {
        {"sound table", 128, 128, 34 * 512, 2},
        {"100,000 entries", 100000, 128, 34 * 512, 2},
        {"entry size below 128", 128, 64, 34 * 512, 0},
        {"entry size not a multiple of 8", 128, 132, 34 * 512, 0},
        {"huge entry size", 4, 0xFFFFFFF8u, 34 * 512, 0},
        {"entries cut by the buffer", 128, 128, 1024 + 128 + 60, 1},
        {"no room for entries", 128, 128, 1024, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> buf(good.begin(), good.begin() + static_cast<long>(c.bufferBytes));
        header = buf.data() + 512;
        StoreLE32(header + 80, c.count);
        StoreLE32(header + 84, c.size);
        entries.clear();
        ASSERT_EQ(GetGPTPartition(buf.data(), buf.size(), entries), 0);
        // Every case ends with the partitions read plus, when they stop short of the last
        // usable LBA (or none was read), one "NEW VOLUME" entry.
        const size_t expected = c.realEntries == 2 ? 2 : c.realEntries + 1;
        ASSERT_EQ(entries.size(), expected);
        if (c.realEntries < 2) {
            EXPECT_EQ(GptName(entries.back()), "NEW VOLUME");
            EXPECT_EQ(entries.back().ent_lba_end, 131038u);
            EXPECT_EQ(entries.back().ent_lba_start, c.realEntries == 0 ? 34u : entries[0].ent_lba_end + 1);
        }
    }

    // An entry whose first LBA equals its last is skipped.
    std::vector<unsigned char> buf = good;
    PutLE64(buf.data() + 1024 + 32, 5000);
    PutLE64(buf.data() + 1024 + 40, 5000);
    entries.clear();
    ASSERT_EQ(GetGPTPartition(buf.data(), buf.size(), entries), 0);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].ent_lba_end, 131038u);

    // Signature and usable range.
    buf = good;
    buf[512] = 'e';
    EXPECT_EQ(GetGPTPartition(buf.data(), buf.size(), entries), -1);
    EXPECT_EQ(GetGPTPartition(good.data(), 600, entries), -1);
    buf = good;
    PutLE64(buf.data() + 552, 131038);
    EXPECT_EQ(GetGPTPartition(buf.data(), buf.size(), entries), -2);
}

// ---------------------------------------------------------------------------------
// Apple Partition Map

TEST(PartitionReaders, ApmFromPartedMatchesMmls)
{
    if (!HaveTool("parted") || !HaveTool("mmls"))
        GTEST_SKIP() << "parted or mmls missing";
    TempDir dir;
    const std::string img = dir.file("apm.img");
    ASSERT_TRUE(MakeImage(img, "16M"));
    int status = -1;
    testsupport::Run({"parted", "-s", img, "mklabel", "mac", "mkpart", "p1", "hfs+", "1MiB", "4MiB",
                      "mkpart", "p2", "hfs+", "4MiB", "10MiB"},
                     &status);
    ASSERT_EQ(status, 0);
    std::vector<unsigned char> buf = Head(img, 25600);
    std::vector<APMPartition> entries;
    ASSERT_EQ(GetAPMPartition(buf.data(), buf.size(), entries), 0);
    std::set<Range> mine;
    bool sawP1 = false;
    for (const APMPartition& p : entries) {
        mine.insert({p.StartBlock(), p.BlockCount()});
        if (std::string(p.Name(), strnlen(p.Name(), 32)) == "p1") {
            sawP1 = true;
            EXPECT_EQ(std::string(p.Type(), strnlen(p.Type(), 32)), "Apple_HFS");
            EXPECT_EQ(p.StartBlock(), 2048u);
            EXPECT_EQ(p.BlockCount(), 6144u);
        }
    }
    EXPECT_TRUE(sawP1);
    EXPECT_EQ(mine, MmlsRanges(img));
}

TEST(PartitionReaders, ApmCountsBoundedByBuffer)
{
    // Driver descriptor, then a map that says it holds three entries; block 2 is not "PM".
    std::vector<unsigned char> buf(512 * 5, 0);
    buf[0] = 'E';
    buf[1] = 'R';
    for (int b : {1, 2, 3, 4}) {
        unsigned char* blk = buf.data() + 512 * b;
        if (b != 2) {
            blk[0] = 'P';
            blk[1] = 'M';
        }
        StoreBE32(blk + 4, 3);
        StoreBE32(blk + 8, 100 * b);
    }
    std::vector<APMPartition> entries;
    ASSERT_EQ(GetAPMPartition(buf.data(), buf.size(), entries), 0);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].StartBlock(), 100u);
    EXPECT_EQ(entries[1].StartBlock(), 300u);

    // 100,000 entries claimed, four blocks read: stops at the buffer's end.
    StoreBE32(buf.data() + 512 + 4, 100000);
    entries.clear();
    ASSERT_EQ(GetAPMPartition(buf.data(), buf.size() - 100, entries), 0);
    EXPECT_EQ(entries.size(), 2u);   // block 4 is cut by the buffer

    buf[0] = 'X';
    EXPECT_EQ(GetAPMPartition(buf.data(), buf.size(), entries), -1);
    buf[0] = 'E';
    buf[513] = 'X';
    EXPECT_EQ(GetAPMPartition(buf.data(), buf.size(), entries), -1);
    EXPECT_EQ(GetAPMPartition(buf.data(), 600, entries), -1);
}

// ---------------------------------------------------------------------------------
// GUIDs

TEST(PartitionReaders, GuidTests)
{
    struct Case {
        efi_guid_s guid;
        bool efi, hfs, boot, apfs, basic;
    } cases[] = {
        {GPT_ENT_TYPE_EFI, true, false, false, false, false},
        {GPT_ENT_TYPE_MAC_HFS, false, true, false, false, false},
        {GPT_ENT_TYPE_MAC_CORESTORAGE, false, true, false, false, false},
        {GPT_ENT_TYPE_MAC_UFS, false, true, false, false, false},
        {GPT_ENT_TYPE_MAC_LABEL, false, true, false, false, false},
        {GPT_ENT_TYPE_MAC_BOOT, false, false, true, false, false},
        {GPT_ENT_TYPE_MAC_APFS_CONTAIN, false, false, false, true, false},
        {GPT_ENT_TYPE_MAC_APFS_VOLUME, false, false, false, true, false},
        {GPT_ENT_TYPE_MS_BASIC_DATA, false, false, false, false, true},
        {GPT_ENT_TYPE_MS_RESERVED, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GetFromatUUID(c.guid));
        EXPECT_EQ(isEFIPartition(c.guid), c.efi);
        EXPECT_EQ(isAppleHFSPartition(c.guid), c.hfs);
        EXPECT_EQ(isAppleBootPartition(c.guid), c.boot);
        EXPECT_EQ(isAppleAPFSPartition(c.guid), c.apfs);
        EXPECT_EQ(isMsBasicDataPartition(c.guid), c.basic);
        EXPECT_EQ(guid_cmp(c.guid, c.guid), 0);
    }
    // Order of the bytes as stored, not of the fields: EFI is stored 28 73 2A C1 ..., MBR
    // 41 EE 4D 02 ..., so EFI sorts first although its first field is the larger number.
    EXPECT_EQ(guid_cmp(GPT_ENT_TYPE_EFI, GPT_ENT_TYPE_MBR), -1);
    EXPECT_EQ(guid_cmp(GPT_ENT_TYPE_MBR, GPT_ENT_TYPE_EFI), 1);
    // Same first eight bytes, differing last eight.
    efi_guid_s a = GPT_ENT_TYPE_MAC_HFS;
    efi_guid_s b = a;
    b.node[5] = static_cast<uint8_t>(a.node[5] + 1);
    EXPECT_EQ(guid_cmp(a, b), -1);

    // The decoded form round-trips through the on-disk bytes.
    unsigned char raw[16];
    EncodeEfiGuid(GPT_ENT_TYPE_EFI, raw);
    EXPECT_EQ(raw[0], 0x28);
    EXPECT_EQ(raw[3], 0xC1);
    EXPECT_EQ(GetFromatUUID(DecodeEfiGuid(raw)), "C12A7328-F81F-11D2-BA4B-00A0C93EC93B");

    EXPECT_EQ(GetGPTVolumeType("c12a7328-f81f-11d2-ba4b-00a0c93ec93b"), GPT_VOLUME_NONE);
    EXPECT_EQ(GetGPTVolumeType("7C3457EF-0000-11AA-AA11-00306543ECAC"), GPT_VOLUME_MAC_APFS_CONTAIN);
    EXPECT_EQ(CheckGuidMatch("41504653-0000-11AA-AA11-00306543ECAC", GPT_ENT_TYPE_MAC_APFS_VOLUME,
                             GPT_VOLUME_MAC_APFS_VOLUME),
              GPT_VOLUME_MAC_APFS_VOLUME);
}

}  // namespace
