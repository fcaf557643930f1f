// An APFS container on a real disk: a GPT made by sgdisk on a loop device with an EFI
// partition and an mkapfs container. The container partition itself is not listed; the
// container is a disk of its own whose volume carries the name and UUID that fsapfsinfo
// reports, the diskutil stand-in names the physical store, and the scanner opens the
// volume through the store's whole disk (and refuses a broken block-0 checksum).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ComFun.h"
#include "DiskIO.h"
#include "DiskManager.h"
#include "Disks.h"
#include "FileSystem/APFS/ApfsFileSystem.h"
#include "FileSystem/APFS/ApfsPartition.h"
#include "FileSystem/APFS/ApfsVolume.h"
#include "Process.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

const char kDiskVolumeUuid[] = "5e1f0c3a-7d52-4a8b-9c6e-0f1a2b3c4d5e";

std::string TrimLine(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    size_t start = s.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : s.substr(start);
}

// The value after "key:" on the first line of the text that holds it after `after`.
std::string Field(const std::string& text, const std::string& after, const std::string& key) {
    std::istringstream in(text.substr(std::min(text.find(after), text.size())));
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(key);
        if (at != std::string::npos && line.find(':', at) != std::string::npos)
            return TrimLine(line.substr(line.find(':', at) + 1));
    }
    return std::string();
}

std::string UuidText(const unsigned char* b) {
    char text[40];
    snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
             b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

class ApfsDisk : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason = LoopDevicesUnusableReason();
        if (!reason.empty()) GTEST_SKIP() << reason;
        for (const char* tool : {"sgdisk", "mkapfs", "fsapfsinfo", "truncate", "blockdev"})
            if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
        m_image = m_dir.file("disk.img");
        int st = 0;
        testsupport::Run({"truncate", "-s", "700M", m_image}, &st);
        ASSERT_EQ(st, 0);
        testsupport::Run({"sgdisk", "-n1:2048:+32M", "-t1:ef00", "-n2:0:0", "-t2:7C3457EF-0000-11AA-AA11-00306543ECAC", m_image},
            &st);
        ASSERT_EQ(st, 0);
        m_loop.reset(new LoopDevice(m_image));
        ASSERT_TRUE(m_loop->ok());
        std::string out = testsupport::Run({"mkapfs", "-L", "Fennick Data", "-u", kDiskVolumeUuid, m_loop->partition(2)}, &st);
        ASSERT_EQ(st, 0) << out;
        // The volume is read through the whole disk: nothing it cached before the
        // container was written through the partition may stay.
        RunQuiet({"blockdev", "--flushbufs", m_loop->node()});
    }

    void TearDown() override { m_loop.reset(); }

    // The engine's disk whose device is node, and whose scheme is as given.
    static IDisk* FindDisk(IDiskManager* manager, const std::string& node, ENDiskScheme scheme) {
        for (int i = 0; i < manager->GetDiskCount(); ++i) {
            IDisk* disk = manager->GetDisk(i);
            IDiskInfo* info = disk->GetDiskInfo();
            if (platform::Disks().DeviceNode(info->GetDiskName()) == node && info->GetDiskScheme() == scheme)
                return disk;
        }
        return nullptr;
    }

    // Flips one byte of the container's first block through the whole disk.
    void BreakBlockZero() {
        const int fd = open(m_loop->node().c_str(), O_RDWR);
        ASSERT_GE(fd, 0);
        unsigned char byte = 0;
        const off_t at = (2048 + 32 * 2048) * 512LL + 200;
        ASSERT_EQ(pread(fd, &byte, 1, at), 1);
        byte ^= 1;
        ASSERT_EQ(pwrite(fd, &byte, 1, at), 1);
        fsync(fd);
        close(fd);
        RunQuiet({"blockdev", "--flushbufs", m_loop->node()});
        RunQuiet({"blockdev", "--flushbufs", m_loop->partition(2)});
    }

    TempDir m_dir;
    std::string m_image;
    std::unique_ptr<LoopDevice> m_loop;
};

TEST_F(ApfsDisk, ContainerIsADiskWhoseVolumeOpensByUuid) {
    const std::string info = testsupport::Run({"fsapfsinfo", m_loop->partition(2)});
    const std::string name = Field(info, "Volume: 1 information", "Name");
    const std::string uuid = Field(info, "Volume: 1 information", "Identifier");
    ASSERT_EQ(name, "Fennick Data") << info;
    ASSERT_EQ(uuid, kDiskVolumeUuid) << info;

    IDiskManager* manager = CDiskManager::GetInstance();
    ASSERT_EQ(manager->LoadDisk(), 0);
    // The physical disk lists its EFI partition only: the container partition is a disk.
    IDisk* physical = FindDisk(manager, m_loop->node(), DISK_SCHEME_GPT);
    ASSERT_NE(physical, nullptr);
    ASSERT_EQ(physical->GetPartitionCount(), 1);
    EXPECT_EQ(physical->GetPartition(0)->GetPartitionInfo()->eType, PARTITION_EFI);

    IDisk* container = FindDisk(manager, m_loop->partition(2), DISK_SCHEME_APFS);
    ASSERT_NE(container, nullptr) << "the container is not among the engine's disks";
    const std::string containerName(container->GetDiskInfo()->GetDiskName());
    ASSERT_EQ(container->GetPartitionCount(), 1);
    IPartition* partition = container->GetPartition(0);
    STPartitionInfo* record = partition->GetPartitionInfo();
    EXPECT_EQ(record->eType, PARTITION_APFS);
    EXPECT_EQ(std::string(record->szVolumeLabel), name);
    EXPECT_EQ(UuidText(record->volumeUUID), uuid);
    EXPECT_EQ(std::string(record->szDeviceName), containerName + "s1");

    // The stand-in names the physical store: the second partition of the loop disk.
    std::vector<std::string> lines;
    EXPECT_EQ(platform::RunSystemCommand({"diskutil", "apfs", "list", "/dev/r" + containerName}, &lines), 0);
    const std::string store = std::string(physical->GetDiskInfo()->GetDiskName()) + "s2";
    bool named = false;
    for (const std::string& line : lines)
        named = named || line.find("APFS Physical Store Disk:   " + store) != std::string::npos;
    EXPECT_TRUE(named) << "no physical store line for " << store;
    // The engine's command runner gets the same answer from the command line.
    std::vector<std::string> viaEngine;
    ASSERT_TRUE(ExecCommand(("diskutil apfs list /dev/r" + containerName).c_str(), "r", &viaEngine));
    EXPECT_EQ(viaEngine, lines);
    lines.clear();
    EXPECT_EQ(platform::RunSystemCommand({"diskutil", "apfs", "list", "/dev/rdisk999"}, &lines), 1);

    {
        CAPFSFileSystem fs(partition);
        ASSERT_TRUE(fs.Init());
        ASSERT_NE(fs.GetVolume(), nullptr);
        EXPECT_EQ(fs.GetVolume()->GetName(), name);
        EXPECT_EQ(fs.GetBlockSize(), 4096u);
        // Read through the physical store's whole disk, from the store's GPT entry.
        ASSERT_NE(fs.GetStoreReader(), nullptr);
        EXPECT_EQ(fs.GetStoreReader()->GetPath(), "/dev/r" + std::string(physical->GetDiskInfo()->GetDiskName()));
        EXPECT_EQ(fs.GetStoreReader()->GetDiskBaseOffset(), (2048 + 32 * 2048) * 512LL);
    }

    // A broken checksum on block 0 keeps the volume closed with the checksum code.
    BreakBlockZero();
    CAPFSFileSystem broken(partition);
    EXPECT_FALSE(broken.Init());
    EXPECT_EQ(broken.OpenVolume(), TW_ERR_APFS_CHECKSUM);
    manager->Release();
}

// The store's region comes from the GPT read through the whole disk; entry counts and
// sizes the header gives are checked before the entry array is read or indexed.
TEST_F(ApfsDisk, GptEntriesAreBoundedAndIndexedWithinTheirCount) {
    struct Case {
        const char* what;
        size_t at;           // header field to patch (the header is at byte 512)
        uint32_t value;
        bool loads;
    } cases[] = {
        {"as sgdisk wrote it", 0, 0, true},
        {"no entries", 80, 0, false},
        {"more entries than the bound", 80, CAPFSPartition::kMaxEntries + 1, false},
        {"entries of 256 bytes", 84, 256, false},
        {"header larger than a sector", 12, 1024, false},
        {"another revision", 8, 0x00020000, false},
    };
    // Where sgdisk says the container partition lies.
    const std::string entry = testsupport::Run({"sgdisk", "-i", "2", m_image});
    const unsigned long long first = std::stoull(Field(entry, "", "First sector"));
    const unsigned long long last = std::stoull(Field(entry, "", "Last sector"));
    ASSERT_EQ(first, 2048u + 32 * 2048);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string disk(1 << 20, '\0');
        {
            std::ifstream in(m_image, std::ios::binary);
            in.read(&disk[0], static_cast<std::streamsize>(disk.size()));
        }
        if (c.at != 0)
            for (int i = 0; i < 4; ++i) disk[512 + c.at + i] = static_cast<char>(c.value >> (8 * i));
        const std::string path = m_dir.file("gpt.img");
        WriteFile(path, disk);
        CDiskIO io;
        ASSERT_EQ(io.Open(path.c_str(), 0), 0);
        CAPFSPartition gpt;
        ASSERT_EQ(gpt.LoadDisk(&io, 512), c.loads);
        if (!c.loads) continue;
        uint64_t offset = 0, size = 0;
        EXPECT_TRUE(gpt.GetPartitionOffset(1, &offset));
        EXPECT_TRUE(gpt.GetPartitionSize(1, &size));
        EXPECT_EQ(offset, first * 512);
        EXPECT_EQ(size, (last - first + 1) * 512);
        EXPECT_FALSE(gpt.GetPartitionOffset(2, &offset)) << "an empty entry";
        EXPECT_FALSE(gpt.GetPartitionOffset(gpt.GetEntryCount(), &offset));
    }
}

}  // namespace
