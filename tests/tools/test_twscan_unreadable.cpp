// twscan over images whose reads fail where a disk has unreadable sectors (served
// through FUSE): a source that fails everywhere ends each kind of scan at once with the
// code it always gave and a quiet log; a disk with a few bad stretches is scanned to
// its end and says how many sectors it could not read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "EioImage.h"
#include "TestSupport.h"
#include "TwscanSupport.h"

namespace {

using testsupport::EioImage;
using testsupport::HaveTool;
using testsupport::TempDir;
using twscantest::Twscan;

std::string ScanResultLine(const std::string& out) {
    std::istringstream in(out);
    std::string last;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("result ", 0) == 0) last = line;
    return last;
}

// The number after name in a result line; -1 when the field is missing.
long long Field(const std::string& line, const std::string& name) {
    const size_t at = line.find(" " + name + " ");
    return at == std::string::npos ? -1 : std::stoll(line.substr(at + name.size() + 2));
}

long long FileSize(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

// Every read of the image fails: each scan type ends with the code an unreadable
// source has always given (the whole-disk carving: 6005, nothing read; the volume
// scans: the image lists no partition), promptly, and the engine log stays small.
TEST(TwscanUnreadable, SourceThatFailsEverywhereEndsEachScanAtOnce) {
    if (!HaveTool("mkfs.fat")) GTEST_SKIP() << "mkfs.fat is not installed";
    TempDir tmp;
    const std::string image = tmp.file("fat32.img");
    ASSERT_TRUE(testsupport::MustRun({"truncate", "-s", "40M", image}));
    ASSERT_TRUE(testsupport::MustRun({"mkfs.fat", "-F", "32", "-n", "DEAD", image}));
    std::string why;
    auto served = EioImage::Serve(image, {}, true, &why);
    if (!served) GTEST_SKIP() << why;
    TempDir run;
    testsupport::ScopedChdir inRun(run.path());
    const std::string log = run.file("Log/Tarnwell.log");

    for (const char* type : {"4", "8", "16", "32", "64"}) {
        SCOPED_TRACE(std::string("type ") + type);
        std::vector<std::string> args{"scan", "--image", served->path(), "--type", type};
        if (std::string(type) != "64") args.insert(args.end(), {"--partition", "0"});
        const long long before = FileSize(log);
        const EioImage::Counts readsBefore = served->Reads();
        int status = -1;
        std::string errors;
        const std::string out = Twscan(args, &status, &errors);
        EXPECT_NE(status, 0) << out << errors;
        EXPECT_LT(FileSize(log) - before, 1 << 20);
        // Promptly: a bounded number of attempts, not one per sector.
        EXPECT_LT(served->Reads().reads - readsBefore.reads, 2000u);
        const std::string result = ScanResultLine(out);
        if (!result.empty()) {
            EXPECT_EQ(Field(result, "files"), 0) << result;
        }
    }
}

// A disk of three volumes (FAT32, NTFS, exFAT) with four small bad stretches, one in
// the FAT32 volume's data twice over, one in each of the others: the whole-disk scan
// reads to the end (result 0), says on standard error how many sectors in how many
// stretches it could not read, gives that count in its result line, and logs each
// stretch once.
TEST(TwscanUnreadable, PartitionedDiskWithBadStretchesIsScannedToTheEnd) {
    for (const char* tool : {"sfdisk", "mkfs.fat", "mkntfs", "mkfs.exfat"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    TempDir tmp;
    const std::string image = tmp.file("three.img");
    constexpr unsigned long long kMiB = 2048;   // sectors
    ASSERT_TRUE(testsupport::MustRun({"truncate", "-s", "84M", image}));
    ASSERT_TRUE(testsupport::MustRun({"sfdisk", "-q", image},
                     "start=2048, size=" + std::to_string(40 * kMiB) + ", type=c\n" +
                         "start=" + std::to_string(41 * kMiB) + ", size=" + std::to_string(24 * kMiB) + ", type=7\n" +
                         "start=" + std::to_string(65 * kMiB) + ", size=" + std::to_string(16 * kMiB) + ", type=7\n"));
    ASSERT_TRUE(testsupport::MustRun({"mkfs.fat", "-F", "32", "--offset=2048", "-n", "THREEFAT", image, "40960"}));
    const std::string ntfs = tmp.file("ntfs.img"), exfat = tmp.file("exfat.img");
    ASSERT_TRUE(testsupport::MustRun({"truncate", "-s", "24M", ntfs}));
    ASSERT_TRUE(
        testsupport::MustRun({"mkntfs", "-F", "-f", "-q", "-p", std::to_string(41 * kMiB), "-L", "THREENTFS", ntfs}));
    ASSERT_TRUE(testsupport::MustRun({"truncate", "-s", "16M", exfat}));
    ASSERT_TRUE(testsupport::MustRun({"mkfs.exfat", "-L", "THREEEX", exfat}));
    ASSERT_TRUE(
        testsupport::MustRun({"dd", "if=" + ntfs, "of=" + image, "bs=1M", "seek=41", "conv=notrunc", "status=none"}));
    ASSERT_TRUE(
        testsupport::MustRun({"dd", "if=" + exfat, "of=" + image, "bs=1M", "seek=65", "conv=notrunc", "status=none"}));

    const std::vector<std::pair<unsigned long long, unsigned long long>> bad = {
        {2048 + 30000, 8}, {2048 + 60000, 3}, {41 * kMiB + 40000, 16}, {65 * kMiB + 20000, 5}};
    std::string why;
    auto served = EioImage::Serve(image, bad, false, &why);
    if (!served) GTEST_SKIP() << why;
    TempDir run;
    testsupport::ScopedChdir inRun(run.path());
    int status = -1;
    std::string errors;
    const std::string out = Twscan({"scan", "--image", served->path(), "--type", "64"}, &status, &errors);
    const std::string result = ScanResultLine(out);
    EXPECT_EQ(result.rfind("result 0 ", 0), 0u) << result << "\n" << errors;
    EXPECT_EQ(Field(result, "unreadable"), 32) << result;
    EXPECT_NE(errors.find("unreadable sectors: 32 in 4 stretches\n"), std::string::npos) << errors;
    EXPECT_GT(served->Reads().failed, 0u);
    const std::string log = testsupport::ReadFile(run.file("Log/Tarnwell.log"));
    size_t lines = 0;
    for (size_t at = log.find("unreadable sectors from byte"); at != std::string::npos;
         at = log.find("unreadable sectors from byte", at + 1))
        ++lines;
    EXPECT_EQ(lines, 4u);

    // The same disk without bad sectors: the field is there and 0.
    const std::string clean = ScanResultLine(Twscan({"scan", "--image", image, "--type", "64"}));
    EXPECT_EQ(Field(clean, "unreadable"), 0) << clean;
}

}  // namespace
