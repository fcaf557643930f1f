// Opening the Mac-made APFS container: its newest checkpoint state, its volume by UUID,
// the volume records, and copies patched so that block 0, its checksum, its geometry or
// its checkpoint area lie.
#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <memory>
#include <set>
#include <string>

#include "DiskIO.h"
#include "FileSystem/APFS/ApfsChecksum.h"
#include "FileSystem/APFS/ApfsContainer.h"
#include "FileSystem/APFS/ApfsFileReader.h"
#include "FileSystem/APFS/ApfsVolume.h"
#include "TestSupport.h"

namespace {

const unsigned char kVolumeUuid[16] = {0x45, 0x8e, 0xd1, 0x0d, 0x8a, 0xc3, 0x4a, 0xf1,
                                       0x8d, 0xfd, 0x39, 0x54, 0xd1, 0x51, 0xa3, 0xf3};

std::string Fixture() {
    return testsupport::ReadFile(std::string(FENNICK_SHARED_DIR) + "/fixtures/apfs.raw");
}

void Put32(std::string& s, size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) s[at + i] = char(v >> (8 * i)); }
void Put64(std::string& s, size_t at, uint64_t v) { for (int i = 0; i < 8; ++i) s[at + i] = char(v >> (8 * i)); }
void Reseal(std::string& s, size_t block) {
    const uint64_t sum = ComputeBlockChecksum(s.data() + block * 4096, 4096);
    Put64(s, block * 4096, sum);
}

struct Opened {
    testsupport::TempDir dir;
    CDiskIO io;
    std::unique_ptr<APFSContainer> container;
    int result = -100;
    explicit Opened(const std::string& image) {
        const std::string path = dir.file("apfs.raw");
        testsupport::WriteFile(path, image);
        if (io.Open(path.c_str(), 0) != 0) return;
        container.reset(new APFSContainer(&io, 0, image.size()));
        result = container->Init(false, nullptr);
    }
};

STPartitionInfo Record(const unsigned char* uuid) {
    STPartitionInfo r;
    memset(&r, 0, sizeof r);
    memcpy(r.volumeUUID, uuid, 16);
    return r;
}

TEST(ApfsContainer, OpensTheNewestStateAndItsVolumeByUuid) {
    const std::string image = Fixture();
    if (image.empty()) GTEST_SKIP() << "no sample volume apfs.raw";
    Opened c(image);
    ASSERT_EQ(c.result, 0);
    EXPECT_EQ(c.container->GetBlockSize(), 4096u);
    EXPECT_EQ(c.container->GetBlockCount(), 1014u);
    EXPECT_EQ(c.container->GetXid(), 4u);
    std::unique_ptr<APFSVolume> volume(c.container->GetVolume(Record(kVolumeUuid)));
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->GetName(), "apfs_test");
    EXPECT_EQ(volume->GetSuperblockAddress(), 107u);
    EXPECT_FALSE(volume->IsEncrypted());
    unsigned char other[16] = {1};
    EXPECT_FALSE(c.container->GetVolume(Record(other)));

    // The root folder lists what fls lists at the top.
    APFSFileReader reader(volume.get());
    std::vector<APFSFile::DirRec> entries;
    ASSERT_TRUE(reader.ListDirectory(entries, 2));
    std::set<std::string> names;
    for (const auto& e : entries) names.insert(e.name);
    EXPECT_EQ(names, (std::set<std::string>{".fseventsd", "a_directory", "a_link", "passwords.txt"}));

    std::list<STPartitionInfo> records;
    EXPECT_EQ(c.container->ParsePartitionInfo(records), 0);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records.front().szVolumeLabel, "apfs_test");
    EXPECT_EQ(memcmp(records.front().volumeUUID, kVolumeUuid, 16), 0);
    EXPECT_EQ(records.front().nFreeBytes, 4153344 - 49152);
}

TEST(ApfsContainer, PatchedBlockZeroAndCheckpointArea) {
    const std::string image = Fixture();
    if (image.empty()) GTEST_SKIP() << "no sample volume apfs.raw";
    struct Case {
        const char* what;
        void (*patch)(std::string&);
        int result;
        uint64_t xid;
    } cases[] = {
        {"broken block-0 checksum", [](std::string& s) { s[200] ^= 1; }, 7005, 0},
        {"no NXSB magic", [](std::string& s) { s[32] = 'X'; Reseal(s, 0); }, 7001, 0},
        {"block size not a power of two", [](std::string& s) { Put32(s, 36, 4097); Reseal(s, 0); }, 7001, 0},
        {"block count that overflows bytes", [](std::string& s) { Put64(s, 40, ~0ull >> 4); Reseal(s, 0); }, 7001, 0},
        // Block 0 older than the checkpoint area: the newest valid state wins.
        {"older block 0", [](std::string& s) { Put64(s, 16, 1); Reseal(s, 0); }, 0, 4},
        // A non-contiguous area's length is not a length: block 0 is the state.
        {"non-contiguous checkpoint area", [](std::string& s) { Put32(s, 104, 0x80000008u); Reseal(s, 0); }, 0, 4},
        {"checkpoint area past the container", [](std::string& s) { Put32(s, 104, 0x7FFFFFFF); Reseal(s, 0); }, 0, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::string copy = image;
        k.patch(copy);
        Opened c(copy);
        EXPECT_EQ(c.result, k.result);
        if (k.result == 0) {
            EXPECT_EQ(c.container->GetXid(), k.xid);
        }
    }
}

}  // namespace
