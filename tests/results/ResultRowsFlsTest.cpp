// The rows the screenshot tool writes for a scan of a FAT32, an exFAT and an NTFS volume,
// against what The Sleuth Kit's fls lists on the same volume: the deleted-files scan
// holds every deleted file fls lists, the all-round scan every live one, each with the
// size fls gives.
#include "ResultsTestTools.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using resultstest::Tool;

enum class Fs { Fat32, Exfat, Ntfs };

struct Volume {
    Fs fs;
    const char* name;
    const char* flsType;
    std::vector<const char*> tools;
};

void PrintTo(const Volume& v, std::ostream* out)
{
    *out << v.name;
}

struct Planted {
    std::string folder;   // below the root, "" for the root
    std::string name;
    size_t size;
    bool deleted;
};

// Nested folders, sizes 0, 1 and a few clusters (of 512 bytes on FAT, 4 KiB on the
// others), a deleted file in a subfolder and one at the top.
const std::vector<Planted> kPlanted = {
    {"", "zero.txt", 0, false},
    {"A", "one.bin", 1, false},
    {"A", "two words.txt", 5000, false},
    {"A/B/C", "three.bin", 3 * 4096 + 100, false},
    {"A/B", "gone_sub.dat", 2500, true},
    {"", "gone_top.bin", 10000, true},
};

std::string PathOf(const Planted& p)
{
    return p.folder.empty() ? p.name : p.folder + "/" + p.name;
}

// Writes the planted files through a mounted file system and deletes those to delete.
void Plant(const std::string& mnt)
{
    for (const char* folder : {"/A", "/A/B", "/A/B/C"})
        ASSERT_EQ(mkdir((mnt + folder).c_str(), 0755), 0) << folder;
    for (size_t i = 0; i < kPlanted.size(); ++i)
        testsupport::WriteFile(mnt + "/" + PathOf(kPlanted[i]), testsupport::RandomBytes(kPlanted[i].size, static_cast<unsigned>(40 + i)));
    sync();
    for (const Planted& p : kPlanted) {
        if (p.deleted) {
            ASSERT_EQ(unlink((mnt + "/" + PathOf(p)).c_str()), 0) << p.name;
        }
    }
}

// The files fls lists, path to size. The engine leaves out folders, "." and "..", and
// records above validity 2; fls lists more than the engine files: its volume-label
// entry, NTFS system entries ($MFT, $Extend/..., names starting with "$") and the
// virtual files of its own ($MBR, $FAT1, ...) are left out here, and so are its orphan
// entries ($OrphanFiles/...), which the screen shows under "Lost Location" instead.
std::map<std::string, long long> FlsFiles(const Volume& v, const std::string& part, bool deletedOnly)
{
    std::vector<std::string> argv{"fls", "-r", "-p", "-l", "-f", v.flsType};
    if (deletedOnly)
        argv.push_back("-d");
    argv.push_back(part);
    std::map<std::string, long long> files;
    std::istringstream in(testsupport::Run(argv));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        // "r/r 5:" for a live file, "r/r * 6:" or "-/r * 70-128-2:" for a deleted one.
        // Without -d fls lists the deleted files too: the live ones are those without "*".
        if (fields.size() < 7 || fields[0].size() < 3 || fields[0][2] != 'r' ||
            (!deletedOnly && fields[0].find('*') != std::string::npos))
            continue;
        const std::string& path = fields[1];
        if (path.find(" (Volume Label Entry)") != std::string::npos || path[0] == '$' ||
            path.find("/$") != std::string::npos)
            continue;
        files[path] = std::stoll(fields[6]);
    }
    return files;
}

class ResultRowsAgainstFls : public ::testing::TestWithParam<Volume> {};

TEST_P(ResultRowsAgainstFls, ScansHoldTheFilesFlsListsWithTheirSizes)
{
    const Volume& v = GetParam();
    for (const char* tool : {"sgdisk", "truncate", "dd", "fls"})
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    for (const char* tool : v.tools)
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    if (v.fs != Fs::Fat32) {
        if (geteuid() != 0)
            GTEST_SKIP() << "needs root for loop devices and FUSE";
        std::string why = testsupport::LoopDevicesUnusableReason();
        if (why.empty())
            why = testsupport::FuseUnusableReason();
        if (!why.empty())
            GTEST_SKIP() << why;
    }

    testsupport::TempDir dir;
    const std::string image = dir.file("disk.img"), part = dir.file("volume.part"), label = "ROWS";
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", "40M", part}));
    if (v.fs == Fs::Fat32) {
        // FAT is written with mtools, without mounting.
        ASSERT_NO_FATAL_FAILURE(Tool({"mkfs.fat", "-F", "32", "-s", "1", "-n", label, part}));
        ASSERT_NO_FATAL_FAILURE(Tool({"mmd", "-i", part, "::/A", "::/A/B", "::/A/B/C"}));
        for (size_t i = 0; i < kPlanted.size(); ++i) {
            const std::string local = dir.file("planted" + std::to_string(i));
            testsupport::WriteFile(local, testsupport::RandomBytes(kPlanted[i].size, static_cast<unsigned>(40 + i)));
            ASSERT_NO_FATAL_FAILURE(Tool({"mcopy", "-i", part, local, "::/" + PathOf(kPlanted[i])}));
        }
        for (const Planted& p : kPlanted) {
            if (p.deleted) {
                ASSERT_NO_FATAL_FAILURE(Tool({"mdel", "-i", part, "::/" + PathOf(p)}));
            }
        }
    } else {
        testsupport::LoopDevice loop(part);
        ASSERT_TRUE(loop.ok());
        const std::string mnt = dir.file("mnt");
        if (v.fs == Fs::Exfat) {
            ASSERT_NO_FATAL_FAILURE(Tool({"mkfs.exfat", "-L", label, loop.node()}));
        } else {
            ASSERT_NO_FATAL_FAILURE(Tool({"mkntfs", "-F", "-f", "-q", "-L", label, loop.node()}));
        }
        testsupport::ScopedMount mount({v.fs == Fs::Exfat ? "mount.exfat-fuse" : "ntfs-3g", loop.node(), mnt}, mnt);
        ASSERT_TRUE(mount.ok());
        ASSERT_NO_FATAL_FAILURE(Plant(mnt));
        mount.Unmount();
    }
    // The volume in a partition of a GPT disk image, as the screen opens images.
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", "50M", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"sgdisk", "-n1:2048:+40M", "-t1:0700", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"dd", "if=" + part, "of=" + image, "bs=1M", "seek=1", "conv=notrunc", "status=none"}));

    testsupport::ScopedChdir cwd(dir.path());   // the engine writes its log below the working folder
    testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    for (const int bits : {4, 8}) {
        SCOPED_TRACE("scan type " + std::to_string(bits));
        const bool deletedScan = bits == 4;
        // FAT keeps a deleted name without its first character: fls shows "_", the engine
        // "#". Names of that scan are compared from their second character.
        const bool fromSecond = deletedScan && v.fs == Fs::Fat32;
        const auto key = [&](const std::string& folder, const std::string& name) {
            const std::string shown = fromSecond && !name.empty() ? name.substr(1) : name;
            return folder.empty() ? shown : folder + "/" + shown;
        };

        std::map<std::string, long long> expected;
        for (const auto& [path, size] : FlsFiles(v, part, deletedScan)) {
            const size_t slash = path.rfind('/');
            expected[slash == std::string::npos ? key("", path) : key(path.substr(0, slash), path.substr(slash + 1))] =
                size;
        }
        // fls itself saw what was planted for this scan (all files for the all-round one
        // would include the deleted; it lists them only with -d).
        std::map<std::string, long long> planted;
        for (const Planted& p : kPlanted)
            if (p.deleted == deletedScan)
                planted[key(p.folder, p.name)] = static_cast<long long>(p.size);
        ASSERT_EQ(expected, planted) << "fls does not list the planted files as planted";

        const std::string rowsFile = dir.file("rows" + std::to_string(bits) + ".tsv");
        int status = -1;
        const std::string output =
            testsupport::Run({RESULT_SHOT_PATH, "--image", image, "--partition", "0", "--type", std::to_string(bits),
                              "--out", dir.file("shot.png"), "--rows", rowsFile},
                             &status);
        ASSERT_EQ(status, 0) << output;
        // Rows: folder path (the volume's label first), name, size, time, category.
        std::multimap<std::string, long long> rows;
        std::istringstream in(testsupport::ReadFile(rowsFile));
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> fields;
            std::istringstream split(line);
            for (std::string field; std::getline(split, field, '\t');)
                fields.push_back(field);
            ASSERT_EQ(fields.size(), 5u) << line;
            // The label is left off; a folder under "Lost Location" is kept whole.
            const std::string& folder = fields[0];
            const size_t slash = folder.find('/');
            const std::string below = folder.rfind("Lost Location", 0) == 0 ? folder
                                      : slash == std::string::npos       ? ""
                                                                         : folder.substr(slash + 1);
            rows.emplace(key(below, fields[1]), std::stoll(fields[2]));
        }
        for (const auto& [path, size] : expected) {
            const auto [from, to] = rows.equal_range(path);
            ASSERT_NE(from, to) << path << " is not among the rows";
            EXPECT_EQ(from->second, size) << path;
        }
        // A deleted-files scan shows nothing fls does not list as deleted, but for what
        // it could not place.
        if (deletedScan) {
            for (const auto& [path, size] : rows) {
                if (path.rfind("Lost Location", 0) != 0) {
                    EXPECT_TRUE(expected.count(path)) << path << " (" << size << " bytes) is not listed by fls";
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, ResultRowsAgainstFls,
    ::testing::Values(Volume{Fs::Fat32, "Fat32", "fat32", {"mkfs.fat", "mmd", "mcopy", "mdel"}},
                      Volume{Fs::Exfat, "Exfat", "exfat", {"mkfs.exfat", "mount.exfat-fuse"}},
                      Volume{Fs::Ntfs, "Ntfs", "ntfs", {"mkntfs", "ntfs-3g"}}),
    [](const ::testing::TestParamInfo<Volume>& info) { return std::string(info.param.name); });

}  // namespace
