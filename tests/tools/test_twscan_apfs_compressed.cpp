// Compressed and empty files of an APFS volume through twscan: a volume made by mkapfs
// and filled by bench/make_apfs_volume.py --compressed, whose manifest gives each file's
// size and MD5. (The Sleuth Kit here does not decode compressed APFS files, so the
// manifest is the reference; the HFS+ test compares the zlib layouts with it.)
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

TEST(TwscanApfsCompressed, CompressedAndEmptyFilesAreListedAtTheirTrueSizeWithTheirBytes) {
    for (const char* tool : {"python3", "mkapfs"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    testsupport::TempDir dir;
    const std::string image = dir.file("squeezed.img"), manifest = dir.file("squeezed.json");
    int status = -1;
    const std::string made = testsupport::Run(
        {"python3", FENNICK_SOURCE_DIR "/bench/make_apfs_volume.py", image, "20", "512M", "--compressed", manifest},
        &status);
    ASSERT_EQ(status, 0) << made;

    std::map<std::string, std::pair<std::string, std::string>> listed;   // name: size, md5
    std::string result;
    std::istringstream out(Twscan({"scan", "--image", image, "--partition", "0", "--type", "8", "--md5"}));
    for (std::string line; std::getline(out, line);) {
        if (line.rfind("result ", 0) == 0) result = line;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
        if (f.size() == 5 && f[0].size() > 9 && f[0].compare(f[0].size() - 9, 9, "/squeezed") == 0)
            listed[f[1]] = {f[2], f[4]};
    }
    EXPECT_EQ(result.rfind("result 0 ", 0), 0u) << result;

    const std::string script =
        "import json,sys\n"
        "for f in json.load(open(sys.argv[1])):\n"
        "    print(f['name'], f['size'], f['md5'], f['compressed'], int(f['damaged']))\n";
    std::istringstream expected(testsupport::Run({"python3", "-c", script, manifest}));
    size_t sound = 0, empty = 0;
    for (std::string name, size, md5, type, damaged; expected >> name >> size >> md5 >> type >> damaged;) {
        SCOPED_TRACE(name + " (type " + type + ")");
        if (damaged == "1") {
            // Marked damaged (the least sure level), so a default scan does not offer it.
            EXPECT_EQ(listed.count(name), 0u);
            continue;
        }
        ASSERT_EQ(listed.count(name), 1u);
        EXPECT_EQ(listed[name], std::make_pair(size, md5));
        (size == "0" ? empty : sound) += 1;
    }
    EXPECT_EQ(sound, 4u);
    EXPECT_EQ(empty, 2u);
}

}  // namespace
