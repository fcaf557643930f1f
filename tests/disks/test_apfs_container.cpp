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

#include <unistd.h>

#include <fstream>
#include <sstream>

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
    EXPECT_EQ(records.front().bEncrypted, 0);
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

// "Identifier" and "Name" of fsapfsinfo's first volume.
void FsapfsinfoVolume(const std::string& device, std::string* uuid, std::string* name) {
    std::istringstream in(testsupport::Run({"fsapfsinfo", device}));
    bool inVolume = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Volume: 1", 0) == 0) inVolume = true;
        const size_t colon = line.find(": ");
        if (!inVolume || colon == std::string::npos) continue;
        const std::string value = line.substr(colon + 2);
        if (line.find("Identifier") != std::string::npos && uuid->empty()) *uuid = value;
        if (line.find("Name") != std::string::npos && name->empty()) *name = value;
    }
}

bool ParseUuid(const std::string& text, unsigned char out[16]) {
    std::string hex;
    for (char c : text)
        if (c != '-') hex += c;
    if (hex.size() != 32) return false;
    for (int i = 0; i < 16; ++i) out[i] = static_cast<unsigned char>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
    return true;
}

// A container made by mkapfs in a GPT partition of a loop device: found by the volume
// UUID fsapfsinfo reports and named as fsapfsinfo names it, through the partition's
// own node and through the whole disk at the partition's offset; with block 0's
// checksum broken it does not open.
TEST(ApfsContainer, MkapfsContainerInAGptOnALoopDevice) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root for loop devices";
    for (const char* tool : {"mkapfs", "fsapfsinfo", "sgdisk", "truncate"})
        if (!testsupport::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    testsupport::TempDir dir;
    const std::string image = dir.file("gpt.img");
    ASSERT_EQ(testsupport::RunQuiet({"truncate", "-s", "700M", image}), 0);
    ASSERT_EQ(testsupport::RunQuiet({"sgdisk", "-n1:2048:0", "-t1:AF0A", image}), 0);
    const long long start = 2048LL * 512;
    std::string uuidText, name;
    {
        testsupport::LoopDevice loop(image);
        ASSERT_TRUE(loop.ok());
        ASSERT_EQ(testsupport::RunQuiet({"mkapfs", "-L", "Fennick Vol", loop.partition(1)}), 0);
        FsapfsinfoVolume(loop.partition(1), &uuidText, &name);
        ASSERT_EQ(name, "Fennick Vol");
        STPartitionInfo record;
        memset(&record, 0, sizeof record);
        ASSERT_TRUE(ParseUuid(uuidText, record.volumeUUID)) << uuidText;
        struct Way {
            std::string node;
            long long offset;
        } ways[] = {{loop.partition(1), 0}, {loop.node(), start}};
        for (const Way& w : ways) {
            SCOPED_TRACE(w.node);
            CDiskIO io;
            ASSERT_EQ(io.Open(w.node.c_str(), 0), 0);
            io.SetDiskBaseOffset(w.offset);
            APFSContainer container(&io, static_cast<uint64_t>(w.offset), 0);
            ASSERT_EQ(container.Init(false, nullptr), 0);
            std::unique_ptr<APFSVolume> volume(container.GetVolume(record));
            ASSERT_TRUE(volume);
            EXPECT_EQ(volume->GetName(), name);
            std::list<STPartitionInfo> records;
            container.ParsePartitionInfo(records);
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(std::string(records.front().szVolumeLabel), name);
        }
    }
    {
        // One byte of block 0 changed in place (the image is large and sparse).
        std::fstream f(image, std::ios::in | std::ios::out | std::ios::binary);
        char byte = 0;
        f.seekg(start + 300);
        ASSERT_TRUE(f.get(byte));
        f.seekp(start + 300);
        f.put(static_cast<char>(byte ^ 0x5A));
        ASSERT_TRUE(f.good());
    }
    CDiskIO io;
    ASSERT_EQ(io.Open(image.c_str(), 0), 0);
    io.SetDiskBaseOffset(start);
    APFSContainer broken(&io, static_cast<uint64_t>(start), 0);
    EXPECT_EQ(broken.Init(false, nullptr), TW_ERR_APFS_CHECKSUM);
}

}  // namespace
