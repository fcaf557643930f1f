// The NTFS scanner through twscan, on a volume made by mkntfs and filled through ntfs-3g
// (tests/fixtures/make_ntfs_volume.sh), compared with what The Sleuth Kit (fls, icat)
// and ntfsundelete read from the same image.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "NtfsVolumeSupport.h"
#include "TestSupport.h"
#include "TwscanSupport.h"

namespace {

using ntfstest::FileLines;
using ntfstest::Line;
using ntfstest::Split;
using testsupport::RunQuiet;
using twscantest::Twscan;

std::string ResultLine(const std::string& out) {
    for (const std::string& l : Split(out, '\n'))
        if (l.rfind("result ", 0) == 0) return l;
    return std::string();
}

const char* const kNtfsScanLabel = "NTFSTEST";

const std::vector<std::string> kTools = {"mkntfs", "ntfs-3g", "fls", "icat", "istat", "ntfsundelete", "md5sum",
                                         "losetup"};

// One volume for the whole suite: it takes half a minute to fill.
class NtfsVolume : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_volume.Make("make_ntfs_volume.sh", {"64"}, kTools); }
    static void TearDownTestSuite() { s_volume.Remove(); }
    void SetUp() override {
        if (!s_volume.skip.empty()) GTEST_SKIP() << s_volume.skip;
        ASSERT_GT(s_volume.manifest.size(), 50u);
    }
    static std::string Scan(const std::string& image, const std::string& type, int* status) {
        std::string errors;
        return Twscan({"scan", "--image", image, "--partition", "0", "--type", type, "--md5"}, status, &errors);
    }

    static ntfstest::MadeVolume s_volume;
};

ntfstest::MadeVolume NtfsVolume::s_volume;

// fls -r -p lines of regular files: inode, path on the volume, deleted or not.
struct FlsEntry {
    std::string inode, path;
    bool deleted;
};
std::vector<FlsEntry> FlsFiles(const std::string& image, bool deletedOnly) {
    std::vector<std::string> argv{"fls", "-r", "-p"};
    if (deletedOnly) argv.push_back("-d");
    argv.push_back(image);
    std::vector<FlsEntry> out;
    for (const std::string& l : Split(testsupport::Run(argv), '\n')) {
        const size_t tab = l.find('\t');
        if (tab == std::string::npos || l.find("/r ") == std::string::npos) continue;
        const std::string head = l.substr(0, tab - 1), path = l.substr(tab + 1);
        if (path.find("$OrphanFiles") == 0 || path[0] == '$' || path.find(':') != std::string::npos ||
            l.find("(realloc)") != std::string::npos)
            continue;
        const bool deleted = head.find('*') != std::string::npos;
        std::string inode = head.substr(head.rfind(' ') + 1);
        inode = inode.substr(0, inode.find('-'));
        out.push_back({inode, path, deleted});
    }
    return out;
}

// "LABEL/dir" and "name" of a path on the volume.
std::pair<std::string, std::string> Shown(const std::string& volumePath) {
    const size_t slash = volumePath.rfind('/');
    if (slash == std::string::npos) return {kNtfsScanLabel, volumePath};
    return {std::string(kNtfsScanLabel) + "/" + volumePath.substr(0, slash), volumePath.substr(slash + 1)};
}

TEST_F(NtfsVolume, DeletedScanFindsEveryDeletedFileWithItsPathAndBytes) {
    int status = -1;
    const std::string out = Scan(s_volume.image, "4", &status);
    ASSERT_EQ(status, 0) << out;
    const std::vector<Line> found = FileLines(out);
    std::set<std::string> seen;   // path \t name \t size \t md5
    std::set<std::pair<std::string, std::string>> places;
    std::multiset<std::pair<std::string, std::string>> namesAndSizes;
    for (const Line& l : found) {
        EXPECT_NE(std::stoi(l.attributes) & 64, 0) << "a live file in a deleted scan: " << l.path << "/" << l.name;
        EXPECT_NE(l.md5, "error") << l.path << "/" << l.name;
        seen.insert(l.path + "\t" + l.name + "\t" + l.size + "\t" + l.md5);
        places.insert({l.path, l.name});
        namesAndSizes.insert({l.name, l.size});
    }
    // The bytes each deleted file had before it went.
    for (const Line& m : s_volume.manifest) {
        if (m.attributes != "D") continue;
        EXPECT_EQ(seen.count(m.path + "\t" + m.name + "\t" + m.size + "\t" + m.md5), 1u)
            << "missing or wrong: " << m.path << "/" << m.name;
    }
    // Every deleted file fls names, in its folder.
    const std::vector<FlsEntry> fls = FlsFiles(s_volume.image, true);
    ASSERT_GT(fls.size(), 40u);
    for (const FlsEntry& e : fls) EXPECT_EQ(places.count(Shown(e.path)), 1u) << "fls: " << e.path;
    // Every deleted file ntfsundelete names, with its size.
    size_t named = 0;
    for (const std::string& l : Split(testsupport::Run({"ntfsundelete", "-s", s_volume.image}), '\n')) {
        std::vector<std::string> f;
        std::istringstream in(l);
        for (std::string w; in >> w;) f.push_back(w);
        if (f.size() < 7 || f[0].find_first_not_of("0123456789") != std::string::npos || f[1][0] != 'F' ||
            f[6] == "<none>")
            continue;
        ++named;
        EXPECT_EQ(namesAndSizes.count({f[6], f[5]}), 1u) << "ntfsundelete: " << l;
    }
    EXPECT_GT(named, 40u);
}

TEST_F(NtfsVolume, AllRoundScanAddsTheLiveFilesWithTheBytesIcatReads) {
    int status = -1;
    const std::string out = Scan(s_volume.image, "8", &status);
    ASSERT_EQ(status, 0) << out;
    std::map<std::pair<std::string, std::string>, Line> found;
    for (const Line& l : FileLines(out)) found[{l.path, l.name}] = l;
    for (const Line& m : s_volume.manifest) {
        auto it = found.find({m.path, m.name});
        ASSERT_NE(it, found.end()) << m.path << "/" << m.name;
        EXPECT_EQ(it->second.size, m.size) << m.name;
        EXPECT_EQ(it->second.md5, m.md5) << m.name;
        EXPECT_EQ(std::stoi(it->second.attributes) & 64, m.attributes == "D" ? 64 : 0) << m.name;
    }
    // Each live file, under one of its names (hard links share one record); the bytes
    // icat reads for every file outside the two crowded folders and every tenth in them.
    std::map<std::string, std::vector<std::string>> namesOfInode;
    for (const FlsEntry& e : FlsFiles(s_volume.image, false))
        if (!e.deleted) namesOfInode[e.inode].push_back(e.path);
    ASSERT_GT(namesOfInode.size(), 300u);
    size_t crowded = 0, compared = 0;
    for (const auto& inode : namesOfInode) {
        const Line* hit = nullptr;
        for (const std::string& p : inode.second) {
            auto it = found.find(Shown(p));
            if (it != found.end()) hit = &it->second;
        }
        ASSERT_NE(hit, nullptr) << "live inode " << inode.first << " " << inode.second.front();
        const std::string& p = inode.second.front();
        // The volume holds what this test is for: a file whose runs go on in an
        // extension record behind an attribute list.
        if (p == "frag/frag_list.bin") {
            EXPECT_NE(testsupport::Run({"istat", s_volume.image, inode.first}).find("$ATTRIBUTE_LIST"), std::string::npos);
        }
        if ((p.rfind("filler/", 0) == 0 || p.rfind("many/", 0) == 0) && crowded++ % 10 != 0) continue;
        const std::string icat = testsupport::Run({"sh", "-c", "icat '" + s_volume.image + "' " + inode.first + " | md5sum"});
        EXPECT_EQ(hit->md5, icat.substr(0, icat.find(' '))) << p;
        ++compared;
    }
    EXPECT_GT(compared, 70u);
}

TEST_F(NtfsVolume, WithoutItsMftRecordTheFullScanStillGivesTheFiles) {
    const std::string image = s_volume.dir->file("no-record-0.img");
    ASSERT_EQ(RunQuiet({"cp", s_volume.image, image}), 0);
    // Zero $MFT's own record, where the boot sector puts it.
    {
        FILE* f = fopen(image.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        unsigned char boot[512];
        ASSERT_EQ(fread(boot, 1, sizeof boot, f), sizeof boot);
        const unsigned long long cluster = (boot[0x0B] | (boot[0x0C] << 8)) * static_cast<unsigned long long>(boot[0x0D]);
        unsigned long long mft = 0;
        for (int i = 7; i >= 0; --i) mft = (mft << 8) | boot[0x30 + i];
        const std::vector<unsigned char> zeros(1024, 0);
        ASSERT_EQ(fseek(f, static_cast<long>(mft * cluster), SEEK_SET), 0);
        ASSERT_EQ(fwrite(zeros.data(), 1, zeros.size(), f), zeros.size());
        fclose(f);
    }
    int status = -1;
    const std::string out = Scan(image, "8", &status);
    EXPECT_EQ(ResultLine(out).rfind("result 3003 ", 0), 0u) << ResultLine(out);
    std::map<std::string, std::vector<Line>> byName;
    for (const Line& l : FileLines(out)) byName[l.name].push_back(l);
    // Every file, also frag_list.bin, whose name and most of its runs lie in an
    // extension record behind its attribute list.
    for (const Line& m : s_volume.manifest) {
        auto it = byName.find(m.name);
        ASSERT_NE(it, byName.end()) << m.name;
        bool same = false;
        for (const Line& l : it->second) {
            EXPECT_NE(std::stoi(l.attributes) & 64, 0) << m.name;
            const bool placed = l.path == m.path || l.path.rfind("Lost Location", 0) == 0;
            same = same || (placed && l.size == m.size && l.md5 == m.md5);
        }
        EXPECT_TRUE(same) << m.path << "/" << m.name;
    }
}

// One byte at offset 45 of the boot sector makes it claim about 2^48 sectors: the
// all-round scan reads the image to its end and gives what the intact volume gives,
// and the engine log grows by less than 1 MiB over it.
TEST_F(NtfsVolume, BootSectorClaimingMoreThanTheImageGivesTheSameFiles) {
    const std::string image = s_volume.dir->file("claims-more.img");
    ASSERT_EQ(RunQuiet({"cp", s_volume.image, image}), 0);
    {
        FILE* f = fopen(image.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        const unsigned char huge = 0xFF;
        ASSERT_EQ(fseek(f, 45, SEEK_SET), 0);
        ASSERT_EQ(fwrite(&huge, 1, 1, f), 1u);
        fclose(f);
    }
    // twscan's engine writes its log below the working folder.
    testsupport::TempDir run;
    testsupport::ScopedChdir inRun(run.path());
    const std::string log = run.file("Log/Tarnwell.log");
    auto logSize = [&] {
        FILE* f = fopen(log.c_str(), "rb");
        if (f == nullptr) return 0L;
        fseek(f, 0, SEEK_END);
        const long size = ftell(f);
        fclose(f);
        return size;
    };
    int status = -1;
    const std::string intact = Scan(s_volume.image, "8", &status);
    ASSERT_EQ(ResultLine(intact).rfind("result 0 ", 0), 0u) << ResultLine(intact);
    const long before = logSize();
    const std::string out = Scan(image, "8", &status);
    EXPECT_EQ(ResultLine(out).rfind("result 0 ", 0), 0u) << ResultLine(out);
    EXPECT_LT(logSize() - before, 1L << 20);
    std::multiset<std::string> want, got;
    for (const Line& l : FileLines(intact)) want.insert(l.path + "\t" + l.name + "\t" + l.size + "\t" + l.md5);
    for (const Line& l : FileLines(out)) got.insert(l.path + "\t" + l.name + "\t" + l.size + "\t" + l.md5);
    EXPECT_GT(want.size(), 400u);
    EXPECT_TRUE(want == got) << want.size() << " files intact, " << got.size() << " with the claim";
}

// Garbage inside MFT records (their update sequences left sound, so the parser reads
// them) and inside the boot sector's sizes: every scan ends with a result line.
TEST_F(NtfsVolume, ScribbledRecordsEndInAResultNotACrash) {
    const std::string image = s_volume.dir->file("scribbled.img");
    ASSERT_EQ(RunQuiet({"cp", s_volume.image, image}), 0);
    std::mt19937 random(7);
    {
        FILE* f = fopen(image.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        unsigned char boot[512];
        ASSERT_EQ(fread(boot, 1, sizeof boot, f), sizeof boot);
        const unsigned long long cluster = (boot[0x0B] | (boot[0x0C] << 8)) * static_cast<unsigned long long>(boot[0x0D]);
        unsigned long long mft = 0;
        for (int i = 7; i >= 0; --i) mft = (mft << 8) | boot[0x30 + i];
        std::vector<unsigned char> records(1200 * 1024);
        ASSERT_EQ(fseek(f, static_cast<long>(mft * cluster), SEEK_SET), 0);
        ASSERT_EQ(fread(records.data(), 1, records.size(), f), records.size());
        for (size_t r = 1; r < 1200; ++r)   // record 0 stays: the scan walks the rest
            for (int k = 0; k < 24; ++k) {
                size_t at = 0x30 + random() % (1024 - 0x30);
                if (at % 512 >= 510) continue;
                records[r * 1024 + at] = static_cast<unsigned char>(random());
            }
        ASSERT_EQ(fseek(f, static_cast<long>(mft * cluster), SEEK_SET), 0);
        ASSERT_EQ(fwrite(records.data(), 1, records.size(), f), records.size());
        fclose(f);
    }
    int status = -1;
    for (const char* type : {"4", "8"}) {
        const std::string out = Scan(image, type, &status);
        EXPECT_EQ(ResultLine(out).rfind("result 0 ", 0), 0u) << type << ": " << ResultLine(out);
    }
    // Sizes out of bounds in the boot sector: not a volume this scanner reads.
    struct Boot {
        size_t at;
        unsigned char value;
    } boots[] = {{0x0D, 0}, {0x40, 0xEF}, {0x40, 0x7F}, {0x0C, 0}};
    for (const Boot& b : boots) {
        const std::string bad = s_volume.dir->file("boot.img");
        ASSERT_EQ(RunQuiet({"cp", s_volume.image, bad}), 0);
        FILE* f = fopen(bad.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(fseek(f, static_cast<long>(b.at), SEEK_SET), 0);
        ASSERT_EQ(fwrite(&b.value, 1, 1, f), 1u);
        fclose(f);
        const std::string out = Scan(bad, "4", &status);
        EXPECT_NE(status, 0) << b.at;
        EXPECT_EQ(FileLines(out).size(), 0u) << b.at;
    }
}

// An unmounted volume's recycle bin: each $R content file is named from its $I info file.
TEST(NtfsRecycleBin, UnmountedVolumeNamesContentFromInfoFiles) {
    const std::string skip = ntfstest::SkipReason(kTools);
    if (!skip.empty()) GTEST_SKIP() << skip;
    testsupport::TempDir tmp;
    const std::string image = tmp.file("bin.img");
    ASSERT_EQ(RunQuiet({"truncate", "-s", "16M", image}), 0);
    {
        testsupport::LoopDevice loop(image);
        ASSERT_TRUE(loop.ok());
        ASSERT_EQ(RunQuiet({"mkntfs", "-F", "-f", "-q", "-L", "BINVOL", loop.node()}), 0);
        const std::string point = tmp.file("mnt");
        testsupport::ScopedMount mount({"ntfs-3g", loop.node(), point}, point);
        ASSERT_TRUE(mount.ok());
        const std::string bin = point + "/$Recycle.Bin";
        const std::string user = bin + "/S-1-5-21-7";
        ASSERT_EQ(RunQuiet({"mkdir", "-p", user}), 0);
        // Version 2 info file: version, size, time, path length, then the UTF-16 path.
        std::string info(24, '\0');
        info[0] = 2;
        const std::string former = "D:\\docs\\plan.txt";
        info += std::string(1, static_cast<char>(former.size() + 1)) + std::string(3, '\0');
        for (char c : former) info += std::string(1, c) + '\0';
        info += std::string(2, '\0');
        testsupport::WriteFile(user + "/$IAB12.txt", info);
        testsupport::WriteFile(user + "/$RAB12.txt", "the plan\n");
        testsupport::WriteFile(user + "/$RZZ99.bin", "no info file for me\n");
        mount.Unmount();
    }
    int status = -1;
    std::string errors;
    const std::string out =
        Twscan({"scan", "--image", image, "--partition", "0", "--type", "32", "--md5"}, &status, &errors);
    ASSERT_EQ(status, 0) << out << errors;
    std::set<std::string> lines;
    for (const Line& l : FileLines(out)) lines.insert(l.path + "\t" + l.name + "\t" + l.size + "\t" + l.attributes);
    EXPECT_EQ(lines, (std::set<std::string>{"BINVOL/$Recycle.Bin/S-1-5-21-7\tplan.txt\t9\t64",
                                            "BINVOL/$Recycle.Bin/S-1-5-21-7\t$RZZ99.bin\t20\t64"}))
        << out;
}

}  // namespace
