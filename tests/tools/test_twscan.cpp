// twscan run as a program: its argument errors, the disk list, and trash scans of
// mounted NTFS volumes whose trash holds plain files and folders, recycle-bin pairs, a
// recycled folder, look-alike info files and symbolic links that must not be followed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
using testsupport::TempDir;
using testsupport::WriteFile;
using twscantest::Twscan;

TEST(Twscan, BadArgumentsAndSourcesGiveOneClearLine) {
    TempDir tmp;
    const std::string folder = tmp.file("folder");
    const std::string fifo = tmp.file("fifo");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"scan", "--image", "/nonexistent/disk.img", "--type", "4"}, "cannot open image /nonexistent/disk.img"},
        {{"scan", "--image", folder, "--type", "64"}, "cannot open image " + folder + ": it is a folder"},
        {{"lost", "--image", folder}, "it is a folder, not a disk image"},
        {{"scan", "--image", fifo, "--type", "64"}, "it is not a regular file or a block device"},
        {{"scan", "--image", "/dev/null", "--type", "0x104"}, "--type 0x104 holds unknown bits 0x100"},
        {{"scan", "--image", "/dev/null", "--type", "4", "--bogus"}, "unknown option"},
        {{"scan", "--image", "/dev/null"}, "needs --type"},
        {{"scan", "--image", "/dev/null", "--type", "four"}, "--type needs"},
        {{"scan", "--type", "4"}, "exactly one of --image PATH and --disk N"},
        {{"lost", "--image", "a", "--disk", "1"}, "exactly one of"},
        {{"carve"}, "unknown command carve"},
        {{}, "no command"},
    };
    for (const Case& c : cases) {
        int status = 0;
        std::string errors;
        std::string out = Twscan(c.args, &status, &errors);
        EXPECT_NE(status, 0) << c.says;
        EXPECT_LT(status, 128) << c.says;
        EXPECT_TRUE(out.empty()) << out;
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
}

// An image the engine cannot scan as asked: the result line, then one line saying why.
TEST(Twscan, EngineFailuresAreSaidInWords) {
    TempDir tmp;
    const std::string image = tmp.file("zeros.img");
    ASSERT_EQ(testsupport::RunQuiet({"truncate", "-s", "1M", image}), 0);
    struct Case {
        std::vector<std::string> args;
        const char* result;
        const char* says;
    } cases[] = {
        {{"scan", "--image", image, "--type", "4"}, "result 1001 files 0 bytes 0 failed 0 ",
         "the scan failed with result 1001: a whole disk image is scanned only by signature carving"},
        {{"lost", "--image", image}, "result 12 partitions 0 ", "the search failed with result 12: "},
    };
    for (const Case& c : cases) {
        int status = 0;
        std::string errors;
        const std::string out = Twscan(c.args, &status, &errors);
        EXPECT_EQ(status, 1) << c.says;
        EXPECT_EQ(out.rfind(c.result, 0), 0u) << out;
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
}

// The engine's own console output is shown only with --verbose, and then on standard
// error; standard output holds twscan's lines alone. The engine's debug lines (the
// display-sleep and user lines of its start) go to its log, never to the console.
TEST(Twscan, EngineConsoleOutputOnlyWithVerbose) {
    TempDir tmp;
    testsupport::ScopedChdir here(tmp.path());
    const std::string image = tmp.file("zeros.img");
    ASSERT_EQ(testsupport::RunQuiet({"truncate", "-s", "1M", image}), 0);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"disks"}, std::vector<std::string>{"scan", "--image", image, "--type", "64"}}) {
        for (bool verbose : {false, true}) {
            std::vector<std::string> argv = args;
            if (verbose) argv.insert(argv.begin(), "--verbose");
            int status = -1;
            std::string errors;
            const std::string out = Twscan(argv, &status, &errors);
            EXPECT_EQ(status, 0) << errors;
            std::istringstream in(out);
            for (std::string line; std::getline(in, line);)
                EXPECT_TRUE(line.rfind("disk", 0) == 0 || line.rfind("  partition\t", 0) == 0 ||
                            line.rfind("result ", 0) == 0)
                    << line;
            EXPECT_EQ(out.find("running-information"), std::string::npos) << out;
            EXPECT_EQ(errors.find("running-information") != std::string::npos, verbose) << errors;
            for (const char* debugLine : {"stopSleep succ", "user:"}) {
                EXPECT_EQ(out.find(debugLine), std::string::npos) << out;
                EXPECT_EQ(errors.find(debugLine), std::string::npos) << errors;
            }
            EXPECT_NE(testsupport::ReadFile(tmp.file("Log/Tarnwell.log")).find("stopSleep succ"), std::string::npos);
        }
    }
}

// A disk image is given back to the engine before twscan ends: under LeakSanitizer the
// runs end without a leak report.
TEST(Twscan, ImageIsReleasedBeforeExit) {
#ifndef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "leaks are seen in the sanitizer build only";
#endif
    for (const char* tool : {"sfdisk", "mkfs.fat"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    TempDir tmp;
    const std::string image = tmp.file("mbr.img");
    ASSERT_EQ(testsupport::RunQuiet({"truncate", "-s", "40M", image}), 0);
    ASSERT_EQ(testsupport::Run({"sfdisk", "-q", image}, nullptr, "start=2048, type=c\n").find("error"),
              std::string::npos);
    ASSERT_EQ(testsupport::RunQuiet({"mkfs.fat", "-F", "32", "--offset=2048", image}), 0);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"scan", "--image", image, "--partition", "0", "--type", "4"},
          std::vector<std::string>{"scan", "--image", image, "--type", "64"},
          std::vector<std::string>{"lost", "--image", image}}) {
        int status = -1;
        std::string errors;
        const std::string out = Twscan(args, &status, &errors);
        EXPECT_EQ(out.rfind("result ", 0), 0u) << out;
        EXPECT_EQ(errors.find("LeakSanitizer"), std::string::npos) << args[0] << " " << args[2] << "\n" << errors;
    }
}

TEST(Twscan, ListsTheDisksOfThisMachine) {
    int status = -1;
    std::string errors;
    std::string out = Twscan({"disks"}, &status, &errors);
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(out.rfind("disks\t", 0), 0u) << out;
    EXPECT_NE(out.find("\ndisk\tdisk0\t"), std::string::npos) << out;
}

// A $I file: version, size, deletion time, then the former path in UTF-16LE (version 1:
// at 24 in a fixed 520-byte field; version 2: its length at 24 and the text at 28).
std::string InfoFile(int version, const std::string& formerPath) {
    std::string data(24, '\0');
    data[0] = static_cast<char>(version);
    std::string units;
    for (char c : formerPath) {
        units += c;
        units += '\0';
    }
    units += std::string(2, '\0');
    if (version == 1) {
        units.resize(520, '\0');
    } else {
        const uint32_t length = static_cast<uint32_t>(formerPath.size() + 1);
        for (int i = 0; i < 4; ++i) data += static_cast<char>((length >> (8 * i)) & 0xff);
    }
    return data + units;
}

std::string FileMd5(const std::string& path) {
    std::string out = testsupport::Run({"md5sum", path});
    return out.substr(0, out.find(' '));
}

// The disk twscan lists with a partition mounted at point, as "N" of diskN.
std::string DiskMountedAt(const std::string& point) {
    const std::string tail = "\t" + point;
    return twscantest::FindDisk([&](const std::string&, const std::vector<std::string>& partitions) {
        for (const std::string& p : partitions)
            if (p.size() > tail.size() && p.compare(p.size() - tail.size(), std::string::npos, tail) == 0)
                return true;
        return false;
    });
}

TEST(Twscan, TrashScanOfAMountedVolume) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root for loop devices and mounts";
    for (const char* tool : {"mkntfs", "ntfs-3g", "md5sum"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    std::string reason = testsupport::LoopDevicesUnusableReason();
    if (reason.empty()) reason = testsupport::FuseUnusableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;

    TempDir tmp;
    const std::string image = tmp.path() + "/trash.img";
    ASSERT_EQ(testsupport::RunQuiet({"truncate", "-s", "24M", image}), 0);
    testsupport::LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    ASSERT_EQ(testsupport::RunQuiet({"mkntfs", "-F", "-f", "-q", "-L", "TRASHVOL", loop.node()}), 0);
    const std::string point = tmp.path() + "/mnt";
    testsupport::ScopedMount mount({"ntfs-3g", loop.node(), point}, point);
    ASSERT_TRUE(mount.ok());

    const std::string trash = point + "/.Trashes";
    const std::string user = trash + "/501";
    ASSERT_EQ(mkdir(trash.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(user.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((user + "/$RCD34").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((user + "/$RCD34/sub").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((user + "/$REMPTY").c_str(), 0755), 0);
    WriteFile(trash + "/beside.txt", "a file beside the user folders\n");
    WriteFile(user + "/plain.txt", "plainly trashed\n");
    WriteFile(user + "/$IAB12.txt", InfoFile(2, "D:\\docs\\plan.txt"));
    WriteFile(user + "/$RAB12.txt", "the plan\n");
    WriteFile(user + "/$I0001.jpg", InfoFile(1, "C:\\old\\photo.jpg"));
    WriteFile(user + "/$R0001.jpg", std::string(70000, 'p'));
    WriteFile(user + "/$RZZ99.bin", "no info file for me\n");
    WriteFile(user + "/$ICD34", InfoFile(2, "D:\\Pictures\\Photos"));
    WriteFile(user + "/$RCD34/a.jpg", "first photo\n");
    WriteFile(user + "/$RCD34/sub/b.jpg", "second photo\n");
    WriteFile(user + "/$IEMPTY", InfoFile(2, "D:\\Nothing"));
    WriteFile(tmp.path() + "/secret", "must never be read through the trash\n");
    ASSERT_EQ(symlink((tmp.path() + "/secret").c_str(), (user + "/link.txt").c_str()), 0);
    ASSERT_EQ(symlink(tmp.path().c_str(), (user + "/$RLINKDIR").c_str()), 0);
    ASSERT_EQ(symlink((tmp.path() + "/secret").c_str(), (user + "/$RLNK.txt").c_str()), 0);

    const std::string disk = DiskMountedAt(point);
    ASSERT_FALSE(disk.empty()) << "twscan disks does not list the volume mounted at " << point;
    int status = -1;
    std::string errors;
    std::string out = Twscan({"scan", "--disk", disk, "--partition", "0", "--type", "32", "--md5"}, &status,
                             &errors);
    ASSERT_EQ(status, 0) << out << errors;

    // path, name, size, attributes, MD5: exactly these, each once.
    const std::string shown = "TRASHVOL/.Trash";
    std::multiset<std::string> expected = {
        shown + "\tbeside.txt\t31\t96\t" + FileMd5(trash + "/beside.txt"),
        shown + "/501\tplain.txt\t16\t96\t" + FileMd5(user + "/plain.txt"),
        shown + "/501\tplan.txt\t9\t96\t" + FileMd5(user + "/$RAB12.txt"),
        shown + "/501\tphoto.jpg\t70000\t96\t" + FileMd5(user + "/$R0001.jpg"),
        shown + "/501\t$RZZ99.bin\t20\t96\t" + FileMd5(user + "/$RZZ99.bin"),
        shown + "/501/Photos\ta.jpg\t12\t96\t" + FileMd5(user + "/$RCD34/a.jpg"),
        shown + "/501/Photos/sub\tb.jpg\t13\t96\t" + FileMd5(user + "/$RCD34/sub/b.jpg"),
    };
    std::multiset<std::string> found;
    std::istringstream in(out);
    std::string line, last;
    while (std::getline(in, line)) {
        if (line.rfind("result ", 0) == 0)
            last = line;
        else
            found.insert(line);
    }
    EXPECT_EQ(found, expected) << out;
    EXPECT_EQ(last.rfind("result 0 files 7 bytes 70101 ", 0), 0u) << last;
}

// An NTFS volume made and mounted with ntfs-3g for one test; empty skip reason when ready.
struct MountedNtfs {
    std::string SetUp(const TempDir& tmp, const char* label) {
        if (geteuid() != 0) return "needs root for loop devices and mounts";
        for (const char* tool : {"mkntfs", "ntfs-3g", "md5sum"})
            if (!HaveTool(tool)) return std::string(tool) + " is not installed";
        std::string reason = testsupport::LoopDevicesUnusableReason();
        if (reason.empty()) reason = testsupport::FuseUnusableReason();
        if (!reason.empty()) return reason;
        const std::string image = tmp.path() + "/vol.img";
        if (testsupport::RunQuiet({"truncate", "-s", "16M", image}) != 0) return "truncate failed";
        loop.reset(new testsupport::LoopDevice(image));
        if (!loop->ok()) return "no loop device";
        if (testsupport::RunQuiet({"mkntfs", "-F", "-f", "-q", "-L", label, loop->node()}) != 0)
            return "mkntfs failed";
        point = tmp.path() + "/mnt";
        mount.reset(new testsupport::ScopedMount({"ntfs-3g", loop->node(), point}, point));
        if (!mount->ok()) return "ntfs-3g mount failed";
        return std::string();
    }
    // twscan's trash scan of the volume: its file lines and its result line.
    std::multiset<std::string> TrashScan(std::string* result) {
        const std::string disk = DiskMountedAt(point);
        EXPECT_FALSE(disk.empty()) << "twscan disks does not list the volume mounted at " << point;
        int status = -1;
        std::string errors;
        std::string out = Twscan({"scan", "--disk", disk, "--partition", "0", "--type", "32", "--md5"},
                                 &status, &errors);
        EXPECT_EQ(status, 0) << out << errors;
        std::multiset<std::string> found;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("result ", 0) == 0)
                *result = line;
            else
                found.insert(line);
        }
        return found;
    }
    // Unmounted before the loop device goes.
    ~MountedNtfs() { mount.reset(); }

    std::unique_ptr<testsupport::LoopDevice> loop;
    std::unique_ptr<testsupport::ScopedMount> mount;
    std::string point;
};

// A link on the volume named like the first folder of the home path leads to a folder of
// this machine that looks like a user's trash: the scan stays on the volume and lists
// its real trashes folder.
TEST(Twscan, TrashScanNeverFollowsALinkOffTheVolume) {
    TempDir tmp;
    MountedNtfs vol;
    const std::string reason = vol.SetUp(tmp, "LINKVOL");
    if (!reason.empty()) GTEST_SKIP() << reason;
    testsupport::ScopedEnv home("HOME", "/fennickhome/anna");
    const std::string host = tmp.path() + "/host";
    ASSERT_EQ(testsupport::RunQuiet({"mkdir", "-p", host + "/anna/.Trash"}), 0);
    WriteFile(host + "/anna/.Trash/secret.txt", "a file of this machine\n");
    ASSERT_EQ(symlink(host.c_str(), (vol.point + "/fennickhome").c_str()), 0);
    ASSERT_EQ(mkdir((vol.point + "/.Trashes").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((vol.point + "/.Trashes/501").c_str(), 0755), 0);
    WriteFile(vol.point + "/.Trashes/501/real.txt", "trashed on the volume\n");

    std::string result;
    std::multiset<std::string> found = vol.TrashScan(&result);
    std::multiset<std::string> expected = {"LINKVOL/.Trash/501\treal.txt\t22\t96\t" +
                                           FileMd5(vol.point + "/.Trashes/501/real.txt")};
    EXPECT_EQ(found, expected);
    EXPECT_EQ(result.rfind("result 0 files 1 ", 0), 0u) << result;
}

// Folders trashed as they are, with everything below them, and trashed files whose names
// only look like recycle-bin info files.
TEST(Twscan, TrashScanReportsTrashedFoldersAndLookalikeInfoFiles) {
    TempDir tmp;
    MountedNtfs vol;
    const std::string reason = vol.SetUp(tmp, "FOLDERS");
    if (!reason.empty()) GTEST_SKIP() << reason;
    const std::string trash = vol.point + "/.Trashes";
    const std::string user = trash + "/501";
    ASSERT_EQ(testsupport::RunQuiet({"mkdir", "-p", user + "/Photos/sub", user + "/Empty"}), 0);
    WriteFile(trash + "/beside.txt", "beside the user folders\n");
    WriteFile(user + "/Photos/a.jpg", "first photo\n");
    WriteFile(user + "/Photos/sub/b.jpg", "second photo\n");
    WriteFile(user + "/$Invoice.pdf", "%PDF-1.4 an invoice that was trashed\n");
    WriteFile(user + "/$IORPHAN.txt", InfoFile(2, "D:\\docs\\orphan.txt"));   // no $R beside it
    WriteFile(user + "/$IPAIR01.txt", InfoFile(2, "D:\\docs\\pair.txt"));
    WriteFile(user + "/$RPAIR01.txt", "paired\n");

    std::string result;
    std::multiset<std::string> found = vol.TrashScan(&result);
    const std::string shown = "FOLDERS/.Trash";
    auto line = [&](const std::string& folder, const std::string& name, const std::string& real) {
        struct stat st;
        EXPECT_EQ(stat(real.c_str(), &st), 0) << real;
        return shown + folder + "\t" + name + "\t" + std::to_string(st.st_size) + "\t96\t" + FileMd5(real);
    };
    std::multiset<std::string> expected = {
        line("", "beside.txt", trash + "/beside.txt"),
        line("/501/Photos", "a.jpg", user + "/Photos/a.jpg"),
        line("/501/Photos/sub", "b.jpg", user + "/Photos/sub/b.jpg"),
        line("/501", "$Invoice.pdf", user + "/$Invoice.pdf"),
        line("/501", "$IORPHAN.txt", user + "/$IORPHAN.txt"),
        line("/501", "pair.txt", user + "/$RPAIR01.txt"),
    };
    EXPECT_EQ(found, expected);
    EXPECT_EQ(result.rfind("result 0 files 6 ", 0), 0u) << result;
}

TEST(Twscan, ExtractKeepsEveryNameInsideTheFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root for loop devices and mounts";
    for (const char* tool : {"mkntfs", "ntfs-3g"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    std::string reason = testsupport::LoopDevicesUnusableReason();
    if (reason.empty()) reason = testsupport::FuseUnusableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;

    TempDir tmp;
    const std::string image = tmp.path() + "/names.img";
    ASSERT_EQ(testsupport::RunQuiet({"truncate", "-s", "16M", image}), 0);
    testsupport::LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    ASSERT_EQ(testsupport::RunQuiet({"mkntfs", "-F", "-f", "-q", "-L", "NAMES", loop.node()}), 0);
    const std::string point = tmp.path() + "/mnt";
    testsupport::ScopedMount mount({"ntfs-3g", loop.node(), point}, point);
    ASSERT_TRUE(mount.ok());
    const std::string user = point + "/.Trashes/501";
    ASSERT_EQ(mkdir((point + "/.Trashes").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(user.c_str(), 0755), 0);
    // Former names that try to climb out, and one with a control byte.
    WriteFile(user + "/$I1", InfoFile(2, "C:\\.."));
    WriteFile(user + "/$R1", "one\n");
    WriteFile(user + "/$I2", InfoFile(2, "C:\\x\\a\x01" "b"));
    WriteFile(user + "/$R2", "two\n");

    const std::string disk = DiskMountedAt(point);
    ASSERT_FALSE(disk.empty());
    const std::string into = tmp.path() + "/out";
    ASSERT_EQ(mkdir(into.c_str(), 0755), 0);
    int status = -1;
    std::string errors;
    std::string out = Twscan({"scan", "--disk", disk, "--partition", "0", "--type", "32", "--extract", into},
                             &status, &errors);
    ASSERT_EQ(status, 0) << out << errors;
    // Everything written lies below the folder; nothing appeared beside it.
    std::string listing = testsupport::Run({"find", tmp.path(), "-maxdepth", "1"});
    EXPECT_EQ(listing.find(tmp.path() + "/$R1"), std::string::npos);
    std::string files = testsupport::Run({"find", into, "-type", "f"});
    EXPECT_NE(files.find(into + "/NAMES/.Trash/501/$R1\n"), std::string::npos) << files;
    EXPECT_NE(files.find(into + "/NAMES/.Trash/501/a_b\n"), std::string::npos) << files;
    EXPECT_EQ(testsupport::ReadFile(into + "/NAMES/.Trash/501/a_b"), "two\n");
}

}  // namespace

namespace {

TEST(Twscan, LostFindsAVolumeWithoutATable) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root for loop devices";
    if (!HaveTool("mkfs.fat")) GTEST_SKIP() << "mkfs.fat is not installed";
    std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    // An unusual size, so that the disk is told from other loop devices on the machine.
    TempDir tmp;
    const std::string image = tmp.path() + "/lost.img";
    ASSERT_EQ(testsupport::RunQuiet({"truncate", "-s", "73M", image}), 0);
    ASSERT_EQ(testsupport::RunQuiet({"mkfs.fat", "-F", "32", "--offset=2048", "-n", "LOSTFAT", image}), 0);
    testsupport::LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    const std::string disk = twscantest::DiskOfSize(73LL << 20);
    ASSERT_FALSE(disk.empty());
    int status = -1;
    std::string errors;
    std::string out = Twscan({"lost", "--disk", disk}, &status, &errors);
    EXPECT_EQ(status, 0) << errors;
    EXPECT_NE(out.find("found\tPartition0\ttype=11\tstart=1048576\t"), std::string::npos) << out;
    EXPECT_NE(out.find("result 0 partitions 1 "), std::string::npos) << out;
}

}  // namespace
