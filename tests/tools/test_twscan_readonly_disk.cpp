// A disk attached read-only (a write-protected card, or an image attached the careful
// way) is listed and scanned like any other: the same partitions and the same found
// files as when the same image is attached writable. Nor does the name of an image's
// file make it one of the compressed installer images that are left out.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "TwscanSupport.h"

namespace {

using testsupport::HaveTool;
using testsupport::RunQuiet;
using twscantest::Twscan;

// An unusual size, so that the disk is told from other loop devices on the machine.
const long long kDiskSize = (27LL << 20) + 5 * 512;

struct DiskListing {
    std::string disk;                    // "N" of diskN, empty when not listed
    std::vector<std::string> partitions; // the partition lines
};

DiskListing ListedDisk() {
    DiskListing found;
    const std::string field = "\t" + std::to_string(kDiskSize) + "\t";
    found.disk = twscantest::FindDisk([&](const std::string& disk, const std::vector<std::string>& partitions) {
        if (disk.find(field) == std::string::npos) return false;
        found.partitions = partitions;
        return true;
    });
    return found;
}

// The found-file lines of a deleted-files scan of one partition (the result line apart).
std::multiset<std::string> DeletedFiles(const std::string& disk, int partition) {
    int status = -1;
    std::string errors;
    const std::string out =
        Twscan({"scan", "--disk", disk, "--partition", std::to_string(partition), "--type", "4", "--md5"},
               &status, &errors);
    EXPECT_EQ(status, 0) << out << errors;
    std::multiset<std::string> files;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("result ", 0) != 0) files.insert(line);
    return files;
}

TEST(TwscanReadOnlyDisk, IsListedAndScannedAsWhenWritable) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root for loop devices";
    for (const char* tool : {"sfdisk", "mkfs.fat", "mcopy", "mdel"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;

    // Three FAT16 partitions of 8 MiB; the second holds a kept and a deleted file.
    testsupport::TempDir tmp;
    const std::string image = tmp.file("card (zlib compressed).img");
    const std::string volume = tmp.file("fat16.img");
    testsupport::WriteFile(tmp.file("blob"), testsupport::RandomBytes(30000, 7));
    ASSERT_EQ(RunQuiet({"truncate", "-s", std::to_string(kDiskSize), image}), 0);
    ASSERT_EQ(RunQuiet({"sh", "-c",
                        "printf 'start=2048, size=16384, type=6\\nsize=16384, type=6\\nsize=16384, type=6\\n' | "
                        "sfdisk -q \"$0\"",
                        image}),
              0);
    ASSERT_EQ(RunQuiet({"mkfs.fat", "-F", "16", "-s", "1", "-n", "PART", "-C", volume, "8192"}), 0);
    const long long starts[] = {2048, 2048 + 16384, 2048 + 2 * 16384};
    for (int i = 0; i < 3; ++i) {
        const std::string copy = tmp.file("part" + std::to_string(i) + ".img");
        ASSERT_EQ(RunQuiet({"cp", volume, copy}), 0);
        if (i == 1) {
            ASSERT_EQ(RunQuiet({"mcopy", "-i", copy, tmp.file("blob"), "::/KEEP.BIN"}), 0);
            ASSERT_EQ(RunQuiet({"mcopy", "-i", copy, tmp.file("blob"), "::/GONE.BIN"}), 0);
            ASSERT_EQ(RunQuiet({"mdel", "-i", copy, "::/GONE.BIN"}), 0);
        }
        ASSERT_EQ(RunQuiet({"dd", "if=" + copy, "of=" + image, "bs=512", "seek=" + std::to_string(starts[i]),
                            "conv=notrunc", "status=none"}),
                  0);
    }

    DiskListing writable;
    std::multiset<std::string> writableFiles;
    {
        testsupport::LoopDevice loop(image);
        ASSERT_TRUE(loop.ok());
        writable = ListedDisk();
        ASSERT_FALSE(writable.disk.empty()) << Twscan({"disks"});
        ASSERT_EQ(writable.partitions.size(), 3u) << Twscan({"disks"});
        writableFiles = DeletedFiles(writable.disk, 1);
    }
    bool deletedFound = false;
    for (const std::string& line : writableFiles)
        deletedFound = deletedFound || line.find("ONE.BIN\t30000\t") != std::string::npos;   // "#ONE.BIN"
    EXPECT_TRUE(deletedFound) << "the deleted file is not found on the writable attachment";

    testsupport::LoopDevice loop(image, 0, true);
    ASSERT_TRUE(loop.ok());
    const DiskListing readOnly = ListedDisk();
    ASSERT_FALSE(readOnly.disk.empty()) << "a read-only disk is not listed\n" << Twscan({"disks"});
    ASSERT_EQ(readOnly.partitions.size(), 3u) << Twscan({"disks"});
    for (size_t i = 0; i < 3; ++i) {
        // The same partition lines, but for the disk's own name.
        const std::string& a = writable.partitions[i];
        const std::string& b = readOnly.partitions[i];
        EXPECT_EQ(a.substr(a.find("\ttype=")), b.substr(b.find("\ttype="))) << a << "\n" << b;
    }
    EXPECT_EQ(DeletedFiles(readOnly.disk, 1), writableFiles);
}

}  // namespace
