// twscan over an APFS container on a real disk: the Mac-made container written into the
// APFS partition of a GPT on a loop device. `twscan disks` lists the container as a disk
// of its own with the volume as its partition, and a full scan of that volume (opened
// through the physical store's whole disk) lists every file fls lists, with the bytes
// icat reads.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "TwscanSupport.h"

namespace {

using testsupport::HaveTool;

TEST(TwscanApfsDisk, VolumeOfAContainerPartitionScansLikeTheImage) {
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    for (const char* tool : {"sgdisk", "fls", "icat", "md5sum", "dd", "truncate"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    const std::string content = testsupport::ReadFile(std::string(FENNICK_SHARED_DIR) + "/fixtures/apfs.raw");
    if (content.empty()) GTEST_SKIP() << "no sample volume apfs.raw";
    testsupport::TempDir dir;
    const std::string raw = dir.file("apfs.raw");
    testsupport::WriteFile(raw, content);

    // What The Sleuth Kit reads from the container: path -> MD5 of every file (an empty
    // one is listed at size 0).
    std::map<std::string, std::string> expected;
    std::istringstream fls(testsupport::Run({"fls", "-P", "apfs", "-B", "107", "-r", "-p", raw}));
    for (std::string line; std::getline(fls, line);) {
        if (line.rfind("r/r ", 0) != 0) continue;
        const size_t colon = line.find(':'), tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string data =
            testsupport::Run({"icat", "-P", "apfs", "-B", "107", raw, line.substr(4, colon - 4)});
        const std::string in = dir.file("md5.in");
        testsupport::WriteFile(in, data);
        expected[line.substr(tab + 1)] = testsupport::Run({"md5sum", in}).substr(0, 32);
    }
    ASSERT_GE(expected.size(), 7u);

    // A GPT with an EFI partition and a 9 MiB (odd-sized, so the disk is easy to tell
    // apart) APFS container partition holding the container.
    const std::string image = dir.file("disk.img");
    int status = 0;
    testsupport::Run({"truncate", "-s", "64M", image}, &status);
    ASSERT_EQ(status, 0);
    testsupport::Run({"sgdisk", "-n1:2048:+8M", "-t1:ef00", "-n2:0:+9M", "-t2:7C3457EF-0000-11AA-AA11-00306543ECAC",
                      image},
                     &status);
    ASSERT_EQ(status, 0);
    // Written into the image before it is attached, so that neither the partition's
    // nor the whole disk's cache can hold an older view of it.
    testsupport::Run({"dd", "if=" + raw, "of=" + image, "bs=1M", "seek=9", "conv=notrunc", "status=none"}, &status);
    ASSERT_EQ(status, 0);
    testsupport::LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());

    const std::string disk = twscantest::FindDisk([](const std::string& d, const std::vector<std::string>& parts) {
        return d.find("\t9437184\t") != std::string::npos && d.find("scheme=5") != std::string::npos &&
               parts.size() == 1 && parts[0].find("\ttype=241\t") != std::string::npos &&
               parts[0].find("\tapfs_test\t") != std::string::npos;
    });
    ASSERT_FALSE(disk.empty()) << twscantest::Twscan({"disks"});

    std::istringstream out(
        twscantest::Twscan({"scan", "--disk", disk, "--partition", "0", "--type", "8", "--md5"}, &status));
    std::map<std::string, std::string> found;
    std::string result;
    for (std::string line; std::getline(out, line);) {
        if (line.rfind("result ", 0) == 0) result = line;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
        if (f.size() != 5) continue;
        std::string folder = f[0].substr(std::min<size_t>(9, f[0].size()));   // after "apfs_test"
        if (!folder.empty()) folder = folder.substr(1) + "/";
        EXPECT_EQ(f[3], "2") << line;
        found[folder + f[1]] = f[4];
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(result.rfind("result 0 ", 0), 0u) << result;
    EXPECT_EQ(found, expected);
}

}  // namespace
