// twscan over exFAT volumes made by mkfs.exfat and written through exfat-fuse on a loop
// device with 512- and 4096-byte sectors: nested folders, a 16-character name, non-ASCII
// names, two files written alternately (so both are fragmented) and deleted files and
// folders. The deleted-file scan must report every deleted file under its folder with
// the MD5 of what was written; the full scan every live file with the bytes icat reads
// and every deleted one as deleted; the trash scan the files left in the trash folder;
// after the volume is formatted again, the full scan still finds the old files of
// sub-folders with their MD5.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "TwscanSupport.h"

namespace {

using testsupport::HaveTool;
using testsupport::RandomBytes;
using twscantest::Twscan;

// The volume is found by its label, so it is this process's own: other test runs on the
// machine make volumes of the same size at the same time.
const std::string kExfatLabel = "EX" + std::to_string(getpid() % 100000000);

struct Planted {
    std::string folder;   // below the root, "" for the root itself
    std::string name;
    std::string data;
    bool deleted;
    bool contiguous;
    bool trashed = false;   // left in the volume's trash folder: counts as deleted
};

std::string Md5(const std::string& data) {
    std::string out = testsupport::Run({"md5sum"}, nullptr, data);
    return out.substr(0, out.find(' '));
}

// Lines of `twscan scan` output (without the result line), and the result line.
std::multiset<std::string> FileLines(const std::string& out, std::string* result) {
    std::multiset<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("result ", 0) == 0)
            *result = line;
        else if (!line.empty())
            lines.insert(line);
    }
    return lines;
}

std::string Line(const std::string& path, const std::string& name, size_t size, int attr, const std::string& md5) {
    return path + "\t" + name + "\t" + std::to_string(size) + "\t" + std::to_string(attr) + "\t" + md5;
}

// Writes both files in 64 KiB pieces, turn by turn, each piece pushed to the volume before
// the next, so their clusters interleave.
void WriteAlternately(const std::string& a, const std::string& da, const std::string& b, const std::string& db) {
    int fa = open(a.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int fb = open(b.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fa, 0);
    ASSERT_GE(fb, 0);
    const size_t piece = 64 * 1024;
    for (size_t at = 0; at < da.size() || at < db.size(); at += piece) {
        if (at < da.size()) {
            size_t n = std::min(piece, da.size() - at);
            ASSERT_EQ(write(fa, da.data() + at, n), static_cast<ssize_t>(n));
            fsync(fa);
        }
        if (at < db.size()) {
            size_t n = std::min(piece, db.size() - at);
            ASSERT_EQ(write(fb, db.data() + at, n), static_cast<ssize_t>(n));
            fsync(fb);
        }
    }
    close(fa);
    close(fb);
}

class TwscanExfat : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "needs root for loop devices and FUSE";
        for (const char* tool : {"mkfs.exfat", "mount.exfat-fuse", "fls", "icat", "istat", "md5sum"})
            if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
        std::string why = testsupport::LoopDevicesUnusableReason();
        if (why.empty()) why = testsupport::FuseUnusableReason();
        if (!why.empty()) GTEST_SKIP() << why;

        image = tmp.file("exfat.img");
        ASSERT_EQ(testsupport::RunQuiet({"truncate", "-s", "48M", image}), 0);
        loop.reset(new testsupport::LoopDevice(image, GetParam()));
        ASSERT_TRUE(loop->ok());
        ASSERT_EQ(testsupport::RunQuiet({"mkfs.exfat", "-L", kExfatLabel, loop->node()}), 0);

        planted = {
            {"Docs", "report.txt", RandomBytes(20000, 1), false, true},
            {"Docs/Sub/deeper", "Sixteen_Chars_16", RandomBytes(70000, 2), false, true},
            {"Docs", "Grüße Ωmega.dat", RandomBytes(9000, 3), false, true},
            {"", "frag_one.bin", RandomBytes(300000, 4), false, false},
            {"", "frag_two.bin", RandomBytes(260000, 5), false, false},
            {"Docs", "old.bin", RandomBytes(45000, 6), true, true},
            {"Docs/Sub", "Nämé lóst.txt", RandomBytes(3000, 7), true, true},
            {"Gone", "g1.bin", RandomBytes(12000, 8), true, true},
            {"Gone/inner", "Sixteen_chars_17.x", RandomBytes(8000, 9), true, true},
            {"", "rootgone.bin", RandomBytes(15000, 10), true, true},
            {".Trashes/501", "thrown away.txt", RandomBytes(5000, 11), false, true, true},
        };
        const std::string mnt = tmp.file("mnt");
        {
            testsupport::ScopedMount mount({"mount.exfat-fuse", loop->node(), mnt}, mnt);
            ASSERT_TRUE(mount.ok());
            for (const char* dir : {"/Docs", "/Docs/Sub", "/Docs/Sub/deeper", "/Gone", "/Gone/inner", "/.Trashes",
                                    "/.Trashes/501"})
                ASSERT_EQ(mkdir((mnt + dir).c_str(), 0755), 0) << dir;
            for (const Planted& p : planted)
                if (p.contiguous) testsupport::WriteFile(Path(mnt, p), p.data);
            WriteAlternately(Path(mnt, planted[3]), planted[3].data, Path(mnt, planted[4]), planted[4].data);
            for (const Planted& p : planted) {
                if (p.deleted) {
                    ASSERT_EQ(unlink(Path(mnt, p).c_str()), 0) << p.name;
                }
            }
            ASSERT_EQ(rmdir((mnt + "/Gone/inner").c_str()), 0);
            ASSERT_EQ(rmdir((mnt + "/Gone").c_str()), 0);
            mount.Unmount();
        }
        sync();
        disk = twscantest::FindDisk([](const std::string& d, const std::vector<std::string>& partitions) {
            if (d.find("\t" + std::to_string(48LL << 20) + "\t") == std::string::npos) return false;
            for (const std::string& p : partitions)
                if (p.find("\t" + kExfatLabel + "\t") != std::string::npos) return true;
            return false;
        });
        ASSERT_FALSE(disk.empty()) << "twscan disks does not list the volume";
    }

    static std::string Path(const std::string& mnt, const Planted& p) {
        return mnt + (p.folder.empty() ? "" : "/" + p.folder) + "/" + p.name;
    }
    static std::string Shown(const Planted& p) {
        return kExfatLabel + (p.folder.empty() ? "" : "/" + p.folder);
    }

    std::string Scan(const std::string& type, std::string* result) {
        int status = -1;
        std::string errors;
        std::string out = Twscan({"scan", "--disk", disk, "--partition", "0", "--type", type, "--md5"}, &status,
                                 &errors);
        EXPECT_NE(out.find("result "), std::string::npos) << errors;
        FileLines(out, result);
        return out;
    }

    testsupport::TempDir tmp;
    std::string image;
    std::unique_ptr<testsupport::LoopDevice> loop;
    std::vector<Planted> planted;
    std::string disk;
};

TEST_P(TwscanExfat, DeletedScanReportsEveryDeletedFileWithItsContent) {
    std::string result;
    std::multiset<std::string> lines = FileLines(Scan("4", &result), &result);
    std::multiset<std::string> expected;
    for (const Planted& p : planted)
        if (p.deleted || p.trashed)
            expected.insert(Line(Shown(p), p.name, p.data.size(), p.trashed ? 96 : 64, Md5(p.data)));
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(result.rfind("result 0 files " + std::to_string(expected.size()) + " ", 0), 0u) << result;
}

TEST_P(TwscanExfat, TrashScanReportsTheFilesOfTheTrashFolder) {
    std::string result;
    std::multiset<std::string> lines = FileLines(Scan("32", &result), &result);
    std::multiset<std::string> expected;
    for (const Planted& p : planted)
        if (p.trashed) expected.insert(Line(Shown(p), p.name, p.data.size(), 96, Md5(p.data)));
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(result.rfind("result 0 files 1 ", 0), 0u) << result;
}

TEST_P(TwscanExfat, FullScanReadsLiveFilesAsIcatDoesAndFindsTheDeletedOnes) {
    // fls -r -p lists live files by path; icat reads them.
    std::map<std::string, std::string> inodes;
    std::istringstream fls(testsupport::Run({"timeout", "60", "fls", "-r", "-p", "-f", "exfat", loop->node()}));
    for (std::string line; std::getline(fls, line);) {
        size_t tab = line.find('\t');
        if (tab == std::string::npos || line.find('*') < tab || line.rfind("r/r ", 0) != 0) continue;
        const std::string head = line.substr(0, tab);
        inodes[line.substr(tab + 1)] = head.substr(4, head.find(':') - 4);
    }
    std::string result;
    std::multiset<std::string> lines = FileLines(Scan("8", &result), &result);
    EXPECT_EQ(result.rfind("result 0 ", 0), 0u) << result;
    for (const Planted& p : planted) {
        SCOPED_TRACE(p.name);
        if (p.deleted || p.trashed) {
            EXPECT_EQ(lines.count(Line(Shown(p), p.name, p.data.size(), 64, Md5(p.data))), 1u);
            continue;
        }
        const std::string rel = (p.folder.empty() ? "" : p.folder + "/") + p.name;
        ASSERT_EQ(inodes.count(rel), 1u) << "fls does not list " << rel;
        const std::string bytes = testsupport::Run({"timeout", "60", "icat", "-f", "exfat", loop->node(), inodes[rel]});
        ASSERT_EQ(Md5(bytes), Md5(p.data)) << "icat disagrees with what was written";
        if (!p.contiguous) {
            const std::string runs =
                testsupport::Run({"timeout", "60", "istat", "-r", "-f", "exfat", loop->node(), inodes[rel]});
            size_t count = 0;
            for (size_t at = runs.find("Starting address"); at != std::string::npos;
                 at = runs.find("Starting address", at + 1))
                ++count;
            EXPECT_GE(count, 2u) << "the alternate writes left " << rel << " in one run";
        }
        EXPECT_EQ(lines.count(Line(Shown(p), p.name, p.data.size(), 2, Md5(bytes))), 1u);
    }
}

TEST_P(TwscanExfat, FullScanOfTheFormattedVolumeFindsTheOldFilesOfSubFolders) {
    ASSERT_EQ(testsupport::RunQuiet({"mkfs.exfat", "-L", kExfatLabel, loop->node()}), 0);
    sync();
    std::string result;
    std::string out = Scan("8", &result);
    std::multiset<std::string> lines = FileLines(out, &result);
    EXPECT_EQ(result.rfind("result 0 ", 0), 0u) << result;
    for (const Planted& p : planted) {
        if (!p.contiguous || p.folder.empty()) continue;   // the root's entries are gone
        SCOPED_TRACE(p.name);
        const std::string tail = "\t" + p.name + "\t" + std::to_string(p.data.size()) + "\t64\t" + Md5(p.data);
        size_t found = 0;
        for (const std::string& line : lines)
            if (line.size() > tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0 &&
                line.rfind("Lost Location", 0) == 0)
                ++found;
        EXPECT_EQ(found, 1u) << out;
    }
}

INSTANTIATE_TEST_SUITE_P(Sectors, TwscanExfat, ::testing::Values(512u, 4096u),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return "Sector" + std::to_string(info.param);
                         });

}  // namespace
