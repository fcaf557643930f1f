// The HFS+ scanner through twscan, against The Sleuth Kit and libfshfs as independent
// readers: a volume made on a Mac, and volumes written by tests/fixtures/hfsplus_builder.py.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TwscanSupport.h"

using testsupport::HaveTool;
using testsupport::TempDir;
using twscantest::Twscan;

namespace {

std::string SourceRoot() { return FENNICK_SOURCE_DIR; }

struct Row {
    std::string path, name, attribute, md5;
};

// twscan's file lines, keyed by path below the volume's top folder + "/" + name.
std::map<std::string, Row> ScanRows(const std::string& image, const std::string& type, std::string* result) {
    std::map<std::string, Row> rows;
    std::istringstream in(Twscan({"scan", "--image", image, "--partition", "0", "--type", type, "--md5"}));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("result ", 0) == 0) *result = line.substr(7, line.find(' ', 7) - 7);
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
        if (f.size() != 5) continue;
        const size_t slash = f[0].find('/');
        const std::string below = slash == std::string::npos ? "" : f[0].substr(slash + 1) + "/";
        rows[below + f[1]] = Row{f[0], f[1], f[3], f[4]};
    }
    return rows;
}

// Every regular file and link that fls lists (its own metadata files aside), with the
// MD5 of icat's bytes.
std::map<std::string, std::string> OracleFiles(const std::string& image, const std::string& offset = "0") {
    std::map<std::string, std::string> files;
    std::istringstream in(testsupport::Run({"fls", "-r", "-p", "-f", "hfs", "-o", offset, image}));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("r/r ", 0) != 0 && line.rfind("l/l ", 0) != 0) continue;
        const size_t colon = line.find(':');
        const size_t tab = line.find('\t');
        const std::string inode = line.substr(4, colon - 4);
        const std::string path = line.substr(tab + 1);
        if (path.empty() || path[0] == '$') continue;
        const std::string md5 =
            testsupport::Run({"sh", "-c", "icat -f hfs -o " + offset + " '" + image + "' " + inode + " | md5sum"});
        files[path] = md5.substr(0, 32);
    }
    return files;
}

std::map<std::string, std::string> Md5s(const std::map<std::string, Row>& rows) {
    std::map<std::string, std::string> out;
    for (const auto& r : rows) out[r.first] = r.second.md5;
    return out;
}

// Manifest lines: state, path/name, id, extents, md5.
std::vector<std::vector<std::string>> Manifest(const std::string& path) {
    const std::string script =
        "import json,sys\n"
        "for f in json.load(open(sys.argv[1]))['files']:\n"
        "    print('\\t'.join([f['state'], (f['path'] + '/' if f['path'] else '') + f['name'], str(f['id']),"
        " str(f['extents']), f['md5']]))\n";
    std::vector<std::vector<std::string>> out;
    std::istringstream in(testsupport::Run({"python3", "-c", script, path}));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
        if (f.size() == 5) out.push_back(f);
    }
    return out;
}

bool Build(const TempDir& dir, const std::string& name, const std::vector<std::string>& extra) {
    std::vector<std::string> argv{"python3", SourceRoot() + "/tests/fixtures/hfsplus_builder.py",
                                  dir.file(name + ".img"), dir.file(name + ".json")};
    argv.insert(argv.end(), extra.begin(), extra.end());
    int status = -1;
    testsupport::Run(argv, &status);
    return status == 0;
}

}  // namespace

TEST(TwscanHfsp, MacMadeVolumeListsWhatFlsListsWithIcatsBytes) {
    for (const char* tool : {"fls", "icat", "md5sum"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    const std::string shared = std::string(FENNICK_SHARED_DIR) + "/fixtures/hfsplus.raw";
    TempDir dir;
    if (testsupport::Run({"cp", shared, dir.file("hfsplus.raw")}).size() || !std::ifstream(dir.file("hfsplus.raw")).good())
        GTEST_SKIP() << "no " << shared;
    const std::string image = dir.file("hfsplus.raw");
    const auto oracle = OracleFiles(image);
    ASSERT_FALSE(oracle.empty());
    std::string result;
    const auto rows = ScanRows(image, "8", &result);
    EXPECT_EQ(result, "0");
    EXPECT_EQ(Md5s(rows), oracle);
    // Root files sit under the volume's top folder itself.
    ASSERT_TRUE(rows.count("passwords.txt"));
    EXPECT_EQ(rows.at("passwords.txt").path.find('/'), std::string::npos);
    EXPECT_EQ(rows.at("passwords.txt").attribute, "1");
}

TEST(TwscanHfsp, BuiltVolumesAgreeWithTheOraclesAndFindTheDeletedFile) {
    for (const char* tool : {"fls", "icat", "md5sum", "python3", "sgdisk"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    TempDir dir;
    ASSERT_TRUE(Build(dir, "plus", {"--files", "40"}));
    ASSERT_TRUE(Build(dir, "x", {"--files", "40", "--hfsx"}));
    ASSERT_TRUE(Build(dir, "wrapped", {"--files", "40", "--shift-sectors", "40"}));
    // The wrapped volume (header at sector 42) in a GPT partition of the HFS+ type.
    const std::string gpt = dir.file("gpt.img");
    testsupport::Run({"truncate", "-s", "40M", gpt});
    testsupport::Run({"sgdisk", "-n", "1:2048:+36M", "-t", "1:AF00", gpt});
    testsupport::Run({"dd", "if=" + dir.file("wrapped.img"), "of=" + gpt, "bs=512", "seek=2048", "conv=notrunc", "status=none"});

    const auto manifest = Manifest(dir.file("plus.json"));
    ASSERT_GT(manifest.size(), 40u);
    std::map<std::string, std::string> live, deleted;
    std::string fragmented;
    for (const auto& m : manifest) {
        (m[0] == "live" ? live : deleted)[m[1]] = m[4];
        if (std::stoi(m[3]) > 8) fragmented = m[1];
    }
    ASSERT_EQ(deleted.size(), 1u);
    ASSERT_FALSE(fragmented.empty());

    // The builder's volume is what the independent readers see.
    EXPECT_EQ(OracleFiles(dir.file("plus.img")), live);
    EXPECT_EQ(OracleFiles(dir.file("x.img")), live);
    EXPECT_EQ(OracleFiles(dir.file("wrapped.img"), "40"), live);
    if (HaveTool("fshfsinfo")) {
        const std::string tree = testsupport::Run({"fshfsinfo", "-H", dir.file("plus.img")});
        for (const auto& f : live) EXPECT_NE(tree.find("/" + f.first + "\n"), std::string::npos) << f.first;
    }

    for (const std::string& image : {dir.file("plus.img"), dir.file("x.img"), gpt}) {
        SCOPED_TRACE(image);
        std::string result;
        // The full scan lists every live file with its bytes, then the journal scan adds
        // the deleted one.
        auto rows = ScanRows(image, "8", &result);
        EXPECT_EQ(result, "0");
        auto all = live;
        all.insert(deleted.begin(), deleted.end());
        EXPECT_EQ(Md5s(rows), all);
        ASSERT_TRUE(rows.count(fragmented));
        EXPECT_EQ(rows.at(deleted.begin()->first).attribute, "64");
        EXPECT_EQ(rows.at("root-notes.txt").attribute, "1");
        // The deleted-file scan alone reports the deleted file from the journal.
        rows = ScanRows(image, "4", &result);
        EXPECT_EQ(result, "0");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.begin()->first, deleted.begin()->first);
        EXPECT_EQ(rows.begin()->second.md5, deleted.begin()->second);
    }
}

// Most volumes have no journal. Such a volume is read like any other: the deleted-file
// and trash scans succeed and find nothing in a journal (a trash folder needs a mounted
// volume), the full scan lists the catalog. A volume whose catalog or header cannot be
// read still fails.
TEST(TwscanHfsp, AVolumeWithoutAJournalIsScannedByEveryType) {
    if (!HaveTool("python3")) GTEST_SKIP() << "python3 is not installed";
    TempDir dir;
    ASSERT_TRUE(Build(dir, "plain", {"--files", "20", "--no-journal"}));
    size_t live = 0;
    for (const auto& m : Manifest(dir.file("plain.json"))) live += m[0] == "live";
    // The same volume with its catalog's header node wiped.
    const std::string plain = dir.file("plain.img");
    std::string bytes = testsupport::ReadFile(plain);
    ASSERT_GT(bytes.size(), 2048u);
    auto be32 = [&bytes](size_t at) {
        return static_cast<size_t>(static_cast<unsigned char>(bytes[at])) << 24 |
               static_cast<size_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
               static_cast<size_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
               static_cast<size_t>(static_cast<unsigned char>(bytes[at + 3]));
    };
    const size_t catalog = be32(1024 + 288) * be32(1024 + 40);
    std::string wiped = bytes;
    wiped.replace(catalog, 512, std::string(512, '\0'));
    testsupport::WriteFile(dir.file("nocatalog.img"), wiped);

    const std::string mac = std::string(FENNICK_SHARED_DIR) + "/fixtures/hfsplus.raw";
    const bool haveMac = std::ifstream(mac).good();
    struct Case {
        std::string image, type, result;
        size_t rows;
    };
    std::vector<Case> cases = {
        {plain, "4", "0", 0},
        {plain, "32", "0", 0},
        {plain, "36", "0", 0},
        {plain, "8", "0", live},
        {dir.file("nocatalog.img"), "4", "6005", 0},
        {dir.file("nocatalog.img"), "32", "6005", 0},
    };
    if (haveMac) {
        cases.push_back({mac, "4", "0", 0});
        cases.push_back({mac, "32", "0", 0});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image + " type " + c.type);
        std::string result;
        EXPECT_EQ(ScanRows(c.image, c.type, &result).size(), c.rows);
        EXPECT_EQ(result, c.result);
    }
}

// A hard link is listed with its target's size, and --extract writes the target's bytes
// under the link's name, as icat reads the link.
TEST(TwscanHfsp, AHardLinkIsExtractedWithItsTargetsBytes) {
    for (const char* tool : {"fls", "icat", "md5sum", "python3"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    TempDir dir;
    ASSERT_TRUE(Build(dir, "links", {"--files", "0", "--hard-link", "--link-target-fragments", "12"}));
    const std::string image = dir.file("links.img");
    const std::string oracle = OracleFiles(image).at("documents/report-link.txt");
    const std::string into = dir.file("out");
    testsupport::Run({"mkdir", into});
    int status = -1;
    std::istringstream in(
        Twscan({"scan", "--image", image, "--partition", "0", "--type", "8", "--md5", "--extract", into}, &status));
    EXPECT_EQ(status, 0);
    bool listed = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find("\treport-link.txt\t") == std::string::npos) continue;
        listed = true;
        EXPECT_NE(line.find("\t" + std::to_string(12 * 4096 - 50) + "\t1\t" + oracle), std::string::npos) << line;
    }
    EXPECT_TRUE(listed);
    const std::string copies = testsupport::Run({"sh", "-c", "find '" + into + "' -name report-link.txt -exec md5sum {} +"});
    EXPECT_EQ(copies.substr(0, 32), oracle);
}

TEST(TwscanHfsp, CompressedFilesAreListedAtTheirTrueSizeWithTheirDecodedBytes) {
    for (const char* tool : {"python3", "icat", "md5sum"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    TempDir dir;
    ASSERT_TRUE(Build(dir, "squeezed", {"--files", "4", "--compressed"}));
    const std::string image = dir.file("squeezed.img");
    std::istringstream in(Twscan({"scan", "--image", image, "--partition", "0", "--type", "8", "--md5"}));
    std::map<std::string, std::pair<std::string, std::string>> listed;   // name: size, md5
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
        if (f.size() == 5 && f[0].find("/squeezed") != std::string::npos) listed[f[1]] = {f[2], f[4]};
    }
    // name: size, md5, compression type, damaged
    const std::string script =
        "import json,sys\n"
        "for f in json.load(open(sys.argv[1]))['files']:\n"
        "    if f['path'] == 'squeezed': print(f['name'], f['size'], f['md5'], f['compressed'], int(f['damaged']))\n";
    std::istringstream expected(testsupport::Run({"python3", "-c", script, dir.file("squeezed.json")}));
    size_t checked = 0;
    for (std::string name, size, md5, type, damaged; expected >> name >> size >> md5 >> type >> damaged;) {
        SCOPED_TRACE(name + " (type " + type + ")");
        if (damaged == "1") {
            // Marked damaged (the least sure level), so a default scan does not offer it.
            EXPECT_EQ(listed.count(name), 0u);
            continue;
        }
        ASSERT_EQ(listed.count(name), 1u);
        EXPECT_EQ(listed[name].first, size);
        EXPECT_EQ(listed[name].second, size == "0" ? "d41d8cd98f00b204e9800998ecf8427e" : md5);
        ++checked;
    }
    EXPECT_EQ(checked, 5u);
    // The Sleuth Kit decodes the zlib files the same way.
    std::istringstream fls(testsupport::Run({"fls", "-r", "-p", image}));
    size_t compared = 0;
    for (std::string line; std::getline(fls, line);) {
        const size_t tab = line.find('\t');
        const std::string path = tab == std::string::npos ? "" : line.substr(tab + 1);
        if (path != "squeezed/inline-zlib.txt" && path != "squeezed/fork-zlib.txt") continue;
        const std::string inode = line.substr(4, line.find(':') - 4);
        const std::string md5 = testsupport::Run({"sh", "-c", "icat '" + image + "' " + inode + " | md5sum"});
        EXPECT_EQ(md5.substr(0, 32), listed[path.substr(9)].second) << path;
        ++compared;
    }
    EXPECT_EQ(compared, 2u);
}
