// HFS+ and APFS scans over a disk with unreadable sectors (served through FUSE with EIO
// stretches): every scan type ends with 0, lists what the intact volume lists less the
// files whose only records lay in the unreadable sectors, and gives the readable files
// back byte for byte. One table per file system: bad sectors in the trees, in file
// data, in free space and in the other structures each scan leans on.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "EioImage.h"
#include "TestSupport.h"
#include "TwscanSupport.h"

namespace {

using testsupport::EioImage;
using testsupport::HaveTool;
using twscantest::Twscan;

using Stretches = std::vector<std::pair<unsigned long long, unsigned long long>>;

struct MacListing {
    std::string result;
    std::map<std::string, std::string> md5;   // by file name (the fixtures' names are unique)
};

MacListing Scan(const std::string& image, const std::string& type, const std::string& password) {
    MacListing out;
    std::vector<std::string> args{"scan", "--image", image, "--partition", "0", "--type", type, "--md5"};
    if (!password.empty()) args.insert(args.end(), {"--password", password});
    std::istringstream in(Twscan(args));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("result ", 0) == 0) out.result = line.substr(7, line.find(' ', 7) - 7);
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
        if (f.size() == 5) out.md5[f[1]] = f[4];
    }
    return out;
}

// Lines of a Python expression over the JSON file at argv[1], one value per line.
std::vector<std::string> Query(const std::string& json, const std::string& expression) {
    std::vector<std::string> out;
    std::istringstream in(testsupport::Run(
        {"python3", "-c", "import json,sys\nm=json.load(open(sys.argv[1]))\nfor x in (" + expression + "): print(x)",
         json}));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

unsigned long long Number(const std::string& json, const std::string& expression) {
    const auto lines = Query(json, "[" + expression + "]");
    return lines.empty() ? 0 : std::stoull(lines[0]);
}

// The scans of a file system: deleted files, all-round, format, trash. The carving
// (64) reads no file system; its own tests hold it to the same rule.
const std::vector<std::string> kMacScanTypes = {"4", "8", "16", "32"};

struct MacCase {
    std::string where;
    Stretches bad;                 // 512-byte sectors of the image
    std::set<std::string> lost;    // files that may be missing or come back damaged
    bool read = true;              // some scan must meet the stretch
};

// Scans the intact image and each spoiled copy with every type, and holds each to the
// intact listing.
void CheckTable(const std::string& image, const std::vector<MacCase>& cases, const std::vector<std::string>& types,
                const std::string& password = std::string()) {
    std::map<std::string, MacListing> intact;
    for (const auto& type : types) {
        intact[type] = Scan(image, type, password);
        ASSERT_EQ(intact[type].result, "0") << "intact, type " << type;
    }
    ASSERT_FALSE(intact["8"].md5.empty());
    for (const MacCase& c : cases) {
        std::string why;
        auto served = EioImage::Serve(image, c.bad, false, &why);
        if (!served) GTEST_SKIP() << why;
        for (const auto& type : types) {
            SCOPED_TRACE("unreadable " + c.where + ", type " + type);
            const MacListing got = Scan(served->path(), type, password);
            EXPECT_EQ(got.result, "0");
            for (const auto& file : intact[type].md5) {
                if (c.lost.count(file.first)) continue;
                auto found = got.md5.find(file.first);
                if (found == got.md5.end())
                    ADD_FAILURE() << file.first << " is missing";
                else
                    EXPECT_EQ(found->second, file.second) << file.first;
            }
        }
        if (c.read) {
            EXPECT_GT(served->Reads().failed, 0u) << c.where << ": the bad stretch was never read";
        }
    }
}

}  // namespace

TEST(TwscanUnreadableMac, HfsPlusScansGoOnPastUnreadableSectors) {
    for (const char* tool : {"python3", "sgdisk", "truncate", "dd"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    testsupport::TempDir dir;
    const std::string volume = dir.file("hfs.vol"), json = dir.file("hfs.json"), image = dir.file("hfs.img");
    int status = -1;
    testsupport::Run({"python3", FENNICK_SOURCE_DIR "/tests/fixtures/hfsplus_builder.py", volume, json, "--files", "40"},
                     &status);
    ASSERT_EQ(status, 0);
    // In a GPT partition of the HFS+ type that the volume fills: the partition is known
    // by its entry, so its volume header may be unreadable.
    const unsigned long long start = 2048;
    const std::string bytes = std::to_string(testsupport::ReadFile(volume).size() / 1024) + "K";
    testsupport::Run({"truncate", "-s", "24M", image});
    testsupport::Run({"sgdisk", "-n", "1:" + std::to_string(start) + ":+" + bytes, "-t", "1:AF00", image}, &status);
    ASSERT_EQ(status, 0);
    testsupport::Run({"dd", "if=" + volume, "of=" + image, "bs=512", "seek=" + std::to_string(start), "conv=notrunc",
                      "status=none"});
    const unsigned long long sectors = Number(json, "m['layout']['block'] // 512");
    const unsigned long long catalog = Number(json, "m['layout']['catalog']");
    const unsigned long long journal = Number(json, "m['layout']['journal']");
    const unsigned long long freeSpace = Number(json, "m['layout']['free']");
    const unsigned long long report = Number(json, "[f for f in m['files'] if f['name'] == 'report.txt'][0]['blocks'][0][0]");
    const auto secondLeaf = Query(json, "f['name'] for f in m['files'] if f['leaf'] == 2");
    ASSERT_GT(secondLeaf.size(), 3u);
    const std::vector<MacCase> cases = {
        // The leaf chain breaks at its second node: the leaves after it are still read.
        {"catalog leaf", {{start + (catalog + 2) * sectors, sectors}}, {secondLeaf.begin(), secondLeaf.end()}},
        {"file data", {{start + (report + 1) * sectors, sectors}}, {"report.txt"}},
        {"free space", {{start + (freeSpace + 8) * sectors, 16 * sectors}}, {}, false},
        // The volume header: the alternate one at the end stands in.
        {"volume header", {{start + 2, 1}}, {}},
        // The journal's older copy of a catalog leaf: only the deleted file lay there.
        {"journal", {{start + (journal + 2) * sectors, sectors}}, {"deleted-letter.txt"}},
    };
    CheckTable(image, cases, kMacScanTypes);
}

TEST(TwscanUnreadableMac, ApfsScansGoOnPastUnreadableSectors) {
    for (const char* tool : {"python3", "mkapfs", "truncate"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    testsupport::TempDir dir;
    const std::string image = dir.file("apfs.img"), json = dir.file("apfs.json");
    int status = -1;
    testsupport::Run({"python3", FENNICK_SOURCE_DIR "/bench/make_apfs_volume.py", image, "200", "128M", "--layout", json},
                     &status);
    ASSERT_EQ(status, 0);
    const unsigned long long sectors = Number(json, "m['block'] // 512");
    const unsigned long long freeSpace = Number(json, "m['free']");
    const unsigned long long data = Number(json, "m['data']['file00042.bin'][0]");
    // A leaf in the middle of the tree that names files.
    const unsigned long long leaf =
        Number(json, "sorted(int(b) for b, names in m['leaves'].items() if names)[len(m['leaves']) // 2]");
    const auto named = Query(json, "m['leaves'][str(" + std::to_string(leaf) + ")]");
    ASSERT_FALSE(named.empty());
    const std::vector<MacCase> cases = {
        {"tree leaf", {{leaf * sectors, sectors}}, {named.begin(), named.end()}},
        {"file data", {{data * sectors, sectors}}, {"file00042.bin"}},
        {"free space", {{(freeSpace + 100) * sectors, 64 * sectors}}, {}},
    };
    CheckTable(image, cases, kMacScanTypes);

    // The Mac-made samples keep older checkpoints: with the newest state's container
    // object map unreadable, the state before it gives the volume (the encrypted one
    // unlocked with its password).
    struct Sample {
        std::string name, password;
    } samples[] = {{"apfs.raw", ""}, {"apfs-encrypted.img.gz", "hunter2hunter2"}};
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.name);
        const std::string stored = std::string(FENNICK_SHARED_DIR) + "/fixtures/" + sample.name;
        const std::string copy = dir.file("sample.img");
        if (sample.password.empty())
            testsupport::WriteFile(copy, testsupport::ReadFile(stored));
        else if (HaveTool("gunzip"))
            testsupport::WriteFile(copy, testsupport::Run({"gunzip", "-c", stored}));
        if (testsupport::ReadFile(copy).size() < 4096) {
            std::cerr << "no " << stored << " (or no gunzip); not tried\n";
            continue;
        }
        const std::string newestMap = testsupport::Run(
            {"python3", "-c",
             "import struct,sys\nd=open(sys.argv[1],'rb').read()\nbase,n=struct.unpack_from('<Q',d,112)[0],"
             "struct.unpack_from('<I',d,104)[0]\nsb=[d[(base+i)*4096:(base+i+1)*4096] for i in range(n)]\n"
             "sb=[b for b in sb if b[32:36]==b'NXSB']\nprint(struct.unpack_from('<Q',max(sb,key=lambda b:"
             "struct.unpack_from('<Q',b,16)[0]),160)[0])",
             copy});
        ASSERT_FALSE(newestMap.empty());
        CheckTable(copy, {{"container object map", {{std::stoull(newestMap) * 8, 8}}, {}}}, kMacScanTypes,
                   sample.password);
    }
}
