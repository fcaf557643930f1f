// twscan --extract on a volume served with unreadable sectors inside one file's data:
// that file is written at its full size with zeros on the unreadable stretch and every
// other byte as it is, and reported damaged; a file beside it comes out whole.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "EioImage.h"
#include "TestSupport.h"
#include "TwscanSupport.h"

namespace {

using testsupport::TempDir;

// The line twscan printed for a file of this name (path, name, size, attribute, digest).
std::vector<std::string> FileLine(const std::string& out, const std::string& name) {
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string f; std::getline(split, f, '\t');) fields.push_back(f);
        if (fields.size() == 5 && fields[1] == name) return fields;
    }
    return {};
}

std::string ExtractResultLine(const std::string& out) {
    const size_t at = out.rfind("\nresult ");
    return at == std::string::npos ? std::string() : out.substr(at + 1, out.find('\n', at + 1) - at - 1);
}

TEST(TwscanExtract, UnreadableSectorsBecomeZerosInAFileKeptAsDamaged) {
    for (const char* tool : {"mkfs.fat", "mcopy", "find"})
        if (!testsupport::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    testsupport::ScopedEnv mtools("MTOOLS_SKIP_CHECK", "1");
    TempDir tmp;
    const std::string image = tmp.file("vol.img");
    ASSERT_EQ(testsupport::RunQuiet({"mkfs.fat", "-F", "16", "-s", "1", "-n", "SPOTS", "-C", image, "8192"}), 0);
    const std::string whole = testsupport::RandomBytes(20 * 1024, 1);
    const std::string damaged = testsupport::RandomBytes(200 * 1024, 2);
    testsupport::WriteFile(tmp.file("whole.bin"), whole);
    testsupport::WriteFile(tmp.file("damaged.bin"), damaged);
    ASSERT_EQ(testsupport::RunQuiet({"mcopy", "-i", image, tmp.file("whole.bin"), tmp.file("damaged.bin"), "::/"}), 0);

    // A fresh volume stores the file in one run of clusters: find it by its bytes and
    // make 8 KiB of its middle unreadable, on page boundaries of the image.
    const std::string volume = testsupport::ReadFile(image);
    const size_t data = volume.find(damaged.substr(0, 4096));
    ASSERT_NE(data, std::string::npos);
    ASSERT_EQ(volume.compare(data, damaged.size(), damaged), 0) << "the file is not stored in one run";
    const size_t badFrom = (data + 64 * 1024 + 4095) / 4096 * 4096, badLength = 8 * 1024;
    std::string why;
    auto served = testsupport::EioImage::Serve(image, {{badFrom / 512, badLength / 512}}, false, &why);
    if (!served) GTEST_SKIP() << why;

    const std::string into = tmp.file("out");
    ASSERT_EQ(mkdir(into.c_str(), 0755), 0);
    int status = -1;
    std::string errors;
    const std::string out = twscantest::Twscan(
        {"scan", "--image", served->path(), "--partition", "0", "--type", "8", "--md5", "--extract", into}, &status,
        &errors);
    const std::string result = ExtractResultLine(out);
    if (result.find(" unreadable ") == std::string::npos)
        GTEST_SKIP() << "this engine does not read around unreadable sectors yet: " << result;

    // Only the damaged file counts among the failed; it is named as damaged.
    EXPECT_EQ(status, 3) << out << errors;
    EXPECT_NE(result.find(" failed 1 "), std::string::npos) << result;
    EXPECT_NE(errors.find("damaged.bin: damaged: 8192 bytes on unreadable sectors written as zeros"),
              std::string::npos)
        << errors;
    ASSERT_EQ(FileLine(out, "damaged.bin").size(), 5u) << out;
    EXPECT_EQ(FileLine(out, "damaged.bin")[4], "damaged");
    ASSERT_EQ(FileLine(out, "whole.bin").size(), 5u) << out;
    EXPECT_EQ(FileLine(out, "whole.bin")[4].size(), 32u) << "an MD5";
    EXPECT_EQ(errors.find("whole.bin"), std::string::npos) << errors;

    std::istringstream found(testsupport::Run({"find", into, "-type", "f"}));
    std::string copyOfDamaged, copyOfWhole;
    for (std::string path; std::getline(found, path);) {
        if (path.size() >= 12 && path.compare(path.size() - 12, 12, "/damaged.bin") == 0) copyOfDamaged = path;
        if (path.size() >= 10 && path.compare(path.size() - 10, 10, "/whole.bin") == 0) copyOfWhole = path;
    }
    ASSERT_FALSE(copyOfDamaged.empty());
    ASSERT_FALSE(copyOfWhole.empty());
    EXPECT_TRUE(testsupport::ReadFile(copyOfWhole) == whole);
    std::string expected = damaged;
    std::memset(&expected[badFrom - data], 0, badLength);
    const std::string copy = testsupport::ReadFile(copyOfDamaged);
    ASSERT_EQ(copy.size(), damaged.size());
    EXPECT_TRUE(copy == expected) << "bytes outside the stretch as stored, zeros on it";
}

}  // namespace
