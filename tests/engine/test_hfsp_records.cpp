// HFS+ catalog record decoding, extent chains and folder paths, on hand-made buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FileInfo.h"
#include "FileSystem/FAT/FileMethod.h"
#include "FileSystem/HFSP/HfsCatalogScan.h"
#include "FileSystem/HFSP/HfsExtents.h"
#include "FileSystem/HFSP/HfsNameMatch.h"
#include "FileSystem/HFSP/HfsStructures.h"

namespace {

void HfsPut16(std::vector<unsigned char>& b, size_t at, uint16_t v) {
    b[at] = static_cast<unsigned char>(v >> 8);
    b[at + 1] = static_cast<unsigned char>(v);
}
void HfsPut32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    HfsPut16(b, at, static_cast<uint16_t>(v >> 16));
    HfsPut16(b, at + 2, static_cast<uint16_t>(v));
}

// A leaf node of `size` bytes with one record at offset 14: a key naming `units` under
// parent 2 (keyLength and name length given separately so that they can disagree),
// followed by a body of `bodyBytes` bytes starting with the record type.
std::vector<unsigned char> LeafNode(size_t size, const std::u16string& units, uint16_t nameLength,
                                    uint16_t keyLength, int16_t type, size_t bodyBytes) {
    std::vector<unsigned char> node(size, 0);
    node[8] = 0xFF;
    node[9] = 1;
    HfsPut16(node, 10, 1);
    size_t at = 14;
    HfsPut16(node, at, keyLength);
    HfsPut32(node, at + 2, 2);
    HfsPut16(node, at + 6, nameLength);
    for (size_t i = 0; i < units.size() && at + 8 + 2 * i + 1 < size; ++i)
        HfsPut16(node, at + 8 + 2 * i, static_cast<uint16_t>(units[i]));
    const size_t body = at + 2 + keyLength;
    if (body + 2 <= size) HfsPut16(node, body, static_cast<uint16_t>(type));
    (void)bodyBytes;
    HfsPut16(node, size - 2, 14);
    return node;
}

}  // namespace

TEST(HfsRecords, CatalogKeysAreBoundedByTheNodeAndTheNameLimit) {
    struct Case {
        const char* what;
        size_t nodeSize;
        std::u16string name;
        uint16_t nameLength;
        uint16_t keyLength;
        int16_t type;
        hfsp::RecordStatus status;
        std::string decoded;
    };
    const std::u16string longName(256, u'a');
    const std::u16string maxName(255, u'b');
    const std::vector<Case> cases = {
        {"plain file", 4096, u"report.txt", 10, 26, 2, hfsp::RecordStatus::kOk, "report.txt"},
        {"empty name", 4096, u"", 0, 6, 3, hfsp::RecordStatus::kOk, ""},
        {"zero unit cuts the name", 4096, std::u16string(u"ab\0cd", 5), 5, 16, 3, hfsp::RecordStatus::kOk, "ab"},
        {"255 units", 4096, maxName, 255, 516, 3, hfsp::RecordStatus::kOk, std::string(255, 'b')},
        {"256 units refused", 4096, longName, 256, 518, 3, hfsp::RecordStatus::kBadKey, ""},
        {"key length disagrees", 4096, u"x", 1, 10, 3, hfsp::RecordStatus::kBadKey, ""},
        {"name runs past the node", 512, maxName, 255, 516, 3, hfsp::RecordStatus::kBadKey, ""},
        {"file body cut by the node end", 512, maxName.substr(0, 121), 121, 248, 2,
         hfsp::RecordStatus::kTruncated, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto node = LeafNode(c.nodeSize, c.name, c.nameLength, c.keyLength, c.type, 0);
        hfsp::CatalogRecord r;
        EXPECT_EQ(hfsp::DecodeCatalogRecord(node.data(), node.size(), 0, true, 516, r), c.status);
        if (c.status == hfsp::RecordStatus::kOk) {
            EXPECT_EQ(hfsp::CatalogName(r), c.decoded);
        }
    }
    // Offsets outside the node, inside the descriptor or inside the offset table.
    auto node = LeafNode(512, u"a", 1, 8, 3, 0);
    hfsp::CatalogRecord r;
    for (uint16_t bad : {uint16_t(0), uint16_t(13), uint16_t(510), uint16_t(600), uint16_t(0xFFFF)}) {
        HfsPut16(node, 510, bad);
        EXPECT_EQ(hfsp::DecodeCatalogRecord(node.data(), node.size(), 0, true, 516, r),
                  hfsp::RecordStatus::kBadOffset)
            << bad;
    }
    // A slot beyond what the node can hold.
    EXPECT_EQ(hfsp::RecordOffset(node.data(), node.size(), 300), 0);
}

TEST(HfsRecords, ExtentChainsFollowTheOverflowRecordsInFileBlockOrder) {
    const unsigned bs = 4096;
    hfsp::ForkData fork;
    for (int i = 0; i < 8; ++i) fork.extents[i] = {static_cast<uint32_t>(100 + 10 * i), 2};   // 16 blocks
    fork.logicalSize = 19ull * 2 * bs;
    CHFSMethod store;
    // The later record comes first in read order, and a stale copy of another file's
    // record sits in between: the chain still goes 16, then 32.
    STExTentData second{77, 32, {}};
    for (int i = 0; i < 3; ++i) second.extents[i] = {static_cast<uint32_t>(500 + 10 * i), 2};
    STExTentData other{78, 16, {}};
    other.extents[0] = {900, 5};
    STExTentData first{77, 16, {}};
    for (int i = 0; i < 8; ++i) first.extents[i] = {static_cast<uint32_t>(300 + 10 * i), 2};
    store.AddRecord(second);
    store.AddRecord(other);
    store.AddRecord(first);

    _File_Content_Extent* list = nullptr;
    ASSERT_EQ(store.GetFileExtent(fork, 77, &list, bs, 1ull << 30), 0);
    std::vector<uint64_t> starts;
    int more = 0;
    for (auto* l = list; l; l = l->pNext) {
        starts.push_back(l->ullStartSector / 8);
        more += l->nMoreFollows;
        EXPECT_EQ(l->nUnitLength, static_cast<int>(bs));
    }
    ASSERT_EQ(starts.size(), 19u);
    EXPECT_EQ(more, 18);
    EXPECT_EQ(starts[8], 300u);
    EXPECT_EQ(starts[16], 500u);
    EXPECT_EQ(starts[18], 520u);
    FreeFileContentExtents(list);

    // The eighth extent in use but no overflow record: eight links.
    list = nullptr;
    ASSERT_EQ(CHFSMethod().GetFileExtent(fork, 77, &list, bs, 1ull << 30), 0);
    int n = 0;
    for (auto* l = list; l; l = l->pNext) ++n;
    EXPECT_EQ(n, 8);
    FreeFileContentExtents(list);
}

TEST(HfsRecords, ExtentBoundsAndLargeStartBlocks) {
    const unsigned bs = 4096;
    CHFSMethod store;
    hfsp::ForkData one;
    one.extents[0] = {10, 1};
    one.logicalSize = 1000;
    const unsigned long long exact = 10ull * bs + 1000;
    _File_Content_Extent* list = nullptr;
    EXPECT_EQ(store.GetFileExtent(one, 5, &list, bs, exact), 0);
    FreeFileContentExtents(list);
    list = nullptr;
    EXPECT_EQ(store.GetFileExtent(one, 5, &list, bs, exact - 1), 1);
    EXPECT_EQ(list, nullptr);

    hfsp::ForkData none;   // no first extent: nothing to read
    EXPECT_EQ(store.GetFileExtent(none, 5, &list, bs, 0), 1);

    hfsp::ForkData far;
    far.extents[0] = {536870912u, 1};
    far.logicalSize = 10;
    ASSERT_EQ(store.GetFileExtent(far, 6, &list, bs, 0), 0);
    EXPECT_EQ(list->ullStartSector, 536870912ull * 8);
    EXPECT_GE(list->ullStartSector, 1ull << 32);
    FreeFileContentExtents(list);
}

TEST(HfsRecords, OverflowLeafRecordsOutsideTheNodeAreSkipped) {
    std::vector<unsigned char> node(512, 0);
    node[8] = 0xFF;
    HfsPut16(node, 10, 2);
    // Record 0: a data-fork record of file 40 from block 8.
    HfsPut16(node, 14, 10);
    node[16] = 0;
    HfsPut32(node, 18, 40);
    HfsPut32(node, 22, 8);
    HfsPut32(node, 26, 1234);
    HfsPut32(node, 30, 3);
    HfsPut16(node, 510, 14);
    HfsPut16(node, 508, 480);   // record 1 would run into the offset table
    CHFSMethod store;
    std::vector<STExTentData> out;
    EXPECT_EQ(store.ParseExtents(node.data(), node.size(), out), 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].fileID, 40u);
    EXPECT_EQ(out[0].startBlock, 8u);
    EXPECT_EQ(out[0].extents[0].startBlock, 1234u);
    // A first record not right after the descriptor: the node is not one of ours.
    HfsPut16(node, 510, 20);
    EXPECT_EQ(store.ParseExtents(node.data(), node.size(), out), 0);
}

TEST(HfsRecords, FolderPathsEndOnLoopsAndMissingParents) {
    CHfsFolderMap map;
    map.Add(2, 1, "Data");
    map.Add(20, 2, "Users");
    map.Add(21, 20, "guest");
    map.Add(22, 21, "Documents");
    map.Add(30, 31, "a");   // 30 -> 31 -> 30
    map.Add(31, 30, "b");
    map.Add(40, 99, "orphan");
    map.Add(22, 2, "later copy");   // the first entry stays
    bool rooted = false;
    EXPECT_EQ(map.PathOf(22, "Data", "Lost Location", &rooted), "Data/Users/guest/Documents");
    EXPECT_TRUE(rooted);
    EXPECT_EQ(map.PathOf(2, "Data", "Lost Location"), "Data");
    EXPECT_EQ(map.PathOf(40, "Data", "Lost Location", &rooted), "Lost Location/orphan");
    EXPECT_FALSE(rooted);
    const std::string loop = map.PathOf(30, "Data", "Lost Location", &rooted);
    EXPECT_FALSE(rooted);
    EXPECT_EQ(loop.rfind("Lost Location", 0), 0u);
    EXPECT_EQ(map.PathOf(99, "Data", "Lost Location"), "Lost Location");
}

TEST(HfsRecords, CatalogStampsAreUtcSeconds) {
    CFileMethod* m = CFileMethod::GetInstance();
    // 2022-01-14 07:19:42 UTC, and the first second of 1970.
    EXPECT_EQ(m->ParseDate(1642144782ull + 2082844800ull), 1642144782);
    EXPECT_EQ(m->ParseDate(2082844800ull), 0);
    // 2024-02-29 23:59:59 UTC stays on the leap day.
    EXPECT_EQ(m->ParseDate(1709251199ull + 2082844800ull), 1709251199);
}

// Paths are matched with a chosen folder name by name, the HFS+ way.
TEST(HfspNames, PathsLieInAFolderByTheVolumesNameRule) {
    struct Case {
        const char* path;
        const char* folder;
        bool folded, binary;
    };
    const Case cases[] = {
        {"Data/Documents/2024", "Data/Documents", true, true},
        {"Data/Documents", "Data/Documents/", true, true},
        {"Data/documents/2024", "Data/Documents", true, false},
        {"Data/Documents2", "Data/Documents", false, false},   // a longer name is another folder
        {"Data", "Data/Documents", false, false},
        {"Data/Docs", "", false, false},
        {"Data/\xC3\x86R\xC3\x98", "Data/\xC3\xA6r\xC3\xB8", true, false},                  // Latin-1 capitals
        {"Data/\xD0\xA4\xD0\x9E\xD0\xA2\xD0\x9E", "Data/\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE", true, false},   // Cyrillic
        {"Data/\xCE\xA3\xCE\x95", "Data/\xCF\x83\xCE\xB5", true, false},                    // Greek
        {"Data/\xC5\x81\xC3\xB3" "d\xC5\xBA", "Data/\xC5\x82\xC3\xB3" "d\xC5\xBA", true, false},   // Latin Extended-A
        {"Data/Docu\xE2\x80\x8C" "ments", "Data/Documents", true, false},                    // an ignorable joiner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " in " + c.folder);
        EXPECT_EQ(hfsp::HfsPathInFolder(c.path, c.folder, false), c.folded);
        EXPECT_EQ(hfsp::HfsPathInFolder(c.path, c.folder, true), c.binary);
    }
}
