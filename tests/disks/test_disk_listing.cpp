// The engine lists a real disk: a loop device holding a GPT with an EFI FAT32, an exFAT
// and a FAT16 partition, one of them mounted, compared with what lsblk, blkid and
// stat report for the same device.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DiskManager.h"
#include "Disks.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// Trailing newlines and spaces go, but at the front only spaces do. A blank text is emptied by the
// loop, so the search for a first character gives npos; substr(npos) would throw, hence the
// separate empty result.
std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    size_t start = s.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : s.substr(start);
}

// Returns the trimmed output even when the command failed: a non-zero exit is recorded as a test
// failure, but EXPECT does not stop the caller, which goes on with whatever was printed.
std::string Tool(const std::vector<std::string>& argv) {
    int st = 0;
    std::string out = testsupport::Run(argv, &st);
    EXPECT_EQ(st, 0) << argv[0];
    return Trim(out);
}

// std::stoll throws when the output does not begin with a number, for example when the tool
// printed nothing.
long long ToolNumber(const std::vector<std::string>& argv) { return std::stoll(Tool(argv)); }

// The engine's disk whose device is the given Linux node.
IDisk* FindDisk(IDiskManager* manager, const std::string& node) {
    for (int i = 0; i < manager->GetDiskCount(); ++i) {
        IDisk* disk = manager->GetDisk(i);
        // The engine has its own disk names, so each is first translated to its Linux node. The
        // pointer returned still belongs to the manager; nullptr means that no listed disk has
        // this node.
        if (platform::Disks().DeviceNode(disk->GetDiskInfo()->GetDiskName()) == node) return disk;
    }
    return nullptr;
}

class DiskListing : public ::testing::Test {
protected:
    // GTEST_SKIP and ASSERT leave SetUp at once and the test body is then not run, but TearDown
    // still is, with m_loop possibly empty.
    void SetUp() override {
        std::string reason = LoopDevicesUnusableReason();
        if (!reason.empty()) GTEST_SKIP() << reason;
        for (const char* tool : {"sgdisk", "mkfs.fat", "mkfs.exfat", "lsblk", "blkid"})
            if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
        m_image = m_dir.file("disk.img");
        int st = 0;
        testsupport::Run({"truncate", "-s", "256M", m_image}, &st);
        ASSERT_EQ(st, 0);
        // Partition 1 starts at sector 2048 with 64 MiB, partition 2 follows with 96 MiB and
        // partition 3 takes what is left. Partitions 2 and 3 share the type code 0700, so the
        // table alone cannot tell exFAT from FAT16.
        Tool({"sgdisk", "-n1:2048:+64M", "-t1:ef00", "-n2:0:+96M", "-t2:0700", "-n3:0:0", "-t3:0700",
              m_image});
        // The table is written before the image is attached and the file systems after it, because
        // mkfs works on the partition nodes.
        m_loop.reset(new LoopDevice(m_image));
        ASSERT_TRUE(m_loop->ok());
        Tool({"mkfs.fat", "-F", "32", "-n", "EFI", m_loop->partition(1)});
        Tool({"mkfs.exfat", "-L", "EXDATA", m_loop->partition(2)});
        Tool({"mkfs.fat", "-F", "16", "-n", "FAT16V", m_loop->partition(3)});
    }

    // The mount goes first, since a mounted file system keeps the partition below it in use.
    // Resetting an empty pointer does nothing, so this also suits a skipped test.
    void TearDown() override {
        m_mount.reset();
        m_loop.reset();
    }

    // Declared first and so destroyed last: the image and the mount point lie in this folder.
    TempDir m_dir;
    std::string m_image;
    std::unique_ptr<LoopDevice> m_loop;
    std::unique_ptr<ScopedMount> m_mount;
};

TEST_F(DiskListing, DiskAndPartitionsMatchTheSystemTools) {
    std::string fuse = FuseUnusableReason();
    // The mount is optional, but it must be in place before LoadDisk for the records to carry its
    // path and free space. An empty m_mount later skips those checks.
    if (fuse.empty() && HaveTool("mount.exfat-fuse")) {
        std::string point = m_dir.file("exdata");
        m_mount.reset(new ScopedMount({"mount.exfat-fuse", m_loop->partition(2), point}, point));
        ASSERT_TRUE(m_mount->ok());
    }

    IDiskManager* manager = CDiskManager::GetInstance();
    ASSERT_EQ(manager->LoadDisk(), 0);
    IDisk* disk = FindDisk(manager, m_loop->node());
    ASSERT_NE(disk, nullptr) << "the loop device is not among the engine's disks";

    IDiskInfo* info = disk->GetDiskInfo();
    EXPECT_EQ(info->GetDiskSize(), ToolNumber({"lsblk", "-b", "-n", "-d", "-o", "SIZE", m_loop->node()}));
    EXPECT_EQ(info->GetDriveGeometry()->nBytesPerSector,
              ToolNumber({"lsblk", "-b", "-n", "-d", "-o", "LOG-SEC", m_loop->node()}));
    EXPECT_EQ(info->GetDiskScheme(), DISK_SCHEME_GPT);
    EXPECT_EQ(info->GetDiskType(), DISK_TYPE_VIRTUAL);

    ASSERT_EQ(disk->GetPartitionCount(), 3);
    const ETPartitionType types[] = {PARTITION_EFI, PARTITION_EXFAT, PARTITION_FAT16};
    std::string diskName = info->GetDiskName();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        std::string node = m_loop->partition(i + 1);
        STPartitionInfo* record = disk->GetPartition(i)->GetPartitionInfo();
        EXPECT_EQ(record->eType, types[i]);
        EXPECT_EQ(record->bEFI, i == 0 ? 1 : 0);
        EXPECT_EQ(std::string(record->szDeviceName), diskName + "s" + std::to_string(i + 1));
        EXPECT_EQ(std::string(record->szVolumeLabel), Tool({"blkid", "-o", "value", "-s", "LABEL", node}));
        EXPECT_EQ(record->nSize, ToolNumber({"lsblk", "-b", "-n", "-d", "-o", "SIZE", node}));
        EXPECT_EQ(record->nBytesPerSector, 512);
        EXPECT_EQ(record->nSectorCount, record->nSize / 512);
        // Listed partitions are opened as their own devices, so their records start at
        // 0; the device itself begins where lsblk says on the disk.
        EXPECT_EQ(record->nStartOffset, 0);
        // lsblk gives the start in units of 512 bytes: sector 2048 becomes byte 1048576, and dd
        // skips 1048576 / 512 = 2048 sectors again.
        long long start = ToolNumber({"lsblk", "-b", "-n", "-d", "-o", "START", node}) * 512;
        std::string fromDisk = Tool({"dd", "if=" + m_loop->node(), "bs=512", "skip=" + std::to_string(start / 512),
                                     "count=1", "status=none"});
        // The first sector read through the partition must equal the one read at its start on the
        // whole disk, which ties the node to that place.
        std::string fromPartition = Tool({"dd", "if=" + node, "bs=512", "count=1", "status=none"});
        EXPECT_EQ(fromDisk, fromPartition);
    }

    if (m_mount) {
        STPartitionInfo* exfat = disk->GetPartition(1)->GetPartitionInfo();
        std::string point = m_dir.file("exdata");
        EXPECT_EQ(std::string(exfat->szMountPath), point);
        std::istringstream fs(Tool({"stat", "-f", "--format=%s %a", point}));
        long long blockSize = 0, available = 0;
        fs >> blockSize >> available;
        // The free bytes are the blocks available to ordinary users (%a) times the block size.
        EXPECT_EQ(exfat->nFreeBytes, blockSize * available);

        char name[16] = {};
        ASSERT_TRUE(manager->GetVolumeDevId(point.c_str(), name, sizeof name));
        EXPECT_EQ(std::string(name), diskName + "s2");
        // Four bytes cannot hold even "disk1s2", which needs eight with its zero. The call must
        // fail without writing a part of the name.
        char tooShort[4] = {'x', 'x', 'x', 'x'};
        EXPECT_FALSE(manager->GetVolumeDevId(point.c_str(), tooShort, sizeof tooShort));
        EXPECT_EQ(tooShort[0], 'x');
    }
}

TEST_F(DiskListing, RefreshMovesAVanishedDiskToTheRemovedList) {
    IDiskManager* manager = CDiskManager::GetInstance();
    ASSERT_EQ(manager->LoadDisk(), 0);
    IDisk* disk = FindDisk(manager, m_loop->node());
    ASSERT_NE(disk, nullptr);
    // Copied before the device goes, so that the last check has something independent to compare
    // with.
    std::string name = disk->GetDiskInfo()->GetDiskName();

    // Other disks of the machine may come and go meanwhile: only this one is followed.
    m_loop->Detach();
    ASSERT_EQ(manager->RefreshDisk(), 0);
    // Compares objects, not names, so another disk that takes over the name meanwhile does not
    // matter.
    for (int i = 0; i < manager->GetDiskCount(); ++i) EXPECT_NE(manager->GetDisk(i), disk);
    // The pointer stays valid after the disk left the list.
    EXPECT_EQ(std::string(disk->GetDiskInfo()->GetDiskName()), name);
}

// A volume of a file system the engine does not read says what it is, as libblkid names
// it; only a partition without any file system is unformatted. (The loop disk counts as
// a USB disk, whose partitions of other kinds are listed.)
TEST(DiskListingKinds, AVolumeTheEngineDoesNotReadIsNamedByItsType) {
    std::string reason = LoopDevicesUnusableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    for (const char* tool : {"sfdisk", "mkfs.ext4", "mkfs.fat"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    TempDir dir;
    const std::string image = dir.file("kinds.img");
    Tool({"truncate", "-s", "40M", image});
    int st = 0;
    // Three partitions of 16384 sectors (8 MiB) each, starting at sector 2048. The first two have
    // the same type 83, so only their content can tell "ext4" from "Unformatted".
    testsupport::Run({"sfdisk", "-q", image}, &st,
                     "start=2048, size=16384, type=83\nsize=16384, type=83\nsize=16384, type=6\n");
    ASSERT_EQ(st, 0);
    LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    Tool({"mkfs.ext4", "-q", "-F", loop.partition(1)});
    // One sector per cluster gives almost 16384 clusters. FAT16 needs at least 4085, which four
    // sectors per cluster would miss once the tables and the root directory took their share of
    // the 4096.
    Tool({"mkfs.fat", "-F", "16", "-s", "1", loop.partition(3)});
    const std::string kernelName = loop.node().substr(loop.node().rfind('/') + 1);
    // Must be set before LoadDisk; it stays in force until the test ends. The variable takes the
    // bare kernel name, "loop3" for "/dev/loop3".
    ScopedEnv usb("FENNICK_USB_LOOP_DEVICES", kernelName.c_str());

    IDiskManager* manager = CDiskManager::GetInstance();
    ASSERT_EQ(manager->LoadDisk(), 0);
    IDisk* disk = FindDisk(manager, loop.node());
    ASSERT_NE(disk, nullptr) << "the loop device is not among the engine's disks";
    const char* const expected[] = {"ext4", "Unformatted", "FAT16"};
    ASSERT_EQ(disk->GetPartitionCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(disk->GetPartition(i)->GetPartitionInfo()->szFileSystem, expected[i]) << i;
    // The manager outlives this test, so the disk is detached and the list refreshed to leave no
    // entry of it for a later test.
    loop.Detach();
    manager->RefreshDisk();
}

}  // namespace
