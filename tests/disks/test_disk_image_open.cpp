// Every disk-image format made by qemu-img opens through the disk manager with the right
// reader: the partition inside is listed where the raw image has it, and the virtual
// disk reads back byte for byte as qemu-img's raw conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DiskManager.h"
#include "TestSupport.h"
#include "VirtualDisk.h"

using namespace testsupport;

namespace {

struct Format {
    const char* name;
    std::vector<std::string> options;   // qemu-img convert -O ...
    const char* inputFormat;             // -f for the way back to raw
};

struct CountingCallBack : ICallBack {
    int partitionsFound = 0;
    int notify(ENNotifyType type, unsigned long long, unsigned long long, void*) override {
        if (type == NOTIFY_PARTITION_FOUND) ++partitionsFound;
        return 0;
    }
};

std::string Must(const std::vector<std::string>& argv) {
    int st = 0;
    std::string out = testsupport::Run(argv, &st);
    EXPECT_EQ(st, 0) << argv[0] << " " << argv[1];
    return out;
}

TEST(DiskImageOpen, EveryFormatOpensWithItsReader) {
    for (const char* tool : {"qemu-img", "sfdisk", "mkfs.fat"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    TempDir dir;
    const std::string raw = dir.file("disk.raw");
    Must({"truncate", "-s", "48M", raw});
    int st = 0;
    testsupport::Run({"sfdisk", "--quiet", raw}, &st, "label: dos\nstart=2048, size=81920, type=c\n");
    ASSERT_EQ(st, 0);
    Must({"mkfs.fat", "-F", "32", "-n", "IMGVOL", "--offset=2048", raw, "40960"});
    // Some recognisable content past the volume's start.
    WriteFile(dir.file("pattern"), RandomBytes(1 << 20, 7));
    Must({"dd", "if=" + dir.file("pattern"), "of=" + raw, "bs=1M", "seek=30", "conv=notrunc", "status=none"});

    const Format formats[] = {
        {"vpc-dynamic", {"-O", "vpc", "-o", "subformat=dynamic"}, "vpc"},
        {"vpc-fixed", {"-O", "vpc", "-o", "subformat=fixed"}, "vpc"},
        {"vhdx", {"-O", "vhdx"}, "vhdx"},
        {"vmdk-sparse", {"-O", "vmdk", "-o", "subformat=monolithicSparse"}, "vmdk"},
        {"vmdk-stream", {"-O", "vmdk", "-o", "subformat=streamOptimized"}, "vmdk"},
        {"vdi", {"-O", "vdi"}, "vdi"},
        {"vdi-static", {"-O", "vdi", "-o", "static=on"}, "vdi"},
    };
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        const std::string image = dir.file(std::string(format.name) + ".img");
        std::vector<std::string> convert = {"qemu-img", "convert", "-f", "raw"};
        convert.insert(convert.end(), format.options.begin(), format.options.end());
        convert.push_back(raw);
        convert.push_back(image);
        Must(convert);
        const std::string back = dir.file(std::string(format.name) + ".back");
        Must({"qemu-img", "convert", "-f", format.inputFormat, "-O", "raw", image, back});
        const std::string expected = ReadFile(back);

        CountingCallBack cb;
        IDisk* disk = CDiskManager::GetInstance()->GetDiskImage(image.c_str(), &cb);
        ASSERT_NE(disk, nullptr);
        ASSERT_EQ(disk->GetPartitionCount(), 1);
        EXPECT_EQ(cb.partitionsFound, 1);
        STPartitionInfo* record = disk->GetPartition(0)->GetPartitionInfo();
        EXPECT_EQ(record->nStartOffset, 2048 * 512);
        EXPECT_EQ(record->eType, PARTITION_FAT32);
        EXPECT_STREQ(record->szVolumeLabel, "IMGVOL");

        auto* reader = dynamic_cast<CVirtualDisk*>(disk);
        ASSERT_NE(reader, nullptr);
        ASSERT_EQ(reader->GetSectorCount() * 512, expected.size());
        std::string actual(expected.size(), '\0');
        for (size_t offset = 0; offset < actual.size(); offset += 1 << 20) {
            const unsigned chunk = static_cast<unsigned>(std::min<size_t>(1 << 20, actual.size() - offset));
            ASSERT_EQ(reader->ReadDataEx(static_cast<long long>(offset), &actual[offset], chunk, 512),
                      static_cast<int>(chunk))
                << "at " << offset;
        }
        size_t differs = 0;
        while (differs < actual.size() && actual[differs] == expected[differs]) ++differs;
        EXPECT_EQ(differs, actual.size()) << "the virtual disk differs from qemu-img's raw conversion";
        disk->Release();
        delete disk;   // the image object itself outlives Release; the test reclaims it
    }
}

}  // namespace
