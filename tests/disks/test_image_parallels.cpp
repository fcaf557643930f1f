// The Parallels image reader. qemu-img only writes the "WithouFreSpacExt" variant, so
// the images of the "WithoutFreeSpace" layout are built here from a raw image (a
// partition table and a FAT32 volume with files); qemu-img reading them back to the
// same bytes shows the builder right. The engine then has to read every sector as the
// raw image holds it and list the partitions mmls lists. Patched copies check the
// refusals and the reads through damaged catalogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "HddDisk.h"
#include "Logger.h"
#include "TestSupport.h"
#include "VirtualDisk.h"

namespace {

using testsupport::Extent;
using testsupport::HaveTool;
using testsupport::Mmls;
using testsupport::RandomBytes;
using testsupport::ReadFile;
using testsupport::Run;
using testsupport::TempDir;
using testsupport::WriteFile;

constexpr size_t kSector = 512;

using testsupport::RunOk;

void PutLe32(std::string& data, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) data[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint32_t GetLe32(const std::string& data, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(data[at + i]);
    return v;
}

// A Parallels image of the "WithoutFreeSpace" layout holding raw (a whole number of
// sectors): 64-byte header, one catalog entry per block (the block's first sector in
// the file, 0 for a block of zeros, which is not stored), the data area from the first
// sector after the catalog, blocks stored in reverse order so that the catalog is not
// the identity.
std::string BuildParallels(const std::string& raw, uint32_t sectorsPerBlock) {
    const uint64_t sectors = raw.size() / kSector;
    const uint64_t blockBytes = uint64_t{sectorsPerBlock} * kSector;
    const uint32_t blocks = static_cast<uint32_t>((sectors + sectorsPerBlock - 1) / sectorsPerBlock);
    const uint64_t dataStart = (64 + 4ULL * blocks + kSector - 1) / kSector;

    std::vector<uint32_t> stored;
    for (uint32_t b = 0; b < blocks; ++b) {
        size_t from = static_cast<size_t>(b * blockBytes);
        size_t len = std::min<size_t>(static_cast<size_t>(blockBytes), raw.size() - from);
        if (std::any_of(raw.begin() + from, raw.begin() + from + len, [](char c) { return c != 0; }))
            stored.push_back(b);
    }
    std::reverse(stored.begin(), stored.end());

    std::string image(static_cast<size_t>(dataStart * kSector + stored.size() * blockBytes), '\0');
    memcpy(&image[0], "WithoutFreeSpace", 16);
    PutLe32(image, 16, 2);                                        // version
    PutLe32(image, 20, 16);                                       // heads
    PutLe32(image, 24, static_cast<uint32_t>((sectors + 16 * sectorsPerBlock - 1) / (16 * sectorsPerBlock)));
    PutLe32(image, 28, sectorsPerBlock);                          // sectors per block
    PutLe32(image, 32, blocks);                                   // catalog entries
    PutLe32(image, 36, static_cast<uint32_t>(sectors));           // sector count (low half)
    PutLe32(image, 44, 0x312e3276);                               // closed cleanly
    PutLe32(image, 48, static_cast<uint32_t>(dataStart));         // data area
    for (size_t k = 0; k < stored.size(); ++k) {
        const uint32_t b = stored[k];
        const uint64_t at = dataStart + k * sectorsPerBlock;
        PutLe32(image, 64 + 4ULL * b, static_cast<uint32_t>(at));
        size_t from = static_cast<size_t>(b * blockBytes);
        size_t len = std::min<size_t>(static_cast<size_t>(blockBytes), raw.size() - from);
        memcpy(&image[static_cast<size_t>(at * kSector)], raw.data() + from, len);
    }
    return image;
}

// A 64 MiB raw disk: an MBR with a FAT32 partition holding files and a small Linux
// partition. Empty on failure.
std::string MakeRawDisk(TempDir& dir) {
    const std::string img = dir.file("disk.raw");
    if (!RunOk({"truncate", "-s", "64M", img}) ||
        !RunOk({"sfdisk", "-q", img}, "label: dos\nstart=2048, size=110592, type=c\nstart=112640, type=83\n") ||
        !RunOk({"mkfs.fat", "-F", "32", "-s", "1", "-n", "PARALLELS", "--offset=2048", img, "55296"}))
        return std::string();
    for (int i = 0; i < 3; ++i) {
        const std::string name = dir.file("file" + std::to_string(i) + ".bin");
        WriteFile(name, RandomBytes(static_cast<size_t>(300000 + 777777 * i), static_cast<unsigned>(i + 1)));
        if (!RunOk({"mcopy", "-i", img + "@@1M", name, "::"})) return std::string();
    }
    return img;
}


class NullCallBack : public ICallBack {
public:
    int notify(ENNotifyType, unsigned long long, unsigned long long, void*) override { return 0; }
};

// Sends the engine's log to a file of the test's folder for the test's life.
class HddLogCapture {
public:
    explicit HddLogCapture(const std::string& path) : m_path(path) {
        WARN_W.LogClose();
        m_ok = WARN_W.LogInit(LOG_LEVEL_DEBUG, path.c_str(), false, true);
    }
    ~HddLogCapture() { WARN_W.LogClose(); }
    bool ok() const { return m_ok; }
    bool Contains(const std::string& text) const { return ReadFile(m_path).find(text) != std::string::npos; }
    std::string Text() const { return ReadFile(m_path); }

private:
    std::string m_path;
    bool m_ok = false;
};

// Reads the whole virtual disk through ReadSector in pieces of `piece` sectors.
std::string ReadHdd(CHddDisk& disk, unsigned piece) {
    const unsigned long long sectors = disk.GetSectorCount();
    std::string out(static_cast<size_t>(sectors * kSector), '\0');
    for (unsigned long long s = 0; s < sectors; s += piece) {
        const unsigned n = static_cast<unsigned>(std::min<unsigned long long>(piece, sectors - s));
        int got = disk.ReadSector(s, &out[static_cast<size_t>(s * kSector)], n, kSector);
        if (got != static_cast<int>(n * kSector)) {
            ADD_FAILURE() << "ReadSector(" << s << ", " << n << ") gave " << got;
            return std::string();
        }
    }
    return out;
}

bool MissingTools(std::string* missing) {
    for (const char* t : {"qemu-img", "sfdisk", "mkfs.fat", "mcopy", "mmls"})
        if (!HaveTool(t)) {
            *missing = t;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------------------------

// 2048 sectors per block is what Parallels writes; 63 is odd and leaves a partial last
// block (131072 = 63 x 2080 + 32).
class ParallelsImage : public ::testing::TestWithParam<uint32_t> {};

TEST_P(ParallelsImage, ReadsEverySectorAsQemuImgAndListsThePartitionsMmlsLists) {
    std::string missing;
    if (MissingTools(&missing)) GTEST_SKIP() << missing << " is not installed";
    TempDir dir;
    const std::string rawPath = MakeRawDisk(dir);
    ASSERT_FALSE(rawPath.empty());
    const std::string raw = ReadFile(rawPath);
    const uint32_t spb = GetParam();
    const std::string hds = dir.file("disk.hds");
    WriteFile(hds, BuildParallels(raw, spb));

    // The builder is right when qemu-img reads the same bytes back.
    const std::string back = dir.file("back.raw");
    ASSERT_TRUE(RunOk({"qemu-img", "convert", "-f", "parallels", "-O", "raw", hds, back}));
    ASSERT_TRUE(ReadFile(back) == raw) << "qemu-img reads the built image differently";

    CVirtualDisk probe(hds);
    EXPECT_EQ(probe.GetDiskImageHeader(), DISK_IMAGE_PARALLELS);

    CHddDisk disk(hds);
    NullCallBack cb;
    ASSERT_EQ(disk.LoadPartition(&cb), 0);
    ASSERT_TRUE(disk.IsOpen());
    EXPECT_EQ(disk.GetParallelsContext().nSectorsPerBlock, static_cast<int32_t>(spb));
    ASSERT_EQ(disk.GetSectorCount(), raw.size() / kSector);

    // Pieces that cross block borders at changing places.
    for (unsigned piece : {1000u, 16384u}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece) + " sectors");
        EXPECT_TRUE(ReadHdd(disk, piece) == raw) << "the engine reads the image differently";
    }
    // Unaligned byte reads and a 4096-byte sector size map to the same bytes.
    const long long border = static_cast<long long>(spb) * 5 * kSector;
    std::string part(1000, '\0');
    ASSERT_EQ(disk.ReadEx(border - 100, &part[0], 1000, 512), 1000);
    EXPECT_TRUE(part == raw.substr(static_cast<size_t>(border - 100), 1000));
    std::string big(3 * 4096, '\0');
    ASSERT_EQ(disk.ReadSector(700, &big[0], 3, 4096), 3 * 4096);
    EXPECT_TRUE(big == raw.substr(700 * 4096, 3 * 4096));

    std::vector<Extent> mmls = Mmls(rawPath);
    ASSERT_EQ(disk.GetPartitionCount(), 2);
    for (int i = 0; i < disk.GetPartitionCount(); ++i) {
        STPartitionInfo* info = disk.GetPartition(i)->GetPartitionInfo();
        Extent e{info->nStartOffset / 512, info->nSectorCount};
        EXPECT_NE(std::find(mmls.begin(), mmls.end(), e), mmls.end())
            << "start " << e.start << " length " << e.length << " not listed by mmls";
    }
    EXPECT_EQ(disk.GetPartition(0)->GetPartitionInfo()->eType, PARTITION_FAT32);

    // Released: the catalog is gone and a read answers "not open".
    disk.Release();
    EXPECT_FALSE(disk.IsOpen());
    EXPECT_EQ(disk.GetParallelsContext().pCatalog, nullptr);
    EXPECT_EQ(disk.ReadSector(0, &part[0], 1, 512), TW_ERR_IMAGE_NOT_OPEN);
    EXPECT_EQ(disk.ReadData(0, &part[0], 512, 512), 0);
}

INSTANTIATE_TEST_SUITE_P(SectorsPerBlock, ParallelsImage, ::testing::Values(2048u, 63u));

// qemu-img writes the other magic, which this reader does not take; the format
// recognition does not call it a Parallels image either.
TEST(ParallelsRefusal, QemuImgOutputIsRefused) {
    if (!HaveTool("qemu-img")) GTEST_SKIP() << "qemu-img is not installed";
    TempDir dir;
    const std::string raw = dir.file("r.raw");
    WriteFile(raw, RandomBytes(4 << 20, 7));
    const std::string hds = dir.file("q.hds");
    ASSERT_TRUE(RunOk({"qemu-img", "convert", "-f", "raw", "-O", "parallels", raw, hds}));
    ASSERT_EQ(ReadFile(hds).compare(0, 16, "WithouFreSpacExt"), 0);

    HddLogCapture log(dir.file("engine.log"));
    ASSERT_TRUE(log.ok());
    CVirtualDisk probe(hds);
    EXPECT_EQ(probe.GetDiskImageHeader(), DISK_IMAGE_UNKNOWN);
    CHddDisk disk(hds);
    EXPECT_EQ(disk.Open(nullptr, 0), TW_ERR_BAD_MAGIC);
    EXPECT_FALSE(disk.IsOpen());
    EXPECT_TRUE(log.Contains("unsupported magic WithouFreSpacExt")) << log.Text();
}

// A small image: 4 blocks of 8 sectors, blocks 0 and 2 stored.
std::string SmallImage() {
    std::string raw(32 * kSector, '\0');
    for (size_t i = 0; i < 8 * kSector; ++i) raw[i] = static_cast<char>(i * 7 + 1);
    for (size_t i = 16 * kSector; i < 24 * kSector; ++i) raw[i] = static_cast<char>(i * 13 + 5);
    return BuildParallels(raw, 8);
}

struct HeaderCase {
    const char* name;
    size_t at;                // header byte patched with value (SIZE_MAX: none)
    uint32_t value;
    size_t truncate;          // the file cut to this many bytes (0: whole)
    int result;
    const char* logLine;
};

TEST(ParallelsRefusal, CraftedHeadersGiveTheirCodes) {
    const HeaderCase cases[] = {
        {"version 3", 16, 3, 0, TW_ERR_BAD_MAGIC, "unsupported version 3"},
        {"other magic", 0, 0x41414141, 0, TW_ERR_BAD_MAGIC, "bad magic"},
        {"shorter than a header", SIZE_MAX, 0, 40, TW_ERR_BAD_MAGIC, "too short for a header (40 bytes)"},
        {"zero sectors per block", 28, 0, 0, TW_ERR_MALFORMED, "zero sectors per block"},
        {"huge sectors per block", 28, 0x80000000u, 0, TW_ERR_TOO_LARGE,
         "2147483648 sectors per block is too large"},
        {"catalog larger than the file", 32, 0xFFFFFFFFu, 0, TW_ERR_TOO_LARGE,
         "catalog of 4294967295 entries runs past the end of the file"},
        // 64 + 4 x 1025 bytes do not fit in 4,096.
        {"catalog just past the file", 32, 1025, 4096, TW_ERR_TOO_LARGE, "catalog of 1025 entries"},
    };
    TempDir dir;
    HddLogCapture log(dir.file("engine.log"));
    ASSERT_TRUE(log.ok());
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string image = SmallImage();
        if (c.at != SIZE_MAX) PutLe32(image, c.at, c.value);
        if (c.truncate) image.resize(c.truncate);
        const std::string path = dir.file("crafted.hds");
        WriteFile(path, image);
        CHddDisk disk(path);
        EXPECT_EQ(disk.Open(nullptr, 0), c.result);
        EXPECT_FALSE(disk.IsOpen());
        std::string sector(kSector, 'x');
        EXPECT_EQ(disk.ReadSector(0, &sector[0], 1, kSector), TW_ERR_IMAGE_NOT_OPEN);
        EXPECT_TRUE(log.Contains(c.logLine)) << log.Text();
    }
}

// Reads through damaged catalogs: an entry past the end of the file fails that read
// only; sectors past the catalog (the header claims more sectors than it maps) read as
// zeros; requests whose byte offsets overflow are refused.
TEST(ParallelsReads, DamagedCatalogsAndOutOfRangeRequests) {
    TempDir dir;
    HddLogCapture log(dir.file("engine.log"));
    ASSERT_TRUE(log.ok());
    std::string image = SmallImage();
    const uint32_t block2 = GetLe32(image, 64 + 8);
    ASSERT_NE(block2, 0u);
    PutLe32(image, 64, 0x7FFFFFF0u);                     // block 0 lies far past the end
    PutLe32(image, 36, 1000);                            // 1000 sectors, 4 blocks mapped
    const std::string path = dir.file("damaged.hds");
    WriteFile(path, image);

    CHddDisk disk(path);
    ASSERT_EQ(disk.Open(nullptr, 0), 0);
    std::string buf(16 * kSector, 'x');
    EXPECT_EQ(disk.ReadSector(3, &buf[0], 1, kSector), -1);
    EXPECT_TRUE(log.Contains("sector 3: 512 bytes at file byte")) << log.Text();

    // Block 2 still reads; block 1 was never written.
    ASSERT_EQ(disk.ReadSector(8, &buf[0], 16, 0), static_cast<int>(16 * kSector));
    EXPECT_EQ(buf.substr(0, 8 * kSector), std::string(8 * kSector, '\0'));
    EXPECT_EQ(buf.substr(8 * kSector), image.substr(static_cast<size_t>(block2) * kSector, 8 * kSector));

    std::string tail(4 * kSector, 'x');
    EXPECT_EQ(disk.ReadSector(30, &tail[0], 4, kSector), static_cast<int>(4 * kSector));
    EXPECT_EQ(tail.substr(2 * kSector), std::string(2 * kSector, '\0'));
    EXPECT_TRUE(log.Contains("sector 32 lies beyond the catalog (4 blocks): read as zeros")) << log.Text();

    EXPECT_EQ(disk.ReadSector(ULLONG_MAX / 512, &tail[0], 1, kSector), -1);
    EXPECT_EQ(disk.ReadSector(0, &tail[0], UINT_MAX, kSector), -1);
    EXPECT_TRUE(disk.IsOpen());
}

}  // namespace
