// twscan over the Mac-made APFS container: the full scan lists every regular file that
// The Sleuth Kit lists, under its folder, as live, with the bytes icat reads.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "TwscanSupport.h"

namespace {

using testsupport::HaveTool;

using twscantest::Twscan;

std::string Md5Of(const std::string& data, testsupport::TempDir& dir) {
    const std::string path = dir.file("md5.in");
    testsupport::WriteFile(path, data);
    std::string out = testsupport::Run({"md5sum", path});
    return out.substr(0, 32);
}

TEST(TwscanApfs, FullScanListsWhatFlsListsWithIcatBytes) {
    for (const char* tool : {"fls", "icat", "md5sum"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    const std::string content = testsupport::ReadFile(std::string(FENNICK_SHARED_DIR) + "/fixtures/apfs.raw");
    if (content.empty()) GTEST_SKIP() << "no sample volume apfs.raw";
    testsupport::TempDir dir;
    const std::string image = dir.file("apfs.raw");
    testsupport::WriteFile(image, content);

    // path below the volume -> MD5 of what icat reads, for every regular file with content
    std::map<std::string, std::string> expected;
    std::istringstream fls(testsupport::Run({"fls", "-P", "apfs", "-B", "107", "-r", "-p", image}));
    for (std::string line; std::getline(fls, line);) {
        if (line.rfind("r/r ", 0) != 0) continue;
        const size_t colon = line.find(':'), tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string inode = line.substr(4, colon - 4);
        const std::string data = testsupport::Run({"icat", "-P", "apfs", "-B", "107", image, inode});
        if (data.empty()) continue;   // empty files have nothing to recover
        expected[line.substr(tab + 1)] = Md5Of(data, dir);
    }
    ASSERT_GE(expected.size(), 6u);

    int status = 0;
    std::istringstream out(Twscan({"scan", "--image", image, "--partition", "0", "--type", "8", "--md5"}, &status));
    std::map<std::string, std::string> found;
    std::string result;
    for (std::string line; std::getline(out, line);) {
        if (line.rfind("result ", 0) == 0) result = line;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
        if (f.size() != 5) continue;
        const std::string top = "apfs_test";
        ASSERT_EQ(f[0].compare(0, top.size(), top), 0) << line;
        std::string folder = f[0].substr(top.size());
        if (!folder.empty()) folder = folder.substr(1) + "/";
        EXPECT_EQ(f[3], "2") << "a file the tree still lists is live: " << line;
        found[folder + f[1]] = f[4];
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(result.rfind("result 0 ", 0), 0u) << result;
    EXPECT_EQ(found, expected);
}

}  // namespace
