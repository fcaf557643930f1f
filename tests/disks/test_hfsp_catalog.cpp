// The HFS+ catalog read directly from built volumes: lookup by path against ifind, and
// leaf-chain walks over damaged trees.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/ByteOrder.h"
#include "DiskIO.h"
#include "DiskTestTools.h"
#include "FileSystem/FAT/FileMethod.h"
#include "FileSystem/HFSP/HfsCatalogScan.h"
#include "FileSystem/HFSP/HfsLookup.h"
#include "FileSystem/HFSP/HfsVolume.h"
#include "TestSupport.h"

using disktests::BuildHfsImage;
using testsupport::HaveTool;
using testsupport::TempDir;

namespace {

// An opened volume over an image file, its catalog header and overflow records loaded.
struct OpenVolume {
    CDiskIO io;
    std::unique_ptr<CHfsVolume> volume;
    int open = -1;
    explicit OpenVolume(const std::string& image) {
        if (io.Open(image.c_str(), 0) != 0) return;
        CFileMethod* m = CFileMethod::GetInstance();
        m->init();
        m->SetDiskHandle(&io);
        volume.reset(new CHfsVolume(m, 0));
        open = volume->Open();
        if (open == 0) {
            volume->LoadExtentsOverflow();
            if (!volume->LoadCatalogHeader()) open = -2;
        }
    }
    ~OpenVolume() { CFileMethod::GetInstance()->init(); }
};

std::string Ifind(const std::string& image, const std::string& path) {
    std::string out = testsupport::Run({"ifind", "-f", "hfs", "-n", path, image});
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

std::set<std::string> WalkNames(CHfsVolume& volume, int* result) {
    std::set<std::string> names;
    ChfspNodeParse parser(volume);
    *result = parser.WalkLeaves(
        [&](const hfsp::CatalogRecord& r) {
            if (r.type == hfsp::kFileRecord) names.insert(hfsp::CatalogName(r));
            return false;
        },
        nullptr);
    return names;
}

}  // namespace

TEST(HfspCatalog, LookupByPathGivesTheNodeIdThatIfindGives) {
    for (const char* tool : {"python3", "ifind"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    TempDir dir;
    for (const bool hfsx : {false, true}) {
        SCOPED_TRACE(hfsx ? "HFSX" : "HFS+");
        const std::string image = dir.file(hfsx ? "x.img" : "plus.img");
        std::vector<std::string> args{"--files", "600"};
        if (hfsx) args.push_back("--hfsx");
        ASSERT_TRUE(BuildHfsImage(image, args));
        OpenVolume v(image);
        ASSERT_EQ(v.open, 0);
        ASSERT_GE(v.volume->CatalogHeader().treeDepth, 2);
        ChfsFormat format(*v.volume);
        for (const std::string path : {"/root-notes.txt", "/documents/level1/level2/level3/deep-file.dat",
                                       "/documents", "/photos/album000/file00599.txt", "/file00003.txt"}) {
            hfsp::CatalogRecord record;
            uint32_t cnid = 0;
            ASSERT_TRUE(format.GetRecordFromPath(path, record, &cnid)) << path;
            EXPECT_EQ(std::to_string(cnid), Ifind(image, path)) << path;
        }
        hfsp::CatalogRecord record;
        uint32_t cnid = 0;
        EXPECT_TRUE(format.GetRecordFromPath("/", record, &cnid));
        EXPECT_EQ(cnid, 2u);
        for (const std::string path : {"/missing.txt", "/documents/missing", "/root-notes.txt/inside"}) {
            EXPECT_FALSE(format.GetRecordFromPath(path, record, &cnid)) << path;
            EXPECT_EQ(Ifind(image, path).find_first_of("0123456789"), std::string::npos) << path;
        }
        // Names are case-folded on HFS+ and compared as stored on HFSX.
        EXPECT_EQ(format.GetRecordFromPath("/DOCUMENTS/Report.TXT", record, &cnid), !hfsx);
    }
}

// An extents-overflow fork whose second extent claims a gigabyte past the volume's end
// (a damaged or hostile header): only what lies inside the volume is read, node by node,
// instead of a read attempt for every node the claim would hold.
TEST(HfspCatalog, AnOverflowForkClaimingPastTheVolumeIsReadToTheVolumesEnd) {
    if (!HaveTool("python3")) GTEST_SKIP() << "python3 is not installed";
    struct CountingReads : CDiskIO {
        int ReadEx(long long offset, void* buffer, unsigned size, unsigned sectorSize) override {
            ++reads;
            return CDiskIO::ReadEx(offset, buffer, size, sectorSize);
        }
        long long reads = 0;
    };
    TempDir dir;
    const std::string image = dir.file("claims.img");
    ASSERT_TRUE(BuildHfsImage(image, {}));
    const long long volumeBytes = static_cast<long long>(testsupport::ReadFile(image).size());
    // The volume header's extents-overflow fork: its second extent starts in the
    // volume's last block and runs 1 GiB in blocks.
    uint32_t blockSize = 0, totalBlocks = 0;
    {
        OpenVolume v(image);
        ASSERT_EQ(v.open, 0);
        blockSize = v.volume->BlockSize();
        totalBlocks = v.volume->Header().totalBlocks;
        ASSERT_NE(v.volume->Header().extentsFile.extents[0].blockCount, 0u);
    }
    const uint32_t claim[2] = {totalBlocks - 1, static_cast<uint32_t>((1ull << 30) / blockSize)};
    unsigned char extent[8];
    for (int i = 0; i < 2; ++i)
        for (int b = 0; b < 4; ++b) extent[4 * i + b] = static_cast<unsigned char>(claim[i] >> (24 - 8 * b));
    FILE* f = fopen(image.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    fseek(f, 1024 + 192 + 16 + 8, SEEK_SET);
    fwrite(extent, 1, sizeof extent, f);
    fclose(f);

    CountingReads io;
    ASSERT_EQ(io.Open(image.c_str(), 0), 0);
    CFileMethod* m = CFileMethod::GetInstance();
    m->init();
    m->SetDiskHandle(&io);
    CHfsVolume volume(m, static_cast<unsigned long long>(volumeBytes));
    ASSERT_EQ(volume.Open(), 0);
    const long long before = io.reads;
    volume.LoadExtentsOverflow();
    EXPECT_LE(io.reads - before, volumeBytes / 512) << "reads for the overflow file";
    EXPECT_TRUE(volume.LoadCatalogHeader());
    m->init();
}

TEST(HfspCatalog, LeafChainWalksEndOnLoopsAndSingleLeafTrees) {
    if (!HaveTool("python3")) GTEST_SKIP() << "python3 is not installed";
    TempDir dir;
    const std::string image = dir.file("loop.img");
    ASSERT_TRUE(BuildHfsImage(image, {"--files", "300"}));
    std::set<std::string> intact;
    uint32_t first = 0, last = 0, nodeSize = 0;
    uint64_t catalogByte = 0;
    {
        OpenVolume v(image);
        ASSERT_EQ(v.open, 0);
        int result = -1;
        intact = WalkNames(*v.volume, &result);
        EXPECT_EQ(result, 0);
        first = v.volume->CatalogHeader().firstLeafNode;
        last = v.volume->CatalogHeader().lastLeafNode;
        nodeSize = v.volume->CatalogHeader().nodeSize;
        catalogByte = static_cast<uint64_t>(v.volume->Header().catalogFile.extents[0].startBlock) *
                      v.volume->BlockSize();
        ASSERT_NE(first, last);
    }
    // The last leaf's forward link leads back to the first leaf.
    FILE* f = fopen(image.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    unsigned char link[4] = {static_cast<unsigned char>(first >> 24), static_cast<unsigned char>(first >> 16),
                             static_cast<unsigned char>(first >> 8), static_cast<unsigned char>(first)};
    fseek(f, static_cast<long>(catalogByte + static_cast<uint64_t>(last) * nodeSize), SEEK_SET);
    fwrite(link, 1, 4, f);
    fclose(f);
    {
        OpenVolume v(image);
        ASSERT_EQ(v.open, 0);
        int result = -1;
        EXPECT_EQ(WalkNames(*v.volume, &result), intact);
        EXPECT_EQ(result, 0);
    }

    // A catalog that is one leaf (the Mac-made volume's) is walked too.
    const std::string mac = std::string(FENNICK_SHARED_DIR) + "/fixtures/hfsplus.raw";
    const std::string copy = dir.file("mac.raw");
    testsupport::Run({"cp", mac, copy});
    OpenVolume v(copy);
    if (v.open != 0) GTEST_SKIP() << "no " << mac;
    int result = -1;
    const auto names = WalkNames(*v.volume, &result);
    EXPECT_TRUE(names.count("passwords.txt"));
    EXPECT_TRUE(names.count("a_file"));
}

TEST(HfspCatalog, JournalCopiesAreFoundWhateverThePieceSize) {
    if (!HaveTool("python3")) GTEST_SKIP() << "python3 is not installed";
    TempDir dir;
    const std::string image = dir.file("journal.img");
    ASSERT_TRUE(BuildHfsImage(image, {"--files", "10"}));
    OpenVolume v(image);
    ASSERT_EQ(v.open, 0);
    // Pieces smaller than a node, not dividing it, and the default: the node copy that
    // crosses a piece border is still seen once per piece that it starts in.
    for (size_t piece : {size_t(512), size_t(1536), size_t(0)}) {
        std::set<std::string> names;
        const int result = ScanJournalNodes(
            *v.volume,
            [&](const hfsp::CatalogRecord& r) {
                if (r.type == hfsp::kFileRecord) names.insert(hfsp::CatalogName(r));
                return false;
            },
            nullptr, piece);
        EXPECT_EQ(result, 0) << piece;
        EXPECT_TRUE(names.count("deleted-letter.txt")) << piece;
    }
    // A stop asked from inside the walk ends it with 2.
    EXPECT_EQ(ScanJournalNodes(*v.volume, [](const hfsp::CatalogRecord&) { return true; }, nullptr), 2);
}
