// exFAT entry sets, boot sectors and FAT chains decoded from crafted bytes, and the
// volume reader's small helpers (dates, extensions, bitmap bits, FAT16/32 clusters).
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "FileInfo.h"
#include "FileSystem/FAT/FileMethod.h"
#include "FileSystem/FAT/exfat/ExFatFormat.h"
#include "FileSystem/FAT/exfat/ExFatParseSector.h"

namespace {

void ExfatPut16(unsigned char* p, uint16_t v) {
    p[0] = v & 0xFF;
    p[1] = v >> 8;
}
void ExfatPut32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = (v >> (8 * i)) & 0xFF;
}
void ExfatPut64(unsigned char* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = (v >> (8 * i)) & 0xFF;
}

// A live entry set for a name of UTF-16 units, with its checksum.
std::vector<unsigned char> MakeSet(const std::u16string& name, unsigned nameEntries, uint32_t cluster) {
    const unsigned secondaries = 1 + nameEntries;
    std::vector<unsigned char> set(32 * (secondaries + 1), 0);
    set[0] = 0x85;
    set[1] = static_cast<unsigned char>(secondaries);
    ExfatPut16(&set[4], 0x20);
    ExfatPut32(&set[12], (0x0021u << 16) | 0x0000u);
    unsigned char* stream = &set[32];
    stream[0] = 0xC0;
    stream[1] = 0x03;
    stream[3] = static_cast<unsigned char>(name.size());
    ExfatPut64(stream + 8, 1000);
    ExfatPut32(stream + 20, cluster);
    ExfatPut64(stream + 24, 1000);
    for (unsigned i = 0; i < nameEntries; ++i) {
        unsigned char* e = &set[32 * (2 + i)];
        e[0] = 0xC1;
        for (unsigned k = 0; k < 15 && 15 * i + k < name.size(); ++k) ExfatPut16(e + 2 + 2 * k, name[15 * i + k]);
    }
    uint16_t sum = 0;
    for (size_t i = 0; i < set.size(); ++i)
        if (i != 2 && i != 3) sum = static_cast<uint16_t>(((sum & 1) ? 0x8000 : 0) + (sum >> 1) + set[i]);
    ExfatPut16(&set[2], sum);
    return set;
}

std::vector<unsigned char> Deleted(std::vector<unsigned char> set) {
    for (size_t i = 0; i < set.size(); i += 32) set[i] &= 0x7F;
    return set;
}

TEST(ExFatEntrySet, AcceptsOnlyConsistentSetsWithTheirChecksum) {
    const std::u16string sixteen = u"ABCDEFGHIJKLMNOP";
    const std::vector<unsigned char> good = MakeSet(sixteen, 2, 7);
    auto mixed = Deleted(good);
    mixed[64] |= 0x80;   // one name entry still in use
    auto badSum = good;
    badSum[40] ^= 1;
    auto oneSecondary = MakeSet(u"a", 1, 7);
    oneSecondary[1] = 1;
    auto tooFewNames = MakeSet(sixteen, 1, 7);   // 16 characters need two name entries
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
        size_t avail;
        exfat::SetResult result;
        bool deleted;
    } cases[] = {
        {"live set", good, good.size(), exfat::SET_OK, false},
        {"deleted set", Deleted(good), good.size(), exfat::SET_OK, true},
        {"some entries still in use", mixed, good.size(), exfat::SET_BAD, false},
        {"checksum does not match", badSum, good.size(), exfat::SET_BAD, false},
        {"one secondary entry", oneSecondary, oneSecondary.size(), exfat::SET_BAD, false},
        {"name longer than its entries", tooFewNames, tooFewNames.size(), exfat::SET_BAD, false},
        {"cut after the stream", good, 64, exfat::SET_SHORT, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exfat::EntrySet set;
        ASSERT_EQ(exfat::ParseSet(c.bytes.data(), c.avail, set), c.result);
        if (c.result != exfat::SET_OK) continue;
        EXPECT_EQ(set.deleted, c.deleted);
        EXPECT_EQ(set.name, "ABCDEFGHIJKLMNOP");
        EXPECT_EQ(set.entries, 4u);
        EXPECT_EQ(set.firstCluster, 7u);
        EXPECT_EQ(set.dataLength, 1000u);
        EXPECT_TRUE(set.NoFatChain());
    }
}

TEST(ExFatEntrySet, NamesAreUtf16WithSurrogatePairs) {
    const struct {
        std::u16string units;
        std::string utf8;
    } cases[] = {
        {u"Gr\u00fc\u00dfe \u03a9.txt", "Gr\xc3\xbc\xc3\x9f" "e \xce\xa9.txt"},
        {u"caf\u00e9 \U0001F600 \u540d\u524d.txt", "caf\xc3\xa9 \xf0\x9f\x98\x80 \xe5\x90\x8d\xe5\x89\x8d.txt"},
        // A pair split between two name entries (units 15 and 16).
        {u"fourteen_chars\U0001D11E.x", "fourteen_chars\xf0\x9d\x84\x9e.x"},
        // A surrogate without its partner keeps the rest of the name.
        {u"a\xD800" u"b\u00e9", "a\xef\xbf\xbd" "b\xc3\xa9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        const auto bytes = MakeSet(c.units, static_cast<unsigned>((c.units.size() + 14) / 15), 9);
        exfat::EntrySet set;
        ASSERT_EQ(exfat::ParseSet(bytes.data(), bytes.size(), set), exfat::SET_OK);
        EXPECT_EQ(set.name, c.utf8);
    }
}

// Which clusters a deleted file is read from, given what the bitmap marks in use now.
TEST(ExFatChain, DeletedFilesSkipClustersInUseAndAreFlaggedWhenUnsure) {
    const struct {
        const char* what;
        uint8_t flags;                  // 1 on the FAT, 3 in one run
        bool bitmap;
        std::vector<uint32_t> inUse;    // clusters the bitmap marks
        uint32_t first;
        uint64_t want;
        std::vector<uint32_t> clusters;
        bool unsure;
    } cases[] = {
        {"chain cleared: the free clusters after the first", 1, true, {11, 13, 14}, 10, 4, {10, 12, 15, 16}, false},
        {"first cluster taken again", 1, true, {10, 12}, 10, 3, {10, 11, 12}, true},
        {"in one run, nothing taken", 3, true, {9, 13}, 10, 3, {10, 11, 12}, false},
        {"in one run, a cluster taken", 3, true, {11}, 10, 3, {10, 11, 12}, true},
        {"free clusters run out: the rest in a row", 1, true, {17, 18, 19, 20, 21}, 15, 4, {15, 16, 17, 18}, true},
        {"no bitmap: in a row", 1, false, {}, 10, 3, {10, 11, 12}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> bits(3, 0);
        for (uint32_t u : c.inUse) bits[(u - 2) / 8] |= static_cast<unsigned char>(1u << ((u - 2) % 8));
        ExFatGeometry g;
        g.heap = 100;
        g.spc = 8;
        g.unit = 512;
        g.clusterCount = 20;   // clusters 2 to 21
        g.bitmap = c.bitmap ? &bits : nullptr;
        exfat::EntrySet set;
        set.deleted = true;
        set.streamFlags = c.flags;
        set.firstCluster = c.first;
        set.dataLength = c.want * 4096;
        bool unsure = !c.unsure;
        EXPECT_EQ(CExFatParseSector::DeletedClusters(g, set, c.want, &unsure), c.clusters);
        EXPECT_EQ(unsure, c.unsure);
        // The extents read the same clusters, and carry the same doubt.
        unsure = !c.unsure;
        _File_Content_Extent* first = CExFatParseSector::BuildExtents(g, set, &unsure);
        EXPECT_EQ(unsure, c.unsure);
        std::vector<uint32_t> read;
        for (const _File_Content_Extent* link = first; link; link = link->pNext) {
            const uint64_t clusters = first->pNext ? link->ullUnitCount / 8 : c.want;
            for (uint64_t k = 0; k < clusters; ++k)
                read.push_back(static_cast<uint32_t>((link->ullStartSector - 100) / 8 + 2 + k));
        }
        if (c.clusters.size() == c.want) {
            EXPECT_EQ(read, c.clusters);
        }
        FreeFileContentExtents(first);
    }
}

TEST(ExFatBoot, RefusesGeometriesThatCannotBeComputedWith) {
    unsigned char good[512] = {};
    good[0] = 0xEB;
    good[2] = 0x90;
    memcpy(good + 3, "EXFAT   ", 8);
    ExfatPut64(good + 72, 65536);
    ExfatPut32(good + 80, 128);     // FAT offset
    ExfatPut32(good + 84, 64);      // FAT length: 8,192 entries
    ExfatPut32(good + 88, 256);     // heap
    ExfatPut32(good + 92, 8000);    // clusters
    ExfatPut32(good + 96, 5);       // root
    good[108] = 9;
    good[109] = 3;
    good[510] = 0x55;
    good[511] = 0xAA;
    exfat::Boot boot;
    ASSERT_TRUE(exfat::DecodeBoot(good, boot));
    EXPECT_EQ(boot.ClusterBytes(), 4096u);
    EXPECT_TRUE(exfat::LooksLikeBootSector(good));
    const struct {
        const char* what;
        size_t at;
        unsigned char value;
    } breaks[] = {
        {"sector shift 8", 108, 8},         {"sector shift 13", 108, 13},   {"cluster of 64 MiB", 109, 17},
        {"FAT too short", 84, 1},           {"FAT runs into the heap", 80, 250}, {"root past the heap", 97, 0x40},
        {"not exFAT", 3, 'N'},
    };
    for (const auto& b : breaks) {
        unsigned char copy[512];
        memcpy(copy, good, sizeof copy);
        copy[b.at] = b.value;
        EXPECT_FALSE(exfat::DecodeBoot(copy, boot)) << b.what;
    }
}

TEST(ExFatChain, EndsAtLoopsAndOutsideTheHeapAndGroupsRuns) {
    std::vector<uint32_t> fat(64, 0);
    fat[10] = 11;
    fat[11] = 20;
    fat[20] = 0xFFFFFFFF;
    fat[30] = 31;
    fat[31] = 30;          // loops back
    fat[40] = 0x7FFFFFF0;  // beyond the heap
    ExFatGeometry g;
    g.heap = 100;
    g.spc = 2;
    g.unit = 4096;
    g.clusterCount = 60;
    g.fat = &fat;
    EXPECT_EQ(CExFatParseSector::FollowChain(g, 10, 100), (std::vector<uint32_t>{10, 11, 20}));
    EXPECT_EQ(CExFatParseSector::FollowChain(g, 30, 100), (std::vector<uint32_t>{30, 31}));
    EXPECT_EQ(CExFatParseSector::FollowChain(g, 40, 100), (std::vector<uint32_t>{40}));
    EXPECT_TRUE(CExFatParseSector::FollowChain(g, 70, 100).empty());

    exfat::EntrySet set;
    set.firstCluster = 10;
    set.streamFlags = 0x01;   // on the FAT
    set.dataLength = 3 * 8192;
    _File_Content_Extent* first = CExFatParseSector::BuildExtents(g, set);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->pNext, nullptr);
    EXPECT_EQ(first->ullStartSector, 100u + 2 * 8);
    EXPECT_EQ(first->ullUnitCount, 2u * 8192 / 512);   // two clusters, in 512-byte sectors
    EXPECT_EQ(first->nMoreFollows, 1);
    EXPECT_EQ(first->pNext->ullStartSector, 100u + 2 * 18);
    EXPECT_EQ(first->pNext->nMoreFollows, 0);
    FreeFileContentExtents(first);
}

TEST(FileMethod, ReadsDatesExtensionsBitsAndClusters) {
    CFileMethod* m = CFileMethod::GetInstance();
    m->init();
    unsigned char buf[16];
    EXPECT_EQ(m->ReadBuf(buf, 0, 0, 512), -1);
    EXPECT_EQ(m->ReadBuf(buf, 0, 16, 512), -1);   // no reader

    struct tm t = {};
    t.tm_year = 80;
    t.tm_mday = 1;
    t.tm_isdst = -1;
    const long long newYear1980 = mktime(&t);
    EXPECT_EQ(m->ParseDate(static_cast<unsigned short>(0), static_cast<unsigned short>(0x0021)), newYear1980);
    EXPECT_EQ(m->ParseDate(static_cast<unsigned short>(0x001F), static_cast<unsigned short>(0x0021)),
              newYear1980 + 62);

    const struct {
        const char* name;
        int result;
        std::vector<ENFileType> types;
    } names[] = {
        {"archive.TAR.RAR", 0, {ENFileType(52)}}, {".profile", 5, {}}, {"README", 5, {}},
        {"photo.jpeg", 1, {}}, {"clip.asf", 0, {ENFileType(34), ENFileType(35), ENFileType(24)}},
    };
    for (const auto& n : names) {
        std::vector<ENFileType> types;
        EXPECT_EQ(m->PraseFileType(n.name, types), n.result) << n.name;
        EXPECT_EQ(types, n.types) << n.name;
    }
    const short bitmap[1] = {static_cast<short>(0x0080)};   // byte 0: block 0 in use
    EXPECT_EQ(m->ParseBitmap(0, 512, bitmap, 2), 1);
    EXPECT_EQ(m->ParseBitmap(1, 512, bitmap, 2), 0);
    EXPECT_EQ(m->ParseBitmap(16, 512, bitmap, 2), 2);

    unsigned char entry[32] = {};
    ExfatPut16(entry + 20, 0x0FFF);
    ExfatPut16(entry + 26, 0xFFFF);
    EXPECT_EQ(CFileMethod::ParseStartCluster(entry), 0u);
    ExfatPut16(entry + 20, 0x0001);
    ExfatPut16(entry + 26, 0x0002);
    EXPECT_EQ(CFileMethod::ParseStartCluster(entry), 0x10002u);

    std::vector<unsigned char> piece(4 * 512, 0);
    ExfatPut64(&piece[2 * 512], 0xFFFFFFFFFFFFFFF8ull);
    unsigned long long at = 0;
    ASSERT_TRUE(CFileMethod::GetFatTable(piece.data(), piece.size(), 1000, &at));
    EXPECT_EQ(at, 1002u);
}

}  // namespace
