// twscan over the Mac-made APFS container: the full scan lists every regular file that
// The Sleuth Kit lists, under its folder, as live, with the bytes icat reads; and once a
// file is deleted from the current tree while its old leaf stays in a free block, the
// block scan brings it back as deleted, with its content.
#include <gtest/gtest.h>

#include <algorithm>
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

struct Listed {
    std::string attribute, md5;
    bool operator==(const Listed& o) const { return attribute == o.attribute && md5 == o.md5; }
};

// path below the volume -> what the full scan says of it; result holds the result line.
std::map<std::string, Listed> FullScan(const std::string& image, std::string* result) {
    int status = 0;
    std::istringstream out(Twscan({"scan", "--image", image, "--partition", "0", "--type", "8", "--md5"}, &status));
    std::map<std::string, Listed> found;
    for (std::string line; std::getline(out, line);) {
        if (line.rfind("result ", 0) == 0) *result = line;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
        if (f.size() != 5) continue;
        const std::string top = "apfs_test";
        EXPECT_EQ(f[0].compare(0, top.size(), top), 0) << line;
        std::string folder = f[0].substr(std::min(top.size(), f[0].size()));
        if (!folder.empty()) folder = folder.substr(1) + "/";
        found[folder + f[1]] = {f[3], f[4]};
    }
    EXPECT_EQ(status, 0);
    return found;
}

TEST(TwscanApfs, FullScanListsWhatFlsListsWithIcatBytes) {
    for (const char* tool : {"fls", "icat", "md5sum"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    const std::string content = testsupport::ReadFile(std::string(FENNICK_SHARED_DIR) + "/fixtures/apfs.raw");
    if (content.empty()) GTEST_SKIP() << "no sample volume apfs.raw";
    testsupport::TempDir dir;
    const std::string image = dir.file("apfs.raw");
    testsupport::WriteFile(image, content);

    // path below the volume -> MD5 of what icat reads, for every regular file (an empty
    // one included: it is listed at size 0)
    std::map<std::string, std::string> expected;
    std::istringstream fls(testsupport::Run({"fls", "-P", "apfs", "-B", "107", "-r", "-p", image}));
    for (std::string line; std::getline(fls, line);) {
        if (line.rfind("r/r ", 0) != 0) continue;
        const size_t colon = line.find(':'), tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string inode = line.substr(4, colon - 4);
        const std::string data = testsupport::Run({"icat", "-P", "apfs", "-B", "107", image, inode});
        expected[line.substr(tab + 1)] = Md5Of(data, dir);
    }
    ASSERT_GE(expected.size(), 7u);
    ASSERT_EQ(expected.count("a_directory/a_resourcefork"), 1u);   // no data fork content

    std::string result;
    const std::map<std::string, Listed> found = FullScan(image, &result);
    EXPECT_EQ(result.rfind("result 0 ", 0), 0u) << result;
    std::map<std::string, Listed> live;
    for (const auto& e : expected) live[e.first] = {"2", e.second};   // listed by the tree: live
    EXPECT_EQ(found, live);
}

TEST(TwscanApfs, BlockScanFindsTheDeletedFileInAStaleLeaf) {
    for (const char* tool : {"fls", "python3"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    const std::string content = testsupport::ReadFile(std::string(FENNICK_SHARED_DIR) + "/fixtures/apfs.raw");
    if (content.empty()) GTEST_SKIP() << "no sample volume apfs.raw";
    testsupport::TempDir dir;
    const std::string image = dir.file("apfs.raw");
    testsupport::WriteFile(image, content);
    int status = 0;
    const std::string manifest = testsupport::Run(
        {"python3", FENNICK_SOURCE_DIR "/tests/fixtures/apfs_stale_leaf.py", image, "passwords.txt"}, &status);
    ASSERT_EQ(status, 0) << manifest;
    ASSERT_EQ(manifest, "stale 1013 deleted passwords.txt id 18\n");
    // The independent reader agrees that the file is gone and the rest is still there.
    const std::string fls = testsupport::Run({"fls", "-P", "apfs", "-B", "107", "-r", "-p", image});
    EXPECT_EQ(fls.find("passwords.txt"), std::string::npos) << fls;
    EXPECT_NE(fls.find("a_directory/a_file"), std::string::npos) << fls;

    std::string result;
    const std::map<std::string, Listed> found = FullScan(image, &result);
    EXPECT_EQ(result.rfind("result 0 ", 0), 0u) << result;
    const std::map<std::string, Listed> expected = {
        {"passwords.txt", {"66", "39cb097008d17660abd0539891a672af"}},   // deleted, as it was
        {"a_directory/a_file", {"2", "85bebf486af24792085f769afa46717d"}},
        {"a_directory/another_file", {"2", "d54ff73404ed6041a3bd66850b061bff"}},
        {"a_directory/a_resourcefork", {"2", "d41d8cd98f00b204e9800998ecf8427e"}},   // empty
        {".fseventsd/fseventsd-uuid", {"2", "59824946532cb4333b65a2748605578e"}},
        {".fseventsd/000000001714941a", {"2", "3daa7f1cbc8a25742429b5862c096736"}},
        {".fseventsd/000000001714941b", {"2", "a9e5fa026f35725e22699d1970c9b1e1"}},
    };
    EXPECT_EQ(found, expected);
}

}  // namespace

namespace {

// Trees patched in place: a folder entry that names the folder holding it must end the
// walk, and a folder name holding "/" and ".." must stay one path component.
TEST(TwscanApfs, PatchedFolderEntriesKeepTheWalkFiniteAndNamesWhole) {
    for (const char* tool : {"python3", "timeout"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    const std::string content = testsupport::ReadFile(std::string(FENNICK_SHARED_DIR) + "/fixtures/apfs.raw");
    if (content.empty()) GTEST_SKIP() << "no sample volume apfs.raw";
    struct Case {
        std::vector<std::string> patch;
        std::string manifest;
        std::vector<std::string> lines;   // expected in twscan's output
    } cases[] = {
        {{"a_file", "--loop"}, "loop a_file in 16\n",
         {"apfs_test/a_directory\tanother_file\t22\t2\t", "\nresult 0 files 6 "}},
        {{"a_directory", "--rename", "a/../ectory"}, "renamed a_directory to a/../ectory\n",
         {"apfs_test/a:..:ectory\tanother_file\t22\t2\t", "apfs_test/a:..:ectory\ta_file\t53\t2\t",
          "\nresult 0 files 7 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manifest);
        testsupport::TempDir dir;
        const std::string image = dir.file("apfs.raw");
        testsupport::WriteFile(image, content);
        std::vector<std::string> patch{"python3", FENNICK_SOURCE_DIR "/tests/fixtures/apfs_stale_leaf.py", image};
        patch.insert(patch.end(), c.patch.begin(), c.patch.end());
        int status = 0;
        const std::string manifest = testsupport::Run(patch, &status);
        ASSERT_EQ(status, 0) << manifest;
        ASSERT_EQ(manifest, c.manifest);
        const std::string out = testsupport::Run(
            {"timeout", "60", TWSCAN_PATH, "scan", "--image", image, "--partition", "0", "--type", "8"}, &status);
        EXPECT_EQ(status, 0) << "the scan did not end";
        for (const std::string& line : c.lines) EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    }
}

}  // namespace
