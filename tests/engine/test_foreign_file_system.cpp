// The probe that names file systems the engine does not read, on volumes made by their
// own tools and on damaged or short beginnings.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ForeignFileSystem.h"
#include "TestSupport.h"

namespace {

std::vector<unsigned char> Head(const std::string& path)
{
    std::vector<unsigned char> head(kForeignProbeBytes);
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

TEST(ForeignFileSystem, VolumesMadeByTheirOwnToolsAreNamedAsTheSystemNamesThem)
{
    struct Case {
        const char* name;
        std::vector<std::string> mkfs;   // the image's path is added at the end
        const char* size;
    };
    const Case cases[] = {
        {"ext2", {"mke2fs", "-q", "-F", "-t", "ext2"}, "8M"},
        {"ext3", {"mke2fs", "-q", "-F", "-t", "ext3"}, "8M"},
        {"ext4", {"mke2fs", "-q", "-F", "-t", "ext4"}, "8M"},
        {"btrfs", {"mkfs.btrfs", "-q", "-f"}, "128M"},
        {"xfs", {"mkfs.xfs", "-q", "-f"}, "300M"},
    };
    testsupport::TempDir dir;
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!testsupport::HaveTool(c.mkfs.front()))
            continue;   // the others still run
        const std::string image = dir.file(std::string(c.name) + ".img");
        ASSERT_TRUE(testsupport::RunOk({"truncate", "-s", c.size, image}));
        std::vector<std::string> argv = c.mkfs;
        argv.push_back(image);
        ASSERT_NO_FATAL_FAILURE(testsupport::Tool(argv));
        const std::vector<unsigned char> head = Head(image);
        EXPECT_EQ(ForeignFileSystemName(head.data(), head.size()), c.name);
        EXPECT_TRUE(IsForeignFileSystemName(c.name));
        ++made;
    }
    if (made == 0)
        GTEST_SKIP() << "neither mke2fs nor mkfs.btrfs nor mkfs.xfs is installed";
}

TEST(ForeignFileSystem, ShortDamagedAndOwnVolumesAreNotNamed)
{
    std::vector<unsigned char> head(kForeignProbeBytes, 0);
    EXPECT_EQ(ForeignFileSystemName(head.data(), head.size()), "") << "zeros";
    EXPECT_EQ(ForeignFileSystemName(nullptr, 0), "");
    // An ext superblock's magic with the features cut off by the end of what was read.
    head[1024 + 56] = 0x53;
    head[1024 + 57] = 0xEF;
    EXPECT_EQ(ForeignFileSystemName(head.data(), 1024 + 60), "");
    EXPECT_EQ(ForeignFileSystemName(head.data(), head.size()), "ext2");
    // The btrfs magic one byte short of the buffer's end is not believed.
    std::vector<unsigned char> btrfs(65536 + 72, 0);
    const char magic[] = "_BHRfS_M";
    std::copy(magic, magic + 8, btrfs.begin() + 65536 + 64);
    EXPECT_EQ(ForeignFileSystemName(btrfs.data(), btrfs.size()), "btrfs");
    EXPECT_EQ(ForeignFileSystemName(btrfs.data(), btrfs.size() - 1), "");
    // A FAT boot sector is not a foreign volume, nor are the engine's own names.
    std::vector<unsigned char> fat(4096, 0);
    fat[0] = 0xEB;
    fat[510] = 0x55;
    fat[511] = 0xAA;
    EXPECT_EQ(ForeignFileSystemName(fat.data(), fat.size()), "");
    for (const char* own : {"NTFS", "FAT32", "ExFAT", "HFS+", "APFS", "Unformatted", "", "vfat"})
        EXPECT_FALSE(IsForeignFileSystemName(own)) << own;
    EXPECT_FALSE(IsForeignFileSystemName(nullptr));
    EXPECT_TRUE(IsForeignFileSystemName("EXT4")) << "case does not matter";
}

}  // namespace
